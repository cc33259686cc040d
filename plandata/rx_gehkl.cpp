// Dialog 1300 "Gehaltsklassen": the content classes of a nutrient per land
// use and soil heaviness (GEHKL).
#include "common/mda_allg.h"
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "tool/feldtext.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_GEHKL.c";
const char kSchwere[3] = {'L', 'M', 'S'};
// Per heaviness: 4 bounds, 5 factors, 5 supplements.
const int kIds[3][14] = {
    {1313, 1403, 1412, 1413, 1414, 1416, 1418, 1420, 1422, 1415, 1417, 1419, 1421, 1423},
    {1500, 1501, 1502, 1503, 1434, 1436, 1438, 1440, 1442, 1435, 1437, 1439, 1441, 1443},
    {1505, 1506, 1507, 1508, 1454, 1456, 1458, 1460, 1462, 1455, 1457, 1459, 1461, 1463},
};

// The edits and the record are matched by position: a row of kIds is cut at 4 and 9, and the
// offsets step by 4 bytes because the fields are arrays of 32-bit floats. For g = 1 the third
// factor is kIds[1][6] = 1438, bound to gkFaktor + 8. Reordering a row of kIds would put values
// into the wrong field.
std::vector<Bindung> bindungen(int g) {
  std::vector<Bindung> v;
  for (int k = 0; k < 4; ++k)
    v.push_back({kIds[g][k], Feld::F32, offsetof(gkRecordTyp, gkAbgrenzung) + 4u * k, 0, 2, 0,
                 10000});
  for (int k = 0; k < 5; ++k)
    v.push_back({kIds[g][4 + k], Feld::F32, offsetof(gkRecordTyp, gkFaktor) + 4u * k, 0, 1, 0,
                 10});
  for (int k = 0; k < 5; ++k)
    v.push_back({kIds[g][9 + k], Feld::F32, offsetof(gkRecordTyp, gkZuschlag) + 4u * k, 0, 0,
                 -1000, 1000});
  return v;
}

std::string naehrstoff(HWND dlg) {
  // A negative selection becomes an empty string, which zeigen and gkSichern take as "no nutrient
  // chosen".
  const int z = ddAuswahl(dlg, 1396);
  return z < 0 ? std::string() : ddZeile(dlg, 1396, z);
}
char nutzung(HWND dlg) { return IsDlgButtonChecked(dlg, 1304) == BST_CHECKED ? 'G' : 'A'; }

gkRecordTyp schluessel(HWND dlg, int g) {
  // The record starts zeroed, so the same function serves both for a lookup and as the base of a
  // record to be saved.
  gkRecordTyp r{};
  r.gkNutzung = nutzung(dlg);
  r.gkBodTyp = kSchwere[g];
  textInFeld(r.gkNS, naehrstoff(dlg));
  return r;
}

void zeigen(HWND dlg) {
  if (naehrstoff(dlg).empty()) return;
  for (int g = 0; g < 3; ++g) {
    gkRecordTyp r = schluessel(dlg, g);
    // r is passed as data buffer and as key, so its key fields have to be set before the call.
    const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->gkF, r, 0, &r, 13);
    if (st != 0 && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->gkF, "gkAuswahl1");
    if (st == 0)
      ddZeigen(dlg, bindungen(g), &r);
    else
      for (int id : kIds[g]) SetDlgItemText(dlg, id, "");
  }
}

bool leer(HWND dlg, int g) {
  // One filled edit is enough for the group to count as entered, and ddLesen then has to accept
  // the whole group.
  for (int id : kIds[g])
    if (!ddText(dlg, id).empty()) return false;
  return true;
}

void gkSichern(HWND dlg) {
  if (naehrstoff(dlg).empty()) {
    ddEingabeFehler(dlg, 1396, "Bitte wählen Sie zuerst einen Nährstoff.");
    return;
  }
  // Every group is checked before anything is written.
  gkRecordTyp r[3];
  for (int g = 0; g < 3; ++g) {
    // The key goes in first and ddLesen adds the values to the same record. An empty group keeps
    // the bare key, which the delete below needs.
    r[g] = schluessel(dlg, g);
    if (!leer(dlg, g) && !ddLesen(dlg, bindungen(g), r[g])) return;
  }
  for (int g = 0; g < 3; ++g) {
    if (leer(dlg, g)) {
      // No values: no record, so that the planning takes its default class.
      gkRecordTyp alt = r[g];
      // B_DELETE removes the record the file is positioned on, so it has to follow a successful
      // fetch. If there is no such record, nothing is left to do for the group.
      if (ddHole(B_GET_EQUAL, ddF1->gkF, alt, 0, &alt, 13) == 0) {
        const std::int16_t st = ddHole(B_DELETE, ddF1->gkF, alt, 0);
        ddMelden(dlg, st, kModul, ddF1->gkF, "gkSichern1 2");
      }
      continue;
    }
    if (ddSichernSatz(dlg, ddF1->gkF, r[g], 0, 0, 13, kModul, "gkSichern1 1", "gkSichern1 2") != 0)
      return;
  }
}

}  // namespace

BOOL RX_GHKLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      for (int g = 0; g < 3; ++g) ddBegrenzenAlle(dlg, bindungen(g));
      // Starts with 1304 unchecked, so nutzung yields 'A' until the user changes it.
      CheckRadioButton(dlg, 1301, 1304, 1301);
      fuellenNaKey(dlg, 1396, CB_ADDSTRING, CB_RESETCONTENT, ddF1);
      return TRUE;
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
    case 1396:
      if (notiz == CBN_SELCHANGE) zeigen(dlg);
      return TRUE;
    case 1301:
    case 1304:
      // The land use is part of the key, so a click loads the three groups again and replaces what
      // stands in the edits.
      zeigen(dlg);
      return TRUE;
    case 1303:
      // Saving depends on the result of ddZugang; on false the records stay as they are.
      if (ddZugang(dlg)) gkSichern(dlg);
      return TRUE;
    case 1347:
      ddZugang(dlg);
      return TRUE;
    case 1397:
      ddHilfe(dlg, "Gehaltsklassen");
      return TRUE;
    default:
      return FALSE;
  }
}
