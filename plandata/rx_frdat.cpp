// Dialog 2600 "Fruchtarten": the cultivation data of a crop (FRUCHTAR).
#include "common/mda_allg.h"
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Edits one crop data record at a time, moving most fields between dialog and record through a
// table of control ids and record offsets. A choice in either pair of crop lists goes through
// waehlen to zeigen, which reads the record and fills the controls. Saving goes the other way:
// faSichern builds a new record from the controls, restores exact figures from the stored one and
// reloads the list of crops with data. The combo boxes and the by-product table are handled by
// hand next to the table.
const char kModul[] = "RX_FRDAT.c";
const std::vector<std::vector<int>> kGruppen = {
    {2606, 2607}, {2604, 2605}, {633, 649, 650, 643}};

#define FA(feld) offsetof(faRecordTyp, feld)
// Built once, on the first call, and shared by showing, limiting and reading the fields, so a
// control added here takes part in all three. The offsets tie it to the layout of faRecordTyp.
const std::vector<Bindung>& bindungen() {
  static const std::vector<Bindung> b = [] {
    std::vector<Bindung> v = {
        {606, Feld::I16, FA(faErtrag), 0, 0, 0, 32767},
        {641, Feld::Check, FA(faAbfuhr1)},
        {609, Feld::F32, FA(faFaktErtragAlt), 0, 2, 0, 100},
        {2612, Feld::Check, FA(faAnz)},
        {2614, Feld::Datum, FA(dateSaatHf)},
        {2615, Feld::Datum, FA(dateErnteHf)},
        {2617, Feld::Datum, FA(dateSaatZf)},
        {2618, Feld::Datum, FA(dateErnteZf)},
        {2601, Feld::Check, FA(faAcker)},
        {2602, Feld::Check, FA(faGruen)},
        {2608, Feld::Check, FA(faZwf)},
        {2621, Feld::F32, FA(wdNMax), 0, 2, 0, 100},
        {2619, Feld::CheckC, FA(puvVerboten)},
    };
    // Each nutrient is three floats in a row, and s picks one of them by a step of 4 bytes. For s
    // = 1 and z = 2 this binds control 628 to the second float of faK. Reordering that struct
    // would silently exchange the fields.
    const std::size_t naehr[4] = {FA(faN), FA(faP), FA(faK), FA(faMg)};
    const int ids[3][4] = {{615, 616, 617, 618}, {620, 626, 628, 629}, {637, 638, 639, 640}};
    for (int s = 0; s < 3; ++s)
      for (int z = 0; z < 4; ++z)
        v.push_back({ids[s][z], Feld::F32, naehr[z] + 4 * static_cast<std::size_t>(s), 0, 2, 0,
                     1000});
    return v;
  }();
  return b;
}
#undef FA

void datenListe(HWND dlg) {
  ddFruchtListe(dlg, ddF1->faF, sizeof(faRecordTyp), 0, 0, 2604, 2605, kModul, "updateFaListen");
}

void comboZeigen(HWND dlg, int id, const std::string& text) {
  const int z = ddSuche(dlg, id, text);
  ddWaehle(dlg, id, z);
}

// Fills the dialog for one crop. A crop without a record is shown with empty values under its own
// key, so that a first record can be entered.
void zeigen(HWND dlg, const std::string& abk, const std::string& name) {
  ddLeeren(dlg, {633, 649, 650, 643});
  SetDlgItemText(dlg, 610, abk.c_str());
  SetDlgItemText(dlg, 612, name.c_str());
  faRecordTyp r{};
  textInFeld(r.faKey, abk);
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->faF, r, 0, r.faKey, 11);
  if (st != 0 && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->faF, "faAuswahl 1");
  if (st != 0) {
    // Clears whatever the failed read may have left in the buffer, then sets the key again.
    r = faRecordTyp{};
    textInFeld(r.faKey, abk);
  }
  ddZeigen(dlg, bindungen(), &r);
  comboZeigen(dlg, 624, feldText(r.faEinh));
  comboZeigen(dlg, 625, feldText(r.faGruppe));
  // Four lists act as the columns of one table, so each entry adds one row to every list. The
  // figures are shown with two decimals, which faSichern has to allow for.
  for (const faEntzugZTyp& z : r.faZNs) {
    if (z.enNs[0] == 0) break;
    ddAnfuegen(dlg, 633, feldText(z.enNs));
    ddAnfuegen(dlg, 649, ddZahlText(z.entzug, 2));
    ddAnfuegen(dlg, 650, ddZahlText(z.rueckl, 2));
    ddAnfuegen(dlg, 643, ddZahlText(z.entzugAlt, 2));
  }
}

// Reads the row from the abbreviation list only. After a click in the name list the caller must
// therefore have carried the selection over first.
void waehlen(HWND dlg, int abkId, int nameId) {
  const int z = ddAuswahl(dlg, abkId == 2606 ? 2606 : 2604);
  if (z < 0) return;
  ddWaehle(dlg, abkId, z);
  ddWaehle(dlg, nameId, z);
  const std::string abk = ddZeile(dlg, abkId, z);
  if (abk.empty()) return;
  zeigen(dlg, abk, ddZeile(dlg, nameId, z));
}

