// Resources of the support library.
#include "platform/win/resource.h"

using namespace qvres;

// Registers the password dialog under the library's module instance, at most once however often it
// is called.
HINSTANCE qvToolInstance() { return qvModuleInstance("QV_TOOL"); }

void qvToolRegisterResources() {
  static bool done = false;
  if (done) return;
  done = true;
  // The ids run against the layout: the upper field is 20304, the lower one 20303.
  static const DialogTemplate pass = {20300, "Zugangsberechtigung", {0, 0, 176, 78}, {
      {Static, 101, "Passwort:", {8, 11, 70, 10}},
      {Password, 20304, "", {82, 9, 86, 12}},
      {Static, 102, "Benutzerkennwort:", {8, 29, 70, 10}},
      {Password, 20303, "", {82, 27, 86, 12}},
      {DefPushButton, 20305, "&Ende", {30, 54, 52, 14}},
      {PushButton, 20306, "&Hilfe", {94, 54, 52, 14}}}};
  qvRegisterDialog(qvToolInstance(), pass);
}
