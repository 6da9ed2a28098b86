/*
 * Passes the check of a letterhead folder on to the registered report module, and enters the one
 * object that does so as the IReportLayout service.
 */
#include "output/schnittstellen/reportlayout.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/print/datareport.h"

TErgebnis<> TReportLayoutOrdner::Briefkopf_Ordner_Pruefen(const QString& Reportordner)
{
    if (auto* report = qobject_cast<T_dataReport*>(Formularregister().modul(QStringLiteral("T_dataReport"))))
        return report->_Check_ReportLayout_Pfad(Reportordner);
    // Reached when no T_dataReport is registered.
    return {};
}

void Schnittstellen_Reportlayout_Registrieren(TFormularRegister&)
{
    static TReportLayoutOrdner layout;
    Schnittstellen().setzen<IReportLayout>(layout);
}
