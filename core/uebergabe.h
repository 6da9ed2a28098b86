#pragma once
// Program-wide hand-over values of the dialogs beside those of
// core/globals.h: set by a modal dialog, read by the window that opened it,
// which clears them before it opens the dialog.
#include <QString>

// a quantity a dialog hands back (0 when none was typed)
inline double Auswahl_Menge = 0;
// the remark a time entry dialog hands to the terminal that books it
inline QString Zeitbuchung_Bemerkung;
