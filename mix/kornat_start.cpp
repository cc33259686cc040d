// The program's start: a first start lays out the data folder, then
// WinMain runs.
#include "mix/kornat.h"
#include "mix/mi_adr.h"
#include "mixdata/stammdaten/stammdaten.h"
#include "plandata/stammdaten/planstammdaten.h"
#include "platform/dos/dos.h"
#include "tool/qv_tool.h"

#include <string>

namespace {

struct Kunde {
  const char* name;
  const char* nummer;
  const char* strasse;
  const char* ort;
};
const Kunde kKunden[] = {
    {"Hofgut Lindenau", "10001", "Lindenallee 3", "31234 Lindenau"},
    {"Agrar GbR Meyer-Bruns", "10002", "Dorfstraße 17", "31236 Bruchhausen"},
    {"Heinrich Ohlendorf", "10003", "Am Mühlenbach 5", "31238 Ohlendorf"},
};

// A new address file with the sample customers.
void beispielKunden(const std::string& datPfad) {
  spTyp* speicher = initBtrvSpeicher1(500);
  if (speicher == nullptr) return;
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  LPBTR f = initBtrvFile2(0, AD_DATEI, sizeof(adresseTyp), datPfad.c_str(), &pool);
  if (f != nullptr && !dosExists(feldText(f->DATEINAME, QV_PATH_LEN)) && createDbAd(0, f) == 0 &&
      bOpen2(f) == 0) {
    for (const Kunde& k : kKunden) {
      adresseTyp a{};
      textInFeld(a.adName, k.name);
      textInFeld(a.adKdNr, k.nummer);
      textInFeld(a.adStrasse, k.strasse);
      textInFeld(a.adOrt, k.ort);
      if (btrvAufruf(B_INSERT, f, &a, sizeof a, f->KeyBuf) != 0) break;
    }
    while (f->geoeffnet > 0) bClose2(f);
  }
  freeBtrvSpeicher1(speicher);
}

}  // namespace

void kornatErsterStart() {
  char pfad[256] = {};
  GetProfileString("btrieve", "pfadtk", "dat", pfad, sizeof pfad);
  std::string dat = pfad[0] != 0 ? pfad : "dat";
  while (dat.size() > 1 && dat.back() == '\\') dat.pop_back();
  if (dosExists(dat + "\\NAHRSTFF.BTR")) return;
  if (!dosExists(dat) && !dosMakeDir(dat)) return;
  // Files missing here are made, which is no failure to show.
  const std::int16_t sofort = initErrSofort(0);
  const std::string datPfad = dat + "\\";
  qvStammdaten::baueStammdaten(datPfad.c_str());
  qvStammdaten::baueEinstellungen(datPfad.c_str());
  qvStammdaten::baueBriefkopf(datPfad.c_str());
  qvPlanStammdaten::bauePlanStammdaten(datPfad.c_str());
  beispielKunden(datPfad);
  initErrSofort(sofort);
}

int kornatStart(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show) {
  kornatErsterStart();
  return WinMain(inst, prev, cmdLine, show);
}
