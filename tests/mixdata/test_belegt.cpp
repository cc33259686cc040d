// Busy markers: held by one program, refused to another, released when the
// holder ends in any way.
#include "common/belegt.h"
#include "platform/dos/dos.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class Belegt : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("belegt_" + std::to_string(::getpid()));
    fs::create_directories(root / "dat");
    dosSetRoot(root.string());
  }
  void TearDown() override { fs::remove_all(root); }

  // A child program that takes the marker, says so through a pipe and
  // waits to be killed.
  pid_t halterStarten(const char* name) {
    int p[2];
    EXPECT_EQ(::pipe(p), 0);
    const pid_t kind = ::fork();
    if (kind == 0) {
      ::close(p[0]);
      belegtMarke m;
      const char ok = m.setzen("dat\\", name) == belegtMarke::Ergebnis::gesetzt ? '1' : '0';
      (void)!::write(p[1], &ok, 1);
      for (;;) ::pause();
    }
    ::close(p[1]);
    char ok = 0;
    EXPECT_EQ(::read(p[0], &ok, 1), 1);
    ::close(p[0]);
    EXPECT_EQ(ok, '1');
    return kind;
  }

  fs::path root;
};

using E = belegtMarke::Ergebnis;

TEST_F(Belegt, EinZweitesProgrammWirdAbgewiesenBisDerHalterEndet) {
  const pid_t halter = halterStarten("vordat_1600.lck");
  belegtMarke m;
  EXPECT_EQ(m.setzen("dat\\", "vordat_1600.lck"), E::belegt);
  EXPECT_FALSE(m.gesetzt());
  // Another command is free meanwhile.
  belegtMarke andere;
  EXPECT_EQ(andere.setzen("dat\\", "vordat_1200.lck"), E::gesetzt);
  // Killed with the marker held: the system releases it.
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  EXPECT_EQ(m.setzen("dat\\", "vordat_1600.lck"), E::gesetzt);
  EXPECT_TRUE(fs::exists(root / "dat" / "vordat_1600.lck"));
}

TEST_F(Belegt, EinFreigegebenerMarkerIstWiederFrei) {
  belegtMarke a, b;
  EXPECT_EQ(a.setzen("dat", "x.lck"), E::gesetzt);
  EXPECT_EQ(b.setzen("dat\\", "x.lck"), E::belegt);
  a.freigeben();
  EXPECT_EQ(b.setzen("dat\\", "x.lck"), E::gesetzt);
}

TEST_F(Belegt, OhneDatenordnerWirdNichtsGehalten) {
  belegtMarke m;
  EXPECT_EQ(m.setzen("fehlt\\", "x.lck"), E::ohneMarke);
  EXPECT_FALSE(m.gesetzt());
}

}  // namespace
