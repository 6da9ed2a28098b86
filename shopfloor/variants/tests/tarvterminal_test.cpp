// The Tarv terminal fed as a scanner types: prefixes, personnel, the kinds
// of the second input with their notices, and the bookings after the
// dialogs.
#include <gtest/gtest.h>

#include "shopfloor/variants/tarvterminal.h"
#include "shopfloor/variants/tests/tarvtest.h"

namespace {

// Drives a TTarvTerminal through scanned codes against a database filled by SetUp, and checks the
// answers and the rows that bookings leave behind. The terminal carries state between calls: a
// person is entered first, a scan then selects the operation or work centre, and the booking call
// works on that selection. Quantities per stock location are not passed to the booking but set
// beforehand on the service m_tarv, which the terminal uses. Tests that scan again call
// Personalpraefix_Erlauben before the next code.
class TarvTerminal : public mv::testing::TarvTest {
protected:
    void SetUp() override
    {
        // Has to run first: it creates m_tarv, whose pointer the terminal receives at the end of
        // this method.
        TarvTest::SetUp();
        person(1, "Huber");
        kostenstelle(300, 60, 0, "Biegen");
        kostenstelle(15, 60, 0, "Saegen");
        kostenstelle(90, 30, 0, "Reinigen");
        // KOSTART 1 is what lets the bare code 90 open the overhead entry; 15 does not get it and
        // is refused.
        exec(QStringLiteral("update KOSTENST set KOSTART = 1 where KOSTENSTNR = 90"));
        kostenstelle(40, 60, 0, "Laser");
        // Makes 40 the material-relevant centre: E501 and E40T12 lead to data entry, while the
        // same kinds of code on centre 300 lead to the time dialog or a refusal.
        exec(QStringLiteral("update KOSTENST set MATERIALBUCHUNG_ZWINGEND = 'J' where KOSTENSTNR = 40"));
        artikel("HALTER");
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT) values (17, 'Regal 17')"));
        // order 900/1: HALTER with operations 499 (first) and 500 (last)
        knoten(50, 0, "HALTER", "B", 1, 10);
        exec(QStringLiteral("update STUECKFERT set FERTIGUNGSMENGE = 10 where NUMMER = 50"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, FZEIT) values (499, 50, 1, 300, 50)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, FZEIT) values (500, 50, 2, 300, 100)"));
        exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, FZEIT) values (501, 50, 3, 40, 10)"));
        // Operation 501 sits at position 3, so 500 moves from 2 to 9 to remain the highest
        // position of part 50 and count as its last operation.
        exec(QStringLiteral("update KOSTRES set AGPOS = 9 where NUMMER = 500"));
        m_terminal = std::make_unique<TTarvTerminal>(m_tarv.get());
    }
    // the prefix as the scanner types it, then the rest of the barcode
    TTarvAntwort scannen(const QString& code)
    {
        // Only the first character is offered as a prefix. "E500" is split into prefix E and the
        // input "500", while "77" goes to Eingabe whole because Zeichen declines a digit. Later
        // letters, such as the T in "E40T12", stay in the input.
        QString rest = code;
        if (!rest.isEmpty() && m_terminal->Zeichen(rest.at(0)))
            rest = rest.mid(1);
        return m_terminal->Eingabe(rest);
    }
    std::unique_ptr<TTarvTerminal> m_terminal;
};

TEST_F(TarvTerminal, PersonnelNumbers)
{
    struct Fall {
        const char* eingabe;
        const char* hinweis;
    };
    // The cases are empty, not numeric, unknown and known. The known number comes last because the
    // name checked after the loop is the one it leaves in the terminal.
    for (const Fall& f : {Fall{"", "Personal-Nr.fehlt !"}, Fall{"x1", "Personal-Nr. ist falsch !"},
                          Fall{"77", "falsche Personal-Nr. !!"}, Fall{"1", ""}})
        EXPECT_EQ(m_terminal->Personal(QLatin1String(f.eingabe)).Text, QString::fromUtf8(f.hinweis)) << f.eingabe;
    EXPECT_EQ(m_terminal->PersName(), QStringLiteral("Huber"));
}

// "P" starts a personnel number until an order barcode began with "A",
// whose "P" separates order and position.
TEST_F(TarvTerminal, PrefixLetters)
{
    EXPECT_TRUE(m_terminal->Zeichen(QLatin1Char('p')));
    EXPECT_TRUE(m_terminal->Zeichen(QLatin1Char('e')));
    // The second letter replaces the first instead of being appended, and lower case is stored as
    // upper case.
    EXPECT_EQ(m_terminal->Praefix(), QStringLiteral("E"));
    EXPECT_FALSE(m_terminal->Zeichen(QLatin1Char('7')));
    EXPECT_TRUE(m_terminal->Zeichen(QLatin1Char('A')));
    EXPECT_FALSE(m_terminal->Zeichen(QLatin1Char('P')));
    // Lifts the lock that "A" put on "P", so the next scan can begin with a personnel number
    // again.
    m_terminal->Personalpraefix_Erlauben();
    EXPECT_TRUE(m_terminal->Zeichen(QLatin1Char('P')));
}

