// Dialog 2700 "Wirtschaftsdünger": the farm manures (WIDUE) with their
// contents, utilisation and further nutrients.
#include "common/mda_allg.h"
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_WIDUE.c";
// Lists that work as the columns of one table: the manures in the first set, the further nutrients
// of the chosen manure in the second.
const std::vector<std::vector<int>> kGruppen = {{716, 719}, {714, 743, 744}};
// hinzufuegen refuses an eleventh nutrient, and wdSichern writes no slot past the tenth.
constexpr int kWeitereMax = 10;

#define WD(feld) offsetof(wdRecordTyp, feld)
const std::vector<Bindung>& bindungen() {
  static const std::vector<Bindung> b = [] {
    std::vector<Bindung> v = {
        {745, Feld::Text, WD(wdAbk), 11},
        {746, Feld::Text, WD(wdName), 50},
        {707, Feld::F32, WD(wdTs), 0, 2, 0, 100},
        {2706, Feld::F32, WD(wdPuvTs), 0, 2, 0, 100},
        {2701, Feld::I16, WD(wdGabe), 0, 2, 0, 32767},
        {2703, Feld::Zeichen, WD(wdLkpNr)},
        {2708, Feld::F32, WD(wdPreis), 0, 2, 0, 1e6},
        {2710, Feld::F32, WD(transport), 0, 2, 0, 1e6},
        {2712, Feld::I16, WD(mindest), 0, 0, -32768, 32767},
    };
    // Each nutrient is two floats: the content and, 4 bytes on, the utilisation as a factor from 0
    // to 1. So 728 edits the content of wdNH4 and 729 its utilisation.
    const std::size_t ns[6] = {WD(wdN), WD(wdNH4), WD(wdP), WD(wdK), WD(wdMg), WD(wdC)};
    const int ids[6][2] = {{724, 725}, {728, 729}, {730, 731}, {732, 733}, {734, 740}, {736, 737}};
    for (int z = 0; z < 6; ++z) {
      v.push_back({ids[z][0], Feld::F32, ns[z], 0, 2, 0, 1000});
      v.push_back({ids[z][1], Feld::F32, ns[z] + 4, 0, 2, 0, 1});
    }
    return v;
  }();
  return b;
}
#undef WD

void listeFuellen(HWND dlg) {
  fuellenWdAbkUndName(dlg, 716, LB_ADDSTRING, LB_RESETCONTENT, 719, LB_ADDSTRING,
                      LB_RESETCONTENT, ddF1);
}

// Needs a valid row, which the caller checks. If the record can't be read, the entry fields and
// nutrient lists keep their earlier contents.
void zeigen(HWND dlg, int zeile) {
  ddWaehle(dlg, 716, zeile);
  ddWaehle(dlg, 719, zeile);
  wdRecordTyp r{};
  textInFeld(r.wdAbk, ddZeile(dlg, 716, zeile));
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->wdF, r, 0, r.wdAbk, 11);
  if (st != 0) {
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->wdF, "wdSuchenAbk");
    return;
  }
  ddZeigen(dlg, bindungen(), &r);
  ddLeeren(dlg, {714, 743, 744});
  for (const wdNsZTyp& z : r.wdZNs) {
    // The used slots stand at the front, as wdSichern fills them from 0 without gaps, so the first
    // empty name ends the list.
    if (z.wdNs[0] == 0) break;
    ddAnfuegen(dlg, 714, feldText(z.wdNs));
    ddAnfuegen(dlg, 743, ddZahlText(z.gehalt, 2));
    ddAnfuegen(dlg, 744, ddZahlText(z.ausnutzung, 2));
  }
}

std::string naehrstoff(HWND dlg) {
  const int z = ddAuswahl(dlg, 705);
  return z < 0 ? std::string() : ddZeile(dlg, 705, z);
}

void zeileWaehlen(HWND dlg, int z) {
  // A negative row is still passed on to the three lists, but the entry fields are then left
  // alone.
  for (int l : {714, 743, 744}) ddWaehle(dlg, l, z);
  if (z < 0) return;
  ddWaehle(dlg, 705, ddSuche(dlg, 705, ddZeile(dlg, 714, z)));
  SetDlgItemText(dlg, 741, ddZeile(dlg, 743, z).c_str());
  SetDlgItemText(dlg, 742, ddZeile(dlg, 744, z).c_str());
}

// A further nutrient: a nutrient listed already takes the new values.
void hinzufuegen(HWND dlg) {
  const std::string ns = naehrstoff(dlg);
  if (ns.empty()) {
    ddEingabeFehler(dlg, 705, "Bitte wählen Sie zuerst einen Nährstoff.");
    return;
  }
  double gehalt = 0, ausnutzung = 0;
  // Both numbers are checked before any list changes, so 714, 743 and 744 keep the same number of
  // rows.
  if (!ddLeseZahl(dlg, 741, false, 0, 1000, &gehalt) ||
      !ddLeseZahl(dlg, 742, false, 0, 1, &ausnutzung))
    return;
  // The list text is what wdSichern later converts back to a number, so the value is held to two
  // decimals from here on, as in zeigen.
  const std::string g = ddZahlText(static_cast<float>(gehalt), 2);
  const std::string a = ddZahlText(static_cast<float>(ausnutzung), 2);
  int z = ddSuche(dlg, 714, ns);
  if (z >= 0) {
    // A list box row can't be overwritten in place, so the values are deleted and inserted again
    // at the same index; the name in 714 stays as it is.
    for (int l : {743, 744}) SendDlgItemMessage(dlg, l, LB_DELETESTRING, z, 0);
    SendDlgItemMessage(dlg, 743, LB_INSERTSTRING, z, reinterpret_cast<LPARAM>(g.c_str()));
    SendDlgItemMessage(dlg, 744, LB_INSERTSTRING, z, reinterpret_cast<LPARAM>(a.c_str()));
  } else if (ddZeilen(dlg, 714) >= kWeitereMax) {
    ddEingabeFehler(dlg, 705, "Es sind höchstens 10 weitere Nährstoffe möglich.");
    return;
  } else {
    ddAnfuegen(dlg, 714, ns);
    ddAnfuegen(dlg, 743, g);
    ddAnfuegen(dlg, 744, a);
    z = ddZeilen(dlg, 714) - 1;
  }
  for (int l : {714, 743, 744}) ddWaehle(dlg, l, z);
}

