// The printed plan on the recording printer: short and long form, the
// blocks, the page break and the missing printer.
#include "tests/planning/druck_umgebung.h"

using namespace plantest;

namespace {

using Zeile = std::vector<std::string>;

TEST_F(Druck, KurzformMitFruchtfolgeBodenEmpfehlungUndKalk) {
  drucken(beispiel(), 0);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].name, "rx_dpErg");
  EXPECT_TRUE(jobs[0].ended);
  ASSERT_EQ(jobs[0].pages.size(), 1u);
  const auto t = texte(jobs[0]);
  // The lookup matches part of a text, since the item found here is longer than the search string.
  // The assertion guards the pointer that is dereferenced next.
  ASSERT_NE(finde(t, "D Ü N G E P L A N      Schlag: 0815"), nullptr);
  EXPECT_EQ(finde(t, "D Ü N G E P L A N")->text, "D Ü N G E P L A N      Schlag: 0815         Am Lindenhof");
  // Without a customer the address block is left out.
  EXPECT_EQ(finde(t, "Kd.Nr.:"), nullptr);
  // Yields come out as right-aligned text nine characters wide, so 80.00 carries four leading
  // blanks and 600.00 carries three.
  EXPECT_EQ(zeileVon(t, "Vorfrucht"), (Zeile{"Vorfrucht ", "Winterweizen", "    80.00", "ja"}));
  EXPECT_EQ(zeileVon(t, "Zwischenfrucht"), (Zeile{"Zwischenfrucht", "Senf"}));
  EXPECT_EQ(zeileVon(t, "Hauptfrucht"), (Zeile{"Hauptfrucht ", "Zuckerrüben", "   600.00"}));
  EXPECT_EQ(zeileVon(t, "Nachfrucht"), (Zeile{"Nachfrucht ", "Winterweizen", "    85.00"}));
  EXPECT_EQ(zeileVon(t, "Rindergülle"), (Zeile{"Rindergülle", "20.00 (cbm/ha)", "Sep."}));
  EXPECT_EQ(zeileVon(t, "Bodenart:"), (Zeile{"Bodenart:", "LS  lehmiger Sand"}));
  EXPECT_EQ(zeileVon(t, "ph-Wert:"), (Zeile{"ph-Wert:", "5.8"}));
  EXPECT_EQ(zeileVon(t, "Stufe"), (Zeile{"Stufe", "hoch", "ex. hoch", "hoch", "hoch"}));
  EXPECT_EQ(zeileVon(t, "Gehalt"), (Zeile{"Gehalt", "0.00", "30.00", "0.00", "0.00"}));
  // The factor row belongs to the long form, where the same sample prints it.
  EXPECT_EQ(finde(t, "Faktor"), nullptr);
  const gdi::Item* p = finde(t, "P2O5");
  ASSERT_NE(p, nullptr);
  // Rows lie 50 units apart, so y + 50 is the row of units right below the nutrient names.
  EXPECT_EQ(zeile(t, p->y + 50), (Zeile{"[mg/100g]", "[mg/100g]", "[mg/100g]", "[mg/100g]"}));
  EXPECT_EQ(zeileVon(t, "Düngungsempfehlung"), (Zeile{"Düngungsempfehlung:"}));
  const auto emp = zeileVon(t, "Düngungsempfehlung  ");
  EXPECT_TRUE(emp.empty());
  // The recommendation row: N, P2O5 (class 4: factor 0), K2O, MgO.
  for (const gdi::Item& i : t) {
    // The shared lookup stops at the heading with the colon, so the table row is picked by its
    // exact label.
    if (i.text == "Düngungsempfehlung") {
      // Nitrogen and potash agree with the long form's rows: 240 - 60 - 30 = 150 and 360 - 80 - 75
      // = 205. For P2O5 the returns exceed a demand of 0, and the row shows 0.00 instead of a
      // negative amount.
      EXPECT_EQ(zeile(t, i.y), (Zeile{"Düngungsempfehlung", "150.00", "0.00", "205.00", "36.50"}));
    }
  }
  EXPECT_EQ(zeileVon(t, "Aufkalkung:"), (Zeile{"Aufkalkung:", "15 dt CaO 100%"}));
  EXPECT_EQ(zeileVon(t, "pH-Wert (Soll):"), (Zeile{"pH-Wert (Soll):", "6.2"}));
  EXPECT_EQ(zeileVon(t, "Höchstgabe pro Jahr:"), (Zeile{"Höchstgabe pro Jahr:", "30 dt CaO 100%"}));
  EXPECT_EQ(finde(t, "Stickstoff [kg/ha]:"), nullptr);
  EXPECT_TRUE(boxen().empty());
}

