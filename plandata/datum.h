// Packed dates of the crop data: value = day + 32 month + 416 (year - 1900)
// in 16 bits, 0 = no date. The day-and-month form has year part 0. Every
// routine reports validity through an ok flag (1 valid, 0 invalid).
//
// A date is valid only when it fits 16 bits, up to 30.06.2057. The full
// form needs a year; a two-digit year yy is 20yy up to 57 and 19yy from 58.
// A text with letters or more than three numbers is invalid.
#pragma once
#include "platform/win/wintypes.h"

#include <cstdint>
#include <string>

#if defined(FELDAT_BUILD)
#define FELDAT_API __attribute__((visibility("default")))
#else
#define FELDAT_API
#endif

inline constexpr std::uint16_t kDatumLetzter = 30 + 32 * 6 + 416 * 157;  // 30.06.2057
inline constexpr int kDatumTextMax = 14;  // characters of a control looked at

// The first three numbers of a text as day, month and year (0 when not
// there). Numbers saturate, so that a run of digits never wraps.
FELDAT_API void datumZerlegen(const char* text, long* tag, long* monat, long* jahr,
                              std::int16_t* ok);
// Full date from a text; a missing year is invalid.
FELDAT_API std::uint16_t datumAusText(const char* text, std::int16_t* ok);
// Day and month from a text; a year in the text is ignored.
FELDAT_API std::uint16_t tagMonatAusText(const char* text, std::int16_t* ok);
// "dd.mm.yyyy", or empty for 0 (ok 1) and for a value without day and month (ok 0).
FELDAT_API std::string datumInText(std::uint16_t wert, std::int16_t* ok);
// "dd.mm.", or empty as above.
FELDAT_API std::string tagMonatInText(std::uint16_t wert, std::int16_t* ok);
// The year of a full date; 1900 for 0.
FELDAT_API int jahrVon(std::uint16_t wert, std::int16_t* ok);
// Day, month and year (1900 added) of a value; returns the year part.
FELDAT_API int datumPruefen(std::uint16_t wert, int* tag, int* monat, int* jahr,
                            std::int16_t* ok);
// Packs the parts of a full date.
FELDAT_API std::uint16_t datumPacken(long tag, long monat, long jahr, std::int16_t* ok);
// Today's date packed; 0 once the 16 bits no longer hold it.
FELDAT_API std::uint16_t datumHeute();

// ---- controls ----
// The control's text through the full (voll) or the day-and-month form. A
// text longer than kDatumTextMax characters is invalid.
FELDAT_API std::uint16_t datumAusControl(HWND dlg, int id, bool voll, std::int16_t* ok);
FELDAT_API void datumInControl(HWND dlg, int id, std::uint16_t wert, bool voll, std::int16_t* ok);
// Only the four-digit year of the full form.
FELDAT_API void jahrInControl(HWND dlg, int id, std::uint16_t wert, std::int16_t* ok);
FELDAT_API void datumControlZerlegen(HWND dlg, int id, long* tag, long* monat, long* jahr,
                                     std::int16_t* ok);
