#pragma once
// The window's side of the open operations the delivery-note take-over
// finds on a position: the booking dialog TFOffene_Arbeitsgaenge or the
// warning list TFOffene_Arbeitsgaenge_2, shown modally, and whether the
// position goes on. The take-over answers them (T_Uebernahmeergebnis::
// Offene); _Uebernahme_Im_Fenster shows them here.

#include "shipping/daten/datalieferscheinkunde.h"

// Shows the operations and answers whether the position goes on: after the
// booking dialog unless it was abandoned ("Abbrechen"), after the warning
// list on "Weiter" or when it was closed otherwise without abandoning it.
bool _Offene_Arbeitsgaenge_Zeigen(const T_OffeneArbeitsgaenge& Offene);
