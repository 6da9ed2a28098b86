// The state of order positions and what hangs on them: delivered, numbers,
// disposition, reservations, requisitions, complaints, serial numbers of
// call-offs, the date-change log, production remarks and marking done.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "articles/daten/dataartikel.h"
#include "core/data/aenderungen.h"
#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "orders/daten/tests/auftragtest.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/memorydataset.h"

namespace {

// Fixture for the position tests, built on one small order. Order 900 has position 1 with an
// article line (NUMMER 1, article A-1, quantity 5) and a text line (NUMMER 2), and position 2 with
// a text line alone (NUMMER 3). Many expectations below rest on these numbers and on position 2
// having no article line, so a change here reaches far.
class AuftragPosition : public mv::testing::AuftragTest {
protected:
    // The base class goes first because the header and lines are written into what it sets up. The
    // login name is fixed because later tests find it again in the change log's GEAENDERT_VON, in
    // BENUTZER of the chart rows and in the name of the disposition log file.
    void SetUp() override
    {
        AuftragTest::SetUp();
        Anmeldename = QStringLiteral("TESTER");
        kopf(900, QStringLiteral("Auftrag"));
        zeile(1, 900, 1, QStringLiteral("A"), QStringLiteral("A-1"), 5);
        zeile(2, 900, 1, QStringLiteral("T"));
        zeile(3, 900, 2, QStringLiteral("T"));
    }
};

// Runs one article line through the values of LIEFERKZ. The case "X" shows that the answer is not
// a comparison with 'J': a mark other than 'N' counts as delivered, while NULL counts as not
// delivered.
TEST_F(AuftragPosition, Delivered)
{
    struct Fall {
        const char* lieferkz;  // null: NULL
        bool geliefert;
    };
    const Fall faelle[] = {{"N", false}, {"J", true}, {"X", true}, {nullptr, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lieferkz ? f.lieferkz : "null");
        // The value is put in quotes here and null is passed bare, since a quoted 'null' would be
        // a text and not the SQL NULL this case is about.
        exec(QStringLiteral("update AUFPOS set LIEFERKZ = %1 where NUMMER = 1")
                 .arg(f.lieferkz ? QStringLiteral("'%1'").arg(QLatin1String(f.lieferkz)) : QStringLiteral("null")));
        EXPECT_EQ(antwort(m_auftrag->_Auftrag_Aufpos_Ist_Geliefert(900, 1)), f.geliefert);
    }
    // a position of text lines only has no article line: not delivered
    EXPECT_FALSE(antwort(m_auftrag->_Auftrag_Aufpos_Ist_Geliefert(900, 2)));
    EXPECT_TRUE(berichte().isEmpty());
}

// Walks through the small lookups on one growing set of rows, so the order of the steps matters:
// each expectation holds for the rows written up to that point.
TEST_F(AuftragPosition, NumbersLinksAndCounts)
{
    EXPECT_EQ(antwort(m_auftrag->_Auftrag_Pos_Get_Nummer(900, 1)), 1);
    // Position 2 exists but has no article line, so the number asked for is 0 and not the 3 of its
    // text line.
    EXPECT_EQ(antwort(m_auftrag->_Auftrag_Pos_Get_Nummer(900, 2)), 0);
    // The two answers come from different places: the customer's order number from the header in
    // AUFSTAMM, the position number from the article line in AUFPOS.
    exec(QStringLiteral("update AUFSTAMM set BESTELLNR = 'PO-9' where AUFTRAGNR = 900"));
    exec(QStringLiteral("update AUFPOS set BESTPOS = 30 where NUMMER = 1"));
    QString best, bestPos;
    EXPECT_TRUE(antwort(m_auftrag->_Get_BestellNummer_BestellPos(900, 1, best, bestPos)));
    EXPECT_EQ(best, QStringLiteral("PO-9"));
    EXPECT_EQ(bestPos, QStringLiteral("30"));
    // The header still carries PO-9, yet position 2 answers false because it has no article line
    // to go with it.
    EXPECT_FALSE(antwort(m_auftrag->_Get_BestellNummer_BestellPos(900, 2, best, bestPos)));

    EXPECT_TRUE(m_auftrag->_AufPos_Vorhanden(900, 2));
    EXPECT_FALSE(m_auftrag->_AufPos_Vorhanden(900, 3));

    EXPECT_FALSE(antwort(m_auftrag->_Aufpos_Dispo_Begonnen(900, 1)));
    EXPECT_FALSE(m_auftrag->_Auftrag_Hat_Stueckfert(900));
    // A single parts row flips both answers, the one for the position and the one for the whole
    // order. Order number 0 must still answer false afterwards.
    exec(QStringLiteral("insert into STUECKFERT (AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR) values (900, 1, 0, 'A-1')"));
    EXPECT_TRUE(antwort(m_auftrag->_Aufpos_Dispo_Begonnen(900, 1)));
    EXPECT_FALSE(antwort(m_auftrag->_Aufpos_Dispo_Begonnen(0, 1)));
    EXPECT_TRUE(m_auftrag->_Auftrag_Hat_Stueckfert(900));

    exec(QStringLiteral("insert into LIEFPOS (NUMMER, AUFTRAGNR, POS, LMENGE) values (1, 900, 1, 2)"));
    exec(QStringLiteral("insert into LIEFPOS (NUMMER, AUFTRAGNR, POS, LMENGE) values (2, 900, 1, 1.5)"));
    // Partial deliveries are added up: 2 + 1.5 = 3.5. A position without delivery rows gives 0 and
    // not an error.
    EXPECT_DOUBLE_EQ(m_auftrag->_AufPos_Get_Liefermenge(900, 1), 3.5);
    EXPECT_DOUBLE_EQ(m_auftrag->_AufPos_Get_Liefermenge(900, 2), 0);

    // the first order of an article counts the line just written
    EXPECT_TRUE(antwort(m_auftrag->_AufPos_Ist_Erstauftrag(QStringLiteral("A-1"))));
    // This second article line for A-1 ends the state of a first order. With one line, the one
    // just written, the answer was still true.
    zeile(4, 900, 3, QStringLiteral("A"), QStringLiteral("A-1"));
    EXPECT_FALSE(antwort(m_auftrag->_AufPos_Ist_Erstauftrag(QStringLiteral("A-1"))));

    EXPECT_EQ(antwort(m_auftrag->_AUFTR_GET_KUNDSUCHNAME(900)), QStringLiteral("MUSTER"));
    EXPECT_EQ(antwort(m_auftrag->_AUFTR_POS_GET_ARTIKELNR(900, 1)), QStringLiteral("A-1"));
    // The two lines of position 1 get different dates so that the answers below show which line
    // was read.
    exec(QStringLiteral("update AUFPOS set TERMIN = '2025-07-01' where NUMMER = 1"));
    exec(QStringLiteral("update AUFPOS set TERMIN = '2025-07-09' where NUMMER = 2"));
    // The last argument picks the line by its NUMMER: 0 gives the date of the article line (1
    // July), 2 gives that of the text line with NUMMER 2 (9 July).
    EXPECT_EQ(antwort(m_auftrag->_Auftrag_Pos_Get_Termin(900, 1, 0)), QDate(2025, 7, 1));
    EXPECT_EQ(antwort(m_auftrag->_Auftrag_Pos_Get_Termin(900, 1, 2)), QDate(2025, 7, 9));
    EXPECT_TRUE(berichte().isEmpty());
}

// Follows reservations and then requisitions through creating, finding and removing them, with the
// failures in between. The steps share the table LAGERRES, so rows made for a side case are
// deleted again before the later counts.
TEST_F(AuftragPosition, ReservationsAndRequisitions)
{
    // 5 in stock, 4 on an open purchase order
    exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, LAGERORTNR, CHARGENNUMMER, "
                        "BESTAND_LAGERORT, LETZTER_BUCHUNGSSATZ) values (1, 'A', 'A-1', current_timestamp, 5, 1, 0, 5, "
                        "'J')"));
    exec(QStringLiteral("insert into BESTKOPF (BESTNR, BELEGART, MKKZ) values (1, 'B', 'N')"));
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, LMENGE, LIEFERKZ) "
                        "values (1, 1, 1, 'A', 'A-1', 4, 0, 'N')"));
    EXPECT_FALSE(m_auftrag->_AufPos_Hat_Reservierung(900, 1));
    // The article number is passed with blanks around it and must be stored trimmed: the query
    // below looks for 'A-1' and expects this row as its first entry.
    EXPECT_TRUE(m_auftrag->_AufPos_ReservierungErzeugen(900, 1, QStringLiteral("K"), QStringLiteral(" A-1 "), 3,
                                                        QDate(2025, 8, 1)));
    // Same position and article but another kind, F. At this moment 3 pieces are already reserved
    // by the K row, so its figures read 5/3/4 where the first one has 5/0/4.
    EXPECT_TRUE(m_auftrag->_AufPos_ReservierungErzeugen(900, 1, QStringLiteral("F"), QStringLiteral("A-1"), 3, QDate()));
    // each with the stock figures of its moment: stock, reserved before it, ordered
    EXPECT_EQ(scalar(QStringLiteral("select list(OBERAUFART || ':' || cast(LAGERBESTAND as integer) || '/' || "
                                    "cast(RESERVIERUNGGESAMT as integer) || '/' || cast(BESTELLT_GESAMT as integer), ' ') "
                                    "from (select * from LAGERRES where TEILENR = 'A-1' order by NUMMER)"))
                  .toString(),
              QStringLiteral("K:5/0/4 F:5/3/4"));
    // with the article service: the article's minimum stock and what is in
    // production, else both left empty
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERRES where MINDESTBESTAND is null and IN_FERTIGUNG is "
                                    "null"))
                  .toInt(),
              2);
    {
        // The minimum stock of 7 is what the reservation below must pick up. No production order
        // exists for the article, hence 0 in production.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, MINBESTAND) values ('A-1', 'Welle', 7)"));
        // The service is not handed to the order service; that it exists is enough for the two
        // extra figures to be filled. It lives until the end of this block.
        T_dataArtikel artikel;
        EXPECT_TRUE(m_auftrag->_AufPos_ReservierungErzeugen(900, 2, QStringLiteral("K"), QStringLiteral("A-1"), 1,
                                                            QDate()));
        EXPECT_EQ(scalar(QStringLiteral("select cast(MINDESTBESTAND as integer) || '/' || cast(IN_FERTIGUNG as "
                                        "integer) from LAGERRES where OBERAUFPOS = 2"))
                      .toString(),
                  QStringLiteral("7/0"));
        // Clears position 2 again, so that a count of 0 after the failing call proves that nothing
        // was stored, and the later count for A-1 comes back to the first two reservations.
        exec(QStringLiteral("delete from LAGERRES where OBERAUFPOS = 2"));
        // a minimum stock that cannot be read stores no reservation with 0
        dropDependents(QStringLiteral("ART_GET_MINBESTAND"));
        // Its dependents were dropped just before, because Firebird refuses to drop a procedure
        // that other objects still use.
        exec(QStringLiteral("drop procedure ART_GET_MINBESTAND"));
        // The same call as the one that succeeded above. Storing 0 would pass off an unread
        // minimum stock as a real one, so the whole reservation is refused.
        const TErgebnis<> r = m_auftrag->_AufPos_ReservierungErzeugen(900, 2, QStringLiteral("K"),
                                                                      QStringLiteral("A-1"), 1, QDate());
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFPOS = 2")), 0);
        EXPECT_TRUE(r.Meldung().startsWith(
            QStringLiteral("Fehler beim Erzeugen der Reservierung für\r\nAuftrag 900, Position 2 (Artikelnummer 'A-1').")))
            << r.Meldung().toStdString();
        EXPECT_TRUE(berichte().isEmpty());
    }
    // no article: nothing
    EXPECT_TRUE(m_auftrag->_AufPos_ReservierungErzeugen(900, 1, QStringLiteral("K"), QStringLiteral("  "), 3, QDate()));
    // Blank article numbers succeed without writing a row, so the count stays at 2. Both rows
    // carry today's date in DATUM, although the first was created with 1 August 2025 and the
    // second with no date.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where TEILENR = 'A-1' and DATUM = current_date")), 2);
    EXPECT_TRUE(m_auftrag->_AufPos_Hat_Reservierung(900, 1));

    // Deletion goes by order, position and kind. The F row of the same position survives it, and
    // the next check answers false all the same: a reservation of kind F does not count as one of
    // the order position.
    EXPECT_TRUE(m_auftrag->_Reservierungen_Loeschen(900, 1, QStringLiteral("K")));
    EXPECT_FALSE(m_auftrag->_AufPos_Hat_Reservierung(900, 1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFART = 'F'")), 1);

    // The position is named here on the UNTERAUF side, as the one that fulfils the requirement of
    // order 77. The second row belongs to position 2 and must be left alone by the reset.
    exec(QStringLiteral("insert into ANFORDERUNG (OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, ERLEDIGT) values "
                        "(77, 1, 900, 1, 'J')"));
    exec(QStringLiteral("insert into ANFORDERUNG (OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, ERLEDIGT) values "
                        "(77, 2, 900, 2, 'J')"));
    EXPECT_TRUE(m_auftrag->_AufPos_Hat_Anforderungen(900, 1));
    // Resetting does not delete. The row of position 1 is detached with UNTERAUFNR -1 and opened
    // again with ERLEDIGT 'N', so both requisitions are still counted at the end.
    EXPECT_TRUE(m_auftrag->_AufPos_AnforderungenZuruecksetzen(900, 1));
    EXPECT_FALSE(m_auftrag->_AufPos_Hat_Anforderungen(900, 1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where UNTERAUFNR = -1 and ERLEDIGT = 'N'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 2);

    // a failing reservation is reported with the order, position and article
    // (the stock figures, read from the same table, fail first: their message goes with it)
    dropTableWithDependents(QStringLiteral("LAGERRES"));
    // With the table gone the failure starts before the insert, while the reserved stock is being
    // read. The message still leads with order, position and article.
    const TErgebnis<> r =
        m_auftrag->_AufPos_ReservierungErzeugen(900, 1, QStringLiteral("K"), QStringLiteral("A-1"), 3, QDate());
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(
        QStringLiteral("Fehler beim Erzeugen der Reservierung für\r\nAuftrag 900, Position 1 (Artikelnummer 'A-1').")));
    // Message and detail are joined because the test does not fix which of the two carries the
    // text of the inner failure.
    const QString text = r.Meldung() + QLatin1Char('\n') + r.Detail();
    EXPECT_TRUE(text.contains(QStringLiteral("Problem beim Ermitteln von reservierten Bestand für Artikel/Teil: A-1")))
        << text.toStdString();
}

// the production order of a position: the one whose position names it, else
// the one its requisition was taken over into; the latest of several
TEST_F(AuftragPosition, ProductionOrderOfThePosition)
{
    // Writes one production order position. The three references come as SQL text, so a case can
    // pass null; the kind of order therefore has to bring its own quotes.
    const auto fertigung = [this](int nummer, int auftrag, const QString& oberNr, const QString& oberPos,
                                  const QString& oberArt) {
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, OBERAUFTRAGNR, OBERAUFTRAGPOS, "
                            "OBERAUFTRAGART) values (%1, %2, 1, 'A-1', %3, %4, %5)")
                 .arg(nummer)
                 .arg(auftrag)
                 .arg(oberNr, oberPos, oberArt));
    };
    // Neither a production order nor a requisition refers to the position yet, and the answer for
    // that is 0.
    EXPECT_EQ(m_auftrag->_AufPos_Get_FertAuftrag(900, 1), 0);
    // a requisition of the position taken over into production order 40
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, UNTERAUFNR, UNTERAUFPOS) "
                        "values (1, 900, 1, 'K', 40, 1)"));
    // Found through the requisition: its OBERAUF columns name position 900/1 with kind K, and
    // UNTERAUFNR holds the production order, 40.
    EXPECT_EQ(m_auftrag->_AufPos_Get_FertAuftrag(900, 1), 40);
    // production orders naming the position win; the latest of them
    fertigung(1, 41, QStringLiteral("900"), QStringLiteral("1"), QStringLiteral("'K'"));
    fertigung(2, 43, QStringLiteral("900"), QStringLiteral("1"), QStringLiteral("'K'"));
    // not this position: another position, another kind of order
    fertigung(3, 44, QStringLiteral("900"), QStringLiteral("2"), QStringLiteral("'K'"));
    // Higher number than 43 and the right position, but kind F. If the kind were not checked, the
    // answer for position 1 would be 45 and not 43.
    fertigung(4, 45, QStringLiteral("900"), QStringLiteral("1"), QStringLiteral("'F'"));
    // A production order without any reference to a customer order must not match, though it has
    // the highest number here.
    fertigung(5, 46, QStringLiteral("null"), QStringLiteral("null"), QStringLiteral("null"));
    // Candidates for position 1 are 41 and 43, and the higher one wins; the requisition's 40 no
    // longer counts. Order 44 belongs to position 2, as the next line shows, and an unknown order
    // gives 0.
    EXPECT_EQ(m_auftrag->_AufPos_Get_FertAuftrag(900, 1), 43);
    EXPECT_EQ(m_auftrag->_AufPos_Get_FertAuftrag(900, 2), 44);
    EXPECT_EQ(m_auftrag->_AufPos_Get_FertAuftrag(901, 1), 0);
}

