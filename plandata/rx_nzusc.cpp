// Dialog 3100 "N-Soll - Zuschläge": the nitrogen supplements of a crop
// (RX_NZUSC), 32 values.
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "tool/feldtext.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_NZUSC.c";

// Built once, on the first call, and then shared by limiting, showing and reading, so that ids,
// offsets and ranges stay in step.
const std::vector<Bindung>& bindungen() {
  static const std::vector<Bindung> b = [] {
    std::vector<Bindung> v;
    // Each row is one yield level: the yield, which may not be negative, then its two supplements.
    // A level takes 6 bytes, so 3109 (z = 1, s = 1) is bound to nzsErtrag + 8.
    const int ertrag[6][3] = {{3104, 3105, 3107}, {3108, 3109, 3110}, {3161, 3162, 3163},
                              {3164, 3165, 3166}, {3167, 3168, 3169}, {3170, 3171, 3172}};
    for (int z = 0; z < 6; ++z)
      for (int s = 0; s < 3; ++s)
        v.push_back({ertrag[z][s], Feld::I16, offsetof(nzsRecordTyp, nzsErtrag) + 6u * z + 2u * s,
                     0, 0, s == 0 ? 0.0 : -1000.0, s == 0 ? 32767.0 : 1000.0});
    // The two ids of a pair edit neighbouring 16-bit values: id1 at off, id2 two bytes on.
    const struct {
      int id1, id2;
      std::size_t off;
    } paare[] = {
        {3114, 3120, offsetof(nzsRecordTyp, nzsBestand)},
        {3112, 3115, offsetof(nzsRecordTyp, nzsBestand) + 4},
        {3146, 3149, offsetof(nzsRecordTyp, nzsZwischenfrucht)},
        {3147, 3150, offsetof(nzsRecordTyp, nzsZwischenfrucht) + 4},
        {3180, 3181, offsetof(nzsRecordTyp, nzsDirektsaat)},
        {3177, 3178, offsetof(nzsRecordTyp, nzsBoden)},
        {3129, 3133, offsetof(nzsRecordTyp, nzsBoden) + 4},
    };
    for (const auto& p : paare) {
      v.push_back({p.id1, Feld::I16, p.off, 0, 0, -1000, 1000});
      v.push_back({p.id2, Feld::I16, p.off + 2, 0, 0, -1000, 1000});
    }
    return v;
  }();
  return b;
}

char gewaehlt[11] = {};  // the crop shown, empty when none

void vorhandene(HWND dlg) {
  ddFruchtListe(dlg, ddF1->nzsF, sizeof(nzsRecordTyp), 0, 0, 0, 3116, kModul, "nzsSichern");
}

void fruchtWaehlen(HWND dlg) {
  // Cleared before anything can fail, so that nzsSichern refuses to write after an early return;
  // it is filled again only once the values are on screen.
  std::memset(gewaehlt, 0, sizeof gewaehlt);
  const int zeile = ddAuswahl(dlg, 3118);
  if (zeile < 0) return;
  char key[11];
  if (!ddFruchtKey(dlg, ddZeile(dlg, 3118, zeile), key)) return;
  nzsRecordTyp r{};
  textInFeld(r.nzsFaKey, key);
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nzsF, r, 0, key, 11);
  if (st != 0) {
    // A crop without a record is normal here: zeros are shown and the crop stays chosen, so that
    // its first record can be saved.
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->nzsF, "nzsSichern");
    r = nzsRecordTyp{};
  }
  ddZeigen(dlg, bindungen(), &r);
  feldInFeld(gewaehlt, key, sizeof gewaehlt);
}

// Works on the crop in gewaehlt. The key goes into r first; no binding covers it, so ddLesen only
// adds the values around it.
void nzsSichern(HWND dlg, bool loeschen) {
  if (gewaehlt[0] == 0) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.",
               loeschen ? "Löschen nicht möglich" : "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  nzsRecordTyp r{};
  textInFeld(r.nzsFaKey, gewaehlt);
  if (loeschen) {
    ddLoeschenSatz(dlg, ddF1->nzsF, &r, sizeof r, 0, 0, 11, kModul, "nzsSichern");
    ddZeigen(dlg, bindungen(), &r);
  } else {
    if (!ddLesen(dlg, bindungen(), r)) return;
    ddSichernSatz(dlg, ddF1->nzsF, r, 0, 0, 11, kModul, "nzsSichern", "nzsSichern");
  }
  vorhandene(dlg);
}

}  // namespace

BOOL RX_NZUSCMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      // gewaehlt outlives the dialog, so without this a reopened dialog could save under the crop
      // of last time.
      std::memset(gewaehlt, 0, sizeof gewaehlt);
      ddBegrenzenAlle(dlg, bindungen());
      ddFruchtNamen(dlg, 3118);
      vorhandene(dlg);
      return TRUE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 131);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 131)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 3118:
      if (notiz == CBN_SELCHANGE) fruchtWaehlen(dlg);
      return TRUE;
    case 3116:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 3116) >= 0) {
        // Picking a stored crop moves the combo box to the same name, and fruchtWaehlen reads it
        // from there. It is called directly because Windows sends no CBN_SELCHANGE for a selection
        // set by the program.
        ddWaehle(dlg, 3118, ddSuche(dlg, 3118, ddZeile(dlg, 3116, ddAuswahl(dlg, 3116))));
        fruchtWaehlen(dlg);
      }
      return TRUE;
    case 3117:
      nzsSichern(dlg, false);
      return TRUE;
    case 3154:
      nzsSichern(dlg, true);
      return TRUE;
    case 132:
      ddHilfe(dlg, "N-Zuschläge");
      return TRUE;
    default:
      return FALSE;
  }
}
