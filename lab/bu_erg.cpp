#include "lab/bu_erg.h"

std::int16_t buErgCheckFertig(const buAlRecordTyp& al) {
  const auto gruppe = [&](int i) { return (al.alyArt & (1 << i)) != 0; };
  if (gruppe(0)) {
    bool bodenart = false;
    for (char c : al.ba) {
      if (c == 0) break;
      if (c != ' ') bodenart = true;
    }
    if (!bodenart || al.ph == 0 || al.phosphat == 0 || al.werte[0] == 0) return 0;
  }
  for (int i = 1; i <= 9; ++i)
    if (gruppe(i) && al.werte[i] == 0) return 0;
  return 1;
}
