// The stock monitoring, made known to the main program's register (stock
// menu "Lager-Überwachung Test").
#include "core/launcher/formularregister.h"
#include "stock/ueberwachung/flagerueberwachung.h"

void Formulare_Lagerueberwachung_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLagerUeberwachung>(QStringLiteral("TFLagerUeberwachung"));
}
