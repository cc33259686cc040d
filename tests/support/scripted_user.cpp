// The scripted user of tests.
#include "tests/support/scripted_user.h"

#include <algorithm>
#include <cstdio>

namespace qvwin {

namespace {

// Shifts only a to z by 32, so bytes above 127 stay as they are. Registration and lookup both pass
// names through it, so a handler for "about" meets the template "ABOUT".
std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// Looks the window up afresh on each call, since a failure may be worded after the dialog has
// gone. A template number of 0 means the template goes by its name, which is then shown in quotes.
std::string describe(HWND dlg) {
  const Window* w = window(dlg);
  if (!w) return "dialog (closed)";
  std::string n = w->templateId ? std::to_string(w->templateId) : "\"" + w->templateName + "\"";
  return "dialog " + n + " \"" + w->text + "\"";
}

// An answer without a constant here, such as 42, is printed as its number, so that a failure can
// still name it.
std::string answerName(int a) {
  switch (a) {
    case IDOK: return "IDOK";
    case IDCANCEL: return "IDCANCEL";
    case IDABORT: return "IDABORT";
    case IDRETRY: return "IDRETRY";
    case IDIGNORE: return "IDIGNORE";
    case IDYES: return "IDYES";
    case IDNO: return "IDNO";
    default: return std::to_string(a);
  }
}

}  // namespace

// ---- Dialog ----

int Dialog::id() const {
  const Window* w = window(dlg_);
  return w ? w->templateId : 0;
}

std::string Dialog::caption() const {
  const Window* w = window(dlg_);
  return w ? w->text : std::string();
}

// A window that no longer exists counts as ended, so a handler can ask this after a click that may
// have closed the dialog.
bool Dialog::ended() const {
  const Window* w = window(dlg_);
  return !w || w->ended;
}

int Dialog::result() const {
  const Window* w = window(dlg_);
  return w ? w->result : -1;
}

// Asks without recording a failure, unlike need(), so a test can check that a control is absent.
bool Dialog::has(int id) const { return GetDlgItem(dlg_, id) != 0; }
HWND Dialog::item(int id) const { return GetDlgItem(dlg_, id); }

// Records the failure but still returns the null handle. The readers then test the looked-up
// window and give an empty value, while the actions test the handle first, so one missing control
// yields one failure and not a second one for the refused input.
HWND Dialog::need(int id) const {
  HWND h = GetDlgItem(dlg_, id);
  if (!h) user_.fail(describe(dlg_) + " has no control " + std::to_string(id));
  return h;
}

// The input has already run when this is entered, so inputRefusal() is asked right after the
// refused action. It hands ok through, which lets each action return the result directly.
bool Dialog::acted(bool ok, const std::string& what) const {
  if (!ok) user_.fail(describe(dlg_) + ": " + what + ": " + inputRefusal());
  return ok;
}

std::string Dialog::className(int id) const {
  const Window* w = window(need(id));
  return w ? w->className : std::string();
}

std::string Dialog::text(int id) const {
  const Window* w = window(need(id));
  return w ? w->text : std::string();
}

bool Dialog::enabled(int id) const {
  const Window* w = window(need(id));
  return w && w->enabled;
}

bool Dialog::shown(int id) const {
  HWND h = need(id);
  return h && IsWindowVisible(h);
}

bool Dialog::focused(int id) const {
  HWND h = need(id);
  return h && GetFocus() == h;
}

UINT Dialog::check(int id) const {
  const Window* w = window(need(id));
  return w ? w->check : 0;
}

int Dialog::limit(int id) const {
  const Window* w = window(need(id));
  return w ? w->limit : 0;
}

std::vector<std::string> Dialog::rows(int id) const {
  std::vector<std::string> out;
  if (const Window* w = window(need(id)))
    for (const ListItem& it : w->items) out.push_back(it.text);
  return out;
}

// An index outside 0 to size - 1 is a failure and gives an empty string; with three rows, 3 is
// already refused.
std::string Dialog::row(int id, int index) const {
  const Window* w = window(need(id));
  if (!w) return {};
  if (index < 0 || index >= static_cast<int>(w->items.size())) {
    user_.fail(describe(dlg_) + ": list " + std::to_string(id) + " has no row " + std::to_string(index));
    return {};
  }
  return w->items[static_cast<size_t>(index)].text;
}

int Dialog::count(int id) const {
  const Window* w = window(need(id));
  return w ? static_cast<int>(w->items.size()) : 0;
}

// A result of -1 means no selection, and also a missing control, which need() has then recorded as
// a failure.
int Dialog::selection(int id) const {
  const Window* w = window(need(id));
  return w ? w->current : -1;
}

// The two kinds of list keep their selection in different places: a single-selection list in one
// row number, a multiple-selection list as a mark on each item. Marked rows 0 and 2 give {0, 2}.
std::vector<int> Dialog::selections(int id) const {
  std::vector<int> out;
  if (const Window* w = window(need(id))) {
    if (!w->multiSelect()) {
      if (w->current >= 0) out.push_back(w->current);
      return out;
    }
    for (size_t i = 0; i < w->items.size(); ++i)
      if (w->items[i].selected) out.push_back(static_cast<int>(i));
  }
  return out;
}

int Dialog::topRow(int id) const {
  const Window* w = window(need(id));
  return w ? w->top : 0;
}

int Dialog::visibleRows(int id) const {
  const Window* w = window(need(id));
  return w ? w->visibleRows : 0;
}

RECT Dialog::rect(int id) const {
  const Window* w = window(need(id));
  return w ? w->rect : RECT{0, 0, 0, 0};
}

bool Dialog::type(int id, const std::string& text) {
  HWND h = need(id);
  return h && acted(input::type(h, text), "typing into " + std::to_string(id));
}

bool Dialog::pick(int id, int row) {
  HWND h = need(id);
  return h && acted(input::selectRow(h, row), "picking row " + std::to_string(row) + " of " + std::to_string(id));
}

// Compares the whole text, with case and blanks counting, and takes the first match: of "A", "B",
// "B" the text "B" picks row 1. The control is checked before rows() is called, which would
// otherwise report its absence again.
bool Dialog::pick(int id, const std::string& rowText) {
  HWND h = need(id);
  if (!h) return false;
  std::vector<std::string> r = rows(id);
  auto it = std::find(r.begin(), r.end(), rowText);
  if (it == r.end()) {
    user_.fail(describe(dlg_) + ": list " + std::to_string(id) + " has no row \"" + rowText + "\"");
    return false;
  }
  return pick(id, static_cast<int>(it - r.begin()));
}

bool Dialog::toggle(int id, int row, bool on) {
  HWND h = need(id);
  return h && acted(input::setRowSelected(h, row, on), "selecting row " + std::to_string(row) + " of " + std::to_string(id));
}

bool Dialog::scroll(int id, int top) {
  HWND h = need(id);
  return h && acted(input::scroll(h, top), "scrolling " + std::to_string(id));
}

bool Dialog::click(int id) {
  HWND h = need(id);
  return h && acted(input::click(h), "clicking " + std::to_string(id));
}

bool Dialog::doubleClick(int id, int row) {
  HWND h = need(id);
  return h && acted(input::doubleClick(h, row), "double-clicking row " + std::to_string(row) + " of " + std::to_string(id));
}

bool Dialog::focus(int id) {
  HWND h = need(id);
  return h && acted(input::focus(h), "focusing " + std::to_string(id));
}

bool Dialog::dropDown(int id, bool open) {
  HWND h = need(id);
  return h && acted(input::dropDown(h, open), "opening the list of " + std::to_string(id));
}

// Keys go to the dialog itself and not to a control, so there is no id to check with need().
bool Dialog::enter() { return acted(input::key(dlg_, VK_RETURN), "pressing Enter"); }
bool Dialog::escape() { return acted(input::key(dlg_, VK_ESCAPE), "pressing Escape"); }
bool Dialog::close() { return acted(input::close(dlg_), "closing"); }
bool Dialog::rightClick(int x, int y) { return acted(input::rightClick(dlg_, x, y), "right-clicking"); }

// ---- ScriptedUser ----

ScriptedUser::ScriptedUser(FailureFn onFailure) : onFailure_(std::move(onFailure)) {
  // The former view is fetched before setView() replaces it, so that the destructor can put it
  // back. The failure handler captures this object's address, so it has to be taken away before
  // the object goes.
  previous_ = installedView();
  resetQueue();
  setView(this);
  setFailureHandler([this](const std::string& m) { fail(m); });
}

// Each handler and answer left over is a failure of its own. These reach the outside through the
// callback or stderr, since the list behind failures() goes away with the object.
ScriptedUser::~ScriptedUser() {
  for (const Entry& e : handlers_)
    fail("the handler for dialog " + (e.id ? std::to_string(e.id) : "\"" + e.name + "\"") + " never ran");
  for (int a : answers_) fail("the answer " + answerName(a) + " for a message box was never used");
  setFailureHandler(nullptr);
  setView(previous_);
}

void ScriptedUser::fail(const std::string& message) {
  failures_.push_back(message);
  if (onFailure_) onFailure_(message);
  else std::fprintf(stderr, "scripted user: %s\n", message.c_str());
}

// An entry has either a number or a name: here the name stays empty, in the overload by name the
// number is 0. runModal() ignores the half that is not set.
void ScriptedUser::onDialog(int id, Handler h) { handlers_.push_back(Entry{id, {}, std::move(h)}); }

void ScriptedUser::onDialog(const std::string& name, Handler h) {
  handlers_.push_back(Entry{0, upperAscii(name), std::move(h)});
}

void ScriptedUser::answerBox(int answer) { answers_.push_back(answer); }
void ScriptedUser::answerBoxes(Responder r) { responder_ = std::move(r); }
void ScriptedUser::atIdle(std::function<void()> step) { idle_.push_back(std::move(step)); }

void ScriptedUser::runModal(HWND dlg) {
  const Window* w = window(dlg);
  if (!w) return;
  int id = w->templateId;
  std::string name = upperAscii(w->templateName);
  // Takes the earliest entry that fits, so two handlers for the same dialog serve its first and
  // second opening in the order they were registered.
  auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const Entry& e) {
    return (id && e.id == id) || (!e.name.empty() && e.name == name);
  });
  if (it == handlers_.end()) {
    fail("no handler for " + describe(dlg));
    // Without a handler nobody would end the dialog, so it is ended here with -1.
    EndDialog(dlg, -1);
    return;
  }
  // The handler is moved out and its entry erased before it runs. A handler may open a further
  // dialog, which enters this method again, or register more handlers; both change the deque and
  // would invalidate the iterator.
  Handler h = std::move(it->handler);
  handlers_.erase(it);
  Dialog d(*this, dlg);
  h(d);
  // A click may have posted messages that end the dialog, so they are delivered before the check.
  // The window is looked up again because the earlier pointer may be stale by now.
  dispatchPending(dlg);
  w = window(dlg);
  if (w && !w->ended) {
    fail("the handler of " + describe(dlg) + " returned without ending it");
    EndDialog(dlg, -1);
  }
}

// A queued answer goes before the responder, and the responder before the box's default. Only the
// first two are checked against the buttons.
int ScriptedUser::messageBox(const BoxEntry& box) {
  int answer;
  bool scripted = true;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else if (responder_) {
    answer = responder_(box);
  } else {
    answer = defaultBoxAnswer(box.flags);
    scripted = false;
  }
  if (scripted) {
    std::vector<int> b = boxButtons(box.flags);
    if (std::find(b.begin(), b.end(), answer) == b.end()) {
      fail("the answer " + answerName(answer) + " is not a button of the box \"" + box.caption +
           "\": " + box.text);
      // An answer the box does not offer is replaced by the default, so the program goes on with
      // one it can expect: IDYES queued for a box with OK alone is a failure, and IDOK is
      // returned.
      answer = defaultBoxAnswer(box.flags);
    }
  }
  return answer;
}

bool ScriptedUser::waitForInput() {
  if (idle_.empty()) return false;
  // The step leaves the queue before it runs, as it may itself add steps or run a message loop
  // that comes back here.
  auto step = std::move(idle_.front());
  idle_.pop_front();
  step();
  return true;
}

}  // namespace qvwin
