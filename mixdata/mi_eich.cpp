// Dialog 20900 "Eichwerte": the calibration runs of a fertiliser per cell
// (MI_EICH) and the fertiliser's lbs value.
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

// Keeps the calibration runs of a fertiliser, at most one per cell being addressed by the cell and
// name key, and its lbs value. Choosing a fertiliser lists its runs; choosing a cell or a row then
// keeps the cell box and the four lists in step through the text "Zelle: n". Saving and deleting
// both go through eichSucheSichLoesch, which builds the key from the two combo boxes and tells
// whether the run exists. The lbs value sits in the fertiliser record and is stored on its own
// path.
int vdZellenZahl(HWND w, const char* modul);
int vdZelleAusText(const std::string& t);

namespace {

constexpr const char* kModul = "mi_eich";
enum : int {
  ID_KG = 512, ID_MIN = 513, ID_UMIN = 514, ID_L_KG = 601, ID_LOESCHEN = 605, ID_ZELLE = 614,
  ID_L_MIN = 615, ID_L_UMIN = 616, ID_DUENGER = 618, ID_L_ZELLE = 619, ID_SICHERN = 620,
  ID_ENDE = 621, ID_HILFE = 622, ID_LBS = 20902, ID_LBS_SICHERN = 20903,
};
// The same row in these four lists is one calibration run.
constexpr int kListen[] = {ID_L_ZELLE, ID_L_KG, ID_L_MIN, ID_L_UMIN};

// Key 1 finds runs by fertiliser name: the first read lands on the first run, and the following
// ones are read in key order until another name turns up. The status that ends the loop is handed
// on: 0 at another name, or in Btrieve 4 for no run at all and 9 for the end of the file.
void updateEiZellen(HWND dlg) {
  vdLeeren(dlg, kListen, 4);
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  if (name.empty()) return;
  eiTyp e{};
  const std::string k = vdSchluessel(name, sizeof e.eiDumName);
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->eiF, e, k.data(), k.size(), 1);
  while (st == 0 && feldText(e.eiDumName) == name) {
    // The other values are inserted at the index this row received, so the four lists agree
    // wherever the row was placed.
    const int i = vdZeileHinzu(dlg, ID_L_ZELLE, "Zelle: " + std::to_string(e.eiZeNr));
    vdZeileEinfuegen(dlg, ID_L_KG, i, vdZahl(e.dumKg, 2));
    vdZeileEinfuegen(dlg, ID_L_MIN, i, vdZahl(e.dumZeit, 2));
    vdZeileEinfuegen(dlg, ID_L_UMIN, i, vdGanz(e.dumUmin));
    st = vdLesen(B_GET_NEXT, vd.f1->eiF, e, k.data(), k.size(), 1);
  }
  vdMelden(dlg, st, kModul, vd.f1->eiF, "updateEiZellen");
}

void eichAuswahl(HWND dlg) {
  updateEiZellen(dlg);
  // Emptied before the read, so a failed one does not leave the lbs value of the fertiliser chosen
  // before.
  for (int id : {ID_KG, ID_MIN, ID_UMIN, ID_LBS}) vdSetText(dlg, id, "");
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  dumRecordTyp d{};
  const std::string k = vdSchluessel(name, sizeof d.dumName);
  const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, d, k.data(), k.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->dumF, "eichAuswahl");
  if (st == 0) vdSetText(dlg, ID_LBS, vdZahl(d.lbs, 2));
}

// Only marks the run of the chosen cell and empties the input fields; the values are copied into
// them when a row is picked, in zeileGewaehlt.
void zelleGewaehlt(HWND dlg) {
  for (int id : {ID_KG, ID_MIN, ID_UMIN}) vdSetText(dlg, id, "");
  vdWaehlen(dlg, kListen, 4, vdFinden(dlg, ID_L_ZELLE, vdComboGewaehlt(dlg, ID_ZELLE)));
}