void faSichern(HWND dlg) {
  std::string abk;
  if (!ddLeseText(dlg, 610, 11, true, "eine Abkürzung", &abk)) return;
  // A data record is accepted only for a crop that has a name, so crops are created in dialog 3300
  // and given their data here.
  if (ddFruchtName(dlg, abk.c_str()).empty()) {
    MessageBox(dlg,
               ("Die Fruchtart " + abk +
                " hat keinen Namen. Bitte legen Sie sie zuerst unter \"Hierarchie der "
                "Fruchtarten\" an.")
                   .c_str(),
               "Sichern nicht möglich", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  faRecordTyp r{};
  textInFeld(r.faKey, abk);
  if (!ddLesen(dlg, bindungen(), r)) return;
  const int einh = ddAuswahl(dlg, 624), gruppe = ddAuswahl(dlg, 625);
  textInFeld(r.faEinh, einh >= 0 ? ddZeile(dlg, 624, einh) : std::string());
  textInFeld(r.faGruppe, gruppe >= 0 ? ddZeile(dlg, 625, gruppe) : std::string());
  // Rows beyond the tenth are not stored.
  const int n = std::min(ddZeilen(dlg, 633), 10);
  for (int i = 0; i < n; ++i) {
    faEntzugZTyp& z = r.faZNs[i];
    textInFeld(z.enNs, ddZeile(dlg, 633, i));
    // A text that is no number gives 0, without a message.
    z.entzug = static_cast<float>(std::strtod(ddZeile(dlg, 649, i).c_str(), nullptr));
    z.rueckl = static_cast<float>(std::strtod(ddZeile(dlg, 650, i).c_str(), nullptr));
    z.entzugAlt = static_cast<float>(std::strtod(ddZeile(dlg, 643, i).c_str(), nullptr));
  }
  // The rows shown keep the stored values exactly: read them back from the record.
  faRecordTyp alt{};
  // The lists hold rounded text: a stored 1.234 is shown as 1.23 and would be saved as 1.23. Where
  // the same by-product stands in the same row of the stored record, its exact values are taken
  // instead. The key is compared because the abbreviation may have been typed over, and the rows
  // would then come from another crop.
  if (ddHole(B_GET_EQUAL, ddF1->faF, alt, 0, r.faKey, 11) == 0) {
    for (int i = 0; i < n; ++i)
      if (std::strcmp(alt.faZNs[i].enNs, r.faZNs[i].enNs) == 0) r.faZNs[i] = alt.faZNs[i];
  }
  const std::int16_t st =
      ddSichernSatz(dlg, ddF1->faF, r, 0, 0, 11, kModul, "faSichern 1", "faSichern 2");
  // Reloading drops the selection, so the saved crop is looked up again below. After a failed save
  // the list is still refreshed, but nothing is selected.
  datenListe(dlg);
  if (st != 0) return;
  // The crop is searched in each pair on its own, as the pairs hold different sets and its row can
  // differ. The partner list gets the same row and scroll position.
  for (int id : {2606, 2604}) {
    const int z = ddSuche(dlg, id, abk);
    if (z < 0) continue;
    const int partner = id == 2606 ? 2607 : 2605;
    ddWaehle(dlg, id, z);
    ddWaehle(dlg, partner, z);
    SendDlgItemMessage(dlg, id, LB_SETTOPINDEX, static_cast<WPARAM>(z), 0);
    SendDlgItemMessage(dlg, partner, LB_SETTOPINDEX, static_cast<WPARAM>(z), 0);
  }
}

void faLoeschen(HWND dlg) {
  std::string abk;
  if (!ddLeseText(dlg, 610, 11, true, "eine Abkürzung", &abk)) return;
  faRecordTyp r{};
  textInFeld(r.faKey, abk);
  ddLoeschenSatz(dlg, ddF1->faF, &r, sizeof r, 0, 0, 11, kModul, "faLöschen");
  datenListe(dlg);
}

}  // namespace

// Follows the same message pattern as dialog 3300. Control 1 is the one that closes the dialog.
BOOL RX_FRDATMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      ddBegrenzen(dlg, 610, 10);
      // Takes the input limits from the binding table; only the key field 610, which is not in it,
      // is limited by hand.
      ddBegrenzenAlle(dlg, bindungen());
      fuellenNaKey(dlg, 630, CB_ADDSTRING, CB_RESETCONTENT, ddF1);
      ddFruchtPaar(dlg, 2606, 2607);
      datenListe(dlg);
      ddLeeren(dlg, {624});
      ddAnfuegen(dlg, 624, "dt");
      ddAnfuegen(dlg, 624, "ha");
      fuelleFruchtTypen(dlg, 625, CB_ADDSTRING, CB_RESETCONTENT);
      return TRUE;
    case WM_CTLCOLOR:
      ddAusrichten(dlg, lParam, kGruppen);
      return FALSE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 1);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 1)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 2606:
    case 2607:
      if (notiz == LBN_SELCHANGE) {
        // Sets the partner list first, because waehlen reads the row from 2606 whichever of the
        // two was clicked.
        ddWaehle(dlg, id == 2606 ? 2607 : 2606, ddAuswahl(dlg, id));
        waehlen(dlg, 2606, 2607);
      }
      return TRUE;
    case 2604:
    case 2605:
      if (notiz == LBN_SELCHANGE) {
        ddWaehle(dlg, id == 2604 ? 2605 : 2604, ddAuswahl(dlg, id));
        waehlen(dlg, 2604, 2605);
      }
      return TRUE;
    case 633:
    case 649:
    case 650:
    case 643:
      if (notiz == LBN_SELCHANGE) {
        const int z = ddAuswahl(dlg, id);
        // Keeps the four columns on one row, so that they read as a single table line.
        for (int l : {633, 649, 650, 643}) ddWaehle(dlg, l, z);
      }
      return TRUE;
    case 623:
      if (ddZugang(dlg)) faSichern(dlg);
      return TRUE;
    case 611:
      if (ddZugang(dlg)) faLoeschen(dlg);
      return TRUE;
    case 627:
      ddHilfe(dlg, "Früchte Daten");
      return TRUE;
    default:
      return FALSE;
  }
}
