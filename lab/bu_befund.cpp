// The soil-analysis report.
#include "lab/bu_befund.h"

#include "db/qv_db.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "common/druck.h"
#include "common/records.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Prints one report page per analysis of the analysed customer orders. buDruckBef reads the
// settings, collects all pages in memory, opens the print job and lets a befundDruck object draw
// each page. Drawing moves the shared print row `zeile` downwards, so the order of the drawing
// calls decides the layout, and helpers that print elsewhere put the row back. Lookups go through
// shared records such as faRecord and baRecord, which take the search key and then hold the record
// found. The functions at the end classify a nutrient value and work out the amount to recommend.
constexpr const char* kModulKd = "BU_KD.c";
constexpr const char* kTitel = "Befunde Drucken";

// The nutrient rows: label (also the GEHKL key), where the value is, and
// which removal of the crop and content of the manure it has (-1: none).
struct zeileTyp {
  const char* name;
  int wert;     // -1 phosphat, else werte[i]
  int naehr;    // 0 P2O5, 1 K2O, 2 MgO; -1 no recommendation
};
constexpr zeileTyp kZeilen[] = {
    {"P2O5", -1, 0}, {"K2O", 0, 1},   {"MgO", 1, 2},   {"Mn", 2, -1}, {"Cu", 3, -1},
    {"Zn", 5, -1},   {"K-Fix", 6, -1}, {"OS", 7, -1},  {"N-ges", 8, -1}, {"Na", 9, -1},
};

// The fixed crops of the recommendation block with their yields.
struct fruchtTyp {
  const char* key;
  int ertrag;
};
// These keys are both the column headings and the search keys for the crop data. The yields are in
// dt/ha. Adding a crop moves the column of the plot's own crop, since that is computed from the
// size of this array.
constexpr fruchtTyp kFruechte[] = {{"W", 60}, {"KM", 70}, {"ZR", 500}, {"RW", 30}, {"KA", 400}};

// Columns of the form, in character cells from the left margin.
constexpr int kSpWert = 11, kSpStufe = 19, kSpFrucht = 25, kFruchtBreite = 5;

std::string format(const char* f, double v) {
  char t[40];
  std::snprintf(t, sizeof t, f, v);
  return t;
}

void text(double spalteZellen, const std::string& t) { druckText(spaltePx(spalteZellen), zeile, t); }

// Right-justified so that it ends at column `ende`.
void rechts(double ende, const std::string& t) {
  druckText(spaltePx(ende) - textBreite(t), zeile, t);
}

// The five report fonts, each a scaling of the printer's default font by
// its setting; a missing setting (0 or less) reads as the factor below.
double faktor(double einstellung, double standard) {
  // NaN and infinity also fall back to the standard factor, so a damaged setting cannot reach the
  // font creation.
  return std::isfinite(einstellung) && einstellung > 0 ? einstellung : standard;
}
double faktorUeber() { return faktor(groesseUeber, 1.5); }
double faktorErg() { return faktor(groesseErg, 1.0); }
double faktorEmb1() { return faktor(groesseEmb1, 1.0); }
double faktorEmb2() { return faktor(groesseEmb2, 0.7); }
double faktorAdr() { return faktor(groesseAdr, 1.0); }

// A scaled font selected for its lifetime; the default font is back after.
class schriftTyp {
 public:
  schriftTyp(HWND w, double f) {
    // A factor of exactly 1.0 creates nothing; both handles stay 0 and the destructor then has
    // nothing to undo.
    if (hDc_Drucker == 0 || f == 1.0) return;
    neu_ = fontGroesserErstellen(w, hDc_Drucker, f);
    if (neu_ != 0) alt_ = SelectObject(hDc_Drucker, neu_);
  }
  ~schriftTyp() {
    // The old font has to be selected back before the new one is deleted, because GDI objects must
    // not be deleted while selected into a device context.
    if (alt_ != 0) SelectObject(hDc_Drucker, alt_);
    if (neu_ != 0) DeleteObject(neu_);
  }
  // The line height of the font, at least a row.
  int zeilenhoehe() const {
    // Measures whatever font is selected at the moment, so it has to be called while this object
    // is alive. Small fonts still advance a full row.
    TEXTMETRIC tm{};
    if (hDc_Drucker == 0 || !GetTextMetrics(hDc_Drucker, &tm)) return dZeile;
    return std::max(dZeile, static_cast<int>(tm.tmHeight));
  }
  // A copy would restore and delete the same font twice.
  schriftTyp(const schriftTyp&) = delete;
  schriftTyp& operator=(const schriftTyp&) = delete;

