// Small helpers the dialogs of the mixing program share: the rows of a
// list box, a record call with its own buffer length, a number as text.
#ifndef MIX_MI_HILFE_H
#define MIX_MI_HILFE_H

#include "mix/common/allg1.h"
#include "platform/win/win.h"

#include <cstdint>
#include <string>

// The text of a row of list `id`; empty for a row that is not there.
std::string zeilenText(HWND dlg, int id, int row);

// The number of rows of list `id`.
int anzahl(HWND dlg, int id);

// A record call with data length `laenge`; the file's own length is put
// back afterwards. The status is kept in btrvStatus; ST_NO_OBJECT for a
// file that is not open.
std::int16_t btrv(std::int16_t op, LPBTR f, void* satz, std::uint16_t laenge, void* schluessel,
                  std::int16_t nr);

// A failed record call reported with the module, the file's name and the
// method: the text goes to fehler, the box to the user.
void melden(HWND w, std::int16_t st, const char* modul, LPBTR f, const char* methode);

// `v` with `stellen` decimals in a text of at least `breite` characters.
std::string zahl(double v, int breite, int stellen);

#endif
