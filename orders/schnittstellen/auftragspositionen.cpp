/*
 * Adds production remarks to order positions through the service _dataAuftrag, and registers four
 * of the orders services.
 */
#include "orders/schnittstellen/auftragspositionen.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/daten/dataauftrag.h"
#include "orders/schnittstellen/auftragsartwahl.h"
#include "orders/schnittstellen/auftragspositionsauswahl.h"
#include "orders/schnittstellen/zusatzartikelauswahl.h"

bool TAuftragspositionen::ProduktionsBemerkung_Ergaenzen(int AufposNummer, const QString& Text)
{
    return _Dienst_Der_Anwendung(_dataAuftrag)._AufPos_ProduktionsBemerkung_Ergaenzen(AufposNummer, Text);
}

void Schnittstellen_Auftraege_Registrieren(TFormularRegister&)
{
    // The services are function-local statics: built on the first call and kept until the program
    // ends, so they outlive this function. A further call sets the same objects again.
    static TAuftragspositionen positionen;
    Schnittstellen().setzen<IAuftragspositionen>(positionen);
    static TAuftragspositionsauswahl auswahl;
    Schnittstellen().setzen<IAuftragspositionsauswahl>(auswahl);
    static TZusatzartikelauswahl zusatzartikel;
    Schnittstellen().setzen<IZusatzartikelauswahl>(zusatzartikel);
    static TAuftragsartwahl auftragsarten;
    Schnittstellen().setzen<IAuftragsartwahl>(auftragsarten);
}
