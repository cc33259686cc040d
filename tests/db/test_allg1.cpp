// The shared application library: data path, current directory, closing
// every file of the pool, freeing it, the support library's services by
// name, and its own sorted-position search.
#include "tests/db/db_helpers.h"

#include "common/allg1.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace dbtest {
namespace {

// Passes every message on to DefWindowProc, because the window is there only as the parent of the
// controls: the dialog-item calls under test need a window handle and an id.
LRESULT fensterProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// The module's globals on a fresh pool, and a window with controls.
class Allg : public Umgebung {
 protected:
  // The base runs first, as it sets up the installation that the later calls work in. The globals
  // outlive a single test, so each one used here is set again; a status or password flag left by
  // the test before would otherwise leak into this one.
  void SetUp() override {
    Umgebung::SetUp();
    // The module's pool is separate from the fixture's own: freeGlobVar releases this one, and the
    // base's TearDown closes the other. Each therefore needs its own memory from
    // initBtrvSpeicher1.
    spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(500), 3};
    textInFeld(datPfad, "dat\\");
    btrvStatus = 0;
    pwOk = 1;
    WNDCLASS wc{};
    wc.lpfnWndProc = fensterProc;
    wc.lpszClassName = "ALLGTEST";
    RegisterClass(&wc);
    fenster = CreateWindow("ALLGTEST", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, 0,
                           nullptr);
    ASSERT_NE(fenster, 0u);
  }
  // The reverse order of SetUp: the module's files are closed while the folder and the window
  // model still exist, since the base's TearDown resets the model and removes the folder.
  void TearDown() override {
    freeGlobVar(0);
    Umgebung::TearDown();
  }
  // For a child window the menu parameter carries the control's id, hence the cast.
  // SendDlgItemMessage and GetDlgItemText find the control by that number.
  HWND control(const char* klasse, int id, DWORD stil = 0) {
    return CreateWindow(klasse, "", WS_CHILD | stil, 0, 0, 100, 100, fenster,
                        static_cast<HMENU>(id), 0, nullptr);
  }
  // Replaces the rows and keeps the order given, because control() creates the list without a sort
  // style. The searches in descending lists depend on that.
  void zeilen(int id, const std::vector<std::string>& texte) {
    SendDlgItemMessage(fenster, id, LB_RESETCONTENT, 0, 0);
    for (const std::string& t : texte)
      SendDlgItemMessage(fenster, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
  }
  // The temporary stream truncates the old file and is closed at the end of the statement, so the
  // next call reads exactly this text.
  void winIni(const std::string& text) { std::ofstream(root / "win.ini") << text; }

  HWND fenster = 0;
};

TEST_F(Allg, DatenpfadAusWinIni) {
  struct Fall {
    std::string ini;
    std::string pfad;
    std::int16_t status;
  } faelle[] = {
      {"", "dat\\", 0},
      {"[btrieve]\npfadtk=daten\n", "daten\\", 0},
      {"[btrieve]\npfadtk=C:\\qv\\dat\\\n", "C:\\qv\\dat\\", 0},
      {"[btrieve]\npfadst=lab\n", "dat\\", 0},  // another program's key
      {"[btrieve]\npfadtk=" + std::string(254, 'a') + "\n", std::string(254, 'a') + "\\", 0},
      // One character more does not fit with its "\\": refused, never cut.
      {"[btrieve]\npfadtk=" + std::string(255, 'a') + "\n", "dat\\", ST_BAD_NAME},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.ini.substr(0, 40));
    winIni(fall.ini);
    qvwin::clearLogs();
    // A value that no case expects. Without it, the cases that end in "dat\\" would also pass if
    // the function left the path of the round before untouched.
    textInFeld(datPfad, "alt\\");
    EXPECT_EQ(sucheBtrPfad(0, "pfadtk"), fall.status);
    EXPECT_EQ(std::string(datPfad), fall.pfad);
    if (fall.status == 0) {
      EXPECT_TRUE(boxen().empty());
    } else {
      ASSERT_EQ(boxen().size(), 1u);
      EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
      // Only the context is compared, not the text that may stand before it.
      EXPECT_NE(boxen()[0].text.find("Modul: allg1\nDatei: pfadtk\nMethode: sucheBtrPfad"),
                std::string::npos);
    }
  }
}

