// The linear programme of a recipe.
#include "mix/lp.h"

#include "mix/simplex.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

const char hoechstens[] = "höchstens";

// Texts of the lists are read with at most this many characters.
constexpr std::size_t TEXT_LAENGE = 50;

// What the coefficients of a row are taken from.
struct zeileTyp {
  char art = 0;          // 'D', 'N', 'F', 'E'
  std::string name;      // D: fertiliser name, N: nutrient key (as in the row name)
  lpKomTyp kom;          // F: the component
};

struct bauTyp {
  const lpRezeptTyp& rezept;
  const lpStammdatenTyp& stamm;
  lpMeldungTyp* meldung;
  std::vector<zeileTyp> zeilen;  // by tableau row
  lpKomTyp komRecord;            // component buffer of the lookups
};

std::string bis50(const std::string& s) { return s.substr(0, TEXT_LAENGE); }

// Text with trailing blanks removed.
std::string ohneBlanks(const char* text, std::size_t max) {
  std::size_t n = strnlen(text, max);
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text, n);
}

void anzahlNebenbed(const std::vector<lpEintragTyp>& block) {
  for (const lpEintragTyp& e : block)
    if (!bis50(e.wort).empty()) ++si.anzNB;
}

// Writes the rows of one block from row on; returns the next free row.
int nbSchreibenListenNeu(bauTyp& bau, char prefix, const std::vector<lpEintragTyp>& block,
                         int row) {
  for (const lpEintragTyp& e : block) {
    const std::string wort = bis50(e.wort);
    if (wort.empty()) continue;

    mult = (wort == hoechstens) ? -1 : 1;
    siSchreibenMult(row);

    zeileTyp z;
    z.art = prefix;
    char namensTeil[SI_NAMEN_LAENGE] = {};
    if (prefix == 'F') {
      lpKomTyp kom = bau.komRecord;
      const std::string name = bis50(e.name);
      if (bau.stamm.sucheKom && bau.stamm.sucheKom(name.c_str(), kom)) {
        bau.komRecord = kom;
      } else if (bau.meldung) {
        bau.meldung->fehlendeKomponenten.push_back(name);
      }
      z.kom = bau.komRecord;
      char key[sizeof z.kom.komKey + 1] = {};
      std::memcpy(key, z.kom.komKey, sizeof z.kom.komKey);
      std::snprintf(namensTeil, sizeof namensTeil, "%02d%-7s", z.kom.komNr, key);
    } else {
      std::snprintf(namensTeil, sizeof namensTeil, "%s", bis50(e.name).c_str());
    }
    std::snprintf(si.hilfsString, sizeof si.hilfsString, "%c_%s", prefix, namensTeil);
    siSchreibenZeilenHeader(row, si.hilfsString);
    z.name = si.hilfsString + 2;

    const double v = lpZahl(e.wert);
    wert = -(mult * v * si.mult);
    siSchreibenMatrix(row, 0);

    bau.zeilen[row] = std::move(z);
    ++row;
  }
  return row;
}

void nebenbedingungenSchreibenNeu(bauTyp& bau) {
  int row = 1;
  row = nbSchreibenListenNeu(bau, 'D', bau.rezept.duenger, row);
  row = nbSchreibenListenNeu(bau, 'N', bau.rezept.naehrstoffe, row);
  row = nbSchreibenListenNeu(bau, 'F', bau.rezept.komponenten, row);
  if (bau.rezept.exakt) {
    siSchreibenZeilenHeader(row, "E_kg");
    mult = 1;
    siSchreibenMult(row);
    wert = -(0.9999 * si.mult);
    siSchreibenMatrix(row, 0);
    bau.zeilen[row].art = 'E';
  }
}

// The share of a nutrient form in a fertiliser: the first slot of the form's
// nutrient that holds a form of that number.
double komponentenAnteil(const lpDuengerTyp& dum, const lpKomTyp& kom) {
  const std::string key = ohneBlanks(kom.komKey, sizeof kom.komKey);
  for (const lpNaTyp& na : dum.dumNa) {
    const std::string naKey = ohneBlanks(na.naKey, sizeof na.naKey);
    if (naKey.empty() || naKey != key) continue;
    for (const lpKompTyp& k : na.dumKomp)
      if (k.kompNr == kom.komNr) return k.kompAnt;
  }
  return 0;
}

