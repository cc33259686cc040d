// schaetz.ini: any bytes give tables with terminated texts, and the
// estimate of a sample is a finite number not below 0.
#include "lab/st_schaetz.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const schaetzGlchngnTyp t =
      schaetzLesen(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& tabelle : t.tabellen) {
    if (!tabelle) continue;
    for (const schaetzTyp& z : *tabelle)
      if (strnlen(z.bezeichnung, sizeof z.bezeichnung) == sizeof z.bezeichnung ||
          strnlen(z.cWert, sizeof z.cWert) == sizeof z.cWert)
        std::abort();
  }
  schaetzProbeTyp p;
  p.fruechte = {"KASP", "KA", "HACK"};
  p.vorfruechte = {"WW", "GETR"};
  p.no3_0_30 = 52.3f;
  p.no3_30_60 = 26.15f;
  p.monat = 3;
  p.blattBerg = 1;
  p.blattBergung = 1;
  p.bestand = 3;
  p.bArt = 6;
  p.mist = p.guelle = true;
  if (const auto s = schaetzenNO3_30_90(t, p))
    if (!(*s >= 0) || std::isinf(*s)) std::abort();
  return 0;
}
