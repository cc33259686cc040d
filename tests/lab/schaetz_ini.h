// schaetz.ini of the laboratory tests: two equations, the second of which
// holds for the potatoes of the worked N-min line.
#pragma once
#include <string>
#include <vector>

namespace labtest {

inline std::string crlf(const std::vector<std::string>& zeilen) {
  std::string t;
  for (const std::string& z : zeilen) t += z + "\r\n";
  return t;
}

inline std::vector<std::string> musterSchaetzZeilen() {
  return {"startvariablen,0", "hf,1", "vf,1", "be,4", "pnv,4", "pnb,4", "no3v 0-60,4",
          "no3b 0-60,4", "konstante,3", "no3 0 -30,5", "no3 30-60,5", "gülle,5", "temp,2",
          "endevariablen", "startwetter", "temp,8", "endewetter", "gleichung 1", "hf,WW",
          "hf,WG", "konstante,50", "gleichung 2", "hf,KASP", "pnv,2", "pnb,4",
          "no3b 0-60,100", "konstante,5", "no3 0 -30,0.2", "no3 30-60,0.3", "gülle,4",
          "temp,0.5"};
}

inline std::string musterSchaetz() { return crlf(musterSchaetzZeilen()); }

}  // namespace labtest
