// The monthly billing of the mixing book.
#include "mix/mi_abr.h"

#include "db/qv_db.h"
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "mix/mi_abrdr.h"
#include "mix/mi_adr.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_mbdlg.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>

// Bills the mixing book month by month: the user picks a period, and its entries are turned into
// stored rows of decitonnes per fertiliser plus a total row. MI_ABRMSGPROC passes each user action
// to a handler, and the handlers share the chosen period in monatVon and monatBis, the running
// month's sums in abr and the row about to be written in abRecord. Billing walks mbF in time
// order, gathers each entry into abr and flushes abr to abF whenever the month changes. Deleting
// and writing run inside one transaction, after which the totals lists are read again from abF.
// The billing file has to be open before any of this, which initAbrDlg sees to.
std::vector<abrTyp> abr;
abTyp abRecord{};
// Seven characters and the terminating zero. Both are empty until a list selection sets them, and
// the handlers that bill or delete do nothing while either is empty.
char monatVon[8] = {};
char monatBis[8] = {};

namespace {

constexpr const char* kModul = "druck.c";
constexpr std::uint16_t kLaenge = sizeof(abTyp);
constexpr const char* kGesamt = "gesamt";

// Counts the openings that failed with status 12. Only the first of them leads to a creation, so a
// path that cannot be created is not tried again at each opening until
// abCreateZaehlerZuruecksetzen sets this back.
int createVersuche = 0;

// Writes the low byte first, whatever the byte order of the host, because the definition block for
// B_CREATE is laid out in bytes.
void put16(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

std::string pfadVon(LPBTR f) {
  return f != nullptr && f->DATEINAME != nullptr ? feldText(f->DATEINAME, QV_PATH_LEN)
                                                 : std::string();
}

std::string ausgewaehlt(HWND dlg, int id) {
  LRESULT z = SendDlgItemMessage(dlg, id, LB_GETCURSEL, 0, 0);
  return z < 0 ? std::string() : zeilenText(dlg, id, static_cast<int>(z));
}

void anhaengen(HWND dlg, int id, const std::string& t) {
  SendDlgItemMessage(dlg, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.c_str()));
}

void leeren(HWND dlg, std::initializer_list<int> ids) {
  for (int id : ids) SendDlgItemMessage(dlg, id, LB_RESETCONTENT, 0, 0);
}

std::string dt(double v) {
  char t[64] = {};
  DoubleToText(v, t, 2, sizeof t);
  justifiedRight(t, 10);
  return t;
}

bool periodeGesetzt() { return monatVon[0] != '\0' && monatBis[0] != '\0'; }

// Callers pass the address of the four-character year field. The read runs on through the
// separator and the month behind it, so it depends on the packed layout of the time stamp. Only
// the first seven characters count: a mixing-book time "2024.03.15" yields "2024.03".
std::string monatVonEintrag(const char* zp) { return std::string(zp, strnlen(zp, 7)); }

// Plain text comparison is enough because year and month have fixed widths with leading zeros:
// "2023.12" sorts before "2024.01". Both ends belong to the period.
bool imZeitraum(const std::string& monat) {
  return monat.compare(monatVon) >= 0 && monat.compare(monatBis) <= 0;
}

// The leading number of a quantity text; a decimal comma counts.
double fuehrendeZahl(const char* feld, std::size_t breite) {
  std::string t = feldText(feld, breite);
  // from_chars knows only the point, so the comma has to go first: "12,5 dt" becomes "12.5 dt" and
  // yields 12.5.
  commaToPoint(t.data());
  const char* b = t.c_str();
  while (*b == ' ') ++b;
  double v = 0;
  const char* e = b;
  while ((*e >= '0' && *e <= '9') || *e == '.' || (e == b && (*e == '-' || *e == '+'))) ++e;
  // from_chars rejects a leading plus sign, so it is stepped over. A text without a number leaves
  // v at 0.
  if (*b == '+') ++b;
  std::from_chars(b, e, v);
  return v;
}

void periodeZeigen(HWND dlg) {
  SetDlgItemText(dlg, ID_AB_T_VON, monatVon);
  SetDlgItemText(dlg, ID_AB_T_BIS, monatBis);
}

// Looks for the row of the record's month and name; the record manager
// stays on it. abRecord is as before.
std::int16_t sucheAbrRecord() {
  // The search reads into its own buffer r, so that the values waiting in abRecord to be stored
  // are not overwritten by the rows it passes.
  const abTyp kopie = abRecord;
  char k[256] = {};
  std::memcpy(k, &kopie.abZpStr, sizeof kopie.abZpStr);
  abTyp r{};
  std::int16_t st = btrvAufruf(B_GET_EQUAL, abF, &r, kLaenge, k, 1);
  // Key 1 holds only the month and allows duplicates, so the rows are stepped through until the
  // name agrees as well. Without a match the loop ends with the non-zero status of the last call.
  while (st == 0) {
    if (std::memcmp(&r.abZpStr, &kopie.abZpStr, sizeof r.abZpStr) == 0 &&
        std::strncmp(r.abDumName, kopie.abDumName, sizeof r.abDumName) == 0)
      break;
    st = btrvAufruf(B_GET_NEXT, abF, &r, kLaenge, k, 1);
  }
  abRecord = kopie;
  return st;
}

// Stores abRecord: the row of its month and name is replaced, else added.
std::int16_t speichern(std::int16_t nr) {
  // The search must come directly before the update: B_UPDATE replaces the row the record manager
  // is standing on, and a successful search leaves it on the right one.
  std::int16_t st = sucheAbrRecord();
  char k[256] = {};
  if (st == 0) return btrvAufruf(B_UPDATE, abF, &abRecord, kLaenge, k, nr);
  return btrvAufruf(B_INSERT, abF, &abRecord, kLaenge, k, nr);
}

}  // namespace

