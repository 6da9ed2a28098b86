// Backward scheduling of an order position: the chain of operations from
// the base date over lead days, capacity and free days, the capacity check
// of the start day, refused capacity factors, keeping stored starts,
// scheduling afresh, taking over a day and saving.
#include <gtest/gtest.h>

#include "planning/daten/terminierung.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

const QDate kMo(2027, 3, 8), kDi(2027, 3, 9), kMi(2027, 3, 10), kDo(2027, 3, 11), kFr(2027, 3, 12);

class Terminierung : public PlanungTest {
protected:
    // position 1 with base date Friday and the main part 1
    void SetUp() override
    {
        PlanungTest::SetUp();
        position(1, kFr, 1, "HAUPT");
    }
    std::unique_ptr<TTerminierungAuftrag> planung()
    {
        auto t = std::make_unique<TTerminierungAuftrag>(kAuftrag, 1);
        t->Jetzt = [] { return QDateTime(QDate(2027, 3, 1), QTime(7, 0)); };
        return t;
    }
    // start and end day of the operation rows, in row order
    static QList<QPair<QDate, QDate>> tage(const TTerminierungAuftrag& t)
    {
        QList<QPair<QDate, QDate>> l;
        for (const TTerminierungZeile& z : t.Zeilen())
            if (!z.Teil)
                l << qMakePair(z.PlanTermin.date(), z.Termin.date());
        return l;
    }
    QDate start(int kr) { return datum(QStringLiteral("select STARTTERMIN from KOSTRES where NUMMER = %1").arg(kr)).date(); }
};

TEST(TerminierungTage, DaysOfAnOperation)
{
    struct Fall {
        double minuten;
        int kapazitaet, vorlauf, tage;
    } faelle[] = {{1000, 480, 2, 4}, {480, 480, 2, 2}, {481, 480, 0, 1}, {960, 480, 0, 1}, {0, 480, 1, 1}, {50, 0, 3, 3}};
    for (const Fall& f : faelle)
        EXPECT_EQ(TTerminierungAuftrag::Tage(f.minuten, f.kapazitaet, f.vorlauf), f.tage) << f.minuten;
}

// Lead days 1, 0 and 2 from a Friday: Thu–Fri, Thu–Thu, Tue–Thu; a long
// operation takes further days by its work centre's capacity.
TEST_F(Terminierung, OperationsChainBackFromTheBaseDate)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    kostenstelle(102, "Entgraten", 8, 1, 0);
    kostenstelle(103, "Kanten", 8, 1, 2);
    arbeitsgang(11, 1, 10, 103, 30);
    arbeitsgang(12, 1, 20, 102, 30);
    arbeitsgang(13, 1, 30, 101, 30);
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(t->Zeilen().size(), 4);
    EXPECT_TRUE(t->Zeilen().at(0).Teil);
    EXPECT_EQ(tage(*t), (QList<QPair<QDate, QDate>>{{kDo, kFr}, {kDo, kDo}, {kDi, kDo}}));
    // the part spans its operations
    EXPECT_EQ(t->Zeilen().at(0).PlanTermin.date(), kDi);
    EXPECT_EQ(t->Zeilen().at(0).Termin.date(), kFr);

    exec(QStringLiteral("update KOSTRES set FZEIT = 1000 where NUMMER = 11"));
    ASSERT_TRUE(t->Aktualisieren());
    // 2 lead days and two further days of 480 minutes, back over the weekend
    EXPECT_EQ(tage(*t).at(2), qMakePair(QDate(2027, 3, 5), kDo));
}

// A sub-part ends where the first operation of its parent starts.
TEST_F(Terminierung, SubPartEndsWhereItsParentStarts)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    knoten(2, 1, "UNTER");
    arbeitsgang(11, 1, 10, 101, 30);
    arbeitsgang(21, 2, 10, 101, 30);
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t), (QList<QPair<QDate, QDate>>{{kDo, kFr}, {kMi, kDo}}));
    EXPECT_EQ(t->Zeilen().at(2).Ebene, 1);
    EXPECT_EQ(t->Zeilen().at(2).TeileID, 2);
}

