// Sample data of the laboratory program, written through the program's own
// opens of its files and the record manager.
#include "labdata/laborstammdaten.h"

#include "common/allg1.h"
#include "db/qv_db.h"
#include "labdata/records.h"
#include "common/records.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace qvLaborStammdaten {

namespace {

struct Kunde {
  const char* bnr;
  const char* pz;
  const char* name;
  const char* plz;
  const char* ort;
  const char* str;
  std::int16_t ring;
  std::int32_t ringW;
  float ges, acker, gruen;
};

struct Auftrag {
  const char* bnr;
  const char* probenahme;
  std::int16_t status;
  std::int16_t ziel;
  const char* antrag;
};

struct Analyse {
  const char* bnr;
  const char* probenahme;
  const char* nr;
  std::int16_t fertig;
  const char* schlag;
  float snr;
  char nutz;
  std::int16_t art;
  const char* fa;
  std::int16_t ertrag;
  char stroh;
  const char* wd;
  std::int16_t wdMen;
  const char* ba;
  std::int16_t ph;
  char frKalk;
  float p2o5;
  float werte[10];
};

const Kunde kKunden[] = {
    {kMustermann, "07", "Mustermann", "12345", "Neudorf", "Dorfstr. 12a", 12, 4711, 12.4f, 8.6f,
     3.8f},
    {kLindenau, "31", "Hofgut Lindenau", "12347", "Lindenau", "Gutshof 1", 0, 0, 148.0f, 120.5f,
     27.5f},
    {kSchulze, "18", "Schulze", "12349", "Oberfeld", "Kirchweg 4", 3, 815, 36.2f, 30.0f, 6.2f},
};

const Auftrag kAuftraege[] = {
    {kMustermann, "15.03.26", BU_ST_ANALYSIERT, BU_ZIEL_LKP, ""},
    {kLindenau, "02.04.26", BU_ST_ERFASST, BU_ZIEL_KUNDE, "28.03.26"},
    {kSchulze, "10.03.26", BU_ST_NICHTS, BU_ZIEL_LKP, ""},
};

const Analyse kAnalysen[] = {
    {kMustermann, "15.03.26", "26-03-00012", 1, "Am Bach", 12.5f, 'A', 0x3, "ZR", 500, '2',
     "GuSw", 20, "L", 65, '-', 12.7f, {20.0f, 5.0f, 0, 0, 0.45f, 0, 0, 0, 0, 0}},
    {kMustermann, "15.03.26", "26-03-00013", 1, "Hinterm Hof", 3.3f, 'A', 0x1, "WW", 80, '1', "",
     0, "sL", 62, '+', 18.0f, {14.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kLindenau, "02.04.26", "26-04-00001", 0, "Große Breite", 21.0f, 'A', 0x7, "KASP", 400, '0',
     "", 0, "lS", 58, 0, 9.5f, {11.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {kLindenau, "02.04.26", "26-04-00002", 0, "Weide am See", 6.8f, 'W', 0x1, "", 0, '0', "",
     0, "L", 56, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

std::int16_t einfuegen(LPBTR f, void* satz, std::uint16_t laenge) {
  if (f == nullptr || f->geoeffnet <= 0) return btrvStatus != 0 ? btrvStatus : static_cast<std::int16_t>(ST_NO_OBJECT);
  return btrvAufruf(B_INSERT, f, satz, laenge, f->KeyBuf, 0);
}

// True when the file holds no record.
bool leer(LPBTR f, void* puffer, std::uint16_t laenge) {
  if (f == nullptr || f->geoeffnet <= 0) return false;
  return btrvAufruf(B_STEP_FIRST, f, puffer, laenge, f->KeyBuf, 0) != 0;
}

// Starting positions of the blocks of the N-min report and the analysis
// report (settings dialog 20800, in character cells) and the analysis
// report's font sizes, each written only where the setting is missing.
// The analysis report's address sits in the window of a DIN envelope
// (about 45 mm from the top, 20 mm from the left of an A4 page).
void nMinLayoutEinrichten() {
  static const struct {
    std::int16_t id;
    double wert;
  } kStart[] = {
      {20858, 5},  {20859, 58}, {20852, 9},  {20853, 8},  {20867, 16}, {20855, 8},
      {20862, 18}, {20863, 40}, {20860, 22}, {20861, 8},  {20864, 26}, {20865, 50},
      {20856, 50}, {20857, 8},  {20866, 16},
      // Headings, results, emblem 1 (the letterhead), emblem 2 (the sender's
      // line in the window), address.
      {20815, 1.5}, {20816, 1}, {20818, 1}, {20823, 0.7}, {20824, 1},
      // Results row, letterhead column, address row and column,
      // explanations column, shift of the rules.
      {20813, 24}, {20812, 5}, {20831, 10}, {20838, 8}, {20848, 5}, {20825, 0},
  };
  LPBTR ini = QVDBCALL(QVDB_INI, 0, nullptr, datPfad, &spM);
  if (ini == nullptr || qvdbBtrvStatus() != 0) return;
  for (const auto& e : kStart) {
    iiTyp satz{};
    satz.iiKey = e.id;
    char k[QV_PATH_LEN] = {};
    std::memcpy(k, &satz.iiKey, sizeof satz.iiKey);
    if (btrvAufruf(B_GET_EQUAL, ini, &satz, sizeof satz, k, 0) != 4) continue;
    satz = iiTyp{e.id, e.wert};
    btrvAufruf(B_INSERT, ini, &satz, sizeof satz, k, 0);
  }
  bClose1(ini);
}

// The laboratory's free texts of the N-min report (numbers 100 to 199, row
// and column in character cells): the sender at the head of the page,
// written when the texts file holds none of the laboratory's numbers.
void laborTexteEinrichten() {
  static const itTyp kTexte[] = {
      {100, 2, 8, 1.3, "Raiffeisen-Warengenossenschaft Lindenau eG"},
      {101, 3.3, 8, 1, "Bodenlabor, Am Güterbahnhof 4, 31234 Lindenau"},
      {102, 4.3, 8, 1, "Telefon 05123 4567-40"},
  };
  LPBTR f = QVDBCALL(QVDB_TEXTE, 0, nullptr, datPfad, &spM);
  if (f == nullptr || qvdbBtrvStatus() != 0) return;
  itTyp satz{};
  bool laborTexte = false;
  char k[QV_PATH_LEN] = {};
  for (std::int16_t st = btrvAufruf(B_GET_FIRST, f, &satz, sizeof satz, k, 0); st == 0;
       st = btrvAufruf(B_GET_NEXT, f, &satz, sizeof satz, k, 0))
    laborTexte |= satz.itNr >= 100 && satz.itNr <= 199;
  if (!laborTexte)
    for (const itTyp& t : kTexte) {
      satz = t;
      if (einfuegen(f, &satz, sizeof satz) != 0) break;
    }
  bClose1(f);
}

// The date number of "dd.mm.yy" (years 00-80 are 2000-2080) and the
// analysis number of "yy-mm-nnnnn", as the laboratory's files hold them.
std::uint16_t datumNr(const char* text) {
  int t = 0, m = 0, j = 0;
  if (std::sscanf(text, "%d.%d.%d", &t, &m, &j) != 3) return 0;
  const int y = j > 80 ? j - 80 : j + 20;
  return static_cast<std::uint16_t>((y * 12 + m) * 31 + t);
}
std::uint32_t analysenNr(const char* text) {
  int j = 0, m = 0, serie = 0;
  if (std::sscanf(text, "%d-%d-%d", &j, &m, &serie) != 3) return 0;
  const long long y = j > 80 ? j - 80 : j + 20;
  return static_cast<std::uint32_t>((y * 12 + m) * 99999 + serie);
}

// A laboratory file of the data folder, created with its definition
// when it is missing; nullptr when it cannot be opened (a file of an
// older record length among them: it is left to the program's open).
LPBTR oeffnen(btrFMarg& pool, const char* pfad, const char* name, std::uint16_t laenge,
              const std::string& def, int& fehler) {
  LPBTR f = initBtrvFile2(0, name, laenge, pfad, &pool);
  if (f == nullptr) {
    if (fehler == 0) fehler = ST_NO_OBJECT;
    return nullptr;
  }
  std::int16_t st = 0;
  if (!dosExists(feldText(f->DATEINAME, QV_PATH_LEN))) {
    std::string block = def;
    char name2[QV_PATH_LEN];
    std::memcpy(name2, f->DATEINAME, QV_PATH_LEN);
    st = btrvAufruf(B_CREATE, f, block.data(), static_cast<std::uint16_t>(block.size()), name2, 0);
    f->DBufLen = laenge;
  }
  if (st == 0) st = bOpen2(f);
  if (st != 0) {
    if (fehler == 0) fehler = st;
    return nullptr;
  }
  return f;
}

void schliessen(LPBTR f) {
  if (f == nullptr) return;
  while (f->geoeffnet > 0) bClose2(f);
}

// The parameter names of the CAL import as the measuring station heads its
// columns (control id of the name and the name), written into an empty
// texts file.
void calNamenEinrichten(btrFMarg& pool, const char* pfad, int& fehler) {
  static const struct {
    std::int16_t id;
    const char* name;
  } kNamen[] = {
      {20924, "NH4-N"}, {20928, "NO3-N"}, {20932, "P2O5"}, {20936, "K2O"},   {20940, "MgO"},
      {20945, "Mn"},    {20950, "Cu"},    {20991, "B"},    {20960, "Zn"},    {20965, "K-fix"},
      {20902, "OS"},    {20975, "N-ges"}, {20980, "Na"},   {20985, "fr.Kalk"},
  };
  LPBTR f = oeffnen(pool, pfad, ST_INIS_DATEI, sizeof(is1Typ), is1DateiDef(), fehler);
  is1Typ satz{};
  if (f != nullptr && leer(f, &satz, sizeof satz))
    for (const auto& n : kNamen) {
      satz = is1Typ{};
      satz.is1Key = n.id;
      textInFeld(satz.is1Text, n.name);
      if (einfuegen(f, &satz, sizeof satz) != 0) break;
    }
  schliessen(f);
}

// Writes a text file that does not exist yet.
void schreibenWennFehlt(const std::string& pfad, const std::string& text) {
  if (dosExists(pfad)) return;
  HFILE f = _lcreat(pfad.c_str(), 0);
  if (f == HFILE_ERROR) return;
  const UINT n = _lwrite(f, text.data(), static_cast<UINT>(text.size()));
  _lclose(f);
  if (n != text.size()) dosDelete(pfad);
}

}  // namespace

std::string schaetzIniText() {
  const char* const zeilen[] = {
      "startvariablen,0", "hf,1", "vf,1", "be,4", "pnv,4", "pnb,4", "no3v 0-60,4", "no3b 0-60,4",
      "konstante,3", "no3 0 -30,5", "no3 30-60,5", "gülle,5", "temp,2", "endevariablen",
      "startwetter", "temp,8", "endewetter",
      // Cereals: a share of the upper layers.
      "gleichung 1", "hf,GETR", "pnv,2", "pnb,4", "konstante,2", "no3 0 -30,0.1",
      "no3 30-60,0.25",
      // Potatoes and other root crops, with slurry.
      "gleichung 2", "hf,KASP", "hf,HACK", "pnv,2", "pnb,4", "no3b 0-60,100", "konstante,5",
      "no3 0 -30,0.2", "no3 30-60,0.3", "gülle,4", "temp,0.5"};
  std::string t;
  for (const char* z : zeilen) t += std::string(z) + "\r\n";
  return t;
}

std::string nMinBeispielText() {
  // Potatoes of group 2 after winter wheat, as the laboratory sends them.
  const std::string muster =
      "12345678900120004200007Mustermann          Hans        Dorfstr.            12a 12345Ne"
      "udorf             00012315032617032600017Am Bach             13003KA0400Linda     2300"
      "0WW11115010012214000010030400000200150100000000309200396000001000002000003100050000020";
  // Winter wheat after sugar beet, rooting depth 0-60 cm, no manure.
  std::string ww = muster;
  ww.replace(0, 10, "3456789012");
  ww.replace(23, 20, "Schulze             ");
  ww.replace(43, 12, "Erna        ");
  ww.replace(55, 49, "Kirchweg            4   12349Oberfeld            ");
  ww.replace(127, 20, "Kirchacker          ");
  ww.replace(151, 3, "2WW");
  ww.replace(154, 4, "0085");
  ww.replace(158, 10, "Julius    ");
  ww.replace(168, 1, "0");
  ww.replace(173, 2, "ZR");
  ww.replace(183, 35, std::string(35, '0'));
  ww.replace(246, 12, "060040000015");
  // Sugar beet on humous soil with solid manure in autumn.
  std::string zr = muster;
  zr.replace(0, 10, "2345678901");
  zr.replace(23, 20, "Hofgut Lindenau     ");
  zr.replace(43, 12, "            ");
  zr.replace(55, 49, "Gutshof             1   12347Lindenau            ");
  zr.replace(127, 20, "Gro\xE1" "e Breite        ");  // OEM: ß
  zr.replace(147, 2, "25");
  zr.replace(152, 2, "ZR");
  zr.replace(154, 4, "0600");
  zr.replace(168, 1, "0");
  zr.replace(173, 2, "WG");
  zr.replace(183, 10, "0300000000");
  zr.replace(193, 10, "1100000000");
  zr.replace(203, 15, "300000000000000");
  zr.replace(246, 12, "040030020010");
  return muster + "\r\n" + ww + "\r\n" + zr + "\r\n";
}

namespace {

// The first error is kept.
void merken(int& fehler, std::int16_t st) {
  if (fehler == 0 && st != 0) fehler = st;
}

// The sample customers, into an empty customer file.
LPBTR kundenAnlegen(const char* pfad, int& fehler) {
  LPBTR kdF = oeffnen(spM, pfad, BU_KD_DATEI, sizeof(buKdRecordTyp), buKdDateiDef(), fehler);
  buKdRecordTyp kd{};
  if (leer(kdF, &kd, sizeof kd))
    for (const Kunde& k : kKunden) {
      kd = buKdRecordTyp{};
      textInFeld(kd.buKdBnr, k.bnr);
      textInFeld(kd.buKdBnrPruef, k.pz);
      textInFeld(kd.buKdName, k.name);
      textInFeld(kd.buKdPlz, k.plz);
      textInFeld(kd.buKdOrt, k.ort);
      textInFeld(kd.buKdStr, k.str);
      kd.buKdRing = k.ring;
      kd.buKdRingW = k.ringW;
      kd.buKdFlGes = k.ges;
      kd.buKdFlA = k.acker;
      kd.buKdFlGl = k.gruen;
      merken(fehler, einfuegen(kdF, &kd, sizeof kd));
    }

  return kdF;
}

// The sample orders, into an empty order file.
LPBTR auftraegeAnlegen(const char* pfad, int& fehler) {
  LPBTR auF = oeffnen(spM, pfad, BU_AU_DATEI, sizeof(buAuRecordTyp), buAuDateiDef(), fehler);
  buAuRecordTyp au{};
  if (leer(auF, &au, sizeof au))
    for (const Auftrag& a : kAuftraege) {
      au = buAuRecordTyp{};
      textInFeld(au.buAuBnr, a.bnr);
      au.buAuPn = datumNr(a.probenahme);
      au.buAuState = a.status;
      au.buAuZiel = a.ziel;
      au.buAuDat = datumNr(a.antrag);
      merken(fehler, einfuegen(auF, &au, sizeof au));
    }

  return auF;
}

// The sample analyses, into an empty analyses file.
LPBTR analysenAnlegen(const char* pfad, int& fehler) {
  LPBTR alF = oeffnen(spM, pfad, BU_AL_DATEI, sizeof(buAlRecordTyp), buAlDateiDef(), fehler);
  buAlRecordTyp al{};
  if (leer(alF, &al, sizeof al))
    for (const Analyse& a : kAnalysen) {
      al = buAlRecordTyp{};
      textInFeld(al.buAlBnr, a.bnr);
      al.buAlPn = datumNr(a.probenahme);
      al.buAlNr = analysenNr(a.nr);
      al.status = a.fertig;
      textInFeld(al.sbez, a.schlag);
      al.snr = a.snr;
      al.nutz = a.nutz;
      al.alyArt = a.art;
      textInFeld(al.fa, a.fa);
      al.ertrag = a.ertrag;
      al.stroh = a.stroh;
      textInFeld(al.wd, a.wd);
      al.wdMen = a.wdMen;
      textInFeld(al.ba, a.ba);
      al.ph = a.ph;
      al.frKalk = a.frKalk;
      al.phosphat = a.p2o5;
      std::memcpy(al.werte, a.werte, sizeof al.werte);
      merken(fehler, einfuegen(alF, &al, sizeof al));
    }

  return alF;
}

}  // namespace

int baueLaborStammdaten(const char* pfad) {
  // A pool and a data path of their own, the program's left as they were.
  const btrFMarg altPool = spM;
  char altPfad[QV_PATH_LEN];
  std::memcpy(altPfad, datPfad, sizeof altPfad);
  spM = btrFMarg{nullptr, nullptr, initBtrvSpeicher1(2000), 2};
  textInFeld(datPfad, pfad);

  int fehler = 0;
  LPBTR kdF = kundenAnlegen(pfad, fehler);
  LPBTR auF = auftraegeAnlegen(pfad, fehler);
  LPBTR alF = analysenAnlegen(pfad, fehler);
  schliessen(kdF);
  schliessen(auF);
  schliessen(alF);

  nMinLayoutEinrichten();
  laborTexteEinrichten();
  calNamenEinrichten(spM, pfad, fehler);

  const std::string dat = pfad;
  schreibenWennFehlt(dat + "schaetz.ini", schaetzIniText());
  schreibenWennFehlt(dat + "nmin.txt", nMinBeispielText());

  freeBtrvSpeicher1(spM.lpsp1);
  spM = altPool;
  std::memcpy(datPfad, altPfad, sizeof altPfad);
  return fehler;
}

}  // namespace qvLaborStammdaten
