// Dialog 3400 "N-Soll - Zuschläge Vorfrucht": the supplements of a crop
// after its previous crops, in named groups (RX_NZUVF).
#include "plandata/rx_allg.h"
#include "plandata/rx_dlg.h"
#include "tool/feldtext.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kModul[] = "RX_NZUVF.c";
// Six lists side by side that form one table: row i of each belongs to the same group, so they are
// filled, selected and cleared together.
const std::vector<std::vector<int>> kGruppen = {{3413, 3423, 3419, 3420, 3421, 3422}};
// The order is OB[0], OB[1], MB[0], MB[1]; gruppeLaden and nzvSichern both index it that way.
const int kWerte[4] = {3409, 3404, 3405, 3406};

// Key of the chosen crop, empty when none. Filled only by fruchtWaehlen; saving, deleting and
// restoring use it as the crop part of their keys.
char gewaehlt[11] = {};

// The records of the crop in key-0 order (crop, group).
std::vector<nzvRecordTyp> saetzeDer(HWND dlg, const char* frucht, const char* gruppe) {
  std::vector<nzvRecordTyp> v;
  nzvRecordTyp r{};
  textInFeld(r.nzvFaKey, frucht);
  // Without a group its field stays zero and sorts first, so the read lands on the first record of
  // the crop. The 16 key bytes run from the crop field on into the group.
  if (gruppe) textInFeld(r.nzvGruppe, gruppe);
  std::int16_t st = ddHole(B_GET_GE, ddF1->nzvF, r, 0, r.nzvFaKey, 16);
  // Other crops follow after the last match, so both fields are compared here; st is still 0 at
  // that point and nothing is reported.
  while (st == 0 && feldText(r.nzvFaKey) == frucht &&
         (gruppe == nullptr || feldText(r.nzvGruppe) == gruppe)) {
    v.push_back(r);
    st = ddHole(B_GET_NEXT, ddF1->nzvF, r, 0);
  }
  if (st != 0 && st != ST_EOF && st != ST_NOT_FOUND)
    ddMelden(dlg, st, kModul, ddF1->nzvF, "nzvSichern");
  return v;
}

void gruppenZeigen(HWND dlg) {
  ddLeeren(dlg, {3413, 3423, 3419, 3420, 3421, 3422, 3418});
  SetDlgItemText(dlg, 3402, "");
  for (int id : kWerte) SetDlgItemText(dlg, id, "");
  if (gewaehlt[0] == 0) return;
  const std::vector<nzvRecordTyp> v = saetzeDer(dlg, gewaehlt, nullptr);
  // Each pass takes one run of equal group names, which key 0 puts side by side. With Getr, Getr,
  // Getr, Hack, Hack the first pass has i = 0 and j = 3, the second i = 3 and j = 5: two rows. A
  // run holds at least record i itself, so j - 1 is valid and the loop moves on.
  for (std::size_t i = 0; i < v.size();) {
    const std::string gruppe = feldText(v[i].nzvGruppe);
    std::string vf;
    std::size_t j = i;
    for (; j < v.size() && feldText(v[j].nzvGruppe) == gruppe; ++j)
      vf += (j > i ? ", " : "") + feldText(v[j].nzvVfFaKey);
    // nzvSichern gives all records of a group the same doses, so one of them can speak for the
    // run.
    const nzvRecordTyp& letzter = v[j - 1];
    ddAnfuegen(dlg, 3413, gruppe);
    ddAnfuegen(dlg, 3423, vf);
    ddAnfuegen(dlg, 3419, std::to_string(letzter.nzvGabeOB[0]));
    ddAnfuegen(dlg, 3420, std::to_string(letzter.nzvGabeOB[1]));
    ddAnfuegen(dlg, 3421, std::to_string(letzter.nzvGabeMB[0]));
    ddAnfuegen(dlg, 3422, std::to_string(letzter.nzvGabeMB[1]));
    i = j;
  }
}