TEST_F(Allg, SetzePfadWechseltLaufwerkUndVerzeichnis) {
  fs::create_directories(root / "ram" / "daten");
  // Maps drive E to the folder "ram" of the installation, so "E:\\daten\\" means root/ram/daten,
  // which has to exist before the change of directory.
  winIni("[drives]\nE=ram\n");
  struct Fall {
    const char* pfad;
    int ergebnis;
    int laufwerk;
  } faelle[] = {
      {"C:\\dat", 0, 3},
      {"E:\\daten\\", 0, 5},
      {"C:\\", 0, 3},
      {"dat", 0, 3},
      {"C:\\fehlt", 1, 3},
  };
  // The order of the cases matters: "dat" names no drive and is relative, so it relies on "C:\\"
  // just before it having selected drive 3 and its root. Drives count from 1 for A, which makes C
  // 3 and E 5.
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.pfad);
    qvwin::clearLogs();
    EXPECT_EQ(setzePfad(0, fall.pfad), fall.ergebnis);
    EXPECT_EQ(dosGetDrive(), fall.laufwerk);
    if (fall.ergebnis == 0) {
      EXPECT_TRUE(boxen().empty());
    } else {
      ASSERT_EQ(boxen().size(), 1u);
      EXPECT_EQ(boxen()[0].text, "Pfad nicht mehr gefunden.\nProgramm verlassen und neu starten!!!");
      EXPECT_EQ(boxen()[0].caption, "Fehler");
      // The mask 0xF0 keeps the icon bits of the flags, so the buttons chosen do not matter.
      EXPECT_EQ(boxen()[0].flags & 0xF0, MB_ICONSTOP);
    }
  }
  // Goes to a known folder again, so the check below does not depend on where the failing case
  // left the directory. fs::equivalent compares the folders themselves, not the spelling of their
  // paths.
  EXPECT_EQ(setzePfad(0, "C:\\dat"), 0);
  EXPECT_EQ(fs::equivalent(dosHostPath(dosGetCwd()), root / "dat"), true);
}

TEST_F(Allg, SchliesseAlleDateienSchliesstJedesObjektSoOftWieGeoeffnet) {
  // QVDBCALL opens the file once and the two bOpen1 calls raise the counter to 3, so one close
  // would not be enough.
  LPBTR dreimal = QVDBCALL(QVDB_LAGER, 0, nullptr, datPfad, &spM);
  ASSERT_EQ(bOpen1(dreimal), 0);
  ASSERT_EQ(bOpen1(dreimal), 0);
  ASSERT_EQ(dreimal->geoeffnet, 3);
  // An object whose counter says open but that the record manager never
  // opened: its close fails and is shown; the others are closed all the same.
  LPBTR kaputt = initBtrvFile(0, "DAT\\DEKLS.BTR", 58);
  kaputt->geoeffnet = 1;
  LPBTR einmal = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
  ASSERT_EQ(einmal->geoeffnet, 1);

  schliesseAlleDateien(0);
  EXPECT_EQ(dreimal->geoeffnet, 0);
  EXPECT_EQ(einmal->geoeffnet, 0);
  EXPECT_EQ(kaputt->geoeffnet, 0);
  // One box for the one bad object. It was created between the two good ones, so a loop that gave
  // up at the first failure would leave a counter above 0.
  ASSERT_EQ(boxen().size(), 1u);
  EXPECT_EQ(boxen()[0].caption, "Daten Fehler");
  EXPECT_NE(
      boxen()[0].text.find("Modul: kornat1\nDatei: dat\\dekls.btr\nMethode: schliessenAlleDateien"),
      std::string::npos);

  // Closed at the record manager too.
  char satz[30];
  // The length is read as the size of the caller's buffer, so it must match satz before the call.
  // Status 3 means that the file is not open.
  dreimal->DBufLen = sizeof satz;
  EXPECT_EQ(BTRV(B_GET_FIRST, dreimal, satz, dreimal->KeyBuf, 0), 3);
}

TEST_F(Allg, FreeGlobVarSchliesstUndGibtDenSpeicherFrei) {
  LPBTR f = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
  ASSERT_EQ(f->geoeffnet, 1);
  // Raises the counter to 2, so freeing has to close the file more than once.
  ASSERT_EQ(bOpen1(f), 0);
  freeGlobVar(0);
  EXPECT_EQ(spM.ersteDatei, nullptr);
  EXPECT_EQ(spM.letzteDatei, nullptr);
  EXPECT_EQ(spM.lpsp1, nullptr);
  EXPECT_TRUE(boxen().empty());
  // The file is closed: it can be opened and changed by another.
  RohDatei roh("dat\\ini.btr");
  ASSERT_EQ(roh.oeffnen(), 0);
  char satz[10] = {1, 0};
  EXPECT_EQ(roh.einfuegen(satz, sizeof satz), 0);
  // The pool's pointers are null by now. TearDown calls the function yet again, so it has to
  // accept an empty pool.
  freeGlobVar(0);  // a second time finds nothing to free
}

