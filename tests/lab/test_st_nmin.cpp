// The N-min file: the columns of a sample line, the code mappings, the
// layers in kg N/ha and the N-min by rooting depth, line ends, and the
// findings on empty, short and damaged lines.
#include "lab/st_nmin.h"

#include "tests/lab/nmin_zeilen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using labtest::mitFeld;
using labtest::musterZeile;

namespace {

// Every field of a sample as one text, to compare samples.
std::string alles(const nMinImpTyp& p) {
  std::string t;
  // Each value ends in a bar, so "1" and "23" can't pass for "12" and "3". The text is taken from
  // a char pointer and therefore ends at the first NUL; bytes behind it in the field don't enter
  // the comparison.
  auto txt = [&](const char* f) { t += std::string(f) + "|"; };
  // std::to_string writes six decimals, so two numbers that differ by less than that compare as
  // equal.
  auto num = [&](double v) { t += std::to_string(v) + "|"; };
  for (const char* f : {p.bnr, p.ringNr, p.ringMitglNr, p.ringWartNr, p.name, p.vName, p.strasse,
                        p.hNr, p.plz, p.ort, p.pNummer, p.pNahmeDat, p.labEingDat, p.sNr, p.sName,
                        p.hF, p.sorte, p.vF, p.laborNr, p.ausleseDatum})
    txt(f);
  // The casts bring the numeric fields to one type, which the braced list needs to be looped over.
  for (double v : {double(p.bTyp), double(p.bArt), double(p.steinAnteil), double(p.wSchutz),
                   double(p.wurzelTiefe), double(p.ertrag), double(p.kartGruppe),
                   double(p.bestand), double(p.direktsaat), double(p.kontrVertragsanbau),
                   double(p.oekologAnbau), double(p.blattBergung), double(p.zF),
                   double(p.zFEingearb), double(p.gV), double(p.tierart), double(p.viehlos),
                   double(p.herbstN)})
    num(v);
  for (const wdTyp& w : p.wd) {
    num(w.wd);
    num(w.mon);
    num(w.menge);
  }
  for (const alyTyp& a : p.aly) {
    txt(a.alyNr);
    num(a.no3);
    num(a.nh4);
  }
  return t;
}

// The sampling month is the number in characters 2-3 of the date, read
// with leading blanks allowed and stopping at what is not a digit.
TEST(NMinZeile, ProbenahmemonatMitFuehrendenLeerzeichen) {
  // The month sits at offsets 2 and 3. "15 396" gives " 3" and so 3, "151x96" gives "1x" and stops
  // at 1, "15x396" meets the x first and gives 0. In "1503 6" the blank lies behind the month and
  // does no harm.
  const std::pair<const char*, int> faelle[] = {
      {"150396", 3}, {"15 396", 3}, {"151196", 11}, {"15  96", 0}, {"15x396", 0}, {"1503 6", 3}, {"151x96", 1}};
  for (const auto& [datum, monat] : faelle) {
    SCOPED_TRACE(datum);
    // Offsets passed to mitFeld count from 0. The null pointer stands for a caller that doesn't
    // want the findings.
    nMinImpTyp p = nMinZeileLesen(mitFeld(musterZeile(), 110, datum), 1, nullptr);
    EXPECT_EQ(nMinEingabe(p).nMinPNahmeMonat, monat);
  }
}

// This test fixes the values of the sample line. The tests below replace single fields of it and
// take the rest as found here, so a change to the line has to be followed through all of them.
TEST(NMinZeile, DieSpaltenDerMusterzeile) {
  std::vector<nMinHinweisTyp> h;
  nMinImpTyp p = nMinZeileLesen(musterZeile(), 1, &h);
  EXPECT_TRUE(h.empty());
  EXPECT_STREQ(p.bnr, "1234567890");
  EXPECT_STREQ(p.ringNr, "012");
  EXPECT_STREQ(p.ringWartNr, "00007");
  EXPECT_STREQ(p.name, "Mustermann          ");  // texts as they stand
  EXPECT_STREQ(p.vName, "Hans        ");
  EXPECT_STREQ(p.hNr, "12a ");
  EXPECT_STREQ(p.plz, "12345");
  EXPECT_STREQ(p.ort, "Neudorf             ");
  EXPECT_STREQ(p.pNahmeDat, "150396");
  EXPECT_STREQ(p.sName, "Am Bach             ");
  EXPECT_EQ(p.bTyp, 1);
  EXPECT_EQ(p.bArt, 3);
  EXPECT_EQ(p.wurzelTiefe, 3);
  EXPECT_STREQ(p.hF, "KA");
  EXPECT_EQ(p.ertrag, 400);
  EXPECT_STREQ(p.sorte, "Linda     ");
  EXPECT_EQ(p.kartGruppe, 2);
  EXPECT_EQ(p.bestand, 3);
  EXPECT_STREQ(p.vF, "WW");
  EXPECT_EQ(p.blattBergung, 1);
  EXPECT_EQ(p.zF, 1);
  EXPECT_FLOAT_EQ(p.gV, 1.5f);
  // The second code, 22, is a known one and maps to a key further down; the third, 14, has no key;
  // 0 is an empty row.
  EXPECT_EQ(p.wd[0].wd, 1);
  EXPECT_EQ(p.wd[1].wd, 22);
  EXPECT_EQ(p.wd[2].wd, 14);
  EXPECT_EQ(p.wd[3].wd, 0);
  EXPECT_EQ(p.wd[0].mon, 10);
  EXPECT_EQ(p.wd[1].mon, 3);
  EXPECT_EQ(p.wd[2].mon, 4);
  EXPECT_EQ(p.wd[0].menge, 20);
  EXPECT_EQ(p.wd[1].menge, 15);
  EXPECT_EQ(p.wd[2].menge, 10);
  EXPECT_EQ(p.herbstN, 30);
  EXPECT_STREQ(p.laborNr, "9");
  EXPECT_STREQ(p.aly[0].alyNr, "000001");
  EXPECT_STREQ(p.aly[2].alyNr, "000003");
  // The three digits are hundredths: "100" reads as 1.0, "050" as 0.5, and the "020" of ammonium
  // as 0.2.
  EXPECT_FLOAT_EQ(p.aly[0].no3, 1.0f);
  EXPECT_FLOAT_EQ(p.aly[1].no3, 0.5f);
  EXPECT_FLOAT_EQ(p.aly[0].nh4, 0.2f);

  // This call also writes to p: it turns the layer values into kg N/ha in place. The checks of the
  // raw values therefore have to stand before it.
  const nMinEingabeTyp e = nMinEingabe(p);
  EXPECT_EQ(e.nMinPNahmeMonat, 3);
  // The key is put together from two fields: crop "KA" and potato group 2 give "KASP".
  EXPECT_EQ(e.fruchtKey, "KASP");
  EXPECT_EQ(e.vfKey, "WW");
  EXPECT_EQ(e.ertrag, 400);
  EXPECT_EQ(e.zfTypI, 0);
  EXPECT_EQ(e.nrBestand, 1);
  EXPECT_EQ(e.direktsaat, 0);
  EXPECT_EQ(e.nrBodTyp, -1);  // mineral soil
  EXPECT_EQ(e.blattBerg, 1);
  EXPECT_EQ(e.bArt, 3);
  // One unit in the file is 52.3 kg N/ha here: 1.0 gives 52.3, 0.5 gives 26.15, and the ammonium
  // value 0.2 gives 10.46.
  EXPECT_FLOAT_EQ(e.no3[0], 52.3f);
  EXPECT_FLOAT_EQ(e.no3[1], 26.15f);
  EXPECT_FLOAT_EQ(e.no3[2], 0.0f);
  EXPECT_FLOAT_EQ(e.nh4[0], 10.46f);
  EXPECT_EQ(e.nh4[1], 0.0f);
  // The sum is cut, not rounded; rounding would give 89.
  EXPECT_EQ(e.nmin, 88);  // 52.3 + 10.46 + 26.15 = 88.91
  EXPECT_EQ(e.wd[0].wdKey, "GuBu");
  EXPECT_EQ(e.wd[0].wdMon, "Okt.");
  EXPECT_FLOAT_EQ(e.wd[0].wdMenge, 20);
  EXPECT_EQ(e.wd[0].wdTs, -1);
  EXPECT_EQ(e.wd[1].wdKey, "GuSw");
  EXPECT_EQ(e.wd[1].wdMon, "März");
  // A code without a key leaves the key empty, but the row still keeps its month.
  EXPECT_EQ(e.wd[2].wdKey, "");
  EXPECT_EQ(e.wd[2].wdMon, "Apr.");
  EXPECT_EQ(e.wd[2].wdMonI, 4);
  EXPECT_EQ(e.wd[3].wdKey, "");
  EXPECT_EQ(e.wd[3].wdMon, "");
  EXPECT_EQ(e.guelle, 1);
  EXPECT_EQ(e.mist, 0);
  // The sample itself now holds kg N/ha.
  EXPECT_FLOAT_EQ(p.aly[0].no3, 52.3f);
}

TEST(NMinZeile, KartoffelgruppeImFruchtschluessel) {
  // Groups 1 to 4 append their letters to "KA"; 0 and the out-of-range 5 leave the key as it is.
  const std::pair<const char*, const char*> faelle[] = {
      {"0", "KA"}, {"1", "KAST"}, {"2", "KASP"}, {"3", "KAPF"}, {"4", "KAF"}, {"5", "KA"}};
  for (const auto& [gruppe, key] : faelle) {
    nMinImpTyp p = nMinZeileLesen(mitFeld(musterZeile(), 168, gruppe), 1, nullptr);
    EXPECT_EQ(nMinEingabe(p).fruchtKey, key) << gruppe;
  }
  // The sample line still carries group 2 here, which must not touch a crop other than "KA".
  nMinImpTyp w = nMinZeileLesen(mitFeld(musterZeile(), 152, "WW"), 1, nullptr);
  EXPECT_EQ(nMinEingabe(w).fruchtKey, "WW");
  // A one-letter key loses its blank.
  nMinImpTyp e = nMinZeileLesen(mitFeld(mitFeld(musterZeile(), 152, "W "), 173, "G "), 1, nullptr);
  const nMinEingabeTyp ee = nMinEingabe(e);
  EXPECT_EQ(ee.fruchtKey, "W");
  EXPECT_EQ(ee.vfKey, "G");
}

TEST(NMinZeile, NitratDerSchichtenUndNminNachWurzeltiefe) {
  // NO3 "100", "050", "000" give 52.3, 26.15 and 0 kg N/ha.
  struct Fall {
    const char* no3;
    const char* nh4;
    const char* tiefe;
    // The layers are converted whatever the rooting depth; the depth decides just which of them
    // enter the sum.
    float kg[3];
    int nmin;
  };
  // Ammonium belongs to the first layer and counts at every depth: 52.3 + 10.46 = 62.76 gives 62
  // at depth 1. In the rows from "100050100" on, the third layer isn't zero, so that depths 2 and
  // 3 give different sums.
  const Fall faelle[] = {
      {"100050000", "000", "1", {52.3f, 26.15f, 0.0f}, 52},
      {"100050000", "000", "2", {52.3f, 26.15f, 0.0f}, 78},  // 78.45
      {"100050000", "000", "3", {52.3f, 26.15f, 0.0f}, 78},
      {"100050100", "020", "1", {52.3f, 26.15f, 52.3f}, 62},   // 52.3 + 10.46
      {"100050100", "020", "2", {52.3f, 26.15f, 52.3f}, 88},   // + 26.15
      {"100050100", "020", "3", {52.3f, 26.15f, 52.3f}, 141},  // + 52.3 = 141.21
      {"100050100", "020", "0", {52.3f, 26.15f, 52.3f}, 88},   // neither 1 nor 3: two layers
      {"100050100", "020", "4", {52.3f, 26.15f, 52.3f}, 88},
      {"000000000", "000", "3", {0, 0, 0}, 0},
  };
  for (const Fall& f : faelle) {
    std::string z = mitFeld(mitFeld(mitFeld(musterZeile(), 246, f.no3), 255, f.nh4), 151, f.tiefe);
    nMinImpTyp p = nMinZeileLesen(z, 1, nullptr);
    const nMinEingabeTyp e = nMinEingabe(p);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(e.no3[i], f.kg[i]) << f.no3 << " " << i;
    EXPECT_EQ(e.nmin, f.nmin) << f.no3 << " depth " << f.tiefe;
  }
}

TEST(NMinZeile, Kennzahlen) {
  struct Fall {
    int spalte;
    const char* wert;
    // A row changes one column but lists all five results. Those not concerned keep the values of
    // the sample line, 0, 1, 0, -1, 1, so a code that reaches into the wrong field shows up.
    int zfTypI, nrBestand, direktsaat, nrBodTyp, blattBerg;
  };
  // The results don't follow the order of the codes: column 169 maps 1, 2, 3 to 0, -1, 1. In
  // column 176 the codes 1 and 2 give 0 and 1, while 0 and 3 give -1.
  const Fall faelle[] = {
      {176, "1", 0, 1, 0, -1, 1},  {176, "2", 1, 1, 0, -1, 1},  {176, "0", -1, 1, 0, -1, 1},
      {176, "3", -1, 1, 0, -1, 1}, {169, "1", 0, 0, 0, -1, 1},  {169, "2", 0, -1, 0, -1, 1},
      {169, "3", 0, 1, 0, -1, 1},  {170, "1", 0, 1, 1, -1, 1},  {170, "2", 0, 1, 0, -1, 1},
      {147, "1", 0, 1, 0, -1, 1},  {147, "2", 0, 1, 0, 0, 1},   {147, "3", 0, 1, 0, -1, 1},
      {175, "0", 0, 1, 0, -1, 0},  {175, "2", 0, 1, 0, -1, 0},
  };
  for (const Fall& f : faelle) {
    nMinImpTyp p = nMinZeileLesen(mitFeld(musterZeile(), f.spalte, f.wert), 1, nullptr);
    const nMinEingabeTyp e = nMinEingabe(p);
    const std::string was = std::to_string(f.spalte) + "=" + f.wert;
    EXPECT_EQ(e.zfTypI, f.zfTypI) << was;
    EXPECT_EQ(e.nrBestand, f.nrBestand) << was;
    EXPECT_EQ(e.direktsaat, f.direktsaat) << was;
    EXPECT_EQ(e.nrBodTyp, f.nrBodTyp) << was;
    EXPECT_EQ(e.blattBerg, f.blattBerg) << was;
  }
}

TEST(NMinZeile, Wirtschaftsduengercodes) {
  struct Fall {
    int code;
    const char* abk;
    int guelle, mist;
  };
  // Having a key doesn't imply a flag: 5, 9, 11 and 12 set neither guelle nor mist. Code 22 gives
  // the same result as 2, and 14, 0 and 99 give an empty key without flags.
  const Fall faelle[] = {
      {1, "GuBu", 1, 0},  {2, "GuSw", 1, 0},  {3, "MiRi", 0, 1},  {4, "MiSw", 0, 1},
      {5, "JaRi", 0, 0},  {6, "MiHu", 0, 1},  {7, "GuHu", 1, 0},  {8, "KlsF", 1, 0},
      {9, "ReHä", 0, 0},  {10, "MiPu", 0, 1}, {11, "FwKA", 0, 0}, {12, "FwKAc", 0, 0},
      {13, "Ko", 0, 1},   {22, "GuSw", 1, 0}, {14, "", 0, 0},     {0, "", 0, 0},
      {99, "", 0, 0},
  };
  for (const Fall& f : faelle) {
    // Room for two digits and the closing NUL; a code above 99 would be cut by snprintf.
    char c[3];
    std::snprintf(c, sizeof c, "%02d", f.code);
    // The code alone in the first row, no other manure.
    std::string z = mitFeld(musterZeile(), 183, std::string(c) + "00000000");
    // The zeros matter: the sample line has code 22 in its second row, which would otherwise set
    // guelle in every case.
    nMinImpTyp p = nMinZeileLesen(z, 1, nullptr);
    const nMinEingabeTyp e = nMinEingabe(p);
    EXPECT_EQ(e.wd[0].wdKey, f.abk) << f.code;
    EXPECT_EQ(e.guelle, f.guelle) << f.code;
    EXPECT_EQ(e.mist, f.mist) << f.code;
  }
  // The escape names the byte itself, so this check doesn't depend on the encoding of the source
  // file.
  EXPECT_EQ(std::strcmp(nMinWdCode(9).abk, "ReH\xE4"), 0);  // byte for byte the farm-manure key
}

TEST(NMinZeile, NamenAusDemOemZeichensatz) {
  // CP850: 0x81 ü, 0x84 ä, 0xE1 ß.
  std::string z = mitFeld(musterZeile(), 23, "M\x81ller");
  // The literal is split because a hex escape takes in every hex digit that follows, and "e" is
  // one.
  z = mitFeld(z, 55, "Stra\xE1" "e");
  z = mitFeld(z, 84, "L\x84ngenfeld");
  nMinImpTyp p = nMinZeileLesen(z, 1, nullptr);
  // The expected bytes are the Windows-1252 ones: 0xFC, 0xDF and 0xE4. Just the replaced
  // characters are compared, not the rest of the field.
  EXPECT_EQ(std::string(p.name).substr(0, 6), "M\xFCller");
  EXPECT_EQ(std::string(p.strasse).substr(0, 6), "Stra\xDF" "e");
  EXPECT_EQ(std::string(p.ort).substr(0, 10), "L\xE4ngenfeld");
}

TEST(NMinDatei, CrLfUndLfGebenDieselbenProben) {
  const std::string a = musterZeile();
  // The second line differs in number and nitrate, so samples that are swapped or read twice can't
  // pass.
  const std::string b = mitFeld(mitFeld(musterZeile(), 0, "9876543210"), 246, "200100050");
  const std::string lf = a + "\n" + b + "\n";
  const std::string crlf = a + "\r\n" + b + "\r\n";
  const std::string ohneEnde = a + "\r\n" + b;  // the last line needs no line end
  std::vector<nMinHinweisTyp> h1, h2, h3;
  const auto p1 = nMinDateiLesen(lf, &h1);
  const auto p2 = nMinDateiLesen(crlf, &h2);
  const auto p3 = nMinDateiLesen(ohneEnde, &h3);
  ASSERT_EQ(p1.size(), 2u);  // a final line feed gives no further sample
  ASSERT_EQ(p2.size(), 2u);
  ASSERT_EQ(p3.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(alles(p1[i].probe), alles(p2[i].probe));
    EXPECT_EQ(alles(p1[i].probe), alles(p3[i].probe));
  }
  EXPECT_STREQ(p1[1].probe.bnr, "9876543210");
  // "200" is still 2.0 here: reading the file doesn't convert to kg N/ha, that is left to
  // nMinEingabe.
  EXPECT_FLOAT_EQ(p1[1].probe.aly[0].no3, 2.0f);
  EXPECT_TRUE(h1.empty());
  EXPECT_TRUE(h2.empty());
  EXPECT_TRUE(h3.empty());
}

TEST(NMinDatei, LeereKurzeUndBeschaedigteZeilen) {
  const std::string gut = musterZeile();
  // 150 characters end before the rooting depth at offset 151 and the crop at 152, but behind the
  // field name.
  const std::string kurz = gut.substr(0, 150);
  const std::string kaputt = mitFeld(gut, 154, "4x0 ");
  const std::string text = gut + "\r\n\r\n" + kurz + "\r\n   \n" + kaputt + "\n\n";
  std::vector<nMinHinweisTyp> h;
  const auto proben = nMinDateiLesen(text, &h);
  ASSERT_EQ(proben.size(), 3u);
  // Skipped lines count too, so the number is the one an editor shows.
  EXPECT_EQ(proben[0].zeile, 1);
  EXPECT_EQ(proben[1].zeile, 3);
  EXPECT_EQ(proben[2].zeile, 5);
  std::vector<std::string> texte;
  for (const nMinHinweisTyp& x : h) texte.push_back(x.text);
  // Findings come in file order. A short line gives a single finding, not one per missing field,
  // and the column in the text counts from 1: offset 154 is "Spalte 155".
  EXPECT_EQ(texte, (std::vector<std::string>{
                       "Zeile 2 ist leer und wird übersprungen.",
                       "Zeile 3 ist kürzer als 258 Zeichen (150): die fehlenden Felder bleiben leer.",
                       "Zeile 4 ist leer und wird übersprungen.",
                       "Zeile 5, Spalte 155 (Ertrag): keine Zahl \"4x0 \", gelesen als 4.",
                       "Zeile 6 ist leer und wird übersprungen.",
                   }));
  // The short line keeps what it has and is blank from its end on.
  const nMinImpTyp& k = proben[1].probe;
  EXPECT_STREQ(k.bnr, "1234567890");
  EXPECT_STREQ(k.sName, "Am Bach             ");
  EXPECT_STREQ(k.hF, "");
  EXPECT_EQ(k.ertrag, 0);
  EXPECT_EQ(k.wurzelTiefe, 0);
  EXPECT_EQ(k.aly[0].no3, 0.0f);
  EXPECT_EQ(proben[2].probe.ertrag, 4);
}

TEST(NMinDatei, ZeilenAusNullbytesUndUeberlange) {
  // A NUL in a number column is no digit; text fields end at it.
  std::string z = mitFeld(musterZeile(), 23, std::string("Ab\0c", 4));
  // The length is passed because a plain literal would end at the NUL. The literal is split, as
  // "\00" would be read as one octal escape.
  z = mitFeld(z, 246, std::string("1\0" "0", 3));
  std::vector<nMinHinweisTyp> h;
  nMinImpTyp p = nMinZeileLesen(z + "überzählige Zeichen", 1, &h);
  EXPECT_STREQ(p.name, "Ab");
  // Reading stops at the NUL after the 1, and one hundredth is 0.01; the 0 behind it is not used.
  EXPECT_FLOAT_EQ(p.aly[0].no3, 0.01f);
  // The one finding is for the nitrate field. Neither the NUL in the name nor the surplus
  // characters behind the last column are reported.
  ASSERT_EQ(h.size(), 1u);
  EXPECT_NE(h[0].text.find("Spalte 247 (NO3)"), std::string::npos) << h[0].text;
}

}  // namespace