 private:
  HFONT neu_ = 0;
  HGDIOBJ alt_ = 0;
};

// A text at an absolute column of the page (character cells).
void textAbs(double spalteZellen, const std::string& t) {
  // Counts from the page origin, unlike text(), which goes through spaltePx and so starts at the
  // left margin.
  druckText(static_cast<int>(spalteZellen * dSpalte), zeile, t);
}

// "leicht", "mittel", "schwer" of the soil type as the GEHKL letter.
char schwere(const std::string& baTyp) {
  if (baTyp.empty()) return 'M';
  // Anything but L or S, including an empty type, is treated as medium, so a lookup by soil weight
  // has a letter to work with.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(baTyp[0])));
  return c == 'L' || c == 'S' ? c : 'M';
}

float messwert(const buAlRecordTyp& al, const zeileTyp& z) {
  return z.wert < 0 ? al.phosphat : al.werte[z.wert];
}

const faEntzugTyp& entzugVon(const faRecordTyp& fa, int naehr) {
  // Values other than 0 and 1 fall through to magnesium, so callers have to sort out -1 first, as
  // tabelle() does.
  return naehr == 0 ? fa.faP : naehr == 1 ? fa.faK : fa.faMg;
}
float wdGehalt(const wdRecordTyp& wd, int naehr) {
  return naehr == 0 ? wd.wdP.gehalt : naehr == 1 ? wd.wdK.gehalt : wd.wdMg.gehalt;
}

// One page's data.
struct seiteTyp {
  buKdRecordTyp kd;
  buAuRecordTyp au;
  buAlRecordTyp al;
};

// The pages of every analysed order of target "Kunde". False when a
// file failed (shown).
bool seitenSammeln(HWND w, std::vector<seiteTyp>& seiten) {
  buAuRecordTyp au{};
  std::int16_t k3 = BU_ST_ANALYSIERT;
  char key[256] = {};
  std::memcpy(key, &k3, sizeof k3);
  // Index 3 is ordered by the order state. Starting at BU_ST_ANALYSIERT and leaving at the first
  // other state visits just the analysed orders.
  std::int16_t st = btrvAufruf(B_GET_GE, buAuF, &au, sizeof au, key, 3);
  while (st == 0 && au.buAuState == BU_ST_ANALYSIERT) {
    if (au.buAuZiel == BU_ZIEL_KUNDE) {
      buKdRecordTyp kd{};
      char kk[256] = {};
      std::memcpy(kk, au.buAuBnr, sizeof au.buAuBnr);
      const std::int16_t skd = btrvAufruf(B_GET_EQUAL, buKdF, &kd, sizeof kd, kk, 0);
      if (skd != 0) {
        btrvMelden(w, skd, kModulKd, buKdF, "buDruckBef");  // the order is skipped
      } else {
        buAlKeyBnr_Pn_NrTyp k{};
        std::memcpy(k.bnr, au.buAuBnr, sizeof k.bnr);
        // The number in the key stays 0, so the read finds the first analysis of this farm and
        // sampling date. The loop ends as soon as either of the two changes.
        k.pn = au.buAuPn;
        buAlRecordTyp al{};
        std::int16_t sa = btrvAufruf(B_GET_GE, buAlF, &al, sizeof al, &k, 0);
        while (sa == 0 && std::memcmp(al.buAlBnr, au.buAuBnr, sizeof al.buAlBnr) == 0 &&
               al.buAlPn == au.buAuPn) {
          seiten.push_back({kd, au, al});
          // Cleared before the next read so that nothing of the previous analysis can remain in
          // the buffer.
          al = buAlRecordTyp{};
          sa = btrvAufruf(B_GET_NEXT, buAlF, &al, sizeof al, &k, 0);
        }
        if (sa != 0 && sa != ST_EOF) {
          btrvMelden(w, sa, kModulKd, buAlF, "buDruckBef");
          return false;
        }
      }
    }
    au = buAuRecordTyp{};
    st = btrvAufruf(B_GET_NEXT, buAuF, &au, sizeof au, key, 3);
  }
  // Reaching the end of the file or finding no record is a normal end. For another status the
  // caller drops the pages collected so far and prints nothing.
  if (st != 0 && st != ST_EOF && st != 4) {
    btrvMelden(w, st, kModulKd, buAuF, "buDruckBef");
    return false;
  }
  return true;
}

