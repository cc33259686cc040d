// The catalogue of the shared data files: QVDBCALL, the file table, the open
// procedure and the create procedure.
#include "db/katalog.h"
#include "db/qv_db.h"

#include "platform/dos/dos.h"
#include "platform/win/win.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace qvdb {
namespace {

// Every file has file flags 0; keys are pos:length, flags and extended type.
const Datei kDateien[] = {
    {1, "DAT\\DEKLN.BTR", 552, 1024, 2, {{1, 2, 256, 1}, {3, 50, 3, 0}},
     "mi_dekl", "mi_dekl", "openDbDn", "createDbDn", 0, {}},
    {2, "DAT\\DEKLP.BTR", 1312, 4096, 1, {{1, 2, 0, 1}},
     "mi_deklp", "mi_deklp", "openDbDp", "createDbDp", 0, {}},
    {3, "DAT\\MI_EICH.BTR", 42, 1024, 3, {{1, 2, 3, 1}, {3, 30, 3, 0}, {1, 32, 3, 0}},
     "mi_eich", "mi_eich", "openDbEi", "createDbEi", 0, {}},
    {4, "DAT\\DEKLS.BTR", 58, 1024, 1, {{1, 50, 0, 0}},
     "mi_dekls", "mi_dekls", "openDbDs", "createDbDs", 0, {}},
    {5, "DAT\\LAGER.BTR", 30, 1024, 1, {{1, 30, 0, 0}},
     "mi_lager", "mi_lager", "openDbLa", "createDbLa", 0, {}},
    {6, "DAT\\DUENGEMI.BTR", 1406, 4096, 1, {{1, 30, 0, 0}},
     "mi_dunam", "mi_dunam", "openDbDum(2)", "createDbDum", 0,
     {{847, "openDbDumV1(2)"}, {1372, "openDbDumV2"}}},
    {7, "DAT\\CBED.BTR", 19, 1024, 2, {{1, 11, 259, 0}, {12, 4, 259, 2}},
     "RX_CBED", "RX_CBED", "openDbCb", "createDbCb", 0, {}},
    {8, "DAT\\FHIER.BTR", 22, 1024, 3, {{1, 11, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}},
     "RX_FHIER", "RX_FHIER", "openDbFh", "createDbFh", 0, {}},
    {9, "DAT\\FRUCHTAR.BTR", 347, 1024, 1, {{1, 11, 258, 0}},
     "RX_FRDAT", "RX_FRDAT", "openDbFa", "createDbFa", 0, {{325, nullptr}}},
    {10, "DAT\\FNAME.BTR", 72, 1024, 2, {{1, 11, 258, 0}, {12, 50, 258, 0}},
     "RX_FHIER", "RX_FHIER", "openDbFn", "createDbFn", 0,
     {{61, "openDbFnV20"}, {69, "openDbFnV21"}}},
    {11, "DAT\\GEHKL.BTR", 69, 1024, 1, {{1, 13, 256, 0}},
     "RX_BODAR", "rx_gehkl", "openDbGk", "createDbGk", 0, {}},
    {12, "DAT\\NSOLL.BTR", 447, 1024, 1, {{1, 11, 256, 0}},
     "RX_NSOLL", "RX_NSOLL", "openDbNso", "createDbNso", 0, {}},
    {13, "DAT\\RX_NZUSC.BTR", 75, 4096, 1, {{1, 11, 256, 0}},
     "RX_NZUSC", "RX_NZUSC", "openDbNzs", "createDbNzs", 0, {}},
    {14, "DAT\\RX_NZUVF.BTR", 35, 1024, 3, {{12, 16, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}},
     "RX_NZUVF", "RX_NZUVF", "openDbNzv", "createDbNzv", 0, {}},
    {15, "DAT\\RX_NWIDU.BTR", 338, 1024, 3, {{1, 11, 259, 0}, {12, 11, 259, 0}, {1, 22, 258, 0}},
     "RX_NWIDU", "RX_NWIDU", "openDbNzw", "createDbNwd", 0, {{214, nullptr}}},
    {16, "DAT\\WIDUE.BTR", 330, 1024, 2, {{1, 11, 258, 0}, {12, 50, 258, 0}},
     "RX_WIDUE", "RX_WIDUE", "openDbWd", "createDbWd", 0, {{305, "openDbWdV20"}, {306, nullptr}}},
    {17, "DAT\\RX_NBED.BTR", 804, 1024, 1, {{1, 11, 258, 0}},
     "RX_NBED", "RX_NBED", "openDbNbe", "createDbNbe", 0, {}},
    {18, "DAT\\BODART.BTR", 122, 1024, 4,
     {{1, 11, 258, 0}, {12, 30, 258, 0}, {42, 11, 259, 0}, {53, 2, 258, 0}},
     "RX_BODAR", "rx_bodar", "openDbBa", "createDbBa", 0, {}},
    {19, "DAT\\ZELLBEL.BTR", 32, 1024, 2, {{1, 2, 0, 1}, {3, 30, 3, 0}},
     "mi_zelle", "mi_zelle", "openDbZe", "createDbZe", 0, {}},
    {20, "DAT\\INI.BTR", 10, 1024, 1, {{1, 2, 0, 1}},
     "mi_ini", "mi_ini", "openDbIi", "createDbIi", 0, {}},
    {21, "DAT\\NAHRSTFF.BTR", 67, 1024, 3, {{1, 11, 0, 0}, {12, 50, 0, 0}, {62, 2, 259, 1}},
     "mi_naerf", "mi_naerf", "openDBNa", "createDBna", 1, {{61, nullptr}, {65, nullptr}}},
    {22, "DAT\\TEXTE.BTR", 106, 1024, 1, {{1, 2, 0, 1}},
     "texte", "teste", "openDbIt", "createDbIt", 0, {}},
    {23, "DAT\\KOPF.BTR", 100, 1024, 2, {{1, 2, 0, 1}, {3, 80, 3, 0}},
     "mi_kopf", "mi_kopf", "openDbKopf", "createDbKopf", 0, {}},
    {24, "DAT\\kOMPNNTN.BTR", 315, 1024, 1, {{1, 11, 1, 0}},
     "mi_nakom", "mi_nakom", "openDbKom", "createDbNaKom", 0, {}},
};
static_assert(std::size(kDateien) == 24);

// Create counters per file code (index = code), never reset while loaded.
std::array<int, 25> createZaehler{};
std::int16_t letzterStatus = 0;

}  // namespace

