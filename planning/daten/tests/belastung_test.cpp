// The work-centre load evaluation: open hours as bars per work centre and
// per day, the details with their filters, sort clause and sums, refused
// priorities and order numbers, the statistics' working days and figures,
// and the print rows of one run.
#include <gtest/gtest.h>

#include "planning/daten/kostbelastung.h"
#include "planning/daten/tests/planungtest.h"

namespace {

using mv::testing::PlanungTest;

// Monday 8 March 2027 to Sunday 14 March
const QDate kWochenbeginn(2027, 3, 8);

// The fixture fills one week with a small data set whose minutes are picked so that each figure in
// the tests can be worked out by hand: operations 1 and 3 hang on part 1 of order 900/1, operation
// 2 on part 2 of order 901/1. Operations 4 and 5 carry 600 minutes each, so a filter that wrongly
// lets one in shifts a sum by ten hours. Changing a row here changes expectations in several
// tests.
class KostStBelastung : public PlanungTest {
protected:
    void SetUp() override
    {
        PlanungTest::SetUp();
        kostenstelle(200, "Abkantpresse", 8, 1, 0);
        kostenstelle(300, "Schweissen", 8, 1.5, 0);
        exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (5, 'Umformen')"));
        // Only 200 joins group 5; 300 stays outside it, so filtering by that group must leave a
        // single bar.
        exec(QStringLiteral("update KOSTENST set KOSTENSTGRUPPE = 5 where KOSTENSTNR = 200"));
        // order 900/1 (priority 2 through its production order) and 901/1
        position(1, kWochenbeginn.addDays(10), 1, "WINKEL");
        exec(QStringLiteral("insert into LAUFSTM (AUFTRAGNR) values (900)"));
        // The priority hangs on the order position, so operations 1 and 3 both get 2. Order 901
        // has no such row, which leaves operation 2 without a priority.
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILEID, PRIORITAET) values (1, 900, 1, 1, 2)"));
        knoten(2, 0, "BLECH");
        // Moves part 2 to order 901, and with it operations 2 and 5, which are attached to the
        // part and not to the order.
        exec(QStringLiteral("update STUECKFERT set AUFTRAGNR = 901, AUFPOS = 1 where NUMMER = 2"));
        // 200: 60 + 120 min on Monday (order 900), 240 min on Tuesday (901)
        arbeitsgang(1, 1, 10, 200, 120, QDateTime(kWochenbeginn, QTime(8, 0)));
        exec(QStringLiteral("update KOSTRES set RZEIT = 60 where NUMMER = 1"));
        arbeitsgang(2, 2, 10, 200, 240, QDateTime(kWochenbeginn.addDays(1), QTime(8, 0)));
        // 300: 60 min on Monday, 90 booked: red, no bar
        arbeitsgang(3, 1, 20, 300, 60, QDateTime(kWochenbeginn, QTime(10, 0)));
        zeit(1, 3, 300, 90, 8, 2);
        // booked 30 min on operation 1 in the period, 30 before it
        zeit(2, 1, 200, 30, 4, 0);
        // Dated 1 March, a week before the period. If it counted, the booked time of operation 1
        // would be 60 instead of 30 and the bar of 200 would drop from 6.5 to 6 hours.
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGVON, FERTIGZEIT) values (3, 1, '200', "
                            "'2027-03-01 08:00', 30)"));
        // outside the period and done
        arbeitsgang(4, 1, 30, 200, 600, QDateTime(kWochenbeginn.addDays(20), QTime(8, 0)));
        arbeitsgang(5, 2, 20, 200, 600, QDateTime(kWochenbeginn.addDays(2), QTime(8, 0)));
        // Operation 5 lies inside the week, on Wednesday, so only its done flag keeps it out of
        // the open load. The statistics count it all the same.
        exec(QStringLiteral("update KOSTRES set ERLEDIGT = 'J' where NUMMER = 5"));
    }
    void zeit(int nr, int kostres, int kst, double minuten, double menge, double ausschuss)
    {
        exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTRESNR, KOSTENST, FERTIGVON, FERTIGZEIT, MENGE, "
                            "AUSSCHUSS_MENGE) values (%1, %2, '%3', '2027-03-08 09:00', %4, %5, %6)")
                 .arg(nr)
                 .arg(kostres)
                 .arg(kst)
                 .arg(minuten)
                 .arg(menge)
                 .arg(ausschuss));
    }
    // Returns a new filter on each call, so a test can change its copy freely. Everything but the
    // period keeps its default, under which done operations are left out.
    TBelastungFilter filter()
    {
        TBelastungFilter f;
        f.Von = kWochenbeginn;
        f.Bis = kWochenbeginn.addDays(6);
        return f;
    }
    // A failed result is reported with its message and detail, then replaced by an empty T, so the
    // error result is never dereferenced and the test runs on.
    template <class T>
    T pruefen(const TErgebnis<T>& e)
    {
        EXPECT_TRUE(e) << e.Meldung().toStdString() << e.Detail().toStdString();
        return e ? *e : T();
    }
    // Joins text and hours so that one comparison covers the order, the labels and the values of
    // the bars; 390 minutes read as "6.5", 240 as "4".
    static QStringList balkenText(const QList<TBelastungBalken>& b)
    {
        QStringList t;
        for (const TBelastungBalken& x : b)
            t << x.Text + QLatin1Char('=') + QString::number(x.Stunden);
        return t;
    }
    static QList<int> nummern(const QList<TBelastungDetail>& d)
    {
        QList<int> n;
        for (const TBelastungDetail& x : d)
            n << x.KostresNr;
        return n;
    }
    // Built with the fixture object, before SetUp inserts the rows; each test gets its own.
    TKostStBelastungDienst dienst;
};

