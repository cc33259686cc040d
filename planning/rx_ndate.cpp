// The entry of the nitrogen target and its dialog 3600.
#include "planning/rx_ndate.h"

#include "db/qv_db.h"
#include "planning/res/res_planung.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The dialog's own state: the crops it offers, the full size, the
// suspension of the change handling while the code writes values.
struct ndateZustand {
  // Holds the crops filled into combo 3670 by mengeMoeglicheNSoll. nd is a static object and
  // outlives the dialog, so the list is emptied before it is filled again.
  keyListTyp faListN{};
  // Taken in initNdateDlg before the first shrink; groesse uses its width and height, not its
  // position.
  RECT voll{};
  // Consulted for the EN_CHANGE messages of the four input fields. Combo selections need no such
  // guard, because setting one by message sends no CBN_SELCHANGE.
  bool ruhe = false;
};
ndateZustand nd;

// Returns at most 255 characters; longer text is cut by the buffer.
std::string text(HWND dlg, int id) {
  char t[256] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  return t;
}

// SetDlgItemText raises EN_CHANGE before it returns, so without the flag a value written by the
// code would start another computation from inside the current one.
void setzen(HWND dlg, int id, const std::string& t) {
  const bool vorher = nd.ruhe;
  // The former state is put back rather than false: initNdateDlg holds the flag over its whole
  // run, and the first setzen inside it must not lift that.
  nd.ruhe = true;
  SetDlgItemText(dlg, id, t.c_str());
  nd.ruhe = vorher;
}

// The number fields of the dialog, each held in a 16-bit field.
struct zahlFeldTyp {
  int id;
  // With its article, since feldGeprueft sets it into the sentence "Bitte geben Sie ... ein".
  const char* name;
};
// The order decides which field alleFelderGeprueft complains about first.
const zahlFeldTyp kZahlFelder[] = {{3667, "den Ertrag"},
                                   {3668, "den N-MIN-Wert"},
                                   {3669, "den zusätzlichen Zuschlag der 1. Gabe"},
                                   {3674, "den zusätzlichen Zuschlag der 2. Gabe"},
                                   {3639, "die Düngung"}};

// Decimals are accepted and cut towards zero: 12.7 gives 12 and -12.7 gives -12. The bounds passed
// are those of the 16-bit target, so the cast does not overflow. On failure *v keeps its former
// value, which ndateBeenden relies on when it ignores the result.
bool ganzzahl(const std::string& t, std::int16_t* v) {
  double d = 0;
  if (zahlPruefen(t, -32768, 32767, &d) != zahlPruefungTyp::gut) return false;
  *v = static_cast<std::int16_t>(std::trunc(d));
  return true;
}

// A box naming the field when its text is not a number that it holds.
bool feldGeprueft(HWND dlg, int id) {
  std::int16_t v = 0;
  if (ganzzahl(text(dlg, id), &v)) return true;
  for (const zahlFeldTyp& f : kZahlFelder) {
    if (f.id != id) continue;
    const std::string t = "Bitte geben Sie " + std::string(f.name) +
                          " als ganze Zahl von -32768 bis 32767 ein.";
    MessageBox(dlg, t.c_str(), "Stickstoff", MB_OK | MB_ICONEXCLAMATION);
  }
  // The focus moves after the box is closed, so that the user lands in the field to be corrected.
  SetFocus(GetDlgItem(dlg, id));
  return false;
}

// Stops at the first bad field, so one box appears per attempt.
bool alleFelderGeprueft(HWND dlg) {
  for (const zahlFeldTyp& f : kZahlFelder)
    if (!feldGeprueft(dlg, f.id)) return false;
  return true;
}

std::string zahlText(double v, int stellen) {
  char t[64] = {};
  DoubleToText(v, t, stellen, sizeof t);
  return t;
}

// Two decimals, empty for 0.
std::string expertText(double v) { return v == 0 ? std::string() : zahlText(v, 2); }

// Without a selection CB_GETCURSEL returns -1, and the result is an empty string.
std::string comboText(HWND dlg, int id) {
  const LRESULT i = SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0);
  if (i < 0) return {};
  return listenZeile(dlg, id, CB_GETLBTEXT, static_cast<int>(i));
}

