// The control station and its settings dialog, made known to the main
// program's register.
#include "core/launcher/formularregister.h"
#include "shopfloor/leitstand/fleitstand.h"
#include "shopfloor/leitstand/fleitstandfilterspeichern.h"

void Formulare_Leitstand_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFLeitstand>(QStringLiteral("TFLeitstand"));
    r.registrieren<TFLeitstandFilterSpeichern>(QStringLiteral("TFLeitstandFilterSpeichern"));
}
