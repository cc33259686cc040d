// Random blend problems for the solver tests and the benchmark: fertilisers
// with nutrients and nutrient forms, a recipe with restrictions of every
// kind, and the same programme stated for GLPK straight from that data.
#pragma once
#include "mix/lp.h"

#include <glpk.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace blend {

// Draws from the raw generator only, so a seed gives the same problems on
// every standard library.
struct Zufall {
  std::mt19937 gen;
  explicit Zufall(std::uint32_t seed) : gen(seed) {}
  int ganz(int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<std::uint32_t>(hi - lo + 1)); }
  bool ja(int prozent) { return ganz(1, 100) <= prozent; }
  // A value with two decimals in [lo, hi].
  double zahl2(double lo, double hi) {
    return (static_cast<long>(lo * 100) + ganz(0, static_cast<int>((hi - lo) * 100))) / 100.0;
  }
};

struct Form {
  const char* key;
  std::int16_t nr;
  const char* name;
};

inline const std::vector<const char*>& naehrstoffKeys() {
  static const std::vector<const char*> keys = {"N", "P2O5", "K2O", "MgO", "S", "CaO", "Na2O", "B"};
  return keys;
}

inline const std::vector<Form>& formen() {
  static const std::vector<Form> f = {
      {"N", 1, "Nitratstickstoff"},        {"N", 2, "Ammoniumstickstoff"},
      {"N", 3, "Carbamidstickstoff"},      {"P2O5", 1, "wasserlösliches P2O5"},
      {"P2O5", 2, "citratlösliches P2O5"}, {"P2O5", 3, "mineralsäurelösliches P2O5"},
      {"K2O", 1, "wasserlösliches K2O"},   {"MgO", 1, "wasserlösliches MgO"},
      {"MgO", 2, "Gesamt-MgO"},            {"S", 1, "Sulfatschwefel"},
      {"Na2O", 1, "wasserlösliches Na2O"},
  };
  return f;
}

// The dense recipes' further nutrients and forms: the trace elements and the
// forms of lime, sulphur and the trace elements.
inline const std::vector<const char*>& spurenKeys() {
  static const std::vector<const char*> keys = {"Cu", "Mn", "Zn", "Mo", "Fe", "Co", "Cl", "SiO2"};
  return keys;
}

inline const std::vector<Form>& alleFormen() {
  static const std::vector<Form> f = [] {
    std::vector<Form> v = formen();
    const Form dazu[] = {
        {"CaO", 1, "wasserlösliches CaO"},  {"CaO", 2, "carbonatisches CaO"},
        {"S", 2, "elementarer Schwefel"},   {"K2O", 2, "Kaliumsulfat-K2O"},
        {"B", 1, "wasserlösliches B"},      {"Cu", 1, "wasserlösliches Cu"},
        {"Cu", 2, "chelatisiertes Cu"},     {"Mn", 1, "wasserlösliches Mn"},
        {"Mn", 2, "chelatisiertes Mn"},     {"Zn", 1, "wasserlösliches Zn"},
        {"Zn", 2, "chelatisiertes Zn"},     {"Fe", 1, "wasserlösliches Fe"},
        {"Fe", 2, "chelatisiertes Fe"},     {"Mo", 1, "wasserlösliches Mo"},
    };
    v.insert(v.end(), std::begin(dazu), std::end(dazu));
    return v;
  }();
  return f;
}

struct Zeile {
  char art;            // D, N, F, E
  int m;               // +1 at least, -1 at most
  double v;            // value as typed
  std::string ref;     // D: fertiliser name, N: key, F: form name
};

struct Problem {
  std::vector<lpDuengerTyp> stamm;  // the fertiliser file
  lpRezeptTyp rezept;
  std::vector<Zeile> zeilen;        // the restrictions in tableau order
  double M = 1;
  std::size_t fehltAb = 0;          // first column whose fertiliser is missing (n: none)
};

