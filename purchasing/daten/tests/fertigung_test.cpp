// The take-over of requisitions into production orders and the deletion
// of requisitions.
#include <gtest/gtest.h>

#include "purchasing/daten/fertigungsuebernahme.h"
#include "purchasing/daten/tests/einkauftest.h"

using namespace mv::testing;

// The articles X and Y are entered for every test because the take-over rejects a part that
// ARTIKEL doesn't hold.
class Fertigungsuebernahme : public EinkaufTest {
protected:
    void SetUp() override
    {
        EinkaufTest::SetUp();
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('X', 'Welle')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ) values ('Y', 'Buchse')"));
    }
    // Each call builds a new object on the service owned by the fixture, so no state passes from
    // one take-over to the next within a test.
    TFertigungsuebernahme uebernahme() { return TFertigungsuebernahme(m_bestell.get()); }
    // Puts the positions of an order into one string, each as number:part:quantity:day of the
    // date:parent order, with '-' for null. The inner select sorts by POS so that the text can be
    // compared as a whole.
    QString positionen(int auftrag)
    {
        return scalar(QStringLiteral("select list(t, ' ') from (select POS || ':' || TEILENR || ':' || "
                                     "cast(MENGE as integer) || ':' || coalesce(extract(day from TERMIN), '-') || ':' || "
                                     "coalesce(OBERAUFTRAGNR, '-') as t from LAUFPOS where AUFTRAGNR = %1 order by POS)")
                          .arg(auftrag))
            .toString();
    }
};

TEST_F(Fertigungsuebernahme, SamePartsAreSummedIntoOnePositionAfterTheHighestOne)
{
    exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR, DATUM) values (900, current_date)"));
    // The existing position has number 4, so the new ones start at 5; the free numbers 1 to 3
    // aren't filled.
    exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE) values (900, 4, 'Z', 1)"));
    anforderung(1, QStringLiteral("A"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)), 300, 1);
    anforderung(2, QStringLiteral("A"), QStringLiteral("x"), 5, d(QDate(2026, 3, 1)), 301, 1);
    anforderung(3, QStringLiteral("A"), QStringLiteral("Y"), 1, d(QDate(2026, 3, 9)), 302, 2);
    const TErgebnis<int> r = uebernahme()._Uebernahme({1, 2, 3}, 900, false);
    EXPECT_EQ(r.wertOder(-1), 900) << r.Meldung().toStdString();
    // X and x become one position of 10 + 5 = 15 with the earlier date, 1 March. Their parent
    // orders 300 and 301 differ, so none is entered, whereas Y keeps its 302.
    EXPECT_EQ(positionen(900), QStringLiteral("4:Z:1:-:- 5:X:15:1:- 6:Y:1:9:302"));
    // both spellings of X are linked
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER || ERLEDIGT || UNTERAUFNR || '/' || UNTERAUFPOS, ' ') from "
                                    "(select * from ANFORDERUNG order by NUMMER)"))
                  .toString(),
              QStringLiteral("1J900/5 2J900/5 3J900/6"));
}

TEST_F(Fertigungsuebernahme, ANewOrderOrNothingAtAll)
{
    anforderung(1, QStringLiteral("A"), QStringLiteral("X"), 10, d(QDate(2026, 3, 5)));
    anforderung(2, QStringLiteral("K"), QStringLiteral("Y"), 1, d(QDate(2026, 3, 9)));
    anforderung(3, QStringLiteral("A"), QStringLiteral("FEHLT"), 1, d(QDate(2026, 3, 9)));
    const TErgebnis<int> kaufteil = uebernahme()._Uebernahme({1, 2}, -1, false);
    // One requisition of kind 'K' is enough to have the whole list turned down, including number
    // 1, which could be taken over alone.
    EXPECT_EQ(kaufteil.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(kaufteil.Meldung().contains(QStringLiteral("nicht zulässig")));
    // the missing article stops everything: no head, no position, no link
    const TErgebnis<int> fehlt = uebernahme()._Uebernahme({1, 3}, -1, false);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(fehlt.Meldung().contains(QStringLiteral("FEHLT konnte im Artikelstamm nicht gefunden werden")))
        << fehlt.Meldung().toStdString();
    // Article X of requisition 1 exists, yet nothing of it may remain: the take-over is all or
    // nothing.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFSTM")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFPOS")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where ERLEDIGT = 'J'")), 0);

    // Works only because the two rejected attempts left requisition 1 open. With -1 the service
    // creates the order and returns its number.
    const TErgebnis<int> r = uebernahme()._Uebernahme({1}, -1, false);
    const int neu = r.wertOder(-1);
    // Stops the test here, since the queries below need a valid order number.
    ASSERT_GT(neu, 0) << r.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select BENUTZER from LAUFSTM where AUFTRAGNR = %1").arg(neu)).toString(),
              QStringLiteral("TESTER"));
    // A new order numbers its positions from 1. The requisition names no parent order (-1), and
    // the position then holds null, shown as '-'.
    EXPECT_EQ(positionen(neu), QStringLiteral("1:X:10:5:-"));
    // done now: only taken again when allowed
    EXPECT_EQ(uebernahme()._Uebernahme({1}, neu, false).art(), TErgebnisBasis::Abgelehnt);
}

