// The running stock the database keeps in the journal: per part, location
// and batch, per part, the latest-row mark, back-dated movements and the
// stocktaking rows that keep their counted stock; and the upgrade of an
// older journal.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "core/data/testing/werterledigt.h"
#include "platform/db/database.h"
#include "schema/testing/testdatabase.h"
#include "schema/tool/schemabuilder.h"
#include "schema/tool/upgrade.h"
#include "stock/daten/tests/lagertest.h"

using mv::testing::wertErledigt;

namespace {

class Lagerjournal : public mv::testing::LagerTest {
protected:
    void SetUp() override
    {
        LagerTest::SetUp();
        m_dg->LAGERBESTANDMINUSERLAUBT = true;
        m_basis = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
    }
    int buchen(double menge, int tag, int ort = 1, int charge = 0, int grund = 1)
    {
        TLagerbewegung b = bewegung(menge, ort, charge);
        b.Datum = m_basis.addDays(tag);
        b.Buchungsgrund = grund;
        return mv::testing::wertErledigt(m_lager->_Lag_LagBeweg_Neu_Lokal(b));
    }
    double spalte(int nr, const char* name)
    {
        return scalar(QStringLiteral("select %1 from LAGERBEW where NUMMER = %2").arg(QLatin1String(name)).arg(nr))
            .toDouble();
    }
    // every row's running stock is the sum of the quantities up to it; the
    // latest row of each part, location and batch, and only it, has "J"
    void invarianteGilt()
    {
        EXPECT_EQ(anzahl(QStringLiteral(
                      "select count(*) from LAGERBEW lb where abs(lb.BESTAND_LAGERORT - (select sum(x.MENGE) from "
                      "LAGERBEW x where x.TEILENR = lb.TEILENR and x.TEILEART = lb.TEILEART and x.LAGERORTNR = "
                      "lb.LAGERORTNR and x.CHARGENNUMMER = lb.CHARGENNUMMER and (x.DATUM < lb.DATUM or (x.DATUM = "
                      "lb.DATUM and x.NUMMER <= lb.NUMMER)))) > 1e-6")),
                  0);
        EXPECT_EQ(anzahl(QStringLiteral(
                      "select count(*) from LAGERBEW lb where abs(lb.BESTAND - (select sum(x.MENGE) from LAGERBEW x "
                      "where x.TEILENR = lb.TEILENR and x.TEILEART = lb.TEILEART and (x.DATUM < lb.DATUM or "
                      "(x.DATUM = lb.DATUM and x.NUMMER <= lb.NUMMER)))) > 1e-6")),
                  0);
        EXPECT_EQ(anzahl(QStringLiteral(
                      "select count(*) from LAGERBEW lb where (lb.LETZTER_BUCHUNGSSATZ = 'J') <> not exists (select 1 "
                      "from LAGERBEW x where x.TEILENR = lb.TEILENR and x.TEILEART = lb.TEILEART and x.LAGERORTNR = "
                      "lb.LAGERORTNR and x.CHARGENNUMMER = lb.CHARGENNUMMER and (x.DATUM > lb.DATUM or (x.DATUM = "
                      "lb.DATUM and x.NUMMER > lb.NUMMER)))")),
                  0);
    }
    QDateTime m_basis;
};

TEST_F(Lagerjournal, ABackDatedMovementShiftsTheLaterRowsUpToTheNextStocktaking)
{
    const int eingang = buchen(10, 0);
    const int inventur = buchen(-2, 2, 1, 0, 2);  // counted 8
    const int danach = buchen(5, 4);
    const int anderswo = buchen(1, 3, 2);
    EXPECT_DOUBLE_EQ(spalte(inventur, "BESTAND_LAGERORT"), 8);
    EXPECT_DOUBLE_EQ(spalte(danach, "BESTAND_LAGERORT"), 13);
    // a receipt of 4 on day 1 and an issue of 1 on day 3 (after the count)
    const int nachgetragen = buchen(4, 1);
    const int spaeter = buchen(-1, 3);
    EXPECT_DOUBLE_EQ(spalte(nachgetragen, "BESTAND_LAGERORT"), 14);
    EXPECT_DOUBLE_EQ(spalte(inventur, "BESTAND_LAGERORT"), 8);  // the counted stock stays
    EXPECT_DOUBLE_EQ(spalte(inventur, "MENGE"), -2);             // and so does the difference booked at the count
    // the received 4 are balanced by a correction row just before the count
    const QString ausgleich = QStringLiteral("BUCHUNGSGRUND = 2 and BEMERKUNG = 'Inventurausgleich zu Buchung %1'")
                                  .arg(nachgetragen);
    ASSERT_EQ(zeilen(ausgleich), 1);
    const int korrektur = scalar(QStringLiteral("select NUMMER from LAGERBEW where ") + ausgleich).toInt();
    EXPECT_DOUBLE_EQ(spalte(korrektur, "MENGE"), -4);
    EXPECT_DOUBLE_EQ(spalte(korrektur, "BESTAND_LAGERORT"), 10);
    EXPECT_LT(scalar(QStringLiteral("select DATUM from LAGERBEW where NUMMER = %1").arg(korrektur)).toDateTime(),
              scalar(QStringLiteral("select DATUM from LAGERBEW where NUMMER = %1").arg(inventur)).toDateTime());
    EXPECT_DOUBLE_EQ(spalte(spaeter, "BESTAND_LAGERORT"), 7);
    EXPECT_DOUBLE_EQ(spalte(danach, "BESTAND_LAGERORT"), 12);
    EXPECT_DOUBLE_EQ(spalte(eingang, "BESTAND_LAGERORT"), 10);
    // the part's stock over all locations
    EXPECT_DOUBLE_EQ(spalte(nachgetragen, "BESTAND"), 14);
    EXPECT_DOUBLE_EQ(spalte(anderswo, "BESTAND"), 10 + 4 - 6 + 1);
    EXPECT_DOUBLE_EQ(spalte(danach, "BESTAND"), 13);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LAGERBEW where LETZTER_BUCHUNGSSATZ = 'J'")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select LETZTER_BUCHUNGSSATZ from LAGERBEW where NUMMER = %1").arg(danach)).toString(),
              QStringLiteral("J"));
    invarianteGilt();
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), 13);
}

