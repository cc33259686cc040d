/*
 * Chooses from the environment whether the program's entry runs bare or under a Qt application,
 * and passes its result back. Under Qt, the view exists only while the entry runs, inside the
 * QApplication's lifetime.
 */
#include "platform/qt/qvrun.h"

#include "platform/qt/print/qtprint.h"
#include "platform/qt/qtview.h"
#include "platform/win/resource.h"
#include "platform/win/win.h"

#include <QApplication>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool wantsHeadless() {
  const char* v = std::getenv("QV_VIEW");
  // Another value, or none, leaves the choice to the display test below.
  if (v && std::strcmp(v, "headless") == 0) return true;
  if (v && std::strcmp(v, "qt") == 0) return false;
  // Qt needs a display, unless a platform is named (offscreen, xcb ...).
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM");
}

}  // namespace

void qvStartQt() {
  qvRegisterQtPrintDevices();
  if (!qvqt::installed()) qvqt::install();
}

void qvStopQt() {
  if (qvqt::installed()) qvqt::uninstall();
}

int qvRunProgram(int argc, char** argv, const char* moduleName, WinMainFn winMain) {
  std::string cmd;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmd += ' ';
    cmd += argv[i];
  }
  HINSTANCE inst = qvModuleInstance(moduleName);
  // Returns before a QApplication is constructed, since that would abort the process without a
  // usable display.
  if (wantsHeadless()) return winMain(inst, 0, cmd.data(), SW_SHOWNORMAL);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  qvStartQt();
  int r = winMain(inst, 0, cmd.data(), SW_SHOWNORMAL);
  qvStopQt();
  return r;
}

std::string qvProgrammOrdner() {
  char buf[PATH_MAX] = {};
  // readlink writes no terminating zero, so n gives the length.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string p(buf, static_cast<std::size_t>(n));
  const std::size_t s = p.rfind('/');
  // "/opt/qv/app" gives "/opt/qv", without the trailing slash.
  return s == std::string::npos ? "." : p.substr(0, s);
}