inline std::string text2(double v, bool komma, int stellen = 2) {
  char b[40];
  std::snprintf(b, sizeof b, "%.*f", stellen, v);
  std::string s = b;
  if (komma)
    for (char& c : s)
      if (c == '.') c = ',';
  return s;
}

// A fertiliser with 1 to 4 nutrients; each nutrient's forms share part of it.
inline lpDuengerTyp zufallsDuenger(Zufall& z, int nr) {
  lpDuengerTyp d;
  std::snprintf(d.dumName, sizeof d.dumName, "Dünger %02d", nr);
  d.dumPreis = static_cast<float>(z.zahl2(5, 100));
  std::vector<const char*> keys = naehrstoffKeys();
  const int anz = z.ganz(1, 4);
  double rest = 100;
  for (int s = 0; s < anz && !keys.empty(); ++s) {
    const int k = z.ganz(0, static_cast<int>(keys.size()) - 1);
    lpNaTyp& na = d.dumNa[s];
    std::snprintf(na.naKey, sizeof na.naKey, "%s", keys[k]);
    keys.erase(keys.begin() + k);
    const double ant = z.ja(10) ? 0.0 : z.zahl2(0, rest < 60 ? rest : 60);
    rest -= ant;
    na.naAnt = static_cast<float>(ant);
    int slot = 0;
    double formRest = ant;
    for (const Form& f : formen()) {
      if (std::strcmp(f.key, na.naKey) != 0 || !z.ja(60)) continue;
      const double fa = z.zahl2(0, formRest);
      formRest -= fa;
      na.dumKomp[slot].kompNr = f.nr;
      na.dumKomp[slot].kompAnt = static_cast<float>(fa);
      ++slot;
    }
  }
  return d;
}

// n fertilisers, r restrictions (the exakt row among them when drawn).
inline Problem zufallsProblem(Zufall& z, int n, int r) {
  Problem p;
  for (int j = 0; j < n; ++j) p.stamm.push_back(zufallsDuenger(z, j + 1));
  // Small multipliers bring the right-hand sides near the tolerance.
  static const double mults[] = {1, 0.5, 3.7, 4, 1, 1, 0.01, 0.003};
  p.M = mults[z.ganz(0, 7)];
  const bool komma = z.ja(50);
  p.rezept.multiplikator = text2(p.M, komma, 3);
  p.rezept.exakt = r > 0 && z.ja(40);
  int rest = r - (p.rezept.exakt ? 1 : 0);

  // How many rows each block gets.
  int nD = 0, nN = 0, nF = 0;
  const int nNMax = static_cast<int>(naehrstoffKeys().size());
  const int nFMax = static_cast<int>(formen().size());
  while (rest > 0) {
    const int b = z.ganz(0, 2);
    if (b == 0 && nD < n) ++nD, --rest;
    else if (b == 1 && nN < nNMax) ++nN, --rest;
    else if (b == 2 && nF < nFMax) ++nF, --rest;
  }

  auto wort = [&](int m) { return std::string(m > 0 ? "mindestens" : "höchstens"); };
  auto waehle = [&](int anz, int von) {
    std::vector<bool> w(von, false);
    for (int k = 0; k < anz;) {
      const int i = z.ganz(0, von - 1);
      if (!w[i]) w[i] = true, ++k;
    }
    return w;
  };

  std::vector<bool> wD = waehle(nD, n);
  for (int j = 0; j < n; ++j) {
    lpEintragTyp e{p.stamm[j].dumName, "", ""};
    if (wD[j]) {
      const int m = z.ja(60) ? 1 : -1;
      const double v = m > 0 ? z.zahl2(0, 150) : z.zahl2(20, 600);
      e.wort = wort(m);
      e.wert = text2(v, komma);
      p.zeilen.push_back({'D', m, v, e.name});
    } else if (z.ja(20)) {
      e.wert = text2(z.zahl2(0, 99), komma);  // a value without a word is no restriction
    }
    p.rezept.duenger.push_back(e);
  }
  // A fertiliser in two cells stands twice in the list, the second time
  // without a restriction.
  if (z.ja(10)) p.rezept.duenger.push_back({p.stamm[z.ganz(0, n - 1)].dumName, "", ""});
  std::vector<bool> wN = waehle(nN, nNMax);
  for (int k = 0; k < nNMax; ++k) {
    lpEintragTyp e{naehrstoffKeys()[k], "", ""};
    if (wN[k]) {
      const int m = z.ja(65) ? 1 : -1;
      const double v = m > 0 ? z.zahl2(0, 160) : z.zahl2(0, 400);
      e.wort = wort(m);
      e.wert = text2(v, komma);
      p.zeilen.push_back({'N', m, v, e.name});
    }
    p.rezept.naehrstoffe.push_back(e);
  }
  std::vector<bool> wF = waehle(nF, nFMax);
  for (int k = 0; k < nFMax; ++k) {
    lpEintragTyp e{formen()[k].name, "", ""};
    if (wF[k]) {
      const int m = z.ja(60) ? 1 : -1;
      const double v = m > 0 ? z.zahl2(0, 60) : z.zahl2(0, 200);
      e.wort = wort(m);
      e.wert = text2(v, komma);
      p.zeilen.push_back({'F', m, v, e.name});
    }
    p.rezept.komponenten.push_back(e);
  }
  if (p.rezept.exakt) p.zeilen.push_back({'E', 1, 0.9999, ""});

  // Now and then a fertiliser of the recipe is missing in the file: the
  // columns from its first place on stay empty.
  if (z.ja(5)) p.stamm.erase(p.stamm.begin() + z.ganz(0, n - 1));
  p.fehltAb = p.rezept.duenger.size();
  for (std::size_t j = 0; j < p.rezept.duenger.size() && p.fehltAb == p.rezept.duenger.size(); ++j) {
    bool da = false;
    for (const lpDuengerTyp& x : p.stamm) da |= p.rezept.duenger[j].name == x.dumName;
    if (!da) p.fehltAb = j;
  }
  return p;
}

