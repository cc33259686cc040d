// What every dialog of the planning master-data library shares: the state
// of the running call, the conventions (centring, closing, access check,
// help, list alignment), record calls with their failure report, the save
// and delete patterns, the crop chooser and the list of crops that have
// data, and the binding of controls to record fields with checked input.
#pragma once
#include "common/allg1.h"
#include "plandata/records.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#pragma GCC visibility push(hidden)

// ---- the running call (each program has its own) ----
extern fTyp* ddF1;              // the caller's file table
extern HWND ddOwner;            // the caller's window
extern HINSTANCE ddInstanz;     // the library's resources
extern int ddAusrichtenErlaubt; // list-alignment guard
// The library's own objects for slots the caller left empty.
extern fTyp ddEigeneDateien;

// ---- conventions ----
// Centres the dialog over the owner's client area.
void ddZentrieren(HWND dlg);
// True when the access is granted (asked once per program run).
bool ddZugang(HWND dlg);
void ddHilfe(HWND dlg, const char* schluessel);
// WM_CTLCOLOR of a list box: aligns the group that holds it to it.
// multi: groups of multiple-selection lists.
void ddAusrichten(HWND dlg, LPARAM lParam, const std::vector<std::vector<int>>& gruppen,
                  bool multi = false);
// Answers WM_CLOSE, id 2 and the Ende button; true when handled.
bool ddEnde(HWND dlg, UINT msg, WPARAM wParam, int endeId);
// The notification of a WM_COMMAND.
inline UINT ddNotiz(LPARAM lParam) { return HIWORD(lParam); }
// Limits an edit to `zeichen` characters (EM_LIMITTEXT) and keeps the room
// for the box of EN_MAXTEXT.
void ddBegrenzen(HWND dlg, int id, int zeichen);
// EN_MAXTEXT: the text did not fit; says so with the field's room.
void ddZuLang(HWND dlg, int id);
// The edit notifications every dialog passes on: EN_MAXTEXT says the text
// was cut (true: handled), EN_CHANGE notes an edit of a cut text. A text
// cut while typing is refused on saving until it has been edited again.
bool ddEditNotiz(HWND dlg, int id, UINT notiz);
bool ddGekuerzt(HWND dlg, int id);

// ---- record calls ----
// Reports a status other than 0 with "Modul: ...\nDatei: ...\nMethode: ...".
void ddMelden(HWND dlg, std::int16_t st, const char* modul, LPBTR f, const char* methode);
// A record call on `satz` with its own length; the key bytes come from the
// key buffer, for gets built from the record: pos (0-based) and length.
std::int16_t ddHole(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge, int keyNr,
                    const void* key = nullptr, int keyLaenge = 0);
template <typename R>
std::int16_t ddHole(std::int16_t op, LPBTR f, R& satz, int keyNr, const void* key = nullptr,
                    int keyLaenge = 0) {
  return ddHole(op, f, &satz, sizeof satz, keyNr, key, keyLaenge);
}
// The generic save: looks the record's key up in a separate buffer; 4
// inserts, 0 updates the record found, any other status is reported and
// nothing is written. The write status is reported. Returns the status.
std::int16_t ddSichernSatz(HWND dlg, LPBTR f, void* satz, std::uint16_t laenge, int keyNr,
                           int keyPos, int keyLaenge, const char* modul, const char* opSuche,
                           const char* opSchreiben);
template <typename R>
std::int16_t ddSichernSatz(HWND dlg, LPBTR f, R& satz, int keyNr, int keyPos, int keyLaenge,
                           const char* modul, const char* opSuche, const char* opSchreiben) {
  return ddSichernSatz(dlg, f, &satz, sizeof satz, keyNr, keyPos, keyLaenge, modul, opSuche,
                       opSchreiben);
}
// The generic delete: get-equal, delete when found, report. Returns the status.
std::int16_t ddLoeschenSatz(HWND dlg, LPBTR f, const void* satz, std::uint16_t laenge, int keyNr,
                            int keyPos, int keyLaenge, const char* modul, const char* op);

