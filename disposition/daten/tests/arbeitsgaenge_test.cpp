// Operations scheduled backwards from the work plan, requisitions, the
// operation editor and deleting a disposition.
#include <gtest/gtest.h>

#include "disposition/daten/teileartbild.h"
#include "disposition/daten/tests/dispotest.h"

namespace {

using Arbeitsgaenge = mv::testing::DispoTest;

TEST_F(Arbeitsgaenge, WorkPlanIsScheduledBackwardsOverTheLeadDays)
{
    // The second argument is the lead time in working days: 2, 0 and 1. Operation 30 ends on
    // Monday the 15th and starts on Friday the 12th, operation 20 begins and ends on that Friday,
    // and operation 10 goes back two days to Wednesday the 10th.
    kostenstelle(1, 2);
    kostenstelle(2, 0);
    kostenstelle(3, 1);
    artikel(QStringLiteral("FLANSCH"), QStringLiteral("E"));
    arbeitsgang(QStringLiteral("FLANSCH"), 10, 1, 15, 2);
    arbeitsgang(QStringLiteral("FLANSCH"), 20, 2, 5, 0.5);
    arbeitsgang(QStringLiteral("FLANSCH"), 30, 3, 0, 1);
    // the needed date is a Monday: one working day before is the Friday
    const QDate d(2027, 3, 15);
    EXPECT_EQ(m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("FLANSCH"), 77, 4, d), QDate(2027, 3, 10));
    const QList<TDispoArbeitsgang> plan = m_dispo->_Arbeitsplan_Lesen(77);
    ASSERT_EQ(plan.size(), 3);
    struct Erwartet {
        int agPos;
        QDate start, ende;
        double fZeit;
    };
    // The last figure is the time per piece times the quantity of 4: 2, 0.5 and 1 give 8, 2 and 4.
    // The setup times 15, 5 and 0 do not enter into it.
    const Erwartet erwartet[] = {{10, QDate(2027, 3, 10), QDate(2027, 3, 12), 8},
                                 {20, QDate(2027, 3, 12), QDate(2027, 3, 12), 2},
                                 {30, QDate(2027, 3, 12), QDate(2027, 3, 15), 4}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(erwartet[i].agPos);
        EXPECT_EQ(plan[i].AgPos, erwartet[i].agPos);
        EXPECT_EQ(plan[i].Starttermin, erwartet[i].start);
        EXPECT_EQ(plan[i].Termin, erwartet[i].ende);
        EXPECT_DOUBLE_EQ(plan[i].FZeit, erwartet[i].fZeit);
        EXPECT_EQ(plan[i].Erledigt, QStringLiteral("N"));
    }
    EXPECT_EQ(plan[0].Arbgang, QStringLiteral("AG 10"));
    EXPECT_EQ(plan[0].ProgWerkzeug, QStringLiteral("P10"));
    EXPECT_EQ(m_dispo->_Erster_Arbeitsgang_Start(77), QDate(2027, 3, 10));
    // the times booked on the node, newest first, with who booked them
    exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME) values (1, 12, 'Huber')"));
    // Bookings 1 and 3 go to node 77 and booking 2 to node 78, so the read must return two, with 3
    // ahead of 1.
    for (int nr : {1, 2, 3})
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTENST, TEILEID, PERSNR) values (%1, '1', %2, 12)")
                 .arg(nr)
                 .arg(nr == 2 ? 78 : 77));
    const QList<TDispoZeit> zeiten = m_dispo->_Zeiten_Lesen(77);
    ASSERT_EQ(zeiten.size(), 2);
    EXPECT_EQ(zeiten.first().ZeitNr, 3);
    EXPECT_EQ(zeiten.first().Nachname, QStringLiteral("Huber"));
    // a second run replaces the operations
    m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("FLANSCH"), 77, 1, d);
    // Six rows here would mean that the first run's operations had stayed.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where TEILEID = 77")), 3);
    // no work plan: the needed date itself
    artikel(QStringLiteral("OHNE"), QStringLiteral("E"));
    EXPECT_EQ(m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("OHNE"), 78, 1, d), d);
}

