// Dialog 10500 "Deklaration Düngemittel": the fertiliser types of the
// declaration (DEKLN), each with up to five nutrient minimums and their
// forms, edited in memory and written by the type's "&Sichern".
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

// Keeps one fertiliser type in s.rec and lets the user change its nutrients and their forms there
// before anything reaches the file. A click in the type lists reads the record through
// typGewaehlt; choosing a nutrient sets s.zeile, and the form lists and form buttons then work on
// that slot. The nutrient and form buttons change s.rec in memory, while saveDeklN adds the typed
// fields and writes the whole record, and loeschDeklN deletes by the typed number. MI_DEKLMSGPROC
// resets this state when the dialog opens and passes the commands on to the handlers.
constexpr const char* kModul = "mi_dekl";
// Control ids of the dialog template; a number changed here has to change there as well.
enum : int {
  ID_K_NR = 10503, ID_MINDEST = 10504, ID_L_K_NR = 10505, ID_L_K_MINDEST = 10506, ID_EWG = 10507,
  ID_K_SICHERN = 10517, ID_K_LOESCHEN = 10518, ID_NR1 = 10524, ID_NR2 = 10525, ID_NAME = 10526,
  ID_L_NR1 = 10527, ID_L_NR2 = 10528, ID_L_NAME = 10529, ID_NA = 10530, ID_MENGE = 10531,
  ID_L_NA = 10532, ID_L_MENGE = 10533, ID_GESAMT = 10534, ID_SICHERN = 10535, ID_LOESCHEN = 10536,
  ID_NA_SICHERN = 10537, ID_NA_LOESCHEN = 10538, ID_ENDE = 10539, ID_HILFE = 10540,
};
// Parallel lists: the same row index in each list of a group belongs to one entry, so rows are
// added to and selected in the whole group together.
constexpr int kTypListen[] = {ID_L_NR1, ID_L_NR2, ID_L_NAME};
constexpr int kNaListen[] = {ID_L_NA, ID_L_MENGE};
constexpr int kKListen[] = {ID_L_K_NR, ID_L_K_MINDEST};

struct {
  deklNTyp rec{};
  int zeile = -1;  // the current nutrient row
  bool fuellen = false;
} s;

// A slot counts as empty by its first name byte or its number 0; the slot helpers stop at the
// first empty one, so slots must stay filled without gaps.
auto leerNa = [](const deklNNTyp& z) { return z.naehrst[0] == 0; };
auto leerK = [](const deklNaehrstoffFormTyp& f) { return f.nr == 0; };

// Refills the three type lists in the order of key 0, splitting the number: 312 gives the rows 3
// and 12. The input fields and s.rec are left alone, so the edited record survives the refill.
void deklUpdate(HWND dlg) {
  vdLeeren(dlg, kTypListen, 3);
  vdAlle<deklNTyp>(dlg, vd.f1->dnF, 0, false, kModul, "deklUpdate", [&](const deklNTyp& t) {
    vdZeileHinzu(dlg, ID_L_NR1, vdGanz(vdNr1(t.nr)));
    vdZeileHinzu(dlg, ID_L_NR2, vdGanz(vdNr2(t.nr)));
    vdZeileHinzu(dlg, ID_L_NAME, feldText(t.name));
    return true;
  });
}

// Row i of the form lists is slot i of dNnf, which lets a clicked row be used directly as a slot
// index.
void formZeilen(HWND dlg) {
  vdLeeren(dlg, kKListen, 2);
  if (s.zeile < 0) return;
  const deklNNTyp& z = s.rec.dNN[s.zeile];
  const int n = vdSlotAnzahl(z.dNnf, leerK);
  for (int i = 0; i < n; ++i) {
    vdZeileHinzu(dlg, ID_L_K_NR, vdGanz(z.dNnf[i].nr));
    vdZeileHinzu(dlg, ID_L_K_MINDEST, vdGanz(z.dNnf[i].mindest));
  }
}

void formBereichLeeren(HWND dlg) {
  vdLeeren(dlg, kKListen, 2);
  vdComboLeeren(dlg, ID_K_NR);
  vdSetText(dlg, ID_MINDEST, "");
}

