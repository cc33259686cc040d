// Dialog 2900 "N-Soll - Zuschlag Wirtschaftsdünger": the nitrogen
// utilisation of a farm manure on a crop by month (RX_NWIDU), and copying
// a crop's records to another crop.
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_NWIDU.c";
const std::vector<std::vector<int>> kGruppen = {{2903, 2904}, {2908, 2907}};

// The edit of month m (January 0), column c (before 1st, 2nd, after 1st, 2nd).
int monatId(int m, int c) {
  // January does not fit the formula below: its edits are 2702, 2705, 2706 and 2707.
  if (m == 0) return c == 0 ? 2702 : 2704 + c;
  // From February on the ids step by 5 per month: February starts at 2715, and December ends at
  // 2715 + 50 + 3 = 2768.
  return 2715 + 5 * (m - 1) + c;
}

const std::vector<Bindung>& bindungen() {
  // Built at the first call and then shared; the table depends on nothing in the dialog. It has
  // five entries per month, 60 in all.
  static const std::vector<Bindung> b = [] {
    std::vector<Bindung> v;
    for (int m = 0; m < 12; ++m) {
      // A month takes 16 bytes in nzwWdMonat, four floats. March, second column (m = 2, c = 1) is
      // edit 2721 at offset 32 + 4 = 36.
      for (int c = 0; c < 4; ++c)
        v.push_back({monatId(m, c), Feld::F32,
                     offsetof(nzwRecordTyp, nzwWdMonat) + 16u * m + 4u * c, 0, 0, 0, 100});
      // The monthly maximum is a 16-bit integer, hence steps of 2 bytes and the upper limit of
      // 32767.
      v.push_back({2911 + m, Feld::I16, offsetof(nzwRecordTyp, nzwWdMax) + 2u * m, 0, 0, 0,
                   32767});
    }
    return v;
  }();
  return b;
}

std::string frucht(HWND dlg, int id) {
  const int z = ddAuswahl(dlg, id);
  return z < 0 ? std::string() : ddZeile(dlg, id, z);
}

void werteLeeren(HWND dlg) {
  for (const Bindung& x : bindungen()) SetDlgItemText(dlg, x.id, "");
}

void vorhandene(HWND dlg) {
  ddFruchtListe(dlg, ddF1->nzwF, sizeof(nzwRecordTyp), 0, 0, 0, 2901, kModul,
                "nwiduUpdateVorhandene");
}

// The manures with data for the crop of 2902.
void fruchtWaehlen(HWND dlg) {
  // Form and lists are emptied before the first return, so that no values of the previous crop
  // remain when no crop is found.
  werteLeeren(dlg);
  SetDlgItemText(dlg, 2773, "");
  SetDlgItemText(dlg, 2770, "");
  ddLeeren(dlg, {2908, 2907});
  const std::string name = frucht(dlg, 2902);
  if (name.empty()) return;
  char key[11];
  if (!ddFruchtKey(dlg, name, key)) return;
  nzwRecordTyp r{};
  textInFeld(r.nzwFaKey, key);
  // The manure part of the key is still empty, so B_GET_GE lands on the first record of the crop.
  // B_GET_NEXT then follows the same key until another crop begins.
  std::int16_t st = ddHole(B_GET_GE, ddF1->nzwF, r, 2, &r, 22);
  while (st == 0 && feldText(r.nzwFaKey) == key) {
    ddAnfuegen(dlg, 2908, feldText(r.nzwWdAbk));
    // wdRecord is shared with wdSuchenAbk, which takes the abbreviation from it; clearing it
    // removes what the previous manure left.
    std::memset(&wdRecord, 0, sizeof wdRecord);
    textInFeld(wdRecord.wdAbk, feldText(r.nzwWdAbk));
    // An unknown manure still gets a row with an empty name, otherwise 2907 and 2908 would no
    // longer match by index.
    ddAnfuegen(dlg, 2907, wdSuchenAbk(dlg, ddF1) == 0 ? feldText(wdRecord.wdName) : "");
    st = ddHole(B_GET_NEXT, ddF1->nzwF, r, 2);
  }
  // End of file and "not found" are normal ends of the walk. Another status means that the lists
  // may be incomplete.
  if (st != 0 && st != ST_EOF && st != ST_NOT_FOUND)
    ddMelden(dlg, st, kModul, ddF1->nzwF, "nwiduAuswFrucht1");
}

