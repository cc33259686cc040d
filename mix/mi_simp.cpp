// The blend from the recipe dialog: the programme built from its lists, the
// solver run with the message pump, the no-solution box and the tableau
// print, and the dialogs "Simplex Matrix" (10100) and "Optionen" (10200).
#include "mix/mi_simp.h"

#include "common/druck.h"
#include "common/mda_allg.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/lp.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_ini.h"
#include "mix/mi_resn.h"
#include "mix/simplex.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Lists of the recipe dialog: name | word | value per block.
struct blockIdsTyp {
  int name, wort, wert;
};
constexpr blockIdsTyp kDuenger{ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN};
constexpr blockIdsTyp kNaehrstoffe{ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_NA_MEN};
constexpr blockIdsTyp kKomponenten{ID_RESN_KOM, ID_RESN_KOM_ZE, ID_RESN_KOM_MEN};

// The recipe of the last calculation, as the recipe dialog held it.
lpRezeptTyp laufRezept;

// The calculation under way, if any.
struct laufZustandTyp {
  bool laeuft = false;
  HWND dlg = 0;
  bool quitGemerkt = false;
  WPARAM quitCode = 0;
};
laufZustandTyp lauf;

std::vector<lpEintragTyp> blockLesen(HWND dlg, const blockIdsTyp& ids) {
  std::vector<lpEintragTyp> block;
  const LRESULT n = SendDlgItemMessage(dlg, ids.name, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i)
    block.push_back({zeilenText(dlg, ids.name, i), zeilenText(dlg, ids.wort, i),
                     zeilenText(dlg, ids.wert, i)});
  return block;
}

// A command for a window that takes no input while the calculation runs:
// the recipe dialog, and the windows that it covers.
bool istGesperrterBefehl(const MSG& m) {
  if (!lauf.laeuft) return false;
  if (m.message != WM_COMMAND && m.message != WM_CLOSE && m.message != WM_SYSCOMMAND)
    return false;
  for (HWND w = m.hwnd; w != 0; w = GetParent(w))
    if (w == lauf.dlg || !IsWindowEnabled(w)) return true;
  return false;
}

void text(int x, int y, const std::string& t) {
  if (!t.empty()) TextOut(hDc_Drucker, x, y, t.c_str(), static_cast<int>(t.size()));
}

std::string zahl4(double v) {
  if (v == 0) return "0";
  char buf[64] = {};
  DoubleToText1(buf, &v, 1, 4, sizeof buf);
  trimTrailingZeros(buf);
  std::string s(buf);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The print geometry of one tableau: steps of w characters, f lines of
// column names, g lines per row. False when the page has no room for it.
struct rasterTyp {
  double w = 0;
  int f = 1, g = 1;
  double schrittPx = 0;
  int x0 = 0;
};
bool raster(rasterTyp& r) {
  if (dSpalte <= 0 || dZeile <= 0 || si.anzSp <= 0) return false;
  r.w = static_cast<double>(sp1 - sp0) / (si.anzSp + 3);
  if (!(r.w > 0)) return false;
  r.f = std::max(1, static_cast<int>(std::floor(30.0 / r.w + 0.5)));
  r.g = std::max(1, static_cast<int>(std::floor(10.0 / r.w + 0.5)));
  r.schrittPx = r.w * dSpalte;
  r.x0 = sp0 * dSpalte;
  return true;
}

int schrittX(const rasterTyp& r, int schritt) {
  return r.x0 + static_cast<int>(r.schrittPx * schritt);
}

void neueSeite() {
  Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr);
  zeile = static_cast<int>(simplErsteZeile) * dZeile;
}

std::string kuerzen(const std::string& s, double zeichen) {
  const std::size_t n = zeichen > 0 ? static_cast<std::size_t>(zeichen) : 0;
  return s.substr(0, n);
}

// The customer of the order, for the results and the papers.
void kundeUebernehmen(HWND dlg) {
  kunde = adresseTyp{};
  char text[49] = {};
  GetDlgItemText(dlg, ID_AD_NAME, text, sizeof text);
  abschneidenName(dlg, text);
  textInFeld(kunde.adName, text);
  GetDlgItemText(dlg, ID_AD_STRASSE, text, sizeof text);
  textInFeld(kunde.adStrasse, text);
  GetDlgItemText(dlg, ID_AD_ORT, text, sizeof text);
  textInFeld(kunde.adOrt, text);
  char nr[21] = {};
  GetDlgItemText(dlg, ID_AD_KDNR, nr, sizeof nr);
  feldInFeld(kunde.adKdNr, nr, sizeof kunde.adKdNr);
}

}  // namespace

