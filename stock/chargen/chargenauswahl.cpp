/*
 * Runs the batch window modally and reads its number first, as the window may be freed afterwards.
 */
#include "stock/chargen/chargenauswahl.h"

#include "stock/chargen/fchargen.h"

namespace chargenauswahl {

int Neue_Charge(TFChargen* Fenster)
{
    Fenster->showModal();
    const int nr = Fenster->Ergebnis_Chargennummer();
    if (!Fenster->isDestroying() && !Fenster->isReleased())
        Fenster->free();
    return nr;
}

} // namespace chargenauswahl
