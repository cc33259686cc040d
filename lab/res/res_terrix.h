// Registration of the laboratory program's dialog templates, one routine
// per resource file; terrixRessourcen calls them.
#pragma once
#include "platform/win/resource.h"

void terrixDialogeBuPre(HINSTANCE inst);
void terrixDialogeBuKd(HINSTANCE inst);
