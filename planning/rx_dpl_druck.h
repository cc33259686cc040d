// The printed plan of one field, in a short and a long form: head with the
// letterhead and the customer's address, the crop rotation, the soil
// analysis, in the long form the demand of the crop to fertilise and of the
// rotation, the recommendation with its derivation, nitrogen and lime.
#pragma once
#include "planning/dpl_kontext.h"

#pragma GCC visibility push(hidden)

// Prints planung.dpl on the printer of win.ini (document "rx_dpErg"); lang
// 1 is the long form. Without a printer nothing is printed.
void druckDpErg(HWND w, int lang);
// Ends the page (not the job) and goes on at the first row.
void druckNeueSeite(HWND w);

#pragma GCC visibility pop
