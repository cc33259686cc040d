// Dialog 100 "Nährstoffe": the nutrient table NAHRSTFF, listed by number,
// stored, renamed and deleted.
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

// Maintains the nutrient table, which is reached by abbreviation (key 0), by name (key 1) and by
// number (key 2). Selecting a row reads the record again and fills the fields; saving inserts,
// updates or renames depending on what is stored under the abbreviation. Deleting first searches
// the fertilisers and both declaration files for the nutrient. After a save or a delete the five
// parallel lists are rebuilt.
constexpr const char* kModul = "mi_naerf";
enum : int {
  ID_DL1 = 101, ID_NR = 102, ID_L_DL1 = 103, ID_L_NR = 104, ID_SICHERN = 106, ID_ENDE = 107,
  ID_LOESCHEN = 108, ID_HILFE = 111, ID_L_NAME = 112, ID_KEY = 115, ID_NAME = 116,
  ID_L_KEY = 117, ID_DL2 = 118, ID_L_DL2 = 119,
};
// One row index means the same nutrient in all five, and auswahl relies on that to find the
// abbreviation.
constexpr int kListen[] = {ID_L_KEY, ID_L_NAME, ID_L_NR, ID_L_DL1, ID_L_DL2};

LPBTR naF() { return vd.f1->naF; }

void updateNaehrstoffe(HWND dlg) {
  vdLeeren(dlg, kListen, 5);
  vdAlle<naRecordTyp>(dlg, naF(), 2, false, kModul, "updateNaehrstoffe", [&](const naRecordTyp& n) {
    vdZeileHinzu(dlg, ID_L_KEY, feldText(n.naKey));
    vdZeileHinzu(dlg, ID_L_NAME, feldText(n.naehrstoff));
    vdZeileHinzu(dlg, ID_L_NR, vdGanz(n.naNr));
    vdZeileHinzu(dlg, ID_L_DL1, vdGanz(n.naDl1));
    vdZeileHinzu(dlg, ID_L_DL2, vdGanz(n.naDl2));
    return true;
  });
}

void felderLeeren(HWND dlg) {
  for (int id : {ID_KEY, ID_NAME, ID_NR, ID_DL1, ID_DL2}) vdSetText(dlg, id, "");
}

// The row supplies only the abbreviation; the values come from the file, so the fields show what
// is stored now. If the record cannot be read the fields are emptied rather than left with another
// nutrient's values.
void auswahl(HWND dlg, int liste) {
  const int row = vdAuswahl(dlg, liste);
  if (row < 0) return;
  vdWaehlen(dlg, kListen, 5, row);
  const std::string key = vdZeile(dlg, ID_L_KEY, row);
  naRecordTyp n{};
  const std::string k = vdSchluessel(key, sizeof n.naKey);
  const std::int16_t st = vdLesen(B_GET_EQUAL, naF(), n, k.data(), k.size(), 0);
  vdMelden(dlg, st, kModul, naF(), "keyFuerNaehrstoff");
  if (st != 0) {
    felderLeeren(dlg);
    return;
  }
  vdSetText(dlg, ID_KEY, feldText(n.naKey));
  vdSetText(dlg, ID_NAME, feldText(n.naehrstoff));
  vdSetText(dlg, ID_NR, vdGanz(n.naNr));
  vdSetText(dlg, ID_DL1, vdGanz(n.naDl1));
  vdSetText(dlg, ID_DL2, vdGanz(n.naDl2));
}

