// schaetz.ini: its grammar, the equation tables, the choice of the
// equation for a sample and the sum of its terms.
#include "lab/st_schaetz.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Lines in Keiner and Ueberzaehlig are both passed over; the latter stands for the body of an
// equation that found no free table, up to the next mark.
enum class Block { Keiner, Variablen, Wetter, Gleichung, Ueberzaehlig };

// Only the first `n` characters count, in exact case, and whatever follows is ignored, so a mark
// may carry a number or text behind it.
bool beginntMit(std::string_view zeile, const char* marke, std::size_t n) {
  return zeile.size() >= n && zeile.compare(0, n, marke, n) == 0;
}

bool istFeldAnfang(unsigned char c) {
  // Bytes from 0xC0 up include the CP1252 umlauts, so a name may begin with one. The comma is in
  // the set so that skipping stops at it and an empty field stays empty instead of taking over the
  // next one.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c >= 0xC0 || c == '\\' || c == ':' || c == ',' || c == '/';
}

// A field: leading characters up to the first letter, digit, "\", ":",
// "," or "/" are skipped; a field that starts with "," is empty. `pos`
// moves past the field's comma. Skipped signs and points are noted.
std::string_view feld(std::string_view zeile, std::size_t& pos, bool& zeichenUebergangen) {
  while (pos < zeile.size() && !istFeldAnfang(static_cast<unsigned char>(zeile[pos]))) {
    const char c = zeile[pos];
    if (c == '-' || c == '+' || c == '.') zeichenUebergangen = true;
    ++pos;
  }
  const std::size_t anfang = pos;
  const std::size_t komma = zeile.find(',', pos);
  const std::size_t ende = komma == std::string_view::npos ? zeile.size() : komma;
  // Without a comma `pos` goes to the end of the line, and the next call returns an empty field.
  // That is how a line with a name alone gets an empty value.
  pos = komma == std::string_view::npos ? zeile.size() : komma + 1;
  // Trailing blanks are no part of a name or value ("hf ,WW ").
  std::size_t n = ende - anfang;
  while (n > 0 && (zeile[anfang + n - 1] == ' ' || zeile[anfang + n - 1] == '\t')) --n;
  return zeile.substr(anfang, n);
}

// Returns false when the text had to be cut; the terminator fits in either case. `text` must not
// point into `ziel`, which is cleared before the copy.
template <std::size_t N>
bool textSetzen(char (&ziel)[N], std::string_view text) {
  std::memset(ziel, 0, N);
  const std::size_t n = std::min(text.size(), N - 1);
  if (n > 0) std::memcpy(ziel, text.data(), n);
  return n == text.size();
}

// The term type of a variable: its value truncated; values far outside the
// types count as none.
int termTyp(float wert) {
  // Written as a negated range so that NaN is caught too; converting such values to int would be
  // undefined. 2.9 gives type 2, -0.5 gives 0.
  if (!(wert > -100.0f && wert < 100.0f)) return 0;
  return static_cast<int>(std::trunc(wert));
}

std::string zeilenText(int nr) { return "schaetz.ini, Zeile " + std::to_string(nr) + ": "; }

// The reader's place in the file.
struct Leser {
  schaetzGlchngnTyp t;
  Block block = Block::Keiner;
  int tabelle = -1;
  // Tables 0 and 1 belong to the variables and the weather, so equations start at 2.
  int naechsteGleichung = 2;
  // Not reset by a second variables block, whose rows are therefore added behind those of the
  // first.
  int variablenZeile = 0;
};

// The next line from `p`, without its line end; `p` moves past it.
std::string_view naechsteZeile(std::string_view text, std::size_t& p) {
  const std::size_t lf = text.find('\n', p);
  std::string_view zeile = text.substr(p, lf == std::string_view::npos ? text.size() - p : lf - p);
  p = lf == std::string_view::npos ? text.size() : lf + 1;
  if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
  return zeile;
}

// After Gelesen the mark's own line still goes through the field reader. "startvariablen" thus
// takes up a variable row of its own, named "startvariabl" with value 0, which adds nothing to a
// sum. The `marke` flag passed on keeps such lines from giving findings about their name.
enum class Marke { Keine, Gelesen, Ende };

