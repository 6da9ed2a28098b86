/*
 * Checks what deleting a customer does depending on the data attached to it. _Kunde_Loeschen has
 * four outcomes here: it deletes at once if nothing is attached, returns a question if addresses,
 * notices, contacts or articles would go too, refuses if documents exist, and returns an error if
 * the database stops the delete. The caller answers a question by calling again with true as the
 * second argument. The method shows no box itself, which the tests verify through m_boxen, and
 * after each outcome they count rows to see that everything or nothing was deleted.
 */
#include <gtest/gtest.h>

#include "partners/daten/datakunde.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/aenderungen.h"
#include "platform/vcl/messages.h"

namespace {

class KundeLoeschen : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_kunde = std::make_unique<T_dataKunde>();
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('7', 'SIEBEN')"));
        // Customer 8 is the control: its row and its data must survive each deletion of customer
        // 7.
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('8', 'ACHT')"));
    }
    void TearDown() override
    {
        // The object goes before the base class takes down what it was built on.
        m_kunde.reset();
        StammdatenTest::TearDown();
    }
    // a customer article with a bill of materials, a work plan and a price,
    // and an article of another customer
    void kundenartikel()
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KUNDENNR) values ('K7-1', 1, 'B', '7')"));
        // This article has no KUNDENNR. It is a part of K7-1 and has a bill of materials and a
        // price of its own, so a delete that follows the part number instead of the owning article
        // would show.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('ALLG', 2, 'E')"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'K7-1', 10, "
                            "'ALLG', 2)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (2, 'ALLG', 10, "
                            "'X', 1)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS) values (1, 'K7-1', 10)"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, WERT) values (1, 'P', 'K7-1', 10)"));
        exec(QStringLiteral("insert into PREISE (NUMMER, TYP, ARTIKELNR, WERT) values (2, 'P', 'ALLG', 5)"));
    }
    std::unique_ptr<T_dataKunde> m_kunde;
};

TEST_F(KundeLoeschen, WithoutDependentDataNoQuestion)
{
    // The subscription is tied to this object, which stands in for an open window.
    QObject fenster;
    QList<int> gemeldet;
    // The handler collects only deletions, so other kinds of change to a customer cannot fill the
    // list.
    aenderung::abonnieren<aenderung::Kunde>(&fenster, [&](const aenderung::Kunde& k, const TAenderung& a) {
        if (a.Aenderungsart == TAenderung::Geloescht)
            gemeldet << k.KundenNr;
    });
    EXPECT_TRUE(m_kunde->_Kunde_Loeschen(7));
    EXPECT_EQ(m_boxen->count(), 0);
    // the open customer windows hear of it
    EXPECT_EQ(gemeldet, QList<int>{7});
    // Customer 8 remains.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), 1);
}

