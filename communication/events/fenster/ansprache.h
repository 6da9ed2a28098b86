#pragma once
// How the program answers the event engine's questions and shows its
// notices: in message boxes over the window that fired the event. Installed
// at start with the event windows (Formulare_Ereignisse_Registrieren).
#include "communication/events/daten/dataereig.h"

// "Ja"/"Nein" for a question (true on "Ja"), an information box for a
// notice, a warning box for a faulty condition
bool _Ereignis_Ansprechen(const TEreignisMeldung& Meldung);
