#pragma once
// The program's side of a firing of the event engine: what the run left for
// the user shown, its questions asked and each yes handed back to the engine.
#include "communication/events/daten/dataereig.h"

// Shows the run's notices, warnings and failures (under the label
// "T_dataEreig"), asks its questions with "Ja"/"Nein" and has the engine
// carry out each yes (what that leaves is shown the same way), and opens
// its e-mails in their window. No transaction of the engine is open here.
void _Ereignis_Lauf_Zeigen(T_dataEreig& Engine, const TEreignisLauf& Lauf);
