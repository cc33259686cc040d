/*
 * Runs the DOS-style path, file, profile, memory and code page calls against real files on the
 * host. Tests on the fixture work in a directory of their own, which dosSetRoot turns into drive
 * C:, and the win.ini inside it both maps further drive letters and stores the profile strings.
 * Tests therefore write win.ini or create host files first, go through the DOS call, and then
 * often read the host file directly, so that a mistake shared by a reading and a writing call
 * still shows.
 */
#include "platform/dos/dos.h"
#include "tests/rm/small_disk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

class DosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side apart, and the test name keeps the
    // tests of one process apart.
    root = fs::temp_directory_path() / ("dos_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and its process id can come round again, so an
    // old directory is cleared before use.
    fs::remove_all(root);
    fs::create_directories(root);
    dosSetRoot(root.string());
  }
  void TearDown() override { fs::remove_all(root); }
  // The unnamed stream is closed at the end of the statement, so the text is on disk before the
  // next call reads it. Any earlier win.ini is overwritten.
  void writeIni(const std::string& text) { std::ofstream(root / "win.ini") << text; }
  fs::path root;
};

TEST_F(DosTest, MapsDosPathsToTheHost) {
  fs::create_directories(root / "dat");
  fs::create_directories(root / "ram");
  // A relative target such as ram counts from the root, an absolute one is taken as it stands. F:
  // shows that the target need not exist for a path to be mapped.
  writeIni("[drives]\nE=ram\nF=/nonexistent-qv\n");
  // An empty host means that no path may come back. Parts that exist take their spelling from the
  // disk and the rest keep the caller's: DAT\DEKLN.BTR becomes dat/DEKLN.BTR, because only the
  // folder is there.
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"dat\\dekln.btr", (root / "dat/dekln.btr").string()},
      {"DAT\\DEKLN.BTR", (root / "dat/DEKLN.BTR").string()},  // folder found without regard to case
      {"C:\\dat\\x.btr", (root / "dat/x.btr").string()},
      {"c:dat\\x.btr", (root / "dat/x.btr").string()},
      {"dat\\..\\x.btr", (root / "x.btr").string()},
      {"E:\\x.btr", (root / "ram/x.btr").string()},
      {"e:\\sub\\y", (root / "ram/sub/y").string()},
      {"F:\\x", "/nonexistent-qv/x"},
      {"G:\\x.btr", ""},  // unknown drive
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(dosHostPath(c.dos), c.host) << c.dos;
}

TEST_F(DosTest, FindsExistingNamesWithoutRegardToCase) {
  fs::create_directories(root / "DAT");
  std::ofstream(root / "DAT" / "Ini.Btr") << "x";
  EXPECT_EQ(dosHostPath("dat\\ini.btr"), (root / "DAT/Ini.Btr").string());
  EXPECT_TRUE(dosExists("dat\\INI.BTR"));
  // One byte was written, so the length is 1; a missing file gives -1, which no real file, not
  // even an empty one, can have.
  EXPECT_EQ(dosFileLength("dat\\ini.btr"), 1);
  EXPECT_EQ(dosFileLength("dat\\none.btr"), -1);
}

TEST_F(DosTest, CurrentDirectoryGovernsRelativePaths) {
  fs::create_directories(root / "dat" / "sub");
  EXPECT_EQ(dosGetCwd(), "C:\\");
  ASSERT_TRUE(dosSetCwd("dat"));
  EXPECT_EQ(dosGetCwd(), "C:\\dat");
  EXPECT_EQ(dosHostPath("x.btr"), (root / "dat/x.btr").string());
  // A leading backslash starts at the root of the drive, so the current directory dat does not
  // appear in the result.
  EXPECT_EQ(dosHostPath("\\x.btr"), (root / "x.btr").string());
  EXPECT_FALSE(dosSetCwd("missing"));
  // The failed change above must leave the former directory in force.
  EXPECT_EQ(dosGetCwd(), "C:\\dat");
  // Drives are counted from A: as 1, which makes C: 3 and E: 5.
  EXPECT_EQ(dosGetDrive(), 3);
  EXPECT_FALSE(dosSetDrive(5));  // E: is not mapped
}

