// The windows and the data module of the basic data, made known to the main
// program's register (main menu "Stammdaten" and the form launcher's group
// pickers and tariff numbers).
#include "admin/basisdaten/databasisdaten.h"
#include "admin/basisdaten/fartikelart.h"
#include "admin/basisdaten/fartikelgruppen.h"
#include "admin/basisdaten/fgruppenauswahl.h"
#include "admin/basisdaten/fkalkulation.h"
#include "admin/basisdaten/fkostenstgruppen.h"
#include "admin/basisdaten/fland.h"
#include "admin/basisdaten/fmaterialgruppe.h"
#include "admin/basisdaten/fpackstueck.h"
#include "admin/basisdaten/fpersonalgruppen.h"
#include "admin/basisdaten/fspedition.h"
#include "admin/basisdaten/fsprache.h"
#include "admin/basisdaten/fstammeinheiten.h"
#include "admin/basisdaten/fstammgruppen.h"
#include "admin/basisdaten/fzolltarif.h"
#include "core/launcher/formularregister.h"

// Ties 25 window classes and one data module to the text names under which the register knows
// them. The class is a template argument, so its full declaration must be included above, while
// the name is a plain string that the compiler does not compare with the class. The function keeps
// no state and only calls the register it is given, so it has to run before one of these names is
// looked up there.
void Formulare_Basisdaten_Registrieren(TFormularRegister& r)
{
    // Name and class are spelled alike in these calls. When a class is renamed, the string needs a
    // decision of its own, because code that asks by the old text would still compile.
    r.registrieren<TFMengEinh>(QStringLiteral("TFMengEinh"));
    r.registrieren<TFMengEinh_KundLief>(QStringLiteral("TFMengEinh_KundLief"));
    r.registrieren<TFPreisEinh>(QStringLiteral("TFPreisEinh"));
    r.registrieren<TFWaehrung>(QStringLiteral("TFWaehrung"));
    r.registrieren<TFUmsatzst>(QStringLiteral("TFUmsatzst"));
    r.registrieren<TFKundenGruppe>(QStringLiteral("TFKundenGruppe"));
    r.registrieren<TFWerkstoffgruppe>(QStringLiteral("TFWerkstoffgruppe"));
    r.registrieren<TFAbsageGrund>(QStringLiteral("TFAbsageGrund"));
    r.registrieren<TFSonderzeichen>(QStringLiteral("TFSonderzeichen"));
    r.registrieren<TFAbteil>(QStringLiteral("TFAbteil"));
    r.registrieren<TFFunktion>(QStringLiteral("TFFunktion"));
    r.registrieren<TFSprache>(QStringLiteral("TFSprache"));
    r.registrieren<TFLand>(QStringLiteral("TFLand"));
    r.registrieren<TFZolltarifnummern>(QStringLiteral("TFZolltarifnummern"));
    r.registrieren<TFKalkulationswerte>(QStringLiteral("TFKalkulationswerte"));
    r.registrieren<TFArtikelArt>(QStringLiteral("TFArtikelArt"));
    r.registrieren<TFSpedition>(QStringLiteral("TFSpedition"));
    r.registrieren<TFPackstueckArten>(QStringLiteral("TFPackstueckArten"));
    r.registrieren<TFArtikelGruppen>(QStringLiteral("TFArtikelGruppen"));
    r.registrieren<TFMaterialgruppe>(QStringLiteral("TFMaterialgruppe"));
    r.registrieren<TFKostenstellengruppen>(QStringLiteral("TFKostenstellengruppen"));
    r.registrieren<TFBezugsQuellen>(QStringLiteral("TFBezugsQuellen"));
    // The pickers are entered under names of their own, beside the editors of the same groups such
    // as TFArtikelGruppen, so both can be requested separately.
    r.registrieren<TFArtikelgruppenAuswahl>(QStringLiteral("TFArtikelgruppenAuswahl"));
    r.registrieren<TFMaterialgruppenAuswahl>(QStringLiteral("TFMaterialgruppenAuswahl"));
    r.registrieren<TFKostenstellengruppenAuswahl>(QStringLiteral("TFKostenstellengruppenAuswahl"));
    // The data module goes through modulRegistrieren, apart from the windows.
    r.modulRegistrieren<T_dataBasisdaten>(QStringLiteral("T_dataBasisdaten"));
}
