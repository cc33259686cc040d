// The recipe dialog 800 "Restriktionen": customer, field, area, totals and
// the three restriction blocks of an order; "&Rechnen" computes the blend.
#include "mix/mi_resn.h"

#include "db/qv_db.h"
#include "common/mda_allg.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_mb.h"
#include "mix/mi_mbdlg.h"
#include "mix/mi_re.h"
#include "mix/mi_simp.h"
#include "mix/mi_stare.h"
#include "mix/res/res_rezept.h"
#include "mix/simplex.h"
#include "planning/rx_dpl1.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <charconv>
#include <cstring>
#include <map>
#include <string>

// Runs the recipe dialog, whose three blocks each consist of parallel lists for name, restriction
// word and value. The fertiliser list is filled first, and the nutrient and component lists are
// derived from it. A click records the block in resn.ResnListe; editing passes the row through
// resn.restrNeu to a sub-dialog and writes word and value back. Old orders, standard recipes and
// planning results enter through uebernehmenInBlock, which replaces the restrictions of one block.
// While a calculation runs, commands are ignored.
resnZustandTyp resn{};

namespace {

constexpr const char* kModul = "mi_resn.c";

// The three lists of each block: name, restriction word, value.
const int kDuenger[3] = {ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN};
const int kNaehrstoffe[3] = {ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_NA_MEN};
const int kKomponenten[3] = {ID_RESN_KOM, ID_RESN_KOM_ZE, ID_RESN_KOM_MEN};
const int* const kBloecke[3] = {kDuenger, kNaehrstoffe, kKomponenten};

// The fonts of the lists, for the life of the dialog.
listenSchriftenTyp schriften;

// Accepts any of a block's three lists. For 0, the value of resn.ResnListe when nothing is chosen,
// the result is nullptr, which the callers use as their test.
const int* blockVon(int liste) {
  for (const int* b : kBloecke)
    for (int i = 0; i < 3; ++i)
      if (b[i] == liste) return b;
  return nullptr;
}

void ersetzen(HWND dlg, int id, int row, const char* text) {
  SendDlgItemMessage(dlg, id, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
  SendDlgItemMessage(dlg, id, LB_INSERTSTRING, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text));
}

// A row equal to the current count appends at the end.
void einfuegen(HWND dlg, int id, int row, const char* text) {
  SendDlgItemMessage(dlg, id, LB_INSERTSTRING, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(text));
}

void leeren(HWND dlg, std::initializer_list<int> ids) {
  for (int id : ids) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
}

// The nutrient order number of a key (list order of the nutrient file).
int naehrstoffNr(HWND dlg, const std::string& key, std::map<std::string, int>& nummern) {
  // The map keeps numbers already looked up, so sorting many rows does not read the nutrient file
  // again for the same key.
  auto it = nummern.find(key);
  if (it != nummern.end()) return it->second;
  // A key that cannot be read gets the largest 16-bit number and so sorts behind the known
  // nutrients.
  int nr = naehrstoffFuerKey(dlg, key.c_str(), &f1) == 0 ? naRecord.naNr : 0x7FFF;
  nummern[key] = nr;
  return nr;
}

}  // namespace

// ---- fonts of the lists ----

void listenSchriftenSetzen(HWND dlg, listenSchriftenTyp& s, std::initializer_list<int> fest,
                           std::initializer_list<int> text) {
  // The first list serves as the model for the fixed font, so there must be at least one.
  if (fest.size() == 0) return;
  s.dc = GetDC(dlg);
  s.fest = fontFixedErstellen(dlg, s.dc, *fest.begin());
  // The device context is already stored in s here and is given back by listenSchriftenFreigeben,
  // even if no font was made.
  if (s.fest == 0) return;
  s.text = fontGroesserErstellen(dlg, s.dc, 1.0);
  for (int id : fest) SendDlgItemMessage(dlg, id, WM_SETFONT, s.fest, TRUE);
  if (s.text != 0)
    for (int id : text) SendDlgItemMessage(dlg, id, WM_SETFONT, s.text, TRUE);
}

