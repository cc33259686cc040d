// The nitrogen target and its doses.
#include "planning/dpl_nsoll.h"

#include "tool/feldtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// Computes a crop's nitrogen target and splits it into doses. nSollBerechnen passes one result
// through all steps: the crop records and manure rows are looked up first, then targets and
// supplements are taken from them, then the demand, the first doses and the late dressing. Later
// steps read what earlier ones left in the result, so their order matters. The lookups are
// replaceable functions, and nQuellenAusDateien supplies the ones over the planning files. In the
// value pairs, index 0 belongs to the first demand and index 1 to the second.
int monatNr(const std::string& abk) { return nrFuerMonatAbk1(0, abk.c_str()); }

namespace {

// Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. NaN gives 0, and 40000 gives 32767; the clamp
// comes before the cast because converting a double outside the target's range is undefined.
std::int16_t kurz(double v) {
  if (!(v == v)) return 0;
  v = std::trunc(v);
  v = std::clamp(v, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int16_t>::max()));
  return static_cast<std::int16_t>(v);
}

// The sum arrives as int and is held at the limits instead of wrapping: 30000 + 10000 gives 32767.
std::int16_t summe(int a) {
  return static_cast<std::int16_t>(std::clamp(a, -32768, 32767));
}

// A pair of values; either side may lie unaligned in a packed record.
void paar(void* out, const void* in) { std::memcpy(out, in, 2 * sizeof(std::int16_t)); }

void melden(const nQuellenTyp& q, const std::string& t) {
  if (q.melden) q.melden(t);
}

// The yield supplement: the first row whose bound is at least the yield;
// a row with bound 0 or less ends the rows with its own pair. Above every
// bound the last row's pair applies.
void ertragsZuschlag(const nzsRecordTyp& z, std::int16_t ertrag, std::int16_t out[2]) {
  for (int i = 0; i < 6; ++i) {
    const nzsWertTyp& w = z.nzsErtrag[i];
    // With bounds 60, 80, 0 a yield of 70 takes row 1, and a yield of 90 takes row 2, the end row
    // itself.
    if (w.nzsWert <= 0 || w.nzsWert >= ertrag) {
      paar(out, w.nzsGabe);
      return;
    }
  }
  paar(out, z.nzsErtrag[5].nzsGabe);
}

// Crop records and the previous crop's; an empty previous-crop list has none.
keyListTyp kulturSaetze(const nEingabeTyp& e, const nQuellenTyp& q, nErgebnisTyp& r) {
  // q.hoch changes the list in place, so it works on a copy. The searches below and the manure
  // table use the list as q.hoch leaves it, which is why it is returned.
  keyListTyp fa = e.keyListFa;
  if (q.hoch) q.hoch(fa);
  if (q.nsoll)
    if (auto x = q.nsoll(fa)) r.nso = *x;
  if (q.zuschlaege)
    if (auto x = q.zuschlaege(fa)) r.nzs = *x;
  if (q.bedarf)
    if (auto x = q.bedarf(fa)) r.nbe = *x;
  keyListTyp vf = e.keyListVf;
  if (q.hoch) q.hoch(vf);
  if (q.vorfrucht && vf[0].key[0] != '\0')
    if (auto x = q.vorfrucht(fa, vf)) r.nzv = *x;
  return fa;
}

