// Dialog 3300 "Hierarchie der Fruchtarten": the crop names (FNAME) and the
// crop hierarchy (FHIER), and the start of the crop data sheet print.
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Shows a crop's name record with its neighbours in the hierarchy and writes both back to their
// files. A choice in the crop list runs auswahl, which looks up each possible edge and marks it in
// two multiple-selection lists; spiegeln copies the marked rows into lists that only display them.
// Saving reads the selections back, so the lists themselves are the working state. The list pairs
// for choosing crops are filled the same way by fuellen, and the code relies on row i meaning the
// same crop in all of them.
const char kModul[] = "RX_FHIER.c";

// Lists that show one table side by side, abbreviation and name. The pairs in kMultiGruppen allow
// several selected rows and are handed to ddAusrichten with an extra flag.
const std::vector<std::vector<int>> kGruppen = {{3301, 3302}, {3310, 3313}, {3320, 3321}};
const std::vector<std::vector<int>> kMultiGruppen = {{3311, 3312}, {3318, 3319}};

// Resets the dialog to no crop chosen and reloads the lists from the name file. It has to run
// after every change to the names, since abbreviations are taken from the list rows and not read
// again.
void fuellen(HWND dlg) {
  for (int id : {3303, 3304, 3308}) SetDlgItemText(dlg, id, "");
  SetDlgItemText(dlg, 3325, "");
  ddLeeren(dlg, {3310, 3313, 3320, 3321});
  ddFruchtPaar(dlg, 3301, 3302);
  ddFruchtPaar(dlg, 3311, 3312);
  ddFruchtPaar(dlg, 3318, 3319);
}

void setzeMulti(HWND dlg, int id, int zeile, bool an) {
  // LB_SETSEL takes the flag in wParam and the row in lParam, the reverse of what LB_GETSEL below
  // expects. A row of -1 would change the whole list.
  SendDlgItemMessage(dlg, id, LB_SETSEL, an ? TRUE : FALSE, zeile);
}
bool istGewaehlt(HWND dlg, int id, int zeile) {
  // LB_GETSEL answers LB_ERR, a negative number, for a row that doesn't exist, so the test is for
  // greater than 0 and not for nonzero.
  return SendDlgItemMessage(dlg, id, LB_GETSEL, static_cast<WPARAM>(zeile), 0) > 0;
}

// The selected rows of a multiple-selection pair into its mirror pair.
void spiegeln(HWND dlg, int abk, int name, int zielAbk, int zielName) {
  ddLeeren(dlg, {zielAbk, zielName});
  const int n = ddZeilen(dlg, abk);
  for (int i = 0; i < n; ++i) {
    if (!istGewaehlt(dlg, abk, i)) continue;
    ddAnfuegen(dlg, zielAbk, ddZeile(dlg, abk, i));
    ddAnfuegen(dlg, zielName, ddZeile(dlg, name, i));
  }
}

// The edge (oben, unten) looked up by key 2: 0 found, 4 not, else a failure.
std::int16_t kante(const std::string& oben, const std::string& unten) {
  fhRecordTyp r{};
  textInFeld(r.faKey, oben);
  textInFeld(r.faUnterKey, unten);
  // Key 2 spans the whole record, so the filled record serves as its own search key. It must be
  // zeroed first, because the bytes behind the texts are compared too.
  return ddHole(B_GET_EQUAL, ddF1->fhF, r, 2, &r, sizeof r);
}

std::string gewaehlteFrucht(HWND dlg) {
  const int i = ddAuswahl(dlg, 3301);
  return i < 0 ? std::string() : ddZeile(dlg, 3301, i);
}

