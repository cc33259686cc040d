// The nutrient demand of a plan, in single precision as the record holds it.
#include "planning/dpl_plan.h"

#include "tool/feldtext.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// Turns the typed plan of a field into a filled record: planBerechnen zeroes a dplTyp, and the
// steps of Planung write into it in turn through a shared reference. The soil step classes the
// nutrients, the rotation step loads uptake and contents per crop, the manure step adds its
// credits, and rechnen combines them into the amounts to apply. sucheDplNrNs ties the steps
// together, since the row number it gives a nutrient indexes both the soil rows and the nutrient
// rows of each crop. Numbers typed as text go through zahlAusText, which yields 0 instead of
// stopping.
int nrFuerVersorgungsstufe(const std::string& wort) {
  for (int i = 0; i < 5; ++i)
    if (wort == kVersorgungsstufen[i]) return i;
  return -1;
}

std::string versorgungsstufeFuer(int nr) {
  return nr >= 0 && nr < 5 ? kVersorgungsstufen[nr] : std::string();
}

// Looking up a name can change the record: an unknown nutrient claims a row, and dplAnzNs grows to
// cover the row returned but never shrinks. A null or empty name gives -1 and leaves the record
// alone, so callers test the result before using it as an index.
int sucheDplNrNs(dplTyp& dpl, const char* name) {
  if (name == nullptr || name[0] == '\0') return -1;
  char key[11] = {};
  textInFeld(key, name);
  int frei = -1;
  for (int n = 0; n < DPL_NS_MAX; ++n) {
    if (std::strncmp(dpl.dplBoden[n].gkNS, key, sizeof key) == 0) {
      dpl.dplAnzNs = static_cast<std::int16_t>(std::max<int>(dpl.dplAnzNs, n + 1));
      return n;
    }
    // The free row is only remembered here, because a later row may still hold the name; taking it
    // at once could give one nutrient two rows.
    if (frei < 0 && dpl.dplBoden[n].gkNS[0] == '\0') frei = n;
  }
  if (frei < 0) return -1;
  std::memcpy(dpl.dplBoden[frei].gkNS, key, sizeof key);
  dpl.dplAnzNs = static_cast<std::int16_t>(std::max<int>(dpl.dplAnzNs, frei + 1));
  return frei;
}

double zahlAusText(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negativ = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    negativ = t[i] == '-';
    ++i;
  }
  double v = 0;
  // The fixed format leaves exponents unread: "12,5 t" gives 12.5 and "1e3" gives 1.
  auto [p, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v,
                                 std::chars_format::fixed);
  // from_chars also accepts "inf" and "nan", so the finite test is needed to keep them out of the
  // sums.
  if (ec != std::errc() || !std::isfinite(v)) return 0;
  return negativ ? -v : v;
}

// " 12,5 " stores 12.5, while "1.000,5" is keineZahl because of its second separator. An empty
// text still passes the range check, so it is ausserhalb when min is above 0. wert is written only
// when the answer is gut.
zahlPruefungTyp zahlPruefen(const std::string& text, double min, double max, double* wert) {
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  double v = 0;
  if (a < b) {
    std::string t = text.substr(a, b - a);
    std::size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
    bool ziffer = false, komma = false;
    for (; i < t.size(); ++i) {
      if (t[i] >= '0' && t[i] <= '9') {
        ziffer = true;
      } else if ((t[i] == '.' || t[i] == ',') && !komma) {
        komma = true;
        t[i] = '.';
      } else {
        return zahlPruefungTyp::keineZahl;
      }
    }
    if (!ziffer) return zahlPruefungTyp::keineZahl;
    // from_chars accepts a leading minus but no plus.
    if (t[0] == '+') t.erase(0, 1);
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::fixed);
    // The characters are already checked, so a failure here concerns the size of the number and is
    // reported as a range error.
    if (ec != std::errc() || p != t.data() + t.size()) return zahlPruefungTyp::ausserhalb;
  }
  if (!std::isfinite(v) || v < min || v > max) return zahlPruefungTyp::ausserhalb;
  if (wert != nullptr) *wert = v;
  return zahlPruefungTyp::gut;
}

namespace {

std::int16_t alsInt16(double v) {
  if (!(v == v)) return 0;
  v = std::trunc(v);
  // Converting a double outside the target range is undefined, hence the clamp before the cast:
  // 40000 becomes 32767.
  v = std::clamp(v, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                 static_cast<double>(std::numeric_limits<std::int16_t>::max()));
  return static_cast<std::int16_t>(v);
}

void melden(const planQuellenTyp& q, const std::string& text) {
  if (q.melden) q.melden(text);
}

struct Planung {
  const planEingabeTyp& e;
  const planQuellenTyp& q;
  dplTyp& dpl;
  char bodTyp = 'M';