TEST_F(DosTest, ProfileStringsRoundTripThroughARealFile) {
  char buf[128];
  // There is no win.ini yet, so the default is copied. The result counts the characters without
  // the terminator, 3 for def.
  EXPECT_EQ(GetProfileString("btrieve", "options", "def", buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "def");
  ASSERT_TRUE(WriteProfileString("btrieve", "options", "/m:64/f:96/p:4096/l:20"));
  ASSERT_TRUE(WriteProfileString("windows", "device", "PDF,PDF,C:\\DRUCK"));
  // The section is spelled differently here but must join the existing [btrieve], which the order
  // checks on the file text below rely on.
  ASSERT_TRUE(WriteProfileString("BTRIEVE", "pfadtk", "dat"));
  EXPECT_GT(GetProfileString("Btrieve", "OPTIONS", "", buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "/m:64/f:96/p:4096/l:20");
  GetProfileString("windows", "device", ",,,", buf, sizeof buf);
  EXPECT_STREQ(buf, "PDF,PDF,C:\\DRUCK");
  // Replacing keeps one entry; the file is plain text another program can read.
  ASSERT_TRUE(WriteProfileString("btrieve", "pfadtk", "daten"));
  std::ifstream in(root / "win.ini");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // The line end belongs to the search: without it, pfadtk=dat would also be found at the start of
  // pfadtk=daten.
  EXPECT_EQ(all.find("pfadtk=dat\n"), std::string::npos);
  EXPECT_NE(all.find("pfadtk=daten\n"), std::string::npos);
  // [windows] was already in the file when pfadtk was first written, so the key has to be inserted
  // in the middle, at its own section, and not appended at the end.
  EXPECT_LT(all.find("[btrieve]"), all.find("pfadtk=daten"));
  EXPECT_LT(all.find("pfadtk=daten"), all.find("[windows]"));
  // Truncated to the buffer, always terminated.
  EXPECT_EQ(GetProfileString("btrieve", "options", "", buf, 5), 4);
  EXPECT_STREQ(buf, "/m:6");
  // Deleting a key, listing keys.
  ASSERT_TRUE(WriteProfileString("btrieve", "pfadtk", nullptr));
  EXPECT_EQ(GetProfileString("btrieve", "pfadtk", "gone", buf, sizeof buf), 4);
  // A null key lists the key names, each with its own terminator. With pfadtk deleted only options
  // is left: 7 letters and a zero make 8, so the string is built by count, not up to the first
  // zero.
  int n = GetProfileString("btrieve", nullptr, "", buf, sizeof buf);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(n)), std::string("options\0", 8));
  EXPECT_EQ(GetProfileInt("none", "x", 7), 7u);
}

// An entry is one line of the file. A line break in the section, key or value would add lines that
// read back as entries of their own; the first case would give drive C: a new target.
TEST_F(DosTest, ProfileEntriesWithALineBreakAreRefused) {
  writeIni("[drives]\nE=ram\n");
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"btrieve", "pfadtk", "dat\n[drives]\nC=/"},
      {"btrieve", "pfadtk", "dat\r\nE=/"},
      {"btrieve", "pfadtk\nE", "/"},
      {"btrieve]\n[drives", "E", "/"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(WriteProfileString(c.section, c.key, c.value)) << c.value;
    // The file is opened anew for each case and compared whole, so a refused write may not even
    // change a line end.
    std::ifstream in(root / "win.ini");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "[drives]\nE=ram\n");
  }
  char buf[64];
  GetProfileString("drives", "C", "none", buf, sizeof buf);
  EXPECT_STREQ(buf, "none");
}

TEST_F(DosTest, FilesReadWriteAndCut) {
  HFILE f = _lcreat("a.txt", 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "hello world", 11), 11u);
  // Origin 0 counts from the start of the file, so the empty write that follows cuts after hello
  // and leaves 5 of the 11 bytes.
  EXPECT_EQ(_llseek(f, 5, 0), 5);
  EXPECT_EQ(_lwrite(f, "", 0), 0u);  // cuts the file here
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(dosFileLength("a.txt"), 5);
  char buf[16] = {};
  f = _lopen("A.TXT", OF_READ);
  ASSERT_NE(f, HFILE_ERROR);
  // The read asks for 16 bytes and gets the 5 there are. No terminator is read; the zeroed buffer
  // supplies it for the string comparison.
  EXPECT_EQ(_lread(f, buf, sizeof buf), 5u);
  EXPECT_STREQ(buf, "hello");
  _lclose(f);
  OFSTRUCT of;
  // OF_EXIST only asks whether the file is there. When it is missing, the reason is left in
  // nErrCode, where 2 is the DOS code for file not found.
  EXPECT_EQ(OpenFile("a.txt", &of, OF_EXIST), 1);
  EXPECT_EQ(OpenFile("b.txt", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, 2);
  EXPECT_EQ(_lopen("b.txt", OF_READ), HFILE_ERROR);
  EXPECT_TRUE(dosRename("a.txt", "b.txt"));
  EXPECT_TRUE(dosDelete("b.txt"));
  EXPECT_FALSE(dosExists("b.txt"));
  EXPECT_EQ(_lopen("Z:\\x", OF_READ), HFILE_ERROR);
}

