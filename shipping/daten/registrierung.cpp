// The delivery-note services, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "shipping/daten/barcodeimage.h"
#include "shipping/daten/datalieferscheinkunde.h"

void Formulare_Lieferscheindaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataLieferscheinKunde>(QStringLiteral("T_dataLieferscheinKunde"));
    r.modulRegistrieren<TDM_BarcodeImage>(QStringLiteral("TDM_BarcodeImage"));
}
