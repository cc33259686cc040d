// The N-min run: schaetz.ini, the file, the planning files, and per sample
// the N-target inputs, the nitrate estimate, the N target and the report.
#include "lab/st_lauf.h"

#include "lab/st_ini.h"

#include "db/qv_db.h"
#include "lab/st_druck.h"
#include "lab/st_da.h"
#include "lab/terrix.h"
#include "plandata/dpl_allg.h"
#include "planning/dpl_kontext.h"
#include "planning/dpl_nsoll.h"
#include "planning/rx_ndate.h"
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "tool/feldtext.h"

#include <cstring>
#include <vector>

// The current sample travels through these globals rather than through arguments: whoever calls
// solTaveInitNDate first sets nMinImp and nMinZeileNr, and nMinEin is then derived from nMinImp.
// Each sample overwrites the previous one, so samples are worked strictly one after another.
nMinImpTyp nMinImp{};
nMinEingabeTyp nMinEin{};
int nMinZeileNr = 0;
schaetzGlchngnTyp schaetzGlchngn{};
std::string schaetzDateiName;
bool nMinGeschaetzt = false;
// Set by nMinLaufen for the whole run, like nMinDrucken. Zero means computing without the dialog.
int nMinAnzeige = 0;
bool nMinDrucken = true;

namespace {

constexpr const char* kTitel = "N-min";
constexpr std::size_t kHinweiseImKasten = 12;

enum class lesenTyp { gelesen, fehlt, lesefehler };

// The whole file, read in pieces of at most 32700 bytes. A read that fails
// part-way leaves no text: nothing is worked on a cut file.
lesenTyp dateiLesen(const std::string& pfad, std::string& text) {
  text.clear();
  HFILE f = _lopen(pfad.c_str(), OF_READ);
  if (f == HFILE_ERROR) return lesenTyp::fehlt;
  std::vector<char> stueck(32700);
  bool gut = true;
  for (;;) {
    const UINT n = _lread(f, stueck.data(), static_cast<UINT>(stueck.size()));
    // _lread reports failure as HFILE_ERROR cast to UINT, a huge count, so this test has to come
    // before n is used as a length. A file of 70000 bytes arrives as 32700, 32700 and 4600 bytes,
    // then 0 ends the loop.
    if (n == static_cast<UINT>(HFILE_ERROR)) {
      gut = false;
      break;
    }
    if (n == 0) break;
    text.append(stueck.data(), n);
  }
  _lclose(f);
  if (!gut) text.clear();
  return gut ? lesenTyp::gelesen : lesenTyp::lesefehler;
}

// One box with the findings: the first ones, then how many more.
void hinweiseZeigen(HWND w, const std::string& kopf, const std::vector<std::string>& hinweise) {
  if (hinweise.empty()) return;
  std::string t = kopf;
  for (std::size_t i = 0; i < hinweise.size() && i < kHinweiseImKasten; ++i) t += "\n" + hinweise[i];
  // With 15 findings the box lists 12 and ends with "... und 3 weitere."; with exactly 12 there is
  // no extra line.
  if (hinweise.size() > kHinweiseImKasten)
    t += "\n... und " + std::to_string(hinweise.size() - kHinweiseImKasten) + " weitere.";
  MessageBox(w, t.c_str(), kTitel, MB_OK | MB_ICONINFORMATION);
}

std::vector<std::string> liste(const keyListTyp& k) {
  std::vector<std::string> v;
  for (const KEYTYP& e : k) {
    // The first empty key ends the list; entries behind it are not looked at.
    if (e.key[0] == 0) break;
    v.push_back(feldText(e.key));
  }
  return v;
}

// The ten planning files of the run.
void planungsdateienOeffnen(HWND w) {
  for (std::int16_t code : {QVDB_NSOLL, QVDB_RX_NZUVF, QVDB_RX_NZUSC, QVDB_RX_NBED, QVDB_RX_NWIDU,
                            QVDB_FHIER, QVDB_FNAME, QVDB_FRUCHTAR, QVDB_BODART, QVDB_WIDUE})
    terrixOeffne(w, code);
}

}  // namespace

