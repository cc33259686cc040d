// The linear programme of a recipe.
#include "mix/lp.h"

#include "mix/simplex.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// strnlen for the short texts here, without a library call.
inline std::size_t laenge(const char* text, std::size_t max) {
  std::size_t n = 0;
  while (n < max && text[n] != 0) ++n;
  return n;
}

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
  std::vector<zeileTyp>& zeilen;  // by tableau row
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
    if (prefix == 'F') {
      lpKomTyp kom = bau.komRecord;
      const std::string name = bis50(e.name);
      if (bau.stamm.sucheKom && bau.stamm.sucheKom(name.c_str(), kom)) {
        bau.komRecord = kom;
      } else if (bau.meldung) {
        bau.meldung->fehlendeKomponenten.push_back(name);
      }
      z.kom = bau.komRecord;
      // Prefix, '_', the form's number in at least two digits and its
      // nutrient key, left-aligned in at least seven characters.
      char* t = si.hilfsString;
      *t++ = prefix;
      *t++ = '_';
      char zahl[8];
      const char* zahlEnde = std::to_chars(zahl, zahl + sizeof zahl, static_cast<int>(z.kom.komNr)).ptr;
      if (zahlEnde - zahl < 2) *t++ = '0';
      t = std::copy(static_cast<const char*>(zahl), zahlEnde, t);
      const std::size_t keyLen = laenge(z.kom.komKey, sizeof z.kom.komKey);
      t = std::copy_n(z.kom.komKey, keyLen, t);
      for (std::size_t k = keyLen; k < 7; ++k) *t++ = ' ';
      *t = 0;
    } else {
      // Prefix, '_' and the name up to its end or a zero, cut to fit.
      const std::size_t len = std::min(laenge(e.name.data(), std::min(e.name.size(), TEXT_LAENGE)),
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
  std::size_t n = laenge(text, max);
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
  kurzKeyTyp k;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint64_t c = static_cast<unsigned char>(text[i]);
    if (i < 8)
      k.a |= c << (8 * i);
    else
      k.b |= c << (8 * (i - 8));
  }
  k.b |= static_cast<std::uint64_t>(text.size()) << 56;
  return k;
}

// The same for the key in a slot's array, of n characters.
kurzKeyTyp slotKey(const char (&text)[11], std::size_t n) {
  if constexpr (std::endian::native != std::endian::little) {
    return kurzKey(std::string_view(text, n));
  } else {
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, text, 8);
    std::memcpy(&b, text + 8, 3);
    if (n < 8) {
      a = n == 0 ? 0 : a & (~std::uint64_t{0} >> (64 - 8 * n));
      b = 0;
    } else {
      b = n == 8 ? 0 : b & (~std::uint64_t{0} >> (64 - 8 * (n - 8)));
    }
    return {a, b | static_cast<std::uint64_t>(n) << 56};
  }
}

// The keys of the N and F rows in a small open table: for each key the
// index among the N keys and among the F keys, -1 where it is none.
struct keyTabelleTyp {
  struct platzTyp {
    kurzKeyTyp key;
    int n = -1, f = -1;
    bool belegt = false;
  };
  std::vector<platzTyp> platz;
  std::size_t maske = 0;

  static std::size_t streuen(const kurzKeyTyp& k) {
    return static_cast<std::size_t>((k.a * 0x9E3779B97F4A7C15u ^ k.b * 0xC2B2AE3D27D4EB4Fu) >> 32);
  }
  void anlegen(std::size_t anzahl) {
    std::size_t groesse = 16;
    while (groesse < 2 * anzahl) groesse *= 2;
    platz.assign(groesse, platzTyp{});
    maske = groesse - 1;
  }
  platzTyp& eintragen(const kurzKeyTyp& k) {
    for (std::size_t i = streuen(k) & maske;; i = (i + 1) & maske) {
      if (!platz[i].belegt) {
        platz[i].belegt = true;
        platz[i].key = k;
        return platz[i];
      }
      if (platz[i].key == k) return platz[i];
    }
  }
  const platzTyp* finden(const kurzKeyTyp& k) const {
    for (std::size_t i = streuen(k) & maske;; i = (i + 1) & maske) {
      if (!platz[i].belegt) return nullptr;
      if (platz[i].key == k) return &platz[i];
    }
  }
};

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
  std::vector<std::vector<int>> fNachKey;        // indices in fZeilen by key
  keyTabelleTyp tabelle;                         // nKeys and fKeys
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

// Fills sb, reusing what it holds from the last build.
void spaltenBau(const bauTyp& bau, spaltenBauTyp& sb) {
  sb.dZeilen.clear();
  sb.nKeys.clear();
  for (std::vector<int>& z : sb.nZeilen) z.clear();
  sb.fKeys.clear();
  sb.fZeilen.clear();
  for (std::vector<int>& z : sb.fNachKey) z.clear();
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
        if (k >= static_cast<int>(sb.nZeilen.size())) sb.nZeilen.emplace_back();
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
  if (sb.fNachKey.size() < sb.fKeys.size()) sb.fNachKey.resize(sb.fKeys.size());
  for (std::size_t r = 0; r < sb.fZeilen.size(); ++r)
    if (sb.fZeilen[r].key >= 0) sb.fNachKey[sb.fZeilen[r].key].push_back(static_cast<int>(r));
  sb.nLeer = keyFinden(sb.nKeys, kurzKey({}));
  sb.tabelle.anlegen(sb.nKeys.size() + sb.fKeys.size());
  for (std::size_t k = 0; k < sb.nKeys.size(); ++k) sb.tabelle.eintragen(sb.nKeys[k]).n = static_cast<int>(k);
  for (std::size_t k = 0; k < sb.fKeys.size(); ++k) sb.tabelle.eintragen(sb.fKeys[k]).f = static_cast<int>(k);
}

