// The shared helpers of the mixing master-data dialogs.
#include "mixdata/md_allg.h"

#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <charconv>
#include <cmath>
#include <map>
#include <utility>

vdZustandTyp vd;

const char* const vdPhosphatformen[9] = {
    "Rohphosphat",        "teilaufgeschlossenes Rohphosphat", "weicherdiges Rohphosphat",
    "Aluminiumcalciumphosphat", "Glühphosphat",               "Thomasphosphat",
    "Dicalciumphosphat",  "Monocalciumphosphat",              "sonstige"};

namespace {

// Limits and names of the text fields, for the box when a text runs past.
std::map<std::pair<HWND, int>, std::pair<int, std::string>>& feldLimits() {
  static std::map<std::pair<HWND, int>, std::pair<int, std::string>> m;
  return m;
}

LRESULT senden(HWND dlg, int id, UINT msg, WPARAM w = 0, LPARAM l = 0) {
  return SendDlgItemMessage(dlg, id, msg, w, l);
}

std::string holen(HWND dlg, int id, UINT lenMsg, UINT textMsg, int index) {
  const LRESULT n = senden(dlg, id, lenMsg, static_cast<WPARAM>(index));
  if (n < 0) return {};
  std::string t(static_cast<std::size_t>(n) + 1, '\0');
  senden(dlg, id, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(t.data()));
  return std::string(t.c_str());
}

}  // namespace

// ---- record calls ----

std::int16_t vdBtrv(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge, const void* key,
                    std::size_t keyLen, std::int16_t keyNr) {
  char k[256] = {};
  if (key != nullptr) std::memcpy(k, key, keyLen < sizeof k ? keyLen : sizeof k);
  return btrvAufruf(op, f, satz, laenge, k, keyNr);
}

void vdMelden(HWND w, std::int16_t st, const char* modul, LPBTR f, const char* methode) {
  if (st == ST_OK || st == ST_NOT_FOUND || st == ST_EOF) return;
  btrvMelden(w, st, (std::string(modul) + ".c").c_str(), f, methode);
}

// ---- controls ----

std::string vdText(HWND dlg, int id) {
  const LRESULT n = SendMessage(GetDlgItem(dlg, id), WM_GETTEXTLENGTH, 0, 0);
  std::string t(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  GetDlgItemText(dlg, id, t.data(), static_cast<int>(t.size()));
  return std::string(t.c_str());
}

void vdSetText(HWND dlg, int id, const std::string& t) { SetDlgItemText(dlg, id, t.c_str()); }

void vdLeeren(HWND dlg, const int* ids, int n) {
  for (int i = 0; i < n; ++i) vdListeLeeren(dlg, ids[i]);
}

void vdListeLeeren(HWND dlg, int id) { senden(dlg, id, LB_RESETCONTENT); }

int vdZeileHinzu(HWND dlg, int id, const std::string& t) {
  return static_cast<int>(senden(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str())));
}

void vdZeileEinfuegen(HWND dlg, int id, int index, const std::string& t) {
  senden(dlg, id, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(t.c_str()));
}

std::string vdZeile(HWND dlg, int id, int index) {
  return holen(dlg, id, LB_GETTEXTLEN, LB_GETTEXT, index);
}

int vdAuswahl(HWND dlg, int id) { return static_cast<int>(senden(dlg, id, LB_GETCURSEL)); }

void vdWaehlen(HWND dlg, const int* ids, int n, int row) {
  for (int i = 0; i < n; ++i) senden(dlg, ids[i], LB_SETCURSEL, static_cast<WPARAM>(row));
}

int vdFinden(HWND dlg, int id, const std::string& t) {
  const int n = static_cast<int>(senden(dlg, id, LB_GETCOUNT));
  for (int i = 0; i < n; ++i)
    if (vdZeile(dlg, id, i) == t) return i;
  return -1;
}

void vdComboLeeren(HWND dlg, int id) { senden(dlg, id, CB_RESETCONTENT); }

int vdComboHinzu(HWND dlg, int id, const std::string& t) {
  return static_cast<int>(senden(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str())));
}

