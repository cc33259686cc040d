// Dialog 3500 "N - Bedarfsermittlung": how the nitrogen demand of a crop is
// split into doses (RX_NBED): split rows per soil option, the late dressing
// and the dose names. The record is held in memory while the soil option
// changes and saved as a whole.
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_NBED.c";
// kListen and kEdits run in parallel: column c of a split row is shown in kListen[c] and typed
// into kEdits[c], in the order of werte in zeileEinfuegen. Column 8, for example, is list 134 and
// edit 3501.
const int kListen[10] = {117, 120, 122, 124, 126, 128, 130, 132, 134, 136};
const int kEdits[10] = {118, 121, 123, 125, 127, 129, 131, 133, 3501, 137};
// The list boxes of a group form one table. A row has the same index in each of them, so
// inserting, deleting and selecting must go through the whole group.
const std::vector<std::vector<int>> kGruppen = {
    {117, 120, 122, 124, 126, 128, 130, 132, 134, 136}, {147, 148}};
const int kNamen[4] = {165, 166, 167, 168};
// These limits bound the indices into nbeAufteilung, nbeG3 and nbeBaKey when the record is filled.
constexpr int kZeilenMax = 6, kSpaetMax = 5, kBodenMax = 15;

// The dialog's state between messages. satz holds the split rows of both soil options, while the
// list boxes are the working copy for the block named by option; changes there reach satz through
// zeilenMerken. frucht becomes true once a crop key is known, and saving and deleting depend on
// it.
struct Zustand {
  nbeRecordTyp satz{};
  int option = 0;  // the soil option shown: 0 all, 1 the listed soils
  bool frucht = false;
};
Zustand z;

std::string grenzeText(int v) {
  char t[16] = {};
  // Right-aligned to 7 places so that a list box sorting by text also sorts by number: 80 becomes
  // five blanks and "80", 120 four blanks and "120", and a blank sorts before a digit. Unpadded,
  // "120" would come before "80".
  std::snprintf(t, sizeof t, "%7d", v);
  return t;
}

// ---- the split rows shown ----

void zeileEinfuegen(HWND dlg, const nbeAufteilungTyp& a) {
  // The order of these texts is the column order of kListen.
  const std::string werte[10] = {
      grenzeText(a.nbeBis),          ddZahlText(a.nbeG1FMax, 2),  ddZahlText(a.nbeG1FMin, 2),
      ddZahlText(a.nbeG1FB1, 2),     std::to_string(a.nbeG1Zuschlag),
      ddZahlText(a.nbeG1FTeilgabe1, 2), ddZahlText(a.nbeG2FMax, 2), ddZahlText(a.nbeG2FMin, 2),
      ddZahlText(a.nbeG2FB1, 2),     std::to_string(a.nbeG2Zuschlag)};
  // List 117 decides where the row goes and returns the position. The other columns use
  // LB_INSERTSTRING, which does not sort, to land at that same index; adding them independently
  // could tear the row apart.
  const int pos = static_cast<int>(SendDlgItemMessage(
      dlg, 117, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(werte[0].c_str())));
  for (int c = 1; c < 10; ++c)
    SendDlgItemMessage(dlg, kListen[c], LB_INSERTSTRING, static_cast<WPARAM>(pos),
                       reinterpret_cast<LPARAM>(werte[c].c_str()));
}

void zeilenZeigen(HWND dlg) {
  // Emptied before the rows are added, otherwise those of the other option or crop would stay in
  // the table.
  ddLeeren(dlg, {117, 120, 122, 124, 126, 128, 130, 132, 134, 136});
  for (const nbeAufteilungTyp& a : z.satz.nbeBoden[z.option].nbeAufteilung) {
    // A limit of 0 marks the end of the used rows. This is why zeileSichern insists on a limit
    // above 0 and zeilenMerken zeroes the block.
    if (a.nbeBis <= 0) break;
    zeileEinfuegen(dlg, a);
  }
}

float zahl(HWND dlg, int id, int zeile) {
  // The list text is the source of the number, so a stored factor has just the digits that
  // ddZahlText wrote. An empty text gives 0.
  return static_cast<float>(std::strtod(ddZeile(dlg, id, zeile).c_str(), nullptr));
}

