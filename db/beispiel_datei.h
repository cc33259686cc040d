// A shared data file opened by its catalogue code for laying out sample
// records: it tells whether the file is still empty and adds records, the
// first failure staying in its status. beispielDatenAnlegen fills every
// empty file of a range of codes through a pool of its own.
#pragma once
#include "db/qv_db.h"
#include "tool/qv_tool.h"

#include <cstdint>
#include <vector>

class beispielDateiTyp {
 public:
  beispielDateiTyp(std::int16_t code, const char* datPfad, btrFMarg* pool)
      : obj_(QVDBCALL(code, 0, nullptr, datPfad, pool)), status_(qvdbBtrvStatus()) {
    if (obj_ == nullptr && status_ == 0) status_ = ST_NO_OBJECT;
  }
  int status() const { return status_; }

  bool leer() {
    if (status_ != 0) return false;
    std::vector<char> puffer(obj_->DBufLenMerk);
    obj_->DBufLen = obj_->DBufLenMerk;
    std::int16_t st = BTRV(B_STEP_FIRST, obj_, puffer.data(), obj_->KeyBuf, 0);
    obj_->DBufLen = obj_->DBufLenMerk;
    if (st != 0 && st != ST_EOF) status_ = st;
    return st == ST_EOF;
  }

  template <typename Satz>
  void einfuegen(const Satz& satz) {
    if (status_ != 0) return;
    Satz kopie = satz;
    obj_->DBufLen = sizeof kopie;
    status_ = BTRV(B_INSERT, obj_, &kopie, obj_->KeyBuf, 0);
    obj_->DBufLen = obj_->DBufLenMerk;
  }

 private:
  LPBTR obj_;
  int status_;
};

// The records of one file code; nullptr for a code without sample records.
using beispielFuellenTyp = void (*)(beispielDateiTyp&);

// Opens the files of the codes von to bis and fills each empty one that
// `fuellenFuer` has records for. The first failing status, or 0.
inline int beispielDatenAnlegen(const char* datPfad, std::int16_t von, std::int16_t bis,
                                beispielFuellenTyp (*fuellenFuer)(std::int16_t)) {
  spTyp* speicher = initBtrvSpeicher1(500);
  if (speicher == nullptr) return ST_NO_OBJECT;
  btrFMarg pool{nullptr, nullptr, speicher, 3};
  int ergebnis = 0;
  for (std::int16_t code = von; code <= bis && ergebnis == 0; ++code) {
    beispielDateiTyp d(code, datPfad, &pool);
    beispielFuellenTyp f = fuellenFuer(code);
    if (f != nullptr && d.leer()) f(d);
    ergebnis = d.status();
  }
  for (LPBTR obj = pool.ersteDatei; obj != nullptr; obj = obj->lpNaechstesBTRF) {
    if (obj->geoeffnet > 1) obj->geoeffnet = 1;
    if (obj->geoeffnet == 1) bClose2(obj);
    if (obj == pool.letzteDatei) break;
  }
  freeBtrvSpeicher1(pool.lpsp1);
  return ergebnis;
}
