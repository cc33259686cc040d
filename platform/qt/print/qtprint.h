// The print devices drawn with Qt: PDF files and the system's printers.
//
// qvRegisterQtPrintDevices() makes them known to CreateDC; the program's
// start and the tests call it once a QGuiApplication exists (without one,
// CreateDC on these drivers gives 0).
//
//   Driver "PDF": one PDF file per job, written into the folder the port
//   names as a DOS path ("C:\\DRUCK"; created when missing). A port that
//   names a DOS device rather than a folder ("LPT1:", "NUL:") writes into
//   the installation folder. The file is named after the job and the time
//   it started, "<job>_<yyyyMMdd-HHmmss>.pdf", with "-2", "-3" ... added when
//   that name is taken; it appears only once the job has ended and is
//   complete. A job without pages writes no file, and an aborted job none.
//   Pages are 300 dpi, A4 portrait (2480 x 3508 pixels, no margin) unless
//   the device mode asks for another paper or landscape.
//
//   Any other driver: the system printer whose name is the device name; no
//   such printer gives no context. Its resolution and printable area are the
//   printer's; the origin is the top-left of the printable area.
//
// Fonts on both: without a face name, and for the usual faces of the old
// platform (Courier, Times New Roman, Arial, Helv ...), the families
// DejaVu Sans Mono (fixed pitch or FF_MODERN), DejaVu Serif (FF_ROMAN) and
// DejaVu Sans (everything else). A negative height is the em size in
// pixels, a positive one the cell height (ascent + descent), 0 is 12 pt.
// A width stretches the font to that average width. Text is drawn without
// kerning, as measured. Metrics come from QFontMetrics on the device.
#pragma once

void qvRegisterQtPrintDevices();