// A day of NICHTARBEITSTAGE is passed over like a Sunday; one day back from
// Monday is Friday.
TEST_F(Terminierung, FreeDaysArePassedOver)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    arbeitsgang(11, 1, 10, 101, 30);
    exec(QStringLiteral("insert into NICHTARBEITSTAGE (NUMMER, DATUM) values (1, '2027-03-11')"));
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t).at(0).first, kMi);
    EXPECT_FALSE(t->Arbeitstag(kDo));
    EXPECT_FALSE(t->Arbeitstag(QDate(2027, 3, 13)));
    EXPECT_FALSE(t->Arbeitstag(QDate(2027, 12, 25)));
    exec(QStringLiteral("update AUFPOS set INTERNERTERMIN = '2027-03-15'"));
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t).at(0), qMakePair(kFr, QDate(2027, 3, 15)));
}

// A capacity factor below 1 would give endless days: the scheduling is
// refused with the work centres named, and the rows stay.
TEST_F(Terminierung, FactorBelowOneIsRefused)
{
    kostenstelle(200, "Abkantpresse", 8, 0, 1);
    kostenstelle(201, "Schweissen", 8, 0.5, 1);
    kostenstelle(202, "Laser", 8, -1, 1);
    arbeitsgang(11, 1, 10, 200, 30);
    arbeitsgang(12, 1, 20, 201, 30);
    arbeitsgang(13, 1, 30, 200, 30);
    arbeitsgang(14, 1, 40, 202, 30);
    auto t = planung();
    const TErgebnis<> r = t->Aktualisieren();
    ASSERT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(),
              QStringLiteral("Bei folgenden Kostenstellen ist in Planung/Kapazitätsfaktor \rder Wert 0 eingetragen - "
                             "dadurch ist keine Terminierung des \rAuftrages möglich.\r\rKST 202 - Laser\rKST 200 - "
                             "Abkantpresse\rKST 201 - Schweissen\r\rÄndern Sie den Kapazitätsfaktor (Mindestwert 1) und "
                             "starten \rSie die Terminierung erneut."));
    EXPECT_EQ(t->Zeilen().size(), 5);
}

// With the capacity check a start day whose planned minutes leave too little
// free goes back a working day; an operation longer than a day is not
// checked and the search ends.
TEST_F(Terminierung, CapacityCheckOfTheStartDay)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    knoten(99, 0, "FREMD", 2);
    arbeitsgang(90, 99, 10, 101, 400, QDateTime(kDo, QTime(6, 0)));
    arbeitsgang(11, 1, 10, 101, 100);
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t).at(0).first, kDo);
    t->IntelligenteTerminierung = true;
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t).at(0).first, kMi);

    exec(QStringLiteral("update KOSTRES set FZEIT = 600 where NUMMER = 11"));
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t).at(0).first, kMi);
}

// A work centre booked full on every day: the search back gives up after
// 250 working days and the counted day stays the start.
TEST_F(Terminierung, CapacitySearchEnds)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    knoten(99, 0, "FREMD", 2);
    exec(QStringLiteral("execute block as declare variable t integer = 0; begin while (t < 400) do begin "
                        "insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT, ERLEDIGT, STARTTERMIN) "
                        "values (1000 + :t, 99, 10, 101, 0, 480, 'N', dateadd(-:t day to timestamp '2027-03-12')); "
                        "t = t + 1; end end"));
    arbeitsgang(11, 1, 10, 101, 100);
    auto t = planung();
    t->IntelligenteTerminierung = true;
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(tage(*t).at(0).first, kDo);
}

