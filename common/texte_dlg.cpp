// Dialog 11000 "Texte": its template, its procedure and its launcher.
#include "common/texte_dlg.h"

#include "common/kopf.h"
#include "platform/win/resource.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Lets the user edit, delete and test-print the free texts in a modal dialog built in code.
// aufrufTexte opens the file, sets the two globals below for the dialog procedure, runs the dialog
// and closes the file again. The procedure checks the entered numbers with zahl and leaves the
// actual work to the operations of common/kopf.h, which receive the dialog and the table. Because
// the globals describe a single running dialog, a second one must not be started meanwhile.
fTyp* tabelle = nullptr;  // file table of the running dialog
// Only the pointer is kept, so the caller's string must outlive the dialog.
const char* hilfeThema = "Texte";  // help topic of the running dialog
// The lists form the columns of one table; the calls of initListsNeu below pass their count as a
// literal 5, which must follow any change here.
constexpr int kListen[] = {IDT_L_NR, IDT_L_TEXT, IDT_L_ZEILE, IDT_L_SPALTE, IDT_L_GROESSE};

std::string text(HWND dlg, int id) {
  char t[256] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  return t;
}

void warnung(HWND dlg, const std::string& t) {
  MessageBox(dlg, t.c_str(), "Sichern nicht möglich", MB_OK | MB_ICONEXCLAMATION);
}

// The number of a field, with a decimal comma; a refusal box otherwise.
bool zahl(HWND dlg, int id, const char* was, const char* Was, double& wert, bool ganz) {
  std::string t = text(dlg, id);
  const std::size_t a = t.find_first_not_of(' ');
  const std::size_t e = t.find_last_not_of(' ');
  // Outer blanks are dropped; a field of blanks only becomes empty and is refused below.
  t = a == std::string::npos ? std::string() : t.substr(a, e - a + 1);
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  // from_chars ignores the locale and wants a point, hence the replacement: " 2,5 " gives 2.5.
  // Comparing `rest` with the end refuses trailing characters, so "12a" fails, as does "1.000,5",
  // which has become "1.000.5". isfinite is needed because from_chars also accepts "inf" and
  // "nan".
  auto [rest, fehlerCode] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (t.empty() || fehlerCode != std::errc() || rest != t.data() + t.size() || !std::isfinite(v)) {
    warnung(dlg, std::string("Bitte geben Sie ") + was + " als Zahl ein.");
    return false;
  }
  // Whole numbers must fit the 16-bit itNr. Negative ones are refused here already, so the test
  // below concerns only the fields that allow fractions.
  if (ganz && (v != std::floor(v) || v < 0 || v > 32767)) {
    warnung(dlg, std::string("Bitte geben Sie ") + was + " als ganze Zahl von 0 bis 32767 ein.");
    return false;
  }
  if (v < 0) {
    warnung(dlg, std::string(Was) + " kann nicht kleiner als 0 sein!");
    return false;
  }
  // Written only on success; after a refusal the caller's variable is unchanged.
  wert = v;
  return true;
}

// The parsed values serve only as a check, and the first refusal stops the save, so the user sees
// one box at a time. itZeileSichern gets the dialog, not these numbers.
void sichern(HWND dlg) {
  double nr = 0, zeile = 0, spalte = 0, groesse = 0;
  if (!zahl(dlg, IDT_NR, "die Nummer", "Die Nummer", nr, true)) return;
  if (!zahl(dlg, IDT_ZEILE, "die Zeile", "Die Zeile", zeile, false)) return;
  if (!zahl(dlg, IDT_SPALTE, "die Spalte", "Die Spalte", spalte, false)) return;
  if (!zahl(dlg, IDT_GROESSE, "die Größe", "Die Größe", groesse, false)) return;
  // zahl lets 0 pass, which is fine for row and column but not for a size factor.
  if (groesse <= 0) return warnung(dlg, "Die Größe muß größer als 0 sein!");
  itZeileSichern(dlg, tabelle);
}

// Only the number is checked, so the other fields may be empty or invalid when deleting.
void loeschen(HWND dlg) {
  double nr = 0;
  if (!zahl(dlg, IDT_NR, "die Nummer", "Die Nummer", nr, true)) return;
  itZeileLoeschen(dlg, tabelle);
}

void test(HWND dlg) {
  double von = 0, bis = 0;
  if (!zahl(dlg, IDT_VON, "\"von\"", "\"von\"", von, true)) return;
  if (!zahl(dlg, IDT_BIS, "\"bis\"", "\"bis\"", bis, true)) return;
  itDruckTest(dlg, tabelle);
}

}  // namespace

