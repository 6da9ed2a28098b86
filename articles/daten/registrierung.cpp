// The program-wide services of articles, bills of materials, materials and
// prices, made known to the main program's register.
#include "articles/daten/dataartikel.h"
#include "articles/daten/datahaupt.h"
#include "articles/daten/datamaterial.h"
#include "articles/daten/datapreise.h"
#include "core/launcher/formularregister.h"

void Formulare_Artikeldaten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<T_dataHaupt>(QStringLiteral("T_dataHaupt"));
    r.modulRegistrieren<T_dataArtikel>(QStringLiteral("T_dataArtikel"));
    r.modulRegistrieren<T_dataMaterial>(QStringLiteral("T_dataMaterial"));
    r.modulRegistrieren<T_dataPreise>(QStringLiteral("T_dataPreise"));
}
