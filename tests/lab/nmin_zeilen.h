// Sample lines of the N-min file for the laboratory tests: the worked line
// of one sample and a builder that writes fields into their columns.
#pragma once
#include <string>

namespace labtest {

// Farm 1234567890 "Mustermann Hans", plot "Am Bach", sampled 15.03.96:
// potatoes of group 2 after winter wheat, yield 400, strong stand,
// mineral soil of type 3, rooting depth 0-90 cm, leaves removed, legume
// catch crop; manure codes 1 (Oct., 20), 22 (March, 15), 14 (April, 10);
// NO3 100, 050, 000 and NH4 020 (hundredths).
inline std::string musterZeile() {
  return "12345678900120004200007Mustermann          Hans        Dorfstr.            12a 12345Ne"
         "udorf             00012315039617039600017Am Bach             13003KA0400Linda     2300"
         "0WW11115010012214000010030400000200150100000000309200396000001000002000003100050000020";
}

// The line with `text` written over the columns from `spalte`.
inline std::string mitFeld(std::string zeile, int spalte, const std::string& text) {
  zeile.replace(static_cast<std::size_t>(spalte), text.size(), text);
  return zeile;
}

}  // namespace labtest
