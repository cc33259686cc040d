// Two programs at once: each holds a different dialog of the library, and a
// command that one holds is refused in the other with the library's box. A
// program that dies with a dialog open leaves nothing held.
#include "tests/plandata/feldat_umgebung.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using feldattest::Umgebung;

class ZweiProgramme : public Umgebung {
 protected:
  // The other program: holds dialog `dialog` (command `befehl`) until told
  // to end it, or dies in it when `sterben`.
  pid_t anderesProgramm(std::int16_t befehl, int dialog, int ende, bool sterben) {
    if (::pipe(zuMir) != 0 || ::pipe(zuIhm) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    int fehler = 0;
    {
      qvwin::ScriptedUser user([&](const std::string&) { ++fehler; });
      user.onDialog(dialog, [&](qvwin::Dialog& d) {
        char c = 'j';
        (void)!::write(zuMir[1], &c, 1);
        if (sterben) ::pause();
        (void)!::read(zuIhm[0], &c, 1);
        d.click(ende);
      });
      DDCALL(0, befehl, &f1);
    }
    ::_exit(fehler);
  }
  void warten() {
    char c = 0;
    ASSERT_EQ(::read(zuMir[0], &c, 1), 1);
  }
  int beenden(pid_t pid) {
    char c = 'e';
    (void)!::write(zuIhm[1], &c, 1);
    int status = -1;
    ::waitpid(pid, &status, 0);
    return status;
  }
  int zuMir[2] = {-1, -1}, zuIhm[2] = {-1, -1};
};

TEST_F(ZweiProgramme, VerschiedeneDialogeJaDerselbeNein) {
  const pid_t anderes = anderesProgramm(4101, 3300, 3323, false);
  ASSERT_GT(anderes, 0);
  warten();
  qvwin::ScriptedUser user;
  user.answerBox(IDOK);
  DDCALL(0, 4101, &f1);  // held by the other: refused, nothing opened
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].caption, "Meldung");
  EXPECT_EQ(user.boxes()[0].text,
            "Diese Programmfunktion wird bereits\nin einem anderen Programm ausgeführt.\n");
  bool offen = false;
  user.onDialog(2700, [&](qvwin::Dialog& d) {
    offen = true;
    d.click(1);
  });
  DDCALL(0, 4200, &f1);  // another command runs
  EXPECT_TRUE(offen);
  EXPECT_EQ(beenden(anderes), 0);
  // Released when the other ended its dialog.
  bool wieder = false;
  user.onDialog(3300, [&](qvwin::Dialog& d) {
    wieder = true;
    d.click(3323);
  });
  DDCALL(0, 4101, &f1);
  EXPECT_TRUE(wieder);
  EXPECT_EQ(user.boxes().size(), 1u);
}

TEST_F(ZweiProgramme, EinAbgestuerztesProgrammHaeltNichts) {
  const pid_t anderes = anderesProgramm(4400, 3500, 141, true);
  ASSERT_GT(anderes, 0);
  warten();
  ::kill(anderes, SIGKILL);
  int status = 0;
  ::waitpid(anderes, &status, 0);
  qvwin::ScriptedUser user;
  bool offen = false;
  user.onDialog(3500, [&](qvwin::Dialog& d) {
    offen = true;
    d.click(141);
  });
  DDCALL(0, 4400, &f1);
  EXPECT_TRUE(offen);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(ZweiProgramme, BefehleAusserhalbDerTabelleUndEnde) {
  qvwin::ScriptedUser user;
  DDCALL(0, 4711, &f1);
  DDCALL(0, 2100, &f1);
  EXPECT_TRUE(user.boxes().empty());
  EXPECT_EQ(user.pendingDialogs(), 0u);
  // 1950 ends the caller: its window goes and the quit message is posted.
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "FELDATTEST";
  RegisterClass(&wc);
  HWND haupt = CreateWindow("FELDATTEST", "Hauptfenster", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0,
                            0, 0, nullptr);
  ASSERT_TRUE(IsWindow(haupt));
  DDCALL(haupt, 1950, &f1);
  EXPECT_FALSE(IsWindow(haupt));
  MSG m{};
  bool quit = false;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) quit |= m.message == WM_QUIT;
  EXPECT_TRUE(quit);
}

}  // namespace
