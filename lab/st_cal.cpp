// The CAL import. The file is read and checked whole before anything is
// stored, so that a file with a bad line leaves the intermediate file as
// it was.
#include "lab/st_cal.h"

#include "lab/bu_erg.h"
#include "lab/st_da.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "platform/dos/dos.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kTitel = "CAL einlesen";

std::string_view ohneRaender(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The lines of the text: without their LF and a CR before it.
std::vector<std::string_view> zeilen(std::string_view text) {
  std::vector<std::string_view> z;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view zeile = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    z.push_back(zeile);
  }
  return z;
}

// The field from `ab` to the next separator or the line end, and where
// the field after it begins (npos: none).
std::string_view feld(std::string_view zeile, std::size_t ab, char sep, std::size_t& weiter) {
  const std::size_t ende = zeile.find(sep, ab);
  weiter = ende == std::string_view::npos ? std::string_view::npos : ende + 1;
  return zeile.substr(ab, ende == std::string_view::npos ? std::string_view::npos : ende - ab);
}

bool zahl(std::string_view t, double& wert) {
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  const auto [rest, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert,
                                              std::chars_format::fixed);
  return fehler == std::errc() && rest == t.data() + t.size() && std::isfinite(wert);
}

std::string zeileText(std::size_t i) { return "Zeile " + std::to_string(i + 1); }

bool dateiLesen(const std::string& pfad, std::string& text) {
  text.clear();
  HFILE f = _lopen(pfad.c_str(), OF_READ);
  if (f == HFILE_ERROR) return false;
  std::vector<char> stueck(32700);
  bool gut = true;
  for (;;) {
    const UINT n = _lread(f, stueck.data(), static_cast<UINT>(stueck.size()));
    if (n == static_cast<UINT>(HFILE_ERROR)) {
      gut = false;
      break;
    }
    if (n == 0) break;
    text.append(stueck.data(), n);
  }
  _lclose(f);
  return gut;
}

void schliessen(LPBTR f) {
  if (f == nullptr) return;
  if (f->geoeffnet > 1) f->geoeffnet = 1;
  if (f->geoeffnet == 1) bClose1(f);
}

struct lzKeyTyp {
  std::uint32_t alyNr;
  std::int16_t alyArt;
  std::int16_t alyNr2;
};
static_assert(sizeof(lzKeyTyp) == 8);

std::int16_t lzAufruf(std::int16_t op, lzRecordTyp& satz, lzKeyTyp& key) {
  char schluessel[QV_PATH_LEN] = {};
  std::memcpy(schluessel, &key, sizeof key);
  const std::int16_t st = btrvAufruf(op, lzF, &satz, sizeof satz, schluessel, 0);
  std::memcpy(&key, schluessel, sizeof key);
  return st;
}

// The next repetition of (analysis, parameter).
std::int16_t naechsteWiederholung(std::uint32_t nr, std::int16_t parameter) {
  lzRecordTyp satz{};
  lzKeyTyp key{nr, static_cast<std::int16_t>(parameter + 1), 0};
  if (lzAufruf(B_GET_LESS, satz, key) == 0 && satz.alyNr == nr && satz.alyArt == parameter)
    return static_cast<std::int16_t>(satz.alyNr2 + 1);
  return 0;
}

}  // namespace

calNamenTyp calNamenAusEinstellungen() {
  calNamenTyp n;
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = calParameter()[i].name;
  return n;
}

std::int16_t calParameterFuer(std::string_view text, const calNamenTyp& namen) {
  std::int16_t p = 0;
  for (std::size_t k = 0; k < namen.size(); ++k)
    if (!namen[k].empty() && text.substr(0, namen[k].size()) == namen[k])
      p = static_cast<std::int16_t>(k + 1);
  return p;
}

char calSeparator(double einstellung) {
  if (!std::isfinite(einstellung) || einstellung != std::trunc(einstellung) || einstellung < 1 ||
      einstellung > 255)
    return 0;
  const char c = static_cast<char>(static_cast<unsigned char>(einstellung));
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '.' || c == '+' || c == '-' ||
      (c >= '0' && c <= '9'))
    return 0;
  return c;
}

