// Dialog 600 "Zellenbelegung": the cells of the mixing plant, added and
// removed at the end, and the fertiliser of each cell.
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

#include <cstdio>

// Shows the mixing plant's cells and lets the user assign a fertiliser to a cell, append a cell or
// drop the last one. A click stores the row in gewaehlt, and zelleSichern turns that row's text
// back into a cell number with vdZelleAusText. Appending and dropping take their number from
// vdZellenZahl. Each of these changes clears the selection before updateZellen reloads the lists,
// so gewaehlt does not point into rows that have been replaced.
int vdZellenZahl(HWND w, const char* modul);
int vdZelleAusText(const std::string& t);

namespace {

constexpr const char* kModul = "mi_zelle";
enum : int { ID_DUENGER = 601, ID_L_ZELLE = 602, ID_L_NAME = 603, ID_GEWAEHLT = 604,
             ID_HILFE = 607, ID_ENDE = 608, ID_SICHERN = 609, ID_PLUS = 610, ID_MINUS = 611 };
constexpr int kListen[] = {ID_L_ZELLE, ID_L_NAME};

// Counts from 0 and applies to both lists; -1 means that no cell is chosen, and saving then does
// nothing.
int gewaehlt = -1;  // the chosen row

void updateZellen(HWND dlg) {
  vdLeeren(dlg, kListen, 2);
  vdAlle<zeTyp>(dlg, vd.f1->zeF, 0, true, kModul, "updateZellen", [&](const zeTyp& z) {
    // The "Zelle:" prefix is what vdZelleAusText searches for, so both have to change together.
    vdZeileHinzu(dlg, ID_L_ZELLE, "Zelle: " + std::to_string(z.zeNr));
    vdZeileHinzu(dlg, ID_L_NAME, feldText(z.zeDumName));
    return true;
  });
}

void auswahlLeeren(HWND dlg) {
  gewaehlt = -1;
  vdSetText(dlg, ID_GEWAEHLT, "");
  vdComboWaehlen(dlg, ID_DUENGER, -1);
  vdWaehlen(dlg, kListen, 2, -1);
}

void zeileGewaehlt(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  if (row < 0) return;
  gewaehlt = row;
  vdWaehlen(dlg, kListen, 2, row);
  vdSetText(dlg, ID_GEWAEHLT, vdZeile(dlg, ID_L_ZELLE, row));
  vdComboWaehlen(dlg, ID_DUENGER, vdComboFinden(dlg, ID_DUENGER, vdZeile(dlg, ID_L_NAME, row)));
}

void zelleSichern(HWND dlg) {
  if (gewaehlt < 0) return;
  // The cell is the one its row shows, whatever the row's place.
  const int nr = vdZelleAusText(vdZeile(dlg, ID_L_ZELLE, gewaehlt));
  if (nr <= 0) return;
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  zeTyp z{};
  z.zeNr = static_cast<std::int16_t>(nr);
  textInFeld(z.zeDumName, name);
  // An empty name stores the cell without a fertiliser and needs no calibration lookup.
  if (!name.empty()) {
    // The key for index 2 of the calibration file is the cell number in 2 bytes followed by 30
    // bytes of name, 32 in all. Both are copied from z, so z must be filled first.
    char k[32] = {};
    std::memcpy(k, &z.zeNr, 2);
    std::memcpy(k + 2, z.zeDumName, 30);
    eiTyp e{};
    const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->eiF, e, k, sizeof k, 2);
    vdMelden(dlg, st, kModul, vd.f1->eiF, "zelleSichern");
    // Status 4 means that this pair of cell and fertiliser has no calibration; the cell then keeps
    // its stored assignment. Other failures also end before the write.
    if (st == 4) {
      vdFehlerBox(dlg, "Es ist kein Eichwert für dieses Düngemittel in dieser Zelle vorhanden",
                  "Eichwert fehlt");
      return;
    }
    if (st != 0) return;
  }
  vdSichern(dlg, vd.f1->zeF, z, &z.zeNr, sizeof z.zeNr, kModul, "zelleSichern");
  auswahlLeeren(dlg);
  updateZellen(dlg);
}

void zellenPlus(HWND dlg) {
  auswahlLeeren(dlg);
  const int n = vdZellenZahl(dlg, kModul);
  if (n < 0) return;
  zeTyp z{};
  // With 5 as the highest number the new cell is 6, and an empty file starts at 1. The zeroed
  // record gives it no fertiliser.
  z.zeNr = static_cast<std::int16_t>(n + 1);
  const std::int16_t st = vdLesen(B_INSERT, vd.f1->zeF, z, &z.zeNr, sizeof z.zeNr, 0);
  vdMelden(dlg, st, kModul, vd.f1->zeF, "zellenPlus");
  updateZellen(dlg);
}

void zellenMinus(HWND dlg) {
  auswahlLeeren(dlg);
  const int n = vdZellenZahl(dlg, kModul);
  // Covers a failed read (-1), an empty file (0) and a highest number of 1, so cell 1 is not
  // removed here.
  if (n < 2) return;
  const std::int16_t nr = static_cast<std::int16_t>(n);
  vdLoeschen<zeTyp>(dlg, vd.f1->zeF, &nr, sizeof nr, kModul, "zellenMinus(2)");
  updateZellen(dlg);
}

}  // namespace

// The number of cells: the highest cell number (0 for none; -1 when the
// file cannot be read). Taken by value, as the key compares its bytes.
int vdZellenZahl(HWND w, const char* modul) {
  int n = 0;
  const std::int16_t st = vdAlle<zeTyp>(w, vd.f1->zeF, 0, true, modul, "zeZahl", [&](const zeTyp& z) {
    if (z.zeNr > n) n = z.zeNr;
    return true;
  });
  // Status 9 is the normal end of the file. Any other failure gives -1 instead of the highest
  // number so far, from which zellenPlus would derive a wrong new number.
  return st == 9 || st == 0 ? n : -1;
}

// The number of a "Zelle: n" text; -1 without one.
int vdZelleAusText(const std::string& t) {
  const std::size_t p = t.find("Zelle:");
  int nr = -1;
  // Skips the six characters of "Zelle:", and %d passes over the blank, so "Zelle: 12" gives 12.
  if (p == std::string::npos || std::sscanf(t.c_str() + p + 6, "%d", &nr) != 1) return -1;
  return nr;
}

BOOL MI_ZELLEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 2}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      gewaehlt = -1;
      vdComboLeeren(dlg, ID_DUENGER);
      // The empty entry lets the user take the fertiliser away from a cell.
      vdComboHinzu(dlg, ID_DUENGER, "");
      vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, true, "mi_dunam", "fuellenDunam",
                           [&](const dumRecordTyp& d) {
                             vdComboHinzu(dlg, ID_DUENGER, feldText(d.dumName));
                             return true;
                           });
      updateZellen(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_L_ZELLE: case ID_L_NAME:
          if (HIWORD(lParam) == LBN_SELCHANGE) zeileGewaehlt(dlg, LOWORD(wParam));
          return TRUE;
        case ID_SICHERN: zelleSichern(dlg); return TRUE;
        case ID_PLUS: zellenPlus(dlg); return TRUE;
        case ID_MINUS: zellenMinus(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Belegung"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
