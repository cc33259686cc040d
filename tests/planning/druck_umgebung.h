// Set-up of the print tests of the plan: the planning data, the plan of the
// worked sample computed over the files, and readers of the recorded job.
#pragma once
#include "planning/rx_dpl_druck.h"
#include "platform/gdi/recording.h"
#include "platform/win/resource.h"
#include "tests/planning/plan_daten.h"

#include <fstream>

#pragma GCC visibility push(hidden)

namespace plantest {

class Druck : public PlanDaten {
 protected:
  void SetUp() override {
    PlanDaten::SetUp();
    drucker("Aufzeichnung,REC,NUL:");
    gdi::clearRecordedJobs();
    planung = planungKontextTyp{};
    planung.hInst = qvModuleInstance("PLANTEST");
    planung.f1 = &tabelle;
    planung.schlagName = "Am Lindenhof";
    planung.schlagNr = "0815";
  }
  void TearDown() override {
    planung = planungKontextTyp{};
    PlanDaten::TearDown();
  }
  void drucker(const std::string& eintrag) {
    std::ofstream(root / "win.ini") << "[windows]\ndevice=" << eintrag << "\n";
  }

  static planEingabeTyp beispiel() {
    planEingabeTyp e;
    e.boden = "LS";
    e.ph = "5.8";
    e.p2o5 = "30";
    e.k2o = "hoch";
    e.fruchtfolge = {{" 5 VF (-1)", "Winterweizen", "80", "ja", "ja"},
                     {" 6 ZF (-1)", "Senf", "20", "nein", "nein"},
                     {" 7 HF ( 0)", "Zuckerrüben", "600", "ja", "nein"},
                     {" 9 NF (+1)", "Winterweizen", "85", "ja", "nein"}};
    e.wd = {{"Rindergülle", "20", "6", "Sep."}};
    return e;
  }
  // Computes the plan and prints it with the planning's files open, as the
  // planning dialog has them.
  void drucken(const planEingabeTyp& e, int lang) {
    planDateienOffen offen(fenster, &tabelle,
                           {QVDB_BODART, QVDB_FNAME, QVDB_WIDUE, QVDB_FRUCHTAR, QVDB_FHIER,
                            QVDB_GEHKL, QVDB_NAHRSTFF});
    planenMit(planung, e, planQuellenAusDateien(fenster, &tabelle));
    druckDpErg(fenster, lang);
  }

  // The texts of a page, in drawing order, and those of one row.
  static std::vector<gdi::Item> texte(const gdi::RecordedJob& j, std::size_t seite = 0) {
    return seite < j.pages.size() ? j.pages[seite].texts() : std::vector<gdi::Item>{};
  }
  static const gdi::Item* finde(const std::vector<gdi::Item>& t, const std::string& anfang) {
    for (const gdi::Item& i : t)
      if (i.text.rfind(anfang, 0) == 0) return &i;
    return nullptr;
  }
  static std::vector<std::string> zeile(const std::vector<gdi::Item>& t, int y) {
    std::vector<std::string> r;
    for (const gdi::Item& i : t)
      if (i.y == y) r.push_back(i.text);
    return r;
  }
  static std::vector<std::string> zeileVon(const std::vector<gdi::Item>& t, const std::string& anfang) {
    const gdi::Item* i = finde(t, anfang);
    return i != nullptr ? zeile(t, i->y) : std::vector<std::string>{};
  }
  // The row of the first text that begins with `anfang`, on whichever page.
  static std::vector<std::string> zeileVon(const gdi::RecordedJob& j, const std::string& anfang) {
    for (std::size_t s = 0; s < j.pages.size(); ++s) {
      const auto t = texte(j, s);
      if (finde(t, anfang) != nullptr) return zeileVon(t, anfang);
    }
    return {};
  }
};

}  // namespace plantest

#pragma GCC visibility pop
