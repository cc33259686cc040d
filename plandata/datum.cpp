// Packed dates: texts and controls to packed values and back.
#include "plandata/datum.h"

#include "platform/win/win.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Converts dates between typed text, dialog controls and the packed 16-bit value. Text is split
// into at most three numbers by zerlegen, then range-checked and packed; the way back unpacks the
// value by division and formats it. The control routines put a dialog read or write around the
// same text routines. No state is kept between calls: validity travels through the ok pointer,
// which may be null.
constexpr long kSatt = 1000000;  // a number stops growing here

void setzeOk(std::int16_t* ok, std::int16_t v) {
  if (ok) *ok = v;
}

// A two-digit year is of this century up to 57, else of the last; a year
// of three digits or below 1900 stays as typed (and is invalid).
long vollesJahr(long jahr) {
  if (jahr >= 0 && jahr < 100) return jahr <= 57 ? 2000 + jahr : 1900 + jahr;
  return jahr;
}

}  // namespace

namespace {

// The numbers of a text, how many there were, and whether only digits and
// separators stood there.
int zerlegen(const char* text, long (&teile)[3], std::int16_t* ok) {
  setzeOk(ok, 1);
  int n = 0;
  bool inZahl = false;
  const std::size_t laenge = text ? std::strlen(text) : 0;
  for (std::size_t i = 0; i < laenge; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      if (!inZahl) {
        if (n == 3) {
          setzeOk(ok, 0);  // a fourth number
          break;
        }
        inZahl = true;
        ++n;
      }
      long& t = teile[n - 1];
      t = t >= kSatt ? kSatt : t * 10 + (c - '0');
      continue;
    }
    inZahl = false;
    // A minus is a separator, so no part is ever negative. A foreign character clears ok, but the
    // scan goes on: "12a3" still yields 12 and 3.
    if (c != '.' && c != ',' && c != ' ' && c != '-' && c != '/') setzeOk(ok, 0);
  }
  return n;
}

}  // namespace

void datumZerlegen(const char* text, long* tag, long* monat, long* jahr, std::int16_t* ok) {
  long teile[3] = {0, 0, 0};
  zerlegen(text, teile, ok);
  if (tag) *tag = teile[0];
  if (monat) *monat = teile[1];
  if (jahr) *jahr = teile[2];
}

std::uint16_t datumPacken(long tag, long monat, long jahr, std::int16_t* ok) {
  // Must come before vollesJahr, which would turn year 0 into 2000. An empty text thus packs to 0
  // and is valid.
  if (tag == 0 && monat == 0 && jahr == 0) {
    setzeOk(ok, 1);
    return 0;
  }
  const long j = vollesJahr(jahr);
  // 15.03.2024 gives 15 + 96 + 416 * 124 = 51695. 416 is 32 * 13, which leaves room for months 0
  // to 12.
  const long wert = tag + 32 * monat + 416 * (j - 1900);
  // Years from 1901 keep the year part above 0, apart from the day-and-month form. The upper limit
  // is 65534, so the cast below cannot wrap.
  const bool gut = tag >= 1 && tag <= 31 && monat >= 1 && monat <= 12 && j >= 1901 &&
                   wert <= kDatumLetzter;
  setzeOk(ok, gut ? 1 : 0);
  return gut ? static_cast<std::uint16_t>(wert) : 0;
}

std::uint16_t datumAusText(const char* text, std::int16_t* ok) {
  long teile[3] = {0, 0, 0};
  std::int16_t zerlegt = 1;
  const int n = zerlegen(text, teile, &zerlegt);
  std::uint16_t wert = datumPacken(teile[0], teile[1], teile[2], ok);
  // Runs after datumPacken because that sets ok itself. Without it "12.3" would pass as a date in
  // 2000, and "abc" as no date.
  if (zerlegt == 0 || (n > 0 && n < 3)) {
    setzeOk(ok, 0);
    wert = 0;
  }
  return wert;
}

std::uint16_t tagMonatAusText(const char* text, std::int16_t* ok) {
  long t = 0, m = 0;
  datumZerlegen(text, &t, &m, nullptr, ok);
  if (ok && *ok == 0) return 0;
  if (t == 0 && m == 0) return 0;
  const bool gut = t >= 1 && t <= 31 && m >= 1 && m <= 12;
  setzeOk(ok, gut ? 1 : 0);
  // 24.12. gives 24 + 384 = 408. The largest value is 415, just below one year step, so the year
  // part stays 0.
  return gut ? static_cast<std::uint16_t>(t + 32 * m) : 0;
}