void zeileGewaehlt(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  if (row < 0) return;
  vdWaehlen(dlg, kListen, 4, row);
  // The cell box is searched by the row's text, so both must be built the same way: "Zelle: "
  // followed by the number.
  vdComboWaehlen(dlg, ID_ZELLE, vdComboFinden(dlg, ID_ZELLE, vdZeile(dlg, ID_L_ZELLE, row)));
  vdSetText(dlg, ID_KG, vdZeile(dlg, ID_L_KG, row));
  vdSetText(dlg, ID_MIN, vdZeile(dlg, ID_L_MIN, row));
  vdSetText(dlg, ID_UMIN, vdZeile(dlg, ID_L_UMIN, row));
}

// The run of the chosen fertiliser in the chosen cell into `e` (key 2):
// 0 found, 4 missing, -1 when fertiliser or cell are not chosen.
int eichSucheSichLoesch(HWND dlg, eiTyp& e, char (&k)[32]) {
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  // A negative number means that no cell is chosen; 0 is a valid cell.
  const int zelle = vdZelleAusText(vdComboGewaehlt(dlg, ID_ZELLE));
  if (name.empty()) {
    vdWarnung(dlg, "Bitte wählen Sie ein Düngemittel.");
    return -1;
  }
  if (zelle < 0) {
    vdWarnung(dlg, "Bitte wählen Sie eine Zelle.");
    return -1;
  }
  e = eiTyp{};
  e.eiZeNr = static_cast<std::int16_t>(zelle);
  textInFeld(e.eiDumName, name);
  // Key 2 is the cell number in 2 bytes followed by the name in 30, which fills the 32 bytes of k.
  // A change to either field length must be made here and in the callers' buffers.
  std::memcpy(k, &e.eiZeNr, 2);
  std::memcpy(k + 2, e.eiDumName, 30);
  // Read into a record of its own, so `e` comes back with cell and name only and the caller sets
  // the values.
  eiTyp gelesen{};
  const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->eiF, gelesen, k, sizeof k, 2);
  vdMelden(dlg, st, kModul, vd.f1->eiF, "eichSucheSichLoesch");
  // Other failures also become -1, so the callers write or delete nothing after a read that went
  // wrong.
  return st == 0 || st == 4 ? st : -1;
}

void eichSichern(HWND dlg) {
  double kg = 0, minuten = 0;
  long umin = 0;
  // Checked ahead of the number fields, so a missing choice is reported before a missing number.
  if (vdComboGewaehlt(dlg, ID_DUENGER).empty())
    return vdWarnung(dlg, "Bitte wählen Sie ein Düngemittel.");
  if (vdZelleAusText(vdComboGewaehlt(dlg, ID_ZELLE)) < 0)
    return vdWarnung(dlg, "Bitte wählen Sie eine Zelle.");
  if (!vdZahlFeld(dlg, ID_KG, "die kg", kg, true)) return;
  if (!vdZahlFeld(dlg, ID_MIN, "die Minuten", minuten, true)) return;
  // The range keeps the speed within the 16 bits it is stored in.
  if (!vdGanzFeld(dlg, ID_UMIN, "die U/min", 1, 32767, umin, true)) return;
  // A run of 0 kg or 0 minutes would divide by zero in the speeds.
  if (kg <= 0) return vdWarnung(dlg, "kg muß größer als 0 sein!");
  if (minuten <= 0) return vdWarnung(dlg, "Minuten müssen größer als 0 sein!");
  eiTyp e{};
  char k[32] = {};
  // Has to come right before the write: a Btrieve update needs the position this read sets.
  const int st = eichSucheSichLoesch(dlg, e, k);
  if (st < 0) return;
  e.dumKg = static_cast<float>(kg);
  e.dumZeit = static_cast<float>(minuten);
  e.dumUmin = static_cast<std::int16_t>(umin);
  // Status 0 updates the existing run, 4 inserts a new one. The record written is `e`, not the one
  // read, so a field added to eiTyp would have to be set here as well.
  const std::int16_t r = vdLesen(st == 0 ? B_UPDATE : B_INSERT, vd.f1->eiF, e, k, sizeof k, 2);
  vdMelden(dlg, r, kModul, vd.f1->eiF, "eichSichern");
  updateEiZellen(dlg);
}