calDateiTyp calLesen(std::string_view text, const calNamenTyp& namen, char sep) {
  calDateiTyp d;
  const std::vector<std::string_view> z = zeilen(text);
  std::size_t ident = 0;
  while (ident < z.size() && z[ident].find("Ident") == std::string_view::npos) ++ident;
  if (ident == z.size()) {
    d.fehler = "Die Datei ist keine CAL-Datei: sie hat keine Zeile mit \"Ident\".";
    return d;
  }
  for (std::size_t at = z[ident].find("Result"); at != std::string_view::npos;
       at = z[ident].find("Result", at + 6)) {
    if (d.spalten.size() == CAL_SPALTEN_MAX) {
      d.fehler = zeileText(ident) + ": Die Datei hat mehr als " + std::to_string(CAL_SPALTEN_MAX) +
                 " Ergebnisspalten (\"Result\").";
      return d;
    }
    d.spalten.push_back(static_cast<int>(at));
  }
  if (d.spalten.empty()) {
    d.fehler = zeileText(ident) + ": Die Zeile mit \"Ident\" hat keine Ergebnisspalte (\"Result\").";
    return d;
  }
  // The name line: the line above, empty lines left out.
  std::string_view namenZeile;
  for (std::size_t i = ident; i-- > 0;)
    if (!ohneRaender(z[i]).empty()) {
      namenZeile = z[i];
      break;
    }
  for (int c : d.spalten) {
    const std::size_t s = static_cast<std::size_t>(c);
    d.parameter.push_back(
        calParameterFuer(s < namenZeile.size() ? namenZeile.substr(s) : std::string_view(), namen));
  }
  bool kurzGemeldet = false;
  for (std::size_t i = ident + 1; i < z.size(); ++i) {
    const std::string_view zeile = z[i];
    if (ohneRaender(zeile).empty()) continue;
    std::size_t weiter = 0;
    const std::string_view nrText = ohneRaender(feld(zeile, 0, sep, weiter));
    std::uint64_t nr = 0;
    const auto [rest, fehler] = std::from_chars(nrText.data(), nrText.data() + nrText.size(), nr);
    if (nrText.empty() || fehler != std::errc() || rest != nrText.data() + nrText.size() || nr == 0 ||
        nr > std::numeric_limits<std::uint32_t>::max()) {
      d.werte.clear();
      d.fehler = zeileText(i) + ": \"" + std::string(nrText.substr(0, 20)) +
                 "\" ist keine Analysennummer.";
      return d;
    }
    for (std::size_t k = 0; k < d.spalten.size(); ++k) {
      const std::size_t c = static_cast<std::size_t>(d.spalten[k]);
      if (c >= zeile.size()) {
        if (!kurzGemeldet)
          d.hinweise.push_back(zeileText(i) +
                               " ist kürzer als die Ergebnisspalten; ihre fehlenden Werte werden "
                               "nicht übernommen.");
        kurzGemeldet = true;
        continue;
      }
      const std::string_view wertText = ohneRaender(feld(zeile, c, sep, weiter));
      if (wertText.empty()) continue;
      double wert = 0;
      if (!zahl(wertText, wert)) {
        d.werte.clear();
        d.fehler = zeileText(i) + ", Spalte " + std::to_string(c + 1) + ": \"" +
                   std::string(wertText.substr(0, 20)) + "\" ist keine Zahl.";
        return d;
      }
      // A mark in the field after the value: the value is not taken.
      if (weiter != std::string_view::npos && !ohneRaender(feld(zeile, weiter, sep, weiter)).empty())
        continue;
      d.werte.push_back({static_cast<std::uint32_t>(nr), d.parameter[k], wert});
    }
  }
  d.gueltig = true;
  return d;
}

long importCalDatei(HWND owner, const std::string& datei) {
  std::string text;
  if (!dateiLesen(datei, text)) {
    MessageBox(owner, ("Die Datei " + datei + " kann nicht gelesen werden.").c_str(), kTitel,
               MB_OK | MB_ICONSTOP);
    return -1;
  }
  einlesenEinstellungenC(owner);
  const char sep = calSeparator(separator);
  if (sep == 0) {
    char t[160];
    std::snprintf(t, sizeof t,
                  "Der Separator der Einstellungen (%g) kann keine Felder trennen.\nBitte "
                  "prüfen Sie die Einstellungen Einlesen CAL.",
                  separator);
    MessageBox(owner, t, kTitel, MB_OK | MB_ICONSTOP);
    return -1;
  }
  const calDateiTyp cal = calLesen(text, calNamenAusEinstellungen(), sep);
  if (!cal.gueltig) {
    MessageBox(owner,
               ("Die Datei " + datei + " wird nicht eingelesen.\n" + cal.fehler).c_str(), kTitel,
               MB_OK | MB_ICONSTOP);
    return -1;
  }
  for (const std::string& h : cal.hinweise)
    MessageBox(owner, ("Hinweis zu " + datei + ":\n" + h).c_str(), kTitel, MB_OK | MB_ICONINFORMATION);
  const bool warOffen = lzF != nullptr && lzF->geoeffnet > 0;
  if (openDbLz(owner) == nullptr || btrvStatus != 0) return -1;
  long gespeichert = 0, fehlgeschlagen = 0;
  for (const calWertTyp& w : cal.werte) {
    lzRecordTyp satz{};
    satz.alyNr = w.alyNr;
    satz.alyArt = w.parameter;
    satz.alyNr2 = naechsteWiederholung(w.alyNr, w.parameter);
    satz.erg = w.erg;
    lzKeyTyp key{satz.alyNr, satz.alyArt, satz.alyNr2};
    const std::int16_t st = lzAufruf(B_INSERT, satz, key);
    if (st == 0) {
      ++gespeichert;
      continue;
    }
    // The first failure is shown; the import goes on with the next value.
    if (fehlgeschlagen++ == 0) btrvMelden(owner, st, "st_zwi.c", lzF, "importCal");
  }
  if (!warOffen) schliessen(lzF);
  if (fehlgeschlagen > 0)
    MessageBox(owner,
               (std::to_string(fehlgeschlagen) + " Werte der Datei " + datei +
                " konnten nicht in die Zwischendatei geschrieben werden.")
                   .c_str(),
               kTitel, MB_OK | MB_ICONSTOP);
  return gespeichert;
}

