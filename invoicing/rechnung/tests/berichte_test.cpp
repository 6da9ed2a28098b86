// The invoice report project rendered to PDF on the demo firm: each of its
// reports shows its title, the invoice number, the net amount, the VAT of
// each rate and the gross total of demo invoice 36002.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "output/print/tests/pdfinhalt.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "schema/testing/testdatabase.h"

namespace {

// Renders reports of the project to PDF and checks the text extracted from them, so what is
// verified is wording, numbers and their order, not the look of the page. A test first shapes
// invoice rows with exec, then hands a report name and an invoice number to drucken, which prints
// from the fixture's database m_db and returns the text. The rows must be written before that
// call, because the text is a snapshot of that one print. Expected sums are worked out by hand
// from the inserted positions.
class Rechnungsberichte : public mv::testing::StammdatenTest {
protected:
    // Runs in the constructor because gtest builds the fixture before it calls SetUp, so the demo
    // data is already asked for when the base class sets up.
    Rechnungsberichte() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
    }

    // Returns the text of the printed PDF. Failures are recorded with ADD_FAILURE and EXPECT,
    // since gtest's fatal ASSERT macros need a function returning void. If the project can't be
    // opened the result is a null string, so a caller's contains checks for its expected words
    // fail as well.
    QString drucken(const QString& bericht, int rechNr)
    {
        // A new project for each call, so neither the chosen report nor the parameter carries over
        // from the print before.
        mv::report::Project projekt;
        try {
            projekt.open(QStringLiteral(MV_RECHNUNG_PROJECTS) + QStringLiteral("/Rechnung.rav"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return QString();
        }
        projekt.setDatabase(m_db.get());
        projekt.setParameter(QStringLiteral("RechnungsNr"), rechNr);
        EXPECT_TRUE(projekt.selectReport(bericht));
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        // The file is named after the report, so the reports of one loop don't overwrite each
        // other, while a second print of the same report uses the same path again.
        const QString pdf = QDir(mv::testing::ownTestDir()).filePath(bericht + QStringLiteral(".pdf"));
        // Without this, a print that fails could leave an earlier PDF of the same name in place,
        // and its text would be checked as if it were new. The last test prints RECHNUNG twice and
        // depends on it.
        QFile::remove(pdf);
        system.setOutputFile(pdf);
        try {
            EXPECT_GT(system.execute(projekt), 0);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return pdfText(pdf);
    }
};

TEST_F(Rechnungsberichte, EveryKindOfPrintShowsNumberAndSums)
{
    // a second rate on the demo invoice: 100 net at 19 % and 50 at 7 %
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, PREISMENGE, "
                        "RABATT, GPREIS, MWSTPROZ, MWST) values (36002, 2, 'A', 'LASCHE-60', 'Lasche', 1, 50, 1, 0, 50, 7, "
                        "3.5)"));
    // The head's sums are written to match the two positions: 100 + 50 = 150 net, 19 + 3.50 =
    // 22.50 VAT, 172.50 gross.
    exec(QStringLiteral("update RECHKOPF set NETTOSUMME = 150, MWST = 22.5, GESAMT = 172.5 where RECHNR = 36002"));
    // Titles are looked up case-sensitively and anywhere in the text, so "Rechnung" is not found
    // inside "Sammelrechnung", whose r is small.
    const struct {
        const char* bericht;
        const char* titel;
    } faelle[] = {{"RECHNUNG", "Rechnung"},
                  {"RECHNUNGKOPIE", "Rechnungskopie"},
                  {"GUTSCHRIFT", "Korrekturrechnung"},
                  {"GUTSCHRIFTKOPIE", "Korrekturrechnungskopie"},
                  {"RechnungProforma", "Proforma-Rechnung"},
                  {"SAMMELRECHNUNG", "Sammelrechnung"},
                  {"SAMMELRECHNUNGKOPIE", "Sammelrechnungskopie"},
                  {"SAMMELRECHNUNGPelvan", "Sammelrechnung"},
                  {"SAMMELRECHNUNGKOPIEPelvan", "Sammelrechnungskopie"}};
    for (const auto& f : faelle) {
        const QString text = drucken(QLatin1String(f.bericht), 36002);
        // 19,00 and 3,50 are the VAT of each rate on its own net amount: 19 % of 100 and 7 % of
        // 50. EXPECT keeps the loop going, so one run lists every missing text of every report.
        for (const QString& s : {QString::fromUtf8(f.titel), QStringLiteral("36002"), QStringLiteral("Alpha Maschinenbau GmbH"),
                                 QStringLiteral("WINKEL-40"), QStringLiteral("Nettobetrag"), QStringLiteral("150,00"),
                                 QStringLiteral("MwSt 19 %"), QStringLiteral("19,00"), QStringLiteral("MwSt 7 %"),
                                 QStringLiteral("3,50"), QStringLiteral("172,50")})
            EXPECT_TRUE(text.contains(s)) << f.bericht << ": " << s.toStdString() << "\n" << text.toStdString();
    }
    // The English reports translate the labels but are still expected to print amounts with a
    // decimal comma.
    const struct {
        const char* bericht;
        const char* titel;
    } englisch[] = {{"RECHNUNG_ENGLISCH", "Invoice"},
                    {"RECHNUNGKOPIE_ENGLISCH", "Invoice copy"},
                    {"GUTSCHRIFT_ENGLISCH", "Correction invoice"},
                    {"GUTSCHRIFTKOPIE_ENGLISCH", "Correction invoice copy"},
                    {"RechnungProforma_englisch", "Pro forma invoice"}};
    for (const auto& f : englisch) {
        const QString text = drucken(QLatin1String(f.bericht), 36002);
        for (const QString& s : {QString::fromUtf8(f.titel), QStringLiteral("36002"), QStringLiteral("WINKEL-40"),
                                 QStringLiteral("Net amount"), QStringLiteral("150,00"), QStringLiteral("VAT 19 %"),
                                 QStringLiteral("VAT 7 %"), QStringLiteral("3,50"), QStringLiteral("Total"),
                                 QStringLiteral("172,50")})
            EXPECT_TRUE(text.contains(s)) << f.bericht << ": " << s.toStdString() << "\n" << text.toStdString();
        // Guards against a German label left standing in a translated report.
        EXPECT_FALSE(text.contains(QStringLiteral("Nettobetrag"))) << f.bericht;
    }
}

TEST_F(Rechnungsberichte, ACollectiveInvoiceGroupsItsPositionsWithTheirSubtotals)
{
    // This position and the next share delivery note 9005 and order B-77, so they form one group:
    // 50 + 30 = 80.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, PREISMENGE, "
                        "RABATT, GPREIS, MWSTPROZ, MWST, LIEFERSCHEINNR, BESTELLNR) values (36002, 2, 'A', 'LASCHE-60', "
                        "'Lasche', 1, 50, 1, 0, 50, 19, 9.5, 9005, 'B-77')"));
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, EPREIS, PREISMENGE, "
                        "RABATT, GPREIS, MWSTPROZ, MWST, LIEFERSCHEINNR, BESTELLNR) values (36002, 3, 'A', 'BOLZEN-8', "
                        "'Bolzen', 1, 30, 1, 0, 30, 19, 5.7, 9005, 'B-77')"));
    // Puts the demo position into a group of its own, with a lower note and order number than the
    // other two, so its heading is expected first.
    exec(QStringLiteral("update RECHPOS set LIEFERSCHEINNR = 9004, BESTELLNR = 'B-12' where RECHNR = 36002 and RECHPOS = 1"));
    // The two reports head their groups differently, one by LIEFERSCHEINNR and the other by
    // BESTELLNR. The rows set both columns in step, so the same groups and subtotals hold for
    // both.
    const struct {
        const char* bericht;
        QStringList gruppen;
    } faelle[] = {{"SAMMELRECHNUNG", {"Lieferschein Nr. 9004", "Lieferschein Nr. 9005"}},
                  {"SAMMELRECHNUNGPelvan", {"Ihre Bestellung Nr. B-12", "Ihre Bestellung Nr. B-77"}}};
    for (const auto& f : faelle) {
        const QString text = drucken(QLatin1String(f.bericht), 36002);
        // each group with its own subtotal after its rows: 100 for the first, 80 for the second
        const int erste = text.indexOf(f.gruppen[0]);
        const int zweite = text.indexOf(f.gruppen[1]);
        // Fatal, because both offsets serve as search starts below, and indexOf takes a negative
        // start as counted from the end of the text.
        ASSERT_GE(erste, 0) << f.bericht << "\n" << text.toStdString();
        ASSERT_GT(zweite, erste) << f.bericht << "\n" << text.toStdString();
        // indexOf gives -1 for a missing text, which is never greater than the offset, so this one
        // comparison demands both presence and order.
        EXPECT_GT(text.indexOf(QStringLiteral("100,00"), erste), erste) << f.bericht;
        EXPECT_LT(text.indexOf(QStringLiteral("WINKEL-40"), erste), zweite) << f.bericht;
        EXPECT_GT(text.indexOf(QStringLiteral("BOLZEN-8"), zweite), zweite) << f.bericht;
        EXPECT_GT(text.indexOf(QStringLiteral("80,00"), zweite), zweite) << f.bericht << "\n" << text.toStdString();
    }
}

