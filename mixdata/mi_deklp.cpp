// Dialog 20200 "Deklaration Phosphate": the phosphate rules (DEKLP), each
// with its statement, its phosphate forms, the forms that must not be
// contained and the solubility minimums; edited in memory and written by
// the rule's "&Sichern".
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

// Keeps one phosphate rule in s.rec and edits its two lists of phosphate forms and its solubility
// minimums there. regelGewaehlt loads a rule through the shared dpRecord; nameSichern and
// loeslSichern change slots of s.rec and have listen redraw the lists. The file changes only
// through saveDeklP, which adds the typed number and statement and writes the whole record, and
// loeschDeklP, which deletes by the typed number. Opening the dialog runs init, which empties the
// state and fills the combos.
constexpr const char* kModul = "mi_deklp";
constexpr const char* kLoeslich = "P2O5";  // the nutrient of the solubility forms
// Control ids of the dialog template; both sides have to change together.
enum : int {
  ID_L_NAME = 20203, ID_LOESCHEN = 20205, ID_PART = 20206, ID_LOESL = 20207,
  ID_LOESL_SICHERN = 20209, ID_LOESL_LOESCHEN = 20210, ID_MIND = 20211, ID_L_NR1 = 20213,
  ID_L_NR2 = 20214, ID_L_PART = 20215, ID_PART_SICHERN = 20216, ID_PART_LOESCHEN = 20217,
  ID_L_LOESL = 20218, ID_L_MIND = 20219, ID_NPART = 20221, ID_L_NPART = 20222,
  ID_NPART_SICHERN = 20223, ID_NPART_LOESCHEN = 20224, ID_NAME = 20226, ID_SICHERN = 20227,
  ID_ENDE = 20228, ID_HILFE = 20229, ID_NR1 = 20230, ID_NR2 = 20231, ID_LOESL_NAME = 20232,
};
// Groups whose lists show one entry per row index. The two phosphate form lists belong to no
// group, as each stands alone.
constexpr int kRegelListen[] = {ID_L_NR1, ID_L_NR2, ID_L_NAME};
constexpr int kLoeslListen[] = {ID_L_LOESL, ID_L_MIND};

struct {
  deklPTyp rec{};
  bool fuellen = false;
} s;

// The element type of the form lists is a whole char[50], so the slot helpers count, compare and
// move complete names rather than characters.
auto leerName = [](const char (&n)[50]) { return n[0] == 0; };
auto leerLoesl = [](const deklPLoeslTyp& l) { return l.nr == 0; };

// Refills the rule lists in the order of key 0, with the number split as in 205 giving 2 and 5.
// The fields and s.rec are not touched.
void deklPUpdate(HWND dlg) {
  vdLeeren(dlg, kRegelListen, 3);
  vdAlle<deklPTyp>(dlg, vd.f1->dpF, 0, false, kModul, "deklPUpdate", [&](const deklPTyp& r) {
    vdZeileHinzu(dlg, ID_L_NR1, vdGanz(vdNr1(r.nr)));
    vdZeileHinzu(dlg, ID_L_NR2, vdGanz(vdNr2(r.nr)));
    vdZeileHinzu(dlg, ID_L_NAME, feldText(r.name));
    return true;
  });
}

// Redraws the four detail lists from s.rec. It clears them first, so any selection is lost and
// callers that need one must set it again.
void listen(HWND dlg) {
  vdLeeren(dlg, kLoeslListen, 2);
  vdListeLeeren(dlg, ID_L_PART);
  vdListeLeeren(dlg, ID_L_NPART);
  for (const deklPLoeslTyp& l : s.rec.loesl) {
    // Entries without a positive number are skipped rather than ending the loop, so a row here
    // need not equal the slot index. The handlers therefore identify a solubility entry by its
    // number.
    if (l.nr <= 0) continue;
    vdZeileHinzu(dlg, ID_L_LOESL, vdGanz(l.nr));
    vdZeileHinzu(dlg, ID_L_MIND, vdRechts(vdZahl(l.mind, 1), 6));
  }
  for (int i = 0; i < vdSlotAnzahl(s.rec.pArt, leerName); ++i)
    vdZeileHinzu(dlg, ID_L_PART, feldText(s.rec.pArt[i]));
  for (int i = 0; i < vdSlotAnzahl(s.rec.npArt, leerName); ++i)
    vdZeileHinzu(dlg, ID_L_NPART, feldText(s.rec.npArt[i]));
}

