// Copying an order with its positions, and deleting an order with what
// hangs on it.
#include <gtest/gtest.h>

#include "core/data/aenderungen.h"
#include "orders/daten/tests/auftragtest.h"

namespace {

// Checks copying orders, copying positions alone and deleting orders, each with its success and
// its failure inside the database. auftrag builds a source order whose fields are deliberately
// filled with values a copy must keep, replace or drop, and the tests compare the new rows with
// that. Failures are forced with triggers, after which row counts must be as before. The services
// answer with a result object and open no box; the hint about changed article indexes is fetched
// separately through _Kopie_Hinweis after the copy.
class AuftragKopieren : public mv::testing::AuftragTest {
protected:
    void SetUp() override
    {
        AuftragTest::SetUp();
        Anmeldename = QStringLiteral("TESTER");
        // The articles stand at index B and C, while the order lines are written with A and C.
        // Position 1 is therefore out of date and position 2 is current.
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, AENDINDEX) values ('A-1', 1, 'Eins', 'B')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, ARTIKELBEZ, AENDINDEX) values ('A-2', 2, 'Zwei', 'C')"));
    }
    // an order with an article line, its text line, and a second position
    void auftrag(int nr, const QString& art)
    {
        kopf(nr, art);
        // The remark has to survive the copy. The confirmation date, the responsibles and the
        // shipping date belong to the old order and must be replaced or emptied.
        exec(QStringLiteral("update AUFSTAMM set BEMERKUNG = 'Kopf-Bemerkung', AUFBESTDAT = '2025-01-02', "
                            "ZUSTAENDIG = 'alt', ZUSTAENDIG_AV = 1, VERSANDTERMIN = 'x' where AUFTRAGNR = %1")
                 .arg(nr));
        // Row numbers come from the order number: order 700 gets 7001 to 7003 and order 701 gets
        // 7011 to 7013, so several source orders fit side by side.
        zeile(nr * 10 + 1, nr, 1, QStringLiteral("A"), QStringLiteral("A-1"), 2, QStringLiteral("A"));
        zeile(nr * 10 + 2, nr, 1, QStringLiteral("T"));
        zeile(nr * 10 + 3, nr, 2, QStringLiteral("A"), QStringLiteral("A-2"), 3, QStringLiteral("C"));
        // Invoice value, part, delivered quantity and date describe what happened to the old order
        // and must not reach a copy. The quotation marks in the text show that it is carried over
        // unharmed.
        exec(QStringLiteral("update AUFPOS set RECHNUNGSWERT = 99, RECHKZ = 'J', TEILEID = 5, LIEFMENGE = 1, "
                            "TERMIN = '2025-02-03', ARTIKELBEZ = 'Text mit \"Anführung\"' where AUFTRAGNR = %1")
                 .arg(nr));
    }
    QString rechkz(int nr, const QString& preisart, int pos)
    {
        // The article line and its text line share position 1, so PREISART is needed to pick one
        // row.
        return feld(QStringLiteral("AUFPOS"), QStringLiteral("RECHKZ"),
                    QStringLiteral("AUFTRAGNR = %1 and PREISART = '%2' and AUFPOS = %3").arg(nr).arg(preisart).arg(pos))
            .toString();
    }
};

