// Dialog 5000 "Bodenuntersuchung Kunde": the customers of the soil
// laboratory in pages of 51, and the orders of the chosen customer; dialog
// 5100 "Bodenuntersuchung Analysen": the samples of one order.
#include "lab/bu_kd.h"

#include "db/qv_db.h"
#include "lab/bu_erg.h"
#include "lab/terrix.h"
#include "plandata/dpl_allg.h"
#include "tool/feldtext.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kModul = "BU_KD.c";
// Each group of list boxes is a table split into columns: row i of every list in a group belongs
// to the same record, since the fill loops add one entry to each list per record. The first list
// holds the text read back to find the record: farm number, sampling date or analysis number. A
// new column has to be added to both the array and its fill loop.
constexpr int kKdListen[] = {5006, 5045, 5010, 5053, 5011, 5052};
constexpr int kAuListen[] = {5036, 5035, 5044, 5047};
constexpr int kAlListen[] = {5122, 5123};
// The record stores just the first letter of the use, so the initials have to stay distinct. Here
// they are A, W, F, R, H, S, G, O and U; with two equal ones analyseAnzeigen would pick the later
// entry.
constexpr const char* kNutzung[] = {"Acker", "Wiese",   "Forst", "Reben", "Hopfen",
                                    "Spargel", "Garten", "Obst",  "Uebrige"};

// Set by each change of the farm-number edit and cleared by kundeAnzeigen. Leaving the edit loads
// the customer just when this is set, so tabbing through does not overwrite other edits that were
// typed but not yet saved.
bool kdEditGeaendert = false;
// True while the code itself writes the analysis type. The text edit and the check boxes update
// each other, and setting the edit's text sends EN_CHANGE at once, so without this lock one change
// would set off the next.
bool alyArtSperre = false;

void stopBox(HWND dlg, const char* text) { MessageBox(dlg, text, "Fehler", MB_OK | MB_ICONSTOP); }

void zeile(HWND dlg, int id, const std::string& t, bool oben) {
  // Records read backwards go in at row 0, which keeps the list in ascending key order: read as
  // 30, 20, 10 they stand as 10, 20, 30.
  SendDlgItemMessage(dlg, id, oben ? LB_INSERTSTRING : LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(t.c_str()));
}

std::string listenText(HWND dlg, int id, int zeilenNr) {
  char t[128] = {};
  // LB_GETTEXT takes no buffer size, so the length is asked first and a text that does not fit
  // gives an empty string. For a row that does not exist the length is -1, which passes the test,
  // and the zeroed buffer then gives an empty string too.
  if (SendDlgItemMessage(dlg, id, LB_GETTEXTLEN, static_cast<WPARAM>(zeilenNr), 0) >= 127) return {};
  SendDlgItemMessage(dlg, id, LB_GETTEXT, static_cast<WPARAM>(zeilenNr), reinterpret_cast<LPARAM>(t));
  return t;
}

std::string zahlText(double v, int stellen) {
  char t[40];
  std::snprintf(t, sizeof t, "%.*f", stellen, v);
  return t;
}

// A farm number: digits only and not 0.
bool bnrGueltig(const std::string& t) {
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return false;
  return t.find_first_not_of('0') != std::string::npos;
}

// The customer of the farm-number edit into buKdRecord; its status.
std::int16_t kundeLesen(HWND dlg) {
  buKdRecordTyp k{};
  textInFeld(k.buKdBnr, buText(dlg, 5022));
  char s[256] = {};
  std::memcpy(s, k.buKdBnr, sizeof k.buKdBnr);
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, buKdF, &k, sizeof k, s, 0);
  // The read goes into a local record, so after a failed lookup buKdRecord still holds the
  // customer it had before.
  if (st == 0) buKdRecord = k;
  return st;
}

// The order of the edits (farm number, sampling date) into buAuRecord.
std::int16_t auftragLesen(HWND dlg, std::uint16_t pn, buAuRecordTyp& a) {
  // The record is cleared first, so with status 4 the caller holds an empty one to fill in. A
  // successful read also makes the order the file's current record, which the later B_UPDATE or
  // B_DELETE of the callers works on.
  a = buAuRecordTyp{};
  buAuKeyBnr_PnTyp k{};
  textInFeld(k.bnr, buText(dlg, 5022));
  k.pn = pn;
  char s[256] = {};
  std::memcpy(s, &k, sizeof k);
  return btrvAufruf(B_GET_EQUAL, buAuF, &a, sizeof a, s, 1);
}

// The checks shared by saving, deleting and opening an order; the sampling
// date on success.
bool auftragPruefen(HWND dlg, std::uint16_t& pn) {
  // The customer comes first, so that no order is saved for a farm number without a customer
  // record. A status other than 0, 4 or 9 is reported as a file error. pn is written on success
  // alone; on every failure the user has been told.
  const std::int16_t st = kundeLesen(dlg);
  if (st == 4 || st == 9) {
    stopBox(dlg, "Betriebsnummer nicht vorhanden");
    return false;
  }
  if (st != 0) {
    btrvMelden(dlg, st, kModul, buKdF, "buKdAuswahlKd");
    return false;
  }
  if (!bnrGueltig(buText(dlg, 5022))) {
    stopBox(dlg, "Ungültige Betriebsnummer");
    return false;
  }
  const buDatumTyp d = buDatumAusText(buText(dlg, 5033).c_str());
  if (!d.gueltig) {
    stopBox(dlg, "Datum falsch");
    return false;
  }
  // A date can be readable and still have the number 0. That is refused here because the sampling
  // date is part of the order's key, while buKdAuSich accepts 0 for the other date, edit 5031.
  if (d.nr == 0) {
    stopBox(dlg, "Ungültiges Probenahmedatum");
    return false;
  }
  pn = d.nr;
  return true;
}

