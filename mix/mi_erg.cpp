// The results of a blend: dialog 900 "Ergebnisse" on the tableau the solver
// reached, with the cell lines, speeds, totals, nutrient amounts, shadow
// prices and the phosphate declarations the blend meets.
#include "mix/mi_erg.h"

#include "db/qv_db.h"
#include "common/mda_allg.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/lp.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_ini.h"
#include "mix/mi_mauf.h"
#include "mix/mi_mb.h"
#include "mix/mi_pfind.h"
#include "mix/mi_resn.h"
#include "mix/mi_simp.h"
#include "mix/mi_stare.h"
#include "mix/mi_wbgl.h"
#include "mix/res/res_rezept.h"
#include "mix/simplex.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// Turns the tableau the solver left into a blend that can be shown, printed and stored, and runs
// the dialog around it. ergebnisBerechnen clears erg and then fills it in a fixed order: lines
// from the basis rows, amounts, sorting, totals, nutrients, speeds, shadow prices, density.
// Unrounded figures stay in erg, while ergWerteTyp carries the display texts with their rounded
// numbers. erg.drehzahl1[i] and v.linien[i] describe the same line, so whatever moves or adds one
// must do the same to the other. aufrufErgebniss must set the requested amounts in si before the
// dialog opens, because WM_INITDIALOG already computes with them.
ergebnisTyp erg{};
// Fixed layout: 12 characters for the number, padded with blanks, then the name from offset 12.
// initSchlag writes it and zeigeSchlag splits it again.
char schlagStr[SCHLAG_LEN] = {};

