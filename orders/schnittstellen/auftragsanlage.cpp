/*
 * Starts a new order in an order window the caller already has, and registers the service for it.
 */
#include "orders/schnittstellen/auftragsanlage.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/auftragsform/fauftrag.h"

bool TAuftragsanlage::Auftrag_Neu(mv::vcl::Form* Fenster, const QString& KundenNr, int VorgangSatznummer,
                                  const QString& BelegArt)
{
    // A null or different window gives false and starts nothing.
    auto* f = qobject_cast<TFAuftrag*>(Fenster);
    if (!f)
        return false;
    // Handed over first, so it is there when the new order starts.
    f->_Vorgang_Uebergeben(VorgangSatznummer, BelegArt);
    f->_Auftrag_Neu(KundenNr, false);
    return true;
}

void Schnittstellen_Auftragsanlage_Registrieren(TFormularRegister&)
{
    static TAuftragsanlage anlage;
    Schnittstellen().setzen<IAuftragsanlage>(anlage);
}
