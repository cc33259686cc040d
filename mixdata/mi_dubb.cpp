// Dialog 20100 "Düngemittel - Erfassung besondere Bestandteile": the up to
// five special ingredients of one fertiliser, edited in memory and written
// by its "&Sichern".
#include "mixdata/md_allg.h"
#include "mixdata/vordat.h"
#include "tool/feldtext.h"

namespace {

constexpr const char* kModul = "mi_dubb";
enum : int {
  ID_NAME = 20101, ID_ANTEIL = 20102, ID_L_ANTEIL = 20103, ID_L_NAME = 20104,
  ID_ZEILE_SICHERN = 20105, ID_ZEILE_LOESCHEN = 20106, ID_SICHERN = 20107, ID_ENDE = 20108,
  ID_HILFE = 20109, ID_DUENGER = 20110,
};
constexpr int kListen[] = {ID_L_NAME, ID_L_ANTEIL};

// State of the dialog, kept at file scope and therefore surviving its end; WM_INITDIALOG resets
// it. rec is the working copy: the row buttons change only this copy and set geaendert, and
// saveDubbDum carries it to the file. While fuellen is true the dialog procedure ignores selection
// messages from the combos and lists.
struct {
  dumRecordTyp rec{};
  bool geladen = false;
  bool fuellen = false;
  bool geaendert = false;
  vdSchriftTyp schrift;
} s;

// An ingredient slot counts as free when its name starts with a zero byte; the share plays no
// part.
auto leer = [](const dumBbTyp& b) { return b.bbName[0] == 0; };

// The used slots are expected to lie together at the front of dumBb: slots 0 to n-1 become rows 0
// to n-1. Other code relies on this and uses a row number directly as a slot number.
void zeilen(HWND dlg) {
  vdLeeren(dlg, kListen, 2);
  const int n = vdSlotAnzahl(s.rec.dumBb, leer);
  for (int i = 0; i < n; ++i) {
    vdZeileHinzu(dlg, ID_L_NAME, feldText(s.rec.dumBb[i].bbName));
    vdZeileHinzu(dlg, ID_L_ANTEIL, vdRechts(vdZahl(s.rec.dumBb[i].bbAnt, 2), 6));
  }
}

// The ingredient `name` is the chosen one: its entry, its row, its share.
void waehlen(HWND dlg, const std::string& name) {
  s.fuellen = true;
  vdComboWaehlen(dlg, ID_NAME, name.empty() ? -1 : vdComboFinden(dlg, ID_NAME, name));
  // Slot number and row number are the same here. With -1, for no name or an ingredient the
  // fertiliser does not have, the rows lose their mark and the share field is emptied.
  const int i = name.empty() ? -1
                             : vdSlotFinden(s.rec.dumBb, leer, [&](const dumBbTyp& b) {
                                 return feldText(b.bbName) == name;
                               });
  vdWaehlen(dlg, kListen, 2, i);
  vdSetText(dlg, ID_ANTEIL, i >= 0 ? vdZahl(s.rec.dumBb[i].bbAnt, 2) : std::string());
  s.fuellen = false;
}

// Reads the stored record afresh and replaces only its ingredients, so prices, density and
// nutrients keep the values now in the file, whatever the copy in memory says. Returns true only
// when the update succeeded.
bool saveDubbDum(HWND dlg) {
  if (!s.geladen) {
    vdWarnung(dlg, "Bitte wählen Sie zuerst ein Düngemittel.");
    return false;
  }
  if (!vdZugang(dlg)) return false;
  // Only a fertiliser that is there is written: never one with a price or
  // density of 0.
  dumRecordTyp gelesen{};
  const std::string k = vdSchluessel(s.rec.dumName);
  // This read also makes the record the current one of dumF, which the Btrieve update below needs.
  // Status 4 means that the key was not found.
  std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, gelesen, k.data(), k.size(), 0);
  if (st == 4) {
    const std::string t = "Das Düngemittel \"" + feldText(s.rec.dumName) + "\" ist nicht mehr vorhanden.";
    vdWarnung(dlg, t.c_str());
    return false;
  }
  if (st == 0) {
    std::memcpy(gelesen.dumBb, s.rec.dumBb, sizeof gelesen.dumBb);
    st = vdLesen(B_UPDATE, vd.f1->dumF, gelesen, k.data(), k.size(), 0);
  }
  vdMelden(dlg, st, kModul, vd.f1->dumF, "saveDubbDum");
  if (st != 0) return false;
  // Reached only after a successful write; after a failure the changes still count as unsaved.
  s.geaendert = false;
  return true;
}

bool zuerstSichern(HWND dlg) {
  return vdZuerstSichern(dlg, s.geladen && s.geaendert, s.geaendert,
                         [&] { return saveDubbDum(dlg); });
}

