// The declaration of a blend: type, type line, declared nutrients, maker.
#include "mix/mi_dekl.h"

#include "common/druck.h"
#include "common/mda_allg.h"
#include "mix/kornat.h"
#include "mix/mi_erg.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_mauf.h"
#include "mix/mi_wbgl.h"
#include "tool/feldtext.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Works out the fertiliser type that a blend meets and prints its declaration. deklaration drives
// it: it clears the tables of the shared dekl, duengerTyp chooses the type and builds the text in
// dekl.stringN, and the three nutrient tables filled on the way (main, additional, trace) are then
// printed row by row by naehrstoffAufnehmen. The order matters, as later steps read what earlier
// ones left in dekl, and the printing works from the shared position in zeile and spalte. The
// first empty name ends a table.
deklZustandTyp dekl{};

namespace {

constexpr const char* kModul = "mi_druck";

bool inListe(const ergWerteTyp& v, const std::string& name) {
  return !name.empty() && komponentenZeile(v, name) >= 0;
}

// Puts a nutrient with its content into the row of that name, else into
// the first empty row.
void aufnehmen(deklNDruckTyp& d, const char* name, double menge) {
  // Rows fill from the front, so the first empty one shows that the name is not in the table yet.
  for (deklNNTyp& z : d.dNN) {
    if (z.naehrst[0] == '\0' || std::strncmp(z.naehrst, name, sizeof z.naehrst) == 0) {
      textInFeld(z.naehrst, name);
      z.menge = menge;
      return;
    }
  }
}

// The designation of form nr of a nutrient, cut at its first comma; empty
// when the form is unknown.
std::string formName(HWND w, const char* key, int nr, bool anKommaSchneiden) {
  // Search key and result share the global komRecord, so whatever it held before the call is lost,
  // and btrvStatus tells whether the form exists.
  komRecord = komRecordTyp{};
  textInFeld(komRecord.komKey, key);
  komRecord.komNr = static_cast<std::int16_t>(nr);
  sucheKomNr(w, &f1);
  if (btrvStatus != 0) return {};
  std::string name = feldText(komRecord.komName);
  if (anKommaSchneiden) {
    std::size_t k = name.find(',');
    if (k != std::string::npos) name.erase(k);
  }
  return name;
}

// Whether any fertiliser of the blend holds partly water-soluble phosphate.
bool teilsWasserloeslich(HWND dlg, const ergWerteTyp& v) {
  for (const ergLinieTyp& l : v.linien) {
    dumRecord = dumRecordTyp{};
    textInFeld(dumRecord.dumName, l.name);
    if (sucheDum(dlg, &f1) != 0 || f1.dumF == nullptr) continue;
    dumRecordTyp d{};
    std::memcpy(&d, f1.dumF->DBuf, sizeof d);
    if (pruefenTeilsWasserloeslich(dlg, d)) return true;
  }
  return false;
}

// The statement of the phosphate rule of type nr that the blend fulfils.
const char* phosphatAussage(int nr) {
  for (int i = 0; i < erg.anzPDekl && i < ERG_MAX_PDEKL; ++i)
    if (erg.pDekl[i].nr == nr && erg.pDekl[i].name[0] != '\0') return erg.pDekl[i].name;
  return nullptr;
}

// One declaration line: amount, "%", the formula, the designation.
void druckenNaehrstoff(HWND dlg, const std::string& menge, const std::string& abk,
                       const std::string& name) {
  // Moves down first, so the caller stands on the line above. With a 6-character amount the "%"
  // stands 6 columns right of x0, the formula 8 and the designation 14, whether or not a formula
  // is printed; the designation gets the width left up to sp1.
  zeile += dZeile;
  const int x0 = spalte;
  druckText(x0, zeile, menge);
  const int xProz = x0 + static_cast<int>(menge.size()) * dSpalte;
  druckText(xProz, zeile, "%");
  const int xFormel = xProz + 2 * dSpalte;
  if (!abk.empty()) {
    spalte = xFormel;
    druckenMitKoeffizienten(dlg, abk.c_str());
  }
  spalte = xFormel + 6 * dSpalte;
  langeZeileDrucken(dlg, hDc_Drucker, name.c_str(), sp1 * dSpalte - spalte);
  spalte = x0;
}

std::string mengenText(double v) {
  char t[32] = {};
  DoubleToText(v, t, 2, sizeof t);
  justifiedRight(t, 6);
  return t;
}

}  // namespace