namespace {

struct Teile {
  int tag, monat, jahrTeil;
};
Teile entpacken(std::uint16_t wert) {
  // Undoes the packing: 51695 % 32 = 15, 1615 % 13 = 3, 51695 / 416 = 124.
  return {wert % 32, (wert / 32) % 13, wert / 416};
}

std::string alsText(std::uint16_t wert, bool mitJahr, std::int16_t* ok) {
  setzeOk(ok, 1);
  const Teile p = entpacken(wert);
  if (p.tag == 0 && p.monat == 0 && p.jahrTeil == 0) return {};
  if (p.tag == 0 || p.monat == 0) {
    setzeOk(ok, 0);
    return {};
  }
  char puffer[16];
  if (mitJahr)
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", p.tag, p.monat, p.jahrTeil + 1900);
  else
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.", p.tag, p.monat);
  return puffer;
}

}  // namespace

std::string datumInText(std::uint16_t wert, std::int16_t* ok) { return alsText(wert, true, ok); }
std::string tagMonatInText(std::uint16_t wert, std::int16_t* ok) {
  return alsText(wert, false, ok);
}

int jahrVon(std::uint16_t wert, std::int16_t* ok) {
  const Teile p = entpacken(wert);
  setzeOk(ok, 1);
  if (wert == 0) return 1900;
  if (p.tag != 0 && p.monat != 0 && p.jahrTeil != 0) return p.jahrTeil + 1900;
  setzeOk(ok, 0);
  return 0;
}

int datumPruefen(std::uint16_t wert, int* tag, int* monat, int* jahr, std::int16_t* ok) {
  const Teile p = entpacken(wert);
  // The parts are handed out even when the value turns out invalid.
  if (tag) *tag = p.tag;
  if (monat) *monat = p.monat;
  if (jahr) *jahr = p.jahrTeil + 1900;
  setzeOk(ok, 1);
  if (wert != 0 && (p.tag < 1 || p.tag > 31 || p.monat < 1 || p.monat > 12 || p.jahrTeil == 0))
    setzeOk(ok, 0);
  return p.jahrTeil;
}

std::uint16_t datumHeute() {
  const std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  std::int16_t ok = 0;
  const std::uint16_t wert = datumPacken(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, &ok);
  return ok ? wert : 0;
}

// ---- controls ----

namespace {

// The control's text; false when it is longer than a date can be.
bool controlText(HWND dlg, int id, char (&text)[64]) {
  text[0] = 0;
  GetDlgItemText(dlg, id, text, sizeof text);
  // The buffer is larger than the limit, so an overlong text is still seen as too long after being
  // cut to 63 characters.
  return std::strlen(text) <= static_cast<std::size_t>(kDatumTextMax);
}

}  // namespace

std::uint16_t datumAusControl(HWND dlg, int id, bool voll, std::int16_t* ok) {
  char text[64];
  if (!controlText(dlg, id, text)) {
    setzeOk(ok, 0);
    return 0;
  }
  return voll ? datumAusText(text, ok) : tagMonatAusText(text, ok);
}

void datumInControl(HWND dlg, int id, std::uint16_t wert, bool voll, std::int16_t* ok) {
  // An invalid value yields an empty text and so clears the control.
  SetDlgItemText(dlg, id, (voll ? datumInText(wert, ok) : tagMonatInText(wert, ok)).c_str());
}

void jahrInControl(HWND dlg, int id, std::uint16_t wert, std::int16_t* ok) {
  const std::string t = datumInText(wert, ok);
  SetDlgItemText(dlg, id, t.size() >= 4 ? t.substr(t.size() - 4).c_str() : "");
}

void datumControlZerlegen(HWND dlg, int id, long* tag, long* monat, long* jahr,
                          std::int16_t* ok) {
  char text[64];
  const bool passt = controlText(dlg, id, text);
  datumZerlegen(text, tag, monat, jahr, ok);
  // Comes last because datumZerlegen writes ok itself; the parts stay filled.
  if (!passt) setzeOk(ok, 0);
}