TEST_F(DosTest, FreeSpaceOfMappedDrivesOnly) {
  diskfree_t d{};
  ASSERT_EQ(_dos_getdiskfree(3, &d), 0u);
  // The leading 1ull makes the whole product 64 bits wide, since the free bytes of a large disk do
  // not fit in 32.
  unsigned long long bytes = 1ull * d.avail_clusters * d.sectors_per_cluster * d.bytes_per_sector;
  EXPECT_GT(bytes, 0u);
  // Drive 5 is E:, which has no mapping without a win.ini. Success is 0, so any other value
  // reports the failure.
  EXPECT_NE(_dos_getdiskfree(5, &d), 0u);
}

TEST_F(DosTest, GlobalMemoryIsZeroedAndHandlesAreSmall) {
  HGLOBAL h = GlobalAlloc(GHND, 100);
  ASSERT_NE(h, 0u);
  // Handles have to fit in 16 bits, so a host pointer cannot serve as one.
  EXPECT_LE(h, 0xFFFFu);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(p[i], 0);
  EXPECT_EQ(GlobalSize(h), 100u);
  GlobalUnlock(h);
  // GlobalFree answers 0 when it succeeds. Locking the freed handle afterwards must give null and
  // not the old block.
  EXPECT_EQ(GlobalFree(h), 0u);
  EXPECT_EQ(GlobalLock(h), nullptr);
}

// No root directory is needed here, hence no fixture. The OEM literal is split before abc because
// a hex escape would otherwise take those letters as further digits.
TEST(CodePages, OemToAnsiConvertsGermanLetters) {
  // Code page 850: 0x84 a-umlaut, 0x94 o-umlaut, 0x81 u-umlaut, 0xE1 sharp s, 0x8E A-umlaut.
  const char oem[] = "\x84\x94\x81\xE1\x8E" "abc";
  char ansi[16];
  OemToAnsi(oem, ansi);
  EXPECT_STREQ(ansi, "äöüßÄabc");
  char back[16];
  AnsiToOem(ansi, back);
  EXPECT_STREQ(back, oem);
}

TEST_F(DosTest, FourProgramsWritingWinIniAtOnceLoseNothing) {
  // [drives] comes first and keeps its bytes, CR LF line ends included.
  const std::string drives = "[drives]\r\nE=ram\r\nF=/mnt/platte\r\n\r\n";
  writeIni(drives + "[windows]\r\ndevice=PDF\r\n");
  constexpr int kWriters = 4, kWrites = 60;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t pid = ::fork();
    // The child leaves through _exit and never returns into the test, otherwise it would run
    // TearDown and delete the directory the others are still writing to.
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < kWrites; ++i) {
        std::string key = "w" + std::to_string(w) + "_" + std::to_string(i);
        // Odd numbers go to one section shared by all writers, even ones to the writer's own.
        // Writer 2 at i = 5 stores w2_5=35 in gemeinsam, at i = 4 w2_4=28 in schreiber2.
        std::string section = i % 2 ? "gemeinsam" : "schreiber" + std::to_string(w);
        // The call stands before && ok, so one failed write does not keep the later ones from
        // being tried.
        ok = WriteProfileString(section.c_str(), key.c_str(), std::to_string(i * 7).c_str()) && ok;
        ok = WriteProfileString("gemeinsam", ("zuletzt" + std::to_string(w)).c_str(), std::to_string(i).c_str()) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  // All writers must have ended before the file is checked; a child that crashed counts as a
  // failure as well as one that exits with 1.
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write returned TRUE";
  }
  char buf[64];
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kWrites; ++i) {
      std::string key = "w" + std::to_string(w) + "_" + std::to_string(i);
      std::string section = i % 2 ? "gemeinsam" : "schreiber" + std::to_string(w);
      GetProfileString(section.c_str(), key.c_str(), "lost", buf, sizeof buf);
      EXPECT_EQ(std::string(buf), std::to_string(i * 7)) << section << " " << key;
    }
    GetProfileString("gemeinsam", ("zuletzt" + std::to_string(w)).c_str(), "lost", buf, sizeof buf);
    // Each writer rewrote its zuletzt key in every round, so the value of the last round, 59, has
    // to remain.
    EXPECT_EQ(std::string(buf), std::to_string(kWrites - 1));
  }
  std::ifstream in(root / "win.ini", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all.substr(0, drives.size()), drives) << "[drives] untouched";
  GetProfileString("windows", "device", "", buf, sizeof buf);
  EXPECT_STREQ(buf, "PDF");
  // No temporary file is left beside it.
  for (const auto& e : fs::directory_iterator(root)) EXPECT_EQ(e.path().filename(), "win.ini");
}

