// Access authorisation through the scripted user.
#include "platform/dos/dos.h"
#include "tests/support/scripted_user.h"
#include "tool/qv_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using qvwin::Dialog;

namespace {

// Runs the access dialog through a scripted user and checks three things: the return value of
// zugangsberechtigung2, the flag passed to it by pointer, and the message boxes that follow. A
// test first stores the words, through qvSetzeZugang, WriteProfileString or the set-up script,
// then queues a dialog handler, and then makes the call that runs it. Words and hashes live in
// win.ini under a DOS root made for that one test, so nothing stored by one test reaches the next.
// Within a test the box log keeps growing until clearLog is called.
const char* const kErteilt = "Zugangsberechtigung wurde erteilt.";
const char* const kPasswortFalsch =
    "Zugangsberechtigung wurde nicht erteilt,\nda Ihr Passwort ungültig ist.";
const char* const kKennwortFalsch =
    "Zugangsberechtigung wurde nicht erteilt,\nda Ihr Benutzerkennwort ungültig ist.";
// Follows the specific message after a failed entry, and appears alone when no words are stored at
// all.
const char* const kFehlt =
    "Sie können diese Operation nicht durchführen, da Ihre Zugangsberechtigung noch nicht "
    "erteilt ist.";

class Zugang : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    root = fs::temp_directory_path() / ("zugang_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run may have left a directory under the same name; its win.ini would supply words
    // to tests that expect none.
    fs::remove_all(root);
    fs::create_directories(root);
    dosSetRoot(root.string());
  }
  void TearDown() override { fs::remove_all(root); }

  // Keeps the order of appearance, so comparing the whole vector checks both which boxes came and
  // in what sequence.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> t;
    for (const auto& b : user.boxes()) t.push_back(b.text);
    return t;
  }

  fs::path root;
  qvwin::ScriptedUser user;
};

}  // namespace

TEST_F(Zugang, WordsAreStoredAsSaltedHashesOnly) {
  ASSERT_TRUE(qvSetzeZugang("Kali", "Harn"));
  std::ifstream in(root / "win.ini");
  std::string ini((std::istreambuf_iterator<char>(in)), {});
  // Both spellings are searched because the check ignores case, so the word could have been stored
  // in either form.
  EXPECT_EQ(ini.find("kali"), std::string::npos);
  EXPECT_EQ(ini.find("Kali"), std::string::npos);
  EXPECT_NE(ini.find("zugangPasswort=$argon2id$"), std::string::npos);
  // The same word set twice gets a new salt.
  std::string first = ini;
  ASSERT_TRUE(qvSetzeZugang("Kali", "Harn"));
  std::ifstream in2(root / "win.ini");
  std::string again((std::istreambuf_iterator<char>(in2)), {});
  // Both calls store the same two words, so a difference between the files must come from the
  // salts.
  EXPECT_NE(first, again);
}