// Row i of the nutrient lists is slot i of dNN; zeileWaehlen depends on this when it takes a row
// number for a slot.
void naZeilen(HWND dlg) {
  vdLeeren(dlg, kNaListen, 2);
  const int n = vdSlotAnzahl(s.rec.dNN, leerNa);
  for (int i = 0; i < n; ++i) {
    vdZeileHinzu(dlg, ID_L_NA, feldText(s.rec.dNN[i].naehrst));
    // Six characters hold the largest amount accepted, 100 with two decimals, so the figures line
    // up in a fixed-pitch font.
    vdZeileHinzu(dlg, ID_L_MENGE, vdRechts(vdZahl(s.rec.dNN[i].menge, 2), 6));
  }
  // An index behind the used slots would point at an empty nutrient, so the current row is given
  // up before it is selected again.
  if (s.zeile >= n) s.zeile = -1;
  vdWaehlen(dlg, kNaListen, 2, s.zeile);
}

// The nutrient row `i` becomes the current one (-1: none).
void zeileWaehlen(HWND dlg, int i) {
  // While s.fuellen is set, the dialog procedure ignores selection changes of the two combos, so
  // filling them here cannot start another selection.
  s.fuellen = true;
  s.zeile = i;
  // The number combo holds the form numbers of one nutrient, so those of the previous row have to
  // go first; with i = -1 the area simply stays empty.
  formBereichLeeren(dlg);
  vdWaehlen(dlg, kNaListen, 2, i);
  if (i >= 0) {
    const std::string key = feldText(s.rec.dNN[i].naehrst);
    vdComboWaehlen(dlg, ID_NA, vdComboFinden(dlg, ID_NA, key));
    vdSetText(dlg, ID_MENGE, vdZahl(s.rec.dNN[i].menge, 2));
    komRecordTyp k{};
    const std::string kk = vdSchluessel(key, sizeof k.komKey);
    // Positions on the first form record of this nutrient and reads on in key order until another
    // nutrient key turns up. The key is padded with zeros to the full field width.
    std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->komF, k, kk.data(), kk.size(), 0);
    while (st == 0 && feldText(k.komKey) == key) {
      vdComboHinzu(dlg, ID_K_NR, vdGanz(k.komNr));
      st = vdLesen(B_GET_NEXT, vd.f1->komF, k, kk.data(), kk.size(), 0);
    }
    // The walk normally ends with 0 (the next nutrient was reached), 4 (no form at all) or 9 (end
    // of file); vdMelden shows none of these, so a box means a real failure.
    vdMelden(dlg, st, kModul, vd.f1->komF, "deklUpdate");
    formZeilen(dlg);
  }
  s.fuellen = false;
}

// Takes the number from the clicked row, not from the input fields, and replaces s.rec with the
// stored record. Nutrient changes that were not saved are dropped with the old record.
void typGewaehlt(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  if (row < 0) return;
  vdWaehlen(dlg, kTypListen, 3, row);
  vdSetText(dlg, ID_NR1, vdZeile(dlg, ID_L_NR1, row));
  vdSetText(dlg, ID_NR2, vdZeile(dlg, ID_L_NR2, row));
  vdSetText(dlg, ID_NAME, vdZeile(dlg, ID_L_NAME, row));
  const std::int16_t nr = static_cast<std::int16_t>(std::stoi(vdZeile(dlg, ID_L_NR1, row)) * 100 +
                                                    std::stoi(vdZeile(dlg, ID_L_NR2, row)));
  s.rec = deklNTyp{};
  const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dnF, s.rec, &nr, sizeof nr, 0);
  vdMelden(dlg, st, kModul, vd.f1->dnF, "sucheDeklN");
  // Reset before naZeilen, which selects s.zeile again and would otherwise mark a row left over
  // from the previous type.
  s.zeile = -1;
  if (st != 0) {
    // A record that is gone (status 4) gives no box, so the emptied fields are what the user sees;
    // clearing them also keeps the old number from being used by the save or delete button.
    s.rec = deklNTyp{};
    for (int id : {ID_NR1, ID_NR2, ID_NAME, ID_GESAMT}) vdSetText(dlg, id, "");
    CheckDlgButton(dlg, ID_EWG, BST_UNCHECKED);
  } else {
    vdSetText(dlg, ID_GESAMT, vdZahl(s.rec.gesamt, 2));
    CheckDlgButton(dlg, ID_EWG, s.rec.EWG == 1 ? BST_CHECKED : BST_UNCHECKED);
  }
  naZeilen(dlg);
  zeileWaehlen(dlg, -1);
}

