// The dialog sweep's engine: a parent that only plans and judges, and child
// processes that run the program under a sweeping user.
#include "tests/sweep/sweep.h"

#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/resource.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

// ---- the record manager's writes, seen on their way ----
// The sweep's executable puts this in front of the record manager: accepted
// inserts, updates and deletes are logged with the file and the record.

namespace {
// Stays -1 in the parent, because imKind() opens the log after the fork. Log lines and the
// recording of writes therefore happen in children alone.
int g_log = -1;  // the child's log
int g_schreiben = 0;  // accepted writes of this child
std::string g_zuletztGeschrieben;  // file and operation of the last one
// Keyed by the block's address and set anew at each successful open or create, so a block reused
// for another file takes on the new name.
std::map<const void*, std::string> g_dateien;  // position block -> file

// Writes straight to the descriptor without a buffer, so the lines before a crash are in the file
// when the parent reads it. The loop covers partial writes; on an error the rest of the line is
// dropped. A growing log is also what imKind() takes as a sign of life.
void logZeile(const std::string& z) {
  if (g_log < 0) return;
  std::string s = z + "\n";
  const char* p = s.data();
  size_t n = s.size();
  while (n > 0) {
    ssize_t w = ::write(g_log, p, n);
    if (w <= 0) return;
    p += w;
    n -= static_cast<size_t>(w);
  }
}

// Keeps what follows the last backslash, slash or colon, in capitals: "dat\rez.btr" becomes
// "REZ.BTR". The logged writes and the final comparison both use this form, so they meet whatever
// path or case the program used.
std::string grossName(const std::string& pfad) {
  std::string n = pfad;
  const size_t s = n.find_last_of("\\/:");
  if (s != std::string::npos) n = n.substr(s + 1);
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

// The child hashes the record it writes, the parent the record it later finds in the file. Both
// must use this function over the same bytes, or a properly saved record looks unsaved.
std::uint64_t fnv(const void* p, size_t n) {
  std::uint64_t h = 1469598103934665603ull;
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}
}  // namespace

using BtrFn = std::int16_t (*)(std::uint16_t, void*, void*, std::uint16_t*, void*, std::uint8_t, std::int8_t);

// Has the name and signature of the record manager's entry, so the program's calls arrive here;
// RTLD_NEXT then finds the next definition in the search order. The looked-up string is the
// mangled name and encodes the parameter types, so a change of signature needs a change of the
// string too.
std::int16_t BTRCALL(std::uint16_t op, void* pos, void* daten, std::uint16_t* laenge, void* schluessel,
                     std::uint8_t schluesselLaenge, std::int8_t nummer) {
  static BtrFn echt = reinterpret_cast<BtrFn>(dlsym(RTLD_NEXT, "_Z7BTRCALLtPvS_PtS_ha"));
  // Hundreds added to an operation number are dropped for the classification, so 203 is treated
  // like 3. The real call still gets the number unchanged.
  const std::uint16_t art = op % 100;
  // The call may overwrite the length, so the caller's value is kept for hashing the record as it
  // was passed in.
  const std::uint16_t vorher = laenge != nullptr ? *laenge : 0;
  const std::int16_t st = echt(op, pos, daten, laenge, schluessel, schluesselLaenge, nummer);
  if (st != 0 || g_log < 0) return st;
  // For these operations the key buffer holds the file name. The search for its end is bounded by
  // the key length, as a terminator need not be there.
  if ((art == B_OPEN || art == B_CREATE) && schluessel != nullptr)
    g_dateien[pos] = grossName(std::string(static_cast<const char*>(schluessel),
                                           strnlen(static_cast<const char*>(schluessel), schluesselLaenge)));
  else if (art == B_INSERT || art == B_UPDATE || art == B_DELETE) {
    // A write through a block whose opening was not seen is still logged, under the name "?".
    auto it = g_dateien.find(pos);
    const std::string datei = it != g_dateien.end() ? it->second : "?";
    // A delete has no record to compare later, so its hash is 0 and the parent does not store it.
    const std::uint64_t h = art == B_DELETE || daten == nullptr ? 0 : fnv(daten, vorher);
    ++g_schreiben;
    g_zuletztGeschrieben = datei + " op " + std::to_string(art);
    // auswerten() reads the file, operation and hash back in this order; the length at the end
    // serves a person reading the log.
    logZeile("WRITE " + datei + " " + std::to_string(art) + " " + std::to_string(h) + " " + std::to_string(vorher));
  }
  return st;
}

namespace sweep {

namespace {

// ---- hostile input ----

const std::vector<std::string>& texte() {
  // The position in the table matters: feindlich() picks the text by episode and seed, so an entry
  // added or moved changes what a given episode types. The table is static, so references into it
  // stay valid.
  static const std::vector<std::string> t = {
      "",
      "   ",
      "0",
      "-1",
      "abc",
      "12,5",
      "12.5",
      "1e29",
      "99999999999999",
      std::string(300, '9'),
      std::string(900, '7'),
      std::string(5000, '9'),
      std::string(300, 'x'),
      std::string(5000, 'W'),
      "%s%n%x",
      "\xD6lrettich",  // Ölrettich in the system's code page
      "\t",
      "a\r\nb",
  };
  return t;
}

// Control characters and backslashes are written as hex, so a tab or line break in a box text
// cannot split a log line. The cut comes once more than 60 characters are out: 300 times x gives
// 61 of them and then "...(300)".
std::string kurz(const std::string& s) {
  std::string o;
  for (unsigned char c : s) {
    if (o.size() > 60) {
      o += "...(" + std::to_string(s.size()) + ")";
      break;
    }
    if (c < 32 || c == '\\') {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02X", c);
      o += b;
    } else {
      o += static_cast<char>(c);
    }
  }
  return o;
}

// The raw status texts of the record manager ("4 = Schlüssel nicht gefunden").
bool rohStatus(const std::string& text) {
  // The number has to begin a line, apart from blanks: "4 = Text" matches, "Menge 4 = 5" does not.
  static const std::regex r(R"((^|\n)\s*\d{1,4} = \S)");
  return std::regex_search(text, r) || text.find("Unbekannter Fehler:") != std::string::npos;
}

// Uses the caption of the template and not the window's present text, which the program can change
// at run time. vorlagenSchluessel() builds the same form, "number caption", and the two must stay
// alike, since dialogs are looked up in the list by this string.
std::string schluessel(HWND dlg) {
  const qvwin::Window* w = qvwin::window(dlg);
  if (w == nullptr) return "?";
  const qvres::DialogTemplate* t =
      w->templateId ? qvFindDialog(w->instance, MAKEINTRESOURCE(w->templateId))
                    : qvFindDialog(w->instance, w->templateName.c_str());
  return std::to_string(w->templateId) + " " + (t != nullptr ? t->caption : w->templateName);
}

std::string vorlagenSchluessel(const qvres::DialogTemplate& t) {
  return std::to_string(t.id) + " " + t.caption;
}

// atoi stops at the blank, so "10900 Info" gives 10900; a key that begins with 0 belongs to a
// template known by name.
int dialogNummer(const std::string& key) { return std::atoi(key.c_str()); }

// A dialog of a way: by its key, or by its number alone.
bool passt(const std::string& key, const std::string& muster) {
  if (key == muster) return true;
  // A pattern without a blank is a number alone: "10900" fits "10900 Info" and any other caption
  // with that number, while "10900 Hilfe" fits only its exact key.
  return muster.find(' ') == std::string::npos && dialogNummer(key) == dialogNummer(muster);
}

// Meant for reading in findings and hints, and so without the inputs before the click;
// wegKodiert() is the form that is read back.
std::string wegText(const Weg& w) {
  std::string s = std::to_string(w.befehl);
  for (const Schritt& x : w.schritte) s += " > [" + x.dialog + "]:" + std::to_string(x.knopf);
  return s;
}

// Way in a log line: befehl|key|knopf|key|knopf...
std::string wegKodiert(const Weg& w) {
  std::string s = std::to_string(w.befehl);
  for (const Schritt& x : w.schritte) {
    // A step fills three fields: dialog, button and the inputs before it, as in 3500|10900
    // Info|112|102=abc; for one step. Nothing is escaped, so a caption must hold no bar, and a
    // text neither a bar nor a semicolon.
    s += "|" + x.dialog + "|" + std::to_string(x.knopf) + "|";
    for (const auto& [id, text] : x.vorher) s += std::to_string(id) + "=" + text + ";";
  }
  return s;
}

// The inverse of wegKodiert(). An empty string gives an empty way with command 0.
Weg wegDekodiert(const std::string& s) {
  Weg w;
  std::vector<std::string> teile;
  std::stringstream in(s);
  std::string t;
  while (std::getline(in, t, '|')) teile.push_back(t);
  if (teile.empty()) return w;
  w.befehl = std::atoi(teile[0].c_str());
  for (size_t i = 1; i + 1 < teile.size(); i += 3) {
    Schritt x{teile[i], std::atoi(teile[i + 1].c_str())};
    // getline yields no empty field after a final bar, so a last step without inputs arrives with
    // two fields: "3500|10900 Info|112|" splits into three parts and the third field of the step
    // is taken as empty.
    std::stringstream v(i + 2 < teile.size() ? teile[i + 2] : "");
    std::string a;
    while (std::getline(v, a, ';')) {
      // Splits at the first equals sign, so the text itself may contain more of them.
      const size_t g = a.find('=');
      if (g != std::string::npos) x.vorher.push_back({std::atoi(a.c_str()), a.substr(g + 1)});
    }
    w.schritte.push_back(x);
  }
  return w;
}

// Returns a copy of the list, so a loop over it stays valid when a click adds or destroys
// controls. The handles in it may have gone by then and are looked up again before use.
std::vector<HWND> kinder(HWND dlg) {
  const qvwin::Window* w = qvwin::window(dlg);
  return w != nullptr ? w->children : std::vector<HWND>{};
}

// Asked after nearly every input, since any of them can end the dialog or destroy its window.
bool offen(HWND dlg) {
  const qvwin::Window* w = qvwin::window(dlg);
  return w != nullptr && !w->ended;
}

bool bedienbar(HWND h) { return IsWindowEnabled(h) && IsWindowVisible(h); }

bool istDruckknopf(const qvwin::Window& w) {
  return w.kind == qvwin::Kind::Button &&
         (w.buttonType() == BS_PUSHBUTTON || w.buttonType() == BS_DEFPUSHBUTTON);
}

// Group boxes are buttons to Windows but cannot be pressed. Check boxes and radio buttons count
// here, unlike in istDruckknopf(): the exploration presses push buttons, the hostile input presses
// all of these.
bool istKnopf(const qvwin::Window& w) {
  return w.kind == qvwin::Kind::Button && w.buttonType() != BS_GROUPBOX;
}

// A combo box that is a pure drop-down list has no text field to type into.
bool istEingabe(const qvwin::Window& w) {
  if (w.kind == qvwin::Kind::Edit) return !w.readOnly;
  return w.kind == qvwin::Kind::ComboBox && w.comboType() != CBS_DROPDOWNLIST;
}

// Takes a sign, digits and at most one comma or point: "12,5", "-3." and " 7 " are numbers, while
// an empty text, "1e29" and "1.234,5" are not.
bool zahlText(const std::string& t) {
  static const std::regex r(R"(\s*[-+]?[0-9]+([.,][0-9]*)?\s*)");
  return !t.empty() && std::regex_match(t, r);
}

// ---- the sweeping user, in the child ----

enum class Modus { Liste, Erkunden, Fegen, Pruefen };

// The view of a child process. wegAntreten() posts the menu command, and each dialog the program
// then opens comes to runModal(), nested while others are open. On the way it takes the recorded
// steps; at the goal it explores the buttons or enters hostile input, depending on the mode; then
// each dialog is closed again, so that control returns to the main loop and its next queued step.
// Findings go to the log, since the parent shares no memory with this object after the fork.
class Nutzer : public qvwin::View {
 public:
  Modus modus = Modus::Liste;
  Weg weg;
  std::string ziel;    // the dialog the way leads to; empty: the first one
  size_t ab = 0;       // exploring: the first button to try
  unsigned seed = 1;
  int episode = 0;
  int antwortZaehler = 0;
  // While set, dialogs are closed as soon as they open and questions are answered with Yes or OK,
  // so the program can come to its end.
  bool beenden = false;
  std::deque<std::function<void()>> schritte;
  std::mt19937 rng;

