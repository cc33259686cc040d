// The printed plan.
#include "planning/rx_dpl_druck.h"

#include "common/druck.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Tables over the nutrients: a label column, then a column per nutrient,
// in characters. The soil rows carry units and need wider columns; the
// derivation rows have long labels and narrow figures.
constexpr int kKopfBreite = 37;
// Widths in characters: kopf for the label column, spalte for each nutrient column.
struct Raster {
  int kopf, spalte;
};
// Here the first nutrient column ends at character 25 and the second at 36.
constexpr Raster kBoden{14, 11};
constexpr Raster kHerleitung{37, 8};
// The values of the soil analysis' head lines, clear of their labels.
constexpr int kKopfWert = kBoden.kopf + 2;

// The last usable row in the units of zeile; vor and blockAnfang compare with it.
int grenze() { return static_cast<int>(planung.letzteZeile * dZeile); }

void druckNeueSeiteIntern() {
  if (hDc_Drucker == 0) return;
  // Ejects the page and goes on at the first row of the next one. Without a printer context
  // nothing happens and the row is kept.
  Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr);
  zeile = static_cast<int>(dZeile * planung.ersteZeile);
}

// The next row; past the last row of the page a new page begins.
void vor(double f = 1) {
  zeileVor(f);
  // Tested after the move, so that the text printed next already stands on the new page.
  if (zeile > grenze()) druckNeueSeiteIntern();
}

// Before a block: beyond two thirds of the page a new page begins.
void blockAnfang() {
  // With a limit of 3000 a block that would begin at 2001 or lower down goes to a new page. The
  // check is made only at the start; longer blocks are broken by vor.
  if (zeile > grenze() * 2 / 3) druckNeueSeiteIntern();
}

// Prints in the current row and does not move on; the caller does that with vor.
void bei(double spalteNr, const std::string& t) { druckText(spaltePx(spalteNr), zeile, t); }

std::string zahl(double v, int stellen) {
  char t[64] = {};
  DoubleToText(v, t, stellen, sizeof t);
  return t;
}

std::string rechts(const std::string& t, std::size_t breite) {
  // Text that is already wide enough is returned whole, not cut: "12.50" in width 9 gets four
  // blanks in front.
  return t.size() >= breite ? t : std::string(breite - t.size(), ' ') + t;
}

// Right-aligned text in a nutrient column.
void wertIn(const Raster& r, int spalteNr, const std::string& t) {
  // Takes the right edge of the column and goes back by the measured width of the text, so figures
  // line up on the right whatever the width of their characters.
  const int x = spaltePx(r.kopf + r.spalte * (spalteNr + 1)) - textBreite(t);
  druckText(x, zeile, t);
}

std::string fruchtName(const char* key) {
  // The search uses the shared fnRecord, so its former content is lost with each call.
  std::memset(&fnRecord, 0, sizeof fnRecord);
  feldInFeld(fnRecord.faKey, key, sizeof fnRecord.faKey);
  // A missing or closed name file must not stop the printout: it is checked before the search, and
  // in that case, as after a failed search, the key is printed instead of the name.
  const fTyp* f1 = planung.f1;
  if (f1 == nullptr || f1->fnF == nullptr || f1->fnF->geoeffnet <= 0 ||
      fnSuchenKey(0, planung.f1) != 0)
    return feldText(fnRecord.faKey);
  return feldText(fnRecord.faName);
}

// A table over the nutrients: rows of a label and a value per nutrient,
// in as many column groups as the page is wide.
void tabelle(const Raster& r,
             const std::vector<std::pair<std::string, std::function<std::string(int)>>>& zeilen,
             const std::function<std::string(int)>& einheit = nullptr) {
  const dplTyp& d = planung.dpl;
  // With 80 characters between the margins kBoden gives (80 - 14) / 11 = 6 nutrients side by side.
  // At least 1 is taken, since with 0 the loop below would not advance.
  const int proZeile = std::max(1, (sp1 - sp0 - r.kopf) / r.spalte);
  // Eight nutrients at six per group give 0 to 5 and then 6 to 7, each group with its own names
  // and all rows.
  for (int von = 0; von < d.dplAnzNs; von += proZeile) {
    const int bis = std::min<int>(d.dplAnzNs, von + proZeile);
    bei(0, "");
    for (int n = von; n < bis; ++n) wertIn(r, n - von, feldText(d.dplBoden[n].gkNS));
    if (einheit) {
      vor();
      for (int n = von; n < bis; ++n) wertIn(r, n - von, einheit(n));
    }
    for (const auto& [kopf, wert] : zeilen) {
      vor();
      bei(0, kopf);
      // The callbacks get the index in the plan, while the column counts from the start of the
      // group.
      for (int n = von; n < bis; ++n) wertIn(r, n - von, wert(n));
    }
    vor();
  }
}