// The fixed texts of the form at the rows they belong to.
void texteCal(HWND w, int zeileTabelle) {
  const int alt = zeile;
  zeile = zeileTabelle;
  text(0, "Nährstoff");
  rechts(kSpWert + 6, "Gehalt");
  text(kSpStufe, "Stufe");
  text(kSpFrucht + 1, "Empfehlung (kg/ha) für");
  zeile = alt;
}

// The rules of the form: above and below the table's head, moved down by
// the setting "Verschiebung d. waager. Linien" (in rows).
int linienVersatz() {
  // Turns rows into pixels: 0.5 with a row height of 40 gives 20. A negative setting moves the
  // rules up, and a non-finite one leaves them in place.
  return std::isfinite(linienVerschiebungSenkr)
             ? static_cast<int>(linienVerschiebungSenkr * dZeile)
             : 0;
}
void linienCal(HWND w, int oben, int unten) {
  const int alt = zeile;
  zeile = oben + linienVersatz();
  linieDrucken(w);
  zeile = unten + linienVersatz();
  linieDrucken(w);
  zeile = alt;
}

// Holds what one page needs while it is drawn. The steps of seite() depend on each other: emblem()
// sets absender_ for kunde(), and schlag() sets the crop, yield, manure, soil letter and table
// that tabelle() reads. The page data is held by reference, so the seiteTyp must outlive the
// object.
class befundDruck {
 public:
  befundDruck(HWND w, const seiteTyp& s) : w_(w), s_(s) {}

  // The page: the letterhead (emblem 1), the customer's address in the
  // window of the envelope with the sender's line above it (emblem 2),
  // the title, the plot, the results from their row and the
  // explanations at their column.
  void seite() {
    zeile = dZeile * static_cast<int>(ersteZeile);
    emblem();
    zeileVor(1);
    if (zeileAdr > 0) {
      // The address at its place for window envelopes, the title below it.
      const int nachKopf = zeile;
      zeile = static_cast<int>(zeileAdr * dZeile);
      kunde(true);
      // The title goes below whichever reaches further down, the address or the letterhead, so an
      // address placed high on the page cannot make the title overlap the letterhead.
      zeile = std::max(zeile, nachKopf) + dZeile;
      titel();
    } else {
      titel();
      kunde(false);
    }
    zeileVor(1);
    schlag();
    zeileVor(0.5);
    // The set row can push the results down but not up; a long head keeps its space and the table
    // starts later.
    if (zeileErg > 0) zeile = std::max(zeile, static_cast<int>(zeileErg * dZeile));
    tabelle();
    zeileVor(1);
    const std::string erkl =
        "Gehaltsstufen: A=niedrig, B=mittel, C=hoch, D=sehr hoch, E=extrem hoch.";
    if (spalteErkl > 0)
      textAbs(spalteErkl, erkl);
    else
      text(0, erkl);
  }

