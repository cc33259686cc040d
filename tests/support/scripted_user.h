// A scripted user for tests: it answers the dialogs and message boxes that
// the program opens, acting on the controls as a person would.
//
//   qvwin::ScriptedUser user;
//   user.onDialog(10900, [](qvwin::Dialog& d) {
//     EXPECT_EQ(d.text(102), "Vers. 2.1");
//     d.click(112);
//   });
//   user.answerBox(IDYES);
//   SendMessage(mainWindow, WM_COMMAND, 3500, 0);
//
// While it lives it is the model's view. Anything that goes wrong (a dialog
// with no handler, a handler that does not end its dialog, a click on a
// disabled button, an answer that is not a button of its box, a handler or
// answer never used) is a failure: in a GoogleTest program a test failure,
// and always recorded in failures().
#pragma once
#include "platform/win/model.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace qvwin {

class ScriptedUser;

// A dialog as the scripted user sees it: read its controls, act on them.
// Control ids that the dialog lacks are failures.
class Dialog {
 public:
  Dialog(ScriptedUser& user, HWND dlg) : user_(user), dlg_(dlg) {}

  HWND hwnd() const { return dlg_; }
  int id() const;  // template number
  std::string caption() const;
  bool ended() const;
  int result() const;

  bool has(int id) const;
  HWND item(int id) const;
  std::string className(int id) const;
  std::string text(int id) const;
  bool enabled(int id) const;
  bool shown(int id) const;
  bool focused(int id) const;
  UINT check(int id) const;
  bool checked(int id) const { return check(id) == BST_CHECKED; }
  int limit(int id) const;
  std::vector<std::string> rows(int id) const;
  std::string row(int id, int index) const;
  int count(int id) const;
  int selection(int id) const;  // -1: none
  std::vector<int> selections(int id) const;  // multiple selection
  int topRow(int id) const;
  int visibleRows(int id) const;
  RECT rect(int id) const;  // in the dialog's client area

  // Acting. Each returns false (and fails) when the control cannot take it.
  bool type(int id, const std::string& text);
  bool pick(int id, int row);  // list row (selection + LBN_SELCHANGE), combo row (CBN_SELCHANGE)
  bool pick(int id, const std::string& rowText);  // the row with exactly this text
  bool toggle(int id, int row, bool on);  // a row of a multiple-selection list
  bool scroll(int id, int top);
  bool click(int id);
  bool doubleClick(int id, int row);
  bool focus(int id);
  bool dropDown(int id, bool open);
  bool enter();
  bool escape();
  bool close();
  bool rightClick(int x = 10, int y = 10);

 private:
  HWND need(int id) const;
  bool acted(bool ok, const std::string& what) const;
  ScriptedUser& user_;
  HWND dlg_;
};

class ScriptedUser : public View {
 public:
  using Handler = std::function<void(Dialog&)>;
  using Responder = std::function<int(const BoxEntry&)>;
  using FailureFn = std::function<void(const std::string&)>;

  // Reports failures to GoogleTest when the program is a test.
  ScriptedUser();
  explicit ScriptedUser(FailureFn onFailure);
  ~ScriptedUser() override;
  ScriptedUser(const ScriptedUser&) = delete;
  ScriptedUser& operator=(const ScriptedUser&) = delete;

  // The next opening of dialog `id` (template number or name) runs `h`.
  void onDialog(int id, Handler h);
  void onDialog(const std::string& name, Handler h);
  // The next message box is answered with `answer`.
  void answerBox(int answer);
  // Boxes without a queued answer ask the responder; without one, the
  // box's default button is the answer.
  void answerBoxes(Responder r);
  // Steps of a main message loop (GetMessage): when the queue is empty the
  // next step runs; when none is left, the loop ends.
  void atIdle(std::function<void()> step);

  // The logs of the model.
  const std::vector<BoxEntry>& boxes() const { return boxLog(); }
  const std::vector<HelpEntry>& helps() const { return helpLog(); }
  void clearLog() { clearLogs(); }

  const std::vector<std::string>& failures() const { return failures_; }
  void clearFailures() { failures_.clear(); }
  // Handlers and answers queued and not yet used.
  size_t pendingDialogs() const { return handlers_.size(); }
  size_t pendingAnswers() const { return answers_.size(); }

  void fail(const std::string& message);

  // View
  void runModal(HWND dlg) override;
  int messageBox(const BoxEntry& box) override;
  bool waitForInput() override;

 private:
  struct Entry {
    int id;
    std::string name;
    Handler handler;
  };
  std::deque<Entry> handlers_;
  std::deque<int> answers_;
  Responder responder_;
  std::deque<std::function<void()>> idle_;
  std::vector<std::string> failures_;
  FailureFn onFailure_;
  View* previous_ = nullptr;
};

}  // namespace qvwin

#if __has_include(<gtest/gtest.h>)
#include <gtest/gtest.h>
inline qvwin::ScriptedUser::ScriptedUser()
    : ScriptedUser([](const std::string& m) { ADD_FAILURE() << "scripted user: " << m; }) {}
#else
inline qvwin::ScriptedUser::ScriptedUser() : ScriptedUser(FailureFn()) {}
#endif
