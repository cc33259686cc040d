// FELDAT, the planning master-data library: its two entry points. DDINIT
// once at the start of a program, DDCALL for every planning master-data
// command; DDCALL runs the command's dialog modally. Each program keeps its
// own library state; only the busy marker of a command (a lock file in the
// data folder) holds across programs, so that two programs never hold the
// same dialog at once.
#pragma once
#include "common/allg1.h"

#include <cstdint>

#if defined(FELDAT_BUILD)
#define FELDAT_API __attribute__((visibility("default")))
#else
#define FELDAT_API
#endif

// `pfadSchluessel` names the win.ini key (section "btrieve") of the data
// folder that holds the busy markers ("pfadtk"); the other pointers are
// not used. Returns the result of switching the immediate error display
// back on.
FELDAT_API std::int16_t DDINIT(HWND hauptfenster, HWND w, const char* datei,
                               const char* pfadSchluessel, fTyp* f1);
// Command 1950 ends the caller; a command of the table runs its dialog on
// the caller's files unless another program holds it; any other command
// does nothing.
FELDAT_API void DDCALL(HWND owner, std::int16_t befehl, fTyp* f1);

// The commands of the library.
inline constexpr std::int16_t kFeldatBefehle[] = {4100, 4101, 4151, 4152, 4153, 4200,
                                                   4310, 4320, 4325, 4330, 4400};