const Datei* datei(std::int16_t code) {
  if (code < 1 || code > 24) return nullptr;
  return &kDateien[code - 1];
}

int spezifikation(const Datei& d, unsigned char* puffer, int groesse) {
  int laenge = static_cast<int>(sizeof(fileSpecs) + sizeof(keySpecs) * d.schluesselZahl);
  if (puffer == nullptr || groesse < laenge) return 0;
  std::memset(puffer, 0, static_cast<std::size_t>(laenge));
  fileSpecs kopf{};
  kopf.recordLength = static_cast<std::int16_t>(d.satzLaenge);
  kopf.pageSize = d.seitenGroesse;
  kopf.indexCount = d.schluesselZahl;
  std::memcpy(puffer, &kopf, sizeof kopf);
  for (int i = 0; i < d.schluesselZahl; ++i) {
    keySpecs k{};
    k.keyPos = d.schluessel[i].pos;
    k.keyLen = d.schluessel[i].laenge;
    k.keyFlags = d.schluessel[i].flags;
    k.extKeyType = d.schluessel[i].typ;
    std::memcpy(puffer + sizeof(fileSpecs) + sizeof(keySpecs) * i, &k, sizeof k);
  }
  return laenge;
}

bool dateiStatistik(LPBTR obj, std::uint16_t* satzLaenge, std::uint32_t* saetze) {
  std::vector<unsigned char> puffer(4096);
  std::uint16_t merk = obj->DBufLen;
  obj->DBufLen = static_cast<std::uint16_t>(puffer.size());
  std::int16_t st = BTRV(B_STAT, obj, puffer.data(), obj->KeyBuf, 0);
  std::uint16_t laenge = obj->DBufLen;
  obj->DBufLen = merk;
  if (st != 0 || laenge < sizeof(fileSpecs)) return false;
  fileSpecs kopf;
  std::memcpy(&kopf, puffer.data(), sizeof kopf);
  if (satzLaenge != nullptr)
    *satzLaenge = kopf.recordLength > 0 ? static_cast<std::uint16_t>(kopf.recordLength) : 0;
  if (saetze != nullptr) std::memcpy(saetze, kopf.notUsed, sizeof *saetze);
  return true;
}

