// Dialog 500 "Düngemittel Erfassung": one fertiliser in memory, its prices,
// density and planning values, its nutrient shares and the shares of the
// nutrients' forms; written by its "&Sichern".
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

#include <cmath>

namespace {

constexpr const char* kModul = "mi_duerf";
enum : int {
  ID_SICHERN = 305, ID_NA_SICHERN = 324, ID_NA_LOESCHEN = 331, ID_KOM_SICHERN = 332,
  ID_KOM_LOESCHEN = 333, ID_ENDE = 334, ID_HILFE = 335, ID_DUENGER = 501, ID_NA = 502,
  ID_L_NA = 504, ID_L_NA_ANT = 505, ID_KOM = 506, ID_KOM_ANT = 507, ID_L_KOM = 508,
  ID_L_KOM_ANT = 509, ID_PREIS = 510, ID_DICHTE = 511, ID_MINDEST = 512, ID_AUSCHL = 514,
  ID_NA_ANT = 515, ID_VOLL = 520, ID_NETTO = 521,
};
constexpr int kNaListen[] = {ID_L_NA, ID_L_NA_ANT};
constexpr int kKomListen[] = {ID_L_KOM, ID_L_KOM_ANT};
// The order is binding: felderZeigen fills s.felder in the same sequence, and felderGeaendert
// compares the two index by index.
constexpr int kFelder[] = {ID_PREIS, ID_NETTO, ID_DICHTE, ID_MINDEST};

// State of the dialog, which outlives it and is reset by init. Unsaved work is tracked in two
// ways: geaendert for changes already made to rec or noticed when a field loses the focus, and the
// comparison of the fields with felder and auschl for what is still only on the screen.
struct {
  dumRecordTyp rec{};
  bool geladen = false;   // a fertiliser is in memory
  bool fuellen = false;   // selections are ignored while the dialog fills
  bool geaendert = false;
  std::string naKey;      // the chosen nutrient
  std::vector<komRecordTyp> formen;  // forms of the chosen nutrient, as combo 506 lists them
  std::vector<int> komSlots;         // form slot of each row of 508
  std::string felder[4];             // the field texts as shown
  UINT auschl = BST_UNCHECKED;
  vdSchriftTyp schrift;
} s;

// Finds the display name for a nutrient key. The result arrives in the global naRecord, which is
// overwritten. If the lookup fails, the key itself is shown, so a row never goes missing.
std::string nameFuerKey(HWND dlg, const std::string& key) {
  return naehrstoffFuerKey(dlg, key.c_str(), vd.f1) == 0 ? feldText(naRecord.naehrstoff) : key;
}

// The reverse of nameFuerKey, reading by name through index 1 into a buffer of its own. An empty
// result means that the name could not be read; callers must not store it as a key.
std::string keyFuerName(HWND dlg, const std::string& name) {
  naRecordTyp n{};
  const std::string k = vdSchluessel(name, sizeof n.naehrstoff);
  const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->naF, n, k.data(), k.size(), 1);
  vdMelden(dlg, st, "mi_naerf", vd.f1->naF, "keyFuerNaehrstoff");
  return st == 0 ? feldText(n.naKey) : std::string();
}

auto leerNa = [](const dumNaTyp& a) { return a.naKey[0] == 0; };
// Form number 0 marks a free slot, so 0 cannot serve as the number of a real form.
auto leerKom = [](const dumKompTyp& k) { return k.kompNr == 0; };

// Finds the slot of the chosen nutrient in the fertiliser. -1 has two meanings: no nutrient is
// chosen, or the chosen one is not part of this fertiliser. komSichern tells them apart by looking
// at s.naKey.
int naSlot() {
  if (s.naKey.empty()) return -1;
  return vdSlotFinden(s.rec.dumNa, leerNa, [](const dumNaTyp& a) { return feldText(a.naKey) == s.naKey; });
}

// Compares texts, not numbers: if a price was shown with two decimals and the user shortens it to
// the bare whole number, it counts as changed although the value is the same.
bool felderGeaendert(HWND dlg) {
  for (int i = 0; i < 4; ++i)
    if (vdText(dlg, kFelder[i]) != s.felder[i]) return true;
  return IsDlgButtonChecked(dlg, ID_AUSCHL) != s.auschl;
}

