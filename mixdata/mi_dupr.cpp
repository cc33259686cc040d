// Dialog 3800 "Preise": sale and purchase price of every fertiliser, the
// two prices of one changed, and the fertiliser list print "dum_dat".
#include "common/druck.h"
#include "common/records.h"
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <algorithm>

namespace {

// Shows fertiliser prices in three parallel lists, stores a changed pair and prints the fertiliser
// list. Picking a row copies it into the edit fields; saveDuprDum reads the record by name,
// replaces its two prices, writes it back and refills the lists. For printing, drucken turns the
// check boxes and the page settings into a Liste, then walks the fertiliser file and hands the
// wanted records to duengerDrucken. The print position lives outside Liste in the shared globals
// zeile, dZeile and dSpalte, so the page start must have run before a row is placed.
constexpr const char* kModul = "mi_dupr";
enum : int {
  ID_VK = 3802, ID_EK = 3803, ID_C_PREISE = 3805, ID_L_NAME = 3806, ID_L_VK = 3808,
  ID_L_EK = 3809, ID_HILFE = 3810, ID_ENDE = 3811, ID_SICHERN = 3812, ID_DRUCKEN = 3813,
  ID_NAME = 3814, ID_C_NAEHRSTOFFE = 3815, ID_C_FORMEN = 3816, ID_C_PHOSPHATE = 3817,
  ID_C_DICHTE = 3818, ID_C_EICHUNG = 3819, ID_C_EK = 3822,
};
// One row index stands for the same fertiliser in these three lists, so they are cleared, filled
// and selected together.
constexpr int kListen[] = {ID_L_NAME, ID_L_VK, ID_L_EK};

// Handed to vdSchriftFest when the dialog opens and to vdSchriftFrei before it closes; the two
// calls must stay paired.
vdSchriftTyp schrift;

// Pads to 10 characters so that the prices line up on the right in the list; ohneRand takes the
// padding off again.
std::string preisText(float p) { return vdRechts(vdZahl(p, 2), 10); }

void duerfUpdateDuenger(HWND dlg) {
  vdLeeren(dlg, kListen, 3);
  vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, false, "mi_duerf", "duerfUpdateDuenger",
                       [&](const dumRecordTyp& d) {
                         vdZeileHinzu(dlg, ID_L_NAME, feldText(d.dumName));
                         vdZeileHinzu(dlg, ID_L_VK, preisText(d.dumPreis));
                         vdZeileHinzu(dlg, ID_L_EK, preisText(d.dumNettoPreis));
                         return true;
                       });
}

// Strips leading blanks only, so "     12" becomes "12"; a text of nothing but blanks becomes
// empty.
std::string ohneRand(const std::string& t) {
  const std::size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a);
}

void auswahl(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  if (row < 0) return;
  vdWaehlen(dlg, kListen, 3, row);
  vdSetText(dlg, ID_NAME, vdZeile(dlg, ID_L_NAME, row));
  vdSetText(dlg, ID_VK, ohneRand(vdZeile(dlg, ID_L_VK, row)));
  vdSetText(dlg, ID_EK, ohneRand(vdZeile(dlg, ID_L_EK, row)));
}

// The record is read first and only its two prices are replaced, so its other fields go back as
// they were read. Both prices must be above 0.
void saveDuprDum(HWND dlg) {
  const std::string name = vdText(dlg, ID_NAME);
  if (name.empty()) return;
  double vk = 0, ek = 0;
  if (!vdZahlFeld(dlg, ID_VK, "den Verkaufs Preis", vk)) return;
  if (!vdZahlFeld(dlg, ID_EK, "den Einkaufs Preis", ek)) return;
  if (vk <= 0) return vdWarnung(dlg, " Preis muß größer als 0 sein!");
  if (ek <= 0) return vdWarnung(dlg, " Netto-Preis muß größer als 0 sein!");
  if (!vdZugang(dlg)) return;
  // Remembered before duerfUpdateDuenger empties the lists, which loses the selection. Prices are
  // not part of the name key that orders the lists, so the index still fits afterwards.
  const int row = vdAuswahl(dlg, ID_L_NAME);
  dumRecordTyp d{};
  const std::string k = vdSchluessel(name, sizeof d.dumName);
  // A Btrieve update acts on the record the file is positioned on, so this read must succeed
  // before B_UPDATE.
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, d, k.data(), k.size(), 0);
  if (st == 0) {
    d.dumPreis = static_cast<float>(vk);
    d.dumNettoPreis = static_cast<float>(ek);
    st = vdLesen(B_UPDATE, vd.f1->dumF, d, k.data(), k.size(), 0);
  }
  vdMelden(dlg, st, kModul, vd.f1->dumF, "saveDuprDum");
  duerfUpdateDuenger(dlg);
  if (row >= 0) vdWaehlen(dlg, kListen, 3, row);
}

