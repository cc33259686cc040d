// Entry of the laboratory program: the view starts it as WinMain.
#include "lab/terrix.h"
#include "platform/qt/qvrun.h"

int main(int argc, char** argv) {
  terrixBildDatei = qvProgrammOrdner() + "/terrix.xpm";
  return qvRunProgram(argc, argv, "SOL-TAVE", terrixStart);
}
