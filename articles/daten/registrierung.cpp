// The program-wide services of articles, bills of materials and materials
// and the material dialogs, made known to the main program's register.
#include "articles/daten/dataartikel.h"
#include "articles/daten/datahaupt.h"
#include "articles/daten/datamaterial.h"
#include "articles/daten/materialdialoge.h"
#include "core/launcher/formularregister.h"

void Formulare_Artikeldaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataHaupt>(QStringLiteral("T_dataHaupt"));
    r.modulRegistrieren<T_dataArtikel>(QStringLiteral("T_dataArtikel"));
    r.modulRegistrieren<T_dataMaterial>(QStringLiteral("T_dataMaterial"));
    r.registrieren<TFMaterialRest>(QStringLiteral("TFMaterialRest"));
    r.registrieren<TMaterialnummerNeu>(QStringLiteral("TMaterialnummerNeu"));
}
