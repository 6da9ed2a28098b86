// The mass-mail windows, made known to the main program's register (the
// customer selection's "Kontaktpool" names the pool dialog; main menu
// "Vorlagetexte" and "Vorlageordner").
#include "communication/newsletter/fenster/femailkonfigvorlagen.h"
#include "communication/newsletter/fenster/femailpooldefinition.h"
#include "core/launcher/formularregister.h"

void Formulare_Newsletter_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFEMailKonfigVorlagetexte>(QStringLiteral("TFEMailKonfigVorlagetexte"));
    r.registrieren<TFEMailKonfigVorlageordner>(QStringLiteral("TFEMailKonfigVorlageordner"));
    r.registrieren<TFEMailPoolDefinition>(QStringLiteral("TFEMailPoolDefinition"));
}