void initSchaetz(HWND w) {
  // Emptied before reading, so a failed read leaves neither equations nor a file name from an
  // earlier run. The name is set only once the text has been read.
  schaetzGlchngn = schaetzGlchngnTyp{};
  schaetzDateiName.clear();
  const std::string pfad = std::string(datPfad) + "schaetz.ini";
  std::string text;
  const lesenTyp gelesen = dateiLesen(pfad, text);
  if (gelesen != lesenTyp::gelesen) {
    // A missing file is only an information, a read error gets the stop icon. Both return
    // normally, and the run can go on with empty equations.
    MessageBox(w,
               ("Die Datei " + pfad +
                (gelesen == lesenTyp::fehlt ? " fehlt." : " kann nicht gelesen werden.") +
                "\nDie Nitratwerte von 60-90 cm werden nicht geschätzt; es gelten die "
                "gemessenen Werte.")
                   .c_str(),
               kTitel, MB_OK | (gelesen == lesenTyp::fehlt ? MB_ICONINFORMATION : MB_ICONSTOP));
    return;
  }
  schaetzGlchngn = schaetzLesen(text);
  schaetzDateiName = pfad;
  hinweiseZeigen(w, "Hinweise zu " + pfad + ":", schaetzGlchngn.hinweise);
}

void freeSchaetz(HWND) { schaetzGlchngn = schaetzGlchngnTyp{}; }

void schaetzenNO3_30_90(HWND w) {
  // Working copies: what uebergeordneteInKeyList does to them reaches the estimate only, while
  // planung.nIn keeps the sample's own keys for the N target.
  keyListTyp fa = planung.nIn.keyListFa;
  keyListTyp vf = planung.nIn.keyListVf;
  uebergeordneteInKeyList(w, fa.data(), KEYLIST_LEN, &f1);
  uebergeordneteInKeyList(w, vf.data(), KEYLIST_LEN, &f1);
  schaetzProbeTyp p;
  p.fruechte = liste(fa);
  p.vorfruechte = liste(vf);
  p.no3_0_30 = nMinEin.no3[0];
  p.no3_30_60 = nMinEin.no3[1];
  p.monat = nMinEin.nMinPNahmeMonat;
  p.blattBerg = nMinEin.blattBerg;
  p.blattBergung = nMinImp.blattBergung;
  p.bestand = nMinImp.bestand;
  p.bArt = nMinImp.bArt;
  p.mist = nMinEin.mist != 0;
  p.guelle = nMinEin.guelle != 0;
  // Reset per sample, otherwise the flag of an earlier estimated sample would still stand for this
  // one.
  nMinGeschaetzt = false;
  // This is the overload taking equations and sample, not a recursion. Without a result the
  // measured value stays; with one, both nMinImp and nMinEin are changed so that they agree on the
  // third layer.
  if (const std::optional<float> s = ::schaetzenNO3_30_90(schaetzGlchngn, p)) {
    nMinGeschaetzt = true;
    nMinImp.aly[2].no3 = *s;
    nMinEin.no3[2] = *s;
  }
}

