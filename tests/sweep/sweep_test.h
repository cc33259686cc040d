// The sweep as a test: every template swept, no finding outside the known
// list, and a closing line with the count.
#pragma once
#include "tests/sweep/sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <cstdio>
#include <fstream>

namespace sweeptest {

inline void pruefen(const sweep::Programm& p) {
  const sweep::Einstellung e = sweep::einstellungAusUmgebung();
  const sweep::Ergebnis r = sweep::fegen(p, e);
  ASSERT_FALSE(r.vorlagen.empty());
  // Every template is swept, but for one in the known list as without a way.
  size_t ohneWeg = 0;
  for (const std::string& k : r.vorlagen) {
    if (std::find(r.gefegt.begin(), r.gefegt.end(), k) != r.gefegt.end()) continue;
    const bool bekannt = std::any_of(p.bekannt.begin(), p.bekannt.end(), [&](const sweep::Bekannt& b) {
      return b.dialog == std::atoi(k.c_str()) && std::string(b.art) == "ohneweg";
    });
    ohneWeg += bekannt ? 1 : 0;
    EXPECT_TRUE(bekannt) << "not swept: " << k;
  }
  EXPECT_EQ(r.gefegt.size() + ohneWeg, r.vorlagen.size());
  for (const std::string& f : r.funde) ADD_FAILURE() << f;
  for (const std::string& f : r.bekannteFunde) std::printf("known: %s\n", f.c_str());
  for (const std::string& f : r.hinweise) std::printf("note: %s\n", f.c_str());
  // For scripts/sweep.sh: the keys swept.
  if (const char* liste = std::getenv("QV_SWEEP_LISTE")) {
    std::ofstream out(liste, std::ios::app);
    for (const std::string& k : r.gefegt) out << k << " (" << r.gestalt.at(k) << ")\n";
  }
  std::printf("%s: %zu of %zu templates swept, %d episodes in %d runs, %zu new and %zu known findings\n",
              p.name, r.gefegt.size(), r.vorlagen.size(), r.episoden, r.laeufe, r.funde.size(),
              r.bekannteFunde.size());
}

}  // namespace sweeptest