std::string kurzName(const Datei& d) {
  std::string n = d.name;
  if (n.rfind("DAT\\", 0) == 0) n.erase(0, 4);
  for (char& c : n)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return n;
}

void berichte(HWND w, std::int32_t status, const char* modul, const char* pfad,
              const char* methode) {
  if (status == 0) return;
  std::string text = std::string("Modul: ") + (modul ? modul : "") + "\nDatei: " +
                     (pfad ? std::string(pfad, strnlen(pfad, QV_PATH_LEN)) : std::string()) +
                     "\nMethode: " + (methode ? methode : "");
  chkBtrvErr1(w, status, text.c_str());
}

void setzeStatus(std::int16_t s) { letzterStatus = s; }
std::int16_t status() { return letzterStatus; }

void schliessen(LPBTR obj) {
  if (obj == nullptr) return;
  if (obj->geoeffnet > 1) obj->geoeffnet = 1;
  if (obj->geoeffnet == 1) bClose2(obj);
  obj->DBufLen = obj->DBufLenMerk;
}

std::int16_t anlegen(HWND w, const Datei& d, LPBTR obj) {
  if (obj == nullptr || obj->DATEINAME == nullptr) return ST_NO_OBJECT;
  if (dosExists(std::string(obj->DATEINAME, strnlen(obj->DATEINAME, QV_PATH_LEN)))) return 0;
  unsigned char block[16 + 16 * 4];
  int laenge = spezifikation(d, block, sizeof block);
  obj->DBufLen = static_cast<std::uint16_t>(laenge);
  // The record manager takes the path as key buffer; it must match the
  // object's path.
  char pfad[QV_PATH_LEN];
  std::memcpy(pfad, obj->DATEINAME, QV_PATH_LEN);
  std::int16_t st = BTRV(B_CREATE, obj, block, pfad, d.createSchluessel);
  obj->DBufLen = obj->DBufLenMerk;
  berichte(w, st, d.modulCreate, obj->DATEINAME, d.createMethode);
  return st;
}

LPBTR oeffnen(const Datei& d, HWND w, LPBTR obj, const char* datPfad, btrFMarg* pool) {
  if (obj == nullptr) {
    obj = initBtrvFile2(w, d.name, d.satzLaenge, datPfad, pool);
    if (obj == nullptr) {  // the pool has shown its box
      setzeStatus(ST_NO_OBJECT);
      return nullptr;
    }
  }
  const std::int16_t vorher = obj->geoeffnet;
  std::int16_t st = bOpen2(obj);
  if (st == 0 && vorher == 0 && obj->geoeffnet == 1 && obj->varLen == 0) {
    // An empty file has no record to show its length: the record manager
    // tells it, so that an empty file of an older length is converted too.
    std::uint16_t laenge = 0;
    if (dateiStatistik(obj, &laenge, nullptr) && laenge != 0 && laenge != obj->DBufLenMerk) {
      obj->DBufLen = laenge;
      st = ST_RECLEN_DIFFERS;
    }
  }
  setzeStatus(st);
  if (st == 0) return obj;
  if (st == 12) {
    if (++createZaehler[static_cast<std::size_t>(d.code)] < 2) {
      anlegen(w, d, obj);
      return oeffnen(d, w, obj, datPfad, pool);
    }
    return obj;
  }
  if (st == ST_RECLEN_DIFFERS && d.alt[0].laenge != 0) {
    umsetzen(d, w, obj, datPfad, pool);
    return obj;
  }
  if (st == ST_RECLEN_DIFFERS) {
    // Records of a length this program cannot use are never written: the
    // file is left closed, as it is.
    schliessen(obj);
  }
  berichte(w, st, d.modulOpen, obj->DATEINAME, d.openMethode);
  return obj;
}

}  // namespace qvdb

LPBTR QVDBCALL(std::int16_t code, HWND w, LPBTR obj, const char* datPfad, btrFMarg* pool) {
  const qvdb::Datei* d = qvdb::datei(code);
  if (d == nullptr) {
    MessageBox(w, "Funktion unbekannt in QV_DB", "Fehler", MB_ICONSTOP);
    return obj;
  }
  return qvdb::oeffnen(*d, w, obj, datPfad, pool);
}

std::int16_t qvdbBtrvStatus() { return qvdb::status(); }

void qvdbCreateZaehlerZuruecksetzen() { qvdb::createZaehler.fill(0); }
