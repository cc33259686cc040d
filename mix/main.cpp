// Entry of the mixing program: the view starts it as WinMain.
#include "mix/kornat.h"
#include "platform/qt/qvrun.h"

int main(int argc, char** argv) {
  kornatBildDatei = qvProgrammOrdner() + "/kornat.xpm";
  return qvRunProgram(argc, argv, "KORNAT", kornatStart);
}