// Slots 0 to n-1 become rows 0 to n-1, so a row number can be used as a slot number. This holds
// only while the used slots lie together at the front.
void naZeilen(HWND dlg) {
  vdLeeren(dlg, kNaListen, 2);
  const int n = vdSlotAnzahl(s.rec.dumNa, leerNa);
  for (int i = 0; i < n; ++i) {
    vdZeileHinzu(dlg, ID_L_NA, nameFuerKey(dlg, feldText(s.rec.dumNa[i].naKey)));
    vdZeileHinzu(dlg, ID_L_NA_ANT, vdRechts(vdZahl(s.rec.dumNa[i].naAnt, 2), 6));
  }
  // Emptying the lists lost the mark; it is set again if the chosen nutrient is still in the
  // record.
  const int i = naSlot();
  if (i >= 0) vdWaehlen(dlg, kNaListen, 2, i);
}

// The search passes through globals: komRecord carries nutrient key and number in and the name
// out, btrvStatus the result. It uses s.naKey, so the nutrient must be chosen first. For an
// unknown form the number stands in for the name, for example "7".
std::string formName(HWND dlg, int nr) {
  textInFeld(komRecord.komKey, s.naKey);
  komRecord.komNr = static_cast<std::int16_t>(nr);
  // Cleared so that no name from an earlier search can remain in the buffer.
  std::memset(komRecord.komName, 0, sizeof komRecord.komName);
  sucheKomNr(dlg, vd.f1);
  return btrvStatus == 0 ? feldText(komRecord.komName) : std::to_string(nr);
}

// Unlike the nutrients, forms may leave gaps between their slots, so all 15 are looked at and
// komSlots remembers where each row came from. With the numbers 4, 0, 9 in the first three slots
// and none after, the rows are 0 and 1 and komSlots holds 0 and 2.
void komZeilen(HWND dlg) {
  vdLeeren(dlg, kKomListen, 2);
  s.komSlots.clear();
  const int i = naSlot();
  // Leaves only after the clearing, so without a nutrient slot both lists and komSlots are empty.
  if (i < 0) return;
  const dumNaTyp& a = s.rec.dumNa[i];
  for (int k = 0; k < 15; ++k) {
    if (a.dumKomp[k].kompNr == 0) continue;
    s.komSlots.push_back(k);
    vdZeileHinzu(dlg, ID_L_KOM, formName(dlg, a.dumKomp[k].kompNr));
    vdZeileHinzu(dlg, ID_L_KOM_ANT, vdRechts(vdZahl(a.dumKomp[k].kompAnt, 2), 6));
  }
}

// The nutrient `key` becomes the chosen one: its row, its entry, its forms.
void naWaehlen(HWND dlg, const std::string& key) {
  s.fuellen = true;
  // Set before everything else, because naSlot, komZeilen and formName all read it.
  s.naKey = key;
  vdComboWaehlen(dlg, ID_NA, key.empty() ? -1 : vdComboFinden(dlg, ID_NA, nameFuerKey(dlg, key)));
  // May be -1 with a valid key: the nutrient is then offered with its forms, but has no row and no
  // share yet.
  const int i = naSlot();
  vdWaehlen(dlg, kNaListen, 2, i);
  vdSetText(dlg, ID_NA_ANT, i >= 0 ? vdZahl(s.rec.dumNa[i].naAnt, 2) : std::string());
  komZeilen(dlg);
  vdComboLeeren(dlg, ID_KOM);
  // Combo and s.formen are emptied and filled together, since a combo entry number is used as an
  // index into s.formen.
  s.formen.clear();
  vdSetText(dlg, ID_VOLL, "");
  vdSetText(dlg, ID_KOM_ANT, "");
  if (!key.empty()) {
    komRecordTyp k{};
    const std::string kk = vdSchluessel(key, sizeof k.komKey);
    std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->komF, k, kk.data(), kk.size(), 0);
    // The first read finds the first form of the key, and each further one continues from there in
    // index order until another nutrient's form or a non-zero status comes. No other read of komF
    // may come between, or it would move the position.
    while (st == 0 && feldText(k.komKey) == key) {
      s.formen.push_back(k);
      vdComboHinzu(dlg, ID_KOM, feldText(k.komName));
      st = vdLesen(B_GET_NEXT, vd.f1->komF, k, kk.data(), kk.size(), 0);
    }
    // Running out of records also ends the loop with a non-zero status, so vdMelden sees that
    // normal end as well as real errors.
    vdMelden(dlg, st, "mi_nakom", vd.f1->komF, "komUpdateKomponenten");
  }
  s.fuellen = false;
}

