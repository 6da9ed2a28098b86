// The location window and the selection dialogs of locations, types and
// categories and the multi-location conversion check, made known to the main program's register (stock menu
// "Lagerorte"; the launcher's pickers).
#include "core/launcher/formularregister.h"
#include "stock/lagerorte/fcheckumstellungmultilager.h"
#include "stock/lagerorte/flagerorte.h"
#include "stock/lagerorte/lagerortdialoge.h"

void Formulare_Lagerorte_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLagerOrte2>(QStringLiteral("TFLagerOrte2"));
    r.registrieren<TFCheckUmstellungMultilager>(QStringLiteral("TFCheckUmstellungMultilager"));
    r.registrieren<TfrmLagerTypAuswahl>(QStringLiteral("TfrmLagerTypAuswahl"));
    r.registrieren<TfrmLagerKategorieAuswahl>(QStringLiteral("TfrmLagerKategorieAuswahl"));
    r.registrieren<TfrmLagerortAuswahl>(QStringLiteral("TfrmLagerortAuswahl"));
}