// Two separate questions: whether a complaint exists for a position, and whether a customer is
// charged for complaints. The second depends on a mark in the customer's record and not on the
// complaint rows.
TEST_F(AuftragPosition, Complaints)
{
    EXPECT_FALSE(antwort(m_auftrag->_Reklamation_Vorhanden(900, 1)));
    // The complaint is order 950; the position complained about is in the ORIGINAL columns. The
    // lookup goes by those, so 900/1 is found and 900/2 is not.
    exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS) values (950, 1, 900, 1)"));
    EXPECT_TRUE(antwort(m_auftrag->_Reklamation_Vorhanden(900, 1)));
    EXPECT_FALSE(antwort(m_auftrag->_Reklamation_Vorhanden(900, 2)));
    EXPECT_FALSE(antwort(m_auftrag->_Reklamation_Berechnen(QStringLiteral("20001"))));
    exec(QStringLiteral("update KUNDEN set REKLAMATION_BERECHNEN = 'J' where KUNDENNR = '20001'"));
    EXPECT_TRUE(antwort(m_auftrag->_Reklamation_Berechnen(QStringLiteral("20001"))));
}

// Removes the complaint row of a position and resets the mark on its quotation position, as one
// step that happens whole or not at all. Listeners hear of the quotation after success and not
// after a failure.
TEST_F(AuftragPosition, ReferencesOfADeletedPositionGoInOneTransaction)
{
    // Puts both sides into one text, the number of complaint rows and the quotation's mark, so
    // "1/J" is the untouched state and "0/N" the finished one.
    const auto stand = [&] {
        return scalar(QStringLiteral("select (select count(*) from REKLAMATION) || '/' || (select list(AUFTRAGERHALTEN) "
                                     "from ANGEBOTPOS) from RDB$DATABASE"))
            .toString();
    };
    exec(QStringLiteral("insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (31, '20001')"));
    exec(QStringLiteral("insert into ANGEBOTPOS (ANGEBOTNR, POS, PREISART, AUFTRAGERHALTEN) values (31, 4, 'A', 'J')"));
    // Here position 900/1 is itself the complaint and refers back to order 800, the other way
    // round from the test above.
    exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS) values (900, 1, 800, 1)"));
    QObject fenster;
    QStringList gehoert;
    // Records each announced change of a quotation as number and position, standing in for an open
    // window that would refresh itself.
    aenderung::abonnieren<aenderung::Angebot>(&fenster, [&](const aenderung::Angebot& a, const TAenderung&) {
        gehoert << QStringLiteral("%1/%2").arg(a.AngebotNr).arg(a.AngebotPos);
    });
    // neither marked: nothing changes
    ASSERT_TRUE(m_auftrag->_AufPos_Verweise_Loesen(900, 1, false, 0, 0).ok());
    EXPECT_EQ(stand(), QStringLiteral("1/J"));
    // the quotation position refused by the database: the complaint row stays as well
    exec(QStringLiteral("create exception TEST_NEIN_31 'nein'"));
    // Refuses the update of the quotation position inside the database. The deleted complaint row
    // can then reappear only by rolling back the shared transaction.
    exec(QStringLiteral("create trigger TEST_ANGEBOT_31 for ANGEBOTPOS before update as begin exception TEST_NEIN_31; end"));
    const TErgebnis<> r = m_auftrag->_AufPos_Verweise_Loesen(900, 1, true, 31, 4);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Zurücksetzen der Verweise der Auftragsposition.\r\n"));
    // The row count is the proof of the rollback: had the deletion been committed by itself, it
    // would be 0 here.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from REKLAMATION")).toInt(), 1);
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("nein"))) << r.Detail().toStdString();
    // The trigger has to go before the second attempt, which makes the very same call and must now
    // succeed.
    exec(QStringLiteral("drop trigger TEST_ANGEBOT_31"));
    EXPECT_TRUE(gehoert.isEmpty());
    // both: gone and reset, the quotation's windows told
    ASSERT_TRUE(m_auftrag->_AufPos_Verweise_Loesen(900, 1, true, 31, 4).ok());
    EXPECT_EQ(stand(), QStringLiteral("0/N"));
    // Exactly one message for the one quotation position, although the call was made twice: the
    // failed attempt sent none.
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("31/4")});
    EXPECT_TRUE(berichte().isEmpty());
}