// Looks for the number separately in the combo and in the rows. A form the fertiliser does not
// have yet gets its entry and full name but no row and an empty share. komLoeschen passes -1 to
// clear the choice.
void formWaehlen(HWND dlg, int nr) {
  s.fuellen = true;
  int entry = -1;
  for (std::size_t e = 0; e < s.formen.size(); ++e)
    if (s.formen[e].komNr == nr) entry = static_cast<int>(e);
  vdComboWaehlen(dlg, ID_KOM, entry);
  int row = -1;
  const int i = naSlot();
  // With no nutrient slot the loop never runs and row stays -1; the share below is therefore read
  // only with a valid i.
  for (std::size_t r = 0; i >= 0 && r < s.komSlots.size(); ++r)
    if (s.rec.dumNa[i].dumKomp[s.komSlots[r]].kompNr == nr) row = static_cast<int>(r);
  vdWaehlen(dlg, kKomListen, 2, row);
  vdSetText(dlg, ID_VOLL, entry >= 0 ? feldText(s.formen[static_cast<std::size_t>(entry)].komName)
                                     : std::string());
  vdSetText(dlg, ID_KOM_ANT,
            row >= 0 ? vdZahl(s.rec.dumNa[i].dumKomp[s.komSlots[static_cast<std::size_t>(row)]].kompAnt, 2)
                     : std::string());
  s.fuellen = false;
}

// Shows the record's values and keeps the same texts as the yardstick for felderGeaendert. It must
// run after each load and each save, or unchanged fields would count as edited.
void felderZeigen(HWND dlg) {
  s.fuellen = true;
  s.felder[0] = vdZahl(s.rec.dumPreis, 2);
  s.felder[1] = vdZahl(s.rec.dumNettoPreis, 2);
  s.felder[2] = vdZahl(s.rec.dumDichte, 2);
  s.felder[3] = vdGanz(s.rec.mindest);
  for (int i = 0; i < 4; ++i) vdSetText(dlg, kFelder[i], s.geladen ? s.felder[i] : std::string());
  // Without a fertiliser the fields are shown empty, so the kept texts have to be empty too.
  if (!s.geladen)
    for (std::string& t : s.felder) t.clear();
  s.auschl = s.geladen && s.rec.auschl == 1 ? BST_CHECKED : BST_UNCHECKED;
  CheckDlgButton(dlg, ID_AUSCHL, s.auschl);
  s.fuellen = false;
}

