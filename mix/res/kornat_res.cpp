// Resources of the mixing program: the menu and accelerators "KORNAT", the
// string table, the title picture and icon, and the dialogs of the shell,
// the settings and the simplex (10900, 20800, 10100, 10200).
#include "mix/kornat.h"
#include "mix/kornat_ids.h"
#include "platform/win/resource.h"

#include <string>

using namespace qvres;

// Builds the resources of the program shell in code and registers them: menu, accelerators, two
// messages, a picture and four dialogs. Small functions in the unnamed namespace return one
// template each, with positions in dialog units, and kornatRessourcen hands them to the resource
// layer for one instance. Commands and controls are tied to the rest of the program by the ids of
// kornat_ids.h. The picture file named here starts out empty and is read during the registration,
// so it has to be set before kornatRessourcen runs.
std::string kornatBildDatei;

namespace {

// The text behind a tab is display only: the key itself works through the table in tasten(), so a
// shortcut is changed in both places. The & marks the letter that opens an entry from the keyboard
// and should differ within one popup.
MenuTemplate menue() {
  // The nesting of the braces is the nesting of the menu. The name at the end, "KORNAT", is what
  // the menu is looked up by; the number before the entries stays 0.
  return MenuTemplate{0, {
      Popup("&Daten", {
          Item("&Nährstoffe\tCTRL+Q", CM_NAEHRSTOFFE),
          Item("&Formen\tCTRL+F", CM_FORMEN),
          Popup("&Düngemittel", {
              Item("&Namen\tCTRL+N", CM_DUENGER_NAMEN),
              Item("&Daten\tCTRL+D", CM_DUENGER_DATEN),
              Item("&Preise\tCTRL+D", CM_DUENGER_PREISE),
              Item("&Besondere\tCTRL+A", CM_DUENGER_BESONDERE)}),
          Item("&Lager\tCTRL+G", CM_LAGER),
          Item("&Belegung\tCTRL+B", CM_BELEGUNG),
          Item("&Eichung", CM_EICHUNG),
          Popup("Dekl&aration", {
              Item("&Nährstoffe\tCTRL+T", CM_DEKL_NAEHRSTOFFE),
              Item("&Spurenelemente\tCTRL+S", CM_DEKL_SPURENELEMENTE),
              Item("&Phosphate\tCTRL+C", CM_DEKL_PHOSPHATE)}),
          Item("Brief&kopf\tCTRL+K", CM_BRIEFKOPF),
          Item("Einstellungen\tCTRL+J", CM_EINSTELLUNGEN),
          Separator(),
          Item("&Ende\tCTRL+E", CM_ENDE)}),
      Popup("&Mischen", {
          Item("&Rezept\tCTRL+R", CM_REZEPT),
          Item("&Mischbuch\tCTRL+M", CM_MISCHBUCH)}),
      Popup("Daten Dünge&plan", {
          Popup("&Früchte", {Item("&Hierarchie", CM_FRUECHTE_HIERARCHIE), Item("&Daten", CM_FRUECHTE_DATEN)}),
          Popup("&Boden", {
              Item("&Bodenarten", CM_BODENARTEN),
              Item("&Gehaltsklassen", CM_GEHALTSKLASSEN),
              Item("&Kalkbedarf", CM_KALKBEDARF)}),
          Item("&Wirtschaftsdünger\t^W", CM_WIRTSCHAFTSDUENGER),
          Popup("&N-Soll", {
              Item("&Sollwerte", CM_NSOLL_SOLLWERTE),
              Item("&Zuschläge", CM_NSOLL_ZUSCHLAEGE),
              Item("Zuschläge &Vorfrucht", CM_NSOLL_ZUSCHLAEGE_VORFRUCHT),
              Item("&Wirtschaftsdünger", CM_NSOLL_WIRTSCHAFTSDUENGER),
              Item("&Verrechnung", CM_VERRECHNUNG)})}),
      Popup("&Hilfe", {
          Item("&Inhalt\tCTRL+I", CM_HILFE_INHALT),
          Item("&Suchen\tCTRL+U", CM_HILFE_SUCHEN),
          Separator(),
          Item("&Hilfe benutzen\tCTRL+H", CM_HILFE_BENUTZEN),
          Separator(),
          Item("Inf&o\tCTRL+O", CM_INFO)})},
      "KORNAT"};
}

// Each command in this table also stands in menue(), so the key and the menu entry lead to the
// same handling. An entry without a key, such as CM_EICHUNG, is reached through the menu alone.
AcceleratorTable tasten() {
  return AcceleratorTable{0, {
      CtrlKey('Q', CM_NAEHRSTOFFE), CtrlKey('F', CM_FORMEN), CtrlKey('N', CM_DUENGER_NAMEN), CtrlKey('D', CM_DUENGER_DATEN),
      CtrlKey('A', CM_DUENGER_BESONDERE), CtrlKey('G', CM_LAGER), CtrlKey('B', CM_BELEGUNG), CtrlKey('T', CM_DEKL_NAEHRSTOFFE),
      CtrlKey('S', CM_DEKL_SPURENELEMENTE), CtrlKey('C', CM_DEKL_PHOSPHATE), CtrlKey('K', CM_BRIEFKOPF), CtrlKey('J', CM_EINSTELLUNGEN),
      CtrlKey('E', CM_ENDE), CtrlKey('R', CM_REZEPT), CtrlKey('M', CM_MISCHBUCH), CtrlKey('I', CM_HILFE_INHALT),
      CtrlKey('U', CM_HILFE_SUCHEN), CtrlKey('H', CM_HILFE_BENUTZEN), CtrlKey('O', CM_INFO)},
      "KORNAT"};
}

// The items share the centre line x = 80 of the 160 units: the texts 10 + 140 / 2, the icon 64 +
// 32 / 2, the button 55 + 50 / 2. The icon's text is no caption but a name, the same "KORNAT"
// under which kornatRessourcen registers the picture.
DialogTemplate info() {
  return DialogTemplate{DLG_INFO, "Info über TALVEN - KORDAS", {0, 0, 160, 84}, {
      {CenterText, ID_INFO_NAME, "TALVEN - KORDAS", {10, 10, 140, 10}},
      {CenterText, ID_INFO_VERSION, "Vers. 2.1", {10, 24, 140, 10}},
      {Icon, ID_INFO_BILD, "KORNAT", {64, 38, 32, 20}},
      {DefPushButton, ID_INFO_OK, "&OK", {55, 64, 50, 14}}}};
}

// Dialog 20800: the printer settings on the left, mixer, mixing order and
// planning on the right.
DialogTemplate einstellungen() {
  // The template is filled step by step because the rows of the printer group are computed. The
  // group boxes are pushed before the controls they enclose; their frames are drawn by position
  // and own nothing.
  DialogTemplate t{DLG_EINSTELLUNGEN, "Einstellungen", {0, 0, 452, 250}, {}};
  auto& it = t.items;
  // Counts up with each text and group box, while the inputs have fixed ids of their own. The
  // texts run from 20900 to 20938; a text inserted in the middle shifts the numbers of those after
  // it, so no code should address a text by its number.
  int nr = 20900;  // ids of the texts

  // Printer: caption | edit | unit, one row each.
  const int lx = 12, lw = 140, ex = 156, ew = 36, ux = 196, uw = 40;
  // Reaches from y = 4 to 176. The nine rows and the hint below them end at 168, so a further row
  // of 15 units needs a taller box and a lower "Profi" check box.
  it.push_back({GroupBox, nr++, "Drucker", {6, 4, 236, 172}});
  // Top of the next row. The lambda below moves it on, so the order of the calls is the order on
  // the screen.
  int y = 16;
  // Adds one row and advances y. It captures by reference and thereby changes it, nr and y of the
  // enclosing function. The texts sit two units lower than the edit field, which lines up their
  // writing with the input.
  auto druckerZeile = [&](int id, const char* text, const char* einheit, int hoehe = 10) {
    it.push_back({Static, nr++, text, {lx, y + 2, lw, hoehe}});
    it.push_back({Edit, id, "", {ex, y, ew, 12}, ES_RIGHT});
    // An empty unit adds no control and uses up no id.
    if (einheit[0] != 0) it.push_back({Static, nr++, einheit, {ux, y + 2, uw, 10}});
    // A plain row takes 15 units. A taller caption takes its height plus 6, so the row for the
    // page break, with height 18, moves y from 106 to 130.
    y += hoehe > 10 ? hoehe + 6 : 15;
  };
  druckerZeile(ID_INI_SEITENLAENGE, "Seitenlänge:", "(Zeilen)");
  druckerZeile(ID_INI_SEITENBREITE, "Seitenbreite:", "(Spalten)");
  druckerZeile(ID_INI_ERSTE_ZEILE, "Erste Zeile:", "(Zeilen)");
  druckerZeile(ID_INI_LETZTE_ZEILE, "Letzte Zeile:", "(Zeilen)");
  druckerZeile(ID_INI_ERSTE_SPALTE, "Erste Spalte:", "(Spalten)");
  druckerZeile(ID_INI_LETZTE_SPALTE, "Letzte Spalte:", "(Spalten)");
  // The caption is too long for the 140 units of its column; height 18 gives it a second line to
  // wrap into.
  druckerZeile(ID_INI_WBGL_SEITENUMBRUCH, "Seitenumbruch wenn Ende des Warenbegleitpapieres bei ", "(Zeilen)", 18);
  druckerZeile(ID_INI_LETZTE_SPALTE_WA, "Letzte Spalte für weitere Angaben:", "(Spalten)");
  druckerZeile(ID_INI_DRUCKQUALITAET, "Druckqualität:", "");
  // Here y already stands behind the last row, at 160. The hint goes to 158, directly below the
  // edit field that ends at 157, and uses the width across all three columns.
  it.push_back({Static, nr++, "(aus: -1;  gut: 0; Entwurf: 1)", {lx + 8, y - 2, 200, 10}});
  it.push_back({AutoCheckBox, ID_INI_PROFI, "Profi", {12, 182, 80, 12}});

  // Mixer.
  const int rx = 248, rlx = 254, rw = 198;
  // The right half is placed with fixed numbers: captions at rlx, inputs 100 units and units 144
  // units further right. Its boxes end at 248 + 198 = 446, six units inside the dialog.
  it.push_back({GroupBox, nr++, "Mischer", {rx, 4, rw, 44}});
  it.push_back({Static, nr++, "Maximale Drehzahl:", {rlx, 18, 96, 10}});
  it.push_back({Edit, ID_INI_DREHZAHL_MAX, "", {rlx + 100, 16, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "U / min", {rlx + 144, 18, 44, 10}});
  it.push_back({Static, nr++, "Maximaler Durchfluß:", {rlx, 33, 96, 10}});
  it.push_back({Edit, ID_INI_DURCHFLUSS_MAX, "", {rlx + 100, 31, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "kg / min", {rlx + 144, 33, 44, 10}});

  // Mixing order.
  it.push_back({GroupBox, nr++, "Mischauftrag", {rx, 52, rw, 104}});
  // The hint names the values for the four edit fields below. The fields themselves accept other
  // input too, since ES_RIGHT just aligns the text; a range has to be checked where the dialog is
  // read.
  it.push_back({Static, nr++, "Angezeigte Spalten", {rlx, 64, 180, 10}});
  it.push_back({Static, nr++, "(angezeigt: 1; nicht angezeigt: 0)", {rlx, 74, 186, 10}});
  it.push_back({Static, nr++, "Zelle:", {rlx, 90, 56, 10}});
  it.push_back({Edit, ID_INI_ANGEZEIGT_ZELLE, "", {rlx + 62, 88, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "Dünger:", {rlx + 108, 90, 36, 10}});
  it.push_back({Edit, ID_INI_ANGEZEIGT_DUENGER, "", {rlx + 146, 88, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "Menge:", {rlx, 105, 30, 10}});
  it.push_back({Static, nr++, "(kg):", {rlx + 34, 105, 26, 10}});
  it.push_back({Edit, ID_INI_ANGEZEIGT_MENGE_KG, "", {rlx + 62, 103, 40, 12}, ES_RIGHT});
  it.push_back({RightText, nr++, "(%):", {rlx + 108, 105, 34, 10}});
  it.push_back({Edit, ID_INI_ANGEZEIGT_MENGE_PROZ, "", {rlx + 146, 103, 40, 12}, ES_RIGHT});
  // Belongs to the same box as the mixer size below it, which is labelled for the gravimetric
  // case. The template does not link the two: enabling or disabling the size is a matter for the
  // dialog's code.
  it.push_back({AutoCheckBox, ID_INI_GRAVIMETRISCH, "gravimetrisch (Summe)", {rlx, 120, 120, 12}});
  it.push_back({Static, nr++, "Mischergröße (grav):", {rlx, 139, 96, 10}});
  it.push_back({Edit, ID_INI_KG_MAX_GRAV, "", {rlx + 100, 137, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "kg", {rlx + 144, 139, 30, 10}});

  // Planning.
  it.push_back({GroupBox, nr++, "Düngeplan", {rx, 160, rw, 84}});
  it.push_back({Static, nr++, "Versorgungsstufe bei fehlender Bodenuntersuchung",
                {rlx, 172, 186, 10}});
  it.push_back({Edit, ID_INI_VERSORGUNGSSTUFE, "", {rlx, 184, 40, 12}, ES_RIGHT});
  it.push_back({Static, nr++, "(niedrig: 0; mittel: 1; hoch: 2; sehr hoch: 3; extrem hoch: 4)",
                {rlx + 44, 184, 142, 20}});
  it.push_back({Static, nr++, "Bodentyp bei fehlender Bodenart", {rlx, 212, 186, 10}});
  it.push_back({Edit, ID_INI_BODENTYP, "", {rlx, 224, 40, 12}, ES_RIGHT});
  // One of the values is negative, as with the print quality, so these fields must not be limited
  // to digits with ES_NUMBER: the minus sign could no longer be typed.
  it.push_back({Static, nr++, "(leicht: -1; mittel: 0; schwer: 1)", {rlx + 44, 226, 142, 10}});

  // The default button, so Enter saves the settings.
  it.push_back({DefPushButton, ID_INI_SICHERN, "&Sichern", {12, 226, 60, 14}});
  it.push_back({PushButton, ID_INI_ENDE, "&Ende", {94, 226, 60, 14}});
  it.push_back({PushButton, ID_INI_HILFE, "&Hilfe", {176, 226, 60, 14}});
  return t;
}

// Dialog 10100: the row names and up to 19 columns of the tableau.
DialogTemplate simplexMatrix() {
  // The width follows from the columns: with 19 of them the last starts at 66 + 18 * 28 = 570 and
  // ends at 598, inside the 604 units. A twentieth would end at 626 and needs a wider dialog.
  DialogTemplate t{DLG_SIMPLEX_MATRIX, "Simplex Matrix", {0, 0, 604, 196}, {}};
  t.items.push_back({ListBox, ID_INS_ZEILEN, "", {4, 4, 60, 168}});
  // The ids run on from ID_INS_SPALTE without a gap, so column k is reached as ID_INS_SPALTE + k.
  // That range has to stay free of other controls of the dialog.
  for (int k = 0; k < ID_INS_SPALTEN; ++k)
    t.items.push_back({ListBox, ID_INS_SPALTE + k, "", {66 + k * 28, 4, 28, 168}});
  t.items.push_back({DefPushButton, ID_INS_ENDE, "&Ende", {272, 176, 60, 14}});
  return t;
}

// Four check boxes 16 units apart, then the buttons with equal margins of 12 left and right.
// AutoCheckBox toggles on a click by itself, so the dialog's code needs to set the state at the
// start and read it at the end.
DialogTemplate optionen() {
  return DialogTemplate{DLG_OPTIONEN, "Optionen", {0, 0, 150, 100}, {
      {AutoCheckBox, ID_OPT_TESTWERTE, "&Test Werte", {12, 8, 126, 12}},
      {AutoCheckBox, ID_OPT_ERGEBNISSE, "E&rgebnisse verfolgen", {12, 24, 126, 12}},
      {AutoCheckBox, ID_OPT_MATRIX_ANZEIGEN, "M&atrix anzeigen", {12, 40, 126, 12}},
      {AutoCheckBox, ID_OPT_MATRIX_DRUCKEN, "Matrix drucken", {12, 56, 126, 12}},
      {DefPushButton, ID_OPT_ENDE, "&Ende", {12, 78, 56, 14}},
      {PushButton, ID_OPT_HILFE, "&Hilfe", {82, 78, 56, 14}}}};
}

}  // namespace

// Registers everything for `inst`; a lookup with another instance handle is a different matter. It
// belongs before the creation of the main window and the first dialog, which look these resources
// up by name or number.
void kornatRessourcen(HINSTANCE inst) {
  qvRegisterMenu(inst, menue());
  qvRegisterAccelerators(inst, tasten());
  // The messages for a failed start of the main window, loaded by the numbers 1 and 2.
  qvRegisterStrings(inst, {{1, "Error registering window class"}, {2, "Window creation failed!"}});
  // Hands over the file name as it stands at this moment, with 96 by 64 as the size of the
  // picture.
  qvRegisterPicture(inst, Picture{0, "KORNAT", kornatBildDatei, "", 96, 64});
  qvRegisterDialog(inst, info());
  qvRegisterDialog(inst, einstellungen());
  qvRegisterDialog(inst, simplexMatrix());
  qvRegisterDialog(inst, optionen());
}
