// A source of the mixing program that names a file it must not see: the
// build's layers refuse it. Without any of the switches it compiles.
#if defined(MIT_TESTS)
#include "tests/support/installation.h"
#elif defined(MIT_SATZVERWALTUNG)
#include "platform/rm/btrcall.h"
#elif defined(MIT_FENSTERMODELL)
#include "platform/win/model.h"
#endif
#include "common/allg1.h"
#include "mix/mi_erg.h"

int main() { return ergWerte.linien.empty() ? 0 : 1; }
