// The VDA and call-off data modules, made known to the main program's register.
#include "core/launcher/formularregister.h"
#include "interfaces/vda/daten/dmedivda.h"
#include "interfaces/vda/daten/vdalieferavis.h"
#include "interfaces/vda/daten/vdarechnung.h"

void Formulare_VDA_Daten_Registrieren(TFormularRegister& r)
{
    r.modulRegistrieren<TDM_EDI_VDA>(QStringLiteral("TDM_EDI_VDA"));
    r.modulRegistrieren<TDM_EDI_VDALieferavis>(QStringLiteral("TDM_EDI_VDALieferavis"));
    r.modulRegistrieren<TDM_EDI_VDARechnung>(QStringLiteral("TDM_EDI_VDARechnung"));
}
