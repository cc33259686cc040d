// Dialog 200 "Nährstoff Formen": the forms of one nutrient (kOMPNNTN),
// listed by number, stored and deleted by nutrient and number.
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

// Runs the dialog that shows, stores and deletes the forms of one nutrient. The message procedure
// hands a combo change to naehrstoffGewaehlt, a list click to formGewaehlt and the buttons to
// saveNaKom and loeschNaKom. These methods share gewaehlterKey, which has to be set from the combo
// before the form file is read, since each read of that file is bounded by it. Both writers first
// look the form up through formLesen and end by rebuilding the lists from the file.
constexpr const char* kModul = "mi_nakom";
enum : int {
  ID_NAEHRSTOFF = 201, ID_NAME = 202, ID_L_NAME = 204, ID_VOLL = 205, ID_SICHERN = 208,
  ID_LOESCHEN = 209, ID_ENDE = 210, ID_HILFE = 211, ID_L_NR = 212, ID_NR = 213, ID_STUFE = 216,
  ID_L_STUFE = 217,
};
constexpr int kListen[] = {ID_L_NR, ID_L_STUFE, ID_L_NAME};

std::string gewaehlterKey;  // abbreviation of the nutrient shown

// The abbreviation of a nutrient name; empty when there is none.
std::string keyFuerName(HWND dlg, const std::string& name) {
  // Looks the name up through index 1 of the nutrient file, with a key built to the width of the
  // name field. Any status but 0 gives an empty string, which callers take as "no nutrient".
  naRecordTyp n{};
  const std::string k = vdSchluessel(name, sizeof n.naehrstoff);
  const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->naF, n, k.data(), k.size(), 1);
  vdMelden(dlg, st, kModul, vd.f1->naF, "komSuchNaehrstoff");
  return st == 0 ? feldText(n.naKey) : std::string();
}

// Clears the fields and lists first, so an empty gewaehlterKey leaves a blank dialog. Forms are
// read along index 0 from the first record with the key until the key changes or a read fails.
void komUpdateKomponenten(HWND dlg) {
  for (int id : {ID_NAME, ID_NR, ID_STUFE, ID_VOLL}) vdSetText(dlg, id, "");
  vdLeeren(dlg, kListen, 3);
  if (gewaehlterKey.empty()) return;
  komRecordTyp k{};
  const std::string key = vdSchluessel(gewaehlterKey, sizeof k.komKey);
  std::vector<komRecordTyp> formen;
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->komF, k, key.data(), key.size(), 0);
  while (st == 0 && feldText(k.komKey) == gewaehlterKey) {
    formen.push_back(k);
    st = vdLesen(B_GET_NEXT, vd.f1->komF, k, key.data(), key.size(), 0);
  }
  vdMelden(dlg, st, kModul, vd.f1->komF, "komUpdateKomponenten");
  // By number; equal numbers in file order.
  std::vector<int> nummern;
  for (const komRecordTyp& f : formen) {
    int i = 0;
    while (i < static_cast<int>(nummern.size()) && nummern[static_cast<std::size_t>(i)] <= f.komNr) ++i;
    nummern.insert(nummern.begin() + i, f.komNr);
    vdZeileEinfuegen(dlg, ID_L_NR, i, vdGanz(f.komNr));
    vdZeileEinfuegen(dlg, ID_L_STUFE, i, vdGanz(f.komSt));
    vdZeileEinfuegen(dlg, ID_L_NAME, i, feldText(f.komName));
  }
}

void naehrstoffGewaehlt(HWND dlg) {
  gewaehlterKey = keyFuerName(dlg, vdComboGewaehlt(dlg, ID_NAEHRSTOFF));
  komUpdateKomponenten(dlg);
}

void fuellenNa(HWND dlg) {
  vdComboLeeren(dlg, ID_NAEHRSTOFF);
  vdAlle<naRecordTyp>(dlg, vd.f1->naF, 0, true, kModul, "fuellenNa", [&](const naRecordTyp& n) {
    vdComboHinzu(dlg, ID_NAEHRSTOFF, feldText(n.naehrstoff));
    return true;
  });
  vdComboWaehlen(dlg, ID_NAEHRSTOFF, 0);
  // The forms shown always belong to the nutrient the combo shows.
  naehrstoffGewaehlt(dlg);
}

void formGewaehlt(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  // Without a selected row the fields keep their contents.
  if (row < 0) return;
  vdWaehlen(dlg, kListen, 3, row);
  const std::string name = vdZeile(dlg, ID_L_NAME, row);
  vdSetText(dlg, ID_NAME, name);
  vdSetText(dlg, ID_VOLL, name);
  vdSetText(dlg, ID_NR, vdZeile(dlg, ID_L_NR, row));
  vdSetText(dlg, ID_STUFE, vdZeile(dlg, ID_L_STUFE, row));
}

// The form of the chosen nutrient with number nr, positioned for update or
// delete: 0 found, 4 missing, else the failure.
std::int16_t formLesen(HWND dlg, int nr, komRecordTyp& k, const char* methode) {
  // The index finds only the nutrient, so its forms are walked one by one until the number fits.
  // Returning at once on a hit leaves the file positioned on that record, which the update or
  // delete that follows relies on.
  const std::string key = vdSchluessel(gewaehlterKey, sizeof k.komKey);
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->komF, k, key.data(), key.size(), 0);
  while (st == 0 && feldText(k.komKey) == gewaehlterKey) {
    if (k.komNr == nr) return 0;
    st = vdLesen(B_GET_NEXT, vd.f1->komF, k, key.data(), key.size(), 0);
  }
  // Status 9 is the end of the file, and 0 here means that the next record belongs to another
  // nutrient. Both mean that the number is missing, so they become 4.
  if (st == 9 || st == 0) st = 4;
  vdMelden(dlg, st, kModul, vd.f1->komF, methode);
  return st;
}

