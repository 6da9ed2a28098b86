// The shipping report projects rendered to PDF on the demo firm: a printed
// note of order 26003, the demo pallet bookings and a pallet note; each
// PDF shows its title and the rows it should.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"
#include "shipping/daten/datalieferscheinkunde.h"

namespace {

// Fixture on the demo data. A test writes its rows with exec() or the delivery-note service,
// renders a report project with drucken() and looks for expected strings in the PDF's text with
// enthaelt().
class Versandberichte : public mv::testing::StammdatenTest {
protected:
    Versandberichte() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
    }

    // renders the report of the project with the parameters; its PDF text
    QString drucken(const QString& bericht, const QVariantMap& parameter)
    {
        // A new project for each call, so parameters of one report can't reach the next. The file
        // name without .rav is also the name of the report selected in it, so both have to match.
        mv::report::Project projekt;
        projekt.open(QStringLiteral(MV_LIEFERSCHEIN_PROJECTS) + QLatin1Char('/') + bericht + QStringLiteral(".rav"));
        projekt.setDatabase(m_db.get());
        for (auto it = parameter.cbegin(); it != parameter.cend(); ++it)
            projekt.setParameter(it.key(), it.value());
        EXPECT_TRUE(projekt.selectReport(bericht));
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        const QString pdf = QDir(mv::testing::ownTestDir()).filePath(bericht + QStringLiteral(".pdf"));
        // A PDF left from an earlier run would otherwise be read back if this run wrote none.
        QFile::remove(pdf);
        system.setOutputFile(pdf);
        // EXPECT, not ASSERT, because the ASSERT macros return without a value and can't be used
        // in a function with a result.
        EXPECT_GT(system.execute(projekt), 0);
        return pdfText(pdf);
    }
    static void enthaelt(const QString& text, const QStringList& teile)
    {
        // Checks each part by itself and prints the full PDF text on a miss, so order and position
        // on the page don't matter.
        for (const QString& t : teile)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    }
};

TEST_F(Versandberichte, PalletReportsShowBookingsBalancesAndThePalletNote)
{
    enthaelt(drucken(QStringLiteral("Palettenbuchungen"), {{QStringLiteral("PalEmpfaenger"), QStringLiteral("Alle")}}),
             {QStringLiteral("Palettenbuchungen"), QStringLiteral("Europalette"), QStringLiteral("Gitterbox"),
              QStringLiteral("Schnell Logistik GmbH"), QStringLiteral("9004"), QStringLiteral("-6")});
    // the agent: 6 given, 4 back
    enthaelt(drucken(QStringLiteral("Palettenauswertung"), {}),
             {QStringLiteral("Palettenauswertung"), QStringLiteral("Schnell Logistik GmbH"), QStringLiteral("-2")});

    // Pallet note 31 with one position of order 26003. MENGE 300 differs from GESMENGE 500, so the
    // 300 looked for below comes from MENGE.
    exec(QStringLiteral("insert into PALETTENSCHEIN (NUMMER, KUNDENNUMMER, PALETTENNR, NAME, PLZ_ORT, DATUM) values "
                        "(31, 10003, 2, 'Gamma Fahrzeugteile AG', 'D 85049 Ingolstadt', current_timestamp)"));
    exec(QStringLiteral("insert into PALETTENSCHEIN_POS (NUMMER, PALETTENSCHEINNUMMER, AUFTRAGNUMMER, AUFTRAGPOS, ARTIKELNR, "
                        "MENGE, GESMENGE) values (1, 31, 26003, 1, 'WINKEL-40', 300, 500)"));
    enthaelt(drucken(QStringLiteral("Versandlagerschein"), {{QStringLiteral("PalettenNr"), 31}}),
             {QStringLiteral("Palette 31"), QStringLiteral("Gitterbox"), QStringLiteral("Gamma Fahrzeugteile AG"),
              QStringLiteral("WINKEL-40"), QStringLiteral("300")});
}

TEST_F(Versandberichte, PunctualityReportsOfAPrintedNote)
{
    T_dataLieferscheinKunde ls;
    const int nr = ls._Neuer_Lieferschein().wertOder(-1);
    // Both positions have to be on the note, since the figures below count on two.
    ASSERT_EQ(ls._Auftrag_Uebernehmen(nr, 26003).Anzahl, 2);
    // printed three weeks after the customer's date of position 1
    exec(QStringLiteral("update AUFPOS set TERMIN = current_date - 21 where AUFTRAGNR = 26003 and AUFPOS = 1"));
    ASSERT_TRUE(ls._Ausgabe_Vermerken(nr, 1, QDateTime::currentDateTime()).wertOder(false));
    // One day on either side, so a print just before or after midnight still falls into the range.
    const QVariantMap zeitraum{{QStringLiteral("DatumVon"), QDate::currentDate().addDays(-1)},
                               {QStringLiteral("DatumBis"), QDate::currentDate().addDays(1)}};
    // 21 is the delay in days: TERMIN of position 1 lies 21 days before today's print.
    enthaelt(drucken(QStringLiteral("LiefAuswertEinzeln"), zeitraum),
             {QStringLiteral("Auswertung Lieferungen"), QStringLiteral("WINKEL-40"), QStringLiteral("LASCHE-60"),
              QString::number(nr), QStringLiteral("21")});
    // 10,50 is the 21 days of position 1 spread over the note's two positions: 21 / 2.
    enthaelt(drucken(QStringLiteral("LiefAuswertKunden"), zeitraum),
             {QStringLiteral("je Kunde"), QStringLiteral("GAMMA"), QStringLiteral("10,50")});
    enthaelt(drucken(QStringLiteral("LiefAuswertArtikel"), zeitraum),
             {QStringLiteral("je Artikel"), QStringLiteral("WINKEL-40"), QStringLiteral("LASCHE-60")});
}

} // namespace
