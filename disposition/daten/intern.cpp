/*
 * Supplies the login name and weighs a part's shortfall against one node's open quantity.
 */
#include "disposition/daten/intern.h"

#include "core/globals.h"

namespace dispo {

QString benutzer()
{
    return Aktueller_Anmeldename;
}

bool fehlmengeAnrechnen(double Fehlmenge, double& Offen)
{
    if (Fehlmenge == 0) {
        Offen = 0;
        return true;
    }
    if (Fehlmenge < 0) {
        // Offen 10 with -4 leaves 6; with -10 the sum is 0 and the node counts as covered.
        if (Offen + Fehlmenge > 0) {
            Offen += Fehlmenge;
            return false;
        }
        Offen = 0;
        return true;
    }
    if (Fehlmenge > Offen)
        Offen = Fehlmenge;
    return false;
}

} // namespace dispo