TEST_F(Zugang, EntryAndItsOutcomes) {
  ASSERT_TRUE(qvSetzeZugang("kali", "harn"));
  // The "wrong password only" row has both words wrong, yet it expects just the password message:
  // the password is judged first and the code word is not reported.
  struct Case {
    const char* name;
    const char* passwort;
    const char* kennwort;
    int how;  // 0 "&Ende", 1 close box, 2 Escape
    int result;
    std::vector<std::string> boxes;
  } cases[] = {
      {"upper case accepted", "KALI", "HaRn", 0, 0, {kErteilt}},
      {"close box checks", "kali", "harn", 1, 0, {kErteilt}},
      {"escape checks", "kali", "harn", 2, 0, {kErteilt}},
      {"wrong password only", "kalk", "wrong", 0, 1, {kPasswortFalsch, kFehlt}},
      {"wrong code word", "kali", "harm", 0, 1, {kKennwortFalsch, kFehlt}},
      {"empty fields by close box", "", "", 1, 1, {kPasswortFalsch, kFehlt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes of the previous case would otherwise be counted again by boxTexts.
    user.clearLog();
    // Starting from 1 makes the dialog appear in each case, although earlier cases were granted,
    // and lets a 0 afterwards prove that the call wrote it.
    std::int16_t pending = 1;
    // Capturing c by reference works because the handler runs inside the call below, while the
    // loop variable is still alive.
    user.onDialog(20300, [&](Dialog& d) {
      EXPECT_EQ(d.caption(), "Zugangsberechtigung");
      EXPECT_EQ(d.text(101), "Passwort:");
      EXPECT_EQ(d.text(102), "Benutzerkennwort:");
      d.type(20304, c.passwort);
      d.type(20303, c.kennwort);
      if (c.how == 0)
        d.click(20305);
      else if (c.how == 1)
        d.close();
      else
        d.escape();
    });
    EXPECT_EQ(zugangsberechtigung2(0, &pending), c.result);
    EXPECT_EQ(pending, c.result);
    EXPECT_EQ(boxTexts(), c.boxes);
    for (const auto& b : user.boxes()) {
      EXPECT_TRUE(b.caption == "Zugangsberechtigung" || b.caption == "Zugangsberechtigung fehlt");
      // The low four bits hold the button set; the mask drops icon and default-button bits.
      EXPECT_EQ(b.flags & 0xF, static_cast<UINT>(MB_OKCANCEL));
    }
  }
}

// The grant is carried by pending: the first call sets it to 0, and the later calls receive that 0
// and skip the dialog.
TEST_F(Zugang, OnceGrantedNoFurtherDialogInThatRun) {
  ASSERT_TRUE(qvSetzeZugang("kali", "harn"));
  std::int16_t pending = 1;
  user.onDialog(20300, [](Dialog& d) {
    d.type(20304, "kali");
    d.type(20303, "harn");
    d.click(20305);
  });
  ASSERT_EQ(zugangsberechtigung2(0, &pending), 0);
  // Removes the box of the successful entry, so that the final check sees just what the repeated
  // calls show.
  user.clearLog();
  // No handler is queued: a second dialog would be a failure of the scripted user.
  EXPECT_EQ(zugangsberechtigung2(0, &pending), 0);
  EXPECT_EQ(zugangsberechtigung2(0, &pending), 0);
  EXPECT_TRUE(user.boxes().empty());
}

TEST_F(Zugang, HelpOpensTheLibraryHelpFile) {
  ASSERT_TRUE(qvSetzeZugang("kali", "harn"));
  std::int16_t pending = 1;
  user.onDialog(20300, [](Dialog& d) {
    // Help comes before the words are typed, which also shows that the dialog stays open and
    // usable after it.
    d.click(20306);
    d.type(20304, "kali");
    d.type(20303, "harn");
    d.enter();
  });
  EXPECT_EQ(zugangsberechtigung2(0, &pending), 0);
  ASSERT_EQ(user.helps().size(), 1u);
  EXPECT_EQ(user.helps()[0].file, "qvtool.hlp");
  EXPECT_EQ(user.helps()[0].command, static_cast<UINT>(HELP_KEY));
  EXPECT_EQ(user.helps()[0].key, "Zugangsberechtigung");
}

// No handler is queued because no dialog may appear: the fresh root holds no words to compare
// with, so the refusal comes at once.
TEST_F(Zugang, WithoutConfiguredWordsRefused) {
  std::int16_t pending = 1;
  EXPECT_EQ(zugangsberechtigung2(0, &pending), 1);
  EXPECT_EQ(pending, 1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kFehlt});
  EXPECT_EQ(user.boxes()[0].caption, "Zugangsberechtigung fehlt");
}

namespace {

// Hashes of "kali" and "harn" in the older salted SHA-256 form.
const char* const kAltKali =
    "sha256:20000:00112233445566778899aabbccddeeff:"
    "924cad08d57e4abab49830fd6177d17a79b4113f10afd68933b0df5dd69987bf";
const char* const kAltHarn =
    "sha256:20000:ffeeddccbbaa99887766554433221100:"
    "2659a1a9b8446bacfe6d75dc10ed4b9423c05fa063c3eb81e2a6457bd5fe7f4a";

std::string gespeichert(const char* key) {
  char buf[256] = {};
  // The empty default makes a missing key read as "", which matches neither the new prefix nor an
  // old hash.
  GetProfileString("QRTA", key, "", buf, sizeof buf);
  return buf;
}

}  // namespace

// The rows build on each other and must stay in this order: each one starts from the hashes the
// previous one left behind.
TEST_F(Zugang, OlderHashesAreAcceptedOnceAndStoredAnew) {
  ASSERT_TRUE(WriteProfileString("QRTA", "zugangPasswort", kAltKali));
  ASSERT_TRUE(WriteProfileString("QRTA", "zugangKennwort", kAltHarn));
  struct Case {
    const char* name;
    const char* passwort;
    const char* kennwort;
    int result;
    bool passwortNeu, kennwortNeu;
  } cases[] = {
      // A wrong password changes nothing.
      {"wrong password", "kalk", "harn", 1, false, false},
      // The right password is stored anew even when the code word is wrong.
      {"wrong code word", "kali", "harm", 1, true, false},
      {"both right", "KALI", "harn", 0, true, true},
      // From now on the words are checked against the new hashes.
      {"right again", "kali", "harn", 0, true, true},
      {"wrong after the change", "kali", "harm", 1, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::int16_t pending = 1;
    user.onDialog(20300, [&](Dialog& d) {
      d.type(20304, c.passwort);
      d.type(20303, c.kennwort);
      d.click(20305);
    });
    EXPECT_EQ(zugangsberechtigung2(0, &pending), c.result);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(gespeichert("zugangPasswort").rfind("$argon2id$", 0) == 0, c.passwortNeu);
    EXPECT_EQ(gespeichert("zugangKennwort").rfind("$argon2id$", 0) == 0, c.kennwortNeu);
    if (!c.passwortNeu) {
      EXPECT_EQ(gespeichert("zugangPasswort"), kAltKali);
    }
    if (!c.kennwortNeu) {
      EXPECT_EQ(gespeichert("zugangKennwort"), kAltHarn);
    }
  }
}

TEST_F(Zugang, DamagedOrUnknownStoredFormsRefuse) {
  // The entry "kali" equals the typed password, yet it must be refused: a stored plain word does
  // not count as a hash.
  for (const char* s : {"sha256:x:00:00", "sha256:20000:0011:abcd", "kali", "$argon2id$kaputt",
                        "sha256:0:00112233445566778899aabbccddeeff:00"}) {
    SCOPED_TRACE(s);
    ASSERT_TRUE(WriteProfileString("QRTA", "zugangPasswort", s));
    // The code word is valid and typed correctly, so the refusal can come from the password entry
    // alone.
    ASSERT_TRUE(WriteProfileString("QRTA", "zugangKennwort", kAltHarn));
    std::int16_t pending = 1;
    user.onDialog(20300, [&](Dialog& d) {
      d.type(20304, "kali");
      d.type(20303, "harn");
      d.click(20305);
    });
    EXPECT_EQ(zugangsberechtigung2(0, &pending), 1);
    // A failed check must not replace the stored text, even when that text is unusable.
    EXPECT_EQ(gespeichert("zugangPasswort"), s);
  }
}

// The set-up command of the README, as a user runs it: the words go in on
// standard input and open the dialog afterwards.
TEST_F(Zugang, SetUpCommandRoundTrip) {
  // QV_HOME points the script at this test's root, so it writes the win.ini that the dialog reads
  // later. The pipeline's exit status is that of the script, its last command.
  const std::string cmd = "printf 'Kali\\nHarn\\n' | QV_HOME='" + root.string() +
                          "' QV_BUILD_DIR='" QV_BUILD_DIR "' bash '" QV_SOURCE_DIR
                          "/scripts/zugang.sh' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(root / "win.ini");
  std::string ini((std::istreambuf_iterator<char>(in)), {});
  // Leaving out the first letter catches "Kali" and "kali" with one search.
  EXPECT_EQ(ini.find("ali"), std::string::npos);
  std::int16_t pending = 1;
  user.onDialog(20300, [](Dialog& d) {
    d.type(20304, "kali");
    d.type(20303, "HARN");
    d.click(20305);
  });
  EXPECT_EQ(zugangsberechtigung2(0, &pending), 0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{kErteilt});
}