// The print table is shared by the users and separated by USERNR. User 8 gets a row first, and it
// must stay as it is through everything done for user 7.
TEST_F(AuftragPosition, PrintRowsOfTheChangeLogReplaceTheUsersEarlierOnesWhole)
{
    // Shows a user's rows as order:new date, with "-" for a date that is NULL, so missing dates
    // and the order of writing can be compared in one text.
    const auto zeilen = [&](int user) {
        return scalar(QStringLiteral("select list(AUFTRAGNR || ':' || coalesce(cast(TERMIN_NEU as varchar(10)), '-'), ' ') "
                                     "from DRUCK_AUFPOS_PROT_AEND where USERNR = %1")
                          .arg(user))
            .toString();
    };
    T_dataAuftrag::TAenderungDruckzeile z;
    z.AuftragNr = 900;
    z.AufPos = 1;
    z.GeaendertAm = QDateTime(QDate(2026, 5, 4), QTime(8, 0));
    z.GeaendertVon = QStringLiteral("anna");
    z.TerminNeu = QDate(2026, 6, 1);
    // Same line with another order number and an invalid date. The invalid date must reach the
    // table as NULL, and the number 901 is what the trigger below reacts to.
    T_dataAuftrag::TAenderungDruckzeile ohneTermin = z;
    ohneTermin.AuftragNr = 901;
    ohneTermin.TerminNeu = QDate();
    ASSERT_TRUE(m_auftrag->_Aenderungen_Druckdaten_Schreiben(8, {z}).ok());
    ASSERT_TRUE(m_auftrag->_Aenderungen_Druckdaten_Schreiben(7, {z}).ok());
    // Second call for user 7: the result has two rows and not three, so the row of the first call
    // was replaced and not added to.
    ASSERT_TRUE(m_auftrag->_Aenderungen_Druckdaten_Schreiben(7, {ohneTermin, z}).ok());
    EXPECT_EQ(zeilen(7), QStringLiteral("901:- 900:2026-06-01"));
    EXPECT_EQ(zeilen(8), QStringLiteral("900:2026-06-01"));
    // the second line refused: none of the new ones, the earlier ones gone
    exec(QStringLiteral("create exception TEST_NEIN_DRUCK 'nein'"));
    // Refuses order 901 alone, so in the next call the first line is accepted and the second
    // fails. That shows whether an accepted line is taken back again.
    exec(QStringLiteral("create trigger TEST_DRUCK for DRUCK_AUFPOS_PROT_AEND before insert as begin if (new.AUFTRAGNR "
                        "= 901) then exception TEST_NEIN_DRUCK; end"));
    const TErgebnis<> r = m_auftrag->_Aenderungen_Druckdaten_Schreiben(7, {z, ohneTermin});
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Füllen der aktuellen Druckdaten."));
    // Empty means that neither the two earlier rows nor the accepted new line is left. After a
    // failure there is nothing to print, and no mix of old and new rows.
    EXPECT_EQ(zeilen(7), QString());
    EXPECT_EQ(zeilen(8), QStringLiteral("900:2026-06-01"));
    EXPECT_TRUE(berichte().isEmpty());
}

