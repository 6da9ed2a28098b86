// The customer form with its tabs "Angebote", "Aufträge" and "Artikel", and the windows of sales agents and collective cost centres, made known to
// the main program's register (main menu "Kunden / Interessenten", "Vertreter", "Sammelkostenstellen").
#include "core/launcher/formularregister.h"
#include "partners/kunden/fkunden.h"
#include "partners/kunden/fkunden_artikel.h"
#include "partners/kunden/fkunden_auftraege.h"
#include "partners/kunden/fkundst_angebote.h"
#include "partners/kunden/fsammelkostenst.h"
#include "partners/kunden/fvertreter.h"

void Formulare_Kunden_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFKunden>(QStringLiteral("TFKunden"));
    r.registrieren<TFKunden_Auftraege>(QStringLiteral("TFKunden_Auftraege"));
    r.registrieren<TFKundSt_Angebote>(QStringLiteral("TFKundSt_Angebote"));
    r.registrieren<TFKunden_Artikel>(QStringLiteral("TFKunden_Artikel"));
    r.registrieren<TFVertreter>(QStringLiteral("TFVertreter"));
    r.registrieren<TFVertreterBearbeiten>(QStringLiteral("TFVertreterBearbeiten"));
    r.registrieren<TFSammelKostenSt>(QStringLiteral("TFSammelKostenSt"));
}
