// Printing quotations and enquiry confirmations: the report projects render
// from the database, the printed stamp follows the report's tag, and the
// scan companion gets head and position index rows.
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>

#include <QDir>
#include <QFileInfo>

#include "output/print/tests/pdfinhalt.h"
#include "platform/report/project.h"
#include "platform/report/reportsystem.h"
#include "quotations/vorkalk/tests/fehlerfaelle.h"
#include "quotations/angebot/tests/angebottest.h"
#include "schema/testing/testdatabase.h"

namespace {

using mv::testing::AngebotTest;

// Quotation 4711 with three rows over two positions is the common stock of these tests. SetUp
// commits it, drucken turns one report into PDF text, and the tests add or change rows before they
// print.
class AngebotDruck : public AngebotTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the row helpers, the database and the
        // transaction used below are inherited from it.
        AngebotTest::SetUp();
        kopf(4711);
        // The tests look for these values again: the name and AB-12 in the printed text, and the
        // date in the scan index, where it reads 01.12.2026.
        exec(QStringLiteral("update ANGEBOTSTAMM set NAME = 'Muster GmbH', ANFRAGENR = 'AB-12', PROJEKTNR = 'PR-1', "
                            "ERSTELLUNGSDATUM = '2026-12-01' where ANGEBOTNR = 4711"));
        // Position 1 gets two rows of the same article, the second with 50 as its last argument,
        // and position 2 gets one. Anything counted per row therefore gives three, not two.
        zeile(4711, 1, QStringLiteral("A"), QStringLiteral("WELLE-20"));
        zeile(4711, 1, QStringLiteral("A"), QStringLiteral("WELLE-20"), 50);
        zeile(4711, 2, QStringLiteral("A"), QStringLiteral("FLANSCH-8"));
        // The report is handed the database and not this transaction, so the rows are committed
        // before a report looks for them.
        if (m_tr->active())
            m_tr->commit();
    }
    // renders one report of a project to a PDF and returns its text
    QString drucken(const QString& datei, const QString& bericht, const QString& parameter, int wert)
    {
        mv::report::Project projekt(datei);
        projekt.open();
        projekt.setDatabase(m_db.get());
        // The ASSERT macros need a function that returns void, so a missing report or file is only
        // recorded here and the run goes on to the text checks of the caller.
        EXPECT_TRUE(projekt.selectReport(bericht));
        projekt.setParameter(parameter, wert);
        // The file carries the name of the report, so the variants printed in one test do not
        // overwrite each other.
        const QString pdf = mv::testing::ownTestDir() + QLatin1Char('/') + bericht + QStringLiteral(".pdf");
        mv::report::ReportSystem system;
        system.setDestination(mv::report::ReportSystem::Destination::File);
        system.setFileFormat(mv::report::ReportSystem::FileFormat::Pdf);
        system.setOutputFile(pdf);
        system.execute(projekt);
        EXPECT_TRUE(QFileInfo::exists(pdf));
        return pdfText(pdf);
    }
};