// A stored start stays, its computed start is shown beside it, and the
// next operation chains from the computed one; "Neu terminieren" replaces
// every stored start and writes operations and parts.
TEST_F(Terminierung, StoredStartsStayUntilScheduledAfresh)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    arbeitsgang(11, 1, 10, 101, 30);
    arbeitsgang(12, 1, 20, 101, 30, QDateTime(kMo, QTime(0, 0)));
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(t->Zeilen().at(1).PlanTermin.date(), kMo);
    EXPECT_EQ(t->Zeilen().at(1).PlanTermin1.date(), kDo);
    EXPECT_EQ(t->Zeilen().at(2).PlanTermin.date(), kMi);

    ASSERT_TRUE(t->NeuTerminieren());
    EXPECT_EQ(start(12), kDo);
    EXPECT_EQ(start(11), kMi);
    EXPECT_EQ(datum(QStringLiteral("select TERMIN from KOSTRES where NUMMER = 11")).date(), kDo);
    EXPECT_EQ(datum(QStringLiteral("select TERMIN from STUECKFERT where NUMMER = 1")).date(), kFr);
}

// Taking over a day moves the operation and chains the following ones from
// it; the result is saved.
TEST_F(Terminierung, TakingOverADayChainsTheRest)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    kostenstelle(103, "Kanten", 8, 1, 2);
    arbeitsgang(11, 1, 10, 103, 30);
    arbeitsgang(12, 1, 20, 101, 30);
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    ASSERT_TRUE(t->TerminUebernehmen(1, kMo));
    EXPECT_EQ(start(12), kMo);
    EXPECT_EQ(start(11), QDate(2027, 3, 4));
    EXPECT_EQ(t->Zeilen().at(1).PlanTermin.date(), kMo);
    EXPECT_FALSE(t->TerminUebernehmen(0, kMo));
}

// The load of each operation's start day is that of its own work centre and
// day, open operations only; the capacity check counts done ones too.
TEST_F(Terminierung, LoadsOfTheStartDaysByWorkCentre)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    kostenstelle(102, "Kanten", 4, 2, 0);
    arbeitsgang(11, 1, 10, 101, 60, QDateTime(kMi, QTime(0, 0)));
    arbeitsgang(12, 1, 20, 102, 120, QDateTime(kDi, QTime(0, 0)));
    position(2, kFr, 99, "FREMD");
    arbeitsgang(90, 99, 10, 101, 180, QDateTime(kMi, QTime(23, 0)));
    arbeitsgang(91, 99, 20, 101, 240, QDateTime(kDo, QTime(0, 0)));
    arbeitsgang(92, 99, 30, 102, 120, QDateTime(kDi, QTime(8, 0)));
    arbeitsgang(93, 99, 40, 102, 240, QDateTime(kMi, QTime(0, 0)));
    exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where NUMMER = 92"));
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    QMap<int, double> belegung;
    for (const TTerminierungZeile& z : t->Zeilen())
        if (!z.Teil && z.Belegung)
            belegung.insert(z.KrNummer, *z.Belegung);
    EXPECT_EQ(belegung, (QMap<int, double>{{11, 50}, {12, 25}}));

    t->IntelligenteTerminierung = true;
    struct Fall {
        int kostSt;
        QDate ende, start;
    } faelle[] = {{102, kDi, kMo}, {101, kDi, kDi}, {101, kMi, kDi}};
    for (const Fall& f : faelle) {
        const TErgebnis<QDate> s = t->TageZurueck(0, f.kostSt, 300, f.ende);
        ASSERT_TRUE(s);
        EXPECT_EQ(*s, f.start) << f.kostSt << " " << f.ende.toString().toStdString();
    }
}

