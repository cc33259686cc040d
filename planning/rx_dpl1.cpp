// The planning dialog 1600 and the results dialog 1700.
#include "planning/rx_dpl1.h"

#include "db/qv_db.h"
#include "common/mda_allg.h"
#include "planning/res/res_planung.h"
#include "planning/rx_dpl_druck.h"
#include "planning/rx_ndate.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Runs the two planning dialogs on the shared record planung. In the input dialog the user edits
// rows in groups of parallel list boxes; the commands read all controls into a planEingabeTyp,
// check them and compute the plan into planung, from where the results dialog, the nitrogen dialog
// and the printout take it. planen therefore has to succeed before any of these is started here.
// The lists of a group hold one table, a column each, so they must keep equal length and
// selection. These position texts are matched exactly and their leading number is read back, so
// their spelling counts.
const char* const kPositionen[14] = {" 1 VF (-3)", " 2 ZF (-3)", " 3 VF (-2)", " 4 ZF (-2)",
                                     " 5 VF (-1)", " 6 ZF (-1)", " 7 HF ( 0)", " 8 ZF ( 0)",
                                     " 9 NF (+1)", "10 ZF (+1)", "11 NF (+2)", "12 ZF (+2)",
                                     "13 NF (+3)", "14 ZF (+3)"};

namespace {

// The row editors: inputs, then their lists in column order.
const int kNs[] = {1619, 1656, 1626, 1627};
// Each input stands five places before its list: 1643 with 1638 (position), 1611 with 1625 (crop),
// 1620 with 1623 (yield), and so on. inGruppe and the reading loops depend on this split in
// halves.
const int kFf[] = {1643, 1611, 1620, 1635, 1642, 1638, 1625, 1623, 1634, 1632};
// Built the same way with four columns: 1609, 1612, 1613 and 1616 are the inputs, and their lists
// follow from index 4.
const int kWd[] = {1609, 1612, 1613, 1616, 1605, 1606, 1628, 1617};
const int kErgKopf[] = {1719, 1718};
// The order is that of the six values in zeile, not that of the ids; swapping two entries would
// put figures under the wrong column.
const int kErgDetail[] = {1701, 1703, 1702, 1704, 1709, 1711};

// The main-crop list of the chosen crop types.
keyListTyp faList{};
// Guards the column alignment of both dialogs against being entered again while it is running.
bool ausrichtenAn = true;

// Holds at most 255 characters plus the terminator. The buffer starts zeroed, so a control that
// yields nothing gives an empty string.
std::string text(HWND dlg, int id) {
  char t[256] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  return t;
}

std::string comboText(HWND dlg, int id) {
  const LRESULT i = SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0);
  // Without a selection CB_GETCURSEL gives CB_ERR, which is negative; the caller then gets an
  // empty string.
  if (i < 0) return {};
  return listenZeile(dlg, id, CB_GETLBTEXT, static_cast<int>(i));
}