namespace {

constexpr const char* kModul = "mi_erg.c";

// Time source set through setzeUhr; while it is empty, aktuelleZeit uses the local system time.
std::function<zeitpunktTyp()> uhr;

// The order must match texte[0] to texte[3] in linienZeigen. The four lists are read side by side,
// so one index means the same fertiliser line in each of them.
const int kDuengerListen[4] = {ID_ERG_ZELLE, ID_ERG_NAME, ID_ERG_MENGE, ID_ERG_DREHZAHL};
// Same arrangement for the component rows; the order matches texte[] in anzeigen.
const int kNaListen[4] = {ID_ERG_NA, ID_ERG_NA_MENGE, ID_ERG_NA_PROZ, ID_ERG_NA_PREIS};

// Set up by initErgDlg and released by beendenErgDlg, so both calls must stay paired.
listenSchriftenTyp schriften;

void anhaengen(HWND dlg, int id, const std::string& t) {
  SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

// Makes sure a shared file is open; the program's object and f1 follow.
LPBTR offen(HWND w, LPBTR f, std::int16_t code) {
  if (f != nullptr && f->geoeffnet > 0) return f;
  return kornatOeffne(w, code);
}

double rechteSeite(int row) {
  // siLesenMatrix leaves the cell in the global wert, which the next read overwrites. Column 0 is
  // the right-hand side; with row 0 it gives the cost that summenUndPreise uses.
  siLesenMatrix(row, 0);
  return wert;
}

std::string zeilenName(int row) {
  char t[SI_NAMEN_LAENGE] = {};
  siLesenZeilenHeader(row, t);
  return feldText(t, sizeof t);
}

std::string spaltenName(int col) {
  char t[SI_NAMEN_LAENGE] = {};
  siLesenSpaltenHeader(col, t);
  return feldText(t, sizeof t);
}

// The fertiliser of that name into `dum`.
bool duengerLesen(HWND w, const std::string& name, dumRecordTyp& dum, std::int16_t* status) {
  initF1();
  // The search key goes in through the global dumRecord and the hit comes back in the file
  // object's buffer. It is copied to dum so that later searches on the same file cannot change the
  // caller's record.
  textInFeld(dumRecord.dumName, name);
  std::int16_t st = f1.dumF != nullptr ? sucheDum(w, &f1) : std::int16_t{ST_NO_OBJECT};
  if (status) *status = st;
  if (st != 0) return false;
  std::memcpy(&dum, f1.dumF->DBuf, sizeof dum);
  return true;
}

// The designation of a form of a nutrient, empty when the file has none.
std::string komponentenName(HWND w, const char* key, std::int16_t nr) {
  initF1();
  if (f1.komF == nullptr) return {};
  // The record is cleared first so that nothing of an earlier search remains in the key. Any
  // status other than 0 gives an empty name, which the callers take as "no such form".
  komRecord = komRecordTyp{};
  textInFeld(komRecord.komKey, key);
  komRecord.komNr = nr;
  sucheKomNr(w, &f1);
  if (btrvStatus != 0) return {};
  return feldText(komRecord.komName);
}

}  // namespace

// ---- the arithmetic ----

double kgJeUmdrehung(double kg, double minuten, double umin) {
  // Weight delivered per revolution: 30 kg in 2 minutes at 50 rpm are 100 revolutions, so 0.3 kg.
  // The negated comparison also catches NaN, and the 0 returned marks a line without usable
  // calibration.
  const double umdrehungen = umin * minuten;
  if (!(umdrehungen > 0) || !std::isfinite(kg)) return 0;
  return kg / umdrehungen;
}

double skalierungsFaktor(double sollMengeHa, double summeDuenger) {
  // Without a requested amount, or with an empty blend, the factor 1 leaves the solver's amounts
  // as they are. With 5 dt/ha requested and 2.5 dt/ha solved it is 2.
  if (!(sollMengeHa > 0) || !(summeDuenger > 0)) return 1;
  return std::fabs(sollMengeHa / summeDuenger);
}

void mengenVerteilen(double menge, drehzahlTyp* z, const int* zeilen, int n) {
  // Shares follow the weight per revolution, so all lines of one fertiliser end up at the same
  // speed: 3 dt/ha over lines of 0.2 and 0.1 kg gives 2 and 1, both needing the same number of
  // turns. If no line has a calibration, each gets 0.
  double summe = 0;
  for (int i = 0; i < n; ++i) summe += z[zeilen[i]].kgPUmdr1;
  for (int i = 0; i < n; ++i)
    z[zeilen[i]].mengeHa = summe != 0 ? menge * z[zeilen[i]].kgPUmdr1 / summe : 0;
}

drehzahlWerteTyp drehzahlenBerechnen(const drehzahlTyp* z, int n, double mengeJeHektar,
                                     double flaeche, double& drehzahlMax,
                                     double& durchflussMax, double* drehzahlen) {
  // Both limits are passed by reference, and an unusable value is replaced in the caller's
  // variable too. NaN fails the comparison and takes the default as well.
  if (!(drehzahlMax > 1)) drehzahlMax = 999;
  if (!(durchflussMax > 10)) durchflussMax = 1000;
  // q becomes the smallest divisor that keeps every speed within drehzahlMax and the throughput
  // within durchflussMax. Example: 2 dt/ha at 0.2 kg per turn is 10, which a limit of 50 turns
  // into 0.2; 5 dt/ha against a throughput limit of 100 needs only 0.05. So q is 0.2, the speed 10
  // / 0.2 = 50 and the throughput 5 / 0.2 = 25.
  double q = 0;
  for (int i = 0; i < n; ++i)
    if (z[i].kgPUmdr1 > 0) q = std::max(q, z[i].mengeHa / z[i].kgPUmdr1 / drehzahlMax);
  q = std::max(q, mengeJeHektar / durchflussMax);
  for (int i = 0; i < n; ++i)
    drehzahlen[i] = (q > 0 && z[i].kgPUmdr1 > 0) ? z[i].mengeHa / z[i].kgPUmdr1 / q : 0;
  drehzahlWerteTyp w{};
  w.Q = q;
  w.durchfluss = q > 0 ? mengeJeHektar / q : 0;
  // An area of 0 or less counts as 1, so the time shown is then that of one hectare. With q = 0.2
  // and 3 ha the result is 60.
  w.zeit = q * (flaeche > 0 ? flaeche : 1) * 100;
  return w;
}

void sortierFolge(const drehzahlTyp* z, int n, int* folge) {
  // The identity order is written before the range check, so folge is usable even when nothing is
  // sorted.
  for (int i = 0; i < n; ++i) folge[i] = i;
  if (n < 2 || n > 19) return;
  // Sorting must be stable: without cell allocation every line has cell number 0, and equal
  // numbers keep the order of the basis rows.
  std::stable_sort(folge, folge + n, [z](int a, int b) { return z[a].zeNr < z[b].zeNr; });
}

int checkPGehalte(const deklPTyp& regel, const ergebnisTyp& e) {
  // Returns 0 when the rule is met and 1 when it is not. The contents in e must already be percent
  // of the blend, which naehrstoffMengen leaves behind. A blend without P2O5 meets no rule.
  const naehrstoffeTyp* p = nullptr;
  for (int i = 0; i < e.anzNaehrstoffe; ++i)
    if (std::strcmp(e.naehrstoffe[i].naName, "P2O5") == 0) p = &e.naehrstoffe[i];
  if (p == nullptr || !(p->naProz > 0)) return 1;
  for (const deklPLoeslTyp& l : regel.loesl) {
    // The first number 0 ends the list, while an entry without a minimum is merely skipped. The
    // form number is translated to its table position through phosphatNr; a form the component
    // file does not know has position -1 and fails the rule.
    if (l.nr == 0) break;
    if (!(l.mind > 0)) continue;
    if (l.nr < 0 || l.nr >= ERG_MAX_KOMPONENTEN) return 1;
    const int pos = e.phosphatNr.pos[l.nr];
    if (pos < 0 || p->naKomp[pos].menge < l.mind) return 1;
  }
  return 0;
}

int pDeklErfuellt(HWND w, const deklPTyp& regel, const ergebnisTyp& e) {
  // Returns 0 when the rule is met, else 1. The blend must hold at least one ingredient of pArt
  // and none that npArt excludes; only then are the contents checked. A rule with an empty pArt is
  // therefore never met here.
  auto inBlend = [&e](const std::string& name) {
    for (int i = 0; i < e.anzBesondere; ++i)
      if (feldText(e.besondere[i].name) == name) return true;
    return false;
  };
  std::vector<std::string> gefordert, verboten;
  for (const auto& a : regel.pArt) {
    if (a[0] == 0) break;
    gefordert.push_back(feldText(a));
  }
  for (const auto& a : regel.npArt) {
    if (a[0] == 0) break;
    verboten.push_back(feldText(a));
  }
  bool eine = false;
  for (const std::string& g : gefordert) eine = eine || inBlend(g);
  if (!eine) return 1;
  // "andere" as the first excluded entry reverses the test: instead of a list of forbidden names,
  // every special ingredient outside pArt is forbidden. With pArt = {A} and a blend of A and B, B
  // is reported and the rule fails.
  if (verboten.empty() || verboten.front() != "andere") {
    for (const std::string& v : verboten)
      if (inBlend(v)) return 1;
  } else {
    for (int i = 0; i < e.anzBesondere; ++i) {
      const std::string b = feldText(e.besondere[i].name);
      if (std::find(gefordert.begin(), gefordert.end(), b) != gefordert.end()) continue;
      std::string text = b + "\ndarf nicht in \nDüngemitteln\n";
      const std::string name = feldText(regel.name);
      // For a rule named "NAMEN" the message lists the required ingredients in place of the rule's
      // name.
      if (name == "NAMEN") {
        text += "mit ";
        for (std::size_t k = 0; k < gefordert.size(); ++k)
          text += (k > 0 ? ", " : "") + gefordert[k];
      } else {
        text += name;
      }
      text += "\nenthalten sein";
      // Only the first offending ingredient is reported, and the button pressed makes no
      // difference to the result.
      MessageBox(w, text.c_str(), "Nicht erlaubte Mischung", MB_OKCANCEL | MB_ICONEXCLAMATION);
      return 1;
    }
  }
  return checkPGehalte(regel, e);
}

void setUpZpStr(HWND, char* text, const zeitpunktTyp& zp) {
  if (text == nullptr) return;
  // Negative parts become 0 and larger ones are cut by modulo, so each field keeps its width. The
  // text is then always 20 characters, and text must have room for 21 bytes with the terminator.
  auto feld = [](int v, unsigned grenze) { return (v < 0 ? 0u : static_cast<unsigned>(v)) % grenze; };
  std::snprintf(text, 21, "%04u.%02u.%02u  %02u:%02u:%02u", feld(zp.jahr, 10000),
                feld(zp.monat, 100), feld(zp.tag, 100), feld(zp.stunde, 100),
                feld(zp.minute, 100), feld(zp.sekunde, 100));
}

zeitpunktTyp aktuelleZeit() {
  if (uhr) return uhr();
  std::time_t jetzt = std::time(nullptr);
  std::tm t{};
  localtime_r(&jetzt, &t);
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  return zeitpunktTyp{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

void setzeUhr(std::function<zeitpunktTyp()> u) { uhr = std::move(u); }

void initSchlag(const std::string& nummer, const std::string& name) {
  std::memset(schlagStr, 0, sizeof schlagStr);
  // A number over 12 characters is cut and a shorter one filled with blanks, so the name always
  // starts at offset 12: "A7" is followed by 10 blanks. The name is cut at 87 characters.
  const std::size_t n = std::min<std::size_t>(nummer.size(), 12);
  std::memcpy(schlagStr, nummer.data(), n);
  std::memset(schlagStr + n, ' ', 12 - n);
  std::memcpy(schlagStr + 12, name.data(), std::min<std::size_t>(name.size(), 87));
}

void zeigeSchlag(HWND dlg, int nameId, int nrId) {
  char nummer[12] = {};
  // Eleven characters are copied into a zeroed buffer of 12, so the last byte stays the
  // terminator.
  std::memcpy(nummer, schlagStr, 11);
  SetDlgItemText(dlg, nrId, nummer);
  // The length test covers a field that was never set or has no name; reading from offset 12
  // happens only when there is text.
  SetDlgItemText(dlg, nameId, std::strlen(schlagStr) > 12 ? schlagStr + 12 : "");
}

// ---- the figures of a blend ----

ergZahlTyp ergZahl(double v, int breite, int stellen) {
  ergZahlTyp z;
  // Every later step that takes .wert, such as the nutrient sums, the limit checks and the
  // standard recipe, calculates with the rounded figure: 12.346 at two decimals counts as 12.35.
  z.text = zahl(v, breite, stellen);
  // The number of the text, not of v: what a reader of the dialog sees.
  z.wert = lpZahl(z.text);
  return z;
}

int komponentenZeile(const ergWerteTyp& v, const std::string& name) {
  // The first exact match counts, or -1. Forms are stored with two leading blanks, so a caller
  // looking for a form must pass them too.
  for (std::size_t i = 0; i < v.komponenten.size(); ++i)
    if (v.komponenten[i].name == name) return static_cast<int>(i);
  return -1;
}

void updatePhosphatNummern(HWND w) {
  // Numbers the existing P2O5 forms without gaps: if only forms 2 and 5 have names, pos[2] is 0,
  // pos[5] is 1, hoechste is 1 and all others are -1. This must run before nutrients are summed or
  // phosphate rules are checked, since both index the table by these positions.
  std::int16_t pos = 0;
  erg.phosphatNr.hoechste = -1;
  for (int nr = 0; nr < ERG_MAX_KOMPONENTEN; ++nr) {
    erg.phosphatNr.pos[nr] = -1;
    if (!komponentenName(w, "P2O5", static_cast<std::int16_t>(nr)).empty()) {
      erg.phosphatNr.pos[nr] = pos;
      erg.phosphatNr.hoechste = pos++;
    }
  }
}

bool lesenDrehzahl1(HWND w, const char* name, int k, int zelle) {
  // Fills calibration slot k, which the caller has already prepared. On a false return the slot is
  // unchanged, so its weight per revolution stays at what the caller put there.
  if (k < 0 || k >= ERG_MAX_ZEILEN) return false;
  LPBTR ei = offen(w, eiF, QVDB_MI_EICH);
  if (ei == nullptr || ei->geoeffnet == 0) return false;
  const std::string datei = feldText(ei->DATEINAME, QV_PATH_LEN);
  eiTyp satz{};
  char schluessel[256] = {};
  const std::int16_t nr = static_cast<std::int16_t>(zelle);
  // This key is the binary cell number in the first two bytes followed by the fertiliser name, so
  // the exact cell is asked for first.
  std::memcpy(schluessel, &nr, sizeof nr);
  textInFeld(schluessel + 2, sizeof satz.eiDumName, name);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, ei, &satz, sizeof satz, schluessel, 2);
  if (st != 0) {
    std::string t = "\nEs wurde keine Eichung gefunden !!!\nVersuche Ersatz-Eichung zu finden "
                    "!!!\n\nModul: mi_erg.c\nDatei: " + datei + "\nMethode: lesenDrehzahl1";
    chkBtrvErr(w, st, t.c_str());
    // A calibration of the same fertiliser in another cell stands in.
    std::memset(schluessel, 0, sizeof schluessel);
    textInFeld(schluessel, sizeof satz.eiDumName, name);
    // This index begins with the name, and the search returns the first record at or after it.
    // That may belong to the next fertiliser in the alphabet, so the name is compared and a
    // mismatch turned into status 4, key not found.
    st = btrvAufruf(B_GET_GE, ei, &satz, sizeof satz, schluessel, 1);
    if (st == 0 && std::strncmp(satz.eiDumName, name, sizeof satz.eiDumName) != 0) st = 4;
    if (st != 0) {
      t = std::string("\nEs wurde auch keine Ersatz-Eichung gefunden !!!\n\nVerwenden Sie das "
                      "Düngemittel ") + name +
          "\nbeim nächsten Mal nicht,\noder stellen Sie einen Eichwert bereit !!!\n\nModul: "
          "mi_erg.c\nDatei: " + datei + "\nMethode: lesenDrehzahl1";
      // Status 9, end of file, only means here that no later name exists, so it is reported as
      // "not found".
      chkBtrvErr(w, st == 9 ? 4 : st, t.c_str());
      return false;
    }
  }
  erg.drehzahl1[k].zeNr = satz.eiZeNr;
  erg.drehzahl1[k].kgPUmdr1 = kgJeUmdrehung(satz.dumKg, satz.dumZeit, satz.dumUmin);
  return true;
}

namespace {

// The lines of the fertilisers of one basis row.
struct zeilenGruppe {
  // The solver's amount for the fertiliser. The indexes in zeilen point into erg.drehzahl1 and
  // v.linien and hold only until sortierenDrehzahl reorders them.
  double v;
  std::vector<int> zeilen;
};

// A new line of fertiliser `dum` in `zelle`; -1 when the cell table is full.
int linieAnlegen(ergWerteTyp& v, const dumRecordTyp& dum, const std::string& name, int zelle,
                 const std::string& zellenText) {
  if (erg.anzZeilen >= ERG_MAX_ZEILEN) return -1;
  // The counter and v.linien grow together, so index k fits both tables. The weight per revolution
  // stays 0 until the caller supplies a calibration.
  const int k = erg.anzZeilen++;
  erg.drehzahl1[k] = drehzahlTyp{};
  erg.drehzahl1[k].zeNr = static_cast<std::int16_t>(zelle);
  erg.drehzahl1[k].dichte = dum.dumDichte;
  erg.drehzahl1[k].netto = dum.dumNettoPreis;
  v.linien.push_back({zellenText, name, {}, {}});
  return k;
}

// Every basis row that holds a fertiliser gives its lines: one per cell of
// the cell allocation, or one with the fertiliser's own calibration.
std::vector<zeilenGruppe> linienDerBasis(HWND w, ergWerteTyp& v) {
  std::vector<zeilenGruppe> gruppen;
  initF1();
  // Row 0 is the cost row and is left out. Values within ERG_BASIS_NULL of zero are treated as
  // rounding residue of the solver and give no line.
  for (int r = 1; r <= si.anzNB && r < si.anzZe; ++r) {
    const double wertR = rechteSeite(r);
    if (wertR >= -ERG_BASIS_NULL && wertR <= ERG_BASIS_NULL) continue;
    const std::string name = zeilenName(r);
    zeilenGruppe g{wertR, {}};
    dumRecordTyp dum{};
    std::int16_t st = 0;
    const bool bekannt = duengerLesen(w, name, dum, &st);
    // A basis row may hold something other than a fertiliser; the statuses 4 and 9 then just mean
    // "no such name" and the row is passed over silently. Other statuses are reported.
    if (!bekannt && st != 4 && st != 9) btrvMelden(w, st, kModul, f1.dumF, "initErgDlg");
    if (!bekannt) continue;
    if (MitZellbelegung) {
      LPBTR ze = offen(w, zeF, QVDB_ZELLBEL);
      zeTyp zelle{};
      char schluessel[256] = {};
      textInFeld(schluessel, sizeof zelle.zeDumName, name.c_str());
      st = btrvAufruf(B_GET_EQUAL, ze, &zelle, sizeof zelle, schluessel, 1);
      // The index is ordered by name, so all cells of the fertiliser follow one another and the
      // loop ends at the first other name.
      while (st == 0 && std::strncmp(zelle.zeDumName, name.c_str(), sizeof zelle.zeDumName) == 0) {
        const int k = linieAnlegen(v, dum, name, zelle.zeNr, std::to_string(zelle.zeNr));
        if (k >= 0) {
          g.zeilen.push_back(k);
          // The result is not needed: a cell without any calibration keeps 0 kg per revolution and
          // gets no share from mengenVerteilen.
          lesenDrehzahl1(w, name.c_str(), k, zelle.zeNr);
        }
        st = btrvAufruf(B_GET_NEXT, ze, &zelle, sizeof zelle, schluessel, 1);
      }
      if (st != 0 && st != 4 && st != 9) btrvMelden(w, st, kModul, ze, "initErgDlg");
    } else {
      // Without the cells the fertiliser's own calibration gives the line.
      const int k = linieAnlegen(v, dum, name, 0, "");
      if (k >= 0) {
        g.zeilen.push_back(k);
        erg.drehzahl1[k].kgPUmdr1 = kgJeUmdrehung(dum.dumKg, dum.dumZeit, dum.dumUmin);
      }
    }
    if (!g.zeilen.empty()) gruppen.push_back(g);
  }
  return gruppen;
}

// The amounts per line: the requested dt/ha scales the fertiliser rows
// (the tableau itself stays as the solver left it). The scaling factor.
double mengenVerteilenAufLinien(ergWerteTyp& v, const std::vector<zeilenGruppe>& gruppen) {
  // Example: rows of 1.5 and 1 dt/ha with 5 dt/ha requested give the factor 2, so 3 and 2 dt/ha
  // are spread over their lines. The factor is returned because the cost read from the tableau
  // must be scaled by it too.
  double s = 0;
  for (const zeilenGruppe& g : gruppen) s += g.v;
  const double f = skalierungsFaktor(si.sollMengeHa, s);
  for (const zeilenGruppe& g : gruppen) {
    const double menge = g.v * f;
    erg.summe += menge;
    mengenVerteilen(menge, erg.drehzahl1, g.zeilen.data(), static_cast<int>(g.zeilen.size()));
  }
  for (int k = 0; k < erg.anzZeilen; ++k)
    v.linien[k].menge = ergZahl(erg.drehzahl1[k].mengeHa * 100, 8, 2);
  return f;
}

// Totals and prices; the requested total dt gives the area.
void summenUndPreise(ergWerteTyp& v, double f) {
  const double t = erg.summe;
  // A requested total overrides the area entered: 60 dt at 5 dt/ha give 12 ha. This has to happen
  // before drehzahl, which takes the mixing time from si.ha.
  if (si.sollMenge > 0 && t > 0) si.ha = si.sollMenge / t;
  // The cost in the tableau belongs to the unscaled blend, so it takes the same factor as the
  // amounts. The sign of the cost row is dropped.
  const double p = std::fabs(rechteSeite(0) * f);
  erg.bruttoPreisHa = p;
  if (t != 0) v.preisDt = ergZahl(p / t, 1, 2);
  v.preisHa = ergZahl(p, 1, 2);
  v.gesamtDtHa = ergZahl(t, 1, 2);
  v.flaeche = ergZahl(si.ha, 1, 2);
  v.gesamtDt = ergZahl(si.ha * t, 1, 2);
}

// The density of the blend: its mass over the volume of its parts.
void dichte(ergWerteTyp& v) {
  // Volumes are added, not densities: 1 dt/ha at density 1.0 and 1 dt/ha at 0.5 have mass 2 and
  // volume 3, so the blend has 0.67. A single used line without a density sets the volume back to
  // 0, and the field stays empty.
  double masse = 0, volumen = 0;
  for (int k = 0; k < erg.anzZeilen; ++k) {
    const drehzahlTyp& z = erg.drehzahl1[k];
    if (z.mengeHa <= 0) continue;
    if (!(z.dichte > 0)) {
      volumen = 0;
      break;
    }
    masse += z.mengeHa;
    volumen += z.mengeHa / z.dichte;
  }
  if (volumen > 0) v.dichte = ergZahl(masse / volumen, 1, 2);
}

}  // namespace

void sortierenDrehzahl(ergWerteTyp& v) {
  const int n = erg.anzZeilen;
  if (n < 2 || n > 19) return;
  int folge[ERG_MAX_ZEILEN];
  sortierFolge(erg.drehzahl1, n, folge);
  // Both tables are rebuilt from copies with the same permutation; sorting only one would give
  // lines the speed and price of another fertiliser.
  drehzahlTyp alt[ERG_MAX_ZEILEN];
  std::memcpy(alt, erg.drehzahl1, sizeof alt);
  const std::vector<ergLinieTyp> linien = v.linien;
  for (int i = 0; i < n; ++i) {
    erg.drehzahl1[i] = alt[folge[i]];
    v.linien[i] = linien[folge[i]];
  }
}

void drehzahl(ergWerteTyp& v) {
  double drehzahlen[ERG_MAX_ZEILEN] = {};
  const int n = std::clamp(static_cast<int>(v.linien.size()), 0, ERG_MAX_ZEILEN);
  // Needs erg.mengeJeHektar from naehrstoffMengen and the final si.ha. The two limits are globals
  // and may come back replaced by their defaults.
  const drehzahlWerteTyp w = drehzahlenBerechnen(erg.drehzahl1, n, erg.mengeJeHektar, si.ha,
                                                 drehzahlMax, durchflussMax, drehzahlen);
  for (int i = 0; i < n; ++i) v.linien[i].drehzahl = ergZahl(drehzahlen[i], 5, 0);
  v.durchfluss = ergZahl(w.durchfluss, 1, 0);
  v.zeit = ergZahl(w.zeit, 4, 2);
}

namespace {

// A row of the component lists being summed.
struct naZeile {
  // The text as listed; a form has two leading blanks here, while key holds the plain name of its
  // nutrient.
  std::string text;
  std::string key;  // nutrient of the row
  bool form = false;
  double menge = 0;
};

// The rows of the nutrients and their forms, summed over the lines.
class naehrstoffSummen {
 public:
  // Every nutrient of the nutrient file, in key order.
  explicit naehrstoffSummen(HWND w) {
    initF1();
    if (f1.naF == nullptr) return;
    naRecordTyp na{};
    char schluessel[256] = {};
    std::int16_t st = btrvAufruf(B_GET_FIRST, f1.naF, &na, sizeof na, schluessel, 2);
    // All known nutrients get a row with amount 0, so the list has the same rows and order
    // whatever the blend contains. Status 9 is the normal end of this loop.
    while (st == 0) {
      zeilen.push_back({feldText(na.naKey), feldText(na.naKey), false, 0});
      st = btrvAufruf(B_GET_NEXT, f1.naF, &na, sizeof na, schluessel, 2);
    }
    if (st != 9) btrvMelden(w, st, kModul, f1.naF, "naehrstoffMengen");
  }

  // a kg/ha of fertiliser `dum`: its nutrients, their forms and its special
  // ingredients.
  void duengerAufnehmen(HWND w, const dumRecordTyp& dum, double a) {
    // The slots are filled from the front; the first empty name ends each list.
    for (const dumNaTyp& slot : dum.dumNa) {
      if (slot.naKey[0] == 0) break;
      naehrstoffAufnehmen(w, slot, a);
    }
    for (const dumBbTyp& bb : dum.dumBb) {
      if (bb.bbName[0] == 0) break;
      besondereAufnehmen(feldText(bb.bbName), bb.bbAnt * a / 100);
    }
  }

  std::vector<naZeile> zeilen;

 private:
  std::size_t naehrstoffZeile(const std::string& key) {
    for (std::size_t i = 0; i < zeilen.size(); ++i)
      if (!zeilen[i].form && zeilen[i].key == key) return i;
    // A nutrient used by a fertiliser but absent from the nutrient file gets its own row at the
    // end instead of being lost.
    zeilen.push_back({key, key, false, 0});
    return zeilen.size() - 1;
  }
  // The form's row below its nutrient, inserted after the nutrient's forms.
  std::size_t formZeile(const std::string& key, const std::string& name) {
    std::size_t i = naehrstoffZeile(key);
    std::size_t nach = i + 1;
    for (std::size_t j = i + 1; j < zeilen.size() && zeilen[j].form && zeilen[j].key == key; ++j) {
      if (zeilen[j].text == "  " + name) return j;
      nach = j + 1;
    }
    // Inserting shifts all rows below, so row indexes must not be kept across calls; the callers
    // look one up and use it at once.
    zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(nach), {"  " + name, key, true, 0});
    return nach;
  }
  static naehrstoffeTyp* tabelle(const std::string& key) {
    for (int i = 0; i < erg.anzNaehrstoffe; ++i)
      if (feldText(erg.naehrstoffe[i].naName) == key) return &erg.naehrstoffe[i];
    // With the table full, the nutrient gets no entry and the caller receives null. Its amount
    // still counts in the rows of the list.
    if (erg.anzNaehrstoffe >= ERG_MAX_NAEHRSTOFFE) return nullptr;
    naehrstoffeTyp* t = &erg.naehrstoffe[erg.anzNaehrstoffe++];
    *t = naehrstoffeTyp{};
    textInFeld(t->naName, key);
    return t;
  }

  void naehrstoffAufnehmen(HWND w, const dumNaTyp& slot, double a) {
    const std::string key = feldText(slot.naKey);
    // Contents are percent, so 200 kg/ha with 46 % give 92 kg/ha.
    const double menge = slot.naAnt * a / 100;
    zeilen[naehrstoffZeile(key)].menge += menge;
    naehrstoffeTyp* t = tabelle(key);
    if (t != nullptr) t->naProz += menge;
    // For "P2O5" the forms go by position; a position this fertiliser
    // leaves empty takes the amount of the position before it.
    const bool phosphat = key == "P2O5";
    // Collected for this one fertiliser before being added to the blend, because the filling of
    // empty positions depends on its own forms. If it gives 10 kg at position 0, nothing at 1 and
    // 4 kg at 2, the table receives 10, 10 and 4.
    double proPosition[ERG_MAX_KOMPONENTEN] = {};
    bool belegt[ERG_MAX_KOMPONENTEN] = {};
    for (const dumKompTyp& k : slot.dumKomp) {
      if (k.kompNr <= 0) break;
      const double km = k.kompAnt * a / 100;
      const std::string name = komponentenName(w, slot.naKey, k.kompNr);
      // Only forms with a name in the component file get a row.
      if (!name.empty()) zeilen[formZeile(key, name)].menge += km;
      if (t == nullptr || k.kompNr >= ERG_MAX_KOMPONENTEN) continue;
      if (phosphat) {
        const int pos = erg.phosphatNr.pos[k.kompNr];
        if (pos < 0) continue;
        proPosition[pos] += km;
        belegt[pos] = true;
        continue;
      }
      // Outside P2O5 a form takes the slot already carrying its number or else claims the first
      // free one. When no slot is left, the form stays out of the table but keeps its row.
      for (naKompTyp& nk : t->naKomp) {
        if (nk.nr == 0) nk.nr = k.kompNr;
        if (nk.nr == k.kompNr) {
          nk.menge += km;
          break;
        }
      }
    }
    if (phosphat && t != nullptr) {
      for (int p = 0; p <= erg.phosphatNr.hoechste && p < ERG_MAX_KOMPONENTEN; ++p) {
        // Runs upward, so a filled position passes its amount on through several empty ones. An
        // empty position 0 has nothing before it and stays 0.
        if (!belegt[p] && p > 0) proPosition[p] = proPosition[p - 1];
        t->naKomp[p].menge += proPosition[p];
      }
      for (int nr = 0; nr < ERG_MAX_KOMPONENTEN; ++nr)
        if (erg.phosphatNr.pos[nr] >= 0)
          t->naKomp[erg.phosphatNr.pos[nr]].nr = static_cast<std::int16_t>(nr);
    }
  }

  static void besondereAufnehmen(const std::string& name, double menge) {
    int j = 0;
    while (j < erg.anzBesondere && feldText(erg.besondere[j].name) != name) ++j;
    if (j == erg.anzBesondere) {
      // A new ingredient beyond the table's size is left out of the sums.
      if (erg.anzBesondere >= ERG_MAX_BESONDERE) return;
      erg.besondere[j] = besondereTyp{};
      textInFeld(erg.besondere[j].name, name);
      ++erg.anzBesondere;
    }
    erg.besondere[j].menge += static_cast<float>(menge);
  }
};

}  // namespace

void naehrstoffMengen(HWND w, ergWerteTyp& v) {
  naehrstoffSummen summen(w);
  // Resets the sums that preisfindungAufrufen and drehzahl read later. Lines whose fertiliser
  // cannot be read add nothing to them.
  erg.nettoPreisHa = 0;
  erg.mengeJeHektar = 0;
  const int n = static_cast<int>(v.linien.size());
  for (int i = 0; i < n && i < ERG_MAX_ZEILEN; ++i) {
    dumRecordTyp dum{};
    if (!duengerLesen(w, v.linien[i].name, dum, nullptr)) continue;
    erg.nettoPreisHa += erg.drehzahl1[i].mengeHa * dum.dumNettoPreis;
    erg.mengeJeHektar += erg.drehzahl1[i].mengeHa;
    // The amount as the line shows it.
    summen.duengerAufnehmen(w, dum, v.linien[i].menge.wert);
  }

  // The rows: nutrients with their forms, then the special ingredients.
  const double gesamt = erg.mengeJeHektar;
  // The sums are kg/ha and gesamt is dt/ha, so the quotient is kg per dt, which is percent: 92
  // kg/ha in 4 dt/ha are 23 %. An empty blend gives 0.
  auto anteil = [gesamt](double m) { return gesamt != 0 ? m / gesamt : 0; };
  v.komponenten.clear();
  for (const naZeile& z : summen.zeilen) {
    ergKomponenteTyp k;
    k.name = z.text;
    // A nutrient the blend lacks keeps its row with empty figures, while a form shows its figures
    // even at 0.
    if (z.menge != 0 || z.form) {
      k.menge = ergZahl(z.menge, 9, 2);
      k.anteil = ergZahl(anteil(z.menge), 6, 2);
    }
    v.komponenten.push_back(k);
  }
  for (int j = 0; j < erg.anzBesondere; ++j) {
    ergKomponenteTyp k;
    k.name = feldText(erg.besondere[j].name);
    k.menge = ergZahl(erg.besondere[j].menge, 9, 2);
    k.anteil = ergZahl(anteil(erg.besondere[j].menge), 6, 2);
    v.komponenten.push_back(k);
  }
  // The table holds percent of the blend.
  for (int i = 0; i < erg.anzNaehrstoffe; ++i) {
    // Until here the table held kg/ha. The phosphate rules compare against minimum percentages, so
    // they may only be checked after this conversion.
    erg.naehrstoffe[i].naProz = anteil(erg.naehrstoffe[i].naProz);
    for (naKompTyp& k : erg.naehrstoffe[i].naKomp) k.menge = anteil(k.menge);
  }
  for (int j = 0; j < erg.anzBesondere; ++j)
    erg.besondere[j].menge = static_cast<float>(anteil(erg.besondere[j].menge));
}

void naehrstoffPreise(HWND w, ergWerteTyp& v) {
  const int zeilen = static_cast<int>(v.komponenten.size());
  for (int c = 1; c < si.anzSp; ++c) {
    // The columns wanted are named by pattern: "N_P2O5_NB" is a nutrient and yields "P2O5";
    // "F_03P2O5_NB" is a form and yields number 3 of "P2O5". All other columns are skipped.
    const std::string name = spaltenName(c);
    if (name.size() < 5 || name.compare(name.size() - 3, 3, "_NB") != 0 || name[1] != '_')
      continue;
    const std::string teil = name.substr(2, name.size() - 5);
    int row = -1;
    if (name[0] == 'N') {
      row = komponentenZeile(v, teil);
    } else if (name[0] == 'F' && teil.size() > 2) {
      const std::int16_t nr = static_cast<std::int16_t>(std::atoi(teil.substr(0, 2).c_str()));
      std::string key = teil.substr(2);
      while (!key.empty() && key.back() == ' ') key.pop_back();
      const std::string kom = komponentenName(w, key.c_str(), nr);
      if (kom.empty()) continue;
      // The form's row below its nutrient.
      int i = komponentenZeile(v, key);
      // An unknown nutrient gives -1, which the first increment turns into 0, so the loop does not
      // start. Otherwise it walks the indented rows and stops at the next nutrient; equal form
      // names under other nutrients are never hit.
      for (++i; i > 0 && i < zeilen; ++i) {
        const std::string& t = v.komponenten[i].name;
        if (t.compare(0, 2, "  ") != 0) break;
        if (t == "  " + kom) {
          row = i;
          break;
        }
      }
    }
    if (row < 0) continue;
    // The shadow price is the cost row's entry in this column, delivered through the global wert.
    siLesenMatrix(0, c);
    v.komponenten[row].preis = ergZahl(wert, 5, 2);
  }
}

void phosphatDeklaration(HWND w) {
  LPBTR dp = offen(w, dpF, QVDB_DEKLP);
  if (dp == nullptr || dp->geoeffnet == 0) return;
  erg.anzPDekl = 0;
  deklPTyp regel{};
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, dp, &regel, sizeof regel, schluessel, 0);
  while (st == 0) {
    // Rules numbered above 500 are judged by contents alone; the others also look at the special
    // ingredients and may put up a message box.
    const int ergebnis = regel.nr > 500 ? checkPGehalte(regel, erg) : pDeklErfuellt(w, regel, erg);
    if (ergebnis == 0 && erg.anzPDekl < ERG_MAX_PDEKL) {
      pDeklTyp& d = erg.pDekl[erg.anzPDekl++];
      d = pDeklTyp{};
      d.nr = regel.nr;
      feldInFeld(d.name, regel.name, sizeof regel.name);
    }
    st = btrvAufruf(B_GET_NEXT, dp, &regel, sizeof regel, schluessel, 0);
  }
  if (st != 9) btrvMelden(w, st, kModul, dp, "phosphatDeklaration");
}