// ---- the programme from the dialog ----

lpRezeptTyp rezeptLesen(HWND dlg) {
  lpRezeptTyp r;
  r.duenger = blockLesen(dlg, kDuenger);
  r.naehrstoffe = blockLesen(dlg, kNaehrstoffe);
  r.komponenten = blockLesen(dlg, kKomponenten);
  r.exakt = IsDlgButtonChecked(dlg, ID_RESN_EXAKT) == BST_CHECKED;
  auto text = [dlg](int id, int laenge) {
    std::string t(static_cast<std::size_t>(laenge) + 1, '\0');
    GetDlgItemText(dlg, id, t.data(), laenge + 1);
    return std::string(t.c_str());
  };
  r.multiplikator = text(ID_RESN_MULT, 50);
  r.flaeche = text(ID_RESN_FLAECHE, 50);
  r.gesamtDt = text(ID_RESN_GESAMT_DT, 50);
  r.gesamtDtHa = text(ID_RESN_GESAMT_DTHA, 50);
  r.schlagNr = text(ID_RESN_SNR, 12);
  r.schlagName = text(ID_RESN_SCHLAG, 87);
  return r;
}

const lpRezeptTyp& rezeptDerBerechnung() { return laufRezept; }

bool erstellenMatrixNeu(HWND dlg) {
  laufRezept = rezeptLesen(dlg);
  const lpRezeptTyp& rezept = laufRezept;
  initF1();

  lpStammdatenTyp stamm;
  stamm.sucheDum = [dlg](const char* name, lpDuengerTyp& dum) {
    if (f1.dumF == nullptr) return false;
    std::memset(dumRecord.dumName, 0, sizeof dumRecord.dumName);
    textInFeld(dumRecord.dumName, name);
    if (sucheDum(dlg, &f1) != 0) return false;
    dumRecordTyp d{};
    std::memcpy(&d, f1.dumF->DBuf, sizeof d);
    dum = lpDuengerTyp{};
    std::memcpy(dum.dumName, d.dumName, sizeof dum.dumName);
    dum.dumPreis = d.dumPreis;
    for (int i = 0; i < 10; ++i) {
      std::memcpy(dum.dumNa[i].naKey, d.dumNa[i].naKey, sizeof dum.dumNa[i].naKey);
      dum.dumNa[i].naAnt = d.dumNa[i].naAnt;
      for (int k = 0; k < 15; ++k) {
        dum.dumNa[i].dumKomp[k].kompNr = d.dumNa[i].dumKomp[k].kompNr;
        dum.dumNa[i].dumKomp[k].kompAnt = d.dumNa[i].dumKomp[k].kompAnt;
      }
    }
    return true;
  };
  stamm.sucheKom = [dlg](const char* name, lpKomTyp& kom) {
    if (f1.komF == nullptr) return false;
    std::memset(komRecord.komName, 0, sizeof komRecord.komName);
    textInFeld(komRecord.komName, name);
    sucheKom(dlg, &f1);
    if (btrvStatus != 0) return false;
    std::memcpy(kom.komKey, komRecord.komKey, sizeof kom.komKey);
    kom.komNr = komRecord.komNr;
    return true;
  };

  lpMeldungTyp meldung;
  if (!::erstellenMatrixNeu(rezept, stamm, &meldung)) return false;

  // What the programme had to leave out is told: a blend computed without
  // a fertiliser or with an unknown form is not what the user asked for.
  for (const std::string& name : meldung.fehlendeKomponenten) {
    btrvMelden(dlg, ST_NOT_FOUND, "mi_simp", f1.komF, ("nbSchreibenListenNeu: " + name).c_str());
  }
  if (!meldung.fehlenderDuenger.empty()) {
    btrvMelden(dlg, ST_NOT_FOUND, "mi_simp", f1.dumF,
               ("gleichungenSchreibenNeu: " + meldung.fehlenderDuenger).c_str());
  }
  return true;
}

// ---- the run ----

bool berechnungLaeuft() { return lauf.laeuft; }

