#pragma once
// IReportLayout: the letterhead layouts of the reports, which the main
// window points at the report folder; owned by the output's reports.
#include <QString>

#include "core/data/ergebnis.h"

class IReportLayout {
public:
    static constexpr const char* Name = "IReportLayout";
    virtual ~IReportLayout() = default;

    // The letterhead pictures of the layouts pointed at the report folder
    // given, where they lie; nothing while the reports' module is not made.
    // Fehler when the layouts cannot be updated (the caller shows it).
    virtual TErgebnis<> Briefkopf_Ordner_Pruefen(const QString& Reportordner) = 0;
};