ergWerteTyp ergebnisBerechnen(HWND w) {
  ergWerteTyp v;
  // Clears everything of the previous blend, including the flags for a printed order and a book
  // entry that beendenErgDlg asks about.
  erg = ergebnisTyp{};
  updatePhosphatNummern(w);
  erg.zpBerechnung = aktuelleZeit();
  // Two ways for the solver to end give no valid blend; the amounts are still computed and shown,
  // but the dialog then blocks what builds on them.
  v.geloest = siLauf.ende != SI_KEINE_SPALTE && siLauf.ende != SI_GRENZE;
  v.zwischenstand = siLaeuft();
  const std::vector<zeilenGruppe> gruppen = linienDerBasis(w, v);
  const double f = mengenVerteilenAufLinien(v, gruppen);
  // Only after the amounts are spread, because gruppen refers to lines by their unsorted index.
  // From here on the order of the lines is fixed for the nutrient and speed steps.
  sortierenDrehzahl(v);
  summenUndPreise(v, f);
  naehrstoffMengen(w, v);
  // Follows the totals, which may change the area, and the nutrient step, which sums the dt/ha.
  // naehrstoffPreise likewise needs the component rows built there.
  drehzahl(v);
  naehrstoffPreise(w, v);
  dichte(v);
  return v;
}