// A dense recipe: n compound fertilisers of 4 to 10 nutrients each, main
// nutrients and trace elements, most with their forms; r restrictions,
// mostly on nutrients and forms, the rest on fertilisers.
inline Problem dichtesProblem(Zufall& z, int n, int r) {
  std::vector<const char*> keys = naehrstoffKeys();
  const std::size_t haupt = keys.size() - 1;  // B is a trace element too
  keys.insert(keys.end(), spurenKeys().begin(), spurenKeys().end());
  auto spur = [&](const char* key) {
    for (std::size_t k = haupt; k < keys.size(); ++k)
      if (std::strcmp(keys[k], key) == 0) return true;
    return false;
  };
  const std::vector<Form>& fl = alleFormen();

  Problem p;
  for (int j = 0; j < n; ++j) {
    lpDuengerTyp d;
    std::snprintf(d.dumName, sizeof d.dumName, "Mehrnährstoff %03d", j + 1);
    d.dumPreis = static_cast<float>(z.zahl2(15, 120));
    std::vector<const char*> frei = keys;
    const int anz = z.ganz(4, 10);
    double rest = 100;
    for (int s = 0; s < anz; ++s) {
      const int k = z.ganz(0, static_cast<int>(frei.size()) - 1);
      lpNaTyp& na = d.dumNa[s];
      std::snprintf(na.naKey, sizeof na.naKey, "%s", frei[k]);
      frei.erase(frei.begin() + k);
      const double ant = spur(na.naKey) ? z.zahl2(0.01, 1.5) : z.zahl2(0.5, rest < 25 ? rest : 25);
      rest = std::max(0.0, rest - ant);
      na.naAnt = static_cast<float>(ant);
      int slot = 0;
      double formRest = ant;
      for (const Form& f : fl) {
        if (std::strcmp(f.key, na.naKey) != 0 || !z.ja(75)) continue;
        const double fa = z.zahl2(0, formRest);
        formRest -= fa;
        na.dumKomp[slot].kompNr = f.nr;
        na.dumKomp[slot].kompAnt = static_cast<float>(fa);
        ++slot;
      }
    }
    p.stamm.push_back(d);
  }
  static const double mults[] = {1, 0.5, 3.7, 4, 1, 1, 0.01, 0.003};
  p.M = mults[z.ganz(0, 7)];
  const bool komma = z.ja(50);
  p.rezept.multiplikator = text2(p.M, komma, 3);
  p.rezept.exakt = r > 0 && z.ja(40);
  int rest = r - (p.rezept.exakt ? 1 : 0);

  // Nutrients first, then forms, the rest on fertilisers.
  const int nNMax = static_cast<int>(keys.size()), nFMax = static_cast<int>(fl.size());
  int nD = 0, nN = 0, nF = 0;
  while (rest > 0) {
    if (nN < nNMax && z.ja(55)) ++nN, --rest;
    else if (nF < nFMax && z.ja(70)) ++nF, --rest;
    else if (nD < n && (nN == nNMax || nF == nFMax)) ++nD, --rest;
  }
  auto wort = [&](int m) { return std::string(m > 0 ? "mindestens" : "höchstens"); };
  auto waehle = [&](int anz, int von) {
    std::vector<bool> w(von, false);
    for (int k = 0; k < anz;) {
      const int i = z.ganz(0, von - 1);
      if (!w[i]) w[i] = true, ++k;
    }
    return w;
  };
  std::vector<bool> wD = waehle(nD, n);
  for (int j = 0; j < n; ++j) {
    lpEintragTyp e{p.stamm[j].dumName, "", ""};
    if (wD[j]) {
      const int m = z.ja(50) ? 1 : -1;
      const double v = m > 0 ? z.zahl2(0, 50) : z.zahl2(20, 600);
      e.wort = wort(m);
      e.wert = text2(v, komma);
      p.zeilen.push_back({'D', m, v, e.name});
    }
    p.rezept.duenger.push_back(e);
  }
  std::vector<bool> wN = waehle(nN, nNMax);
  for (int k = 0; k < nNMax; ++k) {
    lpEintragTyp e{keys[k], "", ""};
    if (wN[k]) {
      const int m = z.ja(65) ? 1 : -1;
      const bool s = spur(keys[k]);
      const double v = m > 0 ? z.zahl2(0, s ? 3 : 160) : z.zahl2(s ? 1 : 20, s ? 20 : 400);
      e.wort = wort(m);
      e.wert = text2(v, komma);
      p.zeilen.push_back({'N', m, v, e.name});
    }
    p.rezept.naehrstoffe.push_back(e);
  }
  std::vector<bool> wF = waehle(nF, nFMax);
  for (int k = 0; k < nFMax; ++k) {
    lpEintragTyp e{fl[k].name, "", ""};
    if (wF[k]) {
      const int m = z.ja(60) ? 1 : -1;
      const bool s = spur(fl[k].key);
      const double v = m > 0 ? z.zahl2(0, s ? 1 : 60) : z.zahl2(s ? 0.5 : 10, s ? 10 : 200);
      e.wort = wort(m);
      e.wert = text2(v, komma);
      p.zeilen.push_back({'F', m, v, e.name});
    }
    p.rezept.komponenten.push_back(e);
  }
  if (p.rezept.exakt) p.zeilen.push_back({'E', 1, 0.9999, ""});
  p.fehltAb = p.rezept.duenger.size();
  return p;
}

