// The Qt 6 Widgets view of the window model. It keeps no state of its own:
// the user's input goes to the model (qvwin::input), and every change the
// model reports is shown on the widgets. Dialog templates become QDialogs
// with their controls placed in dialog units of the real font, list boxes
// QListWidgets, combo boxes QComboBoxes; the main window is a QMainWindow
// whose menu bar shows the model's menu and whose client area shows what
// the program painted (gdi's screen items).
#pragma once
#include "platform/win/model.h"

#include <QFont>
#include <QWidget>

namespace qvqt {

// The font of dialogs and controls; the dialog base units come from it.
QFont dialogFont();

// Makes the Qt view the model's view (a QApplication must exist): sets the
// dialog base units and the screen size from the real font and screen.
void install();
void uninstall();
bool installed();

// The widget showing a window or control, null when none.
QWidget* widgetOf(HWND h);
// The window or control a widget shows (or one of its parents does), 0 when none.
HWND handleOf(const QWidget* w);

}  // namespace qvqt
