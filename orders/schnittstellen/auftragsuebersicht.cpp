/*
 * Opens the overview of open orders, fills it and returns the window, or null when no such window
 * came up.
 */
#include "orders/schnittstellen/auftragsuebersicht.h"

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "orders/uebersicht/foffkundauf2.h"

mv::vcl::Form* TAuftragsuebersicht::Offene_Auftraege_Zeigen(bool Schnellauswertung)
{
    auto* f = qobject_cast<TFOffKundAuf2*>(_Formular_Oeffnen(QStringLiteral("TFOffKundAuf2")));
    if (!f)
        return nullptr;
    // Exactly one of the two calls runs, so the quick evaluation takes the place of the plain
    // refresh.
    if (Schnellauswertung)
        f->_Schnellauswertung(true);
    else
        f->Aktualisieren();
    return f;
}

void Schnittstellen_Auftragsuebersicht_Registrieren(TFormularRegister&)
{
    static TAuftragsuebersicht uebersicht;
    Schnittstellen().setzen<IAuftragsuebersicht>(uebersicht);
}