void dplErgKopf(HWND w) {
  doppelLinie(w);
  vor();
  druckKopf(w, planung.f1);
  linieDrucken(w);
  vor();
  const auto& a = planung.adresse;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The step comes before each line but the first, so the row is still on the last address line
    // afterwards.
    if (i > 0) vor();
    druckText(spalte, zeile, a[i]);
  }
  vor(a.empty() ? 1 : 4);
  std::string schlag = planung.schlagNr.substr(0, 12);
  // The number is cut or filled to 12 characters plus a blank, so that the name starts at the same
  // place: "17" gets ten blanks and the separator. Without a number the name stands directly after
  // "Schlag:".
  if (!schlag.empty()) schlag += std::string(12 - schlag.size(), ' ') + " ";
  schlag += planung.schlagName;
  bei(0, "D Ü N G E P L A N      Schlag: " + schlag);
  vor();
}

void druckFf(HWND w) {
  const planungKontextTyp& k = planung;
  const dplTyp& d = k.dpl;
  bei(0, "Fruchtfolge: ");
  vor();
  bei(16, "Fruchtart");
  bei(44, "Ertrag");
  bei(56, "Stroh/Blatt");
  vor();
  bei(44, "[dt/ha]");
  bei(56, "abgefahren");
  vor();
  linieDrucken(w);
  zeileVor(0.2);
  // The position of the main crop is the reference for the roles below.
  const int posHf = d.dplNrHf < d.dplAnzFa ? d.dplFrucht[d.dplNrHf].dplFfNr : 0;
  for (int i = 0; i < d.dplAnzFa; ++i) {
    const dplFruchtTyp& f = d.dplFrucht[i];
    std::string rolle = "Zwischenfrucht";
    if (f.dplFaHaupt != 0) {
      // Main crop positions are two apart, so half the distance counts the crops in between: with
      // the main crop at 7, position 5 gives -1 (Vorfrucht) and 9 gives 1 (Nachfrucht).
      const int s = (f.dplFfNr - posHf) / 2;
      rolle = s < 0 ? "Vorfrucht " : s > 0 ? "Nachfrucht " : "Hauptfrucht ";
    }
    bei(0, rolle);
    bei(16, fruchtName(f.dplFaKey));
    // The yield is printed only when the first removal flag is set; the second one gives the "ja"
    // for straw or leaves.
    if (f.dplFaAbgefahren1 == 1) bei(42, rechts(zahl(f.dplFaErtrag, 2), 9));
    if (f.dplFaAbgefahren2 == 1) bei(58, "ja");
    vor();
  }
  linieDrucken(w);
  zeileVor(0.2);
  // These texts belong to the nitrogen recommendation, so they are left out without one, and empty
  // ones take no row.
  if (k.nEmpfehlungDa)
    for (const char* t : {k.zfTyp, k.bestand, k.saat})
      if (t[0] != '\0') {
        bei(0, feldText(t, 50));
        vor();
      }
  if (d.dplWd[0].wdMenge > 0) {
    bei(0, "Wirtschaftsdünger");
    for (const dplWdTyp& r : d.dplWd) {
      // The first row without an amount ends the list; rows behind a gap are not printed.
      if (!(r.wdMenge > 0)) break;
      std::string name = feldText(r.wdKey);
      if (k.f1 != nullptr && !name.empty()) {
        std::memset(&wdRecord, 0, sizeof wdRecord);
        feldInFeld(wdRecord.wdAbk, r.wdKey, sizeof wdRecord.wdAbk);
        // A manure file that is not open gives the abbreviation.
        if (k.f1->wdF != nullptr && k.f1->wdF->geoeffnet > 0 && wdSuchenAbk(0, k.f1) == 0)
          name = feldText(wdRecord.wdName);
      }
      vor();
      bei(2, name);
      bei(30, zahl(r.wdMenge, 2) + " (cbm/ha)");
      bei(48, feldText(r.wdMon));
    }
    vor();
  }
}

