// The sample customers, written through a pool of their own.
#include "mixdata/kunden/beispielkunden.h"

#include "common/allg1.h"
#include "db/adrrecords.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"
#include "tool/qv_tool.h"

#include <cstring>

namespace qvBeispielKunden {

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

}  // namespace

std::string adDateiDef() {
  std::string def(sizeof(fileSpecs) + 2 * sizeof(keySpecs), '\0');
  fileSpecs kopf{};
  kopf.recordLength = sizeof(adresseTyp);
  kopf.pageSize = 1024;
  kopf.indexCount = 2;
  std::memcpy(def.data(), &kopf, sizeof kopf);
  keySpecs name{};
  name.keyPos = 1;
  name.keyLen = 50;
  name.keyFlags = 0x103;
  name.extKeyType = KT_STRING;
  keySpecs nummer{};
  nummer.keyPos = 51;
  nummer.keyLen = 20;
  nummer.keyFlags = 0;
  nummer.extKeyType = KT_STRING;
  std::memcpy(def.data() + sizeof kopf, &name, sizeof name);
  std::memcpy(def.data() + sizeof kopf + sizeof name, &nummer, sizeof nummer);
  return def;
}

void baueKunden(const std::string& datPfad) {
  spTyp* speicher = initBtrvSpeicher1(500);
  if (speicher == nullptr) return;
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  LPBTR f = initBtrvFile2(0, AD_DATEI, sizeof(adresseTyp), datPfad.c_str(), &pool);
  if (f != nullptr && !dosExists(feldText(f->DATEINAME, QV_PATH_LEN))) {
    std::string def = adDateiDef();
    char pfad[QV_PATH_LEN];
    std::memcpy(pfad, f->DATEINAME, QV_PATH_LEN);
    if (btrvAufruf(B_CREATE, f, def.data(), static_cast<std::uint16_t>(def.size()), pfad, 0) == 0 &&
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
  }
  freeBtrvSpeicher1(speicher);
}

}  // namespace qvBeispielKunden
