// The report projects of dunning, payment list and invoice overview
// rendered to PDF on the demo firm: each shows its title and the numbers
// and amounts of the rows its window hands over.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "invoicing/daten/mahnwesen.h"
#include "invoicing/mahnung/tests/berichtpdf.h"
#include "invoicing/rechuebersicht/rechnungsuebersicht.h"
#include "invoicing/zahlungsliste/zahlungsliste.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/memorydataset.h"

namespace {

// Two paths carry rows into a report, and both are checked through the text of the finished PDF.
// For dunning and the payment list the service first writes its rows under a user number, and the
// report finds them through the parameter TmpUserNr, so both numbers must agree. The invoice
// overview instead turns its rows into a data set in memory, which the report takes by the name of
// a data connection. The expected numbers and amounts come from the demo firm's data.
class Berichte : public mv::testing::StammdatenTest {
protected:
    Berichte() { withDemoData(); }
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Grace days and interest rate are fixed here, so that the levels and amounts expected
        // below rest on known settings.
        m_dg->KARENZTAGEMAHNUNG1 = 7;
        m_dg->KARENZTAGEMAHNUNG2 = 14;
        m_dg->KARENZTAGEMAHNUNG3 = 21;
        m_dg->VERZUGSZINSEN = 9;
        m_dg->DEFWAEHRUNGNR = 1;
    }
    // The folder and the report name give the project's path: "mahnung" and "Mahnung" lead to
    // mahnung/projects/Mahnung.rav under the source directory. The same name then selects the
    // report within that project, so file and report must be named alike.
    QString pdf(const char* ordner, const QString& bericht, const QMap<QString, QVariant>& parameter,
                const QMap<QString, mv::db::DataSet*>& verbindungen = {})
    {
        const QString datei = QStringLiteral(MV_INVOICING_QUELLE) + QLatin1Char('/') + QLatin1String(ordner)
                              + QStringLiteral("/projects/") + bericht + QStringLiteral(".rav");
        return mv::testing::berichtPdf(m_db.get(), datei, bericht, parameter, verbindungen);
    }
    // Expectations instead of assertions: one missing part does not hide the next, and each
    // failure prints the whole text of the PDF.
    static void enthaelt(const QString& text, const QStringList& teile, const char* bericht)
    {
        for (const QString& t : teile)
            EXPECT_TRUE(text.contains(t)) << bericht << ": " << t.toStdString() << "\n" << text.toStdString();
    }
};

TEST_F(Berichte, DunningLettersAndOverdueList)
{
    TMahnwesen mahn;
    TMahnFilter f;
    f.Stichtag = QDate::currentDate();
    f.Sortierung = TMahnSortierung::Rechnungsnummer;
    // A failed search becomes an empty list here, which the size check on the next line then
    // reports.
    const QList<TMahnZeile> zeilen = mahn.Suchen(f).wertOder({});
    ASSERT_GE(zeilen.size(), 3);
    // The rows must be written before the report is rendered, and under the 7 that p passes on as
    // TmpUserNr.
    ASSERT_TRUE(mahn.Mahnungen_Schreiben(zeilen, 7, QDate::currentDate()));
    // The two sums are handed over as finished text. Finding "Summe offen: 1.344,50" in the
    // overdue list therefore proves that the parameter arrives, not that the rows add up to it.
    const QMap<QString, QVariant> p{{QStringLiteral("TmpUserNr"), 7},
                                    {QStringLiteral("SummeOffen"), QStringLiteral("1.344,50")},
                                    {QStringLiteral("SummeVerzZinsen"), QStringLiteral("12,34")}};
    enthaelt(pdf("mahnung", QStringLiteral("Mahnung"), p),
             {QStringLiteral("1. Mahnung"), QStringLiteral("2. Mahnung"), QStringLiteral("3. Mahnung"),
              QStringLiteral("36101"), QStringLiteral("36102"), QStringLiteral("36103"), QStringLiteral("476,00"),
              QStringLiteral("690,00"), QStringLiteral("Beta Anlagentechnik KG"), QStringLiteral("Offener Betrag")},
             "Mahnung");
    ASSERT_TRUE(mahn.Verzugsliste_Schreiben(zeilen, 7, QDate::currentDate()));
    enthaelt(pdf("mahnung", QStringLiteral("Verzugsliste"), p),
             {QStringLiteral("Verzugsliste"), QStringLiteral("36101"), QStringLiteral("36103"), QStringLiteral("690,00"),
              QStringLiteral("Summe offen: 1.344,50"), QStringLiteral("Summe Verzugszinsen: 12,34")},
             "Verzugsliste");
}

