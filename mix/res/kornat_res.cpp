// Resources of the mixing program: the menu and accelerators "KORNAT", the
// string table, the title picture and icon, and the dialogs of the shell,
// the settings and the simplex (10900, 20800, 10100, 10200).
#include "mix/kornat.h"
#include "platform/win/resource.h"

#include <string>

using namespace qvres;

std::string kornatBildDatei;

namespace {

MenuTemplate menue() {
  return MenuTemplate{0, {
      Popup("&Daten", {
          Item("&Nährstoffe\tCTRL+Q", 1200),
          Item("&Formen\tCTRL+F", 1300),
          Popup("&Düngemittel", {
              Item("&Namen\tCTRL+N", 1420),
              Item("&Daten\tCTRL+D", 1410),
              Item("&Preise\tCTRL+D", 1430),
              Item("&Besondere\tCTRL+A", 1440)}),
          Item("&Lager\tCTRL+G", 1500),
          Item("&Belegung\tCTRL+B", 1600),
          Item("&Eichung", 1650),
          Popup("Dekl&aration", {
              Item("&Nährstoffe\tCTRL+T", 1710),
              Item("&Spurenelemente\tCTRL+S", 1720),
              Item("&Phosphate\tCTRL+C", 1730)}),
          Item("Brief&kopf\tCTRL+K", 1800),
          Item("Einstellungen\tCTRL+J", 1900),
          Separator(),
          Item("&Ende\tCTRL+E", 1950)}),
      Popup("&Mischen", {
          Item("&Rezept\tCTRL+R", 2100),
          Item("&Mischbuch\tCTRL+M", 2200)}),
      Popup("Daten Dünge&plan", {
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
              Item("&Verrechnung", 4400)})}),
      Popup("&Hilfe", {
          Item("&Inhalt\tCTRL+I", 3100),
          Item("&Suchen\tCTRL+U", 3200),
          Separator(),
          Item("&Hilfe benutzen\tCTRL+H", 3300),
          Separator(),
          Item("Inf&o\tCTRL+O", 3500)})},
      "KORNAT"};
}

AcceleratorTable tasten() {
  return AcceleratorTable{0, {
      CtrlKey('Q', 1200), CtrlKey('F', 1300), CtrlKey('N', 1420), CtrlKey('D', 1410),
      CtrlKey('A', 1440), CtrlKey('G', 1500), CtrlKey('B', 1600), CtrlKey('T', 1710),
      CtrlKey('S', 1720), CtrlKey('C', 1730), CtrlKey('K', 1800), CtrlKey('J', 1900),
      CtrlKey('E', 1950), CtrlKey('R', 2100), CtrlKey('M', 2200), CtrlKey('I', 3100),
      CtrlKey('U', 3200), CtrlKey('H', 3300), CtrlKey('O', 3500)},
      "KORNAT"};
}

DialogTemplate info() {
  return DialogTemplate{10900, "Info über TALVEN - KORDAS", {0, 0, 160, 84}, {
      {CenterText, 101, "TALVEN - KORDAS", {10, 10, 140, 10}},
      {CenterText, 102, "Vers. 2.1", {10, 24, 140, 10}},
      {Icon, 10904, "KORNAT", {64, 38, 32, 20}},
      {DefPushButton, 112, "&OK", {55, 64, 50, 14}}}};
}