void kornatPumpe() {
  MSG m{};
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // Kept, and posted again when the calculation has ended.
      lauf.quitGemerkt = true;
      lauf.quitCode = m.wParam;
      continue;
    }
    if (istGesperrterBefehl(m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

void simplexAnbinden() {
  if (!siHooks.andereProgramme) siHooks.andereProgramme = kornatPumpe;
  if (!siHooks.aufrufErgebniss) siHooks.aufrufErgebniss = ergebnisseZeigen;
  if (!siHooks.simplDrkMatrix) siHooks.simplDrkMatrix = simplDrkMatrix;
  if (!siHooks.siOpZeileDrucken) siHooks.siOpZeileDrucken = siOpZeileDrucken;
  if (!siHooks.keineLoesung)
    siHooks.keineLoesung = [](HWND w, const char* t, const char* caption) {
      MessageBox(w, t, caption, MB_OK | MB_ICONEXCLAMATION);
    };
}

namespace {

}  // namespace

// The area and the multiplier scale every amount of the blend, the totals
// asked for give the area or scale the blend: one that is not a number (an
// empty total asks for none), or that has more places than the figures of
// the results and the book hold, gives no blend, and the user is told where.
bool rezeptZahlenGueltig(HWND dlg) {
  static const struct {
    int id;
    bool leerErlaubt;
    const char* text;
    const char* zuLang;
  } kFelder[] = {
      {ID_RESN_FLAECHE, false, "Bitte geben Sie die Fläche als Zahl größer 0 ein.",
       "Die Fläche hat zu viele Stellen."},
      {ID_RESN_MULT, false, "Bitte geben Sie den Multiplikator als Zahl größer 0 ein.",
       "Der Multiplikator hat zu viele Stellen."},
      {ID_RESN_GESAMT_DT, true, "Bitte geben Sie die Gesamtmenge in dt als Zahl ein.",
       "Die Gesamtmenge in dt hat zu viele Stellen."},
      {ID_RESN_GESAMT_DTHA, true, "Bitte geben Sie die Gesamtmenge in dt/ha als Zahl ein.",
       "Die Gesamtmenge in dt/ha hat zu viele Stellen."},
  };
  // Nine places before the point, as a price field holds.
  constexpr double kGrenze = 1e9;
  for (const auto& f : kFelder) {
    char t[51] = {};
    GetDlgItemText(dlg, f.id, t, sizeof t);
    double v = 0;
    const char* meldung = nullptr;
    const bool leer = std::string(t).find_first_not_of(" \t") == std::string::npos;
    if (f.leerErlaubt && leer) continue;
    if (!zahlLesen(t, v) || (f.leerErlaubt ? v < 0 : !(v > 0)))
      meldung = f.text;
    else if (v >= kGrenze)
      meldung = f.zuLang;
    if (meldung == nullptr) continue;
    MessageBox(dlg, meldung, "Restriktionen", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, f.id));
    return false;
  }
  return true;
}

void berechnenNeu(HWND dlg) {
  if (lauf.laeuft || siLaeuft()) return;
  if (!rezeptZahlenGueltig(dlg)) return;
  lauf = laufZustandTyp{true, dlg, false, 0};
  // The dialog takes no input while the calculation runs.
  const bool warAktiv = IsWindowEnabled(dlg);
  EnableWindow(dlg, FALSE);
  simplexAnbinden();

  if (erstellenMatrixNeu(dlg)) {
    if (siOptionen.MatrixDrucken) simplDrkStart(dlg);
    siDurchfuehren(dlg);
    if (siOptionen.MatrixDrucken) simplDrkStop(dlg);
    kundeUebernehmen(dlg);
    if (siHooks.aufrufErgebniss) siHooks.aufrufErgebniss(dlg);
    freeSimplex(dlg);
  }

  EnableWindow(dlg, warAktiv);
  const bool quit = lauf.quitGemerkt;
  const WPARAM code = lauf.quitCode;
  lauf = laufZustandTyp{};
  if (quit) PostQuitMessage(static_cast<int>(code));
}

// ---- the tableau print ----

void trimTrailingZeros(char* t) {
  if (t == nullptr || std::strchr(t, '.') == nullptr) return;
  std::size_t n = std::strlen(t);
  while (n > 1 && t[n - 1] == '0') t[--n] = 0;
  if (n > 0 && t[n - 1] == '.') t[n - 1] = ' ';
}

void simplDrkStart(HWND w) {
  siOptionen.simplexDrucken = 1;
  einlesenEinstellungen(w);
  initDrucker(w);
  if (hDc_Drucker == 0) {
    siOptionen.simplexDrucken = 0;
    return;
  }
  druckRaender(simplErsteZeile, simplErsteSpalte, simplLetzteSpalte);
  druckSeiteAnf(w, "simplex");
}

void simplDrkMatrix(HWND) {
  if (!siOptionen.simplexDrucken || hDc_Drucker == 0) return;
  rasterTyp r;
  if (!raster(r)) return;
  const double grenze = (simplLetzteZeile - r.f - 1 - static_cast<double>(si.anzZe) * r.g) * dZeile;
  if (zeile > grenze) neueSeite();

  char name[SI_NAMEN_LAENGE] = {};
  for (int c = 1; c < si.anzSp; ++c) {
    siLesenSpaltenHeader(c, name);
    text(schrittX(r, 3 + c), zeile + ((c - 1) % r.f) * dZeile, kuerzen(name, r.f * r.w));
  }
  zeile += r.f * dZeile;

  for (int i = 0; i < si.anzZe; ++i) {
    siLesenZeilenHeader(i, name);
    const std::string zeName = kuerzen(name, 2 * r.w * r.g);
    const std::size_t stueck = std::max<std::size_t>(1, static_cast<std::size_t>(2 * r.w));
    for (int l = 0; l < r.g && static_cast<std::size_t>(l) * stueck < zeName.size(); ++l)
      text(schrittX(r, 0), zeile + l * dZeile, zeName.substr(l * stueck, stueck));
    siLesenMult(i);
    text(schrittX(r, 2), zeile, std::to_string(mult));
    for (int k = 0; k < si.anzSp; ++k) {
      siLesenMatrix(i, k);
      text(schrittX(r, 3 + k), zeile + (k % r.g) * dZeile, zahl4(wert));
    }
    zeile += r.g * dZeile;
  }
}

void siOpZeileDrucken(HWND, int row, int column) {
  if (!siOptionen.simplexDrucken || hDc_Drucker == 0) return;
  rasterTyp r;
  if (!raster(r)) return;
  if (zeile > (simplLetzteZeile - 5) * dZeile) neueSeite();

  siLesenMatrix(row, column);
  const double pivot = wert;
  text(schrittX(r, 0), zeile,
       "Ze: " + std::to_string(row) + "  Sp: " + std::to_string(column) + "  pivotWert " +
           zahl4(pivot));
  zeile += dZeile;
  text(schrittX(r, 0), zeile, "vgl.Wert:");
  text(schrittX(r, 0), zeile + dZeile, "vgl.Wert 1:");
  text(schrittX(r, 0), zeile + 2 * dZeile, "Pivot Zeile:");
  for (int k = 0; k < si.anzSp; ++k) {
    siLesenMatrix(row, k);
    const double a = wert;
    siLesenMatrix(0, k);
    const double b = wert;
    std::string vgl, vgl1;
    if (a == 0)
      vgl = "-";
    else if (b == 0)
      vgl = a > 0 ? "+ue." : "-ue.";
    else
      vgl = zahl4(a / b);
    vgl1 = a == 0 ? "-" : zahl4(b / a);
    const double op = k < static_cast<int>(simplex.opZeile.size()) ? simplex.opZeile[k] : 0;
    const int x = schrittX(r, 3 + k);
    text(x, zeile, vgl);
    text(x, zeile + dZeile, vgl1);
    text(x, zeile + 2 * dZeile, zahl4(op));
  }
  zeile += 7 * dZeile;
}

void simplDrkStop(HWND w) {
  if (!siOptionen.simplexDrucken) return;
  if (hDc_Drucker != 0) {
    druckSeiteEnde(w);
    beendenDruck(w);
  }
  siOptionen.simplexDrucken = 0;
}

// ---- dialog 10100 "Simplex Matrix" ----

int aufrufMI_INS(HWND owner) { return aufrufDialog(owner, DLG_SIMPLEX_MATRIX, MI_INSMSGPROC); }

void initInsDlg(HWND dlg) {
  char name[SI_NAMEN_LAENGE] = {};
  auto add = [dlg](int id, const std::string& t) {
    SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  };
  add(ID_INS_ZEILEN, "");
  add(ID_INS_ZEILEN, "Preis");
  for (int i = 1; i < si.anzZe; ++i) {
    siLesenZeilenHeader(i, name);
    add(ID_INS_ZEILEN, name);
  }
  const int spalten = std::min<int>(si.anzSp, ID_INS_SPALTEN);
  for (int k = 0; k < spalten; ++k) {
    siLesenSpaltenHeader(k, name);
    add(ID_INS_SPALTE + k, name);
    for (int i = 0; i < si.anzZe; ++i) {
      siLesenMatrix(i, k);
      char t[64] = {};
      DoubleToText1(t, &wert, 1, 4, sizeof t);
      add(ID_INS_SPALTE + k, t);
    }
  }
}

namespace {

// The tableau's lists side by side, each as wide as its longest text, so
// that every name and value reads in full; lists without a column are
// hidden, the dialog takes the width the lists need and "&Ende" stays
// centred below them.
void insAnordnen(HWND dlg) {
  // Wider than the dialog font's average character, so that
  // digits and capitals fit too; the scroll bar takes about two more.
  const int mittel = static_cast<int>(LOWORD(static_cast<std::uintptr_t>(GetDialogBaseUnits())));
  POINT o{0, 0};
  ClientToScreen(dlg, &o);
  RECT r{};
  GetWindowRect(GetDlgItem(dlg, ID_INS_ZEILEN), &r);
  const int rand = r.left - o.x, y = r.top - o.y, hoehe = r.bottom - r.top;
  int x = rand;
  for (int id = ID_INS_ZEILEN; id < ID_INS_SPALTE + ID_INS_SPALTEN; ++id) {
    const HWND l = GetDlgItem(dlg, id);
    const int zeilen = static_cast<int>(SendMessage(l, LB_GETCOUNT, 0, 0));
    if (id > ID_INS_ZEILEN && zeilen <= 0) {
      ShowWindow(l, SW_HIDE);
      continue;
    }
    int laengste = 0;
    for (int i = 0; i < zeilen; ++i)
      laengste = std::max(laengste, static_cast<int>(SendMessage(l, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)));
    const int breite = std::max(laengste, 4) * (mittel + 2) + 2 * mittel + 4;
    MoveWindow(l, x, y, breite, hoehe, TRUE);
    x += breite + 2;
  }
  const int breit = x - 2 + rand;
  RECT d{}, c{};
  GetWindowRect(dlg, &d);
  GetClientRect(dlg, &c);
  MoveWindow(dlg, d.left, d.top, breit + (d.right - d.left) - c.right, d.bottom - d.top, TRUE);
  const HWND ende = GetDlgItem(dlg, ID_INS_ENDE);
  GetWindowRect(ende, &r);
  MoveWindow(ende, (breit - (r.right - r.left)) / 2, r.top - o.y, r.right - r.left, r.bottom - r.top,
             TRUE);
}

}  // namespace

BOOL MI_INSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      initInsDlg(dlg);
      insAnordnen(dlg);
      cwCenter(dlg, 0);
      return TRUE;
    case WM_COMMAND:
      if (wParam == ID_INS_ENDE || wParam == IDCANCEL) {
        EndDialog(dlg, 0);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- dialog 10200 "Optionen" ----

int aufrufMI_OPT(HWND owner) { return aufrufDialog(owner, DLG_OPTIONEN, MI_OPTMSGPROC); }

namespace {
struct optionTyp {
  int id;
  std::int16_t simplexOptionenTyp::*flagge;
};
const optionTyp kOptionen[] = {
    {ID_OPT_TESTWERTE, &simplexOptionenTyp::TestWerte},
    {ID_OPT_ERGEBNISSE, &simplexOptionenTyp::ErgebnisseDarstellen},
    {ID_OPT_MATRIX_ANZEIGEN, &simplexOptionenTyp::MatrixDarstellen},
    {ID_OPT_MATRIX_DRUCKEN, &simplexOptionenTyp::MatrixDrucken},
};
}  // namespace

void initOptDlg(HWND dlg) {
  for (const optionTyp& o : kOptionen)
    CheckDlgButton(dlg, o.id, siOptionen.*o.flagge ? BST_CHECKED : BST_UNCHECKED);
}

void beendenOptDlg(HWND dlg) {
  for (const optionTyp& o : kOptionen)
    siOptionen.*o.flagge = IsDlgButtonChecked(dlg, o.id) == BST_CHECKED ? 1 : 0;
}

BOOL MI_OPTMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initOptDlg(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case ID_OPT_ENDE:
          beendenOptDlg(dlg);
          EndDialog(dlg, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        case ID_OPT_HILFE:
          kornatHilfe(dlg, "Optionen");
          return TRUE;
        default:
          return FALSE;
      }
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