  // Box counter of the letter check.
  int boxen = 0;

  void runModal(HWND dlg) override {
    const std::string key = schluessel(dlg);
    // Pushed before anything else and popped at the end on every path, so the stack mirrors the
    // nesting of the open dialogs.
    stapel.push_back({key, 0});
    logZeile("OPEN " + key + "\t" + wegKodiert(stapelWeg()));
    if (!bekannt(key)) logZeile("FIND fremd " + key + "\tno template of the list");
    // The number of dialogs open beneath this one: 0 when it was opened from the main window.
    const size_t tiefe = stapel.size() - 1;
    if (beenden) {
      schliessen(dlg);
    } else if (aufWeg && erledigt < weg.schritte.size() && tiefe >= erledigt &&
               passt(key, weg.schritte[erledigt].dialog)) {
      // The step is counted before wegSchritt() runs. Its click opens the next dialog inside this
      // very call, and the nested runModal() must already look for the following step.
      wegSchritt(dlg, weg.schritte[erledigt++]);
      schliessen(dlg);
    } else if (aufWeg && erledigt == weg.schritte.size() &&
               (ziel.empty() ? tiefe == weg.schritte.size() : passt(key, ziel))) {
      // Cleared before the work on the goal, so that dialogs opened from it are not taken for
      // steps of the way.
      aufWeg = false;
      erreicht = true;
      if (modus == Modus::Erkunden) erkunden(dlg);
      else if (modus == Modus::Fegen) feindlich(dlg, 0);
      schliessen(dlg);
    } else if (aufWeg && nebenSchritt(key) != nullptr) {
      // A dialog that comes up on the way without being one of its steps, answered as the way
      // prescribes. It does not advance the count of steps.
      const Schritt s = *nebenSchritt(key);
      wegSchritt(dlg, s);
      schliessen(dlg);
    } else if (modus == Modus::Fegen && !aufWeg && tiefe <= 3) {
      // Dialogs opened by the goal get hostile input too, but with more than three open beneath
      // them they are just closed, which bounds the nesting.
      feindlich(dlg, tiefe);
      schliessen(dlg);
    } else {
      schliessen(dlg);
    }
    stapel.pop_back();
  }