std::vector<std::string> verletzteRestriktionen(const ergWerteTyp& v, const lpRezeptTyp& r) {
  std::vector<std::string> verletzt;
  // The solver keeps the limits for its own amounts; only scaling to a requested dt/ha can break
  // them, so without a request there is nothing to check.
  if (!(si.sollMengeHa > 0)) return verletzt;
  // Shown figures have two decimals: a limit met by the solver is kept
  // within their rounding.
  constexpr double kToleranz = 0.01;
  auto zwei = [](double x) { return zahl(x, 1, 2); };
  auto pruefen = [&](const lpEintragTyp& e, double menge) {
    // Limits in the recipe apply per unit of the multiplier: a limit of 50 with multiplier 4
    // allows 200, so 212.50 is listed and 200.00 is not.
    const double grenze = lpZahl(e.wert) * si.mult;
    if (menge > grenze + kToleranz)
      verletzt.push_back(e.name + " " + HoechstensString + " " + zwei(grenze) + ": " + zwei(menge));
  };
  for (const lpEintragTyp& e : r.duenger) {
    if (e.wort != HoechstensString) continue;
    // A fertiliser can be spread over several cells, so its lines are added before the comparison.
    double menge = 0;
    for (const ergLinieTyp& l : v.linien)
      if (l.name == e.name) menge += l.menge.wert;
    pruefen(e, menge);
  }
  for (const auto& [block, vorsatz] :
       {std::pair{&r.naehrstoffe, ""}, std::pair{&r.komponenten, "  "}})
    for (const lpEintragTyp& e : *block) {
      if (e.wort != HoechstensString) continue;
      const int row = komponentenZeile(v, vorsatz + e.name);
      // A nutrient or form without a row counts as 0 and so cannot exceed its limit.
      pruefen(e, row >= 0 ? v.komponenten[static_cast<std::size_t>(row)].menge.wert : 0);
    }
  // "exakt": the blend comes to the multiplier's dt/ha.
  if (r.exakt && std::fabs(v.gesamtDtHa.wert - si.mult) > kToleranz)
    verletzt.push_back("exakt " + zwei(si.mult) + " dt/ha: " + zwei(v.gesamtDtHa.wert));
  return verletzt;
}