// ---- the fertiliser list ----

struct Liste {
  HWND dlg;
  // drucken fills these by position in an aggregate initialiser, so their order here must match
  // the order of the check boxes there.
  bool preise, ek, naehrstoffe, formen, phosphate, dichte, eichung;
  // Counted in rows, not pixels; they are multiplied by dZeile wherever they are compared with
  // zeile.
  double ersteZeile = 0, letzteZeile = 0;
  // Left and right edge of the print area in device units.
  int x0 = 0, x1 = 0;
  // Share of the page beyond which a new fertiliser starts on a fresh page; drucken lowers it for
  // the chosen sections.
  double f = 1;

  int spalte(double c) const { return x0 + static_cast<int>(c * dSpalte); }
  // Before every row: a row that would not fit on the page starts the next.
  void zeileFrei() const {
    // With dZeile 50 and letzteZeile 66 the limit is 3300: a row starting at 3250 still fits, one
    // at 3251 goes to the next page.
    if (zeile + dZeile > static_cast<int>(dZeile * letzteZeile)) neueSeite();
  }
  // NEWFRAME ejects the page but leaves zeile alone, so the position is set back to the first row
  // here, and ende to 0 because the new row is empty.
  void neueSeite() const {
    Escape(hDc_Drucker, NEWFRAME, 0, nullptr, nullptr);
    zeile = static_cast<int>(dZeile * ersteZeile);
    ende = 0;
  }
  // A text at its column, or one blank after the text before it where that
  // runs into the column.
  int x(double c) const {
    const int x = spalte(c);
    // With dSpalte 10 and the last text ending at 305, a text for column position 300 or 310 moves
    // to 315, while one for 320 stays there.
    return ende > 0 && x < ende + dSpalte ? ende + dSpalte : x;
  }
  void text(double c, const std::string& t) const {
    const int at = x(c);
    druckText(at, zeile, t);
    ende = at + textBreite(t);
  }
  // The global spalte has to be set before the call, since the width left for the text is measured
  // from it. Where the last piece ends is not known here, so ende goes back to 0 and the caller
  // moves on with weiter().
  void lang(double c, const std::string& t) const {
    ::spalte = x(c);
    // Each wrapped piece is a row of its own and checks the page bottom.
    langeZeileDrucken(dlg, hDc_Drucker, t.c_str(), x1 - ::spalte, [this] {
      zeile += dZeile;
      zeileFrei();
    });
    ende = 0;
  }
  void weiter() const {
    zeile += dZeile;
    ende = 0;
  }
  // Mutable because Liste is passed as const while rows are being written; 0 means that the row
  // has no text yet.
  mutable int ende = 0;  // right end of the last text of the row
};

// A setting that is missing or cannot be read counts as 0, which drucken relies on when it picks
// the page length.
double einstellung(HWND w, LPBTR f, int id) {
  iiTyp s{};
  s.iiKey = static_cast<std::int16_t>(id);
  const std::int16_t st = vdLesen(B_GET_EQUAL, f, s, &s.iiKey, sizeof s.iiKey, 0);
  vdMelden(w, st, "ini", f, "einlesenEinstSta");
  return st == 0 ? s.iiWert : 0;
}