TEST_F(AuftragKopieren, HeadAndPositions)
{
    struct Fall {
        const char* art;
        const char* berechnet;  // RECHKZ of the article lines of the copy
    };
    // A copied stock order has its article lines marked "J", a copied normal order "N". The text
    // line gets "J" in both cases.
    const Fall faelle[] = {{"Lagerauftrag", "J"}, {"Auftrag", "N"}};
    int alt = 700;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        auftrag(alt, QString::fromUtf8(f.art));
        // Emptied here so that the count further down covers the copy alone.
        m_boxen->clear();
        // wertOder(0) turns a failure into 0, which the next check catches before the rows are
        // looked at.
        const int neu = m_auftrag->_Auftrag_St_Kopieren_2(alt).wertOder(0);
        ASSERT_GT(neu, 0);
        ASSERT_NE(neu, alt);
        EXPECT_EQ(rechkz(neu, QStringLiteral("A"), 1), QLatin1String(f.berechnet));
        EXPECT_EQ(rechkz(neu, QStringLiteral("A"), 2), QLatin1String(f.berechnet));
        EXPECT_EQ(rechkz(neu, QStringLiteral("T"), 1), QStringLiteral("J"));
        const QString w = QStringLiteral("AUFTRAGNR = %1").arg(neu);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where ") + w), 3);
        // The conditions stand in one query, so a count of 3 means that the article lines and the
        // text line meet them all together.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where RECHNUNGSWERT = 0 and TEILEID is null and "
                                        "LIEFMENGE is null and TERMIN is null and ") + w),
                  3);
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("ARTIKELBEZ"), w + QStringLiteral(" and AUFPOS = 2")).toString(),
                  QStringLiteral("Text mit \"Anführung\""));
        // the head: today, the copier, the customer's current responsibles
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("cast(BESTDATUM as date)"), w).toDate(), QDate::currentDate());
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BEARBEITER"), w).toString(), QStringLiteral("TESTER"));
        // The old order had 'alt' and 1 as its responsibles, so neither value here can have been
        // copied.
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("ZUSTAENDIG"), w).toString(), QStringLiteral("TESTER"));
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("ZUSTAENDIG_AV"), w).toInt(), 7);
        EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("BEMERKUNG"), w).toString(), QStringLiteral("Kopf-Bemerkung"));
        EXPECT_TRUE(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFBESTDAT"), w).isNull());
        EXPECT_TRUE(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("VERSANDTERMIN"), w).isNull());
        EXPECT_FALSE(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("DMS_GRUPPE_NR"), w).isNull());
        // position 1 had index A, the article is at B now; position 2 is current
        EXPECT_EQ(m_auftrag->_Kopie_Hinweis(),
                  QStringLiteral("In folgenden Positionen wurde der aktuelle Änderungindex aus dem Artikelstamm "
                                 "übernommen:\r\n\r\nPosition 1: Änderungsindex: B (A)"));
        // told to the window, which shows it
        EXPECT_EQ(m_boxen->count(), 0);
        EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("AENDERINDEX"), w + QStringLiteral(" and PREISART = 'A' and AUFPOS = 1"))
                      .toString(),
                  QStringLiteral("B"));
        // The next case needs its own source order number, and with it its own row numbers.
        ++alt;
    }
    // a kind that was never set becomes "Auftrag"
    auftrag(710, QStringLiteral("Auftrag"));
    // The kind is emptied afterwards, since the helper creates the head with one.
    exec(QStringLiteral("update AUFSTAMM set AUFTRAGTYP = null where AUFTRAGNR = 710"));
    const int neu = m_auftrag->_Auftrag_St_Kopieren_2(710).wertOder(0);
    EXPECT_EQ(feld(QStringLiteral("AUFSTAMM"), QStringLiteral("AUFTRAGTYP"), QStringLiteral("AUFTRAGNR = %1").arg(neu)).toString(),
              QStringLiteral("Auftrag"));
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AuftragKopieren, ArticleGoneListsItsOldIndex)
{
    auftrag(720, QStringLiteral("Auftrag"));
    // Deleted after the order was written, so position 2 now names an article without a master
    // record.
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'A-2'"));
    m_boxen->clear();
    const int neu = m_auftrag->_Auftrag_St_Kopieren_2(720).wertOder(0);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(m_boxen->count(), 0);
    // With the article gone there is no current index: the new one is empty, which leaves two
    // blanks before "(C)". The change from C to nothing is still listed.
    EXPECT_TRUE(m_auftrag->_Kopie_Hinweis().endsWith(
        QStringLiteral("Position 1: Änderungsindex: B (A)\r\nPosition 2: Änderungsindex:  (C)")));
    // coalesce makes an empty text and a missing value look the same, as either is acceptable
    // here.
    EXPECT_EQ(feld(QStringLiteral("AUFPOS"), QStringLiteral("coalesce(AENDERINDEX, '')"),
                   QStringLiteral("AUFTRAGNR = %1 and AUFPOS = 2").arg(neu))
                  .toString(),
              QString());
}

