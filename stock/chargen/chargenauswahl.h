#pragma once
// "Neue Charge anlegen" of the stock area's booking windows: the batch
// window shown modally (the drop-down itself: stock/daten/chargenauswahl.h).
#include "stock/daten/chargenauswahl.h"

class TFChargen;

namespace chargenauswahl {

// shows the prefilled batch window modally and frees it; the saved batch's
// number, -1 without one
int Neue_Charge(TFChargen* Fenster);

} // namespace chargenauswahl