// A block mark at the start of the line opens or ends its block; Ende when
// the line is done with.
Marke markeLesen(Leser& l, std::string_view zeile, const std::string& vorne) {
  schaetzGlchngnTyp& t = l.t;
  if (beginntMit(zeile, "startvariablen", 13)) {
    l.block = Block::Variablen;
    l.tabelle = 0;
    // Created only when absent: a repeated block adds to the table instead of clearing what was
    // read.
    if (!t.tabellen[0]) t.tabellen[0].emplace();
    return Marke::Gelesen;
  }
  // Either end mark closes whichever block is open. Equations have no end mark and run on to the
  // next mark of any kind.
  if (beginntMit(zeile, "endevariablen", 13) || beginntMit(zeile, "endewetter", 10)) {
    l.block = Block::Keiner;
    return Marke::Ende;
  }
  if (beginntMit(zeile, "startwetter", 10)) {
    l.block = Block::Wetter;
    l.tabelle = 1;
    if (!t.tabellen[1]) t.tabellen[1].emplace();
    return Marke::Gelesen;
  }
  if (beginntMit(zeile, "gleichung", 9)) {
    // Tables 2 to 99 hold 98 equations. The 99th gives the finding while the counter stands at
    // 100; the increment then moves it on, so later ones are passed over silently.
    if (l.naechsteGleichung >= SCHAETZ_TABELLEN) {
      if (l.naechsteGleichung++ == SCHAETZ_TABELLEN)
        t.hinweise.push_back(vorne + "mehr als " + std::to_string(SCHAETZ_TABELLEN - 2) +
                             " Gleichungen; diese und die folgenden werden nicht gelesen.");
      l.block = Block::Ueberzaehlig;
      return Marke::Ende;
    }
    l.block = Block::Gleichung;
    l.tabelle = l.naechsteGleichung++;
    t.tabellen[static_cast<std::size_t>(l.tabelle)].emplace();
    return Marke::Gelesen;
  }
  return Marke::Keine;
}

// The name and value fields of one line.
struct Felder {
  std::string_view name, wertText;
  bool wertUebergangen = false;
};

// The value as a number; what was skipped or is no number is noted, and
// no number reads as 0.
float zahl(schaetzGlchngnTyp& t, const std::string& vorne, const Felder& f) {
  // Noted before the conversion, because the text no longer shows what was skipped in front of it.
  if (f.wertUebergangen)
    t.hinweise.push_back(vorne + "Vorzeichen oder Punkt vor dem Wert übergangen, gelesen als \"" +
                         std::string(f.wertText) + "\".");
  double v = 0;
  // from_chars takes a decimal point whatever the locale and stops at the first character that
  // does not fit, so "0.5 kg" reads as 0.5 without a finding. An empty value becomes 0 silently.
  const auto r = std::from_chars(f.wertText.data(), f.wertText.data() + f.wertText.size(), v);
  if (r.ec != std::errc() || !std::isfinite(static_cast<float>(v))) {
    if (!f.wertText.empty())
      t.hinweise.push_back(vorne + "keine Zahl \"" + std::string(f.wertText) + "\", gelesen als 0.");
    v = 0;
  }
  return static_cast<float>(v);
}

// A line of the variables block.
void variableLesen(Leser& l, const std::string& vorne, const Felder& f, bool marke) {
  schaetzGlchngnTyp& t = l.t;
  if (l.variablenZeile >= SCHAETZ_ZEILEN) {
    t.hinweise.push_back(vorne + "mehr als " + std::to_string(SCHAETZ_ZEILEN) +
                         " Variablen; die Zeile wird nicht gelesen.");
    return;
  }
  // The row a variable gets here is its row in every other table too. A repeated name takes
  // another row, but nrVariable finds only the first.
  schaetzTyp& z = (*t.tabellen[0])[static_cast<std::size_t>(l.variablenZeile++)];
  if (!textSetzen(z.bezeichnung, f.name) && !marke)
    t.hinweise.push_back(vorne + "Name \"" + std::string(f.name) + "\" auf 12 Zeichen gekürzt.");
  z.wert = zahl(t, vorne, f);
}

// Weather and equation lines: the name must be a variable.
void termLesen(Leser& l, const std::string& vorne, const Felder& f, bool marke) {
  schaetzGlchngnTyp& t = l.t;
  // Cut to 12 characters as the stored names are, so a long name still finds its variable. Only
  // variables already read can be found, which is why their block has to come before the weather
  // and the equations.
  const int r = nrVariable(t, f.name.substr(0, 12));
  if (r < 0) {
    if (!marke)
      t.hinweise.push_back(vorne + "\"" + std::string(f.name) +
                           "\" ist keine Variable; die Zeile wird übergangen.");
    return;
  }
  const schaetzTyp& variable = (*t.tabellen[0])[static_cast<std::size_t>(r)];
  schaetzTyp& z = (*t.tabellen[static_cast<std::size_t>(l.tabelle)])[static_cast<std::size_t>(r)];
  // The copied name marks the row as given; bedingung uses it to tell a condition of value 0 from
  // one that the equation does not have.
  std::memcpy(z.bezeichnung, variable.bezeichnung, sizeof z.bezeichnung);
  // Type 1 collects a list over several lines: "hf,WW" and then "hf,WG" give "WW,WG,". With its
  // comma a two-letter key takes 3 characters, so four fit into 14 and a fifth is refused whole
  // rather than cut.
  if (termTyp(variable.wert) == 1) {
    const std::string neu = std::string(z.cWert) + std::string(f.wertText) + ",";
    if (neu.size() > sizeof z.cWert - 1)
      t.hinweise.push_back(vorne + "die Liste \"" + neu + "\" ist länger als 14 Zeichen; \"" +
                           std::string(f.wertText) + "\" wird nicht aufgenommen.");
    else
      textSetzen(z.cWert, neu);
  } else {
    // For the other types a repeated line replaces the earlier value.
    z.wert = zahl(t, vorne, f);
  }
}

}  // namespace

