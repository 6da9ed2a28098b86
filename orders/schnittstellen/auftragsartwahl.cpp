/*
 * Passes the choice of an order kind on to auftragsart::waehlen unchanged.
 */
#include "orders/schnittstellen/auftragsartwahl.h"

#include "orders/dialoge/auftragsartwahl.h"

int TAuftragsartwahl::Auftragsart_Waehlen(QWidget* Owner, bool AbrufErlauben)
{
    return auftragsart::waehlen(Owner, AbrufErlauben);
}