// Saving a changed base date twice, also from a window that read the
// position before the first save, leaves one live row with the last date.
TEST_F(Terminierung, BaseDateKeepsOneRowPerPosition)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    arbeitsgang(11, 1, 10, 101, 30);
    auto t = planung();
    auto frueher = planung();
    ASSERT_TRUE(t->Aktualisieren());
    ASSERT_TRUE(frueher->Aktualisieren());
    EXPECT_EQ(t->NummerDispoAuftrag(), -1);
    t->Basistermin = QDateTime(kDo, QTime(0, 0));
    ASSERT_TRUE(t->Speichern());
    t->Basistermin = QDateTime(kMi, QTime(0, 0));
    ASSERT_TRUE(t->Speichern());
    frueher->Basistermin = QDateTime(kDi, QTime(0, 0));
    ASSERT_TRUE(frueher->Speichern());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DISPO_AUFTRAG")), 1);
    ASSERT_TRUE(t->Aktualisieren());
    EXPECT_EQ(t->GespeicherterBasistermin().date(), kDi);
    // the start saved with the first base date stays; the new one is computed
    // beside it
    EXPECT_EQ(tage(*t).at(0), qMakePair(kDo, kDi));
    EXPECT_EQ(t->Zeilen().at(1).PlanTermin1.date(), kMo);
}

// A base date whose operation dates the database refuses (before its first
// day) is not stored either: the save writes both or neither, and the
// base date stays as it was.
TEST_F(Terminierung, ARefusedBaseDateIsNotStored)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    arbeitsgang(11, 1, 10, 101, 30);
    auto t = planung();
    ASSERT_TRUE(t->Aktualisieren());
    t->Basistermin = QDateTime(kDo, QTime(0, 0));
    ASSERT_TRUE(t->Speichern());
    t->Basistermin = QDateTime(QDate(1, 1, 1), QTime(0, 0));
    // scheduling afresh saves as well: refused
    EXPECT_FALSE(t->NeuTerminieren());
    const TErgebnis<> r = t->Speichern();
    EXPECT_FALSE(r);
    EXPECT_EQ(datum(QStringLiteral("select BASISTERMIN from DISPO_AUFTRAG")).date(), kDo);
    EXPECT_EQ(t->GespeicherterBasistermin().date(), kDo);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTRES where STARTTERMIN < '1900-01-01'")), 0);
}

} // namespace

namespace {

// The load list of an operation: the working days of 22 calendar days back
// from its later start, newest first, with the load of its work centre; the
// stored start beside a later computed one is highlighted.
TEST_F(Terminierung, LoadListOfAnOperation)
{
    kostenstelle(101, "Laser", 8, 1, 1);
    arbeitsgang(11, 1, 10, 101, 240, QDateTime(kMi, QTime(0, 0)));
    position(2, kFr, 99, "FREMD");
    arbeitsgang(90, 99, 10, 101, 300, QDateTime(kDi, QTime(6, 0)));
    exec(QStringLiteral("update AUFPOS set INTERNERTERMIN = '2027-03-15' where AUFPOS = 1"));
    auto t = planung();
    t->Jetzt = [] { return QDateTime(QDate(2027, 3, 9), QTime(12, 0)); };
    ASSERT_TRUE(t->Aktualisieren());
    // stored Wednesday, computed Friday
    ASSERT_EQ(t->Zeilen().at(1).PlanTermin1.date(), kFr);
    int markiert = -1;
    const TErgebnis<QList<TAuslastungTag>> l = t->Auslastungsliste(1, &markiert);
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 16);
    EXPECT_EQ(l->first().Datum, kFr);
    EXPECT_EQ(l->at(4).Datum, QDate(2027, 3, 8));
    EXPECT_EQ(l->at(5).Datum, QDate(2027, 3, 5));
    EXPECT_EQ(l->last().Datum, QDate(2027, 2, 19));
    EXPECT_EQ(markiert, 2);
    EXPECT_DOUBLE_EQ(l->at(2).Prozent, 50);
    EXPECT_DOUBLE_EQ(l->at(3).Prozent, 62);  // 62.5 rounded half to even
    EXPECT_FALSE(l->at(2).Vergangen);
    EXPECT_TRUE(l->at(3).Vergangen);
    EXPECT_TRUE(t->Auslastungsliste(0)->isEmpty());
}

} // namespace