// A coefficient that differs from its row's default.
struct eintragTyp {
  int zeile, spalte;
  double wert;
};

// Column j of the fertiliser dum: the price and the coefficients that
// differ from their row's default, appended to the list.
void spalteSammeln(const spaltenBauTyp& sb, const lpDuengerTyp& dum, int j, std::vector<eintragTyp>& liste,
                   std::vector<char>& nGesetzt, std::vector<char>& fGesetzt) {
  liste.push_back({0, j, dum.dumPreis});
  if (!sb.dZeilen.empty()) {
    const std::string_view name(dum.dumName, laenge(dum.dumName, sizeof dum.dumName));
    for (auto d = std::lower_bound(sb.dZeilen.begin(), sb.dZeilen.end(), std::pair<std::string_view, int>(name, 0));
         d != sb.dZeilen.end() && d->first == name; ++d)
      liste.push_back({d->second, j, -100.0 * simplex.zeilen[d->second].mult});
  }

  // Slot by slot: a nutrient row takes the share of the first slot of its
  // key; a form row the share of the first form of its number among the
  // slots of its nutrient (the slot's key without trailing blanks).
  if (sb.nKeys.empty() && sb.fZeilen.empty()) return;
  std::fill(nGesetzt.begin(), nGesetzt.end(), 0);
  std::fill(fGesetzt.begin(), fGesetzt.end(), 0);
  auto naehrstoff = [&](int k, const lpNaTyp& na) {
    if (k < 0 || nGesetzt[k]) return;
    nGesetzt[k] = 1;
    const double anteil = na.naAnt;
    for (int i : sb.nZeilen[k]) liste.push_back({i, j, sb.faktor[i] * anteil});
  };
  for (const lpNaTyp& na : dum.dumNa) {
    const std::size_t len = na.naKey[0] == 0 ? 0 : laenge(na.naKey, sizeof na.naKey);
    if (len == 0) {
      naehrstoff(sb.nLeer, na);
      continue;
    }
    const keyTabelleTyp::platzTyp* p = sb.tabelle.finden(slotKey(na.naKey, len));
    if (p) naehrstoff(p->n, na);
    int f = p ? p->f : -1;
    if (na.naKey[len - 1] == ' ') {
      const std::string_view key = ohneBlanksView(na.naKey, len);
      const keyTabelleTyp::platzTyp* q = key.empty() ? nullptr : sb.tabelle.finden(kurzKey(key));
      f = q ? q->f : -1;
    }
    if (f < 0) continue;
    for (const int r : sb.fNachKey[f]) {
      const spaltenBauTyp::fZeileTyp& fz = sb.fZeilen[r];
      if (fGesetzt[r]) continue;
      const lpKompTyp* x = std::find_if(std::begin(na.dumKomp), std::end(na.dumKomp),
                                        [&fz](const lpKompTyp& y) { return y.kompNr == fz.nr; });
      if (x == std::end(na.dumKomp)) continue;
      fGesetzt[r] = 1;
      const double anteil = x->kompAnt;
      liste.push_back({fz.zeile, j, sb.faktor[fz.zeile] * anteil});
    }
  }
}

void gleichungenSchreibenNeu(bauTyp& bau) {
  wert = 0;
  siSchreibenMatrix(0, 0);
  // Scratch kept from build to build.
  static spaltenBauTyp sb;
  static std::vector<eintragTyp> liste;
  static std::vector<char> nGesetzt, fGesetzt;  // N keys and F rows that have their share in the column
  spaltenBau(bau, sb);
  liste.clear();
  nGesetzt.assign(sb.nKeys.size(), 0);
  fGesetzt.assign(sb.fZeilen.size(), 0);
  int gefuellt = 0;  // columns 1 .. gefuellt have their fertiliser
  for (std::size_t pos = 0; pos < bau.rezept.duenger.size(); ++pos) {
    const int j = static_cast<int>(pos) + 1;
    const std::string& eintrag = bau.rezept.duenger[pos].name;
    char name[TEXT_LAENGE + 1];
    const std::size_t n = std::min(eintrag.size(), TEXT_LAENGE);
    std::memcpy(name, eintrag.data(), n);
    name[n] = 0;
    siSchreibenSpaltenHeader(j, name);

    lpDuengerTyp dum;
    if (!bau.stamm.sucheDum || !bau.stamm.sucheDum(name, dum)) {
      if (bau.meldung) bau.meldung->fehlenderDuenger.assign(name, n);
      break;
    }
    spalteSammeln(sb, dum, j, liste, nGesetzt, fGesetzt);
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
  char t[TEXT_LAENGE];
  const std::size_t n = std::min(text.size(), TEXT_LAENGE);
  std::memcpy(t, text.data(), n);
  if (char* komma = static_cast<char*>(std::memchr(t, ',', n))) *komma = '.';
  const char* p = t;
  const char* ende = t + n;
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
  static std::vector<zeileTyp> zeilen;
  zeilen.assign(si.anzZe, zeileTyp{});
  bauTyp bau{rezept, stamm, meldung, zeilen, lpKomTyp{}};
  nebenbedingungenSchreibenNeu(bau);
  gleichungenSchreibenNeu(bau);
  return true;
}
