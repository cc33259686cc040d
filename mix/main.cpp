// Entry of the mixing program: the view starts it as WinMain.
#include "mix/kornat.h"
#include "platform/dos/dos.h"
#include "platform/qt/qvrun.h"
#ifdef KORNAT_MIT_STAMMDATEN
#include "tests/fixtures/stammdaten.h"
#endif

#include <unistd.h>

#include <climits>
#include <string>

namespace {

// The folder of the program file: the title picture lies beside it.
std::string programmOrdner() {
  char buf[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string p(buf, static_cast<std::size_t>(n));
  const std::size_t s = p.rfind('/');
  return s == std::string::npos ? "." : p.substr(0, s);
}

// On the first start of an installation the data folder is made and laid
// out with the sample master data. A folder that already holds the
// nutrients is left as it is.
void ersterStart() {
  char pfad[256] = {};
  GetProfileString("btrieve", "pfadtk", "dat", pfad, sizeof pfad);
  std::string dat = pfad[0] != 0 ? pfad : "dat";
  while (dat.size() > 1 && dat.back() == '\\') dat.pop_back();
  if (dosExists(dat + "\\NAHRSTFF.BTR")) return;
  if (!dosExists(dat) && !dosMakeDir(dat)) return;
#ifdef KORNAT_MIT_STAMMDATEN
  // Files missing here are made, which is no failure to show.
  const std::int16_t sofort = initErrSofort(0);
  qvFixtures::baueStammdaten((dat + "\\").c_str());
  qvFixtures::baueEinstellungen((dat + "\\").c_str());
  initErrSofort(sofort);
#endif
}

int start(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show) {
  ersterStart();
  return WinMain(inst, prev, cmdLine, show);
}

}  // namespace

int main(int argc, char** argv) {
  kornatBildDatei = programmOrdner() + "/kornat.xpm";
  return qvRunProgram(argc, argv, "KORNAT", start);
}
