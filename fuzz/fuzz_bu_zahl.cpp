// Date and analysis-number texts: any text gives a number; a valid one up
// to the year 2080 formats back to a text that reads as the same number.
#include "lab/bu_dat.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const buDatumTyp d = buDatumAusText(text.c_str());
  const std::string dt = buDatumText(d.nr);
  (void)buDatumZiffern(d.nr);
  if (d.gueltig && d.nr != 0 && (d.nr - 32) / 372 <= 100 &&
      buDatumAusText(dt.c_str()).nr != d.nr)
    std::abort();
  const buAlyNrTyp a = buAlyNrAusText(text.c_str());
  const std::string at = buAlyNrText(a.nr);
  if (buAlyNrKurz(a.nr).size() != 9) std::abort();
  if (a.gueltig && a.nr != 0 && (static_cast<long long>(a.nr) - 100000) / 1199988 <= 100 &&
      buAlyNrAusText(at.c_str()).nr != a.nr)
    std::abort();
  char art[16];
  const std::int16_t bits = buStrToAlyArt(0, text.c_str());
  buIntToAlyArtStr(0, art, bits);
  if (buStrToAlyArt(0, art) != bits) std::abort();
  buIntToAlyArtStrLkp(0, art, bits);
  return 0;
}