TEST_F(AuftragKopieren, FailureAtTheSecondPositionLeavesNothing)
{
    auftrag(730, QStringLiteral("Auftrag"));
    // Counted after the source order exists, so that the later comparison shows just what the copy
    // left behind.
    const int koepfe = anzahl(QStringLiteral("select count(*) from AUFSTAMM"));
    const int zeilen = anzahl(QStringLiteral("select count(*) from AUFPOS"));
    // the database refuses the copy of position 2
    exec(QStringLiteral("create trigger TEST_KOPIE for AUFPOS before insert as begin "
                        "if (new.AUFPOS = 2 and new.AUFTRAGNR <> 730) then new.NUMMER = null; end"));
    m_boxen->clear();
    const TErgebnis<int> r = m_auftrag->_Auftrag_St_Kopieren_2(730);
    // The new head and the rows of position 1 have to disappear as well, so head and positions
    // must share one transaction.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), koepfe);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS")), zeilen);
    // the failure is the answer, nothing shown or reported by the service
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Fehler beim Kopieren der Auftragspositionen.")))
        << r.Meldung().toStdString();
    EXPECT_FALSE(r.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    // no index hint for a copy that did not happen
    EXPECT_EQ(m_auftrag->_Kopie_Hinweis(), QString());
    EXPECT_EQ(m_boxen->count(), 0);

    // an order that does not exist is answered, nothing written
    const TErgebnis<int> fehlt = m_auftrag->_Auftrag_St_Kopieren_2(4711);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Fehler beim Kopieren des Auftrags.\r\nDer Auftrag 4711 ist nicht vorhanden."));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM")), koepfe);
}

