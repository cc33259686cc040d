// What the dialogs of the mixing master-data library share: the library's
// state, record calls with their error texts, control helpers, the number
// fields with their refusal boxes, the conventions of every dialog
// procedure (centring, close, parallel lists, help, access), and the slot
// arrays of the records.
#pragma once
#include "common/allg1.h"
#include "common/mda_allg.h"
#include "db/mixrecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

// ---- the library's state ----
struct vdZustandTyp {
  HINSTANCE inst = 0;          // the dialog templates are registered under it
  HWND owner = 0;              // owner of the running command
  char* LStr = nullptr;        // an empty text from the pool
  char* hilfeSchluessel = nullptr;  // 40 bytes from the pool
  int ausrichten = 1;          // 1: parallel lists are aligned when drawn
  fTyp* f1 = nullptr;          // file table of the running command
};
extern vdZustandTyp vd;

// ---- record calls ----
// One call with the record length `laenge`; the status is kept in btrvStatus.
std::int16_t vdBtrv(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge, const void* key,
                    std::size_t keyLen, std::int16_t keyNr);
template <typename T>
std::int16_t vdLesen(std::int16_t op, LPBTR f, T& satz, const void* key, std::size_t keyLen,
                     std::int16_t keyNr) {
  return vdBtrv(op, f, &satz, sizeof(T), key, keyLen, keyNr);
}
// A failed call: fehler = "Modul: <modul>.c\nDatei: ...\nMethode: ..." and
// the error display. 0, 4 (not found) and 9 (end of file) show nothing.
void vdMelden(HWND w, std::int16_t st, const char* modul, LPBTR f, const char* methode);

// Every record of a file in the order of key `keyNr` (or physical order
// with `schritt`), until `f` returns false; a failure other than the end
// is reported. The status that ended the walk.
template <typename T, typename F>
std::int16_t vdAlle(HWND w, LPBTR f, std::int16_t keyNr, bool schritt, const char* modul,
                    const char* methode, F fn) {
  T satz{};
  char key[256] = {};
  std::int16_t st = vdBtrv(schritt ? B_STEP_FIRST : B_GET_FIRST, f, &satz, sizeof(T), key, 0, keyNr);
  while (st == 0) {
    if (!fn(satz)) return 0;
    satz = T{};
    st = vdBtrv(schritt ? B_STEP_NEXT : B_GET_NEXT, f, &satz, sizeof(T), key, 0, keyNr);
  }
  vdMelden(w, st, modul, f, methode);
  return st;
}

// Stores `satz` under its key 0: the stored copy is read into a buffer of
// its own, then updated, or inserted when missing. The status.
template <typename T>
std::int16_t vdSichern(HWND w, LPBTR f, T& satz, const void* key, std::size_t keyLen,
                       const char* modul, const char* methode) {
  T gelesen{};
  std::int16_t st = vdLesen(B_GET_EQUAL, f, gelesen, key, keyLen, 0);
  if (st == 0)
    st = vdLesen(B_UPDATE, f, satz, key, keyLen, 0);
  else if (st == 4)
    st = vdLesen(B_INSERT, f, satz, key, keyLen, 0);
  vdMelden(w, st, modul, f, methode);
  return st;
}
// Deletes the record of key 0 `key` when it is there. 0 when deleted, 4
// when missing, else the failure (reported).
template <typename T>
std::int16_t vdLoeschen(HWND w, LPBTR f, const void* key, std::size_t keyLen, const char* modul,
                        const char* methode) {
  T gelesen{};
  std::int16_t st = vdLesen(B_GET_EQUAL, f, gelesen, key, keyLen, 0);
  if (st == 0) st = vdLesen(B_DELETE, f, gelesen, key, keyLen, 0);
  vdMelden(w, st, modul, f, methode);
  return st;
}

