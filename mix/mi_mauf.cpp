// The mixing order, the field line and the date line.
#include "mix/mi_mauf.h"

#include "common/druck.h"
#include "mix/dpl_druck.h"
#include "mix/kornat.h"
#include "mix/mi_erg.h"
#include "mix/mi_ini.h"
#include "mix/simplex.h"
#include "tool/feldtext.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string ohneBlanks(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The value of v as printed with two decimals.
double alsGedruckt(double v) {
  const std::string t = zahl2(v);
  double d = 0;
  const char* b = t.c_str();
  while (*b == ' ') ++b;
  std::from_chars(b, t.c_str() + t.size(), d);
  return d;
}

void bei(double spalteRel, const std::string& t) { druckText(spaltePx(spalteRel), zeile, t); }

// A text cut to fit a column of `breite` characters with one blank after it.
std::string passend(const std::string& t, int breite) {
  return t.size() < static_cast<std::size_t>(breite) ? t : t.substr(0, breite - 1);
}

}  // namespace

std::string zahl2(double v, int breite) {
  char t[64] = {};
  DoubleToText(v, t, 2, sizeof t);
  if (breite > 0) justifiedRight(t, breite);
  return t;
}

// ---- the field line (schlagStr lives with the results) ----

void schlagDrucken(HWND w) { druckText(spalte, zeile, ohneBlanks(feldText(schlagStr))); }

void schlagDrucken2(HWND w, double faktor) {
  const std::string s = ohneBlanks(feldText(schlagStr));
  // A field line of blanks only (the padded empty number) is no field.
  if (s.find_first_not_of(' ') == std::string::npos) return;
  zeileVor(faktor);
  bei(0, "für Schlag: ");
  bei(12, s);
}

void datumUndUhrzeitDrucken(HWND w) {
  const zeitpunktTyp& z = erg.zpBerechnung;
  char t[64] = {};
  std::snprintf(t, sizeof t, "%d.%d.%d  %02d:%02d", z.tag, z.monat, z.jahr, z.stunde, z.minute);
  justifiedRight(t, 19);
  druckText((sp1 - 20) * dSpalte, zeile, t);
}

// ---- batches ----

chargenTyp chargenBerechnen(double T, bool chargeAngegeben, double B, bool gleichmaessig,
                            bool grav, double kgMax) {
  chargenTyp c;
  if (chargeAngegeben && B > 0 && T > B) c.n = T / B;
  if (gleichmaessig) c.n = std::ceil(c.n);
  if (c.n < 1) c.n = 1;
  c.r = c.n;
  while (c.r > 1) c.r -= 1;
  c.a = c.n > 1 ? T / c.n : T;
  if (grav) {
    const double m = kgMax / 100;  // dt per mix
    if (m > 0) {
      double k = B != 0 ? std::ceil(B / m) : std::ceil(c.a / m);
      c.k = k > 1 ? static_cast<int>(k) : 1;
      double kr = std::ceil(c.a * c.r / m);
      c.kRest = kr > 1 ? static_cast<int>(kr) : 1;
    }
    c.mischungen = c.k > 1;
  }
  return c;
}

// ---- the mixing order ----