bool nutrientDa(HWND dlg) {
  // Reads the abbreviation afresh from the combo's present text, so a save or delete works on the
  // nutrient now chosen.
  gewaehlterKey = keyFuerName(dlg, vdComboGewaehlt(dlg, ID_NAEHRSTOFF));
  if (!gewaehlterKey.empty()) return true;
  vdWarnung(dlg, "Bitte wählen Sie zuerst einen Nährstoff.");
  return false;
}

void saveNaKom(HWND dlg) {
  if (!nutrientDa(dlg)) return;
  long nr = 0, stufe = 0;
  const std::string name = vdText(dlg, ID_NAME);
  // The upper limit of 32767 lets the number fit the 16-bit komNr it is cast to below.
  if (!vdGanzFeld(dlg, ID_NR, "die Nummer", 1, 32767, nr, true)) return;
  if (!vdGanzFeld(dlg, ID_STUFE, "die Stufe", -32768, 32767, stufe)) return;
  if (!vdTextFeld(dlg, name, "die Form / Löslichkeit", "Die Form / Löslichkeit", 299, true)) return;
  if (!vdZugang(dlg)) return;
  komRecordTyp neu{};
  textInFeld(neu.komKey, gewaehlterKey);
  neu.komNr = static_cast<std::int16_t>(nr);
  neu.komSt = static_cast<std::int16_t>(stufe);
  textInFeld(neu.komName, name);
  komRecordTyp alt{};
  std::int16_t st = formLesen(dlg, static_cast<int>(nr), alt, "saveNaKom");
  const std::string key = vdSchluessel(neu.komKey);
  // The lookup decides the write: with forms 1 and 2 on file, saving number 2 updates it and
  // number 3, status 4, is inserted. Any other status writes nothing. The lookup fills alt, so the
  // new values in neu stay intact.
  if (st == 0)
    st = vdLesen(B_UPDATE, vd.f1->komF, neu, key.data(), key.size(), 0);
  else if (st == 4)
    st = vdLesen(B_INSERT, vd.f1->komF, neu, key.data(), key.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->komF, "saveNaKom");
  komUpdateKomponenten(dlg);
}

void loeschNaKom(HWND dlg) {
  if (!nutrientDa(dlg)) return;
  long nr = 0;
  if (!vdGanzFeld(dlg, ID_NR, "die Nummer", 1, 32767, nr, true)) return;
  if (!vdZugang(dlg)) return;
  komRecordTyp k{};
  std::int16_t st = formLesen(dlg, static_cast<int>(nr), k, "saveNaKom");
  if (st != 0) return;
  // A form that a fertiliser still holds stays.
  dumRecordTyp d{};
  bool unlesbar = false;
  // Nutrient and number must both match, as the same number can occur under several nutrients:
  // form 3 of one does not block form 3 of another. A failed read counts as a hit, so nothing is
  // deleted on incomplete knowledge.
  if (vdErsterTreffer<dumRecordTyp>(dlg, vd.f1->dumF, [&](const dumRecordTyp& r) {
        for (const dumNaTyp& a : r.dumNa)
          if (feldText(a.naKey) == gewaehlterKey)
            for (const dumKompTyp& f : a.dumKomp)
              if (f.kompNr == nr) return true;
        return false;
      }, d, unlesbar) || unlesbar) {
    const std::string t = unlesbar ? std::string("Die Form kann nicht gelöscht werden, da die "
                                                 "Düngemittel nicht gelesen werden konnten.")
                                   : "Die Form " + std::to_string(nr) + " von \"" + gewaehlterKey +
                                         "\" wird noch im Düngemittel \"" + feldText(d.dumName) +
                                         "\" verwendet.";
    vdWarnung(dlg, t.c_str(), "Löschen nicht möglich");
    return;
  }
  // Finds the form again right before the delete, which acts on the current record. If it has gone
  // in the meantime, the status is not 0 and the delete is skipped.
  st = formLesen(dlg, static_cast<int>(nr), k, "saveNaKom");
  const std::string key = vdSchluessel(k.komKey);
  if (st == 0) st = vdLesen(B_DELETE, vd.f1->komF, k, key.data(), key.size(), 0);
  vdMelden(dlg, st, kModul, vd.f1->komF, "saveNaKom");
  komUpdateKomponenten(dlg);
}

}  // namespace

BOOL MI_NAKOMMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 3}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      vdFeldLimit(dlg, ID_NR, 6, "Die Nummer");
      // Six characters leave room for the longest value allowed, -32768.
      vdFeldLimit(dlg, ID_STUFE, 6, "Die Stufe");
      vdFeldLimit(dlg, ID_NAME, 299, "Die Form / Löslichkeit");
      // The variable outlives the dialog, so a key from an earlier opening is dropped before the
      // lists are filled.
      gewaehlterKey.clear();
      fuellenNa(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_NAEHRSTOFF:
          if (HIWORD(lParam) == CBN_SELCHANGE) naehrstoffGewaehlt(dlg);
          return TRUE;
        case ID_L_NR: case ID_L_STUFE: case ID_L_NAME:
          if (HIWORD(lParam) == LBN_SELCHANGE) formGewaehlt(dlg, LOWORD(wParam));
          return TRUE;
        case ID_SICHERN: saveNaKom(dlg); return TRUE;
        case ID_LOESCHEN: loeschNaKom(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Komponenten"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