// The rows listed into the block of the option shown; the block is zeroed
// first, so that a removed row does not stay behind.
void zeilenMerken(HWND dlg) {
  nbeBodenTyp& block = z.satz.nbeBoden[z.option];
  block = nbeBodenTyp{};
  // The cap keeps the index inside the array even if the list should hold more rows.
  const int n = std::min(ddZeilen(dlg, 117), kZeilenMax);
  for (int i = 0; i < n; ++i) {
    nbeAufteilungTyp& a = block.nbeAufteilung[i];
    // atoi skips the leading blanks that grenzeText put in.
    a.nbeBis = static_cast<std::int16_t>(std::atoi(ddZeile(dlg, 117, i).c_str()));
    a.nbeG1FMax = zahl(dlg, 120, i);
    a.nbeG1FMin = zahl(dlg, 122, i);
    a.nbeG1FB1 = zahl(dlg, 124, i);
    a.nbeG1Zuschlag = static_cast<std::int16_t>(std::atoi(ddZeile(dlg, 126, i).c_str()));
    a.nbeG1FTeilgabe1 = zahl(dlg, 128, i);
    a.nbeG2FMax = zahl(dlg, 130, i);
    a.nbeG2FMin = zahl(dlg, 132, i);
    a.nbeG2FB1 = zahl(dlg, 134, i);
    a.nbeG2Zuschlag = static_cast<std::int16_t>(std::atoi(ddZeile(dlg, 136, i).c_str()));
  }
}

// The limit identifies a row, so it is compared as a number and not as padded text. The result is
// the row index, or -1 if no row has this limit.
int zeileMitGrenze(HWND dlg, int liste, int grenze) {
  const int n = ddZeilen(dlg, liste);
  for (int i = 0; i < n; ++i)
    if (std::atoi(ddZeile(dlg, liste, i).c_str()) == grenze) return i;
  return -1;
}

void zeileEntfernen(HWND dlg, const std::vector<int>& gruppe, int zeile) {
  // The same index is deleted in each list of the group; leaving one out would shift its column
  // against the others.
  for (int id : gruppe) SendDlgItemMessage(dlg, id, LB_DELETESTRING, static_cast<WPARAM>(zeile), 0);
}

void zeileSichern(HWND dlg) {
  double v[10];
  // The ten edits are read and checked before a list is touched, so rejected input leaves the
  // table as it was.
  for (int c = 0; c < 10; ++c) {
    // Columns 0, 4 and 9 end up in 16-bit integer fields, hence whole numbers and the int16 range.
    // The remaining columns are factors between -100 and 100.
    const bool ganz = c == 0 || c == 4 || c == 9;
    if (!ddLeseZahl(dlg, kEdits[c], ganz, ganz ? -32768 : -100, ganz ? 32767 : 100, &v[c]))
      return;
  }
  if (v[0] <= 0) {
    ddEingabeFehler(dlg, 118, "Die Grenze \"B1: bis\" muß größer als 0 sein.");
    return;
  }
  // An existing limit means replacing that row. With six rows shown, a known limit is therefore
  // still accepted, and just a seventh limit is refused.
  const int alt = zeileMitGrenze(dlg, 117, static_cast<int>(v[0]));
  if (alt < 0 && ddZeilen(dlg, 117) >= kZeilenMax) {
    ddEingabeFehler(dlg, 118, "Es sind höchstens 6 Zeilen möglich.");
    return;
  }
  // The old row goes first, or the table would hold two rows with one limit.
  if (alt >= 0) zeileEntfernen(dlg, kGruppen[0], alt);
  nbeAufteilungTyp a{};
  a.nbeBis = static_cast<std::int16_t>(v[0]);
  a.nbeG1FMax = static_cast<float>(v[1]);
  a.nbeG1FMin = static_cast<float>(v[2]);
  a.nbeG1FB1 = static_cast<float>(v[3]);
  a.nbeG1Zuschlag = static_cast<std::int16_t>(v[4]);
  a.nbeG1FTeilgabe1 = static_cast<float>(v[5]);
  a.nbeG2FMax = static_cast<float>(v[6]);
  a.nbeG2FMin = static_cast<float>(v[7]);
  a.nbeG2FB1 = static_cast<float>(v[8]);
  a.nbeG2Zuschlag = static_cast<std::int16_t>(v[9]);
  // This changes the lists alone. The record follows in zeilenMerken, when the option changes or
  // the crop is saved.
  zeileEinfuegen(dlg, a);
  SetFocus(GetDlgItem(dlg, 118));
}

