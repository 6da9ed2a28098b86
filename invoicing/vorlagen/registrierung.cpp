// The template-invoice window and its e-mail data dialog, made known to the
// main program's register (sales menu "Rechnungen aus Vorlagen").
#include "core/launcher/formularregister.h"
#include "invoicing/vorlagen/fvorlagenrechnungen.h"

void Formulare_Vorlagen_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFVorlagenRechnungen>(QStringLiteral("TFVorlagenRechnungen"));
    r.registrieren<TFVorlagenRechnungen_EMailDaten>(QStringLiteral("TFVorlagenRechnungen_EMailDaten"));
}