TEST_F(Druck, LangformMitHerleitungAdresseUndStickstoff) {
  planung.adresse = {"Kd.Nr.: 4711", "Hof Meyer", "Dorfstraße 3", "Hesel"};
  planEingabeTyp e = beispiel();
  // Planning runs before the nitrogen fields are set, so this call cannot overwrite them.
  planenMit(planung, e, planQuellenTyp{});
  // The recommendation of this plan.
  planung.nEmpfehlungDa = true;
  textInFeld(planung.nEmpfehlung[1].name, "1. Gabe");
  planung.nEmpfehlung[1].wert = 67;
  textInFeld(planung.nEmpfehlung[3].name, "2. Gabe");
  planung.nEmpfehlung[3].wert = 60;
  textInFeld(planung.bestand, "normaler Bestand");
  drucken(e, 1);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  // The long form may spread over several pages, so their texts are gathered for the plain
  // searches. Since y starts again on each page, the table rows below are looked up through the
  // job instead.
  std::vector<gdi::Item> t;
  for (std::size_t s = 0; s < jobs[0].pages.size(); ++s)
    for (const gdi::Item& i : texte(jobs[0], s)) t.push_back(i);
  const gdi::Item* kd = finde(t, "Kd.Nr.: 4711");
  ASSERT_NE(kd, nullptr);
  EXPECT_EQ(zeile(t, kd->y + 50), (Zeile{"Hof Meyer"}));
  EXPECT_NE(finde(t, "normaler Bestand"), nullptr);
  EXPECT_NE(finde(t, "Nährstoffbedarf der Hauptfrucht:"), nullptr);
  EXPECT_NE(finde(t, "Nährstoffbedarf der Fruchtfolge:"), nullptr);
  EXPECT_EQ(zeileVon(jobs[0], "Faktor"), (Zeile{"Faktor", "1.00", "0.00", "1.00", "1.00"}));
  EXPECT_EQ(zeileVon(jobs[0], "- Rücklieferung der Vorfrüchte"),
            (Zeile{"- Rücklieferung der Vorfrüchte", "60.00", "20.00", "80.00", "10.00"}));
  EXPECT_EQ(zeileVon(jobs[0], "- Organische Düngung"),
            (Zeile{"- Organische Düngung", "30.00", "27.00", "75.00", "15.00"}));
  EXPECT_EQ(zeileVon(jobs[0], "  Zusätzlicher Bedarf der Nachfrüchte"),
            (Zeile{"  Zusätzlicher Bedarf der Nachfrüchte", "0.00", "0.00", "161.50", "25.50"}));
  // The P2O5 demand is 0.00 because the factor row above holds 0.00 for it.
  EXPECT_EQ(zeileVon(jobs[0], "+ Bedarf der Hauptfrucht"),
            (Zeile{"+ Bedarf der Hauptfrucht", "240.00", "0.00", "360.00", "60.00"}));
  // Doses are padded to six characters, hence four blanks before 67.
  EXPECT_EQ(zeileVon(jobs[0], "1. Gabe"), (Zeile{"1. Gabe", "    67"}));
  EXPECT_EQ(zeileVon(jobs[0], "2. Gabe"), (Zeile{"2. Gabe", "    60"}));
  EXPECT_NE(finde(t, "Stickstoff [kg/ha]:"), nullptr);
}

TEST_F(Druck, HauptfruchtZuerstUndOhnePhKeinKalk) {
  planEingabeTyp e = beispiel();
  e.ph = "";
  // With the main crop in front there is no previous crop. The row for its return must still be
  // printed, filled with zeros.
  e.fruchtfolge = {{" 7 HF ( 0)", "Zuckerrüben", "600", "ja", "nein"},
                   {" 9 NF (+1)", "Winterweizen", "85", "ja", "nein"}};
  drucken(e, 1);
  const auto jobs = gdi::recordedJobs();
  ASSERT_EQ(jobs.size(), 1u);
  std::vector<gdi::Item> t;
  for (std::size_t s = 0; s < jobs[0].pages.size(); ++s)
    for (const gdi::Item& i : texte(jobs[0], s)) t.push_back(i);
  EXPECT_EQ(zeileVon(jobs[0], "- Rücklieferung der Vorfrüchte"),
            (Zeile{"- Rücklieferung der Vorfrüchte", "0.00", "0.00", "0.00", "0.00"}));
  // An empty pH value drops the whole lime block as well as the pH line of the soil analysis.
  EXPECT_EQ(finde(t, "Kalkdüngung"), nullptr);
  EXPECT_EQ(finde(t, "ph-Wert:"), nullptr);
}