void saveNaehr(HWND dlg) {
  const int row = vdAuswahl(dlg, ID_L_KEY);
  const std::string key = vdText(dlg, ID_KEY), name = vdText(dlg, ID_NAME);
  long nr = 0, dl1 = 0, dl2 = 0;
  // Abbreviation and name are required; the number and the two 0 or 1 switches are checked for
  // their range before they are cut to 16 bits.
  if (!vdTextFeld(dlg, key, "die Abkürzung", "Die Abkürzung", 10, true)) return;
  if (!vdTextFeld(dlg, name, "den Namen", "Der Name", 49, true)) return;
  if (!vdGanzFeld(dlg, ID_NR, "die Nummer", 0, 32767, nr)) return;
  if (!vdGanzFeld(dlg, ID_DL1, "\"Dum Liste\"", 0, 1, dl1)) return;
  if (!vdGanzFeld(dlg, ID_DL2, "\"W-begl. Schein\"", 0, 1, dl2)) return;
  if (!vdZugang(dlg)) return;

  naRecordTyp neu{};
  textInFeld(neu.naKey, key);
  textInFeld(neu.naehrstoff, name);
  neu.naNr = static_cast<std::int16_t>(nr);
  neu.naDl1 = static_cast<std::int16_t>(dl1);
  neu.naDl2 = static_cast<std::int16_t>(dl2);
  const std::string k0 = vdSchluessel(neu.naKey);
  const std::string k1 = vdSchluessel(neu.naehrstoff);

  // A name is kept by one nutrient only.
  naRecordTyp andere{};
  // Looks the name up through key 1. A hit with the same abbreviation is the nutrient itself and
  // passes; only one with a different abbreviation stops the save.
  std::int16_t st = vdLesen(B_GET_EQUAL, naF(), andere, k1.data(), k1.size(), 1);
  vdMelden(dlg, st, kModul, naF(), "saveNaehr");
  if (st != 0 && st != 4) return;
  if (st == 0 && std::strncmp(andere.naKey, neu.naKey, sizeof neu.naKey) != 0) {
    const std::string t = "Der Name \"" + name + "\" gehört schon zum Nährstoff \"" +
                          feldText(andere.naKey) + "\".";
    vdWarnung(dlg, t.c_str());
    return;
  }

  naRecordTyp alt{};
  // Reads by abbreviation, which also moves the file from the name lookup to the record that an
  // update or delete will act on.
  st = vdLesen(B_GET_EQUAL, naF(), alt, k0.data(), k0.size(), 0);
  // Three outcomes: an unknown abbreviation is inserted, a known one with the same name is
  // updated, a known one with a new name is replaced. If "N" is stored as "Stickstoff", changing
  // only its number takes the update, changing its name the replacement.
  if (st == 4) {
    st = vdLesen(B_INSERT, naF(), neu, k0.data(), k0.size(), 0);
  } else if (st == 0 && std::strncmp(alt.naehrstoff, neu.naehrstoff, sizeof neu.naehrstoff) == 0) {
    st = vdLesen(B_UPDATE, naF(), neu, k0.data(), k0.size(), 0);
  } else if (st == 0) {
    // A new name: the name key cannot be changed in place, so the old
    // record goes and the renamed one comes, in one transaction: a failure
    // leaves the old record as it was.
    st = vdBtrv(B_BEGIN_TRANSACTION, naF(), nullptr, 0, nullptr, 0, 0);
    if (st == 0) {
      // Acts on the record read above. It has to go first, as the new record carries the same
      // abbreviation.
      st = vdLesen(B_DELETE, naF(), alt, k0.data(), k0.size(), 0);
      if (st == 0) st = vdLesen(B_INSERT, naF(), neu, k0.data(), k0.size(), 0);
      if (st == 0) {
        st = vdBtrv(B_END_TRANSACTION, naF(), nullptr, 0, nullptr, 0, 0);
      } else {
        // The abort brings the deleted record back. Its status is kept apart so that st still
        // holds the reason for the failure.
        const std::int16_t ab = vdBtrv(B_ABORT_TRANSACTION, naF(), nullptr, 0, nullptr, 0, 0);
        vdMelden(dlg, ab, kModul, naF(), "saveNaehr(2)");
      }
    }
    if (st != 0) {
      vdMelden(dlg, st, kModul, naF(), "saveNaehr");
      const std::string t = "Der Nährstoff \"" + key + "\" wurde nicht umbenannt.";
      vdWarnung(dlg, t.c_str());
      // The failure has been reported by now; 0 keeps the vdMelden below from reporting it again.
      st = 0;
    }
  }
  vdMelden(dlg, st, kModul, naF(), "saveNaehr");
  updateNaehrstoffe(dlg);
  if (row >= 0) vdWaehlen(dlg, kListen, 5, row);
}

