// Relocation between locations: both halves in one transaction, the
// questions and refusals of the dialog's logic.
#include <gtest/gtest.h>

#include "core/data/aenderungen.h"
#include "core/data/testing/werterledigt.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

// Drives T_dataLager::_Umbuchen against a test database and checks what it answers and what it
// leaves in LAGERBEW. Every test starts from a stock of 7 at location 11, batch 5, and sends a
// request from umbuchung() that points to location 12. The answer is read from the result's kind
// and text and from the request's Offen field; the effect is read from the rows with reason 99. A
// question is answered by calling Bestaetigen() on the same request and relocating again, so a
// test keeps one request object across both calls.
class Umbuchung : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (11, 'Regal A', 0)"));
        exec(QStringLiteral("insert into LAGERORT (NUMMER, LAGERORT, OBERNUMMER) values (12, 'Regal B', 0)"));
        ASSERT_GT(buchen(bewegung(7, 11, 5)), 0);
    }
    // The default for gelistet equals the stock booked in SetUp(), so the question about a changed
    // stock stays away unless a test lists another value or books more.
    TUmbuchung umbuchung(double menge, double gelistet = 7)
    {
        TUmbuchung u;
        u.TeileArt = QStringLiteral("A");
        u.TeileNr = QStringLiteral("A-1");
        u.QuellLagerortNr = 11;
        u.QuellLagerort = QStringLiteral("Regal A");
        u.BestandAmLagerort = gelistet;
        u.ChargenNummer = 5;
        u.ZielLagerortNr = 12;
        u.ZielLagerort = QStringLiteral("Regal B");
        u.Menge = menge;
        return u;
    }
    // Counts rows, not relocations: a finished relocation gives 2, a question, refusal or failure
    // gives 0.
    int umgebucht() { return zeilen(QStringLiteral("BUCHUNGSGRUND = 99")); }
};

// 10 is asked for and 7 is there, so the first call asks and the second, once confirmed, moves 7
// instead of 10.
TEST_F(Umbuchung, MoreThanTheSourceHoldsMovesItsStockAfterOk)
{
    TUmbuchung u = umbuchung(10);
    const TErgebnis<> frage = m_lager->_Umbuchen(u);
    ASSERT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(),
              QStringLiteral("Die umzubuchende Menge ist größer als die am aktuellen Lagerort vorhandene Menge.\r\n"
                             "Soll die umzubuchende Menge entsprechend angepasst werden?"));
    EXPECT_EQ(u.Offen, TUmbuchung::MengeAnpassen);
    EXPECT_EQ(umgebucht(), 0);
    // the user's yes, and the relocation again
    u.Bestaetigen();
    ASSERT_TRUE(m_lager->_Umbuchen(u));
    EXPECT_EQ(m_boxen->count(), 0);
    ASSERT_EQ(umgebucht(), 2);
    // The order by NUMMER puts the issue before the receipt; both rows carry batch 5, and the
    // quantities differ only in sign.
    EXPECT_EQ(scalar(QStringLiteral("select list(MENGE || '@' || LAGERORTNR || '/' || CHARGENNUMMER || ':' || BEMERKUNG, "
                                    "'#') from (select * from LAGERBEW where BUCHUNGSGRUND = 99 order by NUMMER)"))
                  .toString(),
              QStringLiteral("-7.000000000000000@11/5:Abbuchung für Umbuchung von Lagerort 'Regal A' auf Lagerort "
                             "'Regal B'.#7.000000000000000@12/5:Zubuchung für Umbuchung von Lagerort 'Regal A' auf "
                             "Lagerort 'Regal B'."));
    // One distinct DATUM shows that both halves were given the same moment rather than each
    // reading the clock.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct DATUM) from LAGERBEW where BUCHUNGSGRUND = 99")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select list(distinct BENUTZER) from LAGERBEW where BUCHUNGSGRUND = 99")).toString(),
              QStringLiteral("TESTER"));
    // The stock is asked for one second ahead, so that the movements just booked lie before the
    // moment of reading.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Ort_Datum(QStringLiteral("A"), QStringLiteral("A-1"), 11, 5,
                                                                   QDateTime::currentDateTime().addSecs(1))),
                     0);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Ort_Datum(QStringLiteral("A"), QStringLiteral("A-1"), 12, 5,
                                                                   QDateTime::currentDateTime().addSecs(1))),
                     7);
}