 private:
  // The letterhead, from the column of emblem 1, each line at its own
  // size times the emblem's. Its first line is the sender of the window.
  void emblem() {
    absender_.clear();
    if (hDc_Drucker == 0) return;
    // The letterhead file is opened and closed again for each page. If it cannot be opened, the
    // page goes on without a letterhead and absender_ stays empty, so no sender's line is printed
    // either.
    f1.kopfF = QVDBCALL(QVDB_KOPF, w_, f1.kopfF, datPfad, &spM);
    LPBTR f = f1.kopfF;
    if (f == nullptr || qvdbBtrvStatus() != 0) return;
    const double links = spalteEmb1 > 0 ? spalteEmb1 : sp0;
    kopfTyp satz{};
    char schluessel[256] = {};
    std::int16_t st = btrvAufruf(B_GET_FIRST, f, &satz, sizeof satz, schluessel);
    while (st == 0) {
      const std::string t = feldText(satz.zeText);
      // Takes the first line that has text; empty lines before it are passed over.
      if (absender_.empty()) absender_ = t;
      {
        schriftTyp schrift(w_, (satz.zeGroesse > 0 ? satz.zeGroesse : 1.0) * faktorEmb1());
        const int tw = textBreite(t);
        int x = static_cast<int>(links * dSpalte);
        // 1 centres the line between the emblem's column and the right margin, 2 sets it flush
        // right, and others start at the column. With columns 5 and 75, a cell of 20 pixels and a
        // text of 400, centring gives 800 - 200 = 600 and flush right 1500 - 400 = 1100.
        if (satz.zeAusrichtung == 1)
          x = static_cast<int>(std::ceil((links + sp1) * dSpalte / 2.0 - tw / 2.0));
        else if (satz.zeAusrichtung == 2)
          x = sp1 * dSpalte - tw;
        druckText(std::max(0, x), zeile, t);
      }
      // The feed is counted in rows of the default font, not in the height of the line just
      // printed, so large lines need a larger feed in their record.
      zeile = static_cast<int>(std::ceil(zeile + satz.zeVorschub * dZeile));
      satz = kopfTyp{};
      st = btrvAufruf(B_GET_NEXT, f, &satz, sizeof satz, schluessel);
    }
    if (st != ST_EOF) btrvMelden(w_, st, "druck", f, "druckKopf");
    bClose1(f);
  }

