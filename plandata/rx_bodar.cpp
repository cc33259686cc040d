// Dialog 1200 "Bodenarten": the soil types (BODART).
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Keeps the soil-type table: three parallel lists show number, abbreviation and name, a picked row
// fills the fields, and saving or deleting works by abbreviation. One binding table serves both
// display and reading, so a field added there takes part in both. After each save or delete
// attempt that reaches the table the lists are filled again, since row numbers may have shifted.
const char kModul[] = "RX_BODAR.c";
const std::vector<std::vector<int>> kGruppen = {{1255, 1205, 1206}};

#define BA(feld) offsetof(baRecordTyp, feld)
const std::vector<Bindung>& bindungen() {
  static const std::vector<Bindung> b = [] {
    std::vector<Bindung> v = {
        {1254, Feld::I16, BA(baNr), 0, 0, -32768, 32767},
        {1203, Feld::Text, BA(baKey), 11},
        {1204, Feld::Text, BA(baName), 30},
        {1242, Feld::F32, BA(baPhA), 0, 2, 0, 14},
        {1243, Feld::F32, BA(baPhG), 0, 2, 0, 14},
        {1244, Feld::F32, BA(baCMaxA), 0, 2, 0, 1000},
        {1245, Feld::F32, BA(baCMaxG), 0, 2, 0, 1000},
        {1223, Feld::F32, BA(baCErhA), 0, 2, 0, 1000},
        {1253, Feld::F32, BA(baCErhG), 0, 2, 0, 1000},
        {1257, Feld::I16, BA(baNMin), 0, 0, 0, 1000},
    };
    const int ids[7][3] = {{1221, 1222, 1251}, {1224, 1225, 1226}, {1227, 1228, 1229},
                           {1230, 1231, 1232}, {1233, 1234, 1235}, {1236, 1237, 1238},
                           {1239, 1240, 1241}};
    // Adds 21 whole-number fields by arithmetic from baTonMin: 6 bytes per row of ids, 2 per
    // column. For s = 2, z = 1 control 1228 maps to baTonMin + 14. The record must keep these
    // int16 fields contiguous and in this order.
    for (int s = 0; s < 7; ++s)
      for (int z = 0; z < 3; ++z)
        v.push_back({ids[s][z], Feld::I16, BA(baTonMin) + 6 * static_cast<std::size_t>(s) +
                                                2 * static_cast<std::size_t>(z),
                     0, 0, 0, 100});
    return v;
  }();
  return b;
}
#undef BA

void listeFuellen(HWND dlg) {
  ddLeeren(dlg, {1255, 1205, 1206});
  baRecordTyp r{};
  std::int16_t st = ddHole(B_GET_FIRST, ddF1->baF, r, 3);
  // Each record adds one row to all three lists in the same pass, so one index means the same
  // record in each.
  while (st == 0) {
    ddAnfuegen(dlg, 1255, std::to_string(r.baNr));
    ddAnfuegen(dlg, 1205, feldText(r.baKey));
    ddAnfuegen(dlg, 1206, feldText(r.baName));
    st = ddHole(B_GET_NEXT, ddF1->baF, r, 3);
  }
  if (st != ST_EOF) ddMelden(dlg, st, kModul, ddF1->baF, "initBodartDlg");
}

void zeigen(HWND dlg, int zeile) {
  for (int id : {1255, 1205, 1206}) ddWaehle(dlg, id, zeile);
  // sucheBa takes its key from the shared baRecord, so the record is cleared and given the row's
  // abbreviation first. If the lookup fails, the controls keep what they showed.
  std::memset(&baRecord, 0, sizeof baRecord);
  textInFeld(baRecord.baKey, ddZeile(dlg, 1205, zeile));
  if (sucheBa(dlg, ddF1) != 0) return;
  ddZeigen(dlg, bindungen(), &baRecord);
  ddWaehle(dlg, 1220, ddSuche(dlg, 1220, feldText(baRecord.baTyp)));
}

void baSichern(HWND dlg) {
  baRecordTyp r{};
  if (!ddLesen(dlg, bindungen(), r)) return;
  // The binding admits negative numbers and an empty control reads as 0, so both get this far and
  // are stopped here.
  if (r.baNr <= 0) {
    MessageBox(dlg, " Nummer muß größer als 0 sein!", "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string t;
  // ddLesen has already put both texts into r; this pass only insists that they are not empty, and
  // t is dropped.
  if (!ddLeseText(dlg, 1203, 11, true, "eine Abkürzung", &t) ||
      !ddLeseText(dlg, 1204, 30, true, "einen Namen", &t))
    return;
  const int typ = ddAuswahl(dlg, 1220);
  if (typ < 0) {
    ddEingabeFehler(dlg, 1220, "Bitte wählen Sie einen Bodentyp.");
    return;
  }
  textInFeld(r.baTyp, ddZeile(dlg, 1220, typ));
  // The abbreviation decides between insert and update: one that is not in the table yet adds a
  // record, and the one shown before stays.
  const std::int16_t st = ddSichernSatz(dlg, ddF1->baF, r, 0, 0, 11, kModul, "baSichern",
                                        "baSichern");
  listeFuellen(dlg);
  const int z = ddSuche(dlg, 1205, feldText(r.baKey));
  // After a failed save the typed values stay in the controls.
  if (st == 0 && z >= 0) zeigen(dlg, z);
}

void baLoeschen(HWND dlg) {
  std::string abk;
  if (!ddLeseText(dlg, 1203, 11, true, "eine Abkürzung", &abk)) return;
  baRecordTyp r{};
  // The key comes from the edit field, not from the selected list row.
  textInFeld(r.baKey, abk);
  ddLoeschenSatz(dlg, ddF1->baF, &r, sizeof r, 0, 0, 11, kModul, "baLöschen");
  listeFuellen(dlg);
}

}  // namespace

BOOL RX_BODARMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      ddBegrenzenAlle(dlg, bindungen());
      ddLeeren(dlg, {1220});
      // baTyp stores the chosen text itself, so changing a word here leaves existing records
      // without a matching entry.
      for (const char* t : {"leicht", "mittel", "schwer"}) ddAnfuegen(dlg, 1220, t);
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
    case 1255:
    case 1205:
    case 1206:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, id) >= 0) zeigen(dlg, ddAuswahl(dlg, id));
      return TRUE;
    case 1249:
      if (ddZugang(dlg)) baSichern(dlg);
      return TRUE;
    case 1250:
      if (ddZugang(dlg)) baLoeschen(dlg);
      return TRUE;
    case 1252:
      ddHilfe(dlg, "Bodendaten");
      return TRUE;
    default:
      return FALSE;
  }
}
