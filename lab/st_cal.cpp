// The CAL import. The file is read and checked whole before anything is
// stored, so that a file with a bad line leaves the intermediate file as
// it was.
#include "lab/st_cal.h"

#include "lab/bu_erg.h"
#include "lab/st_da.h"
#include "lab/st_ini.h"
#include "lab/terrix.h"
#include "platform/dos/dos.h"

#include <cmath>
#include <cstring>

namespace {

// Carries measured values from a text file into the analyses in two separate steps. importCal
// reads and checks the file and stores its values in the intermediate file lzF; importCal1 later
// averages them into the empty results of unfinished analyses and removes what it used. Both steps
// run in transactions, and since one transaction covers one file, the second step keeps copies to
// undo the analyses if clearing lzF fails. The global buAlRecord is the current analysis
// throughout that step.
constexpr const char* kTitel = "CAL einlesen";

// Appends piece by piece until a read gives 0 bytes. After a read error the text may hold the
// first part of the file, so it counts only when the result is true.
bool dateiLesen(const std::string& pfad, std::string& text) {
  text.clear();
  HFILE f = _lopen(pfad.c_str(), OF_READ);
  if (f == HFILE_ERROR) return false;
  std::vector<char> stueck(32700);
  bool gut = true;
  for (;;) {
    const UINT n = _lread(f, stueck.data(), static_cast<UINT>(stueck.size()));
    // _lread reports its error as -1 in an unsigned result, hence the cast; without this test it
    // would be taken for a huge length.
    if (n == static_cast<UINT>(HFILE_ERROR)) {
      gut = false;
      break;
    }
    if (n == 0) break;
    text.append(stueck.data(), n);
  }
  _lclose(f);
  return gut;
}

// Brings a higher open count down to 1 before bClose1. A null pointer or a file that is not open
// is left alone.
void schliessen(LPBTR f) {
  if (f == nullptr) return;
  if (f->geoeffnet > 1) f->geoeffnet = 1;
  if (f->geoeffnet == 1) bClose1(f);
}

// Key of the intermediate file: analysis, parameter, repetition. It is copied as raw bytes, so
// order and sizes, 4 + 2 + 2, must stay as the file has them.
struct lzKeyTyp {
  std::uint32_t alyNr;
  std::int16_t alyArt;
  std::int16_t alyNr2;
};
static_assert(sizeof(lzKeyTyp) == 8);

// The key travels in a buffer of full path length, since the call gets no key length. It is copied
// back afterwards, so that key holds the entry found and the next call can go on from it.
std::int16_t lzAufruf(std::int16_t op, lzRecordTyp& satz, lzKeyTyp& key) {
  char schluessel[QV_PATH_LEN] = {};
  std::memcpy(schluessel, &key, sizeof key);
  const std::int16_t st = btrvAufruf(op, lzF, &satz, sizeof satz, schluessel, 0);
  std::memcpy(&key, schluessel, sizeof key);
  return st;
}

// The next repetition of (analysis, parameter).
std::int16_t naechsteWiederholung(std::uint32_t nr, std::int16_t parameter) {
  // Looks for the last entry below the next parameter. With repetitions 0 and 1 stored for
  // analysis 40 and parameter 2, the entry below (40, 3, 0) is (40, 2, 1), and the result is 2. If
  // the entry found belongs to another pair, numbering starts at 0.
  lzRecordTyp satz{};
  lzKeyTyp key{nr, static_cast<std::int16_t>(parameter + 1), 0};
  if (lzAufruf(B_GET_LESS, satz, key) == 0 && satz.alyNr == nr && satz.alyArt == parameter)
    return static_cast<std::int16_t>(satz.alyNr2 + 1);
  return 0;
}

// Why no value of the file can be used; empty when one can. A value can
// be used when its column has a parameter name and its analysis exists.
std::string keinBrauchbarerWert(HWND owner, const calDateiTyp& cal) {
  if (cal.werte.empty()) return "Die Datei enthält keinen Messwert.";
  bool benannt = false;
  for (std::int16_t p : cal.parameter) benannt |= p != 0;
  if (!benannt)
    return "Keine Ergebnisspalte trägt einen Parameternamen der Einstellungen Einlesen CAL.\n"
           "Bitte prüfen Sie die Bezeichnungen in den Einstellungen Einlesen CAL.";
  const bool alOffen = buAlF != nullptr && buAlF->geoeffnet > 0;
  // An empty text lets the import go on: failing to open the analyses is no proof that the values
  // are useless.
  if (openDbBuAl(owner) == nullptr || btrvStatus != 0) return "";  // said by the open
  bool gefunden = false;
  std::uint32_t zuletzt = 0;
  for (const calWertTyp& w : cal.werte) {
    // Remembers only the number just looked up, which saves repeated searches when an analysis has
    // several values in a row. Numbers 7, 7, 8, 7 cost three searches if none is found.
    if (w.parameter == 0 || w.alyNr == zuletzt) continue;
    zuletzt = w.alyNr;
    buAlRecordTyp al{};
    char k[QV_PATH_LEN] = {};
    std::memcpy(k, &w.alyNr, sizeof w.alyNr);
    // Reads into a local record, so the current analysis in buAlRecord is not overwritten. The
    // first hit ends the search.
    const std::int16_t st = btrvAufruf(B_GET_EQUAL, buAlF, &al, sizeof al, k, 1);
    if (st == 0) {
      gefunden = true;
      break;
    }
    if (st != ST_NOT_FOUND) {
      btrvMelden(owner, st, "st_zwi.c", buAlF, "importCal");
      gefunden = true;  // not known: the file is stored as it is
      break;
    }
  }
  if (!alOffen) closeDbBuAl(owner);
  if (!gefunden) return "Keine Analysennummer der Datei gehört zu einer Analyse.";
  return "";
}

// Removes the intermediate values of (analysis, parameter).
std::int16_t lzEntfernen(std::uint32_t nr, std::int16_t parameter) {
  // Starts at the first repetition and deletes until the pair changes. After a delete Btrieve
  // keeps its place, so B_GET_NEXT gives the following entry. Reaching the end, or finding nothing
  // to delete, counts as success.
  lzRecordTyp satz{};
  lzKeyTyp key{nr, parameter, 0};
  std::int16_t st = lzAufruf(B_GET_GE, satz, key);
  while (st == 0 && satz.alyNr == nr && satz.alyArt == parameter) {
    st = lzAufruf(B_DELETE, satz, key);
    if (st != 0) return st;
    st = lzAufruf(B_GET_NEXT, satz, key);
  }
  return st == ST_EOF || st == 0 || st == ST_NOT_FOUND ? 0 : st;
}

}  // namespace