// A block beyond two thirds of the page starts a new page of the same job.
TEST_F(Druck, NeueSeiteBeendetNurDieSeite) {
  planung.letzteZeile = 40;
  drucken(beispiel(), 1);
  const auto jobs = gdi::recordedJobs();
  // A page break must not close the document: still one job, now with several pages.
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0].ended);
  ASSERT_GE(jobs[0].pages.size(), 2u);
  // Text may start at most one row past the last one: for 40 that is 41 * 50 = 2050.
  for (std::size_t s = 0; s < jobs[0].pages.size(); ++s)
    for (const gdi::Item& i : texte(jobs[0], s)) EXPECT_LE(i.y, 41 * 50) << i.text;
  // The second page goes on at the first row.
  EXPECT_GE(texte(jobs[0], 1).front().y, 4 * 50);
  EXPECT_LE(texte(jobs[0], 1).front().y, 5 * 50);
}

TEST_F(Druck, OhneDruckerWirdNichtsGedruckt) {
  drucker("");
  drucken(beispiel(), 0);
  // Without a printer not even an empty job may be recorded.
  EXPECT_TRUE(gdi::recordedJobs().empty());
}

}  // namespace

namespace {

// The lime block ends the recommendation: it starts no page of its own
// while the page has room for it.
TEST_F(Druck, KalkBleibtBeiDerEmpfehlung) {
  for (int letzte = 42; letzte <= 70; ++letzte) {
    // Jobs of the previous pass would otherwise still be in the list and break the count of one.
    gdi::clearRecordedJobs();
    planung.letzteZeile = letzte;
    drucken(beispiel(), 0);
    const auto jobs = gdi::recordedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The two start values differ on purpose: if neither text is found, the comparison below fails
    // instead of passing by accident.
    int seiteEmp = -1, seiteKalk = -2;
    for (std::size_t s = 0; s < jobs[0].pages.size(); ++s)
      for (const gdi::Item& i : texte(jobs[0], s)) {
        if (i.text == "Düngungsempfehlung:") seiteEmp = static_cast<int>(s);
        if (i.text == "Höchstgabe pro Jahr:") seiteKalk = static_cast<int>(s);
        EXPECT_LE(i.y, (letzte + 1) * 50) << letzte << " " << i.text;
      }
    EXPECT_EQ(seiteKalk, seiteEmp) << "last row " << letzte;
    // Stricter than the check before it: from 42 rows upwards the whole short form fits on one
    // page.
    EXPECT_EQ(jobs[0].pages.size(), 1u) << "last row " << letzte;
  }
}

// The previous crops' return is the one carried over to the crop to
// fertilise: the catch crop's own return and what the wheat's straw left
// beyond the catch crop's demand.
TEST_F(Druck, RuecklieferungDerVorfruechteMitUebertrag) {
  planEingabeTyp e = beispiel();
  e.fruchtfolge[0].geerntet2 = "nein";  // the wheat's straw stays
  drucken(e, 1);
  const dplTyp& d = planung.dpl;
  // The main crop has index 2, so index 1 read below is the crop directly before it, the catch
  // crop.
  ASSERT_EQ(d.dplNrHf, 2);
  Zeile erwartet{"- Rücklieferung der Vorfrüchte"};
  bool uebertrag = false;
  // The expected cells are taken from the computed plan and formatted to two decimals, so this
  // checks which field is printed and not the calculation itself.
  for (int n = 0; n < d.dplAnzNs; ++n) {
    const dplNsEntzugTyp& z = d.dplFrucht[1].dplNsEntzug[n];
    // The margin of 0.01 keeps float noise from counting as a carry-over. One nutrient with a real
    // difference is enough.
    uebertrag = uebertrag || z.ruecklieferungInclVf > z.ruecklieferung + 0.01f;
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", z.ruecklieferungInclVf);
    erwartet.push_back(t);
  }
  // If nothing were carried over, both return fields would print alike and the row could not show
  // which one was used.
  ASSERT_TRUE(uebertrag) << "the fixture carries a return over";
  EXPECT_EQ(zeileVon(gdi::recordedJobs().at(0), "- Rücklieferung der Vorfrüchte"), erwartet);
}

}  // namespace