// Serves both tables. The row is found by the limit typed into edit, not by the selection, and an
// unknown limit changes nothing.
void zeileLoeschen(HWND dlg, int liste, int edit, const std::vector<int>& gruppe) {
  double g = 0;
  if (!ddLeseZahl(dlg, edit, true, -32768, 32767, &g)) return;
  const int zeile = zeileMitGrenze(dlg, liste, static_cast<int>(g));
  if (zeile >= 0) zeileEntfernen(dlg, gruppe, zeile);
}

void zeileInEdits(HWND dlg, const std::vector<int>& gruppe, const int* edits, int zeile) {
  // edits needs at least as many entries as gruppe has lists: ten for the split rows, two for the
  // late dressing.
  for (std::size_t c = 0; c < gruppe.size(); ++c) {
    ddWaehle(dlg, gruppe[c], zeile);
    // The padding is for the list alone and is stripped, so that the edit shows "120" without
    // blanks.
    std::string t = ddZeile(dlg, gruppe[c], zeile);
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    SetDlgItemText(dlg, edits[c], t.c_str());
  }
}

// ---- the late dressing ----

void spaetSichern(HWND dlg) {
  double g = 0, m = 0;
  // Same scheme as zeileSichern: read both values, check the limit and the row count, then remove
  // a row of equal limit and insert the new one.
  if (!ddLeseZahl(dlg, 145, true, -32768, 32767, &g) ||
      !ddLeseZahl(dlg, 146, true, -1000, 1000, &m))
    return;
  if (g <= 0) {
    ddEingabeFehler(dlg, 145, "Die Grenze \"Ertrag bis\" muß größer als 0 sein.");
    return;
  }
  const int alt = zeileMitGrenze(dlg, 147, static_cast<int>(g));
  if (alt < 0 && ddZeilen(dlg, 147) >= kSpaetMax) {
    ddEingabeFehler(dlg, 145, "Es sind höchstens 5 Zeilen möglich.");
    return;
  }
  if (alt >= 0) zeileEntfernen(dlg, kGruppen[1], alt);
  const std::string t = grenzeText(static_cast<int>(g));
  // The supplement in 148 has to follow to the position that 147 reports, so that both stay one
  // row.
  const int pos = static_cast<int>(
      SendDlgItemMessage(dlg, 147, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str())));
  const std::string mt = std::to_string(static_cast<int>(m));
  SendDlgItemMessage(dlg, 148, LB_INSERTSTRING, static_cast<WPARAM>(pos),
                     reinterpret_cast<LPARAM>(mt.c_str()));
  SetFocus(GetDlgItem(dlg, 145));
}

// ---- the crop ----

void anzeigen(HWND dlg) {
  const int n = ddZeilen(dlg, 111);
  // Deselects the soils of the previous crop first, since LB_SETSEL adds to a selection and does
  // not replace it.
  for (int i = 0; i < n; ++i) SendDlgItemMessage(dlg, 111, LB_SETSEL, FALSE, i);
  for (const nbeBaKeyTyp& k : z.satz.nbeBaKey) {
    if (k.nbeBaKey[0] == 0) break;
    const int i = ddSuche(dlg, 111, feldText(k.nbeBaKey));
    // A soil missing from the list must be skipped: LB_SETSEL with index -1 would select the whole
    // list.
    if (i >= 0) SendDlgItemMessage(dlg, 111, LB_SETSEL, TRUE, i);
  }
  zeilenZeigen(dlg);
  ddLeeren(dlg, {147, 148});
  for (const nbeG3Typ& g : z.satz.nbeG3) {
    // As with the split rows, a limit of 0 ends the list.
    if (g.nbeErtrag <= 0) break;
    const std::string t = grenzeText(g.nbeErtrag);
    const int pos = static_cast<int>(
        SendDlgItemMessage(dlg, 147, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str())));
    const std::string mt = std::to_string(g.nbeG3);
    SendDlgItemMessage(dlg, 148, LB_INSERTSTRING, static_cast<WPARAM>(pos),
                       reinterpret_cast<LPARAM>(mt.c_str()));
  }
  const char* namen[4] = {z.satz.nbeBezG1a, z.satz.nbeBezG1b, z.satz.nbeBezG2, z.satz.nbeBezG3};
  // The array size is lost in the pointers of namen, so the field length of 50 is passed along.
  for (int i = 0; i < 4; ++i) SetDlgItemText(dlg, kNamen[i], feldText(namen[i], 50).c_str());
  for (int id : kEdits) SetDlgItemText(dlg, id, "");
  SetDlgItemText(dlg, 145, "");
  SetDlgItemText(dlg, 146, "");
}