bool aufteilenNeu(HWND w, ergWerteTyp& v, int sel) {
  const int n = erg.anzZeilen;
  if (sel < 0 || sel >= n) return false;
  // The cell table is full: no further line.
  if (n >= ERG_MAX_ZEILEN) {
    MessageBeep(0);
    return false;
  }
  erg.zpBerechnung = aktuelleZeit();
  // A copy, because adding a line below can move the elements of v.linien.
  const std::string name = v.linien[sel].name;
  std::vector<int> zeilen;
  for (int i = 0; i < n; ++i)
    if (v.linien[i].name == name) zeilen.push_back(i);
  double m = 0, k = 0;
  for (int i : zeilen) {
    m += erg.drehzahl1[i].mengeHa;
    k += erg.drehzahl1[i].kgPUmdr1;
  }
  // Written beyond the used lines; the line counts only once erg.anzZeilen is raised further down,
  // so leaving early just has to clear the slot.
  drehzahlTyp& neu = erg.drehzahl1[n];
  neu = drehzahlTyp{};
  neu.dichte = erg.drehzahl1[sel].dichte;
  neu.netto = erg.drehzahl1[sel].netto;
  // Cell 0 stands for "no cell chosen": without a calibration for it, one of the same fertiliser
  // in another cell is taken together with its cell number. If there is none at all, the mean
  // weight per revolution of the existing lines is used.
  if (!lesenDrehzahl1(w, name.c_str(), n, 0))
    neu.kgPUmdr1 = zeilen.empty() ? 0 : k / static_cast<double>(zeilen.size());
  // A cell holds one line: a stand-in calibration of a cell the blend
  // already uses gives no second line.
  for (int i = 0; i < n; ++i)
    if (erg.drehzahl1[i].zeNr == neu.zeNr) {
      neu = drehzahlTyp{};
      return false;
    }
  erg.anzZeilen = n + 1;
  zeilen.push_back(n);
  // The fertiliser's total is only divided anew: 4 dt/ha on one line becomes 2 and 2 when both
  // calibrations are equal. Nutrients, prices and the total per hectare therefore stay valid, and
  // only amounts and speeds are refreshed.
  mengenVerteilen(m, erg.drehzahl1, zeilen.data(), static_cast<int>(zeilen.size()));
  v.linien.push_back({std::to_string(neu.zeNr), name, {}, {}});
  for (int i : zeilen) v.linien[i].menge = ergZahl(erg.drehzahl1[i].mengeHa * 100, 8, 2);
  drehzahl(v);
  return true;
}

