// Dialog 11000 "Texte": the free texts of the prints (DAT\TEXTE.BTR), over
// the text operations of kopf.h. A program that offers the dialog registers
// its template under its instance and runs it with its file table.
#pragma once
#include "common/allg1.h"

#pragma GCC visibility push(hidden)

void texteVorlageRegistrieren(HINSTANCE inst);
// Runs the dialog modally over f1 (slot itF); the file is opened for it.
// "&Hilfe" asks for the topic `hilfe`.
void aufrufTexte(HWND owner, HINSTANCE inst, fTyp* f1, const char* hilfe = "Texte");
BOOL TEXTEMSGPROC(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

#pragma GCC visibility pop