// The trigger rejects location 12 only. The issue at location 11 therefore succeeds first, and the
// failure strikes with half of the work already done in the transaction.
TEST_F(Umbuchung, AFailingReceiptLeavesNeitherMovement)
{
    // the target refuses every receipt
    exec(QStringLiteral("create exception E_ZIEL_GESPERRT 'Ziel gesperrt'"));
    exec(QStringLiteral("create trigger LAGERBEW_TEST_ZIEL for LAGERBEW active before insert position 5 as begin "
                        "if (new.LAGERORTNR = 12) then exception E_ZIEL_GESPERRT; end"));
    TUmbuchung u = umbuchung(3);
    const TErgebnis<> r = m_lager->_Umbuchen(u);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(umgebucht(), 0);
    // The first 40 characters are enough to show that the receipt's message was chosen and not the
    // one for the issue.
    EXPECT_EQ(r.Meldung().left(40), QStringLiteral("Beim Zubuchen auf Lagerort Regal B ist e"));
    // the database's text goes with it into the window's problem report
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("Ziel gesperrt"))) << r.Detail().toStdString();
    EXPECT_EQ(m_boxen->count(), 0);
    // Had the issue of 3 survived alone, the total would be 4.
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 7);
    EXPECT_FALSE(m_lager->IBTransaction_lokal->active());
}