  void titel() {
    int hoehe = dZeile;
    {
      schriftTyp schrift(w_, faktorUeber());
      text(0, "Untersuchungsbefund");
      // Measured inside the block, while the title font is still selected. The date then goes on
      // the same row in the default font, and the row moves on by the title's height.
      hoehe = schrift.zeilenhoehe();
    }
    std::time_t jetzt = std::time(nullptr);
    std::tm t{};
    localtime_r(&jetzt, &t);
    char d[40];
    std::snprintf(d, sizeof d, "%d.%d.%d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
    rechts(sp1 - sp0, std::string("Datum: ") + d);
    zeile += hoehe + dZeile / 2;
  }

  // The customer's address (at the window's column when `fenster`, under
  // the sender's line) and the farm, order and sample numbers beside it.
  void kunde(bool fenster) {
    const buKdRecordTyp& kd = s_.kd;
    const buAlRecordTyp& al = s_.al;
    const double spAdr = fenster && spalteAdr > 0 ? spalteAdr : sp0;
    if (fenster && !absender_.empty()) {
      schriftTyp schrift(w_, faktorEmb2());
      textAbs(spAdr, absender_);
      zeile += schrift.zeilenhoehe();
    }
    // Address and numbers form two blocks that start on the same row. The row is set back here for
    // the second block and ends below the taller of the two.
    const int oben = zeile;
    {
      schriftTyp schrift(w_, faktorAdr());
      const int h = schrift.zeilenhoehe();
      for (const std::string& z :
           {feldText(kd.buKdName), feldText(kd.buKdStr),
            feldText(kd.buKdPlz) + " " + feldText(kd.buKdOrt)}) {
        textAbs(spAdr, z);
        zeile += h;
      }
    }
    const int unten = zeile;
    zeile = oben;
    const double sp = 40;
    text(sp, "Betrieb:");
    text(sp + 16, feldText(kd.buKdBnr) + "-" + feldText(kd.buKdBnrPruef));
    zeile += dZeile;
    text(sp, "Probenahme:");
    text(sp + 16, buDatumText(s_.au.buAuPn));
    zeile += dZeile;
    text(sp, "P.-Nr.:");
    text(sp + 16, buAlyNrKurz(al.buAlNr));
    zeile += dZeile;
    zeile = std::max(zeile, unten);
  }

  void schlag() {
    const buAlRecordTyp& al = s_.al;
    const double sp = 16;
    text(0, "Schlag:");
    text(sp, format("%g", al.snr) + " " + feldText(al.sbez));
    zeile += dZeile;

    fruchtKey_ = feldText(al.fa);
    ertrag_ = al.ertrag;
    // Meadow without a crop is treated as WIESE3 with 90 dt/ha, so it still gets a column of its
    // own in the table.
    if (fruchtKey_.empty() && al.nutz == 'W') {
      fruchtKey_ = "WIESE3";
      ertrag_ = 90;
    }
    text(0, "Frucht:");
    text(sp, name(fruchtKey_));
    text(40, "Ertrag:");
    text(48, std::to_string(ertrag_) + " dt/ha");
    if (al.stroh == '1') text(60, "Ernterückst.abgef.");
    zeile += dZeile;

    wd_ = wdRecordTyp{};
    const std::string wdAbk = feldText(al.wd);
    if (!wdAbk.empty() && al.wdMen > 0) {
      wdRecord = wdRecordTyp{};
      textInFeld(wdRecord.wdAbk, wdAbk);
      // wdRecord carries the abbreviation in and the record found out. It is copied to wd_ so that
      // tabelle() does not depend on the shared record. If the search fails, the abbreviation is
      // printed and no manure is deducted later.
      hatWd_ = wdSuchenAbk(w_, &f1) == 0;
      if (hatWd_) wd_ = wdRecord;
      text(0, "Wirtsch.dünger:");
      text(sp, (hatWd_ ? feldText(wd_.wdName) : wdAbk) + " " + std::to_string(al.wdMen) +
                   " cbm(t)/ha");
      zeile += dZeile;
    }

    const std::string baKey = feldText(al.ba);
    baRecord = baRecordTyp{};
    textInFeld(baRecord.baKey, baKey);
    std::string baName = baKey;
    std::string baTyp;
    if (!baKey.empty() && sucheBa(w_, &f1) == 0) {
      baName = feldText(baRecord.baName);
      baTyp = feldText(baRecord.baTyp);
    }
    // Without a soil type, or when it is not found, baTyp is empty and the letter becomes M.
    bodTyp_ = schwere(baTyp);
    text(0, "Bodenart:");
    text(sp, baName);
    zeile += dZeile;

    tabelle_ = calNutzung(al.nutz);
    // The pH is stored in tenths: 65 is printed as 6.5. A stored 0 means no value and leaves the
    // field blank, without a lime requirement.
    const float ph = al.ph / 10.0f;
    text(0, "pH-Wert:");
    text(sp, al.ph > 0 ? format("%.1f", ph) : "");
    if (al.ph > 0 && !baKey.empty()) {
      float maximum = 0, erhaltung = 0, bedarf = 0, zielPh = 0;
      // A land use without a table (0) is calculated as arable land here, although it gets no
      // content levels in the table below.
      kalkbedarf(w_, baKey.c_str(), ph, tabelle_ == 'G' ? 'G' : 'A', &maximum, &erhaltung, &bedarf,
                 &zielPh, &f1);
      text(40, "Kalkbedarf:");
      text(52, std::to_string(static_cast<long>(std::floor(bedarf))) + " dt CaO/ha");
    }
    zeile += dZeile;
  }

  void tabelle() {
    const buAlRecordTyp& al = s_.al;
    const int oben = zeile;
    zeileVor(0.3);
    texteCal(w_, zeile);
    // With five fixed crops of 5 cells each, the plot's own column starts at 25 + 25 = 50. The
    // fixed columns end at 29, 34, 39, 44 and 49.
    const double eigenSp = kSpFrucht + std::size(kFruechte) * kFruchtBreite;
    if (!fruchtKey_.empty()) text(eigenSp + 1, "Schlag");
    zeile += dZeile;
    // The crops of the recommendation: the fixed ones on arable land only.
    const bool fest = al.nutz == 'A';
    if (fest)
      for (std::size_t i = 0; i < std::size(kFruechte); ++i)
        rechts(kSpFrucht + (i + 1) * kFruchtBreite - 1, kFruechte[i].key);
    if (!fruchtKey_.empty()) text(eigenSp + 1, fruchtKey_);
    zeile += dZeile;
    const int unterKopf = zeile;
    zeileVor(0.3);
    // Selected after the headings, so just the result rows take this size; it stays selected until
    // tabelle() returns.
    schriftTyp schrift(w_, faktorErg());
    const int hoehe = schrift.zeilenhoehe();
    for (const zeileTyp& z : kZeilen) {
      text(0, z.name);
      const float wert = messwert(al, z);
      gkRecordTyp gk{};
      std::string buchstabe;
      // Stays -1 when there is no measured value or no limits. The recommendation is then the
      // crop's removal alone, without factor or surcharge.
      int klasse = -1;
      if (wert > 0) {
        rechts(kSpWert + 6, format("%.1f", wert));
        klasse = drkVersorgungsstufe(w_, tabelle_, bodTyp_, z.name, wert, buchstabe, gk);
        text(kSpStufe + 2, buchstabe);
      }
      if (z.naehr >= 0) {
        if (fest)
          for (std::size_t i = 0; i < std::size(kFruechte); ++i)
            fruchtartDrucken(kFruechte[i].key, kFruechte[i].ertrag, z.naehr, false, klasse, gk,
                             kSpFrucht + (i + 1) * kFruchtBreite - 1);
        if (!fruchtKey_.empty())
          fruchtartDrucken(fruchtKey_, ertrag_, z.naehr, true, klasse, gk,
                           eigenSp + kFruchtBreite);
      }
      zeile += hoehe;
    }
    linienCal(w_, oben, unterKopf);
    zeile += dZeile / 3;
    const int alt = zeile;
    zeile += linienVersatz();
    linieDrucken(w_);
    // Continues from the row before the shift, so the setting moves the closing rule but not the
    // explanations below it.
    zeile = alt + dZeile / 2;
  }

  void fruchtartDrucken(const std::string& key, int ertrag, int naehr, bool eigen, int klasse,
                        const gkRecordTyp& gk, double ende) {
    faRecord = faRecordTyp{};
    textInFeld(faRecord.faKey, key);
    befundBedarfTyp e;
    e.ertrag = static_cast<float>(ertrag);
    // A crop without data (nor a group above it) gets no recommendation.
    if (faOderUebergSuchen(w_, &f1) != 0) return;
    const faEntzugTyp& en = entzugVon(faRecord, naehr);
    // The removal by the crop residues is added just for the plot's own crop and when its straw is
    // taken off the field. The fixed crops are shown without it, and likewise without the manure
    // deduction below.
    e.entzug = en.entzug + (eigen && s_.al.stroh == '1' ? en.rueckl : 0.0f);
    e.klasse = klasse;
    if (klasse >= 0) {
      // klasse runs from 0 to 4 here and indexes the factors and surcharges of the record that the
      // value was classified with.
      e.faktor = gk.gkFaktor[klasse];
      e.zuschlag = gk.gkZuschlag[klasse];
    }
    if (eigen && hatWd_) e.wdAbzug = s_.al.wdMen * wdGehalt(wd_, naehr);
    long kg = 0;
    if (!befundBedarf(e, rundungsSchritt, kg)) return;
    char t[16];
    std::snprintf(t, sizeof t, "%3ld", kg);
    rechts(ende, t);
  }

  std::string name(const std::string& key) {
    if (key.empty()) return "";
    fnRecord = fnRecordTyp{};
    textInFeld(fnRecord.faKey, key);
    // A missing crop or an empty name leaves the key itself as the text, so the line is not blank.
    if (fnSuchenKey(w_, &f1) == 0 && fnRecord.faName[0] != 0) return feldText(fnRecord.faName);
    return key;
  }

  HWND w_;
  const seiteTyp& s_;
  std::string fruchtKey_;
  int ertrag_ = 0;
  wdRecordTyp wd_{};
  bool hatWd_ = false;
  char bodTyp_ = 'M';
  char tabelle_ = 0;
  std::string absender_;
};

}  // namespace