double naehrstoffAnteil(const lpDuengerTyp& dum, const std::string& key) {
  for (const lpNaTyp& na : dum.dumNa)
    if (std::string(na.naKey, strnlen(na.naKey, sizeof na.naKey)) == key) return na.naAnt;
  return 0;
}

void gleichungenSchreibenNeu(bauTyp& bau) {
  wert = 0;
  siSchreibenMatrix(0, 0);
  for (std::size_t pos = 0; pos < bau.rezept.duenger.size(); ++pos) {
    const int j = static_cast<int>(pos) + 1;
    const std::string name = bis50(bau.rezept.duenger[pos].name);
    siSchreibenSpaltenHeader(j, name.c_str());

    lpDuengerTyp dum;
    if (!bau.stamm.sucheDum || !bau.stamm.sucheDum(name.c_str(), dum)) {
      if (bau.meldung) bau.meldung->fehlenderDuenger = name;
      return;
    }
    const std::string dumName(dum.dumName, strnlen(dum.dumName, sizeof dum.dumName));

    wert = dum.dumPreis;
    siSchreibenMatrix(0, j);
    for (int i = 1; i < si.anzZe; ++i) {
      siLesenMult(i);
      const zeileTyp& z = bau.zeilen[i];
      double a = 0;
      switch (z.art) {
        case 'D': a = (z.name == dumName) ? -100.0 * mult : 0.0; break;
        case 'E': a = -mult; break;
        case 'N': a = -mult * naehrstoffAnteil(dum, z.name); break;
        case 'F': a = -mult * komponentenAnteil(dum, z.kom); break;
        default: break;
      }
      wert = a;
      siSchreibenMatrix(i, j);
    }
  }
}

}  // namespace

double lpZahl(const std::string& text) {
  std::string t = bis50(text);
  const std::size_t komma = t.find(',');
  if (komma != std::string::npos) t[komma] = '.';
  const char* p = t.c_str();
  const char* ende = p + t.size();
  while (p < ende && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' ||
                      *p == '\v'))
    ++p;
  if (p < ende && *p == '+') {
    ++p;
    if (p < ende && *p == '-') return 0;
  }
  double v = 0;
  const auto [rest, fehler] = std::from_chars(p, ende, v, std::chars_format::general);
  if (fehler != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

bool erstellenMatrixNeu(const lpRezeptTyp& rezept, const lpStammdatenTyp& stamm,
                        lpMeldungTyp* meldung) {
  if (siLaeuft()) return false;
  if (meldung) *meldung = lpMeldungTyp{};

  const double multiplikator = lpZahl(rezept.multiplikator);

  const std::size_t anzDum = rezept.duenger.size();
  si.anzNB = 0;
  std::size_t r = 0;
  for (const auto* block : {&rezept.duenger, &rezept.komponenten, &rezept.naehrstoffe})
    for (const lpEintragTyp& e : *block)
      if (!bis50(e.wort).empty()) ++r;
  if (rezept.exakt) ++r;
  if (anzDum + r + 2 > 32767) return false;

  si.mult = multiplikator;
  si.anzDum = static_cast<std::int16_t>(anzDum);
  anzahlNebenbed(rezept.duenger);
  anzahlNebenbed(rezept.komponenten);
  anzahlNebenbed(rezept.naehrstoffe);
  if (rezept.exakt) ++si.anzNB;
  ++si.anzNB;
  si.anzZe = static_cast<std::int16_t>(si.anzNB + 1);
  si.anzSp = static_cast<std::int16_t>(si.anzNB + si.anzDum + 1);
  si.zeLen = si.anzSp * 8 + 52;
  si.headZeLen = si.anzSp * 50;
  si.matrixLen = si.anzZe * si.zeLen + si.headZeLen;

  allocSimplex(0);
  bauTyp bau{rezept, stamm, meldung, std::vector<zeileTyp>(si.anzZe), lpKomTyp{}};
  nebenbedingungenSchreibenNeu(bau);
  gleichungenSchreibenNeu(bau);
  return true;
}
