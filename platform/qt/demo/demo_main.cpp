// qv_demo: shows a registered dialog template in the Qt view.
//   qv_demo [template number]   (100: parallel lists, 110: information)
// With QV_SHOT=<file.png> the dialog is saved as a picture once shown, and
// then closed.
#include "platform/qt/qtview.h"
#include "platform/qt/qvrun.h"
#include "platform/win/model.h"

#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int DemoWinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmdLine, int show);

void demoDialogShown(HWND dlg) {
  const char* shot = std::getenv("QV_SHOT");
  if (!shot || !qvqt::installed()) return;
  QString file = QString::fromLocal8Bit(shot);
  QTimer::singleShot(400, [dlg, file] {
    if (QWidget* w = qvqt::widgetOf(dlg)) {
      if (!w->grab().save(file)) std::fprintf(stderr, "qv_demo: cannot write %s\n", qPrintable(file));
    }
    qvwin::input::close(dlg);
  });
}

int main(int argc, char** argv) { return qvRunProgram(argc, argv, "QVDEMO", DemoWinMain); }
