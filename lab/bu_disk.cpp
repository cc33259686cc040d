// The result file for the laboratory service and the closing of orders.
#include "lab/bu_disk.h"

#include "lab/st_da.h"
#include "lab/terrix.h"
#include "plandata/records.h"
#include "platform/dos/dos.h"
#include "tool/feldtext.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kModulKd = "BU_KD.c";
constexpr const char* kModulLookup = "bu_kd.c";

// Text left-aligned into its columns, cut to the width; zero bytes stay for
// the blanks.
void text(std::string& z, int spalte, int breite, const std::string& t) {
  for (int i = 0; i < breite && i < static_cast<int>(t.size()); ++i)
    z[static_cast<std::size_t>(spalte + i)] = t[static_cast<std::size_t>(i)];
}

std::string abschliessen(std::string z) {
  z[120] = '\r';
  z[121] = '\n';
  for (char& c : z)
    if (c == '\0') c = ' ';
  return z;
}

// A value taken as it is: the fraction dropped, as the service's format
// has it. A value scaled by 10 or 100 is rounded to the nearest whole
// number, so that a stored 0.45 (in binary a little less) gives 45.
long ganz(double v) { return static_cast<long>(std::trunc(v)); }
long skaliert(double v, int faktor) { return std::lround(v * faktor); }

void installationsDateiMelden(HWND w, const std::string& datei) {
  const std::string t = "Die Datei " + datei +
                        " gehört zur Installation des Programms\nund wird nicht überschrieben.\n"
                        "Bitte wählen Sie eine andere Datei.";
  MessageBox(w, t.c_str(), "Befunde Diskette", MB_OK | MB_ICONSTOP);
}

}  // namespace

bool lkpZahl(char* out, long wert, int breite) {
  if (wert < 0) return false;
  const std::string t = std::to_string(wert);
  if (static_cast<int>(t.size()) > breite) return false;
  const std::string z = std::string(static_cast<std::size_t>(breite) - t.size(), '0') + t;
  std::memcpy(out, z.data(), z.size());
  return true;
}

bool lkpZeileA(const buKdRecordTyp& kd, const buAuRecordTyp& au, int anzahl, std::string& zeile,
               std::string& feld) {
  std::string z(LKP_ZEILE, '\0');
  z[0] = 'A';
  text(z, 1, 9, feldText(kd.buKdBnr));
  text(z, 10, 2, feldText(kd.buKdBnrPruef));
  text(z, 12, 6, buDatumZiffern(au.buAuDat));
  // Every number must fit its field whole: a cut one would be another.
  struct Zahl {
    const char* name;
    int spalte, breite;
    double wert;
    bool links;  // left-aligned, else right-aligned
  };
  const float flGes = kd.buKdFlGes, flA = kd.buKdFlA, flGl = kd.buKdFlGl;
  const std::int16_t ring = kd.buKdRing;
  const std::int32_t ringW = kd.buKdRingW;
  const Zahl zahlen[] = {
      {"Fläche gesamt", 18, 4, std::round(flGes), false},
      {"Fläche Acker", 22, 3, std::round(flA), false},
      {"Fläche Grünland", 25, 3, std::round(flGl), false},
      {"Ring", 29, 3, static_cast<double>(ring), true},
      {"Ringwart", 32, 5, static_cast<double>(ringW), true},
  };
  for (const Zahl& x : zahlen) {
    if (!(x.wert >= 0 && x.wert < std::pow(10.0, x.breite))) {
      feld = x.name;
      return false;
    }
    const std::string t = std::to_string(static_cast<long>(x.wert));
    text(z, x.links ? x.spalte : x.spalte + x.breite - static_cast<int>(t.size()), x.breite, t);
  }
  z[28] = '9';
  text(z, 37, 6, buDatumZiffern(au.buAuPn));
  if (!lkpZahl(&z[43], anzahl, 3)) {
    feld = "Anzahl der Proben";
    return false;
  }
  text(z, 46, 20, feldText(kd.buKdName));
  text(z, 66, 5, feldText(kd.buKdPlz));
  text(z, 71, 20, feldText(kd.buKdOrt));
  text(z, 91, 20, feldText(kd.buKdStr));
  zeile = abschliessen(z);
  return true;
}