TEST_F(Lagerjournal, TheInvariantHoldsAfterAThousandRandomMovements)
{
    QRandomGenerator zufall(27);
    for (int i = 0; i < 1000; ++i) {
        const int ort = 1 + int(zufall.bounded(3));
        const int charge = int(zufall.bounded(2)) == 0 ? -1 : 4;
        // most movements now, every fourth back-dated, some stocktakings
        const int tag = zufall.bounded(4) == 0 ? int(zufall.bounded(i / 4 + 1)) : i / 4 + 1;
        const int grund = zufall.bounded(20) == 0 ? 2 : 1;
        const double menge = (zufall.bounded(2001) - 1000) / 100.0;
        ASSERT_GT(buchen(menge, tag, ort, charge, grund), 0) << i;
    }
    // the movements booked, and the correction rows that balance back-dated
    // ones before a count
    EXPECT_EQ(zeilen(QStringLiteral("coalesce(BEMERKUNG, '') not starting with 'Inventurausgleich'")), 1000);
    EXPECT_GT(zeilen(QStringLiteral("BEMERKUNG starting with 'Inventurausgleich'")), 0);
    invarianteGilt();
    // per location and batch the latest row holds the sum of the quantities
    EXPECT_EQ(anzahl(QStringLiteral(
                  "select count(*) from (select lb.LAGERORTNR, lb.CHARGENNUMMER, sum(lb.MENGE) s, sum(iif("
                  "lb.LETZTER_BUCHUNGSSATZ = 'J', lb.BESTAND_LAGERORT, 0)) b, sum(iif(lb.LETZTER_BUCHUNGSSATZ = 'J', 1, "
                  "0)) j from LAGERBEW lb group by 1, 2) where j = 1 and abs(s - b) < 1e-6")),
              6);
    const double summe = scalar(QStringLiteral("select sum(MENGE) from LAGERBEW")).toDouble();
    EXPECT_NEAR(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("A-1"), QStringLiteral("A"))), summe, 1e-6);
    EXPECT_NEAR(scalar(QStringLiteral("select first 1 BESTAND from LAGERBEW order by DATUM desc, NUMMER desc")).toDouble(),
                summe, 1e-6);
}