// ---- controls ----
std::string vdText(HWND dlg, int id);
void vdSetText(HWND dlg, int id, const std::string& t);
void vdLeeren(HWND dlg, const int* ids, int n);
void vdListeLeeren(HWND dlg, int id);
int vdZeileHinzu(HWND dlg, int id, const std::string& t);  // index of the new row
void vdZeileEinfuegen(HWND dlg, int id, int index, const std::string& t);
std::string vdZeile(HWND dlg, int id, int index);
int vdAuswahl(HWND dlg, int id);  // selected row of a list, -1 none
void vdWaehlen(HWND dlg, const int* ids, int n, int row);  // the same row in every list of a group
int vdFinden(HWND dlg, int id, const std::string& t);  // exact row, -1 none
void vdComboLeeren(HWND dlg, int id);
int vdComboHinzu(HWND dlg, int id, const std::string& t);
std::string vdComboZeile(HWND dlg, int id, int index);
int vdComboAuswahl(HWND dlg, int id);
std::string vdComboGewaehlt(HWND dlg, int id);  // text of the selected entry, "" none
int vdComboFinden(HWND dlg, int id, const std::string& t);
void vdComboWaehlen(HWND dlg, int id, int index);
void vdLimit(HWND dlg, int id, int n);  // edits and editable combos

// ---- numbers ----
std::string vdZahl(double v, int stellen);  // decimal text, "0" when 0 decimals
std::string vdGanz(long v);
// t right-justified in `breite` characters (longer texts stay whole).
std::string vdRechts(const std::string& t, std::size_t breite);
enum class vdZahlArt { leer, zahl, falsch };
// A typed number: blanks around it, a decimal comma or point.
vdZahlArt vdLeseZahl(const std::string& t, double& wert);
// The number of field `id`: a text that is not a number gets "Bitte geben
// Sie <was> als Zahl ein." and false; an empty field reads as 0 unless
// `mussSein` (then the same box).
bool vdZahlFeld(HWND dlg, int id, const char* was, double& wert, bool mussSein = false);
// A whole number in [lo, hi]; outside: "<Was> muß zwischen lo und hi liegen."
bool vdGanzFeld(HWND dlg, int id, const char* was, long lo, long hi, long& wert,
                bool mussSein = false);
// A text of at most `max` characters; longer: "<Was> darf höchstens max
// Zeichen lang sein."; empty and `mussSein`: "Bitte geben Sie <was> ein."
bool vdTextFeld(HWND dlg, const std::string& t, const char* was, const char* Was, std::size_t max,
                bool mussSein);

// ---- boxes ----
void vdWarnung(HWND dlg, const char* text, const char* caption = "Sichern nicht möglich");
void vdFehlerBox(HWND dlg, const char* text, const char* caption);
bool vdFrageJaNein(HWND dlg, const char* text, const char* caption, UINT icon = MB_ICONQUESTION);

// ---- conventions of every dialog ----
struct vdGruppe {
  const int* ids;
  int n;
};
// Centres the dialog over the owner of the command.
void vdZentrieren(HWND dlg);
// WM_CLOSE posts command 2; WM_CTLCOLOR of a list aligns its group; a text
// typed past an edit's limit is said. True when the message was taken.
bool vdGemeinsam(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam,
                 std::initializer_list<vdGruppe> gruppen, BOOL& antwort);
// The help topic of the dialog.
void vdHilfe(HWND dlg, const char* schluessel);
// The access authorisation; true when granted.
bool vdZugang(HWND dlg);
// The edit limit a text field was given, for the box of EN_MAXTEXT.
void vdFeldLimit(HWND dlg, int id, int n, const char* was);

