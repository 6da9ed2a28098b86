#pragma once
// The reports' side of IReportLayout: the report module T_dataReport.
#include "core/schnittstellen/reportlayout.h"

class TReportLayoutOrdner : public IReportLayout {
public:
    TErgebnis<> Briefkopf_Ordner_Pruefen(const QString& Reportordner) override;
};
