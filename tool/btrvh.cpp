// File objects and their pool, opening and closing data files (also through
// a copy on a RAM drive), file copies, the ".OLD" copy of a data file, and
// BTRV, the one way to the record manager.
#include "tool/qv_tool.h"

#include "platform/dos/dos.h"
#include "platform/rm/btrcall.h"
#include "platform/win/win.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// ---- pool ----
// A block is its header followed by btrvSpMax bytes; the first 15 of them
// stay unused, as the counting of the pieces starts there. Every piece
// starts on an 8-byte boundary of that area, and one spare byte follows it.
constexpr std::int32_t kBlockZuschlag = 24;
constexpr std::int32_t kErsterPlatz = 15;
constexpr std::int64_t kAusrichtung = 8;
constexpr std::int32_t kNeuerBlockMin = 10000;

char* nutzbereich(spTyp* b) { return reinterpret_cast<char*>(b) + sizeof(spTyp); }

std::int64_t ausgerichtet(std::int64_t platz) {
  return (platz + kAusrichtung - 1) / kAusrichtung * kAusrichtung;
}

void speichermangel(HWND w) {
  MessageBox(w,
             "Es konnte kein Speicher mehr gefunden werden \n\n"
             "Bitte benachrichtigen Sie den Verkäufer des Programms.",
             "Speichermangel", MB_ICONSTOP);
}

char* piece(HWND w, std::int32_t bytes, btrFMarg* pool) {
  return static_cast<char*>(allocSpeicher2(w, bytes, pool->lpsp1));
}

// ---- paths ----
std::string pfadVon(const char* feld) {
  if (feld == nullptr) return {};
  return std::string(feld, strnlen(feld, QV_PATH_LEN));
}

// Writes a path into a 256-byte field; false (field untouched) when it
// does not fit.
bool setzePfad(char* feld, const std::string& pfad) {
  if (feld == nullptr || pfad.size() >= static_cast<std::size_t>(QV_PATH_LEN)) return false;
  std::memset(feld, 0, QV_PATH_LEN);
  std::memcpy(feld, pfad.data(), pfad.size());
  return true;
}

bool gleicheDatei(const std::string& a, const std::string& b) {
  std::string ha = dosHostPath(a), hb = dosHostPath(b);
  if (ha.empty() || hb.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(ha, hb, ec) && !ec;
}

bool gueltigesZeichen(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '\\' || c == '.' || c == ':';
}

void fehlerBox(const char* text) { MessageBox(0, text, "Fehler", MB_ICONSTOP); }

constexpr std::uint8_t kKeyLen = 255;
constexpr std::int16_t kIoFehler = 2;
constexpr std::int16_t kNichtGefunden = 12;

// Opens and closes a data file once through the record manager, so that a
// write an earlier run left unfinished is settled in the file itself. Only
// then is a plain copy of the file whole, and nothing left beside the file
// acts later on the copy that is brought back in its place.
void abschliessen(const std::string& pfad) {
  if (pfad.empty() || pfad.size() >= static_cast<std::size_t>(QV_PATH_LEN)) return;
  char pos[256] = {};
  char owner[30] = {};
  char name[QV_PATH_LEN] = {};
  std::memcpy(name, pfad.data(), pfad.size());
  std::uint16_t len = 0;
  if (BTRCALL(B_OPEN, pos, owner, &len, name, kKeyLen, 0) == 0)
    BTRCALL(B_CLOSE, pos, nullptr, &len, nullptr, kKeyLen, 0);
}

}  // namespace

// ---- pool ----

spTyp* initBtrvSpeicher1(std::int32_t bytes) {
  if (bytes < 0 || bytes > std::numeric_limits<std::int32_t>::max() - kBlockZuschlag) return nullptr;
  std::int32_t max = bytes + kBlockZuschlag;
  void* mem = std::calloc(1, sizeof(spTyp) + static_cast<std::size_t>(max));
  if (mem == nullptr) return nullptr;
  auto* b = new (mem) spTyp{};
  b->btrvSpMax = max;
  b->hBtrvSp = 0;
  b->btrvSpBel = kErsterPlatz;
  b->lpNaechsterBtrvSp = nullptr;
  return b;
}

