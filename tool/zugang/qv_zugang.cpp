// Sets the access password and code word of an installation: reads the two
// words from standard input (one per line) and stores their salted hashes in
// the installation's win.ini.
#include <iostream>
#include <string>

#include "platform/dos/dos.h"
#include "tool/qv_tool.h"

int main() {
  std::string passwort, kennwort;
  if (!std::getline(std::cin, passwort) || !std::getline(std::cin, kennwort) || passwort.empty() ||
      kennwort.empty()) {
    std::cerr << "qv_zugang: Passwort und Benutzerkennwort erwartet (je eine Zeile).\n";
    return 2;
  }
  if (!qvSetzeZugang(passwort.c_str(), kennwort.c_str())) {
    std::cerr << "qv_zugang: " << dosWinIniPath() << " konnte nicht geschrieben werden.\n";
    return 1;
  }
  std::cout << "Zugangsberechtigung in " << dosWinIniPath() << " eingetragen.\n";
  return 0;
}