// The start number of a call-off follows from its predecessor under the same contract position:
// that one's start plus its quantity. The third argument is the order number of the call-off
// asking, which decides who counts as a predecessor.
TEST_F(AuftragPosition, SerialNumbersOfCallOffs)
{
    kopf(1000, QStringLiteral("Mengenkontrakt"));
    zeile(10, 1000, 1, QStringLiteral("A"), QStringLiteral("A-1"), 100);
    exec(QStringLiteral("update AUFPOS set SERIENNR_START = 5001 where NUMMER = 10"));
    int start = 0;
    // the first call-off starts at the contract position's start
    EXPECT_TRUE(antwort(m_auftrag->_SerienNr_Start_Ermitteln(1000, 1, 1010, start)));
    EXPECT_EQ(start, 5001);
    // later ones after the previous call-off of a lower order number
    kopf(1010, QStringLiteral("Abrufauftrag"));
    zeile(11, 1010, 1, QStringLiteral("A"), QStringLiteral("A-1"), 20);
    // RAAUFTRAGNR and RAAUFPOS tie the call-off to the contract position. It takes 20 numbers from
    // 5001, so 5020 is its last.
    exec(QStringLiteral("update AUFPOS set RAAUFTRAGNR = 1000, RAAUFPOS = 1, SERIENNR_START = 5001 where NUMMER = 11"));
    kopf(1030, QStringLiteral("Abrufauftrag"));
    zeile(12, 1030, 1, QStringLiteral("A"), QStringLiteral("A-1"), 7);
    exec(QStringLiteral("update AUFPOS set RAAUFTRAGNR = 1000, RAAUFPOS = 1, SERIENNR_START = 5021 where NUMMER = 12"));
    EXPECT_TRUE(antwort(m_auftrag->_SerienNr_Start_Ermitteln(1000, 1, 1020, start)));
    // Order 1030 already exists but is higher than 1020, so 1010 is the predecessor: 5001 + 20 =
    // 5021.
    EXPECT_EQ(start, 5021);
    // call-offs of the same or a higher order number do not count
    EXPECT_TRUE(antwort(m_auftrag->_SerienNr_Start_Ermitteln(1000, 1, 1010, start)));
    // Asking again for 1010 gives the contract's own start. Its own row is not counted, so
    // repeating the question for an existing call-off does not move its numbers on.
    EXPECT_EQ(start, 5001);
    EXPECT_TRUE(antwort(m_auftrag->_SerienNr_Start_Ermitteln(1000, 1, 1040, start)));
    // For 1040 the nearest lower order is 1030: 5021 + 7 = 5028.
    EXPECT_EQ(start, 5028);
    // a contract position without start: none
    exec(QStringLiteral("update AUFPOS set SERIENNR_START = null"));
    EXPECT_FALSE(antwort(m_auftrag->_SerienNr_Start_Ermitteln(1000, 1, 1010, start)));
}