// A position with a discount: the printed line shows the unit in full, the
// discount in its own column and the discounted amount (50 × 3,80 less 5 %).
TEST_F(Rechnungsberichte, APositionShowsItsUnitAndDiscount)
{
    // 50 × 3.80 = 190, less 5 % = 180.50; 19 % VAT on that is 34.295, stored as 34.3.
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, ARTIKELBEZ, RMENGE, MEHNR, EPREIS, "
                        "PREISMENGE, RABATT, GPREIS, MWSTPROZ, MWST, LIEFERSCHEINNR) values (36002, 2, 'A', 'LASCHE-60', "
                        "'Lasche', 50, 1, 3.8, 1, 5, 180.5, 19, 34.3, 9004)"));
    const struct {
        const char* bericht;
        const char* rabatt;
    } faelle[] = {{"RECHNUNG", "Rabatt %"}, {"SAMMELRECHNUNG", "Rabatt %"}, {"RECHNUNG_ENGLISCH", "Disc. %"}};
    for (const auto& f : faelle) {
        // Adds the report name to each failure in this pass, which is why the checks below stream
        // only the text.
        SCOPED_TRACE(f.bericht);
        const QString text = drucken(QLatin1String(f.bericht), 36002);
        EXPECT_TRUE(text.contains(QLatin1String(f.rabatt))) << text.toStdString();
        // the unit in full; the discount a value of its own among the
        // position's (the text comes out column by column)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("50\\s+Stück\\s")))) << text.toStdString();
        const int position = text.indexOf(QStringLiteral("LASCHE-60"));
        // The alternation finds the start of the sums in German and English reports alike;
        // searching from the position skips anything printed before it.
        const int summen = text.indexOf(QRegularExpression(QStringLiteral("Nettobetrag|Net amount")), position);
        ASSERT_GT(position, 0);
        // Only the stretch from the article number to the sums is searched, so a lone 5 elsewhere
        // on the page can't satisfy the discount check.
        const QString zeile = text.mid(position, summen - position);
        // The 5 must stand between whitespace or at an edge of the stretch, so the 5 in "50" or
        // "180,50" doesn't count.
        EXPECT_TRUE(zeile.contains(QRegularExpression(QStringLiteral("(^|\\s)5(\\s|$)")))) << zeile.toStdString();
        EXPECT_TRUE(zeile.contains(QStringLiteral("180,50"))) << zeile.toStdString();
    }
}

