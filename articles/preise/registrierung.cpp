// The sales price windows, made known to the main
// program's register (main menu "Verkauf": "Preise und Definitionen",
// "Kunden-Rabattgruppen"; the launcher's quantity dialog; the price choice
// of the document forms).
#include "articles/preise/fkundenrabattgruppen.h"
#include "articles/preise/fpreiseverkauf.h"
#include "articles/preise/preisdialoge.h"
#include "core/launcher/formularregister.h"

void Formulare_Preise_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFPreiseVerkauf>(QStringLiteral("TFPreiseVerkauf"));
    r.registrieren<TFKundenRabattgruppen>(QStringLiteral("TFKundenRabattgruppen"));
    r.registrieren<TFArtikelMenge>(QStringLiteral("TFArtikelMenge"));
    r.registrieren<TFPreise_Auswahl>(QStringLiteral("TFPreise_Auswahl"));
}