  // The class of one nutrient from its content or class word.
  void bodenNs(int n, const std::string& text) {
    if (n < 0) return;
    dplBodenTyp& b = dpl.dplBoden[n];
    const float v = static_cast<float>(zahlAusText(text));
    std::optional<gkRecordTyp> gk;
    if (q.gehaltsklasse) gk = q.gehaltsklasse(dpl.nutz, bodTyp, feldText(b.gkNS));
    b.gkGehalt = v;
    // Without class data the nutrient is neutral: factor 1 and supplement 0 leave the demand equal
    // to the withdrawal.
    if (!gk) {
      b.gkStufe = 2;
      b.gkFaktor = 1;
      b.gkZuschlag = 0;
      return;
    }
    // The limits are inclusive upper bounds: with 5, 10, 20 and 30 a content of 10 falls in class
    // 1, and 31 exceeds them all and keeps class 4.
    int k = 4;
    if (v > 0) {
      for (int i = 0; i < 4; ++i)
        if (gk->gkAbgrenzung[i] >= v) {
          k = i;
          break;
        }
    } else {
      // A class word has no leading number, so it was read as 0 and is resolved here.
      k = nrFuerVersorgungsstufe(text);
      if (k < 0) {
        // The setting is rounded before the range test: 1.5 gives class 2, while 4.5 gives 5 and
        // is replaced by class 2 with a message.
        const double s = std::floor(e.versorgungsstufeStandard + 0.5);
        k = s >= 0 && s <= 4 ? static_cast<int>(s) : -1;
        if (k < 0) {
          melden(q, "Die Versorgungsstufe bei fehlender Bodenuntersuchung liegt nicht "
                    "zwischen 0 und 4: für " + feldText(b.gkNS) + " gilt Stufe 2.");
          k = 2;
        }
      }
    }
    b.gkStufe = static_cast<float>(k);
    b.gkFaktor = gk->gkFaktor[k];
    b.gkZuschlag = gk->gkZuschlag[k];
  }

  void boden() {
    // Nutrients that first appear with a crop or manure never pass through bodenNs; a factor left
    // at 0 would wipe out their withdrawal in rechnen.
    for (dplBodenTyp& b : dpl.dplBoden) b.gkFaktor = 1;
    std::optional<baRecordTyp> ba;
    if (q.boden && !e.boden.empty()) ba = q.boden(e.boden);
    std::string typ;
    if (ba) {
      typ = feldText(ba->baTyp);
      dpl.baNMin = ba->baNMin;
      feldInFeld(dpl.baKey, ba->baKey, sizeof dpl.baKey);
    } else {
      textInFeld(dpl.baKey, e.boden);
    }
    if (typ.empty())
      typ = e.bodentypStandard < 0 ? "leicht" : e.bodentypStandard > 0 ? "schwer" : "mittel";
    dpl.nutz = e.gruenland ? 'G' : 'A';
    // nutz and bodTyp must both be set before the first bodenNs call, which looks up the class
    // with them.
    bodTyp = static_cast<char>(std::toupper(static_cast<unsigned char>(typ[0])));
    // N must be registered first: it then holds row 0, which rechnen treats differently from the
    // other rows.
    bodenNs(sucheDplNrNs(dpl, "N"), "");
    bodenNs(sucheDplNrNs(dpl, "P2O5"), e.p2o5);
    bodenNs(sucheDplNrNs(dpl, "K2O"), e.k2o);
    bodenNs(sucheDplNrNs(dpl, "MgO"), e.mgo);
    for (const planNsZeileTyp& z : e.naehrstoffe) bodenNs(sucheDplNrNs(dpl, z.ns.c_str()), z.stufe);
    dpl.baPh = static_cast<float>(zahlAusText(e.ph));
    if (q.kalk) {
      const kalkErgebnisTyp k = q.kalk(feldText(dpl.baKey), dpl.baPh, dpl.nutz);
      dpl.baCaBedarf = k.bedarf;
      dpl.baPhZiel = k.zielPh;
      dpl.baCaMax = k.maximum;
      dpl.baCaErhalt = k.erhaltung;
    }
  }

  static void werte(dplNsEntzugTyp& z, float entzug, float rueckl, float entzugAlt) {
    z.bedarf0 = entzug;
    z.gehalt1 = rueckl;
    z.gehalt2 = entzugAlt;
    z.ausnutzung0 = z.ausnutzung1 = z.ausnutzung2 = 1;
  }

