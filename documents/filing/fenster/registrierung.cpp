// The filing windows, made known to the main program's register (the side
// pager embeds the filing window by name).
#include "core/launcher/formularregister.h"
#include "documents/filing/fenster/fdokuauswert.h"
#include "documents/filing/fenster/fdokudetail.h"
#include "documents/filing/fenster/fdokumentenarchiv.h"

void Formulare_Ablage_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFDokumentenArchiv>(QStringLiteral("TFDokumentenArchiv"));
    r.registrieren<TFDokuDetail>(QStringLiteral("TFDokuDetail"));
    r.registrieren<TFDokuAuswert>(QStringLiteral("TFDokuAuswert"));
}