// Works for both pairs of lists, the manures on file and those with data for the crop. The row is
// read from abkId, so the caller has to bring that list in line with nameId first. The other pair
// loses its selection, so that one manure at most is marked.
void duengerZeigen(HWND dlg, int abkId, int nameId, int andereAbk, int andereName) {
  const int z = ddAuswahl(dlg, abkId);
  if (z < 0) return;
  ddWaehle(dlg, nameId, z);
  ddWaehle(dlg, andereAbk, -1);
  ddWaehle(dlg, andereName, -1);
  // schluessel later takes the manure from edit 2773, not from a list, so this line decides what
  // is saved or deleted.
  SetDlgItemText(dlg, 2773, ddZeile(dlg, abkId, z).c_str());
  SetDlgItemText(dlg, 2770, ddZeile(dlg, nameId, z).c_str());
  const std::string name = frucht(dlg, 2902);
  if (name.empty()) return;
  char key[11];
  if (!ddFruchtKey(dlg, name, key)) return;
  nzwRecordTyp r{};
  textInFeld(r.nzwFaKey, key);
  textInFeld(r.nzwWdAbk, ddZeile(dlg, abkId, z));
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nzwF, r, 2, &r, 22);
  if (st != 0) {
    if (st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->nzwF, "nwiduZeigen");
    // Without a record the form shows a zeroed one, so that values of the manure shown before do
    // not remain.
    r = nzwRecordTyp{};
  }
  ddZeigen(dlg, bindungen(), &r);
}

// Crop and manure of the form; false (with a box) when either is unknown.
bool schluessel(HWND dlg, nzwRecordTyp* r) {
  char key[11];
  if (!ddFruchtKey(dlg, frucht(dlg, 2902), key)) return false;
  std::string abk;
  if (!ddLeseText(dlg, 2773, 11, true, "die Abkürzung eines Wirtschaftsdüngers", &abk))
    return false;
  std::memset(&wdRecord, 0, sizeof wdRecord);
  textInFeld(wdRecord.wdAbk, abk);
  wdRecordTyp w{};
  // The manure must exist in its own file before a record may refer to it. r is filled after this
  // check and stays untouched on failure.
  if (ddHole(B_GET_EQUAL, ddF1->wdF, w, 0, wdRecord.wdAbk, 11) != 0) {
    ddEingabeFehler(dlg, 2773, "Den Wirtschaftsdünger \"" + abk + "\" gibt es nicht.");
    return false;
  }
  textInFeld(r->nzwFaKey, key);
  textInFeld(r->nzwWdAbk, abk);
  return true;
}

void nzwSichern(HWND dlg) {
  nzwRecordTyp r{};
  // The key is checked before the values are read, and a failure in either step ends here with
  // nothing written.
  if (!schluessel(dlg, &r) || !ddLesen(dlg, bindungen(), r)) return;
  ddSichernSatz(dlg, ddF1->nzwF, r, 2, 0, 22, kModul, "nzwSichern", "nzwSichern");
  vorhandene(dlg);
  const std::string abk = feldText(r.nzwWdAbk);
  // Rebuilds the lists, which also clears the form. The saved manure is then looked up by its
  // abbreviation and shown again from the file.
  fruchtWaehlen(dlg);
  const int z = ddSuche(dlg, 2908, abk);
  if (z >= 0) {
    ddWaehle(dlg, 2908, z);
    duengerZeigen(dlg, 2908, 2907, 2903, 2904);
  }
}

void nzwLoeschen(HWND dlg) {
  nzwRecordTyp r{};
  if (!schluessel(dlg, &r)) return;
  ddLoeschenSatz(dlg, ddF1->nzwF, &r, sizeof r, 2, 0, 22, kModul, "nzwSichern");
  vorhandene(dlg);
  fruchtWaehlen(dlg);
}