// Loads all that is stored for the crop in this row. It reads the files afresh, so fhSichern also
// calls it at the end to replace the user's selection with what was really saved.
void auswahl(HWND dlg, int zeile) {
  ddLeeren(dlg, {3310, 3313, 3320, 3321});
  const std::string abk = ddZeile(dlg, 3301, zeile);
  ddWaehle(dlg, 3301, zeile);
  ddWaehle(dlg, 3302, zeile);
  SetDlgItemText(dlg, 3303, abk.c_str());
  SetDlgItemText(dlg, 3304, ddZeile(dlg, 3302, zeile).c_str());

  fnRecordTyp fn{};
  textInFeld(fn.faKey, abk);
  std::int16_t st = ddHole(B_GET_EQUAL, ddF1->fnF, fn, 0, fn.faKey, 11);
  if (st != 0 && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->fnF, "fhAuswahlFa 1");
  SetDlgItemText(dlg, 3308, st == 0 ? feldText(fn.lkpAbk).c_str() : "");

  faRecordTyp fa{};
  textInFeld(fa.faKey, abk);
  st = ddHole(B_GET_EQUAL, ddF1->faF, fa, 0, fa.faKey, 11);
  if (st != 0 && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->faF, "fhAuswahlFa 2");
  // Tells whether the crop has a data record in the file that dialog 2600 edits.
  SetDlgItemText(dlg, 3325, st == 0 ? "ja" : "nein");

  // An edge of the crop to itself, left by an older file, is not offered:
  // the next save removes it with the others.
  const int n = ddZeilen(dlg, 3311);
  for (int i = 0; i < n; ++i) {
    const std::string k = ddZeile(dlg, 3311, i);
    if (k == abk) {
      for (int id : {3311, 3312, 3318, 3319}) setzeMulti(dlg, id, i, false);
      continue;
    }
    // The first lookup asks whether k stands below the chosen crop, the second whether it stands
    // above. For the chosen crop A and the stored edge A over B, row B is marked in 3311 and 3312
    // but not in 3318 and 3319.
    st = kante(abk, k);
    if (st != 0 && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->fhF, "fhAuswahlFa 3");
    setzeMulti(dlg, 3311, i, st == 0);
    setzeMulti(dlg, 3312, i, st == 0);
    st = kante(k, abk);
    if (st != 0 && st != ST_NOT_FOUND) ddMelden(dlg, st, kModul, ddF1->fhF, "fhAuswahlFa 4");
    setzeMulti(dlg, 3318, i, st == 0);
    setzeMulti(dlg, 3319, i, st == 0);
  }
  // The mirrors are built from the selections, so this must wait until the loop has set the last
  // row.
  spiegeln(dlg, 3311, 3312, 3310, 3313);
  spiegeln(dlg, 3318, 3319, 3320, 3321);
}

// ---- crop names ----

std::string frage(const fnRecordTyp& alt, const fnRecordTyp& neu) {
  return "Wollen Sie die Fruchtart\n" + feldText(alt.faKey) + " " + feldText(alt.faName) +
         "\nwirklich mit\n" + feldText(neu.faKey) + " " + feldText(neu.faName) +
         "\nüberschreiben?";
}