void fruchtWaehlen(HWND dlg) {
  std::memset(gewaehlt, 0, sizeof gewaehlt);
  const int zeile = ddAuswahl(dlg, 3431);
  if (zeile >= 0) {
    char key[11];
    if (ddFruchtKey(dlg, ddZeile(dlg, 3431, zeile), key)) feldInFeld(gewaehlt, key, 11);
  }
  gruppenZeigen(dlg);
}

void gruppeLaden(HWND dlg, int zeile) {
  for (int id : kGruppen[0]) ddWaehle(dlg, id, zeile);
  const std::string gruppe = ddZeile(dlg, 3413, zeile);
  SetDlgItemText(dlg, 3402, gruppe.c_str());
  ddLeeren(dlg, {3418});
  const std::vector<nzvRecordTyp> v = saetzeDer(dlg, gewaehlt, gruppe.c_str());
  // The list gets names, not keys, since nzvSichern turns its rows back into keys with
  // ddFruchtKey.
  for (const nzvRecordTyp& r : v) ddAnfuegen(dlg, 3418, ddFruchtName(dlg, r.nzvVfFaKey));
  if (!v.empty()) {
    const std::int16_t w[4] = {v[0].nzvGabeOB[0], v[0].nzvGabeOB[1], v[0].nzvGabeMB[0],
                               v[0].nzvGabeMB[1]};
    for (int i = 0; i < 4; ++i) SetDlgItemText(dlg, kWerte[i], std::to_string(w[i]).c_str());
  }
}

// Puts back the records of a group after a failed save: the inserted ones
// go, the deleted ones come back. Every step is checked, and the box says
// whether the group is as it was or what is stored now.
void zuruecksetzen(HWND dlg, const std::string& gruppe, const std::vector<nzvRecordTyp>& eingefuegt,
                   const std::vector<nzvRecordTyp>& geloescht) {
  bool gut = true;
  // The inserted records go first: an old record may have the same previous crop, and once it is
  // back the read by key 2 could no longer tell the two apart.
  for (const nzvRecordTyp& x : eingefuegt) {
    nzvRecordTyp y = x;
    // Key 2 over the first 22 bytes, previous crop and crop, picks out this record; crop and group
    // alone would fit the whole group. The delete then acts on the record just read.
    std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nzvF, y, 2, &x, 22);
    if (st == 0) st = ddHole(B_DELETE, ddF1->nzvF, y, 2);
    gut = st == 0 && gut;
  }
  // The insert stands to the left of && so that it still runs for the remaining records after one
  // has failed.
  for (nzvRecordTyp x : geloescht) gut = ddHole(B_INSERT, ddF1->nzvF, x, 0) == 0 && gut;
  if (gut) {
    MessageBox(dlg, ("Die Gruppe " + gruppe + " wurde nicht geändert.").c_str(), "Meldung", MB_OK);
    return;
  }
  std::string vf;
  for (const nzvRecordTyp& r : saetzeDer(dlg, gewaehlt, gruppe.c_str()))
    vf += (vf.empty() ? "" : ", ") + feldText(r.nzvVfFaKey);
  const std::string t = "Die Gruppe " + gruppe +
                        " konnte nicht wiederhergestellt werden.\nGespeichert sind jetzt die "
                        "Vorfrüchte: " +
                        (vf.empty() ? "keine" : vf);
  MessageBox(dlg, t.c_str(), "Meldung", MB_OK | MB_ICONEXCLAMATION);
}