// Operation 10 has no setup time of its own and takes the default 90 of cost centre 5. Operation
// 20 runs at cost centre 6, the one named in the article, so the delivery time wins over its own
// 12 and the default 30: 3 x 480 = 1440.
TEST_F(Arbeitsgaenge, OutsideWorkTakesDefaultSetupOrTheDeliveryTime)
{
    kostenstelle(5, 0, QStringLiteral("J"), 90);
    kostenstelle(6, 0, QStringLiteral("J"), 30);
    artikel(QStringLiteral("VERZINKT"), QStringLiteral("K"));
    exec(QStringLiteral("update ARTIKEL set LIEFERZEIT = 3, KOSTENSTELLE = 6 where ARTIKELNR = 'VERZINKT'"));
    arbeitsgang(QStringLiteral("VERZINKT"), 10, 5, 0, 1);
    arbeitsgang(QStringLiteral("VERZINKT"), 20, 6, 12, 1);
    m_dispo->_Arbeitsgaenge_Erzeugen(QStringLiteral("VERZINKT"), 5, 1, QDate(2027, 3, 15));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RZEIT from KOSTRES where AGPOS = 10")).toDouble(), 90);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RZEIT from KOSTRES where AGPOS = 20")).toDouble(), 3 * 480);
}

TEST_F(Arbeitsgaenge, ARequisitionReplacesTheNodesEarlierOneWithTheRightUnit)
{
    artikel(QStringLiteral("ROHR"), QStringLiteral("K"), QStringLiteral("J"), 0, 0, 7);
    material(30, QStringLiteral("J"), 4);
    struct Fall {
        const char* art;
        const char* nr;
        int teileID;
        const char* gespeichert;
    };
    // The last text is the stored kind and unit: 7 from the article ROHR, 4 from material 30. Kind
    // "E" is stored as "A", and material 99, which has no record, gets unit 0.
    for (const Fall f : {Fall{"K", "ROHR", 1, "K|7"}, Fall{"M", "30", 2, "M|4"}, Fall{"E", "ROHR", 3, "A|7"},
                         Fall{"M", "99", 4, "M|0"}}) {
        SCOPED_TRACE(f.nr);
        // Two requisitions for the same node, first 5 and then 6; the checks below accept only the
        // second as the surviving row.
        for (double menge : {5.0, 6.0})
            m_dispo->_Anforderung_Anlegen(1, 2, QDate(2027, 1, 4), QStringLiteral("TESTER"), QLatin1String(f.nr),
                                          QLatin1String(f.art), menge, f.teileID);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ANFORDERUNG where TEILEID = %1").arg(f.teileID)), 1);
        EXPECT_EQ(scalar(QStringLiteral("select TEILEART || '|' || MEHNR from ANFORDERUNG where TEILEID = %1 and MENGE = 6")
                             .arg(f.teileID))
                      .toString(),
                  QLatin1String(f.gespeichert));
    }
    EXPECT_TRUE(m_dispo->_Anforderung_Vorhanden(1));
    EXPECT_FALSE(m_dispo->_Anforderung_Bearbeitet(1));
    // An order number is what turns a requisition into a processed one; until then it merely
    // exists.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 12 where TEILEID = 1"));
    EXPECT_TRUE(m_dispo->_Anforderung_Bearbeitet(1));
}

