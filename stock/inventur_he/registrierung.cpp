// The semi-finished stocktaking window, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "stock/inventur_he/finventurhe.h"
#include "stock/inventur_he/finventurhekopf.h"
#include "stock/inventur_he/finventurhelisteappend.h"
#include "stock/inventur_he/finventurheuebernahme.h"
#include "stock/inventur_he/finventurlistehe.h"

// Enters five windows into the register r, each under a string equal to its class name. The class
// itself goes in as the template argument, so its header has to be included here, and renaming a
// class touches both spots.
void Formulare_Inventur_HE_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFInventur_HE>(QStringLiteral("TFInventur_HE"));
    r.registrieren<TFInventur_HE_Kopf>(QStringLiteral("TFInventur_HE_Kopf"));
    r.registrieren<TFInventurListe_HE>(QStringLiteral("TFInventurListe_HE"));
    r.registrieren<TFInventur_HE_Liste_Append>(QStringLiteral("TFInventur_HE_Liste_Append"));
    r.registrieren<TFInventur_HE_Uebernahme_Stamm>(QStringLiteral("TFInventur_HE_Uebernahme_Stamm"));
}
