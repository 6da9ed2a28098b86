#include "output/schnittstellen/reportlayout.h"

#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "output/print/datareport.h"

void TReportLayoutOrdner::Briefkopf_Ordner_Pruefen(const QString& Reportordner)
{
    if (auto* report = qobject_cast<T_dataReport*>(Formularregister().modul(QStringLiteral("T_dataReport"))))
        report->_Check_ReportLayout_Pfad(Reportordner);
}

void Schnittstellen_Reportlayout_Registrieren(TFormularRegister&)
{
    static TReportLayoutOrdner layout;
    Schnittstellen().setzen<IReportLayout>(layout);
}
