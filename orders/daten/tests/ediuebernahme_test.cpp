// Taking an incoming EDI order line over into an order.
#include <gtest/gtest.h>

#include "core/globals.h"
#include "orders/daten/ediuebernahme.h"
#include "orders/daten/tests/auftragtest.h"

using namespace auftragaktionen;

namespace {

// Checks how a customer's EDI order line becomes a position in an existing or a new order, and
// what happens to the staging row, the order head and the messages. SetUp builds articles, prices,
// order 900 and staging row 31, then fills one record to match. The tests change a field or break
// the database, hand the record to a service and compare the tables afterwards. Services write
// their results and messages back into that record, and sammeln moves the messages into the
// fixture's lists. TearDown requires that no message box was opened.
class EdiUebernahme : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        Anmeldename = QStringLiteral("TESTER");
        // The number goes into the staging row as MV_UEBERNAHME_USER_NR, while the login name
        // above comes back in the record's UserName.
        Aktuelle_Benutzernummer = 4;
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR) values "
                            "(1, 'A-1', 'Welle', 'E', 1)"));
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR) values "
                            "(2, 'FRACHT', 'Frachtkosten', 'P', 1)"));
        exec(QStringLiteral("insert into ARTIKEL (NUMMER, ARTIKELNR, ARTIKELBEZ, TYP, MEHNR) values "
                            "(3, 'VERP', 'Verpackung', 'P', 1)"));
        // The list price 10 differs on purpose from the record's 9.5, so a position at 9.5 proves
        // that the customer's price was used.
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, TYP, WERT, PREISMENGE, WERTART) values "
                            "(1, 'A-1', 'P', 10, 1, 'Preis')"));
        // A PREISE row with a ZUSATZARTIKELNR hangs an additional cost article on A-1. LFDNR 1 and
        // 2 put FRACHT before VERP.
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, TYP, WERT, PREISMENGE, WERTART, "
                            "LFDNR) values (2, 'A-1', 'FRACHT', 'P', 5, 1, 'Preis', 1)"));
        exec(QStringLiteral("insert into PREISE (NUMMER, ARTIKELNR, ZUSATZARTIKELNR, TYP, WERT, PREISMENGE, WERTART, "
                            "LFDNR) values (3, 'A-1', 'VERP', 'P', 2, 1, 'Preis', 2)"));
        kopf(900, QStringLiteral("Auftrag"));
        // The additional cost positions take this project text over from the head, so it has to be
        // there before the take-over.
        exec(QStringLiteral("update AUFSTAMM set PROJEKTNR = 'Abruf MK 4711' where AUFTRAGNR = 900"));
        // 500 is the status before the take-over. A success moves it to 590, a failure has to
        // leave it at 500.
        exec(QStringLiteral("insert into EDI_IN_ORDERS (NUMMER, STATUS_NR) values (31, 500)"));

        // Aktiv and Nummer tie the record to staging row 31. A successful take-over switches Aktiv
        // off, so a record used a second time needs it set again.
        m_satz.Zuordnung.Aktiv = true;
        m_satz.Zuordnung.Nummer = 31;
        m_satz.KundenNr = QStringLiteral("20001");
        m_satz.AufPos = 1;
        m_satz.BestPos = 10;
        m_satz.ArtikelNr = QStringLiteral("A-1");
        m_satz.ArtikelBez = QStringLiteral("Welle");
        // The date travels as text, day first, and is converted when the position is made. Text
        // that is no date makes the whole position fail.
        m_satz.Liefertermin = QStringLiteral("15.01.2027");
        m_satz.Menge = 4;
        m_satz.MehNr = 1;
        m_satz.Einzelpreis = 9.5;
        m_satz.Preismenge = 0;
        m_satz.EDI_ArtikelBez = QStringLiteral("Antriebswelle 40");
    }
    void TearDown() override
    {
        // This global outlives the fixture object, so it is put back for the tests that follow in
        // the same process.
        Aktuelle_Benutzernummer = 0;
        // the take-over itself shows nothing
        EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
        // The base class goes last, because the check above still needs m_boxen.
        AuftragTest::TearDown();
    }
    // Passed to the services by reference: they change Zuordnung, MK_AuftragNr, UserName and
    // Meldungen in it. Tests that need a second variant work on a copy.
    TEDI_Uebernahme m_satz;
    struct Gemeldet {
        TErgebnisBasis::Art art;
        QString meldung;
        QString detail;
    };
    // Fills up over several sammeln calls within one test. GoogleTest makes a new fixture object
    // for each test, so it starts empty there.
    QList<Gemeldet> m_fehler;
    QStringList m_hinweise;

    // a routine's answer, after the notes and errors it left in the record
    // were taken over as the window shows them
    template <class T>
    T sammeln(TEDI_Uebernahme& Satz, T Antwort)
    {
        // The service call in the argument list has finished before this body runs, and Satz is a
        // reference, so its messages are already here. Abgelehnt counts as a note, any other kind
        // as an error that keeps its detail text.
        for (const TErgebnis<>& m : Satz.Meldungen) {
            if (m.art() == TErgebnisBasis::Abgelehnt)
                m_hinweise << m.Meldung();
            else
                m_fehler << Gemeldet{m.art(), m.Meldung(), m.Detail()};
        }
        // Without this a second call with the same record, or with a copy of it, would collect the
        // old messages again.
        Satz.Meldungen.clear();
        return Antwort;
    }
};