// The manure table: each row with its manure record and its nitrogen rows.
void wdTabelle(const nEingabeTyp& e, const nQuellenTyp& q, const keyListTyp& fa,
               nErgebnisTyp& r) {
  std::int16_t probe = e.nMinPNahmeMonat;
  // August to December count as the year before: October becomes -2 and sorts before February. The
  // manure months below are shifted the same way.
  if (probe > 7) probe = static_cast<std::int16_t>(probe - 12);
  for (int k = 0; k < DPL_WD_MAX; ++k) {
    const dplWdTyp& z = e.wd[k];
    nzwHilfTyp& h = r.nzwHilf[k];
    // Amount and month are stored even for a row without a known manure, because wdZuschlag stops
    // at the first row without an amount.
    h.menge = kurz(z.wdMenge);
    h.mon = z.wdMonI;
    if (z.wdKey[0] == '\0' || !q.duenger) continue;
    std::optional<wdRecordTyp> wd = q.duenger(feldText(z.wdKey));
    if (!wd) continue;
    h.gefunden = true;
    h.wd = *wd;
    int m = h.mon > 7 ? h.mon - 12 : h.mon;
    // 1 means spread before the sampling. With sampling in February, October manure (-2 < 2) gives
    // 1 and March manure gives 0; the sampling month itself also gives 0.
    h.vorPn = probe == N_OHNE_MONAT ? 0 : (m < probe ? 1 : 0);
    const auto zTs = z.wdTs, wdTs = wd->wdTs;  // copies: the records are packed
    // The dry matter entered in the plan row goes before the one of the manure record.
    h.ts = zTs > 0 ? zTs : wdTs;
    if (q.duengerN)
      if (auto x = q.duengerN(fa, feldText(z.wdKey))) h.nzw = *x;
  }
}

// Targets (all regions, all varieties, all soils) and the supplements
// from the crop's tables.
void sollUndZuschlaege(const nEingabeTyp& e, nErgebnisTyp& r) {
  const nsoSollTyp& s = r.nso.nsoGeb[0].nsoSor[0].nsoBod[0];
  paar(r.soll, s.soll);
  paar(r.minimum, s.min);
  paar(r.maximum, s.max);
  ertragsZuschlag(r.nzs, e.ertrag, r.zusErtrag);
  // An index outside 0 to 1, such as the -1 set by fuellenNStrukturen, adds no supplement. The
  // same holds for the catch crop and the soil type below.
  if (e.nrBestand >= 0 && e.nrBestand < 2) paar(r.zusBestand, r.nzs.nzsBestand[e.nrBestand].nzsGabe);
  if (e.zfTypI >= 0 && e.zfTypI < 2) paar(r.zusZf, r.nzs.nzsZwischenfrucht[e.zfTypI].nzsGabe);
  if (e.direktsaat != 0) paar(r.zusDirektSaat, r.nzs.nzsDirektsaat.nzsGabe);
  if (e.nrBodTyp >= 0 && e.nrBodTyp < 2) paar(r.zusBoden, r.nzs.nzsBoden[e.nrBodTyp].nzsGabe);
  paar(r.zusVf, e.blattBerg != 0 ? r.nzv.nzvGabeMB : r.nzv.nzvGabeOB);
}

// Manure: rows in order up to the first without an amount; a row whose
// manure is not known is passed over.
void wdZuschlag(const nEingabeTyp& e, const nQuellenTyp& q, nErgebnisTyp& r) {
  for (int k = 0; k < DPL_WD_MAX; ++k) {
    const nzwHilfTyp& h = r.nzwHilf[k];
    // menge is already cut to a whole number, so an amount below 1 ends the table too.
    if (h.menge <= 0) break;
    if (!h.gefunden) continue;
    const int nach = 1 - h.vorPn;
    // The month becomes an array index below, so a bad one must be caught here. The row is
    // reported and the next one still counts.
    if (h.mon < 1 || h.mon > 12) {
      melden(q, "Wirtschaftsdünger " + feldText(e.wd[k].wdKey) + " (Zeile " +
                    std::to_string(k + 1) + "): der Monat " + std::to_string(h.mon) +
                    " ist ungültig, der Stickstoff wird nicht angerechnet.");
      continue;
    }
    if (!(h.wd.wdTs != 0)) {
      melden(q, "Wirtschaftsdünger " + feldText(e.wd[k].wdKey) + " (Zeile " +
                    std::to_string(k + 1) +
                    "): die Trockensubstanz ist 0, der Stickstoff wird nicht angerechnet.");
      continue;
    }
    // Scales the nitrogen content from the record's dry matter to the row's. Content 10 at dry
    // matter 5 and a row with 4 give 8; an amount of 20 makes 160, and a nzwGabe of 50 percent
    // credits 80.
    const float anteil = h.wd.wdN.gehalt / h.wd.wdTs * h.ts;
    const float c = static_cast<float>(h.menge) * anteil;
    const nzwGrundTyp& g = h.nzw.nzwWdMonat[h.mon - 1].nzwWdVNProbenahme[nach];
    const float z1 = c * g.nzwGabe[0] / 100.0f;
    const float z2 = c * g.nzwGabe[1] / 100.0f;
    // The credit is subtracted, so zusWd is a negative supplement that lowers the demand.
    r.zusWd[0] = summe(r.zusWd[0] - kurz(z1));
    r.zusWd[1] = summe(r.zusWd[1] - kurz(z2));
  }
}