// Index i here is index i of calParameter. The settings must have been read before, as
// importCalDatei does.
calNamenTyp calNamenAusEinstellungen() {
  calNamenTyp n;
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = calParameter()[i].name;
  return n;
}

// Gives the number of values stored, or -1 after telling the user why nothing was stored. The
// checks run from cheap to costly, and lzF is opened only when all have passed.
long importCalDatei(HWND owner, const std::string& datei) {
  auto nichtEingelesen = [&] {
    MessageBox(owner, ("Die Datei " + datei + " wurde nicht eingelesen; die Zwischendatei ist unverändert.").c_str(),
               kTitel, MB_OK | MB_ICONSTOP);
    return -1L;
  };
  std::string text;
  if (!dateiLesen(datei, text)) {
    MessageBox(owner, ("Die Datei " + datei + " kann nicht gelesen werden.").c_str(), kTitel,
               MB_OK | MB_ICONSTOP);
    return -1;
  }
  // Without the names no column could be told apart: nothing is stored.
  if (!einlesenEinstellungenC(owner)) {
    return nichtEingelesen();
  }
  // The setting is a number, the code of the character: 59 stands for a semicolon. A result of 0
  // means that it cannot separate fields.
  const char sep = calSeparator(separator);
  if (sep == 0) {
    char t[160];
    std::snprintf(t, sizeof t,
                  "Der Separator der Einstellungen (%g) kann keine Felder trennen.\nBitte "
                  "prüfen Sie die Einstellungen Einlesen CAL.",
                  separator);
    MessageBox(owner, t, kTitel, MB_OK | MB_ICONSTOP);
    return -1;
  }
  const calDateiTyp cal = calLesen(text, calNamenAusEinstellungen(), sep);
  if (!cal.gueltig) {
    MessageBox(owner,
               ("Die Datei " + datei + " wird nicht eingelesen.\n" + cal.fehler).c_str(), kTitel,
               MB_OK | MB_ICONSTOP);
    return -1;
  }
  for (const std::string& h : cal.hinweise)
    MessageBox(owner, ("Hinweis zu " + datei + ":\n" + h).c_str(), kTitel, MB_OK | MB_ICONINFORMATION);
  // Values that could never be carried over are not stored.
  const std::string unbrauchbar = keinBrauchbarerWert(owner, cal);
  if (!unbrauchbar.empty()) {
    MessageBox(owner, ("Die Datei " + datei + " wird nicht eingelesen.\n" + unbrauchbar).c_str(),
               kTitel, MB_OK | MB_ICONEXCLAMATION);
    return -1;
  }
  // Noted before the open, so that a file the caller already had open stays open at the end.
  const bool warOffen = lzF != nullptr && lzF->geoeffnet > 0;
  if (openDbLz(owner) == nullptr || btrvStatus != 0) return -1;
  // One transaction: the file's values are stored all, or none.
  char k[QV_PATH_LEN] = {};
  // If the transaction cannot be started, st keeps the loop from running and control falls through
  // to the common ending.
  std::int16_t st = btrvAufruf(B_BEGIN_TRANSACTION, lzF, nullptr, 0, k, 0);
  btrvMelden(owner, st, "st_zwi.c", lzF, "importCal");
  long gespeichert = 0;
  for (std::size_t i = 0; st == 0 && i < cal.werte.size(); ++i) {
    const calWertTyp& w = cal.werte[i];
    lzRecordTyp satz{};
    satz.alyNr = w.alyNr;
    satz.alyArt = w.parameter;
    // Works out the number anew for each value. The inserts just made are already visible within
    // the transaction, so three values of one pair in the file get 0, 1 and 2.
    satz.alyNr2 = naechsteWiederholung(w.alyNr, w.parameter);
    satz.erg = w.erg;
    lzKeyTyp key{satz.alyNr, satz.alyArt, satz.alyNr2};
    st = lzAufruf(B_INSERT, satz, key);
    btrvMelden(owner, st, "st_zwi.c", lzF, "importCal");
    if (st == 0) ++gespeichert;
  }
  if (st == 0) {
    st = btrvAufruf(B_END_TRANSACTION, lzF, nullptr, 0, k, 0);
    btrvMelden(owner, st, "st_zwi.c", lzF, "importCal");
    // A transaction that could not be ended is aborted as well, so that it does not stay open.
    if (st != 0) btrvTransaktionAbbrechen();
  } else {
    btrvTransaktionAbbrechen();
  }
  if (!warOffen) schliessen(lzF);
  if (st != 0) {
    return nichtEingelesen();
  }
  return gespeichert;
}