double gehalt(const ergWerteTyp& v, const std::string& name) {
  const int z = name.empty() ? -1 : komponentenZeile(v, name);
  // A missing row counts as 0, so the thresholds tested with this value need no check of their
  // own.
  return z < 0 ? 0 : v.komponenten[z].anteil.wert;
}

// 0 means met and 1 not met. With a row N 5 a content of 4.9 gives 1 and 5.0 gives 0; rows without
// a minimum are not tested.
int naehrstoffeAusreichendVorhanden(const ergWerteTyp& v, const deklNTyp& typ) {
  for (const deklNNTyp& z : typ.dNN) {
    if (z.naehrst[0] == '\0') break;
    if (z.menge <= 0) continue;
    const std::string name = feldText(z.naehrst);
    if (!inListe(v, name) || gehalt(v, name) < z.menge) return 1;
  }
  return 0;
}

int feststellenNummer(HWND ergDlg, const ergWerteTyp& v, int keiner) {
  int beste = keiner;
  deklNTyp typ{};
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1.dnF, &typ, sizeof typ, k);
  while (st == 0) {
    // The lowest number wins: if types 7 and 3 are both met, the result is 3 whatever the reading
    // order. keiner is both the answer for none and the upper limit for a candidate.
    if (typ.nr < beste && naehrstoffeAusreichendVorhanden(v, typ) == 0) beste = typ.nr;
    typ = deklNTyp{};
    st = btrvAufruf(B_GET_NEXT, f1.dnF, &typ, sizeof typ, k);
  }
  if (st != 9) btrvMelden(ergDlg, st, kModul, f1.dnF, "feststellenNummer");
  return beste;
}

