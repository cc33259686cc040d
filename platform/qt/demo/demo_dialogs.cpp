// Demo dialogs of the view: fertilisers in three parallel lists with entry
// fields above them, and a small information dialog.
#include "platform/win/resource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Called at the end of each WM_INITDIALOG, when the controls are filled; with QV_SHOT set it
// arranges the picture and the closing of the dialog.
void demoDialogShown(HWND dlg);

namespace {

using namespace qvres;

enum : int {
  EdNr = 101, EdName = 102, EdPreis = 103,
  LbNr = 111, LbName = 112, LbPreis = 113,
  BtSichern = 201, BtLoeschen = 202, BtEnde = 203,
};

const DialogTemplate kDuengemittel{100, "Düngemittel", {20, 20, 300, 140}, {
    {Static, 91, "&Nr.", {8, 6, 34, 9}},
    {Static, 92, "&Bezeichnung", {46, 6, 130, 9}},
    {Static, 93, "&Preis DM/dt", {180, 6, 56, 9}},
    {Edit, EdNr, "", {8, 16, 34, 12}, ES_RIGHT},
    {Edit, EdName, "", {46, 16, 130, 12}},
    {Edit, EdPreis, "", {180, 16, 56, 12}, ES_RIGHT},
    {ListBox, LbNr, "", {8, 32, 34, 100}, 0, WS_VSCROLL},
    {ListBox, LbName, "", {46, 32, 130, 100}, 0, WS_VSCROLL},
    {ListBox, LbPreis, "", {180, 32, 56, 100}},
    {DefPushButton, BtSichern, "&Sichern", {244, 16, 50, 14}},
    {PushButton, BtLoeschen, "Lös&chen", {244, 34, 50, 14}},
    {PushButton, BtEnde, "&Ende", {244, 118, 50, 14}},
}};

const DialogTemplate kInfo{110, "Info über die Vorführung", {40, 40, 160, 80}, {
    {CenterText, 101, "Fenster und Listen", {10, 10, 140, 10}},
    {CenterText, 102, "Vers. 2.1", {10, 24, 140, 10}},
    {Icon, 103, "DEMO", {10, 36, 20, 20}},
    {DefPushButton, IDOK, "&OK", {55, 60, 50, 14}},
}};

// One fertiliser as it appears in the lists. The price is text with a decimal comma; nothing here
// calculates with it.
struct Row {
  const char* nr;
  const char* name;
  const char* preis;
};
const Row kRows[] = {
    {"1", "Kalkammonsalpeter 27 % N", "32,50"}, {"2", "Harnstoff 46 % N", "41,20"},
    {"3", "Ammonsulfatsalpeter 26 % N", "35,80"}, {"4", "Schwefels. Ammoniak 21 % N", "28,90"},
    {"5", "Triple-Superphosphat 46 %", "44,10"}, {"6", "Superphosphat 18 % P2O5", "24,60"},
    {"7", "Thomaskali 8+15", "27,40"}, {"8", "Kornkali 40 % K2O", "30,70"},
    {"9", "Kaliumsulfat 50 % K2O", "52,30"}, {"10", "Kieserit 25 % MgO", "26,10"},
    {"11", "Diammonphosphat 18+46", "48,90"}, {"12", "NPK 15+15+15", "39,50"},
    {"13", "Branntkalk 90 % CaO", "18,20"}, {"14", "Kohlensaurer Kalk 85", "9,80"},
    {"15", "Magnesiumkalk 60+25", "14,60"}, {"16", "Blaukorn 12+12+17+2", "46,70"},
    {"17", "Patentkali 30+10", "38,20"},
};

// The same index in both arrays is the same column: list kGroup[i] belongs to entry field
// kEdits[i]. rowToEdits and save rely on this, so change the two together.
const int kGroup[] = {LbNr, LbName, LbPreis};
const int kEdits[] = {EdNr, EdName, EdPreis};
// False while alignLists runs. Its messages can make the other lists repaint and send WM_CTLCOLOR
// themselves, which would start the alignment again from inside.
bool enableCtlColor = true;

// Puts every list of the group on the row and selection of `from`.
void alignLists(HWND dlg, HWND from) {
  LRESULT top = SendMessage(from, LB_GETTOPINDEX, 0, 0);
  LRESULT cur = SendMessage(from, LB_GETCURSEL, 0, 0);
  for (int id : kGroup) {
    HWND l = GetDlgItem(dlg, id);
    if (l == from) continue;
    // The selection goes first, because selecting a row can scroll the list; the top row set
    // afterwards has the last word. A list that already has the right selection is left alone, and
    // a source without a selection passes on -1, which clears the others.
    if (SendMessage(l, LB_GETCURSEL, 0, 0) != cur) SendMessage(l, LB_SETCURSEL, static_cast<WPARAM>(cur), 0);
    SendMessage(l, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
  }
}

// Copies one row into the entry fields; a negative row empties them, since buf then stays blank.
// LB_GETTEXT is not told the size of buf, so list entries must stay shorter than 128 bytes; the
// text limits set in WM_INITDIALOG hold typed ones to 30.
void rowToEdits(HWND dlg, int row) {
  for (int i = 0; i < 3; ++i) {
    char buf[128] = "";
    if (row >= 0) SendDlgItemMessage(dlg, kGroup[i], LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buf));
    SetDlgItemText(dlg, kEdits[i], buf);
  }
}

// Replaces the selected row, or appends a new one when nothing is selected. The name list alone
// decides which row that is, and all three lists must change at the same index or the columns no
// longer match.
void save(HWND dlg) {
  int row = static_cast<int>(SendDlgItemMessage(dlg, LbName, LB_GETCURSEL, 0, 0));
  for (int i = 0; i < 3; ++i) {
    char buf[128];
    GetDlgItemText(dlg, kEdits[i], buf, sizeof buf);
    if (row >= 0) {
      // The text of an entry is replaced by deleting it and inserting the new one at the same
      // index. This also works for the last row: deleting index 16 of 17 leaves 16 entries, and
      // inserting at 16 puts the new one at the end.
      SendDlgItemMessage(dlg, kGroup[i], LB_DELETESTRING, static_cast<WPARAM>(row), 0);
      SendDlgItemMessage(dlg, kGroup[i], LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buf));
    } else {
      SendDlgItemMessage(dlg, kGroup[i], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(buf));
    }
  }
  // An appended row is the last one: 17 rows become 18, and index 17 is selected. Deleting the old
  // entry dropped its selection, so a replaced row is selected again too.
  int at = row >= 0 ? row : static_cast<int>(SendDlgItemMessage(dlg, LbName, LB_GETCOUNT, 0, 0)) - 1;
  SendDlgItemMessage(dlg, LbName, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void remove(HWND dlg) {
  int row = static_cast<int>(SendDlgItemMessage(dlg, LbName, LB_GETCURSEL, 0, 0));
  if (row < 0) return;
  // The second button, No, is the default, and anything but Yes leaves the lists unchanged.
  if (MessageBox(dlg, "Sie sind sicher, daß Sie den gewählten Eintrag löschen wollen?", "Nachfrage",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  for (int id : kGroup) SendDlgItemMessage(dlg, id, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  rowToEdits(dlg, -1);
}

BOOL duengemittelProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const Row& r : kRows) {
        SendDlgItemMessage(dlg, LbNr, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.nr));
        SendDlgItemMessage(dlg, LbName, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.name));
        SendDlgItemMessage(dlg, LbPreis, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(r.preis));
      }
      SendDlgItemMessage(dlg, EdNr, EM_LIMITTEXT, 4, 0);
      SendDlgItemMessage(dlg, EdName, EM_LIMITTEXT, 30, 0);
      SendDlgItemMessage(dlg, EdPreis, EM_LIMITTEXT, 8, 0);
      // Index 13 is the fourteenth row, "Kohlensaurer Kalk 85". Selecting by message sends no
      // LBN_SELCHANGE, so the entry fields are filled by the call that follows.
      SendDlgItemMessage(dlg, LbName, LB_SETCURSEL, 13, 0);  // scrolls the lists down
      rowToEdits(dlg, 13);
      demoDialogShown(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      // A list asks for its colours whenever it is about to paint, so also after scrolling or a
      // new selection. That moment is used to bring the other two into line with it; FALSE then
      // leaves the colours at their defaults.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCtlColor) {
        enableCtlColor = false;
        alignLists(dlg, static_cast<HWND>(LOWORD(lParam)));
        enableCtlColor = true;
      }
      return FALSE;
    case WM_COMMAND:
      switch (wParam) {
        case LbNr:
        case LbName:
        case LbPreis:
          // The low word of lParam is the list that was clicked. Its row number serves for all
          // three columns, so it does not matter which list it was.
          if (HIWORD(lParam) == LBN_SELCHANGE)
            rowToEdits(dlg, static_cast<int>(SendMessage(static_cast<HWND>(LOWORD(lParam)), LB_GETCURSEL, 0, 0)));
          return TRUE;
        case BtSichern: save(dlg); return TRUE;
        case BtLoeschen: remove(dlg); return TRUE;
        case BtEnde:
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing goes through the same IDCANCEL branch as cancelling, so the dialog is ended in one
      // place.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
  }
  return FALSE;
}

// Any other template: shown until OK, cancel or the close box.
BOOL plainProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      demoDialogShown(dlg);
      return TRUE;
    case WM_COMMAND:
      // The button's number becomes the result of DialogBox; other commands are taken without
      // effect.
      if (wParam == IDOK || wParam == IDCANCEL) EndDialog(dlg, static_cast<int>(wParam));
      return TRUE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

// Has to run before a dialog is looked up or opened, as DemoWinMain does it.
void registerDemoDialogs(HINSTANCE inst) {
  qvRegisterDialog(inst, kDuengemittel);
  qvRegisterDialog(inst, kInfo);
  qvRegisterPicture(inst, Picture{0, "DEMO", "", "logo"});
}

int DemoWinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int) {
  registerDemoDialogs(inst);
  // Without an argument template 100 is shown. Text that is not a number gives 0 and normally ends
  // in the "no dialog" message below; "--list" is handled before the number is used.
  int id = cmdLine && *cmdLine ? std::atoi(cmdLine) : 100;
  if (cmdLine && std::strcmp(cmdLine, "--list") == 0) {
    for (auto& [module, t] : qvAllDialogs()) std::printf("%d  %s\n", t->id, t->caption.c_str());
    return 0;
  }
  const DialogTemplate* t = qvFindDialog(inst, MAKEINTRESOURCE(id));
  if (!t) {
    std::fprintf(stderr, "no dialog %d\n", id);
    return 1;
  }
  int r = DialogBox(inst, MAKEINTRESOURCE(id), 0, id == 100 ? duengemittelProc : plainProc);
  // Only a negative result, a dialog that could not be run, counts as a failure; which button
  // closed it makes no difference.
  return r < 0 ? 1 : 0;
}
