// The linear programme of a recipe, written into the simplex tableau: one
// column per fertiliser of the recipe, one row per restriction, the prices
// of the fertilisers as the objective to be minimised.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One line of a restriction block: name | restriction word | value.
struct lpEintragTyp {
  std::string name;
  std::string wort;  // "mindestens", "höchstens" or empty (no restriction)
  std::string wert;  // number, decimal comma or point
};

// The recipe as the recipe dialog holds it.
struct lpRezeptTyp {
  std::vector<lpEintragTyp> duenger;      // lists 804 | 807 | 810; also the columns
  std::vector<lpEintragTyp> naehrstoffe;  // lists 805 | 808 | 811 (nutrient keys)
  std::vector<lpEintragTyp> komponenten;  // lists 806 | 809 | 812 (component names)
  bool exakt = false;                     // check box 853
  std::string multiplikator;              // edit 840
  // What the results take of the recipe dialog: the texts of area 823,
  // total dt 842 and dt/ha 845 (50 characters each), field number 852 (12)
  // and field name 851 (87).
  std::string flaeche{}, gesamtDt{}, gesamtDtHa{};
  std::string schlagNr{}, schlagName{};
};

// What the programme takes from a fertiliser record.
struct lpKompTyp {
  std::int16_t kompNr = 0;
  float kompAnt = 0;
};
struct lpNaTyp {
  char naKey[11] = {};
  float naAnt = 0;
  lpKompTyp dumKomp[15] = {};
};
struct lpDuengerTyp {
  char dumName[30] = {};
  float dumPreis = 0;
  lpNaTyp dumNa[10] = {};
};

// What it takes from a component record.
struct lpKomTyp {
  char komKey[11] = {};
  std::int16_t komNr = 0;
};

// The master-data lookups.
struct lpStammdatenTyp {
  // The fertiliser of that name; false when there is none.
  std::function<bool(const char* name, lpDuengerTyp& dum)> sucheDum;
  // The component of that designation; false when there is none, and kom
  // then keeps what it held.
  std::function<bool(const char* name, lpKomTyp& kom)> sucheKom;
};

// What went wrong while building, for the caller to tell the user.
struct lpMeldungTyp {
  std::string fehlenderDuenger;                   // the first fertiliser not found
  std::vector<std::string> fehlendeKomponenten;   // component names not found
};

// Sizes si, allocates the tableau and fills it. False when nothing was
// built: a solve is running, or the recipe is too large for the tableau.
bool erstellenMatrixNeu(const lpRezeptTyp& rezept, const lpStammdatenTyp& stamm,
                        lpMeldungTyp* meldung = nullptr);

// A number typed in a list or edit: at most 50 characters, the first comma
// read as the decimal point, leading blanks skipped, read up to the first
// character that does not fit. Not a (finite) number: 0.
double lpZahl(const std::string& text);