// The search starts before the first row and ignores case. If the text is not found, the index is
// -1, and CB_SETCURSEL with -1 clears the selection instead of keeping the old one.
void comboWaehlen(HWND dlg, int id, const std::string& t) {
  const LRESULT i = SendDlgItemMessage(dlg, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(t.c_str()));
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

// Works through the shared fnRecord, whose former contents are lost. A key that is not found gives
// an empty name, which callers test before they add a row.
std::string nameVon(HWND w, const char* key, fTyp* f1) {
  std::memset(&fnRecord, 0, sizeof fnRecord);
  textInFeld(fnRecord.faKey, key);
  if (fnSuchenKey(w, f1) != 0) return {};
  return feldText(fnRecord.faName);
}

// The reverse of nameVon, over the same shared record; an unknown name gives an empty key.
std::string keyVon(HWND w, const std::string& name, fTyp* f1) {
  std::memset(&fnRecord, 0, sizeof fnRecord);
  textInFeld(fnRecord.faName, name);
  if (fnSuchenName(w, f1) != 0) return {};
  return feldText(fnRecord.faKey);
}

// Every crop key of a file (key order), closed downwards.
void alleKeys(HWND w, LPBTR f, std::uint16_t laenge, keyListTyp& liste, fTyp* f1,
              const char* methode) {
  std::vector<char> satz(laenge);
  // Btrieve writes the key of the record just read into this buffer, and B_GET_NEXT goes on from
  // the position of the last call, so the same buffer has to serve the whole loop.
  char schluessel[256] = {};
  std::int16_t st = btrvAufruf(B_GET_FIRST, f, satz.data(), laenge, schluessel, 0);
  while (st == ST_OK) {
    char key[12] = {};
    // The key is taken from the first 11 bytes of the record, so laenge must be at least 11. The
    // twelfth byte stays zero and ends the string.
    std::memcpy(key, satz.data(), 11);
    einfuegenInKeyList(w, liste.data(), key, KEYLIST_LEN);
    st = btrvAufruf(B_GET_NEXT, f, satz.data(), laenge, schluessel, 0);
  }
  // The end of the file and an empty file are the normal ways out of the loop; another status is
  // reported, and the keys collected so far are still used.
  if (st != ST_EOF && st != ST_NOT_FOUND) btrvMelden(w, st, "RX_NDATE", f, methode);
  untergeordneteInKeyList(w, liste.data(), KEYLIST_LEN, f1);
}

// The crops that have both an N target and an N accounting.
void mengeMoeglicheNSoll(HWND dlg, fTyp* f1) {
  // Both lists are closed downwards before they are intersected, so a crop counts even when one
  // file names just its group. If the first file holds group G and the second its member M, the
  // lists are {G, M} and {M}, and M is offered.
  keyListTyp a{}, b{};
  alleKeys(dlg, f1->nsoF, sizeof(nsoRecordTyp), a, f1, "mengeMoeglicheNSoll 1");
  alleKeys(dlg, f1->nbeF, sizeof(nbeRecordTyp), b, f1, "mengeMoeglicheNSoll 2");
  nd.faListN = keyListTyp{};
  schnittmengeKeyLists(dlg, nd.faListN.data(), a.data(), b.data(), KEYLIST_LEN);
  fuellenNamenDerKeyList(dlg, nd.faListN.data(), 3670, CB_ADDSTRING, CB_RESETCONTENT,
                         KEYLIST_LEN, f1);
}

// The previous crops of the crop's NZUVF records, each name once.
void ndateVfComboFuellen(HWND dlg, fTyp* f1) {
  // The selection is remembered by its text, since the reset below drops it and row numbers change
  // with the crop.
  const std::string behalten = comboText(dlg, 3637);
  SendDlgItemMessage(dlg, 3637, CB_RESETCONTENT, 0, 0);
  // A row of one blank stands for "no previous crop"; ndateGeaendert recognises it by exactly this
  // text.
  SendDlgItemMessage(dlg, 3637, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" "));
  // A copy, because the list is widened by the superordinate groups for this search, while the
  // inputs must keep the crop alone.
  keyListTyp fa = planung.nIn.keyListFa;
  uebergeordneteInKeyList(dlg, fa.data(), KEYLIST_LEN, f1);
  // The list ends at its first empty key or at KEYLIST_LEN.
  for (int i = 0; i < KEYLIST_LEN && fa[i].key[0] != '\0'; ++i) {
    nzvRecordTyp z{};
    std::memcpy(z.nzvFaKey, fa[i].key, sizeof z.nzvFaKey);
    char schluessel[256] = {};
    std::memcpy(schluessel, z.nzvFaKey, sizeof z.nzvFaKey);
    LPBTR f = f1->nzvF;
    if (f == nullptr) break;
    // Index 1 is searched with the crop's key at the front of the zeroed buffer. The loop then
    // reads on in this index until the crop key changes, which yields the crop's further records.
    std::int16_t st = btrvAufruf(B_GET_EQUAL, f, &z, sizeof z, schluessel, 1);
    while (st == 0 && std::strncmp(z.nzvFaKey, fa[i].key, sizeof z.nzvFaKey) == 0) {
      const std::string n = nameVon(dlg, z.nzvVfFaKey, f1);
      // Different keys can lead to the same name, so the combo itself is asked before a row is
      // added.
      if (!n.empty() &&
          SendDlgItemMessage(dlg, 3637, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(n.c_str())) < 0)
        SendDlgItemMessage(dlg, 3637, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
      st = btrvAufruf(B_GET_NEXT, f, &z, sizeof z, schluessel, 1);
    }
    if (st != ST_OK && st != ST_NOT_FOUND && st != ST_EOF) {
      btrvMelden(dlg, st, "RX_NDATE", f, "ndateVfComboFuellen");
      break;
    }
  }
  // If the new crop has no such previous crop, this leaves the combo without a selection.
  comboWaehlen(dlg, 3637, behalten);
}

// The dialog in the middle of its owner (never above the screen's top).
void mittigAufBesitzer(HWND dlg) {
  // With an owner from 100 to 900 and a dialog 400 wide, left becomes (100 + 900 - 400) / 2 = 300.
  // With an owner from 0 to 200 it would be -100 and is raised to 0.
  RECT o{}, d{};
  const HWND owner = GetParent(dlg);
  if (owner == 0 || !GetWindowRect(owner, &o) || !GetWindowRect(dlg, &d)) return;
  const int b = d.right - d.left, h = d.bottom - d.top;
  MoveWindow(dlg, std::max(0, static_cast<int>((o.left + o.right - b) / 2)),
             std::max(0, static_cast<int>((o.top + o.bottom - h) / 2)), b, h, TRUE);
}

void groesse(HWND dlg, bool klein) {
  // Both sizes come from the stored full size, not from the current one, so switching back and
  // forth does not shrink the window step by step. A full size of 1000 by 500 gives a small one of
  // 560 by 342.
  const RECT& r = nd.voll;
  const int b = r.right - r.left, h = r.bottom - r.top;
  RECT jetzt{};
  GetWindowRect(dlg, &jetzt);
  if (klein)
    MoveWindow(dlg, jetzt.left, jetzt.top, static_cast<int>(b * 0.56), static_cast<int>(h * 0.685),
               TRUE);
  else
    MoveWindow(dlg, jetzt.left, jetzt.top, b, h, TRUE);
  // Small or with the expert panel, it stays in the middle of its owner.
  mittigAufBesitzer(dlg);
}

// The inputs of the radio buttons and check boxes.
void knoepfeLesen(HWND dlg) {
  // The codes are 0 and 1 for the two special cases and -1 for neither. The remaining button of a
  // group (3614, 3605, 3699) is not asked: it is what -1 means.
  nEingabeTyp& n = planung.nIn;
  n.nrBestand = IsDlgButtonChecked(dlg, 3613) ? 0 : IsDlgButtonChecked(dlg, 3615) ? 1 : -1;
  n.direktsaat = IsDlgButtonChecked(dlg, 3633) ? 1 : 0;
  n.zfTypI = IsDlgButtonChecked(dlg, 3634) ? 0 : IsDlgButtonChecked(dlg, 3635) ? 1 : -1;
  n.nrBodTyp = IsDlgButtonChecked(dlg, 3696) ? 0 : IsDlgButtonChecked(dlg, 3671) ? 1 : -1;
  n.blattBerg = IsDlgButtonChecked(dlg, 3602) ? 1 : 0;
}

void anzeigen(HWND dlg) {
  // Shows planung.nErg without computing. In the arrays that have a pair of fields below, index 0
  // belongs to the first dose and index 1 to the second.
  const nErgebnisTyp& r = planung.nErg;
  setzen(dlg, 3640, std::to_string(r.g1Teil[0]));
  setzen(dlg, 3641, std::to_string(r.g1Teil[1]));
  setzen(dlg, 3642, std::to_string(r.g2));
  setzen(dlg, 3647, std::to_string(r.g3));
  // The expert fields are not kept up to date while the panel is hidden, which is why switching it
  // on computes again.
  if (planung.erwAnzeige == 0) return;
  // r.zeile selects the row of the accounting table whose factors are shown, so it has to be set
  // by the computation before this point.
  const nbeAufteilungTyp& a = r.nbe.nbeBoden[0].nbeAufteilung[r.zeile];
  auto zeig = [dlg](int id, double v) { setzen(dlg, id, expertText(v)); };
  zeig(3622, r.zuschlag[0]);
  zeig(3621, r.zusErtrag[0]);
  zeig(3619, r.zusBestand[0]);
  zeig(3618, r.zusZf[0]);
  zeig(3617, r.zusDirektSaat[0]);
  zeig(3623, r.zusBoden[0]);
  zeig(3620, r.zusVf[0]);
  zeig(3616, r.zusWd[0]);
  zeig(3630, r.zuschlag[1]);
  zeig(3629, r.zusErtrag[1]);
  zeig(3627, r.zusBestand[1]);
  zeig(3626, r.zusZf[1]);
  zeig(3625, r.zusDirektSaat[1]);
  zeig(3631, r.zusBoden[1]);
  zeig(3628, r.zusVf[1]);
  zeig(3624, r.zusWd[1]);
  // The computed supplement plus the one typed by the user: 20 and 5 show as 25.
  zeig(3643, r.zuschlag[0] + planung.nIn.zusZuschlag[0]);
  zeig(3644, planung.nIn.nmin);
  zeig(3645, r.soll[0]);
  zeig(3646, r.b[0]);
  zeig(3651, r.zuschlag[1] + planung.nIn.zusZuschlag[1]);
  zeig(3653, r.soll[1]);
  zeig(3654, r.b[1]);
  zeig(3658, r.g1);
  zeig(3655, a.nbeG1FMax);
  zeig(3652, r.maximum[0]);
  zeig(3650, a.nbeG1FMin);
  zeig(3649, r.minimum[0]);
  zeig(3648, a.nbeG1FB1);
  zeig(3659, r.b[0]);
  zeig(3661, a.nbeG1Zuschlag);
  // Some results fill several fields, because each derivation on the panel lists its own operands:
  // r.b[0] also stands in 3646 and 3685.
  zeig(3684, r.g2);
  zeig(3683, r.b[1]);
  zeig(3682, a.nbeG2FMax);
  zeig(3681, r.maximum[0]);
  zeig(3680, a.nbeG2FMin);
  zeig(3679, r.minimum[0]);
  zeig(3678, a.nbeG2FB1);
  zeig(3685, r.b[0]);
  zeig(3662, a.nbeG2Zuschlag);
  zeig(3695, r.g1);
  zeig(3694, a.nbeG1FTeilgabe1);
  zeig(3693, r.g1Teil[0]);
  zeig(3692, r.g1Teil[1]);
}

void ndateBerechnen(HWND dlg) {
  // Replaces the whole result from the current inputs, so nothing of an earlier computation
  // survives in it. The files have to be open, which aufrufRX_NDATE ensures for the life of the
  // dialog.
  planung.nErg = nSollBerechnen(planung.nIn, nQuellenAusDateien(dlg, planung.f1));
  anzeigen(dlg);
}

// The crop's standard yield, its own or its nearest group's.
std::int16_t standardErtrag(HWND dlg, const std::string& key, fTyp* f1) {
  // Uses the shared faRecord and overwrites it. The yield is 0 when neither the crop nor a group
  // above it is found.
  std::memset(&faRecord, 0, sizeof faRecord);
  textInFeld(faRecord.faKey, key);
  if (faOderUebergSuchen(dlg, f1) != 0) return 0;
  return faRecord.faErtrag;
}

// Scales the text of a field for the step buttons. It writes through setzen and so triggers no
// recomputation; the caller must call ndateGeaendert when this returns true.
bool ndateChangeEditControl(HWND dlg, int id, double faktor) {
  if (!feldGeprueft(dlg, id)) return false;
  const double alt = zahlAusText(text(dlg, id));
  double neu = alt * faktor;
  // Zero cannot be scaled, so a step of 1.1 goes to 10 and one of 0.9 to -10.
  if (alt == 0) neu = faktor > 1 ? 10 : -10;
  // The decimals stay visible for the next step, while the inputs take the whole part: 55 becomes
  // 60.5 and is computed as 60, and the next press gives 66.55, computed as 66.
  setzen(dlg, id, zahlText(neu, 2));
  return true;
}

// First takes over what belongs to the changed control, then reads the four number fields again
// whatever the control was, and computes last.
void ndateGeaendert(HWND dlg, int id) {
  planungKontextTyp& k = planung;
  nEingabeTyp& n = k.nIn;
  fTyp* f1 = k.f1;
  switch (id) {
    case 3670: {
      // The choice replaces the list; without emptying it the former crop would stay in it.
      keyListLeeren(n.keyListFa.data(), KEYLIST_LEN);
      const std::string key = keyVon(dlg, comboText(dlg, 3670), f1);
      einfuegenInKeyList(dlg, n.keyListFa.data(), key.c_str(), KEYLIST_LEN);
      // Reads keyListFa, so it has to come after the new crop has been entered there.
      ndateVfComboFuellen(dlg, f1);
      n.ertrag = standardErtrag(dlg, key, f1);
      // The field must be written too: its text is read back into n.ertrag below, and an old text
      // would undo the standard yield. A yield typed for the former crop is lost here.
      setzen(dlg, 3667, std::to_string(n.ertrag));
      break;
    }
    case 3637: {
      keyListLeeren(n.keyListVf.data(), KEYLIST_LEN);
      const std::string name = comboText(dlg, 3637);
      // No selection and the blank row both leave the list empty.
      if (!name.empty() && name != " ") {
        const std::string key = keyVon(dlg, name, f1);
        einfuegenInKeyList(dlg, n.keyListVf.data(), key.c_str(), KEYLIST_LEN);
      }
      break;
    }
    // These are the number fields and their step buttons. Their effect is already in the field
    // texts, which are read below.
    case 3667: case 3672: case 3673:
    case 3668: case 3697: case 3698:
    case 3669: case 3607: case 3609: case 3608:
    case 3674: case 3611: case 3612: case 3610: break;
    default: knoepfeLesen(dlg); break;
  }
  // A field that is not a number computes nothing: the doses stay empty.
  if (!ganzzahl(text(dlg, 3667), &n.ertrag) || !ganzzahl(text(dlg, 3668), &n.nmin) ||
      !ganzzahl(text(dlg, 3669), &n.zusZuschlag[0]) ||
      !ganzzahl(text(dlg, 3674), &n.zusZuschlag[1])) {
    // Blanks just the display; planung.nErg still holds the last computed result.
    for (int i : {3640, 3641, 3642, 3647}) setzen(dlg, i, "");
    return;
  }
  ndateBerechnen(dlg);
}

void initNdateDlg(HWND dlg) {
  planungKontextTyp& k = planung;
  nEingabeTyp& n = k.nIn;
  fTyp* f1 = k.f1;
  // Held until the end, so that the many values written below cause no computation on half-filled
  // inputs.
  nd.ruhe = true;
  // Has to precede groesse, which changes the window and calculates from this rectangle.
  GetWindowRect(dlg, &nd.voll);
  groesse(dlg, true);
  // A code other than 0 or 1 falls to the third button, matching the -1 that knoepfeLesen writes.
  const int boden = n.nrBodTyp == 0 ? 3696 : n.nrBodTyp == 1 ? 3671 : 3699;
  for (int i : {3699, 3696, 3671}) CheckDlgButton(dlg, i, i == boden ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, n.direktsaat == 1 ? 3633 : 3632, BST_CHECKED);
  setzen(dlg, 3668, std::to_string(n.nmin));
  CheckDlgButton(dlg, n.nrBestand == 0 ? 3613 : n.nrBestand == 1 ? 3615 : 3614, BST_CHECKED);
  mengeMoeglicheNSoll(dlg, f1);
  fuellenBaKey(dlg, 3636, CB_ADDSTRING, CB_RESETCONTENT, f1);
  // Clears the amounts and also the number of the dose taken over in an earlier run, on which
  // ndateBeenden bases the name.
  std::memset(k.nEmpfehlung, 0, sizeof k.nEmpfehlung);
  // The crop of the inputs, also when it is not among the crops offered.
  if (n.keyListFa[0].key[0] != '\0') {
    const std::string name = nameVon(dlg, n.keyListFa[0].key, f1);
    if (!name.empty() &&
        SendDlgItemMessage(dlg, 3670, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(name.c_str())) < 0)
      SendDlgItemMessage(dlg, 3670, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    comboWaehlen(dlg, 3670, name);
  }
  // Comes before the previous crop is selected, since it empties and refills that combo.
  ndateVfComboFuellen(dlg, f1);
  CheckDlgButton(dlg, 3602, n.blattBerg != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, n.zfTypI == 0 ? 3634 : n.zfTypI == 1 ? 3635 : 3605, BST_CHECKED);
  if (n.keyListVf[0].key[0] != '\0') {
    const std::string name = nameVon(dlg, n.keyListVf[0].key, f1);
    if (!name.empty() &&
        SendDlgItemMessage(dlg, 3637, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(name.c_str())) < 0)
      SendDlgItemMessage(dlg, 3637, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    comboWaehlen(dlg, 3637, name);
  } else {
    comboWaehlen(dlg, 3637, " ");
  }
  comboWaehlen(dlg, 3636, feldText(k.dpl.baKey));
  setzen(dlg, 3667, std::to_string(n.ertrag));
  setzen(dlg, 3669, n.zusZuschlag[0] != 0 ? std::to_string(n.zusZuschlag[0]) : "");
  setzen(dlg, 3674, n.zusZuschlag[1] != 0 ? std::to_string(n.zusZuschlag[1]) : "");
  for (int id : {3660, 3663, 3665, 3664}) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  for (const dplWdTyp& w : n.wd) {
    // Manures without a positive amount get no row.
    if (!(w.wdMenge > 0)) continue;
    const std::string zeile[4] = {feldText(w.wdKey), zahlText(std::trunc(w.wdMenge), 0),
                                  zahlText(w.wdTs, 1), feldText(w.wdMon)};
    const int ids[4] = {3660, 3663, 3665, 3664};
    // The four list boxes act as the columns of one table, so a manure must be added to them
    // together to keep the rows level.
    for (int c = 0; c < 4; ++c)
      SendDlgItemMessage(dlg, ids[c], LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zeile[c].c_str()));
  }
  CheckDlgButton(dlg, 3656, k.erwAnzeige != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (k.erwAnzeige != 0) groesse(dlg, false);
  ndateBerechnen(dlg);
  nd.ruhe = false;
}

// nr runs from 1 to 4. Only the text and the number are taken here; the name follows in
// ndateBeenden, which also reads 3639 again.
void ndateUebernehmen(HWND dlg, int nr) {
  const int quelle[4] = {3640, 3641, 3642, 3647};
  setzen(dlg, 3639, text(dlg, quelle[nr - 1]));
  planung.nEmpfehlung[0].nr = static_cast<std::int16_t>(nr);
}

// False, after a box, while a number field holds no number.
bool ndateBeenden(HWND dlg) {
  if (!alleFelderGeprueft(dlg)) return false;
  planungKontextTyp& k = planung;
  // Row 0 is the recommendation itself, and rows 1 to 4 are the computed doses in the order of the
  // four dose fields.
  const int ids[5] = {3639, 3640, 3641, 3642, 3647};
  for (int i = 0; i < 5; ++i) ganzzahl(text(dlg, ids[i]), &k.nEmpfehlung[i].wert);
  // Has to run before row 0 is named, because that name is copied from one of these rows.
  for (int i = 0; i < 4; ++i) textInFeld(k.nEmpfehlung[i + 1].name, k.nErg.bez[i]);
  // Stays 0 when no dose was taken over; the recommendation then has an amount without a name.
  const int nr = k.nEmpfehlung[0].nr;
  if (nr >= 1 && nr <= 4)
    feldInFeld(k.nEmpfehlung[0].name, k.nEmpfehlung[nr].name, sizeof k.nEmpfehlung[0].name);
  else
    std::memset(k.nEmpfehlung[0].name, 0, sizeof k.nEmpfehlung[0].name);
  const nEingabeTyp& n = k.nIn;
  // The codes become the wording kept in the planning state. -1 gives an empty text for the catch
  // crop, "normaler Bestand" and "Mineralboden".
  textInFeld(k.zfTyp, n.zfTypI == 0   ? "Leguminosen als Zwischenfrucht"
                      : n.zfTypI == 1 ? "Nichtleguminosen als Zwischenfrucht"
                                      : "");
  textInFeld(k.bestand, n.nrBestand == 0   ? "schwacher Bestand"
                        : n.nrBestand == 1 ? "starker Bestand"
                                           : "normaler Bestand");
  textInFeld(k.saat, n.direktsaat == 1 ? "Direktsaat" : "");
  textInFeld(k.bodTyp, n.nrBodTyp == 0   ? "humoser Boden"
                       : n.nrBodTyp == 1 ? "anmooriger Boden"
                                         : "Mineralboden");
  ganzzahl(text(dlg, 3668), &k.nIn.nmin);
  // Set last, so that a refused closing does not mark the recommendation as present.
  k.nEmpfehlungDa = true;
  return true;
}

// The ids from erste to letzte must be consecutive buttons of one group. id may lie outside them:
// with 0, as used for 3605, no such control is checked and the range stays empty.
void radio(HWND dlg, int erste, int letzte, int id) {
  for (int i = erste; i <= letzte; ++i) CheckDlgButton(dlg, i, BST_UNCHECKED);
  CheckDlgButton(dlg, id, BST_CHECKED);
}

}  // namespace

// Works on the state passed in, not on planung, and expects the files of f1 to be open already.
void ndateBerechnenOhneDialog(HWND w, planungKontextTyp& k, fTyp* f1) {
  k.nErg = nSollBerechnen(k.nIn, nQuellenAusDateien(w, f1));
  nEmpfehlungOhneDialog(k.nErg, k.nEmpfehlung);
  k.nEmpfehlungDa = true;
}

BOOL RX_NDATEMsgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      initNdateDlg(dlg);
      return TRUE;
    case WM_CLOSE:
      // While a number field is invalid, ndateBeenden returns false and the dialog stays open.
      // Closing and cancelling take over the entries just as OK does; the return value alone
      // differs.
      if (ndateBeenden(dlg)) EndDialog(dlg, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = static_cast<int>(LOWORD(wParam));
      // The 16-bit message layout: the notification code is in the high word of lParam, not of
      // wParam.
      const UINT code = HIWORD(lParam);
      switch (id) {
        case 3667: case 3668: case 3669: case 3674:
          if (code == EN_CHANGE && !nd.ruhe) ndateGeaendert(dlg, id);
          return TRUE;
        case 3670: case 3637: case 3636:
          if (code == CBN_SELCHANGE) ndateGeaendert(dlg, id);
          return TRUE;
        case 3672: case 3697: case 3609: case 3612:
          if (ndateChangeEditControl(dlg, id == 3672 ? 3667 : id == 3697 ? 3668 : id == 3609 ? 3669 : 3674, 1.1))
            ndateGeaendert(dlg, id);
          return TRUE;
        case 3673: case 3698: case 3608: case 3610:
          if (ndateChangeEditControl(dlg, id == 3673 ? 3667 : id == 3698 ? 3668 : id == 3608 ? 3669 : 3674, 0.9))
            ndateGeaendert(dlg, id);
          return TRUE;
        case 3607: case 3611:
          if (ndateChangeEditControl(dlg, id == 3607 ? 3669 : 3674, 0.0)) ndateGeaendert(dlg, id);
          return TRUE;
        // The buttons are set first, because ndateGeaendert reads their state through
        // knoepfeLesen.
        case 3613: case 3614: case 3615: radio(dlg, 3613, 3615, id); ndateGeaendert(dlg, id); return TRUE;
        case 3632: case 3633: radio(dlg, 3632, 3633, id); ndateGeaendert(dlg, id); return TRUE;
        case 3634: case 3635: radio(dlg, 3634, 3635, id); CheckDlgButton(dlg, 3605, BST_UNCHECKED); ndateGeaendert(dlg, id); return TRUE;
        // 3605 belongs to the group of 3634 and 3635 but lies apart from them, so it is switched
        // separately.
        case 3605: radio(dlg, 3634, 3635, 0); CheckDlgButton(dlg, 3605, BST_CHECKED); ndateGeaendert(dlg, id); return TRUE;
        case 3699: case 3696: case 3671:
          // These three ids are not consecutive; a range from 3671 to 3699 would also hit
          // unrelated controls.
          for (int i : {3699, 3696, 3671}) CheckDlgButton(dlg, i, i == id ? BST_CHECKED : BST_UNCHECKED);
          ndateGeaendert(dlg, id);
          return TRUE;
        case 3602: ndateGeaendert(dlg, id); return TRUE;
        case 3660: case 3663: case 3665: case 3664:
          if (code == LBN_SELCHANGE) {
            // Carries the selection over to the other columns. Setting it by message sends no
            // LBN_SELCHANGE, so this does not call itself again.
            const LRESULT row = SendDlgItemMessage(dlg, id, LB_GETCURSEL, 0, 0);
            for (int l : {3660, 3663, 3665, 3664})
              SendDlgItemMessage(dlg, l, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            if (row >= 0 && row < DPL_WD_MAX) {
              const bool vor = planung.nErg.nzwHilf[row].vorPn == 1;
              CheckDlgButton(dlg, 3604, vor ? BST_CHECKED : BST_UNCHECKED);
              CheckDlgButton(dlg, 3603, vor ? BST_UNCHECKED : BST_CHECKED);
            }
          }
          return TRUE;
        case 3656:
          planung.erwAnzeige = IsDlgButtonChecked(dlg, 3656) ? 1 : 0;
          groesse(dlg, planung.erwAnzeige == 0);
          // Fills the expert fields, which anzeigen skipped while the panel was hidden.
          if (planung.erwAnzeige != 0) ndateBerechnen(dlg);
          return TRUE;
        // Turns the button ids 3687 to 3690 into the dose numbers 1 to 4.
        case 3687: case 3688: case 3689: case 3690: ndateUebernehmen(dlg, id - 3686); return TRUE;
        case 3691:
          WinHelp(dlg, planung.hilfeDatei.c_str(), HELP_KEY,
                  reinterpret_cast<std::uintptr_t>("Stickstoffplanung"));
          return TRUE;
        case 3677: return TRUE;
        case IDCANCEL:
          if (ndateBeenden(dlg)) EndDialog(dlg, 0);
          return TRUE;
        case 3686:
        case IDOK:
          if (ndateBeenden(dlg)) EndDialog(dlg, 1);
          return TRUE;
        default: return FALSE;
      }
    }
    default: return FALSE;
  }
}

void aufrufRX_NDATE(HWND owner) {
  planungKontextTyp& k = planung;
  fTyp* f1 = k.f1;
  if (f1 == nullptr) return;
  // A named object, so the files stay open until the function returns; the dialog reads them at
  // every change of an input.
  planDateienOffen offen(owner, f1,
                         {QVDB_NSOLL, QVDB_RX_NZUVF, QVDB_RX_NZUSC, QVDB_RX_NBED, QVDB_RX_NWIDU,
                          QVDB_FHIER, QVDB_FNAME, QVDB_FRUCHTAR, QVDB_BODART, QVDB_WIDUE});
  if (k.anzeige != 0) {
    planungRessourcen(k.hInst);
    FARPROC p = MakeProcInstance(RX_NDATEMsgProc, k.hInst);
    DialogBox(k.hInst, MAKEINTRESOURCE(3600), owner, p);
    // The dialog is modal, so the procedure is no longer in use once DialogBox has returned.
    FreeProcInstance(p);
  } else {
    ndateBerechnenOhneDialog(owner, k, f1);
  }
}
