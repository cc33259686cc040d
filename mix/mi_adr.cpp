// Customer addresses: the file, the conversion of the older record, the
// lookups and the combo boxes of the recipe dialog.
#include "mix/mi_adr.h"

#include "mix/kornat.h"
#include "mixdata/kunden/beispielkunden.h"
#include "mix/mi_hilfe.h"
#include "mix/mi_resn.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>

// Opens, converts, searches and edits the address file and keeps the name and number boxes of the
// recipe dialog in step with it. openDbAd comes first: it creates a missing file and hands one of
// the older record length to umschreibenDbAdV1, which copies it record by record and brings the
// old file back on failure. The lookups turn a combo entry into a customer number or a plain name,
// read the record into the shared adRecord and show it. Storing and deleting first read by number,
// because Btrieve updates and deletes the current record, and then refill both boxes through
// fuellen.
adresseTyp adRecord{};
// Stands for the file in the older record format. It starts with the same path as adF; after
// umkopierenBDb the conversion reads the path of the moved old file from it.
LPBTR adV1F = nullptr;
adresseV1Typ adV1Record{};
adresseTyp kunde{};

namespace {

constexpr const char* kModul = "mi_resn.c";
constexpr int kNameLen = 48;  // a name, street or place taken from the dialog

// Set before the attempt and cleared only by adCreateZaehlerZuruecksetzen, so openDbAd calls
// itself at most once even when the new file cannot be opened.
bool angelegt = false;  // a missing file is created once per run

// Get equal on the customer number (key 1) into adRecord.
std::int16_t holeKdNr(const char* nummer) {
  // The key is cut to the width of adKdNr, so it is built like the stored field. A hit overwrites
  // the shared adRecord and becomes the current record for a following B_UPDATE or B_DELETE.
  char schluessel[256] = {};
  textInFeld(schluessel, sizeof adRecord.adKdNr, nummer);
  return btrvAufruf(B_GET_EQUAL, adF, &adRecord, sizeof adRecord, schluessel, 1);
}

std::string text(HWND dlg, int id, int laenge) {
  std::string puffer(static_cast<std::size_t>(laenge) + 1, '\0');
  GetDlgItemText(dlg, id, puffer.data(), laenge + 1);
  return std::string(puffer.c_str());
}

// The text of the selected list entry. It is empty without a selection, on a failed message and
// for an empty entry alike, so callers ask CB_GETCURSEL themselves.
std::string ausgewaehlt(HWND dlg, int id) {
  LRESULT i = SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0);
  if (i < 0) return {};
  LRESULT n = SendDlgItemMessage(dlg, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n < 0) return {};
  std::string t(static_cast<std::size_t>(n) + 1, '\0');
  SendDlgItemMessage(dlg, id, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(t.data()));
  return std::string(t.c_str());
}

// The name entry of a record: name (place, street, number).
std::string eintrag(const adresseTyp& a) {
  return feldText(a.adName) + " (" + feldText(a.adOrt) + ", " + feldText(a.adStrasse) + ", " +
         feldText(a.adKdNr) + ")";
}

// Shows adRecord. name and nummer are false where the box the lookup started from has to keep its
// text; after a failed lookup the callers have cleared adRecord, which empties the fields.
void zeigen(HWND dlg, int nameId, int nrId, int strasseId, int ortId, bool name, bool nummer) {
  SetDlgItemText(dlg, strasseId, feldText(adRecord.adStrasse).c_str());
  SetDlgItemText(dlg, ortId, feldText(adRecord.adOrt).c_str());
  if (nummer) SetDlgItemText(dlg, nrId, feldText(adRecord.adKdNr).c_str());
  if (name) SetDlgItemText(dlg, nameId, feldText(adRecord.adName).c_str());
}

}  // namespace

// ---- the file ----