TEST_F(KostStBelastung, OpenHoursAsBarsPerWorkCentreAndPerDay)
{
    TBelastungFilter f = filter();
    // 180 - 30 + 240 minutes at 200; 300 has booked more than its target
    EXPECT_EQ(balkenText(pruefen(dienst.Grafik(f))), QStringList{QStringLiteral("Abkantpresse=6.5")});
    f.AuftragNr = QStringLiteral("901");
    EXPECT_EQ(balkenText(pruefen(dienst.Grafik(f))), QStringList{QStringLiteral("Abkantpresse=4")});
    // per day the order filter does not apply
    f.Tagesbelegung = true;
    // Monday is (180 - 30) / 60 = 2.5. The 30 minutes overbooked on operation 3 are not offset
    // against it, or the bar would show 2.
    EXPECT_EQ(balkenText(pruefen(dienst.Grafik(f))),
              (QStringList{QStringLiteral("08.03.2027=2.5"), QStringLiteral("09.03.2027=4")}));
    // Without the done filter operation 5 adds a third day, Wednesday.
    f.Erledigt.clear();
    EXPECT_EQ(pruefen(dienst.Grafik(f)).size(), 3);
    // a group without work centres gives nothing
    f = filter();
    exec(QStringLiteral("insert into KOSTENSTGRUPPE (NUMMER, BEZEICHNUNG) values (6, 'Leer')"));
    f.Gruppe = 6;
    EXPECT_TRUE(pruefen(dienst.Grafik(f)).isEmpty());
    f.Gruppe = 5;
    EXPECT_EQ(pruefen(dienst.Grafik(f)).size(), 1);
}

