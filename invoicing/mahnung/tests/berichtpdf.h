#pragma once
// For the report tests of the dunning, payment-list and overview projects:
// renders one report of a project file to PDF (parameters and data
// connections handed over as the windows hand them) and gives its text.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QVariant>

#include "output/print/tests/pdfinhalt.h"
#include "platform/report/datatable.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"

namespace mv::testing {

inline QString berichtPdf(mv::db::Database* db, const QString& datei, const QString& bericht,
                          const QMap<QString, QVariant>& parameter,
                          const QMap<QString, mv::db::DataSet*>& verbindungen = {})
{
    mv::report::Project projekt;
    try {
        projekt.open(datei);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return QString();
    }
    projekt.setDatabase(db);
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        projekt.setParameter(it.key(), it.value());
    for (auto it = verbindungen.begin(); it != verbindungen.end(); ++it)
        projekt.setDataConnection(it.key(), {it.value(), {}, {}, {}});
    EXPECT_TRUE(projekt.selectReport(bericht)) << bericht.toStdString();
    mv::report::ReportSystem system;
    system.setDestination(mv::report::ReportSystem::Destination::File);
    system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
    const QString pdf = QDir(ownTestDir()).filePath(bericht + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    system.setOutputFile(pdf);
    try {
        EXPECT_GT(system.execute(projekt), 0) << bericht.toStdString();
    } catch (const std::exception& e) {
        ADD_FAILURE() << bericht.toStdString() << ": " << e.what();
    }
    return pdfText(pdf);
}

} // namespace mv::testing
