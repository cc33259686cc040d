// The reader of CAL result files: on its own, so that it can be checked
// without files or windows.
#include "lab/st_cal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The result is a view into the same characters, not a copy. Text made up of blanks and tabs
// becomes empty, which the callers treat as "nothing there".
std::string_view ohneRaender(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The lines of the text: without their LF and a CR before it.
std::vector<std::string_view> zeilen(std::string_view text) {
  // The views point into `text`, so the caller's buffer must outlive them. A final LF adds no
  // empty last line: "a\r\nb\n" gives "a" and "b".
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
  // `ab` may equal the line length, as after a separator that ends the line; the field is then
  // empty. A larger `ab` would make substr throw, so callers check their column first.
  const std::size_t ende = zeile.find(sep, ab);
  weiter = ende == std::string_view::npos ? std::string_view::npos : ende + 1;
  return zeile.substr(ab, ende == std::string_view::npos ? std::string_view::npos : ende - ab);
}

bool zahl(std::string_view t, double& wert) {
  // from_chars accepts a minus but no plus, so a leading plus is taken off here.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return false;
  // The fixed format takes no exponent, and the whole text has to be used up: "1e3" stops at the
  // "e" and is refused. isfinite turns away words such as "inf", which from_chars would accept.
  const auto [rest, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert,
                                              std::chars_format::fixed);
  return fehler == std::errc() && rest == t.data() + t.size() && std::isfinite(wert);
}

std::string zeileText(std::size_t i) { return "Zeile " + std::to_string(i + 1); }

}  // namespace

std::int16_t calParameterFuer(std::string_view text, const calNamenTyp& namen) {
  std::int16_t p = 0;
  // The loop runs on after a match, so the later name wins, not the longer one. With "K" as name 4
  // and "K-fix" as name 10, a text beginning "K-fix" matches both and gives 10.
  for (std::size_t k = 0; k < namen.size(); ++k)
    if (!namen[k].empty() && text.substr(0, namen[k].size()) == namen[k])
      p = static_cast<std::int16_t>(k + 1);
  return p;
}

char calSeparator(double einstellung) {
  // The range is tested before the cast, because converting a double outside the range of unsigned
  // char is undefined.
  if (!std::isfinite(einstellung) || einstellung != std::trunc(einstellung) || einstellung < 1 ||
      einstellung > 255)
    return 0;
  const char c = static_cast<char>(static_cast<unsigned char>(einstellung));
  // Characters that belong to a number or are trimmed as margins cannot separate fields. So 59
  // gives ';', while 46, the point, gives 0.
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
  // The byte offset of each "Result" in the "Ident" line is the column at which its values begin
  // in the data lines. The search goes on 6 characters later, behind the word just found.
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
  // The index is tested before it is lowered, so an "Ident" in the first line leaves the name line
  // empty and each column gets parameter 0.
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
    // The number must fill the whole field and lie between 1 and the largest 32-bit value; it is
    // read into 64 bits so that a larger one is recognised, not cut.
    if (nrText.empty() || fehler != std::errc() || rest != nrText.data() + nrText.size() || nr == 0 ||
        nr > std::numeric_limits<std::uint32_t>::max()) {
      // One bad line rejects the whole file, so the values collected so far are dropped.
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
      // The field starts at the column's offset and ends at the next separator; separators before
      // it are not counted.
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
      // A value from a column without a known name is kept too, with parameter 0.
      d.werte.push_back({static_cast<std::uint32_t>(nr), d.parameter[k], wert});
    }
  }
  d.gueltig = true;
  return d;
}

