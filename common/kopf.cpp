// Letterhead lines and free texts: the operations of the dialogs
// "Briefkopf" and "Texte".
#include "common/kopf.h"

#include "db/qv_db.h"
#include "common/druck.h"
#include "tool/feldtext.h"

#include <cstdio>
#include <cstring>
#include <string>

// Carries out the actions of two dialogs that maintain letterhead lines and free texts in record
// files. The open routines put a file object into the file table, and the list, select, save and
// delete steps work on that slot, so opening comes first. A save builds a fresh record from the
// controls, writes it and refills the lists from the file. The letterhead side remembers the
// selected line between actions, while the free-text side takes its number from the dialog each
// time. Test prints run through the shared print framework.
kopfTyp kopfRecord{};
int kopfZeilen = 0;
// 0 means that no line is selected, and zeileSichern then does nothing.
int kopfGewaehlt = 0;
itTyp itRecord{};

namespace {

constexpr double kVorschubStandard = 1.0;
constexpr double kGroesseStandard = 1.0;

std::string dlgText(HWND dlg, int id, int laenge) {
  // One byte more than the text for the terminator. Callers pass the record field's size less one,
  // so the result fits the field.
  std::string puffer(static_cast<std::size_t>(laenge) + 1, '\0');
  GetDlgItemText(dlg, id, puffer.data(), laenge + 1);
  return std::string(puffer.c_str());
}

double dlgZahl(HWND dlg, int id) {
  double d = 0;
  leseDoubAusControl1(dlg, id, &d);
  return d;
}

std::string zahlText(double v, int stellen, int breite) {
  char t[64] = {};
  DoubleToText(v, t, stellen, sizeof t);
  // Width 0 leaves the number unpadded for an edit field; the list columns pass 5 to line up their
  // figures.
  if (breite > 0) justifiedRight(t, breite);
  return t;
}

void zeileAnhaengen(HWND dlg, int id, const std::string& text) {
  SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string listenZeile(HWND dlg, int id, int zeile) {
  LRESULT n = SendDlgItemMessage(dlg, id, LB_GETTEXTLEN, static_cast<WPARAM>(zeile), 0);
  // The list box answers a row it does not have with a negative length, which becomes an empty
  // string here.
  if (n < 0) return {};
  std::string puffer(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dlg, id, LB_GETTEXT, static_cast<WPARAM>(zeile),
                     reinterpret_cast<LPARAM>(puffer.data()));
  return std::string(puffer.c_str());
}

// The line with number nr into kopfRecord; the status.
std::int16_t kopfLesen(LPBTR f, int nr) {
  std::int16_t schluessel = static_cast<std::int16_t>(nr);
  char k[256] = {};
  // The key is the number's two raw bytes at the start of the buffer. The buffer is far larger
  // because the record manager may write a key back into it.
  std::memcpy(k, &schluessel, sizeof schluessel);
  // Cleared first, so a failed read does not leave the previous line's contents behind.
  kopfRecord = kopfTyp{};
  return btrvAufruf(B_GET_EQUAL, f, &kopfRecord, sizeof kopfRecord, k);
}

std::int16_t itLesen(LPBTR f, int nr, itTyp& satz) {
  std::int16_t schluessel = static_cast<std::int16_t>(nr);
  char k[256] = {};
  std::memcpy(k, &schluessel, sizeof schluessel);
  satz = itTyp{};
  return btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, k);
}

double einstellung(HWND w, LPBTR f, int id) {
  iiTyp satz{};
  satz.iiKey = static_cast<std::int16_t>(id);
  char k[256] = {};
  std::memcpy(k, &satz.iiKey, sizeof satz.iiKey);
  std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &satz, sizeof satz, k);
  if (st == 0) return satz.iiWert;
  // Status 4 means the key was not found: a setting that is not stored counts as 0 without a
  // message. Other failures are reported and give 0 as well, so the caller cannot tell them from a
  // stored 0.
  if (st != 4) btrvMelden(w, st, "ini", f, "einlesenEinstSta");
  return 0;
}

}  // namespace

// ---- letterhead ----

LPBTR openDbKopf(HWND w, fTyp* f1) {
  f1->kopfF = QVDBCALL(QVDB_KOPF, w, f1->kopfF, datPfad, &spM);
  // The opening does not run through btrvAufruf, so its status is fetched and stored here for the
  // caller to test.
  btrvStatus = qvdbBtrvStatus();
  return f1->kopfF;
}

void closeDbKopf(HWND w, fTyp* f1) {
  if (f1->kopfF == nullptr) return;
  // The object stays in its slot after the close and is handed back to the next opening.
  std::int16_t st = bClose1(f1->kopfF);
  btrvMelden(w, st, "mi_kopf", f1->kopfF, "closeDbKopf");
}

