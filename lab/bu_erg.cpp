// Dialog 5200 "Bodenuntersuchung Ergebnisse": the results of the analyses
// typed in page by page.
#include "lab/bu_kd.h"
#include "lab/bu_erg.h"

#include "lab/terrix.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kModul = "BU_ERG.c";

// The fields in the order of their groups: soil type, pH, P2O5, K2O, free
// lime (group 0), then Mg to Na (groups 1 to 9).
struct Feld {
  int radio, edit, liste, gruppe;
};
constexpr Feld kFelder[] = {
    {5242, 5201, 5203, 0}, {5243, 5205, 5206, 0}, {5244, 5208, 5209, 0}, {5245, 5211, 5212, 0},
    {5207, 5204, 5202, 0}, {5246, 5214, 5215, 1}, {5247, 5217, 5218, 2}, {5248, 5220, 5221, 3},
    {5249, 5223, 5224, 4}, {5250, 5226, 5227, 5}, {5251, 5229, 5230, 6}, {5252, 5232, 5233, 7},
    {5253, 5235, 5236, 8}, {5254, 5238, 5239, 9}};
constexpr int kFeldAnz = 14;
constexpr int kFrKalk = 4;  // index of the free lime in kFelder
// The fifteen parallel lists: the number first, then the table order.
constexpr int kListen[] = {5122, 5203, 5206, 5209, 5212, 5215, 5218, 5221,
                           5224, 5227, 5230, 5233, 5236, 5239, 5202};
constexpr const char* kWertNamen[] = {"Bodenart", "pH", "P2O5", "K2O", "Mg", "Mn", "Cu",
                                      "B",        "Zn", "K-fix", "OS",  "N-ges", "Na"};

void stopBox(HWND dlg, const char* text, const char* titel = "Fehler") {
  MessageBox(dlg, text, titel, MB_OK | MB_ICONSTOP);
}

std::string eineStelle(double v) {
  char t[40];
  std::snprintf(t, sizeof t, "%.1f", v);
  return t;
}

// The shortest text that reads back as the same value.
std::string vollText(float v) {
  char t[32] = {};
  const auto r = std::to_chars(t, t + sizeof t - 1, v);
  *r.ptr = 0;
  std::string s = t;
  if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
  return s;
}

std::string listenText(HWND dlg, int id, int z) {
  char t[128] = {};
  if (SendDlgItemMessage(dlg, id, LB_GETTEXTLEN, static_cast<WPARAM>(z), 0) >= 127) return {};
  SendDlgItemMessage(dlg, id, LB_GETTEXT, static_cast<WPARAM>(z), reinterpret_cast<LPARAM>(t));
  return t;
}

// The texts of one analysis in the order of kListen.
std::vector<std::string> zeilenTexte(const buAlRecordTyp& al) {
  std::vector<std::string> t;
  t.push_back(buAlyNrText(al.buAlNr));
  t.push_back(feldText(al.ba));
  t.push_back(eineStelle(al.ph / 10.0));
  t.push_back(eineStelle(al.phosphat));
  float werte[sizeof al.werte / sizeof(float)];  // a copy: the record is packed
  std::memcpy(werte, al.werte, sizeof werte);
  for (float w : werte) t.push_back(eineStelle(w));
  t.push_back(al.frKalk == 0 ? std::string() : std::string(1, al.frKalk));
  return t;
}

bool nurOffene(HWND dlg) { return IsDlgButtonChecked(dlg, 5240) == BST_CHECKED; }

std::int16_t analyseNachNr(std::uint32_t nr, buAlRecordTyp& al) {
  al = buAlRecordTyp{};
  char s[256] = {};
  std::memcpy(s, &nr, sizeof nr);
  return btrvAufruf(B_GET_EQUAL, buAlF, &al, sizeof al, s, 1);
}

std::uint32_t zeilenNr(HWND dlg, int z) {
  return buAlyNrAusText(listenText(dlg, 5122, z).c_str()).nr;
}

int zeilenAnz(HWND dlg) { return static_cast<int>(SendDlgItemMessage(dlg, 5122, LB_GETCOUNT, 0, 0)); }

int gewaehlt(HWND dlg) { return static_cast<int>(SendDlgItemMessage(dlg, 5122, LB_GETCURSEL, 0, 0)); }

// The pages' start number when none is given: the last row (forward) or
// the first row (back).
std::uint32_t startNr(HWND dlg, bool vor) {
  const int n = zeilenAnz(dlg);
  if (n <= 0) return 0;
  return zeilenNr(dlg, vor ? n - 1 : 0);
}

void seiteAb(HWND dlg, int art, std::uint32_t nr);

// The analysis whose values the edits show: set when one is chosen from the
// lists, 0 after every refill of the lists. Only it can be saved.
std::uint32_t gewaehlteNr = 0;

