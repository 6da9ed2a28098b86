/*
 * Creates the evaluation window through the form registry and registers the two partner
 * interfaces.
 */
#include "partners/schnittstellen/lieferantenbewertungen.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "partners/bewertung/fliefbewert.h"
#include "partners/schnittstellen/partnerauswahl.h"

mv::vcl::Form* TLieferantenbewertungen::Bewertungen_Zeigen(const TBewertungsbereich& Bereich)
{
    auto* f = qobject_cast<TFLiefBewert*>(Formularregister().erzeugen(QStringLiteral("TFLiefBewert"), nullptr));
    // Null covers both a failed creation and a form of another class.
    if (!f)
        return nullptr;
    f->Bereich_Zeigen(Bereich);
    f->show();
    return f;
}

void Schnittstellen_Partner_Registrieren(TFormularRegister&)
{
    // Static, so the object outlives this call and stays usable through the registry.
    static TLieferantenbewertungen bewertungen;
    Schnittstellen().setzen<ILieferantenbewertungen>(bewertungen);
    static TPartnerauswahl auswahl;
    Schnittstellen().setzen<IPartnerauswahl>(auswahl);
}