bool lkpZeileB(const std::string& zeileA, const buAlRecordTyp& al,
               const std::optional<std::string>& faAbk, std::optional<char> wdNr, std::string& zeile,
               std::string& feld) {
  std::string z(LKP_ZEILE, '\0');
  z[0] = 'B';
  text(z, 1, 9, feldText(al.buAlBnr));
  // The service's sample number: year, first and fifth place of the ring
  // warden, the month's second digit, the serial number.
  const std::string nr = buAlyNrText(al.buAlNr);  // "yy-mm-nnnnn"
  std::string probe = nr.substr(0, 2);
  probe += zeileA.size() > 36 ? zeileA[32] : ' ';
  probe += zeileA.size() > 36 ? zeileA[36] : ' ';
  probe += nr.substr(4, 1) + nr.substr(6, 5);
  text(z, 10, 10, probe);
  text(z, 20, 20, feldText(al.sbez));
  z[45] = al.nutz;
  char art[16] = {};
  buIntToAlyArtStrLkp(0, art, al.alyArt);
  text(z, 46, 10, art);
  const std::string fa = feldText(al.fa);
  // The crop key and the manure abbreviation stand in only for a crop or
  // manure not found; a found one gives its code, blank when it has none.
  text(z, 56, 2, faAbk ? *faAbk : fa.substr(0, std::min<std::size_t>(2, fa.size())));
  z[61] = al.stroh;
  z[62] = wdNr ? *wdNr : al.wd[0];
  const std::string ba = feldText(al.ba);
  text(z, 66, 3, "*" + ba.substr(0, std::min<std::size_t>(2, ba.size())));
  if (al.frKalk == '+' || al.frKalk == '-') z[73] = al.frKalk;
  struct Zahl {
    const char* name;
    int spalte, breite;
    long wert;
  };
  float w[sizeof al.werte / sizeof(float)];  // a copy: the record is packed
  std::memcpy(w, al.werte, sizeof w);
  const Zahl zahlen[] = {
      {"Schlagnummer", 40, 5, skaliert(al.snr, 100)},
      {"Ertrag", 58, 3, al.ertrag},
      {"Wirtschaftsdünger-Menge", 63, 3, al.wdMen},
      {"pH", 69, 2, al.ph},
      {"pH (2)", 71, 2, al.phA},
      {"P2O5", 74, 3, ganz(al.phosphat)},
      {"K2O", 77, 3, ganz(w[0])},
      {"Mg", 80, 3, ganz(w[1])},
      {"Mn", 83, 4, skaliert(w[2], 10)},
      {"Cu", 87, 4, skaliert(w[3], 10)},
      {"B", 91, 3, skaliert(w[4], 100)},
      {"Zn", 94, 3, ganz(w[5])},
      {"K-fix", 97, 3, ganz(w[6])},
      {"OS", 100, 3, skaliert(w[7], 10)},
      {"N-ges", 103, 3, skaliert(w[8], 100)},
      {"Na", 106, 4, skaliert(w[9], 10)},
  };
  for (const Zahl& x : zahlen)
    if (!lkpZahl(&z[static_cast<std::size_t>(x.spalte)], x.wert, x.breite)) {
      feld = x.name;
      return false;
    }
  zeile = abschliessen(z);
  return true;
}

void buAbschluss(HWND w) {
  if (buAuF == nullptr || buAlF == nullptr) return;
  // The orders are remembered first and changed afterwards: the status is
  // the key of the walk.
  std::vector<buAuKeyBnr_PnTyp> merk;
  buAuRecordTyp au{};
  std::int16_t k3 = BU_ST_ERFASST;
  char key[256] = {};
  std::memcpy(key, &k3, sizeof k3);
  std::int16_t st = btrvAufruf(B_GET_GE, buAuF, &au, sizeof au, key, 3);
  while (st == 0 && au.buAuState < BU_ST_ANALYSIERT) {
    buAlKeyBnr_Pn_StatTyp k{};
    std::memcpy(k.bnr, au.buAuBnr, sizeof k.bnr);
    k.pn = au.buAuPn;
    k.status = 0;
    buAlRecordTyp al{};
    const std::int16_t offen = btrvAufruf(B_GET_EQUAL, buAlF, &al, sizeof al, &k, 3);
    if (offen == ST_NOT_FOUND) {
      buAuKeyBnr_PnTyp m{};
      std::memcpy(m.bnr, au.buAuBnr, sizeof m.bnr);
      m.pn = au.buAuPn;
      merk.push_back(m);
    } else if (offen != 0) {
      btrvMelden(w, offen, kModulKd, buAlF, "buAbschluss");
      return;
    }
    au = buAuRecordTyp{};
    st = btrvAufruf(B_GET_NEXT, buAuF, &au, sizeof au, key, 3);
  }
  if (st != 0 && st != ST_EOF) btrvMelden(w, st, kModulKd, buAuF, "buAbschluss");
  for (buAuKeyBnr_PnTyp m : merk) {
    au = buAuRecordTyp{};
    st = btrvAufruf(B_GET_EQUAL, buAuF, &au, sizeof au, &m, 1);
    if (st == 0) {
      au.buAuState = BU_ST_ANALYSIERT;
      st = btrvAufruf(B_UPDATE, buAuF, &au, sizeof au, &m, 1);
    }
    // A status that could not be set is said, not passed over.
    if (st != 0) btrvMelden(w, st, kModulKd, buAuF, "buAbschluss");
  }
}