void comboWaehlen(HWND dlg, int id, const std::string& t) {
  // The search covers the whole list from its start. If the text is not there, the result is -1,
  // and CB_SETCURSEL with -1 clears the selection, so an unknown text leaves the combo empty
  // instead of on its old entry.
  const LRESULT i = SendDlgItemMessage(dlg, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(t.c_str()));
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

std::vector<std::string> zeilen(HWND dlg, int id) {
  std::vector<std::string> r;
  // On an error the count is negative, the loop does not run and the result is empty.
  const LRESULT n = SendDlgItemMessage(dlg, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) r.push_back(listenZeile(dlg, id, LB_GETTEXT, static_cast<int>(i)));
  return r;
}

// Serves list boxes and combos alike, so the caller must pass the add and reset messages that
// belong to the kind of control.
void fuellen(HWND dlg, int id, UINT add, UINT reset, std::initializer_list<const char*> texte) {
  SendDlgItemMessage(dlg, id, reset, 0, 0);
  for (const char* t : texte) SendDlgItemMessage(dlg, id, add, 0, reinterpret_cast<LPARAM>(t));
}

// The limits for the yield, which is checked as a 16-bit whole number range.
constexpr double kInt16Min = -32768, kInt16Max = 32767;
// Just below the largest float. zahlGeprueft also takes it as the sign that there is no range
// worth showing to the user.
constexpr double kFloatMax = 3.4e38;

// A number field, empty or a number that its record field holds; else a box
// that names the field.
bool zahlGeprueft(HWND dlg, int id, const char* feld, double min, double max) {
  const zahlPruefungTyp p = zahlPruefen(text(dlg, id), min, max, nullptr);
  if (p == zahlPruefungTyp::gut) return true;
  std::string t = "Bitte geben Sie " + std::string(feld) + " als Zahl ein.";
  // Only a small range is spelled out, as "von -32768 bis 32767" for the yield. A limit of
  // kFloatMax would not fit into long long, so that case gets the text without numbers.
  if (p == zahlPruefungTyp::ausserhalb)
    t = max < kFloatMax ? "Bitte geben Sie " + std::string(feld) + " als Zahl von " +
                              std::to_string(static_cast<long long>(min)) + " bis " +
                              std::to_string(static_cast<long long>(max)) + " ein."
                        : "Bitte geben Sie " + std::string(feld) + " als Zahl ein: diese ist zu groß.";
  MessageBox(dlg, t.c_str(), "Düngeplanung", MB_OK | MB_ICONEXCLAMATION);
  // The focus goes back to the rejected field, so that the user can correct it at once.
  SetFocus(GetDlgItem(dlg, id));
  return false;
}

// A content field: empty, a number or a supply class word.
bool gehaltGeprueft(HWND dlg, int id, const char* feld) {
  const std::string t = text(dlg, id);
  // The class word is tried first; only a text that is none goes to the number check, which also
  // lets an empty field pass.
  if (nrFuerVersorgungsstufe(t) >= 0 ||
      zahlPruefen(t, -kFloatMax, kFloatMax, nullptr) == zahlPruefungTyp::gut)
    return true;
  const std::string m =
      "Bitte geben Sie " + std::string(feld) + " als Zahl oder als Versorgungsstufe ein.";
  MessageBox(dlg, m.c_str(), "Düngeplanung", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dlg, id));
  return false;
}

// Gives 7 for " 7 HF ( 0)". Odd numbers are the main crop positions (VF, HF, NF), even ones the
// catch crops (ZF); checkFruchtart decides by this.
int positionNr(HWND dlg) { return static_cast<int>(zahlAusText(comboText(dlg, 1643))); }

// The crop combo for the land use and the position.
void checkFruchtart(HWND dlg) {
  fTyp* f1 = planung.f1;
  // Refilling drops the combo's selection. Callers that want to keep a crop have to select it
  // again afterwards.
  SendDlgItemMessage(dlg, 1611, CB_RESETCONTENT, 0, 0);
  // Grassland is tested first, so the position plays no part in the choice of crops for it.
  if (IsDlgButtonChecked(dlg, 1304)) {
    fuellenFrNameGruen(dlg, 1611, CB_ADDSTRING, CB_RESETCONTENT, f1);
    fuellenFrNameUntergeordnete(dlg, 1611, CB_INSERTSTRING, CB_GETLBTEXT, CB_GETCOUNT, f1);
  } else if (positionNr(dlg) % 2 == 1) {
    // Main crop positions take the keys that schreibenFruchtListe has gathered in faList, so that
    // list must be up to date before this call.
    fuellenNamenDerKeyList(dlg, faList.data(), 1611, CB_ADDSTRING, CB_RESETCONTENT, KEYLIST_LEN,
                           f1);
  } else {
    fuellenFrNameZwf(dlg, 1611, CB_ADDSTRING, CB_RESETCONTENT, f1);
    fuellenFrNameUntergeordnete(dlg, 1611, CB_INSERTSTRING, CB_GETLBTEXT, CB_GETCOUNT, f1);
  }
}