// A lookup that cannot read its data must say so in its answer, with its own text, and must not
// fall back to a harmless looking default such as false or 0.
TEST_F(AuftragPosition, LookupsAnswerADatabaseErrorWithTheirText)
{
    // the lookups' tables gone: each answers its error, nothing is reported
    dropTableWithDependents(QStringLiteral("REKLAMATION"));
    dropTableWithDependents(QStringLiteral("AUFPOS"));
    // Only the one column goes, as the charge lookup reads nothing else that could be taken away
    // as simply. The customer table itself stays.
    exec(QStringLiteral("alter table KUNDEN drop REKLAMATION_BERECHNEN"));
    dropTableWithDependents(QStringLiteral("LAUFPOS"));  // the production state's procedure goes with it
    QString best, bestPos;
    int start = 0;
    // The lookups return results of different value types. Wrapping each in TErgebnis<> drops the
    // value and keeps kind, message and detail, so one table and one loop can serve them.
    const struct {
        const char* fall;
        std::function<TErgebnisBasis()> frage;
        const char* meldung;  // the start of the text
    } faelle[] = {
        {"Nummer", [&] { return TErgebnis<>(m_auftrag->_Auftrag_Pos_Get_Nummer(900, 1)); },
         "Problem beim Ermitteln der Nummer:\r\nAuftrag.-Nr./Pos.: 900/1\r\n"},
        {"Bestellnummer", [&] { return TErgebnis<>(m_auftrag->_Get_BestellNummer_BestellPos(900, 1, best, bestPos)); },
         "Problem beim Ermitteln der Bestellnummer und Bestellposition:\r\nAuftrag.-Nr./Pos.: 900/1\r\n"},
        {"Erstauftrag", [&] { return TErgebnis<>(m_auftrag->_AufPos_Ist_Erstauftrag(QStringLiteral("A-1"))); },
         "Problem beim Prüfen auf Erstauftrag."},
        {"Termin", [&] { return TErgebnis<>(m_auftrag->_Auftrag_Pos_Get_Termin(900, 1, 0)); },
         "Problem beim Ermitteln des Termins zur Auftragsposition."},
        {"Artikelnummer", [&] { return TErgebnis<>(m_auftrag->_AUFTR_POS_GET_ARTIKELNR(900, 1)); },
         "Fehler beim Ermitteln der der Artikelnummer für Position 1"},
        {"Reklamation", [&] { return TErgebnis<>(m_auftrag->_Reklamation_Vorhanden(900, 1)); },
         "Problem beim Ausführen der Abfrage.\r\n"},
        {"Seriennummer", [&] { return TErgebnis<>(m_auftrag->_SerienNr_Start_Ermitteln(1000, 1, 1010, start)); },
         "Problem beim Ermitteln der Seriennr. aus dem letzten Abruf."},
        // a caller must not take these for "not delivered", "not charged", "nothing produced"
        {"Geliefert", [&] { return TErgebnis<>(m_auftrag->_Auftrag_Aufpos_Ist_Geliefert(900, 1)); },
         "Problem beim Ermitteln, ob die Auftragsposition 900/1 geliefert ist."},
        {"Reklamation berechnen", [&] { return TErgebnis<>(m_auftrag->_Reklamation_Berechnen(QStringLiteral("20001"))); },
         "Problem beim Ausführen der Abfrage.\r\n"},
        {"Fertigungsstatus", [&] { return TErgebnis<>(m_auftrag->_Auftr_Pos_FertStatus_Plan(900, 1)); },
         "Probelm bei der Statusermittlung. Auftrag-Pos: 900/1"},
    };
    // The messages are compared by their beginning, since some go on with further text. The detail
    // must be filled too, as it carries what lies behind the failure.
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        const TErgebnisBasis r = c.frage();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(c.meldung))) << r.Meldung().toStdString();
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
}

