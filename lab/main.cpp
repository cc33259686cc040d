// Entry of the laboratory program: the view starts it as WinMain.
#include "lab/terrix.h"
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
  terrixBildDatei = programmOrdner() + "/terrix.xpm";
  return qvRunProgram(argc, argv, "SOL-TAVE", terrixStart);
}