  int messageBox(const qvwin::BoxEntry& b) override {
    ++boxen;
    // A box is booked under the innermost open dialog, or under the main window when none is open.
    const std::string oben = stapel.empty() ? "0 Hauptfenster" : stapel.back().dialog;
    std::vector<int> knoepfe = qvwin::boxButtons(b.flags);
    int antwort = qvwin::defaultBoxAnswer(b.flags);
    if (beenden) {
      for (int k : knoepfe)
        if (k == IDYES || k == IDOK) antwort = k;
    } else if (modus == Modus::Fegen && !knoepfe.empty()) {
      // The first question of an episode both ways over the episodes, the
      // others by the seed.
      const size_t i = antwortZaehler++ == 0 ? static_cast<size_t>(episode + seed) : rng();
      // With seed 2 and a box of two buttons, episode 0 gives index 2 % 2 = 0 and episode 1 gives
      // 3 % 2 = 1, so neighbouring episodes take different branches at their first question.
      antwort = knoepfe[i % knoepfe.size()];
    }
    logZeile("BOX " + oben + "\t" + kurz(b.caption) + "\t" + kurz(b.text) + "\t" + std::to_string(antwort));
    if (b.text.empty()) logZeile("FIND status " + oben + "\tan empty box after " + letzterSchritt);
    if (rohStatus(b.text)) logZeile("FIND status " + oben + "\t" + kurz(b.text) + " after " + letzterSchritt);
    return antwort;
  }

  // A step runs when the message queue is empty. The command posted by one step, with all its
  // dialogs, is therefore finished before the next step looks at the outcome.
  bool waitForInput() override {
    if (schritte.empty()) return false;
    auto s = std::move(schritte.front());
    schritte.pop_front();
    s();
    return true;
  }

  // Starts one run of the way.
  void wegAntreten(HWND haupt) {
    // The counters are reset for each run, as one child goes the same way again in every episode.
    aufWeg = true;
    erreicht = false;
    erledigt = 0;
    antwortZaehler = 0;
    PostMessage(haupt, WM_COMMAND, static_cast<WPARAM>(weg.befehl), 0);
  }
  bool wegErreicht() const { return erreicht; }

  std::vector<std::string> liste;  // keys of the templates

 private:
  std::vector<Schritt> stapel;  // the open dialogs and the click in each
  bool aufWeg = false;
  bool erreicht = false;
  size_t erledigt = 0;  // steps of the way taken

  const Schritt* nebenSchritt(const std::string& key) const {
    for (const Schritt& s : weg.neben)
      if (passt(key, s.dialog)) return &s;
    return nullptr;
  }

  bool bekannt(const std::string& key) const {
    return std::find(liste.begin(), liste.end(), key) != liste.end();
  }

  // Leaves out the topmost dialog: the way leads to it and not through it. With A open at button
  // 112 and B above it, the way to B is the command followed by A and 112.
  Weg stapelWeg() const {
    Weg w{weg.befehl, {}};
    for (size_t i = 0; i + 1 < stapel.size(); ++i) w.schritte.push_back(stapel[i]);
    return w;
  }

  // The lists without a selection get their first row, so that the
  // buttons that act on a row have one.
  void ersteZeilen(HWND dlg) {
    for (HWND h : kinder(dlg)) {
      // Selecting a row notifies the program, which may end the dialog in reply, so this is
      // checked before each control.
      if (!offen(dlg)) return;
      const qvwin::Window* w = qvwin::window(h);
      if (w && w->isList() && !w->multiSelect() && w->current < 0 && !w->items.empty() && bedienbar(h))
        qvwin::input::selectRow(h, 0);
    }
  }

