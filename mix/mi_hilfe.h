// Small helpers the dialogs of the mixing program share: the rows of a
// list box and a number as text.
#ifndef MIX_MI_HILFE_H
#define MIX_MI_HILFE_H

#include "common/allg1.h"
#include "platform/win/win.h"

#include <cstdint>
#include <string>

// The text of a row of list `id`; empty for a row that is not there.
std::string zeilenText(HWND dlg, int id, int row);

// The number of rows of list `id`.
int anzahl(HWND dlg, int id);

// `v` with `stellen` decimals in a text of at least `breite` characters.
std::string zahl(double v, int breite, int stellen);

// A typed number: leading and trailing blanks allowed, a decimal comma
// read as the point. False when the text holds no number or more than it.
bool zahlLesen(const char* text, double& wert);

#endif
