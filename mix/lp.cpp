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
    if (!e.wort.empty()) ++si.anzNB;
}

// Writes the rows of one block from row on; returns the next free row.
int nbSchreibenListenNeu(bauTyp& bau, char prefix, const std::vector<lpEintragTyp>& block,
                         int row) {
  for (const lpEintragTyp& e : block) {
    if (e.wort.empty()) continue;

    mult = (e.wort == hoechstens) ? -1 : 1;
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
      std::snprintf(si.hilfsString, sizeof si.hilfsString, "%c_%s", prefix, namensTeil);
    } else {
      // Prefix, '_' and the name up to its end or a zero, cut to fit.
      const std::size_t len = std::min(strnlen(e.name.data(), std::min(e.name.size(), TEXT_LAENGE)),
                                       sizeof si.hilfsString - 3);
      si.hilfsString[0] = prefix;
      si.hilfsString[1] = '_';
      std::memcpy(si.hilfsString + 2, e.name.data(), len);
      si.hilfsString[2 + len] = 0;
    }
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

// A key of a nutrient slot (at most 11 characters) as two words, for
// comparing without string work.
struct kurzKeyTyp {
  std::uint64_t a = 0, b = 0;
  bool operator==(const kurzKeyTyp&) const = default;
};
constexpr std::size_t KURZ_KEY_MAX = 15;

// The key of a text of at most KURZ_KEY_MAX characters.
kurzKeyTyp kurzKey(std::string_view text) {
  unsigned char b[16] = {};
  for (std::size_t i = 0; i < text.size(); ++i) b[i] = static_cast<unsigned char>(text[i]);
  b[15] = static_cast<unsigned char>(text.size());
  kurzKeyTyp k;
  std::memcpy(&k.a, b, 8);
  std::memcpy(&k.b, b + 8, 8);
  return k;
}

// What the columns need of the rows, gathered once: the rows of each kind,
// the nutrient keys and form keys as indices into lists of distinct keys.
struct spaltenBauTyp {
  std::vector<std::pair<std::string_view, int>> dZeilen;  // D rows by fertiliser name, sorted
  std::vector<kurzKeyTyp> nKeys;                 // distinct keys of the N rows a slot can match
  std::vector<std::vector<int>> nZeilen;         // the N rows of each key
  int nLeer = -1;                                // the index of the empty key, if a row has it
  std::vector<kurzKeyTyp> fKeys;                 // distinct keys of the F rows, without blanks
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

int keyIndex(std::vector<kurzKeyTyp>& keys, kurzKeyTyp key) {
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k] == key) return static_cast<int>(k);
  keys.push_back(key);
  return static_cast<int>(keys.size()) - 1;
}

int keyFinden(const std::vector<kurzKeyTyp>& keys, kurzKeyTyp key) {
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
      case 'D': sb.dZeilen.emplace_back(z.name, i); break;
      case 'N': {
        if (z.name.size() > KURZ_KEY_MAX) break;  // longer than any slot's key
        const int k = keyIndex(sb.nKeys, kurzKey(z.name));
        if (k == static_cast<int>(sb.nZeilen.size())) sb.nZeilen.emplace_back();
        sb.nZeilen[k].push_back(i);
        break;
      }
      case 'F': {
        const std::string_view key = ohneBlanksView(z.kom.komKey, sizeof z.kom.komKey);
        sb.fZeilen.push_back({i, key.empty() ? -1 : keyIndex(sb.fKeys, kurzKey(key)), z.kom.komNr});
        break;
      }
      default: break;
    }
  }
  std::sort(sb.dZeilen.begin(), sb.dZeilen.end());
  sb.nLeer = keyFinden(sb.nKeys, kurzKey({}));
  return sb;
}

// A coefficient that differs from its row's default.
struct eintragTyp {
  int zeile, spalte;
  double wert;
};

