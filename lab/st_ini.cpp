// The laboratory's settings: readers of both settings files into the
// program's globals, the opens of the texts file, and the two dialogs.
#include "lab/st_ini.h"

#include "db/qv_db.h"
#include "lab/st_cal.h"
#include "lab/terrix.h"
#include "common/records.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <initializer_list>
#include <vector>

// These globals are the working copy of the settings. The einlesen functions first set them to
// their defaults and then overwrite them with the stored records, and the report code reads them
// as doubles. The dialogs work on their controls and the files instead; after "Sichern" the
// globals are read anew, so a change takes effect without a restart.
double seitenLaenge = 0, seitenBreite = 0, ersteZeile = 0, letzteZeile = 0, ersteSpalte = 0,
       letzteSpalte = 0;
double druckQualitaet = 0;
double seitenLaengeQ = 0, seitenBreiteQ = 0, ersteZeileQ = 0, letzteZeileQ = 0, ersteSpalteQ = 0,
       letzteSpalteQ = 0;
double zeileNMinDatum = 0, spalteNMinDatum = 0, zeileNMinAdresse = 0, spalteNMinAdresse = 0;
double zeileNMinInfo = 0, spalteNMinInfo = 0, delta1NMinInfo = 0, delta2NMinInfo = 0;
double zeileNMinDEmpf = 0, spalteNMinDEmpf = 0, delta1NMinDEmpf = 0, delta2NMinDEmpf = 0;
double zeileNMinEmpf = 0, spalteNMinEmpf = 0, delta1NMinEmpf = 0;
double groesseUeber = 0, zeileErg = 0, groesseErg = 0, spalteEmb1 = 0, groesseEmb1 = 0,
       groesseEmb2 = 0;
double zeileAdr = 0, spalteAdr = 0, groesseAdr = 0, spalteErkl = 0, linienVerschiebungSenkr = 0;
double rundungsSchritt = 5;

char bezNh4[ST_NAME_LEN], bezNo3[ST_NAME_LEN], bezP[ST_NAME_LEN], bezK[ST_NAME_LEN],
    bezMg[ST_NAME_LEN], bezMn[ST_NAME_LEN], bezCu[ST_NAME_LEN], bezB[ST_NAME_LEN],
    bezZn[ST_NAME_LEN], bezKFix[ST_NAME_LEN], bezOs[ST_NAME_LEN], bezNges[ST_NAME_LEN],
    bezNa[ST_NAME_LEN], bezFca[ST_NAME_LEN];
double fakNh4, minNh4, maxNh4, fakNo3, minNo3, maxNo3, fakP, minP, maxP, fakK, minK, maxK, fakMg,
    minMg, maxMg, fakMn, minMn, maxMn, fakCu, minCu, maxCu, fakB, minB, maxB, fakZn, minZn, maxZn,
    fakKFix, minKFix, maxKFix, fakOs, minOs, maxOs, fakNges, minNges, maxNges, fakNa, minNa, maxNa,
    fakFca, minFca, maxFca;
// The character code of the field separator, 59 for ';'. It is stored as a number like the other
// settings, and calSeparator turns it into a character.
double separator = 59;

