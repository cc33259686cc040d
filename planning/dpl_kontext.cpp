// The program's planning state, the demand over the planning files, and the
// nitrogen inputs prepared from a plan.
#include "planning/dpl_kontext.h"

#include "db/qv_db.h"
#include "common/records.h"
#include "tool/feldtext.h"

#include <cstring>
#include <utility>

// Keeps the program's one planning state and moves a field's data through it. planungAnbinden
// loads the settings, planenMit computes the plan with lookups such as those of
// planQuellenAusDateien, and fuellenNStrukturen turns the finished plan into nitrogen inputs. It
// reads k.dpl and writes month numbers back into it, so it has to run after planenMit, which
// replaces the whole plan. The file lookups work through global record buffers such as baRecord
// and overwrite them.
planungKontextTyp planung;

void planungAnbinden(planungKontextTyp& k, HWND w, HINSTANCE inst, fTyp* f1,
                     const std::string& hilfeDatei) {
  k.hInst = inst;
  k.f1 = f1;
  k.hilfeDatei = hilfeDatei;
  // The keys are the controls of the mixing program's settings dialog.
  const std::pair<std::int16_t, double*> einstellungen[] = {
      {20851, &k.bodentypStandard}, {20854, &k.versorgungsstufeStandard},
      {20808, &k.ersteZeile},       {20809, &k.letzteZeile},
      {20810, &k.ersteSpalte},      {20811, &k.letzteSpalte}};
  // Zeroed before the early returns, so a null f1 or a settings file that does not open leaves all
  // six at 0. The layout defaults of the struct, such as 60 for letzteZeile, do not survive this
  // call.
  for (const auto& e : einstellungen) *e.second = 0;
  if (f1 == nullptr) return;
  planDateienOffen offen(w, f1, {QVDB_INI});
  if (!offen.alle()) return;
  for (const auto& [id, wert] : einstellungen) {
    iiTyp r{};
    r.iiKey = id;
    char schluessel[256] = {};
    std::memcpy(schluessel, &r.iiKey, sizeof r.iiKey);
    const std::int16_t st = btrvAufruf(B_GET_EQUAL, f1->iiF, &r, sizeof r, schluessel, 0);
    if (st == 0) {
      *wert = r.iiWert;
    } else if (st != ST_NOT_FOUND) {
      // Settings read before the failure keep their values, the remaining ones stay 0.
      btrvMelden(w, st, "RX_DPL", f1->iiF, "planungAnbinden");
      return;
    }
  }
}

// Leaves dpl, nIn and nPlan alone; only the result, the recommendation and its texts go.
void nEmpfehlungLoeschen(planungKontextTyp& k) {
  std::memset(k.nEmpfehlung, 0, sizeof k.nEmpfehlung);
  k.nEmpfehlungDa = false;
  k.nErg = nErgebnisTyp{};
  std::memset(k.zfTyp, 0, sizeof k.zfTyp);
  std::memset(k.bestand, 0, sizeof k.bestand);
  std::memset(k.saat, 0, sizeof k.saat);
  std::memset(k.bodTyp, 0, sizeof k.bodTyp);
}

// The lookups hold w and f1 by value, so the file table must outlive the returned object. Records
// come back as copies, which a later search cannot change.
planQuellenTyp planQuellenAusDateien(HWND w, fTyp* f1) {
  planQuellenTyp q;
  q.boden = [w, f1](const std::string& key) -> std::optional<baRecordTyp> {
    std::memset(&baRecord, 0, sizeof baRecord);
    textInFeld(baRecord.baKey, key);
    if (sucheBa(w, f1) != 0) return std::nullopt;
    return baRecord;
  };
  q.gehaltsklasse = [w, f1](char nutz, char bodTyp,
                            const std::string& ns) -> std::optional<gkRecordTyp> {
    gkRecordTyp gk{};
    gk.gkNutzung = nutz;
    gk.gkBodTyp = bodTyp;
    textInFeld(gk.gkNS, ns);
    char schluessel[256] = {};
    // The key is the first 13 bytes of the record, so nutz, bodTyp and ns must be filled in before
    // this copy.
    std::memcpy(schluessel, &gk, 13);
    LPBTR f = f1->gkF;
    if (f == nullptr) return std::nullopt;
    const std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &gk, sizeof gk, schluessel, 0);
    if (st == ST_OK) {
      // The global gkRecord changes only on a hit; a miss keeps the class found before.
      gkRecord = gk;
      return gk;
    }
    if (st != ST_NOT_FOUND) btrvMelden(w, st, "RX_DPL1", f, "uebertragenBodenNs");
    return std::nullopt;
  };
  q.fruchtKey = [w, f1](const std::string& name) -> std::string {
    std::memset(&fnRecord, 0, sizeof fnRecord);
    textInFeld(fnRecord.faName, name);
    // Not found is an empty string here, where the record lookups return nullopt.
    if (fnSuchenName(w, f1) != 0) return {};
    return feldText(fnRecord.faKey);
  };
  q.fruchtDaten = [w, f1](const std::string& key) -> std::optional<faRecordTyp> {
    std::memset(&faRecord, 0, sizeof faRecord);
    textInFeld(faRecord.faKey, key);
    if (faOderUebergSuchen(w, f1) != 0) return std::nullopt;
    return faRecord;
  };
  q.duenger = [w, f1](const std::string& name) -> std::optional<wdRecordTyp> {
    std::memset(&wdRecord, 0, sizeof wdRecord);
    textInFeld(wdRecord.wdName, name);
    if (wdSuchenName(w, f1) != 0) return std::nullopt;
    return wdRecord;
  };
  q.kalk = [w, f1](const std::string& boden, float ph, char nutz) {
    kalkErgebnisTyp k;
    kalkbedarf(w, boden.c_str(), ph, nutz, &k.maximum, &k.erhaltung, &k.bedarf, &k.zielPh, f1);
    return k;
  };
  q.melden = [w](const std::string& t) {
    MessageBox(w, t.c_str(), "Düngeplanung", MB_OK | MB_ICONEXCLAMATION);
  };
  return q;
}

