// The dialog sweep over the laboratory program: every dialog of the program
// and of the planning, crop-data and support libraries it opens, on the
// installation of its first start.
#include "lab/st_vorschau.h"
#include "lab/terrix.h"
#include "common/texte_dlg.h"
#include "planning/dpl_kontext.h"
#include "planning/res/res_planung.h"
#include "tests/sweep/sweep.h"
#include "tests/sweep/sweep_test.h"
#include "tool/qv_tool.h"
#include "tool/zugangswort.h"

// The support library registers its password dialog when first asked.
void qvToolRegisterResources();

namespace {

sweep::Programm terrix() {
  sweep::Programm p;
  p.name = "terrix";
  p.modul = "SOL-TAVE";
  p.endeBefehl = 1950;
  p.starten = [] {
    char leer[1] = {};
    return terrixStart(qvModuleInstance("SOL-TAVE"), 0, leer, SW_SHOWNORMAL);
  };
  // The laboratory's own dialogs are registered at the start; these
  // modules register theirs when first used.
  p.vorlagenRegistrieren = [] {
    stVorschauRessourcen(hInst);
    texteVorlageRegistrieren(hInst);
    planungRessourcen(planung.hInst != 0 ? planung.hInst : hInst);
    qvToolRegisterResources();
  };
  // Access words, so that what they guard can be reached.
  p.winIni = [] {
    const std::string h = qvzugang::hashWort("feger");
    return "[QRTA]\nzugangPasswort=" + h + "\nzugangKennwort=" + h + "\n";
  };
  // Ways that exploring does not find: a plan needs a crop and a yield; the
  // preview comes from an N-min run whose file selection asks to show it
  // (the file is taken with a double click).
  const sweep::Schritt plan1600{"1600", 1649, {{1615, "6,5"}, {1620, "85"}, {1603, ""}}};
  p.handWege = {
      {"1700", {5100, {plan1600}}},
      {"4700", {5000, {{"4300", 4303, {{4411, "@dat"}, {4305, ""}, {4409, "@nmin"}}}}, {{"3600", 3686}}}},
  };
  return p;
}

}  // namespace

TEST(Sweep, TerrixJederDialog) { sweeptest::pruefen(terrix()); }