TEST_F(KundeLoeschen, AfterYesTheAddressesNoticesAndArticlesGo)
{
    // Two delivery addresses of customer 7 must give a single line in the question, and the one of
    // customer 8 must stay.
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER) values ('7', 1)"));
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER) values ('7', 2)"));
    exec(QStringLiteral("insert into KDLIEFAD (KUNDENNR, NUMMER) values ('8', 3)"));
    exec(QStringLiteral("insert into AUTOHINWEISE (NUMMER, KDNR) values (1, '7')"));
    kundenartikel();
    // The first call passes no answer, so it may only ask. The result is kept because its message
    // is compared after the second call.
    const TErgebnis<> frage = m_kunde->_Kunde_Loeschen(7);
    ASSERT_EQ(frage.art(), TErgebnisBasis::Rueckfrage) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '7'")), 1);
    // The second argument is the user's yes; now the customer and the attached rows are deleted
    // without asking again.
    EXPECT_TRUE(m_kunde->_Kunde_Loeschen(7, true));
    EXPECT_EQ(m_boxen->count(), 0);
    // Lists the kinds of data found, not the single rows, each after a carriage return and a dash.
    // Kinds without rows, such as contacts here, are left out.
    EXPECT_EQ(frage.Meldung(),
              QStringLiteral("Es wurden Daten gefunden, die mit dem Kunden verknüpft sind.\r - Lieferadressen\r - "
                             "Automatische Hinweise\r - Artikel\r\rMöchten Sie dennoch den Kunden und alle diese "
                             "verknüpften Daten löschen?"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '7'")), 0);
    // The row left is the address of customer 8.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KDLIEFAD")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUTOHINWEISE")), 0);
    // the customer's article goes with its bill of materials, work plan and
    // prices; the other article keeps its own
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARTIKEL")), 1);
    // The entry listing ALLG as a part of K7-1 is gone with K7-1; what stays is the bill of
    // materials of ALLG itself.
    EXPECT_EQ(scalar(QStringLiteral("select list(ARTIKELNR) from STUECK_A")).toString(), QStringLiteral("ALLG"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ARBEIT_A")), 0);
    EXPECT_EQ(scalar(QStringLiteral("select list(ARTIKELNR) from PREISE")).toString(), QStringLiteral("ALLG"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KundeLoeschen, NoKeepsEverything)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (1, '7', 'Meier')"));
    // the question comes back unanswered: nothing is deleted
    EXPECT_EQ(m_kunde->_Kunde_Loeschen(7).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
    // Both customers are still there, as asking changes nothing.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN")), 2);
}

TEST_F(KundeLoeschen, DocumentsRefuseTheDeletion)
{
    // Each case stores one document, and zeile is the line it must add to the refusal. The
    // customer column is spelled differently from table to table: KUNDENNR, KUNDENUM or KUNDENR.
    struct Fall {
        const char* name;
        const char* einfuegen;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"quotation", "insert into ANGEBOTSTAMM (ANGEBOTNR, KUNDENNR) values (1, '7')", " - Angebote\r"},
        {"enquiry", "insert into KUNDANFRAGEKOPF (NUMMER, KUNDENNR) values (1, '7')", " - Anfragen\r"},
        {"order", "insert into AUFSTAMM (AUFTRAGNR, KUNDENUM) values (1, '7')", " - Aufträge\r"},
        {"delivery note", "insert into LIEFKOPF (LIEFSCHNR, KUNDENR) values (1, '7')", " - Lieferscheine\r"},
        {"invoice", "insert into RECHKOPF (RECHNR, KUNDENNR) values (1, '7')", " - Rechnungen\r"},
        // an article of the customer in another customer's order
        {"article in an order", "insert into AUFPOS (NUMMER, AUFTRAGNR, KUNDENNR, ARTIKELNR) values (1, 9, '8', 'K7-1')",
         " - Belege mit Artikeln des Kunden\r"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clears the documents and articles of the round before, or its line would appear again
        // and the fixed keys would be stored twice. The customers need no new insert, since each
        // call is refused.
        for (const char* t : {"ANGEBOTSTAMM", "KUNDANFRAGEKOPF", "AUFSTAMM", "LIEFKOPF", "RECHKOPF", "AUFPOS", "ANSPRECH",
                              "STUECK_A", "ARBEIT_A", "PREISE", "ARTIKEL"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        // A contact alone would only lead to a question. Together with a document it must still be
        // listed, yet the answer has to be a refusal.
        exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (1, '7', 'Meier')"));
        // K7-1 must exist in each round; in the last case the order belongs to customer 8 and only
        // the article connects it with customer 7.
        kundenartikel();
        exec(QString::fromUtf8(f.einfuegen));
        // refused also when the question was answered yes
        for (bool bestaetigt : {false, true}) {
            const TErgebnis<> r = m_kunde->_Kunde_Loeschen(7, bestaetigt);
            // A refusal is not a question: passing true does not get past it.
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
            const QString text = r.Meldung();
            EXPECT_TRUE(text.startsWith(QStringLiteral("Es wurden Daten gefunden, die mit dem Kunden verknüpft sind.\r - "
                                                       "Ansprechpartner\r")))
                << text.toStdString();
            // Only the presence of the line is checked, because the contact, and possibly other
            // lines, stand in the same text.
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.zeile))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QStringLiteral("\rDieser Kunde darf nicht gelöscht werden.")));
            // Customer, contact and bill of materials are counted after both calls, so a deletion
            // that stops halfway would be noticed.
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '7'")), 1);
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
            EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECK_A where ARTIKELNR = 'K7-1'")), 1);
        }
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// A delete the database refuses is the error with its text, told to nobody;
// the customer and its contacts stay.
TEST_F(KundeLoeschen, ARefusedDeleteIsTheErrorAndKeepsTheCustomer)
{
    exec(QStringLiteral("insert into ANSPRECH (NR, KUNDENNR, NAME) values (1, '7', 'Meier')"));
    exec(QStringLiteral("create exception E_KUNDE_TEST 'Kunde gesperrt'"));
    // The trigger raises the exception as soon as the KUNDEN row is to be deleted. The exception
    // has to be created first, as the trigger refers to it.
    exec(QStringLiteral("create trigger KUNDEN_TEST for KUNDEN before delete as begin exception E_KUNDE_TEST; end"));
    // Called with true, so that the contact does not lead to a question and the delete really
    // reaches the trigger.
    const TErgebnis<> r = m_kunde->_Kunde_Loeschen(7, true);
    ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es ist ein Problem beim Löschen der Kundendaten aufgetreten."));
    // The message is the fixed German sentence for the user; the database's own text arrives
    // separately in Detail().
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Kunde gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KUNDEN where KUNDENNR = '7'")), 1);
    // The contact must be there even if it was deleted before the customer: all deletes belong
    // together and are undone together.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANSPRECH")), 1);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