  void fruchtfolge() {
    const int anzahl = std::min<int>(static_cast<int>(e.fruchtfolge.size()), DPL_FF_MAX);
    for (int i = 0; i < anzahl; ++i) {
      const planFfZeileTyp& z = e.fruchtfolge[static_cast<std::size_t>(i)];
      dplFruchtTyp& f = dpl.dplFrucht[i];
      const std::string key = q.fruchtKey ? q.fruchtKey(z.frucht) : std::string();
      textInFeld(f.dplFaKey, key);
      // A crop without data keeps its place in the rotation with zero uptake, so the indexes of
      // its neighbours stay valid.
      faRecordTyp fa{};
      if (!key.empty() && q.fruchtDaten) {
        if (std::optional<faRecordTyp> d = q.fruchtDaten(key)) fa = *d;
      }
      f.dplFaErtrag = alsInt16(zahlAusText(z.ertrag));
      f.dplFaAbgefahren1 = !z.geerntet1.empty() && z.geerntet1[0] == 'j' ? 1 : 0;
      f.dplFaAbgefahren2 = !z.geerntet2.empty() && z.geerntet2[0] == 'j' ? 1 : 0;
      f.dplFfNr = alsInt16(zahlAusText(z.position));
      // dplNrHf is the array index of the row at position 7, not the position itself: if that row
      // is the sixth in the list, it becomes 5.
      if (z.position.size() > 1 && z.position[1] == '7') dpl.dplNrHf = static_cast<std::int16_t>(i);
      // In "14 ZF (+3)" character 3 is Z, a catch crop; in " 1 VF (-3)" it is V, which counts as a
      // main crop.
      f.dplFaHaupt = z.position.size() > 3 && z.position[3] == 'Z' ? 0 : 1;
      const std::pair<const char*, const faEntzugTyp*> haupt[] = {
          {"N", &fa.faN}, {"P2O5", &fa.faP}, {"K2O", &fa.faK}, {"MgO", &fa.faMg}};
      for (const auto& [ns, w] : haupt) {
        const int n = sucheDplNrNs(dpl, ns);
        if (n >= 0) werte(f.dplNsEntzug[n], w->entzug, w->rueckl, w->entzugAlt);
      }
      for (const faEntzugZTyp& w : fa.faZNs) {
        if (w.enNs[0] == '\0') break;
        char ns[12] = {};
        feldInFeld(ns, w.enNs, sizeof w.enNs);
        const int n = sucheDplNrNs(dpl, ns);
        if (n >= 0) werte(f.dplNsEntzug[n], w.entzug, w.rueckl, w.entzugAlt);
      }
    }
    dpl.dplAnzFa = static_cast<std::int16_t>(anzahl);
  }

  void gutschrift(const char* ns, float menge, float gehalt, float ausnutzung, float ts,
                  float tsSatz) {
    const int n = sucheDplNrNs(dpl, ns);
    if (n < 0) return;
    // The credit scales with the dry matter applied against that of the master record: 20 cbm,
    // content 4, utilisation 0.5 and dry matter 6 against 8 give 20 * 4 * 0.5 * 6 / 8 = 30.
    // Several manures add up in the same row.
    float c = menge * gehalt;
    c = c * ausnutzung;
    c = c * ts;
    dpl.dplBoden[n].gkNsAusWd += c / tsSatz;
  }

  void wirtschaftsduenger() {
    const int anzahl = std::min<int>(static_cast<int>(e.wd.size()), DPL_WD_PLAN);
    for (int k = 0; k < anzahl; ++k) {
      const planWdZeileTyp& z = e.wd[static_cast<std::size_t>(k)];
      dplWdTyp& r = dpl.dplWd[k];
      std::optional<wdRecordTyp> wd;
      if (q.duenger && !z.name.empty()) wd = q.duenger(z.name);
      if (wd) feldInFeld(r.wdKey, wd->wdAbk, sizeof r.wdKey);
      r.wdMenge = static_cast<float>(zahlAusText(z.menge));
      r.wdTs = static_cast<float>(zahlAusText(z.ts));
      textInFeld(r.wdMon, z.monat);
      // An unknown manure stays in the record with its typed values but earns no credit.
      if (!wd) continue;
      if (!(wd->wdTs != 0)) {
        melden(q, "Der Wirtschaftsdünger " + z.name +
                      " hat keine Trockensubstanz: er wird nicht angerechnet.");
        continue;
      }
      gutschrift("N", r.wdMenge, wd->wdN.gehalt, wd->wdN.ausnutzung, r.wdTs, wd->wdTs);
      gutschrift("P2O5", r.wdMenge, wd->wdP.gehalt, wd->wdP.ausnutzung, r.wdTs, wd->wdTs);
      gutschrift("K2O", r.wdMenge, wd->wdK.gehalt, wd->wdK.ausnutzung, r.wdTs, wd->wdTs);
      gutschrift("MgO", r.wdMenge, wd->wdMg.gehalt, wd->wdMg.ausnutzung, r.wdTs, wd->wdTs);
      for (const wdNsZTyp& w : wd->wdZNs) {
        if (w.wdNs[0] == '\0') break;
        char ns[12] = {};
        feldInFeld(ns, w.wdNs, sizeof w.wdNs);
        gutschrift(ns, r.wdMenge, w.gehalt, w.ausnutzung, r.wdTs, wd->wdTs);
      }
    }
    dpl.dplAnzWd = static_cast<std::int16_t>(anzahl);
  }