// Writes s.rec under the number typed in the fields, which need not be the one that was read. With
// 312 loaded and 3 / 13 typed, the record is stored as 313, replacing a 313 already there, and 312
// remains.
void saveDeklN(HWND dlg) {
  if (!vdZugang(dlg)) return;
  int nr = 0;
  double gesamt = 0;
  const std::string name = vdText(dlg, ID_NAME);
  if (!vdTypNummer(dlg, ID_NR1, ID_NR2, true, nr)) return;
  if (!vdTextFeld(dlg, name, "die Bezeichnung", "Die Bezeichnung", 49, true)) return;
  if (!vdZahlFeld(dlg, ID_GESAMT, "den Gesamtgehalt", gesamt)) return;
  if (gesamt < 0 || gesamt > 100)
    return vdWarnung(dlg, "Der Gesamtgehalt muß zwischen 0 und 100 % liegen.");
  // A type without a minimum would be met by every blend.
  bool mitMindest = false;
  // naSichern accepts an amount of 0, so the presence of a row is not enough; one amount above 0
  // is needed.
  for (int i = 0; i < vdSlotAnzahl(s.rec.dNN, leerNa); ++i)
    if (s.rec.dNN[i].menge > 0) mitMindest = true;
  if (!mitMindest)
    return vdWarnung(dlg, "Bitte geben Sie mindestens einen Nährstoff mit seiner Menge an.");
  if (!vdFrageJaNein(dlg, "Sind Sie sicher, daß Sie die Änderungen speichern wollen?",
                     "Sicherhaitsabfrage", MB_ICONEXCLAMATION))
    return;
  // The fields enter s.rec only after all checks and the question, so a refusal or a No leaves the
  // record in memory unchanged.
  s.rec.nr = static_cast<std::int16_t>(nr);
  // Zeroed first so that no rest of a longer earlier name is stored behind the new text.
  std::memset(s.rec.name, 0, sizeof s.rec.name);
  textInFeld(s.rec.name, name);
  s.rec.gesamt = gesamt;
  s.rec.EWG = IsDlgButtonChecked(dlg, ID_EWG) == BST_CHECKED ? 1 : 0;
  // s.rec.nr is the key as well as part of the record, so it must be set before this call.
  // vdSichern reads the stored copy into its own buffer, which keeps the edits in s.rec.
  vdSichern(dlg, vd.f1->dnF, s.rec, &s.rec.nr, sizeof s.rec.nr, kModul, "saveDeklN");
  deklUpdate(dlg);
}

// Deletes by the typed number. A missing record shows no box, and s.rec keeps its contents, since
// only the type lists are filled again.
void loeschDeklN(HWND dlg) {
  if (!vdZugang(dlg)) return;
  int nr = 0;
  // Unlike saving, deleting accepts the number 0.
  if (!vdTypNummer(dlg, ID_NR1, ID_NR2, false, nr)) return;
  if (!vdFrageJaNein(dlg, "Sind Sie sicher, daß Sie das gewählte Düngemittel löschen wollen?",
                     "Sicherhaitsabfrage", MB_ICONEXCLAMATION))
    return;
  const std::int16_t n = static_cast<std::int16_t>(nr);
  vdLoeschen<deklNTyp>(dlg, vd.f1->dnF, &n, sizeof n, kModul, "loeschDeklN");
  deklUpdate(dlg);
}

