// The quotation window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "quotations/angebotform/fangebot.h"
#include "quotations/angebotform/fangebotartikeldlg.h"

void Formulare_Angebotsformular_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFAngebot>(QStringLiteral("TFAngebot"));
    r.registrieren<TFAngebot_ArtikelDlg>(QStringLiteral("TFAngebot_ArtikelDlg"));
}