TEST_F(Arbeitsgaenge, OperationEditorWritesChangesAndDeletes)
{
    kostenstelle(4, 0);
    // wertOder(0) turns an error result into 0, which the assertion below catches before the
    // number is used in queries.
    const int nr = m_dispo->_Arbeitsgang_Einfuegen(9, 10, 4, QStringLiteral("Sägen"), 5, 20, QDate(2027, 1, 4),
                                                   QDate(), QStringLiteral("PRG"), 0, false)
                       .wertOder(0);
    ASSERT_GT(nr, 0);
    // The missing end date must stay NULL, and the false at the end of the call gives ERLEDIGT
    // 'N'.
    EXPECT_EQ(scalar(QStringLiteral("select ARBGANG || '|' || cast(STARTTERMIN as date) || '|' || coalesce(cast(TERMIN "
                                    "as date), 'leer') || '|' || ERLEDIGT || '|' || coalesce(BENUTZER, 'leer') "
                                    "from KOSTRES where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("Sägen|2027-01-04|leer|N|leer"));
    EXPECT_TRUE(m_dispo->_Arbeitsgang_Aendern(nr, 9, 20, 4, QStringLiteral("Bohren"), 1, 2, QDate(), QDate(2027, 1, 6),
                                              QStringLiteral("PRG2"), 15, true)
                    .ok());
    // A null start date in the change clears the stored one; it does not mean "leave unchanged".
    // Marking the operation as done stamps the current date.
    EXPECT_EQ(scalar(QStringLiteral("select AGPOS || '|' || ARBGANG || '|' || coalesce(cast(STARTTERMIN as date), 'leer') "
                                    "|| '|' || TOPSAUFTRAG || '|' || ERLEDIGT || '|' || cast(ERLEDIGT_DATUM as date) "
                                    "from KOSTRES where NUMMER = %1")
                         .arg(nr))
                  .toString(),
              QStringLiteral("20|Bohren|leer|15|J|") + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(m_dispo->_Arbeitsgang_Erledigt_Setzen(nr, QStringLiteral("N")));
    EXPECT_TRUE(scalar(QStringLiteral("select ERLEDIGT_DATUM from KOSTRES where NUMMER = %1").arg(nr)).isNull());
    EXPECT_TRUE(m_dispo->_Arbeitsgang_Entfernen(nr).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES")), 0);

    // a value the column cannot hold: the error as the answer, nothing written, nothing shown
    const TErgebnis<int> zuLang = m_dispo->_Arbeitsgang_Einfuegen(9, 10, 4, QString(), 0, 0, QDate(), QDate(),
                                                                  QString(200, QLatin1Char('x')), 0, false);
    EXPECT_EQ(zuLang.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(zuLang.Meldung(), QStringLiteral("Fehler beim Erstellen des Arbeitsgangs."));
    EXPECT_FALSE(zuLang.Detail().isEmpty());
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES")), 0);
}

// Three positions of order 1, each for 4 GRUPPE with two TEIL apiece, all planned before each
// test. Every position starts with a tree of two nodes, and the neighbours show whether deleting
// one position leaves the others alone.
class DispositionLoeschen : public mv::testing::DispoTest {
protected:
    void SetUp() override
    {
        DispoTest::SetUp();
        kostenstelle(1, 0);
        artikel(QStringLiteral("GRUPPE"), QStringLiteral("B"));
        artikel(QStringLiteral("TEIL"), QStringLiteral("K"));
        stueckliste(QStringLiteral("GRUPPE"), 10, QStringLiteral("TEIL"), 2);
        arbeitsgang(QStringLiteral("GRUPPE"), 10, 1);
        m_dg->Auftrag_Teile_in_Bedarfsliste_Kaufteil = QStringLiteral("J");
        for (int pos : {1, 2, 3})
            m_aufpos[pos] = position(1, pos, QStringLiteral("GRUPPE"), 4, QStringLiteral("Kundenauftrag"));
        // Position 0 plans all positions of the order.
        EXPECT_EQ(m_dispo->_Auftrag_Disponieren(1, 0), 0);
    }
    // The tables name the order position differently, hence the two column sets; each text ends
    // with the position column so that "= pos" completes it. In STUECKFERT only the root carries
    // the position, so a whole tree counts as 1.
    int zeilen(const QString& tabelle, int pos)
    {
        const QString spalten = tabelle == QLatin1String("STUECKFERT") ? QStringLiteral("AUFTRAGNR = 1 and AUFPOS")
                                                                        : QStringLiteral("OBERAUFNR = 1 and OBERAUFPOS");
        return anzahl(QStringLiteral("select count(*) from %1 where %2 = %3").arg(tabelle, spalten).arg(pos));
    }
    // AUFPOS.NUMMER by position number, 1 to 3; entry 0 stays unused.
    int m_aufpos[4] = {};
};

// The steps build on each other: position 3 is refused, position 2 is deleted beside a foreign
// tree and then planned again.
TEST_F(DispositionLoeschen, TakenOverRequisitionsRefuseAndOpenOnesGo)
{
    ASSERT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), 3), 1);
    // The order number marks the requisition as taken over, which must be enough to refuse the
    // deletion.
    exec(QStringLiteral("update ANFORDERUNG set BESTELLNR = 4711 where OBERAUFPOS = 3"));
    const int kostres = anzahl(QStringLiteral("select count(*) from KOSTRES"));
    ASSERT_GT(kostres, 0);

    const TErgebnis<> abgelehnt = m_dispo->_Disposition_Loeschen(1, 3, m_aufpos[3]);
    EXPECT_EQ(abgelehnt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(abgelehnt.Meldung(), QStringLiteral("Zur Auftragsposition 3 gibt es bereits Bestellungen oder Unteraufträge !"));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), 3), 2);
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), 3), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFTR_POS_STUECKLI_TEILEMENGEN(1, 3, 0)")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select DISPONIERT from AUFPOS where NUMMER = %1").arg(m_aufpos[3])).toString(),
              QStringLiteral("J"));

    // a production order position numbered like the customer order's
    m_dispo->_Stueckfert_Erzeugen(1, 2, QDate(2027, 3, 15), QStringLiteral("Lagerauftrag"), 1, QStringLiteral("TEIL"));
    // The second root also has order 1 and position 2, and as TEIL has no parts it is the only row
    // of its tree. The highest NUMMER picks the one just drawn.
    const int fremd = scalar(QStringLiteral("select max(NUMMER) from STUECKFERT where AUFTRAGNR = 1 and AUFPOS = 2")).toInt();
    exec(QStringLiteral("insert into LAUFPOS (AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (1, 2, 'TEIL', 1, %1)").arg(fremd));
    // _Stueckfert_Erzeugen has just pointed the customer position at the new root. The lowest
    // number puts the link back on the position's own tree, the one to be deleted.
    exec(QStringLiteral("update AUFPOS set TEILEID = (select min(NUMMER) from STUECKFERT where AUFTRAGNR = 1 and AUFPOS = 2) "
                        "where NUMMER = %1")
             .arg(m_aufpos[2]));

    EXPECT_TRUE(m_dispo->_Disposition_Loeschen(1, 2, m_aufpos[2]));
    // LAUFPOS refers to this node, so the deletion may not go by order and position number alone.
    // It is removed by hand afterwards because zeilen would count it.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT where NUMMER = %1").arg(fremd)), 1);
    exec(QStringLiteral("delete from STUECKFERT where NUMMER = %1").arg(fremd));
    for (const char* t : {"LAGERRES", "ANFORDERUNG", "STUECKFERT"})
        EXPECT_EQ(zeilen(QLatin1String(t), 2), 0) << t;
    // Two nodes for each of the two remaining positions.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from STUECKFERT")), 4);
    // All three positions have the same operations, so exactly a third of them goes.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES")), kostres * 2 / 3);
    EXPECT_EQ(scalar(QStringLiteral("select TEILEID || DISPONIERT from AUFPOS where NUMMER = %1").arg(m_aufpos[2])).toString(),
              QStringLiteral("0N"));
    // the next run builds the position's tree again
    EXPECT_EQ(m_dispo->_Auftrag_Disponieren(1, 2), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from AUFTR_POS_STUECKLI_TEILEMENGEN(1, 2, 0)")), 2);
}

