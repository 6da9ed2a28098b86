/*
 * Opens the delivery overview window, puts its combo box on the first entry, refreshes it, and
 * registers the object through which other modules ask for it.
 */
#include "shipping/schnittstellen/lieferuebersicht.h"

#include <QComboBox>

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "shipping/lieferpos/fliefuebersicht.h"

mv::vcl::Form* TLieferuebersicht::Lieferuebersicht_Zeigen()
{
    auto* f = qobject_cast<TFLiefUebersicht*>(_Formular_Oeffnen(QStringLiteral("TFLiefUebersicht")));
    if (!f)
        return nullptr;
    // Set before Aktualisieren, so the refresh already runs with the first entry chosen.
    f->cbBerechnet->setCurrentIndex(0);
    f->Aktualisieren();
    return f;
}

void Schnittstellen_Lieferuebersicht_Registrieren(TFormularRegister&)
{
    static TLieferuebersicht uebersicht;
    Schnittstellen().setzen<ILieferuebersicht>(uebersicht);
}