void* allocSpeicher2(HWND w, std::int32_t bytes, spTyp* first) {
  if (bytes < 0) return nullptr;
  if (first == nullptr) {
    speichermangel(w);
    return nullptr;
  }
  spTyp* b = first;
  spTyp* letzter = nullptr;
  for (; b != nullptr; b = b->lpNaechsterBtrvSp) {
    if (ausgerichtet(b->btrvSpBel) + bytes + 5 < b->btrvSpMax) break;
    letzter = b;
  }
  if (b == nullptr) {
    std::int64_t groesse = std::max<std::int64_t>(std::int64_t{bytes} + 5, kNeuerBlockMin);
    if (groesse <= std::numeric_limits<std::int32_t>::max())
      b = initBtrvSpeicher1(static_cast<std::int32_t>(groesse));
    if (b == nullptr) {
      speichermangel(w);
      return nullptr;
    }
    letzter->lpNaechsterBtrvSp = b;
  }
  std::int64_t platz = ausgerichtet(b->btrvSpBel);
  char* p = nutzbereich(b) + platz;
  b->btrvSpBel = static_cast<std::int32_t>(platz + bytes + 1);
  std::memset(p, 0, static_cast<std::size_t>(bytes));
  return p;
}

void freeBtrvSpeicher1(spTyp* block) {
  while (block != nullptr) {
    spTyp* naechster = block->lpNaechsterBtrvSp;
    block->lpNaechsterBtrvSp = nullptr;
    block->~spTyp();
    std::free(block);
    block = naechster;
  }
}

// ---- file objects ----

void initFileName(HWND, const char* name, const char* baseDir, LPBTR obj) {
  if (obj == nullptr || obj->DATEINAME == nullptr) return;
  std::string n = name != nullptr ? name : "";
  std::string basis = baseDir != nullptr ? baseDir : "";
  std::string pfad;
  if (basis.empty()) {
    pfad = n;
  } else {
    for (char& c : n)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    pfad = basis + (n.rfind("dat\\", 0) == 0 ? n.substr(4) : n);
  }
  // A path that does not fit is not cut: the object is left without one,
  // and its open is refused as a bad file name.
  if (!setzePfad(obj->DATEINAME, pfad)) std::memset(obj->DATEINAME, 0, QV_PATH_LEN);
}

LPBTR initBtrvFile2(HWND w, const char* name, std::uint16_t recLen, const char* baseDir,
                    btrFMarg* pool) {
  if (pool == nullptr) {
    speichermangel(w);
    return nullptr;
  }
  auto* obj = reinterpret_cast<LPBTR>(piece(w, sizeof(btrF), pool));
  if (obj == nullptr) return nullptr;
  obj = new (obj) btrF{};
  obj->DATEINAME = piece(w, QV_PATH_LEN, pool);
  obj->DATEINAMEnormal = obj->DATEINAME ? piece(w, QV_PATH_LEN, pool) : nullptr;
  obj->PosBlck = obj->DATEINAMEnormal ? piece(w, 256, pool) : nullptr;
  obj->DBuf = obj->PosBlck ? piece(w, 2 * std::int32_t{recLen}, pool) : nullptr;
  obj->Owner = obj->DBuf ? piece(w, 30, pool) : nullptr;
  obj->KeyBuf = obj->Owner ? piece(w, 256, pool) : nullptr;
  if (obj->KeyBuf == nullptr) return nullptr;  // the box has been shown
  initFileName(w, name, baseDir, obj);
  obj->geoeffnet = 0;
  obj->DBufLen = obj->DBufLenMerk = recLen;
  if (pool->ersteDatei == nullptr || pool->letzteDatei == nullptr)
    pool->ersteDatei = obj;
  else
    pool->letzteDatei->lpNaechstesBTRF = obj;
  pool->letzteDatei = obj;
  return obj;
}