// Writes three entries, two for the date and one for the internal date, and reads each back from
// the columns that belong to its kind.
TEST_F(AuftragPosition, DateChangeLog)
{
    struct Fall {
        bool intern;
        QDate alt, neu;
        const char* grund;
    };
    // The cases cover a changed date, one set for the first time and one taken away. An invalid
    // QDate stands for no date on either side.
    const Fall faelle[] = {
        {false, QDate(2025, 1, 2), QDate(2025, 1, 9), "Termin geändert."},
        {false, QDate(), QDate(2025, 1, 9), "Termin geändert."},
        {true, QDate(2025, 1, 2), QDate(), "Interner Termin geändert."},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(i);
        const TErgebnis<> ok = f.intern ? m_auftrag->_Protokoll_AufPos_Aenderung_InternerTermin(900, 1, f.alt, f.neu)
                                        : m_auftrag->_Protokoll_AufPos_Aenderung_Termin(900, 1, f.alt, f.neu);
        EXPECT_TRUE(ok);
        // Picks the entry just written by the highest NUMMER, which relies on the numbers rising
        // from entry to entry.
        const QString w = QStringLiteral("NUMMER = (select max(NUMMER) from AUFPOS_PROTOKOLL_AENDERUNGEN)");
        const QString alt = f.intern ? QStringLiteral("INTERNERTERMIN_ALT") : QStringLiteral("TERMIN_ALT");
        const QString neu = f.intern ? QStringLiteral("INTERNERTERMIN_NEU") : QStringLiteral("TERMIN_NEU");
        EXPECT_EQ(feld(QStringLiteral("AUFPOS_PROTOKOLL_AENDERUNGEN"), alt, w).toDate(), f.alt);
        // Comparing the dates would not be enough to tell that the column is really NULL, so this
        // is asked separately: NULL exactly when the date passed in was invalid.
        EXPECT_EQ(feld(QStringLiteral("AUFPOS_PROTOKOLL_AENDERUNGEN"), alt, w).isNull(), !f.alt.isValid());
        EXPECT_EQ(feld(QStringLiteral("AUFPOS_PROTOKOLL_AENDERUNGEN"), neu, w).isNull(), !f.neu.isValid());
        EXPECT_EQ(feld(QStringLiteral("AUFPOS_PROTOKOLL_AENDERUNGEN"), QStringLiteral("GRUND"), w).toString(),
                  QString::fromUtf8(f.grund));
        EXPECT_EQ(feld(QStringLiteral("AUFPOS_PROTOKOLL_AENDERUNGEN"), QStringLiteral("GEAENDERT_VON"), w).toString(),
                  QStringLiteral("TESTER"));
        ++i;
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) from AUFPOS_PROTOKOLL_AENDERUNGEN where "
                                    "AUFTRAGNR = 900 and AUFTRAGPOS = 1")),
              3);
}