namespace {

// Double rule, letterhead, title with the date, customer and field.
void auftragKopf(HWND w) {
  linieDrucken(w);
  zeileVorAuf(0.3);
  linieDrucken(w);
  zeileVor(1);
  druckKopf(w, &f1);
  kopfF = f1.kopfF;
  zeileVor(1);
  linieDrucken(w);
  zeileVor(2);
  bei(0, "M I S C H A U F T R A G");
  datumUndUhrzeitDrucken(w);
  zeileVorAuf(1.5);
  linieDrucken(w);
  zeileVor(2);
  spalte = sp0 * dSpalte;
  adresseDrucken(w);
  schlagDrucken2(w, 1.5);
  zeileVorAuf(1.5);
  linieDrucken(w);
  zeileVor(2);
}

// The batches of the order with their mixing time and amount, and the
// mixes of a weighing mixer.
void chargenDrucken(const ergWerteTyp& v, const chargenTyp& c, bool grav, bool rest) {
  if (c.n > 1) {
    bei(0, zahl2(c.n) + " Chargen je:");
    zeileVor(1.5);
  }
  if (!grav) {
    double t = v.zeit.wert;
    if (c.n > 1) t /= c.n;
    bei(0, "Mischdauer");
    bei(20, ":");
    bei(22, zahl2(t, 7));
    bei(30, "Minuten");
    if (rest) bei(42, "(" + zahl2(t * c.r) + " Minuten)");
  }
  zeileVor(1);
  bei(0, "Menge");
  bei(20, ":");
  bei(22, zahl2(c.a, 7));
  bei(30, "dt");
  if (rest) bei(42, "(" + zahl2(c.a * c.r) + " dt)");
  if (c.mischungen) {
    zeileVor(1);
    bei(0, std::to_string(c.k) + " Mischungen je Charge je:");
    zeileVor(1);
    bei(0, "Menge");
    bei(20, ":");
    bei(22, zahl2(v.gesamtDt.wert / c.n / c.k, 7));
    bei(30, "dt");
    if (rest)
      bei(42, "(" + std::to_string(c.kRest) + " * " + zahl2(c.a * c.r / c.kRest) + " dt)");
  }
}

// The columns of the table as the settings switch them on.
struct spaltenTyp {
  bool zelle, duenger, kg, proz, grav;
};

void tabellenKopf(HWND w, const spaltenTyp& an) {
  zeileVor(2);
  linieDrucken(w);
  zeileVor(1);
  double s = 0;
  const int oben = zeile, unten = zeile + dZeile;
  auto kopf = [&](const char* z1, const char* z2, int breite) {
    druckText(spaltePx(s), oben, z1);
    druckText(spaltePx(s), unten, z2);
    s += breite;
  };
  if (an.zelle) kopf(MitZellbelegung ? "Zelle" : "", "", 7);
  if (an.duenger) kopf("Dünger", "", 34);
  if (an.kg) kopf("Menge", "[kg]", 9);
  if (an.proz) kopf("Menge", "[%]", 10);
  if (an.grav)
    kopf("Summe", "[kg]", 0);
  else
    kopf("Drehzahl", "[U/min]", 0);
}

// One row per cell line: the kg of a mix, its share of the batch, and the
// running sum of a weighing mixer or the speed of the cell.
void tabellenZeilen(const ergWerteTyp& v, const chargenTyp& c, const spaltenTyp& an,
                    bool rest) {
  zeileVor(2.5);
  double summe = 0, summeRest = 0;
  for (const ergLinieTyp& l : v.linien) {
    zeileVor(1);
    double s = 0;
    if (an.zelle) {
      bei(s, passend(l.zelle, 7));
      s += 7;
    }
    if (an.duenger) {
      bei(s, passend(l.name, 34));
      s += 34;
    }
    double x = l.menge.wert * si.ha;
    if (c.n > 1) x /= c.n;
    x /= c.k;
    const std::string xText = zahl2(x, 9);
    const double xGedruckt = alsGedruckt(x);
    if (an.kg) {
      bei(s - 1, xText);
      s += 9;
    }
    // The fertiliser's share of the batch: kg per dt is percent.
    const double p = c.a != 0 ? xGedruckt * c.k / c.a : 0;
    if (an.proz) {
      bei(s, zahl2(p, 6));
      s += 9;
    }
    if (an.grav) {
      summe += xGedruckt;
      std::string t = zahl2(summe);
      if (rest) {
        summeRest += p * (c.a * c.r) / c.kRest;
        t += " (" + zahl2(summeRest) + ")";
      }
      bei(s, t);
    } else {
      bei(s, l.drehzahl.text);
    }
  }
}

}  // namespace

bool mischauftrag(HWND w, const ergWerteTyp& v) {
  if (initDrucker(w) == 0) return false;
  initF1();
  druckRaender(ersteZeile, ersteSpalte, letzteSpalte);
  const bool begonnen = druckSeiteAnf(w, "mi_auftr");
  if (begonnen) erg.MischauftragGedruckt = 1;
  auftragKopf(w);

  const bool grav = gravimetrisch != 0;
  const chargenTyp c =
      chargenBerechnen(v.gesamtDt.wert, v.charge.find_first_not_of(' ') != std::string::npos,
                       v.chargeDt, v.gleichmaessig, grav, kgMaxGrav);
  const bool rest = c.n > 1 && !v.gleichmaessig;
  chargenDrucken(v, c, grav, rest);

  const spaltenTyp an{angezeigtZelle > 0, angezeigtDuenger > 0, angezeigtMengeKg > 0,
                      angezeigtMengeProz > 0, grav};
  tabellenKopf(w, an);
  tabellenZeilen(v, c, an, rest);

  // Foot.
  zeileVor(2);
  linieDrucken(w);
  zeileVorAuf(0.3);
  linieDrucken(w);
  druckSeiteEnde(w);
  beendenDruck(w);
  return begonnen;
}