// Saves the name record and picks one of three ways by looking up the abbreviation and the name
// separately. Neither known inserts; a known name has its record updated; a known abbreviation
// with a new name is overwritten after a question.
void fnSichern(HWND dlg) {
  std::string abk, name, lkp;
  if (!ddLeseText(dlg, 3303, 11, true, "eine Abkürzung", &abk) ||
      !ddLeseText(dlg, 3304, 50, true, "einen Namen", &name) ||
      !ddLeseText(dlg, 3308, 3, false, "", &lkp))
    return;
  fnRecordTyp neu{};
  textInFeld(neu.faKey, abk);
  textInFeld(neu.faName, name);
  textInFeld(neu.lkpAbk, lkp);

  LPBTR f = ddF1->fnF;
  fnRecordTyp a{}, n{};
  // The sizes 11, 50 and 3 count the closing zero byte, which is why the input limits set in
  // WM_INITDIALOG are 10, 49 and 2.
  const std::int16_t stA = ddHole(B_GET_EQUAL, f, a, 0, neu.faKey, 11);
  const std::int16_t stN = ddHole(B_GET_EQUAL, f, n, 1, neu.faName, 50);
  for (std::int16_t st : {stA, stN}) {
    if (st != 0 && st != ST_NOT_FOUND) {
      ddMelden(dlg, st, kModul, f, "fnSichern");
      return;
    }
  }
  std::int16_t st = 0;
  if (stA != 0 && stN != 0) {
    st = ddHole(B_INSERT, f, neu, 0);
  } else if (stA != 0 || stN == 0) {
    // The name's record takes the new abbreviation (or, both found, the
    // new code); a name of another abbreviation asks first.
    if (stA != 0 && MessageBox(dlg, frage(n, neu).c_str(), "Frage", MB_YESNO | MB_ICONQUESTION) !=
                        IDYES)
      return;
    // B_UPDATE changes the record the file is positioned on, so the wanted one is fetched again
    // through the same key directly before. The two lookups above may have left the position
    // elsewhere.
    st = ddHole(B_GET_EQUAL, f, n, 1, neu.faName, 50);
    if (st == 0) st = ddHole(B_UPDATE, f, neu, 1);
  } else {
    if (MessageBox(dlg, frage(a, neu).c_str(), "Frage", MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    st = ddHole(B_GET_EQUAL, f, a, 0, neu.faKey, 11);
    if (st == 0) st = ddHole(B_UPDATE, f, neu, 0);
  }
  ddMelden(dlg, st, kModul, f, "fnSichern");
  fuellen(dlg);
}

// Deletes by the abbreviation in the edit field, which need not be the row selected in the list.
void fnLoeschen(HWND dlg) {
  std::string abk;
  if (!ddLeseText(dlg, 3303, 11, true, "eine Abkürzung", &abk)) return;
  fnRecordTyp r{};
  textInFeld(r.faKey, abk);
  ddLoeschenSatz(dlg, ddF1->fnF, &r, sizeof r, 0, 0, 11, kModul, "fnLoeschen");
  fuellen(dlg);
}

// ---- hierarchy ----

bool gleich(const fhRecordTyp& a, const fhRecordTyp& b) {
  // Compares every byte, including those behind the texts. This holds for one stored record read
  // through two keys.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every edge where the crop stands above (key 0) or below (key 1), each
// once: an edge of the crop to itself is found by both keys.
std::vector<fhRecordTyp> kantenVon(HWND dlg, const std::string& frucht, bool* gut) {
  // Walks key 0 and then key 1, each from the first match until the crop changes or the file ends.
  // A failed read sets *gut to false and the edges found so far are still returned. The function
  // never sets *gut to true, so the caller must do that before the call.
  std::vector<fhRecordTyp> alle;
  for (int nr : {0, 1}) {
    fhRecordTyp r{};
    char key[11] = {};
    textInFeld(key, frucht);
    std::int16_t st = ddHole(B_GET_EQUAL, ddF1->fhF, r, nr, key, 11);
    while (st == 0 && feldText(nr == 0 ? r.faKey : r.faUnterKey) == frucht) {
      bool schon = false;
      for (const fhRecordTyp& x : alle) schon = schon || gleich(x, r);
      if (!schon) alle.push_back(r);
      st = ddHole(B_GET_NEXT, ddF1->fhF, r, nr);
    }
    if (st != 0 && st != ST_NOT_FOUND && st != ST_EOF) {
      ddMelden(dlg, st, kModul, ddF1->fhF, nr == 0 ? "fhSichern" : "fhSichern 1");
      *gut = false;
    }
  }
  return alle;
}

// Deletes work on the current record, so the edge is first located through the full key. The copy
// r takes the read data and leaves k usable for putting the edge back.
std::int16_t kanteLoeschen(const fhRecordTyp& k) {
  fhRecordTyp r = k;
  std::int16_t st = ddHole(B_GET_EQUAL, ddF1->fhF, r, 2, &k, sizeof k);
  if (st == 0) st = ddHole(B_DELETE, ddF1->fhF, r, 2);
  return st;
}

// After an undo that failed: what the file now holds for the crop.
std::string gespeichert(HWND dlg, const std::string& frucht) {
  std::string t = "Die alte Hierarchie von " + frucht +
                  " konnte nicht wiederhergestellt werden.\n";
  bool gut = true;
  const std::vector<fhRecordTyp> jetzt = kantenVon(dlg, frucht, &gut);
  if (!gut) return t + "Die gespeicherte Hierarchie konnte nicht gelesen werden.";
  std::string oben, unten;
  for (const fhRecordTyp& k : jetzt) {
    if (feldText(k.faUnterKey) == frucht) oben += (oben.empty() ? "" : ", ") + feldText(k.faKey);
    if (feldText(k.faKey) == frucht) unten += (unten.empty() ? "" : ", ") + feldText(k.faUnterKey);
  }
  return t + "Gespeichert sind jetzt:\nübergeordnet: " + (oben.empty() ? "keine" : oben) +
         "\nuntergeordnet: " + (unten.empty() ? "keine" : unten);
}

// Replaces all edges of the crop by the selected ones. Everything that can be refused is checked,
// and the old edges are read completely, before the first record changes.
void fhSichern(HWND dlg) {
  const std::string frucht = gewaehlteFrucht(dlg);
  if (frucht.empty()) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::vector<fhRecordTyp> neu;
  const int n = ddZeilen(dlg, 3311);
  for (int i = 0; i < n; ++i) {
    const std::string k = ddZeile(dlg, 3311, i);
    const bool unter = istGewaehlt(dlg, 3311, i), ober = istGewaehlt(dlg, 3318, i);
    if ((unter || ober) && k == frucht) {
      MessageBox(dlg,
                 ("Die Fruchtart " + frucht +
                  " kann nicht sich selbst unter- oder übergeordnet werden.")
                     .c_str(),
                 "Sichern nicht möglich", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    fhRecordTyp r{};
    if (unter) {
      textInFeld(r.faKey, frucht);
      textInFeld(r.faUnterKey, k);
      neu.push_back(r);
    }
  }
  // A second pass, so that all edges with the crop above come before those with the crop below.
  for (int i = 0; i < n; ++i) {
    if (!istGewaehlt(dlg, 3318, i)) continue;
    fhRecordTyp r{};
    textInFeld(r.faKey, ddZeile(dlg, 3318, i));
    textInFeld(r.faUnterKey, frucht);
    neu.push_back(r);
  }

  bool gut = true;
  const std::vector<fhRecordTyp> alt = kantenVon(dlg, frucht, &gut);
  if (!gut) return;
  // The crop's edges go, then the chosen ones are inserted in the order of
  // the list, so that the stored order does not depend on earlier saves. A
  // failure part-way puts the old edges back.
  std::vector<fhRecordTyp> eingefuegt, geloescht;
  std::int16_t fehler = 0;
  const char* methode = "fhSichern 2";
  for (const fhRecordTyp& k : alt) {
    const std::int16_t st = kanteLoeschen(k);
    if (st != 0) {
      fehler = st;
      methode = feldText(k.faKey) == frucht ? "fhSichern" : "fhSichern 1";
      break;
    }
    geloescht.push_back(k);
  }
  if (fehler == 0) {
    for (const fhRecordTyp& k : neu) {
      fhRecordTyp r = k;
      const std::int16_t st = ddHole(B_INSERT, ddF1->fhF, r, 2);
      if (st != 0) {
        fehler = st;
        break;
      }
      eingefuegt.push_back(k);
    }
  }
  if (fehler != 0) {
    bool zurueck = true;
    // Inserted edges go before the old ones return, because an unchanged edge is in both lists.
    // Old A-B and A-C, new A-C and A-D: if A-D fails, A-C is removed, then A-B and A-C are
    // inserted again. The call stands left of the && so that it runs even after an earlier
    // failure.
    for (const fhRecordTyp& k : eingefuegt) zurueck = kanteLoeschen(k) == 0 && zurueck;
    for (const fhRecordTyp& k : geloescht) {
      fhRecordTyp r = k;
      zurueck = ddHole(B_INSERT, ddF1->fhF, r, 2) == 0 && zurueck;
    }
    ddMelden(dlg, fehler, kModul, ddF1->fhF, methode);
    if (zurueck)
      MessageBox(dlg, "Die Hierarchie wurde nicht geändert.", "Meldung", MB_OK);
    else
      MessageBox(dlg, gespeichert(dlg, frucht).c_str(), "Meldung", MB_OK | MB_ICONEXCLAMATION);
  }
  const int zeile = ddAuswahl(dlg, 3301);
  if (zeile >= 0) auswahl(dlg, zeile);
}

}  // namespace

// Handles the dialog messages, with the control id in wParam and the notification code taken from
// lParam by ddNotiz. TRUE means handled, FALSE leaves the message to the default processing.
BOOL RX_FHIERMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      ddBegrenzen(dlg, 3303, 10);
      ddBegrenzen(dlg, 3304, 49);
      ddBegrenzen(dlg, 3308, 2);
      fuellen(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      // WM_CTLCOLOR comes when a control is about to be drawn, which is used here to align the
      // paired lists. FALSE keeps the default colours.
      ddAusrichten(dlg, lParam, kGruppen);
      ddAusrichten(dlg, lParam, kMultiGruppen, true);
      return FALSE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 3323);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 3323)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 3301:
    case 3302:
      if (notiz == LBN_SELCHANGE) {
        const int z = ddAuswahl(dlg, id);
        if (z >= 0) auswahl(dlg, z);
      }
      return TRUE;
    case 3311:
    case 3312:
    case 3318:
    case 3319:
      if (notiz == LBN_SELCHANGE) {
        const bool unter = id == 3311 || id == 3312;
        const int von = id, nach = id == 3311 ? 3312 : id == 3312 ? 3311 : id == 3318 ? 3319 : 3318;
        const int n = ddZeilen(dlg, von);
        // Copies the whole selection, since one action can change several rows. LB_SETSEL sends no
        // LBN_SELCHANGE, so the partner list does not answer back.
        for (int i = 0; i < n; ++i) setzeMulti(dlg, nach, i, istGewaehlt(dlg, von, i));
        if (unter)
          spiegeln(dlg, 3311, 3312, 3310, 3313);
        else
          spiegeln(dlg, 3318, 3319, 3320, 3321);
      }
      return TRUE;
    case 3306:
      if (ddZugang(dlg)) fnSichern(dlg);
      return TRUE;
    case 3307:
      if (ddZugang(dlg)) fnLoeschen(dlg);
      return TRUE;
    case 3314:
      if (ddZugang(dlg)) fhSichern(dlg);
      return TRUE;
    case 2609:
      faDatenblaetterDrucken(dlg);
      return TRUE;
    case 3322:
      ddHilfe(dlg, "Frucht Namen");
      return TRUE;
    default:
      return FALSE;
  }
}
