// The program shell that both programs share.
#include "common/schale.h"

#include "tool/qv_tool.h"

#include <cstring>

// Carries a program from start to end: class, main window, message loop, and the helpers for data
// pool, texts, menu, help and centring. schaleLauf registers the class, creates the window, calls
// the program's start function and then loops until WM_QUIT. That message comes from
// schaleFensterProc when the main window is closed, and its code becomes the result.
// schaleDatenAnlegen has to run before schaleText, which draws on the pool in the global spM.
int schaleKlasseAnmelden(HINSTANCE inst, const char* klasse, WNDPROCFN proc) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_BYTEALIGNWINDOW;
  wc.lpfnWndProc = proc;
  wc.hInstance = inst;
  wc.hIcon = LoadIcon(0, IDI_APPLICATION);
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = 0;  // the window colour
  wc.lpszMenuName = klasse;
  wc.lpszClassName = klasse;
  return RegisterClass(&wc) ? 0 : -1;
}

int schaleLauf(HINSTANCE inst, HINSTANCE prev, const schaleTyp& s, HWND& hauptFenster,
               HACCEL& tasten) {
  char text[128] = {};
  // With a previous instance the class is taken as registered already, so registration is skipped.
  if (prev == 0 && schaleKlasseAnmelden(inst, s.klasse, s.fensterProc) == -1) {
    LoadString(inst, 1, text, sizeof text);
    MessageBox(0, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  // The size follows the system font: a base unit of 8 gives 640 by 440 pixels. It is the restored
  // size, as the window is shown maximized.
  const int b = LOWORD(static_cast<std::uintptr_t>(GetDialogBaseUnits()));
  // CreateWindow sends messages before it returns, so the window procedure runs while hauptFenster
  // still has its old value.
  hauptFenster = CreateWindow(s.klasse, s.titel,
                              WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX |
                                  WS_MAXIMIZEBOX,
                              0, 0, 320 * b / 4, 440 * b / 8, 0, 0, inst, nullptr);
  if (hauptFenster == 0) {
    LoadString(inst, 2, text, sizeof text);
    MessageBox(0, text, nullptr, MB_OK | MB_ICONEXCLAMATION);
    UnregisterClass(s.klasse, inst);
    return 2;
  }
  ShowWindow(hauptFenster, SW_SHOWMAXIMIZED);
  s.start(hauptFenster);
  tasten = LoadAccelerators(inst, s.klasse);

  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    // A translated keystroke has already been sent as a command; dispatching it too would handle
    // it twice.
    if (!TranslateAccelerator(hauptFenster, tasten, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  UnregisterClass(s.klasse, inst);
  freeGlobVar(hauptFenster);
  return static_cast<int>(msg.wParam);
}

// Belongs once at the start: it replaces the pool pointer and empties the file chain without
// releasing what they held. Options already present in win.ini are kept.
void schaleDatenAnlegen(HWND w, const char* pfadSchluessel) {
  char optionen[128] = {};
  GetProfileString("btrieve", "options", "", optionen, sizeof optionen);
  if (optionen[0] == 0) WriteProfileString("btrieve", "options", "/m:64/f:96/p:4096/l:20");

  initErrSofort(0);
  sucheBtrPfad(w, pfadSchluessel);

  spM.lpsp1 = initBtrvSpeicher(w, 500);
  spM.ersteDatei = nullptr;
  spM.letzteDatei = nullptr;
}

// `laenge` must be at least 1 and `reserve` must hold that many bytes. A longer text is cut: with
// `laenge` 5, four characters and the terminator remain.
char* schaleText(HWND w, int laenge, char* reserve, const char* inhalt) {
  char* t = static_cast<char*>(allocSpeicher1(w, laenge, spM.lpsp1));
  if (t == nullptr) t = reserve;
  std::memset(t, 0, static_cast<std::size_t>(laenge));
  std::memcpy(t, inhalt, strnlen(inhalt, static_cast<std::size_t>(laenge) - 1));
  return t;
}

void schaleLernprogramm(HWND w, std::int16_t& eingefuegt, const char* lernProg, UINT befehl) {
  if (eingefuegt == 1) return;
  // Set before the search, so a missing tutorial is not looked for again.
  eingefuegt = 1;
  char pfad[256] = {};
  const UINT n = GetWindowsDirectory(pfad, 200);
  // A result of 200 or more is the size needed, not a path length; pfad is then unusable.
  if (n == 0 || n >= 200) return;
  std::size_t len = std::strlen(pfad);
  // A Windows folder that is a drive root already ends in a backslash.
  if (len > 0 && pfad[len - 1] != '\\') pfad[len++] = '\\';
  std::strncat(pfad, lernProg, sizeof pfad - len - 1);
  OFSTRUCT of{};
  HFILE f = OpenFile(pfad, &of, OF_READ);
  if (f == HFILE_ERROR) return;
  _lclose(f);
  InsertMenu(GetMenu(w), 3300, MF_BYCOMMAND | MF_STRING, befehl, "&Windows Lernprogramm");
  DrawMenuBar(w);
}

void stringInRect(HDC dc, const RECT& r, const char* text) {
  const int breite = r.right - r.left;
  const int hoehe = r.bottom - r.top;
  const int n = static_cast<int>(std::strlen(text));
  if (breite <= 0 || hoehe <= 0 || n == 0) return;
  // Start with the rectangle's height and shrink until the text fits.
  int h = hoehe;
  for (;;) {
    HFONT font = CreateFont(h, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN,
                            "Times New Roman");
    HGDIOBJ alt = SelectObject(dc, font);
    SIZE s{};
    GetTextExtentPoint(dc, text, n, &s);
    // Height 4 is the floor: there the text is written even if too wide, which guarantees that the
    // loop ends.
    const bool passt = s.cx <= breite || h <= 4;
    if (passt) TextOut(dc, r.left, r.top, text, n);
    // The font must be out of the device context before it can be deleted.
    SelectObject(dc, alt);
    DeleteObject(font);
    if (passt) return;
    // Scales by the overshoot: height 40 with text 200 wide in 100 gives 20. If rounding brings no
    // decrease, one pixel less keeps the loop moving. s.cx is above breite here, so it is not 0.
    const int neu = static_cast<int>(static_cast<long long>(h) * breite / s.cx);
    h = neu < h ? neu : h - 1;
    if (h < 4) h = 4;
  }
}

POINT schaleMitte(HWND haupt) {
  RECT r{};
  GetClientRect(haupt, &r);
  POINT p{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
  ClientToScreen(haupt, &p);
  return p;
}

void schaleMittig(HWND haupt, HWND w, int dy) {
  RECT r{};
  GetWindowRect(w, &r);
  const int breite = r.right - r.left, hoehe = r.bottom - r.top;
  const POINT m = schaleMitte(haupt);
  // Centre 512,384 with a 300 by 200 window and dy 10 gives the corner 362,294. These are screen
  // coordinates, so `w` must not be a child window.
  MoveWindow(w, m.x - breite / 2, m.y - hoehe / 2 + dy, breite, hoehe, TRUE);
}

LRESULT schaleFensterProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam, HWND haupt,
                          void (*malen)(HWND w, HDC dc)) {
  switch (msg) {
    case WM_CREATE:
    case WM_MOVE:
    case WM_SIZE:
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(w, &ps);
      SetBkMode(dc, TRANSPARENT);
      malen(w, dc);
      EndPaint(w, &ps);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(w);
      // The quit message hangs on WM_CLOSE, not WM_DESTROY: destroying the main window in another
      // way does not end the loop.
      if (w == haupt) PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(w, msg, wParam, lParam);
  }
}

int schaleDialog(HINSTANCE inst, HWND owner, int dialogId, DLGPROC proc) {
  // The instance thunk must live until the modal DialogBox returns.
  FARPROC p = MakeProcInstance(proc, inst);
  const int ergebnis = DialogBox(inst, MAKEINTRESOURCE(dialogId), owner, p);
  FreeProcInstance(p);
  return ergebnis;
}

void schaleHilfe(HWND w, const char* datei, char*& text, char* reserve, int laenge,
                 const char* schluessel) {
  // `text` is a reference, so the caller's pointer stays on `reserve` afterwards; `reserve` needs
  // `laenge` bytes.
  if (text == nullptr) text = reserve;
  std::memset(text, 0, static_cast<std::size_t>(laenge));
  std::strncpy(text, schluessel, static_cast<std::size_t>(laenge) - 1);
  WinHelp(w, datei != nullptr ? datei : "KORNAT.HLP", HELP_KEY,
          reinterpret_cast<std::uintptr_t>(text));
}

std::string schaleDatenOrdner(const char* schluessel) {
  char pfad[256] = {};
  GetProfileString("btrieve", schluessel, "dat", pfad, sizeof pfad);
  // The default above covers only a missing key; an entry present but empty needs this second
  // fallback.
  std::string dat = pfad[0] != 0 ? pfad : "dat";
  while (dat.size() > 1 && dat.back() == '\\') dat.pop_back();
  return dat;
}