TEST_F(KostStBelastung, DetailsWithTheirFiltersSortAndSums)
{
    QList<TBelastungSortierung> sortierung = Belastung_Sortierliste();
    // Operation 2 starts a day after operation 1 yet comes first, because priority ranks before
    // date and a missing priority sorts ahead of 2.
    QList<TBelastungDetail> d = pruefen(dienst.Details(filter(), sortierung));
    // work centre, priority, date: 200 (op 2 of 901 without priority, op 1 of
    // 900 with priority 2), 300
    EXPECT_EQ(nummern(d), (QList<int>{2, 1, 3}));
    const TBelastungDetail& eins = d.at(1);
    EXPECT_EQ(eins.AuftragNr, 900);
    EXPECT_EQ(eins.AufPos, 1);
    EXPECT_EQ(eins.TeileNr, QStringLiteral("WINKEL"));
    EXPECT_EQ(eins.Prioritaet, 2);
    EXPECT_DOUBLE_EQ(eins.Istzeit, 30);
    EXPECT_FALSE(eins.Rot());
    EXPECT_TRUE(d.at(2).Rot());

    // Worked from the three rows: set-up 60 minutes; production 120 + 240 + 60 = 420 minutes;
    // booked 30 + 90 = 120 minutes; quantity 4 + 8 good plus 2 scrap = 14. Time per piece is in
    // minutes and its divisor includes the scrap.
    const TBelastungSummen s = Belastung_Summen(d);
    EXPECT_DOUBLE_EQ(s.Rueststunden, 1);
    EXPECT_DOUBLE_EQ(s.Fertigungsstunden, 7);
    EXPECT_DOUBLE_EQ(s.Iststunden, 2);
    EXPECT_DOUBLE_EQ(s.Gesamtmenge, 14);
    EXPECT_DOUBLE_EQ(s.LaufzeitProTeil, 120.0 / 14);
    EXPECT_DOUBLE_EQ(s.AusschussProzent, 2.0 / 14 * 100);
    EXPECT_FALSE(Belastung_Summen({}).MitAusschuss);

    struct Fall {
        const char* feld;
        QString prio;
        QList<int> erwartet;
    } faelle[] = {{"priority 1,2", QStringLiteral("1,2"), {1, 3}},
                  {"priority 0", QStringLiteral(" 0 "), {2}},
                  {"no priority", QString(), {2, 1, 3}}};
    // Zero selects the operations without a priority, blanks around the number are accepted, and
    // an empty text does not filter at all.
    for (const Fall& c : faelle) {
        TBelastungFilter f = filter();
        f.Prioritaet = c.prio;
        EXPECT_EQ(nummern(pruefen(dienst.Details(f, sortierung))), c.erwartet) << c.feld;
    }
    TBelastungFilter f = filter();
    f.AuftragNr = QStringLiteral("900");
    f.AufPos = QStringLiteral("1");
    f.Kostenstelle = 300;
    EXPECT_EQ(nummern(pruefen(dienst.Details(f, sortierung))), QList<int>{3});

    // descending set-up time first
    for (TBelastungSortierung& e : sortierung)
        e.Aktiv = e.Feld == QLatin1String("dRZeit");
    // Position 4 has to be the set-up time entry, the only one left active. Operation 1 alone has
    // set-up time, so it leads only when the order is descending.
    sortierung[4].Absteigend = true;
    EXPECT_EQ(nummern(pruefen(dienst.Details(filter(), sortierung))).first(), 1);
}

TEST_F(KostStBelastung, TheSortClauseComesFromTheListOnly)
{
    QList<TBelastungSortierung> l = Belastung_Sortierliste();
    EXPECT_EQ(Belastung_Sortierklausel(l), QStringLiteral("order by iKostSt asc, iPrioritaet asc, dTermin asc"));
    for (TBelastungSortierung& e : l)
        e.Aktiv = false;
    // With no entry active the clause falls back to the work centre instead of being empty.
    EXPECT_EQ(Belastung_Sortierklausel(l), QStringLiteral("order by B.IKOSTST asc"));
    // Entry 3 covers two columns in one field, and the direction is appended once, at the end.
    l[3].Aktiv = true;
    l[3].Absteigend = true;
    // An entry that does not come from Belastung_Sortierliste must leave no trace in the clause,
    // although it sits in the list passed in.
    l << TBelastungSortierung{QStringLiteral("fremd"), QStringLiteral("1; delete from KOSTRES"), true, false};
    EXPECT_EQ(Belastung_Sortierklausel(l), QStringLiteral("order by iAuftragNr, iAufpos desc"));
}

