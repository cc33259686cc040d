// Busy markers of the master-data commands: one advisory lock file per
// command in the data folder, held while the command's dialog is open. The
// lock belongs to the open file, so the system releases it when the program
// ends in any way; the file itself stays and blocks nothing.
#pragma once
#include <string>

#pragma GCC visibility push(hidden)

// The marker of one command, taken and released by its owner.
class belegtMarke {
 public:
  enum class Ergebnis {
    gesetzt,    // this program holds the marker now
    belegt,     // another program (or another opening here) holds it
    ohneMarke,  // the lock file cannot be made: nothing is held
  };

  belegtMarke() = default;
  belegtMarke(const belegtMarke&) = delete;
  belegtMarke& operator=(const belegtMarke&) = delete;
  ~belegtMarke() { freigeben(); }

  // Takes the marker `name` (a file name such as "vordat_1200.lck") in the
  // data folder `datOrdner` (DOS form, e.g. "dat\\"), without waiting.
  Ergebnis setzen(const std::string& datOrdner, const std::string& name);
  // Releases a marker held; does nothing otherwise.
  void freigeben();
  bool gesetzt() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

#pragma GCC visibility pop
