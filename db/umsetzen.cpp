// Conversion of shared data files whose records have an older length: the
// file is copied to its ".OLD" name, created anew with the current record
// length, and every old record is carried over. The ".OLD" file is deleted
// only after every record has been carried over; a conversion that fails
// puts the old file back in place, keeps its ".OLD" copy and says so.
// The records are carried over in chunks of the record manager's
// transactions, short enough that another program writing the file waits
// only briefly; a failure in any of them discards the new file.
#include "db/katalog.h"
#include "db/qv_db.h"

#include "db/mixrecords.h"
#include "platform/dos/dos.h"
#include "platform/win/win.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace qvdb {
namespace {

// Fills the new record (cleared, N bytes) from an old one (L bytes); `nr`
// counts the records carried over, from 0.
using Fuellen = void (*)(const unsigned char* alt, std::size_t L, unsigned char* neu,
                         std::size_t N, int nr);

void uebernehmen(const unsigned char* alt, std::size_t L, unsigned char* neu, std::size_t N,
                 int) {
  std::memcpy(neu, alt, std::min(L, N));
}

void duengerV1(const unsigned char* alt, std::size_t, unsigned char* neu, std::size_t, int) {
  dumV1RecordTyp a;
  std::memcpy(&a, alt, sizeof a);
  dumRecordTyp n{};
  feldInFeld(n.dumName, a.dumName, sizeof n.dumName);
  n.dumPreis = a.dumPreis;
  n.dumDichte = a.dumDichte;
  n.dumKg = a.dumKg;
  n.dumZeit = a.dumZeit;
  n.dumUmin = a.dumUmin;
  n.dumNettoPreis = a.dumNettoPreis;
  std::memcpy(n.dumNa, a.dumNa, sizeof a.dumNa);
  std::memcpy(n.dumBb, a.dumBb, sizeof a.dumBb);
  std::memcpy(neu, &n, sizeof n);
}

void naehrstoffV1(const unsigned char* alt, std::size_t, unsigned char* neu, std::size_t,
                  int nr) {
  naV1RecordTyp a;
  std::memcpy(&a, alt, sizeof a);
  naRecordTyp n{};
  std::memcpy(n.naKey, a.naKey, sizeof n.naKey);
  std::memcpy(n.naehrstoff, a.naehrstoff, sizeof n.naehrstoff);
  n.naNr = static_cast<std::int16_t>(100 + nr);
  n.naDl1 = 1;
  n.naDl2 = 0;
  std::memcpy(neu, &n, sizeof n);
}

void naehrstoffV2(const unsigned char* alt, std::size_t, unsigned char* neu, std::size_t, int) {
  naRecordTyp n{};
  std::memcpy(&n, alt, sizeof(naV2RecordTyp));
  n.naDl2 = 1;
  std::memcpy(neu, &n, sizeof n);
}

Fuellen fuellenFuer(const Datei& d, std::uint16_t L) {
  if (d.code == QVDB_DUENGEMI && L == sizeof(dumV1RecordTyp)) return duengerV1;
  if (d.code == QVDB_NAHRSTFF && L == sizeof(naV1RecordTyp)) return naehrstoffV1;
  if (d.code == QVDB_NAHRSTFF && L == sizeof(naV2RecordTyp)) return naehrstoffV2;
  return uebernehmen;
}

std::string pfadVon(LPBTR obj) {
  if (obj == nullptr || obj->DATEINAME == nullptr) return {};
  return std::string(obj->DATEINAME, strnlen(obj->DATEINAME, QV_PATH_LEN));
}

void nichtKorrigiert(HWND w, const Datei& d) {
  std::string text = "Satzlänge stimmt nicht.\nDatei\n    " + kurzName(d) +
                     "\nkonnte nicht korrigiert werden.";
  MessageBox(w, text.c_str(), "Fehler", MB_ICONSTOP | MB_TASKMODAL);
}

void korrigiert(HWND w, const Datei& d) {
  std::string text = d.code == QVDB_WIDUE
                         ? std::string("Satzlänge konnte korrigiert werden.\nDatei:\n    widue.btr.")
                         : "Satzlänge konnte korrigiert werden.\nDatei\n    " + kurzName(d) +
                               "\nkonnte korrigiert werden.";
  MessageBox(w, text.c_str(), "Meldung", MB_ICONINFORMATION | MB_TASKMODAL);
}

// A failed conversion: the new file goes, the old file comes back from its
// ".OLD" copy, which stays.
void zuruecksetzen(HWND w, const Datei& d, LPBTR obj, LPBTR alt, const std::string& pfad,
                   const std::string& altPfad, std::int16_t st) {
  schliessen(alt);
  schliessen(obj);
  umsetzungZuruecknehmen(pfad.c_str(), altPfad.c_str());
  nichtKorrigiert(w, d);
  setzeStatus(st != 0 ? st : static_cast<std::int16_t>(ST_RECLEN_DIFFERS));
}

// A length that cannot be converted: the file stays as it is, closed.
void nichtUmsetzbar(const Datei& d, HWND w, LPBTR obj) {
  schliessen(obj);
  if (d.code == QVDB_DUENGEMI) {
    MessageBox(w,
               "Ihre Düngemitteldatei stimmt nicht !!!\n"
               "Bitte benachrichtigen Sie den Verkäufer des Programmes !!!\n"
               " Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter !!! ",
               "Fehler in der Satzlänge", MB_ICONSTOP);
    return;
  }
  nichtKorrigiert(w, d);
  berichte(w, ST_RECLEN_DIFFERS, d.modulOpen, obj->DATEINAME, d.openMethode);
}

// The old file under its ".OLD" name; the data file is deleted only after
// a complete copy. Null when nothing was moved (said and closed).
LPBTR altAblegen(const Datei& d, HWND w, LPBTR obj, std::uint16_t L, btrFMarg* pool,
                 const std::string& pfad, std::string& altPfad) {
  LPBTR alt = initBtrvFile2(w, "", L, "", pool);
  if (alt == nullptr) {
    schliessen(obj);
    nichtKorrigiert(w, d);
    setzeStatus(ST_NO_OBJECT);
    return nullptr;
  }
  umkopierenBDb1(w, obj, alt, pool);
  altPfad = pfadVon(alt);
  if (altPfad.empty() || !dosExists(altPfad) || dosExists(pfad)) {
    // Nothing was moved: the data file is still the old one.
    schliessen(obj);
    nichtKorrigiert(w, d);
    setzeStatus(ST_RECLEN_DIFFERS);
    return nullptr;
  }
  return alt;
}

// The files of one conversion.
struct Umsetzung {
  const Datei& d;
  HWND w;
  LPBTR obj;
  LPBTR alt;
  std::string pfad, altPfad;
  const char* altMethode;
};

// The new file, created here whatever the create counter says, and the old
// one opened; false when the conversion was undone.
bool beideOeffnen(const Umsetzung& u) {
  u.obj->geoeffnet = 0;
  u.obj->DBufLen = u.obj->DBufLenMerk;
  std::int16_t st = anlegen(u.w, u.d, u.obj);
  if (st == 0) {
    st = bOpen2(u.obj);
    berichte(u.w, st, u.d.modulOpen, u.pfad.c_str(), u.d.openMethode);
  }
  if (st != 0) {
    zuruecksetzen(u.w, u.d, u.obj, u.alt, u.pfad, u.altPfad, st);
    return false;
  }
  st = bOpen2(u.alt);
  if (st != 0) {
    berichte(u.w, st, u.d.modulOpen, u.altPfad.c_str(), u.altMethode);
    zuruecksetzen(u.w, u.d, u.obj, u.alt, u.pfad, u.altPfad, st);
    return false;
  }
  return true;
}

// The carry-over, in chunks; all or nothing, since a failure discards the
// new file. The number of records carried over, or -1 when the conversion
// was undone.
int uebertragen(const Umsetzung& u, std::uint16_t L, std::uint16_t N) {
  const Datei& d = u.d;
  LPBTR obj = u.obj;
  LPBTR alt = u.alt;
  BtrvStuecke stuecke(obj);
  std::int16_t tx = stuecke.beginnen();
  if (tx != 0) {
    berichte(u.w, tx, d.modulOpen, u.pfad.c_str(), d.openMethode);
    zuruecksetzen(u.w, d, obj, alt, u.pfad, u.altPfad, tx);
    return -1;
  }
  auto abbrechen = [&](std::int16_t fehler) {
    BTRV(B_ABORT_TRANSACTION, obj, nullptr, obj->KeyBuf, 0);
    zuruecksetzen(u.w, d, obj, alt, u.pfad, u.altPfad, fehler);
  };
  Fuellen fuellen = fuellenFuer(d, L);
  std::vector<unsigned char> altSatz(L), neuSatz(N);
  int nr = 0;
  alt->DBufLen = L;
  std::int16_t st = BTRV(B_STEP_FIRST, alt, altSatz.data(), alt->KeyBuf, 0);
  while (st == 0) {
    if (alt->DBufLen != L) {
      st = ST_RECLEN_DIFFERS;
      break;
    }
    std::fill(neuSatz.begin(), neuSatz.end(), 0);
    fuellen(altSatz.data(), L, neuSatz.data(), N, nr);
    obj->DBufLen = N;
    std::int16_t ein = BTRV(B_INSERT, obj, neuSatz.data(), obj->KeyBuf, 0);
    if (ein != 0) {
      berichte(u.w, ein, d.modulOpen, u.pfad.c_str(), d.openMethode);
      abbrechen(ein);
      return -1;
    }
    ++nr;
    tx = stuecke.weiter();
    if (tx != 0) {
      berichte(u.w, tx, d.modulOpen, u.pfad.c_str(), d.openMethode);
      abbrechen(tx);
      return -1;
    }
    alt->DBufLen = L;
    st = BTRV(B_STEP_NEXT, alt, altSatz.data(), alt->KeyBuf, 0);
  }
  if (st != 9) {
    berichte(u.w, st, d.modulOpen, u.altPfad.c_str(), u.altMethode);
    abbrechen(st);
    return -1;
  }
  tx = stuecke.beenden();
  if (tx != 0) {
    berichte(u.w, tx, d.modulOpen, u.pfad.c_str(), d.openMethode);
    abbrechen(tx);
    return -1;
  }
  return nr;
}

}  // namespace

