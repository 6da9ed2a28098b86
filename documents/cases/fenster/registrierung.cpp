// The indexing dialog and the case windows, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "documents/cases/fenster/fdokindexierung.h"
#include "documents/cases/fenster/fvorgangedit.h"
#include "documents/cases/fenster/fvorgangstamm.h"
#include "documents/cases/fenster/fvorganguebernahme.h"

void Formulare_Vorgaenge_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDMS_DokIndexierung>(QStringLiteral("TFDMS_DokIndexierung"));
    r.registrieren<TFDMS_VorgangStamm>(QStringLiteral("TFDMS_VorgangStamm"));
    r.registrieren<TFDMS_Vorgang_Edit>(QStringLiteral("TFDMS_Vorgang_Edit"));
    r.registrieren<TFdms_Vorgang_Uebernahme>(QStringLiteral("TFdms_Vorgang_Uebernahme"));
}