// Dialog 20800: the printer settings on the left, mixer, mixing order and
// planning on the right.
DialogTemplate einstellungen() {
  DialogTemplate t{20800, "Einstellungen", {0, 0, 452, 250}, {}};
  auto& it = t.items;
  int nr = 20900;  // ids of the texts

  // Printer: caption | edit | unit, one row each.
  const int lx = 12, lw = 140, ex = 156, ew = 36, ux = 196, uw = 40;
  it.push_back({GroupBox, nr++, "Drucker", {6, 4, 236, 172}});
  int y = 16;
  auto druckerZeile = [&](int id, const char* text, const char* einheit, int hoehe = 10) {
    it.push_back({Static, nr++, text, {lx, y + 2, lw, hoehe}});
    it.push_back({Edit, id, "", {ex, y, ew, 12}, ES_RIGHT});
    if (einheit[0] != 0) it.push_back({Static, nr++, einheit, {ux, y + 2, uw, 10}});
    y += hoehe > 10 ? hoehe + 6 : 15;
  };
  druckerZeile(20802, "Seitenlänge:", "(Zeilen)");
  druckerZeile(20826, "Seitenbreite:", "(Spalten)");
  druckerZeile(20808, "Erste Zeile:", "(Zeilen)");
  druckerZeile(20809, "Letzte Zeile:", "(Zeilen)");
  druckerZeile(20810, "Erste Spalte:", "(Spalten)");
  druckerZeile(20811, "Letzte Spalte:", "(Spalten)");
  druckerZeile(20817, "Seitenumbruch wenn Ende des Warenbegleitpapieres bei ", "(Zeilen)", 18);
  druckerZeile(20822, "Letzte Spalte für weitere Angaben:", "(Spalten)");
  druckerZeile(20828, "Druckqualität:", "");
  it.push_back({Static, nr++, "(aus: -1;  gut: 0; Entwurf: 1)", {lx + 8, y - 2, 200, 10}});
  it.push_back({AutoCheckBox, 20837, "Profi", {12, 182, 80, 12}});

  // Mixer.
  const int rx = 248, rlx = 254, rw = 198;
  it.push_back({GroupBox, nr++, "Mischer", {rx, 4, rw, 44}});
  it.push_back({Static, nr++, "Maximale Drehzahl:", {rlx, 18, 96, 10}});
  it.push_back({Edit, 20833, "", {rlx + 100, 16, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "U / min", {rlx + 144, 18, 44, 10}});
  it.push_back({Static, nr++, "Maximaler Durchfluß:", {rlx, 33, 96, 10}});
  it.push_back({Edit, 20836, "", {rlx + 100, 31, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "kg / min", {rlx + 144, 33, 44, 10}});

  // Mixing order.
  it.push_back({GroupBox, nr++, "Mischauftrag", {rx, 52, rw, 104}});
  it.push_back({Static, nr++, "Angezeigte Spalten", {rlx, 64, 180, 10}});
  it.push_back({Static, nr++, "(angezeigt: 1; nicht angezeigt: 0)", {rlx, 74, 186, 10}});
  it.push_back({Static, nr++, "Zelle:", {rlx, 90, 56, 10}});
  it.push_back({Edit, 20840, "", {rlx + 62, 88, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "Dünger:", {rlx + 108, 90, 36, 10}});
  it.push_back({Edit, 20843, "", {rlx + 146, 88, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "Menge:", {rlx, 105, 30, 10}});
  it.push_back({Static, nr++, "(kg):", {rlx + 34, 105, 26, 10}});
  it.push_back({Edit, 20844, "", {rlx + 62, 103, 40, 12}, ES_RIGHT});
  it.push_back({RightText, nr++, "(%):", {rlx + 108, 105, 34, 10}});
  it.push_back({Edit, 20845, "", {rlx + 146, 103, 40, 12}, ES_RIGHT});
  it.push_back({AutoCheckBox, 20814, "gravimetrisch (Summe)", {rlx, 120, 120, 12}});
  it.push_back({Static, nr++, "Mischergröße (grav):", {rlx, 139, 96, 10}});
  it.push_back({Edit, 20829, "", {rlx + 100, 137, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "kg", {rlx + 144, 139, 30, 10}});

  // Planning.
  it.push_back({GroupBox, nr++, "Düngeplan", {rx, 160, rw, 84}});
  it.push_back({Static, nr++, "Versorgungsstufe bei fehlender Bodenuntersuchung",
                {rlx, 172, 186, 10}});
  it.push_back({Edit, 20854, "", {rlx, 184, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "(niedrig: 0; mittel: 1; hoch: 2; sehr hoch: 3; extrem hoch: 4)",
                {rlx + 44, 184, 142, 20}});
  it.push_back({Static, nr++, "Bodentyp bei fehlender Bodenart", {rlx, 212, 186, 10}});
  it.push_back({Edit, 20851, "", {rlx, 224, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "(leicht: -1; mittel: 0; schwer: 1)", {rlx + 44, 226, 142, 10}});

  it.push_back({DefPushButton, 20819, "&Sichern", {12, 226, 60, 14}});
  it.push_back({PushButton, 20820, "&Ende", {94, 226, 60, 14}});
  it.push_back({PushButton, 20821, "&Hilfe", {176, 226, 60, 14}});
  return t;
}

// Dialog 10100: the row names and up to 19 columns of the tableau.
DialogTemplate simplexMatrix() {
  DialogTemplate t{10100, "Simplex Matrix", {0, 0, 604, 196}, {}};
  t.items.push_back({ListBox, 10101, "", {4, 4, 60, 168}});
  for (int k = 0; k < 19; ++k)
    t.items.push_back({ListBox, 10102 + k, "", {66 + k * 28, 4, 28, 168}});
  t.items.push_back({DefPushButton, 10122, "&Ende", {272, 176, 60, 14}});
  return t;
}

DialogTemplate optionen() {
  return DialogTemplate{10200, "Optionen", {0, 0, 150, 100}, {
      {AutoCheckBox, 10204, "&Test Werte", {12, 8, 126, 12}},
      {AutoCheckBox, 10201, "E&rgebnisse verfolgen", {12, 24, 126, 12}},
      {AutoCheckBox, 10202, "M&atrix anzeigen", {12, 40, 126, 12}},
      {AutoCheckBox, 10206, "Matrix drucken", {12, 56, 126, 12}},
      {DefPushButton, 10203, "&Ende", {12, 78, 56, 14}},
      {PushButton, 10205, "&Hilfe", {82, 78, 56, 14}}}};
}

}  // namespace

void kornatRessourcen(HINSTANCE inst) {
  qvRegisterMenu(inst, menue());
  qvRegisterAccelerators(inst, tasten());
  qvRegisterStrings(inst, {{1, "Error registering window class"}, {2, "Window creation failed!"}});
  qvRegisterPicture(inst, Picture{0, "KORNAT", kornatBildDatei, "", 96, 64});
  qvRegisterDialog(inst, info());
  qvRegisterDialog(inst, einstellungen());
  qvRegisterDialog(inst, simplexMatrix());
  qvRegisterDialog(inst, optionen());
}