namespace {

// Ties a setting to its global. `id` serves twice, as the key of the record in the settings file
// and as the id of the dialog control, so changing one changes both. `standard` holds where no
// usable record exists.
struct einstellungTyp {
  int id;
  double* wert;
  double standard;
};

inline constexpr int ID_PROFI = 20839;
inline constexpr int ID_RUNDUNG = 20871;
inline constexpr int ID_SEPARATOR = 20990;

// The layout, in the order in which "&Sichern" writes it.
const einstellungTyp kLayout[] = {
    {20802, &seitenLaenge, 0},     {20826, &seitenBreite, 0},       {20808, &ersteZeile, 0},
    {20809, &letzteZeile, 0},      {20810, &ersteSpalte, 0},        {20811, &letzteSpalte, 0},
    {20828, &druckQualitaet, 0},   {20858, &zeileNMinDatum, 0},     {20859, &spalteNMinDatum, 0},
    {20852, &zeileNMinAdresse, 0}, {20853, &spalteNMinAdresse, 0},  {20867, &zeileNMinInfo, 0},
    {20855, &spalteNMinInfo, 0},   {20862, &delta1NMinInfo, 0},     {20863, &delta2NMinInfo, 0},
    {20860, &zeileNMinDEmpf, 0},   {20861, &spalteNMinDEmpf, 0},    {20864, &delta1NMinDEmpf, 0},
    {20865, &delta2NMinDEmpf, 0},  {20856, &zeileNMinEmpf, 0},      {20857, &spalteNMinEmpf, 0},
    {20866, &delta1NMinEmpf, 0},   {20801, &seitenLaengeQ, 0},      {20803, &seitenBreiteQ, 0},
    {20804, &ersteZeileQ, 0},      {20805, &letzteZeileQ, 0},       {20806, &ersteSpalteQ, 0},
    {20807, &letzteSpalteQ, 0},    {20815, &groesseUeber, 0},       {20816, &groesseErg, 0},
    {20818, &groesseEmb1, 0},      {20823, &groesseEmb2, 0},        {20824, &groesseAdr, 0},
    {20831, &zeileAdr, 0},         {20838, &spalteAdr, 0},          {20848, &spalteErkl, 0},
    {20812, &spalteEmb1, 0},       {20813, &zeileErg, 0},           {20825, &linienVerschiebungSenkr, 0},
    {ID_PROFI, &stProfi, 0},       {ID_RUNDUNG, &rundungsSchritt, 5},
};

// The position in this table links the names to kCalWerte, so both must keep the same order. For
// "B" and "OS" the id of the name does not stand directly before that of the factor, so neither
// can be worked out from the other.
const std::array<calParameterTyp, CAL_PARAMETER> kParameter = {{
    {"NH-4N", 20924, 20925, bezNh4}, {"NO3-N", 20928, 20929, bezNo3}, {"P2O5", 20932, 20933, bezP},
    {"K2O", 20936, 20937, bezK},     {"MgO", 20940, 20941, bezMg},    {"Mn", 20945, 20946, bezMn},
    {"Cu", 20950, 20951, bezCu},     {"B", 20991, 20956, bezB},       {"Zn", 20960, 20961, bezZn},
    {"K-fix", 20965, 20966, bezKFix}, {"OS", 20902, 20971, bezOs},    {"N-ges", 20975, 20976, bezNges},
    {"Na", 20980, 20981, bezNa},     {"fr.Kalk", 20985, 20986, bezFca},
}};

// The factor, minimum and maximum of each parameter, then the separator.
const std::array<double*, 3 * CAL_PARAMETER> kCalWerte = {
    &fakNh4, &minNh4, &maxNh4, &fakNo3, &minNo3, &maxNo3, &fakP,    &minP,    &maxP,
    &fakK,   &minK,   &maxK,   &fakMg,  &minMg,  &maxMg,  &fakMn,   &minMn,   &maxMn,
    &fakCu,  &minCu,  &maxCu,  &fakB,   &minB,   &maxB,   &fakZn,   &minZn,   &maxZn,
    &fakKFix, &minKFix, &maxKFix, &fakOs, &minOs, &maxOs, &fakNges, &minNges, &maxNges,
    &fakNa,  &minNa,  &maxNa,  &fakFca, &minFca, &maxFca};

// The ids of factor, minimum and maximum follow one another, so the table is built from the
// factor's id. For "NO3-N", at index 1, the maximum has k = 2: id 20929 + 2 = 20931 and
// kCalWerte[1 * 3 + 2], which is maxNo3. With the separator at the end there are 43 entries.
std::vector<einstellungTyp> calEinstellungen() {
  std::vector<einstellungTyp> v;
  for (std::size_t p = 0; p < kParameter.size(); ++p)
    for (int k = 0; k < 3; ++k) v.push_back({kParameter[p].faktorId + k, kCalWerte[p * 3 + k], 0});
  v.push_back({ID_SEPARATOR, &separator, 59});
  return v;
}

// They limit the automatic creation of a file to one attempt per run; stDateienVergessen starts
// the count again.
int createIs1 = 0, createLz = 0;  // create attempts of this run

// `wert` is changed only by a record that was found and holds a finite number, so the caller puts
// the default there first. A missing record is normal and raises no box; any other status is
// reported and also leaves `wert` alone.
std::int16_t iiLesen(HWND w, LPBTR f, int id, double& wert, const char* methode) {
  iiTyp satz{};
  satz.iiKey = static_cast<std::int16_t>(id);
  char schluessel[QV_PATH_LEN] = {};
  // The key is the 16-bit number in its binary form at the start of the key buffer, not its
  // digits.
  std::memcpy(schluessel, &satz.iiKey, sizeof satz.iiKey);
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, schluessel, 0);
  if (st == 0 && std::isfinite(satz.iiWert)) wert = satz.iiWert;
  if (st != 0 && st != ST_NOT_FOUND) btrvMelden(w, st, "mi_ini.c", f, methode);
  return st;
}