// One EDI line for A-1 gives three rows in AUFPOS: the article itself and the two cost articles
// its price rows name.
TEST_F(EdiUebernahme, PositionWithTwoAdditionalCostArticles)
{
    ASSERT_TRUE(sammeln(m_satz, _EDI_Position_Uebernehmen(m_satz, 900, *m_auftrag)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 900")), 3);

    // the main position first, then the additional costs under its number
    // with the EDI quantity and the main position's date
    struct Zeile {
        const char* artikel;
        const char* preisart;
        double preis;
    };
    // 9.5 comes from the EDI record, 5 and 2 come from the PREISE rows of the additional costs.
    const Zeile erwartet[] = {{"A-1", "A", 9.5}, {"FRACHT", "P", 5}, {"VERP", "P", 2}};
    int nummerVorher = 0;
    for (const Zeile& z : erwartet) {
        SCOPED_TRACE(z.artikel);
        const QString w = QStringLiteral("AUFTRAGNR = 900 and ARTIKELNR = '%1'").arg(QLatin1String(z.artikel));
        // The cost rows share position number 1 with the main row, so AUFPOS alone does not
        // identify a row. Article or PREISART is needed as well.
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("AUFPOS"), w).toInt(), 1);
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("PREISART"), w).toString(), QLatin1String(z.preisart));
        EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BMENGE"), w).toDouble(), 4);
        EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("EINZELPREIS"), w).toDouble(), z.preis);
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("TERMIN"), w).toDate(), QDate(2027, 1, 15));
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BESTPOS"), w).toInt(), 10);
        const int nummer = feld(QStringLiteral("AUFPOS"), QStringLiteral("NUMMER"), w).toInt();
        // Starting from 0, the strictly rising NUMMER shows that the rows were written in the
        // expected order: main position, FRACHT, VERP.
        EXPECT_GT(nummer, nummerVorher);
        nummerVorher = nummer;
    }
    const QString zusatz = QStringLiteral("AUFTRAGNR = 900 and ARTIKELNR = 'FRACHT'");
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("PROJEKTNR"), zusatz).toString(), QStringLiteral("Abruf MK 4711"));
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("ARTIKELBEZ"), zusatz).toString(), QStringLiteral("Frachtkosten"));
    // price quantity 0 counts as 1; no contract named: no link
    const QString haupt = QStringLiteral("AUFTRAGNR = 900 and ARTIKELNR = 'A-1'");
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("PREISMENGE"), haupt).toDouble(), 1);
    EXPECT_FALSE(feld(QStringLiteral("AUFPOS"), QStringLiteral("RAAUFTRAGNR"), haupt).isValid());
    // empty article information: the standard remark and the customer's text
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BEMERKUNG"), haupt).toString(),
              QStringLiteral("Übernahme aus EDI (Orders)\r\nAntriebswelle 40"));
    // Quantity 4 applies to the three rows: 4 x 9.5 = 38, 4 x 5 = 20 and 4 x 2 = 8, together 66.
    // The head's sum is therefore brought up to date by the take-over itself.
    EXPECT_DOUBLE_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("NETTOSUMME"), QStringLiteral("AUFTRAGNR = 900")).toDouble(),
                     38 + 20 + 8);

    // the staging row carries order, position, time, user and status 590
    const QString row = QStringLiteral("NUMMER = 31");
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("MV_AUFTRAGNR"), row).toInt(), 900);
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("MV_AUFPOS"), row).toInt(), 1);
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("MV_UEBERNAHME_USER_NR"), row).toInt(), 4);
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("STATUS_NR"), row).toInt(), 590);
    // The time of the take-over is not predictable, so the test asks just for its presence.
    EXPECT_TRUE(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("MV_UEBERNAHME_AM"), row).isValid());
    // The caller's record has to agree with the row just written, since the caller goes on working
    // with it without reading the row again.
    EXPECT_FALSE(m_satz.Zuordnung.Aktiv);
    EXPECT_EQ(m_satz.Zuordnung.StatusNr, 590);
    EXPECT_EQ(m_satz.Zuordnung.AuftragNr, 900);
    EXPECT_EQ(m_satz.UserName, QStringLiteral("TESTER"));
    // A successful take-over still leaves this request to look the position over. Its kind is
    // Abgelehnt, which is why sammeln files it under the notes.
    EXPECT_EQ(m_hinweise.last(),
              QStringLiteral("Bitte prüfen Sie die Daten der Auftragsposition 1. Ggf. berichtigen oder ergänzen Sie die Daten."));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EdiUebernahme, ArticleInformationBecomesTheRemark)
{
    m_satz.Pos_Bemerkung = QStringLiteral("Zeichnung 12-B");
    ASSERT_TRUE(sammeln(m_satz, _EDI_Position_Uebernehmen(m_satz, 900, *m_auftrag)));
    // The article information takes the place of the standard first line, and the customer's
    // article text still follows after a line break.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("BEMERKUNG"), QStringLiteral("ARTIKELNR = 'A-1'")).toString(),
              QStringLiteral("Zeichnung 12-B\r\nAntriebswelle 40"));
}