LPBTR openDbAd(HWND w) {
  if (adF == nullptr) adF = initBtrvFile(w, AD_DATEI, sizeof(adresseTyp));
  if (adF == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  std::int16_t st = bOpen1(adF);
  btrvStatus = st;
  if (st == 0) return adF;
  // Btrieve status 12 means file not found. angelegt is set first, so a second 12 after the
  // creation ends in the message below instead of another round.
  if (st == 12 && !angelegt) {
    angelegt = true;
    if (createDbAd(w) == 0) return openDbAd(w);
    // createDbAd has reported its own failure; the status of the open goes back to the caller. The
    // object returned is not null, so btrvStatus has to be checked, not the pointer.
    btrvStatus = st;
    return adF;
  }
  if (st == ST_RECLEN_DIFFERS) {
    // After this status DBufLen holds the record length found in the file, not the one asked for;
    // DBufLenMerk keeps the latter.
    const std::uint16_t laenge = adF->DBufLen;
    if (laenge == sizeof(adresseV1Typ)) {
      if (umschreibenDbAdV1(w) == 0) {
        MessageBox(w,
                   "Satzlänge konnte korrigiert werden.\nDatei\n    adressen.btr\nkonnte "
                   "korrigiert werden.",
                   "Meldung", MB_ICONINFORMATION | MB_TASKMODAL);
        btrvStatus = 0;
      }
      return adF;
    }
    // Records of another length are never written: the file stays closed.
    if (adF->geoeffnet > 1) adF->geoeffnet = 1;
    bClose1(adF);
    adF->DBufLen = adF->DBufLenMerk;
    btrvStatus = ST_RECLEN_DIFFERS;
    MessageBox(w,
               "Ihre Adressendatei stimmt nicht !!!\nBitte benachrichtigen Sie den Verkäufer "
               "des Programmes !!!\n Bitte arbeiten Sie jetzt nicht mit diesem Programm weiter "
               "!!! ",
               "Fehler in der Satzlänge", MB_ICONSTOP);
    return adF;
  }
  btrvMelden(w, st, kModul, adF, "openDbAd");
  return adF;
}

void closeDbAd(HWND w) {
  if (adF == nullptr) return;
  std::int16_t st = bClose1(adF);
  btrvStatus = st;
  if (st != 0) btrvMelden(w, st, kModul, adF, "closeDbAd");
}

std::int16_t createDbAd(HWND w) { return createDbAd(w, adF); }

std::int16_t createDbAd(HWND w, LPBTR obj) {
  if (obj == nullptr) return btrvStatus = ST_NO_OBJECT;
  // An existing file counts as success and is not touched. umschreibenDbAdV1 therefore checks that
  // the old file has left this path before it calls here.
  if (dosExists(feldText(obj->DATEINAME, QV_PATH_LEN))) return btrvStatus = 0;
  std::string dateiDef = qvBeispielKunden::adDateiDef();
  char pfad[QV_PATH_LEN];
  std::memcpy(pfad, obj->DATEINAME, QV_PATH_LEN);
  std::int16_t st = btrvAufruf(B_CREATE, obj, dateiDef.data(),
                                 static_cast<std::uint16_t>(dateiDef.size()), pfad, 0);
  if (st != 0) btrvMelden(w, st, kModul, obj, "createDbAd");
  return st;
}

LPBTR openDbAdV1(HWND w) {
  if (adV1F == nullptr) adV1F = initBtrvFile(w, AD_DATEI, sizeof(adresseV1Typ));
  if (adV1F == nullptr) {
    btrvStatus = ST_NO_OBJECT;
    return nullptr;
  }
  std::int16_t st = bOpen1(adV1F);
  btrvStatus = st;
  if (st != 0) btrvMelden(w, st, kModul, adV1F, "openDbAdV1");
  return adV1F;
}

void closeDbAdV1(HWND w) {
  if (adV1F == nullptr) return;
  if (adV1F->geoeffnet > 1) adV1F->geoeffnet = 1;
  std::int16_t st = bClose1(adV1F);
  btrvStatus = st;
  if (st != 0) btrvMelden(w, st, kModul, adV1F, "closeDbAdV1");
}

namespace {

// The carry-over, in chunks short enough that another program writing the
// file waits only briefly; the caller discards the new file on a failure.
// 0, or the status reported.
std::int16_t adressenUebertragen(HWND w, char* schluessel, long& saetze) {
  BtrvStuecke stuecke(adF);
  std::int16_t st = stuecke.beginnen();
  btrvStatus = st;
  if (st != 0) {
    btrvMelden(w, st, kModul, adF, "openDbAd");
    return st;
  }
  st = btrvAufruf(B_STEP_FIRST, adV1F, &adV1Record, sizeof adV1Record, schluessel, 0);
  while (st == 0) {
    adresseTyp neu{};
    // The older record is the front part of the new one: its 170 bytes are copied and the byte
    // added at the end stays 0 from the initialisation.
    std::memcpy(&neu, &adV1Record, sizeof adV1Record);
    std::int16_t ein = btrvAufruf(B_INSERT, adF, &neu, sizeof neu, adF->KeyBuf, 0);
    if (ein != 0) {
      btrvMelden(w, ein, kModul, adF, "openDbAd");
      // The failure exits leave the carry-over unfinished; zurueck in umschreibenDbAdV1 aborts it.
      return ein;
    }
    ++saetze;
    st = stuecke.weiter();
    if (st != 0) {
      btrvStatus = st;
      btrvMelden(w, st, kModul, adF, "openDbAd");
      return st;
    }
    adV1Record = adresseV1Typ{};
    st = btrvAufruf(B_STEP_NEXT, adV1F, &adV1Record, sizeof adV1Record, schluessel, 0);
  }
  // Status 9 is the end of the file, the only regular way out of the loop; an empty old file gets
  // here at once with saetze 0.
  if (st != 9) {
    btrvMelden(w, st, kModul, adV1F, "openDbAdV1");
    return st;
  }
  st = stuecke.beenden();
  btrvStatus = st;
  if (st != 0) {
    btrvMelden(w, st, kModul, adF, "openDbAd");
    return st;
  }
  return 0;
}

// The records of the new file; the status that ended the count.
std::int16_t satzZahl(char* schluessel, long& neu) {
  adresseTyp satz{};
  std::int16_t zs = btrvAufruf(B_STEP_FIRST, adF, &satz, sizeof satz, schluessel, 0);
  while (zs == 0) {
    ++neu;
    zs = btrvAufruf(B_STEP_NEXT, adF, &satz, sizeof satz, schluessel, 0);
  }
  return zs;
}

}  // namespace

std::int16_t umschreibenDbAdV1(HWND w) {
  const std::string pfad = feldText(adF->DATEINAME, QV_PATH_LEN);
  // Reports the failure and makes sure that the result is not 0, since openDbAd takes 0 for a
  // converted file: a failed check with status 0 becomes ST_RECLEN_DIFFERS.
  auto nichtKorrigiert = [&](std::int16_t st) {
    MessageBox(w, "Satzlänge stimmt nicht.\nDatei\n    adressen.btr\nkonnte nicht korrigiert werden.",
               "Fehler", MB_ICONSTOP | MB_TASKMODAL);
    return btrvStatus = (st != 0 ? st : std::int16_t{ST_RECLEN_DIFFERS});
  };
  // The old file moves to its ".OLD" name; the data file goes only after a
  // complete copy.
  if (adV1F == nullptr) adV1F = initBtrvFile(w, AD_DATEI, sizeof(adresseV1Typ));
  if (adV1F == nullptr) {
    if (adF->geoeffnet > 1) adF->geoeffnet = 1;
    bClose1(adF);
    adF->DBufLen = adF->DBufLenMerk;
    return nichtKorrigiert(ST_NO_OBJECT);
  }
  if (adV1F->geoeffnet > 1) adV1F->geoeffnet = 1;
  bClose1(adV1F);
  std::int16_t st = umkopierenBDb(adF, adV1F);
  adF->DBufLen = adF->DBufLenMerk;
  const std::string altPfad = feldText(adV1F->DATEINAME, QV_PATH_LEN);
  // Status 0 alone is not enough: if a file still stood at pfad, createDbAd would accept it and
  // the copies would be inserted into it. Without the file at altPfad there would be nothing to
  // copy.
  if (st != 0 || !dosExists(altPfad) || dosExists(pfad)) {
    if (adF->geoeffnet > 1) adF->geoeffnet = 1;
    bClose1(adF);
    return nichtKorrigiert(st);
  }

  // A failure from here on brings the old file back and keeps its copy.
  auto zurueck = [&](std::int16_t fehlerStatus) {
    btrvTransaktionAbbrechen();  // the carry-over, if begun
    if (adV1F->geoeffnet > 1) adV1F->geoeffnet = 1;
    bClose1(adV1F);
    if (adF->geoeffnet > 1) adF->geoeffnet = 1;
    bClose1(adF);
    umsetzungZuruecknehmen(pfad.c_str(), altPfad.c_str());
    return nichtKorrigiert(fehlerStatus);
  };

  st = createDbAd(w);
  if (st == 0) {
    // bOpen1 and not openDbAd, which would start another conversion if the record length differed
    // again.
    st = bOpen1(adF);
    if (st != 0) btrvMelden(w, st, kModul, adF, "openDbAd");
  }
  if (st != 0) return zurueck(st);
  st = bOpen1(adV1F);
  if (st != 0) {
    btrvMelden(w, st, kModul, adV1F, "openDbAdV1");
    return zurueck(st);
  }
  char schluessel[256] = {};
  long saetze = 0;
  st = adressenUebertragen(w, schluessel, saetze);
  if (st != 0) return zurueck(st);
  // Every record must be in the new file before the old one goes (another
  // program may have added some between the chunks).
  long neu = 0;
  const std::int16_t zs = satzZahl(schluessel, neu);
  // With 120 records carried over, a count of 119 brings the old file back, while 121 passes.
  if (zs != 9 || neu < saetze) return zurueck(zs != 9 ? zs : std::int16_t{ST_RECLEN_DIFFERS});
  closeDbAdV1(w);
  dosDelete(altPfad);
  return btrvStatus = 0;
}

void adCreateZaehlerZuruecksetzen() { angelegt = false; }

// ---- lookups ----

void adresseVorhanden(HWND dlg, bool vorhanden) {
  for (int id : {ID_RESN_PLANEN, ID_RESN_RECHNEN, ID_RESN_SICHERN})
    enableCont(dlg, id, vorhanden ? TRUE : FALSE);
}

// The number comes from the text of the entry: "Meier (Ulm, Hof 3, 4711)" gives 4711, which is
// read by key 1, so customers of the same name stay apart. Without a selection nothing is changed,
// neither the fields nor adRecord nor the buttons.
bool lesenAdresseErweitertIn(HWND dlg, int nameId, int nrId, int strasseId, int ortId) {
  std::string t = ausgewaehlt(dlg, nameId);
  if (SendDlgItemMessage(dlg, nameId, CB_GETCURSEL, 0, 0) < 0) return false;
  char nummer[256] = {};
  textInFeld(nummer, sizeof nummer, t.c_str());
  abschneidenKdNr(dlg, nummer);
  std::int16_t st = holeKdNr(nummer);
  bool gefunden = st == 0;
  if (!gefunden) {
    btrvMelden(dlg, st, kModul, adF, "lesenAdresse");
    // A miss must not leave the previous customer in adRecord: the fields would show that address
    // for the chosen entry.
    adRecord = adresseTyp{};
  }
  adresseVorhanden(dlg, gefunden);
  zeigen(dlg, nameId, nrId, strasseId, ortId, true, true);
  return gefunden;
}

bool lesenAdresse(HWND dlg) {
  return lesenAdresseErweitertIn(dlg, ID_AD_NAME, ID_AD_KDNR, ID_AD_STRASSE, ID_AD_ORT);
}

bool lesenKdNrIn(HWND dlg, int nameId, int nrId, int strasseId, int ortId) {
  std::string nummer = ausgewaehlt(dlg, nrId);
  if (SendDlgItemMessage(dlg, nrId, CB_GETCURSEL, 0, 0) < 0) nummer = text(dlg, nrId, 20);
  std::int16_t st = holeKdNr(nummer.c_str());
  if (st != 0) {
    btrvMelden(dlg, st, kModul, adF, "lesenAdresse");
    adRecord = adresseTyp{};
    zeigen(dlg, nameId, nrId, strasseId, ortId, true, false);
    return false;
  }
  zeigen(dlg, nameId, nrId, strasseId, ortId, true, false);
  return true;
}

bool lesenKdNr(HWND dlg) {
  bool gefunden = lesenKdNrIn(dlg, ID_AD_NAME, ID_AD_KDNR, ID_AD_STRASSE, ID_AD_ORT);
  adresseVorhanden(dlg, gefunden);
  return gefunden;
}

// Expects entries as fuellenAdressen writes them, the bare name: the whole entry is the key for
// index 0, and a combined entry would be searched for as a name. The buttons do not follow this
// lookup.
bool lesenAdresseIn(HWND dlg, int nameId, int nrId, int strasseId, int ortId) {
  if (SendDlgItemMessage(dlg, nameId, CB_GETCURSEL, 0, 0) < 0) return false;
  std::string name = ausgewaehlt(dlg, nameId);
  char schluessel[256] = {};
  textInFeld(schluessel, sizeof adRecord.adName, name.c_str());
  std::int16_t st = btrvAufruf(B_GET_EQUAL, adF, &adRecord, sizeof adRecord, schluessel, 0);
  if (st != 0) {
    btrvMelden(dlg, st, kModul, adF, "lesenAdresse");
    adRecord = adresseTyp{};
  }
  zeigen(dlg, nameId, nrId, strasseId, ortId, false, true);
  return st == 0;
}

// ---- the combo boxes ----

void einfuegenAdresse(HWND dlg, int nameId, int nrId) {
  std::string name = eintrag(adRecord);
  std::string nummer = feldText(adRecord.adKdNr);
  SendDlgItemMessage(dlg, nameId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendDlgItemMessage(dlg, nrId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nummer.c_str()));
}

namespace {

template <typename Eintrag>
void fuellen(HWND dlg, int nameId, int nrId, Eintrag eintragen) {
  // CB_RESETCONTENT also clears the edit fields, so their texts are kept and put back at the end.
  // Only the text returns, not the selection.
  const std::string nameMerk = text(dlg, nameId, 1023);
  const std::string nrMerk = text(dlg, nrId, 1023);
  SendDlgItemMessage(dlg, nameId, CB_RESETCONTENT, 0, 0);
  SendDlgItemMessage(dlg, nrId, CB_RESETCONTENT, 0, 0);
  char schluessel[256] = {};
  // A buffer of its own: adRecord keeps the current address while the boxes are filled.
  adresseTyp satz{};
  std::int16_t st = btrvAufruf(B_STEP_FIRST, adF, &satz, sizeof satz, schluessel, 0);
  while (st == 0) {
    eintragen(satz);
    satz = adresseTyp{};
    st = btrvAufruf(B_STEP_NEXT, adF, &satz, sizeof satz, schluessel, 0);
  }
  if (st != 4 && st != 9) btrvMelden(dlg, st, kModul, adF, "lesenAdresse");
  SetDlgItemText(dlg, nameId, nameMerk.c_str());
  SetDlgItemText(dlg, nrId, nrMerk.c_str());
}

}  // namespace

void fuellenAdressenErweitert(HWND dlg, int nameId, int nrId) {
  fuellen(dlg, nameId, nrId, [&](const adresseTyp& a) {
    std::string name = eintrag(a);
    std::string nummer = feldText(a.adKdNr);
    SendDlgItemMessage(dlg, nameId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendDlgItemMessage(dlg, nrId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nummer.c_str()));
  });
}

void lesenNamen(HWND dlg) { fuellenAdressenErweitert(dlg, ID_AD_NAME, ID_AD_KDNR); }

void fuellenAdressen(HWND dlg, int nameId, int nrId) {
  fuellen(dlg, nameId, nrId, [&](const adresseTyp& a) {
    std::string name = feldText(a.adName);
    std::string nummer = feldText(a.adKdNr);
    SendDlgItemMessage(dlg, nameId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendDlgItemMessage(dlg, nrId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(nummer.c_str()));
  });
}

// ---- storing and deleting ----

void schreibenAdresse(HWND dlg) {
  // Collected apart from adRecord, because holeKdNr below overwrites adRecord with the stored
  // record.
  adresseTyp neu{};
  std::string nummer = text(dlg, ID_AD_KDNR, sizeof neu.adKdNr - 1);
  char name[kNameLen + 1] = {};
  GetDlgItemText(dlg, ID_AD_NAME, name, sizeof name);
  // The name box may show a combined entry; without the cut its place, street and number would be
  // stored as part of the name.
  abschneidenName(dlg, name);
  textInFeld(neu.adKdNr, nummer);
  textInFeld(neu.adName, name);
  textInFeld(neu.adStrasse, text(dlg, ID_AD_STRASSE, kNameLen));
  textInFeld(neu.adOrt, text(dlg, ID_AD_ORT, kNameLen));
  if (neu.adKdNr[0] == 0) {
    MessageBox(dlg, "Kundennummer nicht eingegeben", "Sichern nicht möglich", MB_OK);
    return;
  }
  if (neu.adName[0] == 0) {
    MessageBox(dlg, "Name nicht eingegeben", "Sichern nicht möglich", MB_OK);
    return;
  }
  std::int16_t st = holeKdNr(neu.adKdNr);
  if (st == 4) {
    adRecord = neu;
    st = btrvAufruf(B_INSERT, adF, &adRecord, sizeof adRecord, adF->KeyBuf, 0);
    if (st != 0) btrvMelden(dlg, st, kModul, adF, "schreibenAdresse");
  } else if (st == 0) {
    if (MessageBox(dlg, "Kundennummer bereits vorhanden.\nTrotzdem speichern?", "Nachfrage",
                   MB_YESNO) == IDYES) {
      adRecord = neu;
      // Works on the record that holeKdNr has just read, by the same key 1; no other read of adF
      // may come between.
      st = btrvAufruf(B_UPDATE, adF, &adRecord, sizeof adRecord, adF->KeyBuf, 1);
      if (st != 0) btrvMelden(dlg, st, kModul, adF, "schreibenAdresse");
    }
  } else {
    btrvMelden(dlg, st, kModul, adF, "schreibenAdresse");
  }
  lesenNamen(dlg);
}

void loeschenAdresse(HWND dlg) {
  std::string nummer = text(dlg, ID_AD_KDNR, sizeof adRecord.adKdNr - 1);
  std::int16_t st = holeKdNr(nummer.c_str());
  if (st == 0) {
    st = btrvAufruf(B_DELETE, adF, &adRecord, sizeof adRecord, adF->KeyBuf, 1);
    if (st != 0) btrvMelden(dlg, st, kModul, adF, "loeschenAdresse");
  } else if (st != 4) {
    btrvMelden(dlg, st, kModul, adF, "loeschenAdresse");
  }
  // Selection and texts are cleared before lesenNamen, since fuellen puts back the texts it finds
  // and would bring the deleted customer back into the boxes. CB_SETCURSEL with -1 also empties
  // the number box, which the loop below leaves out.
  SendDlgItemMessage(dlg, ID_AD_NAME, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendDlgItemMessage(dlg, ID_AD_KDNR, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  for (int id : {ID_AD_NAME, ID_AD_STRASSE, ID_AD_ORT}) SetDlgItemText(dlg, id, "");
  lesenNamen(dlg);
  adresseVorhanden(dlg, false);
}

void kdNrAus(HWND, const char* text) { textInFeld(adRecord.adKdNr, text); }

void kdNrErweitern(HWND, char* out) {
  if (out == nullptr) return;
  feldInFeld(out, adRecord.adKdNr, sizeof adRecord.adKdNr);
  out[sizeof adRecord.adKdNr - 1] = 0;
}

// ---- name helpers ----

void abschneidenKdNr(HWND, char* text) {
  if (text == nullptr) return;
  std::string t = text;
  // The last ", " is taken, as the name, place or street may contain one too.
  std::size_t komma = t.rfind(", ");
  if (komma == std::string::npos) return;
  std::string nummer = t.substr(komma + 2);
  if (!nummer.empty() && nummer.back() == ')') nummer.pop_back();
  std::memcpy(text, nummer.c_str(), nummer.size() + 1);
}

void abschneidenName(HWND, char* text) {
  if (text == nullptr) return;
  // The combined entry appends " (place, street, number)"; a bracket of
  // the name itself stays.
  char* suffix = std::strstr(text, " (");
  if (suffix != nullptr) *suffix = 0;
}