TEST_F(DosTest, ATemporaryFileAKilledWriterLeftIsRemoved) {
  writeIni("[drives]\nE=ram\n");
  // The left-over file carries a different mapping for E:, so its text would show in the final
  // comparison if it were ever taken for win.ini.
  std::ofstream(root / ".qvtmp-win.ini-Ab3xYz") << "[drives]\nE=/\n";
  // The user's own files of similar names stay; a FIFO blocks nothing.
  std::ofstream(root / "win.ini.sicher") << "mine";
  ASSERT_EQ(::mkfifo((root / ".qvtmp-win.ini-Zz9Yy8").c_str(), 0600), 0);
  // A link where a writer might put its temporary file is never followed.
  fs::create_symlink(root / "elsewhere", root / "win.ini.tmp");
  ASSERT_TRUE(WriteProfileString("btrieve", "options", "/m:64"));
  EXPECT_FALSE(fs::exists(root / ".qvtmp-win.ini-Ab3xYz"));
  EXPECT_TRUE(fs::exists(root / "win.ini.sicher"));
  // The link points to a name that does not exist, so writing through it would have created
  // elsewhere.
  EXPECT_FALSE(fs::exists(root / "elsewhere"));
  std::ifstream in(root / "win.ini");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "[drives]\nE=ram\n\n[btrieve]\noptions=/m:64\n");
}

