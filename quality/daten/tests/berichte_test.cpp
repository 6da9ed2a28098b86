// Every report project of the quality area rendered for the demo firm into
// a PDF that shows the record it was given.
#include <gtest/gtest.h>

#include <QDir>

#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/memorydataset.h"
#include "platform/db/transaction.h"
#include "platform/report/datatable.h"
#include "platform/report/project.h"
#include "platform/report/writers.h"
#include "quality/daten/reklauswertung.h"

namespace {

// Renders six report projects from one set of records and looks for known texts in the PDFs. The
// demo data is requested in the constructor, which runs before the fixture's set-up. The test adds
// a complaint, its costs and a print run, builds the evaluation's dataset through Liste and
// Datenmenge, then drives each project through the same steps: open, select the report, set its
// inputs, render, read the PDF back.
class QualitaetsBerichte : public mv::testing::StammdatenTest {
protected:
    QualitaetsBerichte() { withDemoData(); }
};

TEST_F(QualitaetsBerichte, EveryProjectRendersTheDemoData)
{
    // a complaint order position about the angle of order 26003
    exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP, NAME) values (26900, '10003', "
                        "'Reklamationsauftrag', 'Gamma Fahrzeugteile AG')"));
    // Position 26900/1 carries the costs and 26003/1 is the one complained about; Liste joins
    // through the latter, so order 26003 and its customer must come from the demo data.
    exec(QStringLiteral("insert into REKLAMATION (NUMMER, AUFTRAGNR, POS, DATUM, ORIGINALAUFTRAGNR, ORIGINALPOS, GRUND, "
                        "PROBLEM, URSACHE) values (77, 26900, 1, current_date, 26003, 1, 1, 'Schenkel zu lang', "
                        "'Anschlag verstellt')"));
    // The material value alone makes this complaint's costs, 12.5, as no recorded times are added
    // for the order.
    exec(QStringLiteral("insert into MATVERBR (AUFTRAGNR, POS, WERT) values (26900, 1, 12.5)"));
    // the production papers' print run: the angle's position and its protocol
    exec(QStringLiteral("insert into TEMP_DRUCK (NUMMER, DRUCKID, DATENSATZNR) values (900001, 4711, 4)"));
    exec(QStringLiteral("insert into TEMP_DRUCK (NUMMER, DRUCKID, PRUEFPROTOKOLLNUMMER, ARTIKELNUMMER, REPORT) values "
                        "(900002, 4711, 1, 'WINKEL-40', 'Standard')"));

    mv::db::MemoryDataSet liste;
    // The empty filter sets no date and no customer, so every complaint with an original order and
    // customer comes in.
    reklauswertung::Datenmenge(reklauswertung::Liste({}), liste);
    // with the demo's complaint
    ASSERT_EQ(liste.recordCount(), 2);

    struct Fall {
        const char* projekt;
        const char* report;
        const char* parameter;
        QVariant wert;
        QStringList erwartet;
    };
    // Each key leads to a record: 77 is the complaint and 4711 the print run inserted above, 1 a
    // demo record. ReklaAuswert gets its total as finished text instead.
    const Fall faelle[] = {
        {"AchtDReport", "AchtDReport", "SatzNummer", 1, {"K-2026-001", "Fehlerursache", "Anschlag der Abkantpresse"}},
        {"Erstmusterpruefbericht_E", "Erstmusterpruefbericht_E", "Nummer_EMPB_Kopf", 1, {"WINKEL-40", "40,1", "n.i.O."}},
        {"ReklaStellungnahme", "ReklaStellungnahme", "Nummer", 77, {"Nr.: G-2211 vom", "Schenkel zu lang", "Maßabweichung"}},
        {"ReklaAuswert", "ReklaAuswert", "Summe", QStringLiteral("12,50"), {"26900", "Maßabweichung", "12,50"}},
        {"Prüfprotokolle", "Standard", "iDRUCKID", 4711, {"Sichtprüfung", "Kanten gratfrei", "WINKEL-40"}},
        {"Zertifikate", "Werkszeugnis", "iDRUCKID", 4711, {"Werkszeugnis", "WINKEL-40", "26003"}},
    };
    const QString ziel = mv::testing::ownTestDir();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.projekt);
        mv::report::Project p(QStringLiteral(MV_QUALITAET_PROJECTS) + QLatin1Char('/') + QString::fromUtf8(f.projekt)
                              + QStringLiteral(".rav"));
        // A failed ASSERT ends the whole test, so later projects are not tried; a missing text
        // below only marks a failure and goes on.
        ASSERT_NO_THROW(p.open());
        ASSERT_TRUE(p.selectReport(QLatin1String(f.report)));
        p.setDatabase(m_db.get());
        p.setParameter(QLatin1String(f.parameter), f.wert);
        // Set for every project alike. The connection holds a pointer to liste, which therefore
        // has to outlive the loop.
        p.setDataConnection(QStringLiteral("RvQueryReklAuswert"), mv::report::DataConnection{&liste, {}, {}, {}});
        // Named after the report, not the project, so report names in the table must differ or one
        // PDF replaces another.
        const QString pdf = ziel + QLatin1Char('/') + QLatin1String(f.report) + QStringLiteral(".pdf");
        ASSERT_NO_THROW(mv::report::writePdf(p.render(), pdf));
        const QString text = pdfText(pdf);
        for (const QString& s : f.erwartet)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}

} // namespace
