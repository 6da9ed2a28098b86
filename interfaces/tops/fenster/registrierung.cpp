// The nesting job windows, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/tops/fenster/ftopsauftrag.h"
#include "interfaces/tops/fenster/ffertmatlist.h"
#include "interfaces/tops/fenster/fhtmlviewer.h"
#include "interfaces/tops/fenster/ftopsexport.h"
#include "interfaces/tops/fenster/ftopsliste.h"
#include "interfaces/tops/fenster/fverteilung.h"

// Ties each window's class to the name under which the register creates it, so a caller needs just
// a string such as TFFertMatList and no header of the window. The same strings are used again to
// look up instances and to remove an entry.
void Formulare_Tops_Fenster_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFTopsAuftrag>(QStringLiteral("TFTopsAuftrag"));
    r.registrieren<TFTopsAuftrag_Verteilung>(QStringLiteral("TFTopsAuftrag_Verteilung"));
    r.registrieren<TFTopsAuftrag_Liste>(QStringLiteral("TFTopsAuftrag_Liste"));
    r.registrieren<TfHTML_Viewer>(QStringLiteral("TfHTML_Viewer"));
    r.registrieren<TFTops_Export>(QStringLiteral("TFTops_Export"));
    r.registrieren<TFFertMatList>(QStringLiteral("TFFertMatList"));
}
