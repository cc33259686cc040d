// Small helpers of the mixing tests: reading the tableau, and fertiliser
// records for in-memory master data.
#pragma once
#include "mix/lp.h"
#include "mix/simplex.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace mixtest {

// The value arrives in the shared variable wert, so the next read overwrites it. Returning a
// double by value lets a test hold several entries at once.
inline double T(int i, int j) {
  siLesenMatrix(i, j);
  return wert;
}

inline std::string zeName(int i) {
  char b[SI_NAMEN_LAENGE];
  siLesenZeilenHeader(i, b);
  return b;
}

inline std::string spName(int j) {
  char b[SI_NAMEN_LAENGE];
  siLesenSpaltenHeader(j, b);
  return b;
}

inline int zeMult(int i) {
  siLesenMult(i);
  return mult;
}

struct NaDef {
  const char* key;
  float ant;
  std::vector<lpKompTyp> komp;
};

// Each entry of na fills the next slot of dumNa in the order given, with its components in dumKomp
// from index 0. The caller keeps both lists within those arrays. A text too long for its field is
// cut by snprintf and still terminated.
inline lpDuengerTyp duenger(const char* name, float preis, std::initializer_list<NaDef> na) {
  lpDuengerTyp d;
  std::snprintf(d.dumName, sizeof d.dumName, "%s", name);
  d.dumPreis = preis;
  int s = 0;
  for (const NaDef& n : na) {
    std::snprintf(d.dumNa[s].naKey, sizeof d.dumNa[s].naKey, "%s", n.key);
    d.dumNa[s].naAnt = n.ant;
    for (std::size_t k = 0; k < n.komp.size(); ++k) d.dumNa[s].dumKomp[k] = n.komp[k];
    ++s;
  }
  return d;
}

inline lpKomTyp kom(const char* key, std::int16_t nr) {
  lpKomTyp k;
  std::snprintf(k.komKey, sizeof k.komKey, "%s", key);
  k.komNr = nr;
  return k;
}

// Lookups over in-memory files; the vectors must outlive the lookups.
inline lpStammdatenTyp lookups(const std::vector<lpDuengerTyp>& dum,
                               const std::vector<std::pair<std::string, lpKomTyp>>& komp = {}) {
  lpStammdatenTyp s;
  // The vector is held by reference and searched from the front, so the first record with the name
  // wins. On a miss d keeps what it held.
  s.sucheDum = [&dum](const char* name, lpDuengerTyp& d) {
    for (const lpDuengerTyp& x : dum)
      if (std::strcmp(x.dumName, name) == 0) return d = x, true;
    return false;
  };
  s.sucheKom = [&komp](const char* name, lpKomTyp& k) {
    for (const auto& [n, x] : komp)
      if (n == name) return k = x, true;
    return false;
  };
  return s;
}

// The limit w stays text, as typed into a dialog; frei passes an empty kind and, by default, an
// empty limit.
inline lpEintragTyp mind(const char* name, const char* w) { return {name, "mindestens", w}; }
inline lpEintragTyp hoechst(const char* name, const char* w) { return {name, "höchstens", w}; }
inline lpEintragTyp frei(const char* name, const char* w = "") { return {name, "", w}; }

}  // namespace mixtest
