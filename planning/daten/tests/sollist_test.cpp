// Target against actual hours per group and day: the target of the work
// centres with load or of all of them, the colours of the actual cell, the
// day columns from the start, and the backlog spread over the free capacity
// of the coming working days.
#include <gtest/gtest.h>

#include "planning/daten/sollist.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

// a Monday
const QDate kMontag(2027, 3, 8);

class SollIst : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        // one planning group of two work centres: 8 h and 8 h x 1.5
        kostenstelle(300, "Biegen", 8, 1, 0);
        kostenstelle(400, "Laser", 8, 1.5, 0);
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Umformen')"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, "
                            "KOSTENSTNR) values (1, 1, 300)"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, "
                            "KOSTENSTNR) values (2, 1, 400)"));
    }
    TSollIstFilter filter()
    {
        TSollIstFilter f;
        f.Von = kMontag;
        f.Bis = kMontag.addDays(100);
        f.Gruppen = {1};
        return f;
    }
    TSollIst lesen(const TSollIstFilter& f)
    {
        const TErgebnis<TSollIst> e = dienst.Lesen(f, kMontag);
        EXPECT_TRUE(e) << e.Meldung().toStdString() << e.Detail().toStdString();
        return e ? *e : TSollIst();
    }
    // an undelivered order position whose part is `teil`
    void offenePosition(int nr, int teil)
    {
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, BMENGE, PREISART, TEILEID, LIEFERKZ) "
                            "values (%1, %2, %1, 1, 'A', %3, 'N')")
                 .arg(nr)
                 .arg(kAuftrag)
                 .arg(teil));
    }
    TSollIstDienst dienst;
};

TEST_F(SollIst, TheTargetOfTheLoadedOrOfAllWorkCentresAgainstThePlannedHours)
{
    // 5 h on the 8-h work centre tomorrow, 13 h on both the day after
    arbeitsgang(1, 0, 10, 300, 300, QDateTime(kMontag.addDays(1), QTime(8, 0)));
    arbeitsgang(2, 0, 10, 300, 480, QDateTime(kMontag.addDays(2), QTime(8, 0)));
    arbeitsgang(3, 0, 10, 400, 300, QDateTime(kMontag.addDays(2), QTime(8, 0)));
    // done operations and foreign work centres do not count
    arbeitsgang(4, 0, 10, 300, 600, QDateTime(kMontag.addDays(1), QTime(9, 0)));
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where NUMMER = 4"));

    TSollIst e = lesen(filter());
    ASSERT_EQ(e.Gruppen.size(), 1);
    const TSollIstGruppe& g = e.Gruppen.at(0);
    EXPECT_EQ(g.Bezeichnung, QStringLiteral("Umformen"));
    EXPECT_DOUBLE_EQ(g.Gesamtkapazitaet, 20);
    EXPECT_EQ(e.Tage, (QList<QDate>{kMontag, kMontag.addDays(1), kMontag.addDays(2)}));
    struct Fall {
        int tag;
        const char* soll;
        const char* ist;
        QColor farbe;
    } belegt[] = {{0, "", "", QColor()},
                  {1, "8,0", "5,0", QColor(128, 255, 128)},
                  {2, "20,0", "13,0", QColor(128, 255, 128)}};
    for (const Fall& c : belegt) {
        const QDate d = kMontag.addDays(c.tag);
        EXPECT_EQ(TSollIst::Text(g.Soll, d), QLatin1String(c.soll)) << c.tag;
        EXPECT_EQ(TSollIst::Text(g.Ist, d), QLatin1String(c.ist)) << c.tag;
        EXPECT_EQ(e.IstFarbe(0, d), c.farbe) << c.tag;
    }
    EXPECT_FALSE(g.MitVerzug);

    TSollIstFilter f = filter();
    f.AlleVerfuegbaren = true;
    e = lesen(f);
    EXPECT_EQ(TSollIst::Text(e.Gruppen.at(0).Soll, kMontag.addDays(1)), QStringLiteral("20,0"));

    // equal and above the target
    exec(QStringLiteral("update KOSTRES set FZEIT = 480 where NUMMER = 1"));
    exec(QStringLiteral("update KOSTRES set FZEIT = 900 where NUMMER = 3"));
    e = lesen(filter());
    EXPECT_EQ(e.IstFarbe(0, kMontag.addDays(1)), QColor(255, 255, 128));
    EXPECT_EQ(e.IstFarbe(0, kMontag.addDays(2)), QColor(255, 128, 128));
}

TEST_F(SollIst, AFromDateAfterTodayLoadsButHidesTheDaysBefore)
{
    arbeitsgang(1, 0, 10, 300, 120, QDateTime(kMontag.addDays(1), QTime(8, 0)));
    arbeitsgang(2, 0, 10, 300, 120, QDateTime(kMontag.addDays(4), QTime(8, 0)));
    TSollIstFilter f = filter();
    f.Von = kMontag.addDays(3);
    const TSollIst e = lesen(f);
    EXPECT_EQ(e.Tage.first(), kMontag);
    EXPECT_EQ(e.Tage.last(), kMontag.addDays(4));
    EXPECT_EQ(e.ErsterSichtbarer, kMontag.addDays(3));
    EXPECT_EQ(TSollIst::Text(e.Gruppen.at(0).Ist, kMontag.addDays(1)), QStringLiteral("2,0"));
}