inline lpStammdatenTyp stammdaten(const Problem& p) {
  lpStammdatenTyp s;
  s.sucheDum = [&p](const char* name, lpDuengerTyp& d) {
    for (const lpDuengerTyp& x : p.stamm)
      if (std::strcmp(x.dumName, name) == 0) return d = x, true;
    return false;
  };
  s.sucheKom = [](const char* name, lpKomTyp& k) {
    for (const Form& f : alleFormen())
      if (std::strcmp(f.name, name) == 0) {
        k = lpKomTyp{};
        std::snprintf(k.komKey, sizeof k.komKey, "%s", f.key);
        k.komNr = f.nr;
        return true;
      }
    return false;
  };
  return s;
}

// The coefficient of fertiliser j (0-based, recipe order) in a restriction,
// in the sense "sum of coefficient times amount, at least / at most bound".
inline double koeffizient(const Problem& p, const Zeile& r, std::size_t j) {
  if (j >= p.fehltAb) return 0;
  const std::string& name = p.rezept.duenger[j].name;
  const lpDuengerTyp* d = nullptr;
  for (const lpDuengerTyp& x : p.stamm)
    if (name == x.dumName) d = &x;
  if (!d) return 0;
  switch (r.art) {
    case 'D': return r.ref == d->dumName ? 100.0 : 0.0;
    case 'E': return 1.0;
    case 'N':
      for (const lpNaTyp& na : d->dumNa)
        if (r.ref == na.naKey) return na.naAnt;
      return 0;
    case 'F': {
      const Form* f = nullptr;
      for (const Form& x : alleFormen())
        if (r.ref == x.name) f = &x;
      for (const lpNaTyp& na : d->dumNa) {
        if (na.naKey[0] == 0 || std::strcmp(na.naKey, f->key) != 0) continue;
        for (const lpKompTyp& k : na.dumKomp)
          if (k.kompNr == f->nr) return k.kompAnt;
      }
      return 0;
    }
  }
  return 0;
}