// Every record of the source crop, read before anything is written.
void uebernehmen(HWND dlg) {
  char ziel[11], quelle[11];
  if (!ddFruchtKey(dlg, frucht(dlg, 2902), ziel) || !ddFruchtKey(dlg, frucht(dlg, 2906), quelle))
    return;
  const bool ueberschreiben =
      MessageBox(dlg, "Sollen evtl. vorhandene Einträge überschrieben werden ?", "Nachfrage",
                 MB_YESNO | MB_ICONQUESTION) == IDYES;
  // Collected up front because the lookups and inserts below move the position in the same file
  // from which B_GET_NEXT would continue.
  std::vector<nzwRecordTyp> saetze;
  nzwRecordTyp r{};
  textInFeld(r.nzwFaKey, quelle);
  std::int16_t st = ddHole(B_GET_GE, ddF1->nzwF, r, 2, &r, 22);
  while (st == 0 && feldText(r.nzwFaKey) == quelle) {
    saetze.push_back(r);
    st = ddHole(B_GET_NEXT, ddF1->nzwF, r, 2);
  }
  if (st != 0 && st != ST_EOF && st != ST_NOT_FOUND) {
    ddMelden(dlg, st, kModul, ddF1->nzwF, "nwiduUebernehmen\n\nVorgang wird abgebrochen\n\n");
    return;
  }
  // kopie is a copy by value and gets the target crop; manure and values stay those of the source.
  // If both crops are the same, the records are found again and either skipped or rewritten
  // unchanged.
  for (nzwRecordTyp kopie : saetze) {
    textInFeld(kopie.nzwFaKey, ziel);
    nzwRecordTyp alt{};
    // The existing record is read into alt so that kopie keeps its values. The read is also needed
    // for the position, since B_UPDATE replaces the record the file stands on.
    st = ddHole(B_GET_EQUAL, ddF1->nzwF, alt, 2, &kopie, 22);
    if (st == ST_NOT_FOUND) {
      st = ddHole(B_INSERT, ddF1->nzwF, kopie, 2);
    } else if (st == 0) {
      if (!ueberschreiben) continue;
      st = ddHole(B_UPDATE, ddF1->nzwF, kopie, 2);
    }
    // Catches a failed lookup as well as a failed insert or update. The loop stops at the first
    // error, and the records copied before it stay.
    if (st != 0) {
      ddMelden(dlg, st, kModul, ddF1->nzwF, "nwiduUebernehmen\n\nVorgang wird abgebrochen\n\n");
      break;
    }
  }
  vorhandene(dlg);
  fruchtWaehlen(dlg);
}

}  // namespace

BOOL RX_NWIDUMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      ddBegrenzenAlle(dlg, bindungen());
      ddBegrenzen(dlg, 2773, 10);
      ddFruchtNamen(dlg, 2902);
      ddFruchtNamen(dlg, 2906);
      // Fills 2903 and 2904 together, as rows of both lists are matched by index later on.
      fuellenWdAbkUndName(dlg, 2903, LB_ADDSTRING, LB_RESETCONTENT, 2904, LB_ADDSTRING,
                          LB_RESETCONTENT, ddF1);
      vorhandene(dlg);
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
    case 2902:
      if (notiz == CBN_SELCHANGE) fruchtWaehlen(dlg);
      return TRUE;
    case 2901:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 2901) >= 0) {
        ddWaehle(dlg, 2902, ddSuche(dlg, 2902, ddZeile(dlg, 2901, ddAuswahl(dlg, 2901))));
        fruchtWaehlen(dlg);
      }
      return TRUE;
    case 2903:
    case 2904:
      if (notiz == LBN_SELCHANGE) {
        // Brings the partner list to the clicked row first, since duengerZeigen reads the row from
        // the abbreviation list even when the name was clicked.
        ddWaehle(dlg, id == 2903 ? 2904 : 2903, ddAuswahl(dlg, id));
        duengerZeigen(dlg, 2903, 2904, 2908, 2907);
      }
      return TRUE;
    case 2908:
    case 2907:
      if (notiz == LBN_SELCHANGE) {
        ddWaehle(dlg, id == 2908 ? 2907 : 2908, ddAuswahl(dlg, id));
        duengerZeigen(dlg, 2908, 2907, 2903, 2904);
      }
      return TRUE;
    case 2905:
      uebernehmen(dlg);
      return TRUE;
    case 2774:
      nzwSichern(dlg);
      return TRUE;
    case 2775:
      nzwLoeschen(dlg);
      return TRUE;
    case 727:
      ddHilfe(dlg, "N-Wirtschaftsdünger");
      return TRUE;
    default:
      return FALSE;
  }
}