void importCal(HWND owner) {
  std::string datei;
  int anzeige = 0;
  if (!aufrufDA_IMP(owner, datei, anzeige) || datei.empty()) return;
  importCalDatei(owner, datei);
}

// Averages the stored repetitions for the analysis in buAlRecord and gives their count: 12 and 13
// yield 12.5 and 2. Without any entry the mean is 0 and so is the count. The mean may be left out
// by passing null.
int lzSuche(HWND, int parameter, double* mittel) {
  double summe = 0;
  int anzahl = 0;
  lzRecordTyp satz{};
  lzKeyTyp key{buAlRecord.buAlNr, static_cast<std::int16_t>(parameter), 0};
  for (std::int16_t st = lzAufruf(B_GET_GE, satz, key);
       st == 0 && satz.alyNr == buAlRecord.buAlNr && satz.alyArt == parameter;
       st = lzAufruf(B_GET_NEXT, satz, key)) {
    summe += satz.erg;
    ++anzahl;
  }
  if (mittel != nullptr) *mittel = anzahl > 0 ? summe / anzahl : 0;
  return anzahl;
}

namespace {

// A transaction holds one file: first the analyses, then the intermediate
// file. When the second fails, the analyses are put back as they were.
struct Uebernahme {
  // The whole record before the change. With neuerStatus it is enough to find the analysis again
  // and restore it; parameter lists only what was really carried over.
  buAlRecordTyp alt;
  std::int16_t neuerStatus;
  std::vector<std::int16_t> parameter;
};

// The analyses by status and number, and what was carried into them.
struct CalLauf {
  explicit CalLauf(HWND o) : owner(o) {}

