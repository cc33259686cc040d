// The entry of the planning master-data library: DDINIT, DDCALL and the
// command table.
#include "plandata/feldat.h"

#include "db/qv_db.h"
#include "common/belegt.h"
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "platform/win/resource.h"

#include <string>

namespace {

struct Befehl {
  std::int16_t befehl;
  int dialog;
  DLGPROC proc;
  std::initializer_list<LPBTR fTyp::*> dateien;
};

const Befehl kBefehle[] = {
    {4100, 2600, RX_FRDATMSGPROC, {&fTyp::fhF, &fTyp::fnF, &fTyp::faF, &fTyp::naF, &fTyp::komF}},
    {4101, 3300, RX_FHIERMSGPROC, {&fTyp::fhF, &fTyp::fnF, &fTyp::faF}},
    {4151, 1200, RX_BODARMSGPROC, {&fTyp::baF}},
    {4152, 1300, RX_GHKLMSGPROC, {&fTyp::gkF, &fTyp::naF}},
    {4153, 1500, RX_CBEDMSGPROC, {&fTyp::cbF, &fTyp::baF}},
    {4200, 2700, RX_WIDUEMSGPROC, {&fTyp::wdF, &fTyp::naF}},
    {4310, 2800, RX_NSOLLMSGPROC, {&fTyp::nsoF, &fTyp::baF, &fTyp::fnF}},
    {4320, 3100, RX_NZUSCMSGPROC, {&fTyp::nzsF, &fTyp::fnF}},
    {4325, 3400, RX_NZUVFMSGPROC, {&fTyp::nzvF, &fTyp::fnF}},
    {4330, 2900, RX_NWIDUMSGPROC, {&fTyp::wdF, &fTyp::nzwF, &fTyp::fnF}},
    {4400, 3500, RX_NBEDMSGPROC, {&fTyp::nbeF, &fTyp::fnF, &fTyp::baF}},
};

// The catalogue code of a slot, for a caller that has no object there yet.
std::int16_t codeFuer(LPBTR fTyp::*slot) {
  if (slot == &fTyp::fhF) return QVDB_FHIER;
  if (slot == &fTyp::fnF) return QVDB_FNAME;
  if (slot == &fTyp::faF) return QVDB_FRUCHTAR;
  if (slot == &fTyp::naF) return QVDB_NAHRSTFF;
  if (slot == &fTyp::komF) return QVDB_KOMPNNTN;
  if (slot == &fTyp::baF) return QVDB_BODART;
  if (slot == &fTyp::gkF) return QVDB_GEHKL;
  if (slot == &fTyp::cbF) return QVDB_CBED;
  if (slot == &fTyp::wdF) return QVDB_WIDUE;
  if (slot == &fTyp::nsoF) return QVDB_NSOLL;
  if (slot == &fTyp::nzsF) return QVDB_RX_NZUSC;
  if (slot == &fTyp::nzvF) return QVDB_RX_NZUVF;
  if (slot == &fTyp::nzwF) return QVDB_RX_NWIDU;
  if (slot == &fTyp::nbeF) return QVDB_RX_NBED;
  return 0;
}

}  // namespace

std::int16_t DDINIT(HWND hauptfenster, HWND w, const char*, const char* pfadSchluessel,
                    fTyp*) {
  initErrSofort(0);
  if (spM.lpsp1 != nullptr) {
    schliesseAlleDateien(w);
    freeBtrvSpeicher(spM.lpsp1);
  }
  ddEigeneDateien = fTyp{};
  spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher(hauptfenster, 500), 3};
  pwOk = 1;
  ddInstanz = qvModuleInstance("FELDAT");
  feldatRessourcen(ddInstanz);
  sucheBtrPfad(w, pfadSchluessel != nullptr && pfadSchluessel[0] != 0 ? pfadSchluessel
                                                                       : "pfadtk");
  ddAusrichtenErlaubt = 1;
  return initErrSofort(1);
}

void DDCALL(HWND owner, std::int16_t befehl, fTyp* f1) {
  ddOwner = owner;
  if (befehl == 1950) {
    DestroyWindow(owner);
    PostQuitMessage(0);
    return;
  }
  const Befehl* b = nullptr;
  for (const Befehl& x : kBefehle)
    if (x.befehl == befehl) b = &x;
  if (b == nullptr || f1 == nullptr) return;
  if (ddInstanz == 0) {
    ddInstanz = qvModuleInstance("FELDAT");
    feldatRessourcen(ddInstanz);
  }

  belegtMarke marke;
  if (marke.setzen(datPfad, "feldat_" + std::to_string(befehl) + ".lck") ==
      belegtMarke::Ergebnis::belegt) {
    MessageBox(owner,
               "Diese Programmfunktion wird bereits\nin einem anderen Programm ausgeführt.\n",
               "Meldung", MB_OK);
    return;
  }

  // The command's files, opened in the order of the table; each is closed
  // again when the dialog ends, so the caller's open counters stay as they
  // were. A slot the caller has no object for gets one of the library's
  // own, in the library's copy of the table only.
  fTyp tabelle = *f1;
  std::vector<LPBTR> geoeffnet;
  for (LPBTR fTyp::*slot : b->dateien) {
    LPBTR& obj = tabelle.*slot;
    if (obj == nullptr) {
      LPBTR& eigenes = ddEigeneDateien.*slot;
      eigenes = QVDBCALL(codeFuer(slot), owner, eigenes, datPfad, &spM);
      obj = eigenes;
      if (obj != nullptr && obj->geoeffnet > 0) geoeffnet.push_back(obj);
    } else if (bOpen2(obj) == 0) {
      geoeffnet.push_back(obj);
    }
  }

  fTyp* vorher = ddF1;
  ddF1 = &tabelle;
  FARPROC proc = MakeProcInstance(b->proc, ddInstanz);
  DialogBox(ddInstanz, MAKEINTRESOURCE(b->dialog), owner, proc);
  FreeProcInstance(proc);
  ddF1 = vorher;
  for (LPBTR obj : geoeffnet) bClose2(obj);
}
