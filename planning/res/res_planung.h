// Templates of the planning dialogs: 1600 "Düngeplanung", 1700 "Düngeplanung
// Ergebnisse" and 3600 "N-Soll - Dateneingabe".
#pragma once
#include "platform/win/resource.h"

#pragma GCC visibility push(hidden)

qvres::DialogTemplate dpl1Vorlage();
qvres::DialogTemplate dp1ergVorlage();
qvres::DialogTemplate ndateVorlage();

// Registers the three under the program's module.
void planungRessourcen(HINSTANCE inst);

#pragma GCC visibility pop