  HWND owner;
  // Kept between calls, because B_GET_NEXT goes on from it. The calls work on the index by status
  // and number, number 2, and read and write buAlRecord.
  buAlKeyStat_NrTyp key{};
  char tk[QV_PATH_LEN] = {};
  std::vector<Uebernahme> geaendert;
  long gefuellt = 0;

  std::int16_t aufruf(std::int16_t op) {
    char schluessel[QV_PATH_LEN] = {};
    std::memcpy(schluessel, &key, sizeof key);
    const std::int16_t st = btrvAufruf(op, buAlF, &buAlRecord, sizeof buAlRecord, schluessel, 2);
    std::memcpy(&key, schluessel, sizeof key);
    return st;
  }
};

// The empty results of the current analysis from the intermediate file.
Uebernahme werteEintragen(HWND owner) {
  // The copy is taken before any field changes; taken later, it could not restore the old state.
  Uebernahme u{buAlRecord, 0, {}};
  double m = 0;
  // A result of 0 counts as empty, so filled results are never overwritten. A mean of 0 is not
  // entered either, and its values stay in the intermediate file, as do those for results already
  // filled.
  if (buAlRecord.phosphat == 0 && lzSuche(owner, CAL_P, &m) > 0 && m != 0) {
    buAlRecord.phosphat = static_cast<float>(m);
    u.parameter.push_back(CAL_P);
  }
  for (int k = 0; k < 10; ++k)
    if (buAlRecord.werte[k] == 0 && lzSuche(owner, CAL_K + k, &m) > 0 && m != 0) {
      buAlRecord.werte[k] = static_cast<float>(m);
      u.parameter.push_back(static_cast<std::int16_t>(CAL_K + k));
    }
  return u;
}

// Every unfinished analysis, in the transaction begun; the error, or 0
// when the transaction is ended.
std::int16_t analysenFuellen(CalLauf& l) {
  std::int16_t fehler = 0;
  std::int16_t st = l.aufruf(B_GET_FIRST);
  // Relies on status 0 sorting first in the index: the first record with another status ends the
  // run.
  while (fehler == 0 && st == 0 && buAlRecord.status == 0) {
    Uebernahme u = werteEintragen(l.owner);
    const std::uint32_t nr = buAlRecord.buAlNr;
    buAlRecord.status = buErgCheckFertig(buAlRecord);
    u.neuerStatus = buAlRecord.status;
    // The status can change without a carried value, when the results were already complete; that
    // too must be written.
    if (!u.parameter.empty() || buAlRecord.status != 0) {
      fehler = l.aufruf(B_UPDATE);
      if (fehler != 0) {
        btrvMelden(l.owner, fehler, "st_zwi.c", buAlF, "importCal1");
        break;
      }
      l.gefuellt += static_cast<long>(u.parameter.size());
      l.geaendert.push_back(std::move(u));
    }
    // The update has moved the record to another place in the index, from where B_GET_NEXT would
    // miss the rest. If analysis 12 becomes finished, the search for the entry after (0, 12)
    // finds, say, (0, 15).
    if (buAlRecord.status != 0) {
      // The analysis has left the unfinished ones: on after its number.
      l.key = buAlKeyStat_NrTyp{0, nr};
      st = l.aufruf(B_GET_GREATER);
    } else {
      st = l.aufruf(B_GET_NEXT);
    }
  }
  if (fehler == 0 && st != 0 && st != ST_EOF && st != ST_NOT_FOUND) {
    btrvMelden(l.owner, st, "st_zwi.c", buAlF, "importCal1");
    fehler = st;
  }
  if (fehler == 0) {
    fehler = btrvAufruf(B_END_TRANSACTION, buAlF, nullptr, 0, l.tk, 0);
    btrvMelden(l.owner, fehler, "st_zwi.c", buAlF, "importCal1");
  }
  return fehler;
}

// The carried values leave the intermediate file, all of them or none.
std::int16_t zwischendateiLeeren(CalLauf& l) {
  // Runs only after the analyses have been committed. It removes all repetitions of each parameter
  // carried over, and on an error leaves the abort to importCal1.
  std::int16_t fehler = btrvAufruf(B_BEGIN_TRANSACTION, lzF, nullptr, 0, l.tk, 0);
  for (std::size_t i = 0; fehler == 0 && i < l.geaendert.size(); ++i)
    for (std::int16_t p : l.geaendert[i].parameter) {
      fehler = lzEntfernen(l.geaendert[i].alt.buAlNr, p);
      if (fehler != 0) break;
    }
  if (fehler == 0) fehler = btrvAufruf(B_END_TRANSACTION, lzF, nullptr, 0, l.tk, 0);
  return fehler;
}

// Puts the analyses back as they were, in one transaction of their own.
std::int16_t analysenZuruecksetzen(CalLauf& l) {
  std::int16_t zurueck = btrvAufruf(B_BEGIN_TRANSACTION, buAlF, nullptr, 0, l.tk, 0);
  for (std::size_t i = 0; zurueck == 0 && i < l.geaendert.size(); ++i) {
    // The record now stands under its new status, so the search must use that and not the one in
    // the copy. The read also sets the position that B_UPDATE writes to.
    l.key = buAlKeyStat_NrTyp{l.geaendert[i].neuerStatus, l.geaendert[i].alt.buAlNr};
    zurueck = l.aufruf(B_GET_EQUAL);
    if (zurueck == 0) {
      buAlRecord = l.geaendert[i].alt;
      zurueck = l.aufruf(B_UPDATE);
    }
  }
  if (zurueck == 0) zurueck = btrvAufruf(B_END_TRANSACTION, buAlF, nullptr, 0, l.tk, 0);
  return zurueck;
}

}  // namespace

