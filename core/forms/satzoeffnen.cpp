/*
 * Hands the form launcher the record key, wrapped in the type it passes on.
 */
#include "core/forms/satzoeffnen.h"

#include "core/launcher/formularstarter.h"

mv::vcl::Form* _Satzfenster_Oeffnen(const QString& Klasse, const QString& Schluessel, QWidget* Owner)
{
    return _Formular_Oeffnen(Klasse, false, Owner, TFormularSchluessel(Schluessel));
}
