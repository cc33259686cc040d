// Dialog templates of the recipe road: the recipe dialog 800, dialog 700
// "Restriktion", dialog 20700 "Nährstoffe aus Düngemittel", the results
// dialog 900 and the offers dialog 3700.
#pragma once
#include "platform/win/wintypes.h"

// Registers all of them under `inst`; repeated calls do no harm.
void rezeptRessourcen(HINSTANCE inst);
void resnRessourcen(HINSTANCE inst);   // 800, 700, 20700
void ergRessourcen(HINSTANCE inst);    // 900
void ressRessourcen(HINSTANCE inst);   // 3700
