/*
 * Opens the load matrix through the form launcher, starts its timer so that it fills, and
 * registers one object as the implementation of IKostenstellenbelegung.
 */
#include "planning/schnittstellen/kostenstellenbelegung.h"

#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/schnittstellen/schnittstellen.h"
#include "planning/scheduling/fterminierungmatrix.h"

mv::vcl::Form* TKostenstellenbelegung::Kostenstellenbelegung_Zeigen()
{
    auto* f = qobject_cast<TFrm_Terminierung_Matrix*>(_Formular_Oeffnen(QStringLiteral("TFrm_Terminierung_Matrix")));
    // Covers both a form that did not open and one of another type.
    if (!f)
        return nullptr;
    // the board fills itself at once on its timer's start
    f->_Timer_Starten();
    return f;
}

void Schnittstellen_Planung_Registrieren(TFormularRegister&)
{
    // Static, so the object lives on after the registration returns.
    static TKostenstellenbelegung belegung;
    Schnittstellen().setzen<IKostenstellenbelegung>(belegung);
}