// Deletes every record of (crop, group); false after a failure, with the
// records deleted so far put back. The deleted records go to `geloescht`.
bool gruppeLoeschen(HWND dlg, const std::string& gruppe, std::vector<nzvRecordTyp>* geloescht) {
  nzvRecordTyp r{};
  textInFeld(r.nzvFaKey, gewaehlt);
  textInFeld(r.nzvGruppe, gruppe);
  const nzvRecordTyp key = r;
  std::int16_t st;
  // Each round finds the first record still left in the group, as the one before is gone. "Not
  // found" is the normal end, also for a group that had no records. The key comes from a copy
  // because the reads overwrite r.
  while ((st = ddHole(B_GET_EQUAL, ddF1->nzvF, r, 0, key.nzvFaKey, 16)) == 0) {
    const nzvRecordTyp satz = r;
    st = ddHole(B_DELETE, ddF1->nzvF, r, 0);
    if (st != 0) break;
    geloescht->push_back(satz);
  }
  if (st != ST_NOT_FOUND) {
    ddMelden(dlg, st, kModul, ddF1->nzvF, "nzvSichern");
    zuruecksetzen(dlg, gruppe, {}, *geloescht);
    // Emptied because the restore has already dealt with these records; a caller must not insert
    // them a second time.
    geloescht->clear();
    return false;
  }
  return true;
}

