// The plan of one field and its nutrient demand: the planning record (soil
// and lime, the crop rotation around the crop to fertilise, the farm
// manure, and per crop and nutrient the withdrawal, return, demand and the
// demand summed over the rotation), the supply classes, and the
// calculation. The calculation is a plain function of the plan's input and
// the master-data lookups; the dialog only reads its controls into the
// input.
#pragma once
#include "plandata/records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

inline constexpr int DPL_FRUCHT_MAX = 20;  // rows of the record
inline constexpr int DPL_FF_MAX = 19;      // rotation rows taken
inline constexpr int DPL_NS_MAX = 20;
inline constexpr int DPL_WD_MAX = 5;       // rows of the record
inline constexpr int DPL_WD_PLAN = 4;      // manure rows the demand takes

#pragma pack(push, 1)

struct dplNsEntzugTyp {
  float bedarf0;     // uptake per unit of yield
  float gehalt1;     // content of yield 1 per unit
  float gehalt2;     // content of yield 2 per unit
  float ausnutzung0, ausnutzung1, ausnutzung2;
  float zuschlag;    // supplement of the supply class (main crops)
  float entzug;
  float ruecklieferung;
  float ruecklieferungInclVf;
  float bedarfGesamt;
  float bedarfSumme;
  float bedarfSummeKorrigiert;  // the amount to apply
  float entzugSumme, entzugSummeKorrigiert, bilanz, bilanzSumme;  // not computed
};

struct dplFruchtTyp {
  char dplFaKey[11];
  std::int16_t dplFaErtrag;
  std::int16_t dplFaAbgefahren1;  // 1: yield 1 harvested and removed
  std::int16_t dplFaAbgefahren2;  // 1: straw or leaves removed
  std::int16_t dplFfNr;           // rotation position 1 to 14
  std::int16_t dplFaHaupt;        // 1 main crop, 0 catch crop
  dplNsEntzugTyp dplNsEntzug[DPL_NS_MAX];
};

struct dplBodenTyp {
  char gkNS[11];
  float gkGehalt;
  float gkStufe;
  float gkFaktor;
  float gkZuschlag;
  float gkNsAusWd;  // credit of the farm manure, kg per ha
};

struct dplWdTyp {
  char wdKey[11];
  float wdMenge;  // cbm per ha
  float wdTs;     // dry matter applied, percent
  char wdMon[11]; // "Jan." to "Dez."
  std::int16_t wdMonI;
};

struct dplTyp {
  std::int16_t dplNrHf, dplAnzFa, dplAnzWd, dplAnzNs, kFix, baNMin;
  float baPh, baPhAc, baPhZiel, baCaMax, baCaErhalt, baCaBedarf;
  char baKey[11];
  char nutz;  // 'A' arable, 'G' grassland
  dplFruchtTyp dplFrucht[DPL_FRUCHT_MAX];
  dplBodenTyp dplBoden[DPL_NS_MAX];
  dplWdTyp dplWd[DPL_WD_MAX];
};

#pragma pack(pop)

static_assert(sizeof(dplNsEntzugTyp) == 68 && sizeof(dplFruchtTyp) == 1381 &&
              sizeof(dplBodenTyp) == 31 && sizeof(dplWdTyp) == 32 && sizeof(dplTyp) == 28448 &&
              offsetof(dplTyp, dplFrucht) == 48);

// ---- supply classes ----
inline constexpr const char* kVersorgungsstufen[5] = {"niedrig", "mittel", "hoch", "sehr hoch",
                                                      "extrem hoch"};
// The number of a class word, -1 for another text.
int nrFuerVersorgungsstufe(const std::string& wort);
// The word of 0 to 4; empty otherwise.
std::string versorgungsstufeFuer(int nr);

// The row of a planning nutrient: the row with that name, else the first
// empty row (which takes the name); -1 when all rows hold others.
int sucheDplNrNs(dplTyp& dpl, const char* name);

// ---- the input, as the planning dialog holds it ----
struct planNsZeileTyp {
  std::string ns, stufe;  // further nutrient and its class word
  bool operator==(const planNsZeileTyp&) const = default;
};
struct planFfZeileTyp {
  std::string position;  // " 1 VF (-3)" ... "14 ZF (+3)"
  std::string frucht;    // crop name
  std::string ertrag;
  std::string geerntet1, geerntet2;  // "ja" / "nein"
  bool operator==(const planFfZeileTyp&) const = default;
};
struct planWdZeileTyp {
  std::string name, menge, ts, monat;
  bool operator==(const planWdZeileTyp&) const = default;
};
struct planEingabeTyp {
  std::string boden;  // soil-type key
  bool gruenland = false;
  std::string ph;
  std::string p2o5, k2o, mgo;  // content or class word
  std::vector<planNsZeileTyp> naehrstoffe;
  std::vector<planFfZeileTyp> fruchtfolge;  // in position order
  std::vector<planWdZeileTyp> wd;           // in name order
  // Settings: heaviness of a missing soil type (<0 light, 0 medium, >0
  // heavy) and the class without a soil analysis.
  double bodentypStandard = 0;
  double versorgungsstufeStandard = 0;
  bool operator==(const planEingabeTyp&) const = default;
};

struct kalkErgebnisTyp {
  float maximum = 0, erhaltung = 0, bedarf = 0, zielPh = 0;
};

// The master data the calculation reads. A lookup that finds nothing
// answers nullopt (or an empty key); `melden` shows a box.
struct planQuellenTyp {
  std::function<std::optional<baRecordTyp>(const std::string& key)> boden;
  std::function<std::optional<gkRecordTyp>(char nutzung, char bodTyp, const std::string& ns)>
      gehaltsklasse;
  std::function<std::string(const std::string& name)> fruchtKey;
  // The crop's data or its nearest group's.
  std::function<std::optional<faRecordTyp>(const std::string& key)> fruchtDaten;
  std::function<std::optional<wdRecordTyp>(const std::string& name)> duenger;
  std::function<kalkErgebnisTyp(const std::string& boden, float ph, char nutzung)> kalk;
  std::function<void(const std::string& text)> melden;
};

// A number typed by a user: leading blanks, a sign, digits with a decimal
// point or comma; what follows is ignored, and a text that does not begin
// with a number reads as 0.
double zahlAusText(const std::string& text);

// A typed number checked in full: blanks around it, a sign, digits with at
// most one decimal point or comma. An empty text is 0. Nothing when the
// text is not such a number or lies outside [min, max].
enum class zahlPruefungTyp { gut, keineZahl, ausserhalb };
zahlPruefungTyp zahlPruefen(const std::string& text, double min, double max, double* wert);

// The plan: clears the record and computes every step.
dplTyp planBerechnen(const planEingabeTyp& e, const planQuellenTyp& q);

#pragma GCC visibility pop