void schreibenFruchtListe(HWND dlg) {
  fTyp* f1 = planung.f1;
  // The list is emptied first because the loop gathers the crops of several selected types in it;
  // without this, crops of types no longer selected would remain.
  faList = keyListTyp{};
  int sel[10] = {};
  // At most ten selected types are fetched, the size of sel. An error gives a negative count and
  // skips the loop.
  const LRESULT n = SendDlgItemMessage(dlg, 1639, LB_GETSELITEMS, 10, reinterpret_cast<LPARAM>(sel));
  for (LRESULT i = 0; i < n && i < 10; ++i) {
    const std::string typ = listenZeile(dlg, 1639, LB_GETTEXT, sel[i]);
    fuellenFrGruppe(dlg, typ.c_str(), faList.data(), KEYLIST_LEN, f1);
  }
  // Runs once all selected types are in, since it works on the collected keys; only then is the
  // combo rebuilt from them.
  untergeordneteInKeyList(dlg, faList.data(), KEYLIST_LEN, f1);
  checkFruchtart(dlg);
}

void zeigeSchlag(HWND dlg) {
  SetDlgItemText(dlg, 1640, planung.schlagName.c_str());
  SetDlgItemText(dlg, 1641, planung.schlagNr.c_str());
}

// The way back from the controls to planung. It is called for printing and for "&Ende" but not on
// cancel, so a changed name or number is then dropped.
void initSchlag(HWND dlg) {
  planung.schlagName = text(dlg, 1640);
  planung.schlagNr = text(dlg, 1641);
}

void initDpl1Dlg(HWND dlg) {
  planungKontextTyp& k = planung;
  fTyp* f1 = k.f1;
  k.nIn.nmin = 0;
  // A new field: no nitrogen recommendation yet.
  nEmpfehlungLoeschen(k);
  k.nPlan = planEingabeTyp{};
  fuelleFruchtTypen(dlg, 1639, LB_ADDSTRING, LB_RESETCONTENT);
  // Selects the first crop type, so that schreibenFruchtListe at the end finds a selection and the
  // crop combo gets entries.
  SendDlgItemMessage(dlg, 1639, LB_SETSEL, TRUE, 0);
  fuellenBaKey(dlg, 1614, CB_ADDSTRING, CB_RESETCONTENT, f1);
  fuellenNaKey(dlg, 1619, CB_ADDSTRING, CB_RESETCONTENT, f1);
  fuellenWdName(dlg, 1609, CB_ADDSTRING, CB_RESETCONTENT, f1);
  fuellenAbkMonate1(dlg, 1616, CB_ADDSTRING, CB_RESETCONTENT);
  // The three content fields and the input for further nutrients offer the same class words; for
  // the three contents gehaltGeprueft accepts a number as well.
  for (int id : {1655, 1654, 1653, 1656}) {
    SendDlgItemMessage(dlg, id, CB_RESETCONTENT, 0, 0);
    for (const char* w : kVersorgungsstufen)
      SendDlgItemMessage(dlg, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(w));
  }
  fuellen(dlg, 1635, CB_ADDSTRING, CB_RESETCONTENT, {"ja", "nein"});
  fuellen(dlg, 1642, CB_ADDSTRING, CB_RESETCONTENT, {"ja", "nein"});
  SendDlgItemMessage(dlg, 1643, CB_RESETCONTENT, 0, 0);
  for (const char* p : kPositionen)
    SendDlgItemMessage(dlg, 1643, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p));
  // Must equal the entry in kPositionen to the character, including the leading blank, or nothing
  // is selected.
  comboWaehlen(dlg, 1643, " 7 HF ( 0)");
  comboWaehlen(dlg, 1642, "nein");
  CheckDlgButton(dlg, 1301, BST_CHECKED);
  CheckDlgButton(dlg, 1304, BST_UNCHECKED);
  zeigeSchlag(dlg);
  SetDlgItemText(dlg, 1630, "6.5");
  // Has to come last: it reads the selected crop types, the land use and the position, which are
  // set above.
  schreibenFruchtListe(dlg);
}