// `n` applies to each list in `von`, so several lists passed together would need the same length.
void lesenAlle(HWND w, LPBTR f, std::initializer_list<const einstellungTyp*> von, std::size_t n,
               const char* methode) {
  for (const einstellungTyp* e : von)
    for (std::size_t i = 0; i < n; ++i) {
      *e[i].wert = e[i].standard;
      iiLesen(w, f, e[i].id, *e[i].wert, methode);
    }
}

// Ends the use of the file whatever its open count: a count above 1 is lowered to 1 so that one
// bClose1 is enough. Callers therefore have to check beforehand that nobody else had the file
// open.
void schliessen(LPBTR f) {
  if (f == nullptr) return;
  if (f->geoeffnet > 1) f->geoeffnet = 1;
  if (f->geoeffnet == 1) bClose1(f);
}

}  // namespace

const std::array<calParameterTyp, CAL_PARAMETER>& calParameter() { return kParameter; }

namespace {

// Writes the low byte first, as Btrieve expects it: 1024 becomes the bytes 0 and 4.
void put16(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

std::int16_t anlegen(HWND w, LPBTR f, const std::string& def, std::uint16_t laenge,
                     const char* modul, const char* methode) {
  if (f == nullptr) return ST_NO_OBJECT;
  const std::string pfad = feldText(f->DATEINAME, QV_PATH_LEN);
  // A file that exists is left as it is and counts as success, so its records cannot be lost by a
  // second creation.
  if (dosExists(pfad)) return 0;
  // The call takes a writable buffer, so it gets a copy of the definition.
  std::string block = def;
  char schluessel[QV_PATH_LEN] = {};
  textInFeld(schluessel, pfad);
  const std::int16_t st = btrvAufruf(B_CREATE, f, block.data(),
                                     static_cast<std::uint16_t>(block.size()), schluessel, 0);
  // The creation was called with the length of the definition block; the record operations that
  // follow need the length of a record.
  f->DBufLen = laenge;
  btrvMelden(w, st, modul, f, methode);
  return st;
}

// Opens a file and creates it when it is missing. The outcome is in btrvStatus, not in the
// pointer: after a failed open the pointer is still returned, so callers must test both. `f` is a
// reference, so the file object made on the first call is kept in the global for later ones.
LPBTR oeffnen(HWND w, LPBTR& f, const char* name, std::uint16_t laenge, int& versuche,
              std::int16_t (*anlegenFn)(HWND), const char* modul, const char* methode) {
  if (f == nullptr) f = initBtrvFile(w, name, laenge);
  if (f == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  f->DBufLen = laenge;
  std::int16_t st = bOpen1(f);
  // The counter goes up only when the file was not found. The first such case creates the file and
  // opens it again; later ones in the same run go straight to the report.
  if (st == ST_FILE_NOT_FOUND && ++versuche == 1) {
    anlegenFn(w);
    f->DBufLen = laenge;
    st = bOpen1(f);
  }
  btrvStatus = st;
  if (st != 0) btrvMelden(w, st, modul, f, methode);
  return f;
}

}  // namespace

void stDateienVergessen() { createIs1 = createLz = 0; }

// Builds the Btrieve definition: a block of 16 bytes for the file, then one of 16 bytes for each
// key segment, 112 bytes in all. The file block gives record length, page size and number of keys.
std::string lzDateiDef() {
  std::string b(16 + 6 * 16, '\0');
  put16(b, 0, sizeof(lzRecordTyp));
  put16(b, 2, 1024);
  put16(b, 4, 2);
  // Each row is position (counted from 1), length and flags. KF_SEG means that the key goes on in
  // the next row, so rows 1 to 3 form key 0 and rows 4 to 6 key 1. Both cover the same 8 bytes:
  // key 0 sorts by the 4-byte field first, key 1 by the 2-byte field at position 5. Positions and
  // lengths have to agree with lzRecordTyp.
  const int seg[6][3] = {{1, 4, KF_EXTTYPE | KF_SEG}, {5, 2, KF_EXTTYPE | KF_SEG}, {7, 2, KF_EXTTYPE},
                         {5, 2, KF_EXTTYPE | KF_SEG}, {1, 4, KF_EXTTYPE | KF_SEG}, {7, 2, KF_EXTTYPE}};
  for (int i = 0; i < 6; ++i) {
    const std::size_t at = 16 + 16 * static_cast<std::size_t>(i);
    put16(b, at, seg[i][0]);
    put16(b, at + 2, seg[i][1]);
    put16(b, at + 4, seg[i][2]);
    b[at + 10] = static_cast<char>(KT_INTEGER);
  }
  return b;
}

std::int16_t createDbLz(HWND w) {
  return anlegen(w, lzF, lzDateiDef(), sizeof(lzRecordTyp), "st_zwi.c", "createDbLz");
}

LPBTR openDbLz(HWND w) {
  return oeffnen(w, lzF, ST_ZWI_DATEI, sizeof(lzRecordTyp), createLz, createDbLz, "st_zwi.c",
                 "openDbLz");
}

std::int16_t createDbIs1(HWND w) {
  return anlegen(w, is1F, is1DateiDef(), sizeof(is1Typ), "mi_inis1.c", "createDbIs1");
}

LPBTR openDbIs1(HWND w) {
  return oeffnen(w, is1F, ST_INIS_DATEI, sizeof(is1Typ), createIs1, createDbIs1, "di_inis.c",
                 "openDbIs1");
}

// `ziel` must have room for ST_NAME_LEN characters. It is emptied before the read, so a missing
// record or an error leaves an empty name instead of the previous one.
void einlesenEinstellungT(HWND w, int id, char* ziel, LPBTR f) {
  is1Typ satz{};
  satz.is1Key = static_cast<std::int16_t>(id);
  char schluessel[QV_PATH_LEN] = {};
  std::memcpy(schluessel, &satz.is1Key, sizeof satz.is1Key);
  ziel[0] = 0;
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, schluessel, 0);
  if (st == 0) {
    // The stored text is bounded by its field, whatever the file holds.
    satz.is1Text[ST_NAME_LEN - 1] = 0;
    std::strcpy(ziel, satz.is1Text);
  } else if (st != ST_NOT_FOUND) {
    btrvMelden(w, st, "mi_ini.c", f, "einlesenEinstellungT");
  }
}

// Defaults come first, so a file that cannot be opened leaves defined values. The result speaks
// for the texts file alone: it is true when that could be opened, even if the numbers file could
// not.
bool einlesenEinstellungenC(HWND w) {
  const std::vector<einstellungTyp> cal = calEinstellungen();
  for (const einstellungTyp& e : cal) *e.wert = e.standard;
  stProfi = 0;
  for (const calParameterTyp& p : kParameter) p.name[0] = 0;
  // Whether the file was open is noted before it is opened here, as the count says nothing about
  // it afterwards. Only a file that was closed before is closed again; otherwise a caller in the
  // middle of its work would lose it.
  const bool iniOffen = iiF != nullptr && iiF->geoeffnet > 0;
  LPBTR ini = terrixOeffne(w, QVDB_INI);
  if (ini != nullptr && btrvStatus == 0) {
    lesenAlle(w, ini, {cal.data()}, cal.size(), "einlesenEinstellungenC");
    iiLesen(w, ini, ID_PROFI, stProfi, "einlesenEinstellungenC");
  }
  if (!iniOffen) schliessen(ini);
  const bool warOffen = is1F != nullptr && is1F->geoeffnet > 0;
  LPBTR texte = openDbIs1(w);
  const bool gelesen = texte != nullptr && btrvStatus == 0;
  if (gelesen)
    for (const calParameterTyp& p : kParameter) einlesenEinstellungT(w, p.nameId, p.name, texte);
  if (!warOffen) schliessen(texte);
  return gelesen;
}

void einlesenEinstellungen(HWND w) {
  einlesenEinstellungenC(w);
  for (const einstellungTyp& e : kLayout) *e.wert = e.standard;
  const bool iniOffen = iiF != nullptr && iiF->geoeffnet > 0;
  LPBTR ini = terrixOeffne(w, QVDB_INI);
  if (ini != nullptr && btrvStatus == 0)
    lesenAlle(w, ini, {kLayout}, std::size(kLayout), "einlesenEinstellungen");
  if (!iniOffen) schliessen(ini);
  // The fraction is cut off first, then the range is checked: 1.7 becomes 1, while 2.5 becomes 2
  // and so falls back to 0.
  druckQualitaet = std::trunc(druckQualitaet);
  if (druckQualitaet < -1 || druckQualitaet > 1) druckQualitaet = 0;
}

// ---- the dialogs ----

namespace {

constexpr const char* kNichtGesichert = "\nEs wurde nichts gesichert.";
inline constexpr int ID_SICHERN = 20819, ID_ENDE = 20820, ID_HILFE = 20821;

// Reads a number as the user types it: margins and a leading plus are dropped, and a decimal comma
// becomes a point. " +2,5 " gives 2.5, but "1.000,5" turns into "1.000.5" and is refused, so
// thousands points are not accepted.
bool zahlAusText(std::string t, double& wert) {
  const std::size_t a = t.find_first_not_of(" \t");
  if (a == std::string::npos) return false;
  t = t.substr(a, t.find_last_not_of(" \t") - a + 1);
  for (char& c : t)
    if (c == ',') c = '.';
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  const auto [rest, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert,
                                              std::chars_format::fixed);
  return fehler == std::errc() && rest == t.data() + t.size() && std::isfinite(wert);
}

// Ten significant digits without trailing zeros, so 59 appears as "59" and 2.5 as "2.5".
std::string zahlText(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.10g", v);
  return t;
}

// The window class of the control decides whether a setting is shown and read as a number or as a
// check box; the tables do not say it.
bool istEdit(HWND dlg, int id) {
  char name[26] = {};
  GetClassName(GetDlgItem(dlg, id), name, sizeof name);
  return std::strcmp(name, "Edit") == 0;
}

// The file together with its state before the opening. iniOeffnen and iniSchliessen belong in
// pairs, so that a dialog gives the file back open or closed as it found it.
struct iniOffenTyp {
  LPBTR f = nullptr;
  bool warOffen = false;
};
iniOffenTyp iniOeffnen(HWND w) {
  iniOffenTyp o;
  o.warOffen = iiF != nullptr && iiF->geoeffnet > 0;
  o.f = terrixOeffne(w, QVDB_INI);
  // Here a failed open becomes a null pointer, so users of this pair need to test only `f`.
  if (o.f != nullptr && btrvStatus != 0) o.f = nullptr;
  return o;
}
void iniSchliessen(const iniOffenTyp& o) {
  if (!o.warOffen) schliessen(o.f);
}

// Shows what the file holds, not what the globals hold. Where a record is missing or the file
// cannot be opened, the default appears.
void zahlenZeigen(HWND dlg, const einstellungTyp* e, std::size_t n) {
  const iniOffenTyp ini = iniOeffnen(dlg);
  for (std::size_t i = 0; i < n; ++i) {
    double v = e[i].standard;
    if (ini.f != nullptr) iiLesen(dlg, ini.f, e[i].id, v, "updateIniDlg");
    if (istEdit(dlg, e[i].id)) {
      // The limit of 20 characters keeps an entry within the 32-byte buffer with which zahlenLesen
      // fetches it.
      SendDlgItemMessage(dlg, e[i].id, EM_LIMITTEXT, 20, 0);
      SetDlgItemText(dlg, e[i].id, zahlText(v).c_str());
    } else {
      // A box is checked for exactly 1; any other stored number shows it unchecked.
      CheckDlgButton(dlg, e[i].id, v == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
  }
  iniSchliessen(ini);
}

// The numbers of the controls; false (with a box, the control focused)
// when one is not a number or out of its range.
bool zahlenLesen(HWND dlg, const einstellungTyp* e, std::size_t n, std::vector<double>& werte) {
  werte.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const int id = e[i].id;
    if (!istEdit(dlg, id)) {
      werte.push_back(IsDlgButtonChecked(dlg, id) == BST_CHECKED ? 1 : 0);
      continue;
    }
    char text[32] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    double v = 0;
    std::string box;
    if (!zahlAusText(text, v))
      box = std::string("\"") + text + "\" ist keine Zahl.";
    else if (id == 20828 && v != -1 && v != 0 && v != 1)
      box = "Die Druckqualität muss -1, 0 oder 1 sein.";
    else if (id == ID_SEPARATOR && calSeparator(v) == 0)
      box = "Der Separator muss der Zeichencode eines Trennzeichens sein (z. B. 59 für ;).";
    if (!box.empty()) {
      MessageBox(dlg, (box + kNichtGesichert).c_str(), "Einstellungen", MB_OK | MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(dlg, id));
      return false;
    }
    werte.push_back(v);
  }
  return true;
}

// Each setting is searched first, then updated or inserted. Btrieve updates the record on which
// the search has placed the file, so the search must come directly before. An error is reported
// for its own record and the loop goes on, so the remaining settings are still written.
void zahlenSchreiben(HWND dlg, LPBTR f, const einstellungTyp* e, const std::vector<double>& werte) {
  for (std::size_t i = 0; i < werte.size(); ++i) {
    iiTyp satz{};
    satz.iiKey = static_cast<std::int16_t>(e[i].id);
    char schluessel[QV_PATH_LEN] = {};
    std::memcpy(schluessel, &satz.iiKey, sizeof satz.iiKey);
    std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, schluessel, 0);
    const bool gefunden = st == 0;
    // The search has filled `satz` with the stored record, so key and value are set again before
    // writing.
    satz.iiKey = static_cast<std::int16_t>(e[i].id);
    satz.iiWert = werte[i];
    if (gefunden)
      st = btrvAufruf(B_UPDATE, f, &satz, sizeof satz, schluessel, 0);
    else if (st == ST_NOT_FOUND)
      st = btrvAufruf(B_INSERT, f, &satz, sizeof satz, schluessel, 0);
    if (st != 0) btrvMelden(dlg, st, "mi_ini.c", f, "iniSichern");
  }
}

// Both dialogs run through this procedure; `cal` selects which settings are loaded and saved.
// "Sichern" leaves the dialog open, while "Ende" and cancel close it without saving.
BOOL einstellungsDialog(HWND dlg, UINT msg, WPARAM wParam, bool cal) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      if (cal)
        initInicDlg(dlg);
      else
        zahlenZeigen(dlg, kLayout, std::size(kLayout));
      return TRUE;
    case WM_CLOSE:
      // The window's close box is turned into the cancel command, so there is one way out of the
      // dialog.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_SICHERN:
          if (cal)
            inicSichern(dlg);
          else
            iniSichern(dlg);
          return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        case ID_HILFE:
          terrixHilfe(dlg, cal ? "Einstellungen CAL Einlesen" : "Einstellungen");
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

BOOL INIMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return einstellungsDialog(dlg, msg, wParam, false);
}
BOOL INICMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return einstellungsDialog(dlg, msg, wParam, true);
}