void kundeAnzeigen(HWND dlg, const buKdRecordTyp& k) {
  SetDlgItemText(dlg, 5022, feldText(k.buKdBnr).c_str());
  SetDlgItemText(dlg, 5054, feldText(k.buKdBnrPruef).c_str());
  SetDlgItemText(dlg, 5023, feldText(k.buKdName).c_str());
  SetDlgItemText(dlg, 5004, feldText(k.buKdStr).c_str());
  SetDlgItemText(dlg, 5048, feldText(k.buKdPlz).c_str());
  SetDlgItemText(dlg, 5049, feldText(k.buKdOrt).c_str());
  SetDlgItemText(dlg, 5028, std::to_string(k.buKdRing).c_str());
  SetDlgItemText(dlg, 5008, std::to_string(k.buKdRingW).c_str());
  SetDlgItemText(dlg, 5009, zahlText(k.buKdFlGes, 2).c_str());
  SetDlgItemText(dlg, 5020, zahlText(k.buKdFlA, 2).c_str());
  SetDlgItemText(dlg, 5021, zahlText(k.buKdFlGl, 2).c_str());
  // This has to stay last: setting edit 5022 above sends EN_CHANGE, which sets the flag although
  // the user typed nothing.
  kdEditGeaendert = false;
}

void comboWaehlen(HWND dlg, int id, const std::string& t) {
  // Without a match the search gives -1, and CB_SETCURSEL with -1 removes the selection.
  const LRESULT i =
      SendDlgItemMessage(dlg, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
  SendDlgItemMessage(dlg, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

std::string comboText(HWND dlg, int id) {
  // A selected row gives its list text; without a selection the typed text counts, trimmed by
  // buText. As with the list boxes, the length is checked before the copy because CB_GETLBTEXT
  // knows no limit.
  const LRESULT i = SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0);
  if (i < 0) return buText(dlg, id);
  char t[64] = {};
  if (SendDlgItemMessage(dlg, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= 63) return {};
  SendDlgItemMessage(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t));
  return t;
}

void buKdAuReset(HWND dlg) {
  SetDlgItemText(dlg, 5033, "");
  SetDlgItemText(dlg, 5031, "");
  SendDlgItemMessage(dlg, 5043, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendDlgItemMessage(dlg, 5019, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void initBuKdAuLists(HWND dlg) {
  for (int id : kAuListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  // The date part of the key stays 0, so B_GET_GE lands on the farm's earliest order, or on a
  // later farm's order when it has none. The loop condition catches both that case and the end of
  // the farm's orders.
  buAuKeyBnr_PnTyp k{};
  textInFeld(k.bnr, buText(dlg, 5022));
  // The number is taken back out of the key field, so that it is compared in the same form as the
  // stored ones, including a cut to the field's length.
  const std::string bnr = feldText(k.bnr);
  char s[256] = {};
  std::memcpy(s, &k, sizeof k);
  buAuRecordTyp a{};
  std::int16_t st = btrvAufruf(B_GET_GE, buAuF, &a, sizeof a, s, 1);
  while (st == 0 && feldText(a.buAuBnr) == bnr) {
    char ziel[16] = {}, status[40] = {};
    buZielStringFuerNr(dlg, ziel, a.buAuZiel);
    buStatusStringFuerNr(dlg, status, a.buAuState);
    zeile(dlg, 5036, buDatumText(a.buAuPn), false);
    zeile(dlg, 5035, buDatumText(a.buAuDat), false);
    zeile(dlg, 5044, ziel, false);
    zeile(dlg, 5047, status, false);
    // B_GET_NEXT goes on from the position of the previous call, so file, key number 1 and the key
    // buffer s have to stay the same throughout the loop.
    st = btrvAufruf(B_GET_NEXT, buAuF, &a, sizeof a, s, 1);
  }
  // Status 9 is the end of the file, the normal end when no later farm has orders.
  if (st != 0 && st != 9) btrvMelden(dlg, st, kModul, buAuF, "initBuKdAuLists");
}

// The customer of a farm number into the edits, then its orders.
void buKdAuswahlKd(HWND dlg, const std::string& bnr) {
  buKdRecordTyp k{};
  textInFeld(k.buKdBnr, bnr);
  char s[256] = {};
  std::memcpy(s, k.buKdBnr, sizeof k.buKdBnr);
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, buKdF, &k, sizeof k, s, 0);
  // An unknown number (status 4) is no error: the other edits are emptied and the number stays,
  // ready for a new customer to be typed in. Other failures are reported first and then show the
  // same empty form.
  if (st != 0) {
    if (st != 4) btrvMelden(dlg, st, kModul, buKdF, "buKdAuswahlKd");
    k = buKdRecordTyp{};
    textInFeld(k.buKdBnr, bnr);
  }
  // The order of the calls matters: initBuKdAuLists reads the farm number from edit 5022, which
  // kundeAnzeigen has just set.
  kundeAnzeigen(dlg, k);
  initBuKdAuLists(dlg);
  buKdAuReset(dlg);
}

void buKdAuswahlKdL(HWND dlg, int liste) {
  initListsNeu(dlg, kKdListen, 6, GetDlgItem(dlg, liste));
  // The row is read from list 5006 whichever column was clicked, so the lists have to be brought
  // into line by the call above first.
  const LRESULT i = SendDlgItemMessage(dlg, 5006, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  buKdAuswahlKd(dlg, listenText(dlg, 5006, static_cast<int>(i)));
}

void buKdAuswahlKdE(HWND dlg) {
  const std::string bnr = buText(dlg, 5022);
  // A number that is not on the page gives -1, which clears the selection in the six lists. The
  // customer is still found, because buKdAuswahlKd reads the file and not the list. LB_SETCURSEL
  // sends no LBN_SELCHANGE, so this does not start buKdAuswahlKdL.
  const LRESULT i =
      SendDlgItemMessage(dlg, 5006, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(bnr.c_str()));
  for (int id : kKdListen) SendDlgItemMessage(dlg, id, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  buKdAuswahlKd(dlg, bnr);
}

void buKdSichern(HWND dlg) {
  const std::string bnr = buText(dlg, 5022);
  if (!bnrGueltig(bnr)) return stopBox(dlg, "Ungültige Betriebsnummer");
  double ring = 0, ringW = 0, ges = 0, a = 0, gl = 0;
  // The upper limits follow the record's fields: 32767 is the largest std::int16_t for the ring
  // and 2147483647 the largest std::int32_t for the ring warden, so the casts below cannot
  // overflow. An empty edit counts as 0. Nothing is read or written before all five values have
  // passed.
  if (!buZahlLesen(dlg, 5028, "den Ring", ring, true, 0, 32767) ||
      !buZahlLesen(dlg, 5008, "den Ringwart", ringW, true, 0, 2147483647.0) ||
      !buZahlLesen(dlg, 5009, "die gesamte Fläche", ges, false, 0, 1e7) ||
      !buZahlLesen(dlg, 5020, "die Ackerfläche", a, false, 0, 1e7) ||
      !buZahlLesen(dlg, 5021, "die Grünlandfläche", gl, false, 0, 1e7))
    return;
  buKdRecordTyp k{};
  textInFeld(k.buKdBnr, bnr);
  char s[256] = {};
  std::memcpy(s, k.buKdBnr, sizeof k.buKdBnr);
  buKdRecordTyp alt{};
  // This read decides between update and insert, and for an update it also makes the old record
  // the current one that B_UPDATE replaces. Another call on buKdF in between would move that
  // position.
  std::int16_t st = btrvAufruf(B_GET_EQUAL, buKdF, &alt, sizeof alt, s, 0);
  if (st != 0 && st != 4) return btrvMelden(dlg, st, kModul, buKdF, "buKdSichern");
  const bool vorhanden = st == 0;
  textInFeld(k.buKdBnrPruef, buText(dlg, 5054));
  textInFeld(k.buKdName, buText(dlg, 5023));
  textInFeld(k.buKdStr, buText(dlg, 5004));
  textInFeld(k.buKdPlz, buText(dlg, 5048));
  textInFeld(k.buKdOrt, buText(dlg, 5049));
  k.buKdRing = static_cast<std::int16_t>(ring);
  k.buKdRingW = static_cast<std::int32_t>(ringW);
  k.buKdFlGes = static_cast<float>(ges);
  k.buKdFlA = static_cast<float>(a);
  k.buKdFlGl = static_cast<float>(gl);
  std::memcpy(s, k.buKdBnr, sizeof k.buKdBnr);
  st = btrvAufruf(vorhanden ? B_UPDATE : B_INSERT, buKdF, &k, sizeof k, s, 0);
  if (st != 0) return btrvMelden(dlg, st, kModul, buKdF, "buKdSichern");
  buKdRecord = k;
  // The page now starts at the saved number, so a new customer is visible at once. The edits are
  // then filled from the record and show what was stored, for instance texts cut to their field
  // length.
  initBuKdLists(dlg, 1, bnr.c_str(), 0);
  kundeAnzeigen(dlg, k);
}

void buKdAuSich(HWND dlg) {
  std::uint16_t pn = 0;
  if (!auftragPruefen(dlg, pn)) return;
  const buDatumTyp antrag = buDatumAusText(buText(dlg, 5031).c_str());
  if (!antrag.gueltig) return stopBox(dlg, "Datum falsch");
  buAuRecordTyp a{};
  std::int16_t st = auftragLesen(dlg, pn, a);
  if (st != 0 && st != 4) return btrvMelden(dlg, st, kModul, buAuF, "buAuSichern");
  const bool vorhanden = st == 0;
  // An existing order keeps the fields that this dialog does not show, because it was read in
  // full; a new one starts empty and needs its two key fields.
  if (!vorhanden) {
    textInFeld(a.buAuBnr, buText(dlg, 5022));
    a.buAuPn = pn;
  }
  a.buAuDat = antrag.nr;
  a.buAuState = buStatusNrFuerString(dlg, comboText(dlg, 5019).c_str());
  a.buAuZiel = buZielNrFuerString(dlg, comboText(dlg, 5043).c_str());
  char s[256] = {};
  // The key buffer can be empty: an update works on the record auftragLesen made current, and an
  // insert takes its keys from the record itself.
  st = btrvAufruf(vorhanden ? B_UPDATE : B_INSERT, buAuF, &a, sizeof a, s, 1);
  if (st != 0) return btrvMelden(dlg, st, kModul, buAuF, "buAuSichern");
  initBuKdAuLists(dlg);
}

void buKdAuLoesch(HWND dlg) {
  std::uint16_t pn = 0;
  if (!auftragPruefen(dlg, pn)) return;
  // The analysis file is needed just to see whether the order still has samples. From here on each
  // way out has to close it again.
  if (openDbBuAl(dlg) == nullptr || btrvStatus != 0) return;
  buAuRecordTyp a{};
  std::int16_t st = auftragLesen(dlg, pn, a);
  if (st == 4) {
    closeDbBuAl(dlg);
    return stopBox(dlg, "Auftrag nicht vorhanden");
  }
  if (st != 0) {
    btrvMelden(dlg, st, kModul, buAuF, "buKdAuLoesch");
    closeDbBuAl(dlg);
    return;
  }
  buAlKeyBnr_Pn_NrTyp k{};
  std::memcpy(k.bnr, a.buAuBnr, sizeof k.bnr);
  k.pn = a.buAuPn;
  char s[256] = {};
  std::memcpy(s, &k, sizeof k);
  buAlRecordTyp al{};
  // With number 0 in the key this finds the order's first analysis, or else the first one of a
  // later order. So farm number and sampling date both have to match before the order counts as
  // having samples. Status 9 means that nothing follows, hence no samples.
  st = btrvAufruf(B_GET_GE, buAlF, &al, sizeof al, s, 0);
  const bool proben = st == 0 && feldText(al.buAlBnr) == feldText(a.buAuBnr) && al.buAlPn == a.buAuPn;
  if (st != 0 && st != 9) {
    btrvMelden(dlg, st, kModul, buAlF, "buKdAuLoesch");
    closeDbBuAl(dlg);
    return;
  }
  closeDbBuAl(dlg);
  if (proben) {
    MessageBox(dlg, "Auftrag kann nicht gelöscht werden!\nEs sind Proben vorhanden", "Nachricht", MB_OK);
    return;
  }
  std::memset(s, 0, sizeof s);
  // The order is still the current record of buAuF: the lookup for samples ran on buAlF, which has
  // a position of its own.
  st = btrvAufruf(B_DELETE, buAuF, &a, sizeof a, s, 1);
  if (st != 0) return btrvMelden(dlg, st, kModul, buAuF, "buKdAuLoesch 1");
  initBuKdAuLists(dlg);
  buKdAuReset(dlg);
}

void buKdAuswahlAuftr(HWND dlg, int liste) {
  initListsNeu(dlg, kAuListen, 4, GetDlgItem(dlg, liste));
  const LRESULT i = SendDlgItemMessage(dlg, 5036, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  const int z = static_cast<int>(i);
  // The edits are what counts afterwards: saving, deleting and opening an order take its key from
  // 5022 and 5033 and not from the selected row.
  SetDlgItemText(dlg, 5033, listenText(dlg, 5036, z).c_str());
  SetDlgItemText(dlg, 5031, listenText(dlg, 5035, z).c_str());
  comboWaehlen(dlg, 5043, listenText(dlg, 5044, z));
  comboWaehlen(dlg, 5019, listenText(dlg, 5047, z));
}

void dateiZu(LPBTR f) {
  // A file that was opened several times is closed as often, until its open count is 0. A close
  // that fails ends the loop, which could otherwise run forever. A null pointer is passed over.
  if (f != nullptr)
    while (f->geoeffnet > 0)
      if (bClose1(f) != 0) break;
}

void buKdAuBearb(HWND dlg) {
  const std::int16_t st = kundeLesen(dlg);
  if (st != 0) {
    if (st == 4 || st == 9) return stopBox(dlg, "Betriebsnummer nicht vorhanden");
    return btrvMelden(dlg, st, kModul, buKdF, "buKdAuBearb");
  }
  const buDatumTyp d = buDatumAusText(buText(dlg, 5033).c_str());
  buAuRecordTyp a{};
  if (!d.gueltig || d.nr == 0 || auftragLesen(dlg, d.nr, a) != 0)
    return stopBox(dlg, "Auftrag nicht vorhanden");
  // Dialog 5100 takes its order from this global record, so it has to be set before the dialog
  // starts.
  buAuRecord = a;
  if (openDbBuAl(dlg) != nullptr && btrvStatus == 0) {
    // These files and the analysis file are open just while the dialog runs; they are closed once
    // it has returned.
    for (std::int16_t code : {QVDB_FRUCHTAR, QVDB_FHIER, QVDB_FNAME, QVDB_WIDUE}) terrixOeffne(dlg, code);
    aufrufDialog(dlg, 5100, BU_AUFMSGPROC);
    for (LPBTR f : {faF, fhF, fnF, wdF}) dateiZu(f);
    closeDbBuAl(dlg);
  }
  if (buAuRecord.buAuState < BU_ST_ERFASST &&
      MessageBox(dlg, "Auftrag fertig erfasst?", "Frage", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    char s[256] = {};
    buAuKeyBnr_PnTyp k{};
    std::memcpy(k.bnr, a.buAuBnr, sizeof k.bnr);
    k.pn = a.buAuPn;
    std::memcpy(s, &k, sizeof k);
    // The order is read again, since the dialog has run in between: this makes it the current
    // record once more, and the update changes the state in its stored form instead of writing
    // back the older copy.
    std::int16_t r = btrvAufruf(B_GET_EQUAL, buAuF, &a, sizeof a, s, 1);
    if (r == 0) {
      a.buAuState = BU_ST_ERFASST;
      r = btrvAufruf(B_UPDATE, buAuF, &a, sizeof a, s, 1);
    }
    btrvMelden(dlg, r, kModul, buAuF, "buKdAuBearb");
  }
  initBuKdAuLists(dlg);
  buKdAuReset(dlg);
}

void initBuKdDlg(HWND dlg) {
  // Control and number of characters that can be typed. EM_LIMITTEXT holds for typing alone; texts
  // set by the program are not cut, so textInFeld still has to fit them to the record's fields.
  const std::pair<int, int> grenzen[] = {{5022, 10}, {5054, 2}, {5023, 20}, {5004, 20}, {5048, 5},
                                         {5049, 20}, {5028, 6},  {5008, 11}, {5009, 12}, {5020, 12},
                                         {5021, 12}, {5033, 10}, {5031, 10}};
  for (const auto& [id, n] : grenzen) SendDlgItemMessage(dlg, id, EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
  buFillListZiel(dlg, 5043, CB_ADDSTRING, CB_RESETCONTENT);
  buFillListStatus(dlg, 5019, CB_ADDSTRING, CB_RESETCONTENT);
  initBuKdLists(dlg, 0, "", 0);
}

// ---- dialog 5100 ----

std::string bnrDesAuftrags() { return feldText(buAuRecord.buAuBnr); }

void initBuAuList(HWND dlg) {
  for (int id : kAlListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  // The key is that of buAuRecord with number 0, so the reading starts at the order's first
  // analysis. It ends at the first record with another farm number or sampling date.
  buAlKeyBnr_Pn_NrTyp k{};
  std::memcpy(k.bnr, buAuRecord.buAuBnr, sizeof k.bnr);
  k.pn = buAuRecord.buAuPn;
  char s[256] = {};
  std::memcpy(s, &k, sizeof k);
  buAlRecordTyp al{};
  std::int16_t st = btrvAufruf(B_GET_GE, buAlF, &al, sizeof al, s, 0);
  while (st == 0 && feldText(al.buAlBnr) == bnrDesAuftrags() && al.buAlPn == buAuRecord.buAuPn) {
    char art[12] = {};
    buIntToAlyArtStr(dlg, art, al.alyArt);
    zeile(dlg, 5122, buAlyNrText(al.buAlNr), false);
    zeile(dlg, 5123, art, false);
    st = btrvAufruf(B_GET_NEXT, buAlF, &al, sizeof al, s, 0);
  }
  if (st != 0 && st != 9) btrvMelden(dlg, st, kModul, buAlF, "initBuAuList");
}

std::int16_t analyseLesen(std::uint32_t nr, buAlRecordTyp& al) {
  // Key 0 consists of farm number, sampling date and analysis number. A number that belongs to
  // another order therefore gives status 4 here, which buAlSich has to tell apart from a free
  // number.
  al = buAlRecordTyp{};
  buAlKeyBnr_Pn_NrTyp k{};
  std::memcpy(k.bnr, buAuRecord.buAuBnr, sizeof k.bnr);
  k.pn = buAuRecord.buAuPn;
  k.nr = nr;
  char s[256] = {};
  std::memcpy(s, &k, sizeof k);
  return btrvAufruf(B_GET_EQUAL, buAlF, &al, sizeof al, s, 0);
}

void analyseAnzeigen(HWND dlg, const buAlRecordTyp& al) {
  setDlgItemAlyNr(dlg, 5112, al.buAlNr);
  // Edit and check boxes are both set from the record, so the handlers that derive one from the
  // other are locked out meanwhile.
  alyArtSperre = true;
  setDlgItemAlyArt(dlg, BU_ALYART_TEXT, al.alyArt);
  setAlyArtChecks(dlg, al.alyArt);
  alyArtSperre = false;
  SetDlgItemText(dlg, 5140, feldText(al.sbez).c_str());
  SetDlgItemText(dlg, 5115, zahlText(al.snr, 2).c_str());
  int nutz = -1;
  // The stored letter is looked up by initial: 'W' gives row 1, "Wiese". 0 or an unknown letter
  // leaves -1, no selection.
  for (int i = 0; i < 9; ++i)
    if (al.nutz != 0 && kNutzung[i][0] == al.nutz) nutz = i;
  SendDlgItemMessage(dlg, 5125, CB_SETCURSEL, static_cast<WPARAM>(nutz), 0);
  comboWaehlen(dlg, 5136, feldText(al.fa));
  SetDlgItemText(dlg, 5118, std::to_string(al.ertrag).c_str());
  // The three buttons stand for the characters '1', '2' and '0'. With any other stored value none
  // is set, and buAlSich then leaves the value as it is.
  CheckDlgButton(dlg, 5143, al.stroh == '1');
  CheckDlgButton(dlg, 5144, al.stroh == '2');
  CheckDlgButton(dlg, 5114, al.stroh == '0');
  comboWaehlen(dlg, 5117, feldText(al.wd));
  SetDlgItemText(dlg, 5121, std::to_string(al.wdMen).c_str());
}

void buAlAuswahl(HWND dlg, int liste) {
  initListsNeu(dlg, kAlListen, 2, GetDlgItem(dlg, liste));
  const LRESULT i = SendDlgItemMessage(dlg, 5122, LB_GETCURSEL, 0, 0);
  if (i < 0) return;
  // The row gives just the number; the record is read from the file again, so the edits show its
  // stored state.
  const buAlyNrTyp nr = buAlyNrAusText(listenText(dlg, 5122, static_cast<int>(i)).c_str());
  buAlRecordTyp al{};
  const std::int16_t st = analyseLesen(nr.nr, al);
  if (st != 0) return btrvMelden(dlg, st, kModul, buAlF, "buAlAuswahl");
  analyseAnzeigen(dlg, al);
}

// Serial 99999 plus 1 is serial 1 of the next month.
std::uint32_t naechsteNr(std::uint32_t nr) { return nr + 1; }

// After saving or deleting: propose the number after `nr`, refill, and
// show that analysis when the order has it.
void nachAenderung(HWND dlg, std::uint32_t nr) {
  const std::uint32_t neu = naechsteNr(nr);
  // The refill leaves the other edits alone. When the order has no analysis with the next number,
  // they keep the values of the last one, and the next sample can be entered by changing what
  // differs. When it has one, buAlAuswahl replaces them all.
  initBuAuList(dlg);
  setDlgItemAlyNr(dlg, 5112, neu);
  const std::string t = buAlyNrText(neu);
  const LRESULT i =
      SendDlgItemMessage(dlg, 5122, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.c_str()));
  if (i >= 0) {
    for (int id : kAlListen) SendDlgItemMessage(dlg, id, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    buAlAuswahl(dlg, 5122);
  }
}

// The number of edit 5112; 0 (with its box) when it is not a valid one.
std::uint32_t nummerLesen(HWND dlg) {
  const buAlyNrTyp nr = buAlyNrAusText(buText(dlg, 5112).c_str());
  // The number 0 is refused like an unreadable one, which leaves 0 free as the sign of failure for
  // the callers.
  if (!nr.gueltig || nr.nr == 0) {
    stopBox(dlg, "Probennummer falsch");
    return 0;
  }
  return nr.nr;
}

void buAlSich(HWND dlg) {
  const std::uint32_t nr = nummerLesen(dlg);
  if (nr == 0) return;
  double snr = 0, ertrag = 0, menge = 0;
  // Yield and manure amount go into std::int16_t fields, hence the limits -32768 and 32767. All
  // three edits are checked before the file is read.
  if (!buZahlLesen(dlg, 5115, "die Schlagnummer", snr, false, 0, 1e7) ||
      !buZahlLesen(dlg, 5118, "den Ertrag", ertrag, true, -32768, 32767) ||
      !buZahlLesen(dlg, 5121, "die Menge des Wirtschaftsdüngers", menge, true, -32768, 32767))
    return;
  buAlRecordTyp al{};
  std::int16_t st = analyseLesen(nr, al);
  if (st != 0 && st != 4) return btrvMelden(dlg, st, kModul, buAlF, "buAlSich");
  const bool vorhanden = st == 0;
  if (!vorhanden) {
    // The number is unique over all orders: one of another order is said
    // plainly, before the record manager refuses the insert.
    buAlRecordTyp fremd{};
    char k1[256] = {};
    std::memcpy(k1, &nr, sizeof nr);
    // Key 1 is the analysis number alone, across all orders. The read moves the file's current
    // record, which does no harm here: this branch ends in an insert, and an update, which needs
    // the position from analyseLesen, does not come through it.
    const std::int16_t sf = btrvAufruf(B_GET_EQUAL, buAlF, &fremd, sizeof fremd, k1, 1);
    if (sf == 0) {
      const std::string t = "Die Probennummer " + buAlyNrText(nr) + " ist schon vergeben:\nAuftrag vom " +
                            buDatumText(fremd.buAlPn) + ", Betrieb " + feldText(fremd.buAlBnr) +
                            ".\nAnalyse nicht gesichert.";
      return stopBox(dlg, t.c_str());
    }
    if (sf != 4) return btrvMelden(dlg, sf, kModul, buAlF, "buAlSich");
    // The new record gets its order from buAuRecord, the order the dialog was opened for, and not
    // from an edit.
    al = buAlRecordTyp{};
    std::memcpy(al.buAlBnr, buAuRecord.buAuBnr, sizeof al.buAlBnr);
    al.buAlPn = buAuRecord.buAuPn;
    al.buAlNr = nr;
  }
  // The typed text is converted and written back, so the edit shows the type as it is saved; the
  // lock keeps this from counting as typing.
  al.alyArt = buStrToAlyArt(dlg, buText(dlg, BU_ALYART_TEXT).c_str());
  alyArtSperre = true;
  setDlgItemAlyArt(dlg, BU_ALYART_TEXT, al.alyArt);
  alyArtSperre = false;
  textInFeld(al.sbez, buText(dlg, 5140));
  al.snr = static_cast<float>(snr);
  const std::string nutz = comboText(dlg, 5125);
  // The first letter is stored, 0 when no use is chosen.
  al.nutz = nutz.empty() ? 0 : nutz[0];
  textInFeld(al.fa, comboText(dlg, 5136));
  al.ertrag = static_cast<std::int16_t>(ertrag);
  if (IsDlgButtonChecked(dlg, 5114)) al.stroh = '0';
  if (IsDlgButtonChecked(dlg, 5143)) al.stroh = '1';
  if (IsDlgButtonChecked(dlg, 5144)) al.stroh = '2';
  textInFeld(al.wd, comboText(dlg, 5117));
  al.wdMen = static_cast<std::int16_t>(menge);
  // The flag has to be worked out again because the type may have changed. An analysis finished
  // for group 0 alone becomes unfinished (0) when group 1 is added and werte[1] is still 0. The
  // laboratory values themselves stay as they were read.
  al.status = buErgCheckFertig(al);
  char s[256] = {};
  st = btrvAufruf(vorhanden ? B_UPDATE : B_INSERT, buAlF, &al, sizeof al, s, 0);
  if (st != 0) return btrvMelden(dlg, st, kModul, buAlF, "buAlSich");
  nachAenderung(dlg, nr);
}

void buAlLoesch(HWND dlg) {
  const std::uint32_t nr = nummerLesen(dlg);
  if (nr == 0) return;
  buAlRecordTyp al{};
  std::int16_t st = analyseLesen(nr, al);
  // No is the default button, so pressing Enter by mistake deletes nothing. Both the answer No and
  // a number the order does not have (status 4) leave the file unchanged, but the dialog still
  // goes on to the next number.
  if (st == 0 && MessageBox(dlg, "Wollen Sie diese Analyse wirklich löschen?", "Sicherheitsabfrage",
                            MB_YESNO | MB_DEFBUTTON2) == IDYES) {
    char s[256] = {};
    // This deletes the current record, the one analyseLesen has just found, so no other call on
    // buAlF may come in between.
    st = btrvAufruf(B_DELETE, buAlF, &al, sizeof al, s, 0);
    if (st != 0) return btrvMelden(dlg, st, kModul, buAlF, "buAlLoesch");
  } else if (st != 0 && st != 4) {
    return btrvMelden(dlg, st, kModul, buAlF, "buAlLoesch");
  }
  nachAenderung(dlg, nr);
}

void initBuAuDlg(HWND dlg) {
  SendDlgItemMessage(dlg, 5140, EM_LIMITTEXT, 20, 0);
  SendDlgItemMessage(dlg, 5112, EM_LIMITTEXT, 11, 0);
  SendDlgItemMessage(dlg, BU_ALYART_TEXT, EM_LIMITTEXT, 10, 0);
  for (int id : {5115, 5118, 5121}) SendDlgItemMessage(dlg, id, EM_LIMITTEXT, 12, 0);
  // With 0 there is no number to propose and the edit stays empty.
  const std::uint32_t nr = buAlNaechsteNr(dlg);
  if (nr != 0) setDlgItemAlyNr(dlg, 5112, nr);
  initBuAuList(dlg);
  fuellenWdAbkUndName(dlg, 5117, CB_ADDSTRING, CB_RESETCONTENT, 0, 0, 0, &f1);
  SendDlgItemMessage(dlg, 5125, CB_RESETCONTENT, 0, 0);
  for (const char* n : kNutzung) SendDlgItemMessage(dlg, 5125, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n));
  schreibFrListAlleGruppen(dlg, 0, 0, 0, 5136, CB_ADDSTRING, CB_RESETCONTENT, &f1);
}

}  // namespace

std::string buText(HWND dlg, int id) {
  char t[256] = {};
  GetDlgItemText(dlg, id, t, sizeof t);
  std::string s = t;
  // Blanks at both ends are cut off, and a text of blanks alone counts as empty; the callers rely
  // on this when they test for an empty edit.
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool buZahlLesen(HWND dlg, int id, const char* was, double& wert, bool ganz, double min, double max) {
  std::string t = buText(dlg, id);
  // An empty edit is valid and gives 0 without a look at min and max, so a caller whose range
  // leaves out 0 would have to test for it. After a refusal the value is 0 as well.
  wert = 0;
  if (t.empty()) return true;
  // Comma and point both serve as decimal sign: "12,5" is read as 12.5. Separators for thousands
  // are not accepted, as "1.234,5" becomes "1.234.5" and the reading stops at the second point.
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  // std::from_chars does not take a leading plus sign, so it is skipped. t is not empty at this
  // point, so t[0] exists.
  const char* anfang = t.data() + (t[0] == '+' ? 1 : 0);
  auto [rest, ec] = std::from_chars(anfang, t.data() + t.size(), v, std::chars_format::fixed);
  // The whole text has to be used up, so "12 ha" and, because of the fixed format, "1e3" are
  // refused. std::from_chars also reads "inf" and "nan", which the last test catches.
  if (ec != std::errc() || rest != t.data() + t.size() || !std::isfinite(v)) {
    stopBox(dlg, (std::string("Bitte geben Sie ") + was + " als Zahl ein.").c_str());
    SetFocus(GetDlgItem(dlg, id));
    return false;
  }
  if ((ganz && v != std::floor(v)) || v < min || v > max) {
    char b[160];
    if (ganz)
      std::snprintf(b, sizeof b, "Bitte geben Sie %s als ganze Zahl von %.0f bis %.0f ein.", was, min, max);
    else
      std::snprintf(b, sizeof b, "Bitte geben Sie %s als Zahl von %.15g bis %.15g ein.", was, min, max);
    stopBox(dlg, b);
    SetFocus(GetDlgItem(dlg, id));
    return false;
  }
  wert = v;
  return true;
}

void initBuKdLists(HWND dlg, int art, const char* schluessel, int schluesselNr) {
  for (int id : kKdListen) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
  buKdRecordTyp k{};
  char s[256] = {};
  // The key is fitted to a field of 21 characters. Kinds 0 and 3 start at the first or last record
  // and make no use of it.
  if (schluessel != nullptr) textInFeld(s, 21, schluessel);
  std::int16_t op = B_GET_FIRST, weiter = B_GET_NEXT;
  int nr = 0;
  // 0 shows the first page, 1 the page from the key on, 2 the page that ends at the key, 3 the
  // last page. 4 works like 1 but along the index schluesselNr, so the rows come in the order of
  // that index; the others use index 0, the farm number.
  switch (art) {
    case 1: op = B_GET_GE; break;
    case 2: op = B_GET_LE; weiter = B_GET_PREVIOUS; break;
    case 3: op = B_GET_LAST; weiter = B_GET_PREVIOUS; break;
    case 4: op = B_GET_GE; nr = schluesselNr; break;
    default: break;
  }
  const bool oben = weiter == B_GET_PREVIOUS;
  std::int16_t st = btrvAufruf(op, buKdF, &k, sizeof k, s, static_cast<std::int16_t>(nr));
  for (int n = 0; st == 0 && n < BU_KD_ZEILEN; ++n) {
    zeile(dlg, 5006, feldText(k.buKdBnr), oben);
    zeile(dlg, 5045, feldText(k.buKdBnrPruef), oben);
    zeile(dlg, 5010, feldText(k.buKdName), oben);
    zeile(dlg, 5053, feldText(k.buKdStr), oben);
    zeile(dlg, 5011, feldText(k.buKdPlz), oben);
    zeile(dlg, 5052, feldText(k.buKdOrt), oben);
    // After the last row of the page no further record is read.
    if (n + 1 < BU_KD_ZEILEN) st = btrvAufruf(weiter, buKdF, &k, sizeof k, s, static_cast<std::int16_t>(nr));
  }
  // Statuses 9 and 4 mean that there are no more records or none that match; a short or empty page
  // is not an error.
  if (st != 0 && st != 9 && st != 4) btrvMelden(dlg, st, kModul, buKdF, "initBuKdLists");
}

BOOL BU_KDMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initBuKdDlg(dlg);
      return TRUE;
    case WM_CLOSE:
      // Closing the window takes the same way as command 2, so the dialog is ended in one place.
      PostMessage(dlg, WM_COMMAND, 2, 0);
      return TRUE;
    case WM_CTLCOLOR: {
      static bool ausrichtend = false;
      // A list box sends this message when it is about to be drawn, for example after scrolling,
      // and the other lists of its group are then aligned with it. Aligning can make them draw and
      // send the message again, so the static flag stops the recursion. FALSE leaves the colours
      // at their defaults.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && !ausrichtend) {
        ausrichtend = true;
        const HWND l = static_cast<HWND>(LOWORD(lParam));
        initListsNeu(dlg, kKdListen, 6, l);
        initListsNeu(dlg, kAuListen, 4, l);
        ausrichtend = false;
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int notiz = HIWORD(lParam);
      switch (id) {
        case 5022:
          if (notiz == EN_CHANGE) kdEditGeaendert = true;
          // The lookup waits until the edit loses the focus, so that half-typed numbers are not
          // searched for.
          if (notiz == EN_KILLFOCUS && kdEditGeaendert) buKdAuswahlKdE(dlg);
          return TRUE;
        case 5006: case 5045: case 5010: case 5053: case 5011: case 5052:
          if (notiz == LBN_SELCHANGE) buKdAuswahlKdL(dlg, id);
          return TRUE;
        case 5036: case 5035: case 5044: case 5047:
          if (notiz == LBN_SELCHANGE) buKdAuswahlAuftr(dlg, id);
          if (notiz == LBN_DBLCLK) {
            // The order is put into the edits first, because buKdAuBearb reads its key from there.
            buKdAuswahlAuftr(dlg, id);
            buKdAuBearb(dlg);
          }
          return TRUE;
        case 5059: buKdSichern(dlg); return TRUE;
        // The four searches differ in the edit and in the index: 0 farm number, 1 name, 2
        // postcode, 3 town. The page starts at the first record not below the typed text, so the
        // beginning of a name is enough.
        case 5012: initBuKdLists(dlg, 4, buText(dlg, 5022).c_str(), 0); return TRUE;
        case 5025: initBuKdLists(dlg, 4, buText(dlg, 5023).c_str(), 1); return TRUE;
        case 5026: initBuKdLists(dlg, 4, buText(dlg, 5048).c_str(), 2); return TRUE;
        case 5027: initBuKdLists(dlg, 4, buText(dlg, 5049).c_str(), 3); return TRUE;
        case 5057: initBuKdLists(dlg, 0, "", 0); return TRUE;
        case 5058: initBuKdLists(dlg, 3, "", 0); return TRUE;
        case 5055:
        case 5029: {
          const int n = static_cast<int>(SendDlgItemMessage(dlg, 5006, LB_GETCOUNT, 0, 0));
          if (n <= 0) return TRUE;
          const bool vor = id == 5055;
          // Paging starts again from the last row (forward) or the first row (back). The search
          // includes that key itself, so neighbouring pages share one record: row 51 of a full
          // page becomes row 1 of the next.
          initBuKdLists(dlg, vor ? 1 : 2, listenText(dlg, 5006, vor ? n - 1 : 0).c_str(), 0);
          return TRUE;
        }
        case 5030: buKdAuSich(dlg); return TRUE;
        case 5038: buKdAuLoesch(dlg); return TRUE;
        case 5039: buKdAuBearb(dlg); return TRUE;
        case 5041: terrixHilfe(dlg, "N-Soll Zuschläge"); return TRUE;
        case 5040:
        case 2:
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

BOOL BU_AUFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initBuAuDlg(dlg);
      return TRUE;
    case WM_CLOSE:
      PostMessage(dlg, WM_COMMAND, 2, 0);
      return TRUE;
    case WM_CTLCOLOR: {
      static bool ausrichtend = false;
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && !ausrichtend) {
        ausrichtend = true;
        initListsNeu(dlg, kAlListen, 2, static_cast<HWND>(LOWORD(lParam)));
        ausrichtend = false;
      }
      return FALSE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int notiz = HIWORD(lParam);
      if (id == BU_ALYART_TEXT) {
        // Typing sets the check boxes and a click on a check box below rewrites the text. Each
        // direction takes the lock, so that its own changes are not answered by the other one.
        if (notiz == EN_CHANGE && !alyArtSperre) {
          alyArtSperre = true;
          setAlyArtChecksFromEdit(dlg, BU_ALYART_TEXT);
          alyArtSperre = false;
        }
        return TRUE;
      }
      for (int c : BU_ALYART_CHECKS)
        if (id == c) {
          if (!alyArtSperre) {
            alyArtSperre = true;
            setDlgItemAlyArt(dlg, BU_ALYART_TEXT, getAlyArtChecks(dlg));
            alyArtSperre = false;
          }
          return TRUE;
        }
      switch (id) {
        case 5122: case 5123:
          if (notiz == LBN_SELCHANGE) buAlAuswahl(dlg, id);
          return TRUE;
        case 5139: buAlSich(dlg); return TRUE;
        case 5147: buAlLoesch(dlg); return TRUE;
        case 5138: terrixHilfe(dlg, "N-Soll Zuschläge"); return TRUE;
        case 5137:
        case 2:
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
