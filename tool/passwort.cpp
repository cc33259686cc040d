// Access authorisation: the password and code word dialog 20300.
#include "platform/dos/dos.h"
#include "platform/win/resource.h"
#include "platform/win/win.h"
#include "tool/qv_tool.h"
#include "tool/zugangswort.h"

#include <cstring>
#include <string>

// Asks for a password and a code word and reports whether an operation may go ahead.
// zugangsberechtigung2 runs the modal dialog, whose procedure calls pruefen; that compares both
// words with the hashes in win.ini and leaves the outcome in pwOk, from where it returns to the
// caller's flag. qvSetzeZugang stores the hashes and has to prepare the words exactly as lowerWord
// does, or they would never match.
void qvToolRegisterResources();
HINSTANCE qvToolInstance();

namespace {

// 0 means granted, 1 not granted. The dialog procedure hands its result to zugangsberechtigung2
// through this variable.
std::int16_t pwOk = 1;

const char* const kSection = "QRTA";
const char* const kPasswortKey = "zugangPasswort";
const char* const kKennwortKey = "zugangKennwort";

std::string expected(const char* key) {
  char buf[256];
  GetProfileString(kSection, key, "", buf, sizeof buf);
  return buf;
}

std::string lowerWord(HWND dlg, int id) {
  // Room for 19 characters and the terminator; qvSetzeZugang cuts its words to the same 19.
  char buf[20] = {};
  GetDlgItemText(dlg, id, buf, sizeof buf);
  std::string s(buf);
  for (char& ch : s) {
    // Plain char may be signed, and the range tests need values up to 0xDE. The capital 0xC4
    // becomes 0xE4; 0xD7 is the multiplication sign and has no small form.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z')
      c = static_cast<unsigned char>(c + 32);
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7)  // ANSI capitals with accents
      c = static_cast<unsigned char>(c + 32);
    ch = static_cast<char>(c);
  }
  std::memset(buf, 0, sizeof buf);
  return s;
}

// Checks a word against its stored hash; a hash of the older form that
// matches is replaced by one of the current form.
bool wortRichtig(const std::string& wort, const char* key) {
  switch (qvzugang::pruefeWort(wort, expected(key))) {
    case qvzugang::Pruefung::richtig:
      return true;
    case qvzugang::Pruefung::richtigAlt: {
      const std::string neu = qvzugang::hashWort(wort);
      // The word was right, so the answer stays true even if the new hash cannot be made or
      // written; the older one then remains in use.
      if (!neu.empty()) WriteProfileString(kSection, key, neu.c_str());
      return true;
    }
    case qvzugang::Pruefung::falsch:
      break;
  }
  return false;
}

void pruefen(HWND dlg) {
  // Starts as not granted, so each early return leaves access refused. The code word is read only
  // after the password was right.
  pwOk = 1;
  std::string pw = lowerWord(dlg, 20304);
  if (!wortRichtig(pw, kPasswortKey)) {
    MessageBox(dlg, "Zugangsberechtigung wurde nicht erteilt,\nda Ihr Passwort ungültig ist.",
               "Zugangsberechtigung", MB_ICONSTOP | MB_OKCANCEL);
    return;
  }
  std::string kw = lowerWord(dlg, 20303);
  if (!wortRichtig(kw, kKennwortKey)) {
    MessageBox(dlg, "Zugangsberechtigung wurde nicht erteilt,\nda Ihr Benutzerkennwort ungültig ist.",
               "Zugangsberechtigung", MB_ICONSTOP | MB_OKCANCEL);
    return;
  }
  pwOk = 0;
  MessageBox(dlg, "Zugangsberechtigung wurde erteilt.", "Zugangsberechtigung",
             MB_ICONINFORMATION | MB_OKCANCEL);
}

// Centre over the owner's client area, never left of or above the screen.
void zentrieren(HWND dlg) {
  RECT rd{}, rc{};
  GetWindowRect(dlg, &rd);
  int w = rd.right - rd.left, h = rd.bottom - rd.top;
  HWND owner = GetParent(dlg);
  POINT origin{0, 0};
  if (owner) {
    GetClientRect(owner, &rc);
    ClientToScreen(owner, &origin);
  } else {
    // Without an owner the whole screen serves as the area, with its origin at 0, 0.
    rc = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  // An 800 by 600 client area at 100, 50 puts a 300 by 200 dialog at 350, 250.
  int x = origin.x + (rc.right - rc.left - w) / 2;
  int y = origin.y + (rc.bottom - rc.top - h) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  MoveWindow(dlg, x, y, w, h, TRUE);
}

}  // namespace

void helpKey(HWND w, const char* topic) {
  WinHelp(w, "qvtool.hlp", HELP_KEY, reinterpret_cast<std::uintptr_t>(topic));
}

BOOL PASSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      zentrieren(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case 20305:
        case IDCANCEL:
          // Cancelling and closing also run the check. The dialog ends after one attempt, and the
          // outcome is in pwOk, not in the value given to EndDialog.
          pruefen(dlg);
          EndDialog(dlg, 0);
          return TRUE;
        case 20306:
          helpKey(dlg, "Zugangsberechtigung");
          return TRUE;
      }
      break;
    case WM_CLOSE:
      pruefen(dlg);
      EndDialog(dlg, 0);
      return TRUE;
  }
  return FALSE;
}

int zugangsberechtigung2(HWND w, std::int16_t* pending) {
  if (!pending) return 1;
  // A flag of 0 means access was granted earlier, so no dialog appears.
  if (*pending == 0) return 0;
  pwOk = *pending;
  if (expected(kPasswortKey).empty() || expected(kKennwortKey).empty()) {
    // Not configured: nobody can be granted access.
    pwOk = 1;
  } else {
    qvToolRegisterResources();
    DLGPROC proc = MakeProcInstance(PASSMSGPROC, qvToolInstance());
    DialogBox(qvToolInstance(), MAKEINTRESOURCE(20300), w, proc);
    // DialogBox returns only when the dialog has ended, so the procedure instance is no longer
    // needed.
    FreeProcInstance(proc);
  }
  int result = 0;
  if (pwOk == 1) {
    MessageBox(w,
               "Sie können diese Operation nicht durchführen, da Ihre Zugangsberechtigung noch "
               "nicht erteilt ist.",
               "Zugangsberechtigung fehlt", MB_ICONSTOP | MB_OKCANCEL);
    result = 1;
  }
  *pending = pwOk;
  return result;
}

// Sets the two hashed words in win.ini; used by the set-up command.
bool qvSetzeZugang(const char* passwort, const char* kennwort) {
  if (!passwort || !kennwort || !*passwort || !*kennwort) return false;
  auto lower = [](std::string s) {
    for (char& ch : s) {
      unsigned char c = static_cast<unsigned char>(ch);
      if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) ch = static_cast<char>(c + 32);
    }
    return s.substr(0, 19);
  };
  // Both hashes are made before either is written, so a failure here leaves win.ini unchanged.
  const std::string p = qvzugang::hashWort(lower(passwort));
  const std::string k = qvzugang::hashWort(lower(kennwort));
  if (p.empty() || k.empty()) return false;
  return WriteProfileString(kSection, kPasswortKey, p.c_str()) &&
         WriteProfileString(kSection, kKennwortKey, k.c_str());
}