// For the listed sizes `breite` receives the longer side: A4 (code 9) gives 297 by 210, Letter (1)
// 279.4 by 215.9. A user-defined size comes in tenths of a millimetre, its length going to
// `breite`. A code that is not listed, such as 22, sets both to 0 and shows a message.
bool papierGroesse(HWND w, const DEVMODE& dm, float& breite, float& hoehe) {
  struct {
    int code;
    float a, b;  // millimetres, or inches when zoll
    bool zoll;
  } static const kPapier[] = {
      {1, 11, 8.5f, true},      {2, 11, 8.5f, true},     {3, 17, 11, true},
      {4, 17, 11, true},        {5, 14, 8.5f, true},     {6, 8.5f, 5.5f, true},
      {7, 10.5f, 7.25f, true},  {8, 420, 297, false},    {9, 297, 210, false},
      {10, 297, 210, false},    {11, 210, 148, false},   {12, 345, 250, false},
      {13, 257, 182, false},    {14, 13, 8.5f, true},    {15, 275, 215, false},
      {16, 14, 10, true},       {17, 17, 11, true},      {18, 11, 8.5f, true},
      {19, 8.875f, 3.875f, true}, {20, 9.5f, 4.125f, true}, {21, 10.375f, 4.5f, true},
      {23, 11.5f, 5, true},
  };
  for (const auto& p : kPapier)
    if (p.code == dm.dmPaperSize) {
      breite = p.zoll ? p.a * 25.4f : p.a;
      hoehe = p.zoll ? p.b * 25.4f : p.b;
      return true;
    }
  if (dm.dmPaperSize == DMPAPER_USER) {
    breite = dm.dmPaperLength / 10.0f;
    hoehe = dm.dmPaperWidth / 10.0f;
    return true;
  }
  breite = hoehe = 0;
  MessageBox(w, "Papiergröße konnte nicht bestimmt werde !", "Fehler", MB_OK);
  return false;
}