bool pruefenTeilsWasserloeslich(HWND w, const dumRecordTyp& dum) {
  for (const dumNaTyp& slot : dum.dumNa) {
    if (slot.naKey[0] == 0) break;
    if (feldText(slot.naKey) != "P2O5") continue;
    for (const dumKompTyp& k : slot.dumKomp) {
      if (k.kompNr <= 0) break;
      if (komponentenName(w, "P2O5", k.kompNr).find("wasserlöslich") == std::string::npos)
        continue;
      // The first form called "wasserlöslich" decides. With 18 % P2O5, a soluble part of 15 %
      // gives true, while 18 % or 0 % gives false.
      return k.kompAnt > 0 && k.kompAnt < slot.naAnt;
    }
  }
  return false;
}

// ---- the dialog side ----

ergWerteTyp ergWerte;

namespace {
// The recipe of the results being shown.
lpRezeptTyp ergRezept;
}  // namespace

void aufrufErgebniss(HWND owner, const lpRezeptTyp& rezept) {
  // Kept because the dialog procedure has no parameter for it; initErgDlg checks the limits
  // against this recipe.
  ergRezept = rezept;
  si.mult = lpZahl(rezept.multiplikator);
  si.ha = lpZahl(rezept.flaeche);
  si.sollMenge = lpZahl(rezept.gesamtDt);
  si.sollMengeHa = lpZahl(rezept.gesamtDtHa);
  if (siOptionen.MatrixDarstellen) aufrufMI_INS(owner);
  initSchlag(rezept.schlagNr, rezept.schlagName);
  aufrufMI_ERG(owner);
}