// The row of the split table for the first demand.
int aufteilungsZeile(const nbeAufteilungTyp* zeilen, std::int16_t minimum, std::int16_t b1) {
  // A demand not above the minimum takes row 0, whose own bound is not looked at.
  if (minimum >= b1) return 0;
  for (int i = 1; i < 6; ++i) {
    // A bound of 0 or less ends the table, and the row before it applies. With 60, 90, 0 from row
    // 1 on, a demand of 75 takes row 2, and so does 120.
    if (zeilen[i].nbeBis <= 0) return i - 1;
    if (zeilen[i].nbeBis >= b1) return i;
  }
  return 5;
}

// Demand and the first two doses.
void bedarfUndGaben(const nEingabeTyp& e, nErgebnisTyp& r) {
  for (int j = 0; j < 2; ++j)
    r.zuschlag[j] = summe(r.zusErtrag[j] + r.zusBestand[j] + r.zusZf[j] + r.zusDirektSaat[j] +
                          r.zusBoden[j] + r.zusVf[j] + r.zusWd[j]);
  // N-min is taken off the first demand only. Target 120, supplements -20 and N-min 30 give 70.
  r.b[0] = summe(r.soll[0] + r.zuschlag[0] + e.zusZuschlag[0] - e.nmin);
  r.b[1] = summe(r.soll[1] + r.zuschlag[1] + e.zusZuschlag[1]);
  const std::int16_t b1 = r.b[0];
  const nbeAufteilungTyp* zeilen = r.nbe.nbeBoden[0].nbeAufteilung;
  const int zr = aufteilungsZeile(zeilen, r.minimum[0], b1);
  r.zeile = zr;
  const nbeAufteilungTyp& a = zeilen[zr];
  const float mx = static_cast<float>(r.maximum[0]), mn = static_cast<float>(r.minimum[0]),
              fb = static_cast<float>(b1);
  // The row's factors weigh maximum, minimum and first demand. With nbeG1FB1 = 1 and the other
  // terms 0 the dose equals the demand.
  const float g1 = a.nbeG1FMax * mx + a.nbeG1FMin * mn + a.nbeG1FB1 * fb +
                   static_cast<float>(a.nbeG1Zuschlag);
  r.g1 = kurz(g1);
  const float g2 = static_cast<float>(r.b[1]) + a.nbeG2FMax * mx + a.nbeG2FMin * mn +
                   a.nbeG2FB1 * fb + static_cast<float>(a.nbeG2Zuschlag);
  std::int16_t g2i = kurz(g2);
  const float teil = a.nbeG1FTeilgabe1;
  // Both parts are cut separately and may add up to less than g1: 75 at a share of 0.5 gives 37
  // and 37.
  r.g1Teil[1] = kurz(static_cast<float>(r.g1) * (1.0f - teil));
  r.g1Teil[0] = kurz(static_cast<float>(r.g1) * teil);
  g2i = std::min(g2i, r.maximum[1]);
  // Applied after the maximum, so the minimum wins should the two ever cross.
  g2i = std::max(g2i, r.minimum[1]);
  r.g2 = g2i;
}

// The late dressing by yield, and the doses' names.
void spaetGabe(const nEingabeTyp& e, nErgebnisTyp& r) {
  // Stays at the last row when the yield lies above all five bounds.
  int g3 = 4;
  for (int i = 0; i < 5; ++i) {
    const nbeG3Typ& z = r.nbe.nbeG3[i];
    if (z.nbeErtrag <= 0) {
      // Unlike in ertragsZuschlag, the end row itself is not used: with bounds 60, 80, 0 a yield
      // of 90 takes row 1.
      g3 = i > 0 ? i - 1 : 0;
      break;
    }
    if (z.nbeErtrag >= e.ertrag) {
      g3 = i;
      break;
    }
  }
  r.g3 = r.nbe.nbeG3[g3].nbeG3;
  r.bez[0] = feldText(r.nbe.nbeBezG1a);
  r.bez[1] = feldText(r.nbe.nbeBezG1b);
  r.bez[2] = feldText(r.nbe.nbeBezG2);
  r.bez[3] = feldText(r.nbe.nbeBezG3);
}

}  // namespace