// Deletes only after searches through three files found no use of the nutrient. They run one after
// the other and stop at the first hit or at a file that cannot be read.
void loeschNaehr(HWND dlg) {
  const std::string key = vdText(dlg, ID_KEY);
  if (key.empty()) return;
  if (!vdZugang(dlg)) return;
  naRecordTyp n{};
  const std::string k0 = vdSchluessel(key, sizeof n.naKey);
  std::int16_t st = vdLesen(B_GET_EQUAL, naF(), n, k0.data(), k0.size(), 0);
  vdMelden(dlg, st, kModul, naF(), "loeschNaehr");
  if (st == 0) {
    // A nutrient that a fertiliser or a declaration still names stays.
    bool unlesbar = false;
    std::string wo;
    dumRecordTyp d{};
    deklNTyp t{};
    deklNSTyp s{};
    // Taken from the stored record, so the searches compare with the abbreviation as the file
    // holds it.
    const std::string nk = feldText(n.naKey);
    // The test returns true for a record that names the nutrient; that record is then in d and
    // supplies the fertiliser name for the message.
    if (vdErsterTreffer<dumRecordTyp>(dlg, vd.f1->dumF, [&](const dumRecordTyp& r) {
          for (const dumNaTyp& a : r.dumNa)
            if (feldText(a.naKey) == nk) return true;
          return false;
        }, d, unlesbar))
      wo = "im Düngemittel \"" + feldText(d.dumName) + "\"";
    else if (!unlesbar && vdErsterTreffer<deklNTyp>(dlg, vd.f1->dnF, [&](const deklNTyp& r) {
               for (const deklNNTyp& a : r.dNN)
                 if (feldText(a.naehrst) == nk) return true;
               return false;
             }, t, unlesbar))
      wo = "in der Deklaration \"" + feldText(t.name) + "\"";
    else if (!unlesbar && vdErsterTreffer<deklNSTyp>(dlg, vd.f1->dsF, [&](const deklNSTyp& r) {
               return feldText(r.naehrst) == nk;
             }, s, unlesbar))
      wo = "in der Deklaration der Spurenelemente";
    // An unreadable file blocks the delete just like a hit, because a use in it cannot be ruled
    // out.
    if (!wo.empty() || unlesbar) {
      const std::string text = unlesbar ? "Der Nährstoff \"" + nk +
                                              "\" kann nicht gelöscht werden, da nicht alle "
                                              "Dateien gelesen werden konnten."
                                        : "Der Nährstoff \"" + nk + "\" wird noch " + wo +
                                              " verwendet.";
      vdWarnung(dlg, text.c_str(), "Löschen nicht möglich");
      return;
    }
    // Read again after the searches, so the delete acts on a current position and a nutrient that
    // has meanwhile gone ends in a status instead.
    st = vdLesen(B_GET_EQUAL, naF(), n, k0.data(), k0.size(), 0);
    if (st == 0) st = vdLesen(B_DELETE, naF(), n, k0.data(), k0.size(), 0);
    vdMelden(dlg, st, kModul, naF(), "loeschNaehr(2)");
  }
  vdSetText(dlg, ID_KEY, "");
  vdSetText(dlg, ID_NAME, "");
  updateNaehrstoffe(dlg);
}

}  // namespace

BOOL MI_NAERFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 5}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      // The lengths of abbreviation and name match the limits saveNaehr checks, 10 and 49.
      vdFeldLimit(dlg, ID_KEY, 10, "Die Abkürzung");
      vdFeldLimit(dlg, ID_NAME, 49, "Der Name");
      vdFeldLimit(dlg, ID_NR, 6, "Die Nummer");
      vdFeldLimit(dlg, ID_DL1, 6, "\"Dum Liste\"");
      vdFeldLimit(dlg, ID_DL2, 6, "\"W-begl. Schein\"");
      updateNaehrstoffe(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_L_KEY: case ID_L_NAME: case ID_L_NR: case ID_L_DL1: case ID_L_DL2:
          if (HIWORD(lParam) == LBN_SELCHANGE) auswahl(dlg, LOWORD(wParam));
          return TRUE;
        case ID_SICHERN: saveNaehr(dlg); return TRUE;
        case ID_LOESCHEN: loeschNaehr(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Nährstoffe"); return TRUE;
        // Closing stores nothing; input not saved before is dropped.
        case ID_ENDE:
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}