schaetzGlchngnTyp schaetzLesen(std::string_view text) {
  Leser l;
  int nr = 0;
  std::size_t p = 0;
  while (p < text.size()) {
    ++nr;
    const std::string_view zeile = naechsteZeile(text, p);
    const std::string vorne = zeilenText(nr);
    const Marke m = markeLesen(l, zeile, vorne);
    if (m == Marke::Ende) continue;
    const bool marke = m == Marke::Gelesen;
    if (l.block == Block::Keiner || l.block == Block::Ueberzaehlig) continue;

    std::size_t pos = 0;
    bool uebergangen = false;
    Felder f;
    f.name = feld(zeile, pos, uebergangen);
    f.wertText = feld(zeile, pos, f.wertUebergangen);
    // Blank lines and lines that begin with a comma have no name and are passed over without a
    // finding.
    if (f.name.empty()) continue;
    if (l.block == Block::Variablen)
      variableLesen(l, vorne, f, marke);
    else
      termLesen(l, vorne, f, marke);
  }
  // A member of a local is not moved by itself on return; without std::move all tables would be
  // copied.
  return std::move(l.t);
}

int nrVariable(const schaetzGlchngnTyp& t, std::string_view name) {
  // Unused rows have an empty name, so an empty search name would otherwise match the first of
  // them.
  if (name.empty() || !t.tabellen[0]) return -1;
  for (int r = 0; r < SCHAETZ_ZEILEN; ++r) {
    const char* b = (*t.tabellen[0])[static_cast<std::size_t>(r)].bezeichnung;
    if (std::string_view(b, strnlen(b, 13)) == name) return r;
  }
  return -1;
}

bool fruchtartInListe(std::string_view liste, const std::vector<std::string>& keys) {
  liste = liste.substr(0, 15);
  std::size_t p = 0;
  while (p <= liste.size()) {
    const std::size_t komma = liste.find(',', p);
    const std::size_t ende = komma == std::string_view::npos ? liste.size() : komma;
    const std::string_view stueck = liste.substr(p, ende - p);
    // The lists end with a comma, which leaves an empty last piece; it must not match anything. A
    // list without keys is therefore never fulfilled.
    if (!stueck.empty())
      for (const std::string& k : keys) {
        if (k.empty()) break;
        if (k == stueck) return true;
      }
    if (komma == std::string_view::npos) break;
    p = komma + 1;
  }
  return false;
}

namespace {

bool enthaelt(const std::vector<std::string>& keys, const char* key) {
  for (const std::string& k : keys) {
    // An empty key ends the list, the same rule as in fruchtartInListe.
    if (k.empty()) break;
    if (k == key) return true;
  }
  return false;
}

// The row of a condition in an equation, when the equation gives it.
const schaetzTyp* bedingung(const schaetzGlchngnTyp& t, const schaetzTabelleTyp& g,
                            const char* name) {
  const int r = nrVariable(t, name);
  if (r < 0) return nullptr;
  const schaetzTyp& z = g[static_cast<std::size_t>(r)];
  // Null means the equation sets no such condition, and the caller then leaves it out of the test.
  return z.bezeichnung[0] != 0 ? &z : nullptr;
}

}  // namespace