void initKopfDlg(HWND dlg, fTyp* f1) {
  kopfGewaehlt = 0;
  kopfZeZahl(dlg, f1);
  updateZeilen(dlg, f1);
}

void updateZeilen(HWND dlg, fTyp* f1) {
  SendDlgItemMessage(dlg, IDK_NUMMERN, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dlg, IDK_TEXTE, LB_RESETCONTENT, 0, 0);
  // In line-number order, so that a row's place is its line's number.
  kopfTyp satz{};
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->kopfF, &satz, sizeof satz, k);
  while (st == 0) {
    // Both lists are filled in the same pass, so equal row indexes belong to the same record;
    // auswahlZeile relies on this when it picks up a row from either list.
    zeileAnhaengen(dlg, IDK_NUMMERN, "Zeile: " + std::to_string(satz.zeNr));
    zeileAnhaengen(dlg, IDK_TEXTE, feldText(satz.zeText));
    satz = kopfTyp{};
    st = btrvAufruf(B_GET_NEXT, f1->kopfF, &satz, sizeof satz, k);
  }
  if (st != 9) btrvMelden(dlg, st, "mi_kopf", f1->kopfF, "updateZeilen");
}

int kopfZeZahl(HWND dlg, fTyp* f1) {
  kopfTyp satz{};
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_LAST, f1->kopfF, &satz, sizeof satz, k);
  // This is the highest line number, which equals the number of lines only while they run from 1
  // without gaps. An empty file gives status 9 and 0 lines.
  kopfZeilen = st == 0 ? satz.zeNr : 0;
  if (st != 0 && st != 9) btrvMelden(dlg, st, "mi_kopf", f1->kopfF, "kopfZeZahl");
  return kopfZeilen;
}

void zeilenPlus(HWND dlg, fTyp* f1) {
  zeileZuruecksetzen(dlg, f1);
  kopfZeZahl(dlg, f1);
  kopfTyp satz{};
  satz.zeNr = static_cast<std::int16_t>(kopfZeilen + 1);
  satz.zeAusrichtung = 1;
  satz.zeVorschub = kVorschubStandard;
  satz.zeGroesse = kGroesseStandard;
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_INSERT, f1->kopfF, &satz, sizeof satz, k);
  btrvMelden(dlg, st, "mi_kopf", f1->kopfF, "zeilenPlus");
  kopfZeZahl(dlg, f1);
  updateZeilen(dlg, f1);
}

void zeilenMinus(HWND dlg, fTyp* f1) {
  zeileZuruecksetzen(dlg, f1);
  // The last remaining line is never deleted; by then the selection has already been cleared.
  if (kopfZeZahl(dlg, f1) < 2) return;
  kopfTyp satz{};
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_LAST, f1->kopfF, &satz, sizeof satz, k);
  // A delete acts on the record the file is positioned on, so it must directly follow a successful
  // read of the last line.
  if (st == 0) st = btrvAufruf(B_DELETE, f1->kopfF, &satz, sizeof satz, k);
  btrvMelden(dlg, st, "mi_kopf", f1->kopfF, "zeilenMinus");
  kopfZeZahl(dlg, f1);
  updateZeilen(dlg, f1);
}

void auswahlZeile(HWND dlg, fTyp* f1) {
  LRESULT zeile = SendDlgItemMessage(dlg, IDK_NUMMERN, LB_GETCURSEL, 0, 0);
  // The selection may be in either list; a negative result means that this one has none.
  if (zeile < 0) zeile = SendDlgItemMessage(dlg, IDK_TEXTE, LB_GETCURSEL, 0, 0);
  if (zeile < 0) return;
  // The row shows its line's number.
  const std::string eintrag = listenZeile(dlg, IDK_NUMMERN, static_cast<int>(zeile));
  // Fallback if the row's text cannot be parsed, as sscanf then leaves nr alone. Row index 2 gives
  // 3, but the text "Zeile: 7" overrides it with 7.
  int nr = static_cast<int>(zeile) + 1;
  std::sscanf(eintrag.c_str(), "Zeile: %d", &nr);
  std::int16_t st = kopfLesen(f1->kopfF, nr);
  if (st != 0) {
    btrvMelden(dlg, st, "mi_kopf", f1->kopfF, "auswahlZeile");
    zeileZuruecksetzen(dlg, f1);
    return;
  }
  // Set only after a successful read, so a later save cannot refer to a line that failed to load.
  kopfGewaehlt = nr;
  SetDlgItemText(dlg, IDK_ZEILENNR, eintrag.c_str());
  SetDlgItemText(dlg, IDK_ZEILE, feldText(kopfRecord.zeText).c_str());
  // 0 is left and 2 is right; any other stored value is shown as centred.
  int knopf = kopfRecord.zeAusrichtung == 0   ? IDK_LINKS
              : kopfRecord.zeAusrichtung == 2 ? IDK_RECHTS
                                              : IDK_MITTE;
  // Clears the buttons whose ids lie from IDK_LINKS to IDK_MITTE before setting one, so the id of
  // IDK_RECHTS has to lie between them.
  CheckRadioButton(dlg, IDK_LINKS, IDK_MITTE, knopf);
  SetDlgItemText(dlg, IDK_GROESSE, zahlText(kopfRecord.zeGroesse, 2, 0).c_str());
  SetDlgItemText(dlg, IDK_VORSCHUB, zahlText(kopfRecord.zeVorschub, 2, 0).c_str());
}

