#pragma once
// Fixture of the report administration tests: a test database with the
// program-wide data module and the report data module, the program's report
// projects as report folder, a user folder of the test's own, and the output
// settings dialog driven without a user.
#include <QRectF>
#include <QString>

#include "output/print/datareport.h"
#include "output/print/tests/pdfinhalt.h"
#include "output/testing/outputtest.h"

// where a word stands on a PDF page (points from the top left), from
// "pdftotext -bbox"; an empty rectangle when it is not there
QRectF pdfWortRahmen(const QString& pdf, int seite, const QString& wort);

class ReportTest : public OutputTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // a report object offered to everybody; its number
    int reportobjekt(const QString& report, const QString& datei, const QString& titel);
    // the customer columns the layout window lists (the customer master
    // completes KUNDEN with them)
    void kundenSpalten();
    // every run of the print dialog outputs its reports as files
    void dialogAlsDatei();

    std::unique_ptr<T_dataReport> m_report;
    QString m_ordner;
};