TEST_F(Lagerjournal, UpgradeCompletesAnOlderJournalAndKeepsItsRows)
{
    // a database of the time when the article area declared the journal with
    // the columns it read
    if (m_tr->active())
        m_tr->commit();
    m_lager.reset();
    dropTableWithDependents(QStringLiteral("LAGERBEW"));
    exec(QStringLiteral("create table LAGERBEW (NUMMER integer not null, TEILEART char(1), TEILENR varchar(40), DATUM "
                        "timestamp, MENGE double precision, LAGERORTNR integer, CHARGENNUMMER integer, BESTAND_LAGERORT "
                        "double precision, LETZTER_BUCHUNGSSATZ char(1) default 'N', constraint PK_LAGERBEW primary "
                        "key (NUMMER))"));
    exec(QStringLiteral("insert into LAGERBEW values (1, 'A', 'A-1', '2026-01-05 10:00', 6, 1, 0, 6, 'N')"));
    exec(QStringLiteral("insert into LAGERBEW values (2, 'A', 'A-1', '2026-01-06 10:00', -2, 1, 0, 4, 'J')"));
    m_db->close();
    const mv::schema::UpgradeResult r =
        mv::schema::upgradeDatabase(m_path, QStringLiteral(MV_SCHEMA_QUELLE), {}, mv::testing::templateDatabase());
    m_db->open();
    for (const char* c : {"Spalte LAGERBEW.BESTAND ergänzt", "Spalte LAGERBEW.BEWERTUNG_GRAD ergänzt",
                          "Trigger LAGERBEW_BI angelegt"})
        EXPECT_TRUE(r.changes.contains(QString::fromUtf8(c))) << c << "\n" << r.changes.join('\n').toStdString();
    EXPECT_EQ(zeilen(), 2);
    m_lager = std::make_unique<T_dataLager>();
    // booking goes on from the kept rows: a new number, the running stock
    // from the old rows (whose BESTAND is empty)
    const int nr = buchen(3, 0);
    EXPECT_GT(nr, 2);
    EXPECT_DOUBLE_EQ(spalte(nr, "BESTAND_LAGERORT"), 7);
    EXPECT_DOUBLE_EQ(spalte(nr, "BESTAND"), 7);
    EXPECT_EQ(zeilen(QStringLiteral("LETZTER_BUCHUNGSSATZ = 'J'")), 1);
}

} // namespace

namespace {

class LagerDemo : public mv::testing::LagerTest {};

TEST_F(LagerDemo, TheDemoFirmHasAJournalToShow)
{
    if (m_tr->active())
        m_tr->commit();
    exec(QStringLiteral("delete from ARTIKEL where ARTIKELNR = 'A-1'"));
    ASSERT_TRUE(mv::schema::addDemoData(m_path, QStringLiteral(MV_SCHEMA_QUELLE)));
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("WINKEL-40"), QStringLiteral("A"))),
                     500 - 80);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Gesamt(QStringLiteral("SCHRAUBE-M8"), QStringLiteral("A"))),
                     1260);
    EXPECT_DOUBLE_EQ(wertErledigt(m_lager->_Lagerbestand_Ort_Datum(QStringLiteral("A"), QStringLiteral("WINKEL-40"), 2,
                                                                   0, QDateTime::currentDateTime())),
                     120);
    EXPECT_EQ(zeilen(QStringLiteral("BUCHUNGSGRUND = 99 and TEILENR = 'WINKEL-40'")), 2);
    // a booking goes on with a number of its own
    EXPECT_GT(buchen(bewegung(1, 1, 0, QStringLiteral("WINKEL-40"))), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct NUMMER) - count(*) from LAGERBEW")), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
