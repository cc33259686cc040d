// The work lists: counted in one walk over the unfinished analyses, printed
// through the print framework with the report layout of the settings.
#include "lab/bu_arbl.h"

#include "lab/bu_dat.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "platform/gdi/gdi.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Walks the unfinished analyses once and gathers, for thirteen lab values, how many analyses lack
// the value, their numbers and the oldest sampling date. One index from 0 to 12 ties the parts
// together: it selects the name here, the record field, the bit of the analysis type and the
// dialog control as an offset from its base ID. The dialog procedure starts either the display or
// the printing, and printing counts afresh instead of relying on what is shown.
const std::array<const char*, BU_ARBL_WERTE> kNamen = {
    "Bodenart", "pH", "P2O5", "K2O", "Mg", "Mn", "Cu", "B", "Zn", "K-fix", "OS", "N-ges", "Na"};

// The value's group of the analysis type and whether it is missing.
int gruppe(int v) { return v < 4 ? 0 : v - 3; }
// A stored 0 counts as missing; for the soil type it is a text that is empty or blank up to its
// end. From index 3 on the field is werte[v - 3], so 12 reads werte[9].
bool fehlt(const buAlRecordTyp& al, int v) {
  switch (v) {
    case 0:
      for (char c : al.ba) {
        if (c == 0) break;
        if (c != ' ') return false;
      }
      return true;
    case 1: return al.ph == 0;
    case 2: return al.phosphat == 0;
    case 3: return al.werte[0] == 0;
    default: return al.werte[v - 3] == 0;
  }
}

}  // namespace

const std::array<const char*, BU_ARBL_WERTE>& buArblNamen() { return kNamen; }

bool buArblErmittelnAnz(HWND w, buArblTyp& z) {
  z = buArblTyp{};
  // {0, 0} is the lowest key of status 0. The index is ordered by status first, so the loop may
  // stop at the first record with another status.
  buAlKeyStat_NrTyp key{0, 0};
  buAlRecordTyp al{};
  auto aufruf = [&](std::int16_t op) {
    char schluessel[QV_PATH_LEN] = {};
    std::memcpy(schluessel, &key, sizeof key);
    const std::int16_t st = btrvAufruf(op, buAlF, &al, sizeof al, schluessel, 2);
    // The key comes back into the struct because the next B_GET_NEXT is handed the position left
    // by this call.
    std::memcpy(&key, schluessel, sizeof key);
    return st;
  };
  std::int16_t st = aufruf(B_GET_GE);
  for (; st == 0 && al.status == 0; st = aufruf(B_GET_NEXT))
    for (int v = 0; v < BU_ARBL_WERTE; ++v) {
      // Indexes 0 to 3 share bit 0, Mg (4) tests bit 1 and Na (12) bit 9. A value whose bit is
      // clear does not count as missing.
      if ((al.alyArt & (1 << gruppe(v))) == 0 || !fehlt(al, v)) continue;
      ++z.anzahl[static_cast<std::size_t>(v)];
      const auto nr = al.buAlNr;  // a copy: the packed record's field is not aligned
      z.nummern[static_cast<std::size_t>(v)].push_back(nr);
      std::uint16_t& d = z.aeltestes[static_cast<std::size_t>(v)];
      // 0 stands for no date: the dates 0, 500, 0, 400 leave 400, as an undated analysis cannot
      // replace a known date.
      if (d == 0 || (al.buAlPn != 0 && al.buAlPn < d)) d = al.buAlPn;
    }
  if (st != 0 && st != ST_EOF && st != ST_NOT_FOUND) {
    btrvMelden(w, st, "BU_ERG.c", buAlF, "buArblErmitteln");
    return false;
  }
  return true;
}

void buArblErmitteln(HWND dlg) {
  buArblTyp z;
  const bool gut = buArblErmittelnAnz(dlg, z);
  for (int v = 0; v < BU_ARBL_WERTE; ++v) {
    const std::size_t i = static_cast<std::size_t>(v);
    const bool zeigen = gut && z.anzahl[i] != 0;
    SetDlgItemText(dlg, ID_ARBL_ANZAHL + v, zeigen ? std::to_string(z.anzahl[i]).c_str() : "");
    SetDlgItemText(dlg, ID_ARBL_DATUM + v, zeigen ? buDatumText(z.aeltestes[i]).c_str() : "");
  }
}

void buDruckAl(HWND w, const std::vector<std::uint32_t>& nummern, const char* name) {
  HDC dc = initDrucker(w);
  if (dc == 0) return;
  Escape(dc, STARTDOC, static_cast<int>(std::strlen(name)), name, nullptr);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int zeileH = tm.tmHeight + tm.tmExternalLeading, spalteB = tm.tmAveCharWidth;
  // A layout without room for a line takes a page of 60 lines of 70
  // characters, so that the list can always be printed.
  int erste = static_cast<int>(ersteZeile), letzte = static_cast<int>(letzteZeile);
  int links = static_cast<int>(ersteSpalte), rechts = static_cast<int>(letzteSpalte);
  if (erste < 0 || letzte - erste < 3) erste = 2, letzte = 62;
  if (links < 0 || rechts - links < 40) links = 5, rechts = 75;
  char datum[80];
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  char roh[64];
  std::snprintf(roh, sizeof roh, "%d.%d.%d  %02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                t.tm_hour, t.tm_min);
  // Padded to 19 characters to match the start at rechts - 19 below, so the stamp ends at the
  // right margin.
  std::snprintf(datum, sizeof datum, "%19s", roh);
  auto text = [&](int zeile, int spalte, const std::string& s) {
    TextOut(dc, spalte * spalteB, zeile * zeileH, s.c_str(), static_cast<int>(s.size()));
  };
  int seite = 0;
  std::size_t i = 0;
  // The body runs at least once, so an empty list still prints a page with its heading.
  do {
    if (seite > 0) Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    ++seite;
    text(erste, links, std::string("Arbeitsliste ") + name + " Seite " + std::to_string(seite));
    text(erste, rechts - 19, datum);
    for (int zeile = erste + 2; zeile <= letzte && i < nummern.size(); ++zeile, ++i) {
      char z[48];
      std::snprintf(z, sizeof z, "%5zu   %s", i + 1, buAlyNrText(nummern[i]).c_str());
      text(zeile, links, z);
    }
  } while (i < nummern.size());
  // The last page and the end of the job.
  druckSeiteEnde(w);
  beendenDruck(w);
}

void buArblDrucken(HWND dlg) {
  buArblTyp z;
  if (!buArblErmittelnAnz(dlg, z)) return;
  einlesenEinstellungen(dlg);
  for (int v = 0; v < BU_ARBL_WERTE; ++v)
    if (IsDlgButtonChecked(dlg, ID_ARBL_CHECK + v) == BST_CHECKED)
      buDruckAl(dlg, z.nummern[static_cast<std::size_t>(v)], kNamen[static_cast<std::size_t>(v)]);
}

BOOL BU_ARBLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      return TRUE;
    case WM_CLOSE:
      // Closing goes through the same IDCANCEL branch as the button, which ends the dialog.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_ARBL_ERMITTELN: buArblErmitteln(dlg); return TRUE;
        case ID_ARBL_DRUCKEN: buArblDrucken(dlg); return TRUE;
        case ID_ARBL_HILFE: terrixHilfe(dlg, "N-Soll Zuschläge"); return TRUE;
        case ID_ARBL_ENDE:
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        default: return FALSE;
      }
    default:
      return FALSE;
  }
}
