// Packed dates as a table: texts in the day-and-month and the full form,
// the 16-bit limit of 30.06.2057, a missing year, two-digit years and bad
// texts; values back to texts; the year, the check and today.
#include "plandata/datum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextFall {
  const char* text;
  bool voll;
  std::uint16_t wert;
  std::int16_t ok;
  const char* zurueck;  // the value shown again in the same form
};

TEST(Datum, TexteZuWertenUndZurueck) {
  const TextFall faelle[] = {
      {"01.01.", false, 33, 1, "01.01."},
      {"31.12.", false, 415, 1, "31.12."},
      {"15.3.", false, 15 + 96, 1, "15.03."},
      {"", false, 0, 1, ""},
      {"1.2.1995", false, 65, 1, "01.02."},
      {"32.12.", false, 0, 0, ""},
      {"1.13.", false, 0, 0, ""},
      {"15", false, 0, 0, ""},           // a day without a month
      {"a.b", false, 0, 0, ""},          // no digits, letters
      {"15.3x", false, 0, 0, ""},
      {"65537.1.", false, 0, 0, ""},     // saturates, never wraps into 1..31
      {"1.2.3.4", false, 0, 0, ""},      // a fourth number
      {"1.2.1995", true, 1 + 64 + 416 * 95, 1, "01.02.1995"},
      {"15.3.", true, 0, 0, ""},         // the full form needs a year
      {"30.06.2057", true, 65534, 1, "30.06.2057"},
      {"31.06.2057", true, 0, 0, ""},
      {"01.07.2057", true, 0, 0, ""},
      {"1.1.2077", true, 0, 0, ""},
      {"5.1.05", true, 5 + 32 + 416 * 105, 1, "05.01.2005"},
      {"5.1.57", true, 5 + 32 + 416 * 157, 1, "05.01.2057"},
      {"5.1.58", true, 5 + 32 + 416 * 58, 1, "05.01.1958"},
      {"5.1.195", true, 0, 0, ""},       // three digits: no year of ours
      {"1.1.1900", true, 0, 0, ""},      // year part 0 is the day-and-month form
      {"", true, 0, 1, ""},
  };
  for (const TextFall& f : faelle) {
    std::int16_t ok = 7;
    const std::uint16_t w = f.voll ? datumAusText(f.text, &ok) : tagMonatAusText(f.text, &ok);
    EXPECT_EQ(w, f.wert) << f.text << (f.voll ? " voll" : "");
    EXPECT_EQ(ok, f.ok) << f.text << (f.voll ? " voll" : "");
    std::int16_t ok2 = 7;
    EXPECT_EQ(f.voll ? datumInText(w, &ok2) : tagMonatInText(w, &ok2), f.zurueck) << f.text;
    EXPECT_EQ(ok2, 1) << f.text;
  }
}

struct WertFall {
  std::uint16_t wert;
  const char* tagMonat;
  std::int16_t okText;
  int jahr;
  std::int16_t okJahr;
  std::int16_t okPruefen;
};

TEST(Datum, WerteZuTextJahrUndPruefung) {
  const WertFall faelle[] = {
      {0, "", 1, 1900, 1, 1},
      {416, "", 0, 0, 0, 0},          // year part 1, no day, no month
      {417, "", 0, 0, 0, 0},
      {33, "01.01.", 1, 0, 0, 0},     // day and month only: no year
      {39585, "01.02.", 1, 1995, 1, 1},
      {65535, "31.06.", 1, 2057, 1, 1},
  };
  for (const WertFall& f : faelle) {
    std::int16_t ok = 7;
    EXPECT_EQ(tagMonatInText(f.wert, &ok), f.tagMonat) << f.wert;
    EXPECT_EQ(ok, f.okText) << f.wert;
    EXPECT_EQ(jahrVon(f.wert, &ok), f.jahr) << f.wert;
    EXPECT_EQ(ok, f.okJahr) << f.wert;
    int t = 0, m = 0, j = 0;
    datumPruefen(f.wert, &t, &m, &j, &ok);
    EXPECT_EQ(ok, f.okPruefen) << f.wert;
  }
}

TEST(Datum, TeilePackenUndHeute) {
  std::int16_t ok = 0;
  EXPECT_EQ(datumPacken(30, 6, 2057, &ok), kDatumLetzter);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(datumPacken(1, 7, 2057, &ok), 0);
  EXPECT_EQ(ok, 0);
  const std::uint16_t heute = datumHeute();
  EXPECT_TRUE(datumPruefen(heute, nullptr, nullptr, nullptr, &ok) > 100);
  EXPECT_EQ(ok, 1);
}

}  // namespace