char calNutzung(char nutz) {
  // The cast matters for 0xDC: where char is signed it would be negative and miss its case. The
  // input G yields table A; table G comes from W alone.
  switch (static_cast<unsigned char>(nutz)) {
    case 'A': case 'F': case 'G': case 'H': case 'O': case 'R': case 'S': case 0xDC:  // 'Ü'
      return 'A';
    case 'W':
      return 'G';
    default:
      return 0;
  }
}

// Each limit is the inclusive upper end of its class, and the first that is not below the value
// wins, so the limits have to ascend. With 5, 10, 20, 30 the value 10 gives 1 (B), 10.1 gives 2
// (C) and 31 gives 4 (E). Four zeros mean no limits and give -1.
int gehaltsKlasse(const gkRecordTyp& gk, float wert) {
  float grenze[4];  // a copy: the record is packed
  std::memcpy(grenze, gk.gkAbgrenzung, sizeof grenze);
  bool grenzen = false;
  for (float g : grenze) grenzen |= g != 0;
  if (!grenzen) return -1;
  for (int k = 0; k < 4; ++k)
    if (grenze[k] >= wert) return k;
  return 4;
}

std::string klassenBuchstabe(int klasse) {
  if (klasse < 0 || klasse > 4) return "";
  return std::string(1, static_cast<char>('A' + klasse));
}