// Loads the rule of the clicked row. The number is put together again from the two lists, 2 and 5
// giving 205, and changes to the previous rule that were not saved are lost.
void regelGewaehlt(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  if (row < 0) return;
  vdWaehlen(dlg, kRegelListen, 3, row);
  vdSetText(dlg, ID_NR1, vdZeile(dlg, ID_L_NR1, row));
  vdSetText(dlg, ID_NR2, vdZeile(dlg, ID_L_NR2, row));
  vdSetText(dlg, ID_NAME, vdZeile(dlg, ID_L_NAME, row));
  const std::int16_t nr = static_cast<std::int16_t>(std::stoi(vdZeile(dlg, ID_L_NR1, row)) * 100 +
                                                    std::stoi(vdZeile(dlg, ID_L_NR2, row)));
  // leseDeklP receives no number or buffer; the number goes in and the record comes back through
  // the shared dpRecord, so it is emptied and given its number before the call.
  dpRecord = deklPTyp{};
  dpRecord.nr = nr;
  // A rule that cannot be read leaves nothing of the previous one.
  if (leseDeklP(dlg, vd.f1) == 0) {
    // Copied out of the shared buffer, so later edits work on s.rec and leave dpRecord alone.
    s.rec = dpRecord;
  } else {
    s.rec = deklPTyp{};
    for (int id : {ID_NR1, ID_NR2, ID_NAME}) vdSetText(dlg, id, "");
  }
  listen(dlg);
}

// Shows one solubility number with its name and minimum, whether or not the rule holds it.
// s.fuellen keeps the combo and list changes made here from calling this method again.
void loeslGewaehlt(HWND dlg, int nr) {
  s.fuellen = true;
  vdComboWaehlen(dlg, ID_LOESL, vdComboFinden(dlg, ID_LOESL, vdGanz(nr)));
  // sucheKomNr likewise works on a shared record: the nutrient key and the number have to stand in
  // komRecord before the call.
  textInFeld(komRecord.komKey, kLoeslich);
  komRecord.komNr = static_cast<std::int16_t>(nr);
  std::memset(komRecord.komName, 0, sizeof komRecord.komName);
  sucheKomNr(dlg, vd.f1);
  // btrvStatus holds the result of the latest record call, so it is read before another call can
  // replace it.
  vdSetText(dlg, ID_LOESL_NAME, btrvStatus == 0 ? feldText(komRecord.komName) : std::string());
  // The row is looked up by the number's text; -1 means the rule has no such entry, which clears
  // the selection and the minimum field.
  const int row = vdFinden(dlg, ID_L_LOESL, vdGanz(nr));
  vdWaehlen(dlg, kLoeslListen, 2, row);
  std::string m = row >= 0 ? vdZeile(dlg, ID_L_MIND, row) : std::string();
  // The list text is padded on the left to six characters: 2.5 stands there behind three blanks,
  // which must not reach the input field. An empty text gives npos and an empty field.
  const std::size_t a = m.find_first_not_of(' ');
  vdSetText(dlg, ID_MIND, a == std::string::npos ? std::string() : m.substr(a));
  s.fuellen = false;
}

// One of the two name lists: the form chosen in `combo` into its slot, or out.
void nameSichern(HWND dlg, char (&a)[10][50], int combo, bool speichern) {
  const std::string name = vdComboGewaehlt(dlg, combo);
  if (name.empty()) {
    if (speichern) vdWarnung(dlg, "Bitte wählen Sie eine Phosphatform.");
    return;
  }
  if (!vdZugang(dlg)) return;
  auto gleich = [&](const char (&n)[50]) { return feldText(n) == name; };
  if (speichern) {
    // A form already in the list gets its own slot back, so it is not entered twice; with ten
    // other names stored there is no slot and nothing changes.
    const int i = vdSlotFuer(a, leerName, gleich);
    if (i < 0) return;
    textInFeld(a[i], name);
  } else {
    // A form that is not in the list gives -1, which vdSlotEntfernen ignores.
    vdSlotEntfernen(a, vdSlotFinden(a, leerName, gleich));
  }
  listen(dlg);
}