HGLOBAL initBtrvFile3(HWND w, const char* name, std::uint16_t recLen, const char* baseDir) {
  constexpr std::size_t kAbstand = 10;
  std::size_t noetig = sizeof(btrF) + kAbstand + 256 + kAbstand + recLen + kAbstand + 30 +
                       kAbstand + 256 + kAbstand + QV_PATH_LEN + kAbstand + QV_PATH_LEN;
  std::size_t groesse = std::max<std::size_t>(std::size_t{recLen} + 1300, noetig);
  HGLOBAL h = GlobalAlloc(GHND, static_cast<DWORD>(groesse));
  if (h == 0) return 0;
  auto* p = static_cast<char*>(GlobalLock(h));
  if (p == nullptr) {
    GlobalFree(h);
    return 0;
  }
  std::memset(p, 0, groesse);
  LPBTR obj = new (p) btrF{};
  char* z = p + sizeof(btrF) + kAbstand;
  obj->PosBlck = z;
  z += 256 + kAbstand;
  obj->DBuf = z;
  z += recLen + kAbstand;
  obj->Owner = z;
  z += 30 + kAbstand;
  obj->KeyBuf = z;
  z += 256 + kAbstand;
  obj->DATEINAME = z;
  z += QV_PATH_LEN + kAbstand;
  obj->DATEINAMEnormal = z;
  initFileName(w, name, baseDir, obj);
  obj->geoeffnet = 0;
  obj->DBufLen = obj->DBufLenMerk = recLen;
  GlobalUnlock(h);
  return h;
}

std::int16_t chkDateiname1(LPBTR obj, std::int16_t operation) {
  if (obj == nullptr || obj->DATEINAME == nullptr) return ST_NO_OBJECT;
  std::size_t n = strnlen(obj->DATEINAME, QV_PATH_LEN);
  bool gut = n > 0 && n < static_cast<std::size_t>(QV_PATH_LEN);
  for (std::size_t i = 0; gut && i < n; ++i)
    gut = gueltigesZeichen(static_cast<unsigned char>(obj->DATEINAME[i]));
  if (gut) return 0;
  chkBtrvErrSofort1(ST_BAD_NAME, obj, operation);
  return ST_BAD_NAME;
}

namespace {

// ---- the mark of a conversion under way ----
// While the records of a converted file are carried over, a file of this
// code's own, ".qvtmp-umsetzung-<name>", lies beside it, holds the path of
// the ".OLD" copy and is locked (flock) by the converting process. Found
// unlocked, the conversion was cut off: the next open takes it back.
const char kMarkePrefix[] = ".qvtmp-umsetzung-";

// The ".OLD" name of a data file: the extension of the name gives way.
std::string altNameVon(const std::string& pfad) {
  std::size_t name = pfad.find_last_of("\\:");
  name = name == std::string::npos ? 0 : name + 1;
  std::size_t punkt = pfad.find('.', name);
  return (punkt == std::string::npos ? pfad : pfad.substr(0, punkt)) + ".OLD";
}

// The name of the mark is in capitals, as a DOS name is the same in any
// case: the data file may be created anew in another case than the old one.
std::string markeVon(const std::string& pfad) {
  const std::string host = dosHostPath(pfad);
  std::size_t schnitt = host.find_last_of('/');
  if (host.empty() || schnitt == std::string::npos || schnitt + 1 >= host.size()) return {};
  std::string name = host.substr(schnitt + 1);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return host.substr(0, schnitt + 1) + kMarkePrefix + name;
}

bool gleichOhneGross(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto gross = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
           return gross(x) == gross(y);
         });
}

// The marks this process holds, by data file.
std::map<std::string, int>& eigeneMarken() {
  static std::map<std::string, int> marken;
  return marken;
}

