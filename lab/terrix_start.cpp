// The program's start: a first start lays out the data folder with the
// sample data, then WinMain runs.
#include "common/schale.h"
#include "labdata/laborstammdaten.h"
#include "lab/terrix.h"
#include "mixdata/kunden/beispielkunden.h"
#include "mixdata/stammdaten/stammdaten.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "platform/dos/dos.h"

#include <string>

void terrixErsterStart() {
  const std::string dat = schaleDatenOrdner("pfadst");
  // A folder in which the laboratory has started once is left as it is, so
  // that records deleted on purpose never come back.
  if (dosExists(dat + "\\BUKD.BTR")) return;
  if (!dosExists(dat) && !dosMakeDir(dat)) return;
  // Files missing here are made, which is no failure to show. Each part
  // leaves files that hold records as they are.
  const std::int16_t sofort = initErrSofort(0);
  const std::string d = dat + "\\";
  // Started before the mixing program, the mixing program's samples too,
  // so that the programs find the same data whichever starts first: its
  // master data and settings, the letterhead (the sender of the reports)
  // and its customers. After the mixing program they are its own.
  if (!dosExists(dat + "\\NAHRSTFF.BTR")) {
    qvStammdaten::baueStammdaten(d.c_str());
    qvStammdaten::baueEinstellungen(d.c_str());
    qvStammdaten::baueBriefkopf(d.c_str());
    qvBeispielKunden::baueKunden(d);
  }
  qvPlanStammdaten::bauePlanStammdaten(d.c_str());
  qvLaborStammdaten::baueLaborStammdaten(d.c_str());
  initErrSofort(sofort);
}

int terrixStart(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show) {
  terrixErsterStart();
  return WinMain(inst, prev, cmdLine, show);
}