void zentrieren(HWND dlg) {
  HWND owner = GetParent(dlg);
  RECT o{}, d{};
  if (owner == 0 || !GetWindowRect(owner, &o)) return;
  GetWindowRect(dlg, &d);
  const int b = d.right - d.left, h = d.bottom - d.top;
  // For an owner from 0 to 800 and a dialog 300 wide the left edge becomes (0 + 800 - 300) / 2 =
  // 250. The top is held at 0 or more, so that the caption does not slip off the upper edge when
  // the dialog is taller than its surroundings.
  MoveWindow(dlg, (o.left + o.right - b) / 2, std::max(0L, static_cast<long>((o.top + o.bottom - h) / 2)),
             b, h, TRUE);
}

void fruchtGewaehlt(HWND dlg) {
  // Remembered before auswahlC1, which works on the same group of inputs and can move this
  // selection.
  const std::string frucht = comboText(dlg, 1611);
  auswahlC1(dlg, kFf, 10);
  // The crop just chosen stays, also for a position that has a row.
  comboWaehlen(dlg, 1611, frucht);
  const std::string position = comboText(dlg, 1643);
  // A position that already has a row keeps the values of that row; the defaults below are for new
  // positions only.
  for (const std::string& z : zeilen(dlg, 1638))
    if (z == position) return;
  fTyp* f1 = planung.f1;
  // fnRecord and faRecord are shared buffers that carry the search key in and the found record
  // out, so each is cleared before its key is set.
  std::memset(&fnRecord, 0, sizeof fnRecord);
  textInFeld(fnRecord.faName, frucht);
  // A result other than 0 means no record; the yield and the yes/no inputs then stay as they are.
  if (fnSuchenName(dlg, f1) != 0) return;
  std::memset(&faRecord, 0, sizeof faRecord);
  feldInFeld(faRecord.faKey, fnRecord.faKey, sizeof faRecord.faKey);
  if (faOderUebergSuchen(dlg, f1) != 0) return;
  // The defaults of the crop: its stored yield, and whether the first removal flag is set.
  SetDlgItemText(dlg, 1620, std::to_string(faRecord.faErtrag).c_str());
  comboWaehlen(dlg, 1635, faRecord.faAbfuhr1 == 1 ? "ja" : "nein");
  comboWaehlen(dlg, 1642, "nein");
}

void duengerGewaehlt(HWND dlg) {
  // A result of 0 or more ends the method here, so values that belong to an existing row are not
  // overwritten by the defaults.
  if (auswahlC1(dlg, kWd, 8) >= 0) return;
  fTyp* f1 = planung.f1;
  std::memset(&wdRecord, 0, sizeof wdRecord);
  textInFeld(wdRecord.wdName, comboText(dlg, 1609));
  if (wdSuchenName(dlg, f1) != 0) return;
  char t[64] = {};
  DoubleToText(wdRecord.wdTs, t, 2, sizeof t);
  SetDlgItemText(dlg, 1613, t);
  DoubleToText(wdRecord.wdGabe, t, 2, sizeof t);
  SetDlgItemText(dlg, 1612, t);
  const std::string monat = comboText(dlg, 1616);
  // An empty month or "Jan." is replaced by "Sep."; any other month the user has chosen stays.
  if (monat.empty() || monat == "Jan.") comboWaehlen(dlg, 1616, "Sep.");
}

