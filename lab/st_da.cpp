// The file selection: the shown directory's subdirectories and drives in
// one list, its files in the combo box; the working directory of the
// program is the same afterwards as before.
#include "lab/st_da.h"

#include "lab/terrix.h"
#include "common/allg1.h"
#include "platform/dos/dos.h"

#include <cctype>
#include <cstring>

namespace {

// The state of the one selection in progress. It outlives the dialog, because datei(), pfad() and
// arbeitsVerzeichnis() answer from it afterwards; the next selection resets it, so two cannot run
// at once.
struct daZustandTyp {
  bool exportForm = false;
  std::string datei;           // the chosen file; empty: none
  std::string pfad;            // the shown directory, ending in "\\"
  std::string arbeit;          // the working directory at the start
  int anzeige = 0;
};
daZustandTyp da;

constexpr const char* kTitel = "Dateiauswahl";

std::string mitTrenner(std::string p) {
  if (p.empty() || p.back() != '\\') p += '\\';
  return p;
}

std::string gross(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// The length is asked first and the buffer gets one more character for the terminator. A negative
// length is the list's error answer and gives an empty text. The two messages are parameters
// because list box and combo box use different ones.
std::string listText(HWND dlg, int id, UINT getText, UINT getLen, int zeile) {
  const LRESULT n = SendDlgItemMessage(dlg, id, getLen, static_cast<WPARAM>(zeile), 0);
  if (n < 0) return {};
  std::string t(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dlg, id, getText, static_cast<WPARAM>(zeile),
                     reinterpret_cast<LPARAM>(t.data()));
  t.resize(std::strlen(t.c_str()));
  return t;
}

// Both lists of the directory `verzeichnis`; false (lists as they were)
// when it cannot be read.
bool fuellen(HWND dlg, const std::string& verzeichnis) {
  char muster[QV_PATH_LEN] = {};
  const std::string pfadMuster = mitTrenner(verzeichnis) + "*.*";
  // The pattern with its terminator has to fit the buffer; a longer path counts as unreadable and
  // the lists stay untouched.
  if (pfadMuster.size() >= sizeof muster) return false;
  std::strcpy(muster, pfadMuster.c_str());
  // DlgDirList also makes the directory of the pattern the current one. The two steps below depend
  // on this: the file list is filled with a bare "*.*", and the shown path is read back from the
  // working directory.
  if (!DlgDirList(dlg, muster, ID_DA_VERZEICHNISSE, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE))
    return false;
  char dateien[8] = "*.*";
  DlgDirListComboBox(dlg, dateien, ID_DA_DATEIEN, 0, DDL_READWRITE);
  // The export form names a file to be written: none is offered at the
  // start, so that "Ende" never replaces the first file of the directory.
  if (!da.exportForm) SendDlgItemMessage(dlg, ID_DA_DATEIEN, CB_SETCURSEL, 0, 0);
  da.pfad = mitTrenner(dosGetCwd());
  std::strncpy(stPath, da.pfad.c_str(), QV_PATH_LEN - 1);
  SetDlgItemText(dlg, ID_DA_VERZEICHNIS, gross(da.pfad).c_str());
  return true;
}

// A double click on the directory list.
void wechseln(HWND dlg) {
  const LRESULT zeile = SendDlgItemMessage(dlg, ID_DA_VERZEICHNISSE, LB_GETCURSEL, 0, 0);
  if (zeile < 0) return;
  const std::string t =
      listText(dlg, ID_DA_VERZEICHNISSE, LB_GETTEXT, LB_GETTEXTLEN, static_cast<int>(zeile));
  // The path is copied because a successful fuellen overwrites da.pfad, and it is needed to go
  // back when the new directory cannot be read.
  const std::string alt = da.pfad;
  std::string neu, verlassen;
  // Drives stand in the list as "[-c-]", directories as "[NAME]". The drive form is tested first
  // because it would also pass the directory test; "[-c-]" becomes "C:\".
  if (t.size() == 5 && t.compare(0, 2, "[-") == 0 && t.compare(3, 2, "-]") == 0) {
    neu = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(t[2])))) + ":\\";
  } else if (t == "[..]") {
    // The closing backslash is cut off before the last one is searched. "C:\A\B\" becomes
    // "C:\A\B", which leaves "B" and leads to "C:\A\". In a root, "C:" has no backslash left and
    // nothing happens.
    std::string p = alt.substr(0, alt.size() - 1);
    const std::size_t schnitt = p.find_last_of('\\');
    if (schnitt == std::string::npos) return;
    verlassen = p.substr(schnitt + 1);
    neu = p.substr(0, schnitt + 1);
  } else if (t.size() > 2 && t.front() == '[' && t.back() == ']') {
    neu = alt + t.substr(1, t.size() - 2) + "\\";
  } else {
    return;
  }
  // After a failure the old directory is listed again before the box appears, so that lists, path
  // and working directory belong together.
  if (!fuellen(dlg, neu)) {
    fuellen(dlg, alt);
    MessageBox(dlg, ("Das Verzeichnis " + neu + " kann nicht gelesen werden.").c_str(), kTitel,
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (verlassen.empty()) return;
  // On the way up, the directory just left is selected in its parent's list. Both sides are put in
  // capitals, since the list may spell the name differently from the path.
  const std::string gesucht = gross("[" + verlassen + "]");
  const LRESULT n = SendDlgItemMessage(dlg, ID_DA_VERZEICHNISSE, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i)
    if (gross(listText(dlg, ID_DA_VERZEICHNISSE, LB_GETTEXT, LB_GETTEXTLEN, i)) == gesucht) {
      SendDlgItemMessage(dlg, ID_DA_VERZEICHNISSE, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
      break;
    }
}

// The shown directory and the name in the combo box; false (with a box)
// when there is no name or the path does not fit.
bool nameNehmen(HWND dlg) {
  char text[QV_PATH_LEN] = {};
  GetDlgItemText(dlg, ID_DA_DATEIEN, text, sizeof text);
  std::string name = text;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (name.empty()) {
    MessageBox(dlg, "Bitte wählen Sie eine Datei.", kTitel, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The length is tested with the directory in front, as the finished path has to fit a buffer of
  // QV_PATH_LEN with its terminator.
  const std::string voll = mitTrenner(da.pfad) + name;
  if (voll.size() >= QV_PATH_LEN) {
    MessageBox(dlg, "Der Dateiname ist zu lang.", kTitel, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  da.datei = voll;
  da.anzeige = IsDlgButtonChecked(dlg, ID_DA_ANZEIGEN) == BST_CHECKED ? 1 : 0;
  return true;
}

bool ausfuehren(HWND owner, bool exportForm, std::string& datei, int& anzeige) {
  daRessourcen(hInst);
  da = daZustandTyp{};
  da.exportForm = exportForm;
  da.anzeige = anzeige;
  // Listing directories moves the working directory, so it is noted before the dialog and set
  // again after it, whichever way the dialog ended.
  da.arbeit = dosGetCwd();
  const int ergebnis = aufrufDialog(owner, DLG_DATEIAUSWAHL, DA_MSGPROC);
  setzePfad(owner, da.arbeit.c_str());
  // A selection in the combo box already fills da.datei, so a result other than 1 must clear it.
  // `anzeige` changes only when a file was chosen.
  if (ergebnis != 1) da.datei.clear();
  datei = da.datei;
  if (!datei.empty()) anzeige = da.anzeige;
  return !datei.empty();
}

}  // namespace

BOOL DA_MSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      // The import form has no "Ende" button: it is hidden and disabled, and a double click on a
      // file finishes the choice. The export form hides "Anzeigen" instead.
      if (da.exportForm) {
        ShowWindow(GetDlgItem(dlg, ID_DA_ANZEIGEN), SW_HIDE);
      } else {
        ShowWindow(GetDlgItem(dlg, ID_DA_ENDE), SW_HIDE);
        EnableWindow(GetDlgItem(dlg, ID_DA_ENDE), FALSE);
        CheckDlgButton(dlg, ID_DA_ANZEIGEN, da.anzeige != 0 ? BST_CHECKED : BST_UNCHECKED);
      }
      if (!fuellen(dlg, da.arbeit)) SetDlgItemText(dlg, ID_DA_VERZEICHNIS, gross(da.arbeit).c_str());
      return TRUE;
    case WM_CLOSE:
      // Closing the window goes through the cancel command, so that both ways clear the chosen
      // file.
      PostMessage(dlg, WM_COMMAND, ID_DA_ABBRUCH, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(lParam);
      switch (id) {
        case ID_DA_DATEIEN:
          if (code == CBN_SELCHANGE) {
            const LRESULT z = SendDlgItemMessage(dlg, ID_DA_DATEIEN, CB_GETCURSEL, 0, 0);
            if (z >= 0)
              da.datei = mitTrenner(da.pfad) +
                         listText(dlg, ID_DA_DATEIEN, CB_GETLBTEXT, CB_GETLBTEXTLEN, static_cast<int>(z));
          } else if (code == CBN_DBLCLK && !da.exportForm) {
            if (nameNehmen(dlg)) EndDialog(dlg, 1);
          }
          return TRUE;
        case ID_DA_VERZEICHNISSE:
          if (code == LBN_DBLCLK) wechseln(dlg);
          return TRUE;
        case IDOK:
        case ID_DA_ENDE:
          // In the import form this command does nothing. In the export form the dialog stays open
          // when nameNehmen has refused the name.
          if (da.exportForm && nameNehmen(dlg)) EndDialog(dlg, 1);
          return TRUE;
        case IDCANCEL:
        case ID_DA_ABBRUCH:
          da.datei.clear();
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

bool aufrufDA_IMP(HWND owner, std::string& datei, int& anzeige) {
  return ausfuehren(owner, false, datei, anzeige);
}

bool aufrufDA_EXP(HWND owner, std::string& datei) {
  int anzeige = 0;
  return ausfuehren(owner, true, datei, anzeige);
}

std::string datei(HWND) { return da.datei; }
std::string pfad(HWND) { return da.pfad; }
std::string arbeitsVerzeichnis(HWND) { return da.arbeit; }