// ---- the file ----

void abCreateZaehlerZuruecksetzen() { createVersuche = 0; }

// Returns abF even when the opening failed; whether it worked is told by btrvStatus. A null result
// means that there is no file object at all.
LPBTR openDbAb(HWND w) {
  if (abF == nullptr) abF = initBtrvFile(w, AB_DATEI, kLaenge);
  if (abF == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  abF->DBufLen = kLaenge;
  std::int16_t st = bOpen1(abF);
  // The counter is raised only when the status is 12, because && stops before it otherwise.
  if (st == 12 && ++createVersuche == 1) {
    createDbAb(w);
    abF->DBufLen = kLaenge;
    st = bOpen1(abF);
  }
  btrvMelden(w, st, kModul, abF, "openDbAb");
  btrvStatus = st;
  initF1();
  return abF;
}

void closeDbAb(HWND w) {
  if (abF == nullptr || abF->geoeffnet <= 0) return;
  btrvMelden(w, bClose1(abF), kModul, abF, "closeDbAb");
}

// An existing file is left untouched and counts as success, so no stored billing can be replaced
// by an empty file here.
std::int16_t createDbAb(HWND w) {
  if (abF == nullptr) return ST_NO_OBJECT;
  const std::string pfad = pfadVon(abF);
  if (dosExists(pfad)) return 0;
  // 16 bytes describe the file and 16 more each of the two keys, 48 together. Key positions count
  // from 1, so the name at offset 8 of abTyp is entered as 9 and the month at offset 0 as 1. A
  // change to abTyp has to be carried over here.
  std::array<unsigned char, 48> dateiDef{};
  put16(&dateiDef[0], kLaenge);
  put16(&dateiDef[2], 1024);
  put16(&dateiDef[4], 2);
  put16(&dateiDef[16], 9);  // key 0: the name
  put16(&dateiDef[18], 30);
  put16(&dateiDef[20], 0x103);
  put16(&dateiDef[32], 1);  // key 1: the month
  put16(&dateiDef[34], 8);
  put16(&dateiDef[36], 0x103);
  char k[QV_PATH_LEN] = {};
  textInFeld(k, pfad);
  std::int16_t st = btrvAufruf(B_CREATE, abF, dateiDef.data(), dateiDef.size(), k, 0);
  abF->DBufLen = kLaenge;
  btrvMelden(w, st, kModul, abF, "createDbAb");
  return st;
}

// ---- the dialog ----

void aufrufMI_ABR(HWND owner) {
  // The files are opened before the dialog because its handlers read them, and closed only after
  // aufrufDialog has returned. The billing file is opened by initAbrDlg but closed here. The
  // mixing book is not opened at this point, yet initAbrDlg uses mbF without a null test, so it
  // must have been set up earlier.
  openDbAd(owner);
  kornatOeffne(owner, QVDB_DUENGEMI);
  kornatOeffne(owner, QVDB_NAHRSTFF);
  mbRessourcen(hInst);
  aufrufDialog(owner, DLG_ABRECHNUNG, MI_ABRMSGPROC);
  closeDbAb(owner);
  closeDbAd(owner);
  for (LPBTR f : {dumF, naF})
    if (f != nullptr && f->geoeffnet > 0) bClose1(f);
}

void initAbrDlg(HWND dlg) {
  // The date of the last billing is the billing file's last change.
  if (abF != nullptr)
    while (abF->geoeffnet > 0) {
      const std::int16_t vorher = abF->geoeffnet;
      bClose1(abF);
      // A close that does not lower the count would otherwise keep this loop running forever.
      if (abF->geoeffnet >= vorher) break;
    }
  int tag = 0, monat = 0, jahr = 0;
  if (abF != nullptr) {
    struct stat s{};
    // The time is read before openDbAb, since that call may create a missing file, whose fresh
    // time would then pass for a billing. Without a file the text shows 0.0.0.
    if (::stat(dosHostPath(pfadVon(abF)).c_str(), &s) == 0) {
      std::tm t{};
      localtime_r(&s.st_mtime, &t);
      tag = t.tm_mday;
      monat = t.tm_mon + 1;
      jahr = t.tm_year + 1900;
    }
  }
  openDbAb(dlg);
  fuellenAdressen(dlg, ID_AB_NAME, ID_AB_KDNR);
  char text[64] = {};
  std::snprintf(text, sizeof text, "letzte Abbrechnung am: %d.%d.%d", tag, monat, jahr);
  SetDlgItemText(dlg, ID_AB_T_LETZTE, text);

  monatVon[0] = monatBis[0] = '\0';
  periodeZeigen(dlg);
  leeren(dlg, {ID_AB_MON_VON, ID_AB_MON_BIS, ID_AB_L_MONAT, ID_AB_L_MENGE});
  updateGesamtMengen(dlg);

  // The months and years of the book, newest first.
  mbTyp m{};
  char k[256] = {};
  std::string vorher;
  mbF->DBufLen = sizeof m;
  // Starting at the last entry of the time key and going backwards gives the newest month first.
  std::int16_t st = btrvAufruf(B_GET_LAST, mbF, &m, sizeof m, k, 1);
  while (st == 0) {
    const std::string monat7 = monatVonEintrag(m.mbZpStr.jahr);
    // Neighbouring entries mostly share their month, so comparing with the previous one saves
    // searching the list for each entry.
    if (monat7 != vorher) {
      if (SendDlgItemMessage(dlg, ID_AB_MON_VON, LB_FINDSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(monat7.c_str())) < 0) {
        // Both month lists are filled in step, as are both year lists below. abrAuswahlVB relies
        // on this when it uses a row index from one list to select in its partner.
        anhaengen(dlg, ID_AB_MON_VON, monat7);
        anhaengen(dlg, ID_AB_MON_BIS, monat7);
      }
      const std::string jahr4 = monat7.substr(0, 4);
      if (SendDlgItemMessage(dlg, ID_AB_JAHR_VON, LB_FINDSTRING, static_cast<WPARAM>(-1),
                             reinterpret_cast<LPARAM>(jahr4.c_str())) < 0) {
        anhaengen(dlg, ID_AB_JAHR_VON, jahr4);
        anhaengen(dlg, ID_AB_JAHR_BIS, jahr4);
      }
      vorher = monat7;
    }
    m = mbTyp{};
    st = btrvAufruf(B_GET_PREVIOUS, mbF, &m, sizeof m, k, 1);
  }
  // Status 9 is the normal end of the walk, also for an empty book.
  if (st != 9) btrvMelden(dlg, st, kModul, mbF, "initAbrDlg");
}

// Keeps the start from lying after the end: the end the user has just chosen wins and the other
// one is moved to it. Month and year lists exclude each other for each end, so a choice in one
// clears the selection in the other. With 2024.03 to 2024.08 set, choosing 2024.01 as the last
// month makes the period 2024.01 to 2024.01.
void abrAuswahlVB(HWND dlg, int liste) {
  const LRESULT index = SendDlgItemMessage(dlg, liste, LB_GETCURSEL, 0, 0);
  const std::string wahl = ausgewaehlt(dlg, liste);
  if (index < 0 || wahl.empty()) return;
  auto setzen = [](char* ziel, const std::string& t) { textInFeld(ziel, 8, t.c_str()); };
  auto waehlen = [&](int id, LRESULT i) {
    SendDlgItemMessage(dlg, id, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  };
  // An empty end compares as smaller than any month, so this also holds while no end is chosen. An
  // empty start would compare as smaller too, and hence bisVorVon has to test for it separately.
  const auto vonNachBis = [] { return std::strcmp(monatVon, monatBis) > 0; };
  const auto bisVorVon = [] { return monatVon[0] == '\0' || std::strcmp(monatVon, monatBis) > 0; };
  switch (liste) {
    case ID_AB_MON_VON:
      waehlen(ID_AB_JAHR_VON, -1);
      setzen(monatVon, wahl);
      if (vonNachBis()) {
        setzen(monatBis, monatVon);
        waehlen(ID_AB_MON_BIS, index);
        waehlen(ID_AB_JAHR_BIS, -1);
      }
      break;
    case ID_AB_MON_BIS:
      waehlen(ID_AB_JAHR_BIS, -1);
      setzen(monatBis, wahl);
      if (bisVorVon()) {
        setzen(monatVon, monatBis);
        waehlen(ID_AB_MON_VON, index);
        waehlen(ID_AB_JAHR_VON, -1);
      }
      break;
    case ID_AB_JAHR_VON:
      waehlen(ID_AB_MON_VON, -1);
      // A year stands for its first month at the start and its last month at the end. Choosing
      // 2023 here with no end set gives 2023.01 to 2023.12.
      setzen(monatVon, wahl + ".01");
      if (monatBis[0] == '\0' || std::strcmp(monatVon, monatBis) > 0) {
        setzen(monatBis, wahl + ".12");
        waehlen(ID_AB_MON_BIS, -1);
        waehlen(ID_AB_JAHR_BIS, index);
      }
      break;
    case ID_AB_JAHR_BIS:
      waehlen(ID_AB_MON_BIS, -1);
      setzen(monatBis, wahl + ".12");
      if (bisVorVon()) {
        setzen(monatVon, wahl + ".01");
        waehlen(ID_AB_MON_VON, -1);
        waehlen(ID_AB_JAHR_VON, index);
      }
      break;
    default:
      return;
  }
  periodeZeigen(dlg);
}

// The reference points into abr and is valid only until the next new name is added, because
// push_back may move the elements. Use it at once, as aufSummieren does.
abrTyp& abrSucheDum(const std::string& name) {
  for (abrTyp& a : abr)
    if (a.dum == name) return a;
  // No fixed number of slots: no fertiliser of a month is left out.
  abr.push_back({name, 0});
  return abr.back();
}

void aufSummieren(HWND, const mbTyp& m) {
  // The actual quantity counts; the theoretical one stands in when the actual one is missing or
  // not positive. With neither, the entry adds nothing.
  double q = fuehrendeZahl(m.mbTatsMen, sizeof m.mbTatsMen);
  if (!(q > 0)) q = fuehrendeZahl(m.mbTheoMen, sizeof m.mbTheoMen);
  if (!(q > 0)) return;
  for (const mbDumTyp& d : m.mbDum) {
    if (d.mbDumName[0] == '\0' || !(d.mbDumMenge > 0)) continue;
    // One factor of 100 takes the percentage, the other turns kilograms into decitonnes: 5000 kg
    // with a share of 40 % gives 5000 * 40 / 10000 = 20 dt.
    abrSucheDum(feldText(d.mbDumName)).menge += q * d.mbDumMenge / 10000;
  }
}

// Goes on after a failed write and only remembers the failure; undoing the rows already written is
// left to the transaction around it. With abr empty it writes nothing, not even a total.
bool neuerMonat(HWND dlg, const char* monat) {
  double gesamt = 0;
  bool gut = true;
  for (const abrTyp& a : abr) {
    if (!(a.menge > 0)) continue;
    abRecord = abTyp{};
    // Copies at most seven characters into the zeroed record, so the eighth byte of the month key
    // stays zero. The searches by month build their keys the same way.
    std::memcpy(&abRecord.abZpStr, monat, strnlen(monat, 7));
    textInFeld(abRecord.abDumName, a.dum);
    abRecord.abDumMen = a.menge;
    gesamt += a.menge;
    std::int16_t st = speichern(1);
    btrvMelden(dlg, st, kModul, abF, "neuerMonat");
    gut = gut && st == 0;
  }
  if (gesamt > 0) {
    abRecord = abTyp{};
    std::memcpy(&abRecord.abZpStr, monat, strnlen(monat, 7));
    textInFeld(abRecord.abDumName, kGesamt);
    abRecord.abDumMen = gesamt;
    std::int16_t st = speichern(0);
    btrvMelden(dlg, st, kModul, abF, "neuerMonat(2)");
    gut = gut && st == 0;
  }
  // Emptied after failures too, as the next month's sums must start from nothing.
  abr.clear();
  return gut;
}

namespace {

// Deletes the billing entries of the period; false when a call failed (it
// has been reported).
bool periodeLoeschen(HWND dlg) {
  abTyp r{};
  char k[256] = {};
  // The rest of k is zero, so B_GET_GE lands on the first row of the starting month or, if that
  // month has none, on the next later row.
  std::memcpy(k, monatVon, strnlen(monatVon, 7));
  std::int16_t st = btrvAufruf(B_GET_GE, abF, &r, kLaenge, k, 1);
  while (st == 0) {
    const std::string monat = monatVonEintrag(r.abZpStr.jahr);
    // The rows come in month order, so the first one past the end finishes the job.
    if (monat.compare(monatBis) > 0) return true;
    if (imZeitraum(monat)) {
      st = btrvAufruf(B_DELETE, abF, &r, kLaenge, k, 1);
      btrvMelden(dlg, st, kModul, abF, "abrLoeschen");
      if (st != 0) return false;
    }
    r = abTyp{};
    // The record manager keeps its place after a deletion, so the next call delivers the row
    // behind the deleted one.
    st = btrvAufruf(B_GET_NEXT, abF, &r, kLaenge, k, 1);
  }
  if (st == 9) return true;
  btrvMelden(dlg, st, kModul, abF, "abrLoeschen");
  return false;
}

// Runs work as one transaction of the record manager: all of it, or
// nothing when it fails.
void alsEinGanzes(HWND dlg, const char* methode, bool (*arbeit)(HWND)) {
  char k[256] = {};
  std::int16_t st = btrvAufruf(B_BEGIN_TRANSACTION, abF, nullptr, 0, k, 0);
  btrvMelden(dlg, st, kModul, abF, methode);
  // Without a transaction the work is not started, since its changes could not be taken back.
  if (st != 0) return;
  if (!arbeit(dlg)) {
    // No message here, because the work reports its own failures before it returns false.
    btrvTransaktionAbbrechen();
    return;
  }
  st = btrvAufruf(B_END_TRANSACTION, abF, nullptr, 0, k, 0);
  btrvMelden(dlg, st, kModul, abF, methode);
}

// The period's billing anew from the mixing book: the old entries of the
// period go and the new ones are written in one transaction, so that a
// failure leaves the billing as it was.
bool periodeAbrechnen(HWND dlg) {
  if (!periodeLoeschen(dlg)) return false;
  // Starts at the first month of the period even if that month has no entries. For 2024.01 to
  // 2024.03 with entries only in February and March, the first entry calls neuerMonat for January
  // with empty sums, which writes nothing; the March entry then writes February, and the call
  // after the loop writes March.
  std::string aktuell = monatVon;
  abr.clear();
  bool offen = false;
  bool gut = true;
  mbTyp m{};
  char k[256] = {};
  std::memcpy(k, monatVon, strnlen(monatVon, 7));
  // Every entry from the first of the period on, up to the end of the period.
  std::int16_t st = btrvAufruf(B_GET_GE, mbF, &m, sizeof m, k, 1);
  while (st == 0) {
    const std::string monat = monatVonEintrag(m.mbZpStr.jahr);
    if (monat.compare(monatBis) > 0) break;
    if (monat != aktuell) {
      // neuerMonat stands to the left of && so that it runs even after an earlier failure; the
      // other way round it would be skipped and abr would carry one month's sums into the next.
      gut = neuerMonat(dlg, aktuell.c_str()) && gut;
      aktuell = monat;
    }
    offen = true;
    aufSummieren(dlg, m);
    m = mbTyp{};
    st = btrvAufruf(B_GET_NEXT, mbF, &m, sizeof m, k, 1);
  }
  // Leaving the loop by break keeps st at 0, so only a real read error gets here.
  if (st != 0 && st != 9) {
    btrvMelden(dlg, st, kModul, mbF, "abrAbrechnen");
    gut = false;
  }
  // The last month is followed by no change of month that would write it. Without any entry there
  // is nothing to write.
  if (offen) gut = neuerMonat(dlg, aktuell.c_str()) && gut;
  abr.clear();
  return gut;
}

}  // namespace

void abrAbrechnen(HWND dlg) {
  if (periodeGesetzt()) alsEinGanzes(dlg, "abrAbrechnen", periodeAbrechnen);
  updateGesamtMengen(dlg);
}

void updateGesamtMengen(HWND dlg) {
  leeren(dlg, {ID_AB_L_DUENGER, ID_AB_L_DMENGE, ID_AB_L_MONAT, ID_AB_L_MENGE});
  abTyp r{};
  char k[256] = {};
  textInFeld(k, 30, kGesamt);
  // Key 0 sorts by name, so the walk begins at the first total row. Fertiliser names sorting after
  // "gesamt" follow, which is why each row's name is tested.
  std::int16_t st = btrvAufruf(B_GET_GE, abF, &r, kLaenge, k, 0);
  while (st == 0) {
    if (feldText(r.abDumName) == kGesamt) {
      // Month and quantity are added in pairs, so the same row index belongs to both lists.
      anhaengen(dlg, ID_AB_L_MONAT, monatVonEintrag(r.abZpStr.jahr));
      anhaengen(dlg, ID_AB_L_MENGE, dt(r.abDumMen));
    }
    r = abTyp{};
    st = btrvAufruf(B_GET_NEXT, abF, &r, kLaenge, k, 0);
  }
  // Status 4 and 9 both mean that there are no further totals, which is normal before the first
  // billing.
  if (st != 9 && st != 4) btrvMelden(dlg, st, kModul, abF, "updateGesamtMengen");
}

void abrAuswahlMon(HWND dlg, int liste) {
  leeren(dlg, {ID_AB_L_DUENGER, ID_AB_L_DMENGE});
  const LRESULT z = SendDlgItemMessage(dlg, liste, LB_GETCURSEL, 0, 0);
  if (z < 0) return;
  // The selection may come from the month or the quantity list, but the month text is always taken
  // from the month list at the same row.
  const std::string monat = zeilenText(dlg, ID_AB_L_MONAT, static_cast<int>(z));
  if (monat.empty()) return;
  abTyp r{};
  char k[256] = {};
  std::memcpy(k, monat.data(), std::min<std::size_t>(monat.size(), 7));
  std::int16_t st = btrvAufruf(B_GET_EQUAL, abF, &r, kLaenge, k, 1);
  while (st == 0) {
    // The total row carries the same month key, so it is listed along with the fertilisers.
    if (monatVonEintrag(r.abZpStr.jahr) == monat) {
      anhaengen(dlg, ID_AB_L_DUENGER, feldText(r.abDumName));
      anhaengen(dlg, ID_AB_L_DMENGE, dt(r.abDumMen));
    }
    r = abTyp{};
    st = btrvAufruf(B_GET_NEXT, abF, &r, kLaenge, k, 1);
  }
}

void abrLoeschen(HWND dlg) {
  if (MessageBox(dlg,
                 "Sie sind sicher, daß Sie die Abrechnungen des angegebenen Zeitraumes löschen "
                 "wollen?",
                 "Sicherheitsabfrage", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
    abrLoeschenOhneFrage(dlg);
}

// Deletes without asking; the question belongs to abrLoeschen. The totals are read again even when
// no period is set.
void abrLoeschenOhneFrage(HWND dlg) {
  if (periodeGesetzt()) alsEinGanzes(dlg, "abrLoeschen", periodeLoeschen);
  updateGesamtMengen(dlg);
}

// Deletes the source entries and leaves the billing rows alone. Billing the same period again
// afterwards removes those rows and finds no entries to build new ones from.
void abrLoeschenMb(HWND dlg) {
  if (!periodeGesetzt()) return;
  if (MessageBox(dlg,
                 "Sie sind sicher, daß Sie das Mischbuch des angegebenen Zeitraumes löschen "
                 "wollen?",
                 "Sicherheitsabfrage", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  mbTyp m{};
  char k[256] = {};
  std::memcpy(k, monatVon, strnlen(monatVon, 7));
  // The period goes in one transaction: all of it, or nothing.
  std::int16_t st = btrvAufruf(B_BEGIN_TRANSACTION, mbF, nullptr, 0, k, 0);
  btrvMelden(dlg, st, kModul, mbF, "abrLoeschenMb");
  if (st == 0) st = btrvAufruf(B_GET_GE, mbF, &m, sizeof m, k, 1);
  // Status 9 means that nothing lies at or after the start of the period; the transaction is then
  // ended normally with nothing deleted.
  bool gut = st == 0 || st == 9;
  while (st == 0) {
    const std::string monat = monatVonEintrag(m.mbZpStr.jahr);
    if (monat.compare(monatBis) > 0) break;
    st = btrvAufruf(B_DELETE, mbF, &m, sizeof m, k, 1);
    btrvMelden(dlg, st, kModul, mbF, "abrLoeschenMb");
    if (st != 0) {
      gut = false;
      break;
    }
    m = mbTyp{};
    st = btrvAufruf(B_GET_NEXT, mbF, &m, sizeof m, k, 1);
    if (st != 0 && st != 9) {
      btrvMelden(dlg, st, kModul, mbF, "abrLoeschenMb");
      gut = false;
    }
  }
  if (gut) {
    st = btrvAufruf(B_END_TRANSACTION, mbF, nullptr, 0, k, 0);
    btrvMelden(dlg, st, kModul, mbF, "abrLoeschenMb");
  } else {
    btrvTransaktionAbbrechen();
  }
}

BOOL MI_ABRMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      cwCenter(dlg, 0);
      initAbrDlg(dlg);
      return TRUE;
    case WM_CTLCOLOR:
      // The flag is 0 while the lists are being set up, so a colour message arriving in the
      // meantime does not enter this block again.
      if (HIWORD(lParam) == CTLCOLOR_LISTBOX && enableCTL_COLOR) {
        static const int monate[] = {ID_AB_L_MONAT, ID_AB_L_MENGE};
        static const int duenger[] = {ID_AB_L_DUENGER, ID_AB_L_DMENGE};
        enableCTL_COLOR = 0;
        initListsNeu(dlg, monate, 2, LOWORD(lParam));
        initListsNeu(dlg, duenger, 2, LOWORD(lParam));
        enableCTL_COLOR = 1;
      }
      return FALSE;
    case WM_CLOSE:
      // Closing the window takes the same path as the cancel command, so the dialog ends in one
      // place only.
      PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The notification code is in the high word of lParam here, not of wParam. The list handlers
      // react to a changed selection only, and other notifications count as handled.
      const UINT code = HIWORD(lParam);
      switch (id) {
        case ID_AB_MON_VON: case ID_AB_MON_BIS: case ID_AB_JAHR_VON: case ID_AB_JAHR_BIS:
          if (code == LBN_SELCHANGE) abrAuswahlVB(dlg, id);
          return TRUE;
        case ID_AB_L_MONAT: case ID_AB_L_MENGE:
          if (code == LBN_SELCHANGE) abrAuswahlMon(dlg, id);
          return TRUE;
        case ID_AB_KDNR:
          if (code == CBN_SELCHANGE)
            lesenKdNrIn(dlg, ID_AB_NAME, ID_AB_KDNR, ID_AB_STRASSE, ID_AB_ORT);
          return TRUE;
        case ID_AB_NAME:
          if (code == CBN_SELCHANGE)
            lesenAdresseIn(dlg, ID_AB_NAME, ID_AB_KDNR, ID_AB_STRASSE, ID_AB_ORT);
          return TRUE;
        case ID_AB_ABRECHNEN: abrAbrechnen(dlg); return TRUE;
        case ID_AB_LOESCHEN: abrLoeschen(dlg); return TRUE;
        case ID_AB_LOESCHEN_MB: abrLoeschenMb(dlg); return TRUE;
        case ID_AB_DRUCKEN_KD: abrDruckKd(dlg); return TRUE;
        case ID_AB_MONATL: abrDruckM(dlg); return TRUE;
        case ID_AB_SUMME: abrDruckS(dlg); return TRUE;
        case ID_AB_DRUCKEN_MB: abrDruckMischbuch(dlg); return TRUE;
        case ID_AB_HILFE: kornatHilfe(dlg, "Abrechnung"); return TRUE;
        case ID_AB_ENDE:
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