TEST_F(AngebotDruck, ProjectsRenderNumberCustomerAndPositions)
{
    const QString angebote = QStringLiteral(MV_ANGEBOT_PROJECTS);
    for (const char* bericht : {"Angebot", "KostenvoranschlagAngebot"}) {
        SCOPED_TRACE(bericht);
        const QString text = drucken(angebote + QLatin1Char('/') + QLatin1String(bericht) + QStringLiteral(".rav"),
                                     QLatin1String(bericht), QStringLiteral("AngebotNr"), 4711);
        for (const char* teil : {"4711", "Muster GmbH", "WELLE-20", "FLANSCH-8", "AB-12"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    }
    // The report is asked for by NUMMER 7, while AB-12 is the KUNDANFRAGENR that has to appear on
    // paper.
    exec(QStringLiteral("insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR, NAME, KUNDANFRAGENR) values (7, '20001', "
                        "'Muster GmbH', 'AB-12')"));
    exec(QStringLiteral("insert into KUNDANFRAGEPOS (NUMMER, ANFRAGENR, ANFRAGEPOS, ARTIKELNR, MENGE) values (1, 7, 1, "
                        "'WELLE-20', 50)"));
    if (m_tr->active())
        m_tr->commit();
    const QString text = drucken(QStringLiteral(MV_ANFRAGE_PROJECTS) + QStringLiteral("/AnfrageBestaetigung.rav"),
                                 QStringLiteral("AnfrageBestaetigung"), QStringLiteral("AnfrageNr"), 7);
    // The list holds an umlaut, so the bytes are read as UTF-8; read as Latin-1, the heading would
    // never match.
    for (const char* teil : {"Anfragebestätigung", "Muster GmbH", "WELLE-20", "AB-12"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
}

TEST_F(AngebotDruck, VariantsOfTheQuotationShowWhatTheirNameSays)
{
    // Net 10 and tax 1.9 make 11.9 gross. Both rows of WELLE-20 are changed, which gives 23.8
    // together, and FLANSCH-8 keeps what it has.
    exec(QStringLiteral("update ANGEBOTPOS set SUMME = 10, MWST = 1.9, GESAMT = 11.9, ARTIKELBEZ_FREMDSPRACHE = 'Shaft' "
                        "where ANGEBOTNR = 4711 and ARTIKELNR = 'WELLE-20'"));
    // The expected gross total is summed from the table and written the German way, as 1234.5
    // becomes "1.234,50", so it compares with the printed text character by character.
    const QString brutto = QLocale(QLocale::German).toString(
        scalar(QStringLiteral("select sum(GESAMT) from ANGEBOTPOS where ANGEBOTNR = 4711")).toDouble(), 'f', 2);
    if (m_tr->active())
        m_tr->commit();
    // Each case names the texts that must be there and those that must not. AngebotOhneSumme, for
    // example, must lack both the total and the word KOPIE, while its copy must have KOPIE and
    // still lack the total.
    const struct {
        const char* bericht;
        QStringList enthalten;
        QStringList nicht;
    } faelle[] = {
        {"AngebotKopie", {QStringLiteral("KOPIE"), QStringLiteral("Angebotswert netto")}, {}},
        {"AngebotOhneSumme", {QStringLiteral("Angebot-Nr.")}, {QStringLiteral("Angebotswert"), QStringLiteral("KOPIE")}},
        {"AngebotOhneSummeKopie", {QStringLiteral("KOPIE")}, {QStringLiteral("Angebotswert")}},
        {"AngebotMitSumme", {QStringLiteral("Angebotswert netto"), QStringLiteral("Angebotswert brutto"),
                             brutto}, {}},
        {"AngebotEnglisch", {QStringLiteral("Quotation no."), QStringLiteral("Shaft"), QStringLiteral("Net total")},
         {QStringLiteral("Angebot-Nr.")}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.bericht);
        const QString text = drucken(QStringLiteral(MV_ANGEBOT_PROJECTS) + QLatin1Char('/') + QLatin1String(fall.bericht)
                                         + QStringLiteral(".rav"),
                                     QLatin1String(fall.bericht), QStringLiteral("AngebotNr"), 4711);
        for (const QString& teil : QStringList{QStringLiteral("4711"), QStringLiteral("Muster GmbH"),
                                               QStringLiteral("FLANSCH-8")} + fall.enthalten)
            EXPECT_TRUE(text.contains(teil)) << teil.toStdString() << "\n" << text.toStdString();
        for (const QString& teil : fall.nicht)
            EXPECT_FALSE(text.contains(teil)) << teil.toStdString();
    }
}

TEST_F(AngebotDruck, OnlyTheQuotationTagStampsThePrintDate)
{
    // A DRUCKDATUM that is still null comes back as an invalid date, which is how the test tells
    // "not stamped" from a stamp.
    auto gedruckt = [&] {
        return scalar(QStringLiteral("select DRUCKDATUM from ANGEBOTSTAMM where ANGEBOTNR = 4711")).toDate();
    };
    // Tag 5 goes first: it must succeed and leave the date empty. After tag 1 has set the date,
    // that could no longer be seen.
    ASSERT_TRUE(m_angebot->_Nach_Druck(4711, 5));
    EXPECT_FALSE(gedruckt().isValid());
    ASSERT_TRUE(m_angebot->_Nach_Druck(4711, 1));
    EXPECT_EQ(gedruckt(), QDate::currentDate());
}

TEST_F(AngebotDruck, ScanIndexHasTwoHeadRowsAndOneRowPerPosition)
{
    const QList<TScanIndexZeile> zeilen = m_angebot->_ScanIndex_Zeilen(4711).wertOder({});
    QString arten;
    for (const TScanIndexZeile& z : zeilen)
        arten += z.Art;
    // The kinds are strung together in list order: two head rows K, then a P for each of the three
    // rows, so position 1 counts twice.
    EXPECT_EQ(arten, QStringLiteral("KKPPP"));
    // The checks below reach up to index 4, so a shorter list has to end the test here.
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen.at(0).Paare.at(0), qMakePair(QStringLiteral("ANGEBOT_DATUM"), QStringLiteral("01.12.2026")));
    EXPECT_EQ(zeilen.at(1).Paare.at(1), qMakePair(QStringLiteral("KUNDE_NAME"), QStringLiteral("Muster GmbH")));
    // Two heads and the two rows of position 1 take the indexes 0 to 3, which leaves index 4 for
    // position 2.
    EXPECT_EQ(zeilen.at(4).Position, 2);
    EXPECT_FALSE(zeilen.at(4).NurLesen);
    // The fallback has one element on purpose: a failed call would give a list that is not empty,
    // so only a successful answer without rows passes.
    EXPECT_TRUE(m_angebot->_ScanIndex_Zeilen(1).wertOder({TScanIndexZeile()}).isEmpty());
}

// A failing database is answered with the text the quotation window shows:
// the printed stamp, the index rows and data, the linked order positions
// and their link, the reason for losing; the service itself shows nothing.
TEST_F(AngebotDruck, ADatabaseErrorIsAnsweredWithItsText)
{
    // Without these tables each call below runs into a database error, and no other preparation is
    // needed.
    for (const char* t : {"AUFPOS", "ANGEBOTPOS", "ANGEBOTSTAMM"})
        dropTableWithDependents(QLatin1String(t));
    QString felder, werte;
    int gruppe = 0;
    // A case is a name, the call and the text expected. TErgebnis<>(...) drops the value of a
    // typed result, so that all calls answer with the same type.
    mv::testing::fehlerfaelleErwarten({
        {"gedruckt", [this] { return m_angebot->_Nach_Druck(4711, 1); }, "Problem beim Vermerken des Druckdatums."},
        {"scan", [this] { return TErgebnis<>(m_angebot->_ScanIndex_Zeilen(4711)); },
         "Problem beim Ermitteln der Indexdaten des Angebots."},
        {"archiv", [&] { return TErgebnis<>(m_angebot->_DMS_Indexdaten(4711, QStringLiteral("PDF"), felder, werte, gruppe)); },
         "Problem beim Ermitteln der Indexdaten des Angebots."},
        {"auftraege", [this] { return TErgebnis<>(m_angebot->_AufPos_Zu_AngPos_Ermitteln(4711, 1)); },
         "Fehler beim Ermitteln der Auftragspositionen zur Angebotsposition.\r\n"},
        {"zuordnen", [this] { return m_angebot->_AufPos_Zuordnen(1, 1, 4711, 1); },
         "Problem beim Zuordnen der Auftragsposition."},
        {"absage", [this] { return m_angebot->_Absagegrund_Alle_Setzen(4711, 2); },
         "Problem beim Zuweisen des Absagegrundes."},
    });
    // The archive call fills its strings through references, and after the error they must still
    // be empty.
    EXPECT_TRUE(felder.isEmpty() && werte.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

} // namespace

#include "platform/db/query.h"
#include "quotations/angebot/aufgabenabfrage.h"

namespace {

TEST_F(AngebotDruck, TasksPanelShowsExactlyTheDocumentsOwnTasks)
{
    struct Aufgabe {
        int nummer, kz;
        const char* betreff;
        const char* empfaenger;
        const char* vertreter;
        const char* erledigt;
    };
    // Tasks 2 to 4 have texts that merely contain a 7, so a partial match would show up. Task 5
    // has the right text under another BETREFF_KZ. Tasks 6 and 7 belong to another recipient, and
    // only 6 names TESTER as deputy.
    const Aufgabe aufgaben[] = {
        {1, 11, "7", "TESTER", "", "N"},  {2, 11, "17", "TESTER", "", "N"}, {3, 11, "70", "TESTER", "", "N"},
        {4, 11, "777", "TESTER", "", "N"}, {5, 2, "7", "TESTER", "", "N"},  {6, 11, "7", "ANDERER", "TESTER", "J"},
        {7, 11, "7", "ANDERER", "", "N"},
    };
    // The marker %1 stands twice and the first arg fills both, so TERMIN rises with NUMMER and the
    // two orders agree.
    for (const Aufgabe& a : aufgaben)
        exec(QStringLiteral("insert into AUFGABEN (NUMMER, BETREFF_KZ, BETREFF_TEXT, EMPFAENGER, EMPFAENGERVERTRETER, "
                            "ERLEDIGT, TERMIN) values (%1, %2, '%3', '%4', '%5', '%6', current_timestamp + %1)")
                 .arg(a.nummer)
                 .arg(a.kz)
                 .arg(QLatin1String(a.betreff), QLatin1String(a.empfaenger), QLatin1String(a.vertreter),
                      QLatin1String(a.erledigt)));
    // The numbers are joined in the order the query returns them, so the comparison checks the
    // sorting along with the selection.
    auto nummern = [&](const TAufgabenAbfrage& a) {
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(m_tr.get());
        q.setSql(a.Sql);
        for (auto it = a.Werte.cbegin(); it != a.Werte.cend(); ++it)
            q.paramByName(it.key()).setValue(it.value());
        m_tr->ensureActive();
        q.open();
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.fieldByName(QStringLiteral("NUMMER")).asString();
        q.close();
        return n.join(QLatin1Char(','));
    };
    struct Fall {
        bool eigene;
        const char* status;
        const char* ergebnis;
    };
    // Without the own-tasks filter, document 7 has tasks 1, 6 and 7, split by ERLEDIGT into 1,7
    // and 6. With it, task 7 drops out, because TESTER is neither recipient nor deputy.
    const Fall faelle[] = {
        {false, "egal", "1,6,7"},
        {false, "unerledigt", "1,7"},
        {false, "erledigt", "6"},
        // the deputy sees the task as well
        {true, "egal", "1,6"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.status);
        EXPECT_EQ(nummern(_Aufgaben_Abfrage(11, 7, f.eigene, QStringLiteral("TESTER"), QLatin1String(f.status))),
                  QLatin1String(f.ergebnis));
    }
    // The same text 7 under BETREFF_KZ 2 finds task 5 alone, and an empty user is accepted when
    // own tasks are not asked for.
    EXPECT_EQ(nummern(_Aufgaben_Abfrage(2, 7, false, QString(), QStringLiteral("egal"))), QStringLiteral("5"));
}

} // namespace