void zeileZuruecksetzen(HWND dlg, fTyp*) {
  // Size, feed and alignment stay visible in the dialog, but with the selection at 0 they cannot
  // be saved.
  kopfGewaehlt = 0;
  SetDlgItemText(dlg, IDK_ZEILENNR, "");
  SetDlgItemText(dlg, IDK_ZEILE, "");
  SendDlgItemMessage(dlg, IDK_NUMMERN, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendDlgItemMessage(dlg, IDK_TEXTE, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void zeileSichern(HWND dlg, fTyp* f1) {
  if (kopfGewaehlt <= 0) return;
  const int nr = kopfGewaehlt;
  // Collected in a separate record, because kopfLesen below overwrites kopfRecord with the stored
  // line.
  kopfTyp neu{};
  neu.zeNr = static_cast<std::int16_t>(nr);
  textInFeld(neu.zeText, dlgText(dlg, IDK_ZEILE, sizeof neu.zeText - 1));
  neu.zeGroesse = dlgZahl(dlg, IDK_GROESSE);
  neu.zeVorschub = dlgZahl(dlg, IDK_VORSCHUB);
  neu.zeAusrichtung = IsDlgButtonChecked(dlg, IDK_LINKS)    ? 0
                      : IsDlgButtonChecked(dlg, IDK_RECHTS) ? 2
                                                            : 1;
  // The contents read are not used. The call shows whether the line exists and positions the file
  // on it, which the update needs; on status 4 the line is inserted instead.
  std::int16_t st = kopfLesen(f1->kopfF, nr);
  char k[256] = {};
  std::memcpy(k, &neu.zeNr, sizeof neu.zeNr);
  if (st == 0) {
    kopfRecord = neu;
    st = btrvAufruf(B_UPDATE, f1->kopfF, &kopfRecord, sizeof kopfRecord, k);
  } else if (st == 4) {
    kopfRecord = neu;
    st = btrvAufruf(B_INSERT, f1->kopfF, &kopfRecord, sizeof kopfRecord, k);
  }
  btrvMelden(dlg, st, "mi_kopf", f1->kopfF, "zeileSichern");
  zeileZuruecksetzen(dlg, f1);
  kopfZeZahl(dlg, f1);
  updateZeilen(dlg, f1);
}

void druckKopfTest(HWND dlg, fTyp* f1) {
  // Must come before druckSeiteAnf, which turns the stored margins into the grid of the job.
  einlesenDruckRaender(dlg, f1);
  if (initDrucker(dlg) == 0) return;
  druckSeiteAnf(dlg, "testkopf");
  druckKopf(dlg, f1);
  druckSeiteEnde(dlg);
  beendenDruck(dlg);
}

void einlesenDruckRaender(HWND w, fTyp* f1) {
  f1->iiF = QVDBCALL(QVDB_INI, w, f1->iiF, datPfad, &spM);
  // If the settings cannot be opened, the margins set earlier remain in force.
  if (f1->iiF == nullptr || qvdbBtrvStatus() != 0) return;
  const double ersteZeile = einstellung(w, f1->iiF, 20808);
  const double ersteSpalte = einstellung(w, f1->iiF, 20810);
  const double letzteSpalte = einstellung(w, f1->iiF, 20811);
  druckRaender(ersteZeile, ersteSpalte, letzteSpalte);
  bClose1(f1->iiF);
}

// ---- free texts ----

LPBTR openDbIt(HWND w, fTyp* f1) {
  f1->itF = QVDBCALL(QVDB_TEXTE, w, f1->itF, datPfad, &spM);
  btrvStatus = qvdbBtrvStatus();
  return f1->itF;
}

void closeDbIt(HWND w, fTyp* f1) {
  if (f1->itF == nullptr) return;
  std::int16_t st = bClose1(f1->itF);
  btrvMelden(w, st, "texte", f1->itF, "closeDbIt");
}

void initItDlg(HWND dlg, fTyp* f1) { itUpdateListen(dlg, f1); }

void itUpdateListen(HWND dlg, fTyp* f1) {
  for (int id : {IDT_L_NR, IDT_L_TEXT, IDT_L_ZEILE, IDT_L_SPALTE, IDT_L_GROESSE})
    SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  itTyp satz{};
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f1->itF, &satz, sizeof satz, k);
  while (st == 0) {
    // One entry goes into each of the five lists per record, so a row index means the same text in
    // all of them.
    zeileAnhaengen(dlg, IDT_L_NR, std::to_string(satz.itNr));
    zeileAnhaengen(dlg, IDT_L_TEXT, feldText(satz.itText));
    zeileAnhaengen(dlg, IDT_L_ZEILE, zahlText(satz.itZeile, 2, 5));
    zeileAnhaengen(dlg, IDT_L_SPALTE, zahlText(satz.itSpalte, 2, 5));
    zeileAnhaengen(dlg, IDT_L_GROESSE, zahlText(satz.itGroesse, 2, 5));
    satz = itTyp{};
    st = btrvAufruf(B_GET_NEXT, f1->itF, &satz, sizeof satz, k);
  }
  if (st != 9) btrvMelden(dlg, st, "texte", f1->itF, "itUpdateListen");
}

void itAuswahlZeile(HWND dlg, fTyp*) {
  // The first five are the edit fields, the last five their lists in the same order; a new column
  // needs an entry in both halves and a higher count in the call.
  static const int gruppe[] = {IDT_NR,   IDT_TEXT,   IDT_ZEILE,   IDT_SPALTE,   IDT_GROESSE,
                               IDT_L_NR, IDT_L_TEXT, IDT_L_ZEILE, IDT_L_SPALTE, IDT_L_GROESSE};
  auswahlLT(dlg, gruppe, 10);
}

void itZeileSichern(HWND dlg, fTyp* f1) {
  // The fraction is dropped: 12.7 addresses text 12.
  const int nr = static_cast<int>(dlgZahl(dlg, IDT_NR));
  // Decides between insert and update, and positions the file for the update. Any status other
  // than found or not found stops before something is written.
  std::int16_t st = itLesen(f1->itF, nr, itRecord);
  if (st != 0 && st != 4) {
    btrvMelden(dlg, st, "texte", f1->itF, "itZeileSichern");
    return;
  }
  const bool neu = st == 4;
  // Emptied after the read, so the record written holds only what the controls show.
  itRecord = itTyp{};
  itRecord.itNr = static_cast<std::int16_t>(nr);
  textInFeld(itRecord.itText, dlgText(dlg, IDT_TEXT, sizeof itRecord.itText - 1));
  itRecord.itZeile = dlgZahl(dlg, IDT_ZEILE);
  itRecord.itSpalte = dlgZahl(dlg, IDT_SPALTE);
  itRecord.itGroesse = dlgZahl(dlg, IDT_GROESSE);
  char k[256] = {};
  std::memcpy(k, &itRecord.itNr, sizeof itRecord.itNr);
  st = btrvAufruf(neu ? B_INSERT : B_UPDATE, f1->itF, &itRecord, sizeof itRecord, k);
  btrvMelden(dlg, st, "texte", f1->itF, "itZeileSichern");
  itUpdateListen(dlg, f1);
}

void itZeileLoeschen(HWND dlg, fTyp* f1) {
  const int nr = static_cast<int>(dlgZahl(dlg, IDT_NR));
  std::int16_t st = itLesen(f1->itF, nr, itRecord);
  if (st == 4) {
    MessageBox(dlg, ("Ein Text mit der Nummer " + std::to_string(nr) + " ist nicht gespeichert.").c_str(),
               "Löschen nicht möglich", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  char k[256] = {};
  // Deletes the record itLesen has just positioned on. If that read failed, the delete is skipped
  // and the read's own status is reported.
  if (st == 0) st = btrvAufruf(B_DELETE, f1->itF, &itRecord, sizeof itRecord, k);
  btrvMelden(dlg, st, "texte", f1->itF, "itZeileLoeschen");
  itUpdateListen(dlg, f1);
}

void itDruckTest(HWND dlg, fTyp* f1) {
  const int von = static_cast<int>(dlgZahl(dlg, IDT_VON));
  const int bis = static_cast<int>(dlgZahl(dlg, IDT_BIS));
  if (initDrucker(dlg) == 0) return;
  druckSeiteAnf(dlg, "testDruck");
  // Both limits are included: 12 to 12 prints text 12 alone, and a start above the end prints
  // none. No margins are loaded beforehand, since free texts are placed by page row and column,
  // but the job start must have measured the cell size.
  druckTexte(dlg, von, bis, f1);
  druckSeiteEnde(dlg);
  beendenDruck(dlg);
}