bool gruppeLesen(HWND dlg, std::string* gruppe) {
  if (gewaehlt[0] == 0) {
    MessageBox(dlg, "Bitte wählen Sie zuerst eine Fruchtart.", "Sichern nicht möglich",
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return ddLeseText(dlg, 3402, 5, true, "einen Gruppennamen", gruppe);
}

// Replaces the group as a whole: input and conflicts are checked first, then the old records are
// deleted and one record for each row of 3418 is inserted. A previous crop taken off the list is
// thereby gone from the group.
void nzvSichern(HWND dlg) {
  std::string gruppe;
  if (!gruppeLesen(dlg, &gruppe)) return;
  double w[4];
  for (int i = 0; i < 4; ++i)
    if (!ddLeseZahl(dlg, kWerte[i], true, -1000, 1000, &w[i])) return;
  std::vector<nzvRecordTyp> neu;
  const int n = ddZeilen(dlg, 3418);
  for (int i = 0; i < n; ++i) {
    char vf[11];
    if (!ddFruchtKey(dlg, ddZeile(dlg, 3418, i), vf)) return;
    nzvRecordTyp r{};
    feldInFeld(r.nzvVfFaKey, vf, 11);
    feldInFeld(r.nzvFaKey, gewaehlt, 11);
    textInFeld(r.nzvGruppe, gruppe);
    // The limits of -1000 and 1000 in ddLeseZahl above make these casts fit 16 bits.
    r.nzvGabeOB[0] = static_cast<std::int16_t>(w[0]);
    r.nzvGabeOB[1] = static_cast<std::int16_t>(w[1]);
    r.nzvGabeMB[0] = static_cast<std::int16_t>(w[2]);
    r.nzvGabeMB[1] = static_cast<std::int16_t>(w[3]);
    neu.push_back(r);
  }
  // A previous crop belongs to one group of the crop only: one already in
  // another group is refused before anything is written.
  for (const nzvRecordTyp& r : neu) {
    nzvRecordTyp x = r;
    const std::int16_t st = ddHole(B_GET_EQUAL, ddF1->nzvF, x, 2, &r, 22);
    // A match in the same group is no conflict, as that record is about to be replaced. If WR is
    // stored under Raps for this crop, saving WR under Getr is refused.
    if (st == 0 && feldText(x.nzvGruppe) != gruppe) {
      const std::string t = "Die Vorfrucht " + ddFruchtName(dlg, r.nzvVfFaKey) +
                            " gehört schon zur Gruppe " + feldText(x.nzvGruppe) +
                            ".\nEine Vorfrucht kann nur zu einer Gruppe gehören.";
      MessageBox(dlg, t.c_str(), "Sichern nicht möglich", MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    if (st != 0 && st != ST_NOT_FOUND) {
      ddMelden(dlg, st, kModul, ddF1->nzvF, "nzvSichern");
      return;
    }
  }
  std::vector<nzvRecordTyp> alt;
  if (!gruppeLoeschen(dlg, gruppe, &alt)) return;
  // Any failed insert puts the group back as it was.
  std::vector<nzvRecordTyp> eingefuegt;
  for (nzvRecordTyp& r : neu) {
    const std::int16_t st = ddHole(B_INSERT, ddF1->nzvF, r, 0);
    ddMelden(dlg, st, kModul, ddF1->nzvF, "nzvSichern 1");
    if (st != 0) {
      // After the restore only the loop ends, not the function: the lists are still refilled, so
      // the screen follows the file.
      zuruecksetzen(dlg, gruppe, eingefuegt, alt);
      break;
    }
    eingefuegt.push_back(r);
  }
  ddFruchtListe(dlg, ddF1->nzvF, sizeof(nzvRecordTyp), 1, 11, 0, 3429, kModul, "nzvSichern");
  gruppenZeigen(dlg);
}

void nzvLoeschen(HWND dlg) {
  std::string gruppe;
  if (!gruppeLesen(dlg, &gruppe)) return;
  std::vector<nzvRecordTyp> alt;
  // The result is not needed: gruppeLoeschen reports and restores by itself, and the lists are
  // refreshed either way.
  gruppeLoeschen(dlg, gruppe, &alt);
  ddFruchtListe(dlg, ddF1->nzvF, sizeof(nzvRecordTyp), 1, 11, 0, 3429, kModul, "nzvSichern");
  gruppenZeigen(dlg);
}

}  // namespace

BOOL RX_NZUVFMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      ddZentrieren(dlg);
      std::memset(gewaehlt, 0, sizeof gewaehlt);
      ddBegrenzen(dlg, 3402, 4);
      for (int id : kWerte) ddBegrenzen(dlg, id, 12);
      ddFruchtNamen(dlg, 3431);
      ddFruchtNamen(dlg, 3401);
      ddFruchtListe(dlg, ddF1->nzvF, sizeof(nzvRecordTyp), 1, 11, 0, 3429, kModul, "nzvSichern");
      return TRUE;
    case WM_CTLCOLOR:
      // The message is just the occasion to call ddAusrichten; FALSE leaves the colours to
      // Windows.
      ddAusrichten(dlg, lParam, kGruppen);
      return FALSE;
    case WM_CLOSE:
      return ddEnde(dlg, msg, wParam, 3424);
    case WM_COMMAND:
      break;
    default:
      return FALSE;
  }
  if (ddEnde(dlg, msg, wParam, 3424)) return TRUE;
  const int id = static_cast<int>(wParam);
  const UINT notiz = ddNotiz(lParam);
  if (ddEditNotiz(dlg, id, notiz)) return TRUE;
  switch (id) {
    case 3431:
      if (notiz == CBN_SELCHANGE) fruchtWaehlen(dlg);
      return TRUE;
    case 3429:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 3429) >= 0) {
        ddWaehle(dlg, 3431, ddSuche(dlg, 3431, ddZeile(dlg, 3429, ddAuswahl(dlg, 3429))));
        fruchtWaehlen(dlg);
      }
      return TRUE;
    case 3413: case 3423: case 3419: case 3420: case 3421: case 3422:
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, id) >= 0) gruppeLaden(dlg, ddAuswahl(dlg, id));
      return TRUE;
    case 3401:
      if (notiz == CBN_SELCHANGE && ddAuswahl(dlg, 3401) >= 0) {
        const std::string name = ddZeile(dlg, 3401, ddAuswahl(dlg, 3401));
        // A name listed twice would make two records for the same previous crop.
        if (ddSuche(dlg, 3418, name) < 0) ddAnfuegen(dlg, 3418, name);
      }
      return TRUE;
    case 3418:
      // A click on a row takes it off the list; the file changes only with the next save.
      if (notiz == LBN_SELCHANGE && ddAuswahl(dlg, 3418) >= 0)
        SendDlgItemMessage(dlg, 3418, LB_DELETESTRING, ddAuswahl(dlg, 3418), 0);
      return TRUE;
    case 3426:
      nzvSichern(dlg);
      return TRUE;
    case 3425:
      nzvLoeschen(dlg);
      return TRUE;
    case 3403:
      ddHilfe(dlg, "N-Zuschläge Vorfrucht");
      return TRUE;
    default:
      return FALSE;
  }
}