TEST_F(KostStBelastung, RefusedInputsNeverReachTheStatement)
{
    struct Fall {
        const char* fall;
        TBelastungFilter filter;
        const char* meldung;
    };
    // A default filter has no dates, which is what gets it refused.
    TBelastungFilter ohneZeitraum;
    TBelastungFilter prioritaet = filter();
    prioritaet.Prioritaet = QStringLiteral("1) or (1=1");
    TBelastungFilter auftrag = filter();
    auftrag.AuftragNr = QStringLiteral("900 or 1=1");
    const Fall faelle[] = {{"no period", ohneZeitraum, "Bitte geben Sie einen Zeitraum an."},
                           {"priority", prioritaet, "Bitte geben Sie die Prioritäten als Zahlen an"},
                           {"order", auftrag, "Bitte geben Sie eine gültige Auftragsnummer ein."}};
    for (const Fall& c : faelle) {
        const TErgebnis<QList<TBelastungDetail>> d = dienst.Details(c.filter, Belastung_Sortierliste());
        EXPECT_FALSE(d) << c.fall;
        // Only the beginning of the message is compared, so its further wording may change. The
        // expected texts contain umlauts and are therefore read as UTF-8.
        EXPECT_TRUE(d.Meldung().startsWith(QString::fromUtf8(c.meldung))) << c.fall << d.Meldung().toStdString();
    }
    EXPECT_FALSE(dienst.Grafik(ohneZeitraum));
}

TEST_F(KostStBelastung, StatisticsOverTheWorkingDaysOfThePeriod)
{
    int werktage = 0;
    QList<TBelastungStatistik> s = pruefen(dienst.Statistik(filter(), werktage));
    // Monday to Friday of the seven days; at 8 hours a day this gives the capacity of 40 hours.
    EXPECT_EQ(werktage, 5);
    ASSERT_EQ(s.size(), 2);
    const TBelastungStatistik& presse = s.at(0);
    EXPECT_EQ(presse.Kostenstelle, 200);
    EXPECT_DOUBLE_EQ(presse.Kapazitaet, 40);
    EXPECT_DOUBLE_EQ(presse.EffektiveKapazitaet, 40);
    // 180 + 240 + 600 (done) minutes target, 30 booked in the period
    EXPECT_DOUBLE_EQ(presse.Sollzeit, 17);
    EXPECT_DOUBLE_EQ(presse.Istzeit, 0.5);
    EXPECT_DOUBLE_EQ(presse.Durchlauf, 1);
    EXPECT_DOUBLE_EQ(presse.AuslastungSoll, 17.0 / 40 * 100);
    const TBelastungStatistik& schweissen = s.at(1);
    // The capacity factor enters here: 40 hours times 1.5 is 60, and 60 of 40 gives the 150 per
    // cent below. The performance figure sets 60 target minutes against 90 booked ones.
    EXPECT_DOUBLE_EQ(schweissen.EffektiveKapazitaet, 60);
    EXPECT_DOUBLE_EQ(schweissen.Verfuegbarkeit, 150);
    EXPECT_DOUBLE_EQ(schweissen.Leistungsgrad, 60.0 / 90 * 100);

    TBelastungFilter f = filter();
    f.Kostenstelle = 300;
    EXPECT_EQ(pruefen(dienst.Statistik(f, werktage)).size(), 1);
    // The end must lie after the start, so a period of a single day is already refused.
    f.Bis = f.Von;
    EXPECT_EQ(dienst.Statistik(f, werktage).Meldung(), QStringLiteral("Das Startdatum muss kleiner als das Enddatum sein!"));
}

TEST_F(KostStBelastung, ThePrintRowsOfOneRun)
{
    const QList<TBelastungDetail> d = pruefen(dienst.Details(filter(), Belastung_Sortierliste()));
    ASSERT_TRUE(dienst.Druckzeilen_Schreiben(d, 77));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_KOSTST_BELAST where DRUCKID = 77")), 3);
    // The query joins all matching rows into one text, so a second row for this order and work
    // centre would show up as a further entry. Set-up time is stored in minutes, 60 and not 1; the
    // cast drops the decimals of the booked time.
    EXPECT_EQ(scalar(QStringLiteral("select list(KOSTENSTELLENBEZEICHNUNG || '/' || RUESTZEIT || '/' || cast(ISTZEIT as "
                                    "integer), ' ') from DRUCK_KOSTST_BELAST where AUFTRAGSNUMMER = 900 and "
                                    "KOSTENSTELLENNUMMER = 200"))
                  .toString(),
              QStringLiteral("Abkantpresse/60/30"));
    ASSERT_TRUE(dienst.Druckzeilen_Loeschen(77));
    // Counts the whole table rather than run 77, so rows written under another number would be
    // noticed too.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from DRUCK_KOSTST_BELAST")), 0);
}

} // namespace