namespace {

// The service's code of the crop; none when the crop key is empty or the
// crop is not in the crop names.
std::optional<std::string> faCode(HWND w, const buAlRecordTyp& al) {
  if (al.fa[0] == '\0' || fnF == nullptr) return std::nullopt;
  fnRecordTyp fn{};
  char k[256] = {};
  std::memcpy(k, al.fa, sizeof al.fa);
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, fnF, &fn, sizeof fn, k, 0);
  if (st != 0) {
    btrvMelden(w, st, kModulLookup, fnF, "buDiskLKP");
    return std::nullopt;
  }
  return feldText(fn.lkpAbk);
}

// The service's number of the manure; none when the abbreviation is empty
// or the manure is not in the farm manures.
std::optional<char> wdCode(HWND w, const buAlRecordTyp& al) {
  if (al.wd[0] == '\0' || wdF == nullptr) return std::nullopt;
  wdRecordTyp wd{};
  char k[256] = {};
  std::memcpy(k, al.wd, sizeof al.wd);
  const std::int16_t st = btrvAufruf(B_GET_EQUAL, wdF, &wd, sizeof wd, k, 0);
  if (st != 0) {
    btrvMelden(w, st, kModulLookup, wdF, "buDiskLKP");
    return std::nullopt;
  }
  return wd.wdLkpNr;
}

// The lines of the orders of status 40 and target "LKP"; false (with a
// box) when an analysis cannot be written.
bool lkpZeilen(HWND w, std::vector<std::string>& zeilen) {
  buAuRecordTyp au{};
  std::int16_t k3 = BU_ST_ANALYSIERT;
  char key[256] = {};
  std::memcpy(key, &k3, sizeof k3);
  std::int16_t st = btrvAufruf(B_GET_GE, buAuF, &au, sizeof au, key, 3);
  while (st == 0 && au.buAuState == BU_ST_ANALYSIERT) {
    if (au.buAuZiel == BU_ZIEL_LKP) {
      buKdRecordTyp kd{};
      char kk[256] = {};
      std::memcpy(kk, au.buAuBnr, sizeof au.buAuBnr);
      const std::int16_t skd = btrvAufruf(B_GET_EQUAL, buKdF, &kd, sizeof kd, kk, 0);
      if (skd != 0) {
        btrvMelden(w, skd, kModulKd, buKdF, "buDiskLKP");
      } else {
        std::vector<buAlRecordTyp> analysen;
        buAlKeyBnr_Pn_NrTyp k{};
        std::memcpy(k.bnr, au.buAuBnr, sizeof k.bnr);
        k.pn = au.buAuPn;
        buAlRecordTyp al{};
        std::int16_t sa = btrvAufruf(B_GET_GE, buAlF, &al, sizeof al, &k, 0);
        while (sa == 0 && std::memcmp(al.buAlBnr, au.buAuBnr, sizeof al.buAlBnr) == 0 &&
               al.buAlPn == au.buAuPn) {
          analysen.push_back(al);
          al = buAlRecordTyp{};
          sa = btrvAufruf(B_GET_NEXT, buAlF, &al, sizeof al, &k, 0);
        }
        if (sa != 0 && sa != ST_EOF) {
          btrvMelden(w, sa, kModulKd, buAlF, "buDiskLKP");
          return false;
        }
        std::string a, feldA;
        if (!lkpZeileA(kd, au, static_cast<int>(analysen.size()), a, feldA)) {
          const std::string t = "Der Kunde " + feldText(kd.buKdBnr) + " " + feldText(kd.buKdName) +
                                " (Auftrag vom " + buDatumText(au.buAuPn) +
                                ") kann nicht übertragen werden:\n" + feldA +
                                " paßt nicht in sein Feld.";
          MessageBox(w, t.c_str(), "Befunde Diskette", MB_OK | MB_ICONSTOP);
          return false;
        }
        zeilen.push_back(a);
        for (const buAlRecordTyp& x : analysen) {
          std::string b, feld;
          if (!lkpZeileB(a, x, faCode(w, x), wdCode(w, x), b, feld)) {
            const std::string t = "Die Probe " + buAlyNrText(x.buAlNr) + " von " +
                                  feldText(x.buAlBnr) + " kann nicht übertragen werden:\n" +
                                  feld + " paßt nicht in sein Feld.";
            MessageBox(w, t.c_str(), "Befunde Diskette", MB_OK | MB_ICONSTOP);
            return false;
          }
          zeilen.push_back(b);
        }
      }
    }
    au = buAuRecordTyp{};
    st = btrvAufruf(B_GET_NEXT, buAuF, &au, sizeof au, key, 3);
  }
  if (st != 0 && st != ST_EOF) {
    btrvMelden(w, st, kModulKd, buAuF, "buDiskLKP");
    return false;
  }
  return true;
}

}  // namespace