// An invoice made from delivery notes names them and their delivery dates
// in its head, and every page carries the firm's VAT ID, tax number and
// bank details.
TEST_F(Rechnungsberichte, AnInvoiceNamesItsDeliveryNotesAndTheFirmsTaxAndBankData)
{
    exec(QStringLiteral("update LIEFKOPF set DRUCKDATUM = '2026-11-03' where LIEFSCHNR = 9004"));
    // This note has both dates and is expected to count with the dispatch date, the 21st, not the
    // 20th. Note 9004 is expected with the print date set above, which gives the range 03.11. to
    // 21.11.
    exec(QStringLiteral("insert into LIEFKOPF (LIEFSCHNR, KUNDENR, DRUCKDATUM, VERSANDDATUM) values (9010, '10001', "
                        "'2026-11-20', '2026-11-21')"));
    // LIEFSCH is not filled here, so the printed list of notes has to come from the positions. The
    // sums fit them: 100 + 50 = 150, 19 % of it 28.50, together 178.50.
    exec(QStringLiteral("insert into RECHKOPF (RECHNR, RECHGUTKZ, KUNDENNR, NAME, NETTOSUMME, MWST, GESAMT, STORNO) values "
                        "(36010, 'R', '10001', 'Alpha Maschinenbau GmbH', 150, 28.5, 178.5, 'N')"));
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, "
                        "MWSTPROZ, LIEFERSCHEINNR) values (36010, 1, 'A', 'WINKEL-40', 1, 100, 1, 100, 19, 9004)"));
    exec(QStringLiteral("insert into RECHPOS (RECHNR, RECHPOS, PREISART, ARTIKELNR, RMENGE, EPREIS, PREISMENGE, GPREIS, "
                        "MWSTPROZ, LIEFERSCHEINNR) values (36010, 2, 'A', 'LASCHE-60', 1, 50, 1, 50, 19, 9010)"));
    const struct {
        const char* bericht;
        const char* lieferdatum;
        const char* ustid;
    } faelle[] = {{"RECHNUNG", "Lieferdatum", "USt-IdNr. DE123456789"},
                  {"RECHNUNGKOPIE", "Lieferdatum", "USt-IdNr. DE123456789"},
                  {"GUTSCHRIFT", "Lieferdatum", "USt-IdNr. DE123456789"},
                  {"SAMMELRECHNUNG", "Lieferdatum", "USt-IdNr. DE123456789"},
                  {"RECHNUNG_ENGLISCH", "Delivery date", "VAT ID DE123456789"}};
    for (const auto& f : faelle) {
        const QString text = drucken(QLatin1String(f.bericht), 36010);
        // the notes of the positions, and from the first delivery to the last
        // (the dispatch date before the print date)
        for (const QString& s : {QStringLiteral("9004 9010"), QString::fromUtf8(f.lieferdatum),
                                 QStringLiteral("03.11.2026 - 21.11.2026"), QString::fromUtf8(f.ustid),
                                 QStringLiteral("Steuernummer 151/234/56789"),
                                 QStringLiteral("IBAN DE12 6305 0000 0001 2345 67"), QStringLiteral("BIC SOLADES1ULM")})
            EXPECT_TRUE(text.contains(s)) << f.bericht << ": " << s.toStdString() << "\n" << text.toStdString();
    }
    // one delivery: one date; a head's own note text stays
    exec(QStringLiteral("delete from RECHPOS where RECHNR = 36010 and RECHPOS = 2"));
    // With LIEFSCH filled, the head's text is expected in print as it stands, while the delivery
    // date still comes from note 9004.
    exec(QStringLiteral("update RECHKOPF set LIEFSCH = '9004 (Teil)' where RECHNR = 36010"));
    const QString eine = drucken(QStringLiteral("RECHNUNG"), 36010);
    EXPECT_TRUE(eine.contains(QStringLiteral("9004 (Teil)"))) << eine.toStdString();
    EXPECT_TRUE(eine.contains(QStringLiteral("03.11.2026"))) << eine.toStdString();
    // The check above would also pass on the start of a range; the missing dash is what proves a
    // single date.
    EXPECT_FALSE(eine.contains(QStringLiteral("03.11.2026 -"))) << eine.toStdString();
}

} // namespace