// Remarks are added in front, newest first, separated by a bare carriage return, and each is
// followed by three blanks and a time stamp.
TEST_F(AuftragPosition, ProductionRemarkKeepsQuotes)
{
    QString text;
    EXPECT_TRUE(m_auftrag->_AufPos_ProduktionsBemerkung_Ergaenzen(1, QStringLiteral("Gebogen")));
    // Double quotes and an apostrophe are the characters that would break a statement or a text
    // put together by hand. They must come back unchanged.
    EXPECT_TRUE(m_auftrag->_AufPos_ProduktionsBemerkung_Ergaenzen(1, QStringLiteral("Maß \"A\" o'k")));
    ASSERT_TRUE(m_auftrag->_AufPos_Get_ProduktionsBemerkung(1, text));
    const QStringList zeilen = text.split(QLatin1Char('\r'));
    ASSERT_EQ(zeilen.size(), 2) << text.toStdString();
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Maß \"A\" o'k   "))) << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Gebogen   ")));
    // Checks the length and not the time itself, which changes from run to run: 7 characters of
    // text, 3 blanks and a stamp of 14 make 24. Nothing may follow the stamp.
    EXPECT_EQ(zeilen[1].size(), QStringLiteral("Gebogen   dd.mm.yy hh:nn").size());
}

// Marking done brings the ordered quantity down to what was delivered, so nothing is left open on
// the position.
TEST_F(AuftragPosition, MarkingDone)
{
    // Reaches both lines of position 1. The value 2 differs from the ordered quantity of 5, so
    // BMENGE = 2 can serve as the sign that a line was marked.
    exec(QStringLiteral("update AUFPOS set LIEFMENGE = 2 where AUFPOS = 1"));
    // Order or position numbers of 0 or below are refused, and the count that follows proves that
    // no line was touched on the way.
    for (auto [nr, pos] : {std::pair{0, 1}, std::pair{900, 0}, std::pair{-1, 1}})
        EXPECT_FALSE(m_auftrag->_Auftrag_Pos_Setze_Erledigt(nr, pos));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where BMENGE = 2")), 0);
    // For the article line BMENGE goes from 5 to 2. The text line is changed along with it, which
    // is why two lines are expected.
    EXPECT_TRUE(m_auftrag->_Auftrag_Pos_Setze_Erledigt(900, 1));
    // every line of the position; the database marks them delivered
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFPOS = 1 and BMENGE = 2 and LIEFERKZ = 'J'")), 2);
}

// The log is one text file per login name in a subfolder. Writing appends a line, and the
// subfolder has to exist already because the routine does not create it.
TEST_F(AuftragPosition, DispositionLogInTheUsersFolder)
{
    // The process id keeps test runs going on side by side out of each other's folder. What an
    // earlier process with the same id left is removed first.
    const QString ordner = mv::testing::testWorkDir() + QStringLiteral("/dispo_") + QString::number(QCoreApplication::applicationPid());
    QDir(ordner).removeRecursively();
    QDir().mkpath(ordner);
    Anwender_Verzeichnis = ordner;
    // without the folder: nothing written
    m_auftrag->_Protokoll_Dispo_Schreiben(0, QStringLiteral("eins"));
    EXPECT_FALSE(QFile::exists(ordner + QStringLiteral("/Prot_Dispo_Alle/_TESTER.txt")));
    QDir(ordner).mkdir(QStringLiteral("Prot_Dispo_Alle"));
    m_auftrag->_Protokoll_Dispo_Schreiben(0, QStringLiteral("eins"));
    m_auftrag->_Protokoll_Dispo_Schreiben(1, QStringLiteral("zwei"));
    QFile f(ordner + QStringLiteral("/Prot_Dispo_Alle/_TESTER.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line starts with a column of five characters, blank for 0 and "F" with four blanks for
    // 1, and ends in CR LF. The first attempt, made without the folder, left no trace.
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()), QStringLiteral("     eins\r\nF    zwei\r\n"));
    // a login name never leads out of the folder
    Anmeldename = QStringLiteral("../../x");
    m_auftrag->_Protokoll_Dispo_Schreiben(0, QStringLiteral("drei"));
    // The file for the odd name is the second one in this same folder, next to that of TESTER. Had
    // the dots been followed as a path, one file would be found here.
    EXPECT_EQ(QDir(ordner + QStringLiteral("/Prot_Dispo_Alle")).entryList(QDir::Files).size(), 2);
    // The setting is emptied before the folder is deleted, so that nothing run later is pointed at
    // a folder that no longer exists.
    Anwender_Verzeichnis.clear();
    QDir(ordner).removeRecursively();
}