void dpl1Stickstoff(HWND dlg) {
  // The nitrogen structures are filled from the plan in planung, so it is computed afresh first;
  // after an input error the nitrogen dialog does not open.
  if (!planen(dlg)) return;
  fTyp* f1 = planung.f1;
  fuellenNStrukturen(planung, [dlg, f1](const char* key) { return istLeguminose(dlg, key, f1); });
  aufrufRX_NDATE(dlg);
}

void drucken(HWND dlg, int lang) {
  // Taken over first, so that the printed heading shows the field name and number as they stand in
  // the dialog now.
  initSchlag(dlg);
  if (!planen(dlg)) return;
  druckDpErg(dlg, lang);
}

void ausrichten(HWND dlg, HWND liste) {
  if (!ausrichtenAn) return;
  // Aligning can make the lists repaint, and painting sends WM_CTLCOLOR again. The switch stays
  // off until all groups are done, which stops that recursion.
  ausrichtenAn = false;
  const int id = GetDlgCtrlID(liste);
  if (id == 1626 || id == 1627) initListsNeu(dlg, kNs + 2, 2, liste);
  if (id >= 1605 && id <= 1628) initListsNeu(dlg, kWd + 4, 4, liste);
  if (id == 1638 || id == 1625 || id == 1623 || id == 1634 || id == 1632)
    initListsNeu(dlg, kFf + 5, 5, liste);
  ausrichtenAn = true;
}

bool inGruppe(const int* g, int n, int id) {
  // Starts in the middle because only the second half holds lists: for kFf with n = 10 it looks at
  // indices 5 to 9. An input such as 1611 gives false and reaches dpl1Befehl instead.
  for (int i = n / 2; i < n; ++i)
    if (g[i] == id) return true;
  return false;
}

}  // namespace

planEingabeTyp planEingabeAusDialog(HWND dlg) {
  planEingabeTyp e;
  // Only the first ten characters of the chosen entry go into the input.
  e.boden = comboText(dlg, 1614).substr(0, 10);
  e.gruenland = IsDlgButtonChecked(dlg, 1304) == BST_CHECKED;
  e.ph = text(dlg, 1615);
  e.p2o5 = text(dlg, 1655);
  e.k2o = text(dlg, 1654);
  e.mgo = text(dlg, 1653);
  const auto ns = zeilen(dlg, 1626), st = zeilen(dlg, 1627);
  // The nutrient list sets the number of rows; a class missing beside it becomes an empty text.
  for (std::size_t i = 0; i < ns.size(); ++i) e.naehrstoffe.push_back({ns[i], i < st.size() ? st[i] : ""});
  std::vector<std::string> ff[5];
  for (int c = 0; c < 5; ++c) ff[c] = zeilen(dlg, kFf[5 + c]);
  // Lets a column be shorter than the first one: a missing cell reads as empty instead of past the
  // end of the vector.
  auto zelle = [](const std::vector<std::string>& v, std::size_t i) {
    return i < v.size() ? v[i] : std::string();
  };
  for (std::size_t i = 0; i < ff[0].size(); ++i)
    e.fruchtfolge.push_back({ff[0][i], zelle(ff[1], i), zelle(ff[2], i), zelle(ff[3], i), zelle(ff[4], i)});
  std::vector<std::string> wd[4];
  for (int c = 0; c < 4; ++c) wd[c] = zeilen(dlg, kWd[4 + c]);
  for (std::size_t i = 0; i < wd[0].size(); ++i)
    e.wd.push_back({wd[0][i], zelle(wd[1], i), zelle(wd[2], i), zelle(wd[3], i)});
  // These two defaults have no control in the dialog and come from the shared record.
  e.bodentypStandard = planung.bodentypStandard;
  e.versorgungsstufeStandard = planung.versorgungsstufeStandard;
  return e;
}

