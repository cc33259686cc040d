// Reading the N-min file: the fixed columns of a sample line, the code
// mappings, and the N-target inputs of one sample.
#include "lab/st_nmin.h"

#include "platform/dos/dos.h"
#include "tool/qv_tool.h"

#include <cmath>
#include <cstring>

namespace {

// The columns of one line, bounded by it: characters past its end are
// blank.
class Spalten {
 public:
  // Holds a view of the line and a plain pointer to the findings, both owned by the caller and
  // needed as long as this object reads. A null `hinweise` drops the findings; the values read
  // stay the same.
  Spalten(std::string_view z, int nr, std::vector<nMinHinweisTyp>* h)
      : zeile_(z), nr_(nr), hinweise_(h) {}

  // Columns count from 0. A field that runs past the end of the line is cut, one that starts past
  // it is empty: in a line of 250 characters, feld(249, 3) gives one character and feld(252, 3)
  // gives none. The readers below rely on this and make no length checks of their own.
  std::string_view feld(int spalte, int breite) const {
    if (spalte >= static_cast<int>(zeile_.size())) return {};
    return zeile_.substr(static_cast<std::size_t>(spalte),
                         std::min<std::size_t>(static_cast<std::size_t>(breite),
                                               zeile_.size() - static_cast<std::size_t>(spalte)));
  }

  // A text field as it stands (blanks included), converted from OEM.
  template <std::size_t N>
  void text(char (&ziel)[N], int spalte, int breite, bool oem = false) const {
    static_assert(N >= 1);
    std::memset(ziel, 0, N);
    // At most N - 1 characters are taken, so the zeroed last byte stays as terminator even if a
    // width is given too large for its array.
    const std::string_view f = feld(spalte, std::min<int>(breite, static_cast<int>(N) - 1));
    // A NUL inside the line ends the text, as it would in the record.
    const std::size_t n = std::min(f.size(), f.find('\0'));
    if (n > 0) std::memcpy(ziel, f.data(), n);
    if (oem) {
      char puffer[N] = {};
      // OEM to ANSI maps byte for byte, so a second buffer of the same size is enough and the text
      // keeps its length.
      OemToAnsi(ziel, puffer);
      std::memcpy(ziel, puffer, N);
      ziel[N - 1] = 0;
    }
  }

  // A key field: its text without trailing blanks.
  template <std::size_t N>
  void schluessel(char (&ziel)[N], int spalte, int breite) const {
    text(ziel, spalte, breite);
    // Keys are later compared as whole strings, so a blank left at the end would make them miss. A
    // field of blanks only becomes the empty key.
    for (std::size_t n = std::strlen(ziel); n > 0 && ziel[n - 1] == ' '; --n) ziel[n - 1] = 0;
  }

  // Unsigned decimal digits after leading blanks; trailing blanks are
  // fine, anything else ends the number with a finding.
  long zahl(int spalte, int breite, const char* name) const {
    // Examples: " 12 " gives 12, "1 2" gives 1 with a finding, "-5" gives 0 with a finding. A
    // blank or missing field gives 0 without one, so the value alone does not tell "not filled in"
    // from a written 0.
    const std::string_view f = feld(spalte, breite);
    std::size_t i = 0;
    while (i < f.size() && f[i] == ' ') ++i;
    long v = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') v = v * 10 + (f[i++] - '0');
    std::size_t rest = i;
    while (rest < f.size() && f[rest] == ' ') ++rest;
    if (rest < f.size() && hinweise_ != nullptr) {
      std::string zeichen;
      // Control characters would spoil the message box, so they show as "?". Without the cast to
      // unsigned char, OEM umlauts could be negative and would be replaced as well.
      for (char c : f) zeichen += (static_cast<unsigned char>(c) < 32) ? '?' : c;
      // The message counts columns from 1, the code from 0.
      hinweise_->push_back({nr_, "Zeile " + std::to_string(nr_) + ", Spalte " +
                                     std::to_string(spalte + 1) + " (" + name +
                                     "): keine Zahl \"" + zeichen + "\", gelesen als " +
                                     std::to_string(v) + "."});
    }
    return v;
  }
  std::int16_t kurz(int spalte, int breite, const char* name) const {
    // The widest column read through here has four digits, so 9999 is the largest value and fits
    // 16 bits. A wider column needs zahl itself.
    return static_cast<std::int16_t>(zahl(spalte, breite, name));
  }

 private:
  std::string_view zeile_;
  int nr_;
  std::vector<nMinHinweisTyp>* hinweise_;
};

}  // namespace

