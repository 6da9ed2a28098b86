// The mass-mail windows, made known to the main program's register (main
// menu "E-Mail-/Newsletter-Assistent", "Vorlagetexte", "Vorlageordner",
// "Kundenkontakte", "Lieferantenkontakte"; the customer selection's
// "Kontaktpool" names the pool dialog).
#include "communication/newsletter/fenster/femail_assistent.h"
#include "communication/newsletter/fenster/femailkonfigvorlagen.h"
#include "communication/newsletter/fenster/femailkontakte.h"
#include "communication/newsletter/fenster/femailpooldefinition.h"
#include "core/launcher/formularregister.h"

void Formulare_Newsletter_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFEmail_Assistent>(QStringLiteral("TFEmail_Assistent"));
    r.registrieren<TFEMailKonfigVorlagetexte>(QStringLiteral("TFEMailKonfigVorlagetexte"));
    r.registrieren<TFEMailKonfigVorlageordner>(QStringLiteral("TFEMailKonfigVorlageordner"));
    r.registrieren<TFEMailKontakteKunden>(QStringLiteral("TFEMailKontakteKunden"));
    r.registrieren<TFEMailKontakteLieferanten>(QStringLiteral("TFEMailKontakteLieferanten"));
    r.registrieren<TFEMailPoolDefinition>(QStringLiteral("TFEMailPoolDefinition"));
}