TEST_F(EdiUebernahme, ContractReferenceLinksOrReportsAMissingContract)
{
    // A contract is found by its BESTELLNR, which is the customer's number, and not by its order
    // number 800.
    kopf(800, QStringLiteral("Mengenkontrakt"));
    exec(QStringLiteral("update AUFSTAMM set BESTELLNR = '4711' where AUFTRAGNR = 800"));

    // The blanks around the reference must be trimmed before the comparison, or " 4711 " would not
    // match '4711'.
    m_satz.MK_Referenz = QStringLiteral(" 4711 ");
    ASSERT_TRUE(sammeln(m_satz, _EDI_Uebernahme_Vorhandener_Auftrag(m_satz, 900, *m_auftrag)));
    EXPECT_EQ(m_satz.MK_AuftragNr, 800);
    const QString haupt = QStringLiteral("AUFTRAGNR = 900 and ARTIKELNR = 'A-1'");
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("RAAUFTRAGNR"), haupt).toInt(), 800);
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("RAAUFPOS"), haupt).toInt(), 1);

    // an unknown contract: the message, and the position without link
    exec(QStringLiteral("delete from AUFPOS"));
    m_hinweise.clear();
    TEDI_Uebernahme s = m_satz;
    // The copy still carries 800 from the first run. Set back to -1, the value checked below can
    // only come from the new lookup.
    s.MK_AuftragNr = -1;
    s.MK_Referenz = QStringLiteral("9999");
    ASSERT_TRUE(sammeln(s, _EDI_Uebernahme_Vorhandener_Auftrag(s, 900, *m_auftrag)));
    EXPECT_EQ(s.MK_AuftragNr, -1);
    // The contract is looked up before the position is made, so its note comes first and the
    // request to look the position over comes later.
    EXPECT_EQ(m_hinweise.first(),
              QStringLiteral("Der Kunde im EDI-Auftrag (Abruf) verweist auf einen Mengenkontrakt mit der Nummer "
                             "\"9999\". In Moltrevo existiert kein Mengenkontrakt mit der Bestellnummer \"9999\"."));
    EXPECT_FALSE(feld(QStringLiteral("AUFPOS"), QStringLiteral("RAAUFTRAGNR"), haupt).isValid());

    // no reference: no lookup, no message
    m_hinweise.clear();
    s.MK_Referenz = QStringLiteral("  ");
    // An answer of -1 means no contract, both for a blank reference and for an unknown one. Only
    // the note tells the two apart.
    EXPECT_EQ(sammeln(s, _MK_Zu_EDI_Referenz(s, *m_auftrag)), -1);
    EXPECT_EQ(m_hinweise.size(), 0);
}

