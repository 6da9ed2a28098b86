#include "core/forms/satzoeffnen.h"

#include "core/globals.h"
#include "core/launcher/formularstarter.h"

mv::vcl::Form* _Satzfenster_Oeffnen(const QString& Klasse, const QString& Schluessel, QWidget* Owner)
{
    struct Leeren {
        ~Leeren() { Formular_Schluessel.clear(); }
    } leeren;
    Formular_Schluessel = Schluessel;
    return _Formular_Oeffnen(Klasse, false, Owner);
}