void duengerDrucken(const Liste& l, const dumRecordTyp& d) {
  HWND dlg = l.dlg;
  // A fertiliser that would begin near the foot of the page starts a new one, so its block is less
  // often torn apart. Otherwise a blank row sets it off, but only if a section with rows of its
  // own is chosen: price and density stand on the name row and need none.
  if (zeile >= static_cast<int>(dZeile * l.f * l.letzteZeile))
    l.neueSeite();
  else if (l.naehrstoffe || l.formen || l.phosphate || l.eichung)
    l.weiter();
  l.zeileFrei();
  l.text(0, feldText(d.dumName));
  if (l.preise) l.text(30, vdZahl(d.dumPreis, 2) + " DM/dt");
  if (l.ek) l.text(43, vdZahl(d.dumNettoPreis, 2) + " DM/dt (EK)");
  if (l.dichte) l.text(59, vdZahl(d.dumDichte, 2) + " kg/l");
  l.weiter();

  // Tells whether a section wrote a row; only then does a blank row close it, so empty sections
  // leave no gap.
  bool etwas = false;
  if (l.naehrstoffe) {
    for (const dumNaTyp& a : d.dumNa) {
      if (a.naKey[0] == 0 || a.naAnt == 0) continue;
      l.zeileFrei();
      l.text(2, vdRechts(vdZahl(a.naAnt, 2), 6));
      l.text(11, " % " + feldText(a.naKey));
      l.weiter();
      etwas = true;
      // The forms are printed inside the nutrient loop, so choosing them without the nutrients
      // prints nothing. drucken opens the forms file under the same condition.
      if (!l.formen) continue;
      for (const dumKompTyp& k : a.dumKomp) {
        if (k.kompNr == 0 || k.kompAnt == 0) continue;
        l.zeileFrei();
        l.text(12, vdRechts(vdZahl(k.kompAnt, 2), 6) + " %");
        // sucheKomNr takes its search key from the global komRecord and leaves the result there
        // and in btrvStatus, so nutrient and number must both be set first. If the form is not
        // found, its share is still printed, without a name.
        textInFeld(komRecord.komKey, feldText(a.naKey));
        komRecord.komNr = k.kompNr;
        sucheKomNr(dlg, vd.f1);
        if (btrvStatus == 0) l.lang(22, feldText(komRecord.komName));
        l.weiter();
      }
    }
    if (etwas) l.weiter();
  }
  if (l.phosphate) {
    etwas = false;
    for (const dumBbTyp& b : d.dumBb) {
      if (b.bbName[0] == 0 || b.bbAnt == 0) continue;
      // The heading is written once, before the first entry that counts, and shares its row: it
      // starts at column 2, the share follows at column 32.
      if (!etwas) {
        l.zeileFrei();
        l.text(2, "Besondere Phosphatformen:");
      }
      etwas = true;
      l.zeileFrei();
      l.text(32, vdRechts(vdZahl(b.bbAnt, 2), 6));
      l.text(40, "%");
      l.lang(42, feldText(b.bbName));
      l.weiter();
    }
    if (etwas) l.weiter();
  }
  if (l.eichung) {
    etwas = false;
    const std::string name = feldText(d.dumName);
    // Goes through the whole calibration file for each fertiliser and picks the runs by name;
    // returning true keeps the walk going past the others.
    vdAlle<eiTyp>(dlg, vd.f1->eiF, 0, false, kModul, "dum_dat", [&](const eiTyp& e) {
      if (feldText(e.eiDumName) != name) return true;
      l.zeileFrei();
      l.text(2, "Zelle " + std::to_string(e.eiZeNr));
      l.text(14, vdRechts(vdZahl(e.dumKg, 2), 8));
      l.text(22, "kg  bei");
      l.text(32, vdRechts(std::to_string(e.dumUmin), 5));
      l.text(39, "U/Min in");
      l.text(49, vdRechts(vdZahl(e.dumZeit, 2), 6));
      l.text(57, "Min");
      l.weiter();
      etwas = true;
      return true;
    });
    if (etwas) l.weiter();
  }
}