TEST_F(DispositionLoeschen, AFailingStepLeavesThePositionWhole)
{
    // The trigger makes every deletion from KOSTRES raise an exception, so the run fails when it
    // reaches the operation that the fixture planned for GRUPPE.
    exec(QStringLiteral("create trigger TEST_KOSTRES_FEHLER for KOSTRES before delete as begin "
                        "exception E_TEILEBAUM; end"));
    const TErgebnis<> r = m_dispo->_Disposition_Loeschen(1, 1, m_aufpos[1]);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Die Disposition der Auftragsposition 1 konnte nicht gelöscht werden."));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // The rows of the position are all still there, so steps that ran ahead of the failing one
    // must have been undone with it.
    EXPECT_EQ(zeilen(QStringLiteral("LAGERRES"), 1), 2);
    EXPECT_EQ(zeilen(QStringLiteral("ANFORDERUNG"), 1), 1);
    EXPECT_EQ(zeilen(QStringLiteral("STUECKFERT"), 1), 1);
    EXPECT_GT(scalar(QStringLiteral("select TEILEID from AUFPOS where NUMMER = %1").arg(m_aufpos[1])).toInt(), 0);
}

TEST(Teileartbild, EveryKindHasItsImageNumber)
{
    const struct {
        const char* art;
        int bild;
    } faelle[] = {{"B", 1}, {"E", 2}, {"K", 3}, {"M", 4}, {"D", 7}, {"b", 1}, {" K ", 3}, {"X", 0}, {"", 0}};
    // Case and surrounding blanks are ignored, as "b" and " K " show; an unknown kind and an empty
    // one both give 0.
    for (const auto& f : faelle)
        EXPECT_EQ(dispo::teileartBildNr(QLatin1String(f.art)), f.bild) << f.art;
}

} // namespace
