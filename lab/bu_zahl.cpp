// Date and analysis numbers of the soil-analysis files with their text
// forms, the status and target texts of an order and the analysis-type
// texts of a sample.
#include "lab/bu_dat.h"

#include "tool/feldtext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The first three runs of digits of at most the first 14 characters after
// the leading blanks; missing runs are 0. Any non-digit separates.
std::array<long long, 3> dreiZahlen(const char* text) {
  std::array<long long, 3> z{0, 0, 0};
  if (text == nullptr) return z;
  // One byte more than strncpy may fill, so the copy stays zero-terminated even when the text is
  // longer than 14 characters.
  char kopie[15] = {};
  std::size_t i = 0;
  while (text[i] == ' ') ++i;
  std::strncpy(kopie, text + i, 14);
  int n = 0;
  bool inZahl = false;
  for (std::size_t k = 0; k < 14 && kopie[k] != 0 && n < 3; ++k) {
    const char c = kopie[k];
    if (c >= '0' && c <= '9') {
      // A run longer than any valid part is held at 7 digits.
      long long& v = z[static_cast<std::size_t>(n)];
      // The cap still lies outside every range the callers check, so an overlong run is refused:
      // as a year it becomes 9998019, as a series it exceeds 99999.
      v = std::min(v * 10 + (c - '0'), 9999999LL);
      inZahl = true;
    } else if (inZahl) {
      inZahl = false;
      // Counted at the end of a run, so several separators in a row make no empty part: "3.
      // 5.1999" gives 3, 5 and 1999.
      ++n;
    }
  }
  return z;
}

// Years since 1980: two-digit 81-99 are 1981-1999, 00-80 are 2000-2080;
// four-digit years alike.
long long jahrY(long long jahr) {
  // 1999 becomes 99 and then 19; 2005 becomes 105 and then 25, the same as the short form 05.
  if (jahr > 1900) jahr -= 1900;
  return jahr > 80 ? jahr - 80 : jahr + 20;
}

std::string zweiStellen(long long v) {
  char b[32];
  std::snprintf(b, sizeof b, "%02lld", v);
  return b;
}

void fehlerBox(HWND w, const char* text) { MessageBox(w, text, "Fehler", MB_OK | MB_ICONSTOP); }

std::string controlText(HWND dlg, int id) {
  char b[15] = {};
  GetDlgItemText(dlg, id, b, sizeof b);
  return b;
}

struct StatusText {
  std::int16_t code;
  const char* text;
};
constexpr StatusText kStatus[] = {
    {BU_ST_NICHTS, "Nichts erfaßt"},     {BU_ST_ERFASST, "Auftrag erfaßt"},
    {BU_ST_BEARBEITUNG, "In Bearbeitung"}, {BU_ST_ANALYSIERT, "Analysiert"},
    {BU_ST_GEDRUCKT, "Gedruckt"},        {BU_ST_DISK, "Disk verschickt"},
    {BU_ST_RECHNUNG, "Rechnung verschickt"},
};

}  // namespace

// ---- dates ----

buDatumTyp buDatumAusText(const char* text) {
  const auto z = dreiZahlen(text);
  buDatumTyp d;
  // Leaves before the formula: jahrY(0) is 20, so an empty field would otherwise get the number
  // 7440.
  if (z[0] == 0 && z[1] == 0 && z[2] == 0) return d;
  const long long tag = z[0], monat = z[1], y = jahrY(z[2]);
  d.gueltig = y >= 0 && y <= 120 && monat >= 1 && monat <= 12 && tag >= 1 && tag <= 31;
  // Every month takes 31 numbers and every year 372, so numbers sort like dates. 15.3.1999 gives
  // (19 * 12 + 3) * 31 + 15 = 7176. The largest valid value, 45043, fits 16 bits. The number is
  // set for an invalid date too, so gueltig has to be read with it.
  d.nr = static_cast<std::uint16_t>((y * 12 + monat) * 31 + tag);
  return d;
}

std::string buDatumText(std::uint16_t nr) {
  if (nr == 0) return {};
  // 32 is the number of 1.1.1980, which makes day, month and year count from 0. 7176 gives 7144:
  // remainder 14 is day 15, 230 % 12 = 2 is March, 7144 / 372 = 19 is 1999.
  const long long w = static_cast<long long>(nr) - 32;
  return zweiStellen(w % 31 + 1) + "." + zweiStellen((w / 31) % 12 + 1) + "." +
         zweiStellen((w / 372 + 1980) % 100);
}