void druckBodenuntersuchung(HWND w, int lang) {
  const planungKontextTyp& k = planung;
  const dplTyp& d = k.dpl;
  vor();
  bei(0, "Bodenuntersuchung:");
  vor();
  bei(0, "Bodenart:");
  std::string name;
  // The name needs a soil key and an open soil file; otherwise the key is printed alone.
  if (k.f1 != nullptr && d.baKey[0] != '\0' && k.f1->baF != nullptr && k.f1->baF->geoeffnet > 0) {
    std::memset(&baRecord, 0, sizeof baRecord);
    feldInFeld(baRecord.baKey, d.baKey, sizeof baRecord.baKey);
    if (sucheBa(0, k.f1) == 0) name = feldText(baRecord.baName);
  }
  bei(kKopfWert, feldText(d.baKey) + "  " + name);
  // A pH value of 0 counts as not given and prints no line.
  if (d.baPh > 0) {
    vor();
    bei(0, "ph-Wert:");
    bei(kKopfWert, zahl(d.baPh, 1));
  }
  // N-Min is shown only together with a nitrogen recommendation and when it is not 0.
  if (k.nIn.nmin != 0 && k.nEmpfehlungDa) {
    vor();
    bei(0, "N-Min [kg/ha]:");
    bei(kKopfWert, std::to_string(k.nIn.nmin));
  }
  if (k.bodTyp[0] != '\0') {
    vor();
    bei(0, "Bodentyp:");
    bei(kKopfWert, feldText(k.bodTyp));
  }
  vor();
  bei(0, "Nährstoffe:");
  std::vector<std::pair<std::string, std::function<std::string(int)>>> z = {
      {"Gehalt", [&](int n) { return zahl(d.dplBoden[n].gkGehalt, 2); }},
      {"Stufe", [&](int n) {
         // Class 4 is printed in a short form that fits the 11 characters of a column; the other
         // classes use their usual words.
         const int s = static_cast<int>(d.dplBoden[n].gkStufe);
         return s == 4 ? std::string("ex. hoch") : versorgungsstufeFuer(s);
       }}};
  if (lang) {
    z.push_back({"Faktor", [&](int n) { return zahl(d.dplBoden[n].gkFaktor, 2); }});
    z.push_back({"Zuschlag", [&](int n) { return zahl(d.dplBoden[n].gkZuschlag, 2); }});
  }
  // The first four nutrients are given per 100 g, those from index 4 on per kg; the order of
  // dplBoden thus decides the unit.
  tabelle(kBoden, z, [](int n) { return std::string(n < 4 ? "[mg/100g]" : "  [mg/kg]"); });
}

const dplNsEntzugTyp& hf(int n) {
  const dplTyp& d = planung.dpl;
  // Without a main crop dplNrHf can lie behind the last crop; the limit keeps the reference inside
  // the array.
  return d.dplFrucht[std::min<int>(d.dplNrHf, DPL_FRUCHT_MAX - 1)].dplNsEntzug[n];
}

void druckNsBedHf(HWND w) {
  const dplTyp& d = planung.dpl;
  vor();
  bei(0, "Nährstoffbedarf der Hauptfrucht:");
  vor();
  tabelle(kBoden, {{"Bedarf", [](int n) { return zahl(hf(n).bedarfGesamt, 2); }},
           {"= Entzug", [](int n) { return zahl(hf(n).entzug, 2); }},
           {"* Faktor", [&](int n) { return zahl(d.dplBoden[n].gkFaktor, 1); }},
           {"+ Zuschlag", [](int n) { return zahl(hf(n).zuschlag, 0); }},
           {"Rücklieferung", [](int n) { return zahl(hf(n).ruecklieferung, 2); }}});
}

void druckNsBedRl(HWND w) {
  const dplTyp& d = planung.dpl;
  vor();
  bei(0, "Nährstoffbedarf der Fruchtfolge:");
  vor();
  // One table for each crop of the rotation, with its name on a row of its own above it.
  for (int i = 0; i < d.dplAnzFa; ++i) {
    const dplFruchtTyp& f = d.dplFrucht[i];
    bei(0, fruchtName(f.dplFaKey));
    vor();
    tabelle(kBoden, {{"Bedarf", [&](int n) { return zahl(f.dplNsEntzug[n].bedarfGesamt, 2); }},
             {"Rückl.", [&](int n) { return zahl(f.dplNsEntzug[n].ruecklieferung, 2); }}});
  }
}