TEST_F(Berichte, PaymentListAndClaims)
{
    TZahlungsliste liste;
    TZahlFilter f;
    f.Aktiv = true;
    f.Sortierung = TZahlSortierung::Kundennummer;
    const QList<TZahlZeile> zeilen = liste.Laden(f).wertOder({});
    ASSERT_GE(zeilen.size(), 3);
    const QMap<QString, QVariant> p{{QStringLiteral("TmpUserNr"), 7}};
    // The same rows serve three reports. Each needs its own writing step just before it, because
    // the kind of print is an argument of that step.
    ASSERT_TRUE(liste.ZahlungTmp_Schreiben(zeilen, TZahlDruck::Liste, 7));
    enthaelt(pdf("zahlungsliste", QStringLiteral("Zahlungsliste"), p),
             {QStringLiteral("Zahlungsliste"), QStringLiteral("36002"), QStringLiteral("36102"), QStringLiteral("116,62"),
              QStringLiteral("500,00"), QStringLiteral("3,75")},
             "Zahlungsliste");
    ASSERT_TRUE(liste.ZahlungTmp_Schreiben(zeilen, TZahlDruck::Verzugszinsen, 7));
    enthaelt(pdf("zahlungsliste", QStringLiteral("Nachberechnung"), p),
             {QStringLiteral("Verzugszinsen-Nachberechnung"), QStringLiteral("36102"), QStringLiteral("3,75"),
              QStringLiteral("Gamma")},
             "Nachberechnung");
    ASSERT_TRUE(liste.ZahlungTmp_Schreiben(zeilen, TZahlDruck::Skonto, 7));
    enthaelt(pdf("zahlungsliste", QStringLiteral("SkontoNachforderung"), p),
             {QStringLiteral("Skonto-Nachforderung"), QStringLiteral("36105"), QStringLiteral("4,76"),
              QStringLiteral("Beta Anlagentechnik KG")},
             "SkontoNachforderung");
}

TEST_F(Berichte, InvoiceOverviewAndSums)
{
    TRechnungsuebersicht ue;
    QStringList beschreibung;
    TOffRechFilter f;
    f.BestellNr = QStringLiteral("G-");
    // The search also describes its filter in words: the "G-" set above comes back as
    // "Bestellnummer G-%" and is printed as the filter text.
    const QList<TOffRechZeile> zeilen = ue.Suchen(f, &beschreibung).wertOder({});
    ASSERT_EQ(zeilen.size(), 1);
    // The map handed to pdf() holds the bare pointer, so this owner has to live until the report
    // is rendered.
    auto daten = TRechnungsuebersicht::Druckdaten(zeilen);
    enthaelt(pdf("rechuebersicht", QStringLiteral("OffeneRechnungen"),
                 {{QStringLiteral("Filtertext"), beschreibung.join(QStringLiteral("\r\n"))}},
                 {{QStringLiteral("RvRechnungen"), daten.get()}}),
             {QStringLiteral("Rechnungsübersicht"), QStringLiteral("Bestellnummer G-%"), QStringLiteral("36102"),
              QStringLiteral("1.190,00"), QStringLiteral("690,00")},
             "OffeneRechnungen");
    const QList<TKundenSumme> summen = ue.Kundensummen(QString(), QDate(), QDate()).wertOder({});
    ASSERT_FALSE(summen.isEmpty());
    auto sd = TRechnungsuebersicht::Druckdaten(summen);
    enthaelt(pdf("rechuebersicht", QStringLiteral("Summen"), {}, {{QStringLiteral("RvSummen"), sd.get()}}),
             {QStringLiteral("Summe (nicht erledigt)"), QStringLiteral("10003"), QStringLiteral("690,00")}, "Summen");
}

} // namespace