// Changes to another fertiliser. If the pending save is refused, the combo is set back to the old
// name and the record in memory stays; otherwise record, rows and share field are all replaced.
void duengerGewaehlt(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_DUENGER);
  if (s.geladen && name != feldText(s.rec.dumName) && !zuerstSichern(dlg)) {
    s.fuellen = true;
    vdComboWaehlen(dlg, ID_DUENGER, vdComboFinden(dlg, ID_DUENGER, feldText(s.rec.dumName)));
    s.fuellen = false;
    return;
  }
  vdSetText(dlg, ID_ANTEIL, "");
  // Emptied before the read, so that with no name chosen neither old ingredients nor geladen
  // remain.
  s.rec = dumRecordTyp{};
  s.geladen = false;
  if (!name.empty()) {
    const std::string k = vdSchluessel(name, sizeof s.rec.dumName);
    const std::int16_t st = vdLesen(B_GET_EQUAL, vd.f1->dumF, s.rec, k.data(), k.size(), 0);
    vdMelden(dlg, st, "mi_duerf", vd.f1->dumF, "leseDumRecord");
    s.geladen = st == 0;
    // A failed read may have left something in the buffer; an empty record makes zeilen show no
    // rows.
    if (!s.geladen) s.rec = dumRecordTyp{};
  }
  zeilen(dlg);
  s.fuellen = true;
  // Refilling the combo also drops the ingredient chosen for the previous fertiliser.
  vdComboLeeren(dlg, ID_NAME);
  for (const char* p : vdPhosphatformen) vdComboHinzu(dlg, ID_NAME, p);
  s.fuellen = false;
}

// Puts the share into the record in memory; the file is written only by saveDubbDum.
void zeileSichern(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_NAME);
  if (!s.geladen) return vdWarnung(dlg, "Bitte wählen Sie zuerst ein Düngemittel.");
  if (name.empty()) return vdWarnung(dlg, "Bitte wählen Sie einen Bestandteil.");
  double anteil = 0;
  if (!vdZahlFeld(dlg, ID_ANTEIL, "den Anteil", anteil, true)) return;
  if (anteil > 100) return vdWarnung(dlg, "Nährstoffanteil kann nicht größer als 100 % sein!");
  if (anteil < 0) return vdWarnung(dlg, "Nährstoffanteil kann nicht kleiner als 0 % sein!");
  if (!vdZugang(dlg)) return;
  // The search goes by name, so an ingredient already listed gets its share replaced instead of a
  // second row.
  const int i = vdSlotFuer(s.rec.dumBb, leer, [&](const dumBbTyp& b) { return feldText(b.bbName) == name; });
  if (i < 0) return;
  textInFeld(s.rec.dumBb[i].bbName, name);
  s.rec.dumBb[i].bbAnt = static_cast<float>(anteil);
  s.geaendert = true;
  // The rows must be rebuilt before waehlen marks one, since it selects by the new slot number.
  zeilen(dlg);
  waehlen(dlg, name);
}

void zeileLoeschen(HWND dlg) {
  const std::string name = vdComboGewaehlt(dlg, ID_NAME);
  if (!s.geladen || name.empty()) return;
  if (!vdZugang(dlg)) return;
  const int i = vdSlotFinden(s.rec.dumBb, leer, [&](const dumBbTyp& b) { return feldText(b.bbName) == name; });
  if (i < 0) return;
  vdSlotEntfernen(s.rec.dumBb, i);
  s.geaendert = true;
  zeilen(dlg);
  // The empty name clears combo, row mark and share, so nothing points at the removed ingredient.
  waehlen(dlg, "");
}

// A refused save keeps the dialog open with its data. The font is released only once closing is
// certain.
void ende(HWND dlg) {
  if (!zuerstSichern(dlg)) return;
  vdSchriftFrei(dlg, s.schrift, {ID_L_ANTEIL});
  EndDialog(dlg, 0);
}

}  // namespace

BOOL MI_DUBBMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  BOOL antwort = FALSE;
  if (vdGemeinsam(dlg, msg, wParam, lParam, {{kListen, 2}}, antwort)) return antwort;
  switch (msg) {
    case WM_INITDIALOG:
      vdZentrieren(dlg);
      s.rec = dumRecordTyp{};
      s.geladen = s.geaendert = false;
      s.fuellen = true;
      vdComboLeeren(dlg, ID_DUENGER);
      vdAlle<dumRecordTyp>(dlg, vd.f1->dumF, 0, true, kModul, "dubbUpdateDuenger",
                           [&](const dumRecordTyp& d) {
                             vdComboHinzu(dlg, ID_DUENGER, feldText(d.dumName));
                             return true;
                           });
      s.fuellen = false;
      vdFeldLimit(dlg, ID_ANTEIL, 8, "Der Anteil");
      // The shares are right-aligned with blanks, which line up only in a fixed-width font. ende
      // releases it.
      vdSchriftFest(dlg, s.schrift, {ID_L_ANTEIL});
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_DUENGER:
          if (code == CBN_SELCHANGE && !s.fuellen) duengerGewaehlt(dlg);
          return TRUE;
        case ID_NAME:
          if (code == CBN_SELCHANGE && !s.fuellen) waehlen(dlg, vdComboGewaehlt(dlg, ID_NAME));
          return TRUE;
        case ID_L_NAME: case ID_L_ANTEIL:
          if (code == LBN_SELCHANGE && !s.fuellen) {
            const int row = vdAuswahl(dlg, id);
            // Row equals slot, see zeilen. waehlen is given the name, so combo and share field
            // follow the row.
            if (row >= 0) waehlen(dlg, feldText(s.rec.dumBb[row].bbName));
          }
          return TRUE;
        case ID_ZEILE_SICHERN: zeileSichern(dlg); return TRUE;
        case ID_ZEILE_LOESCHEN: zeileLoeschen(dlg); return TRUE;
        case ID_SICHERN: saveDubbDum(dlg); return TRUE;
        case ID_HILFE: vdHilfe(dlg, "Besondere Inhaltsstoffe"); return TRUE;
        case ID_ENDE:
        case IDCANCEL:
          // Escape arrives as IDCANCEL and takes the same way, so unsaved changes are asked about
          // there too.
          ende(dlg);
          return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}
