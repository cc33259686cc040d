// The program's start: a first start lays out the data folder, then
// WinMain runs.
#include "mix/kornat.h"
#include "common/schale.h"
#include "labdata/laborstammdaten.h"
#include "mixdata/kunden/beispielkunden.h"
#include "mixdata/stammdaten/stammdaten.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "platform/dos/dos.h"
#include "tool/qv_tool.h"

#include <string>


void kornatErsterStart() {
  const std::string dat = schaleDatenOrdner("pfadtk");
  if (dosExists(dat + "\\NAHRSTFF.BTR")) return;
  if (!dosExists(dat) && !dosMakeDir(dat)) return;
  // Files missing here are made, which is no failure to show.
  const std::int16_t sofort = initErrSofort(0);
  const std::string datPfad = dat + "\\";
  qvStammdaten::baueStammdaten(datPfad.c_str());
  qvStammdaten::baueEinstellungen(datPfad.c_str());
  qvStammdaten::baueBriefkopf(datPfad.c_str());
  qvPlanStammdaten::bauePlanStammdaten(datPfad.c_str());
  qvBeispielKunden::baueKunden(datPfad);
  // The laboratory shares this data folder: its samples too, so that the
  // programs find the same data whichever starts first. A folder of its
  // own is laid out by its own first start.
  const std::string lab = schaleDatenOrdner("pfadst");
  if (dosHostPath(lab) == dosHostPath(dat) && !dosExists(dat + "\\BUKD.BTR"))
    qvLaborStammdaten::baueLaborStammdaten(datPfad.c_str());
  initErrSofort(sofort);
}

int kornatStart(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show) {
  kornatErsterStart();
  return WinMain(inst, prev, cmdLine, show);
}
