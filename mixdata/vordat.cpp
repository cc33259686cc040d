// The library's two entries: MDINIT sets up its own pool and flags, MDCALL
// runs one command's dialog with its files open and its busy marker held.
#include "mixdata/vordat.h"

#include "common/belegt.h"
#include "mixdata/md_allg.h"
#include "platform/win/resource.h"
#include "tool/feldtext.h"

#include <string>

void vordatRessourcen(HINSTANCE inst);

namespace {

const vdBefehlTyp kBefehle[] = {
    {1200, 100, MI_NAERFMSGPROC, {&fTyp::naF}, "Nährstoffe", true},
    {1300, 200, MI_NAKOMMSGPROC, {&fTyp::komF, &fTyp::naF}, "Komponenten", true},
    {1410, 500, MI_DUERFMSGPROC, {&fTyp::dumF, &fTyp::naF, &fTyp::komF}, "Düngemittel-Daten", true},
    {1420, 400, MI_DUNAMMSGPROC, {&fTyp::dumF, &fTyp::zeF}, "Namen", true},
    {1430, 3800, MI_DUPRMSGPROC, {&fTyp::dumF}, "Düngemittel Preise", true},
    {1440, 20100, MI_DUBBMSGPROC, {&fTyp::dumF}, "Besondere Inhaltsstoffe", true},
    {1500, 20400, MI_LAGERMSGPROC, {&fTyp::laF, &fTyp::dumF}, "Lager", false},
    {1600, 600, MI_ZELLEMSGPROC, {&fTyp::zeF, &fTyp::dumF, &fTyp::eiF}, "Belegung", false},
    {1650, 20900, MI_EICHMSGPROC, {&fTyp::eiF, &fTyp::zeF, &fTyp::dumF}, "Eichung", false},
    {1710, 10500, MI_DEKLMSGPROC, {&fTyp::naF, &fTyp::dnF, &fTyp::komF}, "Deklaration Nährstoffe",
     true},
    {1720, 10600, MI_DEKLSMSGPROC, {&fTyp::naF, &fTyp::dsF}, "Deklaration Spurenelemente", true},
    {1730, 20200, MI_DEKLPMSGPROC, {&fTyp::naF, &fTyp::dpF, &fTyp::komF}, "Deklaration Phosphate",
     true},
    {1800, 10800, MII_KOPFMSGPROC, {&fTyp::kopfF}, "Briefkopf", false},
};
constexpr int kAnzahl = sizeof kBefehle / sizeof kBefehle[0];

// The data folder of a command: that of its first file, else datPfad.
std::string datenOrdner(const vdBefehlTyp& b, fTyp* f1) {
  LPBTR f = f1 != nullptr && b.dateien[0] != nullptr ? f1->*b.dateien[0] : nullptr;
  if (f != nullptr && f->DATEINAME != nullptr) {
    const std::string p = feldText(f->DATEINAME, QV_PATH_LEN);
    const std::size_t s = p.find_last_of("\\:");
    if (s != std::string::npos) return p.substr(0, s + 1);
    return std::string();
  }
  return feldText(datPfad, QV_PATH_LEN);
}

}  // namespace

const vdBefehlTyp* vdBefehl(std::int16_t befehl) {
  for (const vdBefehlTyp& b : kBefehle)
    if (b.befehl == befehl) return &b;
  return nullptr;
}
int vdBefehlAnzahl() { return kAnzahl; }
const vdBefehlTyp* vdBefehle() { return kBefehle; }
std::int16_t vdZugangOffen() { return pwOk; }

void MDINIT(HWND hauptfenster, HWND, const char*, const char*, fTyp*) {
  initErrSofort(0);
  if (spM.lpsp1 == nullptr) spM.lpsp1 = initBtrvSpeicher(hauptfenster, 500);
  spM.ersteDatei = spM.letzteDatei = nullptr;
  pwOk = 1;
  vd.LStr = static_cast<char*>(allocSpeicher1(hauptfenster, 1, spM.lpsp1));
  vd.hilfeSchluessel = static_cast<char*>(allocSpeicher1(hauptfenster, 40, spM.lpsp1));
  vd.ausrichten = 1;
  schliesseAlleDateien(hauptfenster);
  initErrSofort(1);
  vd.inst = qvModuleInstance("VORDAT");
  vordatRessourcen(vd.inst);
}

void MDCALL(HWND owner, std::int16_t befehl, fTyp* f1) {
  vd.owner = owner;
  const vdBefehlTyp* b = vdBefehl(befehl);
  if (b == nullptr || f1 == nullptr) return;
  if (vd.inst == 0) vd.inst = qvModuleInstance("VORDAT");
  if (qvFindDialog(vd.inst, MAKEINTRESOURCE(b->dialog)) == nullptr) vordatRessourcen(vd.inst);
  // The marker holds across programs: a lock file per command in the data
  // folder, released by the system when a program ends.
  belegtMarke marke;
  const std::string name = "vordat_" + std::to_string(befehl) + ".lck";
  if (marke.setzen(datenOrdner(*b, f1), name) == belegtMarke::Ergebnis::belegt) {
    MessageBox(owner,
               "Diese Programmfunktion wird bereits\nin einem anderen Programm ausgeführt.\n",
               "Meldung", MB_OK);
    return;
  }
  vd.f1 = f1;
  schliesseAlleDateien(owner);
  int offen = 0;
  std::int16_t st = 0;
  for (; offen < 3 && b->dateien[offen] != nullptr; ++offen) {
    LPBTR f = f1->*b->dateien[offen];
    st = f != nullptr ? bOpen1(f) : std::int16_t{ST_NO_OBJECT};
    if (st != 0) {
      vdMelden(owner, st, "vordat", f, "MDCALL");
      break;
    }
  }
  if (st == 0) DialogBox(vd.inst, MAKEINTRESOURCE(b->dialog), owner, b->proc);
  // The files the command opened are closed again, so that no open count
  // or lock of this command outlives its dialog.
  for (int i = offen - 1; i >= 0; --i) {
    LPBTR f = f1->*b->dateien[i];
    if (f != nullptr && f->geoeffnet > 0) bClose1(f);
  }
  vd.f1 = nullptr;
}