// "&Sichern": the fields into the record in memory, the record into the
// file. False when a field is refused (nothing is written then).
bool saveDuerfDum(HWND dlg) {
  if (!s.geladen) {
    vdWarnung(dlg, "Bitte wählen Sie zuerst ein Düngemittel.");
    return false;
  }
  // All fields are read and checked into locals first. A refused one leaves s.rec as it was, not
  // half updated.
  double preis = 0, netto = 0, dichte = 0;
  long mindest = 0;
  if (!vdZahlFeld(dlg, ID_PREIS, "den Verkaufs Preis", preis)) return false;
  if (!vdZahlFeld(dlg, ID_NETTO, "den Einkaufs Preis", netto)) return false;
  if (!vdZahlFeld(dlg, ID_DICHTE, "die Dichte", dichte)) return false;
  if (preis <= 0) {
    vdWarnung(dlg, " Preis muß größer als 0 sein!");
    return false;
  }
  if (netto <= 0) {
    vdWarnung(dlg, " Netto-Preis muß größer als 0 sein!");
    return false;
  }
  if (dichte <= 0) {
    vdWarnung(dlg, "Dichte muß größer als 0 sein!");
    return false;
  }
  // The limits are those of a 16-bit integer, so the cast to std::int16_t below cannot change the
  // number.
  if (!vdGanzFeld(dlg, ID_MINDEST, "die Mindestmenge", -32768, 32767, mindest)) return false;
  if (!vdZugang(dlg)) return false;
  s.rec.dumPreis = static_cast<float>(preis);
  s.rec.dumNettoPreis = static_cast<float>(netto);
  s.rec.dumDichte = static_cast<float>(dichte);
  s.rec.mindest = static_cast<std::int16_t>(mindest);
  s.rec.auschl = IsDlgButtonChecked(dlg, ID_AUSCHL) == BST_CHECKED ? 1 : 0;
  // The lookup reads into a buffer of its own: the record in memory stays.
  const std::string k = vdSchluessel(s.rec.dumName);
  std::int16_t st = vdSichern(dlg, vd.f1->dumF, s.rec, k.data(), k.size(), kModul, "saveDuerfDum");
  // s.felder still holds the old texts and geaendert is untouched here, so the edits continue to
  // count as unsaved.
  if (st != 0) return false;
  s.geaendert = false;
  // Shows the values as now stored and makes them the new basis for comparison.
  felderZeigen(dlg);
  return true;
}

// Before another fertiliser or the end: unsaved changes may be saved. False
// when the user wanted to save and the save was refused.
bool zuerstSichern(HWND dlg) {
  return vdZuerstSichern(dlg, s.geladen && (s.geaendert || felderGeaendert(dlg)), s.geaendert,
                         [&] { return saveDuerfDum(dlg); });
}

// Loads the chosen fertiliser and rebuilds the whole dialog from it. After a failed read, or with
// no name, everything is shown empty and geladen is false, which makes the save buttons refuse.
void leseDumRecord(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  s.rec = dumRecordTyp{};
  s.geladen = false;
  // Cleared before naZeilen runs, so the previous nutrient is not marked in the new fertiliser.
  s.naKey.clear();
  if (!name.empty()) {
    const std::string k = vdSchluessel(name, sizeof s.rec.dumName);
    const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, s.rec, k.data(), k.size(), 0);
    vdMelden(dlg, st, kModul, vd.f1->dumF, "leseDumRecord");
    s.geladen = st == 0;
    if (!s.geladen) s.rec = dumRecordTyp{};
  }
  felderZeigen(dlg);
  naZeilen(dlg);
  naWaehlen(dlg, "");
  vdSetText(dlg, ID_NA_ANT, "");
}

void duengerGewaehlt(HWND dlg) {
  const std::string neu = vdComboGewaehlt(dlg, ID_DUENGER);
  // The question about saving is asked only when a different name was picked.
  if (s.geladen && neu != feldText(s.rec.dumName) && !zuerstSichern(dlg)) {
    // The save was refused: the previous fertiliser stays chosen.
    s.fuellen = true;
    vdComboWaehlen(dlg, ID_DUENGER, vdComboFinden(dlg, ID_DUENGER, feldText(s.rec.dumName)));
    s.fuellen = false;
    return;
  }
  leseDumRecord(dlg);
}

// Puts a nutrient and its share into the record in memory. The combo holds names but the record
// holds keys, so the name is translated first.
void naSichern(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_NA);
  if (!s.geladen) return vdWarnung(dlg, "Bitte wählen Sie zuerst ein Düngemittel.");
  if (name.empty()) return vdWarnung(dlg, "Bitte wählen Sie einen Nährstoff.");
  double anteil = 0;
  if (!vdZahlFeld(dlg, ID_NA_ANT, "den Anteil", anteil, true)) return;
  if (anteil > 100) return vdWarnung(dlg, "Nährstoffanteil kann nicht größer als 100 % sein!");
  if (anteil < 0) return vdWarnung(dlg, "Nährstoffanteil kann nicht kleiner als 0 % sein!");
  if (!vdZugang(dlg)) return;
  const std::string key = keyFuerName(dlg, name);
  // The lookup has already reported its status; storing an empty key would make the slot count as
  // free.
  if (key.empty()) return;
  const int i = vdSlotFuer(s.rec.dumNa, leerNa,
                           [&](const dumNaTyp& a) { return feldText(a.naKey) == key; });
  if (i < 0) return;
  textInFeld(s.rec.dumNa[i].naKey, key);
  s.rec.dumNa[i].naAnt = static_cast<float>(anteil);
  s.geaendert = true;
  // Set before naZeilen, which marks the row of s.naKey; naWaehlen then loads the forms.
  s.naKey = key;
  naZeilen(dlg);
  naWaehlen(dlg, key);
}