// Stores or removes the minimum of the chosen solubility number in s.rec; speichern tells which.
// Removing does not read the minimum field, so its contents do not matter then.
void loeslSichern(HWND dlg, bool speichern) {
  const std::string t = vdComboGewaehlt(dlg, ID_LOESL);
  const int nr = t.empty() ? 0 : std::stoi(t);
  // No selection and the number 0 are treated alike, because 0 marks an empty slot and cannot be
  // stored.
  if (nr == 0) {
    if (speichern) vdWarnung(dlg, "Bitte wählen Sie eine Nummer.");
    return;
  }
  double mind = 0;
  if (speichern) {
    // An empty field is refused, while a typed 0 is accepted as a minimum.
    if (!vdZahlFeld(dlg, ID_MIND, "den Mindestgehalt", mind, true)) return;
    if (mind < 0 || mind > 100)
      return vdWarnung(dlg, "Der Mindestgehalt muß zwischen 0 und 100 % liegen.");
  }
  if (!vdZugang(dlg)) return;
  auto gleich = [&](const deklPLoeslTyp& l) { return l.nr == nr; };
  if (speichern) {
    const int i = vdSlotFuer(s.rec.loesl, leerLoesl, gleich);
    if (i < 0) return;
    s.rec.loesl[i].nr = static_cast<std::int16_t>(nr);
    s.rec.loesl[i].mind = static_cast<float>(mind);
  } else {
    vdSlotEntfernen(s.rec.loesl, vdSlotFinden(s.rec.loesl, leerLoesl, gleich));
  }
  listen(dlg);
  // listen has cleared the selection, so the number is shown again. After a removal its row is
  // missing, which empties the minimum field while the combo keeps the number.
  loeslGewaehlt(dlg, nr);
}

// Stores s.rec under the typed number: a rule loaded as 205 and saved with 2 / 6 goes to 206, and
// 205 stays in the file. The statement may be empty, the number may not be 0.
void saveDeklP(HWND dlg) {
  if (!vdZugang(dlg)) return;
  int nr = 0;
  const std::string name = vdText(dlg, ID_NAME);
  if (!vdTypNummer(dlg, ID_NR1, ID_NR2, true, nr)) return;
  if (!vdTextFeld(dlg, name, "die Angabe", "Die Angabe", 249, false)) return;
  if (!vdFrageJaNein(dlg, "Sind Sie sicher, daß Sie die Änderungen speichern wollen?",
                     "Sicherheitsabfrage", MB_ICONEXCLAMATION))
    return;
  // Reached only after the checks and a Yes, so a refused save leaves s.rec unchanged. The number
  // must be set before vdSichern, which uses it as the key.
  s.rec.nr = static_cast<std::int16_t>(nr);
  std::memset(s.rec.name, 0, sizeof s.rec.name);
  textInFeld(s.rec.name, name);
  vdSichern(dlg, vd.f1->dpF, s.rec, &s.rec.nr, sizeof s.rec.nr, kModul, "saveDeklP");
  deklPUpdate(dlg);
}

void loeschDeklP(HWND dlg) {
  if (!vdZugang(dlg)) return;
  int nr = 0;
  // Number 0 is allowed here, unlike in saveDeklP.
  if (!vdTypNummer(dlg, ID_NR1, ID_NR2, false, nr)) return;
  if (!vdFrageJaNein(dlg, "Sind Sie sicher, daß Sie den geählten Begriff Löschen wollen?",
                     "Sicherheitsabfrage", MB_ICONEXCLAMATION))
    return;
  const std::int16_t n = static_cast<std::int16_t>(nr);
  vdLoeschen<deklPTyp>(dlg, vd.f1->dpF, &n, sizeof n, kModul, "loeschDeklP");
  // Only the rule lists are read again; the deleted rule stays in s.rec and in the fields until
  // another is chosen.
  deklPUpdate(dlg);
}