  void rechnen() {
    const int fa = dpl.dplAnzFa, ns = dpl.dplAnzNs;
    for (int i = 0; i < fa; ++i) {
      dplFruchtTyp& f = dpl.dplFrucht[i];
      const float y = static_cast<float>(f.dplFaErtrag);
      for (int n = 0; n < ns; ++n) {
        dplNsEntzugTyp& z = f.dplNsEntzug[n];
        const float yb0 = y * z.bedarf0, yg1 = y * z.gehalt1, yg2 = y * z.gehalt2;
        float rest = yb0 - yg1;
        rest = rest - yg2;
        const float r0 = rest * z.ausnutzung0;
        // Only what stays on the field returns. With 160 taken up, 120 in yield 1 and 20 in yield
        // 2, the rest is 20; if only yield 1 is removed, the return is 20 + 0 + 20 = 40.
        const float r1 = z.ausnutzung1 * (f.dplFaAbgefahren1 == 1 ? 0.0f : yg1);
        const float r2 = z.ausnutzung2 * (f.dplFaAbgefahren2 == 1 ? 0.0f : yg2);
        z.ruecklieferung = r0 + r1 + r2;
        z.entzug = yb0;
        if (f.dplFaHaupt == 1) z.zuschlag = dpl.dplBoden[n].gkZuschlag;
        const float b = z.entzug * dpl.dplBoden[n].gkFaktor;
        z.bedarfGesamt = b + z.zuschlag;
      }
    }
    for (int n = 0; n < ns; ++n) {
      // Runs backwards because each sum needs that of the following crop. Demands 100 and 60 with
      // a first return of 40 give 60 for the second crop and 100 + (60 - 40) = 120 for the first.
      for (int i = fa - 1; i >= 0; --i) {
        dplNsEntzugTyp& z = dpl.dplFrucht[i].dplNsEntzug[n];
        float s = 0;
        // Row 0, nitrogen, is left out: its demand is not carried back to an earlier crop.
        if (i < fa - 1 && n > 0)
          s = std::max(0.0f,
                       dpl.dplFrucht[i + 1].dplNsEntzug[n].bedarfSumme - z.ruecklieferung);
        z.bedarfSumme = z.bedarfGesamt + s;
      }
      // Runs forwards: what a crop does not use of the return before it passes to the next one,
      // and a shortfall counts as 0.
      for (int i = 0; i < fa; ++i) {
        dplNsEntzugTyp& z = dpl.dplFrucht[i].dplNsEntzug[n];
        float r = 0;
        if (i > 0)
          r = std::max(0.0f,
                       dpl.dplFrucht[i - 1].dplNsEntzug[n].ruecklieferungInclVf - z.bedarfGesamt);
        z.ruecklieferungInclVf = z.ruecklieferung + r;
      }
      for (int i = fa - 1; i >= 0; --i) {
        dplNsEntzugTyp& z = dpl.dplFrucht[i].dplNsEntzug[n];
        float k = z.bedarfSumme;
        if (i > 0) k = k - dpl.dplFrucht[i - 1].dplNsEntzug[n].ruecklieferungInclVf;
        // The manure credit is deducted once, at the crop to fertilise, and a surplus is cut to 0
        // below.
        if (i == dpl.dplNrHf) k = k - dpl.dplBoden[n].gkNsAusWd;
        z.bedarfSummeKorrigiert = std::max(0.0f, k);
      }
    }
  }
};

}  // namespace

dplTyp planBerechnen(const planEingabeTyp& e, const planQuellenTyp& q) {
  dplTyp dpl;
  // The steps rely on the zeros: empty names mark free nutrient rows, credits start at 0, and
  // catch crops keep a supplement of 0.
  std::memset(&dpl, 0, sizeof dpl);
  Planung p{e, q, dpl};
  // boden must run first to fix the nutrient rows, and rechnen last, when dplAnzNs covers the
  // nutrients added by crops and manures.
  p.boden();
  p.fruchtfolge();
  p.wirtschaftsduenger();
  p.rechnen();
  return dpl;
}
