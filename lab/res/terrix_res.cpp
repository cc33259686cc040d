// Resources of the laboratory program: the menu and accelerators
// "SOL-TAVE", the string table, the title picture and the dialogs.
#include "lab/terrix.h"
#include "lab/bu_arbl.h"
#include "lab/res/res_terrix.h"
#include "lab/bu_arbl.h"
#include "lab/st_da.h"
#include "lab/st_ini.h"
#include "platform/win/resource.h"

#include <string>

using namespace qvres;

// Gathers the program's resources and registers them for one instance through terrixRessourcen,
// which also calls the routines of the single dialogs. The menu and the accelerator table are
// built by functions of their own and share the name "SOL-TAVE". This path is read during that
// call, so it must be set beforehand to have an effect.
std::string terrixBildDatei;

namespace {

// Numbers are command ids, a range apart from the dialog templates: command 5300 opens from
// "&Aufträge", while template 5300 is another thing. The text after a tab only displays a
// shortcut; the mapping of a key is made in tasten.
MenuTemplate menue() {
  return MenuTemplate{0, {
      Popup("&Daten", {
          Popup("&Früchte", {Item("&Hierarchie", 4101), Item("&Daten", 4100)}),
          Popup("&Boden", {
              Item("&Bodenarten", 4151),
              Item("&Gehaltsklassen", 4152),
              Item("&Kalkbedarf", 4153)}),
          Item("&Wirtschaftsdünger\t^W", 4200),
          Popup("&N-Soll", {
              Item("&Sollwerte", 4310),
              Item("&Zuschläge", 4320),
              Item("Zuschläge &Vorfrucht", 4325),
              Item("&Wirtschaftsdünger", 4330),
              Item("&Verrechnung", 4400)}),
          Popup("E&instellungen", {
              Item("&Drucker", 1200),
              Item("&Einlesen CAL", 1210),
              Item("&Standardtexte", 1300)}),
          Separator(),
          Item("&Ende\tCTRL+E", 1950)}),
      Popup("&N-Min", {Item("&Rechnen", 5000), Item("&Test", 5200)}),
      Popup("&Bodenuntersuchung", {
          Item("&Aufträge", 5300),
          Item("&Ergebnisse", 5500),
          Popup("&Einlesen", {Item("&In Zwischendatei", 5550), Item("&Aus Zwischendatei", 5560)}),
          Item("&Abschluß", 5700),
          Item("Befunde D&iskkette", 5800),
          Item("&Befunde Drucken", 5850),
          Item("A&rbeitslisten", 5900),
          Item("&Preise", 5600),
          Item("&Test", 5100)}),
      Popup("&Hilfe", {
          Item("&Inhalt\tCTRL+I", 3100),
          Item("&Suchen\tCTRL+U", 3200),
          Separator(),
          Item("&Hilfe benutzen\tCTRL+H", 3300),
          Separator(),
          Item("Inf&o\tCTRL+O", 3500)})},
      "SOL-TAVE"};
}

// Character codes without modifiers: Ctrl+I 9, Ctrl+J 10, Ctrl+O 15,
// Ctrl+U 21.
AcceleratorTable tasten() {
  return AcceleratorTable{0, {
      CtrlChar('I', 3100), CtrlChar('J', 1200), CtrlChar('O', 3500), CtrlChar('U', 3200)},
      "SOL-TAVE"};
}

}  // namespace

void terrixRessourcen(HINSTANCE inst) {
  qvRegisterMenu(inst, menue());
  daRessourcen(inst);
  iniRessourcen(inst);
  arblRessourcen(inst);
  qvRegisterAccelerators(inst, tasten());
  qvRegisterStrings(inst, {{1, "Error registering window class"}, {2, "Window creation failed!"}});
  // Either the file or the built-in name "logo" is filled in, never both: with an empty path the
  // second name is used.
  qvRegisterPicture(inst, Picture{0, "SOL-TAVE", terrixBildDatei,
                                  terrixBildDatei.empty() ? "logo" : "", 96, 64});
  terrixDialogeBuPre(inst);
  terrixDialogeBuKd(inst);
  arblRessourcen(inst);
}
