/*
 * Opens the overview window for callers of IRechnungsuebersicht and searches at once, so that it
 * does not come up empty; nullptr if the window can't be opened.
 */
#include "invoicing/schnittstellen/rechnungsuebersicht.h"

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "invoicing/rechuebersicht/foffrech.h"

mv::vcl::Form* TRechnungsuebersichtZeigen::Rechnungsuebersicht_Zeigen()
{
    auto* f = qobject_cast<TFOffRech*>(_Formular_Oeffnen(QStringLiteral("TFOffRech")));
    if (!f)
        return nullptr;
    f->Aktualisieren();
    return f;
}

void Schnittstellen_Rechnungsuebersicht_Registrieren(TFormularRegister&)
{
    // Static, so it outlives this call.
    static TRechnungsuebersichtZeigen uebersicht;
    Schnittstellen().setzen<IRechnungsuebersicht>(uebersicht);
}