// Moves buAlRecord through the unfinished analyses, so the caller's current analysis is not kept.
// Files that were closed before are closed again on every path.
void importCal1(HWND owner) {
  const bool alOffen = buAlF != nullptr && buAlF->geoeffnet > 0;
  const bool lzOffen = lzF != nullptr && lzF->geoeffnet > 0;
  if (openDbBuAl(owner) == nullptr || btrvStatus != 0) return;
  if (openDbLz(owner) == nullptr || btrvStatus != 0) {
    if (!alOffen) closeDbBuAl(owner);
    return;
  }
  auto schliessenBeide = [&] {
    if (!lzOffen) schliessen(lzF);
    if (!alOffen) closeDbBuAl(owner);
  };
  auto nichtsUebernommen = [&] {
    schliessenBeide();
    MessageBox(owner,
               "Es wurde nichts übernommen; die Analysen und die Zwischendatei sind unverändert.",
               kTitel, MB_OK | MB_ICONSTOP);
  };
  CalLauf l(owner);
  std::int16_t fehler = btrvAufruf(B_BEGIN_TRANSACTION, buAlF, nullptr, 0, l.tk, 0);
  if (fehler != 0) {
    btrvMelden(owner, fehler, "st_zwi.c", buAlF, "importCal1");
    schliessenBeide();
    return;
  }
  fehler = analysenFuellen(l);
  if (fehler != 0) {
    btrvTransaktionAbbrechen();
    nichtsUebernommen();
    return;
  }
  fehler = zwischendateiLeeren(l);
  if (fehler != 0) {
    btrvMelden(owner, fehler, "st_zwi.c", lzF, "importCal1");
    // The transaction on the intermediate file has to end first, because the reset begins one of
    // its own on the analyses.
    btrvTransaktionAbbrechen();
    if (analysenZuruecksetzen(l) == 0) {
      nichtsUebernommen();
      return;
    }
    btrvTransaktionAbbrechen();
    schliessenBeide();
    MessageBox(owner,
               "Die Werte wurden in die Analysen übernommen, konnten aber nicht aus der "
               "Zwischendatei entfernt werden.\nBitte prüfen Sie die Analysen und die Zwischendatei.",
               kTitel, MB_OK | MB_ICONSTOP);
    return;
  }
  schliessenBeide();
  // A run that carried values over ends without a message; only an empty one is reported.
  if (l.gefuellt == 0)
    MessageBox(owner,
               "Aus der Zwischendatei wurde kein Wert übernommen: sie hat keinen Wert für ein "
               "leeres Ergebnis einer nicht abgeschlossenen Analyse.",
               kTitel, MB_OK | MB_ICONINFORMATION);
}