void naLoeschen(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_NA);
  if (!s.geladen || name.empty()) return;
  if (!vdZugang(dlg)) return;
  const std::string key = keyFuerName(dlg, name);
  const int i = vdSlotFinden(s.rec.dumNa, leerNa,
                             [&](const dumNaTyp& a) { return feldText(a.naKey) == key; });
  if (i < 0) return;
  // The forms lie inside the nutrient's slot and go with it.
  vdSlotEntfernen(s.rec.dumNa, i);
  s.geaendert = true;
  naZeilen(dlg);
  naWaehlen(dlg, "");
  vdSetText(dlg, ID_NA_ANT, "");
}

// Stores the share of one form in the chosen nutrient, which must itself be in the fertiliser
// already: its slot holds the forms, and its share is their upper limit.
void komSichern(HWND dlg) {
  const int i = naSlot();
  const int entry = vdComboAuswahl(dlg, ID_KOM);
  if (!s.geladen || s.naKey.empty()) return vdWarnung(dlg, "Bitte wählen Sie einen Nährstoff.");
  if (i < 0)
    return vdWarnung(dlg, "Bitte sichern Sie zuerst den Nährstoff in diesem Düngemittel.");
  if (entry < 0) return vdWarnung(dlg, "Bitte wählen Sie eine Nährstoff-Form.");
  double anteil = 0;
  if (!vdZahlFeld(dlg, ID_KOM_ANT, "den Anteil", anteil, true)) return;
  // Compared as the record holds both shares: 10,7 equals a nutrient of 10,7.
  if (static_cast<float>(anteil) > s.rec.dumNa[i].naAnt)
    return vdWarnung(dlg,
                     "Anteil der Nährstofform kann nicht größer als Anteil des Nährstoffes sein!");
  if (anteil < 0) return vdWarnung(dlg, "Nährstoffanteil kann nicht kleiner als 0 % sein!");
  if (!vdZugang(dlg)) return;
  const int nr = s.formen[static_cast<std::size_t>(entry)].komNr;
  // A reference to the array itself, not a pointer or a copy: the changes land in s.rec and the
  // length 15 stays known.
  dumKompTyp(&k)[15] = s.rec.dumNa[i].dumKomp;
  const int slot = vdSlotFuer(k, leerKom, [&](const dumKompTyp& f) { return f.kompNr == nr; });
  if (slot < 0) return;
  k[slot].kompNr = static_cast<std::int16_t>(nr);
  k[slot].kompAnt = static_cast<float>(anteil);
  s.geaendert = true;
  // Must come before formWaehlen, which finds the row through the newly built komSlots.
  komZeilen(dlg);
  formWaehlen(dlg, nr);
}

void komLoeschen(HWND dlg) {
  const int i = naSlot();
  const int entry = vdComboAuswahl(dlg, ID_KOM);
  if (i < 0 || entry < 0) return;
  if (!vdZugang(dlg)) return;
  const int nr = s.formen[static_cast<std::size_t>(entry)].komNr;
  dumKompTyp(&k)[15] = s.rec.dumNa[i].dumKomp;
  const int slot = vdSlotFinden(k, leerKom, [&](const dumKompTyp& f) { return f.kompNr == nr; });
  if (slot < 0) return;
  vdSlotEntfernen(k, slot);
  s.geaendert = true;
  komZeilen(dlg);
  // -1 leaves combo, row, name and share of the form empty.
  formWaehlen(dlg, -1);
}