// Column j of the fertiliser dum: the price and the coefficients that
// differ from their row's default, appended to the list.
void spalteSammeln(const spaltenBauTyp& sb, const lpDuengerTyp& dum, int j, std::vector<eintragTyp>& liste) {
  liste.push_back({0, j, dum.dumPreis});
  if (!sb.dZeilen.empty()) {
    const std::string_view name(dum.dumName, strnlen(dum.dumName, sizeof dum.dumName));
    for (auto d = std::lower_bound(sb.dZeilen.begin(), sb.dZeilen.end(), std::pair<std::string_view, int>(name, 0));
         d != sb.dZeilen.end() && d->first == name; ++d)
      liste.push_back({d->second, j, -100.0 * simplex.zeilen[d->second].mult});
  }

  // A nutrient row takes the share of the first slot of its key.
  if (!sb.nKeys.empty()) {
    bool gesetzt[sizeof dum.dumNa / sizeof dum.dumNa[0]] = {};
    for (const lpNaTyp& na : dum.dumNa) {
      const int k = na.naKey[0] == 0
                        ? sb.nLeer
                        : keyFinden(sb.nKeys, kurzKey(std::string_view(na.naKey, strnlen(na.naKey, sizeof na.naKey))));
      if (k < 0 || gesetzt[k]) continue;
      gesetzt[k] = true;
      const double anteil = na.naAnt;
      for (int i : sb.nZeilen[k]) liste.push_back({i, j, sb.faktor[i] * anteil});
    }
  }

  // A form row takes the share of the first form of its number among the
  // slots of its nutrient, slot by slot.
  if (!sb.fZeilen.empty()) {
    bool gesetzt[64];
    const bool merken = sb.fZeilen.size() <= std::size(gesetzt);
    if (merken) std::fill_n(gesetzt, sb.fZeilen.size(), false);
    for (const lpNaTyp& na : dum.dumNa) {
      if (na.naKey[0] == 0) continue;
      const std::string_view key = ohneBlanksView(na.naKey, sizeof na.naKey);
      if (key.empty()) continue;
      const int k = keyFinden(sb.fKeys, kurzKey(key));
      if (k < 0) continue;
      for (std::size_t r = 0; r < sb.fZeilen.size(); ++r) {
        const spaltenBauTyp::fZeileTyp& f = sb.fZeilen[r];
        if (f.key != k || (merken && gesetzt[r])) continue;
        const lpKompTyp* x = std::find_if(std::begin(na.dumKomp), std::end(na.dumKomp),
                                          [&f](const lpKompTyp& y) { return y.kompNr == f.nr; });
        if (x == std::end(na.dumKomp)) continue;
        if (merken) {
          gesetzt[r] = true;
        } else if (std::any_of(liste.begin(), liste.end(),
                               [&](const eintragTyp& e) { return e.spalte == j && e.zeile == f.zeile; })) {
          continue;
        }
        const double anteil = x->kompAnt;
        liste.push_back({f.zeile, j, sb.faktor[f.zeile] * anteil});
      }
    }
  }
}

void gleichungenSchreibenNeu(bauTyp& bau) {
  wert = 0;
  siSchreibenMatrix(0, 0);
  const spaltenBauTyp sb = spaltenBau(bau);
  std::vector<eintragTyp> liste;
  int gefuellt = 0;  // columns 1 .. gefuellt have their fertiliser
  for (std::size_t pos = 0; pos < bau.rezept.duenger.size(); ++pos) {
    const int j = static_cast<int>(pos) + 1;
    const std::string name = bis50(bau.rezept.duenger[pos].name);
    siSchreibenSpaltenHeader(j, name.c_str());

    lpDuengerTyp dum;
    if (!bau.stamm.sucheDum || !bau.stamm.sucheDum(name.c_str(), dum)) {
      if (bau.meldung) bau.meldung->fehlenderDuenger = name;
      break;
    }
    spalteSammeln(sb, dum, j, liste);
    gefuellt = j;
  }

  // Row by row the defaults, then the rest.
  const int spalten = simplex.anzSpalten;
  for (int i = 1; i < si.anzZe; ++i)
    std::fill_n(simplex.matrix.data() + static_cast<std::size_t>(i) * spalten + 1, gefuellt, sb.grund[i]);
  for (const eintragTyp& e : liste)
    simplex.matrix[static_cast<std::size_t>(e.zeile) * spalten + e.spalte] = e.wert;
  // What the last row's write leaves in the globals.
  if (gefuellt > 0) {
    siLesenMult(si.anzZe - 1);
    siLesenMatrix(si.anzZe - 1, gefuellt);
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
      if (!e.wort.empty()) ++r;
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