void ergebnisseZeigen(HWND owner) { aufrufErgebniss(owner, rezeptDerBerechnung()); }

int aufrufMI_ERG(HWND owner) {
  rezeptRessourcen(hInst);
  return aufrufDialog(owner, DLG_ERGEBNISSE, MI_ERGMSGPROC);
}

namespace {

constexpr const char* kRestriktionVerletzt = "Restriktion verletzt";

void listeFuellen(HWND dlg, int id, const std::vector<std::string>& texte) {
  // Emptied first, since the lists are filled again after every split.
  SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  for (const std::string& t : texte) anhaengen(dlg, id, t);
}

// The fertiliser lines, speeds, throughput and time.
void linienZeigen(HWND dlg, const ergWerteTyp& v) {
  std::vector<std::string> texte[4];
  for (const ergLinieTyp& l : v.linien) {
    // Every line adds an entry to all four lists, even an empty one, otherwise the rows would no
    // longer stand side by side.
    texte[0].push_back(l.zelle);
    texte[1].push_back(l.name);
    texte[2].push_back(l.menge.text);
    texte[3].push_back(l.drehzahl.text);
  }
  for (int i = 0; i < 4; ++i) listeFuellen(dlg, kDuengerListen[i], texte[i]);
  SetDlgItemText(dlg, ID_ERG_DURCHFLUSS, v.durchfluss.text.c_str());
  SetDlgItemText(dlg, ID_ERG_ZEIT, v.zeit.text.c_str());
}

void anzeigen(HWND dlg, const ergWerteTyp& v) {
  linienZeigen(dlg, v);
  std::vector<std::string> texte[4];
  for (const ergKomponenteTyp& k : v.komponenten) {
    texte[0].push_back(k.name);
    texte[1].push_back(k.menge.text);
    texte[2].push_back(k.anteil.text);
    texte[3].push_back(k.preis.text);
  }
  for (int i = 0; i < 4; ++i) listeFuellen(dlg, kNaListen[i], texte[i]);
  SetDlgItemText(dlg, ID_ERG_PREIS_DT, v.preisDt.text.c_str());
  SetDlgItemText(dlg, ID_ERG_PREIS_HA, v.preisHa.text.c_str());
  SetDlgItemText(dlg, ID_ERG_GESAMT_DTHA, v.gesamtDtHa.text.c_str());
  SetDlgItemText(dlg, ID_ERG_FLAECHE, v.flaeche.text.c_str());
  SetDlgItemText(dlg, ID_ERG_GESAMT_DT, v.gesamtDt.text.c_str());
  SetDlgItemText(dlg, ID_ERG_DICHTE, v.dichte.text.c_str());
  char titel[128] = {};
  // The suffix is added to the current title, so this is meant to run once per opening; a split
  // refreshes through linienZeigen instead.
  GetWindowText(dlg, titel, sizeof titel);
  if (!v.geloest) {
    // No book entry, paper, stored blend, split or price of a blend that
    // breaks its restrictions.
    SetWindowText(dlg, (std::string(titel) + " - " + SI_KEINE_LOESUNG_CAPTION).c_str());
    for (int id : {ID_ERG_SICHERN, ID_ERG_REZEPT, ID_ERG_DEKL, ID_ERG_PAPIERE, ID_ERG_STANDARD,
                   ID_ERG_AUFTEILEN, ID_ERG_PREISFINDUNG})
      EnableWindow(GetDlgItem(dlg, id), FALSE);
  } else if (!v.verletzt.empty()) {
    // A blend that breaks limits only by its requested amount is marked in the title, but its
    // buttons stay usable.
    SetWindowText(dlg, (std::string(titel) + " - " + kRestriktionVerletzt).c_str());
  }
  // A step of the solver is looked at, not kept: only the final blend
  // goes into the book, the papers or the standard recipes.
  if (v.zwischenstand)
    for (int id : {ID_ERG_SICHERN, ID_ERG_REZEPT, ID_ERG_DEKL, ID_ERG_PAPIERE, ID_ERG_STANDARD})
      EnableWindow(GetDlgItem(dlg, id), FALSE);
}

// Kept, printed or stored: a final blend that was solved.
bool endgueltig(const ergWerteTyp& v) { return v.geloest && !v.zwischenstand; }

// The entries of the dialog that the mixing order takes.
const ergWerteTyp& mitEingaben(HWND dlg) {
  char t[10] = {};
  GetDlgItemText(dlg, ID_ERG_CHARGE, t, sizeof t);
  // Writes into the shared ergWerte and returns it, so later calls see these entries too. The
  // field is taken both as text and as number; chargeGueltig must have accepted it first, as this
  // buffer holds only nine characters.
  ergWerte.charge = t;
  leseDoubAusControl1(dlg, ID_ERG_CHARGE, &ergWerte.chargeDt);
  ergWerte.gleichmaessig = IsDlgButtonChecked(dlg, ID_ERG_GLEICHMAESSIG) == BST_CHECKED;
  return ergWerte;
}

// A batch size typed must be a number above 0 that the order's nine
// characters hold; an empty one means a single batch.
bool chargeGueltig(HWND dlg) {
  // Larger than the nine characters allowed, so that an entry that is too long is seen and refused
  // rather than cut to a shorter number. Blanks around it do not count: " 25 " is tested as "25".
  char t[64] = {};
  GetDlgItemText(dlg, ID_ERG_CHARGE, t, sizeof t);
  std::string s(t);
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return true;
  s = s.substr(a, s.find_last_not_of(" \t") - a + 1);
  double v = 0;
  if (s.size() <= 9 && zahlLesen(s.c_str(), v) && v > 0) return true;
  MessageBox(dlg, "Bitte geben Sie die Chargengröße als Zahl größer 0 ein.", "Ergebnisse",
             MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(dlg, ID_ERG_CHARGE));
  return false;
}

// "&Sichern", "&Rezept", "&Dekl." and "P&apiere".
void buchOderPapier(HWND dlg, int id) {
  // The batch size is checked only for the two papers that use it; the book entry and the
  // declaration go ahead whatever is typed there.
  switch (id) {
    case ID_ERG_SICHERN: schreibenMischbuch(dlg, ergWerte); break;
    case ID_ERG_REZEPT:
      if (chargeGueltig(dlg)) mischauftrag(dlg, mitEingaben(dlg));
      break;
    case ID_ERG_DEKL: druckenWbgl(dlg, ergWerte); break;
    case ID_ERG_PAPIERE:
      if (chargeGueltig(dlg)) druckenPapiere(dlg, mitEingaben(dlg));
      break;
    default: break;
  }
}

void aufteilenImDialog(HWND dlg) {
  // The selection is read from the name list alone, so it must have been brought in line with the
  // list clicked. No selection gives a negative value.
  const int sel = static_cast<int>(SendDlgItemMessage(dlg, ID_ERG_NAME, LB_GETCURSEL, 0, 0));
  if (sel < 0) return;
  if (aufteilenNeu(dlg, ergWerte, sel)) linienZeigen(dlg, ergWerte);
  for (int id : kDuengerListen)
    SendDlgItemMessage(dlg, id, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

}  // namespace

void initErgDlg(HWND dlg) {
  // Opening computes the blend afresh: nothing is written or printed yet.
  ergWerte = ergebnisBerechnen(dlg);
  // An intermediate step or an unsolved blend is not measured against the recipe's limits; its
  // title and buttons already tell its state.
  if (ergWerte.geloest && !ergWerte.zwischenstand) {
    ergWerte.verletzt = verletzteRestriktionen(ergWerte, ergRezept);
    if (!ergWerte.verletzt.empty()) {
      std::string t = "Die Menge von " + zahl(si.sollMengeHa, 1, 2) +
                      " dt/ha verletzt die Restriktionen:\n";
      for (const std::string& z : ergWerte.verletzt) t += "\n" + z;
      MessageBox(dlg, t.c_str(), kRestriktionVerletzt, MB_OK | MB_ICONEXCLAMATION);
    }
  }
  anzeigen(dlg, ergWerte);
  listenSchriftenSetzen(dlg, schriften,
                        {ID_ERG_MENGE, ID_ERG_ZELLE, ID_ERG_DREHZAHL, ID_ERG_NA_MENGE,
                         ID_ERG_NA_PROZ, ID_ERG_NA_PREIS},
                        {ID_ERG_NAME, ID_ERG_NA});
  // Uses the percent table left in erg by the computation, so it cannot run before it.
  phosphatDeklaration(dlg);
}

void beendenErgDlg(HWND dlg) {
  // Asks only when an order was printed but the blend is not in the book yet. The dialog must
  // still exist, as it owns the message box and the lists whose fonts are released next.
  if (erg.MischauftragGedruckt && !erg.InMbGesichert &&
      MessageBox(dlg, "Soll der Auftrag ins Mischbuch geschrieben werden", "MISCHBUCH",
                 MB_YESNO) == IDYES)
    schreibenMischbuch(dlg, ergWerte);
  listenSchriftenFreigeben(dlg, schriften,
                           {ID_ERG_ZELLE, ID_ERG_NAME, ID_ERG_MENGE, ID_ERG_DREHZAHL, ID_ERG_NA,
                            ID_ERG_NA_MENGE, ID_ERG_NA_PROZ, ID_ERG_NA_PREIS});
}

void preisfindungAufrufen(HWND dlg) {
  // Prices per ha over the blend's dt/ha give the prices per dt.
  const double m = erg.mengeJeHektar;
  // Example: 120 per ha at 4 dt/ha makes 30 per dt. Without an amount the price per dt is 0
  // instead of a division by zero.
  vorInitPfindDlg(dlg, static_cast<float>(m != 0 ? erg.nettoPreisHa / m : 0),
                  static_cast<float>(erg.nettoPreisHa),
                  static_cast<float>(m != 0 ? erg.bruttoPreisHa / m : 0),
                  static_cast<float>(erg.bruttoPreisHa), static_cast<float>(m));
  aufrufMI_PFIND(dlg);
  preisUebernehmen(dlg);
  // The papers take the prices the dialog now shows.
  const pfindPreiseTyp neu = pfindNeuePreise();
  for (auto [text, zahl] : {std::pair{&neu.dt, &ergWerte.preisDt},
                            std::pair{&neu.ha, &ergWerte.preisHa}}) {
    zahl->text = text->substr(0, 63);
    // The conversion works in place, so it gets a copy: the text keeps its decimal comma for
    // display and paper, and only the number is read from the changed form.
    std::string punkt = zahl->text;
    commaToPoint(punkt.data());
    zahl->wert = lpZahl(punkt);
  }
}

BOOL MI_ERGMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initErgDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCTL_COLOR) {
        // The flag is cleared while the lists are brought in line, because this can raise colour
        // messages again and would otherwise enter this branch recursively. FALSE leaves the
        // colours to Windows.
        enableCTL_COLOR = 0;
        initListsNeu(dlg, kDuengerListen, 4, LOWORD(lParam));
        initListsNeu(dlg, kNaListen, 4, LOWORD(lParam));
        enableCTL_COLOR = 1;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing by the window frame takes the same path as Cancel, so the question about the book
      // and the release of the fonts are not skipped.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_ERG_ZELLE: case ID_ERG_NAME: case ID_ERG_MENGE: case ID_ERG_DREHZAHL:
          // The notification code sits in the high word of lParam, as in 16-bit Windows. An
          // intermediate step of the solver may be split too; only an unsolved blend may not.
          if (HIWORD(lParam) == LBN_DBLCLK && ergWerte.geloest) {
            // The names follow the row clicked before it is read.
            initListsNeu(dlg, kDuengerListen, 4, GetDlgItem(dlg, LOWORD(wParam)));
            aufteilenImDialog(dlg);
          }
          return TRUE;
        case ID_ERG_AUFTEILEN:
          if (ergWerte.geloest) aufteilenImDialog(dlg);
          return TRUE;
        case ID_ERG_SICHERN: case ID_ERG_REZEPT: case ID_ERG_DEKL: case ID_ERG_PAPIERE:
          // Checked again here although the buttons are disabled, so the rule does not depend on
          // the state of the controls.
          if (endgueltig(ergWerte)) buchOderPapier(dlg, LOWORD(wParam));
          return TRUE;
        case ID_ERG_STANDARD: {
          if (!endgueltig(ergWerte)) return TRUE;
          // The blend as the lists show it: the fertiliser and its kg/ha.
          std::vector<srZeileTyp> zeilen;
          // Takes the rounded kg/ha, one entry per line, so a fertiliser in two cells appears
          // twice.
          for (const ergLinieTyp& l : ergWerte.linien) zeilen.push_back({l.name, l.menge.wert});
          schreibenStandard(dlg, zeilen);
          aufrufMI_STARE(dlg);
          return TRUE;
        }
        case ID_ERG_PREISFINDUNG:
          if (ergWerte.geloest) preisfindungAufrufen(dlg);
          return TRUE;
        case ID_ERG_HILFE:
          kornatHilfe(dlg, "Ergebnisse");
          return TRUE;
        case ID_ERG_ENDE:
        case IDCANCEL:
          // Before EndDialog, since it still needs the dialog's controls and ergWerte.
          beendenErgDlg(dlg);
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
