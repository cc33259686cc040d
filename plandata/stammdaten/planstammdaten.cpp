// Sample planning master data, written through the catalogue.
#include "plandata/stammdaten/planstammdaten.h"

#include "db/beispiel_datei.h"
#include "db/qv_db.h"
#include "plandata/records.h"
#include "tool/feldtext.h"
#include "tool/qv_tool.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace qvPlanStammdaten {
namespace {

// ---- crops ----

struct Name {
  const char* key;
  const char* name;
  // Empty for the group entries such as Getreide. Crops may share one, as the three potato entries
  // share KA.
  const char* lkp;
};
const Name kNamen[] = {
    {kWinterweizen, "Winterweizen", "WW"},     {kWintergerste, "Wintergerste", "WG"},
    {kSommergerste, "Sommergerste", "SG"},     {kWinterraps, "Winterraps", "WR"},
    {kZuckerrueben, "Zuckerrüben", "ZR"},      {kSilomais, "Silomais", "SM"},
    {kKoernermais, "Körnermais", "KM"},        {kKartoffeln, "Kartoffeln", "KA"},
    {kSpeisekartoffeln, "Speisekartoffeln", "KA"}, {kStaerkekartoffeln, "Stärkekartoffeln", "KA"},
    {kFuttererbsen, "Futtererbsen", "FE"},     {kGelbsenf, "Gelbsenf (Zwischenfrucht)", "ZW"},
    {kGruenland, "Grünland (Mähweide)", "GL"}, {kGetreide, "Getreide", ""},
    {kLeguminosen, "Leguminosen", ""},         {kHackfruechte, "Hackfrüchte", ""},
    // The crops of the analysis report's recommendation block.
    {kWeizen, "Weizen", "WW"},                 {kRaps, "Raps", "WR"},
    {kWiese3, "Wiese (3 Schnitte)", "GL"},
};

// Edges of the hierarchy: group above, crop below.
const fhRecordTyp kKanten[] = {
    {"GETR", "WW"}, {"GETR", "WG"}, {"GETR", "SG"}, {"GETR", "KM"}, {"LEG", "FE"},
    {"HACK", "ZR"}, {"HACK", "KA"}, {"KA", "KASP"}, {"KA", "KAST"},
};

struct Naehr {
  float haupt;  // content per unit of main product
  // Counted per unit of by-product, not of yield; entzug multiplies it by kornStroh to relate it
  // to the main product.
  float neben;  // content per unit of by-product
};
struct Frucht {
  // The manure, supplement and previous-crop tables name their crops by the same text, so a key
  // changed here must be changed there too.
  const char* key;
  // fruchtar compares this text: Ackerbau and Futterbau rows also get a sulphur entry, which a
  // changed spelling would drop.
  const char* gruppe;
  const char* einh;
  std::int16_t ertrag;
  // 0 where no by-product is counted, as for SM and GL; the by-product contents then drop out of
  // the uptake.
  float kornStroh;  // by-product per unit of main product (straw, leaves, haulm)
  Naehr n, p, k, mg;
  std::int16_t abfuhr, gruen, acker, zwf;
  // Field crops use the Hf pair, the catch crop GS the Zf pair, and the grassland rows neither; an
  // unused date is 0.
  std::uint16_t saatHf, ernteHf, saatZf, ernteZf;  // day + 32 month
  float wdNMax;
  char puv;
};
// A day is always below 32, so day and month can't run into each other, and a later date in the
// year gives a larger number: 5 October is 5 + 320 = 325, 15 November is 15 + 352 = 367. There is
// no year in it, so the harvest of winter wheat (5 August, 261) has a smaller number than its
// sowing (325).
constexpr std::uint16_t tm(int tag, int monat) { return static_cast<std::uint16_t>(tag + 32 * monat); }
// Contents in kg per dt of fresh matter (grassland: per dt of dry matter),
// after the usual German tables for average qualities. Sugar beet and rape
// are harvested; their leaves and straw stay on the field unless removed.
const Frucht kFruechte[] = {
    {"WW", "Ackerbau", "dt", 80, 0.8f, {1.81f, 0.50f}, {0.80f, 0.30f},
     {0.60f, 1.40f}, {0.20f, 0.20f}, 1, 0, 1, 0, tm(5, 10), tm(5, 8), 0, 0, 0.6f, 0},
    {"WG", "Ackerbau", "dt", 75, 0.7f, {1.65f, 0.50f}, {0.80f, 0.30f},
     {0.60f, 1.70f}, {0.20f, 0.20f}, 1, 0, 1, 0, tm(20, 9), tm(10, 7), 0, 0, 0.6f, 0},
    {"SG", "Ackerbau", "dt", 55, 0.8f, {1.40f, 0.50f}, {0.80f, 0.30f},
     {0.60f, 1.40f}, {0.20f, 0.20f}, 1, 0, 1, 0, tm(25, 3), tm(1, 8), 0, 0, 0.6f, 0},
    {"WR", "Ackerbau", "dt", 40, 1.7f, {3.35f, 0.70f}, {1.80f, 0.40f},
     {1.00f, 2.50f}, {0.50f, 0.30f}, 1, 0, 1, 0, tm(25, 8), tm(20, 7), 0, 0, 0.5f, 0},
    {"ZR", "Ackerbau", "dt", 650, 0.7f, {0.18f, 0.40f}, {0.10f, 0.11f},
     {0.25f, 0.60f}, {0.08f, 0.12f}, 1, 0, 1, 0, tm(1, 4), tm(15, 10), 0, 0, 0.7f, 0},
    {"SM", "Futterbau", "dt", 450, 0.0f, {0.38f, 0.0f}, {0.16f, 0.0f},
     {0.45f, 0.0f}, {0.08f, 0.0f}, 1, 0, 1, 0, tm(25, 4), tm(20, 9), 0, 0, 0.8f, 0},
    {"KM", "Ackerbau", "dt", 95, 1.0f, {1.38f, 0.90f}, {0.80f, 0.20f},
     {0.50f, 2.00f}, {0.20f, 0.35f}, 1, 0, 1, 0, tm(25, 4), tm(15, 10), 0, 0, 0.8f, 0},
    {"KA", "Ackerbau", "dt", 400, 0.2f, {0.35f, 0.20f}, {0.14f, 0.04f},
     {0.60f, 0.50f}, {0.04f, 0.10f}, 1, 0, 1, 0, tm(15, 4), tm(15, 9), 0, 0, 0.5f, 1},
    {"FE", "Ackerbau", "dt", 40, 1.0f, {3.60f, 1.50f}, {1.10f, 0.30f},
     {1.40f, 2.40f}, {0.20f, 0.30f}, 1, 0, 1, 0, tm(25, 3), tm(1, 8), 0, 0, 0.0f, 0},
    {"GS", "Zwischenf.", "dt", 200, 0.0f, {0.40f, 0.0f}, {0.12f, 0.0f},
     {0.50f, 0.0f}, {0.05f, 0.0f}, 0, 0, 0, 1, 0, 0, tm(10, 8), tm(15, 11), 0.5f, 0},
    {"GL", "Grünland", "dt", 90, 0.0f, {2.50f, 0.0f}, {0.80f, 0.0f},
     {2.80f, 0.0f}, {0.40f, 0.0f}, 1, 1, 0, 0, 0, 0, 0, 0, 0.7f, 0},
    // The analysis report's crops: wheat, rape and a meadow of three cuts
    // (dry matter), with the contents of winter wheat, winter rape and
    // grassland.
    {"W", "Ackerbau", "dt", 70, 0.8f, {1.81f, 0.50f}, {0.80f, 0.30f},
     {0.60f, 1.40f}, {0.20f, 0.20f}, 1, 0, 1, 0, tm(5, 10), tm(5, 8), 0, 0, 0.6f, 0},
    {"RW", "Ackerbau", "dt", 35, 1.7f, {3.35f, 0.70f}, {1.80f, 0.40f},
     {1.00f, 2.50f}, {0.50f, 0.30f}, 1, 0, 1, 0, tm(25, 8), tm(20, 7), 0, 0, 0.5f, 0},
    {"WIESE3", "Grünland", "dt", 90, 0.0f, {2.50f, 0.0f}, {0.80f, 0.0f},
     {2.80f, 0.0f}, {0.40f, 0.0f}, 1, 1, 0, 0, 0, 0, 0, 0, 0.7f, 0},
};

// ---- soils ----

struct Boden {
  // Also the first column of kKalk, which has four rows for each of the five soils.
  const char* key;
  const char* name;
  const char* typ;
  std::int16_t nr;
  // Three values each, lowest, middle and highest, in the order in which bodart copies them. The
  // middle grain sizes of a soil add up to 100, for sL 21 + 28 + 51.
  std::int16_t ton[3], schluff[3], sand[3], gpv[3], fk[3], nfk[3], lk[3];
  float phA, phG, cMaxA, cMaxG, cErhA, cErhG;
  std::int16_t nMin;
};
// Grain sizes in percent by mass, pore volumes and capacities in percent by
// volume; lime in dt CaO per ha; mineralisation in kg N per ha and year.
const Boden kBoeden[] = {
    {"S", "Sand", "leicht", 1, {0, 3, 5}, {0, 5, 10}, {85, 92, 100}, {38, 41, 44}, {8, 12, 16},
     {6, 9, 12}, {22, 29, 36}, 5.6f, 5.0f, 15.0f, 10.0f, 6.0f, 4.0f, 20},
    {"lS", "lehmiger Sand", "leicht", 2, {5, 9, 17}, {10, 20, 30}, {55, 71, 85}, {38, 42, 46},
     {16, 22, 28}, {12, 16, 20}, {14, 20, 26}, 6.0f, 5.3f, 20.0f, 12.0f, 8.0f, 5.0f, 30},
    {"sL", "sandiger Lehm", "mittel", 3, {17, 21, 25}, {15, 28, 40}, {40, 51, 65}, {40, 43, 46},
     {26, 30, 34}, {16, 19, 22}, {10, 13, 16}, 6.5f, 5.5f, 30.0f, 15.0f, 12.0f, 6.0f, 40},
    {"L", "Lehm", "mittel", 4, {25, 30, 35}, {30, 40, 50}, {15, 30, 45}, {42, 45, 48},
     {32, 36, 40}, {17, 20, 23}, {8, 10, 12}, 6.8f, 5.8f, 40.0f, 20.0f, 15.0f, 7.0f, 45},
    {"T", "Ton", "schwer", 5, {45, 55, 65}, {15, 30, 45}, {0, 15, 30}, {45, 50, 55}, {38, 43, 48},
     {14, 17, 20}, {5, 7, 9}, 7.0f, 6.0f, 50.0f, 25.0f, 17.0f, 8.0f, 50},
};

// Lime need rows: soil, upper pH bound, grassland, arable (dt CaO per ha).
const cbRecordTyp kKalk[] = {
    {"S", 4.5f, 25, 40}, {"S", 5.0f, 15, 28}, {"S", 5.4f, 8, 17},  {"S", 5.7f, 0, 6},
    {"lS", 4.8f, 30, 50}, {"lS", 5.3f, 18, 33}, {"lS", 5.8f, 8, 19}, {"lS", 6.1f, 0, 8},
    {"sL", 5.0f, 35, 65}, {"sL", 5.6f, 20, 42}, {"sL", 6.2f, 10, 22}, {"sL", 6.6f, 0, 10},
    {"L", 5.2f, 40, 80},  {"L", 5.8f, 25, 52},  {"L", 6.4f, 12, 28},  {"L", 6.9f, 0, 12},
    {"T", 5.4f, 45, 95},  {"T", 6.0f, 30, 62},  {"T", 6.6f, 15, 34},  {"T", 7.1f, 0, 14},
};

// Content classes (mg per 100 g soil, CAL / CaCl2): bounds of the classes
// NIEDRIG to SEHR HOCH, factors and supplements of the five classes.
struct Klasse {
  // Use, soil type and nutrient together pick out one row. The 'A' rows cover P2O5, K2O and MgO,
  // the 'G' rows only P2O5 and K2O.
  char nutzung;
  char bodTyp;
  const char* ns;
  // Four ascending bounds part the scale into five classes, and faktor and zuschlag have one entry
  // for each class. With the bounds 9, 17, 24, 40 a value of 20 lies between the second and the
  // third and so in the third class: factor 1.0, supplement 0.
  float grenze[4];
  float faktor[5];
  float zuschlag[5];
};
// The five factors are the same in every row; the rows differ in bounds and supplements, and only
// the two lowest classes get a supplement.
const Klasse kKlassen[] = {
    {'A', 'L', "P2O5", {9, 17, 24, 40}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {30, 15, 0, 0, 0}},
    {'A', 'M', "P2O5", {9, 17, 24, 40}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {40, 20, 0, 0, 0}},
    {'A', 'S', "P2O5", {9, 17, 24, 40}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {50, 25, 0, 0, 0}},
    {'A', 'L', "K2O", {7, 12, 20, 30}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {40, 20, 0, 0, 0}},
    {'A', 'M', "K2O", {10, 16, 25, 35}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {60, 30, 0, 0, 0}},
    {'A', 'S', "K2O", {13, 20, 30, 40}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {80, 40, 0, 0, 0}},
    {'A', 'L', "MgO", {3, 5, 7, 12}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {20, 10, 0, 0, 0}},
    {'A', 'M', "MgO", {4, 6, 9, 15}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {30, 15, 0, 0, 0}},
    {'A', 'S', "MgO", {5, 8, 12, 18}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {40, 20, 0, 0, 0}},
    {'G', 'L', "P2O5", {7, 14, 22, 35}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {20, 10, 0, 0, 0}},
    {'G', 'M', "P2O5", {7, 14, 22, 35}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {30, 15, 0, 0, 0}},
    {'G', 'S', "P2O5", {7, 14, 22, 35}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {30, 15, 0, 0, 0}},
    {'G', 'L', "K2O", {8, 14, 22, 32}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {40, 20, 0, 0, 0}},
    {'G', 'M', "K2O", {10, 17, 26, 36}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {50, 25, 0, 0, 0}},
    {'G', 'S', "K2O", {12, 20, 30, 40}, {1.5f, 1.2f, 1.0f, 0.5f, 0}, {60, 30, 0, 0, 0}},
};

// ---- farm manures ----

struct Wd {
  // kWirkungen refers to the manures by this text.
  const char* abk;
  const char* name;
  float ts;
  // Each pair is a content and its utilisation factor, the same two floats that the manure dialog
  // edits side by side.
  wdNsTyp n, nh4, p, k, mg, c;
  // An initializer_list only refers to its elements. That works here because the table stands at
  // namespace scope, where the arrays behind the lists live as long as the table itself.
  std::initializer_list<wdNsZTyp> weitere;
  std::int16_t gabe;
  char lkp;
  float preis, transport;
  std::int16_t mindest;
};
// Contents in kg per t or cubic metre at the reference dry matter;
// utilisation as a factor of the content (mineral fertiliser equivalent).
const Wd kWd[] = {
    {"GuBu", "Rindergülle", 8.0f, {4.0f, 0.50f}, {2.0f, 1.0f}, {1.7f, 1.0f}, {5.0f, 1.0f},
     {1.0f, 1.0f}, {2.0f, 1.0f}, {{"S", 0.4f, 1.0f}}, 25, '1', 4.0f, 0.15f, 10},
    {"GuSw", "Schweinegülle", 5.0f, {5.5f, 0.60f}, {3.6f, 1.0f}, {3.0f, 1.0f}, {3.2f, 1.0f},
     {1.2f, 1.0f}, {2.5f, 1.0f}, {}, 20, '2', 3.0f, 0.15f, 10},
    {"MiRi", "Stallmist (Rind)", 25.0f, {5.5f, 0.30f}, {0.8f, 1.0f}, {3.0f, 1.0f}, {7.0f, 1.0f},
     {1.5f, 1.0f}, {4.0f, 1.0f}, {{"S", 0.6f, 1.0f}}, 30, '3', 8.0f, 0.30f, 15},
    {"GaRe", "Gärrest (Biogas)", 7.0f, {5.0f, 0.60f}, {3.0f, 1.0f}, {2.0f, 1.0f}, {5.5f, 1.0f},
     {0.8f, 1.0f}, {2.0f, 1.0f}, {}, 25, '7', 2.0f, 0.15f, 10},
    {"JaRi", "Rinderjauche", 2.0f, {2.5f, 0.70f}, {2.0f, 1.0f}, {0.2f, 1.0f}, {6.0f, 1.0f},
     {0.3f, 1.0f}, {0.5f, 1.0f}, {}, 20, '5', 1.5f, 0.15f, 10},
};

// Manure nitrogen: utilisation in percent for the first and second dose,
// applied before and after the N-min sampling, month by month.
struct Monat {
  // vor is before the sampling and nach after it; 1 and 2 are the doses. nwidu scales these four
  // by the factor of the manure.
  float vor1, vor2, nach1, nach2;
  // Copied as it is, without the factor that the percentages get.
  std::int16_t max;
};
using Jahr = Monat[12];
// Winter cereals and rape: autumn manure counts little, spring manure
// before the sampling is partly in the N-min already.
const Jahr kWinterung = {
    {10, 10, 30, 20, 0},  {20, 15, 40, 20, 25}, {30, 15, 50, 20, 25}, {30, 15, 50, 20, 25},
    {0, 20, 0, 40, 20},   {0, 10, 0, 30, 15},   {0, 0, 0, 0, 0},      {10, 0, 10, 0, 20},
    {10, 0, 10, 0, 20},   {5, 0, 5, 0, 0},      {0, 0, 0, 0, 0},      {0, 0, 0, 0, 0},
};
// Spring-sown row crops: spring manure is mostly available to the first dose.
const Jahr kSommerung = {
    {10, 0, 20, 0, 0},    {20, 0, 40, 0, 25}, {40, 0, 60, 0, 30}, {50, 0, 60, 0, 30},
    {40, 0, 50, 0, 25},   {0, 0, 30, 0, 20},  {0, 0, 0, 0, 0},    {10, 0, 10, 0, 20},
    {10, 0, 10, 0, 20},   {5, 0, 5, 0, 0},    {0, 0, 0, 0, 0},    {0, 0, 0, 0, 0},
};
struct Wirkung {
  const char* frucht;
  const char* wd;
  // Points to a shared year table, so a change in kWinterung or kSommerung reaches all the pairs
  // of crop and manure that use it.
  const Jahr* jahr;
  float faktor;  // solid manure acts slower
};
const Wirkung kWirkungen[] = {
    {"WW", "GuBu", &kWinterung, 1.0f}, {"WW", "GuSw", &kWinterung, 1.1f},
    {"WW", "MiRi", &kWinterung, 0.5f}, {"WW", "GaRe", &kWinterung, 1.1f},
    {"WG", "GuBu", &kWinterung, 1.0f}, {"WG", "GuSw", &kWinterung, 1.1f},
    {"WR", "GuBu", &kWinterung, 1.0f}, {"WR", "GuSw", &kWinterung, 1.1f},
    {"ZR", "GuBu", &kSommerung, 1.0f}, {"ZR", "MiRi", &kSommerung, 0.5f},
    {"SM", "GuBu", &kSommerung, 1.0f}, {"SM", "GuSw", &kSommerung, 1.1f},
    {"SM", "MiRi", &kSommerung, 0.5f}, {"SM", "GaRe", &kSommerung, 1.1f},
    {"KA", "MiRi", &kSommerung, 0.5f}, {"KA", "GuBu", &kSommerung, 1.0f},
};

// ---- nitrogen tables ----

struct Soll {
  const char* frucht;
  // Three pairs in the order target, least, highest. For WW the targets are 130 and 50, the least
  // doses 40 and 30, the highest 90 and 70.
  nsoSollTyp alle;          // all regions, varieties and soils
  nsoSollTyp schwer;        // the "besondere" soils, zero when none
};
// kg N per ha: the target (N-min included), least and highest dose.
const Soll kSoll[] = {
    {"WW", {{130, 50}, {40, 30}, {90, 70}}, {{140, 50}, {50, 30}, {100, 70}}},
    {"WG", {{120, 40}, {30, 20}, {80, 60}}, {}},
    {"SG", {{110, 0}, {30, 0}, {80, 0}}, {}},
    {"WR", {{160, 60}, {60, 30}, {110, 80}}, {}},
    {"ZR", {{160, 0}, {60, 0}, {120, 0}}, {}},
    {"SM", {{180, 0}, {60, 0}, {140, 0}}, {}},
    {"KM", {{180, 0}, {60, 0}, {140, 0}}, {}},
    {"KA", {{180, 0}, {60, 0}, {140, 0}}, {}},
    {"KASP", {{170, 0}, {60, 0}, {130, 0}}, {}},
    {"KAST", {{190, 0}, {60, 0}, {150, 0}}, {}},
};

// Supplements by yield level and conditions, first and second dose.
struct Zuschlag {
  const char* frucht;
  // Lowest level first, each with its yield and two supplements. The middle level has no
  // supplement and equals the yield of the crop in kFruechte, 80 for WW and 650 for ZR, so a new
  // yield there calls for new levels here.
  nzsWertTyp ertrag[3];
};
const Zuschlag kZuschlaege[] = {
    {"WW", {{60, {-20, -10}}, {80, {0, 0}}, {100, {20, 10}}}},
    {"WG", {{55, {-20, -10}}, {75, {0, 0}}, {95, {20, 10}}}},
    {"WR", {{30, {-20, -10}}, {40, {0, 0}}, {50, {20, 10}}}},
    {"ZR", {{500, {-20, 0}}, {650, {0, 0}}, {800, {20, 0}}}},
    {"SM", {{350, {-20, 0}}, {450, {0, 0}}, {550, {20, 0}}}},
    {"KA", {{300, {-20, 0}}, {400, {0, 0}}, {500, {20, 0}}}},
};

// Previous-crop supplements: groups of previous crops per crop.
struct Vorfrucht {
  const char* frucht;
  // Keep to 4 characters, the limit that the previous-crop dialog sets on its group field.
  const char* gruppe;
  // Each entry becomes a record of its own. Within one crop a previous crop may stand in one group
  // only, the rule that the dialog checks before it saves.
  std::initializer_list<const char*> vorfruechte;
  std::int16_t ob[2], mb[2];
};
const Vorfrucht kVorfruechte[] = {
    {"WW", "Getr", {"WW", "WG", "SG"}, {20, 0}, {10, 0}},
    {"WW", "Raps", {"WR"}, {-20, 0}, {-10, 0}},
    {"WW", "Leg", {"FE"}, {-30, -10}, {-20, -10}},
    {"WW", "Hack", {"ZR", "KA"}, {-10, 0}, {0, 0}},
    {"WG", "Getr", {"WW", "WG"}, {20, 0}, {10, 0}},
    {"WR", "Getr", {"WW", "WG"}, {10, 0}, {0, 0}},
    {"ZR", "Getr", {"WW", "WG", "SG"}, {10, 0}, {0, 0}},
    {"ZR", "Zwf", {"GS"}, {-20, 0}, {-20, 0}},
    {"SM", "Getr", {"WW", "WG"}, {10, 0}, {0, 0}},
};

// Split of the demand B1 into doses.
struct Aufteilung {
  const char* frucht;
  // The rows go up by their first number, the upper bound of the demand: for WW a demand of 120
  // belongs to the row with 160.
  std::initializer_list<nbeAufteilungTyp> zeilen;
  // Empty for crops without such rows; that part of the record then stays zero.
  std::initializer_list<nbeG3Typ> spaet;
  // Names of the times of the doses. The text is empty where a dose is not used, as g1b for the
  // single first dose of WR.
  const char *g1a, *g1b, *g2, *g3;
};
const Aufteilung kAufteilungen[] = {
    {"WW",
     {{80, 0, 0, 1.0f, 0, 0, 0, 0, 0, 0},
      {160, 0, 0, 0.6f, 0, 0.5f, 0, 0, 0.4f, 0},
      // Above 160: the first dose at its highest, the rest with the second.
      {300, 1.0f, 0, 0, 0, 0.5f, -1.0f, 0, 1.0f, 0}},
     {{70, 0}, {90, 30}, {120, 40}},
     "Vegetationsbeginn", "Bestockung", "Schossen", "Ährenschieben"},
    {"WG",
     {{80, 0, 0, 1.0f, 0, 0, 0, 0, 0, 0}, {250, 0, 0, 0.6f, 0, 0.5f, 0, 0, 0.4f, 0}},
     {{80, 0}, {100, 20}},
     "Vegetationsbeginn", "Bestockung", "Schossen", "Grannenspitzen"},
    // One first dose in full (share 1), the rest as the second dose.
    {"WR",
     {{100, 0, 0, 1.0f, 0, 1.0f, 0, 0, 0, 0}, {300, 0, 0, 0.6f, 0, 1.0f, 0, 0, 0.4f, 0}},
     {},
     "Vegetationsbeginn", "", "Streckungswachstum", ""},
    {"ZR", {{300, 0, 0, 1.0f, 0, 1.0f, 0, 0, 0, 0}}, {}, "zur Saat", "", "", ""},
    {"SM", {{120, 0, 0, 1.0f, 0, 1.0f, 0, 0, 0, 0}, {300, 0, 0, 0.7f, 0, 1.0f, 0, 0, 0.3f, 0}},
     {}, "zur Saat", "", "4- bis 6-Blatt", ""},
    {"KA", {{300, 0, 0, 1.0f, 0, 1.0f, 0, 0, 0, 0}}, {}, "zum Legen", "", "", ""},
    {"KM", {{120, 0, 0, 1.0f, 0, 1.0f, 0, 0, 0, 0}, {300, 0, 0, 0.7f, 0, 1.0f, 0, 0, 0.3f, 0}},
     {}, "zur Saat", "", "4- bis 6-Blatt", ""},
    {"SG", {{80, 0, 0, 1.0f, 0, 1.0f, 0, 0, 0, 0}, {300, 0, 0, 0.7f, 0, 1.0f, 0, 0, 0.3f, 0}},
     {}, "zur Saat", "", "Schossen", ""},
};

// ---- writing ----

using Datei = beispielDateiTyp;

void fname(Datei& d) {
  for (const Name& n : kNamen) {
    // A fresh zeroed record for each row, so that nothing of the row before can carry over.
    fnRecordTyp r{};
    textInFeld(r.faKey, n.key);
    textInFeld(r.faName, n.name);
    textInFeld(r.lkpAbk, n.lkp);
    d.einfuegen(r);
  }
}

void fhier(Datei& d) {
  // The rows already have the form of the record and go in as they stand.
  for (const fhRecordTyp& k : kKanten) d.einfuegen(k);
}

// Per unit of main yield: the uptake of main and by-product, the content of
// the main product and that of the by-product it brings.
// Kept to three decimals, as the crop data dialog shows them.
float dreiStellen(double v) { return static_cast<float>(std::round(v * 1000) / 1000); }
faEntzugTyp entzug(const Naehr& n, float kornStroh) {
  // For the nitrogen of WW the by-product brings 0.50 * 0.8 = 0.40, so the result is 2.21 in all,
  // 1.81 in the main product and 0.40 in the by-product. With kornStroh 0 the total equals the
  // main product.
  const double neben = static_cast<double>(n.neben) * kornStroh;
  return faEntzugTyp{dreiStellen(n.haupt + neben), n.haupt, dreiStellen(neben)};
}

void fruchtar(Datei& d) {
  for (const Frucht& f : kFruechte) {
    faRecordTyp r{};
    textInFeld(r.faKey, f.key);
    textInFeld(r.faGruppe, f.gruppe);
    textInFeld(r.faEinh, f.einh);
    r.faErtrag = f.ertrag;
    // The figures from entzug below already contain this ratio, so they are per unit of main
    // product and not per unit of by-product.
    r.faFaktErtragAlt = f.kornStroh;
    r.faN = entzug(f.n, f.kornStroh);
    r.faP = entzug(f.p, f.kornStroh);
    r.faK = entzug(f.k, f.kornStroh);
    r.faMg = entzug(f.mg, f.kornStroh);
    // string_view compares the characters; == on two char pointers would compare addresses. The
    // catch crop and the grassland rows fail both tests and get no sulphur.
    if (f.gruppe == std::string_view("Ackerbau") || f.gruppe == std::string_view("Futterbau")) {
      // Sulphur: about a tenth of the nitrogen uptake.
      textInFeld(r.faZNs[0].enNs, "S");
      // Taken from the nitrogen figures worked out above, so faN must be set first. For WW 2.21
      // gives 0.221, 1.81 gives 0.181 and 0.40 gives 0.040.
      r.faZNs[0].entzug = dreiStellen(r.faN.entzug / 10.0);
      r.faZNs[0].rueckl = dreiStellen(r.faN.rueckl / 10.0);
      r.faZNs[0].entzugAlt = dreiStellen(r.faN.entzugAlt / 10.0);
    }
    r.faAbfuhr1 = f.abfuhr;
    r.faGruen = f.gruen;
    r.faAcker = f.acker;
    r.faZwf = f.zwf;
    r.faAnz = 1;
    r.dateSaatHf = f.saatHf;
    r.dateErnteHf = f.ernteHf;
    r.dateSaatZf = f.saatZf;
    r.dateErnteZf = f.ernteZf;
    r.wdNMax = f.wdNMax;
    r.puvVerboten = f.puv;
    d.einfuegen(r);
  }
}

void bodart(Datei& d) {
  for (const Boden& b : kBoeden) {
    baRecordTyp r{};
    textInFeld(r.baKey, b.key);
    textInFeld(r.baName, b.name);
    textInFeld(r.baTyp, b.typ);
    r.baNr = b.nr;
    r.baTonMin = b.ton[0], r.baTonMid = b.ton[1], r.baTonMax = b.ton[2];
    r.baSchluffMin = b.schluff[0], r.baSchluffMid = b.schluff[1], r.baSchluffMax = b.schluff[2];
    r.baSandMin = b.sand[0], r.baSandMid = b.sand[1], r.baSandMax = b.sand[2];
    r.baGPVMin = b.gpv[0], r.baGPVMid = b.gpv[1], r.baGPVMax = b.gpv[2];
    r.baFKMin = b.fk[0], r.baFKMid = b.fk[1], r.baFKMax = b.fk[2];
    r.baNFKMin = b.nfk[0], r.baNFKMid = b.nfk[1], r.baNFKMax = b.nfk[2];
    r.baLKMin = b.lk[0], r.baLKMid = b.lk[1], r.baLKMax = b.lk[2];
    r.baPhA = b.phA, r.baPhG = b.phG, r.baCMaxA = b.cMaxA, r.baCMaxG = b.cMaxG;
    r.baCErhA = b.cErhA, r.baCErhG = b.cErhG;
    r.baNMin = b.nMin;
    d.einfuegen(r);
  }
}

void cbed(Datei& d) {
  for (const cbRecordTyp& k : kKalk) d.einfuegen(k);
}

void gehkl(Datei& d) {
  for (const Klasse& k : kKlassen) {
    gkRecordTyp r{};
    r.gkNutzung = k.nutzung;
    r.gkBodTyp = k.bodTyp;
    textInFeld(r.gkNS, k.ns);
    // Raw copies in the size of the record's field, so the arrays in Klasse must keep the same
    // length and element type as the record.
    std::memcpy(r.gkAbgrenzung, k.grenze, sizeof r.gkAbgrenzung);
    std::memcpy(r.gkFaktor, k.faktor, sizeof r.gkFaktor);
    std::memcpy(r.gkZuschlag, k.zuschlag, sizeof r.gkZuschlag);
    d.einfuegen(r);
  }
}

void widue(Datei& d) {
  for (const Wd& w : kWd) {
    wdRecordTyp r{};
    textInFeld(r.wdAbk, w.abk);
    textInFeld(r.wdName, w.name);
    r.wdTs = w.ts;
    r.wdN = w.n, r.wdNH4 = w.nh4, r.wdP = w.p, r.wdK = w.k, r.wdMg = w.mg, r.wdC = w.c;
    int i = 0;
    // Fills from slot 0 without gaps, because the manure dialog stops at the first empty name. A
    // list must not be longer than the record has slots; the dialog works with 10.
    for (const wdNsZTyp& z : w.weitere) r.wdZNs[i++] = z;
    r.wdGabe = w.gabe;
    r.wdLkpNr = w.lkp;
    r.wdPreis = w.preis;
    r.transport = w.transport;
    r.mindest = w.mindest;
    d.einfuegen(r);
  }
}

void nwidu(Datei& d) {
  for (const Wirkung& w : kWirkungen) {
    nzwRecordTyp r{};
    textInFeld(r.nzwFaKey, w.frucht);
    textInFeld(r.nzwWdAbk, w.wd);
    for (int m = 0; m < 12; ++m) {
      // jahr points to a whole array of 12 months, so it is dereferenced before the month is
      // picked; w.jahr[m] would step by whole years.
      const Monat& mo = (*w.jahr)[m];
      auto& z = r.nzwWdMonat[m].nzwWdVNProbenahme;
      // The scaled percentages are cut to whole numbers, not rounded: 15 becomes 16 with the
      // factor 1.1 (16.5) and 7 with 0.5 (7.5). z[0] takes the values before the sampling, z[1]
      // those after it.
      z[0].nzwGabe[0] = static_cast<float>(static_cast<int>(mo.vor1 * w.faktor));
      z[0].nzwGabe[1] = static_cast<float>(static_cast<int>(mo.vor2 * w.faktor));
      z[1].nzwGabe[0] = static_cast<float>(static_cast<int>(mo.nach1 * w.faktor));
      z[1].nzwGabe[1] = static_cast<float>(static_cast<int>(mo.nach2 * w.faktor));
      r.nzwWdMax[m] = mo.max;
    }
    d.einfuegen(r);
  }
}

void nsoll(Datei& d) {
  for (const Soll& s : kSoll) {
    nsoRecordTyp r{};
    textInFeld(r.nsoFaKey, s.frucht);
    // Only the first region and the first variety are filled. Soil entry 0 holds the general
    // values and entry 1 the special ones, which stay zero for the crops other than WW.
    r.nsoGeb[0].nsoSor[0].nsoBod[0] = s.alle;
    r.nsoGeb[0].nsoSor[0].nsoBod[1] = s.schwer;
    d.einfuegen(r);
  }
}

void nzusc(Datei& d) {
  for (const Zuschlag& z : kZuschlaege) {
    nzsRecordTyp r{};
    textInFeld(r.nzsFaKey, z.frucht);
    // The dialog offers six yield levels; three are filled here and the others stay zero.
    for (int i = 0; i < 3; ++i) r.nzsErtrag[i] = z.ertrag[i];
    // From here on the values are the same for every crop and don't come from the table; each pair
    // is first and second dose.
    r.nzsBestand[0] = {{10, 10}};   // weak stand
    r.nzsBestand[1] = {{-10, -10}}; // strong stand
    r.nzsZwischenfrucht[0] = {{-20, 0}};
    r.nzsZwischenfrucht[1] = {{-10, 0}};
    r.nzsDirektsaat = {{10, 0}};
    r.nzsBoden[0] = {{-20, -10}};   // humous
    r.nzsBoden[1] = {{-40, -20}};   // peaty
    d.einfuegen(r);
  }
}

void nzuvf(Datei& d) {
  for (const Vorfrucht& v : kVorfruechte) {
    // The doses of the group are repeated in each of its records, as the dialog does when it
    // saves. The row WW / Getr makes three records, and the nine rows together make 17.
    for (const char* vf : v.vorfruechte) {
      nzvRecordTyp r{};
      textInFeld(r.nzvVfFaKey, vf);
      textInFeld(r.nzvFaKey, v.frucht);
      textInFeld(r.nzvGruppe, v.gruppe);
      r.nzvGabeOB[0] = v.ob[0], r.nzvGabeOB[1] = v.ob[1];
      r.nzvGabeMB[0] = v.mb[0], r.nzvGabeMB[1] = v.mb[1];
      d.einfuegen(r);
    }
  }
}

void nbed(Datei& d) {
  for (const Aufteilung& a : kAufteilungen) {
    nbeRecordTyp r{};
    textInFeld(r.nbeFaKey, a.frucht);
    int i = 0;
    // Only the first soil entry is filled. The rows keep the order of the table, so the ascending
    // bounds carry over into the record.
    for (const nbeAufteilungTyp& z : a.zeilen) r.nbeBoden[0].nbeAufteilung[i++] = z;
    // Counts from 0 again, since the late rows go into an array of their own.
    i = 0;
    for (const nbeG3Typ& g : a.spaet) r.nbeG3[i++] = g;
    textInFeld(r.nbeBezG1a, a.g1a);
    textInFeld(r.nbeBezG1b, a.g1b);
    textInFeld(r.nbeBezG2, a.g2);
    textInFeld(r.nbeBezG3, a.g3);
    d.einfuegen(r);
  }
}

// Ties a catalogue code to the function that writes its records. A new table needs a case here
// besides its function; any other code gives nullptr.
beispielFuellenTyp fuellenFuer(std::int16_t code) {
  switch (code) {
    case QVDB_CBED: return cbed;
    case QVDB_FHIER: return fhier;
    case QVDB_FRUCHTAR: return fruchtar;
    case QVDB_FNAME: return fname;
    case QVDB_GEHKL: return gehkl;
    case QVDB_NSOLL: return nsoll;
    case QVDB_RX_NZUSC: return nzusc;
    case QVDB_RX_NZUVF: return nzuvf;
    case QVDB_RX_NWIDU: return nwidu;
    case QVDB_WIDUE: return widue;
    case QVDB_RX_NBED: return nbed;
    case QVDB_BODART: return bodart;
    default: return nullptr;
  }
}


}  // namespace

int bauePlanStammdaten(const char* datPfad) {
  // fuellenFuer is handed over as a callback, so the writers above run only through
  // beispielDatenAnlegen, whose result is returned unchanged.
  return beispielDatenAnlegen(datPfad, QVDB_CBED, QVDB_BODART, fuellenFuer);
}

}  // namespace qvPlanStammdaten
