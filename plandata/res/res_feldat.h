// The dialog templates of the planning master-data library.
#pragma once
#include "platform/win/resource.h"

#pragma GCC visibility push(hidden)

// Declares the functions that each build one dialog template and return it by value; hidden
// visibility keeps them inside their library, where feldatRessourcen calls them to register the
// dialogs.
qvres::DialogTemplate feldatDlg3300();
qvres::DialogTemplate feldatDlg2600();
qvres::DialogTemplate feldatDlg1200();
qvres::DialogTemplate feldatDlg1300();
qvres::DialogTemplate feldatDlg1500();
qvres::DialogTemplate feldatDlg2700();
qvres::DialogTemplate feldatDlg2900();
qvres::DialogTemplate feldatDlg2800();
qvres::DialogTemplate feldatDlg3100();
qvres::DialogTemplate feldatDlg3400();
qvres::DialogTemplate feldatDlg3500();

#pragma GCC visibility pop