TEST_F(TarvTerminal, WhatTheSecondInputLeadsTo)
{
    // Must come before Personal: the terminal keeps the person once entered, and this same code
    // opens the time dialog further down.
    EXPECT_EQ(scannen(QStringLiteral("E500")).Text, QStringLiteral("Personalnummer fehlt!"));
    m_terminal->Personal(QStringLiteral("1"));
    struct Fall {
        const char* code;
        TTarvAntwort::Art aktion;
        const char* hinweis;
    };
    // A bare number is read as a work centre and E with a number as an operation. In the form with
    // T, the number before the T is the work centre: 90 fails as overhead, 300 as not
    // material-relevant, and 40 passes. R500 and R40T12 are refused although the same numbers pass
    // with E, so there the prefix decides.
    const Fall faelle[] = {
        {"R500", TTarvAntwort::Hinweis, "Auftrag kann nicht gebucht werden."},
        {"E999", TTarvAntwort::Hinweis,
         "Arbeitsgang oder Kostenstellennummer wurde nicht gefunden!\n\r Eventuell wurde die Disposition geändert."},
        {"Ex", TTarvAntwort::Hinweis, "Arbeitsgang ist falsch!"},
        {"E500", TTarvAntwort::Zeitdialog, ""},
        {"E501", TTarvAntwort::Datenerfassung, ""},
        {"A1234", TTarvAntwort::Hinweis, "Auftrag nicht gefunden !"},
        {"15", TTarvAntwort::Hinweis, "Auftragszeiten können nur über eine Gemeinkosten-Kostenstelle gebucht werden!"},
        {"77", TTarvAntwort::Hinweis, "Kostenstellennummer wurde nicht gefunden!"},
        {"90", TTarvAntwort::Gemeinkosten, ""},
        {"E90T12", TTarvAntwort::Hinweis,
         "Auftragszeiten können nicht über eine Gemeinkosten-Kostenstelle gebucht werden!"},
        {"E300T12", TTarvAntwort::Hinweis, "Topsaufträge können nur über materialrelevante Kostenstellen gebucht werden!"},
        {"E40T12", TTarvAntwort::Datenerfassung, ""},
        {"R40T12", TTarvAntwort::Hinweis, "Auftrag kann nicht gebucht werden."},
    };
    for (const Fall& f : faelle) {
        // One terminal serves all cases, so the lock left by "A1234" must not reach the codes
        // after it.
        m_terminal->Personalpraefix_Erlauben();
        const TTarvAntwort a = scannen(QString::fromUtf8(f.code));
        EXPECT_EQ(a.Aktion, f.aktion) << f.code;
        EXPECT_EQ(a.Text, QString::fromUtf8(f.hinweis)) << f.code;
    }
}

// a position blocked or cancelled (its kind) takes no time: the error box
TEST_F(TarvTerminal, ABlockedOrCancelledPositionIsRefused)
{
    m_terminal->Personal(QStringLiteral("1"));
    // Operation 500 belongs to order 900, position 1, so the TYP of this row decides whether its
    // scan is accepted.
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, ARTIKELNR) values (1, 900, 1, 'HALTER')"));
    // The empty kind comes last to show that the same terminal accepts the position again once the
    // block is gone.
    for (const char* typ : {"Sperre", "Storno", ""}) {
        SCOPED_TRACE(typ);
        exec(QStringLiteral("update AUFPOS set TYP = '%1'").arg(QLatin1String(typ)));
        m_terminal->Personalpraefix_Erlauben();
        const TTarvAntwort a = scannen(QStringLiteral("E500"));
        if (*typ) {
            EXPECT_TRUE(a.Fehlerbox);
            EXPECT_EQ(a.Aktion, TTarvAntwort::Hinweis);
            EXPECT_TRUE(a.Text.startsWith(QStringLiteral("Achtung !\r\nDer Auftrag ist gesperrt oder storniert !!!")));
        } else {
            EXPECT_EQ(a.Aktion, TTarvAntwort::Zeitdialog);
        }
    }
}