// ---- lists and combos ----
int ddZeilen(HWND dlg, int id);  // list or combo rows
std::string ddZeile(HWND dlg, int id, int zeile);
int ddAuswahl(HWND dlg, int id);  // -1: none
std::string ddText(HWND dlg, int id);  // a control's text, trailing blanks cut
bool ddIstCombo(HWND dlg, int id);
void ddLeeren(HWND dlg, std::initializer_list<int> ids);
void ddAnfuegen(HWND dlg, int id, const std::string& text);
// The row with exactly this text, -1 when none.
int ddSuche(HWND dlg, int id, const std::string& text);
void ddWaehle(HWND dlg, int id, int zeile);

// ---- crops ----
// Every crop name of FNAME in name order into a list or combo.
void ddFruchtNamen(HWND dlg, int id);
// Name and abbreviation of all crops, in name order, into two lists.
void ddFruchtPaar(HWND dlg, int idAbk, int idName);
// The key of a crop name; false (with a box) when the name is empty or unknown.
bool ddFruchtKey(HWND dlg, const std::string& name, char (&key)[11]);
// The name of a crop key; empty when it has none.
std::string ddFruchtName(HWND dlg, const char* key);
// The crops that have a record in f (walked on keyNr, the crop key at
// keyOff): abbreviations into idAbk (0: none), names into idName. A crop
// without a name is left out; one box names them all.
void ddFruchtListe(HWND dlg, LPBTR f, std::uint16_t laenge, int keyNr, int keyOff, int idAbk,
                   int idName, const char* modul, const char* methode);

// ---- fields of a record and their controls ----
enum class Feld {
  Text,     // char[breite], at most breite - 1 characters
  Zeichen,  // one char
  I16,      // signed whole number
  F32,      // float, shown with dez decimals at least
  Datum,    // packed day and month
  Check,    // int16 0/1
  CheckC,   // char 0/1
};
struct Bindung {
  int id;
  Feld art;
  std::size_t off;
  int breite = 0;   // Text: field width in bytes
  int dez = 0;      // F32: decimals shown
  double min = -32768, max = 32767;
};
// A float as text with at least `dez` decimals, and as many more (up to 6)
// as it takes to read back the same float.
std::string ddZahlText(float v, int dez);
void ddZeigen(HWND dlg, const std::vector<Bindung>& b, const void* satz);
// Reads every bound control into satz; on the first bad input shows a box,
// puts the focus there and returns false, leaving satz as it was.
bool ddLesen(HWND dlg, const std::vector<Bindung>& b, void* satz, std::size_t laenge);
template <typename R>
bool ddLesen(HWND dlg, const std::vector<Bindung>& b, R& satz) {
  return ddLesen(dlg, b, &satz, sizeof satz);
}
// One number from a control; false with a box when it is not a number in
// [min, max]. An empty control reads 0 (when 0 is in the range).
bool ddLeseZahl(HWND dlg, int id, bool ganz, double min, double max, double* wert);
// A text from a control for a field of `breite` bytes; false with a box when
// it does not fit, or (pflicht) when it is empty.
bool ddLeseText(HWND dlg, int id, int breite, bool pflicht, const char* was, std::string* text);
// The boxes of bad input.
void ddEingabeFehler(HWND dlg, int id, const std::string& text);

#pragma GCC visibility pop

#pragma GCC visibility push(hidden)
// Limits the bound edits: texts to their field, numbers to 12 characters.
void ddBegrenzenAlle(HWND dlg, const std::vector<Bindung>& b);
#pragma GCC visibility pop

#pragma GCC visibility push(hidden)
// A fixed-pitch font for controls whose rows are laid out by character
// (summaries, right-justified bounds); freed again when the dialog ends.
void ddFesteSchrift(HWND dlg, std::initializer_list<int> ids);
void ddFesteSchriftFreigeben(HWND dlg);
#pragma GCC visibility pop
