/*
 * Connects the IAutoHinweise interface to the embedded notices tab: registration hands one object
 * to the service register, and its refresh call is passed on to the tab.
 */
#include "communication/notices/schnittstellen/autohinweise.h"

#include "communication/notices/fenster/fautohinweise.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

void TAutoHinweise::Aktualisieren(mv::vcl::Form& Hinweise, const QString& Schluessel)
{
    // A form of another class fails the cast and is left alone.
    if (auto* tab = qobject_cast<TFAutomatische_Hinweise*>(&Hinweise))
        tab->_Aktualisieren(Schluessel);
}

void Schnittstellen_AutoHinweise_Registrieren(TFormularRegister&)
{
    // Static, so the registered object outlives this call.
    static TAutoHinweise hinweise;
    Schnittstellen().setzen<IAutoHinweise>(hinweise);
}