// Adds the chosen nutrient to s.rec or changes its amount when it is already there, so a nutrient
// never gets a second slot this way.
void naSichern(HWND dlg) {
  const std::string key = vdComboGewaehlt(dlg, ID_NA);
  if (key.empty()) return vdWarnung(dlg, "Bitte wählen Sie einen Nährstoff.");
  double menge = 0;
  if (!vdZahlFeld(dlg, ID_MENGE, "die Menge", menge, true)) return;
  if (menge < 0 || menge > 100) return vdWarnung(dlg, "Die Menge muß zwischen 0 und 100 % liegen.");
  if (!vdZugang(dlg)) return;
  const int i = vdSlotFuer(s.rec.dNN, leerNa, [&](const deklNNTyp& z) { return feldText(z.naehrst) == key; });
  // All slots are taken by other nutrients; the record stays as it is.
  if (i < 0) return;
  // The slot is either empty or already holds this very key, so no other text has to be cleared
  // here.
  textInFeld(s.rec.dNN[i].naehrst, key);
  s.rec.dNN[i].menge = menge;
  naZeilen(dlg);
  // Slot and row index agree, so the stored nutrient becomes the current row and its forms can be
  // entered next.
  zeileWaehlen(dlg, i);
}

void naLoeschen(HWND dlg) {
  const std::string key = vdComboGewaehlt(dlg, ID_NA);
  if (key.empty()) return;
  if (!vdZugang(dlg)) return;
  const int i = vdSlotFinden(s.rec.dNN, leerNa, [&](const deklNNTyp& z) { return feldText(z.naehrst) == key; });
  if (i < 0) return;
  // The following slots move up together with their forms. After removing slot 1 of three, the
  // former slot 2 is slot 1, so the old s.zeile could mean another nutrient and is reset.
  vdSlotEntfernen(s.rec.dNN, i);
  s.zeile = -1;
  naZeilen(dlg);
  zeileWaehlen(dlg, -1);
  vdSetText(dlg, ID_MENGE, "");
}

// Stores a form minimum in the current nutrient. Without a current row there is no slot to hold
// it, hence the first check.
void kSichern(HWND dlg) {
  if (s.zeile < 0) return vdWarnung(dlg, "Bitte wählen Sie zuerst einen Nährstoff der Liste.");
  const std::string nrText = vdComboGewaehlt(dlg, ID_K_NR);
  if (nrText.empty()) return vdWarnung(dlg, "Bitte wählen Sie eine Nummer.");
  long mindest = 0;
  if (!vdGanzFeld(dlg, ID_MINDEST, "die Menge", 0, 100, mindest, true)) return;
  if (!vdZugang(dlg)) return;
  const int nr = std::stoi(nrText);
  // A reference to the array inside s.rec, not a copy: writes through f change the record, and the
  // slot helpers still see its length of 10.
  deklNaehrstoffFormTyp(&f)[10] = s.rec.dNN[s.zeile].dNnf;
  const int i = vdSlotFuer(f, leerK, [&](const deklNaehrstoffFormTyp& k) { return k.nr == nr; });
  if (i < 0) return;
  f[i].nr = static_cast<std::int16_t>(nr);
  f[i].mindest = static_cast<std::int16_t>(mindest);
  formZeilen(dlg);
}

void kLoeschen(HWND dlg) {
  const std::string nrText = vdComboGewaehlt(dlg, ID_K_NR);
  // Number 0 marks an empty slot, so there is no stored form to remove under it.
  if (s.zeile < 0 || nrText.empty() || nrText == "0") return;
  if (!vdZugang(dlg)) return;
  const int nr = std::stoi(nrText);
  deklNaehrstoffFormTyp(&f)[10] = s.rec.dNN[s.zeile].dNnf;
  const int i = vdSlotFinden(f, leerK, [&](const deklNaehrstoffFormTyp& k) { return k.nr == nr; });
  if (i < 0) return;
  vdSlotEntfernen(f, i);
  formZeilen(dlg);
}

