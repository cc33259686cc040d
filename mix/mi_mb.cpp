// The mixing book: file, creation, conversion of the older record lengths
// and the writing of a result.
#include "mix/mi_mb.h"

#include "mix/kornat.h"
#include "mix/mi_abr.h"
#include "mix/mi_adr.h"
#include "mix/mi_erg.h"
#include "mix/simplex.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

mbTyp mbRecord{};
mbV1Typ mbV1Record{};
mbV2Typ mbV2Record{};

namespace {

constexpr const char* kModul = "mi_erg.c";
constexpr std::uint16_t kLaenge = sizeof(mbTyp);

int createVersuche = 0;  // attempts to create a missing book in this run
LPBTR mbV1F = nullptr;
LPBTR mbV2F = nullptr;

std::string pfadVon(LPBTR f) {
  return f != nullptr && f->DATEINAME != nullptr ? feldText(f->DATEINAME, QV_PATH_LEN)
                                                 : std::string();
}

void schliessen(LPBTR f) {
  if (f == nullptr) return;
  if (f->geoeffnet > 1) f->geoeffnet = 1;
  if (f->geoeffnet == 1) bClose1(f);
}

void put16(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v & 0xFF);
  p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// A conversion that failed: the new book goes, the old one comes back from
// its ".OLD" copy, which stays.
std::int16_t zurueck(HWND w, LPBTR alt, std::int16_t st) {
  btrvTransaktionAbbrechen();  // the carry-over, if begun
  schliessen(alt);
  schliessen(mbF);
  const std::string pfad = pfadVon(mbF);
  const std::string altPfad = pfadVon(alt);
  if (!altPfad.empty() && dosExists(altPfad)) {
    umsetzungZuruecknehmen(pfad.c_str(), altPfad.c_str());
  }
  mbF->DBufLen = kLaenge;
  MessageBox(w,
             "Satzlänge stimmt nicht.\nDatei\n    mischbch.btr\nkonnte nicht korrigiert werden.",
             "Fehler", MB_ICONSTOP | MB_TASKMODAL);
  btrvStatus = st != 0 ? st : static_cast<std::int16_t>(ST_RECLEN_DIFFERS);
  return btrvStatus;
}

// Carries every record of the old book of length L over into a new book.
std::int16_t umschreiben(HWND w, LPBTR& altObjekt, std::uint16_t L, void* puffer,
                         LPBTR (*oeffnenAlt)(HWND)) {
  // A conversion happens once in a run: its own object for the old book.
  altObjekt = initBtrvFile2(w, "", L, "", &spM);
  LPBTR alt = altObjekt;
  if (alt == nullptr) {
    schliessen(mbF);
    mbF->DBufLen = kLaenge;
    return btrvStatus = ST_NO_OBJECT;
  }
  alt->geoeffnet = 0;
  alt->DBufLen = alt->DBufLenMerk = L;
  const std::string pfad = pfadVon(mbF);
  // The book goes to its ".OLD" name; it is deleted only after a complete copy.
  std::int16_t st = umkopierenBDb(mbF, alt);
  const std::string altPfad = pfadVon(alt);
  if (st != 0 || altPfad.empty() || !dosExists(altPfad) || dosExists(pfad)) {
    mbF->DBufLen = kLaenge;
    MessageBox(w,
               "Satzlänge stimmt nicht.\nDatei\n    mischbch.btr\nkonnte nicht korrigiert werden.",
               "Fehler", MB_ICONSTOP | MB_TASKMODAL);
    return btrvStatus = st != 0 ? st : static_cast<std::int16_t>(ST_RECLEN_DIFFERS);
  }
  // The new book, created here whatever the creation attempts of the run.
  mbF->geoeffnet = 0;
  mbF->DBufLen = kLaenge;
  st = createDbMb(w);
  if (st == 0) {
    st = bOpen1(mbF);
    btrvMelden(w, st, kModul, mbF, "openDbMb");
  }
  if (st != 0) return zurueck(w, alt, st);
  if (oeffnenAlt(w) == nullptr || btrvStatus != 0) return zurueck(w, alt, btrvStatus);

  // The carry-over, in chunks short enough that another program writing the
  // book waits only briefly; a failure discards the new book.
  BtrvStuecke stuecke(mbF);
  st = btrvStatus = stuecke.beginnen();
  if (st != 0) {
    btrvMelden(w, st, kModul, mbF, "openDbMb");
    return zurueck(w, alt, st);
  }
  st = btrvAufruf(B_STEP_FIRST, alt, puffer, L, alt->KeyBuf, 0);
  while (st == 0) {
    mbRecord = mbTyp{};
    std::memcpy(&mbRecord, puffer, L);
    std::int16_t ein = btrvAufruf(B_INSERT, mbF, &mbRecord, kLaenge, mbF->KeyBuf, 0);
    if (ein != 0) {
      btrvMelden(w, ein, kModul, mbF, L == sizeof(mbV1Typ) ? "umschreibenDbMbV1" : "umschreibenDbMbV2");
      return zurueck(w, alt, ein);
    }
    st = btrvStatus = stuecke.weiter();
    if (st != 0) {
      btrvMelden(w, st, kModul, mbF, "openDbMb");
      return zurueck(w, alt, st);
    }
    st = btrvAufruf(B_STEP_NEXT, alt, puffer, L, alt->KeyBuf, 0);
  }
  if (st != 9) {
    btrvMelden(w, st, kModul, alt, L == sizeof(mbV1Typ) ? "openDbMbV1" : "openDbMbV2");
    return zurueck(w, alt, st);
  }
  st = btrvStatus = stuecke.beenden();
  if (st != 0) {
    btrvMelden(w, st, kModul, mbF, "openDbMb");
    return zurueck(w, alt, st);
  }
  mbRecord = mbTyp{};
  schliessen(alt);
  dosDelete(altPfad);
  return btrvStatus = 0;
}

}  // namespace

