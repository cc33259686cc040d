// The lists printed from the billing dialog for the chosen period: the
// billing (one page per month, or the totals of the period), the mixing
// book, and the nutrients delivered to one customer. Every page is a print
// job of its own; without a period or a printer nothing is printed.
#pragma once
#include "platform/win/win.h"

// "&Summe Drucken": the totals page of the period.
void abrDruckS(HWND dlg);
// "&Monatl. Drucken": one page per month, and the totals when the period
// covered more than one month.
void abrDruckM(HWND dlg);
void abrDruck(HWND dlg, bool monatlich);
// "&Drucken" of the group "Mischbuch": every entry of the period.
void abrDruckMischbuch(HWND dlg);
// "D&rucken" of the group "Kunde:": the deliveries of the customer chosen in
// the dialog with the nutrients delivered, options "Schla&g", "Düngemi&ttel"
// and "kg/ha".
void abrDruckKd(HWND dlg);