nMinImpTyp nMinZeileLesen(std::string_view zeile, int zeilenNr,
                          std::vector<nMinHinweisTyp>* hinweise) {
  // A caller may pass a line with its CR still on; it must go before the length check, or it would
  // count as a character of the sample.
  if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
  if (zeile.size() < static_cast<std::size_t>(NMIN_ZEILE) && hinweise != nullptr)
    hinweise->push_back({zeilenNr, "Zeile " + std::to_string(zeilenNr) + " ist kürzer als " +
                                       std::to_string(NMIN_ZEILE) + " Zeichen (" +
                                       std::to_string(zeile.size()) +
                                       "): die fehlenden Felder bleiben leer."});
  // Characters past column 258 are dropped without a finding, unlike a line that is too short.
  if (zeile.size() > static_cast<std::size_t>(NMIN_ZEILE)) zeile = zeile.substr(0, NMIN_ZEILE);
  const Spalten s(zeile, zeilenNr, hinweise);
  nMinImpTyp p;
  // Each start column is the one before plus its width (0 + 10 = 10, 10 + 3 = 13), without gaps up
  // to 255 + 3 = 258. Changing one width therefore shifts every field after it, and NMIN_ZEILE
  // too.
  s.schluessel(p.bnr, 0, 10);
  s.text(p.ringNr, 10, 3);
  s.text(p.ringMitglNr, 13, 5);
  s.text(p.ringWartNr, 18, 5);
  s.text(p.name, 23, 20, true);
  s.text(p.vName, 43, 12, true);
  s.text(p.strasse, 55, 20, true);
  s.text(p.hNr, 75, 4, true);
  s.text(p.plz, 79, 5);
  s.text(p.ort, 84, 20, true);
  s.text(p.pNummer, 104, 6);
  s.text(p.pNahmeDat, 110, 6);
  s.text(p.labEingDat, 116, 6);
  s.text(p.sNr, 122, 5);
  s.text(p.sName, 127, 20, true);
  p.bTyp = s.kurz(147, 1, "Bodentyp");
  p.bArt = s.kurz(148, 1, "Bodenart");
  p.steinAnteil = s.kurz(149, 1, "Steinanteil");
  p.wSchutz = s.kurz(150, 1, "Wasserschutz");
  p.wurzelTiefe = s.kurz(151, 1, "Wurzeltiefe");
  s.schluessel(p.hF, 152, 2);
  p.ertrag = s.kurz(154, 4, "Ertrag");
  s.text(p.sorte, 158, 10, true);
  p.kartGruppe = s.kurz(168, 1, "Kartoffelgruppe");
  p.bestand = s.kurz(169, 1, "Bestand");
  p.direktsaat = s.kurz(170, 1, "Direktsaat");
  p.kontrVertragsanbau = s.kurz(171, 1, "Vertragsanbau");
  p.oekologAnbau = s.kurz(172, 1, "Ökologischer Anbau");
  s.schluessel(p.vF, 173, 2);
  p.blattBergung = s.kurz(175, 1, "Blattbergung");
  p.zF = s.kurz(176, 1, "Zwischenfrucht");
  p.zFEingearb = s.kurz(177, 1, "Zwischenfrucht eingearbeitet");
  // The column holds tenths without a decimal point: "15" is 1.5.
  p.gV = static_cast<float>(s.zahl(178, 2, "GV")) / 10.0f;
  p.tierart = s.kurz(180, 2, "Tierart");
  p.viehlos = s.kurz(182, 1, "Viehlos");
  for (int k = 0; k < 5; ++k) {
    // The manure rows are stored by kind, not by row: first five codes, then five months, then
    // five amounts. The second row (k = 1) thus sits in columns 185, 195 and 206.
    p.wd[k].wd = s.kurz(183 + 2 * k, 2, "Wirtschaftsdünger");
    p.wd[k].mon = s.kurz(193 + 2 * k, 2, "Monat");
    p.wd[k].menge = s.kurz(203 + 3 * k, 3, "Menge");
  }
  p.herbstN = s.kurz(218, 3, "Herbst-N");
  s.text(p.laborNr, 221, 1);
  s.text(p.ausleseDatum, 222, 6);
  for (int i = 0; i < 3; ++i) {
    s.text(p.aly[i].alyNr, 228 + 6 * i, 6);
    // The column holds hundredths: "123" is 1.23, which nMinEingabe later turns into about 64.3 kg
    // N/ha.
    p.aly[i].no3 = static_cast<float>(s.zahl(246 + 3 * i, 3, "NO3")) / 100.0f;
  }
  // The line has one ammonium column, for the top layer; the two lower layers keep 0.
  p.aly[0].nh4 = static_cast<float>(s.zahl(255, 3, "NH4")) / 100.0f;
  return p;
}

std::vector<nMinProbeZeileTyp> nMinDateiLesen(std::string_view text,
                                              std::vector<nMinHinweisTyp>* hinweise) {
  std::vector<nMinProbeZeileTyp> proben;
  std::size_t p = 0;
  int nr = 0;
  while (p < text.size()) {
    // Counted before blank lines are skipped, so the numbers in the findings match the lines of
    // the file.
    ++nr;
    const std::size_t lf = text.find('\n', p);
    std::string_view zeile = text.substr(p, lf == std::string_view::npos ? text.size() - p : lf - p);
    // `p` moves forward on every pass, past the LF or to the end of the text, so the loop ends,
    // and a final LF produces no additional empty line.
    p = lf == std::string_view::npos ? text.size() : lf + 1;
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    if (zeile.find_first_not_of(' ') == std::string_view::npos) {
      if (hinweise != nullptr)
        hinweise->push_back({nr, "Zeile " + std::to_string(nr) + " ist leer und wird übersprungen."});
      continue;
    }
    proben.push_back({nr, nMinZeileLesen(zeile, nr, hinweise)});
  }
  return proben;
}