std::string vdComboZeile(HWND dlg, int id, int index) {
  return holen(dlg, id, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int vdComboAuswahl(HWND dlg, int id) { return static_cast<int>(senden(dlg, id, CB_GETCURSEL)); }

std::string vdComboGewaehlt(HWND dlg, int id) {
  const int i = vdComboAuswahl(dlg, id);
  return i < 0 ? std::string() : vdComboZeile(dlg, id, i);
}

int vdComboFinden(HWND dlg, int id, const std::string& t) {
  const int n = static_cast<int>(senden(dlg, id, CB_GETCOUNT));
  for (int i = 0; i < n; ++i)
    if (vdComboZeile(dlg, id, i) == t) return i;
  return -1;
}

void vdComboWaehlen(HWND dlg, int id, int index) {
  senden(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(index));
}

void vdLimit(HWND dlg, int id, int n) {
  char klasse[16] = {};
  GetClassName(GetDlgItem(dlg, id), klasse, sizeof klasse);
  senden(dlg, id, std::strcmp(klasse, "ComboBox") == 0 ? UINT{CB_LIMITTEXT} : UINT{EM_LIMITTEXT},
         static_cast<WPARAM>(n));
}

void vdFeldLimit(HWND dlg, int id, int n, const char* was) {
  vdLimit(dlg, id, n);
  feldLimits()[{dlg, id}] = {n, was};
}

// ---- numbers ----

std::string vdZahl(double v, int stellen) {
  char t[64] = {};
  DoubleToText(v, t, stellen, sizeof t);
  return t;
}

std::string vdGanz(long v) { return std::to_string(v); }

std::string vdRechts(const std::string& t, std::size_t breite) {
  return t.size() >= breite ? t : std::string(breite - t.size(), ' ') + t;
}

vdZahlArt vdLeseZahl(const std::string& text, double& wert) {
  std::string t = text;
  const std::size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return vdZahlArt::leer;
  const std::size_t e = t.find_last_not_of(" \t");
  t = t.substr(a, e - a + 1);
  const std::size_t komma = t.find(',');
  if (komma != std::string::npos) t[komma] = '.';
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  double v = 0;
  auto [rest, fehlerCode] =
      std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
  if (fehlerCode != std::errc() || rest != t.data() + t.size() || !std::isfinite(v))
    return vdZahlArt::falsch;
  wert = v;
  return vdZahlArt::zahl;
}

bool vdZahlFeld(HWND dlg, int id, const char* was, double& wert, bool mussSein) {
  double v = 0;
  const vdZahlArt art = vdLeseZahl(vdText(dlg, id), v);
  if (art == vdZahlArt::falsch || (art == vdZahlArt::leer && mussSein)) {
    const std::string t = std::string("Bitte geben Sie ") + was + " als Zahl ein.";
    vdWarnung(dlg, t.c_str());
    SetFocus(GetDlgItem(dlg, id));
    return false;
  }
  wert = art == vdZahlArt::zahl ? v : 0;
  return true;
}

bool vdGanzFeld(HWND dlg, int id, const char* was, long lo, long hi, long& wert, bool mussSein) {
  double v = 0;
  if (!vdZahlFeld(dlg, id, was, v, mussSein)) return false;
  if (v != std::floor(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi)) {
    std::string t = std::string("Bitte geben Sie ") + was + " als ganze Zahl von " +
                    std::to_string(lo) + " bis " + std::to_string(hi) + " ein.";
    vdWarnung(dlg, t.c_str());
    SetFocus(GetDlgItem(dlg, id));
    return false;
  }
  wert = static_cast<long>(v);
  return true;
}

bool vdTextFeld(HWND dlg, const std::string& t, const char* was, const char* Was, std::size_t max,
                bool mussSein) {
  if (mussSein && t.find_first_not_of(' ') == std::string::npos) {
    const std::string m = std::string("Bitte geben Sie ") + was + " ein.";
    vdWarnung(dlg, m.c_str());
    return false;
  }
  if (t.size() > max) {
    const std::string m = std::string(Was) + " darf höchstens " + std::to_string(max) +
                          " Zeichen lang sein.";
    vdWarnung(dlg, m.c_str());
    return false;
  }
  return true;
}

// ---- boxes ----

void vdWarnung(HWND dlg, const char* text, const char* caption) {
  MessageBox(dlg, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void vdFehlerBox(HWND dlg, const char* text, const char* caption) {
  MessageBox(dlg, text, caption, MB_OK | MB_ICONSTOP);
}

bool vdFrageJaNein(HWND dlg, const char* text, const char* caption, UINT icon) {
  return MessageBox(dlg, text, caption, MB_YESNO | icon) == IDYES;
}

// ---- conventions ----

void vdZentrieren(HWND dlg) {
  RECT rd{}, rc{};
  GetWindowRect(dlg, &rd);
  const int b = rd.right - rd.left, h = rd.bottom - rd.top;
  POINT o{0, 0};
  if (vd.owner != 0) {
    GetClientRect(vd.owner, &rc);
    ClientToScreen(vd.owner, &o);
  } else {
    rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  int x = o.x + (rc.right - rc.left - b) / 2;
  int y = o.y + (rc.bottom - rc.top - h) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  MoveWindow(dlg, x, y, b, h, TRUE);
}

bool vdGemeinsam(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam,
                 std::initializer_list<vdGruppe> gruppen, BOOL& antwort) {
  switch (msg) {
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, 2, 0);
      antwort = TRUE;
      return true;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && vd.ausrichten == 1) {
        vd.ausrichten = 0;
        for (const vdGruppe& g : gruppen)
          initListsNeu(dlg, g.ids, g.n, static_cast<HWND>(LOWORD(lParam)));
        vd.ausrichten = 1;
      }
      antwort = FALSE;
      return true;
    case WM_COMMAND:
      if (HIWORD(lParam) == EN_MAXTEXT) {
        auto it = feldLimits().find({dlg, static_cast<int>(LOWORD(wParam))});
        if (it != feldLimits().end()) {
          const std::string m = it->second.second + " darf höchstens " +
                                std::to_string(it->second.first) + " Zeichen lang sein.";
          MessageBox(dlg, m.c_str(), "Eingabe zu lang", MB_OK | MB_ICONEXCLAMATION);
          antwort = TRUE;
          return true;
        }
      }
      return false;
    case WM_DESTROY:
      for (auto it = feldLimits().begin(); it != feldLimits().end();)
        it = it->first.first == dlg ? feldLimits().erase(it) : std::next(it);
      return false;
    default:
      return false;
  }
}

void vdHilfe(HWND dlg, const char* schluessel) {
  if (vd.hilfeSchluessel != nullptr) {
    std::memset(vd.hilfeSchluessel, 0, 40);
    std::strncpy(vd.hilfeSchluessel, schluessel, 39);
  }
  const char* datei = vd.f1 != nullptr && vd.f1->hilfeFile != nullptr ? vd.f1->hilfeFile : "";
  WinHelp(dlg, datei, HELP_KEY,
          reinterpret_cast<std::uintptr_t>(vd.hilfeSchluessel != nullptr ? vd.hilfeSchluessel
                                                                         : schluessel));
}

bool vdZugang(HWND dlg) { return zugangsberechtigung(dlg) == 0; }

void vdSchriftFest(HWND dlg, vdSchriftTyp& s, std::initializer_list<int> ids) {
  if (ids.size() == 0) return;
  s.dc = GetDC(dlg);
  s.fest = fontFixedErstellen(dlg, s.dc, *ids.begin());
  if (s.fest != 0)
    for (int id : ids) SendDlgItemMessage(dlg, id, WM_SETFONT, s.fest, TRUE);
}

void vdSchriftFrei(HWND dlg, vdSchriftTyp& s, std::initializer_list<int> ids) {
  for (int id : ids) SendDlgItemMessage(dlg, id, WM_SETFONT, 0, FALSE);
  if (s.fest != 0) DeleteObject(s.fest);
  if (s.dc != 0) ReleaseDC(dlg, s.dc);
  s = vdSchriftTyp{};
}

bool vdGeaendert(HWND dlg, int id) { return senden(dlg, id, EM_GETMODIFY) != 0; }

bool vdTypNummer(HWND dlg, int id1, int id2, bool ueberNull, int& nr) {
  long a = 0, b = 0;
  if (!vdGanzFeld(dlg, id1, "Nr. 1", 0, 99, a)) return false;
  if (!vdGanzFeld(dlg, id2, "Nr. 2", 0, 99, b)) return false;
  if (ueberNull && a * 100 + b <= 0) {
    vdWarnung(dlg, "Bitte geben Sie eine Nummer größer als 0 ein.");
    SetFocus(GetDlgItem(dlg, id1));
    return false;
  }
  nr = static_cast<int>(a * 100 + b);
  return true;
}