inline double preis(const Problem& p, std::size_t j) {
  if (j >= p.fehltAb) return 0;
  for (const lpDuengerTyp& x : p.stamm)
    if (p.rezept.duenger[j].name == x.dumName) return x.dumPreis;
  return 0;
}

inline double schranke(const Problem& p, const Zeile& r) {
  return r.art == 'E' ? 0.9999 * p.M : r.v * p.M;
}

struct GlpDeleter {
  void operator()(glp_prob* g) const { glp_delete_prob(g); }
};
using GlpProb = std::unique_ptr<glp_prob, GlpDeleter>;

// The programme for GLPK: rows 1..R as the restrictions, columns 1..n as
// the fertilisers. Relaxed: every bound moved by `lockerung` in the row's
// own units, amounts down to -lockerung.
inline GlpProb glpkProgramm(const Problem& p, double lockerung = 0) {
  GlpProb g(glp_create_prob());
  glp_set_obj_dir(g.get(), GLP_MIN);
  const int n = static_cast<int>(p.rezept.duenger.size());
  const int R = static_cast<int>(p.zeilen.size());
  if (R > 0) glp_add_rows(g.get(), R);
  if (n > 0) glp_add_cols(g.get(), n);
  for (int j = 1; j <= n; ++j) {
    glp_set_col_bnds(g.get(), j, GLP_LO, -lockerung, 0);
    glp_set_obj_coef(g.get(), j, preis(p, static_cast<std::size_t>(j - 1)));
  }
  std::vector<int> ia{0}, ja{0};
  std::vector<double> ar{0};
  for (int i = 1; i <= R; ++i) {
    const Zeile& r = p.zeilen[i - 1];
    const double b = schranke(p, r);
    if (r.m > 0)
      glp_set_row_bnds(g.get(), i, GLP_LO, b - lockerung, 0);
    else
      glp_set_row_bnds(g.get(), i, GLP_UP, 0, b + lockerung);
    for (int j = 1; j <= n; ++j) {
      const double a = koeffizient(p, r, static_cast<std::size_t>(j - 1));
      if (a != 0) ia.push_back(i), ja.push_back(j), ar.push_back(a);
    }
  }
  if (ia.size() > 1)
    glp_load_matrix(g.get(), static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
  return g;
}

// Solves with the floating simplex, then exactly from its basis when asked.
// Returns the status (GLP_OPT, GLP_NOFEAS, ...).
inline int glpkLoesen(glp_prob* g, bool exakt) {
  glp_term_out(GLP_OFF);
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  glp_simplex(g, &parm);
  if (exakt) glp_exact(g, &parm);
  return glp_get_status(g);
}

}  // namespace blend