namespace {

// The type's record into the declaration; its name starts the text.
void typUebernehmen(const deklNTyp& typ) {
  dekl.deklN.nr = typ.nr;
  std::memcpy(dekl.deklN.name, typ.name, sizeof typ.name);
  dekl.deklN.gesamt = typ.gesamt;
  dekl.deklN.EWG = typ.EWG;
  for (int i = 0; i < 5; ++i) dekl.deklN.dNN[i] = typ.dNN[i];
  dekl.stringN = feldText(typ.name);
}

// The phosphate statement and the "mit ..." additions; true when magnesium
// was named.
bool zusaetzeNennen(const ergWerteTyp& v, int nr) {
  std::string& s = dekl.stringN;
  if (const char* aussage = phosphatAussage(nr)) {
    // NAMEN is a marker and not printed: the names listed in erg.besondere take its place.
    if (std::strcmp(aussage, "NAMEN") == 0) {
      for (int i = 0; i < erg.anzBesondere && i < ERG_MAX_BESONDERE; ++i) {
        if (erg.besondere[i].name[0] == '\0') break;
        s += ", mit " + feldText(erg.besondere[i].name);
      }
    } else {
      s += std::string(", ") + aussage;
    }
  }
  // Magnesium is only named here; its content does not go into deklNZus as Na and S do. The result
  // keeps spurenelementeNennen from naming it twice.
  const bool mitMagnesium = gehalt(v, "MgO") >= 2;
  if (mitMagnesium) s += ", mit Magnesium";
  if (const double na = gehalt(v, "Na"); na >= 2.2) {
    s += ", mit Natrium";
    aufnehmen(dekl.deklNZus, "Na", na);
  }
  if (const double sch = gehalt(v, "S"); sch >= 2) {
    s += ", mit Schwefel";
    aufnehmen(dekl.deklNZus, "S", sch);
  }
  return mitMagnesium;
}

// The whole-number contents; after the m main nutrients the others go
// into brackets.
void gehalteSchreiben(const ergWerteTyp& v) {
  std::string& s = dekl.stringN;
  s += " ";
  const std::size_t strich = s.find('-');
  // m is the number of characters before the first "-". With a type name starting "NPK-" it is 3,
  // and contents of 15.7, 10, 8 and an additional 4 give "15 + 10 + 8 ( + 4 )"; decimals are cut,
  // not rounded.
  const std::size_t m = strich == std::string::npos ? s.size() : strich;
  std::size_t zahl = 0;
  auto schreiben = [&](double wert) {
    if (zahl > 0) s += zahl == m ? " ( + " : " + ";
    s += std::to_string(static_cast<int>(wert));
    ++zahl;
  };
  for (const deklNNTyp& z : dekl.deklN.dNN) {
    if (z.naehrst[0] == '\0') break;
    if (z.menge > 0) schreiben(gehalt(v, feldText(z.naehrst)));
  }
  for (const deklNNTyp& z : dekl.deklNZus.dNN) {
    if (z.naehrst[0] == '\0') break;
    if (z.menge > 0) schreiben(z.menge);
  }
  if (zahl > m) s += " )";
}

bool genannt(const deklNDruckTyp& d, const std::string& name) {
  for (const deklNNTyp& z : d.dNN) {
    if (z.naehrst[0] == '\0') break;
    if (feldText(z.naehrst) == name) return true;
  }
  return false;
}

// Trace elements; a nutrient the declaration has named already is not
// named again.
void spurenelementeNennen(HWND ergDlg, const ergWerteTyp& v, bool mitMagnesium, char* k) {
  std::string& s = dekl.stringN;
  deklNSTyp& el = dekl.deklS;
  el = deklNSTyp{};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1.dsF, &el, sizeof el, k);
  while (st == 0) {
    const std::string name = feldText(el.naehrst);
    const double g = gehalt(v, name);
    // naehrstoffFuerKey stands last because it fills naRecord, whose name is used below, and is
    // needed only when the other tests hold. A content equal to the minimum is not enough. deklNSp
    // is tested too, so a second record of the same nutrient adds nothing.
    if (!genannt(dekl.deklN, name) && !genannt(dekl.deklNZus, name) &&
        !genannt(dekl.deklNSp, name) && !(mitMagnesium && name == "MgO") && inListe(v, name) &&
        g > el.menge &&
        naehrstoffFuerKey(ergDlg, name.c_str(), &f1) == 0) {
      dekl.spurenelemente = 1;
      s += ", mit " + feldText(naRecord.naehrstoff);
      aufnehmen(dekl.deklNSp, name.c_str(), g);
    }
    el = deklNSTyp{};
    st = btrvAufruf(B_GET_NEXT, f1.dsF, &el, sizeof el, k);
  }
  if (st != 9) btrvMelden(ergDlg, st, kModul, f1.dsF, "duengerTyp");
}

}  // namespace

int duengerTyp(HWND ergDlg, const ergWerteTyp& v) {
  dekl.stringN.clear();
  const int nr = feststellenNummer(ergDlg, v);
  // No type met: no type's rows are declared.
  if (nr == DEKL_KEIN_TYP) return nr;

  deklNTyp typ{};
  char k[256] = {};
  std::int16_t schluessel = static_cast<std::int16_t>(nr);
  std::memcpy(k, &schluessel, sizeof schluessel);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f1.dnF, &typ, sizeof typ, k);
  if (st != 0) {
    btrvMelden(ergDlg, st, kModul, f1.dnF, "duengerTyp");
    return DEKL_KEIN_TYP;
  }
  typUebernehmen(typ);
  // These steps cannot be swapped: zusaetzeNennen fills deklNZus, whose contents gehalteSchreiben
  // writes, and the trace elements follow behind the figures.
  const bool mitMagnesium = zusaetzeNennen(v, nr);
  gehalteSchreiben(v);
  spurenelementeNennen(ergDlg, v, mitMagnesium, k);
  return nr;
}