int schaetzGleichung(const schaetzGlchngnTyp& t, const schaetzProbeTyp& p) {
  const float o = p.no3_0_30 + p.no3_30_60;
  const float monat = static_cast<float>(p.monat);
  // The first equation that holds wins, so order in the file matters: one without conditions fits
  // every sample and hides all after it. Equations fill their tables without gaps, so the first
  // absent table ends the search.
  for (int n = 2; n < SCHAETZ_TABELLEN && t.tabellen[static_cast<std::size_t>(n)]; ++n) {
    const schaetzTabelleTyp& g = *t.tabellen[static_cast<std::size_t>(n)];
    bool gilt = true;
    // The crop lists are filled only if the variable has type 1. With another type the text list
    // stays empty and the condition fails for every sample.
    if (const schaetzTyp* z = bedingung(t, g, "hf"))
      gilt = gilt && fruchtartInListe(z->cWert, p.fruechte);
    if (const schaetzTyp* z = bedingung(t, g, "vf"))
      gilt = gilt && fruchtartInListe(z->cWert, p.vorfruechte);
    if (const schaetzTyp* z = bedingung(t, g, "be"))
      gilt = gilt && z->wert == static_cast<float>(p.blattBerg);
    // Both month limits are inclusive: pnv 2 with pnb 3 admits February and March. The nitrate
    // limits below work alike on the sum of the two upper layers, so 20 to 50 still admits exactly
    // 50.
    if (const schaetzTyp* z = bedingung(t, g, "pnv")) gilt = gilt && z->wert <= monat;
    if (const schaetzTyp* z = bedingung(t, g, "pnb")) gilt = gilt && z->wert >= monat;
    if (const schaetzTyp* z = bedingung(t, g, "no3v 0-60")) gilt = gilt && z->wert <= o;
    if (const schaetzTyp* z = bedingung(t, g, "no3b 0-60")) gilt = gilt && o <= z->wert;
    if (gilt) return n;
  }
  return -1;
}

float schaetzSumme(const schaetzGlchngnTyp& t, int tabelle, const schaetzProbeTyp& p) {
  if (tabelle < 0 || tabelle >= SCHAETZ_TABELLEN || !t.tabellen[static_cast<std::size_t>(tabelle)])
    return 0;
  const schaetzTabelleTyp& g = *t.tabellen[static_cast<std::size_t>(tabelle)];
  // An empty table stands in for missing variables or weather, so the loop needs no special case;
  // without weather the terms of type 2 add 0.
  static const schaetzTabelleTyp leer{};
  const schaetzTabelleTyp& variablen = t.tabellen[0] ? *t.tabellen[0] : leer;
  const schaetzTabelleTyp& wetter = t.tabellen[1] ? *t.tabellen[1] : leer;
  float s = 0;
  for (std::size_t r = 0; r < static_cast<std::size_t>(SCHAETZ_ZEILEN); ++r) {
    // Row r means the same variable in all three tables. A row the equation does not give has 0
    // here and adds nothing.
    const float c = g[r].wert;
    // The variable's value is its kind of term: 2 multiplies with the weather, 3 is a constant, 5
    // depends on the sample. A constant 12, 0.1 with weather 150 and 0.5 on "no3 0 -30" with 40 kg
    // give 12 + 15 + 20 = 47. Conditions such as the type 1 lists fall to the default.
    switch (termTyp(variablen[r].wert)) {
      case 2:
        s += c * wetter[r].wert;
        break;
      case 3:
        s += c;
        break;
      case 5: {
        const std::string_view n(variablen[r].bezeichnung, strnlen(variablen[r].bezeichnung, 13));
        bool an = false;
        float faktor = 1;
        // Names must match to the character, with the blank before the hyphen here. A type 5
        // variable with a name not in this chain adds nothing.
        if (n == "no3 0 -30") {
          an = true;
          faktor = p.no3_0_30;
        } else if (n == "no3 30-60") {
          an = true;
          faktor = p.no3_30_60;
        } else if (n == "stroh") {
          // Uses the file's own code, whereas the condition "be" compares the 0 or 1 of
          // `blattBerg`.
          an = p.blattBergung == 1;
        } else if (n == "mist") {
          an = p.mist;
        } else if (n == "gülle") {
          an = p.guelle;
        } else if (n == "vfleg") {
          an = enthaelt(p.vorfruechte, "LEG");
        } else if (n == "vfhf") {
          an = enthaelt(p.vorfruechte, "HACK");
        } else if (n == "vfma") {
          an = enthaelt(p.vorfruechte, "MA");
        } else if (n == "kräftig") {
          // File codes again: 3 is strong and 1 weak, not the 1 and 0 of `nrBestand`.
          an = p.bestand == 3;
        } else if (n == "schwach") {
          an = p.bestand == 1;
        } else if (n == "balei") {
          an = p.bArt == 1 || p.bArt == 2;
        } else if (n == "basw") {
          an = p.bArt >= 6 && p.bArt <= 8;
        } else if (n == "pnmaerz") {
          an = p.monat == 3;
        }
        if (an) s += c * faktor;
        break;
      }
      default:
        break;
    }
  }
  // Negative coefficients can pull the sum below zero, but a soil layer cannot hold less than no
  // nitrate.
  return s < 0 ? 0 : s;
}

std::optional<float> schaetzenNO3_30_90(const schaetzGlchngnTyp& t, const schaetzProbeTyp& p) {
  const int g = schaetzGleichung(t, p);
  // No value is different from an estimate of 0: it tells the caller that no equation held.
  if (g < 0) return std::nullopt;
  return schaetzSumme(t, g, p);
}
