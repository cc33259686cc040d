// The linear programme of a recipe.
#include "mix/lp.h"

#include "mix/simplex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>
#include <unordered_map>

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

// Text with trailing blanks removed, as a view.
std::string_view ohneBlanksView(const char* text, std::size_t max) {
  std::size_t n = strnlen(text, max);
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string_view(text, n);
}

// What the columns need of the rows, gathered once: the rows of each kind,
// the nutrient keys and form keys as indices into lists of distinct keys.
struct spaltenBauTyp {
  std::unordered_map<std::string_view, std::vector<int>> dZeilen;  // D rows by fertiliser name
  std::vector<std::string_view> nKeys;           // distinct keys of the N rows
  std::vector<std::vector<int>> nZeilen;         // the N rows of each key
  std::vector<std::string_view> fKeys;           // distinct keys of the F rows, without blanks
  struct fZeileTyp {
    int zeile, key;  // key: index in fKeys, -1 for an empty key
    std::int16_t nr;
  };
  std::vector<fZeileTyp> fZeilen;
  std::vector<double> faktor;  // -mult by row, as a double
  // By row, the coefficient where nothing in the fertiliser matches: 0 for a
  // D row, -mult for the E row, -mult times 0 for an N or F row, 0 for the
  // spare row.
  std::vector<double> grund;
};

int keyIndex(std::vector<std::string_view>& keys, std::string_view key) {
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k] == key) return static_cast<int>(k);
  keys.push_back(key);
  return static_cast<int>(keys.size()) - 1;
}

int keyFinden(const std::vector<std::string_view>& keys, std::string_view key) {
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k] == key) return static_cast<int>(k);
  return -1;
}

spaltenBauTyp spaltenBau(const bauTyp& bau) {
  spaltenBauTyp sb;
  sb.faktor.assign(si.anzZe, 0.0);
  sb.grund.assign(si.anzZe, 0.0);
  for (int i = 1; i < si.anzZe; ++i) {
    const zeileTyp& z = bau.zeilen[i];
    const int m = simplex.zeilen[i].mult;
    sb.faktor[i] = -m;
    if (z.art == 'E') sb.grund[i] = -m;
    if (z.art == 'N' || z.art == 'F') sb.grund[i] = -m * 0.0;
    switch (z.art) {
      case 'D': sb.dZeilen[z.name].push_back(i); break;
      case 'N': {
        const int k = keyIndex(sb.nKeys, z.name);
        if (k == static_cast<int>(sb.nZeilen.size())) sb.nZeilen.emplace_back();
        sb.nZeilen[k].push_back(i);
        break;
      }
      case 'F': {
        const std::string_view key = ohneBlanksView(z.kom.komKey, sizeof z.kom.komKey);
        sb.fZeilen.push_back({i, key.empty() ? -1 : keyIndex(sb.fKeys, key), z.kom.komNr});
        break;
      }
      default: break;
    }
  }
  return sb;
}

// Column j of the fertiliser dum: the price and every row's coefficient.
void spalteSchreiben(const spaltenBauTyp& sb, const lpDuengerTyp& dum, int j) {
  const int spalten = simplex.anzSpalten;
  double* const a = simplex.matrix.data() + j;
  a[0] = dum.dumPreis;
  for (int i = 1; i < si.anzZe; ++i) a[static_cast<std::size_t>(i) * spalten] = sb.grund[i];
  if (const auto d = sb.dZeilen.find(std::string_view(dum.dumName, strnlen(dum.dumName, sizeof dum.dumName)));
      d != sb.dZeilen.end())
    for (int i : d->second) a[static_cast<std::size_t>(i) * spalten] = -100.0 * simplex.zeilen[i].mult;

  // A nutrient row takes the share of the first slot of its key.
  if (!sb.nKeys.empty()) {
    bool gesetzt[sizeof dum.dumNa / sizeof dum.dumNa[0]] = {};
    for (const lpNaTyp& na : dum.dumNa) {
      const int k = keyFinden(sb.nKeys, std::string_view(na.naKey, strnlen(na.naKey, sizeof na.naKey)));
      if (k < 0 || gesetzt[k]) continue;
      gesetzt[k] = true;
      const double anteil = na.naAnt;
      for (int i : sb.nZeilen[k]) a[static_cast<std::size_t>(i) * spalten] = sb.faktor[i] * anteil;
    }
  }

  // A form row takes the share of the first form of its number among the
  // slots of its nutrient.
  if (!sb.fZeilen.empty()) {
    int slotKey[sizeof dum.dumNa / sizeof dum.dumNa[0]];
    for (std::size_t s = 0; s < std::size(dum.dumNa); ++s) {
      const std::string_view key = ohneBlanksView(dum.dumNa[s].naKey, sizeof dum.dumNa[s].naKey);
      slotKey[s] = key.empty() ? -2 : keyFinden(sb.fKeys, key);
    }
    for (const spaltenBauTyp::fZeileTyp& f : sb.fZeilen) {
      if (f.key < 0) continue;
      double anteil = 0;
      for (std::size_t s = 0; s < std::size(dum.dumNa); ++s) {
        if (slotKey[s] != f.key) continue;
        const lpKompTyp* k = std::find_if(std::begin(dum.dumNa[s].dumKomp), std::end(dum.dumNa[s].dumKomp),
                                          [&f](const lpKompTyp& x) { return x.kompNr == f.nr; });
        if (k != std::end(dum.dumNa[s].dumKomp)) {
          anteil = k->kompAnt;
          break;
        }
      }
      a[static_cast<std::size_t>(f.zeile) * spalten] = sb.faktor[f.zeile] * anteil;
    }
  }
}

void gleichungenSchreibenNeu(bauTyp& bau) {
  wert = 0;
  siSchreibenMatrix(0, 0);
  const spaltenBauTyp sb = spaltenBau(bau);
  const int letzte = si.anzZe - 1;
  for (std::size_t pos = 0; pos < bau.rezept.duenger.size(); ++pos) {
    const int j = static_cast<int>(pos) + 1;
    const std::string name = bis50(bau.rezept.duenger[pos].name);
    siSchreibenSpaltenHeader(j, name.c_str());

    lpDuengerTyp dum;
    if (!bau.stamm.sucheDum || !bau.stamm.sucheDum(name.c_str(), dum)) {
      if (bau.meldung) bau.meldung->fehlenderDuenger = name;
      return;
    }
    spalteSchreiben(sb, dum, j);
    // What the last row's write leaves in the globals.
    siLesenMult(letzte);
    siLesenMatrix(letzte, j);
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