TEST_F(Allg, DienstePerNamen) {
  struct Zahl {
    double wert;
    int stellen;
    const char* text;
  } zahlen[] = {{12.3456, 2, "12.35"}, {0.05, 2, "0.05"}, {5, 0, "5"}, {-0.05, 2, "-0.05"}};
  for (const Zahl& z : zahlen) {
    char text[32] = {};
    DoubleToText(z.wert, text, z.stellen, sizeof text);
    EXPECT_EQ(std::string(text), z.text) << z.wert;
    FloatToText(static_cast<float>(z.wert), text, z.stellen, sizeof text);
    EXPECT_EQ(std::string(text), z.text) << z.wert;
  }
  char text[32] = {};
  // The 6 counts the places before the point, not the whole width: "12" is padded with four
  // blanks, then come the point and one decimal, eight characters in all. Likewise 2.25 with 3 and
  // 2 gives "  2.25" below.
  schreibeFloatInStr(12.5f, text, 6, 1, sizeof text);
  EXPECT_EQ(std::string(text), "    12.5");

  control("Edit", 10);
  // Input is accepted with a decimal comma, while the writing functions put out a point.
  SetDlgItemText(fenster, 10, "1,5");
  float f = 0;
  leseFloatAusControl(fenster, 10, &f);
  EXPECT_FLOAT_EQ(f, 1.5f);
  schreibeFloatInControl(fenster, 10, 2.25f, 3, 2);
  char inhalt[32] = {};
  GetDlgItemText(fenster, 10, inhalt, sizeof inhalt);
  EXPECT_EQ(std::string(inhalt), "  2.25");

  control("ListBox", 11);
  zeilen(11, {"3,75"});
  leseFloatAusControlL(fenster, 11, 0, &f);
  EXPECT_FLOAT_EQ(f, 3.75f);

  // A file object from the module's pool under the data path.
  LPBTR obj = initBtrvFile(0, "DAT\\DEKLN.BTR", 552);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(pfadVon(obj), "dat\\dekln.btr");
  EXPECT_EQ(obj->DBufLen, 552);
  EXPECT_EQ(spM.letzteDatei, obj);

  EXPECT_LT(copyFile("dat\\fehlt.btr", "dat\\kopie.btr"), 0);
  std::ofstream(root / "dat" / "weg.txt") << "x";
  EXPECT_EQ(loescheDatei(0, "dat\\weg.txt"), 0);
  EXPECT_FALSE(fs::exists(root / "dat" / "weg.txt"));

  // SetUp has set the flag to 1, so it is cleared first; otherwise neither the refusal nor the
  // effect of initPW would show.
  pwOk = 0;
  EXPECT_EQ(zugangsberechtigung(fenster), 0);
  initPW(0);
  EXPECT_EQ(pwOk, 1);
  EXPECT_TRUE(boxen().empty());
}

// ---- the sorted-position search ----

std::string gross(std::string s) {
  for (char& c : s) {
    // Where char is signed, 0xE4 would be negative and miss the range, hence the unsigned copy.
    // Small and capital letters lie 0x20 apart, as 0xE4 and 0xC4 do; 0xF7 is the division sign and
    // has no capital.
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = static_cast<char>(u - 0x20);
  }
  return s;
}

// The rows of [low, high) in order: the first not smaller than the text
// (flag 1) or greater (flag 0), high when none; richtung -1 turns the order.
int linear(const std::vector<std::string>& rows, const std::string& text, int flag, int low,
           int high, int richtung) {
  // Only the text is turned into capitals; the rows must hold capitals already.
  std::string t = gross(text);
  for (int r = low; r < high; ++r) {
    int c = std::strcmp(rows[static_cast<std::size_t>(r)].c_str(), t.c_str());
    // strcmp promises only a sign, so it is reduced to -1, 0 or 1 before the direction is applied.
    // In KUPFER, EISEN, EISEN, BOR with richtung -1, "EISEN" gives -1, 0, 0, 1: flag 1 stops at
    // row 1, flag 0 at row 3.
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    c *= richtung;
    if (flag == 1 ? c >= 0 : c > 0) return r;
  }
  return high;
}