namespace {

// The report positions of dialog 20800: a row or a column (with the
// deltas added to it) of a block.
struct positionTyp {
  const char* gruppe;
  const char* block;
  bool zeile;
  int id;
  int delta;  // 0: none
  const char* deltaName;
};
// A column with deltas stands here once by itself and once with each delta, since every printed
// column has to lie on the page. A new position in kLayout is checked only when it is entered here
// as well.
constexpr positionTyp kPositionen[] = {
    {"N-Min Befund", "Datum", true, 20858, 0, nullptr},
    {"N-Min Befund", "Datum", false, 20859, 0, nullptr},
    {"N-Min Befund", "Adresse", true, 20852, 0, nullptr},
    {"N-Min Befund", "Adresse", false, 20853, 0, nullptr},
    {"N-Min Befund", "Ergebnis", true, 20867, 0, nullptr},
    {"N-Min Befund", "Ergebnis", false, 20855, 0, nullptr},
    {"N-Min Befund", "Ergebnis", false, 20855, 20862, "delta 1"},
    {"N-Min Befund", "Ergebnis", false, 20855, 20863, "delta 2"},
    {"N-Min Befund", "Daten Empf.", true, 20860, 0, nullptr},
    {"N-Min Befund", "Daten Empf.", false, 20861, 0, nullptr},
    {"N-Min Befund", "Daten Empf.", false, 20861, 20864, "delta 1"},
    {"N-Min Befund", "Daten Empf.", false, 20861, 20865, "delta 2"},
    {"N-Min Befund", "Empfehlung", true, 20856, 0, nullptr},
    {"N-Min Befund", "Empfehlung", false, 20857, 0, nullptr},
    {"N-Min Befund", "Empfehlung", false, 20857, 20866, "delta 1"},
    {"CAL-Befund", "Ergebnisse", true, 20813, 0, nullptr},
    {"CAL-Befund", "Emblem 1", false, 20812, 0, nullptr},
    {"CAL-Befund", "Adresse (QOX)", true, 20831, 0, nullptr},
    {"CAL-Befund", "Adresse (QOX)", false, 20838, 0, nullptr},
    {"CAL-Befund", "Erklärungen", false, 20848, 0, nullptr},
};

// A report position off the page of the layout being saved: the box and
// the control to focus; empty when every block lies on the page.
std::string positionAusserhalb(const std::vector<double>& werte, int& fokus) {
  // Looks in the entries about to be saved, not in the globals, which still hold the old layout.
  // The index works because `werte` follows kLayout; an id that is not in kLayout counts as 0.
  auto wert = [&](int id) {
    for (std::size_t i = 0; i < std::size(kLayout); ++i)
      if (kLayout[i].id == id) return werte[i];
    return 0.0;
  };
  // The last row and column of the page; without them its length and width.
  const double letzteZ = wert(20809) > 0 ? wert(20809) : wert(20802);
  // With no last column and a width of 80, a column of 70 with a delta of 15 gives 85 and is
  // refused. If both limits are 0, only positions before the start of the page are refused.
  const double letzteS = wert(20811) > 0 ? wert(20811) : wert(20826);
  for (const positionTyp& p : kPositionen) {
    const double v = wert(p.id) + (p.delta != 0 ? wert(p.delta) : 0);
    const double grenze = p.zeile ? letzteZ : letzteS;
    const char* art = p.zeile ? "Zeile" : "Spalte";
    std::string name = std::string("\"") + p.block + "\" (" + p.gruppe + "), " + art + " " +
                       zahlText(wert(p.id));
    if (p.delta != 0) name += " + " + std::string(p.deltaName) + " " + zahlText(wert(p.delta));
    // The delta gets the focus when one is involved, because the base column has already passed in
    // an earlier entry.
    fokus = p.delta != 0 ? p.delta : p.id;
    if (v < 0) return "Die Position " + name + " liegt vor dem Anfang der Seite.";
    if (grenze > 0 && v > grenze)
      return "Die Position " + name + " liegt hinter der letzten " + art + " der Seite (" +
             zahlText(grenze) + ").";
  }
  fokus = 0;
  return "";
}

// A font size of the analysis report out of its range: the box and the
// control to focus; empty when every size can be printed. 0 keeps the
// form's size.
constexpr double kGroesseMax = 5;
std::string groesseAusserhalb(const std::vector<double>& werte, int& fokus) {
  static const struct {
    int id;
    const char* block;
  } kGroessen[] = {{20815, "Überschriften"}, {20816, "Ergebnisse"}, {20818, "Emblem 1"},
                   {20823, "Emblem 2"},      {20824, "Adresse (QOX)"}};
  // Both ends of the range are allowed: 0 and 5 pass, 5.1 is refused.
  for (const auto& g : kGroessen)
    for (std::size_t i = 0; i < std::size(kLayout); ++i)
      if (kLayout[i].id == g.id && (werte[i] < 0 || werte[i] > kGroesseMax)) {
        fokus = g.id;
        return std::string("Die Größe \"") + g.block + "\" (CAL-Befund) " + zahlText(werte[i]) +
               " muss zwischen 0 und " + zahlText(kGroesseMax) + " liegen (0: die Größe des "
               "Formulars).";
      }
  fokus = 0;
  return "";
}

}  // namespace