void ende(HWND dlg) {
  if (!zuerstSichern(dlg)) return;
  vdSchriftFrei(dlg, s.schrift, {ID_L_NA_ANT, ID_L_KOM_ANT});
  EndDialog(dlg, 0);
}

void init(HWND dlg) {
  s.rec = dumRecordTyp{};
  s.geladen = s.geaendert = false;
  s.naKey.clear();
  // Held until both combos are filled, so that no selection message starts a load meanwhile.
  s.fuellen = true;
  vdComboLeeren(dlg, ID_DUENGER);
  vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, true, kModul, "fuellenDunam", [&](const dumRecordTyp& d) {
    vdComboHinzu(dlg, ID_DUENGER, feldText(d.dumName));
    return true;
  });
  vdComboLeeren(dlg, ID_NA);
  vdAlle<naRecordTyp>(dlg, vd.f1->naF, 0, true, "mi_nakom", "fuellenNa", [&](const naRecordTyp& n) {
    vdComboHinzu(dlg, ID_NA, feldText(n.naehrstoff));
    return true;
  });
  s.fuellen = false;
  // The padded share columns need a fixed-width font; the same two lists are named again when ende
  // releases it.
  vdSchriftFest(dlg, s.schrift, {ID_L_NA_ANT, ID_L_KOM_ANT});
  for (int id : kFelder) vdFeldLimit(dlg, id, 12, "Der Wert");
  vdFeldLimit(dlg, ID_NA_ANT, 8, "Der Anteil");
  vdFeldLimit(dlg, ID_KOM_ANT, 8, "Der Anteil");
  // With nothing loaded this empties the fields and s.felder alike.
  felderZeigen(dlg);
}

}  // namespace

BOOL MI_DUERFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kNaListen, 2}, {kKomListen, 2}}, antwort))
    return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      init(dlg);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_DUENGER:
          if (code == CBN_SELCHANGE && !s.fuellen) duengerGewaehlt(dlg);
          return TRUE;
        case ID_NA:
          // If the name cannot be resolved the key is empty, and naWaehlen then clears the choice.
          if (code == CBN_SELCHANGE && !s.fuellen)
            naWaehlen(dlg, keyFuerName(dlg, vdComboGewaehlt(dlg, ID_NA)));
          return TRUE;
        case ID_L_NA: case ID_L_NA_ANT:
          if (code == LBN_SELCHANGE && !s.fuellen) {
            const int row = vdAuswahl(dlg, id);
            // Nutrient rows equal slots; the form lists below must go through komSlots instead.
            if (row >= 0) naWaehlen(dlg, feldText(s.rec.dumNa[row].naKey));
          }
          return TRUE;
        case ID_KOM:
          if (code == CBN_SELCHANGE && !s.fuellen) {
            const int e = vdComboAuswahl(dlg, ID_KOM);
            if (e >= 0) formWaehlen(dlg, s.formen[static_cast<std::size_t>(e)].komNr);
          }
          return TRUE;
        case ID_L_KOM: case ID_L_KOM_ANT:
          if (code == LBN_SELCHANGE && !s.fuellen) {
            const int row = vdAuswahl(dlg, id);
            const int i = naSlot();
            if (row >= 0 && i >= 0 && row < static_cast<int>(s.komSlots.size()))
              formWaehlen(dlg, s.rec.dumNa[i].dumKomp[s.komSlots[static_cast<std::size_t>(row)]].kompNr);
          }
          return TRUE;
        case ID_PREIS: case ID_NETTO: case ID_DICHTE: case ID_MINDEST:
          // Only marks the change; the text reaches s.rec in saveDuerfDum.
          if (code == EN_KILLFOCUS && vdGeaendert(dlg, id)) s.geaendert = true;
          return TRUE;
        case ID_NA_SICHERN: naSichern(dlg); return TRUE;
        case ID_NA_LOESCHEN: naLoeschen(dlg); return TRUE;
        case ID_KOM_SICHERN: komSichern(dlg); return TRUE;
        case ID_KOM_LOESCHEN: komLoeschen(dlg); return TRUE;
        case ID_SICHERN: saveDuerfDum(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Düngemittel-Daten"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          ende(dlg);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
