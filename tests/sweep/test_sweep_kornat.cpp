// The dialog sweep over the mixing program: every dialog of the program and
// of the master-data, planning and support libraries it opens, on the
// installation of its first start.
#include "mix/kornat.h"
#include "mix/mi_mbdlg.h"
#include "mix/mi_pfind.h"
#include "mix/mi_stare.h"
#include "mix/res/res_rezept.h"
#include "planning/dpl_kontext.h"
#include "planning/res/res_planung.h"
#include "tests/sweep/sweep.h"
#include "tests/sweep/sweep_test.h"
#include "tool/qv_tool.h"
#include "tool/zugangswort.h"

// The support library registers its password dialog when first asked.
void qvToolRegisterResources();

namespace {

sweep::Programm kornat() {
  sweep::Programm p;
  p.name = "kornat";
  p.modul = "KORNAT";
  p.endeBefehl = 1950;
  p.starten = [] {
    char leer[1] = {};
    return kornatStart(qvModuleInstance("KORNAT"), 0, leer, SW_SHOWNORMAL);
  };
  // The mixing program's own modules register their dialogs when first
  // used; the libraries' at the start.
  p.vorlagenRegistrieren = [] {
    rezeptRessourcen(hInst);
    mbRessourcen(hInst);
    stareRessourcen(hInst);
    pfindRessourcen(hInst);
    planungRessourcen(planung.hInst != 0 ? planung.hInst : hInst);
    qvToolRegisterResources();
  };
  // Access words, so that the billing behind them can be reached.
  p.winIni = [] {
    const std::string h = qvzugang::hashWort("feger");
    return "[QRTA]\nzugangPasswort=" + h + "\nzugangKennwort=" + h + "\n";
  };
  // Ways that exploring does not find: a plan needs a crop and a yield, the
  // matrix an option set on the way, the billing the access words, the
  // fertiliser's nutrients a row of the fertiliser list.
  const sweep::Schritt rezept{"800", 848};
  const sweep::Schritt plan1600{"1600", 1649, {{1615, "6,5"}, {1620, "85"}, {1603, ""}}};
  p.handWege = {
      {"1700", {2100, {rezept, plan1600}}},
      {"3600", {2100, {rezept, {"1600", 1618, plan1600.vorher}}}},
      {"20700", {2100, {{"800", 841, {{804, "#0"}}}}}},
      {"10100", {2100, {{"800", 821, {{827, ""}}}}, {{"10200", 10203, {{10202, ""}}}}}},
      {"10700", {2200, {{"10400", 10429}}, {{"20300", 20305, {{20304, "feger"}, {20303, "feger"}}}}}},
  };
  // Not faults: the batch size is no part of the book entry that "&Sichern"
  // writes ("&Rezept" and "P&apiere" check it); deleting a name that is not
  // stored reports the record manager's "not found", as the standard
  // recipes do by design; opening the offers dialog reports an offer whose
  // customer number the address file lacks with the "not found" report of
  // the address file, which then names that number in words.
  const std::vector<sweep::Bekannt> gewollt = {
      {900, "buchstaben", "the batch size is not saved with the book entry", "in field 951"},
      {20600, "status", "a standard recipe not stored is reported with its status", "click 20604"},
      {800, "status", "an offer of a customer not in the address file is reported with the address file's status",
       "nicht gefunden\\x0AModul: mi_ress.c"},
  };
  p.bekannt = gewollt;
  return p;
}

}  // namespace

TEST(Sweep, KornatJederDialog) { sweeptest::pruefen(kornat()); }
