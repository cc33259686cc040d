// The mixing-book dialog: browsing, filtering, completing and deleting
// entries, and the way into the monthly billing.
#include "mix/mi_mbdlg.h"

#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_abr.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_mb.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>

// Shows the mixing book as parallel list boxes in which one row index stands for one entry, and
// lets the user complete or delete the entry chosen. A refill walks the book by time stamp and
// appends the entries that pass the filter; a selection turns the time stamp shown in its row back
// into a key and reads the record into mbRecord. Success sets mbRecordPositioniert to 0, and
// saving and deleting return at once while it is not 0. A refill sets it back to 1, so an entry
// must be chosen again afterwards.
std::int16_t mbRecordPositioniert = 1;

namespace {

// These lists must hold the same rows in the same order, because a row index taken from one is
// used in the others.
constexpr int kListen[] = {ID_MB_ZEIT, ID_MB_EMPF, ID_MB_KDNR,
                           ID_MB_THEO, ID_MB_TATS, ID_MB_LSNR};
constexpr int kDuengerListen[] = {ID_MB_DUENGER, ID_MB_ANTEIL};
constexpr std::uint16_t kLaenge = sizeof(mbTyp);

// It is -1 while no entry is current and is set together with mbRecordPositioniert; sichMb needs
// it to find the row to rewrite.
int gewaehlteZeile = -1;  // the row of the current entry

// A record call on the mixing book by its time stamp (key 1).
std::int16_t mbAufruf(std::int16_t op, void* satz, void* schluessel) {
  return btrvAufruf(op, mbF, satz, kLaenge, schluessel, 1);
}

void anhaengen(HWND dlg, int id, const std::string& t) {
  SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

std::string rechts(const std::string& t, int breite) {
  char p[64] = {};
  textInFeld(p, t);
  justifiedRight(p, breite);
  return p;
}

// A width of 0 leaves the figure unpadded, as the single text field for the rate needs it.
std::string zahl2(double v, int breite) {
  char t[64] = {};
  DoubleToText(v, t, 2, sizeof t);
  if (breite > 0) justifiedRight(t, breite);
  return t;
}

// Reads from the first member across the whole stamp, so the parts come out as one text.
// auswahlMbEintrag turns this same text back into the key, so its form must not change on its own.
std::string zeitText(const mbTyp& m) { return feldText(m.mbZpStr.jahr, sizeof(mbZpTyp)); }

void eintragLeeren(HWND dlg) {
  for (int id : {ID_MB_E_TATS, ID_MB_E_LSNR, ID_MB_T_ZEIT, ID_MB_T_EMPF, ID_MB_T_KDNR,
                 ID_MB_T_THEO, ID_MB_T_KGHA, ID_MB_T_SCHLAG})
    SetDlgItemText(dlg, id, "");
  for (int id : kDuengerListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
}

// A field counts as missing when its first byte is 0. An entry with quantity "12.5" and no
// delivery note passes ID_MB_FEHLENDE and ID_MB_FEH_LS but not ID_MB_FEH_TATS.
bool zeigen(const mbTyp& m, int filter) {
  const bool ohneTats = m.mbTatsMen[0] == '\0';
  const bool ohneLs = m.mbLsNr[0] == '\0';
  switch (filter) {
    case ID_MB_FEHLENDE: return ohneTats || ohneLs;
    case ID_MB_FEH_TATS: return ohneTats;
    case ID_MB_FEH_LS: return ohneLs;
    default: return true;
  }
}

int filterAn(HWND dlg) {
  for (int id : {ID_MB_FEHLENDE, ID_MB_FEH_LS, ID_MB_FEH_TATS})
    if (IsDlgButtonChecked(dlg, id) == BST_CHECKED) return id;
  return ID_MB_ALLE;
}

// A row's text in one list replaced, the row staying where it is.
void ersetzen(HWND dlg, int id, int zeile, const std::string& t) {
  // A list box cannot change a text in place. After the deletion the same index is still valid for
  // the insertion, even for the last row, where it then equals the row count.
  SendDlgItemMessage(dlg, id, LB_DELETESTRING, static_cast<WPARAM>(zeile), 0);
  SendDlgItemMessage(dlg, id, LB_INSERTSTRING, static_cast<WPARAM>(zeile),
                     reinterpret_cast<LPARAM>(t.c_str()));
}

}  // namespace

void aufrufMI_MB(HWND owner) {
  // When the open fails, mbRecordPositioniert keeps its old value, so a caller that evaluates it
  // has to set it to 1 beforehand.
  openDbMb(owner);
  // A book that cannot be opened has been reported; there is nothing to show.
  if (btrvStatus != 0) return;
  mbRessourcen(hInst);
  aufrufDialog(owner, DLG_MISCHBUCH, MI_MBMSGPROC);
  closeDbMb(owner);
}

void initMbDlg(HWND dlg) {
  CheckRadioButton(dlg, ID_MB_ALLE, ID_MB_FEH_LS, ID_MB_ALLE);
  mbNeuAnzeigen(dlg, ID_MB_ALLE);
}

void mbNeuAnzeigen(HWND dlg, int filter) {
  // The old selection ends before the lists are cleared, since its row number means nothing in the
  // new filling.
  mbRecordPositioniert = 1;
  gewaehlteZeile = -1;
  for (int id : kListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  eintragLeeren(dlg);
  mbTyp m{};
  char k[256] = {};
  // Starting at the highest time stamp and stepping backwards puts the newest entry in row 0.
  std::int16_t st = mbAufruf(B_GET_LAST, &m, k);
  while (st == 0) {
    if (zeigen(m, filter)) {
      // An entry is appended to all six lists or to none, which keeps the rows parallel; this
      // relies on lists that do not sort.
      anhaengen(dlg, ID_MB_EMPF, feldText(m.mbName));
      anhaengen(dlg, ID_MB_KDNR, feldText(m.mbKdNr));
      anhaengen(dlg, ID_MB_THEO, rechts(feldText(m.mbTheoMen), 10));
      anhaengen(dlg, ID_MB_TATS, rechts(feldText(m.mbTatsMen), 10));
      anhaengen(dlg, ID_MB_LSNR, feldText(m.mbLsNr));
      anhaengen(dlg, ID_MB_ZEIT, zeitText(m));
    }
    // Cleared so that nothing of the entry before can remain in the buffer.
    m = mbTyp{};
    st = mbAufruf(B_GET_PREVIOUS, &m, k);
  }
  // Status 9 is the end of the file, the normal way out of the loop and also the result for an
  // empty book.
  if (st != 9) btrvMelden(dlg, st, "mi_mb.c", mbF, "mbNeuAnzeigen");
}

void mbNeuAnzeigen1(HWND dlg) { mbNeuAnzeigen(dlg, filterAn(dlg)); }

void auswahlMbEintrag(HWND dlg, int liste) {
  // Reset first, so that each early return below leaves no entry current.
  mbRecordPositioniert = 1;
  gewaehlteZeile = -1;
  mbRecord = mbTyp{};
  // The row the user chose, in the list that was clicked; the other lists
  // of the group follow it.
  const LRESULT zeile = SendDlgItemMessage(dlg, liste, LB_GETCURSEL, 0, 0);
  eintragLeeren(dlg);
  if (zeile < 0) return;
  initListsNeu(dlg, kListen, 6, GetDlgItem(dlg, liste));
  char k[256] = {};
  // The key comes from the time list, whichever list was clicked.
  textInFeld(k, sizeof(mbZpTyp), zeilenText(dlg, ID_MB_ZEIT, static_cast<int>(zeile)).c_str());
  std::int16_t st = mbAufruf(B_GET_EQUAL, &mbRecord, k);
  if (st != 0) {
    btrvMelden(dlg, st, "mi_mb.c", mbF, "auswahlMbEintrag");
    mbRecord = mbTyp{};
    return;
  }
  for (const mbDumTyp& d : mbRecord.mbDum) {
    // An empty slot is skipped and does not end the search; name and share are added as a pair, so
    // both lists stay in step.
    if (d.mbDumName[0] == '\0') continue;
    anhaengen(dlg, ID_MB_DUENGER, feldText(d.mbDumName));
    anhaengen(dlg, ID_MB_ANTEIL, zahl2(d.mbDumMenge, 7));
  }
  SetDlgItemText(dlg, ID_MB_T_ZEIT, zeitText(mbRecord).c_str());
  SetDlgItemText(dlg, ID_MB_E_TATS, feldText(mbRecord.mbTatsMen).c_str());
  SetDlgItemText(dlg, ID_MB_E_LSNR, feldText(mbRecord.mbLsNr).c_str());
  SetDlgItemText(dlg, ID_MB_T_EMPF, feldText(mbRecord.mbName).c_str());
  SetDlgItemText(dlg, ID_MB_T_KDNR, feldText(mbRecord.mbKdNr).c_str());
  SetDlgItemText(dlg, ID_MB_T_THEO, feldText(mbRecord.mbTheoMen).c_str());
  SetDlgItemText(dlg, ID_MB_T_SCHLAG, feldText(mbRecord.mbSchlag).c_str());
  SetDlgItemText(dlg, ID_MB_T_KGHA, zahl2(mbRecord.mbKgProHa, 0).c_str());
  gewaehlteZeile = static_cast<int>(zeile);
  // Set last, when the record is read and the fields show it, because from here on saving and
  // deleting are allowed.
  mbRecordPositioniert = 0;
}

void sichMb(HWND dlg) {
  if (mbRecordPositioniert != 0) return;
  char tats[20] = {}, ls[20] = {};
  GetDlgItemText(dlg, ID_MB_E_TATS, tats, sizeof tats);
  GetDlgItemText(dlg, ID_MB_E_LSNR, ls, sizeof ls);
  // The actual quantity is summed by the billing: it is a number or empty.
  double menge = 0;
  // A text of spaces alone passes as empty: for three spaces both counts are 3 and zahlLesen is
  // not called.
  if (std::strspn(tats, " ") != std::strlen(tats) && !zahlLesen(tats, menge)) {
    MessageBox(dlg, "Bitte geben Sie die tatsächliche Menge als Zahl ein.", "Mischbuch",
               MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, ID_MB_E_TATS));
    return;
  }
  // The billing reads the quantity with a decimal point.
  commaToPoint(tats);
  textInFeld(mbRecord.mbTatsMen, tats);
  textInFeld(mbRecord.mbLsNr, ls);
  char k[256] = {};
  std::memcpy(k, &mbRecord.mbZpStr, sizeof(mbZpTyp));
  // The read gives the record manager the position that the update works on. It goes into a
  // separate buffer, because reading into mbRecord would overwrite the two values just typed.
  mbTyp gelesen{};
  // Updated is the entry of this time stamp, whatever was read since.
  std::int16_t st = mbAufruf(B_GET_EQUAL, &gelesen, k);
  if (st == 0) st = mbAufruf(B_UPDATE, &mbRecord, k);
  btrvMelden(dlg, st, "mi_mb.c", mbF, "sichMb");
  // The lists change only after a successful update. A row that no longer fits the filter stays
  // visible until the next refill.
  if (st != 0 || gewaehlteZeile < 0) return;
  ersetzen(dlg, ID_MB_TATS, gewaehlteZeile, rechts(tats, 10));
  ersetzen(dlg, ID_MB_LSNR, gewaehlteZeile, ls);
  SetDlgItemText(dlg, ID_MB_E_TATS, tats);
}

void loeschMb(HWND dlg) {
  if (mbRecordPositioniert != 0) return;
  // "No" is the default button, so pressing Enter by mistake deletes nothing.
  if (MessageBox(dlg, "Sie sind sicher, daß Sie den gewählten Eintrag löschen wollen?",
                 "Sicherheitsabfrage", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  char k[256] = {};
  std::memcpy(k, &mbRecord.mbZpStr, sizeof(mbZpTyp));
  mbTyp gelesen{};
  // Deleted is the chosen entry: it is read again by its time stamp first.
  std::int16_t st = mbAufruf(B_GET_EQUAL, &gelesen, k);
  if (st == 0) st = mbAufruf(B_DELETE, &gelesen, k);
  btrvMelden(dlg, st, "mi_mb.c", mbF, "loeschMb");
  // Refills with the current filter whatever the status was, and thereby drops the selection; a
  // caller of the dialog cannot take over the deleted entry.
  mbNeuAnzeigen1(dlg);
}

BOOL MI_MBMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initMbDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      // A list about to be painted makes the others of its group follow. The flag is off
      // meanwhile, so that colour messages raised by the alignment do not start it again.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCTL_COLOR) {
        enableCTL_COLOR = 0;
        initListsNeu(dlg, kListen, 6, LOWORD(lParam));
        initListsNeu(dlg, kDuengerListen, 2, LOWORD(lParam));
        enableCTL_COLOR = 1;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing by the window menu takes the same way out as the cancel command.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case ID_MB_ZEIT: case ID_MB_EMPF: case ID_MB_KDNR:
        case ID_MB_THEO: case ID_MB_TATS: case ID_MB_LSNR:
          if (HIWORD(lParam) == LBN_SELCHANGE) auswahlMbEintrag(dlg, id);
          return TRUE;
        case ID_MB_ALLE: case ID_MB_FEHLENDE: case ID_MB_FEH_TATS: case ID_MB_FEH_LS:
          CheckRadioButton(dlg, ID_MB_ALLE, ID_MB_FEH_LS, id);
          mbNeuAnzeigen(dlg, id);
          return TRUE;
        case ID_MB_SICHERN: sichMb(dlg); return TRUE;
        case ID_MB_LOESCHEN: loeschMb(dlg); return TRUE;
        case ID_MB_VOR: case ID_MB_ZURUECK: return TRUE;
        case ID_MB_ABRECHNEN:
          // A result of 0 grants access. After the billing the lists are read again under the same
          // filter.
          if (zugangsberechtigung(dlg) == 0) {
            aufrufMI_ABR(dlg);
            mbNeuAnzeigen1(dlg);
          }
          return TRUE;
        case ID_MB_HILFE: kornatHilfe(dlg, "Mischbuch"); return TRUE;
        case ID_MB_ENDE:
        case IDCANCEL:
          // The selection is left as it stands: ending the dialog with an entry current counts as
          // choosing it.
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}