void texteVorlageRegistrieren(HINSTANCE inst) {
  using namespace qvres;
  // Edits and lists share their left edges (8, 42, 246, 286, 326), so that an input field stands
  // above its column. Move both together.
  std::vector<DialogItem> i = {
      {Static, -1, "Nr", {8, 6, 30, 9}},
      {Static, -1, "Text", {42, 6, 200, 9}},
      {Static, -1, "Zeile", {246, 6, 36, 9}},
      {Static, -1, "Spalte", {286, 6, 36, 9}},
      {Static, -1, "Größe (1-2)", {326, 6, 50, 9}},
      {Edit, IDT_NR, "", {8, 16, 30, 12}, ES_RIGHT},
      {Edit, IDT_TEXT, "", {42, 16, 200, 12}},
      {Edit, IDT_ZEILE, "", {246, 16, 36, 12}, ES_RIGHT},
      {Edit, IDT_SPALTE, "", {286, 16, 36, 12}, ES_RIGHT},
      {Edit, IDT_GROESSE, "", {326, 16, 36, 12}, ES_RIGHT},
      {ListBox, IDT_L_NR, "", {8, 32, 34, 110}, 0, WS_VSCROLL},
      {ListBox, IDT_L_TEXT, "", {42, 32, 204, 110}, 0, WS_VSCROLL},
      {ListBox, IDT_L_ZEILE, "", {246, 32, 40, 110}, 0, WS_VSCROLL},
      {ListBox, IDT_L_SPALTE, "", {286, 32, 40, 110}, 0, WS_VSCROLL},
      {ListBox, IDT_L_GROESSE, "", {326, 32, 50, 110}},
      {Static, -1, "von", {8, 150, 16, 9}},
      {Edit, IDT_VON, "", {26, 148, 30, 12}, ES_RIGHT},
      {Static, -1, "bis", {62, 150, 16, 9}},
      {Edit, IDT_BIS, "", {80, 148, 30, 12}, ES_RIGHT},
  };
  // Five buttons, 68 wide at a pitch of 72, start at 8, 80, 152, 224 and 296; the last ends at
  // 364, inside the width of 384. Ende is the default button, so Enter leaves the dialog without
  // saving.
  int x = 8;
  for (const auto& [id, t] : std::initializer_list<std::pair<int, const char*>>{
           {IDT_SICHERN, "&Sichern"}, {IDT_LOESCHEN, "&Löschen"}, {IDT_TEST, "&Test"},
           {IDT_ENDE, "&Ende"}, {IDT_HILFE, "&Hilfe"}}) {
    i.push_back({id == IDT_ENDE ? DefPushButton : PushButton, id, t, {x, 168, 68, 14}});
    x += 72;
  }
  qvRegisterDialog(inst, DialogTemplate{11000, "Texte", {0, 0, 384, 190}, i});
}

void aufrufTexte(HWND owner, HINSTANCE inst, fTyp* f1, const char* hilfe) {
  if (f1 == nullptr) return;
  // Without a usable file the dialog does not appear at all.
  if (openDbIt(owner, f1) == nullptr || btrvStatus != 0) return;
  // A template already registered for this instance is reused, so repeated calls do not register
  // it again.
  if (qvFindDialog(inst, MAKEINTRESOURCE(11000)) == nullptr) texteVorlageRegistrieren(inst);
  // Must be set before DialogBox, because WM_INITDIALOG already passes it to initItDlg.
  tabelle = f1;
  hilfeThema = hilfe != nullptr ? hilfe : "Texte";
  DialogBox(inst, MAKEINTRESOURCE(11000), owner, TEXTEMSGPROC);
  tabelle = nullptr;
  closeDbIt(owner, f1);
}

BOOL TEXTEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      // itText has 80 bytes; 79 characters leave room for the terminator.
      SendDlgItemMessage(dlg, IDT_TEXT, EM_LIMITTEXT, 79, 0);
      for (int id : {IDT_NR, IDT_VON, IDT_BIS}) SendDlgItemMessage(dlg, id, EM_LIMITTEXT, 6, 0);
      for (int id : {IDT_ZEILE, IDT_SPALTE, IDT_GROESSE})
        SendDlgItemMessage(dlg, id, EM_LIMITTEXT, 12, 0);
      initItDlg(dlg, tabelle);
      return TRUE;
    case WM_CLOSE:
      // Closing by the system menu takes the same way out as the button and Esc, so there is one
      // place that ends the dialog.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_CTLCOLOR: {
      static bool ausrichtend = false;
      // A list asks for its colours when it is about to be drawn, for instance after scrolling;
      // that moment is used to bring the others in line with it. The static flag stops the
      // recursion that would arise when the aligned lists are redrawn and send this message
      // themselves.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && !ausrichtend) {
        ausrichtend = true;
        initListsNeu(dlg, kListen, 5, static_cast<HWND>(LOWORD(lParam)));
        ausrichtend = false;
      }
      // FALSE leaves the colours to the default handling.
      return FALSE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDT_L_NR: case IDT_L_TEXT: case IDT_L_ZEILE: case IDT_L_SPALTE: case IDT_L_GROESSE:
          // The row chosen in any list is the row of all five.
          if (HIWORD(lParam) == LBN_SELCHANGE) {
            // Aligned first, so that the lists agree on the row before itAuswahlZeile works on the
            // dialog.
            initListsNeu(dlg, kListen, 5, GetDlgItem(dlg, LOWORD(wParam)));
            itAuswahlZeile(dlg, tabelle);
          }
          return TRUE;
        case IDT_SICHERN: sichern(dlg); return TRUE;
        case IDT_LOESCHEN: loeschen(dlg); return TRUE;
        case IDT_TEST: test(dlg); return TRUE;
        case IDT_HILFE:
          WinHelp(dlg, tabelle != nullptr && tabelle->hilfeFile != nullptr ? tabelle->hilfeFile : "",
                  HELP_KEY, reinterpret_cast<std::uintptr_t>(hilfeThema));
          return TRUE;
        case IDT_ENDE:
        case IDCANCEL:
          // Only ends the modal loop; DialogBox then returns to aufrufTexte, which closes the
          // file.
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