// After a refill nothing is chosen: the number and the values are cleared,
// so that no edit shows the values of an analysis that is not chosen.
void auswahlLoeschen(HWND dlg) {
  gewaehlteNr = 0;
  SetDlgItemText(dlg, 5112, "");
  SendDlgItemMessage(dlg, 5201, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  for (const Feld& f : kFelder) SetDlgItemText(dlg, f.edit, "");
}

// The field chosen as the first one; -1 when no radio is set.
int checkEinzugebendeWerte(HWND dlg) {
  for (int i = 0; i < kFeldAnz; ++i)
    if (IsDlgButtonChecked(dlg, kFelder[i].radio) == BST_CHECKED) return i;
  return -1;
}

void buEnableCont(HWND dlg, int i, bool ein) {
  EnableWindow(GetDlgItem(dlg, kFelder[i].edit), ein ? TRUE : FALSE);
}

void buErgEnableDisable(HWND dlg, std::int16_t alyArt) {
  const bool noetig = IsDlgButtonChecked(dlg, 5257) == BST_CHECKED;
  const int erstes = std::max(0, checkEinzugebendeWerte(dlg));
  for (int i = 0; i < kFeldAnz; ++i)
    buEnableCont(dlg, i, !noetig || ((alyArt >> kFelder[i].gruppe & 1) != 0 && i >= erstes));
}

// The row of the soil-type combo holding exactly `t` (case counts); -1
// when there is none.
int bodenartZeile(HWND dlg, const std::string& t) {
  const int n = static_cast<int>(SendDlgItemMessage(dlg, 5201, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char b[32] = {};
    if (SendDlgItemMessage(dlg, 5201, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 31) continue;
    SendDlgItemMessage(dlg, 5201, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(b));
    if (t == b) return i;
  }
  return -1;
}

void buErgAlAuswahl(HWND dlg, int liste) {
  initListsNeu(dlg, kListen, 15, GetDlgItem(dlg, liste));
  gewaehlteNr = 0;
  const int z = gewaehlt(dlg);
  if (z < 0) return;
  SetDlgItemText(dlg, 5112, listenText(dlg, 5122, z).c_str());
  for (int i = 0; i < kFeldAnz; ++i) {
    const std::string t = listenText(dlg, kFelder[i].liste, z);
    if (i == 0) {
      // The key exactly as stored: the combo's own search ignores case and
      // would show (and save) "lS" for a stored "Ls".
      const int k = bodenartZeile(dlg, t);
      SendDlgItemMessage(dlg, 5201, CB_SETCURSEL, static_cast<WPARAM>(k), 0);
      if (k < 0) SetDlgItemText(dlg, 5201, t.c_str());
    } else {
      SetDlgItemText(dlg, kFelder[i].edit, t.c_str());
    }
  }
  buAlRecordTyp al{};
  const std::int16_t st = analyseNachNr(zeilenNr(dlg, z), al);
  if (st != 0) return btrvMelden(dlg, st, kModul, buAlF, "buErgAlAuswahl");
  gewaehlteNr = al.buAlNr;
  // The edits get the stored values in full, so that saving does not round
  // them to the list's one decimal.
  SetDlgItemText(dlg, kFelder[2].edit, vollText(al.phosphat).c_str());
  for (int i = 0; i < 10; ++i) SetDlgItemText(dlg, kFelder[i == 0 ? 3 : 4 + i].edit, vollText(al.werte[i]).c_str());
  buErgEnableDisable(dlg, al.alyArt);
}

void zeileWaehlen(HWND dlg, int z) {
  for (int id : kListen) SendDlgItemMessage(dlg, id, LB_SETCURSEL, static_cast<WPARAM>(z), 0);
  buErgAlAuswahl(dlg, 5122);
}

void buErgAlSuchen(HWND dlg) {
  std::uint32_t nr = 0;
  if (!buText(dlg, 5112).empty()) {
    const buAlyNrTyp a = buAlyNrAusText(buText(dlg, 5112).c_str());
    if (!a.gueltig) return stopBox(dlg, "Probennummer falsch");
    nr = a.nr;
  } else {
    const int z = gewaehlt(dlg);
    nr = z >= 0 ? zeilenNr(dlg, z) : startNr(dlg, true);
  }
  seiteAb(dlg, 1, nr);
}

void buErgAlSichern(HWND dlg) {
  const buAlyNrTyp nr = buAlyNrAusText(buText(dlg, 5112).c_str());
  buAlRecordTyp al{};
  std::int16_t st = nr.gueltig && nr.nr != 0 ? analyseNachNr(nr.nr, al) : std::int16_t{4};
  if (st == 4 || st == 9)
    return stopBox(dlg, "Probennummer ist nicht vorhanden\nDaten wurden nicht gesichert");
  if (st != 0) return btrvMelden(dlg, st, kModul, buAlF, "buErgAlSich");
  // The values in the edits are those of the analysis chosen in the lists:
  // another number, or none chosen, would get them.
  if (gewaehlteNr == 0 || gewaehlteNr != al.buAlNr)
    return stopBox(dlg, gewaehlteNr == 0
                            ? "Keine Analyse gewählt\nBitte wählen Sie die Analyse in der Liste\n"
                              "Daten wurden nicht gesichert"
                            : "Die Probennummer gehört nicht zur gewählten Analyse\n"
                              "Daten wurden nicht gesichert");
  // The soil type must be one of the soil file's keys exactly, also when
  // it was stored before: one that the file does not hold is refused.
  const std::string ba = buText(dlg, 5201);
  if (!ba.empty() && (ba.size() > 3 || bodenartZeile(dlg, ba) < 0))
    return stopBox(dlg, "Falsche Bodenart!!!\nAnalyse nicht gesichert!!!");
  double ph = 0, p = 0, w[10] = {};
  if (!buZahlLesen(dlg, 5205, "den pH-Wert", ph, false, 0, 14) ||
      !buZahlLesen(dlg, 5208, "den Wert P2O5", p, false, 0, 99999))
    return;
  for (int i = 0; i < 10; ++i) {
    const Feld& f = kFelder[i == 0 ? 3 : 4 + i];
    const std::string was = std::string("den Wert ") + kWertNamen[3 + i];
    if (!buZahlLesen(dlg, f.edit, was.c_str(), w[i], false, 0, 99999)) return;
  }
  // The free lime is marked with a plus or a minus sign (the minus wins);
  // an empty edit keeps the mark. Any other text is refused.
  const std::string kalk = buText(dlg, 5204);
  if (kalk.find_first_not_of("+- ") != std::string::npos) {
    stopBox(dlg, "Bitte geben Sie bei fr.Kalk + oder - ein.\nAnalyse nicht gesichert!!!");
    SetFocus(GetDlgItem(dlg, 5204));
    return;
  }
  textInFeld(al.ba, ba);
  al.ph = static_cast<std::int16_t>(ph * 10);
  al.phosphat = static_cast<float>(p);
  for (int i = 0; i < 10; ++i) al.werte[i] = static_cast<float>(w[i]);
  if (kalk.find('+') != std::string::npos) al.frKalk = '+';
  if (kalk.find('-') != std::string::npos) al.frKalk = '-';
  al.status = buErgCheckFertig(al);
  char s[256] = {};
  std::memcpy(s, &al.buAlNr, sizeof al.buAlNr);
  st = btrvAufruf(B_UPDATE, buAlF, &al, sizeof al, s, 1);
  if (st != 0) return btrvMelden(dlg, st, kModul, buAlF, "buErgAlSich");
  seiteAb(dlg, 1, al.buAlNr);
  if (zeilenAnz(dlg) > 0) {
    const bool ersteIstGesichert = zeilenNr(dlg, 0) == al.buAlNr;
    const int z = ersteIstGesichert && zeilenAnz(dlg) > 1 ? 1 : 0;
    zeileWaehlen(dlg, z);
  }
  if (IsDlgButtonChecked(dlg, 5259) == BST_CHECKED) SetFocus(GetDlgItem(dlg, 5122));
}

void zeileEinfuegen(HWND dlg, const buAlRecordTyp& al, bool oben) {
  const std::vector<std::string> t = zeilenTexte(al);
  for (int i = 0; i < 15; ++i)
    SendDlgItemMessage(dlg, kListen[i], oben ? LB_INSERTSTRING : LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(t[static_cast<std::size_t>(i)].c_str()));
}

void seiteAb(HWND dlg, int art, std::uint32_t nr) {
  for (int id : kListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  auswahlLoeschen(dlg);
  const bool offen = nurOffene(dlg);
  char s[256] = {};
  buAlKeyStat_NrTyp k2{0, nr};
  std::int16_t op = B_GET_FIRST, weiter = B_GET_NEXT;
  switch (art) {
    case 1: case 4: op = B_GET_GE; break;
    case 2: op = B_GET_LE; weiter = B_GET_PREVIOUS; break;
    case 3: op = B_GET_LAST; weiter = B_GET_PREVIOUS; break;
    default: break;
  }
  const std::int16_t schluessel = offen ? 2 : 1;
  if (offen) {
    // Along the unfinished ones only: from flag 0 (and the number).
    if (art == 0) op = B_GET_GE, k2.nr = 0;
    if (art == 3) op = B_GET_LE, k2.nr = 0x7FFFFFFFu;
    std::memcpy(s, &k2, sizeof k2);
  } else {
    std::memcpy(s, &nr, sizeof nr);
  }
  buAlRecordTyp al{};
  std::int16_t st = btrvAufruf(op, buAlF, &al, sizeof al, s, schluessel);
  const bool oben = weiter == B_GET_PREVIOUS;
  for (int n = 0; st == 0 && n < BU_ERG_ZEILEN;) {
    if (offen && al.status != 0) break;
    zeileEinfuegen(dlg, al, oben);
    if (++n < BU_ERG_ZEILEN) st = btrvAufruf(weiter, buAlF, &al, sizeof al, s, schluessel);
  }
  if (st != 0 && st != 9 && st != 4) btrvMelden(dlg, st, kModul, buAlF, "initBuErgLists");
}

void initBuErgDlg(HWND dlg) {
  gewaehlteNr = 0;
  SendDlgItemMessage(dlg, 5112, EM_LIMITTEXT, 11, 0);
  SendDlgItemMessage(dlg, 5201, CB_LIMITTEXT, 3, 0);
  for (int i = 1; i < kFeldAnz; ++i) SendDlgItemMessage(dlg, kFelder[i].edit, EM_LIMITTEXT, 10, 0);
  fuellenBaKey(dlg, 5201, CB_ADDSTRING, CB_RESETCONTENT, &f1);
  CheckDlgButton(dlg, 5259, BST_CHECKED);
  CheckDlgButton(dlg, 5257, BST_CHECKED);
  CheckDlgButton(dlg, 5240, BST_CHECKED);
  initBuErgLists(dlg, 0);
  if (zeilenAnz(dlg) > 0) zeileWaehlen(dlg, 0);
}

}  // namespace

std::int16_t buErgCheckFertig(const buAlRecordTyp& al) {
  const auto gruppe = [&](int i) { return (al.alyArt >> i & 1) != 0; };
  // A soil type of blanks is none.
  const bool bodenart = feldText(al.ba).find_first_not_of(' ') != std::string::npos;
  if (gruppe(0) && (!bodenart || al.ph == 0 || al.phosphat == 0 || al.werte[0] == 0)) return 0;
  for (int i = 1; i <= 9; ++i)
    if (gruppe(i) && al.werte[i] == 0) return 0;
  return 1;
}

void initBuErgLists(HWND dlg, int art) {
  switch (art) {
    case 1: seiteAb(dlg, 1, startNr(dlg, true)); break;
    case 2: seiteAb(dlg, 2, startNr(dlg, false)); break;
    case 4: seiteAb(dlg, 4, startNr(dlg, false)); break;
    default: seiteAb(dlg, art, 0); break;
  }
}

BOOL BU_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initBuErgDlg(dlg);
      return TRUE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, 2, 0);
      return TRUE;
    case WM_CTLCOLOR: {
      static bool ausrichtend = false;
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && !ausrichtend) {
        ausrichtend = true;
        initListsNeu(dlg, kListen, 15, static_cast<HWND>(LOWORD(lParam)));
        ausrichtend = false;
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int notiz = HIWORD(lParam);
      for (int l : kListen)
        if (id == l) {
          if (notiz == LBN_SELCHANGE) buErgAlAuswahl(dlg, id);
          return TRUE;
        }
      for (int i = 0; i < kFeldAnz; ++i)
        if (id == kFelder[i].radio) {
          for (int j = 0; j < kFeldAnz; ++j) CheckDlgButton(dlg, kFelder[j].radio, i == j);
          const int z = gewaehlt(dlg);
          if (z >= 0) buErgAlAuswahl(dlg, 5122);
          return TRUE;
        }
      switch (id) {
        case 5257:
          CheckDlgButton(dlg, 5257, IsDlgButtonChecked(dlg, 5257) == BST_CHECKED ? 0 : 1);
          if (gewaehlt(dlg) >= 0) buErgAlAuswahl(dlg, 5122);
          return TRUE;
        case 5240:
          CheckDlgButton(dlg, 5240, nurOffene(dlg) ? 0 : 1);
          initBuErgLists(dlg, 4);
          return TRUE;
        case 5259:
        case 5265:
          CheckDlgButton(dlg, 5259, id == 5259);
          CheckDlgButton(dlg, 5265, id == 5265);
          return TRUE;
        case 5256: buErgAlSuchen(dlg); return TRUE;
        case 5261: initBuErgLists(dlg, 0); return TRUE;
        case 5263: initBuErgLists(dlg, 1); return TRUE;
        case 5262: initBuErgLists(dlg, 2); return TRUE;
        case 5264: initBuErgLists(dlg, 3); return TRUE;
        case 5139: buErgAlSichern(dlg); return TRUE;
        case 5138: terrixHilfe(dlg, "N-Soll Zuschläge"); return TRUE;
        case 5137:
        case 2:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
