// The archive window and the side pager, made known to the main program's
// register.
#include "core/launcher/formularregister.h"
#include "documents/archive/fenster/fdokuarchiv.h"
#include "documents/archive/fenster/seitenleiste.h"

void Formulare_Archivfenster_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDMS_DokuArchiv>(QStringLiteral("TFDMS_DokuArchiv"));
    r.registrieren<Tqv_ExtendedSideBar>(QStringLiteral("Tqv_ExtendedSideBar"));
}
