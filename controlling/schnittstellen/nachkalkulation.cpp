/*
 * Refreshes a given TFNKFertAuf and ignores any other form or null; the object registered for this
 * is static, so it outlives the registering call.
 */
#include "controlling/schnittstellen/nachkalkulation.h"

#include "controlling/fenster/fnkfertauf.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"

void TNachkalkulation::Nachkalkulation_Ausfuehren(mv::vcl::Form* Fenster)
{
    if (auto* f = qobject_cast<TFNKFertAuf*>(Fenster))
        f->Aktualisieren();
}

void Schnittstellen_Controlling_Registrieren(TFormularRegister&)
{
    static TNachkalkulation nachkalkulation;
    Schnittstellen().setzen<INachkalkulation>(nachkalkulation);
}