int drkVersorgungsstufe(HWND w, char tabelle, char bodTyp, const char* ns, float wert,
                        std::string& text, gkRecordTyp& gk) {
  gk = gkRecordTyp{};
  text.clear();
  if (tabelle == 0 || f1.gkF == nullptr) return -1;
  gk.gkNutzung = tabelle;
  gk.gkBodTyp = bodTyp;
  textInFeld(gk.gkNS, ns);
  char schluessel[256] = {};
  // The search key is the first 13 bytes of the record itself, so land use, soil letter and
  // nutrient have to be filled in before this copy.
  std::memcpy(schluessel, &gk, 13);
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, f1.gkF, &gk, sizeof gk, schluessel, 0);
  if (st != 0) {
    // Status 4, no such record, is an ordinary case and passes without a message; the result is
    // then -1 and an empty letter.
    if (st != 4) btrvMelden(w, st, kModulKd, f1.gkF, "drkVersorgungsstufe");
    gk = gkRecordTyp{};  // counts as all limits 0
  }
  const int k = gehaltsKlasse(gk, wert);
  text = klassenBuchstabe(k);
  return k;
}

bool befundBedarf(const befundBedarfTyp& e, double schritt, long& kg) {
  kg = 0;
  // False leaves the cell blank, as there is neither a removal nor a class to calculate from. A
  // requirement that comes out as 0 returns true and is printed.
  if (e.entzug == 0 && e.klasse < 0) return false;
  double d = static_cast<double>(e.ertrag) * e.entzug;
  // Factor and surcharge apply to the crop's need before the manure is deducted, so the manure
  // counts in full. 60 dt at 0.8 make 48, with factor 1.5 and surcharge 10 it is 82, and less 30
  // from manure 52.
  if (e.klasse >= 0) d = d * e.faktor + e.zuschlag;
  d -= e.wdAbzug;
  if (d < 0) d = 0;
  const double r = schritt > 0 ? schritt : 1;
  // Rounds to the nearest step, halves upwards: with step 5, 52 becomes 5 * floor(54.5 / 5) = 50
  // and 52.5 becomes 55. A step of 0 or less counts as 1.
  kg = static_cast<long>(r * std::floor((d + r / 2) / r));
  return true;
}

void buDruckBef(HWND w) {
  einlesenEinstellungen(w);
  if (buAuF == nullptr || buAlF == nullptr || buKdF == nullptr) return;
  std::vector<seiteTyp> seiten;
  // All pages are read before the printer is opened, so a read failure or an empty result does not
  // start a print job.
  if (!seitenSammeln(w, seiten)) return;
  if (seiten.empty()) {
    MessageBox(w, "Es gibt keine analysierten Aufträge für Kunden zu drucken.", kTitel,
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The paper is the print device's own setting.
  if (initDrucker(w) == 0) return;
  // Margins that leave no room read as the usual 5 to 75.
  const bool raender = letzteSpalte > ersteSpalte + 40;
  druckRaender(ersteZeile, raender ? ersteSpalte : 5, raender ? letzteSpalte : 75);
  if (!druckSeiteAnf(w, "ST_BU")) return;
  for (std::size_t i = 0; i < seiten.size(); ++i) {
    // The page feed comes before each page but the first; the last page is ended by
    // druckSeiteEnde. A failed feed aborts the whole job, and the remaining pages are not drawn.
    if (i > 0 && Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr) <= 0) {
      MessageBox(w, "Der Druckauftrag konnte nicht abgeschlossen werden.", "Fehler",
                 MB_OK | MB_ICONSTOP);
      Escape(hDc_Drucker, ABORTDOC, 0, nullptr, nullptr);
      beendenDruck(w);
      return;
    }
    befundDruck(w, seiten[i]).seite();
  }
  druckSeiteEnde(w);
  beendenDruck(w);
}