// Brings combo, lists and minimum field to one form number, whether it came from the combo or from
// a list. A number the nutrient does not hold yet gives row -1: no list row is selected and the
// minimum is empty, ready for input.
void kGewaehlt(HWND dlg, int nr) {
  s.fuellen = true;
  vdComboWaehlen(dlg, ID_K_NR, vdComboFinden(dlg, ID_K_NR, vdGanz(nr)));
  int row = -1;
  if (s.zeile >= 0)
    row = vdSlotFinden(s.rec.dNN[s.zeile].dNnf, leerK,
                       [&](const deklNaehrstoffFormTyp& k) { return k.nr == nr; });
  vdWaehlen(dlg, kKListen, 2, row);
  vdSetText(dlg, ID_MINDEST, row >= 0 ? vdGanz(s.rec.dNN[s.zeile].dNnf[row].mindest) : std::string());
  s.fuellen = false;
}

}  // namespace

BOOL MI_DEKLMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kTypListen, 3}, {kNaListen, 2}, {kKListen, 2}},
                  antwort))
    return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      // The state outlives the dialog window, so a second opening would otherwise start with the
      // record of the first.
      s.rec = deklNTyp{};
      s.zeile = -1;
      vdFeldLimit(dlg, ID_NR1, 2, "Nr. 1");
      vdFeldLimit(dlg, ID_NR2, 2, "Nr. 2");
      vdFeldLimit(dlg, ID_NAME, 49, "Die Bezeichnung");
      vdFeldLimit(dlg, ID_GESAMT, 7, "Der Gesamtgehalt");
      vdFeldLimit(dlg, ID_MENGE, 8, "Die Menge");
      vdFeldLimit(dlg, ID_MINDEST, 8, "Die Menge");
      deklUpdate(dlg);
      fuellenNaKey(dlg, ID_NA, CB_ADDSTRING, CB_RESETCONTENT, vd.f1);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_L_NR1: case ID_L_NR2: case ID_L_NAME:
          if (code == LBN_SELCHANGE) typGewaehlt(dlg, id);
          return TRUE;
        case ID_L_NA: case ID_L_MENGE:
          if (code == LBN_SELCHANGE) zeileWaehlen(dlg, vdAuswahl(dlg, id));
          return TRUE;
        case ID_NA:
          if (code == CBN_SELCHANGE && !s.fuellen) {
            const std::string key = vdComboGewaehlt(dlg, ID_NA);
            const int i = vdSlotFinden(s.rec.dNN, leerNa, [&](const deklNNTyp& z) {
              return feldText(z.naehrst) == key;
            });
            // A nutrient without a slot leaves the current row and its forms as they are; it gets
            // a row through naSichern.
            if (i >= 0) zeileWaehlen(dlg, i);
          }
          return TRUE;
        case ID_L_K_NR: case ID_L_K_MINDEST:
          if (code == LBN_SELCHANGE && s.zeile >= 0) {
            const int row = vdAuswahl(dlg, id);
            if (row >= 0) kGewaehlt(dlg, s.rec.dNN[s.zeile].dNnf[row].nr);
          }
          return TRUE;
        case ID_K_NR:
          if (code == CBN_SELCHANGE && !s.fuellen) {
            const std::string t = vdComboGewaehlt(dlg, ID_K_NR);
            if (!t.empty()) kGewaehlt(dlg, std::stoi(t));
          }
          return TRUE;
        case ID_EWG:
          // A plain check box: the dialog ticks and clears it.
          if (code == BN_CLICKED)
            CheckDlgButton(dlg, ID_EWG,
                           IsDlgButtonChecked(dlg, ID_EWG) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
          return TRUE;
        case ID_SICHERN: saveDeklN(dlg); return TRUE;
        case ID_LOESCHEN: loeschDeklN(dlg); return TRUE;
        case ID_NA_SICHERN: naSichern(dlg); return TRUE;
        case ID_NA_LOESCHEN: naLoeschen(dlg); return TRUE;
        case ID_K_SICHERN: kSichern(dlg); return TRUE;
        case ID_K_LOESCHEN: kLoeschen(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Deklaration Nährstoffe"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          // Closing writes nothing; changes in s.rec last only if saveDeklN stored them before.
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