// The last operation of order 900/1 finished with 10 pieces at location 17:
// one time record, the part into stock there.
TEST_F(TarvTerminal, AFinishedLastOperationBooksTimeAndStock)
{
    m_terminal->Personal(QStringLiteral("1"));
    // Asserted rather than expected, because the checks and the booking below need the operation
    // this scan selects.
    ASSERT_EQ(scannen(QStringLiteral("E500")).Aktion, TTarvAntwort::Zeitdialog);
    const TTarvArbeitsgang& ag = m_terminal->Arbeitsgang();
    EXPECT_EQ(ag.AuftragNr, 900);
    EXPECT_EQ(ag.AufPos, 1);
    EXPECT_EQ(ag.TeileNr, QStringLiteral("HALTER"));
    EXPECT_TRUE(ag.LetzterAG);
    EXPECT_EQ(m_terminal->Auftragsdaten(), QStringLiteral("900/1 HALTER"));

    // Location 17 receives 10 pieces, matching the quantity in e; this must be set before the
    // booking reads it.
    m_tarv->FertigteilLagerorte = {{17, 10}};
    TTarvZeiteingabe e;
    e.Fertigungszeit = 100;
    e.Menge = 10;
    e.IstKostSt = 300;
    const TErgebnis<QString> r = m_terminal->Arbeitsgang_Buchen(e);
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(*r, QStringLiteral("Menge u. Zeit wurden verbucht."));
    // Joining the columns checks them in one comparison; the cast drops the decimals of MENGE so
    // that it reads 10.
    EXPECT_EQ(text(QStringLiteral("select ARTIKELNR || '/' || AUFTRNR || '/' || KOSTRESNR || '/' || cast(MENGE as "
                                  "integer) || '/' || ERLEDIGT from ZEIT")),
              QStringLiteral("HALTER/900/500/10/J"));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select sum(FBESTAND) from LAGERBESTAND_ORTE_CHARGEN('A', 'HALTER') where "
                                         "ILAGERORTNR = 17")),
                     10);

    // the first operation books its time only
    m_terminal->Personalpraefix_Erlauben();
    ASSERT_EQ(scannen(QStringLiteral("E499")).Aktion, TTarvAntwort::Zeitdialog);
    EXPECT_FALSE(m_terminal->Arbeitsgang().LetzterAG);
    ASSERT_TRUE(m_terminal->Arbeitsgang_Buchen(e));
    // The one movement is that of operation 500; a second would mean the first operation had also
    // moved stock.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 1);
}

// Negative stock the settings warn of: the booking answers the question
// with nothing booked (the window asks with no transaction open); booked
// again confirmed, time and stock go in once.
TEST_F(TarvTerminal, NegativeStockIsAnsweredBeforeAnythingIsBooked)
{
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    artikel("SCHRAUBE");
    m_terminal->Personal(QStringLiteral("1"));
    ASSERT_EQ(scannen(QStringLiteral("E500")).Aktion, TTarvAntwort::Zeitdialog);
    m_tarv->FertigteilLagerorte = {{17, 10}};
    // SCHRAUBE was created without stock, so taking 5 from location 17 would leave -5 and trigger
    // the question.
    m_tarv->UnterteilVerbrauch = {{0, QStringLiteral("SCHRAUBE"), QStringLiteral("A"), 17, QStringLiteral("Regal 17"), 5}};
    TTarvZeiteingabe e;
    e.Fertigungszeit = 100;
    e.Menge = 10;
    e.IstKostSt = 300;
    const TErgebnis<QString> frage = m_terminal->Arbeitsgang_Buchen(e);
    // A question is a result kind of its own, which the caller must tell apart from a success or a
    // failure.
    EXPECT_EQ(frage.art(), TErgebnisBasis::Rueckfrage) << frage.Meldung().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW")), 0);

    // Only the confirmation is added. The scan and both lists on the service are not repeated, so
    // they have to survive the unanswered question.
    const TErgebnis<QString> ja = m_terminal->Arbeitsgang_Buchen(e, true);
    ASSERT_TRUE(ja) << ja.Meldung().toStdString() << ja.Detail().toStdString();
    EXPECT_EQ(*ja, QStringLiteral("Menge u. Zeit wurden verbucht."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 1);
    // The inner ordering fixes the sequence of the list, so HALTER with +10 stands before SCHRAUBE
    // with -5.
    EXPECT_EQ(text(QStringLiteral("select list(TEILENR || ':' || cast(MENGE as integer), ' ') from (select * from "
                                  "LAGERBEW order by TEILENR)")),
              QStringLiteral("HALTER:10 SCHRAUBE:-5"));
    // The question travels in the result alone; no message box may appear during the booking.
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

TEST_F(TarvTerminal, OverheadMinutes)
{
    m_terminal->Personal(QStringLiteral("1"));
    ASSERT_EQ(scannen(QStringLiteral("90")).Aktion, TTarvAntwort::Gemeinkosten);
    EXPECT_EQ(m_terminal->Kostenstellenname(), QStringLiteral("Reinigen"));
    // Zero minutes and text that is no number are both refused.
    EXPECT_FALSE(m_terminal->Gemeinkosten_Buchen(QStringLiteral("0"), QString()));
    EXPECT_FALSE(m_terminal->Gemeinkosten_Buchen(QStringLiteral("zehn"), QString()));
    // The dot is a thousands separator: "1.200" means 1200 minutes. Read as a decimal point it
    // would give 1.2, and the cast below would show 1.
    ASSERT_TRUE(m_terminal->Gemeinkosten_Buchen(QStringLiteral("1.200"), QStringLiteral("Halle gefegt")));
    // Overhead has no planned operation, so the scanned centre 90 is expected as both KOSTENST and
    // SOLLKOSTNR.
    EXPECT_EQ(text(QStringLiteral("select cast(FERTIGZEIT as integer) || '/' || KOSTENST || '/' || SOLLKOSTNR || '/' || "
                                  "ZEITART || '/' || BEMERKUNG from ZEIT")),
              QStringLiteral("1200/90/90/4/Halle gefegt"));
}

} // namespace