void init(HWND dlg) {
  // s lives longer than the window, so the rule of an earlier opening is removed before listen
  // draws from it.
  s.rec = deklPTyp{};
  for (int id : {ID_NR1, ID_NR2, ID_NAME, ID_MIND, ID_LOESL_NAME}) vdSetText(dlg, id, "");
  deklPUpdate(dlg);
  listen(dlg);
  vdComboLeeren(dlg, ID_PART);
  vdComboLeeren(dlg, ID_NPART);
  for (const char* p : vdPhosphatformen) {
    vdComboHinzu(dlg, ID_PART, p);
    vdComboHinzu(dlg, ID_NPART, p);
  }
  // Offered for the excluded forms alone. With the nine phosphate forms it makes ten entries, as
  // many as the list has slots.
  vdComboHinzu(dlg, ID_NPART, "andere");
  vdComboLeeren(dlg, ID_LOESL);
  komRecordTyp k{};
  const std::string kk = vdSchluessel(std::string(kLoeslich), sizeof k.komKey);
  // Collects the solubility numbers by starting at the first record of the nutrient and reading on
  // until the key changes. The end statuses 4 and 9 are no failures, and vdMelden stays silent on
  // them.
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->komF, k, kk.data(), kk.size(), 0);
  while (st == 0 && feldText(k.komKey) == kLoeslich) {
    vdComboHinzu(dlg, ID_LOESL, vdGanz(k.komNr));
    st = vdLesen(B_GET_NEXT, vd.f1->komF, k, kk.data(), kk.size(), 0);
  }
  vdMelden(dlg, st, kModul, vd.f1->komF, "deklPUpdate");
  vdFeldLimit(dlg, ID_NR1, 2, "Nr.1");
  vdFeldLimit(dlg, ID_NR2, 2, "Nr.2");
  vdFeldLimit(dlg, ID_NAME, 249, "Die Angabe");
  vdFeldLimit(dlg, ID_MIND, 8, "Der Mindestgehalt");
}

}  // namespace

BOOL MI_DEKLPMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  // The shared conventions come first; a message they have taken must not be handled a second time
  // below.
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kRegelListen, 3}, {kLoeslListen, 2}}, antwort))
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
        case ID_L_NR1: case ID_L_NR2: case ID_L_NAME:
          if (code == LBN_SELCHANGE) regelGewaehlt(dlg, id);
          return TRUE;
        case ID_LOESL:
          if (code == CBN_SELCHANGE && !s.fuellen) {
            const std::string t = vdComboGewaehlt(dlg, ID_LOESL);
            if (!t.empty()) loeslGewaehlt(dlg, std::stoi(t));
          }
          return TRUE;
        case ID_L_LOESL: case ID_L_MIND:
          if (code == LBN_SELCHANGE && !s.fuellen) {
            const int row = vdAuswahl(dlg, id);
            // The number is read from the number list even when the click was in the minimum list,
            // since both share the row.
            if (row >= 0) loeslGewaehlt(dlg, std::stoi(vdZeile(dlg, ID_L_LOESL, row)));
          }
          return TRUE;
        case ID_L_PART:
          if (code == LBN_SELCHANGE) {
            const int row = vdAuswahl(dlg, id);
            // Copies the clicked form into the combo, because nameSichern takes the form to store
            // or remove from there and not from the list.
            vdComboWaehlen(dlg, ID_PART, vdComboFinden(dlg, ID_PART, vdZeile(dlg, id, row)));
          }
          return TRUE;
        case ID_L_NPART:
          if (code == LBN_SELCHANGE) {
            const int row = vdAuswahl(dlg, id);
            vdComboWaehlen(dlg, ID_NPART, vdComboFinden(dlg, ID_NPART, vdZeile(dlg, id, row)));
          }
          return TRUE;
        case ID_PART_SICHERN: nameSichern(dlg, s.rec.pArt, ID_PART, true); return TRUE;
        case ID_PART_LOESCHEN: nameSichern(dlg, s.rec.pArt, ID_PART, false); return TRUE;
        case ID_NPART_SICHERN: nameSichern(dlg, s.rec.npArt, ID_NPART, true); return TRUE;
        case ID_NPART_LOESCHEN: nameSichern(dlg, s.rec.npArt, ID_NPART, false); return TRUE;
        case ID_LOESL_SICHERN: loeslSichern(dlg, true); return TRUE;
        case ID_LOESL_LOESCHEN: loeslSichern(dlg, false); return TRUE;
        case ID_SICHERN: saveDeklP(dlg); return TRUE;
        case ID_LOESCHEN: loeschDeklP(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Deklaration Phosphate"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