// All checks are done before the file is opened, so a refused entry changes no record. After
// writing, the controls are filled again from the file and the globals are reloaded; without the
// reload the report would go on using the old layout.
void iniSichern(HWND dlg) {
  std::vector<double> werte;
  if (!zahlenLesen(dlg, kLayout, std::size(kLayout), werte)) return;
  // No block of a report may fall off the paper.
  int fokus = 0;
  std::string ausserhalb = positionAusserhalb(werte, fokus);
  // Nor may a font be too large for the page or below nothing.
  if (ausserhalb.empty()) ausserhalb = groesseAusserhalb(werte, fokus);
  if (!ausserhalb.empty()) {
    MessageBox(dlg, (ausserhalb + kNichtGesichert).c_str(), "Einstellungen",
               MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, fokus));
    return;
  }
  const iniOffenTyp ini = iniOeffnen(dlg);
  if (ini.f == nullptr) return;
  zahlenSchreiben(dlg, ini.f, kLayout, werte);
  iniSchliessen(ini);
  zahlenZeigen(dlg, kLayout, std::size(kLayout));
  einlesenEinstellungen(dlg);
}

void initInicDlg(HWND dlg) {
  for (const calParameterTyp& p : kParameter)
    SendDlgItemMessage(dlg, p.nameId, EM_LIMITTEXT, ST_NAME_LEN - 1, 0);
  updateInicDlg(dlg);
}