void fruchtWaehlen(HWND dlg) {
  const int zeile = ddAuswahl(dlg, 115);
  if (zeile < 0) return;
  // The option belongs to the radio buttons, which a change of crop leaves alone, so it is carried
  // over the reset.
  const int option = z.option;
  // Reset before the key is looked up: if ddFruchtKey fails, frucht is false and nothing can be
  // saved under the old crop.
  z = Zustand{};
  z.option = option;
  char key[11];
  if (!ddFruchtKey(dlg, ddZeile(dlg, 115, zeile), key)) return;
  textInFeld(z.satz.nbeFaKey, key);
  // Reads into a copy, so an unsuccessful read leaves satz with the key and zeroed values.
  // ST_NOT_FOUND is the normal case of a crop without a record yet.
  nbeRecordTyp r = z.satz;
  const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nbeF, r, 0, key, 11);
  if (st == 0) z.satz = r;
  else if (st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->nbeF, "nbeSichern");
  z.frucht = true;
  anzeigen(dlg);
}

void optionGeklickt(HWND dlg) {
  // The radio buttons have changed already, while z.option still names the block in the lists. The
  // rows must therefore be stored before z.option moves: from 0 to 1 they go into nbeBoden[0], and
  // then nbeBoden[1] is shown.
  const int neu = IsDlgButtonChecked(dlg, 155) == BST_CHECKED ? 1 : 0;
  if (neu == z.option) return;
  zeilenMerken(dlg);
  z.option = neu;
  zeilenZeigen(dlg);
}

void vorhandene(HWND dlg) {
  ddFruchtListe(dlg, ddF1->nbeF, sizeof(nbeRecordTyp), 0, 0, 0, 3502, kModul,
                "nbedUpdateVorhandene");
}

