// The load matrix: per-cent and hour cells with their load colours, the day
// columns from today on, deduction of booked time, work centres in several
// planning groups, hidden empty days and a refused work-centre filter.
#include <gtest/gtest.h>

#include "planning/daten/belegungsmatrix.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

// a Monday
const QDate kHeute(2027, 3, 8);

class Belegungsmatrix : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        kostenstelle(300, "Biegen", 8, 1, 0);
        kostenstelle(400, "Laser", 8, 1, 0);
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Umformen')"));
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (2, 2, 'Alle')"));
        zuordnen(1, 1, 300);
        zuordnen(2, 2, 300);
        zuordnen(3, 2, 400);
        arbeitsgang(1, 0, 10, 300, 240, QDateTime(kHeute.addDays(1), QTime(8, 0)));
        arbeitsgang(2, 0, 10, 300, 432, QDateTime(kHeute.addDays(2), QTime(8, 0)));
        arbeitsgang(3, 0, 10, 300, 540, QDateTime(kHeute.addDays(3), QTime(8, 0)));
        arbeitsgang(4, 0, 10, 400, 60, QDateTime(kHeute.addDays(9), QTime(8, 0)));
    }
    void zuordnen(int nr, int gruppe, int kst)
    {
        exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, NUMMER_KOSTENSTGRUPPE_PLANUNG, "
                            "KOSTENSTNR) values (%1, %2, %3)")
                 .arg(nr)
                 .arg(gruppe)
                 .arg(kst));
    }
    TMatrixFilter filter()
    {
        TMatrixFilter f;
        f.Von = kHeute;
        f.Bis = kHeute.addDays(100);
        return f;
    }
    TBelegungsmatrix lesen(const TMatrixFilter& f)
    {
        const TErgebnis<TBelegungsmatrix> m = dienst.Lesen(f, kHeute);
        EXPECT_TRUE(m) << m.Meldung().toStdString() << m.Detail().toStdString();
        return m ? *m : TBelegungsmatrix();
    }
    TBelegungsmatrixDienst dienst;
};

TEST_F(Belegungsmatrix, CellsInPerCentAndHoursWithTheirColours)
{
    TMatrixFilter f = filter();
    f.Gruppe = 1;
    TBelegungsmatrix m = lesen(f);
    ASSERT_EQ(m.Zeilen.size(), 2);
    EXPECT_TRUE(m.Zeilen.at(0).Gruppe);
    EXPECT_EQ(m.Zeilen.at(0).Text, QStringLiteral("Umformen"));
    EXPECT_EQ(m.Zeilen.at(1).Text, QStringLiteral("300 - Biegen"));
    EXPECT_EQ(m.Zeilen.at(1).PrevId, QStringLiteral("KGR-1"));
    EXPECT_DOUBLE_EQ(m.Zeilen.at(1).Sollkapazitaet, 8);
    struct Fall {
        int tag;
        const char* prozent;
        const char* stunden;
        QColor farbe;
    } faelle[] = {{1, "50 %", "4,0", QColor(128, 255, 128)},
                  {2, "90 %", "7,2", QColor(255, 255, 128)},
                  {3, "113 %", "9,0", QColor(255, 128, 128)}};
    for (const Fall& c : faelle) {
        EXPECT_EQ(m.Text(1, kHeute.addDays(c.tag)), QLatin1String(c.prozent));
        EXPECT_EQ(m.Farbe(1, kHeute.addDays(c.tag)), c.farbe) << c.tag;
    }
    f.InStunden = true;
    m = lesen(f);
    for (const Fall& c : faelle) {
        EXPECT_EQ(m.Text(1, kHeute.addDays(c.tag)), QLatin1String(c.stunden));
        EXPECT_EQ(m.Farbe(1, kHeute.addDays(c.tag)), c.farbe) << c.tag;
    }
    // the days up to the last load, also those of work centres outside the
    // group; weekends coloured, group rows in their own colour
    EXPECT_EQ(m.Tage.size(), 9);
    EXPECT_EQ(m.Tage.last(), kHeute.addDays(9));
    EXPECT_EQ(m.Farbe(1, kHeute.addDays(5)), QColor(215, 226, 234));
    EXPECT_EQ(m.Farbe(1, kHeute.addDays(6)), QColor(200, 215, 225));
    EXPECT_EQ(m.Farbe(0, kHeute.addDays(1)), QColor(234, 243, 247));
    EXPECT_TRUE(m.Text(0, kHeute.addDays(1)).isEmpty());

    f.TageOhneBelegungAusblenden = true;
    m = lesen(f);
    EXPECT_EQ(m.Tage, (QList<QDate>{kHeute.addDays(1), kHeute.addDays(2), kHeute.addDays(3)}));
}

// A work centre in two groups shows its load in its first row only.
TEST_F(Belegungsmatrix, WorkCentreInSeveralGroups)
{
    const TBelegungsmatrix m = lesen(filter());
    ASSERT_EQ(m.Zeilen.size(), 5);
    EXPECT_EQ(m.Zeilen.at(3).Id, QStringLiteral("KST-300"));
    EXPECT_EQ(m.Text(1, kHeute.addDays(1)), QStringLiteral("50 %"));
    EXPECT_TRUE(m.Text(3, kHeute.addDays(1)).isEmpty());
    EXPECT_EQ(m.Text(4, kHeute.addDays(9)), QStringLiteral("13 %"));
}

// Booked time covering the target leaves an empty blue cell.
TEST_F(Belegungsmatrix, DeductionOfBookedTime)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT) values (1, 1, 0, 300)"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT) values (2, 2, 0, 192)"));
    TMatrixFilter f = filter();
    f.Gruppe = 1;
    f.AbzugVerbrauchteZeit = true;
    const TBelegungsmatrix m = lesen(f);
    EXPECT_TRUE(m.Text(1, kHeute.addDays(1)).isEmpty());
    EXPECT_EQ(m.Farbe(1, kHeute.addDays(1)), QColor(100, 177, 255));
    EXPECT_EQ(m.Text(1, kHeute.addDays(2)), QStringLiteral("50 %"));
}

// The standard groups; a typed work centre is a bound number, text that is
// none is refused.
TEST_F(Belegungsmatrix, StandardGroupsAndWorkCentreFilter)
{
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (7, 'Blech')"));
    exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 7"));
    TMatrixFilter f = filter();
    f.Planungsgruppen = false;
    f.Kostenstelle = QStringLiteral(" 400 ");
    const TBelegungsmatrix m = lesen(f);
    ASSERT_EQ(m.Zeilen.size(), 2);
    EXPECT_EQ(m.Zeilen.at(0).Text, QStringLiteral("Blech"));
    EXPECT_EQ(m.Zeilen.at(1).KostenstNr, 400);
    f.Kostenstelle = QStringLiteral("1) or (1=1");
    EXPECT_EQ(dienst.Lesen(f, kHeute).art(), TErgebnisBasis::Abgelehnt);
}

} // namespace
