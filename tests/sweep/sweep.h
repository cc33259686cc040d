// The dialog sweep: every dialog a program opens, reached through its real
// command on the installation the program's first start lays out, is driven
// with hostile input (a table of texts in every edit, first, last and no row
// of every list, every button, Enter, Escape and the close box, every
// question answered both ways), seeded so that a failure repeats.
//
// The list of dialogs is the program's registered templates; the way to
// each is found by exploring: every menu command, then every push button and
// every list's double click of each dialog reached. Each run of the program
// is a child process, so that a crash, a sanitizer report or a hang is a
// finding of its dialog and the sweep goes on.
#pragma once
#include "platform/win/model.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sweep {

// A click in an open dialog on the way to another: a button, or with a
// negative number the double click on the first row of that list.
// Before the click, `vorher` fills the dialog as a user would: a text typed
// into a control, "#n" picks row n, "@text" double-clicks the row holding
// text, "" clicks it.
struct Schritt {
  std::string dialog;  // key "id Titel"
  int knopf = 0;
  std::vector<std::pair<int, std::string>> vorher = {};
};

// A way to a dialog: a menu command of the main window, then clicks.
// `neben`: dialogs that open on the way without being the next of it (a
// setting made on the way), each filled and left with its button.
struct Weg {
  int befehl = 0;
  std::vector<Schritt> schritte;
  std::vector<Schritt> neben = {};
};

// A way laid by hand, for a dialog that exploring cannot reach.
struct HandWeg {
  std::string ziel;
  Weg weg;
};

// A finding that is known: dialog and kind, and where `text` is given, only
// a finding whose text holds it.
struct Bekannt {
  int dialog;
  const char* art;  // "absturz", "sanitizer", "haengt", "status", "buchstaben", "daten"
  const char* grund;
  const char* text = nullptr;
};

struct Programm {
  const char* name;          // "kornat"
  const char* modul;         // module name of the main window's instance
  // The program as main() starts it (first start, then WinMain).
  std::function<int()> starten;
  // Registers the templates of every module the program uses (after its
  // start has set up the modules).
  std::function<void()> vorlagenRegistrieren;
  int endeBefehl = 0;
  std::vector<HandWeg> handWege;
  std::vector<Bekannt> bekannt;
  // More of win.ini than the printer (the sweep writes the printer line).
  std::function<std::string()> winIni;
};

struct Einstellung {
  std::vector<unsigned> seeds{1};
  int episoden = 4;          // per dialog, seed and printer
  double grenzeSekunden = 10;  // per episode: longer without a step is a hang
  bool ausfuehrlich = false;
};

// The sweep's outcome; `funde` lists findings not in the known list.
struct Ergebnis {
  std::vector<std::string> vorlagen;   // keys of the templates
  std::map<std::string, std::string> gestalt;  // per key: items and size, to tell two apart
  std::vector<std::string> gefegt;     // keys swept
  std::vector<std::string> funde;      // new findings
  std::vector<std::string> bekannteFunde;
  std::vector<std::string> hinweise;
  int episoden = 0;
  int laeufe = 0;
};

Ergebnis fegen(const Programm& p, const Einstellung& e);

// Settings from the environment: QV_SWEEP_SEEDS (count), QV_SWEEP_EPISODEN,
// QV_SWEEP_GRENZE (seconds).
Einstellung einstellungAusUmgebung();

}  // namespace sweep