void mbCreateZaehlerZuruecksetzen() {
  createVersuche = 0;
  abCreateZaehlerZuruecksetzen();
}

LPBTR openDbMb(HWND w) {
  if (mbF == nullptr) mbF = initBtrvFile(w, MB_DATEI, kLaenge);
  if (mbF == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  mbF->DBufLen = kLaenge;
  std::int16_t st = bOpen1(mbF);
  if (st == 12 && ++createVersuche == 1) {
    createDbMb(w);
    mbF->DBufLen = kLaenge;
    st = bOpen1(mbF);
  }
  if (st == ST_RECLEN_DIFFERS) {
    const std::uint16_t gespeichert = mbF->DBufLen;
    std::int16_t u = -1;
    if (gespeichert == sizeof(mbV2Typ))
      u = umschreibenDbMbV2(w);
    else if (gespeichert == sizeof(mbV1Typ))
      u = umschreibenDbMbV1(w);
    if (u == 0) {
      MessageBox(w,
                 "Satzlänge konnte korrigiert werden.\nDatei\n    mischbch.btr\nkonnte "
                 "korrigiert werden.",
                 "Meldung", MB_TASKMODAL | MB_ICONINFORMATION);
      st = 0;
    } else if (u < 0) {
      // A length of no known layout: the book stays closed and untouched.
      schliessen(mbF);
      mbF->DBufLen = kLaenge;
      MessageBox(w,
                 "Ihr Mischbuch stimmt nicht !!!\nBitte benachrichtigen Sie den Verkäufer des "
                 "Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter "
                 "!!! ",
                 "Fehler in der Satzlänge", MB_ICONSTOP);
    } else {
      st = u;
    }
  } else if (st != 0) {
    btrvMelden(w, st, kModul, mbF, "openDbMb");
  }
  btrvStatus = st;
  return mbF;
}

void closeDbMb(HWND w) {
  if (mbF == nullptr || mbF->geoeffnet <= 0) return;
  std::int16_t st = bClose1(mbF);
  btrvMelden(w, st, kModul, mbF, "closeDbMb");
}

std::int16_t createDbMb(HWND w) {
  if (mbF == nullptr) return ST_NO_OBJECT;
  const std::string pfad = pfadVon(mbF);
  if (dosExists(pfad)) return 0;
  std::array<unsigned char, 48> dateiDef{};
  put16(&dateiDef[0], kLaenge);
  put16(&dateiDef[2], 1024);
  put16(&dateiDef[4], 2);
  // key 0: recipient, duplicates, modifiable; key 1: time stamp, unique.
  put16(&dateiDef[16], 1);
  put16(&dateiDef[18], 50);
  put16(&dateiDef[20], 0x103);
  put16(&dateiDef[32], 51);
  put16(&dateiDef[34], 21);
  put16(&dateiDef[36], 0x100);
  char schluessel[QV_PATH_LEN] = {};
  textInFeld(schluessel, pfad);
  std::int16_t st = btrvAufruf(B_CREATE, mbF, dateiDef.data(), dateiDef.size(), schluessel, 0);
  mbF->DBufLen = kLaenge;
  btrvMelden(w, st, kModul, mbF, "createDbMb");
  return st;
}

LPBTR openDbMbV1(HWND w) {
  std::int16_t st = bOpen1(mbV1F);
  btrvStatus = st;
  btrvMelden(w, st, kModul, mbV1F, "openDbMbV1");
  return mbV1F;
}

LPBTR openDbMbV2(HWND w) {
  std::int16_t st = bOpen1(mbV2F);
  btrvStatus = st;
  btrvMelden(w, st, kModul, mbV2F, "openDbMbV2");
  return mbV2F;
}

std::int16_t umschreibenDbMbV1(HWND w) {
  return umschreiben(w, mbV1F, sizeof(mbV1Typ), &mbV1Record, openDbMbV1);
}

std::int16_t umschreibenDbMbV2(HWND w) {
  return umschreiben(w, mbV2F, sizeof(mbV2Typ), &mbV2Record, openDbMbV2);
}

std::int16_t schreibenMischbuch(HWND ergDlg, const ergWerteTyp& v) {
  // The theoretical quantity is the blend's total as computed: its lines
  // on the area itself, not on the rounded area shown.
  double S = 0;
  for (const ergLinieTyp& l : v.linien) S += l.menge.wert;
  const double theo = S * si.ha;
  char theoText[64] = {};
  const int n = std::snprintf(theoText, sizeof theoText, "%.2f", theo);
  if (!std::isfinite(theo) || n < 0 || n >= static_cast<int>(sizeof mbRecord.mbTheoMen)) {
    MessageBox(ergDlg, "Die Menge des Auftrags hat zu viele Stellen für das Mischbuch.",
               "MISCHBUCH", MB_OK | MB_ICONEXCLAMATION);
    return btrvStatus = ST_NO_OBJECT;
  }
  openDbMb(ergDlg);
  if (btrvStatus != 0) return btrvStatus;  // shown by the open

  mbRecord = mbTyp{};
  char zp[sizeof(mbZpTyp) + 8] = {};
  setUpZpStr(ergDlg, zp, erg.zpBerechnung);
  std::memcpy(&mbRecord.mbZpStr, zp, sizeof(mbZpTyp) - 1);
  feldInFeld(mbRecord.mbName, kunde.adName, sizeof mbRecord.mbName);
  feldInFeld(mbRecord.mbKdNr, kunde.adKdNr, sizeof mbRecord.mbKdNr);

  bool gewarnt = false;
  for (const ergLinieTyp& l : v.linien) {
    char feld[sizeof mbRecord.mbDum[0].mbDumName] = {};
    textInFeld(feld, l.name);
    const double kg = l.menge.wert;
    int slot = -1;
    for (int i = 0; i < MB_DUENGER && slot < 0; ++i) {
      const char* s = mbRecord.mbDum[i].mbDumName;
      if (s[0] == '\0' || std::strncmp(s, feld, sizeof feld) == 0) slot = i;
    }
    if (slot < 0) {
      if (!gewarnt)
        MessageBox(ergDlg, "Es werden nur 10 Düngemittel ins Mischbuch geschrieben.",
                   "Zu viele Düngemittel", MB_ICONEXCLAMATION);
      gewarnt = true;
      continue;
    }
    std::memcpy(mbRecord.mbDum[slot].mbDumName, feld, sizeof feld);
    // Shares of a blend without amount stay 0.
    if (S > 0) mbRecord.mbDum[slot].mbDumMenge += kg * 100 / S;
  }
  std::memcpy(mbRecord.mbTheoMen, theoText, static_cast<std::size_t>(n));
  mbRecord.mbKgProHa = static_cast<float>(S);
  textInFeld(mbRecord.mbSchlag, schlagStr);

  // The lookup reads into the object's own buffer: mbRecord stays as built.
  char schluessel[256] = {};
  std::memcpy(schluessel, &mbRecord.mbZpStr, sizeof(mbZpTyp));
  std::int16_t st = btrvAufruf(B_GET_EQUAL, mbF, mbF->DBuf, kLaenge, schluessel, 1);
  if (st == 4) {
    std::memcpy(schluessel, &mbRecord.mbZpStr, sizeof(mbZpTyp));
    st = btrvAufruf(B_INSERT, mbF, &mbRecord, kLaenge, schluessel, 1);
  } else if (st == 0) {
    st = btrvAufruf(B_UPDATE, mbF, &mbRecord, kLaenge, schluessel, 1);
  }
  btrvMelden(ergDlg, st, kModul, mbF, "schreibenMischbuch");
  // Written only when the record manager says so.
  if (st == 0) erg.InMbGesichert = 1;
  closeDbMb(ergDlg);
  btrvStatus = st;
  return st;
}
