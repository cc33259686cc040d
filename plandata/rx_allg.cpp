// The shared part of the planning master-data dialogs.
#include "plandata/rx_allg.h"

#include "plandata/datum.h"
#include "plandata/dpl_allg.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

// Gives the master-data dialogs common ways to fill, read, save and close. The fields of a record
// are described as a list of Bindung entries: ddBegrenzenAlle sets their input limits, ddZeigen
// writes the record to the controls and ddLesen checks the input and reads it back. Record calls
// go through ddHole, which carries the key from call to call in the file block. Limits, marks for
// cut text and fonts are kept in maps by dialog window. ddF1 must be set before a crop function
// runs.
fTyp* ddF1 = nullptr;
HWND ddOwner = 0;
HINSTANCE ddInstanz = 0;
int ddAusrichtenErlaubt = 1;
fTyp ddEigeneDateien{};

// ---- conventions ----

void ddZentrieren(HWND dlg) {
  RECT r{}, c{};
  GetWindowRect(dlg, &r);
  const int breite = r.right - r.left, hoehe = r.bottom - r.top;
  POINT m{0, 0};
  if (ddOwner != 0 && IsWindow(ddOwner)) {
    GetClientRect(ddOwner, &c);
    m = POINT{c.right / 2, c.bottom / 2};
    ClientToScreen(ddOwner, &m);
  } else {
    m = POINT{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
  }
  // Clamping to 0 keeps the title bar within reach when the dialog is larger than its owner: a
  // centre at 200 and a width of 500 would give -50.
  int x = std::max(0, static_cast<int>(m.x) - breite / 2);
  int y = std::max(0, static_cast<int>(m.y) - hoehe / 2);
  MoveWindow(dlg, x, y, breite, hoehe, TRUE);
}

bool ddZugang(HWND dlg) { return zugangsberechtigung(dlg) == 0; }

void ddHilfe(HWND dlg, const char* schluessel) {
  static char puffer[40];
  textInFeld(puffer, schluessel);
  WinHelp(dlg, ddF1 ? ddF1->hilfeFile : "", HELP_KEY, reinterpret_cast<std::uintptr_t>(puffer));
}

void ddAusrichten(HWND dlg, LPARAM lParam, const std::vector<std::vector<int>>& gruppen,
                  bool multi) {
  if (HIWORD(lParam) != CTLCOLOR_LISTBOX || ddAusrichtenErlaubt != 1) return;
  const int id = GetDlgCtrlID(static_cast<HWND>(LOWORD(lParam)));
  for (const auto& g : gruppen) {
    auto it = std::find(g.begin(), g.end(), id);
    if (it == g.end()) continue;
    // While initLists or initListsM runs, further colour messages from the lists could land here
    // again; the cleared flag makes such calls return at once.
    ddAusrichtenErlaubt = 0;
    // The position passed on counts from 1: id 1206 in a group 1255, 1205, 1206 gives 3.
    const int pos = static_cast<int>(it - g.begin()) + 1;
    if (multi)
      initListsM(dlg, g.data(), static_cast<int>(g.size()), pos);
    else
      initLists(dlg, g.data(), static_cast<int>(g.size()), pos);
    ddAusrichtenErlaubt = 1;
    return;
  }
}

// Returns true when the message is dealt with. Closing the window is turned into IDCANCEL, so
// there is one cancel path; it ends the dialog with 0, the end button with 1. The font is released
// before EndDialog, while the controls still exist.
bool ddEnde(HWND dlg, UINT msg, WPARAM wParam, int endeId) {
  if (msg == WM_CLOSE) {
    PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
    return true;
  }
  if (msg != WM_COMMAND) return false;
  if (wParam == IDCANCEL) {
    ddFesteSchriftFreigeben(dlg);
    EndDialog(dlg, 0);
    return true;
  }
  if (static_cast<int>(wParam) == endeId) {
    ddFesteSchriftFreigeben(dlg);
    EndDialog(dlg, 1);
    return true;
  }
  return false;
}

namespace {
std::map<std::pair<HWND, int>, int>& grenzen() {
  static std::map<std::pair<HWND, int>, int> g;
  return g;
}
}  // namespace

void ddBegrenzen(HWND dlg, int id, int zeichen) {
  // The limit is remembered because zuLangText needs it later for its message. The control itself
  // gets it by a message that differs between combo boxes and edits.
  grenzen()[{dlg, id}] = zeichen;
  SendDlgItemMessage(dlg, id, ddIstCombo(dlg, id) ? static_cast<UINT>(CB_LIMITTEXT) : static_cast<UINT>(EM_LIMITTEXT),
                     static_cast<WPARAM>(zeichen), 0);
}

namespace {
// Controls whose text was cut while typing: 2 in the typing that cut it, 1
// until the user edits it again.
std::map<std::pair<HWND, int>, int>& gekuerzt() {
  static std::map<std::pair<HWND, int>, int> g;
  return g;
}
std::string zuLangText(HWND dlg, int id) {
  const auto it = grenzen().find({dlg, id});
  const int raum = it == grenzen().end() ? 0 : it->second;
  return "Der Text ist zu lang: hier haben höchstens " + std::to_string(raum) + " Zeichen Platz.";
}
}  // namespace

void ddZuLang(HWND dlg, int id) {
  gekuerzt()[{dlg, id}] = 2;
  ddEingabeFehler(dlg, id, zuLangText(dlg, id));
}

bool ddEditNotiz(HWND dlg, int id, UINT notiz) {
  if (notiz == EN_MAXTEXT) {
    ddZuLang(dlg, id);
    return true;
  }
  if (notiz == EN_CHANGE) {
    // The typing that was cut can itself send EN_CHANGE after EN_MAXTEXT, so the first change only
    // lowers the mark from 2 to 1. The next edit by the user lowers it to 0, and ddGekuerzt lets
    // the field pass again.
    auto it = gekuerzt().find({dlg, id});
    if (it != gekuerzt().end()) it->second = it->second == 2 ? 1 : 0;
  }
  return false;
}

bool ddGekuerzt(HWND dlg, int id) {
  auto it = gekuerzt().find({dlg, id});
  if (it == gekuerzt().end() || it->second == 0) return false;
  ddEingabeFehler(dlg, id, zuLangText(dlg, id) + " Bitte kürzen Sie ihn.");
  return true;
}

// ---- record calls ----

void ddMelden(HWND dlg, std::int16_t st, const char* modul, LPBTR f, const char* methode) {
  btrvMelden(dlg, st, modul, f, methode);
}

std::int16_t ddHole(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge, int keyNr,
                    const void* key, int keyLaenge) {
  // A local buffer of 256 bytes takes the key, since Btrieve writes the found key back and could
  // overrun a shorter key of the caller. At most 255 bytes are copied, which leaves a final zero.
  // Without a key, the one saved by the last call is used, as B_GET_NEXT needs it. KeyBuf must
  // hold 256 bytes, because the whole buffer is copied both ways.
  char puffer[256] = {};
  if (key != nullptr && keyLaenge > 0)
    std::memcpy(puffer, key, static_cast<std::size_t>(std::min(keyLaenge, 255)));
  else if (f != nullptr && f->KeyBuf != nullptr)
    std::memcpy(puffer, f->KeyBuf, sizeof puffer);
  const std::int16_t st =
      btrvAufruf(op, f, satz, laenge, puffer, static_cast<std::int16_t>(keyNr));
  if (f != nullptr && f->KeyBuf != nullptr) std::memcpy(f->KeyBuf, puffer, sizeof puffer);
  return st;
}

// Stores the record whether or not its key exists yet: the read by key decides between insert and
// update. The data read into alt is not used; what counts is the status and the current position,
// which B_UPDATE needs. keyPos and keyLaenge must describe the same key as index keyNr.
std::int16_t ddSichernSatz(HWND dlg, LPBTR f, void* satz, std::uint16_t laenge, int keyNr,
                           int keyPos, int keyLaenge, const char* modul, const char* opSuche,
                           const char* opSchreiben) {
  std::vector<char> alt(laenge);
  const char* key = static_cast<const char*>(satz) + keyPos;
  std::int16_t st = ddHole(B_GET_EQUAL, f, alt.data(), laenge, keyNr, key, keyLaenge);
  if (st == ST_NOT_FOUND) {
    st = ddHole(B_INSERT, f, satz, laenge, keyNr);
  } else if (st == 0) {
    st = ddHole(B_UPDATE, f, satz, laenge, keyNr);
  } else {
    ddMelden(dlg, st, modul, f, opSuche);
    return st;
  }
  ddMelden(dlg, st, modul, f, opSchreiben);
  return st;
}

std::int16_t ddLoeschenSatz(HWND dlg, LPBTR f, const void* satz, std::uint16_t laenge, int keyNr,
                            int keyPos, int keyLaenge, const char* modul, const char* op) {
  std::vector<char> alt(laenge);
  const char* key = static_cast<const char*>(satz) + keyPos;
  std::int16_t st = ddHole(B_GET_EQUAL, f, alt.data(), laenge, keyNr, key, keyLaenge);
  if (st == 4) {
    // Nothing of that key is stored: there is nothing to delete.
    MessageBox(dlg, "Dieser Eintrag ist nicht gespeichert.", "Löschen nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return st;
  }
  // B_DELETE removes the record at the current position, which the read above has set, so it runs
  // only after status 0. Any other status skips it and goes on to the report.
  if (st == 0) st = ddHole(B_DELETE, f, alt.data(), laenge, keyNr);
  ddMelden(dlg, st, modul, f, op);
  return st;
}

// ---- lists and combos ----

namespace {
UINT nachricht(bool combo, UINT cb, UINT lb) { return combo ? cb : lb; }
}  // namespace

// For an id that is not in the dialog the class name stays empty and the result is false, so
// callers go on with the list box message.
bool ddIstCombo(HWND dlg, int id) {
  char klasse[32] = {};
  GetClassName(GetDlgItem(dlg, id), klasse, sizeof klasse);
  return std::strcmp(klasse, "ComboBox") == 0;
}

int ddZeilen(HWND dlg, int id) {
  return static_cast<int>(
      SendDlgItemMessage(dlg, id, nachricht(ddIstCombo(dlg, id), CB_GETCOUNT, LB_GETCOUNT), 0, 0));
}

std::string ddZeile(HWND dlg, int id, int zeile) {
  const bool combo = ddIstCombo(dlg, id);
  const LRESULT n =
      SendDlgItemMessage(dlg, id, nachricht(combo, CB_GETLBTEXTLEN, LB_GETTEXTLEN), zeile, 0);
  if (n < 0) return {};
  std::string t(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dlg, id, nachricht(combo, CB_GETLBTEXT, LB_GETTEXT), zeile,
                     reinterpret_cast<LPARAM>(t.data()));
  t.resize(std::strlen(t.c_str()));
  return t;
}

int ddAuswahl(HWND dlg, int id) {
  return static_cast<int>(
      SendDlgItemMessage(dlg, id, nachricht(ddIstCombo(dlg, id), CB_GETCURSEL, LB_GETCURSEL), 0, 0));
}

std::string ddText(HWND dlg, int id) {
  char t[512] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  std::string s = t;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void ddLeeren(HWND dlg, std::initializer_list<int> ids) {
  for (int id : ids) {
    if (ddIstCombo(dlg, id))
      SendDlgItemMessage(dlg, id, CB_RESETCONTENT, 0, 0);
    else
      SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  }
}

void ddAnfuegen(HWND dlg, int id, const std::string& text) {
  SendDlgItemMessage(dlg, id, nachricht(ddIstCombo(dlg, id), CB_ADDSTRING, LB_ADDSTRING), 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
}

// Compares whole texts including case, unlike LB_FINDSTRING, which matches a prefix. The first of
// several equal rows wins. The -1 for no match can go straight to ddWaehle, where it clears the
// selection.
int ddSuche(HWND dlg, int id, const std::string& text) {
  const int n = ddZeilen(dlg, id);
  for (int i = 0; i < n; ++i)
    if (ddZeile(dlg, id, i) == text) return i;
  return -1;
}

void ddWaehle(HWND dlg, int id, int zeile) {
  SendDlgItemMessage(dlg, id, nachricht(ddIstCombo(dlg, id), CB_SETCURSEL, LB_SETCURSEL),
                     static_cast<WPARAM>(zeile), 0);
}

// ---- crops ----

namespace {

// Runs fn for the crop records in the order of index keyNr. ST_EOF is the normal end; another
// status ends the walk and is reported, while the rows added so far stay. The same r is refilled
// for each record, so fn must copy what it wants to keep.
template <typename Fn>
void fnWalk(HWND dlg, int keyNr, Fn fn, const char* methode) {
  fnRecordTyp r{};
  std::int16_t st = ddHole(B_GET_FIRST, ddF1->fnF, r, keyNr);
  while (st == 0) {
    fn(r);
    st = ddHole(B_GET_NEXT, ddF1->fnF, r, keyNr);
  }
  if (st != ST_EOF) ddMelden(dlg, st, "RX_FHIER.c", ddF1->fnF, methode);
}

}  // namespace

void ddFruchtNamen(HWND dlg, int id) {
  ddLeeren(dlg, {id});
  fnWalk(dlg, 1, [&](const fnRecordTyp& r) { ddAnfuegen(dlg, id, feldText(r.faName)); },
         "fuellenFrName");
}

void ddFruchtPaar(HWND dlg, int idAbk, int idName) {
  ddLeeren(dlg, {idAbk, idName});
  fnWalk(dlg, 1,
         [&](const fnRecordTyp& r) {
           // Both lists grow in the same callback, so row n holds key and name of one crop as long
           // as neither list sorts itself.
           ddAnfuegen(dlg, idAbk, feldText(r.faKey));
           ddAnfuegen(dlg, idName, feldText(r.faName));
         },
         "fuellenFnName");
}

bool ddFruchtKey(HWND dlg, const std::string& name, char (&key)[11]) {
  std::memset(key, 0, sizeof key);
  if (name.empty()) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The search works through the global fnRecord, so its earlier content is lost. A hit whose key
  // is empty counts as a failure as well.
  std::memset(&fnRecord, 0, sizeof fnRecord);
  textInFeld(fnRecord.faName, name);
  if (fnSuchenName(dlg, ddF1) != 0 || fnRecord.faKey[0] == 0) return false;
  feldInFeld(key, fnRecord.faKey, sizeof key);
  return true;
}

std::string ddFruchtName(HWND dlg, const char* key) {
  std::memset(&fnRecord, 0, sizeof fnRecord);
  textInFeld(fnRecord.faKey, key);
  if (fnSuchenKey(dlg, ddF1) != 0) return {};
  return feldText(fnRecord.faName);
}

// Lists each crop that has records in f once; an id of 0 leaves out that list. Records must come
// sorted by crop key, because a key is only compared with the previous one: WW, WW, ZR gives two
// rows, but WW, ZR, WW would give three.
void ddFruchtListe(HWND dlg, LPBTR f, std::uint16_t laenge, int keyNr, int keyOff, int idAbk,
                   int idName, const char* modul, const char* methode) {
  if (idAbk) ddLeeren(dlg, {idAbk});
  if (idName) ddLeeren(dlg, {idName});
  std::vector<char> satz(laenge);
  std::string letzter;
  std::vector<std::string> ohneName;
  // Needed because the first key may be empty, like letzter at the start, and would then pass for
  // a repeat.
  bool erster = true;
  std::int16_t st = ddHole(B_GET_FIRST, f, satz.data(), laenge, keyNr);
  while (st == 0) {
    const std::string key = feldText(satz.data() + keyOff, 11);
    if (erster || key != letzter) {
      erster = false;
      letzter = key;
      const std::string name = ddFruchtName(dlg, key.c_str());
      if (name.empty()) {
        ohneName.push_back(key);
      } else {
        if (idAbk) ddAnfuegen(dlg, idAbk, key);
        if (idName) ddAnfuegen(dlg, idName, name);
      }
    }
    st = ddHole(B_GET_NEXT, f, satz.data(), laenge, keyNr);
  }
  if (st != ST_EOF) ddMelden(dlg, st, modul, f, methode);
  if (!ohneName.empty()) {
    std::string text = "Für folgende Abkürzungen gibt es keinen Fruchtartnamen;\n"
                       "sie werden nicht angezeigt:\n";
    for (std::size_t i = 0; i < ohneName.size(); ++i)
      text += (i ? ", " : "") + ohneName[i];
    MessageBox(dlg, text.c_str(), "Meldung", MB_OK | MB_ICONINFORMATION);
  }
}

// ---- fields ----

std::string ddZahlText(float v, int dez) {
  char t[64] = {};
  // Adds decimals until the text reads back as the same float, with 6 as the limit: 2.5 with dez 0
  // fails without decimals and is returned with one. dez is a minimum and must not exceed 6, or
  // the loop does not run and the text is empty.
  for (int d = std::max(0, dez); d <= 6; ++d) {
    FloatToText1(t, &v, 1, d, sizeof t);
    std::string s = t;
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    if (static_cast<float>(std::strtod(s.c_str(), nullptr)) == v || d == 6) return s;
  }
  return t;
}

void ddEingabeFehler(HWND dlg, int id, const std::string& text) {
  MessageBox(dlg, text.c_str(), "Eingabe prüfen", MB_OK | MB_ICONEXCLAMATION);
  if (id != 0) SetFocus(GetDlgItem(dlg, id));
}

namespace {

std::string grenzeText(double v, bool ganz) {
  if (ganz) return std::to_string(static_cast<long long>(v));
  return ddZahlText(static_cast<float>(v), 0);
}

}  // namespace

// An empty field counts as 0 if the range contains 0 and is an error otherwise. wert is written
// only on success. On failure the user has already seen a message, so callers can simply stop.
bool ddLeseZahl(HWND dlg, int id, bool ganz, double min, double max, double* wert) {
  if (ddGekuerzt(dlg, id)) return false;
  std::string t = ddText(dlg, id);
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  if (t.empty()) {
    if (min <= 0 && max >= 0) {
      *wert = 0;
      return true;
    }
    ddEingabeFehler(dlg, id, "Bitte geben Sie hier eine Zahl ein (" + grenzeText(min, ganz) +
                                 " bis " + grenzeText(max, ganz) + ").");
    return false;
  }
  char puffer[128] = {};
  textInFeld(puffer, t);
  commaToPoint(puffer);
  // strtod sets errno on overflow but never clears it; an old value would make a good number fail.
  errno = 0;
  char* ende = nullptr;
  double v = std::strtod(puffer, &ende);
  // The whole text must be a number. strtod would also take hexadecimal, inf and nan, so 0x1A
  // would pass as 26; the letter check stops these. An exponent stays possible: 1e3 is read as
  // 1000.
  const bool zahl = ende != puffer && *ende == 0 && errno == 0 && std::isfinite(v) &&
                    std::strpbrk(puffer, "xXpPnNiI") == nullptr;
  if (!zahl) {
    ddEingabeFehler(dlg, id, "\"" + t + "\" ist keine Zahl." +
                                 (ganz ? " Bitte geben Sie eine ganze Zahl ein."
                                       : " Bitte geben Sie eine Zahl ein, z.B. 12,5."));
    return false;
  }
  if (ganz && v != std::floor(v)) {
    ddEingabeFehler(dlg, id, "\"" + t + "\": hier ist nur eine ganze Zahl möglich.");
    return false;
  }
  if (v < min || v > max) {
    ddEingabeFehler(dlg, id, "Der Wert " + t + " liegt außerhalb des erlaubten Bereichs (" +
                                 grenzeText(min, ganz) + " bis " + grenzeText(max, ganz) + ").");
    return false;
  }
  *wert = v;
  return true;
}

// breite counts the terminating zero, so a field of 11 takes 10 characters. The length is tested
// here although edits have a limit, because EM_LIMITTEXT restricts typing and not text set by the
// program.
bool ddLeseText(HWND dlg, int id, int breite, bool pflicht, const char* was, std::string* text) {
  if (ddGekuerzt(dlg, id)) return false;
  char t[512] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  std::string s = t;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  if (pflicht && s.empty()) {
    ddEingabeFehler(dlg, id, std::string("Bitte geben Sie ") + was + " ein.");
    return false;
  }
  if (static_cast<int>(s.size()) > breite - 1) {
    ddEingabeFehler(dlg, id, "Der Text \"" + s + "\" ist zu lang: hier haben höchstens " +
                                 std::to_string(breite - 1) + " Zeichen Platz.");
    return false;
  }
  *text = s;
  return true;
}

void ddZeigen(HWND dlg, const std::vector<Bindung>& b, const void* satz) {
  const char* p = static_cast<const char*>(satz);
  for (const Bindung& x : b) {
    const char* f = p + x.off;
    switch (x.art) {
      case Feld::Text:
        SetDlgItemText(dlg, x.id, feldText(f, static_cast<std::size_t>(x.breite)).c_str());
        break;
      case Feld::Zeichen: {
        const char t[2] = {*f, 0};
        SetDlgItemText(dlg, x.id, t);
        break;
      }
      case Feld::I16: {
        std::int16_t v;
        // Copied bytewise, as a record field may lie at an odd offset, where reading through a
        // cast pointer is not allowed.
        std::memcpy(&v, f, 2);
        SetDlgItemText(dlg, x.id,
                       x.dez > 0 ? ddZahlText(v, x.dez).c_str() : std::to_string(v).c_str());
        break;
      }
      case Feld::F32: {
        float v;
        std::memcpy(&v, f, 4);
        SetDlgItemText(dlg, x.id, ddZahlText(v, x.dez).c_str());
        break;
      }
      case Feld::Datum: {
        std::uint16_t v;
        std::memcpy(&v, f, 2);
        std::int16_t ok = 1;
        datumInControl(dlg, x.id, v, false, &ok);
        break;
      }
      case Feld::Check: {
        std::int16_t v;
        std::memcpy(&v, f, 2);
        CheckDlgButton(dlg, x.id, v ? BST_CHECKED : BST_UNCHECKED);
        break;
      }
      case Feld::CheckC:
        CheckDlgButton(dlg, x.id, *f ? BST_CHECKED : BST_UNCHECKED);
        break;
    }
  }
}

bool ddLesen(HWND dlg, const std::vector<Bindung>& b, void* satz, std::size_t laenge) {
  // Fields are read into a copy, so satz keeps its old values if a check fails. The first bad
  // field ends the reading. laenge must cover the offset plus the size of each binding.
  std::vector<char> neu(static_cast<const char*>(satz), static_cast<const char*>(satz) + laenge);
  for (const Bindung& x : b) {
    char* f = neu.data() + x.off;
    switch (x.art) {
      case Feld::Text: {
        std::string t;
        if (!ddLeseText(dlg, x.id, x.breite, false, "", &t)) return false;
        textInFeld(f, static_cast<std::size_t>(x.breite), t.c_str());
        break;
      }
      case Feld::Zeichen: {
        std::string t;
        if (!ddLeseText(dlg, x.id, 2, false, "", &t)) return false;
        *f = t.empty() ? 0 : t[0];
        break;
      }
      case Feld::I16: {
        double v = 0;
        if (!ddLeseZahl(dlg, x.id, true, x.min, x.max, &v)) return false;
        // x.min and x.max have to lie within -32768 and 32767, since the range check in ddLeseZahl
        // is what keeps this cast from overflowing.
        const std::int16_t i = static_cast<std::int16_t>(v);
        std::memcpy(f, &i, 2);
        break;
      }
      case Feld::F32: {
        double v = 0;
        if (!ddLeseZahl(dlg, x.id, false, x.min, x.max, &v)) return false;
        const float fl = static_cast<float>(v);
        std::memcpy(f, &fl, 4);
        break;
      }
      case Feld::Datum: {
        // Text and number fields get this check inside ddLeseText and ddLeseZahl; a date does not
        // pass through them.
        if (ddGekuerzt(dlg, x.id)) return false;
        std::int16_t ok = 1;
        const std::uint16_t d = datumAusControl(dlg, x.id, false, &ok);
        if (ok == 0) {
          ddEingabeFehler(dlg, x.id, "\"" + ddText(dlg, x.id) +
                                         "\" ist kein gültiges Datum. Bitte geben Sie Tag und "
                                         "Monat ein, z.B. 15.03.");
          return false;
        }
        std::memcpy(f, &d, 2);
        break;
      }
      case Feld::Check: {
        const std::int16_t v = IsDlgButtonChecked(dlg, x.id) == BST_CHECKED ? 1 : 0;
        std::memcpy(f, &v, 2);
        break;
      }
      case Feld::CheckC:
        *f = IsDlgButtonChecked(dlg, x.id) == BST_CHECKED ? 1 : 0;
        break;
    }
  }
  std::memcpy(satz, neu.data(), neu.size());
  return true;
}

void ddBegrenzenAlle(HWND dlg, const std::vector<Bindung>& b) {
  for (const Bindung& x : b) {
    switch (x.art) {
      case Feld::Text: ddBegrenzen(dlg, x.id, x.breite - 1); break;
      case Feld::Zeichen: ddBegrenzen(dlg, x.id, 1); break;
      case Feld::I16: case Feld::F32: ddBegrenzen(dlg, x.id, 12); break;
      case Feld::Datum: ddBegrenzen(dlg, x.id, kDatumTextMax); break;
      default: break;
    }
  }
}

namespace {
struct Schrift {
  HDC dc = 0;
  HFONT font = 0;
  std::vector<int> ids;
};
std::map<HWND, Schrift>& schriften() {
  static std::map<HWND, Schrift> s;
  return s;
}
}  // namespace

void ddFesteSchrift(HWND dlg, std::initializer_list<int> ids) {
  if (ids.size() == 0) return;
  Schrift s;
  s.dc = GetDC(dlg);
  s.font = fontFixedErstellen(dlg, s.dc, *ids.begin());
  s.ids = ids;
  if (s.font != 0)
    for (int id : ids) SendDlgItemMessage(dlg, id, WM_SETFONT, s.font, TRUE);
  // Call this once per dialog until ddFesteSchriftFreigeben has run, because a new entry replaces
  // the old one with its font and dc. An entry is made even if no font came back, as the dc still
  // has to be released.
  schriften()[dlg] = s;
}

void ddFesteSchriftFreigeben(HWND dlg) {
  auto it = schriften().find(dlg);
  if (it == schriften().end()) return;
  // The controls go back to the system font first, since a font still in use must not be deleted.
  for (int id : it->second.ids) SendDlgItemMessage(dlg, id, WM_SETFONT, 0, FALSE);
  if (it->second.font != 0) DeleteObject(it->second.font);
  if (it->second.dc != 0) ReleaseDC(dlg, it->second.dc);
  schriften().erase(it);
}
