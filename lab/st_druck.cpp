// The N-min report: one page per sample with the farmer's address, the
// date, the measured layers, the field data the recommendation rests on,
// the recommended doses and the laboratory's free texts.
#include "lab/st_druck.h"

#include "db/qv_db.h"
#include "lab/st_ini.h"
#include "lab/st_lauf.h"
#include "lab/st_vorschau.h"
#include "lab/terrix.h"
#include "common/druck.h"
#include "common/records.h"
#include "plandata/dpl_allg.h"
#include "planning/dpl_kontext.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// Position of a setting in pixels, truncated.
int px(double zelle, int masz) { return static_cast<int>(zelle * masz); }

// The blank is set only between two filled parts, so a missing first name or house number leaves
// no stray blank.
std::string verbunden(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

// The fields of the imported sample are read with their size as bound, so a field filled to its
// last character needs no terminator.
std::string feld(const char* text, std::size_t breite) { return trTrBl(0, text, static_cast<int>(breite)); }

// The name of a crop key, the key when it has none.
std::string fruchtName(HWND w, const std::string& key) {
  if (key.empty()) return "";
  fnRecord = fnRecordTyp{};
  textInFeld(fnRecord.faKey, key);
  if (fnSuchenKey(w, &f1) == 0 && fnRecord.faName[0] != 0) return feldText(fnRecord.faName);
  return key;
}

// The lookup goes through the global wdRecord, which is overwritten; a caller must not rely on its
// earlier content. An abbreviation that is not found, or has no name, is printed as it stands.
std::string wdName(HWND w, const std::string& abk) {
  if (abk.empty()) return "";
  wdRecord = wdRecordTyp{};
  textInFeld(wdRecord.wdAbk, abk);
  if (wdSuchenAbk(w, &f1) == 0 && wdRecord.wdName[0] != 0) return feldText(wdRecord.wdName);
  return abk;
}

// Rounds to a whole number instead of cutting off: 47.6 prints as "48".
std::string zahl(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.0f", v);
  return t;
}

void text(int x, int y, const std::string& t) { druckText(x, y, t); }

}  // namespace

// The text ends at the first NUL or after `laenge` characters, whichever comes first; then blanks
// are taken off the end. A null pointer or a length of 0 or less gives an empty text.
std::string trTrBl(HWND, const char* text, int laenge) {
  if (text == nullptr || laenge <= 0) return "";
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(laenge) && text[n] != 0) ++n;
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text, n);
}

void druckStNMinAdresse(HWND) {
  const int x = px(spalteNMinAdresse, dSpalte);
  int y = px(zeileNMinAdresse, dZeile);
  const nMinImpTyp& p = nMinImp;
  const std::string zeilen[] = {
      "An",
      verbunden(feld(p.vName, sizeof p.vName), feld(p.name, sizeof p.name)),
      verbunden(feld(p.strasse, sizeof p.strasse), feld(p.hNr, sizeof p.hNr)),
      verbunden(feld(p.plz, sizeof p.plz), feld(p.ort, sizeof p.ort)),
  };
  // An empty line still moves y on, so the lines below keep their place in the address window.
  for (const std::string& z : zeilen) {
    text(x, y, z);
    y += dZeile;
  }
}