void updateInicDlg(HWND dlg) {
  const std::vector<einstellungTyp> cal = calEinstellungen();
  // The numbers come from the settings file and the names from the texts file, so the numbers are
  // shown even when the texts file cannot be opened.
  zahlenZeigen(dlg, cal.data(), cal.size());
  const bool warOffen = is1F != nullptr && is1F->geoeffnet > 0;
  LPBTR texte = openDbIs1(dlg);
  if (texte == nullptr || btrvStatus != 0) return;
  for (const calParameterTyp& p : kParameter) {
    char name[ST_NAME_LEN] = {};
    einlesenEinstellungT(dlg, p.nameId, name, texte);
    SetDlgItemText(dlg, p.nameId, name);
  }
  if (!warOffen) schliessen(texte);
}

// Saves into two files one after the other, numbers first. If the texts file then cannot be
// opened, the numbers are already stored. When the settings file itself cannot be opened, the
// names are not saved either.
void inicSichern(HWND dlg) {
  const std::vector<einstellungTyp> cal = calEinstellungen();
  std::vector<double> werte;
  if (!zahlenLesen(dlg, cal.data(), cal.size(), werte)) return;
  const iniOffenTyp ini = iniOeffnen(dlg);
  if (ini.f == nullptr) return;
  zahlenSchreiben(dlg, ini.f, cal.data(), werte);
  iniSchliessen(ini);
  const bool warOffen = is1F != nullptr && is1F->geoeffnet > 0;
  LPBTR texte = openDbIs1(dlg);
  if (texte != nullptr && btrvStatus == 0) {
    for (const calParameterTyp& p : kParameter) {
      is1Typ satz{};
      satz.is1Key = static_cast<std::int16_t>(p.nameId);
      char schluessel[QV_PATH_LEN] = {};
      std::memcpy(schluessel, &satz.is1Key, sizeof satz.is1Key);
      std::int16_t st = btrvAufruf(B_GET_EQUAL, texte, &satz, sizeof satz, schluessel, 0);
      const bool gefunden = st == 0;
      // The old text is wiped in full, because GetDlgItemText writes no further than the
      // terminator. Without this, replacing "Nitrat" by "N" would leave "trat" behind it in the
      // stored record.
      std::memset(satz.is1Text, 0, sizeof satz.is1Text);
      GetDlgItemText(dlg, p.nameId, satz.is1Text, ST_NAME_LEN);
      satz.is1Key = static_cast<std::int16_t>(p.nameId);
      if (gefunden)
        st = btrvAufruf(B_UPDATE, texte, &satz, sizeof satz, schluessel, 0);
      else if (st == ST_NOT_FOUND)
        st = btrvAufruf(B_INSERT, texte, &satz, sizeof satz, schluessel, 0);
      if (st != 0) btrvMelden(dlg, st, "mi_ini.c", texte, "iniSichern 2");
    }
    if (!warOffen) schliessen(texte);
  }
  // Shows the stored state, so a name or number that could not be written is visible as its old
  // value; then the globals used by the import are renewed.
  updateInicDlg(dlg);
  einlesenEinstellungenC(dlg);
}