bool planen(HWND dlg) {
  const planEingabeTyp e = planEingabeAusDialog(dlg);
  if (e.fruchtfolge.empty()) {
    MessageBox(dlg, "Die Fruchtfolge ist leer: bitte mindestens die Hauptfrucht eingeben.",
               "Düngeplanung", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The checks stop at the first failure, so the user sees one box at a time and the focus rests
  // on that field. Until they have passed, planung is not touched.
  if (!zahlGeprueft(dlg, 1615, "den pH-Wert", -kFloatMax, kFloatMax) ||
      !gehaltGeprueft(dlg, 1655, "den Gehalt an P2O5") ||
      !gehaltGeprueft(dlg, 1654, "den Gehalt an K2O") || !gehaltGeprueft(dlg, 1653, "den Gehalt an MgO"))
    return false;
  fTyp* f1 = planung.f1;
  // The object holds the file open until the method returns, so it has to stand before the
  // computation and must stay a named variable.
  planDateienOffen offen(dlg, f1, {QVDB_GEHKL});
  planenMit(planung, e, planQuellenAusDateien(dlg, f1));
  return true;
}

namespace {

// A row chosen in one of the parallel lists: every list of its group goes
// to that row.
void gruppenZeileGewaehlt(HWND dlg, int id, UINT code) {
  if (code == LBN_SELCHANGE) {
    // The caller has already made sure that the id belongs to one of the three groups, so what is
    // neither kNs nor kFf must be kWd.
    const int* g = inGruppe(kNs, 4, id) ? kNs : inGruppe(kFf, 10, id) ? kFf : kWd;
    const int n = g == kNs ? 4 : g == kFf ? 10 : 8;
    const LRESULT row = SendDlgItemMessage(dlg, id, LB_GETCURSEL, 0, 0);
    // Moves the lists of the group to the same row; otherwise they would show different rows of
    // one table as selected.
    for (int i = n / 2; i < n; ++i)
      SendDlgItemMessage(dlg, g[i], LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    auswahlL1(dlg, g, n);
    if (g == kFf && row >= 0) {
      // The crop list follows the position of the row.
      const std::string t = listenZeile(dlg, 1625, LB_GETTEXT, static_cast<int>(row));
      // Comes after auswahlL1, because the choice of crops depends on the position in the inputs.
      // It empties the crop combo, hence the new selection from the row's own text.
      checkFruchtart(dlg);
      comboWaehlen(dlg, 1611, t);
    }
  }
}

// The dialog's buttons, lists and combo boxes.
BOOL dpl1Befehl(HWND dlg, int id, UINT code) {
  switch (id) {
    case 1301: case 1304:
      // The two land use buttons are switched by hand, so exactly one of them is checked after a
      // click.
      CheckDlgButton(dlg, 1301, id == 1301 ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dlg, 1304, id == 1304 ? BST_CHECKED : BST_UNCHECKED);
      checkFruchtart(dlg);
      return TRUE;
    case 1639:
      if (code == LBN_SELCHANGE) schreibenFruchtListe(dlg);
      return TRUE;
    case 1643:
      if (code == CBN_SELCHANGE) {
        // The combo is refilled first, so that auswahlC1 finds the crops that fit the new
        // position.
        checkFruchtart(dlg);
        auswahlC1(dlg, kFf, 10);
      }
      return TRUE;
    case 1611:
      if (code == CBN_SELCHANGE) fruchtGewaehlt(dlg);
      return TRUE;
    case 1609:
      if (code == CBN_SELCHANGE) duengerGewaehlt(dlg);
      return TRUE;
    case 1619:
      if (code == CBN_SELCHANGE) auswahlC1(dlg, kNs, 4);
      return TRUE;
    case 1601:
      sichern1(dlg, kNs, 4);
      return TRUE;
    case 1603:
      // Without a crop there is nothing to store, and the command ends without a message; the
      // manure command does the same.
      if (comboText(dlg, 1611).empty()) return TRUE;
      if (!zahlGeprueft(dlg, 1620, "den Ertrag", kInt16Min, kInt16Max)) return TRUE;
      sichern1(dlg, kFf, 10);
      return TRUE;
    case 1621:
      if (comboText(dlg, 1609).empty()) return TRUE;
      if (!zahlGeprueft(dlg, 1612, "die Menge", -kFloatMax, kFloatMax) ||
          !zahlGeprueft(dlg, 1613, "die Trockensubstanz", -kFloatMax, kFloatMax))
        return TRUE;
      sichernOhneLoeschen1(dlg, kWd, 8);
      return TRUE;
    case 1602: loeschen1(dlg, kNs, 4); return TRUE;
    case 1604: loeschen1(dlg, kFf, 10); return TRUE;
    case 1624: loeschen1(dlg, kWd, 8); return TRUE;
    case 1649:
      if (planen(dlg)) aufrufRX_DP1ERG(dlg);
      return TRUE;
    case 1618: dpl1Stickstoff(dlg); return TRUE;
    case 1622: drucken(dlg, 0); return TRUE;
    case 1652: drucken(dlg, 1); return TRUE;
    case IDOK:
      initSchlag(dlg);
      // After an input error the dialog stays open with its data; it returns 1 only with a
      // computed plan.
      if (planen(dlg)) EndDialog(dlg, 1);
      return TRUE;
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    case 1607:
      WinHelp(dlg, planung.hilfeDatei.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>("Düngeplan"));
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace

BOOL RX_DPL1MsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      zentrieren(dlg);
      initDpl1Dlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      // The high word of lParam tells the kind of control and the low word is its window.
      // Returning FALSE leaves the colours to the default handling.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX) ausrichten(dlg, LOWORD(lParam));
      return FALSE;
    case WM_CLOSE:
      EndDialog(dlg, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(wParam));
      // The notification code is in the high word of lParam and the id in wParam, the 16-bit
      // layout of WM_COMMAND.
      const UINT code = HIWORD(lParam);
      // The parallel lists are sorted out first by table; they have no case in dpl1Befehl.
      if (inGruppe(kNs, 4, id) || inGruppe(kFf, 10, id) || inGruppe(kWd, 8, id)) {
        gruppenZeileGewaehlt(dlg, id, code);
        return TRUE;
      }
      return dpl1Befehl(dlg, id, code);
    }
    default: return FALSE;
  }
}

// ---- results ----

namespace {

std::string zwei(float v) {
  char t[64] = {};
  DoubleToText(v, t, 2, sizeof t);
  return t;
}

void zeile(HWND dlg, const std::string& kopf, const dplNsEntzugTyp& e) {
  const std::string t[6] = {kopf, zwei(e.entzug), zwei(e.bedarfGesamt), zwei(e.ruecklieferung),
                            zwei(e.bedarfSumme), zwei(e.bedarfSummeKorrigiert)};
  // Adds exactly one entry to each of the six lists, so that equal indices remain one row.
  for (int c = 0; c < 6; ++c)
    SendDlgItemMessage(dlg, kErgDetail[c], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t[c].c_str()));
}

void detailLeeren(HWND dlg) {
  for (int id : kErgDetail) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
}

void initDp1ergDlg(HWND dlg) {
  const dplTyp& d = planung.dpl;
  for (int id : {1719, 1718, 1720}) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  for (int n = 0; n < d.dplAnzNs; ++n) {
    const std::string ns = feldText(d.dplBoden[n].gkNS);
    SendDlgItemMessage(dlg, 1719, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ns.c_str()));
    // If the plan has no main crop the figure is left empty, but the row is still added, so that
    // 1718 stays level with the nutrient names in 1719.
    const std::string m = d.dplNrHf < d.dplAnzFa ? zwei(d.dplFrucht[d.dplNrHf].dplNsEntzug[n].bedarfSummeKorrigiert) : "";
    SendDlgItemMessage(dlg, 1718, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m.c_str()));
  }
  for (int i = 0; i < d.dplAnzFa; ++i) {
    const std::string k = feldText(d.dplFrucht[i].dplFaKey);
    SendDlgItemMessage(dlg, 1720, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k.c_str()));
  }
}

}  // namespace