TEST_F(Umbuchung, AStockThatCannotBeReadStopsTheRelocation)
{
    // the source's stock cannot be read: no question about a stock of 0, nothing booked
    transaktionFestschreiben(m_tr.get());
    // The data object is given up before the procedure is dropped and built anew after the commit,
    // so the relocation below runs against a database without the procedure.
    m_lager.reset();
    dropDependents(QStringLiteral("LAGERBESTAND_ORT_DATUM"));
    exec(QStringLiteral("drop procedure LAGERBESTAND_ORT_DATUM"));
    transaktionFestschreiben(m_tr.get());
    m_lager = std::make_unique<T_dataLager>();
    TUmbuchung u = umbuchung(3);
    const TErgebnis<> r = m_lager->_Umbuchen(u);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    // This text comes from the stock reading itself; _Umbuchen hands its failed result on
    // unchanged.
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln des Lagerbstands am Lagerort zum Datum."));
    EXPECT_EQ(u.Offen, TUmbuchung::KeineFrage);
    EXPECT_EQ(umgebucht(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

// Each refusal is reached with no question before it, because the listed stock of 7 is still the
// real one.
TEST_F(Umbuchung, RefusalsBookNothing)
{
    struct Fall {
        double menge;
        int ziel;
        const char* meldung;
    };
    // 0.0004 becomes 0 when rounded to three decimals and is refused like a typed 0. The third
    // case has a valid quantity, so only the equal locations can stop it.
    const Fall faelle[] = {
        {0.0004, 12, "Bitte geben Sie eine gültige Menge an."},
        {0, 12, "Bitte geben Sie eine gültige Menge an."},
        {3, 11, "Quell- und Ziellagerort sind identisch.\r\n Es wird keine Umbuchung durchgeführt."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        TUmbuchung u = umbuchung(f.menge);
        u.ZielLagerortNr = f.ziel;
        const TErgebnis<> r = m_lager->_Umbuchen(u);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
    }
    // the question on too much, not answered with yes
    TUmbuchung u = umbuchung(8);
    // 8 exceeds the stock of 7. Without Bestaetigen() the request stays unconfirmed, and the
    // question alone must not book.
    EXPECT_EQ(m_lager->_Umbuchen(u).art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(umgebucht(), 0);
    EXPECT_EQ(m_boxen->count(), 0);
}

// The stock is now 7 + 1234.5 = 1241.5 while the request still lists 7. After the yes, 300 is
// measured against 1241.5; against the listed 7 it would raise the question on the quantity as
// well.
TEST_F(Umbuchung, AChangedSourceStockIsAskedAndYesGoesOnWithTheTypedQuantity)
{
    ASSERT_GT(buchen(bewegung(1234.5, 11, 5)), 0);  // booked meanwhile elsewhere
    TUmbuchung u = umbuchung(300);
    const TErgebnis<> frage = m_lager->_Umbuchen(u);
    ASSERT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(),
              QStringLiteral("Achtung: Der aktuelle Bestand an Lagerort Regal A\r\nhat sich zwischenzeitlich verändert.\r\n"
                             "Der aktuelle Bestand beträgt 1.241,500.\r\n\r\nMöchten Sie die Umbuchung in der angegebenen"
                             "\r\nMenge dennoch von diesem Lagerort durchführen?"));
    EXPECT_EQ(u.Offen, TUmbuchung::BestandGeaendert);
    EXPECT_EQ(umgebucht(), 0);
    u.Bestaetigen();
    // no question on the quantity: the new stock holds it
    ASSERT_TRUE(m_lager->_Umbuchen(u));
    EXPECT_EQ(u.Offen, TUmbuchung::KeineFrage);
    EXPECT_EQ(zeilen(QStringLiteral("BUCHUNGSGRUND = 99 and abs(MENGE) = 300")), 2);
    EXPECT_EQ(m_boxen->count(), 0);
}

// With negative stock allowed, 9 out of 7 is not cut down but leads to the warning. After the yes,
// location 11 stands at -2 and location 12 at 9, so the total is still 7.
TEST_F(Umbuchung, NegativeStockIsAskedWhereTheSettingsWarnAndBothMovementsAreToldOnceBooked)
{
    m_dg->LAGERBESTANDMINUSERLAUBT = true;
    m_dg->LAGERBESTANDMINUSMELDUNG = true;
    // an open stock window hears of both movements once they are committed
    QObject fenster;
    QStringList gehoert;
    aenderung::abonnieren<aenderung::Lagerbuchung>(&fenster, [&](const aenderung::Lagerbuchung& b, const TAenderung&) {
        gehoert << b.TeileArt + QLatin1Char('/') + b.TeileNr;
    });
    TUmbuchung u = umbuchung(9, 9);
    // The listed 9 differs from the real 7, so this question is confirmed beforehand to let the
    // call reach the warning on negative stock.
    u.Bestaetigt = TUmbuchung::BestandGeaendert;
    const TErgebnis<> frage = m_lager->_Umbuchen(u);
    ASSERT_EQ(frage.art(), TErgebnisBasis::Rueckfrage);
    EXPECT_EQ(frage.Meldung(), QStringLiteral("Ihre Lagerbuchung führt zu einem negativen Lagerbestand!\r\nFortfahren ?"));
    EXPECT_EQ(u.Offen, TUmbuchung::NegativerBestand);
    EXPECT_TRUE(gehoert.isEmpty());
    // The second call gets through only if this yes is added to the earlier one; losing
    // BestandGeaendert would bring the first question back.
    u.Bestaetigen();
    ASSERT_TRUE(m_lager->_Umbuchen(u));
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 7);
    // One message arrives for each movement, hence the same part twice.
    EXPECT_EQ(gehoert, QStringList({QStringLiteral("A/A-1"), QStringLiteral("A/A-1")}));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(Umbuchung, TheTypedQuantityIsReadWithoutSign)
{
    struct Fall {
        const char* text;
        double menge;
    };
    // "1.250,75" shows the German reading of point and comma, "--2" that every minus goes and not
    // just the first, and "abc" and the empty text that unreadable input becomes 0.
    for (const Fall f : {Fall{"-3", 3}, Fall{"3", 3}, Fall{"1,5", 1.5}, Fall{"1.250,75", 1250.75}, Fall{"abc", 0},
                         Fall{"", 0}, Fall{"--2", 2}}) {
        SCOPED_TRACE(f.text);
        EXPECT_DOUBLE_EQ(T_dataLager::Umbuchungsmenge_Lesen(QString::fromUtf8(f.text)), f.menge);
    }
}

} // namespace
