// A scratch installation for the tests: a folder per test with an empty data
// folder, the DOS root there, the window model reset, immediate error
// display off and the catalogue's create counters at 0; and the closing of
// a pool of file objects.
#pragma once
#include "db/qv_db.h"
#include "platform/dos/dos.h"
#include "platform/win/model.h"
#include "tool/qv_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qvtest {

// The folder of the running test under the temp folder: prefix, process,
// suite and test name.
inline std::filesystem::path testOrdner(const std::string& praefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return std::filesystem::temp_directory_path() /
         (praefix + std::to_string(::getpid()) + "_" + name);
}

// Sets up the installation and returns its root; the fixture removes it.
inline std::filesystem::path installationAnlegen(const std::string& praefix) {
  const std::filesystem::path root = testOrdner(praefix);
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "dat");
  dosSetRoot(root.string());
  qvwin::resetModel();
  initErrSofort(0);
  qvdbCreateZaehlerZuruecksetzen();
  return root;
}

// Closes every object of the pool still open, then frees the pool's memory.
inline void poolSchliessen(btrFMarg& pool, spTyp* speicher) {
  for (LPBTR f = pool.ersteDatei; f != nullptr; f = f->lpNaechstesBTRF) {
    if (f->geoeffnet > 1) f->geoeffnet = 1;
    if (f->geoeffnet == 1) bClose2(f);
    if (f == pool.letzteDatei) break;
  }
  freeBtrvSpeicher1(speicher);
}

}  // namespace qvtest
