// The N-min file: any bytes give samples with terminated texts and
// N-target inputs, never a crash.
#include "lab/st_nmin.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<nMinHinweisTyp> hinweise;
  for (nMinProbeZeileTyp& p : nMinDateiLesen(text, &hinweise)) {
    if (strnlen(p.probe.name, sizeof p.probe.name) == sizeof p.probe.name) std::abort();
    if (strnlen(p.probe.hF, sizeof p.probe.hF) == sizeof p.probe.hF) std::abort();
    const nMinEingabeTyp e = nMinEingabe(p.probe);
    if (e.nmin < 0 || e.fruchtKey.size() > 9) std::abort();
  }
  nMinImpTyp einzeln = nMinZeileLesen(text, 1, &hinweise);
  (void)nMinEingabe(einzeln);
  return 0;
}