TEST_F(SollIst, RefusedWithoutAGroupOrWithTheDatesTheWrongWayRound)
{
    TSollIstFilter f = filter();
    f.Gruppen.clear();
    TErgebnis<TSollIst> e = dienst.Lesen(f, kMontag);
    EXPECT_EQ(e.Meldung(), QStringLiteral("Es wurde keine Kostenstellengruppe gewählt."));
    f = filter();
    f.Bis = kMontag.addDays(-1);
    e = dienst.Lesen(f, kMontag);
    EXPECT_EQ(e.Meldung(), QStringLiteral("Bitte Datumsangaben prüfen:\r\nDas Bis-Datum liegt vor dem Von-Datum."));
}

// A backlog of 10 hours (12 planned last week, 2 booked) on free capacities
// 6, 0 and 8 of the next working days: 6, nothing, 4; the first day is
// filled up to its target.
TEST_F(SollIst, TheBacklogGoesToTheFreeCapacityOfTheComingWorkingDays)
{
    offenePosition(1, 50);
    arbeitsgang(1, 50, 10, 300, 720, QDateTime(kMontag.addDays(-3), QTime(8, 0)));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTENST, TEILEID, RUESTZEIT, FERTIGZEIT) values (1, '300', 50, 30, "
                        "90)"));
    // a delivered position's operation is no backlog
    exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, BMENGE, PREISART, TEILEID, LIEFERKZ) values "
                        "(2, 901, 1, 1, 'A', 60, 'J')"));
    arbeitsgang(2, 60, 10, 300, 600, QDateTime(kMontag.addDays(-2), QTime(8, 0)));
    // today 14 of 20 h, tomorrow 20 of 20 h, the day after 12 of 20 h
    arbeitsgang(3, 0, 10, 400, 840, QDateTime(kMontag, QTime(8, 0)));
    arbeitsgang(4, 0, 10, 300, 480, QDateTime(kMontag.addDays(1), QTime(8, 0)));
    arbeitsgang(5, 0, 10, 400, 720, QDateTime(kMontag.addDays(1), QTime(9, 0)));
    arbeitsgang(6, 0, 10, 300, 720, QDateTime(kMontag.addDays(2), QTime(8, 0)));
    arbeitsgang(7, 0, 10, 300, 60, QDateTime(kMontag.addDays(9), QTime(8, 0)));

    TSollIstFilter f = filter();
    f.AlleVerfuegbaren = true;
    f.Verzug = true;
    f.VerzugWochen = 1;
    TSollIst e = lesen(f);
    ASSERT_EQ(e.Gruppen.size(), 1);
    const TSollIstGruppe& g = e.Gruppen.at(0);
    EXPECT_TRUE(g.MitVerzug);
    ASSERT_TRUE(g.Verzugsstunden.has_value());
    EXPECT_DOUBLE_EQ(*g.Verzugsstunden, 10);
    struct Fall {
        int tag;
        const char* verzug;
        bool gelb;
    } faelle[] = {{0, "6,0", true}, {1, "", false}, {2, "4,0", false}, {3, "", false}};
    for (const Fall& c : faelle) {
        const QDate d = kMontag.addDays(c.tag);
        EXPECT_EQ(TSollIst::Text(g.Verzug, d), QLatin1String(c.verzug)) << c.tag;
        EXPECT_EQ(e.VerzugFarbe(0, d).isValid(), c.gelb) << c.tag;
        EXPECT_EQ(e.IstFarbe(0, d) == QColor(255, 255, 128), c.gelb || c.tag == 1) << c.tag;
    }
    // a free working day carries the whole capacity, the weekend nothing
    EXPECT_EQ(TSollIst::Text(g.Soll, kMontag.addDays(3)), QStringLiteral("20,0"));
    EXPECT_EQ(TSollIst::Text(g.Soll, kMontag.addDays(5)), QString());
    EXPECT_EQ(e.Tagesfarbe(kMontag.addDays(5)), QColor(215, 226, 234));
    EXPECT_EQ(e.Tagesfarbe(kMontag.addDays(6)), QColor(200, 215, 225));

    // a to-date before today: no backlog row
    f.Von = kMontag.addDays(-10);
    f.Bis = kMontag.addDays(-1);
    e = lesen(f);
    ASSERT_EQ(e.Gruppen.size(), 1);
    EXPECT_FALSE(e.Gruppen.at(0).MitVerzug);
    EXPECT_TRUE(e.Gruppen.at(0).Verzug.isEmpty());
}

// A backlog larger than the shown days stops at the last column; with
// weekends included it also fills a Saturday that has a target.
TEST_F(SollIst, TheBacklogStopsAtTheLastColumnAndTakesWeekendsOnlyWhenAsked)
{
    offenePosition(1, 50);
    arbeitsgang(1, 50, 10, 300, 7200, QDateTime(kMontag.addDays(-3), QTime(8, 0)));
    // Saturday: 2 of 8 h
    arbeitsgang(2, 0, 10, 300, 120, QDateTime(kMontag.addDays(5), QTime(8, 0)));
    TSollIstFilter f = filter();
    f.Verzug = true;
    f.VerzugWochen = 1;
    TSollIst e = lesen(f);
    const TSollIstGruppe* g = &e.Gruppen.at(0);
    EXPECT_DOUBLE_EQ(*g->Verzugsstunden, 120);
    EXPECT_EQ(e.Tage.last(), kMontag.addDays(5));
    // Monday to Friday 20 h each, the Saturday left out
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(TSollIst::Text(g->Verzug, kMontag.addDays(t)), QStringLiteral("20,0")) << t;
    EXPECT_EQ(TSollIst::Text(g->Verzug, kMontag.addDays(5)), QString());

    f.VerzugWochenende = true;
    e = lesen(f);
    g = &e.Gruppen.at(0);
    EXPECT_EQ(TSollIst::Text(g->Verzug, kMontag.addDays(5)), QStringLiteral("6,0"));
}

} // namespace