void solTaveInitNDate(HWND owner) {
  // Must come first: everything below, including the estimate, reads nMinEin.
  nMinEin = nMinEingabe(nMinImp);

  planung.dpl = dplTyp{};
  // A reference, so the reset and all assignments act directly on planung.nIn.
  nEingabeTyp& e = planung.nIn;
  e = nEingabeTyp{};
  keyListLeeren(e.keyListFa.data(), KEYLIST_LEN);
  keyListLeeren(e.keyListVf.data(), KEYLIST_LEN);
  if (!nMinEin.fruchtKey.empty())
    einfuegenInKeyList(owner, e.keyListFa.data(), nMinEin.fruchtKey.c_str(), KEYLIST_LEN);
  if (!nMinEin.vfKey.empty())
    einfuegenInKeyList(owner, e.keyListVf.data(), nMinEin.vfKey.c_str(), KEYLIST_LEN);
  e.ertrag = nMinEin.ertrag;
  e.zfTypI = nMinEin.zfTypI;
  e.nrBestand = nMinEin.nrBestand;
  e.direktsaat = nMinEin.direktsaat;
  e.nrBodTyp = nMinEin.nrBodTyp;
  e.blattBerg = nMinEin.blattBerg;
  e.nMinPNahmeMonat = nMinEin.nMinPNahmeMonat;
  // Copied before the estimate runs, which later touches only the nitrate values.
  e.nmin = nMinEin.nmin;
  planung.erwAnzeige = 0;
  planung.nachProbenahme = -1;

  // The soil type by its number.
  sucheBaNr(owner, nMinEin.bArt, &f1);
  // The key comes from baRecord as sucheBaNr leaves it; an empty key gives an empty field.
  textInFeld(planung.dpl.baKey, baRecord.baKey[0] != 0 ? feldText(baRecord.baKey).c_str() : "");

  for (int k = 0; k < DPL_WD_MAX; ++k) {
    dplWdTyp& r = planung.dpl.dplWd[k];
    r = dplWdTyp{};
    textInFeld(r.wdKey, nMinEin.wd[k].wdKey);
    r.wdMenge = nMinEin.wd[k].wdMenge;
    r.wdTs = nMinEin.wd[k].wdTs;
    textInFeld(r.wdMon, nMinEin.wd[k].wdMon);
    r.wdMonI = nMinEin.wd[k].wdMonI;
    // The same entry is kept twice, in planung.dpl and in the input planung.nIn.
    e.wd[k] = r;
  }

  // The estimate changes the 60-90 cm value of the report, not the N-min.
  schaetzenNO3_30_90(owner);

  planung.anzeige = static_cast<std::int16_t>(nMinAnzeige);
  if (nMinAnzeige != 0) {
    aufrufRX_NDATE(owner);
  } else {
    ndateBerechnenOhneDialog(owner, planung, &f1);
  }

  if (nMinDrucken) druckStNMin(owner, 0);
}

void zuordnenDatenNMin(HWND owner, std::string_view zeile, int nr) {
  // No list is passed for findings, so none are shown for a single line.
  nMinImp = nMinZeileLesen(zeile, nr, nullptr);
  nMinZeileNr = nr;
  solTaveInitNDate(owner);
}

int berechnungenNMin(HWND owner, std::string_view text) {
  std::vector<nMinHinweisTyp> hinweise;
  std::vector<nMinProbeZeileTyp> proben = nMinDateiLesen(text, &hinweise);
  std::vector<std::string> texte;
  for (const nMinHinweisTyp& h : hinweise) texte.push_back(h.text);
  // Shown before the check for samples, so the findings also appear when the file yields none.
  hinweiseZeigen(owner, "Hinweise zur N-min-Datei:", texte);
  if (proben.empty()) {
    MessageBox(owner, "Die N-min-Datei enthält keine Probe.", kTitel, MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  int n = 0;
  for (nMinProbeZeileTyp& p : proben) {
    nMinImp = p.probe;
    nMinZeileNr = p.zeile;
    solTaveInitNDate(owner);
    ++n;
  }
  return n;
}

// Returns -1 when the file cannot be read, 0 when it holds no sample, otherwise the number of
// samples worked. The file is read before any planning file is opened, so the early return has
// nothing to close.
int nMinLaufen(HWND owner, const std::string& datei, int anzeige) {
  std::string text;
  if (dateiLesen(datei, text) != lesenTyp::gelesen) {
    MessageBox(owner, ("Die Datei " + datei + " kann nicht gelesen werden.").c_str(), kTitel,
               MB_OK | MB_ICONSTOP);
    return -1;
  }
  nMinAnzeige = anzeige;
  // The report's layout, read once for the run.
  einlesenEinstellungen(owner);
  planungAnbinden();
  planungsdateienOeffnen(owner);
  // No printer: said once, before the first sample; the run goes on
  // without the reports.
  HDC drucker = initDrucker(owner);
  nMinDrucken = drucker != 0;
  if (drucker != 0) {
    // The printer context was needed only for the test. The global is cleared along with it so
    // that it does not keep a deleted handle.
    DeleteDC(drucker);
    hDc_Drucker = 0;
  }
  const int n = berechnungenNMin(owner, text);
  schliesseAlleDateien(owner);
  return n;
}

void solTaveDurchfuehren(HWND owner) {
  initSchaetz(owner);
  std::string datei;
  int anzeige = 0;
  // An empty file name counts as a cancelled dialog. The equations are loaded before this point,
  // so both ways out release them.
  if (!aufrufDA_IMP(owner, datei, anzeige) || datei.empty()) {
    freeSchaetz(owner);
    return;
  }
  nMinLaufen(owner, datei, anzeige);
  freeSchaetz(owner);
}