void druckStNMinDatum(HWND) {
  std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  char d[16];
  // std::tm counts months from 0 and years from 1900, hence the two additions.
  std::snprintf(d, sizeof d, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
  text(px(spalteNMinDatum, dSpalte), px(zeileNMinDatum, dZeile), d);
}

void druckStNMinErg(HWND) {
  const int x0 = px(spalteNMinInfo, dSpalte);
  // The delta is added before the truncation to pixels. With 10.6 + 0.6 cells of 8 pixels this
  // gives 89; truncating each part first would give 84 + 4 = 88.
  const int x1 = px(spalteNMinInfo + delta1NMinInfo, dSpalte);
  const int x2 = px(spalteNMinInfo + delta2NMinInfo, dSpalte);
  int y = px(zeileNMinInfo, dZeile);
  text(x0, y, "Bodenschicht");
  text(x1, y, "Nitrat (kg N/ha)");
  text(x2, y, "Ammonium (kg N/ha)");
  static const char* const kSchicht[] = {" 0-30 cm", "30-60 cm", "60-90 cm"};
  for (int i = 0; i < 3; ++i) {
    y += dZeile;
    text(x0, y, kSchicht[i]);
    // The 60-90 cm nitrate is the estimate of the run when an equation held.
    text(x1, y, zahl(nMinEin.no3[i]) + (i == 2 && nMinGeschaetzt ? " (geschätzt)" : ""));
    text(x2, y, zahl(nMinEin.nh4[i]));
  }
  // Where the 60-90 cm value comes from, so that the farmer can tell.
  y += dZeile;
  // There are three cases: estimated with the named file, measured although a file was there, and
  // measured without a file. An empty schaetzDateiName stands for the last.
  std::string herkunft;
  if (nMinGeschaetzt)
    herkunft = "Nitrat 60-90 cm geschätzt nach " + schaetzDateiName;
  else if (!schaetzDateiName.empty())
    herkunft = "Nitrat 60-90 cm gemessen (keine Gleichung in " + schaetzDateiName + " trifft zu)";
  else
    herkunft = "Nitrat 60-90 cm gemessen (ohne schaetz.ini)";
  text(x0, y, herkunft);
}

void druckStNMinInfo(HWND w) {
  const nMinImpTyp& p = nMinImp;
  const int x0 = px(spalteNMinDEmpf, dSpalte);
  const int x1 = px(spalteNMinDEmpf + delta1NMinDEmpf, dSpalte);
  const int x2 = px(spalteNMinDEmpf + delta2NMinDEmpf, dSpalte);
  int y = px(zeileNMinDEmpf, dZeile);
  // Prints one row in the three columns and moves y on. It captures y by reference, so rows appear
  // in the order of the calls and an omitted row leaves no gap.
  auto zeileDrucken = [&](const std::string& label, const std::string& wert,
                          const std::string& wert2 = "") {
    text(x0, y, label);
    text(x1, y, wert);
    text(x2, y, wert2);
    y += dZeile;
  };

  zeileDrucken("Schlag:", verbunden(feld(p.sNr, sizeof p.sNr), feld(p.sName, sizeof p.sName)));
  const char* boden = nMinEin.nrBodTyp == 0   ? "Humos - "
                      : nMinEin.nrBodTyp == 1 ? "Anmoorig - "
                                              : "Mineralboden - ";
  std::string baName = feldText(planung.dpl.baKey);
  // The record is emptied before the search, so that after a failed search no name of an earlier
  // soil is at hand. The key stays in baName as the text to print when no name is found.
  baRecord = baRecordTyp{};
  textInFeld(baRecord.baKey, baName);
  if (!baName.empty() && sucheBa(w, &f1) == 0 && baRecord.baName[0] != 0)
    baName = feldText(baRecord.baName);
  // Soil type and name are drawn as one text from the first column, not split over label and value
  // column.
  text(x0, y, boden + baName);
  y += dZeile;
  zeileDrucken("Hauptfrucht:", fruchtName(w, nMinEin.fruchtKey));
  zeileDrucken("Sorte:", feld(p.sorte, sizeof p.sorte));
  zeileDrucken("Direktsaat:", nMinEin.direktsaat != 0 ? " ja" : "");
  zeileDrucken("Ertrag:", std::to_string(nMinEin.ertrag) + " (dt/ha)");
  zeileDrucken("Bestand:", nMinEin.nrBestand == 0   ? "schwach"
                           : nMinEin.nrBestand == 1 ? "stark"
                                                    : "normal");
  zeileDrucken("Vorfrucht:", fruchtName(w, nMinEin.vfKey));
  zeileDrucken("Blatt-/Strohbergung Vf:", nMinEin.blattBerg != 0 ? "ja" : "nein");
  zeileDrucken("Zwischenfrucht:", nMinEin.zfTypI == 0   ? "Leguminosen"
                                  : nMinEin.zfTypI == 1 ? "Nichtleguminosen"
                                                        : "keine");
  // `wd` notes whether a manure row has been printed: the first carries the label, further ones
  // leave it blank, and without any the "keine" row follows.
  bool wd = false;
  for (const nMinWdTyp& r : nMinEin.wd) {
    if (r.wdKey.empty() || r.wdMenge <= 0) continue;
    zeileDrucken(wd ? "" : "Wirtschaftsdünger:", wdName(w, r.wdKey),
                 zahl(r.wdMenge) + " (cbm/ha)");
    wd = true;
  }
  if (!wd) zeileDrucken("Wirtschaftsdünger:", " keine");

  // The supplements and deductions of the two doses of the N target.
  const nErgebnisTyp& e = planung.nErg;
  // Each entry points to a pair of values, index 0 for the first dose and 1 for the second. The
  // table holds pointers into planung.nErg, not copies.
  struct {
    const char* name;
    const std::int16_t* wert;
  } const zuschlaege[] = {
      {"Ertrag", e.zusErtrag},       {"Bestand", e.zusBestand}, {"Zwischenfrucht", e.zusZf},
      {"Direktsaat", e.zusDirektSaat}, {"Boden", e.zusBoden},  {"Vorfrucht", e.zusVf},
      {"Wirtschaftsdünger", e.zusWd},
  };
  y += dZeile / 2;
  text(x0, y, "Zu/Abschlag");
  y += dZeile;
  for (const auto& z : zuschlaege) {
    // A row goes out only when both doses are 0. With 0 and 20 it is printed as "0 (kg N/ha)" and
    // "20 (kg N/ha)"; with 20 and 0 the second column stays blank.
    if (z.wert[0] == 0 && z.wert[1] == 0) continue;
    zeileDrucken(std::string("  ") + z.name, std::to_string(z.wert[0]) + " (kg N/ha)",
                 z.wert[1] != 0 ? std::to_string(z.wert[1]) + " (kg N/ha)" : "");
  }
  zeileDrucken("  Summe", std::to_string(e.zuschlag[0]) + " (kg N/ha)",
               e.zuschlag[1] != 0 ? std::to_string(e.zuschlag[1]) + " (kg N/ha)" : "");
}

void druckStNMinEmpf(HWND) {
  const int x0 = px(spalteNMinEmpf, dSpalte);
  const int x1 = px(spalteNMinEmpf + delta1NMinEmpf, dSpalte);
  int y = px(zeileNMinEmpf, dZeile);
  for (const nEmpfehlungTyp& r : planung.nEmpfehlung) {
    // Doses of 0 or less are passed over and the next one moves up.
    if (r.wert <= 0) continue;
    text(x0, y, std::to_string(r.wert) + " (kg N/ha)");
    text(x1, y, feldText(r.name));
    y += dZeile;
  }
  // The other blocks keep their row in a local y; this one hands it on in the global `zeile`. It
  // therefore has to run last of the five, directly before the free texts.
  zeile = y + dZeile;  // one empty line follows
}

bool stNMinJob(HWND w, HDC dc) {
  // The blocks take no context of their own and draw on hDc_Drucker, so it must be set before the
  // page begins. The margins, too, are handed over before the page start.
  hDc_Drucker = dc;
  druckRaender(ersteZeile, ersteSpalte, letzteSpalte);
  if (!druckSeiteAnf(w, "st_nmin")) return false;
  druckStNMinAdresse(w);
  druckStNMinDatum(w);
  druckStNMinErg(w);
  druckStNMinInfo(w);
  druckStNMinEmpf(w);
  druckTexte(w, 100, 199, &f1);
  druckSeiteEnde(w);
  beendenDruck(w);
  return true;
}

void druckStNMin(HWND owner, std::int16_t) {
  if (nMinAnzeige != 0) {
    // The job is passed as a function that draws from the run's globals when it is called. The
    // sample must therefore still be the current one as long as the preview may call it.
    stVorschau(owner, "N-Min Befund", [owner](HDC dc) { return stNMinJob(owner, dc); });
    return;
  }
  HDC dc = initDrucker(owner);
  // Without a printer context the report ends here with no box from this function.
  if (dc == 0) return;
  stNMinJob(owner, dc);
}