void drucken(HWND dlg) {
  Liste l{dlg,
          IsDlgButtonChecked(dlg, ID_C_PREISE) == BST_CHECKED,
          IsDlgButtonChecked(dlg, ID_C_EK) == BST_CHECKED,
          IsDlgButtonChecked(dlg, ID_C_NAEHRSTOFFE) == BST_CHECKED,
          IsDlgButtonChecked(dlg, ID_C_FORMEN) == BST_CHECKED,
          IsDlgButtonChecked(dlg, ID_C_PHOSPHATE) == BST_CHECKED,
          IsDlgButtonChecked(dlg, ID_C_DICHTE) == BST_CHECKED,
          IsDlgButtonChecked(dlg, ID_C_EICHUNG) == BST_CHECKED};
  const int row = vdAuswahl(dlg, ID_L_NAME);
  // An empty name stands for all fertilisers in the walk below.
  const std::string einer = row >= 0 ? vdZeile(dlg, ID_L_NAME, row) : std::string();
  // Asked before the job starts: "No" prints nothing at all.
  if (row < 0 && !vdFrageJaNein(dlg, "Wollen Sie wirklich die Daten für alle Düngemittel drucken?",
                                "Frage"))
    return;
  // Each of these five sections takes 5 percent off: with three chosen f is about 0.857, so on 66
  // rows a new fertiliser no longer starts beyond row 56.
  for (bool b : {l.naehrstoffe, l.formen, l.phosphate, l.dichte, l.eichung})
    if (b) l.f *= 0.95;

  // If the settings cannot be opened both row limits stay 0, and 0 <= 0 + 1 then selects the 66
  // rows below.
  LPBTR ii = vd.f1->iiF;
  if (ii != nullptr && bOpen1(ii) == 0) {
    l.ersteZeile = einstellung(dlg, ii, 20808);
    l.letzteZeile = einstellung(dlg, ii, 20809);
    druckRaender(l.ersteZeile, einstellung(dlg, ii, 20810), einstellung(dlg, ii, 20811));
    bClose1(ii);
  }
  // A page of the layout's length; without one, the usual 66 rows.
  if (l.letzteZeile <= l.ersteZeile + 1) l.letzteZeile = 66;

  // The sections that read the forms and the calibration runs need their
  // files: one that cannot be opened is said, and nothing is printed.
  std::vector<LPBTR> offen;
  // Closes just the files opened so far, so the exits after this point can all use it.
  auto schliessen = [&] {
    for (LPBTR f : offen) bClose1(f);
  };
  const struct {
    bool noetig;
    LPBTR f;
  } dateien[] = {{l.naehrstoffe && l.formen, vd.f1->komF}, {l.eichung, vd.f1->eiF}};
  for (const auto& d : dateien) {
    if (!d.noetig) continue;
    const std::int16_t st = bOpen1(d.f);
    if (st != 0) {
      vdMelden(dlg, st, kModul, d.f, "dum_dat");
      schliessen();
      return;
    }
    offen.push_back(d.f);
  }
  // The files are already open here, so leaving without a printer has to close them too.
  if (initDrucker(dlg) == 0) return schliessen();
  if (druckSeiteAnf(dlg, "dum_dat")) {
    // A sheet shorter than the layout ends the page at its last whole row.
    if (dZeile > 0)
      l.letzteZeile = std::min(l.letzteZeile, seitenEndePx(l.letzteZeile) / double(dZeile));
    // sp0 and sp1 are columns. If they span nothing, 80 columns are assumed: with both at 5 and
    // dSpalte 20, x0 is 100 and x1 becomes 1700.
    l.x0 = sp0 * dSpalte;
    l.x1 = sp1 * dSpalte;
    if (l.x1 <= l.x0) l.x1 = l.x0 + 80 * dSpalte;
    vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, false, kModul, "dum_dat", [&](const dumRecordTyp& d) {
      if (einer.empty() || feldText(d.dumName) == einer) duengerDrucken(l, d);
      return true;
    });
    druckSeiteEnde(dlg);
  }
  // Ends the job even when the first page could not be started; druckSeiteEnde belongs only to a
  // page that was.
  beendenDruck(dlg);
  schliessen();
}

}  // namespace

BOOL MI_DUPRMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  // The shared handler sees each message first; what it takes never reaches the switch.
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 3}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      vdSetText(dlg, ID_NAME, "");
      vdFeldLimit(dlg, ID_VK, 12, "Der Verkaufs Preis");
      vdFeldLimit(dlg, ID_EK, 12, "Der Einkaufs Preis");
      // The blank padding of preisText lines up only in a font of equal character widths.
      vdSchriftFest(dlg, schrift, {ID_L_VK, ID_L_EK});
      duerfUpdateDuenger(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_L_NAME: case ID_L_VK: case ID_L_EK:
          // The notification code is taken from the high word of lParam, the 16-bit Windows layout
          // of WM_COMMAND.
          if (HIWORD(lParam) == LBN_SELCHANGE) auswahl(dlg, LOWORD(wParam));
          return TRUE;
        case ID_SICHERN: saveDuprDum(dlg); return TRUE;
        case ID_DRUCKEN: drucken(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Düngemittel Preise"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          // Released while the two lists still exist, so this has to come before EndDialog.
          vdSchriftFrei(dlg, schrift, {ID_L_VK, ID_L_EK});
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
