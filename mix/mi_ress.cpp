// The offers dialog 3700 "Angebote": stored recipes of one customer, the
// restrictions of the one chosen, deleting one, and the choice for "H&olen".
#include "mix/mi_ress.h"

#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_adr.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_re.h"
#include "mix/mi_resn.h"
#include "mix/res/res_rezept.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>

namespace {

constexpr const char* kModul = "mi_ress.c";

const int kSpalten[6] = {ID_RESS_DATUM, ID_RESS_SCHLAG, ID_RESS_HA,
                         ID_RESS_DT,    ID_RESS_DTHA,   ID_RESS_MULT};
const int kDuenger[3] = {ID_RESS_DUM, ID_RESS_DUM_ZE, ID_RESS_DUM_MEN};
const int kNaehrstoffe[3] = {ID_RESS_NA, ID_RESS_NA_ZE, ID_RESS_NA_MEN};
const int kKomponenten[3] = {ID_RESS_KOM, ID_RESS_KOM_ZE, ID_RESS_KOM_MEN};
const int* const kBloecke[RE_BLOECKE] = {kDuenger, kNaehrstoffe, kKomponenten};

// 1 while no alignment runs.
std::int16_t ausrichtenFrei = 1;

void anhaengen(HWND dlg, int id, const char* t) {
  SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

std::string zahl(float v) {
  char t[64];
  FloatToText1(t, &v, 6, 2, sizeof t);
  return t;
}

// The customer number in 3703: its selected entry (flag 1) or its text.
std::string kundenNummer(HWND dlg, int flag) {
  if (flag == 1) {
    LRESULT i = SendDlgItemMessage(dlg, ID_RESS_KDNR, CB_GETCURSEL, 0, 0);
    if (i >= 0) {
      LRESULT n = SendDlgItemMessage(dlg, ID_RESS_KDNR, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      std::string t(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
      SendDlgItemMessage(dlg, ID_RESS_KDNR, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(t.data()));
      return std::string(t.c_str()).substr(0, sizeof reRecord.reKdNr - 1);
    }
  }
  char t[sizeof reRecord.reKdNr] = {};
  GetDlgItemText(dlg, ID_RESS_KDNR, t, sizeof t);
  return t;
}

// Key 1 of the offers file: customer number and time stamp of the row
// selected in 3711. False when no row is selected.
bool schluesselDerZeile(HWND dlg, char* schluessel) {
  const LRESULT row = SendDlgItemMessage(dlg, ID_RESS_DATUM, LB_GETCURSEL, 0, 0);
  if (row < 0) return false;
  std::memset(schluessel, 0, 256);
  textInFeld(schluessel, sizeof reRecord.reKdNr, kundenNummer(dlg, 0).c_str());
  textInFeld(schluessel + sizeof reRecord.reKdNr, sizeof reRecord.reZpStr,
             zeilenText(dlg, ID_RESS_DATUM, static_cast<int>(row)).c_str());
  return true;
}

// The row's offer is not stored under the customer number typed.
void keinAngebot(HWND dlg) {
  MessageBox(dlg, "Unter dieser Kundennummer ist kein Angebot dieses Datums gespeichert.", "Angebote",
             MB_OK | MB_ICONEXCLAMATION);
}

void restriktionenLeeren(HWND dlg) {
  for (const int* b : kBloecke)
    for (int i = 0; i < 3; ++i) SendDlgItemMessage(dlg, b[i], LB_RESETCONTENT, 0, 0);
}

void ausrichten(HWND dlg, HWND liste) {
  if (ausrichtenFrei != 1) return;
  ausrichtenFrei = 0;
  initListsNeu(dlg, kSpalten, 6, liste);
  for (const int* b : kBloecke) initListsNeu(dlg, b, 3, liste);
  ausrichtenFrei = 1;
}

}  // namespace

void initRessDlg(HWND dlg) {
  char schluessel[256] = {};
  reTyp satz{};
  std::int16_t st = btrvAufruf(B_GET_FIRST, reF, &satz, sizeof satz, schluessel, 0);
  while (st == 0) {
    char nummer[256] = {};
    textInFeld(nummer, sizeof satz.reKdNr, feldText(satz.reKdNr).c_str());
    std::int16_t ad = btrvAufruf(B_GET_EQUAL, adF, &adRecord, sizeof adRecord, nummer, 1);
    if (ad == 0) {
      einfuegenAdresse(dlg, ID_RESS_NAME, ID_RESS_KDNR);
    } else {
      btrvMelden(dlg, ad, kModul, adF, ("initRessDlg\n\nKundennummer " + feldText(satz.reKdNr) +
                 " ist zwar in der Angebotsdatei,\n nicht jedoch in der Adressdatei vorhanden.").c_str());
    }
    // Each customer once: on to the first record of the next number.
    std::memset(schluessel, 0, sizeof schluessel);
    std::memcpy(schluessel, satz.reKdNr, sizeof satz.reKdNr);
    st = btrvAufruf(B_GET_GREATER, reF, &satz, sizeof satz, schluessel, 0);
  }
  if (st != 9) btrvMelden(dlg, st, kModul, reF, "initRessDlg");
}

void fuellenRezepte(HWND dlg, int flag) {
  for (int id : kSpalten) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  restriktionenLeeren(dlg);
  const std::string nummer = kundenNummer(dlg, flag);
  char schluessel[256] = {};
  textInFeld(schluessel, sizeof reRecord.reKdNr, nummer.c_str());
  reTyp satz{};
  std::int16_t st = btrvAufruf(B_GET_EQUAL, reF, &satz, sizeof satz, schluessel, 0);
  while (st == 0 && feldText(satz.reKdNr) == nummer) {
    anhaengen(dlg, ID_RESS_DATUM, feldText(satz.reZpStr).c_str());
    anhaengen(dlg, ID_RESS_SCHLAG, feldText(satz.reSName).c_str());
    anhaengen(dlg, ID_RESS_HA, zahl(satz.reHa).c_str());
    anhaengen(dlg, ID_RESS_MULT, zahl(satz.reMult).c_str());
    anhaengen(dlg, ID_RESS_DT, zahl(satz.reDt).c_str());
    anhaengen(dlg, ID_RESS_DTHA, zahl(satz.reDtHa).c_str());
    st = btrvAufruf(B_GET_NEXT, reF, &satz, sizeof satz, schluessel, 0);
  }
  if (st != 0 && st != 4 && st != 9) btrvMelden(dlg, st, kModul, reF, "fuellenRezepte");
}

void auswahlRess(HWND dlg) {
  restriktionenLeeren(dlg);
  char schluessel[256];
  if (!schluesselDerZeile(dlg, schluessel)) return;
  reTyp satz{};
  std::int16_t st = btrvAufruf(B_GET_EQUAL, reF, &satz, sizeof satz, schluessel, 1);
  if (st == 4) return keinAngebot(dlg);
  if (st != 0) {
    btrvMelden(dlg, st, kModul, reF, "auswahlRess");
    return;
  }
  for (int b = 0; b < RE_BLOECKE; ++b) {
    for (const reRestTyp& r : satz.reRest[b]) {
      if (r.ze == 0) continue;
      anhaengen(dlg, kBloecke[b][0], feldText(r.dum).c_str());
      anhaengen(dlg, kBloecke[b][1], r.ze == RE_MINDESTENS ? MindestensString : HoechstensString);
      anhaengen(dlg, kBloecke[b][2], zahl(r.men).c_str());
    }
  }
}

void loeschenRess(HWND dlg) {
  char schluessel[256];
  if (schluesselDerZeile(dlg, schluessel)) {
    reTyp satz{};
    std::int16_t st = btrvAufruf(B_GET_EQUAL, reF, &satz, sizeof satz, schluessel, 1);
    if (st == 4) keinAngebot(dlg);
    else if (st == 0) st = btrvAufruf(B_DELETE, reF, &satz, sizeof satz, schluessel, 1);
    if (st != 0 && st != 4) btrvMelden(dlg, st, kModul, reF, "loeschenRess");
  }
  fuellenRezepte(dlg, 0);
}

bool beendeRessDlg(HWND dlg) {
  reRecord = reTyp{};
  char schluessel[256];
  bool gewaehlt = false;
  if (schluesselDerZeile(dlg, schluessel)) {
    std::int16_t st = btrvAufruf(B_GET_EQUAL, reF, &reRecord, sizeof reRecord, schluessel, 1);
    if (st == 0) {
      gewaehlt = true;
    } else {
      if (st == 4) keinAngebot(dlg);
      else btrvMelden(dlg, st, kModul, reF, "beendeRessDlg");
      reRecord = reTyp{};
    }
  }
  EndDialog(dlg, gewaehlt ? 1 : 0);
  return gewaehlt;
}

BOOL MI_RESSMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      ausrichtenFrei = 1;
      initRessDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX) ausrichten(dlg, LOWORD(lParam));
      return FALSE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(wParam));
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_RESS_NAME:
          if (code == CBN_SELCHANGE) {
            lesenAdresseErweitertIn(dlg, ID_RESS_NAME, ID_RESS_KDNR, ID_AD_STRASSE, ID_AD_ORT);
            fuellenRezepte(dlg, 0);
          }
          return TRUE;
        case ID_RESS_KDNR:
          if (code == CBN_SELCHANGE) {
            lesenKdNrIn(dlg, ID_RESS_NAME, ID_RESS_KDNR, ID_AD_STRASSE, ID_AD_ORT);
            fuellenRezepte(dlg, 1);
          }
          return TRUE;
        case ID_RESS_DATUM: case ID_RESS_SCHLAG: case ID_RESS_HA:
        case ID_RESS_MULT: case ID_RESS_DT: case ID_RESS_DTHA:
          if (code == LBN_SELCHANGE) {
            // The row is taken from the time stamps: bring them to the row clicked.
            ausrichten(dlg, GetDlgItem(dlg, id));
            auswahlRess(dlg);
          }
          return TRUE;
        case ID_RESS_LOESCHEN: loeschenRess(dlg); return TRUE;
        case ID_RESS_ENDE: beendeRessDlg(dlg); return TRUE;
        case ID_RESS_HILFE:
          kornatHilfe(dlg, "Angebote");
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

bool aufrufMI_RESS(HWND owner) {
  rezeptRessourcen(hInst);
  reRecord = reTyp{};
  openDbRe(owner);
  const std::int16_t reSt = btrvStatus;
  openDbAd(owner);
  const std::int16_t adSt = btrvStatus;
  bool gewaehlt = false;
  if (reSt == 0 && adSt == 0) gewaehlt = aufrufDialog(owner, DLG_ANGEBOTE, MI_RESSMSGPROC) == 1;
  if (adSt == 0) closeDbAd(owner);
  if (reSt == 0) closeDbRe(owner);
  if (!gewaehlt) reRecord = reTyp{};
  return gewaehlt;
}
