// The finished flag of an analysis.
#pragma once
#include "lab/bu_dat.h"

#include <cstdint>

// 1 when every group that the analysis type asks for has its values:
// group 0 the soil type, pH, P2O5 and K2O, group i (1 to 9) the value
// werte[i]; an analysis type without groups is finished. Otherwise 0.
std::int16_t buErgCheckFertig(const buAlRecordTyp& al);
