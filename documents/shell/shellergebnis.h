#pragma once
// How a window shows the answer of a start of the shell services module
// (Tdm_Shell::_Datei_Ausfuehren): a failed start in an error box with the
// module's text (the file, parameters, folder and operation).
#include "core/data/ergebnis.h"

// Nothing for a done or stopped answer, else its message in an error box;
// true when it was done.
bool _Shell_Ergebnis_Zeigen(const TErgebnisBasis& Ergebnis);