nErgebnisTyp nSollBerechnen(const nEingabeTyp& e, const nQuellenTyp& q) {
  nErgebnisTyp r;
  const keyListTyp fa = kulturSaetze(e, q, r);
  wdTabelle(e, q, fa, r);
  sollUndZuschlaege(e, r);
  wdZuschlag(e, q, r);
  bedarfUndGaben(e, r);
  spaetGabe(e, r);
  return r;
}

void nEmpfehlungOhneDialog(const nErgebnisTyp& r, nEmpfehlungTyp empfehlung[5]) {
  // Entry 0 only has its value cleared; the doses fill entries 1 to 4, so the caller's array needs
  // all five.
  empfehlung[0].wert = 0;
  // Same order as r.bez, so that each value gets its own name.
  const std::int16_t werte[4] = {r.g1Teil[0], r.g1Teil[1], r.g2, r.g3};
  for (int i = 0; i < 4; ++i) {
    empfehlung[i + 1].nr = 0;
    empfehlung[i + 1].wert = werte[i];
    textInFeld(empfehlung[i + 1].name, r.bez[i]);
  }
}

// The lookups keep f1 as a pointer, so the table must outlive them. Each search fills a global
// record and hands back a copy.
nQuellenTyp nQuellenAusDateien(HWND w, fTyp* f1) {
  nQuellenTyp q;
  q.hoch = [w, f1](keyListTyp& l) { uebergeordneteInKeyList(w, l.data(), KEYLIST_LEN, f1); };
  q.nsoll = [w, f1](const keyListTyp& l) -> std::optional<nsoRecordTyp> {
    if (nsoSuchenAusListe(w, l.data(), KEYLIST_LEN, f1) != 0) return std::nullopt;
    return nsoRecord;
  };
  q.zuschlaege = [w, f1](const keyListTyp& l) -> std::optional<nzsRecordTyp> {
    if (nzsSuchenAusListe(w, l.data(), KEYLIST_LEN, f1) != 0) return std::nullopt;
    return nzsRecord;
  };
  q.bedarf = [w, f1](const keyListTyp& l) -> std::optional<nbeRecordTyp> {
    if (nbeSuchenAusListe(w, l.data(), KEYLIST_LEN, f1) != 0) return std::nullopt;
    return nbeRecord;
  };
  q.vorfrucht = [w, f1](const keyListTyp& fa,
                        const keyListTyp& vf) -> std::optional<nzvRecordTyp> {
    if (nzvSuchenAusListe(w, fa.data(), vf.data(), KEYLIST_LEN, KEYLIST_LEN, f1) != 0)
      return std::nullopt;
    return nzvRecord;
  };
  q.duenger = [w, f1](const std::string& abk) -> std::optional<wdRecordTyp> {
    std::memset(&wdRecord, 0, sizeof wdRecord);
    // Searches by abbreviation, as the plan rows carry it in wdKey; the duenger lookup of
    // planQuellenAusDateien searches by name.
    textInFeld(wdRecord.wdAbk, abk);
    if (wdSuchenAbk(w, f1) != 0) return std::nullopt;
    return wdRecord;
  };
  q.duengerN = [w, f1](const keyListTyp& fa,
                       const std::string& abk) -> std::optional<nzwRecordTyp> {
    if (nzwSuchenAusListe(w, fa.data(), KEYLIST_LEN, abk.c_str(), f1) != 0) return std::nullopt;
    return nzwRecord;
  };
  q.melden = [w](const std::string& t) { MessageBox(w, t.c_str(), "Stickstoff", MB_OK | MB_ICONEXCLAMATION); };
  return q;
}