// The chart is fed from the rows held by the grid and not from a new query. They are copied into a
// temporary table under the user's login name.
TEST_F(AuftragPosition, ChartRowsFromTheGrid)
{
    EXPECT_FALSE(m_auftrag->_Auftragsuebersicht_Auswertung_Daten_Erzeugen(nullptr));
    mv::db::MemoryDataSet daten;
    daten.addFieldDef(QStringLiteral("BESTDATUM"), mv::db::FieldType::DateTime);
    daten.addFieldDef(QStringLiteral("BESTELLWERT"), mv::db::FieldType::Float);
    daten.createDataSet();
    // One row has the value 0, to show that it is carried over as well. The values add up to 100.5
    // + 0 + 7.25 = 107.75, which the sum below expects.
    for (auto [tag, wert] : {std::pair{1, 100.5}, std::pair{2, 0.0}, std::pair{3, 7.25}}) {
        daten.append();
        daten.fieldByName(QStringLiteral("BESTDATUM")).setAsDateTime(QDate(2025, 1, tag).startOfDay());
        daten.fieldByName(QStringLiteral("BESTELLWERT")).setAsDouble(wert);
        daten.post();
    }
    daten.first();
    mv::db::DataSource quelle;
    quelle.setDataSet(&daten);
    mv::comp::TwowDBGrid grid;
    for (const char* f : {"BESTDATUM", "BESTELLWERT"})
        grid.Columns().Add()->SetFieldName(QLatin1String(f));
    grid.SetDataSource(&quelle);
    // Has to be checked while the data set is open: the later expectations mean something only if
    // the grid really took over the three rows before the close.
    ASSERT_EQ(grid.Count(), 3);
    // the grid keeps its rows when the query is gone
    daten.close();
    EXPECT_TRUE(m_auftrag->_Auftragsuebersicht_Auswertung_Daten_Erzeugen(&grid));
    // Counts distinct numbers, so three rows sharing one NUMMER would fail here even though the
    // sum of the values would still be right.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) from TMP_AUFTRAGUEBERSICHT where BENUTZER = 'TESTER'")), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(BESTELLWERT) from TMP_AUFTRAGUEBERSICHT")).toDouble(), 107.75);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from TMP_AUFTRAGUEBERSICHT where BESTDATUM = '2025-01-03'")), 1);
}

TEST_F(AuftragPosition, ProceduresOfLaterAreasAreReportedNotInvented)
{
    // a parts-tree procedure of production that is not there yet answers its
    // failure; those that are give their answer for an unknown node (no
    // position, not disposed, status 0, no production order)
    EXPECT_EQ(antwort(m_auftrag->_Stueckfert_Get_Aufpos(1)), 0);
    // The full result is kept here, unlike in the neighbouring checks, because kind, message and
    // detail of the failure are what matters.
    const TErgebnis<QString> fehlt = m_auftrag->_STUECKFERT_GET_DISPONIERT(1);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Fehler beim Ermitteln von disponiert!"));
    EXPECT_FALSE(fehlt.Detail().isEmpty());
    EXPECT_EQ(antwort(m_auftrag->_AUFTR_POS_FERTIG_STATUS(900, 1, 1)), 0);
    EXPECT_EQ(m_auftrag->_AufPos_Get_FertAuftrag(900, 1), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

} // namespace

// a write that fails answers Fehler with the routine's message and opens no box
TEST_F(AuftragPosition, FailedWritesAnswerWithTheirMessage)
{
    // One failing write: the table to drop first, the call, and its exact message. A null table
    // means that an earlier case has already dropped what this call needs.
    struct Fall {
        const char* tabelle;
        std::function<TErgebnis<>()> aufruf;
        QString meldung;
    };
    const QDate tag(2025, 1, 2);
    // The order of the cases matters. The one for the internal date drops nothing itself and
    // relies on the case before it having removed the shared change log table.
    const Fall faelle[] = {
        {"LAGERRES", [&] { return m_auftrag->_Reservierungen_Loeschen(900, 1, QStringLiteral("F")); },
         QStringLiteral("Fehler beim Löschen der Reservierungen für Fertigungsauftragsnummer 900, Position 1.")},
        {"ANFORDERUNG", [&] { return m_auftrag->_AufPos_AnforderungenZuruecksetzen(900, 1); },
         QStringLiteral("Fehler beim Zurücksetzen der Anforderungen für Auftrag 900, Position 1.")},
        {"AUFPOS_PROTOKOLL_AENDERUNGEN",
         [&] { return m_auftrag->_Protokoll_AufPos_Aenderung_Termin(900, 1, tag, tag.addDays(1)); },
         QStringLiteral("Problem beim Protokollieren der Änderung im Auftrag (Termin)")},
        {nullptr, [&] { return m_auftrag->_Protokoll_AufPos_Aenderung_InternerTermin(900, 1, tag, tag.addDays(1)); },
         QStringLiteral("Problem beim Protokollieren der Änderung im Auftrag (Interner Termin)")},
        {"AUFPOS", [&] { return m_auftrag->_Auftrag_Pos_Setze_Erledigt(900, 1); },
         QStringLiteral("Problem beim Erledigt-Setzen der Auftragsposition.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        if (f.tabelle)
            dropTableWithDependents(QLatin1String(f.tabelle));
        const TErgebnis<> r = f.aufruf();
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        // The whole message is compared here, not just its beginning, so whatever the database
        // adds has to be in the detail and not in the message.
        EXPECT_EQ(r.Meldung(), f.meldung);
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}
