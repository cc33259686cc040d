// Entry of the mixing program: the view starts it as WinMain.
#include "mix/kornat.h"
#include "platform/qt/qvrun.h"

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

}  // namespace

int main(int argc, char** argv) {
  kornatBildDatei = programmOrdner() + "/kornat.xpm";
  return qvRunProgram(argc, argv, "KORNAT", kornatStart);
}