void umsetzen(const Datei& d, HWND w, LPBTR obj, const char*, btrFMarg* pool) {
  const std::uint16_t L = obj->DBufLen;
  const std::uint16_t N = d.satzLaenge;
  const AltForm* form = nullptr;
  for (const AltForm& a : d.alt)
    if (a.laenge != 0 && a.laenge == L) form = &a;
  if (form == nullptr) {
    nichtUmsetzbar(d, w, obj);
    return;
  }
  const char* altMethode = form->methode != nullptr ? form->methode : d.openMethode;
  const std::string pfad = pfadVon(obj);
  std::string altPfad;
  LPBTR alt = altAblegen(d, w, obj, L, pool, pfad, altPfad);
  if (alt == nullptr) return;
  const Umsetzung u{d, w, obj, alt, pfad, altPfad, altMethode};
  if (!beideOeffnen(u)) return;
  const int nr = uebertragen(u, L, N);
  if (nr < 0) return;
  // The old file goes only when the new one holds every record (and what
  // another program may have added between the chunks).
  std::uint32_t saetze = 0;
  if (!dateiStatistik(obj, nullptr, &saetze) || saetze < static_cast<std::uint32_t>(nr)) {
    zuruecksetzen(w, d, obj, alt, pfad, altPfad, ST_RECLEN_DIFFERS);
    return;
  }
  schliessen(alt);
  dosDelete(altPfad);
  obj->DBufLen = N;
  setzeStatus(0);
  korrigiert(w, d);
}

}  // namespace qvdb