// A run is kept as long as its cell still holds the same fertiliser. For example, the run of
// fertiliser A in cell 3 can go once cell 3 holds B or has no record.
void eichLoeschen(HWND dlg) {
  eiTyp e{};
  char k[32] = {};
  const int st = eichSucheSichLoesch(dlg, e, k);
  if (st < 0) return;
  zeTyp z{};
  const std::int16_t sz = vdLesen(B_GET_EQUAL, vd.f1->zeF, z, &e.eiZeNr, sizeof e.eiZeNr, 0);
  vdMelden(dlg, sz, kModul, vd.f1->zeF, "eichLoeschen");
  // Status 4 means there is no such cell and so no use of the run. After other errors the use
  // cannot be ruled out, and nothing is deleted.
  if (sz != 0 && sz != 4) return;
  if (sz == 0 && feldText(z.zeDumName) == feldText(e.eiDumName)) {
    vdFehlerBox(dlg, "Der Eichwert wird in der Zelle benötigt.\nEr kann nicht gelöscht werden",
                "Eichwert benötigt");
    return;
  }
  // With status 4 there is no run to delete, and only the fields and lists are refreshed.
  if (st == 0) {
    eiTyp gelesen{};
    // Read again so that the delete, which acts on the current record, has a fresh position on
    // this run.
    std::int16_t r = vdLesen(B_GET_EQUAL, vd.f1->eiF, gelesen, k, sizeof k, 2);
    if (r == 0) r = vdLesen(B_DELETE, vd.f1->eiF, gelesen, k, sizeof k, 2);
    vdMelden(dlg, r, kModul, vd.f1->eiF, "eichLoeschen");
  }
  for (int id : {ID_KG, ID_MIN, ID_UMIN}) vdSetText(dlg, id, "");
  updateEiZellen(dlg);
}

void eichLbsSichern(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  if (name.empty()) return vdWarnung(dlg, "Bitte wählen Sie ein Düngemittel.");
  double lbs = 0;
  if (!vdZahlFeld(dlg, ID_LBS, "lbs", lbs)) return;
  dumRecordTyp d{};
  const std::string k = vdSchluessel(name, sizeof d.dumName);
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, d, k.data(), k.size(), 0);
  // Only lbs changes; prices and nutrients go back as read, and a fertiliser that is gone is not
  // created anew.
  if (st == 0) {
    d.lbs = static_cast<float>(lbs);
    st = vdLesen(B_UPDATE, vd.f1->dumF, d, k.data(), k.size(), 0);
  }
  vdMelden(dlg, st, kModul, vd.f1->dumF, "eichLbsSichern");
}

}  // namespace

BOOL MI_EICHMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 4}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG: {
      vdZentrieren(dlg);
      vdComboLeeren(dlg, ID_DUENGER);
      vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, true, "mi_dunam", "fuellenDunam",
                           [&](const dumRecordTyp& d) {
                             vdComboHinzu(dlg, ID_DUENGER, feldText(d.dumName));
                             return true;
                           });
      vdComboLeeren(dlg, ID_ZELLE);
      const int n = vdZellenZahl(dlg, kModul);
      // The bound is inclusive: with n = 3 the box offers "Zelle: 0" to "Zelle: 3".
      for (int i = 0; i <= n; ++i) vdComboHinzu(dlg, ID_ZELLE, "Zelle: " + std::to_string(i));
      for (int id : {ID_KG, ID_MIN, ID_LBS}) vdFeldLimit(dlg, id, 12, "Der Wert");
      // Six characters still allow 99999; the limit of 32767 is enforced in eichSichern.
      vdFeldLimit(dlg, ID_UMIN, 6, "Der Wert");
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_DUENGER:
          if (code == CBN_SELCHANGE) eichAuswahl(dlg);
          return TRUE;
        case ID_ZELLE:
          if (code == CBN_SELCHANGE) zelleGewaehlt(dlg);
          return TRUE;
        case ID_L_ZELLE: case ID_L_KG: case ID_L_MIN: case ID_L_UMIN:
          if (code == LBN_SELCHANGE) zeileGewaehlt(dlg, id);
          return TRUE;
        case ID_SICHERN: eichSichern(dlg); return TRUE;
        case ID_LOESCHEN: eichLoeschen(dlg); return TRUE;
        case ID_LBS_SICHERN: eichLbsSichern(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Eichung"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