void druckDuengungsEmpfehlung(HWND w, int lang) {
  const planungKontextTyp& k = planung;
  const dplTyp& d = k.dpl;
  const int h = d.dplNrHf;
  vor();
  bei(0, "Düngungsempfehlung:");
  vor();
  bei(0, "[kg/ha]");
  vor();
  // The need of the crops after the main crop, read from the entry that follows it. It is 0 for
  // the nutrient at index 0 and when no crop follows.
  auto zusatz = [&](int n) -> float {
    if (n == 0 || h + 1 >= d.dplAnzFa) return 0;
    return d.dplFrucht[h + 1].dplNsEntzug[n].bedarfSumme;
  };
  auto zwischen = [&](int n) -> float {
    if (n == 0 || h + 1 >= d.dplAnzFa) return 0;
    // What the main crop returns is set against that need but never turns it negative: 60 less 45
    // leaves 15, while 30 less 45 gives 0.
    return std::max(0.0f, zusatz(n) - hf(n).ruecklieferung);
  };
  std::vector<std::pair<std::string, std::function<std::string(int)>>> z;
  // The long form puts the steps in front of the result, with the sign of each step in its label.
  if (lang) {
    z = {{"  Zusätzlicher Bedarf der Nachfrüchte", [&](int n) { return zahl(zusatz(n), 2); }},
         {"- Rücklieferung der Hauptfrucht", [&](int n) { return zahl(hf(n).ruecklieferung, 2); }},
         {"= Zwischensumme (korrigiert)", [&](int n) { return zahl(zwischen(n), 2); }},
         {"+ Bedarf der Hauptfrucht", [&](int n) { return zahl(hf(n).bedarfGesamt, 2); }},
         {"- Rücklieferung der Vorfrüchte", [&](int n) {
            return h > 0 ? zahl(d.dplFrucht[h - 1].dplNsEntzug[n].ruecklieferungInclVf, 2)
                         : std::string("0.00");
          }},
         {"- Organische Düngung", [&](int n) { return zahl(d.dplBoden[n].gkNsAusWd, 2); }}};
  }
  // Added in both forms, so the short printout consists of this row alone.
  z.push_back({"Düngungsempfehlung", [](int n) { return zahl(hf(n).bedarfSummeKorrigiert, 2); }});
  tabelle(kHerleitung, z);
  if (k.nEmpfehlungDa) {
    vor();
    bei(0, "Stickstoff [kg/ha]:");
    // Entries 1 to 4 are printed and entry 0 is not; one without a name takes no row.
    for (int i = 1; i <= 4; ++i) {
      const std::string name = feldText(k.nEmpfehlung[i].name);
      if (name.empty()) continue;
      vor();
      bei(2, name);
      bei(kKopfBreite, rechts(std::to_string(k.nEmpfehlung[i].wert), 6));
    }
    vor();
  }
  // The lime figures need both a soil key and a pH value.
  if (d.baKey[0] != '\0' && d.baPh > 0) {
    vor();
    bei(0, "Kalkdüngung");
    const std::pair<const char*, std::string> kalk[] = {
        {"pH-Wert (ist):", zahl(d.baPh, 1)},
        {"pH-Wert (Soll):", zahl(d.baPhZiel, 1)},
        {"Aufkalkung:", zahl(d.baCaBedarf, 0) + " dt CaO 100%"},
        {"Erhaltungskalkung pro Jahr:", zahl(d.baCaErhalt, 0) + " dt CaO 100%"},
        {"Höchstgabe pro Jahr:", zahl(d.baCaMax, 0) + " dt CaO 100%"}};
    for (const auto& [kopf, wert] : kalk) {
      vor();
      bei(0, kopf);
      bei(kKopfBreite, wert);
    }
  }
}

}  // namespace

void druckNeueSeite(HWND) { druckNeueSeiteIntern(); }

void druckDpErg(HWND w, int lang) {
  const planungKontextTyp& k = planung;
  druckRaender(k.ersteZeile, k.ersteSpalte, k.letzteSpalte);
  initDrucker(w);
  // Nothing has been started without a printer context, so there is nothing to end; once it
  // exists, both ways out go through beendenDruck.
  if (hDc_Drucker == 0) return;
  if (!druckSeiteAnf(w, "rx_dpErg")) {
    beendenDruck(w);
    return;
  }
  dplErgKopf(w);
  doppelLinie(w);
  vor();
  druckFf(w);
  blockAnfang();
  druckBodenuntersuchung(w, lang);
  // The two tables of nutrient needs belong to the long form. Each block checks its room on the
  // page first, so that it does not begin near the bottom.
  if (lang) {
    blockAnfang();
    druckNsBedHf(w);
    blockAnfang();
    druckNsBedRl(w);
  }
  blockAnfang();
  druckDuengungsEmpfehlung(w, lang);
  druckSeiteEnde(w);
  beendenDruck(w);
}
