// CAL result files: any bytes give either a refusal with a reason or
// values of known columns, each a finite number of an analysis other
// than 0, and never more than ten columns.
#include "lab/st_cal.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  calNamenTyp namen;
  namen[1] = "NO3-N";
  namen[3] = "K2O";
  namen[11] = "N";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (char sep : {';', '|'}) {
    const calDateiTyp d = calLesen(text, namen, sep);
    if (!d.gueltig) {
      if (d.fehler.empty() || !d.werte.empty()) std::abort();
      continue;
    }
    if (d.spalten.empty() || d.spalten.size() > CAL_SPALTEN_MAX ||
        d.parameter.size() != d.spalten.size())
      std::abort();
    for (const calWertTyp& w : d.werte)
      if (w.alyNr == 0 || !std::isfinite(w.erg) || w.parameter < 0 || w.parameter > 14) std::abort();
  }
  return 0;
}
