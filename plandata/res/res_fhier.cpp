// Templates of dialog 3300 "Hierarchie der Fruchtarten" and dialog 2600
// "Fruchtarten", in dialog units. The lists of a parallel group stand side
// by side as one table; only the last carries the scroll bar.
#include "plandata/res/res_feldat.h"

using namespace qvres;

DialogTemplate feldatDlg3300() {
  std::vector<DialogItem> i = {
      {Static, -1, "Abk.", {6, 4, 50, 10}},
      {Static, -1, "Fruchtart", {56, 4, 120, 10}},
      {ListBox, 3301, "", {6, 14, 50, 150}, 0, WS_VSCROLL},
      {ListBox, 3302, "", {56, 14, 124, 150}},

      {GroupBox, -1, "Fruchtart Namen", {6, 168, 174, 82}},
      {Static, -1, "Abk.:", {12, 182, 32, 10}},
      {Edit, 3303, "", {46, 180, 60, 12}},
      {Static, -1, "Name:", {12, 198, 32, 10}},
      {Edit, 3304, "", {46, 196, 128, 12}},
      {Static, -1, "LKP Abk:", {12, 214, 34, 10}},
      {Edit, 3308, "", {46, 212, 24, 12}},
      {Static, -1, "Daten vorhanden:", {80, 214, 62, 10}},
      {Static, 3325, "", {144, 214, 30, 10}},
      {PushButton, 3306, "S&ichern", {12, 230, 60, 14}},
      {PushButton, 3307, "&Löschen", {80, 230, 60, 14}},

      {Static, -1, "Untergeordnete:", {188, 4, 150, 10}},
      {MultiListBox, 3311, "", {188, 14, 46, 88}, 0, WS_VSCROLL},
      {MultiListBox, 3312, "", {234, 14, 110, 88}},
      {Static, -1, "ausgewählt:", {352, 4, 150, 10}},
      {ListBox, 3310, "", {352, 14, 46, 88}, 0, WS_VSCROLL},
      {ListBox, 3313, "", {398, 14, 110, 88}},
      {Static, -1, "Übergeordnete:", {188, 108, 150, 10}},
      {MultiListBox, 3318, "", {188, 118, 46, 88}, 0, WS_VSCROLL},
      {MultiListBox, 3319, "", {234, 118, 110, 88}},
      {Static, -1, "ausgewählt:", {352, 108, 150, 10}},
      {ListBox, 3320, "", {352, 118, 46, 88}, 0, WS_VSCROLL},
      {ListBox, 3321, "", {398, 118, 110, 88}},
      {PushButton, 3314, "&Sichern", {188, 212, 60, 14}},
      {Static, -1, "(Hierarchie)", {252, 214, 60, 10}},

      {GroupBox, -1, "Fruchtarten drucken", {188, 232, 320, 46}},
      {AutoCheckBox, 2610, "Hierarchie", {194, 244, 62, 12}},
      {AutoCheckBox, 2611, "Daten", {258, 244, 50, 12}},
      {AutoCheckBox, 2613, "N: Sollwerte", {312, 244, 66, 12}},
      {AutoCheckBox, 2614, "N: Zuschläge", {382, 244, 66, 12}},
      {AutoCheckBox, 2618, "N-Vf Zuschläge", {194, 260, 70, 12}},
      {AutoCheckBox, 2616, "N: Wirtschaftsdünger", {266, 260, 90, 12}},
      {AutoCheckBox, 2617, "N: Verrechnung", {358, 260, 76, 12}},
      {PushButton, 2609, "&Drucken", {448, 258, 54, 14}},

      {PushButton, 3322, "&Hilfe", {384, 286, 60, 14}},
      {DefPushButton, 3323, "&Ende", {448, 286, 60, 14}},
  };
  return DialogTemplate{3300, "Hierarchie der Fruchtarten", {0, 0, 514, 306}, std::move(i)};
}
