// The purchase evaluations, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "purchasing/statistik/fauswertunglieferungenmaterial.h"
#include "purchasing/statistik/flieferantenstatistik.h"

void Formulare_Statistik_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLieferantenStatistik>(QStringLiteral("TFLieferantenStatistik"));
    r.registrieren<TFAuswertungLieferungenMaterial>(QStringLiteral("TFAuswertungLieferungenMaterial"));
}
