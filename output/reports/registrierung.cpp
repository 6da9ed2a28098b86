// The windows and the data modules of printing and report administration,
// made known to the main program's register (main menu "System" >
// "Reporte" and the form launcher).
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/reports/freportlayout.h"
#include "output/reports/freportliste.h"
#include "output/reports/freportobjekte.h"
#include "output/reports/freportobjekteliste.h"
#include "output/reports/reportdm.h"

void Formulare_Reporte_Registrieren(TFormularRegister& r)
{
    r.registrieren<TFReportliste>(QStringLiteral("TFReportliste"));
    r.registrieren<TFReportobjekte>(QStringLiteral("TFReportobjekte"));
    r.registrieren<TFReportLayout>(QStringLiteral("TFReportLayout"));
    r.registrieren<TFReportObjekteListe>(QStringLiteral("TFReportObjekteListe"));
    r.modulRegistrieren<T_dataReport>(QStringLiteral("T_dataReport"));
    r.modulRegistrieren<TReportDM>(QStringLiteral("TReportDM"));
}
