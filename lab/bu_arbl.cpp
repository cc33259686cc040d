// Dialog 5500 "Arbeitslisten": per value the unfinished analyses that still
// lack it, counted with the oldest sampling date, and one printed list per
// chosen value.
#include "lab/bu_arbl.h"

#include "db/qv_db.h"
#include "lab/bu_dat.h"
#include "lab/terrix.h"
#include "mix/common/records.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr const char* kModul = "BU_ERG.c";
constexpr const char* kWertNamen[BU_ARBL_WERTE] = {"Bodenart", "pH", "P2O5", "K2O", "Mg", "Mn", "Cu",
                                                   "B",        "Zn", "K-fix", "OS",  "N-ges", "Na"};

// Whether value v of the analysis is missing.
bool fehlt(const buAlRecordTyp& al, int v) {
  switch (v) {
    case 0: return feldText(al.ba).empty();
    case 1: return al.ph == 0;
    case 2: return al.phosphat == 0;
    default: return al.werte[v - 3] == 0;
  }
}
int gruppeDesWerts(int v) { return v <= 3 ? 0 : v - 3; }

void setzeDatum(buArblTyp& a, int v, std::uint16_t pn) {
  if (a.anzahl[v] == 1 || pn < a.aeltester[v]) a.aeltester[v] = pn;
}

// Every unfinished analysis along key 2, with `je` for each value it lacks.
template <typename Je>
bool offeneDurchgehen(HWND w, Je je) {
  buAlKeyStat_NrTyp k{0, 0};
  char s[256] = {};
  std::memcpy(s, &k, sizeof k);
  buAlRecordTyp al{};
  std::int16_t st = btrvAufruf(B_GET_GE, buAlF, &al, sizeof al, s, 2);
  while (st == 0 && al.status == 0) {
    for (int v = 0; v < BU_ARBL_WERTE; ++v)
      if ((al.alyArt >> gruppeDesWerts(v) & 1) != 0 && fehlt(al, v)) je(v, al);
    st = btrvAufruf(B_GET_NEXT, buAlF, &al, sizeof al, s, 2);
  }
  if (st != 0 && st != 9) {
    btrvMelden(w, st, kModul, buAlF, "buArblErmitteln");
    return false;
  }
  return true;
}

void buArblErmitteln(HWND dlg) {
  buArblTyp a;
  if (!buArblErmittelnAnz(dlg, a)) return;
  for (int v = 0; v < BU_ARBL_WERTE; ++v) {
    SetDlgItemText(dlg, 5517 + v, a.anzahl[v] != 0 ? std::to_string(a.anzahl[v]).c_str() : "");
    SetDlgItemText(dlg, 5533 + v, a.anzahl[v] != 0 ? buDatumText(a.aeltester[v]).c_str() : "");
  }
}

bool buArblErmittelnNrn(HWND w, std::vector<std::uint32_t> (&nrn)[BU_ARBL_WERTE]) {
  return offeneDurchgehen(w, [&](int v, const buAlRecordTyp& al) { nrn[v].push_back(al.buAlNr); });
}

// A layout setting of the printed lists (DAT\INI.BTR); 0 when missing.
double layout(std::int16_t schluessel) {
  if (iiF == nullptr) return 0;
  iiTyp satz{};
  char s[256] = {};
  std::memcpy(s, &schluessel, sizeof schluessel);
  return btrvAufruf(B_GET_EQUAL, iiF, &satz, sizeof satz, s, 0) == 0 ? satz.iiWert : 0;
}

struct Seitenrand {
  int ersteZeile = 4, letzteZeile = 60, ersteSpalte = 8, letzteSpalte = 72;
};

void buDruckAl(HWND w, const std::vector<std::uint32_t>& nrn, const char* name, const Seitenrand& r) {
  HDC dc = initDrucker(w);
  if (dc == 0) return;
  Escape(dc, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int hoehe = tm.tmHeight + tm.tmExternalLeading, breite = tm.tmAveCharWidth;
  const std::time_t jetzt = std::time(nullptr);
  std::tm z{};
  localtime_r(&jetzt, &z);
  char zeit[64], datum[80];
  std::snprintf(zeit, sizeof zeit, "%d.%d.%d  %02d:%02d", z.tm_mday, z.tm_mon + 1, z.tm_year + 1900,
                z.tm_hour, z.tm_min);
  std::snprintf(datum, sizeof datum, "%19s", zeit);
  auto text = [&](int spalte, int zeile, const std::string& t) {
    TextOut(dc, spalte * breite, zeile * hoehe, t.c_str(), static_cast<int>(t.size()));
  };
  std::size_t i = 0;
  for (int seite = 1;; ++seite) {
    if (seite > 1) Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    text(r.ersteSpalte, r.ersteZeile, std::string("Arbeitsliste ") + name + " Seite " + std::to_string(seite));
    text(r.letzteSpalte - 19, r.ersteZeile, datum);
    for (int zeile = r.ersteZeile + 2; zeile <= r.letzteZeile && i < nrn.size(); ++zeile, ++i) {
      char b[40];
      std::snprintf(b, sizeof b, "%5zu   %s", i + 1, buAlyNrText(nrn[i]).c_str());
      text(r.ersteSpalte, zeile, b);
    }
    if (i >= nrn.size()) break;
  }
  druckSeiteEnde(w);
  beendenDruck(w);
}

void buArblDrucken(HWND dlg) {
  std::vector<std::uint32_t> nrn[BU_ARBL_WERTE];
  if (!buArblErmittelnNrn(dlg, nrn)) return;
  // The page layout of the printer settings; without a usable one the
  // lists keep their own margins.
  Seitenrand r;
  if (terrixOeffne(dlg, QVDB_INI) != nullptr && btrvStatus == 0) {
    Seitenrand s{static_cast<int>(layout(20808)), static_cast<int>(layout(20809)),
                 static_cast<int>(layout(20810)), static_cast<int>(layout(20811))};
    if (s.ersteZeile >= 0 && s.letzteZeile > s.ersteZeile + 2 && s.ersteSpalte >= 0 &&
        s.letzteSpalte >= s.ersteSpalte + 19)
      r = s;
    while (iiF != nullptr && iiF->geoeffnet > 0)
      if (bClose1(iiF) != 0) break;
  }
  for (int v = 0; v < BU_ARBL_WERTE; ++v)
    if (IsDlgButtonChecked(dlg, 5501 + v) == BST_CHECKED) buDruckAl(dlg, nrn[v], kWertNamen[v], r);
}

}  // namespace

bool buArblErmittelnAnz(HWND w, buArblTyp& a) {
  a = buArblTyp{};
  return offeneDurchgehen(w, [&](int v, const buAlRecordTyp& al) {
    ++a.anzahl[v];
    setzeDatum(a, v, al.buAlPn);
  });
}

BOOL BU_ARBLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      return TRUE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, 2, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 5532: buArblErmitteln(dlg); return TRUE;
        case 5516: buArblDrucken(dlg); return TRUE;
        case 5514: terrixHilfe(dlg, "N-Soll Zuschläge"); return TRUE;
        case 5515:
        case 2:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