// Opens a mark without following a link or blocking on a FIFO; -1 unless it
// is a regular file.
int markeOeffnen(const std::string& marke, struct stat& st) {
  int fd = ::open(marke.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Removes the name of the mark open as fd, if it still names that file.
void markeEntfernen(const std::string& marke, int fd) {
  struct stat offen {}, benannt {};
  if (::fstat(fd, &offen) == 0 && ::lstat(marke.c_str(), &benannt) == 0 &&
      offen.st_dev == benannt.st_dev && offen.st_ino == benannt.st_ino)
    ::unlink(marke.c_str());
}

// Sets the mark of a conversion of pfad whose old file lies at alt; false
// when it cannot be set (then nothing may be moved).
bool markeSetzen(const std::string& pfad, const std::string& alt) {
  const std::string marke = markeVon(pfad);
  if (marke.empty()) return false;
  std::string temp = marke + "-XXXXXX";
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool gut = ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
             ::write(fd, alt.data(), alt.size()) == static_cast<ssize_t>(alt.size()) &&
             ::fsync(fd) == 0;
  // The mark appears under its name only locked and complete.
  for (int versuch = 0; gut && versuch < 2; ++versuch) {
    if (::link(temp.c_str(), marke.c_str()) == 0) break;
    gut = false;
    if (errno != EEXIST || versuch > 0) break;
    // A mark left by a dead program goes; one held by another stays.
    struct stat st {};
    int alte = markeOeffnen(marke, st);
    if (alte >= 0 && ::flock(alte, LOCK_EX | LOCK_NB) == 0) {
      markeEntfernen(marke, alte);
      gut = true;
    }
    if (alte >= 0) ::close(alte);
  }
  ::unlink(temp.c_str());
  if (!gut) {
    ::close(fd);
    return false;
  }
  auto& marken = eigeneMarken();
  if (auto it = marken.find(pfad); it != marken.end()) ::close(it->second);
  marken[pfad] = fd;
  return true;
}

// Lets go of the mark; it stays as a dead program's when the conversion
// could not be taken back, so that the next open tries again.
void markeFreigeben(const std::string& pfad, bool entfernen = true) {
  auto& marken = eigeneMarken();
  auto it = marken.find(pfad);
  if (it == marken.end()) return;
  if (entfernen) markeEntfernen(markeVon(pfad), it->second);
  ::close(it->second);
  marken.erase(it);
}

// False when the old file is not back under the name.
bool umsetzungZurueck(const std::string& neu, const std::string& alt) {
  bool gut = true;
  if (dosExists(neu)) gut = dosDelete(neu);
  for (const char* log : {"-wal", "-shm", "-journal"})
    if (dosExists(neu + log) && !dosDelete(neu + log)) gut = false;
  if (!gut) return false;
  return copyFile1(alt.c_str(), neu.c_str()) >= 0 || dosRename(alt, neu);
}

// A conversion of pfad that a dead program left: its new file goes and the
// old one comes back, so that the open converts it again. A mark without
// its old file goes alone; a mark held by a live program stays, as does one
// that names another file.
void abgebrocheneUmsetzung(const std::string& pfad) {
  if (pfad.empty()) return;
  const std::string marke = markeVon(pfad);
  if (marke.empty()) return;
  struct stat st {};
  int fd = markeOeffnen(marke, st);
  if (fd < 0) return;
  const std::string alt = altNameVon(pfad);
  std::string inhalt(QV_PATH_LEN, '\0');
  ssize_t n = st.st_size < QV_PATH_LEN ? ::read(fd, inhalt.data(), inhalt.size()) : -1;
  if (n >= 0) inhalt.resize(static_cast<std::size_t>(n));
  if (n >= 0 && gleichOhneGross(inhalt, alt) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    if (!dosExists(alt) || gleicheDatei(pfad, alt) || umsetzungZurueck(pfad, alt))
      markeEntfernen(marke, fd);
  }
  ::close(fd);
}

}  // namespace

// ---- open and close ----

std::int16_t bOpen3(LPBTR obj, std::int16_t mode) {
  if (obj == nullptr) {
    fehlerBox("LPBTR fehlt Modul btrvh Methode bOpen1");
    return ST_NO_OBJECT;
  }
  if (obj->geoeffnet > 0) {
    ++obj->geoeffnet;
    return 0;
  }
  if (std::int16_t st = chkDateiname1(obj, B_OPEN); st != 0) return st;
  abgebrocheneUmsetzung(pfadVon(obj->DATEINAME));
  std::int16_t st = BTRCALL(B_OPEN, obj->PosBlck, obj->Owner, &obj->OwnerLen, obj->DATEINAME,
                            kKeyLen, static_cast<std::int8_t>(mode));
  if (st != 0) {
    chkBtrvErrSofort1(st, obj, B_OPEN);
    return st;
  }
  ++obj->geoeffnet;
  if (obj->varLen != 0) return 0;
  // The first record shows whether the file has the record length expected.
  std::uint16_t merk = obj->DBufLen;
  st = BTRCALL(B_STEP_FIRST, obj->PosBlck, obj->DBuf, &obj->DBufLen, obj->KeyBuf, kKeyLen, 0);
  if (st == 9) {
    obj->DBufLen = merk;
    return 0;
  }
  if (st != 0 || obj->DBufLen != merk) {
    chkBtrvErrSofort1(ST_RECLEN_DIFFERS, obj, B_STEP_FIRST);
    return ST_RECLEN_DIFFERS;
  }
  return 0;
}

std::int16_t bOpen2(LPBTR obj) { return bOpen3(obj, 0); }

std::int16_t bOpenRamDrv(LPBTR obj, std::int16_t mode, std::int16_t copyBack) {
  if (obj == nullptr) {
    fehlerBox("LPBTR fehlt Modul btrvh Methode bOpenRamDrv");
    return ST_NO_OBJECT;
  }
  if (obj->geoeffnet > 1) obj->geoeffnet = 1;
  if (obj->geoeffnet == 1) bClose2(obj);
  // An object still on its copy (its copy-back failed) stays there.
  if (obj->kopiert != 0) return bOpen2(obj);
  // A cut-off conversion is taken back where the file lives, before a copy.
  if (chkDateiname1(obj, B_OPEN) == 0) abgebrocheneUmsetzung(pfadVon(obj->DATEINAME));

  char laufwerk[3] = {};
  GetProfileString("QRTA", "RamDrive", ",,,", laufwerk, sizeof laufwerk);
  std::string pfad = pfadVon(obj->DATEINAME);
  unsigned char buchstabe = static_cast<unsigned char>(laufwerk[0]);
  bool benutzen = !pfad.empty() && laufwerk[0] != pfad[0] && laufwerk[0] != ',' &&
                  laufwerk[1] != ',' &&
                  ((buchstabe >= 'A' && buchstabe <= 'Z') || (buchstabe >= 'a' && buchstabe <= 'z'));
  if (benutzen) {
    char gross = static_cast<char>(buchstabe >= 'a' ? buchstabe - 'a' + 'A' : buchstabe);
    abschliessen(pfad);
    diskfree_t df{};
    long long laenge = dosFileLength(pfad);
    bool platz = false;
    if (!dosDriveFolder(gross).empty() && laenge >= 0 &&
        _dos_getdiskfree(static_cast<unsigned>(gross - 64), &df) == 0) {
      double frei = double(df.avail_clusters) * df.sectors_per_cluster * df.bytes_per_sector;
      double l = double(laenge);
      platz = (frei > 1.3 * l && frei > l + 50000) || (copyBack == 0 && frei > l);
    }
    std::size_t schnitt = pfad.rfind('\\');
    std::string kopie = laufwerk + (schnitt == std::string::npos ? pfad : pfad.substr(schnitt));
    if (platz && kopie.size() < static_cast<std::size_t>(QV_PATH_LEN)) {
      bool gut = false;
      if (dosExists(kopie)) {
        if (!gleicheDatei(pfad, kopie)) abschliessen(kopie);
        if (gleicheDatei(pfad, kopie)) {
          gut = false;  // the "copy" is the file itself
        } else if (mode == 2) {
          gut = true;
        } else if (mode == 0 ||
                   MessageBox(0, "besteht bereits;\nSoll es überschrieben werden?", "Frage",
                              MB_YESNO) == IDYES) {
          gut = rmCopyDataFile(pfad.c_str(), kopie.c_str()) == 0;
        } else {
          gut = true;
        }
      } else {
        gut = rmCopyDataFile(pfad.c_str(), kopie.c_str()) == 0;
      }
      if (gut) {
        obj->kopiert = 1;
        setzePfad(obj->DATEINAMEnormal, pfad);
        setzePfad(obj->DATEINAME, kopie);
        obj->zurKopieren = copyBack != 0 ? 1 : 0;
      }
    }
  }
  return bOpen2(obj);
}

std::int16_t bClose2(LPBTR obj) {
  if (obj == nullptr) {
    fehlerBox("LPBTRF fehlt!!!");
    return ST_NO_OBJECT;
  }
  if (obj->geoeffnet <= 0) return 0;
  if (obj->geoeffnet > 1) {
    --obj->geoeffnet;
    return 0;
  }
  if (std::int16_t st = chkDateiname1(obj, B_CLOSE); st != 0) return st;
  std::uint16_t len = 0;
  // The record manager closes the file whatever it answers; a status other
  // than 0 says that its log could not be brought into it.
  std::int16_t st = BTRCALL(B_CLOSE, obj->PosBlck, obj->DBuf, &len, obj->KeyBuf, kKeyLen, 0);
  obj->geoeffnet = 0;
  const bool aufKopie = obj->DATEINAMEnormal != nullptr && obj->DATEINAMEnormal[0] != '\0';
  if (st != 0 && (st == 3 || !aufKopie || obj->zurKopieren == 0)) {
    chkBtrvErrSofort1(st, obj, B_CLOSE);
    if (st == 3 || !aufKopie) return st;
  }
  const bool heim = aufKopie && obj->zurKopieren != 0;
  if (aufKopie) {
    if (obj->zurKopieren != 0) {
      obj->zurKopieren = 0;
      // The copy goes home through the record manager, its log included,
      // and is deleted only when that succeeded.
      if (rmCopyDataFile(obj->DATEINAME, obj->DATEINAMEnormal) != 0) {
        // The copy holds the only current data: it stays, and so does the
        // object, whose next open works on it and whose next close tries
        // the copy-back again.
        obj->zurKopieren = 1;
        chkBtrvErrSofort1(kIoFehler, obj, B_CLOSE);
        return kIoFehler;
      }
    }
    const std::string kopie = pfadVon(obj->DATEINAME);
    dosDelete(kopie);
    for (const char* log : {"-wal", "-shm", "-journal"}) dosDelete(kopie + log);
    std::memcpy(obj->DATEINAME, obj->DATEINAMEnormal, QV_PATH_LEN);
    std::memset(obj->DATEINAMEnormal, 0, QV_PATH_LEN);
    obj->kopiert = 0;
  }
  return heim ? 0 : st;
}

// ---- copies ----

int copyFile1(const char* source, const char* destination) {
  if (source == nullptr || destination == nullptr || source[0] == '\0' || destination[0] == '\0')
    return -1;
  HFILE quelle = _lopen(source, OF_READ);
  if (quelle == HFILE_ERROR) return -1;
  // The destination is replaced only by a complete copy.
  std::string temp;
  HFILE ziel = dosCreateTemp(destination, temp);
  if (ziel == HFILE_ERROR) {
    _lclose(quelle);
    return -1;
  }
  constexpr UINT kStueck = 32000;
  std::vector<char> puffer(kStueck);
  bool gut = true;
  long long kopiert = 0;
  for (;;) {
    UINT n = _lread(quelle, puffer.data(), kStueck);
    if (n == static_cast<UINT>(HFILE_ERROR) || n > kStueck) {
      gut = false;
      break;
    }
    if (n > 0 && _lwrite(ziel, puffer.data(), n) != n) {
      gut = false;
      break;
    }
    kopiert += n;
    if (n < kStueck) break;
  }
  _lclose(quelle);
  if (gut && !dosCommit(ziel)) gut = false;
  if (_lclose(ziel) == HFILE_ERROR) gut = false;
  if (gut) gut = dosFileLength(source) == kopiert && dosFileLength(temp) == kopiert;
  if (gut) gut = dosRename(temp, destination);
  if (!gut) {
    dosDelete(temp);
    return -1;
  }
  return 0;
}

std::int16_t umkopierenBDb1(HWND w, LPBTR obj, LPBTR oldObj, btrFMarg* pool) {
  if (obj == nullptr || oldObj == nullptr) return ST_NO_OBJECT;
  std::string pfad = pfadVon(obj->DATEINAME);
  auto melden = [&](std::int16_t st) {
    chkBtrvErr1(w, st, ("Fehler in btrvh\nDatei: " + pfad).c_str());
    return st;
  };
  if (obj->geoeffnet > 1) obj->geoeffnet = 1;
  if (std::int16_t st = bClose2(obj); st != 0) return melden(st);
  pfad = pfadVon(obj->DATEINAME);  // the own path again after a RAM-drive copy

  // The extension of the file name itself gives way to ".OLD".
  std::string alt = altNameVon(pfad);
  if (gleicheDatei(pfad, alt)) return melden(ST_BAD_NAME);

  char* feld = pool != nullptr ? piece(w, QV_PATH_LEN, pool) : nullptr;
  if (feld != nullptr) oldObj->DATEINAME = feld;
  if (oldObj->DATEINAME == nullptr || !setzePfad(oldObj->DATEINAME, alt))
    return melden(ST_BAD_NAME);

  // The data file goes only when its copy is complete. A log still beside
  // it after settling means another program has the file open: records in
  // the log would be missing from the copy, so the file stays as it is.
  abschliessen(pfad);
  long long laenge = dosFileLength(pfad);
  if (laenge < 0) return melden(kNichtGefunden);
  if (dosExists(pfad + "-wal")) return melden(kIoFehler);
  if (copyFile1(pfad.c_str(), alt.c_str()) < 0 || dosFileLength(alt) != laenge)
    return melden(kIoFehler);
  // From here until the last chunk of the carry-over is in, the conversion
  // is marked as under way.
  if (!markeSetzen(pfad, alt)) return melden(kIoFehler);
  if (!dosDelete(pfad)) {
    markeFreigeben(pfad);
    return melden(kIoFehler);
  }
  return 0;
}

void umsetzungZuruecknehmen(const char* pfad, const char* altPfad) {
  if (pfad == nullptr || altPfad == nullptr || pfad[0] == '\0' || altPfad[0] == '\0') return;
  markeFreigeben(pfad, umsetzungZurueck(pfad, altPfad));
}

// ---- the gateway ----

void btrvTransaktionAbbrechen() {
  BTRCALL(B_ABORT_TRANSACTION, nullptr, nullptr, nullptr, nullptr, 0, 0);
}

// ---- bulk work in chunks ----

namespace {

// A chunk ends after this time or this many records, whichever comes
// first: the time bounds another program's wait, the count the log on a
// fast machine. Each chunk writes the pages of a scattered index anew, so
// chunks much smaller than this cost time.
constexpr std::int64_t kStueckNs = 100'000'000;
constexpr long kStueckSaetze = 20000;
// The pause between chunks for a waiting program: it looks every
// millisecond. It is taken whether or not another program has the file
// open: asking the file that (by a descriptor of its own) would drop this
// process's locks on it when that descriptor closes, and another program
// closing the file would then take the log away from under the work.
constexpr auto kPause = std::chrono::milliseconds(3);
long g_stueckSaetze = 0;

std::int64_t jetztNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void btrvStueckFuerTests(long saetze) { g_stueckSaetze = saetze > 0 ? saetze : 0; }

std::int16_t BtrvStuecke::beginnen() {
  saetze_ = 0;
  beginn_ = jetztNs();
  return BTRV(B_BEGIN_TRANSACTION, obj_, nullptr, obj_->KeyBuf, 0);
}

std::int16_t BtrvStuecke::weiter() {
  const long grenze = g_stueckSaetze > 0 ? g_stueckSaetze : kStueckSaetze;
  if (++saetze_ < grenze && jetztNs() - beginn_ < kStueckNs) return 0;
  std::int16_t st = BTRV(B_END_TRANSACTION, obj_, nullptr, obj_->KeyBuf, 0);
  if (st != 0) return st;
  std::this_thread::sleep_for(kPause);
  return beginnen();
}

std::int16_t BtrvStuecke::beenden() {
  std::int16_t st = BTRV(B_END_TRANSACTION, obj_, nullptr, obj_->KeyBuf, 0);
  // The last chunk of a conversion is in: it is no longer under way.
  if (st == 0 && obj_ != nullptr) markeFreigeben(pfadVon(obj_->DATEINAME));
  return st;
}

std::int16_t BTRV(std::int16_t operation, LPBTR obj, void* dataBuf, void* keyBuf,
                  std::int16_t keyNumber) {
  if (obj == nullptr) {
    fehlerBox("LPBTR fehlt Modul qv_tool Methode BTRV");
    return ST_NO_OBJECT;
  }
  std::int16_t st = 0;
  if (operation == B_OPEN) {
    st = ST_OPEN_BY_BTRV;
  } else if (operation == B_CLOSE) {
    st = ST_CLOSE_BY_BTRV;
  } else if (operation == B_CREATE) {
    const char* schluessel = static_cast<const char*>(keyBuf);
    if (schluessel == nullptr ||
        std::strncmp(schluessel, obj->DATEINAME, QV_PATH_LEN) != 0)
      st = ST_CREATE_KEY_DIFFERS;
    else
      st = chkDateiname1(obj, operation);
    if (st != 0) obj->DBufLen = obj->DBufLenMerk;
  }
  if (st == 0) {
    auto vollerPuffer = [&] {
      if (obj->varLen == 0) return;
      if ((operation >= 5 && operation <= 13) || operation == 24 ||
          (operation >= 33 && operation <= 35))
        obj->DBufLen = obj->DBufLenMax;
    };
    auto aufruf = [&] {
      return BTRCALL(static_cast<std::uint16_t>(operation), obj->PosBlck, dataBuf,
                     &obj->DBufLen, keyBuf, kKeyLen, static_cast<std::int8_t>(keyNumber));
    };
    vollerPuffer();
    std::uint16_t len = obj->DBufLen;
    st = aufruf();
    if (st == 18 && obj->kopiert != 0) {
      // The reopen steps into the object's own buffers: keep what the
      // caller put there for the call.
      std::vector<char> daten(obj->DBuf, obj->DBuf + obj->DBufLenMerk);
      std::vector<char> schluessel(obj->KeyBuf, obj->KeyBuf + 256);
      obj->DBufLen = obj->DBufLenMerk;
      bClose2(obj);
      bOpen2(obj);
      std::copy(daten.begin(), daten.end(), obj->DBuf);
      std::copy(schluessel.begin(), schluessel.end(), obj->KeyBuf);
      obj->DBufLen = len;
      vollerPuffer();
      st = aufruf();
    }
    if (operation == B_CREATE) obj->DBufLen = obj->DBufLenMerk;
    if (st == 0) return 0;
  }
  chkBtrvErrSofort1(st, obj, operation);
  return st;
}