void importCal(HWND owner) {
  std::string datei;
  int anzeige = 0;
  if (!aufrufDA_IMP(owner, datei, anzeige) || datei.empty()) return;
  importCalDatei(owner, datei);
}

int lzSuche(HWND, int parameter, double* mittel) {
  double summe = 0;
  int anzahl = 0;
  lzRecordTyp satz{};
  lzKeyTyp key{buAlRecord.buAlNr, static_cast<std::int16_t>(parameter), 0};
  for (std::int16_t st = lzAufruf(B_GET_GE, satz, key);
       st == 0 && satz.alyNr == buAlRecord.buAlNr && satz.alyArt == parameter;
       st = lzAufruf(B_GET_NEXT, satz, key)) {
    summe += satz.erg;
    ++anzahl;
  }
  if (mittel != nullptr) *mittel = anzahl > 0 ? summe / anzahl : 0;
  return anzahl;
}

void importCal1(HWND owner) {
  const bool alOffen = buAlF != nullptr && buAlF->geoeffnet > 0;
  const bool lzOffen = lzF != nullptr && lzF->geoeffnet > 0;
  if (openDbBuAl(owner) == nullptr || btrvStatus != 0) return;
  if (openDbLz(owner) == nullptr || btrvStatus != 0) {
    if (!alOffen) closeDbBuAl(owner);
    return;
  }
  buAlKeyStat_NrTyp key{};
  auto aufruf = [&](std::int16_t op) {
    char schluessel[QV_PATH_LEN] = {};
    std::memcpy(schluessel, &key, sizeof key);
    const std::int16_t st = btrvAufruf(op, buAlF, &buAlRecord, sizeof buAlRecord, schluessel, 2);
    std::memcpy(&key, schluessel, sizeof key);
    return st;
  };
  std::int16_t st = aufruf(B_GET_FIRST);
  while (st == 0 && buAlRecord.status == 0) {
    bool geaendert = false;
    double m = 0;
    if (buAlRecord.phosphat == 0 && lzSuche(owner, CAL_P, &m) > 0 && m != 0) {
      buAlRecord.phosphat = static_cast<float>(m);
      geaendert = true;
    }
    for (int k = 0; k < 10; ++k)
      if (buAlRecord.werte[k] == 0 && lzSuche(owner, CAL_K + k, &m) > 0 && m != 0) {
        buAlRecord.werte[k] = static_cast<float>(m);
        geaendert = true;
      }
    const std::uint32_t nr = buAlRecord.buAlNr;
    buAlRecord.status = buErgCheckFertig(buAlRecord);
    if (geaendert || buAlRecord.status != 0) {
      const std::int16_t sst = aufruf(B_UPDATE);
      if (sst != 0) {
        btrvMelden(owner, sst, "st_zwi.c", buAlF, "importCal1");
        buAlRecord.status = 0;
      }
    }
    if (buAlRecord.status != 0) {
      // The analysis has left the unfinished ones: on after its number.
      key = buAlKeyStat_NrTyp{0, nr};
      st = aufruf(B_GET_GREATER);
    } else {
      st = aufruf(B_GET_NEXT);
    }
  }
  if (st != 0 && st != ST_EOF && st != ST_NOT_FOUND) btrvMelden(owner, st, "st_zwi.c", buAlF, "importCal1");
  if (!lzOffen) schliessen(lzF);
  if (!alOffen) closeDbBuAl(owner);
}