void listenSchriftenFreigeben(HWND dlg, listenSchriftenTyp& s, std::initializer_list<int> ids) {
  // The lists go back to the system font first, because a control must not hold a font that is
  // being deleted.
  for (int id : ids) SendDlgItemMessage(dlg, id, WM_SETFONT, 0, FALSE);
  if (s.fest != 0) DeleteObject(s.fest);
  if (s.text != 0) DeleteObject(s.text);
  if (s.dc != 0) ReleaseDC(dlg, s.dc);
  // With the handles cleared, a second call deletes and releases nothing.
  s = listenSchriftenTyp{};
}

// ---- opening ----

void initResnDlg1(HWND dlg) {
  // The calculation shows its result (and, traced, every step) here.
  siHooks.aufrufErgebniss = ergebnisseZeigen;
  CheckDlgButton(dlg, ID_RESN_ZELLBELEGUNG, MitZellbelegung ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(dlg, ID_RESN_FLAECHE, "1.0");
  SetDlgItemText(dlg, ID_RESN_MULT, "1.0");
  listenSchriftenSetzen(dlg, schriften, {ID_RESN_DUM_MEN, ID_RESN_NA_MEN, ID_RESN_KOM_MEN},
                        {ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_KOM,
                         ID_RESN_KOM_ZE});
  // Fills the lists; the check box above and this call both follow MitZellbelegung, so they agree
  // at the start.
  initResnDlg2(dlg);
  lesenNamen(dlg);
  adresseVorhanden(dlg, false);
}

// Runs at the start and again when the cell assignment is switched. The lists are rebuilt, so
// restrictions entered before are lost.
void initResnDlg2(HWND dlg) {
  siOptionen.ErgebnisseDarstellen = 0;
  siOptionen.MatrixDarstellen = 0;
  siOptionen.TestWerte = 0;
  // The order matters: updateNaUKom reads the fertiliser names that updateDum puts into the list.
  updateDum(dlg);
  updateNaUKom(dlg);
  resn.ResnListe = 0;
}

void updateDum(HWND dlg) {
  leeren(dlg, {ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN});
  // The names come either from the cell assignment or from the stock; the file needed is opened if
  // it is not open yet.
  if (MitZellbelegung) {
    if (zeF == nullptr || zeF->geoeffnet == 0) kornatOeffne(dlg, QVDB_ZELLBEL);
    initF1();
    zelleFuellenDunam(dlg, ID_RESN_DUM, LB_ADDSTRING, LB_RESETCONTENT, &f1);
  } else {
    if (laF == nullptr || laF->geoeffnet == 0) kornatOeffne(dlg, QVDB_LAGER);
    initF1();
    fuellenLager(dlg, ID_RESN_DUM, LB_ADDSTRING, LB_RESETCONTENT, &f1);
  }
  // A fertiliser held in several cells is one variable of the blend.
  loescheDoppelte(dlg, ID_RESN_DUM, 0);
  // Counted after the duplicates are gone, so that the word and value lists get exactly one empty
  // row per name.
  for (int i = anzahl(dlg, ID_RESN_DUM); i > 0; --i) {
    SendDlgItemMessage(dlg, ID_RESN_DUM_ZE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    SendDlgItemMessage(dlg, ID_RESN_DUM_MEN, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  }
}

// Collects the nutrients and components that occur in the listed fertilisers, without repeats.
// Nutrients are placed by their order number, components are appended as they are found.
void updateNaUKom(HWND dlg) {
  leeren(dlg, {ID_RESN_NA, ID_RESN_NA_ZE, ID_RESN_NA_MEN, ID_RESN_KOM, ID_RESN_KOM_ZE,
               ID_RESN_KOM_MEN});
  initF1();
  std::map<std::string, int> nummern;
  const int n = anzahl(dlg, ID_RESN_DUM);
  for (int d = 0; d < n; ++d) {
    const std::string name = zeilenText(dlg, ID_RESN_DUM, d);
    textInFeld(dumRecord.dumName, name);
    std::int16_t st = sucheDum(dlg, &f1);
    if (st != 0) {
      btrvMelden(dlg, st, kModul, f1.dumF, "updateNaUKom");
      // The lists keep what was collected up to this fertiliser.
      return;
    }
    dumRecordTyp dum;
    // A copy of the record is walked, because further searches run through f1 inside the loop.
    std::memcpy(&dum, f1.dumF->DBuf, sizeof dum);
    for (const dumNaTyp& slot : dum.dumNa) {
      // The first slot without a key ends the fertiliser's nutrients.
      if (slot.naKey[0] == 0) break;
      const std::string key = feldText(slot.naKey);
      // A nutrient already listed is not added again, but its components are still examined below,
      // as another fertiliser may bring new ones.
      if (sucheNr2(dlg, ID_RESN_NA, key.c_str(), LB_FINDSTRING, LB_GETTEXT) < 0) {
        const int nr = naehrstoffNr(dlg, key, nummern);
        const int zeilen = anzahl(dlg, ID_RESN_NA);
        // The new row goes before the first one with a higher number, otherwise to the end. With
        // numbers 1 and 3 listed, a 2 goes to row 1, and another 3 goes to row 2, behind its
        // equal.
        int pos = zeilen;
        for (int i = 0; i < zeilen; ++i)
          if (naehrstoffNr(dlg, zeilenText(dlg, ID_RESN_NA, i), nummern) > nr) {
            pos = i;
            break;
          }
        // The same position in all three lists keeps name, word and value in one row.
        einfuegen(dlg, ID_RESN_NA, pos, key.c_str());
        einfuegen(dlg, ID_RESN_NA_ZE, pos, "");
        einfuegen(dlg, ID_RESN_NA_MEN, pos, "");
      }
      for (const dumKompTyp& k : slot.dumKomp) {
        if (k.kompNr <= 0) break;
        // The search goes by nutrient key and component number; clearing first removes the values
        // of the component before.
        komRecord = komRecordTyp{};
        textInFeld(komRecord.komKey, key);
        komRecord.komNr = k.kompNr;
        sucheKomNr(dlg, &f1);
        // A component that cannot be read is passed over silently, while a missing fertiliser ends
        // the whole update.
        if (btrvStatus != 0) continue;
        const std::string kom = feldText(komRecord.komName);
        if (kom.empty() || sucheNr2(dlg, ID_RESN_KOM, kom.c_str(), LB_FINDSTRING, LB_GETTEXT) >= 0)
          continue;
        for (int id : {ID_RESN_KOM, ID_RESN_KOM_ZE, ID_RESN_KOM_MEN})
          SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(id == ID_RESN_KOM ? kom.c_str() : ""));
      }
    }
  }
}

// ---- selecting and editing ----

void resnAuswahl(HWND dlg, int liste) {
  const int* block = blockVon(liste);
  if (block == nullptr) return;
  // The name list stands for its block: a click in ID_RESN_NA_MEN stores ID_RESN_NA. The
  // comparisons with ID_RESN_DUM elsewhere rely on this.
  resn.ResnListe = block[0];
  for (const int* b : kBloecke) {
    if (b == block) continue;
    // The other blocks lose their selection, so a row is marked in one block at a time.
    for (int i = 0; i < 3; ++i)
      SendDlgItemMessage(dlg, b[i], LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void resnErfassen(HWND dlg) {
  const int* block = blockVon(resn.ResnListe);
  if (block == nullptr) return;
  const int i = static_cast<int>(SendDlgItemMessage(dlg, block[0], LB_GETCURSEL, 0, 0));
  if (i < 0) {
    // Without a selected row the block is forgotten too, and the next call ends at the test above.
    resn.ResnListe = 0;
    return;
  }
  // resn.restrNeu carries the row into the sub-dialog and its result back. It is written back
  // without asking how the dialog ended, so an unchanged buffer gives the row its old texts.
  textInFeld(resn.restrNeu.name, zeilenText(dlg, block[0], i));
  textInFeld(resn.restrNeu.ze, zeilenText(dlg, block[1], i));
  textInFeld(resn.restrNeu.men, zeilenText(dlg, block[2], i));
  aufrufMI_RESTR(dlg);
  ersetzen(dlg, block[1], i, resn.restrNeu.ze);
  ersetzen(dlg, block[2], i, resn.restrNeu.men);
  // Replacing a text removes the selection of its row, so the row is marked again in the three
  // lists.
  for (int k = 0; k < 3; ++k) SendDlgItemMessage(dlg, block[k], LB_SETCURSEL, i, 0);
}

void resnLoeschen(HWND dlg) {
  const int* block = blockVon(resn.ResnListe);
  if (block == nullptr) return;
  const int i = static_cast<int>(SendDlgItemMessage(dlg, block[0], LB_GETCURSEL, 0, 0));
  if (i < 0) return;
  // The name stays, since the row stands for a fertiliser, nutrient or component on offer; an
  // empty word is what marks it as unrestricted.
  ersetzen(dlg, block[1], i, "");
  ersetzen(dlg, block[2], i, "");
  for (int k = 0; k < 3; ++k) SendDlgItemMessage(dlg, block[k], LB_SETCURSEL, i, 0);
}

void resndErfassen(HWND dlg) {
  // The sub-dialog called here needs the fertiliser's record, so the other blocks are turned away.
  if (resn.ResnListe != ID_RESN_DUM) return;
  const int i = static_cast<int>(SendDlgItemMessage(dlg, ID_RESN_DUM, LB_GETCURSEL, 0, 0));
  if (i < 0) return;
  textInFeld(resn.restrNeu.name, zeilenText(dlg, ID_RESN_DUM, i));
  textInFeld(resn.restrNeu.ze, zeilenText(dlg, ID_RESN_DUM_ZE, i));
  textInFeld(resn.restrNeu.men, zeilenText(dlg, ID_RESN_DUM_MEN, i));
  initF1();
  // The name is the search key; the full record found is copied into dumRecord before the
  // sub-dialog opens.
  textInFeld(dumRecord.dumName, resn.restrNeu.name);
  std::int16_t st = sucheDum(dlg, &f1);
  if (st != 0) {
    btrvMelden(dlg, st, kModul, f1.dumF, "resndErfassen");
    return;
  }
  std::memcpy(&dumRecord, f1.dumF->DBuf, sizeof dumRecord);
  aufrufMI_RESND(dlg);
  ersetzen(dlg, ID_RESN_DUM_ZE, i, resn.restrNeu.ze);
  ersetzen(dlg, ID_RESN_DUM_MEN, i, resn.restrNeu.men);
  for (int id : kDuenger) SendDlgItemMessage(dlg, id, LB_SETCURSEL, i, 0);
}

// ---- carry-overs ----

void uebernehmenInBlock(HWND dlg, int nameListe, const std::vector<resnUebernahmeTyp>& eintraege) {
  const int* block = blockVon(nameListe);
  if (block == nullptr) return;
  // The block is emptied before the entries are written, so an empty list of entries just clears
  // it. The other blocks are not touched.
  const int n = anzahl(dlg, block[0]);
  for (int i = 0; i < n; ++i) {
    ersetzen(dlg, block[1], i, "");
    ersetzen(dlg, block[2], i, "");
  }
  for (const resnUebernahmeTyp& e : eintraege) {
    const int i = sucheNr2(dlg, block[0], e.name.c_str(), LB_FINDSTRING, LB_GETTEXT);
    // A name not in the current list is reported and skipped; the remaining entries are still
    // carried over.
    if (i < 0) {
      std::string text = (block[0] == ID_RESN_NA ? "Der Nährstoff " : "Das Düngemittel ") + e.name +
                         " ist nicht in aktueller Zellenbelegung enthalten!!!";
      MessageBox(dlg, text.c_str(), "Fehler", MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    char men[30];
    restrMenge(e.wert, men, sizeof men);
    // A carried quantity becomes a lower limit, whatever its source.
    ersetzen(dlg, block[1], i, MindestensString);
    ersetzen(dlg, block[2], i, men);
    for (int k = 0; k < 3; ++k) SendDlgItemMessage(dlg, block[k], LB_SETCURSEL, i, 0);
  }
}

void altenAuftragUebernehmen(HWND dlg) {
  // Set beforehand, because a book that cannot be opened leaves the value alone and an earlier 0
  // would pass for a choice.
  mbRecordPositioniert = 1;
  aufrufMI_MB(dlg);
  if (mbRecordPositioniert != 0) return;
  char t[32] = {};
  // From kg/ha to dt/ha: 350 becomes "3.50".
  DoubleToText(mbRecord.mbKgProHa / 100.0, t, 2, sizeof t);
  SetDlgItemText(dlg, ID_RESN_GESAMT_DTHA, t);
  std::string theoText = feldText(mbRecord.mbTheoMen);
  // from_chars knows only the decimal point and does not skip leading spaces, so both are dealt
  // with first.
  commaToPoint(theoText.data());
  const char* b = theoText.c_str();
  while (*b == ' ') ++b;
  // Stays 0 when the text holds no number, and the quantities below then become 0 as well.
  double theo = 0;
  std::from_chars(b, theoText.c_str() + theoText.size(), theo);
  std::vector<resnUebernahmeTyp> eintraege;
  // The book holds shares in percent, turned here into quantities: a share of 40 in a total of 25
  // gives 40 * 25 / 100 = 10.
  for (const mbDumTyp& d : mbRecord.mbDum)
    if (d.mbDumName[0] != '\0')
      eintraege.push_back({feldText(d.mbDumName), d.mbDumMenge * theo / 100});
  uebernehmenInBlock(dlg, ID_RESN_DUM, eintraege);
  // The recipient among the customers' name entries "name (place, ...)".
  const std::string name = feldText(mbRecord.mbName);
  if (name.empty()) return;
  // The search matches beginnings. With the bracket added, "Hof Nord" does not find an entry "Hof
  // Nordsee (...)".
  const std::string anfang = name + " (";
  const LRESULT i = SendDlgItemMessage(dlg, ID_AD_NAME, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(anfang.c_str()));
  // A recipient not among the customers leaves the address as it was; the restrictions are already
  // carried over.
  if (i < 0) return;
  SendDlgItemMessage(dlg, ID_AD_NAME, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  // Setting the selection from the program raises no CBN_SELCHANGE, so the address has to be read
  // by a direct call.
  lesenAdresse(dlg);
}
void standardRezeptUebernehmen(HWND dlg) {
  srRecordNeu = srTyp{};
  // Left without a choice: the restrictions stay as they are.
  if (!aufrufMI_STARE(dlg)) return;
  std::vector<resnUebernahmeTyp> eintraege;
  // The quantities are taken as they stand, without the conversion from percent that an old order
  // needs.
  for (const mbDumTyp& d : srRecordNeu.srDum)
    if (d.mbDumName[0] != '\0') eintraege.push_back({feldText(d.mbDumName), d.mbDumMenge});
  uebernehmenInBlock(dlg, ID_RESN_DUM, eintraege);
}
// "&Planen": the field line goes into the planning and back; a plan ended
// with "&Ende" carries its nitrogen recommendation and the corrected demand
// of the crop to fertilise into the nutrient block.
void planen1(HWND dlg) {
  planungAnbinden();
  char t[128] = {};
  GetDlgItemText(dlg, ID_RESN_SCHLAG, t, sizeof t);
  planung.schlagName = t;
  GetDlgItemText(dlg, ID_RESN_SNR, t, sizeof t);
  planung.schlagNr = t;
  // The address is the one last read into adRecord, not the text in the dialog's fields.
  planung.adresse = {"Kd.Nr.: " + feldText(adRecord.adKdNr), feldText(adRecord.adName),
                     feldText(adRecord.adStrasse), feldText(adRecord.adOrt)};
  const int ergebnis = aufrufDPL1(dlg);
  // Field name and number come back however the planning ended; the nutrients follow only for
  // result 1.
  SetDlgItemText(dlg, ID_RESN_SCHLAG, planung.schlagName.c_str());
  SetDlgItemText(dlg, ID_RESN_SNR, planung.schlagNr.c_str());
  if (ergebnis != 1) return;
  const dplTyp& d = planung.dpl;
  std::vector<resnUebernahmeTyp> eintraege;
  for (int n = 0; n < d.dplAnzNs; ++n) {
    const std::string ns = feldText(d.dplBoden[n].gkNS);
    if (ns.empty()) continue;
    // Entry 0 takes the nitrogen recommendation; the others take the corrected demand of the crop
    // that dplNrHf points to. Skipping an unnamed entry does not shift the index, so name and
    // value stay matched.
    const double wert = n == 0 ? planung.nEmpfehlung[0].wert
                               : d.dplFrucht[d.dplNrHf].dplNsEntzug[n].bedarfSummeKorrigiert;
    eintraege.push_back({ns, wert});
  }
  uebernehmenInBlock(dlg, ID_RESN_NA, eintraege);
}

void setZeroHS() { std::memset(resn.hilfsString, 0, sizeof resn.hilfsString); }

void keineLoesung(HWND w) { siKeineLoesung(w); }

// ---- the procedure ----

namespace {

// The fonts are released while the lists still exist, before the dialog ends. An exit that calls
// EndDialog directly would leave them allocated.
void beenden(HWND dlg, int ergebnis) {
  listenSchriftenFreigeben(dlg, schriften,
                           {ID_RESN_DUM, ID_RESN_DUM_ZE, ID_RESN_DUM_MEN, ID_RESN_NA, ID_RESN_NA_ZE,
                            ID_RESN_NA_MEN, ID_RESN_KOM, ID_RESN_KOM_ZE, ID_RESN_KOM_MEN});
  EndDialog(dlg, ergebnis);
}

void ausrichten(HWND dlg, HWND liste) {
  // The flag keeps colour messages raised during the alignment from starting another one.
  if (!enableCTL_COLOR) return;
  enableCTL_COLOR = 0;
  for (const int* b : kBloecke) initListsNeu(dlg, b, 3, liste);
  enableCTL_COLOR = 1;
}

}  // namespace

BOOL MI_RESNMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initResnDlg1(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX) ausrichten(dlg, LOWORD(lParam));
      return FALSE;
    case WM_RBUTTONDOWN:
      // The right button opens the fertiliser entry when that block is the chosen one, and it is
      // ignored during a calculation.
      if (!siLaeuft() && resn.ResnListe == ID_RESN_DUM) resndErfassen(dlg);
      return TRUE;
    case WM_CLOSE:
      // Posted as a command, so that closing goes through beenden and is held back like the others
      // while a calculation runs.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND: {
      // A calculation in progress pumps the queue: the recipe stays as it is.
      if (siLaeuft()) return TRUE;
      const int id = static_cast<int>(LOWORD(wParam));
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_AD_NAME:
          if (code == CBN_SELCHANGE) lesenAdresse(dlg);
          return TRUE;
        case ID_AD_KDNR:
          if (code == CBN_SELCHANGE) lesenKdNr(dlg);
          return TRUE;
        case ID_AD_SICHERN: schreibenAdresse(dlg); return TRUE;
        case ID_AD_LOESCHEN: loeschenAdresse(dlg); return TRUE;
        case ID_RESN_ZELLBELEGUNG:
          // The setting must change before the refill, which chooses its source by it.
          MitZellbelegung = IsDlgButtonChecked(dlg, ID_RESN_ZELLBELEGUNG) == BST_CHECKED ? 1 : 0;
          initResnDlg2(dlg);
          return TRUE;
        case ID_RESN_DUM: case ID_RESN_DUM_ZE: case ID_RESN_DUM_MEN:
        case ID_RESN_NA: case ID_RESN_NA_ZE: case ID_RESN_NA_MEN:
        case ID_RESN_KOM: case ID_RESN_KOM_ZE: case ID_RESN_KOM_MEN:
          // The block's lists follow the one clicked before its row is read.
          if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
            ausrichten(dlg, GetDlgItem(dlg, id));
            resnAuswahl(dlg, id);
          }
          // The double click has set the block just above, so the row edited is the one that was
          // clicked.
          if (code == LBN_DBLCLK) resnErfassen(dlg);
          return TRUE;
        case ID_RESN_ERFASSEN: resnErfassen(dlg); return TRUE;
        case ID_RESN_LOESCHEN: resnLoeschen(dlg); return TRUE;
        case ID_RESN_ERF_D: resndErfassen(dlg); return TRUE;
        case ID_RESN_SICHERN:
          // The recipe is stored only when its number fields pass the check.
          if (rezeptZahlenGueltig(dlg)) resnSichern(dlg);
          return TRUE;
        case ID_RESN_HOLEN: resnHolen(dlg); return TRUE;
        case ID_RESN_ALT: altenAuftragUebernehmen(dlg); return TRUE;
        case ID_RESN_STANDARD: standardRezeptUebernehmen(dlg); return TRUE;
        case ID_RESN_PLANEN: planen1(dlg); return TRUE;
        case ID_RESN_RECHNEN: berechnenNeu(dlg); return TRUE;
        case ID_RESN_OPTIONEN: aufrufMI_OPT(dlg); return TRUE;
        case ID_RESN_HILFE: kornatHilfe(dlg, "Rezept_Ermitteln"); return TRUE;
        case ID_RESN_ENDE:
        case IDCANCEL:
          beenden(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

// The templates are registered before the dialog is created from them; the value returned is the
// one given to EndDialog.
int aufrufMI_RESN(HWND owner) {
  rezeptRessourcen(hInst);
  return aufrufDialog(owner, DLG_REZEPT, MI_RESNMSGPROC);
}