TEST_F(AuftragKopieren, PositionsAloneIntoAnotherOrder)
{
    auftrag(740, QStringLiteral("Auftrag"));
    kopf(741, QStringLiteral("Auftrag"));
    m_boxen->clear();
    // The third argument sets RECHKZ for the copied lines directly. A small "j" is stored as "J",
    // although copying a normal order as a whole gives "N".
    EXPECT_TRUE(m_auftrag->_Auftrag_Pos_Kopieren_2(740, 741, QStringLiteral("j")).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 741 and RECHKZ = 'J'")), 3);
    EXPECT_TRUE(m_auftrag->_Kopie_Hinweis().endsWith(QStringLiteral("Position 1: Änderungsindex: B (A)")));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(AuftragKopieren, DeletingADeliveryScheduleOrderLeavesNoRows)
{
    kopf(800, QStringLiteral("Lieferplanauftrag"));
    // Through the service helper and not as bare rows, because each position also has to leave its
    // 'K' reservation, counted below.
    ASSERT_GT(position(QStringLiteral("Lieferplanauftrag"), 800, -1, QStringLiteral("A-1"), 5, QStringLiteral("02.06.2025")), 0);
    ASSERT_GT(position(QStringLiteral("Lieferplanauftrag"), 800, -1, QStringLiteral("A-2"), 5, QStringLiteral("02.06.2025")), 0);
    // a production reservation of the same number, a requisition assigned
    // to position 1, complaints made in this order and about another
    exec(QStringLiteral("insert into LAGERRES (OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILENR) values (800, 1, 'F', 'A-1')"));
    // The requisition is marked done and points to position 1 of order 800 as the order that
    // serves it.
    exec(QStringLiteral("insert into ANFORDERUNG (OBERAUFNR, OBERAUFPOS, UNTERAUFNR, UNTERAUFPOS, ERLEDIGT) values "
                        "(900, 1, 800, 1, 'J')"));
    exec(QStringLiteral("insert into REKLAMATION (AUFTRAGNR, POS, ORIGINALAUFTRAGNR, ORIGINALPOS) values (800, 1, 5, 1)"));
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFART = 'K'")), 2);
    // the disposition tree of position 1 (two parts, an operation and a
    // reservation of a part) and a part of another order
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID) values (7001, 800, 1, 0)"));
    // Part 7002 lies below 7001 through OBERTEILEID, so deletion must handle the lower level too.
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID) values (7002, 800, 1, 7001)"));
    exec(QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID) values (7003, 801, 1, 0)"));
    // KOSTRES has no order number here, just the part. Row 7101 can be found by way of part 7002
    // alone.
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID) values (7101, 7002)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID) values (7102, 7003)"));
    exec(QStringLiteral("insert into LAGERRES (OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILENR, TEILEID) values (800, 1, 'F', "
                        "'A-2', 7002)"));

    // With false the complaints stay. The second deletion below passes true and removes them.
    EXPECT_TRUE(m_auftrag->_Auftrag_Loeschen(800, false));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 800")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFSTAMM where AUFTRAGNR = 800")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 800 and OBERAUFART = 'K'")), 0);
    // Two 'F' reservations were entered for order 800. The one that names part 7002 goes with the
    // disposition tree, the one without a part stays.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFART = 'F'")), 1);
    // 7001 and 7002 go with order 800, and 7003 of order 801 must be left alone. In the same way
    // 7101 goes from KOSTRES and 7102 stays.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = 7003")), 1);
    // The requisition is not deleted but released: its link is set to -1 and it is open again, so
    // the need can be served by another order.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where UNTERAUFNR = -1 and UNTERAUFPOS = -1 and "
                                    "ERLEDIGT = 'N'")),
              1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION")), 1);

    kopf(801, QStringLiteral("Auftrag"));
    // The complaint left over from the first deletion is moved to order 801, so that there is one
    // to remove.
    exec(QStringLiteral("update REKLAMATION set AUFTRAGNR = 801"));
    EXPECT_TRUE(m_auftrag->_Auftrag_Loeschen(801, true));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from REKLAMATION")), 0);
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AuftragKopieren, DeleteFailureKeepsEverything)
{
    kopf(810, QStringLiteral("Auftrag"));
    zeile(8101, 810, 1, QStringLiteral("A"), QStringLiteral("A-1"));
    exec(QStringLiteral("insert into LAGERRES (OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILENR) values (810, 1, 'K', 'A-1')"));
    // the head cannot go: its positions, reservation and requisitions stay
    exec(QStringLiteral("create exception TEST_NEIN 'nein'"));
    // The trigger refuses the head, whatever was removed before it. Positions and reservation can
    // survive just if the whole deletion is rolled back.
    exec(QStringLiteral("create trigger TEST_LOESCHEN for AUFSTAMM before delete as begin exception TEST_NEIN; end"));
    const TErgebnis<> r = m_auftrag->_Auftrag_Loeschen(810, false);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFPOS where AUFTRAGNR = 810")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERRES where OBERAUFNR = 810")), 1);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Löschen von Auftrag 810."));
    // The message names the order for the user, and the detail keeps the database's reason with
    // the name of the exception.
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("TEST_NEIN"))) << r.Detail().toStdString();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(AuftragKopieren, CopyAndDeleteAreToldToTheWindowsOnlyOnceCommitted)
{
    // what an order list hears: "number:kind"
    QObject liste;
    QStringList gehoert;
    // The listener writes into gehoert by reference, so the list has to exist as long as changes
    // can be announced to it.
    aenderung::abonnieren<aenderung::Auftrag>(&liste, [&](const aenderung::Auftrag& a, const TAenderung& n) {
        gehoert << QStringLiteral("%1:%2").arg(a.AuftragNr).arg(int(n.Aenderungsart));
    });
    auftrag(750, QStringLiteral("Auftrag"));
    const int neu = m_auftrag->_Auftrag_St_Kopieren_2(750).wertOder(0);
    ASSERT_GT(neu, 0);
    // Three positions were copied, but the list hears one entry for the new order. The source
    // order, written directly by SQL, is not announced.
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("%1:%2").arg(neu).arg(int(TAenderung::Neu))});

    // a copy rolled back and a deletion refused tell nothing
    gehoert.clear();
    // Exempts order 750 and hits the rows of a new copy, so the second copy fails although the
    // first one worked.
    exec(QStringLiteral("create trigger TEST_KOPIE_750 for AUFPOS before insert as begin "
                        "if (new.AUFTRAGNR <> 750) then new.NUMMER = null; end"));
    EXPECT_FALSE(m_auftrag->_Auftrag_St_Kopieren_2(750).ok());
    exec(QStringLiteral("create exception TEST_NEIN_750 'nein'"));
    // Limited to order 750, because the copy made above still has to be deletable at the end.
    exec(QStringLiteral("create trigger TEST_LOESCHEN_750 for AUFSTAMM before delete as begin "
                        "if (old.AUFTRAGNR = 750) then exception TEST_NEIN_750; end"));
    EXPECT_FALSE(m_auftrag->_Auftrag_Loeschen(750, false));
    // If changes were announced before the commit, the rolled back copy or the refused deletion
    // would show up here.
    EXPECT_TRUE(gehoert.isEmpty()) << gehoert.join(QLatin1Char(',')).toStdString();

    // The list was empty before this call, so the one entry expected below belongs to this
    // deletion.
    EXPECT_TRUE(m_auftrag->_Auftrag_Loeschen(neu, false));
    EXPECT_EQ(gehoert, QStringList{QStringLiteral("%1:%2").arg(neu).arg(int(TAenderung::Geloescht))});
    EXPECT_EQ(m_boxen->count(), 0);
}

} // namespace