// win.ini holds the access words' hashes: a write keeps its mode, and a
// linked win.ini is written through the link to its target.
TEST_F(DosTest, WinIniKeepsItsModeAndItsLink) {
  writeIni("[drives]\nE=ram\n");
  ASSERT_EQ(::chmod((root / "win.ini").c_str(), 0600), 0);
  ASSERT_TRUE(WriteProfileString("zugang", "wort", "abc"));
  EXPECT_EQ(fs::status(root / "win.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  fs::create_directories(root / "etc");
  fs::rename(root / "win.ini", root / "etc/win.ini");
  fs::create_symlink("etc/win.ini", root / "win.ini");
  ASSERT_TRUE(WriteProfileString("zugang", "wort", "def"));
  // Renaming a new file onto the link itself would replace the link by a plain file and leave the
  // target with its old text.
  EXPECT_TRUE(fs::is_symlink(root / "win.ini"));
  std::ifstream in(root / "etc/win.ini");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "[drives]\nE=ram\n\n[zugang]\nwort=def\n");
  EXPECT_EQ(fs::status(root / "etc/win.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // Any mode is kept, not only the temporary file's own.
  ASSERT_EQ(::chmod((root / "etc/win.ini").c_str(), 0640), 0);
  ASSERT_TRUE(WriteProfileString("zugang", "wort", "ghi"));
  EXPECT_EQ(fs::status(root / "etc/win.ini").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A link that leads nowhere is not followed into a new file.
  fs::remove(root / "win.ini");
  fs::create_symlink("etc/nirgends/win.ini", root / "win.ini");
  EXPECT_FALSE(WriteProfileString("zugang", "wort", "jkl"));
  EXPECT_FALSE(fs::exists(root / "etc/nirgends"));
  EXPECT_TRUE(fs::is_symlink(root / "win.ini"));
}

// A win.ini write that finds no room, or a medium that takes no write,
// answers FALSE and leaves the file as it was, its mode too.
TEST_F(DosTest, AWinIniWriteOnAFullOrReadOnlyDiskLeavesTheFile) {
  rmtest::SmallDisk disk;
  // The small disk goes over the root before win.ini is written, so the file lies on it. Where
  // such a disk cannot be set up, the test is skipped with the reason.
  if (!disk.tmpfs(root.string(), 256)) GTEST_SKIP() << disk.why;
  const std::string vorher = "[drives]\nE=ram\n\n[zugang]\nwort=abc\n";
  writeIni(vorher);
  ASSERT_EQ(::chmod((root / "win.ini").c_str(), 0600), 0);
  // Shared check after both failures: same bytes, same mode, and no file whose name begins with
  // .qvtmp-, which is what rfind at position 0 tests.
  auto unveraendert = [&](const char* fall) {
    std::ifstream in(root / "win.ini");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), vorher) << fall;
    EXPECT_EQ(fs::status(root / "win.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << fall;
    for (const auto& e : fs::directory_iterator(root))
      EXPECT_NE(e.path().filename().string().rfind(".qvtmp-", 0), 0u) << fall << ": " << e.path();
  };
  disk.fill();
  // The long value makes the new text much larger than the old, so it needs room that the filled
  // disk cannot give.
  EXPECT_FALSE(WriteProfileString("zugang", "wort", std::string(5000, '7').c_str()));
  unveraendert("full");
  // Space is freed first, so the second refusal comes from the read-only state and not from the
  // full disk.
  fs::remove(root / "fuellung");
  ASSERT_TRUE(disk.readOnly());
  EXPECT_FALSE(WriteProfileString("zugang", "wort", "def"));
  unveraendert("read-only");
}

TEST_F(DosTest, TemporaryFilesHaveUniqueNamesAndLeftOnesGo) {
  fs::create_directories(root / "dat");
  std::ofstream(root / "dat/.qvtmp-x.btr-Ab12Cd") << "left by a killed copy";
  // The user's own files of similar names stay; a FIFO blocks nothing.
  std::ofstream(root / "dat/x.btr.sicher") << "mine";
  // This name has the same kind of ending but lacks the .qvtmp- prefix, so it must not be taken
  // for a left-over file.
  std::ofstream(root / "dat/x.btr.Ab12Cd") << "mine";
  ASSERT_EQ(::mkfifo((root / "dat/.qvtmp-x.btr-Zz9Yy8").c_str(), 0600), 0);
  std::string a, b;
  HFILE fa = dosCreateTemp("dat\\x.btr", a);
  // The second call clears left-over files while the first temporary file is still open, and must
  // spare it.
  HFILE fb = dosCreateTemp("dat\\x.btr", b);
  ASSERT_NE(fa, HFILE_ERROR);
  ASSERT_NE(fb, HFILE_ERROR);
  EXPECT_NE(a, b);
  // The name comes back as a DOS path in the directory of the target: 4 characters for dat\, 7 for
  // .qvtmp-, 5 for x.btr and a hyphen make 17, then the unique part.
  EXPECT_EQ(a.substr(0, 17), "dat\\.qvtmp-x.btr-");
  EXPECT_FALSE(fs::exists(root / "dat/.qvtmp-x.btr-Ab12Cd"));
  EXPECT_TRUE(fs::exists(root / "dat/x.btr.sicher"));
  EXPECT_TRUE(fs::exists(root / "dat/x.btr.Ab12Cd"));
  EXPECT_TRUE(dosExists(a)) << "one in use is kept";
  EXPECT_TRUE(dosExists(b));
  ASSERT_EQ(_lwrite(fa, "neu", 3), 3u);
  _lclose(fa);
  _lclose(fb);
  // The renamed file takes the target's place, so only b is still there as a closed left-over for
  // the next call to remove.
  ASSERT_TRUE(dosRename(a, "dat\\x.btr"));
  std::string c;
  HFILE fc = dosCreateTemp("dat\\x.btr", c);
  EXPECT_FALSE(dosExists(b)) << "closed and left over: removed";
  _lclose(fc);
  dosDelete(c);
  std::ifstream in(root / "dat/x.btr");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "neu");
}