// The same calculation as buDatumText without the points, but 0 does not become empty here: it
// gives "000080".
std::string buDatumZiffern(std::uint16_t nr) {
  const long long w = static_cast<long long>(nr) - 32;
  return zweiStellen(w % 31 + 1) + zweiStellen((w / 31) % 12 + 1) +
         zweiStellen((w / 372 + 1980) % 100);
}

std::uint16_t buStrToDate(HWND w, const char* text) {
  const buDatumTyp d = buDatumAusText(text);
  // The box only reports; the number goes back to the caller either way.
  if (!d.gueltig) fehlerBox(w, "Datum falsch");
  return d.nr;
}

void buUIntToDateStr(HWND, char* out, std::uint16_t nr) {
  if (out == nullptr) return;
  textInFeld(out, 9, buDatumText(nr).c_str());
}

void buUIntToDateStrOhnePunkte(HWND, char* out, std::uint16_t nr) {
  if (out == nullptr) return;
  // Exactly six digits and no terminating zero, as for a fixed-width field; a caller who wants a
  // string must terminate it.
  std::memcpy(out, buDatumZiffern(nr).data(), 6);
}

std::uint16_t buGetDlgItemDate(HWND dlg, int id) {
  return buStrToDate(dlg, controlText(dlg, id).c_str());
}

void buSetDlgItemDate(HWND dlg, int id, std::uint16_t nr) {
  SetDlgItemText(dlg, id, buDatumText(nr).c_str());
}

// ---- analysis numbers ----

buAlyNrTyp buAlyNrAusText(const char* text) {
  const auto z = dreiZahlen(text);
  const long long y = jahrY(z[0]), monat = z[1], serie = z[2];
  buAlyNrTyp a;
  a.gueltig = y <= 120 && monat >= 1 && monat <= 12 && serie >= 1 && serie <= 99999;
  // An empty text arrives here as year 20 with month and series 0. It gets the number 0 but stays
  // invalid, so buStrToAlyNr still shows its box.
  if (y == 20 && monat == 0 && serie == 0) {
    a.nr = 0;
    return a;
  }
  // Each month has room for 99999 series numbers. 99-03-00012 gives (19 * 12 + 3) * 99999 + 12 =
  // 23099781.
  a.nr = static_cast<std::uint32_t>((y * 12 + monat) * 99999 + serie);
  return a;
}

std::string buAlyNrText(std::uint32_t nr) {
  // 100000 is the number of 80-01-00001, and 1199988 is twelve months of 99999. 23099781 leaves
  // 22999781, which splits into year 19, month index 2 and series index 11, hence 99-03-00012. The
  // number 0 comes out as "80-00-00000".
  const long long w = static_cast<long long>(nr) - 100000;
  char b[40];
  std::snprintf(b, sizeof b, "%02lld-%02lld-%05lld", (w / 1199988 + 1980) % 100,
                (w / 99999) % 12 + 1, w % 99999 + 1);
  return b;
}

std::string buAlyNrKurz(std::uint32_t nr) {
  std::string t = buAlyNrText(nr);
  // Cuts out the hyphens by position, which relies on the two-digit year and month of buAlyNrText:
  // "99-03-00012" becomes "990300012".
  return t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 5);
}

std::uint32_t buStrToAlyNr(HWND w, const char* text) {
  const buAlyNrTyp a = buAlyNrAusText(text);
  if (!a.gueltig) fehlerBox(w, "Probennummer falsch");
  return a.nr;
}

void buULongToAlyStr(HWND, char* out, std::uint32_t nr) {
  if (out == nullptr) return;
  textInFeld(out, 12, buAlyNrText(nr).c_str());
}

void buULongToAlyStrKurz(HWND, char* out, std::uint32_t nr) {
  if (out == nullptr) return;
  // Nine digits without a terminating zero, as in buUIntToDateStrOhnePunkte.
  std::memcpy(out, buAlyNrKurz(nr).data(), 9);
}

void setDlgItemAlyNr(HWND dlg, int id, std::uint32_t nr) {
  SetDlgItemText(dlg, id, buAlyNrText(nr).c_str());
}

std::uint32_t getDlgItemAlyNr(HWND dlg, int id) {
  return buStrToAlyNr(dlg, controlText(dlg, id).c_str());
}

// ---- status and target ----

void buFillListStatus(HWND dlg, int id, UINT addMsg, UINT resetMsg) {
  // Emptied first, so a repeated call does not double the entries. The caller passes the messages,
  // so the same code serves list boxes and combo boxes.
  SendDlgItemMessage(dlg, id, resetMsg, 0, 0);
  for (const StatusText& s : kStatus)
    SendDlgItemMessage(dlg, id, addMsg, 0, reinterpret_cast<LPARAM>(s.text));
}