void entfernen(HWND dlg) {
  const int z = ddAuswahl(dlg, 714);
  if (z < 0) return;
  // Changes the screen only; the stored record follows with the next save.
  for (int l : {714, 743, 744}) SendDlgItemMessage(dlg, l, LB_DELETESTRING, z, 0);
}

void wdSichern(HWND dlg) {
  std::string abk, name;
  if (!ddLeseText(dlg, 745, 11, true, "eine Abkürzung", &abk) ||
      !ddLeseText(dlg, 746, 50, true, "einen Namen", &name))
    return;
  wdRecordTyp r{};
  if (!ddLesen(dlg, bindungen(), r)) return;
  // The binding lets 0 through, so zero dry matter is refused here; the negated form catches NaN
  // as well.
  if (!(r.wdTs > 0)) {
    ddEingabeFehler(dlg, 707, "Die Trockensubstanz (TS) muß größer als 0 sein.");
    return;
  }
  const int n = ddZeilen(dlg, 714);
  // r began as zeros, so the slots past the last row stay empty and nutrients taken off the lists
  // vanish from the record.
  for (int i = 0; i < n && i < kWeitereMax; ++i) {
    textInFeld(r.wdZNs[i].wdNs, ddZeile(dlg, 714, i));
    r.wdZNs[i].gehalt = static_cast<float>(std::strtod(ddZeile(dlg, 743, i).c_str(), nullptr));
    r.wdZNs[i].ausnutzung = static_cast<float>(std::strtod(ddZeile(dlg, 744, i).c_str(), nullptr));
  }
  wdRecordTyp alt{};
  // The abbreviation is the key. A record stored under it with another name is overwritten only
  // after a yes; one with the same name is replaced without a question.
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->wdF, alt, 0, r.wdAbk, 11);
  if (st == 0 && feldText(alt.wdName) != feldText(r.wdName) &&
      MessageBox(dlg,
                 "Wollen Sie den Wirtschaftsdünger wirklich mit einem neuen Namen überschreiben?",
                 "Sicherheitsabfrage", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  ddSichernSatz(dlg, ddF1->wdF, r, 0, 0, 11, kModul, "wdSichern", "wdSichern");
  listeFuellen(dlg);
  // Refilling resets the lists, so the row is looked up and selected again.
  const int z = ddSuche(dlg, 716, abk);
  if (z >= 0) {
    ddWaehle(dlg, 716, z);
    ddWaehle(dlg, 719, z);
  }
}

void wdLoeschen(HWND dlg) {
  std::string abk;
  if (!ddLeseText(dlg, 745, 11, true, "eine Abkürzung", &abk)) return;
  wdRecordTyp r{};
  // Deletes by the abbreviation in field 745, which need not be the selected row.
  textInFeld(r.wdAbk, abk);
  ddLoeschenSatz(dlg, ddF1->wdF, &r, sizeof r, 0, 0, 11, kModul, "wdLoeschen");
  listeFuellen(dlg);
}

}  // namespace

BOOL RX_WIDUEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      ddBegrenzenAlle(dlg, bindungen());
      // These two are not in bindungen(), because they are the entry line for the nutrient lists
      // and not fields of the record.
      ddBegrenzen(dlg, 741, 12);
      ddBegrenzen(dlg, 742, 12);
      fuellenNaKey(dlg, 705, CB_ADDSTRING, CB_RESETCONTENT, ddF1);
      listeFuellen(dlg);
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
    case 716:
    case 719:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, id) >= 0) zeigen(dlg, ddAuswahl(dlg, id));
      return TRUE;
    case 705:
      if (notiz == CBN_SELCHANGE) {
        // Choosing a nutrient that is already listed brings up its row for a change; another one
        // leaves the entered numbers alone.
        const int z = ddSuche(dlg, 714, naehrstoff(dlg));
        if (z >= 0) zeileWaehlen(dlg, z);
      }
      return TRUE;
    case 714:
    case 743:
    case 744:
      if (notiz == LBN_SELCHANGE) zeileWaehlen(dlg, ddAuswahl(dlg, id));
      return TRUE;
    case 739:
      hinzufuegen(dlg);
      return TRUE;
    case 703:
      entfernen(dlg);
      return TRUE;
    case 726:
      // Saving and deleting ask ddZugang first; edits of the nutrient lists go ahead without it.
      if (ddZugang(dlg)) wdSichern(dlg);
      return TRUE;
    case 704:
      if (ddZugang(dlg)) wdLoeschen(dlg);
      return TRUE;
    case 727:
      ddHilfe(dlg, "Wirtschaftsdünger");
      return TRUE;
    default:
      return FALSE;
  }
}