namespace {

bool gleicherOrt(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::string datenPfad(const char* schluessel) {
  char wert[QV_PATH_LEN] = {};
  GetProfileString("btrieve", schluessel, "dat", wert, sizeof wert);
  std::string p = wert;
  if (p.empty() || p.back() != '\\') p += '\\';
  return p;
}

}  // namespace

bool buInstallationsDatei(const std::string& datei) {
  namespace fs = std::filesystem;
  const std::string host = dosHostPath(datei);
  if (host.empty()) return false;
  const fs::path ziel(host);
  const fs::path winIni = dosWinIniPath();
  // The installation folder itself (".") is no file either.
  if (gleicherOrt(ziel, winIni) || gleicherOrt(ziel, winIni.parent_path())) return true;
  fs::path ordner = ziel.parent_path();
  if (ordner.empty()) ordner = ".";
  // Nothing is written into a data folder of either program, nor over the
  // folder itself.
  for (const std::string& d : {std::string(datPfad), datenPfad("pfadst"), datenPfad("pfadtk")}) {
    if (d.empty()) continue;
    const std::string h = dosHostPath(d);
    if (gleicherOrt(ordner, h) || gleicherOrt(ziel, h)) return true;
  }
  // The files of the program's folder and of the Windows directory, and
  // these folders. A file of the installation folder itself other than
  // win.ini (an earlier result file) may be replaced.
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(ziel, ec))) return false;
  const fs::path programm = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec && (gleicherOrt(ordner, programm) || gleicherOrt(ziel, programm))) return true;
  char windows[QV_PATH_LEN] = {};
  const UINT n = GetWindowsDirectory(windows, sizeof windows);
  if (n == 0 || n >= sizeof windows) return false;
  const std::string w = dosHostPath(windows);
  return gleicherOrt(ordner, w) || gleicherOrt(ziel, w);
}

bool buDiskLKPSchreiben(HWND w, const std::string& datei) {
  if (buAuF == nullptr || buAlF == nullptr || buKdF == nullptr) return false;
  if (buInstallationsDatei(datei)) {
    installationsDateiMelden(w, datei);
    return false;
  }
  std::vector<std::string> zeilen;
  if (!lkpZeilen(w, zeilen)) return false;
  // Written under a name of its own; the chosen name is replaced only by a
  // complete file.
  std::string neu;
  HFILE f = dosCreateTemp(datei, neu);
  bool gut = f != HFILE_ERROR;
  for (const std::string& z : zeilen) {
    if (!gut) break;
    gut = _lwrite(f, z.data(), static_cast<UINT>(z.size())) == z.size();
  }
  if (f != HFILE_ERROR) {
    gut = gut && dosCommit(f);
    gut = _lclose(f) != HFILE_ERROR && gut;
  }
  gut = gut && dosRename(neu, datei);
  if (!gut) {
    if (!neu.empty()) dosDelete(neu);
    const std::string t = "Die Datei " + datei +
                          " konnte nicht geschrieben werden.\nBitte prüfen Sie den Datenträger.";
    MessageBox(w, t.c_str(), "Befunde Diskette", MB_OK | MB_ICONSTOP);
  }
  return gut;
}

void buDiskLKP(HWND w) {
  std::string datei;
  // A cancelled choice ends the command.
  if (!aufrufDA_EXP(w, datei) || datei.empty()) return;
  if (buInstallationsDatei(datei)) return installationsDateiMelden(w, datei);
  if (dosExists(datei) &&
      MessageBox(w, "Datei existiert !!!\nÜberschreiben ?", "Frage",
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
          IDYES)
    return;
  buDiskLKPSchreiben(w, datei);
}
