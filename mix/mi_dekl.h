// The statutory declaration of a blend on the delivery note: the
// fertiliser type of the declaration table DEKLN that the blend meets, its
// designation completed with the phosphate statement, the special
// ingredients, "mit Magnesium", "mit Natrium", "mit Schwefel", the
// whole-number contents, "chloridarm" and the trace elements; then one line
// per declared nutrient with its forms, and the maker.
//
// The blend's contents are the component rows of its figures: the nutrient
// abbreviations (rows beginning with a blank are forms of the nutrient
// above), and the content of each row in percent as the results show it.
#pragma once
#include "mix/mi_erg.h"
#include "db/mixrecords.h"
#include "platform/win/win.h"

#include <string>

inline constexpr int DEKL_ZEILEN = 15;
inline constexpr int DEKL_KEIN_TYP = 9999;

// A declaration as it is printed: the type and up to 15 nutrient rows.
struct deklNDruckTyp {
  std::int16_t nr;
  char name[50];
  double gesamt;
  std::int16_t EWG;
  deklNNTyp dNN[DEKL_ZEILEN];
};

// The state of one declaration print, cleared when it starts.
struct deklZustandTyp {
  deklNDruckTyp deklN;     // the type met (its rows; empty when none is met)
  deklNDruckTyp deklNZus;  // added sodium and sulphur rows
  deklNDruckTyp deklNSp;   // declared trace elements
  deklNSTyp deklS;         // the DEKLS record being examined
  std::int16_t spurenelemente;  // 1 once a trace element was declared
  std::string stringN;     // the type line
};
extern deklZustandTyp dekl;

// The content of nutrient (or indented form) `name` in the blend: the
// percent of its component row; 0 when the blend has no such row.
double gehalt(const ergWerteTyp& v, const std::string& name);

// Prints the declaration block of blend `v` at the current print position;
// `w` owns the boxes.
void deklaration(HWND w, const ergWerteTyp& v);
// Builds the type line in dekl.stringN; the type number or DEKL_KEIN_TYP.
int duengerTyp(HWND w, const ergWerteTyp& v);
// The lowest type number whose every minimum the blend meets, or
// DEKL_KEIN_TYP.
int feststellenNummer(HWND w, const ergWerteTyp& v, int keiner = DEKL_KEIN_TYP);
// 0 when the blend meets every minimum of `typ`, else 1.
int naehrstoffeAusreichendVorhanden(const ergWerteTyp& v, const deklNTyp& typ);
// Appends ", chloridarm " when the blend holds less than 2 % chloride.
void pruefenChloridarm(const ergWerteTyp& v);
// Prints the declaration line of nutrient row `zeile` (mode 1: a nutrient
// of the type with its forms; mode 4: a trace element).
void naehrstoffAufnehmen(HWND w, const ergWerteTyp& v, const deklNNTyp& zeile, int modus);
