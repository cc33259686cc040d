// Dialog templates of the laboratory's own small dialogs: 11000 "Texte"
// and 5300 "Bodenuntersuchung Analysenarten".
#include "lab/res/res_terrix.h"
#include "mix/common/kopf.h"

using namespace qvres;

namespace {

// Entry fields above five parallel lists of the same columns.
DialogTemplate texte() {
  struct Spalte {
    int x, breite;
    const char* titel;
    int edit, liste;
  };
  const Spalte spalten[] = {{6, 30, "Nr", IDT_NR, IDT_L_NR},
                            {36, 220, "Text", IDT_TEXT, IDT_L_TEXT},
                            {256, 40, "Zeile", IDT_ZEILE, IDT_L_ZEILE},
                            {296, 40, "Spalte", IDT_SPALTE, IDT_L_SPALTE},
                            {336, 50, "Größe (1-2)", IDT_GROESSE, IDT_L_GROESSE}};
  DialogTemplate t{11000, "Texte", {0, 0, 392, 212}, {}};
  // The entry fields first, so that the tab key goes from field to field.
  for (const Spalte& s : spalten) {
    t.items.push_back({Static, -1, s.titel, {s.x, 6, s.breite, 10}});
    t.items.push_back({Edit, s.edit, "", {s.x, 16, s.breite, 12},
                       s.edit == IDT_TEXT ? 0u : static_cast<unsigned>(ES_RIGHT)});
  }
  // Only the last list shows the scroll bar of the table.
  for (const Spalte& s : spalten)
    t.items.push_back({ListBox, s.liste, "", {s.x, 32, s.breite, 120}, 0,
                       s.liste == IDT_L_GROESSE ? 0u : static_cast<unsigned>(WS_VSCROLL)});
  t.items.push_back({Static, -1, "Testdruck von Nr", {6, 164, 64, 10}});
  t.items.push_back({Edit, IDT_VON, "", {72, 162, 30, 12}, ES_RIGHT});
  t.items.push_back({Static, -1, "bis", {108, 164, 16, 10}});
  t.items.push_back({Edit, IDT_BIS, "", {126, 162, 30, 12}, ES_RIGHT});
  int x = 6;
  for (const auto& [id, text] : {std::pair{IDT_SICHERN, "&Sichern"}, std::pair{IDT_LOESCHEN, "&Löschen"},
                                 std::pair{IDT_TEST, "&Test"}, std::pair{IDT_ENDE, "&Ende"},
                                 std::pair{IDT_HILFE, "&Hilfe"}}) {
    t.items.push_back({id == IDT_SICHERN ? DefPushButton : PushButton, id, text, {x, 188, 60, 14}});
    x += 66;
  }
  return t;
}

DialogTemplate analysenarten() {
  return DialogTemplate{5300, "Bodenuntersuchung Analysenarten", {0, 0, 170, 40}, {
      {DefPushButton, 131, "&Ende", {20, 14, 60, 14}},
      {PushButton, 132, "&Hilfe", {90, 14, 60, 14}}}};
}

}  // namespace

void terrixDialogeTexte(HINSTANCE inst) {
  qvRegisterDialog(inst, texte());
  qvRegisterDialog(inst, analysenarten());
}
