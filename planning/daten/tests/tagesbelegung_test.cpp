// The day load of a work centre: which operations make it up, the used-time
// deduction with its marks, the load line, the group lists, and the base
// date rows of order positions.
#include <gtest/gtest.h>

#include "planning/daten/dataterminierung.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

const QDate kTag(2027, 3, 10);

class Tagesbelegung : public PlanungTest {
protected:
    T_dataTerminierung dt;
};

// Open operations of the day on the planning-relevant inside work centre,
// one row per start time; done ones, other days and work centres and lines
// that are no article positions stay out.
TEST_F(Tagesbelegung, OperationsOfTheDay)
{
    kostenstelle(300, "Biegen", 8, 2, 0);
    position(1, QDate(2027, 3, 20), 1, "HAUPT");
    arbeitsgang(1, 1, 10, 300, 1000, QDateTime(kTag, QTime(8, 0)));
    arbeitsgang(2, 1, 20, 300, 290, QDateTime(kTag, QTime(10, 0)));
    arbeitsgang(3, 1, 30, 300, 500, QDateTime(kTag, QTime(11, 0)));
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where NUMMER = 3"));
    arbeitsgang(4, 1, 40, 300, 500, QDateTime(kTag.addDays(1), QTime(8, 0)));
    position(2, QDate(2027, 3, 20), 5, "ANDERS");
    exec(QStringLiteral("update AUFPOS set PREISART = 'T' where AUFPOS = 2"));
    arbeitsgang(5, 5, 10, 300, 500, QDateTime(kTag, QTime(8, 0)));

    const TErgebnis<TTagesbelegung> b = dt._Get_Terminierung_Detail(300, kTag, false);
    ASSERT_TRUE(b) << b.Detail().toStdString();
    ASSERT_EQ(b->Zeilen.size(), 2);
    EXPECT_EQ(b->Zeilen.at(0).AuftragNr, 900);
    EXPECT_EQ(b->Zeilen.at(0).TeileNr, QStringLiteral("HAUPT"));
    EXPECT_EQ(b->Zeilen.at(0).InternerTermin, QDate(2027, 3, 20));
    EXPECT_DOUBLE_EQ(b->KapaFaktor, 2);
    EXPECT_EQ(b->Belegungstext(), QStringLiteral("1.290 von 960 Minuten = 134 %"));

    // outside or not relevant for planning: nothing
    exec(QStringLiteral("update KOSTENST set FERTPLANRELEVANT = 'N'"));
    EXPECT_TRUE(dt._Get_Terminierung_Detail(300, kTag, false)->Zeilen.isEmpty());
}

// Booked beyond the target: with the deduction the rest is 0 (marked) and
// the booked time is marked too high; without it the whole target counts.
TEST_F(Tagesbelegung, UsedTimeDeduction)
{
    kostenstelle(300, "Biegen", -0, -1, 0);
    exec(QStringLiteral("update KOSTENST set KAPAZITAET = null"));
    position(1, QDate(2027, 3, 20), 1, "HAUPT");
    arbeitsgang(1, 1, 10, 300, 100, QDateTime(kTag, QTime(8, 0)));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, RUESTZEIT, FERTIGZEIT) values (1, 1, 0, 130)"));
    const TTagesbelegung mit = *dt._Get_Terminierung_Detail(300, kTag, true);
    ASSERT_EQ(mit.Zeilen.size(), 1);
    EXPECT_DOUBLE_EQ(mit.Kapazitaet, 8);
    EXPECT_DOUBLE_EQ(mit.KapaFaktor, 1);
    EXPECT_DOUBLE_EQ(mit.Zeilen.at(0).Rest, 0);
    EXPECT_TRUE(mit.Zeilen.at(0).RestErschoepft);
    EXPECT_TRUE(mit.Zeilen.at(0).IstUeberSoll);
    EXPECT_EQ(mit.Belegungstext(), QStringLiteral("0 von 480 Minuten = 0 %"));
    const TTagesbelegung ohne = *dt._Get_Terminierung_Detail(300, kTag, false);
    EXPECT_DOUBLE_EQ(ohne.Zeilen.at(0).Rest, 100);
    EXPECT_FALSE(ohne.Zeilen.at(0).RestErschoepft || ohne.Zeilen.at(0).IstUeberSoll);
}

TEST(Belegungstext, LoadLine)
{
    struct Fall {
        double rest, stunden, faktor;
        const char* text;
    } faelle[] = {{0, 0, 0, "0 von 480 Minuten = 0 %"},
                  {45, 6, 1, "45 von 360 Minuten = 12 %"},
                  {1290, 8, 2, "1.290 von 960 Minuten = 134 %"},
                  {540, 8, 1, "540 von 480 Minuten = 112 %"},
                  {541, 8, 1, "541 von 480 Minuten = 113 %"}};
    for (const Fall& f : faelle) {
        TTagesbelegung b;
        b.Kapazitaet = f.stunden;
        b.KapaFaktor = f.faktor;
        TTagesbelegungZeile z;
        z.Rest = f.rest;
        b.Zeilen << z;
        EXPECT_EQ(b.Belegungstext(), QString::fromUtf8(f.text));
    }
}

TEST_F(Tagesbelegung, GroupLists)
{
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (1, 1, 'Laser')"));
    exec(QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (2, 2, 'Biegen')"));
    const auto g = dt._Fuelle_CheckListEdit_KostenStGruppen(1);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->size(), 2);
    EXPECT_EQ(g->at(0).Nummer, 2);
    EXPECT_EQ(g->at(1).Bezeichnung, QStringLiteral("Laser"));
    EXPECT_TRUE(dt._Fuelle_CheckListEdit_KostenStGruppen(0));
}

// A stale row number never gives a position a second live row; marking
// deleted takes every row of the position and no other.
TEST_F(Tagesbelegung, BaseDateRows)
{
    const QDateTime b(kTag, QTime(0, 0));
    const TErgebnis<int> erste = dt._Insert_DispoAuftrag(900, 1, b);
    ASSERT_TRUE(erste);
    EXPECT_FALSE(*dt._DispoAuftrag_Set_Basistermin(-1, b));
    EXPECT_FALSE(*dt._DispoAuftrag_Set_Basistermin(*erste + 50, b));
    EXPECT_EQ(*dt.Basistermin_Speichern(900, 1, *erste + 50, b.addDays(1)), *erste);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DISPO_AUFTRAG")), 1);
    exec(QStringLiteral("insert into DISPO_AUFTRAG (NUMMER, AUFTRAGNR, AUFTRAGPOS, GELOESCHT) values (500, 900, 1, 'J')"));
    exec(QStringLiteral("insert into DISPO_AUFTRAG (NUMMER, AUFTRAGNR, AUFTRAGPOS, GELOESCHT) values (501, 900, 2, 'N')"));
    ASSERT_TRUE(dt._DispoAuftrag_Set_Geloescht(900, 1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DISPO_AUFTRAG where GELOESCHT = 'J'")), 2);
    // the position's next base date goes into a new live row, not into the
    // deleted one read before
    const TErgebnis<int> neu = dt.Basistermin_Speichern(900, 1, *erste, b);
    ASSERT_TRUE(neu);
    EXPECT_NE(*neu, *erste);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DISPO_AUFTRAG where AUFTRAGPOS = 1 and GELOESCHT = 'N'")), 1);
}

} // namespace