TEST_F(EdiUebernahme, TheTakeOverOpensNoBoxAndKeepsItsNotesInTheRecord)
{
    m_satz.MK_Referenz = QStringLiteral("9999");
    // Called without sammeln, so that the notes stay in the record for the checks below.
    ASSERT_TRUE(_EDI_Uebernahme_Vorhandener_Auftrag(m_satz, 900, *m_auftrag));
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("STATUS_NR"), QStringLiteral("NUMMER = 31")).toInt(), 590);
    // the missing contract, then the position to look over; no box (TearDown)
    ASSERT_EQ(m_satz.Meldungen.size(), 2);
    // Abgelehnt does not mean here that the take-over failed: the call answered true and the row
    // reached 590.
    for (const TErgebnis<>& m : m_satz.Meldungen)
        EXPECT_EQ(m.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(m_satz.Meldungen.first().Meldung().contains(QStringLiteral("\"9999\"")));
    EXPECT_TRUE(m_satz.Meldungen.last().Meldung().startsWith(QStringLiteral("Bitte prüfen Sie die Daten")));
}

TEST_F(EdiUebernahme, FailedPositionLeavesTheStagingRowOpen)
{
    m_satz.Liefertermin = QStringLiteral("kein Datum");
    EXPECT_FALSE(sammeln(m_satz, _EDI_Position_Uebernehmen(m_satz, 900, *m_auftrag)));
    // The cost articles must not be left behind without their main position either.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS")), 0);
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("STATUS_NR"), QStringLiteral("NUMMER = 31")).toInt(), 500);
    // Aktiv stays on together with status 500, so the same record can be taken over again once the
    // date is corrected.
    EXPECT_TRUE(m_satz.Zuordnung.Aktiv);
    // told as an error with the position creator's reason, not reported by the service
    ASSERT_EQ(m_fehler.size(), 1);
    EXPECT_EQ(m_fehler.first().art, TErgebnisBasis::Fehler);
    EXPECT_EQ(m_fehler.first().meldung, QStringLiteral("Fehler beim Speichern der neuen Auftragsposition!"));
    EXPECT_FALSE(m_fehler.first().detail.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EdiUebernahme, AFailingContractLookupIsToldAsAnError)
{
    TEDI_Uebernahme s = m_satz;
    s.MK_Referenz = QStringLiteral("4711");
    // Renaming the column makes the query itself fail, which is a different case from a query that
    // finds nothing.
    exec(QStringLiteral("alter table AUFSTAMM alter column BESTELLNR to BESTELLNR_WEG"));
    m_hinweise.clear();
    // The answer is -1 as for an unknown contract, so a caller learns of the database error just
    // through the message in the record.
    EXPECT_EQ(sammeln(s, _MK_Zu_EDI_Referenz(s, *m_auftrag)), -1);
    ASSERT_EQ(m_fehler.size(), 1);
    EXPECT_EQ(m_fehler.first().art, TErgebnisBasis::Fehler);
    EXPECT_EQ(m_fehler.first().meldung, QStringLiteral("Fehler beim Ermitteln des MK zur Bestell-Nr.: 4711."));
    EXPECT_FALSE(m_fehler.first().detail.isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    // and, as before, the note that no contract was found
    EXPECT_EQ(m_hinweise.size(), 1);
}

TEST_F(EdiUebernahme, AnUnreadableDeliveryAddressIsToldAndTheOrderKeepsItsPosition)
{
    m_satz.LiefAdNr = 4;
    // Without the table the address cannot be read. The number returned below is still valid: a
    // failed address does not undo the order.
    dropTableWithDependents(QStringLiteral("KDLIEFAD"));
    const int nr = sammeln(m_satz, _EDI_Uebernahme_Neuer_Auftrag(m_satz, *m_auftrag));
    ASSERT_GT(nr, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = %1 and ARTIKELNR = 'A-1'").arg(nr)), 1);
    ASSERT_EQ(m_fehler.size(), 1);
    EXPECT_EQ(m_fehler.first().art, TErgebnisBasis::Fehler);
    EXPECT_EQ(m_fehler.first().meldung, QStringLiteral("Problem beim Setzen der Lieferadresse.\r\n"));
    // The detail carries the database's own text, which names the table. Its upper or lower case
    // is not relied on.
    EXPECT_TRUE(m_fehler.first().detail.contains(QStringLiteral("KDLIEFAD"), Qt::CaseInsensitive))
        << m_fehler.first().detail.toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(EdiUebernahme, AHeadThatCannotBeMadeIsToldAndNothingIsWritten)
{
    const int vorher = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
    // A new head gets its order number from this procedure, so without it the take-over fails at
    // its first write.
    exec(QStringLiteral("drop procedure AUFSTAMM_NEXTAUFTRAGNR"));
    EXPECT_EQ(sammeln(m_satz, _EDI_Uebernahme_Neuer_Auftrag(m_satz, *m_auftrag)), -1);
    ASSERT_EQ(m_fehler.size(), 1);
    EXPECT_EQ(m_fehler.first().art, TErgebnisBasis::Fehler);
    EXPECT_TRUE(m_fehler.first().meldung.startsWith(QStringLiteral("Fehler beim Anlegen des Auftrags.\r\n")))
        << m_fehler.first().meldung.toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), vorher);
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(EdiUebernahme, NewOrderCarriesOrderNumberContractRemarkAndTheCustomersAddress)
{
    exec(QStringLiteral("insert into KDLIEFAD (NUMMER, KUNDENNR, NAME, BEZEICHNUNG, STRASSE, LAND, PLZ, ORT) values "
                        "(4, '20001', 'Muster GmbH', 'Werk 2', 'Weg 1', 'D', '54321', 'Nordstadt')"));
    // Address 5 belongs to customer 20002, while the record is for 20001. It serves the second
    // half of the test.
    exec(QStringLiteral("insert into KDLIEFAD (NUMMER, KUNDENNR, NAME) values (5, '20002', 'Fremd AG')"));
    m_satz.BestellNr = QStringLiteral("PO-5");
    // No contract is created in this test, so the project text "Abruf MK 4711" is built from the
    // trimmed reference and does not depend on a contract being found.
    m_satz.MK_Referenz = QStringLiteral(" 4711 ");
    m_satz.Bemerkung = QStringLiteral("Eilig");
    m_satz.LiefAdNr = 4;
    const int nr = sammeln(m_satz, _EDI_Uebernahme_Neuer_Auftrag(m_satz, *m_auftrag));
    ASSERT_GT(nr, 0);
    const QString k = QStringLiteral("AUFTRAGNR = %1").arg(nr);
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGTYP"), k).toString(), QStringLiteral("Auftrag"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("KUNDENUM"), k).toString(), QStringLiteral("20001"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BESTELLNR"), k).toString(), QStringLiteral("PO-5"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("PROJEKTNR"), k).toString(), QStringLiteral("Abruf MK 4711"));
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("LIEFADNR"), k).toInt(), 4);
    // Country, postcode and town of address 4 are joined with single blanks into one column.
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("LIEFAD_PLZ_ORT"), k).toString(),
              QStringLiteral("D 54321 Nordstadt"));
    // the position, and the staging row marked with the new order
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("AUFPOS"), k + QStringLiteral(" and ARTIKELNR = 'A-1'")).toInt(),
              1);
    EXPECT_EQ(feld(QStringLiteral("EDI_IN_ORDERS"), QStringLiteral("MV_AUFTRAGNR"), QStringLiteral("NUMMER = 31")).toInt(),
              nr);

    // another customer's address is not taken; without a reference no project
    TEDI_Uebernahme s = m_satz;
    // The first take-over switched Aktiv off in m_satz, and the copy inherited that.
    s.Zuordnung.Aktiv = true;
    s.LiefAdNr = 5;
    s.MK_Referenz.clear();
    const int zweiter = sammeln(s, _EDI_Uebernahme_Neuer_Auftrag(s, *m_auftrag));
    ASSERT_GT(zweiter, nr);
    const QString k2 = QStringLiteral("AUFTRAGNR = %1").arg(zweiter);
    // toInt gives 0 for an empty column as well as for a stored 0, so both count as no address.
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("LIEFADNR"), k2).toInt(), 0);
    EXPECT_TRUE(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("PROJEKTNR"), k2).toString().isEmpty());
}

} // namespace
