// Shared set-up of the print tests: a scratch installation with an empty
// data folder, the recording printer in win.ini, a pool of file objects, a
// window to own the boxes, and readers of what the printer recorded.
#pragma once
#include "db/qv_db.h"
#include "common/allg1.h"
#include "common/druck.h"
#include "platform/dos/dos.h"
#include "platform/gdi/recording.h"
#include "platform/rm/btrcall.h"
#include "platform/win/model.h"
#include "platform/win/win.h"
#include "tests/support/installation.h"
#include "tool/feldtext.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The file table is hidden in the shared library; so are the test's own types.
#pragma GCC visibility push(hidden)

namespace drucktest {

namespace fs = std::filesystem;

inline LRESULT fensterProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

// A text as the printer got it: position and the font's cell height.
struct Text {
  int x, y, hoehe;
  std::string text;
};

class Umgebung : public ::testing::Test {
 protected:
  void SetUp() override {
    root = qvtest::installationAnlegen("qvmix_");
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 3};
    textInFeld(datPfad, "dat\\");
    tabelle = fTyp{};
    drucker("Aufzeichnung,REC,NUL:");
    gdi::clearRecordedJobs();
    static bool registriert = false;
    if (!registriert) {
      WNDCLASS wc{};
      wc.lpfnWndProc = fensterProc;
      wc.lpszClassName = "PAPIERTEST";
      registriert = RegisterClass(&wc);
    }
    fenster = CreateWindow("PAPIERTEST", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, 0, 0, 0,
                           nullptr);
    tabelle.hWndMain = fenster;
    tabelle.prog = 3;
  }
  void TearDown() override {
    freeGlobVar(0);
    qvwin::resetModel();
    fs::remove_all(root);
  }

  // The device entry of win.ini; an empty entry means no printer.
  void drucker(const std::string& eintrag) {
    std::ofstream(root / "win.ini") << "[windows]\ndevice=" << eintrag << "\n";
  }

  // Child controls of the test window.
  HWND control(const char* klasse, int id, DWORD stil = 0) {
    return CreateWindow(klasse, "", WS_CHILD | stil, 0, 0, 100, 20, fenster,
                        static_cast<HMENU>(id), 0, nullptr);
  }
  void zeilen(int id, const std::vector<std::string>& texte) {
    SendDlgItemMessage(fenster, id, LB_RESETCONTENT, 0, 0);
    for (const std::string& t : texte)
      SendDlgItemMessage(fenster, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  }
  std::vector<std::string> zeilenVon(int id) {
    std::vector<std::string> r;
    LRESULT n = SendDlgItemMessage(fenster, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      char text[600] = {};
      SendDlgItemMessage(fenster, id, LB_GETTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
      r.emplace_back(text);
    }
    return r;
  }
  std::string textVon(int id) {
    char t[600] = {};
    GetDlgItemText(fenster, id, t, sizeof t);
    return t;
  }

  // A record written straight through a catalogue file.
  template <typename Satz>
  void einfuegen(std::int16_t code, LPBTR& objekt, const Satz& satz) {
    objekt = QVDBCALL(code, 0, objekt, datPfad, &spM);
    ASSERT_EQ(qvdbBtrvStatus(), 0);
    Satz s = satz;
    char k[256] = {};
    objekt->DBufLen = sizeof s;
    ASSERT_EQ(BTRV(B_INSERT, objekt, &s, k, 0), 0);
    bClose1(objekt);
  }


 public:
  static std::vector<gdi::RecordedJob> jobs() { return gdi::recordedJobs(); }
  // The texts of page p of the only job, in drawing order.
  static std::vector<Text> texte(const gdi::RecordedJob& job, std::size_t seite = 0) {
    std::vector<Text> r;
    if (seite >= job.pages.size()) return r;
    for (const gdi::Item& i : job.pages[seite].texts())
      r.push_back({i.x, i.y, i.box.bottom - i.box.top, i.text});
    return r;
  }
  static std::vector<gdi::Item> linien(const gdi::RecordedJob& job, std::size_t seite = 0) {
    if (seite >= job.pages.size()) return {};
    return job.pages[seite].lines();
  }
  // The first text that begins with `anfang`, or a text with y = -1.
  static Text finde(const std::vector<Text>& t, const std::string& anfang) {
    for (const Text& x : t)
      if (x.text.rfind(anfang, 0) == 0) return x;
    return {-1, -1, 0, ""};
  }
  static std::vector<Text> inZeile(const std::vector<Text>& t, int y) {
    std::vector<Text> r;
    for (const Text& x : t)
      if (x.y == y) r.push_back(x);
    return r;
  }
  static std::string alles(const std::vector<Text>& t) {
    std::string s;
    for (const Text& x : t) s += x.text + "\n";
    return s;
  }
  static const std::vector<qvwin::BoxEntry>& boxen() { return qvwin::boxLog(); }

 protected:
  fs::path root;
  fTyp tabelle{};
  HWND fenster = 0;
};

}  // namespace drucktest

#pragma GCC visibility pop
