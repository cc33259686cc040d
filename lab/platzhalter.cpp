// Entry points not in this program yet: they only note the call. The
// settings reader takes "Profi" alone, so that the menu follows it; the
// report prints a short page of the sample, so that a run shows its
// results on paper.
#include "lab/platzhalter.h"

#include "db/qv_db.h"
#include "lab/st_lauf.h"
#include "lab/terrix.h"
#include "mix/common/records.h"
#include "planning/dpl_kontext.h"
#include "platform/gdi/gdi.h"

#include <cstring>

std::vector<platzhalterAufrufTyp>& platzhalterAufrufe() {
  static std::vector<platzhalterAufrufTyp> aufrufe;
  return aufrufe;
}

namespace {
void notieren(const char* name, int befehl = 0) {
  platzhalterAufrufe().push_back({name, befehl});
}

BOOL dialogNotieren(HWND dlg, UINT msg, int id) {
  if (msg == WM_INITDIALOG) {
    notieren("Dialog", id);
    EndDialog(dlg, 0);
    return TRUE;
  }
  return FALSE;
}
}  // namespace

#define TX_PLATZHALTER __attribute__((weak))

void platzhalterDialog(int dialogId) { notieren("Dialog", dialogId); }


TX_PLATZHALTER void einlesenEinstellungen(HWND w) {
  notieren("einlesenEinstellungen");
  stProfi = 0;
  LPBTR ini = terrixOeffne(w, QVDB_INI);
  if (ini == nullptr || btrvStatus != 0) return;
  iiTyp satz{};
  satz.iiKey = 20839;
  char schluessel[QV_PATH_LEN] = {};
  std::memcpy(schluessel, &satz.iiKey, sizeof satz.iiKey);
  if (btrvAufruf(B_GET_EQUAL, ini, &satz, sizeof satz, schluessel, 0) == 0) stProfi = satz.iiWert;
  schliesseAlleDateien(w);
}
TX_PLATZHALTER LPBTR openDbIs1(HWND) {
  notieren("openDbIs1");
  return nullptr;
}
TX_PLATZHALTER LPBTR openDbLz(HWND) {
  notieren("openDbLz");
  return nullptr;
}

TX_PLATZHALTER BOOL INIMSGPROC(HWND d, UINT m, WPARAM, LPARAM) { return dialogNotieren(d, m, 20800); }
TX_PLATZHALTER BOOL INICMsgProc(HWND d, UINT m, WPARAM, LPARAM) { return dialogNotieren(d, m, 20900); }

TX_PLATZHALTER void importCal(HWND) { notieren("importCal"); }
TX_PLATZHALTER void importCal1(HWND) { notieren("importCal1"); }
TX_PLATZHALTER void befundeDrucken(HWND) { notieren("befundeDrucken"); }

TX_PLATZHALTER bool aufrufDA_IMP(HWND, std::string&, int&) {
  notieren("aufrufDA_IMP");
  return false;
}
TX_PLATZHALTER bool aufrufDA_EXP(HWND, std::string&) {
  notieren("aufrufDA_EXP");
  return false;
}

// A short page per sample: farm, plot, the three layers and the doses.
TX_PLATZHALTER void druckStNMin(HWND owner, std::int16_t) {
  notieren("druckStNMin");
  HDC dc = initDrucker(owner);
  if (dc == 0) return;
  Escape(dc, STARTDOC, 7, "st_nmin", nullptr);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int zeile = tm.tmHeight + tm.tmExternalLeading;
  int y = 4 * zeile;
  auto text = [&](const std::string& t) {
    TextOut(dc, 8 * tm.tmAveCharWidth, y, t.c_str(), static_cast<int>(t.size()));
    y += zeile;
  };
  text(std::string("Betrieb ") + nMinImp.bnr + "  " + nMinImp.name + " " + nMinImp.vName);
  text(std::string("Schlag ") + nMinImp.sNr + "  " + nMinImp.sName + "  Frucht " +
       nMinEin.fruchtKey);
  char t[80];
  for (int i = 0; i < 3; ++i) {
    static const char* const kSchicht[] = {" 0-30 cm", "30-60 cm", "60-90 cm"};
    std::snprintf(t, sizeof t, "%s  Nitrat %.1f  Ammonium %.1f (kg N/ha)", kSchicht[i],
                  static_cast<double>(nMinEin.no3[i]), static_cast<double>(nMinEin.nh4[i]));
    text(t);
  }
  std::snprintf(t, sizeof t, "Nmin %d (kg N/ha)", nMinEin.nmin);
  text(t);
  text(!nMinGeschaetzt ? std::string("60-90 cm gemessen")
                                : "60-90 cm geschätzt nach " + schaetzDateiName);
  for (int r = 1; r < 5; ++r)
    if (planung.nEmpfehlung[r].wert > 0) {
      std::snprintf(t, sizeof t, "%d (kg N/ha) %s", planung.nEmpfehlung[r].wert,
                    planung.nEmpfehlung[r].name);
      text(t);
    }
  druckSeiteEnde(owner);
  beendenDruck(owner);
}