std::int16_t buStatusNrFuerString(HWND, const char* text) {
  if (text == nullptr) return 0;
  for (const StatusText& s : kStatus)
    if (std::strcmp(s.text, text) == 0) return s.code;
  return 0;
}

// An unknown code leaves `out` untouched, so the caller should preset it. The longest text needs
// 20 bytes with its zero.
void buStatusStringFuerNr(HWND, char* out, std::int16_t code) {
  if (out == nullptr) return;
  for (const StatusText& s : kStatus)
    if (s.code == code) std::strcpy(out, s.text);
}

void buFillListZiel(HWND dlg, int id, UINT addMsg, UINT resetMsg) {
  SendDlgItemMessage(dlg, id, resetMsg, 0, 0);
  SendDlgItemMessage(dlg, id, addMsg, 0, reinterpret_cast<LPARAM>("LKP"));
  SendDlgItemMessage(dlg, id, addMsg, 0, reinterpret_cast<LPARAM>("Kunde"));
}

std::int16_t buZielNrFuerString(HWND, const char* text) {
  if (text != nullptr && std::strcmp(text, "LKP") == 0) return BU_ZIEL_LKP;
  if (text != nullptr && std::strcmp(text, "Kunde") == 0) return BU_ZIEL_KUNDE;
  // Any other text, null included, is decided by the customer in the global buKdRecord, which must
  // therefore already hold the customer of this order.
  return buKdRecord.buKdRing != 0 ? BU_ZIEL_LKP : BU_ZIEL_KUNDE;
}

void buZielStringFuerNr(HWND, char* out, std::int16_t code) {
  if (out == nullptr) return;
  if (code == BU_ZIEL_KUNDE) std::strcpy(out, "Kunde");
  if (code == BU_ZIEL_LKP) std::strcpy(out, "LKP");
}

// ---- analysis type ----

void buIntToAlyArtStr(HWND, char* out, std::int16_t art) {
  if (out == nullptr) return;
  int n = 0;
  for (int i = 0; i < 10; ++i)
    if (art & (1 << i)) out[n++] = static_cast<char>('0' + i);
  out[n] = 0;
}

void buIntToAlyArtStrLkp(HWND, char* out, std::int16_t art) {
  if (out == nullptr) return;
  int hoechstes = -1;
  for (int i = 0; i < 10; ++i)
    if (art & (1 << i)) hoechstes = i;
  int n = 0;
  // Each digit keeps its own column and gaps become blanks, up to the highest set bit: 10 gives "
  // 1 3". With no bit set the text is empty.
  for (int i = 0; i <= hoechstes; ++i) out[n++] = (art & (1 << i)) ? static_cast<char>('0' + i) : ' ';
  out[n] = 0;
}

// Reads back both text forms: characters other than digits are skipped, and a repeated digit sets
// its bit only once.
std::int16_t buStrToAlyArt(HWND, const char* text) {
  std::int16_t art = 0;
  if (text == nullptr) return art;
  for (const char* p = text; *p != 0; ++p)
    if (*p >= '0' && *p <= '9') art = static_cast<std::int16_t>(art | (1 << (*p - '0')));
  return art;
}

void setDlgItemAlyArt(HWND dlg, int id, std::int16_t art) {
  char t[11] = {};
  buIntToAlyArtStr(dlg, t, art);
  SetDlgItemText(dlg, id, t);
}

// The position in BU_ALYART_CHECKS is the bit number, so reordering that array would change the
// meaning of stored values.
void setAlyArtChecks(HWND dlg, std::int16_t art) {
  for (std::size_t i = 0; i < BU_ALYART_CHECKS.size(); ++i)
    CheckDlgButton(dlg, BU_ALYART_CHECKS[i], (art & (1 << i)) ? 1 : 0);
}

std::int16_t getAlyArtChecks(HWND dlg) {
  std::int16_t art = 0;
  for (std::size_t i = 0; i < BU_ALYART_CHECKS.size(); ++i)
    if (IsDlgButtonChecked(dlg, BU_ALYART_CHECKS[i]))
      art = static_cast<std::int16_t>(art | (1 << i));
  // Reading the boxes also rewrites the text control, which keeps the digits shown in step with
  // the checks.
  setDlgItemAlyArt(dlg, BU_ALYART_TEXT, art);
  return art;
}

void setAlyArtChecksFromEdit(HWND dlg, int id) {
  setAlyArtChecks(dlg, buStrToAlyArt(dlg, controlText(dlg, id).c_str()));
}
