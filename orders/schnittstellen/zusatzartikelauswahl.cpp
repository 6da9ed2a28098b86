/*
 * Passes the choice of an additional article on to _Zusatzartikel_Waehlen and returns its text
 * unchanged.
 */
#include "orders/schnittstellen/zusatzartikelauswahl.h"

#include "orders/dialoge/zusatzartikel.h"

QString TZusatzartikelauswahl::Zusatzartikel_Waehlen(QWidget* Owner, int Links, const QString& KundenNr,
                                                     const QDate& Datum)
{
    return _Zusatzartikel_Waehlen(Owner, Links, KundenNr, Datum);
}