TEST_F(Fertigungsuebernahme, DeletionKeepsRequisitionsThatWereTakenOver)
{
    anforderung(1, QStringLiteral("A"), QStringLiteral("X"), 1, QStringLiteral("null"));
    anforderung(2, QStringLiteral("K"), QStringLiteral("Y"), 1, QStringLiteral("null"));
    anforderung(3, QStringLiteral("A"), QStringLiteral("X"), 1, QStringLiteral("null"));
    anforderung(4, QStringLiteral("A"), QStringLiteral("X"), 1, QStringLiteral("null"));
    // ERLEDIGT stays 'N' in both rows, so it is the link to a purchase position or to a production
    // order that must prevent the deletion.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 5, BESTPOS = 1 where NUMMER = 2"));
    exec(QStringLiteral("update ANFORDERUNG set UNTERAUFNR = 9, UNTERAUFPOS = 1 where NUMMER = 3"));
    QStringList meldungen;
    // Only number 1 is deleted, and each of the two kept ones adds a message. Number 4 could be
    // deleted but isn't in the list, so it stays.
    EXPECT_EQ(uebernahme()._Anforderungen_Loeschen({1, 2, 3}, &meldungen).wertOder(-1), 1);
    EXPECT_EQ(meldungen.size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select list(NUMMER) from (select NUMMER from ANFORDERUNG order by NUMMER)")).toString(),
              QStringLiteral("2,3,4"));
}

// The database refusing the take-over or the deletion: the answer carries
// the message with the database's text, nothing is shown and nothing stays.
TEST_F(Fertigungsuebernahme, ADatabaseFailureIsAnsweredNotShown)
{
    anforderung(1, QStringLiteral("A"), QStringLiteral("X"), 1, QStringLiteral("null"));
    exec(QStringLiteral("create exception E_FERTIGUNG_TEST 'Fertigung gesperrt'"));
    // The trigger refuses the positions, not the head; the empty LAUFSTM checked below shows that
    // no head without positions is left behind.
    exec(QStringLiteral("create trigger TEST_LAUFPOS for LAUFPOS before insert as begin exception E_FERTIGUNG_TEST; end"));
    exec(QStringLiteral("create trigger TEST_ANFORDERUNG for ANFORDERUNG before delete as begin exception "
                        "E_FERTIGUNG_TEST; end"));
    const TErgebnis<int> uebernommen = uebernahme()._Uebernahme({1}, -1, false);
    EXPECT_EQ(uebernommen.art(), TErgebnisBasis::Fehler);
    // Only the beginning is compared, because more text follows the line break; the exception's
    // own text is looked up in Detail().
    EXPECT_TRUE(uebernommen.Meldung().startsWith(
        QStringLiteral("Fehler beim Erzeugen eines neuen Fertigungsauftrages (Positionen anlegen).\r\n")));
    EXPECT_TRUE(uebernommen.Detail().contains(QStringLiteral("Fertigung gesperrt")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAUFSTM")), 0);
    // This reaches the delete trigger only because the failed take-over left no link on
    // requisition 1; a linked one would be kept with a message instead.
    const TErgebnis<int> geloescht = uebernahme()._Anforderungen_Loeschen({1});
    EXPECT_EQ(geloescht.Meldung(), QStringLiteral("Fehler beim Löschen der Anforderungen."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG")), 1);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    EXPECT_TRUE(berichtTexte().isEmpty());
}