nMinWdCodeTyp nMinWdCode(int code) {
  // Codes 2 and 22 give the same manure. A blank code column reads as 0 and takes the default, an
  // empty abbreviation without a flag.
  switch (code) {
    case 1: return {"GuBu", 1};
    case 2: return {"GuSw", 1};
    case 3: return {"MiRi", 2};
    case 4: return {"MiSw", 2};
    case 5: return {"JaRi", 0};
    case 6: return {"MiHu", 2};
    case 7: return {"GuHu", 1};
    case 8: return {"KlsF", 1};
    case 9: return {"ReHä", 0};
    case 10: return {"MiPu", 2};
    case 11: return {"FwKA", 0};
    case 12: return {"FwKAc", 0};
    case 13: return {"Ko", 2};
    case 22: return {"GuSw", 1};
    default: return {"", 0};
  }
}

std::string nMinMonatAbk(int monat) {
  char t[16] = {};
  abkFuerMonatNr1(0, t, monat);
  return t;
}

// Changes the sample as well: its layers are converted to kg N/ha in place. Call it once per
// sample, since a second call would multiply by 52.3 again.
nMinEingabeTyp nMinEingabe(nMinImpTyp& probe) {
  nMinEingabeTyp e;
  // The sampling month: the number in characters 2-3 of ddmmyy, leading
  // blanks allowed ("15 396" is March).
  int monat = 0;
  // "150396" gives 3. A missing date holds terminators here, which end the loop at once and leave
  // month 0.
  int i = 2;
  while (i < 4 && probe.pNahmeDat[i] == ' ') ++i;
  for (; i < 4; ++i) {
    const char c = probe.pNahmeDat[i];
    if (c < '0' || c > '9') break;
    monat = monat * 10 + (c - '0');
  }
  e.nMinPNahmeMonat = static_cast<std::int16_t>(monat);

  e.fruchtKey = probe.hF;
  if (e.fruchtKey == "KA") {
    // Indexed by the group code itself, so entry 0 is only a filler: group 2 turns "KA" into
    // "KASP". Other codes leave plain "KA".
    static const char* const kGruppe[] = {"", "ST", "SP", "PF", "F"};
    if (probe.kartGruppe >= 1 && probe.kartGruppe <= 4) e.fruchtKey += kGruppe[probe.kartGruppe];
  }
  e.vfKey = probe.vF;
  e.ertrag = probe.ertrag;
  e.zfTypI = probe.zF == 1 ? 0 : probe.zF == 2 ? 1 : -1;
  e.nrBestand = probe.bestand == 1 ? 0 : probe.bestand == 3 ? 1 : -1;
  e.direktsaat = probe.direktsaat == 1 ? 1 : 0;
  // 1 mineral soil, 2 humous; the planning counts 0 humous, 1 peaty, -1
  // mineral.
  e.nrBodTyp = probe.bTyp == 2 ? 0 : -1;
  e.blattBerg = probe.blattBergung == 1 ? 1 : 0;
  e.bArt = probe.bArt;

  for (alyTyp& a : probe.aly) {
    a.no3 *= NMIN_FAKTOR;
    a.nh4 *= NMIN_FAKTOR;
  }
  for (int i = 0; i < 3; ++i) {
    e.no3[i] = probe.aly[i].no3;
    e.nh4[i] = probe.aly[i].nh4;
  }
  // Code 1 counts the top layer, code 3 all three, and every other code, a blank one included, the
  // upper two. With 25, 30 and 40 kg in the layers this gives 25, 95 and 55.
  float s = e.no3[0] + e.nh4[0];
  if (probe.wurzelTiefe != 1) s += e.no3[1] + e.nh4[1];
  if (probe.wurzelTiefe == 3) s += e.no3[2] + e.nh4[2];
  // Truncated only after adding, so the fractions of the layers still count together: 20.6 + 30.6
  // gives 51, not 50.
  e.nmin = static_cast<std::int16_t>(std::trunc(s));

  for (int k = 0; k < 5; ++k) {
    nMinWdTyp& r = e.wd[k];
    r.wdMenge = static_cast<float>(probe.wd[k].menge);
    r.wdMonI = probe.wd[k].mon;
    r.wdTs = -1;
    r.wdMon = nMinMonatAbk(probe.wd[k].mon);
    const nMinWdCodeTyp c = nMinWdCode(probe.wd[k].wd);
    r.wdKey = c.abk;
    // The flags are only set here, so one matching row among the five is enough, and a sample can
    // have both.
    if (c.flag == 1) e.guelle = 1;
    if (c.flag == 2) e.mist = 1;
  }
  return e;
}