void nbeSichern(HWND dlg) {
  if (!z.frucht) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Names and soils are collected in locals first, so that a bad name or too many soils leaves
  // z.satz unchanged.
  std::string namen[4];
  for (int i = 0; i < 4; ++i)
    if (!ddLeseText(dlg, kNamen[i], 50, false, "", &namen[i])) return;
  std::vector<std::string> boeden;
  const int n = ddZeilen(dlg, 111);
  for (int i = 0; i < n; ++i)
    if (SendDlgItemMessage(dlg, 111, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      boeden.push_back(ddZeile(dlg, 111, i));
  if (static_cast<int>(boeden.size()) > kBodenMax) {
    ddEingabeFehler(dlg, 111,
                    "Es sind höchstens 15 Bodenarten möglich; gewählt sind " +
                        std::to_string(boeden.size()) + ".");
    return;
  }
  // Collecting the block shown is enough, because optionGeklickt stored the other one when the
  // option was changed.
  zeilenMerken(dlg);
  nbeRecordTyp& r = z.satz;
  // Cleared first, because anzeigen reads up to the first empty key. Going from five soils to
  // three would otherwise leave two old ones behind.
  for (auto& k : r.nbeBaKey) std::memset(k.nbeBaKey, 0, sizeof k.nbeBaKey);
  for (std::size_t i = 0; i < boeden.size(); ++i) textInFeld(r.nbeBaKey[i].nbeBaKey, boeden[i]);
  for (auto& g : r.nbeG3) g = nbeG3Typ{};
  const int spaet = std::min(ddZeilen(dlg, 147), kSpaetMax);
  for (int i = 0; i < spaet; ++i) {
    r.nbeG3[i].nbeErtrag = static_cast<std::int16_t>(std::atoi(ddZeile(dlg, 147, i).c_str()));
    r.nbeG3[i].nbeG3 = static_cast<std::int16_t>(std::atoi(ddZeile(dlg, 148, i).c_str()));
  }
  textInFeld(r.nbeBezG1a, namen[0]);
  textInFeld(r.nbeBezG1b, namen[1]);
  textInFeld(r.nbeBezG2, namen[2]);
  textInFeld(r.nbeBezG3, namen[3]);
  // The save works on a copy, so z.satz remains the state of the dialog whatever happens to the
  // buffer.
  nbeRecordTyp kopie = r;
  ddSichernSatz(dlg, ddF1->nbeF, kopie, 0, 0, 11, kModul, "nbeSichern", "nbeSichern");
  vorhandene(dlg);
}

void nbeLoeschen(HWND dlg) {
  if (!z.frucht) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Löschen nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ddLoeschenSatz(dlg, ddF1->nbeF, &z.satz, sizeof z.satz, 0, 0, 11, kModul, "nbeLoeschen");
  // The key is taken out before z is reset and put back afterwards. The crop stays chosen with an
  // empty record, and new values can be entered and saved at once.
  char key[11];
  feldInFeld(key, z.satz.nbeFaKey, sizeof key);
  const int option = z.option;
  z = Zustand{};
  z.option = option;
  z.frucht = true;
  feldInFeld(z.satz.nbeFaKey, key, sizeof key);
  vorhandene(dlg);
  anzeigen(dlg);
}

}  // namespace

BOOL RX_NBEDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      // z outlives the dialog window, so a crop from an earlier opening has to be dropped here.
      z = Zustand{};
      for (int id : kEdits) ddBegrenzen(dlg, id, 12);
      ddBegrenzen(dlg, 145, 12);
      ddBegrenzen(dlg, 146, 12);
      for (int id : kNamen) ddBegrenzen(dlg, id, 49);
      // The padding of grenzeText lines up just in a font with equal character widths.
      ddFesteSchrift(dlg, {117, 147});
      ddFruchtNamen(dlg, 115);
      fuellenBaKey(dlg, 111, LB_ADDSTRING, LB_RESETCONTENT, ddF1);
      // Must agree with option 0 of the fresh state, since optionGeklickt compares the buttons
      // with z.option.
      CheckRadioButton(dlg, 116, 155, 116);
      vorhandene(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      ddAusrichten(dlg, lParam, kGruppen);
      // FALSE leaves the colours to the default dialog handling.
      return FALSE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 141);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 141)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 115:
      if (notiz == CBN_SELCHANGE) fruchtWaehlen(dlg);
      return TRUE;
    case 3502:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 3502) >= 0) {
        // fruchtWaehlen takes the crop from 115, so a choice in 3502 is carried over there first.
        ddWaehle(dlg, 115, ddSuche(dlg, 115, ddZeile(dlg, 3502, ddAuswahl(dlg, 3502))));
        fruchtWaehlen(dlg);
      }
      return TRUE;
    case 116:
    case 155:
      optionGeklickt(dlg);
      return TRUE;
    case 117: case 120: case 122: case 124: case 126: case 128: case 130: case 132: case 134:
    case 136:
      // A click in any column selects the whole row and copies it into the edits, ready to be
      // changed or deleted by its limit.
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, id) >= 0)
        zeileInEdits(dlg, kGruppen[0], kEdits, ddAuswahl(dlg, id));
      return TRUE;
    case 147:
    case 148:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, id) >= 0) {
        const int e[2] = {145, 146};
        zeileInEdits(dlg, kGruppen[1], e, ddAuswahl(dlg, id));
      }
      return TRUE;
    case 139:
      zeileSichern(dlg);
      return TRUE;
    case 140:
      zeileLoeschen(dlg, 117, 118, kGruppen[0]);
      return TRUE;
    case 151:
      spaetSichern(dlg);
      return TRUE;
    case 152:
      zeileLoeschen(dlg, 147, 145, kGruppen[1]);
      return TRUE;
    case 153:
      nbeSichern(dlg);
      return TRUE;
    case 154:
      nbeLoeschen(dlg);
      return TRUE;
    case 142:
      ddHilfe(dlg, "N-Verrechnung");
      return TRUE;
    default:
      return FALSE;
  }
}