  // The double click on the first row that holds `text` (any case).
  void doppelklickAuf(HWND liste, const std::string& text) {
    auto klein = [](std::string x) {
      for (char& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return x;
    };
    const qvwin::Window* w = qvwin::window(liste);
    if (w == nullptr) return;
    for (size_t i = 0; i < w->items.size(); ++i)
      if (klein(w->items[i].text).find(klein(text)) != std::string::npos) {
        // Returns at once after the double click, because the program may have rebuilt the list
        // and the pointer to it may be stale.
        qvwin::input::doubleClick(liste, static_cast<int>(i));
        return;
      }
    std::string zeilen;
    for (const auto& it : w->items) zeilen += " " + it.text;
    logZeile("NOTE way\tno row \"" + text + "\" in" + zeilen);
  }

  void wegSchritt(HWND dlg, const Schritt& s) {
    ersteZeilen(dlg);
    // Set before the inputs and the click, because a dialog opened by them logs its way from this
    // stack.
    stapel.back() = s;
    for (const auto& [id, text] : s.vorher) {
      if (!offen(dlg)) return;
      HWND h = GetDlgItem(dlg, id);
      if (!h) continue;
      // The first character of the text chooses the action: an empty text clicks the control, "#4"
      // selects row 4, "@abc" double-clicks the first row containing abc, and anything else is
      // typed.
      if (text.empty()) qvwin::input::click(h);
      else if (text[0] == '#') qvwin::input::selectRow(h, std::atoi(text.c_str() + 1));
      else if (text[0] == '@') doppelklickAuf(h, text.substr(1));
      else qvwin::input::type(h, text);
      // Messages posted by one input are handled before the next, which may depend on what they
      // change.
      qvwin::dispatchPending(dlg);
    }
    if (!offen(dlg)) return;
    const int knopf = s.knopf;
    // A negative number stands for a list: -205 is a double click on the first row of list 205.
    // erkunden() records its list clicks in the same way.
    if (knopf < 0) {
      HWND l = GetDlgItem(dlg, -knopf);
      if (l) qvwin::input::doubleClick(l, 0);
    } else if (HWND b = GetDlgItem(dlg, knopf)) {
      if (!qvwin::input::click(b)) logZeile("WEGZU " + schluessel(dlg) + " " + std::to_string(knopf));
    }
    qvwin::dispatchPending(dlg);
  }

  void erkunden(HWND dlg) {
    // The list is taken once at the start, and the numbers in ab and in the ENDED lines are
    // positions in it. The parent continues at such a position in a new child, which needs the
    // same controls in the same order there.
    std::vector<int> knoepfe;
    for (HWND h : kinder(dlg))
      if (const qvwin::Window* w = qvwin::window(h)) {
        if (istDruckknopf(*w)) knoepfe.push_back(w->id);
        else if (w->kind == qvwin::Kind::ListBox) knoepfe.push_back(-w->id);
      }
    logZeile("KNOEPFE " + std::to_string(knoepfe.size()));
    for (size_t i = ab; i < knoepfe.size(); ++i) {
      if (!offen(dlg)) {
        // Button i has not been tried yet; one before it ended the dialog. If of five buttons the
        // one at position 1 closes it, the check at 2 logs "ENDED 2" and the parent starts the
        // next child at 2.
        logZeile("ENDED " + std::to_string(i));
        return;
      }
      // Repeated before each button, as the one before may have refilled a list or cleared its
      // selection.
      ersteZeilen(dlg);
      if (!offen(dlg)) {
        logZeile("ENDED " + std::to_string(i));
        return;
      }
      // Has to be set before the click: a dialog opened by it reads its way from the stack.
      stapel.back().knopf = knoepfe[i];
      HWND h = GetDlgItem(dlg, std::abs(knoepfe[i]));
      if (h && bedienbar(h)) {
        if (knoepfe[i] < 0) {
          const qvwin::Window* w = qvwin::window(h);
          if (w && !w->items.empty()) qvwin::input::doubleClick(h, 0);
        } else {
          qvwin::input::click(h);
        }
        qvwin::dispatchPending(dlg);
      }
    }
    // When the last button ends the dialog, the number equals the count of buttons, and the parent
    // sees that nothing is left to try.
    if (!offen(dlg)) logZeile("ENDED " + std::to_string(knoepfe.size()));
    else logZeile("ALL");
  }

  // Ends a dialog as a user would: Escape, the close box, then a button
  // that reads as leaving it; failing all, by force.
  void schliessen(HWND dlg) {
    if (!offen(dlg)) return;
    // The old value is restored afterwards, as the flag may already be set when the whole program
    // is being ended.
    const bool war = beenden;
    beenden = true;  // the questions of leaving are answered yes
    qvwin::input::key(dlg, VK_ESCAPE);
    qvwin::dispatchPending(dlg);
    if (offen(dlg)) {
      qvwin::input::close(dlg);
      qvwin::dispatchPending(dlg);
    }
    // "Schlie" and "Zur" stop before the first letter outside ASCII, so Schließen and Zurück are
    // found whatever the code page. verlaesst() uses the same words, and the two lists belong
    // together.
    for (const char* wort : {"Ende", "Abbruch", "OK", "Schlie", "Zur"}) {
      if (!offen(dlg)) break;
      for (HWND h : kinder(dlg)) {
        const qvwin::Window* w = qvwin::window(h);
        if (!offen(dlg)) break;
        if (w && istDruckknopf(*w) && bedienbar(h) && w->text.find(wort) != std::string::npos) {
          qvwin::input::click(h);
          qvwin::dispatchPending(dlg);
        }
      }
    }
    beenden = war;
    if (offen(dlg)) {
      logZeile("NOTE " + schluessel(dlg) + "\tleft open by Escape, close box and its buttons");
      // The last resort; without it the modal dialog would stay open and the program could not
      // come to its end.
      EndDialog(dlg, IDCANCEL);
    }
  }

  std::string letzterSchritt;

  // Called before the action it describes. If the program then crashes or hangs, the last STEP
  // line names the action that caused it, and auswerten() takes the dialog from the part before
  // the tab.
  void schrittLog(HWND dlg, const std::string& was) {
    letzterSchritt = "[" + schluessel(dlg) + "] " + was;
    logZeile("STEP " + std::to_string(episode) + " " + schluessel(dlg) + "\t" + was);
  }

  // Hostile input into one dialog. An episode has one text of the table;
  // each round picks the first, the last or no row of every list, types
  // the text into every field (now and then each field its own) and presses
  // the next button that stays in the dialog, all of them in turn from an
  // offset that moves with the episode; then it leaves by one of the
  // leaving buttons, Enter, Escape or the close box, in turn over the
  // episodes.
  void feindlich(HWND dlg, size_t tiefe) {
    const auto& t = texte();
    // With seed 2, episode 0 takes entry 10, the 900 sevens, and episode 1 the next entry; 18
    // episodes go through the whole table.
    const size_t textNr = (static_cast<size_t>(episode) + seed * 5) % t.size();
    // Episodes 1, 5, 9 and so on check the goal for letters in number fields instead. If it has no
    // such field, the episode goes on with the usual rounds.
    if (tiefe == 0 && episode % 4 == 1 && buchstabenPruefen(dlg)) return;
    const size_t versatz = static_cast<size_t>(episode) * 7 + seed * 3;
    // The goal gets one round for each button that stays, at most 30, and a nested dialog one. The
    // loop runs once more after these, and that last round leaves: three such buttons make four
    // rounds.
    const size_t bleibende = tiefe == 0 ? std::min<size_t>(knoepfe(dlg, false).size(), 30) : 1;
    for (size_t r = 0; r <= bleibende && offen(dlg); ++r) {
      for (HWND h : kinder(dlg)) {
        if (!offen(dlg)) return;
        const qvwin::Window* w = qvwin::window(h);
        if (!w || !bedienbar(h) || !w->isList()) continue;
        if (!w->multiSelect()) {
          const int n = static_cast<int>(w->items.size());
          const int art = static_cast<int>((static_cast<unsigned>(episode) + r + rng()) % 3);
          // The first row, the last row or none. An empty list has n = 0, so "last" also becomes
          // -1.
          const int zeile = art == 0 ? 0 : art == 1 ? n - 1 : -1;
          if (zeile == w->current) continue;
          schrittLog(dlg, "row " + std::to_string(w->id) + " " + std::to_string(zeile));
          qvwin::input::selectRow(h, zeile);
        } else if (!w->items.empty()) {
          // The modulo needs a list that is not empty, which the branch condition ensures.
          const int zeile = static_cast<int>(rng() % w->items.size());
          schrittLog(dlg, "toggle " + std::to_string(w->id) + " " + std::to_string(zeile));
          qvwin::input::setRowSelected(h, zeile, true);
        }
        qvwin::dispatchPending(dlg);
      }
      size_t feld = 0;
      // In about one round of five the fields get successive texts: with textNr 4 the first field
      // gets entry 5, the second entry 6. Otherwise all fields share entry 4.
      const bool jedesFeldEigen = rng() % 5 == 0;
      for (HWND h : kinder(dlg)) {
        if (!offen(dlg)) return;
        const qvwin::Window* w = qvwin::window(h);
        if (!w || !bedienbar(h) || !istEingabe(*w)) continue;
        const std::string& text = t[(textNr + (jedesFeldEigen ? ++feld : 0)) % t.size()];
        schrittLog(dlg, "type " + std::to_string(w->id) + " \"" + kurz(text) + "\"");
        qvwin::input::type(h, text);
        qvwin::dispatchPending(dlg);
      }
      if (!offen(dlg)) return;
      if (r < bleibende) {
        // Collected anew in each round, since the last button may have enabled, hidden or renamed
        // others.
        const std::vector<HWND> k = knoepfe(dlg, false);
        // With episode 1 and seed 2 the offset is 13: three buttons are pressed in the order 1, 2,
        // 0.
        if (!k.empty()) druecken(dlg, k[(versatz + r) % k.size()]);
      } else {
        verlassen(dlg, static_cast<size_t>(episode) + seed);
      }
      qvwin::dispatchPending(dlg);
    }
  }

  // A button that reads as leaving the dialog.
  static bool verlaesst(const qvwin::Window& w) {
    // Searches for the words anywhere in the label; the ids IDOK and IDCANCEL leave whatever their
    // label says.
    for (const char* wort : {"Ende", "Abbruch", "OK", "Schlie", "Zur"})
      if (w.text.find(wort) != std::string::npos) return true;
    return w.id == IDOK || w.id == IDCANCEL;
  }

  // The usable buttons (check boxes and radio buttons too) that stay, or
  // that leave.
  std::vector<HWND> knoepfe(HWND dlg, bool leaving) {
    std::vector<HWND> k;
    for (HWND h : kinder(dlg))
      if (const qvwin::Window* w = qvwin::window(h))
        if (istKnopf(*w) && bedienbar(h) && verlaesst(*w) == leaving) k.push_back(h);
    return k;
  }

  // Label and id are logged before the click, after which the window may be gone. The handle must
  // come fresh from knoepfe(), as the window is not tested here.
  void druecken(HWND dlg, HWND knopf) {
    const qvwin::Window* w = qvwin::window(knopf);
    schrittLog(dlg, "click " + std::to_string(w->id) + " " + kurz(w->text));
    qvwin::input::click(knopf);
  }

  // Leaving number i: a leaving button, Enter, Escape or the close box.
  void verlassen(HWND dlg, size_t nummer) {
    const std::vector<HWND> k = knoepfe(dlg, true);
    // With two leaving buttons there are five ways out: 0 and 1 press them, 2 is Enter, 3 Escape
    // and 4 the close box. Successive episodes take them in turn.
    const size_t i = nummer % (k.size() + 3);
    if (i < k.size()) {
      druecken(dlg, k[i]);
    } else if (i == k.size()) {
      schrittLog(dlg, "Enter");
      qvwin::input::key(dlg, VK_RETURN);
    } else if (i == k.size() + 1) {
      schrittLog(dlg, "Escape");
      qvwin::input::key(dlg, VK_ESCAPE);
    } else {
      schrittLog(dlg, "close box");
      qvwin::input::close(dlg);
    }
  }

  // Letters typed into a field that shows a number, then Enter: the dialog
  // must say something, or keep the letters from being taken (no write, not
  // ended as accepted). False when the dialog has no such field.
  bool buchstabenPruefen(HWND dlg) {
    std::vector<HWND> felder;
    bool nurZahlen = true;  // a dialog of numbers only: leaving it with Enter takes them
    for (HWND h : kinder(dlg))
      if (const qvwin::Window* w = qvwin::window(h)) {
        if (!istEingabe(*w) || !bedienbar(h)) continue;
        // A field counts as numeric when it shows a number now or is aligned to the right, so that
        // an empty amount field is found as well.
        if (w->kind == qvwin::Kind::Edit && (zahlText(w->text) || (w->style & ES_RIGHT) != 0))
          felder.push_back(h);
        else
          nurZahlen = false;
      }
    if (felder.empty()) return false;
    // A dialog with a save button is saved with it; one without is left
    // with Enter, which takes what it shows.
    HWND sichern = 0;
    for (HWND h : kinder(dlg))
      if (const qvwin::Window* w = qvwin::window(h))
        if (istDruckknopf(*w) && bedienbar(h) && w->text.find("Sicher") != std::string::npos && sichern == 0)
          sichern = h;
    HWND f = felder[rng() % felder.size()];
    // Read before the input, as the window may no longer exist when the finding is written.
    const int id = qvwin::window(f)->id;
    schrittLog(dlg, "letters " + std::to_string(id));
    qvwin::input::type(f, "abc");
    // Taken after the typing, so just the boxes and writes that follow from the save button or
    // Enter count.
    const int boxenVorher = boxen, schreibenVorher = g_schreiben;
    if (sichern != 0) {
      schrittLog(dlg, "click " + std::to_string(qvwin::window(sichern)->id) + " " + kurz(qvwin::window(sichern)->text));
      qvwin::input::click(sichern);
    } else {
      schrittLog(dlg, "Enter");
      qvwin::input::key(dlg, VK_RETURN);
    }
    qvwin::dispatchPending(dlg);
    const qvwin::Window* w = qvwin::window(dlg);
    // Enter counts as taking the letters only in a dialog without a save button whose usable input
    // fields are all numeric, and only if it is gone or ended with a result other than IDCANCEL.
    // With other fields in it, ending would not show that the number was taken.
    const bool angenommen = sichern == 0 && nurZahlen &&
                            ((w == nullptr || w->ended) ? (w == nullptr || w->result != IDCANCEL) : false);
    // A finding needs two things: no box appeared, and a write was accepted or the dialog ended as
    // accepted.
    if (boxen == boxenVorher && (g_schreiben > schreibenVorher || angenommen))
      logZeile("FIND buchstaben " + schluessel(dlg) + "\t\"abc\" in field " + std::to_string(id) +
               " taken without a word" +
               (g_schreiben > schreibenVorher ? " (written: " + g_zuletztGeschrieben + ")" : std::string(" (accepted)")));
    return true;
  }
};

Nutzer* g_nutzer = nullptr;

// ---- child processes ----

struct Lauf {
  std::vector<std::string> zeilen;
  // The raw status of waitpid(), to be decoded with the WIF macros; for a hang it shows the
  // SIGKILL sent by imKind().
  int status = 0;
  bool haengt = false;
  std::string stderrText;
};

std::string lesen(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `kind` in a child process with its log; a child whose log does not
// grow for `grenze` seconds is a hang and is killed.
Lauf imKind(const fs::path& ordner, double grenze, const std::function<void()>& kind) {
  // Counts over the whole sweep, so each run has its own pair of files.
  static int nummer = 0;
  const fs::path log = ordner / ("lauf" + std::to_string(++nummer) + ".log");
  const fs::path err = ordner / ("lauf" + std::to_string(nummer) + ".err");
  // Output still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Standard error and output of the child go to a file of their own, from which the sanitizer
    // reports are taken.
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (e >= 0) {
      ::dup2(e, 2);
      ::dup2(e, 1);
    }
    g_log = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    kind();
    // The last line of an orderly run. auswerten() treats its absence as a crash, which also
    // catches a program that calls exit(0) halfway.
    logZeile("EXIT");
    // _exit() does not flush the streams, so that is done first; it also skips the exit handlers
    // and static destructors inherited from the parent.
    std::fflush(nullptr);
    ::_exit(0);
  }
  Lauf l;
  auto zuletzt = std::chrono::steady_clock::now();
  std::uintmax_t groesse = 0;
  for (;;) {
    int st = 0;
    const pid_t r = ::waitpid(pid, &st, WNOHANG);
    if (r == pid) {
      l.status = st;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::error_code ec;
    const std::uintmax_t g = fs::file_size(log, ec);
    const auto jetzt = std::chrono::steady_clock::now();
    // Growth restarts the clock, so the limit applies to the silence between two log lines and not
    // to the whole run, which may take far longer.
    if (!ec && g != groesse) {
      groesse = g;
      zuletzt = jetzt;
    } else if (std::chrono::duration<double>(jetzt - zuletzt).count() > grenze) {
      // The flag is needed because the kill would otherwise look like a crash by signal. The
      // second waitpid() collects the killed child and its status.
      l.haengt = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &st, 0);
      l.status = st;
      break;
    }
  }
  std::stringstream in(lesen(log));
  std::string z;
  while (std::getline(in, z)) l.zeilen.push_back(z);
  l.stderrText = lesen(err);
  // QV_SWEEP_LOGS=folder keeps every run's log there.
  if (const char* behalten = std::getenv("QV_SWEEP_LOGS")) {
    // Copied before the removal below. Errors are ignored, so a folder that cannot be written does
    // not stop the sweep.
    std::error_code ec;
    fs::create_directories(behalten, ec);
    fs::copy_file(log, fs::path(behalten) / log.filename(), fs::copy_options::overwrite_existing, ec);
    fs::copy_file(err, fs::path(behalten) / err.filename(), fs::copy_options::overwrite_existing, ec);
  }
  std::error_code ec;
  fs::remove(log, ec);
  fs::remove(err, ec);
  return l;
}

bool sanitizerBericht(const std::string& s) {
  // Judged by the text and not by the exit status, because a "runtime error:" report can leave the
  // process running to a normal end.
  return s.find("ERROR: AddressSanitizer") != std::string::npos ||
         s.find("runtime error:") != std::string::npos ||
         s.find("ERROR: LeakSanitizer") != std::string::npos;
}

std::string auszug(const std::string& s) {
  // Starts at the report itself, or at the beginning when neither mark is found, as for a leak
  // report. The line breaks become blanks so that the finding stays on one line.
  size_t a = s.find("ERROR: AddressSanitizer");
  if (a == std::string::npos) a = s.find("runtime error:");
  if (a == std::string::npos) a = 0;
  std::string t = s.substr(a, 600);
  for (char& c : t)
    if (c == '\n') c = ' ';
  return t;
}

// The program runs in this child with the sweeping user as its view.
void programmLaufen(const Programm& p, Nutzer& n) {
  g_nutzer = &n;
  qvwin::setView(&n);
  qvwin::setFailureHandler([](const std::string& m) { logZeile("NOTE model\t" + kurz(m)); });
  p.starten();
  // The user is a local object of the caller, so the model must let go of it before it is
  // destroyed.
  qvwin::setView(nullptr);
}

HWND hauptfenster(const char* modul) {
  // Prefers a window that belongs to the program's module and falls back on the first top-level
  // window; with none at all the result is 0.
  for (HWND h : qvwin::topLevelWindows()) {
    const qvwin::Window* w = qvwin::window(h);
    if (w && w->kind == qvwin::Kind::Window && w->instance == qvModuleInstance(modul)) return h;
  }
  const auto t = qvwin::topLevelWindows();
  return t.empty() ? 0 : t.front();
}

// Every command of the program's menu templates.
void befehleSammeln(const std::vector<qvres::MenuItem>& items, std::vector<int>& out) {
  for (const qvres::MenuItem& i : items) {
    // A popup entry carries a submenu instead of a command, so the search descends into it.
    // Separators and entries with id 0 have nothing to send.
    if (i.flags & MF_POPUP) befehleSammeln(i.items, out);
    else if (!(i.flags & MF_SEPARATOR) && i.id != 0) out.push_back(static_cast<int>(i.id));
  }
}

// ---- the data files ----

struct Satz {
  long long seq;
  std::string daten;
};

// Reads the tables directly and not through the record manager, so the comparison sees what is
// stored. On an error the map is empty or incomplete, so the caller has to look at fehler first.
std::map<long long, std::string> saetze(const fs::path& datei, std::string& fehler) {
  std::map<long long, std::string> m;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    fehler = "does not open";
    // SQLite can hand out a handle even when opening fails, and it has to be closed as well.
    sqlite3_close(db);
    return m;
  }
  sqlite3_stmt* s = nullptr;
  // Since the third format a record's data carries its orders and checksum
  // behind the record's bytes.
  size_t laenge = 0;
  if (sqlite3_prepare_v2(db,
                         "SELECT (SELECT user_version FROM pragma_user_version) >= 3, definition FROM rm_file"
                         " WHERE id = 1",
                         -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW && sqlite3_column_int(s, 0) && sqlite3_column_bytes(s, 1) >= 2) {
    const auto* d = static_cast<const unsigned char*>(sqlite3_column_blob(s, 1));
    // The first two bytes of the definition are the record length, low byte first: 44 and 1 give
    // 44 + 256 = 300. For older formats the length stays 0 and nothing is cut.
    laenge = static_cast<size_t>(d[0] | d[1] << 8);
  }
  sqlite3_finalize(s);
  s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT seq, data FROM rm_rec ORDER BY seq", -1, &s, nullptr) == SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      const void* b = sqlite3_column_blob(s, 1);
      size_t n = static_cast<size_t>(sqlite3_column_bytes(s, 1));
      // The logged hash covers the record as the program passed it. With the bytes stored behind
      // it included, the hash of a saved record would not match.
      if (laenge && n > laenge) n = laenge;
      m[sqlite3_column_int64(s, 0)] = std::string(static_cast<const char*>(b), n);
    }
  } else {
    fehler = "no records table";
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return m;
}

bool istDatendatei(const fs::path& p) {
  std::string e = p.extension().string();
  for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return e == ".BTR";
}

// The record manager's full check of every data file, in a child: SQLite's
// integrity check, then every record read through the record manager
// (which checks each record against its checksum and keys).
std::vector<std::string> dateienPruefen(const fs::path& dat) {
  // Runs in a child because it calls the record manager itself, so a crash or hang there becomes a
  // finding and does not end the sweep.
  std::vector<std::string> fehler;
  for (const auto& e : fs::directory_iterator(dat)) {
    if (!istDatendatei(e.path())) continue;
    sqlite3* db = nullptr;
    std::string ergebnis;
    if (sqlite3_open_v2(e.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
          sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
        ergebnis = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    // A sound file answers with the single row "ok". One that does not open leaves the result
    // empty and is reported here as well.
    if (ergebnis != "ok") fehler.push_back(e.path().filename().string() + ": integrity " + ergebnis);

    char pos[256] = {};
    // A DOS path relative to the installation's root. The length passed with it includes the
    // terminating zero.
    std::string name = "dat\\" + e.path().filename().string();
    std::vector<char> buf(65535);
    std::uint16_t len = 0;
    std::int16_t st = BTRCALL(B_OPEN, pos, nullptr, &len, name.data(), static_cast<std::uint8_t>(name.size() + 1), 0);
    if (st != 0) {
      fehler.push_back(e.path().filename().string() + ": open " + std::to_string(st));
      continue;
    }
    char key[255] = {};
    len = static_cast<std::uint16_t>(buf.size());
    st = BTRCALL(B_STEP_FIRST, pos, buf.data(), &len, key, sizeof key, 0);
    long n = 0;
    // The bound ends the loop if the chain of records does not; the status is then still 0 and is
    // reported below.
    while (st == 0 && n < 1000000) {
      ++n;
      // Each read replaces the length by that of the record, so the full buffer size has to be set
      // again before the next one.
      len = static_cast<std::uint16_t>(buf.size());
      st = BTRCALL(B_STEP_NEXT, pos, buf.data(), &len, key, sizeof key, 0);
    }
    // Status 9 is the end of the file, the one proper way for the loop to finish.
    if (st != 9) fehler.push_back(e.path().filename().string() + ": record " + std::to_string(n) + " status " +
                                  std::to_string(st));
    len = 0;
    BTRCALL(B_CLOSE, pos, nullptr, &len, nullptr, 0, 0);
  }
  return fehler;
}

}  // namespace

Einstellung einstellungAusUmgebung() {
  Einstellung e;
  if (const char* s = std::getenv("QV_SWEEP_SEEDS")) {
    // Text that is not a number gives 0 and so becomes 1; a value of 3 gives the seeds 1, 2 and 3.
    const int n = std::max(1, std::atoi(s));
    e.seeds.clear();
    for (int i = 1; i <= n; ++i) e.seeds.push_back(static_cast<unsigned>(i));
  }
  if (const char* s = std::getenv("QV_SWEEP_EPISODEN")) e.episoden = std::max(1, std::atoi(s));
  if (const char* s = std::getenv("QV_SWEEP_GRENZE")) e.grenzeSekunden = std::max(1.0, std::atof(s));
  // The presence of the variable decides, so a value of "0" switches it on too.
  e.ausfuehrlich = std::getenv("QV_SWEEP_AUSFUEHRLICH") != nullptr;
  return e;
}

// Works in four steps that build on each other: the first start yields templates, commands and the
// initial data; the exploration finds a way to each dialog; the sweep goes these ways with hostile
// input; and the data files are compared with the initial ones. The program itself runs in
// children, and what they learn comes back through their logs.
Ergebnis fegen(const Programm& p, const Einstellung& einst) {
  Ergebnis erg;
  // The process id keeps sweeps that run at the same time apart.
  const fs::path root = fs::temp_directory_path() / (std::string("qv_sweep_") + p.name + "_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path arbeit = root / "laeufe";
  fs::create_directories(arbeit);
  // Set once in the parent; each child inherits it through the fork.
  dosSetRoot(root.string());
  const std::string zusatz = p.winIni ? p.winIni() : std::string();
  auto drucker = [&](bool aufzeichnung) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the next child starts. Without the device line the program finds no printer in it.
    std::ofstream(root / "win.ini") << (aufzeichnung ? "[windows]\ndevice=Aufzeichnung,REC,NUL:\n" : "[windows]\n")
                                    << zusatz;
  };
  drucker(true);

  std::map<std::string, int> fundZaehler;
  auto fund = [&](const std::string& art, const std::string& key, const std::string& was) {
    const int id = dialogNummer(key);
    const std::string text = std::string(p.name) + " [" + key + "] " + art + ": " + was;
    bool known = false;
    // An entry fits by dialog number and kind; a text in it narrows this to findings that contain
    // it, and without one it covers them all.
    for (const Bekannt& b : p.bekannt)
      if (b.dialog == id && art == b.art && (!b.text || text.find(b.text) != std::string::npos)) known = true;
    // Once per dialog and kind, a known finding apart from a new one.
    if (fundZaehler[art + key + (known ? "+" : "-")]++ > 0) return;
    (known ? erg.bekannteFunde : erg.funde).push_back(text);
  };
  auto lauf = [&](const std::function<void()>& kind) {
    ++erg.laeufe;
    return imKind(arbeit, einst.grenzeSekunden, kind);
  };
  // Findings of the log and of the process's end. `ort`: the dialog of the
  // last step, for a crash or a hang.
  std::set<std::string> gesehen;
  // Collected over all children, by file: the hashes of all records whose insert or update was
  // accepted. The last step looks up there what it finds in the files.
  std::map<std::string, std::set<std::uint64_t>> geschrieben;
  std::set<std::string> geloescht;
  auto auswerten = [&](const Lauf& l, const std::string& ort0) {
    // Moves on with each STEP line, so a crash in a nested dialog is booked there and not under
    // the dialog the run was aimed at.
    std::string ort = ort0, letzterSchritt;
    for (const std::string& z : l.zeilen) {
      if (z.rfind("FIND ", 0) == 0) {
        // "FIND status 10900 Info" splits at the blank after the kind into "status" and the key,
        // which may contain blanks itself and ends at the tab.
        const size_t a = z.find(' ', 5);
        const std::string art = z.substr(5, a - 5);
        const std::string rest = z.substr(a + 1);
        const size_t tab = rest.find('\t');
        fund(art, rest.substr(0, tab), tab == std::string::npos ? "" : rest.substr(tab + 1));
      } else if (z.rfind("STEP ", 0) == 0) {
        const size_t a = z.find(' ', 5);
        const size_t tab = z.find('\t');
        ort = z.substr(a + 1, tab - a - 1);
        letzterSchritt = z.substr(5);
      } else if (z.rfind("OPEN ", 0) == 0) {
        gesehen.insert(z.substr(5, z.find('\t') - 5));
      } else if (z.rfind("WRITE ", 0) == 0) {
        std::stringstream in(z.substr(6));
        std::string datei;
        int art = 0;
        std::uint64_t h = 0;
        in >> datei >> art >> h;
        // An update counts here as well, so a record that vanishes from a file with nothing but
        // updates is not reported.
        if (art == B_DELETE || art == B_UPDATE) geloescht.insert(datei);
        if (art != B_DELETE) geschrieben[datei].insert(h);
      } else if (z.rfind("NOTE ", 0) == 0 && einst.ausfuehrlich) {
        erg.hinweise.push_back(std::string(p.name) + " " + z.substr(5));
      }
    }
    // The order matters, and a run yields one finding at most from its end: a sanitizer report
    // also ends the process abnormally, and a hang also ends by a signal, so the more telling
    // cause is asked first.
    if (sanitizerBericht(l.stderrText)) fund("sanitizer", ort, letzterSchritt + " :: " + auszug(l.stderrText));
    else if (l.haengt) fund("haengt", ort, "no step for " + std::to_string(einst.grenzeSekunden) + " s after " + letzterSchritt);
    else if (WIFSIGNALED(l.status)) fund("absturz", ort, "signal " + std::to_string(WTERMSIG(l.status)) + " after " + letzterSchritt);
    else if (!WIFEXITED(l.status) || WEXITSTATUS(l.status) != 0 || l.zeilen.empty() || l.zeilen.back() != "EXIT")
      fund("absturz", ort, "exit " + std::to_string(WEXITSTATUS(l.status)) + " after " + letzterSchritt);
  };

  // 1. The first start lays out the installation; the program's templates
  //    and commands are listed.
  std::vector<int> befehle;
  {
    Lauf l = lauf([&] {
      Nutzer n;
      n.schritte.push_back([&] {
        // Registers the templates first, so that the list below holds them before any of them is
        // opened.
        p.vorlagenRegistrieren();
        for (const auto& [inst, t] : qvAllDialogs())
          logZeile("TEMPLATE " + vorlagenSchluessel(*t) + "\t" + std::to_string(t->items.size()) + " items " +
                   std::to_string(t->rect.cx) + "x" + std::to_string(t->rect.cy));
        std::vector<int> b;
        if (const qvres::MenuTemplate* m = qvFindMenuTemplate(qvModuleInstance(p.modul), p.modul))
          befehleSammeln(m->items, b);
        for (int x : b) logZeile("COMMAND " + std::to_string(x));
        // Set before the end command is posted, so that a question about quitting is answered with
        // Yes.
        n.beenden = true;
        PostMessage(hauptfenster(p.modul), WM_COMMAND, static_cast<WPARAM>(p.endeBefehl), 0);
      });
      programmLaufen(p, n);
    });
    auswerten(l, "0 Start");
    for (const std::string& z : l.zeilen) {
      if (z.rfind("TEMPLATE ", 0) == 0) {
        const size_t tab = z.find('\t');
        const std::string key = z.substr(9, tab - 9);
        // Keeps the first occurrence and the order, in which the sweep later takes the dialogs.
        if (std::find(erg.vorlagen.begin(), erg.vorlagen.end(), key) == erg.vorlagen.end()) {
          erg.vorlagen.push_back(key);
          erg.gestalt[key] = tab == std::string::npos ? "" : z.substr(tab + 1);
        }
      }
      if (z.rfind("COMMAND ", 0) == 0) {
        const int b = std::atoi(z.c_str() + 8);
        // The command that ends the program is left out; exploring it would just end the run.
        if (b != p.endeBefehl && std::find(befehle.begin(), befehle.end(), b) == befehle.end()) befehle.push_back(b);
      }
    }
  }
  const fs::path vorher = root / "vorher";
  // The state after the first start is the basis of the final comparison. What was written before
  // it is already contained in the copy, so the recorded writes are cleared right after.
  fs::copy(root / "dat", vorher, fs::copy_options::recursive);
  geschrieben.clear();
  geloescht.clear();

  // 2. The ways: every command, then every button of each dialog reached.
  std::map<std::string, Weg> wege;
  // One exploration still to be done: the way, the goal and the first button to try. An empty goal
  // means the first dialog that opens at the end of the way.
  struct Offen {
    Weg weg;
    std::string ziel;
    size_t ab;
  };
  std::deque<Offen> offenListe;
  for (int b : befehle) offenListe.push_back({Weg{b, {}}, "", 0});
  for (const HandWeg& h : p.handWege) offenListe.push_back({h.weg, h.ziel, 0});
  int erkundungen = 0;
  // The queue empties by itself, as each dialog enters once as new and its continuations move
  // forward; the limit caps the running time.
  while (!offenListe.empty() && erkundungen < 2000) {
    Offen o = offenListe.front();
    offenListe.pop_front();
    ++erkundungen;
    Lauf l = lauf([&] {
      Nutzer n;
      n.liste = erg.vorlagen;
      n.modus = Modus::Erkunden;
      n.weg = o.weg;
      n.ziel = o.ziel;
      n.ab = o.ab;
      n.schritte.push_back([&] { n.wegAntreten(hauptfenster(p.modul)); });
      n.schritte.push_back([&] {
        n.beenden = true;
        PostMessage(hauptfenster(p.modul), WM_COMMAND, static_cast<WPARAM>(p.endeBefehl), 0);
      });
      programmLaufen(p, n);
    });
    auswerten(l, o.ziel.empty() ? std::to_string(o.weg.befehl) + " Befehl" : o.ziel);
    std::string zielHier;
    size_t anzahl = 0;
    for (const std::string& z : l.zeilen) {
      if (z.rfind("KNOEPFE ", 0) == 0) anzahl = static_cast<size_t>(std::atoi(z.c_str() + 8));
      if (z.rfind("OPEN ", 0) == 0) {
        const size_t tab = z.find('\t');
        const std::string key = z.substr(5, tab - 5);
        const Weg w = wegDekodiert(z.substr(tab + 1));
        // A start by command does not know its goal yet. The first dialog opened after as many
        // steps as the way has gives the name under which a continuation is queued.
        if (zielHier.empty() && w.schritte.size() == o.weg.schritte.size()) zielHier = key;
        auto it = wege.find(key);
        if (it == wege.end()) {
          // A dialog seen for the first time is queued for its own exploration. A shorter way
          // found later replaces the stored one, but the dialog is not explored again.
          wege[key] = w;
          offenListe.push_back({w, key, 0});
        } else if (w.schritte.size() < it->second.schritte.size()) {
          it->second = w;
        }
      } else if (z.rfind("ENDED ", 0) == 0) {
        const size_t i = static_cast<size_t>(std::atoi(z.c_str() + 6));
        // Moves on by at least one button: a child started at 2 that finds the dialog closed
        // before trying it logs "ENDED 2", and without the maximum it would be queued at 2
        // forever.
        const size_t weiter = std::max(i, o.ab + 1);
        if (weiter < anzahl) offenListe.push_back({o.weg, o.ziel.empty() ? zielHier : o.ziel, weiter});
      }
    }
  }
  // Ways made by hand go last, so they replace those the exploration found.
  for (const HandWeg& h : p.handWege)
    for (const std::string& key : erg.vorlagen)
      if (passt(key, h.ziel)) wege[key] = h.weg;
  for (const std::string& key : erg.vorlagen)
    if (!wege.count(key)) fund("ohneweg", key, "no way to this dialog: give it a hand-made way");
  if (einst.ausfuehrlich)
    for (const auto& [key, w] : wege) erg.hinweise.push_back("way to [" + key + "]: " + wegText(w));

  // 3. The sweep: per dialog, seed and printer a child with its episodes.
  for (const std::string& key : erg.vorlagen) {
    auto it = wege.find(key);
    if (it == wege.end()) continue;
    bool erreicht = false;
    for (unsigned seed : einst.seeds)
      for (bool aufzeichnung : {true, false}) {
        drucker(aufzeichnung);
        int e0 = 0;
        const int e1 = einst.episoden;
        // A child normally goes through all the episodes. If one crashes or hangs, the next child
        // starts with the episode after it, so one failure does not cost the rest.
        while (e0 < e1) {
          Lauf l = lauf([&] {
            Nutzer n;
            n.liste = erg.vorlagen;
            n.modus = Modus::Fegen;
            n.weg = it->second;
            n.ziel = key;
            // Gives each pair of seed and printer its own number: seed 1 becomes 2 and 3, seed 2
            // becomes 4 and 5.
            n.seed = seed * 2 + (aufzeichnung ? 0 : 1);
            for (int e = e0; e < e1; ++e) {
              n.schritte.push_back([&n, e, key, &p] {
                n.episode = e;
                // Seeded afresh for each episode, so its choices do not depend on how many
                // episodes the same child ran before it.
                n.rng.seed(n.seed * 1000003u + static_cast<unsigned>(std::hash<std::string>()(key)) +
                           static_cast<unsigned>(e));
                logZeile("EP " + std::to_string(e));
                n.wegAntreten(hauptfenster(p.modul));
              });
              n.schritte.push_back([&n, e] { logZeile(std::string(n.wegErreicht() ? "REACHED " : "MISSED ") + std::to_string(e)); });
            }
            n.schritte.push_back([&] {
              n.beenden = true;
              PostMessage(hauptfenster(p.modul), WM_COMMAND, static_cast<WPARAM>(p.endeBefehl), 0);
            });
            programmLaufen(p, n);
            // Checked after the run, as a module may register its templates only when it is first
            // used.
            for (const auto& [inst, t] : qvAllDialogs())
              if (std::find(n.liste.begin(), n.liste.end(), vorlagenSchluessel(*t)) == n.liste.end())
                logZeile("FIND fremd " + vorlagenSchluessel(*t) + "\tregistered while the list lacks it");
          });
          // The last episode begun. If episode 3 of 8 crashes, the value is 3 and the next child
          // begins at 4; after a full run it is the final one and the loop ends.
          int letzte = e0 - 1;
          for (const std::string& z : l.zeilen) {
            if (z.rfind("EP ", 0) == 0) letzte = std::atoi(z.c_str() + 3);
            if (z.rfind("REACHED ", 0) == 0) erreicht = true;
          }
          auswerten(l, key);
          erg.episoden += std::max(0, letzte - e0 + 1);
          // Without this the same start would be repeated endlessly, as e0 would not move.
          if (letzte < e0) break;  // the program did not come as far as the first
          e0 = letzte + 1;
        }
      }
    // One arrival among all seeds, printers and episodes is enough for the dialog to count as
    // swept.
    if (erreicht) erg.gefegt.push_back(key);
    else fund("ohneweg", key, "its way " + wegText(it->second) + " no longer reaches it");
  }
  drucker(true);

  // 4. The data files: the full check, and every record that differs from
  //    the first start's came from an accepted write.
  {
    Lauf l = lauf([&] {
      for (const std::string& f : dateienPruefen(root / "dat")) logZeile("FIND daten 0 Dateien\t" + f);
    });
    auswerten(l, "0 Dateien");
  }
  // Goes through the files of the first start, so one created later is not compared here.
  for (const auto& e : fs::directory_iterator(vorher)) {
    if (!istDatendatei(e.path())) continue;
    const std::string name = grossName(e.path().filename().string());
    std::string f1, f2;
    const auto a = saetze(e.path(), f1);
    const fs::path nachher = root / "dat" / e.path().filename();
    const auto b = saetze(nachher, f2);
    if (!f2.empty()) {
      fund("daten", "0 " + name, f2);
      continue;
    }
    for (const auto& [seq, daten] : a) {
      auto x = b.find(seq);
      if (x == b.end() && !geloescht.count(name)) fund("daten", "0 " + name, "record " + std::to_string(seq) + " gone with no delete");
      // A changed record is accepted if its present content was written to this file at some time.
      // The hash is not tied to the record's number, so this proves that the content was saved,
      // not where.
      if (x != b.end() && x->second != daten && !geschrieben[name].count(fnv(x->second.data(), x->second.size())))
        fund("daten", "0 " + name, "record " + std::to_string(seq) + " changed with no save of it (" +
                                       std::to_string(x->second.size()) + " bytes, hash " +
                                       std::to_string(fnv(x->second.data(), x->second.size())) + ")");
    }
    // The other direction: a record with a number not in the copy must have come from an accepted
    // write too.
    for (const auto& [seq, daten] : b)
      if (!a.count(seq) && !geschrieben[name].count(fnv(daten.data(), daten.size())))
        fund("daten", "0 " + name, "record " + std::to_string(seq) + " new with no save of it (" +
                                       std::to_string(daten.size()) + " bytes, hash " +
                                       std::to_string(fnv(daten.data(), daten.size())) + ")");
  }

  std::error_code ec;
  // The error is taken up and ignored, so a folder that cannot be removed does not lose the
  // result.
  fs::remove_all(root, ec);
  return erg;
}

}  // namespace sweep