TEST_F(Allg, SuchePositionFindetDieErsteZeileInBeideRichtungen) {
  control("ListBox", 20);
  const std::vector<std::string> auf = {"BOR", "EISEN", "EISEN", "KUPFER"};
  const std::vector<std::string> ab = {"KUPFER", "EISEN", "EISEN", "BOR"};
  struct Fall {
    const std::vector<std::string>* rows;
    int richtung;
    const char* text;
    int flag;
    int ergebnis;
  } faelle[] = {
      {&auf, 1, "Eisen", 1, 1}, {&auf, 1, "eisen", 0, 3}, {&auf, 1, "A", 1, 0},
      {&auf, 1, "Zink", 0, 4},  {&auf, 1, "CU", 1, 1},    {&ab, -1, "eisen", 1, 1},
      {&ab, -1, "EISEN", 0, 3}, {&ab, -1, "zink", 1, 0},  {&ab, -1, "A", 0, 4},
  };
  for (const Fall& fall : faelle) {
    zeilen(20, *fall.rows);
    // The range is half open, so 0 and 4 cover all four rows and a result of 4 means behind the
    // last one. "CU" is in no row and yields 1, the place between BOR and EISEN.
    EXPECT_EQ(suchePosition(fenster, 20, fall.text, LB_GETTEXT, fall.flag, 0, 4, fall.richtung),
              fall.ergebnis)
        << fall.text << " flag " << fall.flag << " richtung " << fall.richtung;
  }
}

TEST_F(Allg, SuchePositionStimmtMitDerLinearenSucheUeberein) {
  control("ListBox", 21);
  // A fixed seed and plain remainders instead of a library distribution give the same sequence
  // everywhere, so a failure can be repeated.
  std::mt19937 zufall(4711);
  // Five letters and words of at most three make equal rows and hits likely. The two bytes above
  // 0x7F expose a comparison that treats char as signed.
  const std::string zeichen = "ABE\xC4\xD6";
  auto wort = [&](bool klein) {
    std::string w;
    int n = 1 + static_cast<int>(zufall() % 3);
    for (int i = 0; i < n; ++i) {
      char c = zeichen[zufall() % zeichen.size()];
      // The exact reverse of gross() for these five letters: 0x41 becomes 0x61 and 0xC4 becomes
      // 0xE4.
      if (klein && zufall() % 2) c = static_cast<char>(static_cast<unsigned char>(c) + 0x20);
      w += c;
    }
    return w;
  };
  for (int runde = 0; runde < 200; ++runde) {
    int richtung = runde % 2 ? 1 : -1;
    std::vector<std::string> rows(zufall() % 12);
    for (std::string& r : rows) r = wort(false);
    // Compares as linear() does. The comparison must be strict, because std::sort requires that
    // equal rows are not ordered before each other.
    std::sort(rows.begin(), rows.end(), [&](const std::string& a, const std::string& b) {
      int c = std::strcmp(a.c_str(), b.c_str());
      return richtung > 0 ? c < 0 : c > 0;
    });
    zeilen(21, rows);
    int n = static_cast<int>(rows.size());
    for (int k = 0; k < 10; ++k) {
      // low runs from 0 to n and high from low to n, so empty ranges occur too, and there the
      // answer is high. The divisor n - low + 1 is at least 1.
      int low = n ? static_cast<int>(zufall() % (n + 1)) : 0;
      int high = low + static_cast<int>(zufall() % (n - low + 1));
      std::string text = wort(true);
      int flag = static_cast<int>(zufall() % 2);
      ASSERT_EQ(suchePosition(fenster, 21, text.c_str(), LB_GETTEXT, flag, low, high, richtung),
                linear(rows, text, flag, low, high, richtung))
          << "text " << text << " flag " << flag << " [" << low << ", " << high << ") richtung "
          << richtung;
    }
  }
}

TEST_F(Allg, SuchePositionInListenUeberZweiSpalten) {
  control("ListBox", 30);
  control("ListBox", 31);
  zeilen(30, {"A", "A", "B", "B", "C"});
  zeilen(31, {"1", "3", "2", "2", "1"});
  struct Fall {
    const char* a;
    const char* b;
    int flag;
    int ergebnis;
  } faelle[] = {
      {"b", "2", 1, 2}, {"B", "2", 0, 4}, {"a", "2", 1, 1}, {"A", "2", 0, 1},
      {"D", "1", 1, 5}, {"0", "1", 0, 0}, {"C", "0", 1, 4},
  };
  for (const Fall& fall : faelle) {
    // The lists are read as pairs, here A1, A3, B2, B2, C1, and the second column decides only
    // where the first is equal. "a", "2" falls between A1 and A3 and gives 1 with either flag;
    // "B", "2" with flag 0 passes both equal rows and gives 4.
    sortStructTyp s[2] = {{30, fall.a}, {31, fall.b}};
    EXPECT_EQ(suchePositionInListen(fenster, s, 2, fall.flag, 5, LB_GETTEXT, 1), fall.ergebnis)
        << fall.a << fall.b << " flag " << fall.flag;
  }
}

}  // namespace
}  // namespace dbtest