// ---- slot arrays: filled from the front, the first empty slot ends them ----
// The used slots (up to the first empty one).
template <typename T, std::size_t N, typename Leer>
int vdSlotAnzahl(const T (&a)[N], Leer leer) {
  int n = 0;
  while (n < static_cast<int>(N) && !leer(a[n])) ++n;
  return n;
}
// The slot for which `gleich` holds, else -1 (among the used ones).
template <typename T, std::size_t N, typename Leer, typename Gleich>
int vdSlotFinden(const T (&a)[N], Leer leer, Gleich gleich) {
  const int n = vdSlotAnzahl(a, leer);
  for (int i = 0; i < n; ++i)
    if (gleich(a[i])) return i;
  return -1;
}
// The slot to store into: the one with the same key, else the first free
// one; -1 when all are used.
template <typename T, std::size_t N, typename Leer, typename Gleich>
int vdSlotFuer(const T (&a)[N], Leer leer, Gleich gleich) {
  const int i = vdSlotFinden(a, leer, gleich);
  if (i >= 0) return i;
  const int n = vdSlotAnzahl(a, leer);
  return n < static_cast<int>(N) ? n : -1;
}
// Removes slot i: the following move up by one, the last is cleared.
template <typename T, std::size_t N>
void vdSlotEntfernen(T (&a)[N], int i) {
  if (i < 0 || i >= static_cast<int>(N)) return;
  for (int k = i; k + 1 < static_cast<int>(N); ++k) std::memcpy(&a[k], &a[k + 1], sizeof(T));
  std::memset(&a[N - 1], 0, sizeof(T));
}

// The nine phosphate forms.
extern const char* const vdPhosphatformen[9];

// A key buffer of a text field: the field's width, zero behind the text.
template <std::size_t N>
std::string vdSchluessel(const char (&feld)[N]) {
  return std::string(feld, N);
}
inline std::string vdSchluessel(const std::string& t, std::size_t n) {
  std::string k(n, '\0');
  std::memcpy(k.data(), t.data(), t.size() < n ? t.size() : n);
  return k;
}


// The first record of a file for which `trifft` holds, walked in physical
// order; the file is opened for the walk when it is not open. False when
// none (or the file cannot be read, its file object missing included: then
// `unlesbar` is set, and a failure of the file was reported).
template <typename T, typename F>
bool vdErsterTreffer(HWND w, LPBTR f, F trifft, T& gefunden, bool& unlesbar) {
  unlesbar = f == nullptr;
  if (f == nullptr) return false;
  const bool oeffnen = f->geoeffnet <= 0;
  if (oeffnen && bOpen1(f) != 0) {
    unlesbar = true;
    return false;
  }
  bool ja = false;
  const std::int16_t st = vdAlle<T>(w, f, 0, true, "vordat", "verwendet", [&](const T& s) {
    if (!trifft(s)) return true;
    gefunden = s;
    ja = true;
    return false;
  });
  if (st != 0 && st != 9) unlesbar = true;
  if (oeffnen) bClose1(f);
  return ja;
}

// A fixed-pitch font for share lists, released at the dialog's end.
struct vdSchriftTyp {
  HDC dc = 0;
  HFONT fest = 0;
};
void vdSchriftFest(HWND dlg, vdSchriftTyp& s, std::initializer_list<int> ids);
void vdSchriftFrei(HWND dlg, vdSchriftTyp& s, std::initializer_list<int> ids);
// True when the edit was changed by the user since its text was last set.
bool vdGeaendert(HWND dlg, int id);

// A type number Nr. 1 x 100 + Nr. 2 from two fields of 0 to 99 each; with
// `ueberNull` the number must be above 0 ("Bitte geben Sie eine Nummer
// größer als 0 ein.").
bool vdTypNummer(HWND dlg, int id1, int id2, bool ueberNull, int& nr);
inline int vdNr1(int nr) { return nr / 100; }
inline int vdNr2(int nr) { return nr - 100 * (nr / 100); }

// A record edited in memory, before another is chosen or the dialog ends:
// with unsaved changes, "Wollen Sie zuerst sichern?" and on Yes `sichern`.
// False when the user wanted to save and the save was refused (the caller
// then keeps the record and the dialog).
template <typename F>
bool vdZuerstSichern(HWND dlg, bool geaendert, bool& flag, F sichern) {
  if (!geaendert) return true;
  if (!vdFrageJaNein(dlg, "Wollen Sie zuerst sichern?", "Sichern?")) {
    flag = false;
    return true;
  }
  // A refused save keeps the changes and their flag.
  return sichern();
}
#pragma GCC visibility pop