void planenMit(planungKontextTyp& k, const planEingabeTyp& e, const planQuellenTyp& q) {
  k.dpl = planBerechnen(e, q);
  // The comparison must come before nPlan is overwritten. Planning the same input twice renews dpl
  // but keeps the recommendation.
  if (!(e == k.nPlan)) {
    nEmpfehlungLoeschen(k);
    k.nPlan = e;
  }
}

void fuellenNStrukturen(planungKontextTyp& k, const std::function<bool(const char*)>& legum) {
  const dplTyp& d = k.dpl;
  nEingabeTyp& n = k.nIn;
  n = nEingabeTyp{};
  n.nMinPNahmeMonat = N_OHNE_MONAT;
  k.nrHf = d.dplNrHf;
  k.nrVf = -1;
  k.nrZf = -1;
  const int hf = d.dplNrHf;
  // Rows count from 0 and hf is the crop to fertilise. With hf = 2 and a main crop in row 1, nrVf
  // is 1 and nrZf stays -1; if row 1 is no main crop, nrZf is 1 and nrVf is 0. With hf = 1 and a
  // catch crop in row 0 there is no previous crop.
  if (hf > 0 && hf - 1 < d.dplAnzFa) {
    if (d.dplFrucht[hf - 1].dplFaHaupt != 0) {
      k.nrVf = static_cast<std::int16_t>(hf - 1);
    } else {
      k.nrZf = static_cast<std::int16_t>(hf - 1);
      k.nrVf = static_cast<std::int16_t>(hf > 1 ? hf - 2 : -1);
    }
  }
  if (hf < d.dplAnzFa) {
    einfuegenInKeyList(0, n.keyListFa.data(), d.dplFrucht[hf].dplFaKey, KEYLIST_LEN);
    n.ertrag = d.dplFrucht[hf].dplFaErtrag;
  }
  if (k.nrVf >= 0) {
    einfuegenInKeyList(0, n.keyListVf.data(), d.dplFrucht[k.nrVf].dplFaKey, KEYLIST_LEN);
    // Straw or leaves of the previous crop.
    n.blattBerg = d.dplFrucht[k.nrVf].dplFaAbgefahren2;
  }
  n.zfTypI = -1;
  if (k.nrZf >= 0) {
    char key[12] = {};
    feldInFeld(key, d.dplFrucht[k.nrZf].dplFaKey, 11);
    // 0 is a legume, 1 another catch crop, also when no legum function is given. The value later
    // picks the row of nzsZwischenfrucht; -1 means no supplement.
    n.zfTypI = legum && legum(key) ? 0 : 1;
  }
  n.nrBestand = -1;
  n.direktsaat = 0;
  n.nrBodTyp = -1;
  n.nmin = 30;
  k.anzeige = 1;
  k.erwAnzeige = 0;
  k.nachProbenahme = -1;
  for (int i = 0; i < DPL_WD_MAX; ++i) {
    n.wd[i] = d.dplWd[i];
    n.wd[i].wdMonI = static_cast<std::int16_t>(monatNr(feldText(d.dplWd[i].wdMon)));
  }
  // n.wd holds copies, so the month numbers are also written to the plan's own rows.
  for (int i = 0; i < DPL_WD_MAX; ++i) k.dpl.dplWd[i].wdMonI = n.wd[i].wdMonI;
}