void pruefenChloridarm(const ergWerteTyp& v) {
  if (gehalt(v, "Cl") < 2) dekl.stringN += ", chloridarm ";
}

// modus 4, used for trace elements, prints just the nutrient's own line. Otherwise P2O5 takes name
// and forms from the record for dekl.deklN.nr, so duengerTyp must have run; without such forms
// those of the row itself are used.
void naehrstoffAufnehmen(HWND ergDlg, const ergWerteTyp& v, const deklNNTyp& zeile, int modus) {
  const std::string abk = feldText(zeile.naehrst);
  const std::string menge = mengenText(gehalt(v, abk));
  std::string name;
  // The forms declared below the nutrient: form number and minimum.
  std::vector<int> formen;
  if (modus != 4 && abk == "P2O5") {
    dpRecord = deklPTyp{};
    dpRecord.nr = dekl.deklN.nr;
    if (leseDeklP(ergDlg, &f1) == 0) {
      // The printed name is cut at the comma; the loop below asks for the full name, since the
      // rows of the blend are matched by it.
      if (dpRecord.loesl[0].nr != 0) name = formName(ergDlg, "P2O5", dpRecord.loesl[0].nr, true);
      for (const deklPLoeslTyp& l : dpRecord.loesl)
        if (l.nr != 0) formen.push_back(l.nr);
    }
  } else if (modus != 4 && abk == "MgO") {
    name = formName(ergDlg, "MgO", teilsWasserloeslich(ergDlg, v) ? 2 : 1, false);
  }
  if (name.empty() && naehrstoffFuerKey(ergDlg, abk.c_str(), &f1) == 0)
    name = feldText(naRecord.naehrstoff);
  if (modus != 4 && formen.empty())
    for (const deklNaehrstoffFormTyp& f : zeile.dNnf)
      if (f.nr != 0) formen.push_back(f.nr);
  druckenNaehrstoff(ergDlg, menge, abk, name);

  // Forms the blend holds, each with its content.
  for (int nr : formen) {
    const std::string form = formName(ergDlg, abk.c_str(), nr, false);
    // The rows of forms in the results start with two spaces, which sets them apart from the
    // nutrient rows.
    if (form.empty() || !inListe(v, "  " + form)) continue;
    const double g = gehalt(v, "  " + form);
    if (g <= 0) continue;
    druckenNaehrstoff(ergDlg, mengenText(g), "", form);
  }
}

void deklaration(HWND ergDlg, const ergWerteTyp& v) {
  // Nothing of an earlier declaration carries over.
  dekl.deklN = deklNDruckTyp{};
  dekl.deklNZus = deklNDruckTyp{};
  dekl.deklNSp = deklNDruckTyp{};
  dekl.spurenelemente = 0;
  duengerTyp(ergDlg, v);
  const int breite = sp1 * dSpalte - spalte;
  pruefenChloridarm(v);
  if (dekl.spurenelemente == 1) dekl.stringN += "  - für Acker- und Grünland -";
  langeZeileDrucken(ergDlg, hDc_Drucker, dekl.stringN.c_str(), breite);

  auto zeilen = [&](const deklNDruckTyp& d, int modus) {
    for (const deklNNTyp& z : d.dNN) {
      if (z.naehrst[0] == '\0') break;
      if (inListe(v, feldText(z.naehrst))) naehrstoffAufnehmen(ergDlg, v, z, modus);
    }
  };
  zeilen(dekl.deklN, 1);
  zeilen(dekl.deklNZus, 1);
  zeileVorAuf(0.5);
  zeilen(dekl.deklNSp, 4);

  zeileVorAuf(2);
  linieDrucken(ergDlg);
  zeileVor(1);
  spalte = sp0 * dSpalte;
  herstellerDrucken(ergDlg, &f1);
  // Takes over f1.kopfF after herstellerDrucken has worked with f1, so that both refer to the same
  // file object.
  kopfF = f1.kopfF;
}