BOOL RX_DP1ERGMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      zentrieren(dlg);
      initDp1ergDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && ausrichtenAn) {
        ausrichtenAn = false;
        const int id = GetDlgCtrlID(LOWORD(lParam));
        if (id == 1719 || id == 1718) initListsNeu(dlg, kErgKopf, 2, LOWORD(lParam));
        // The detail lists share the switch of the input dialog, so alignment is not nested here
        // either.
        if (id >= 1701 && id <= 1711 && id != 1705) initListsNeu(dlg, kErgDetail, 6, LOWORD(lParam));
        ausrichtenAn = true;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dlg, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(wParam));
      const UINT code = HIWORD(lParam);
      const dplTyp& d = planung.dpl;
      switch (id) {
        case 1720:
          if (code == LBN_SELCHANGE) {
            // One crop with a row per nutrient. The selection index is also the index into
            // dplFrucht, since the list was filled in that order without sorting it here.
            const LRESULT i = SendDlgItemMessage(dlg, 1720, LB_GETCURSEL, 0, 0);
            detailLeeren(dlg);
            if (i >= 0 && i < d.dplAnzFa)
              for (int n = 0; n < d.dplAnzNs; ++n)
                zeile(dlg, feldText(d.dplBoden[n].gkNS), d.dplFrucht[i].dplNsEntzug[n]);
          }
          return TRUE;
        case 1719: case 1718:
          if (code == LBN_SELCHANGE) {
            const LRESULT n = SendDlgItemMessage(dlg, id, LB_GETCURSEL, 0, 0);
            // The other view: one nutrient with a row per crop. Both head lists are set to the
            // same row because they form one table.
            for (int l : kErgKopf) SendDlgItemMessage(dlg, l, LB_SETCURSEL, static_cast<WPARAM>(n), 0);
            detailLeeren(dlg);
            if (n >= 0 && n < d.dplAnzNs)
              for (int i = 0; i < d.dplAnzFa; ++i)
                zeile(dlg, feldText(d.dplFrucht[i].dplFaKey), d.dplFrucht[i].dplNsEntzug[n]);
          }
          return TRUE;
        case 1721:
          WinHelp(dlg, planung.hilfeDatei.c_str(), HELP_KEY,
                  reinterpret_cast<std::uintptr_t>("Düngeplan Ergebnisse"));
          return TRUE;
        case IDOK: case IDCANCEL: EndDialog(dlg, id == IDOK ? 1 : 0); return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

int aufrufRX_DP1ERG(HWND owner) {
  // The templates have to be registered before DialogBox looks up number 1700.
  planungRessourcen(planung.hInst);
  FARPROC p = MakeProcInstance(RX_DP1ERGMsgProc, planung.hInst);
  const int r = DialogBox(planung.hInst, MAKEINTRESOURCE(1700), owner, p);
  // Released only after DialogBox has returned, since the dialog calls the procedure for as long
  // as it is open.
  FreeProcInstance(p);
  return r;
}

int aufrufDPL1(HWND owner) {
  fTyp* f1 = planung.f1;
  // Without planung.f1 no dialog is opened, and the result is the same 0 as for a cancel.
  if (f1 == nullptr) return 0;
  // Keeps these files open while the dialog runs, since its lists and defaults are read from them;
  // they are released when the method returns.
  planDateienOffen offen(owner, f1,
                         {QVDB_BODART, QVDB_FNAME, QVDB_WIDUE, QVDB_FRUCHTAR, QVDB_FHIER,
                          QVDB_NAHRSTFF});
  planungRessourcen(planung.hInst);
  FARPROC p = MakeProcInstance(RX_DPL1MsgProc, planung.hInst);
  const int r = DialogBox(planung.hInst, MAKEINTRESOURCE(1600), owner, p);
  FreeProcInstance(p);
  return r;
}
