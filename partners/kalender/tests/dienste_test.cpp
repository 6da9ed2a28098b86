/*
 * Runs the calendar services and the calendar procedures against a test database and checks the
 * rows they leave. KalenderDienste prepares cost centres and two time models for the capacity
 * calendar, the holiday texts and the grid selection; FeiertageDienst gives the holiday functions
 * a transaction of their own. Most tests write old rows first, call one service and then count, so
 * that both the replaced and the untouched rows are proved. The expected numbers depend on the
 * weekdays of the chosen dates and on the periods inserted in SetUp.
 */
#include <gtest/gtest.h>

#include "components/timegrid/disptimegrid.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/stammdatentest.h"
#include "partners/kalender/dataleitstand.h"
#include "partners/kalender/feiertagedienst.h"
#include "partners/kalender/kostkalenderdienst.h"
#include "partners/kalender/zeitmodelldienst.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace {

// Shared ground for the capacity calendar tests. The counts expected below rest on these models:
// model 1 has six periods, two of them on Monday and none at the weekend, and model 2 has a single
// one on Sunday.
class KalenderDienste : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // Created after the base set-up and released before the base tear-down, so it exists only
        // while the test database does.
        m_leitstand = std::make_unique<T_dataLeitstand>();
        // Only centre 10 has a factor of its own; 11 and 12 are left without one to show the
        // default of 1.0.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KAPAFAKTOR) values (10, 'Laser', 1.5)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (11, 'Kanten')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (12, 'Schweissen')"));
        // model 1: Monday to Friday 07:00-15:30, Monday in two shifts
        exec(QStringLiteral("insert into KOSTZEITMODELLE (NUMMER, BEZ, KZ) values (1, 'Mo-Fr', 'MF')"));
        // Numbers the four periods from Tuesday to Friday 1 to 4; the Monday shifts below take 10
        // and 11.
        int nr = 0;
        for (const char* tag : {"2DI", "3MI", "4DO", "5FR"})
            exec(QStringLiteral("insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, "
                                "ARBZEITBIS) values (%1, 1, '%2', '07:00', '15:30')")
                     .arg(++nr)
                     .arg(QLatin1String(tag)));
        // The late shift gets the lower number on purpose: only sorting by start time, not by
        // number, puts 06:00 before 14:00.
        exec(QStringLiteral("insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) "
                            "values (10, 1, '1MO', '14:00', '22:00')"));
        exec(QStringLiteral("insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) "
                            "values (11, 1, '1MO', '06:00', '14:00')"));
        // model 2: a night shift on Sundays
        exec(QStringLiteral("insert into KOSTZEITMODELLE (NUMMER, BEZ, KZ) values (2, 'Nacht', 'N')"));
        exec(QStringLiteral("insert into KOSTZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) "
                            "values (20, 2, '7SO', '22:00', '06:00')"));
    }
    void TearDown() override
    {
        m_leitstand.reset();
        StammdatenTest::TearDown();
    }
    // one row of an earlier entry per cost centre and day of the period
    void altZeilen(int kst, const QString& von, const QString& bis)
    {
        // The procedure takes the end before the start, so this is 08:00 to 12:00 with 4 hours,
        // factor 1 and model 0. The mark 'A' sets these rows apart from those made by a model.
        exec(QStringLiteral("execute procedure KOST_KALENDER_SETZEN(%1, '%2', '%3', 0, 'A', '12:00', '08:00', 4, 1)")
                 .arg(kst)
                 .arg(von, bis));
    }
    // The condition is put into the SQL as it stands, so it must be complete with its quotes.
    int zeilen(const QString& wo) { return anzahl(QStringLiteral("select count(*) from KOSTKALENDER where ") + wo); }

    std::unique_ptr<T_dataLeitstand> m_leitstand;
};

// Model 1 has no weekend period, so nothing is created, yet the old rows of the picked centres
// must go.
TEST_F(KalenderDienste, AssigningAWeekdayModelOverAWeekendOnlyDeletes)
{
    // Saturday 6 and Sunday 7 July 2024
    altZeilen(10, QStringLiteral("06.07.2024"), QStringLiteral("07.07.2024"));
    altZeilen(12, QStringLiteral("06.07.2024"), QStringLiteral("07.07.2024"));
    ASSERT_EQ(zeilen(QStringLiteral("KOSTENSTNR = 10")), 2);
    TKostKalenderDienst dienst;
    // The fallback -1 keeps a refused or failed call apart from a success that created 0 rows.
    EXPECT_EQ(dienst._Zeiten_Zuweisen({10, 11}, 1, QDate(2024, 7, 6), QDate(2024, 7, 7)).wertOder(-1), 0);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTENSTNR in (10, 11)")), 0);
    // the centre not picked keeps its rows
    EXPECT_EQ(zeilen(QStringLiteral("KOSTENSTNR = 12")), 2);
}

// Covers a range with old rows on every day for centre 10 and none for centre 11. Both must end
// with the same set of rows and differ only in the factor.
TEST_F(KalenderDienste, AssigningCreatesOneRowPerPeriodWithHoursAndFactor)
{
    // 1 to 14 July 2024: two Mondays
    altZeilen(10, QStringLiteral("01.07.2024"), QStringLiteral("14.07.2024"));
    TKostKalenderDienst dienst;
    int fortschritt = 0;
    // The total must be the same in each call, and the last day reported must equal it.
    dienst.Fortschritt = [&](int tag, int tage) {
        EXPECT_EQ(tage, 14);
        fortschritt = tag;
    };
    // Two centres, each with two Mondays of two shifts and two weeks of four single days: 2 * (4 +
    // 8) = 24 rows.
    EXPECT_EQ(dienst._Zeiten_Zuweisen({10, 11}, 1, QDate(2024, 7, 1), QDate(2024, 7, 14)).wertOder(-1),
              2 * (2 * 2 + 2 * 4));
    EXPECT_EQ(fortschritt, 14);
    for (int kst : {10, 11}) {
        const QString k = QStringLiteral("KOSTENSTNR = %1").arg(kst);
        // Four rows on the two Mondays and none at the weekend also prove that the old 'A' rows of
        // centre 10 are gone, since they lay on those days too.
        EXPECT_EQ(zeilen(k + QStringLiteral(" and DATUM in ('01.07.2024', '08.07.2024')")), 4) << kst;
        EXPECT_EQ(zeilen(k + QStringLiteral(" and WOCHTAG in ('6SA', '7SO')")), 0) << kst;
        EXPECT_EQ(zeilen(k + QStringLiteral(" and KZ = 'MF' and ZEITMODELLNR = 1")), 12) << kst;
    }
    // Monday's periods in start order, with week, hours and the factor of
    // each centre
    EXPECT_EQ(scalar(QStringLiteral("select list(extract(hour from DATUMZEITVON), ',') from (select DATUMZEITVON "
                                    "from KOSTKALENDER where KOSTENSTNR = 10 and DATUM = '01.07.2024' order by NUMMER)"))
                  .toString(),
              QStringLiteral("6,14"));
    // "is distinct from" also counts a missing week as wrong, which a plain <> would pass over. 1
    // to 7 July 2024 is week 27: for the Monday (182 + 8 - 1) / 7 = 27.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where KW is distinct from 27 and DATUM < "
                                    "'08.07.2024'")),
              0);
    // 2 July is a Tuesday with the one period 07:00 to 15:30, so the sum is a single product: 8.5
    // * 1.5 = 12.75.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sum(STUNDEN * KAPAFAKTOR) from KOSTKALENDER where KOSTENSTNR = 10 "
                                           "and DATUM = '02.07.2024'"))
                         .toDouble(),
                     8.5 * 1.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select max(KAPAFAKTOR) from KOSTKALENDER where KOSTENSTNR = 11"))
                         .toDouble(),
                     1.0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTKALENDER where STUNDEN is null or KAPAFAKTOR is null")),
              0);
}

// 7 July 2024 is a Sunday, the one weekday of model 2. Its shift from 22:00 to 06:00 must give one
// row, with the end on Monday and 8 hours.
TEST_F(KalenderDienste, APeriodPassingMidnightEndsOnTheNextDay)
{
    TKostKalenderDienst dienst;
    EXPECT_EQ(dienst._Zeiten_Zuweisen({10}, 2, QDate(2024, 7, 7), QDate(2024, 7, 7)).wertOder(-1), 1);
    EXPECT_EQ(scalar(QStringLiteral("select DATUMZEITBIS from KOSTKALENDER where KOSTENSTNR = 10")).toDateTime(),
              QDateTime(QDate(2024, 7, 8), QTime(6, 0)));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STUNDEN from KOSTKALENDER where KOSTENSTNR = 10")).toDouble(), 8.0);
}

// The calendar writers of the database store a period across midnight as
// ending on the next day, with its hours to that end: the capacity calendar
// (a model's night shift and a period given by hand) and the firm calendar
// (the hours, and the night shift's end as the day's last end).
TEST_F(KalenderDienste, TheDatabaseWritersEndAPeriodAcrossMidnightOnTheNextDay)
{
    // With a model given, times are null and hours 0, so the 8 hours expected below can only come
    // from the model's period. The second call names no model and brings its own times, end first:
    // 21:30 to 05:30.
    exec(QStringLiteral("execute procedure KOST_KALENDER_SETZEN(10, '2024-07-07', '2024-07-07', 2, 'N', null, null, 0, 1)"));
    exec(QStringLiteral("execute procedure KOST_KALENDER_SETZEN(11, '2024-07-07', '2024-07-07', 0, 'A', '05:30', '21:30', "
                        "8, 1)"));
    for (int kst : {10, 11}) {
        SCOPED_TRACE(kst);
        const QString w = QStringLiteral("KOSTENSTNR = %1").arg(kst);
        ASSERT_EQ(zeilen(w), 1);
        // The ends differ, as centre 10 follows the model to 06:00 and centre 11 the times given
        // by hand.
        EXPECT_EQ(scalar(QStringLiteral("select DATUMZEITBIS from KOSTKALENDER where ") + w).toDateTime(),
                  QDateTime(QDate(2024, 7, 8), kst == 10 ? QTime(6, 0) : QTime(5, 30)));
        EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STUNDEN from KOSTKALENDER where ") + w).toDouble(), 8.0);
    }
    // a firm model of Mondays: an early shift and a night shift
    exec(QStringLiteral("insert into BETRIEBZEITMODELLE (NUMMER, BEZ, KZ) values (5, 'Zwei Schichten', 'ZS')"));
    exec(QStringLiteral("insert into BETRIEBZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) "
                        "values (50, 5, '1MO', '06:00', '14:00')"));
    exec(QStringLiteral("insert into BETRIEBZEITMODELLTAGE (NUMMER, ZEITMODELLNR, WOCHTAG, ARBZEITVON, ARBZEITBIS) "
                        "values (51, 5, '1MO', '22:00', '04:00')"));
    // 8 July 2024 is a Monday, so both shifts of model 5 apply and are joined into one firm row.
    exec(QStringLiteral("execute procedure BETRIEB_KALENDER_SETZEN('2024-07-08', '2024-07-08', 5, 'ZS', 0, null, null)"));
    EXPECT_EQ(scalar(QStringLiteral("select ZEITVON from BETRIEBKALENDER where DATUM = '2024-07-08'")).toTime(), QTime(6, 0));
    // The night shift's 04:00 counts as later than the early shift's 14:00 because it lies on the
    // next day; comparing the bare times of day would give 14:00.
    EXPECT_EQ(scalar(QStringLiteral("select ZEITBIS from BETRIEBKALENDER where DATUM = '2024-07-08'")).toTime(), QTime(4, 0));
    // 06:00 to 14:00 is 8 hours and 22:00 to 04:00 is 6, together 14.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select STUNDEN from BETRIEBKALENDER where DATUM = '2024-07-08'")).toDouble(),
                     14.0);
}

// Three days for two centres make six old rows. Every refused call must leave all six, whether it
// is turned away before the database work or, as with the unknown model, inside the transaction.
TEST_F(KalenderDienste, RefusedWorkChangesNothing)
{
    altZeilen(10, QStringLiteral("01.07.2024"), QStringLiteral("03.07.2024"));
    altZeilen(11, QStringLiteral("01.07.2024"), QStringLiteral("03.07.2024"));
    // Each case brings its call and the exact message. All of them name centre 10 or no centre in
    // a range that holds old rows, so a wrong delete would show in the count.
    const struct {
        const char* fall;
        std::function<TErgebnis<int>(TKostKalenderDienst&)> aufruf;
        const char* fehler;
    } faelle[] = {
        {"remove without a centre", [](TKostKalenderDienst& d) { return d._Zeiten_Entfernen({}, QDate(2024, 7, 1), QDate(2024, 7, 3)); },
         "Bitte wählen Sie die gewünschten Kostenstellen!"},
        {"assign without a centre",
         [](TKostKalenderDienst& d) { return d._Zeiten_Zuweisen({}, 1, QDate(2024, 7, 1), QDate(2024, 7, 3)); },
         "Bitte wählen Sie die gewünschten Kostenstellen!"},
        {"start after end",
         [](TKostKalenderDienst& d) { return d._Zeiten_Entfernen({10}, QDate(2024, 7, 3), QDate(2024, 7, 1)); },
         "Der Datumsbereich ist fehlerhaft angegeben."},
        {"unknown model",
         [](TKostKalenderDienst& d) { return d._Zeiten_Zuweisen({10}, 9, QDate(2024, 7, 1), QDate(2024, 7, 3)); },
         "Das Zeitmodell 9 existiert nicht."},
    };
    for (const auto& f : faelle) {
        // A new service for each case, so that no transaction state of one refusal reaches the
        // next.
        TKostKalenderDienst dienst;
        const TErgebnis<int> r = f.aufruf(dienst);
        EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.fall;
        // The messages hold umlauts, so the literals must be read as UTF-8.
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.fehler)) << f.fall;
        EXPECT_EQ(zeilen(QStringLiteral("KOSTENSTNR in (10, 11)")), 6) << f.fall;
    }
}

// A database that cannot be reached: each step answers its error with the
// text the user has always read, shows nothing and changes nothing.
TEST_F(KalenderDienste, FailingWorkIsTheErrorWithItsText)
{
    altZeilen(10, QStringLiteral("01.07.2024"), QStringLiteral("03.07.2024"));
    // The database is declared before the transaction that points to it, so the transaction is
    // destroyed first.
    mv::db::Database fehlt;
    fehlt.setDatabaseName(QStringLiteral("/nicht/vorhanden/moltrevo.fdb"));
    mv::db::Transaction t;
    t.setDefaultDatabase(&fehlt);
    const struct {
        const char* meldung;
        std::function<TErgebnis<int>(TKostKalenderDienst&)> aufruf;
    } faelle[] = {
        {"Zuweisen der Zeiten an Kostenstellen nicht möglich.",
         [](TKostKalenderDienst& d) { return d._Zeiten_Zuweisen({10}, 1, QDate(2024, 7, 1), QDate(2024, 7, 3)); }},
        {"Löschen der Zeiten der Kostenstellen nicht möglich.",
         [](TKostKalenderDienst& d) { return d._Zeiten_Entfernen({10}, QDate(2024, 7, 1), QDate(2024, 7, 3)); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        // Handing in the transaction makes the service work on the unreachable database; without
        // it the service would open one of its own and succeed.
        TKostKalenderDienst dienst(&t);
        const TErgebnis<int> r = f.aufruf(dienst);
        ASSERT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        // The message is the fixed text for the user; what the database said has to be found in
        // the detail.
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    // Counted over the fixture's own connection, which still works.
    EXPECT_EQ(zeilen(QStringLiteral("KOSTENSTNR = 10")), 3);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('|')).toStdString();
}

// Both centres have rows on five days. Removing 2 to 4 July from centre 10 takes three, so the
// first and the fifth stay and show that both limits are included and nothing beyond them.
TEST_F(KalenderDienste, RemovingTakesOnlyThePickedCentresInThePeriod)
{
    altZeilen(10, QStringLiteral("01.07.2024"), QStringLiteral("05.07.2024"));
    altZeilen(11, QStringLiteral("01.07.2024"), QStringLiteral("05.07.2024"));
    TKostKalenderDienst dienst;
    EXPECT_EQ(dienst._Zeiten_Entfernen({10}, QDate(2024, 7, 2), QDate(2024, 7, 4)).wertOder(-1), 3);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTENSTNR = 10")), 2);
    EXPECT_EQ(zeilen(QStringLiteral("KOSTENSTNR = 11")), 5);
    // committed: a second connection sees it
    auto zweite = openSecondConnection();
    // Declared after the second connection, so it is destroyed before the database it uses.
    mv::db::Transaction t;
    t.setDefaultDatabase(zweite.get());
    t.start();
    EXPECT_EQ(datenzugriff::wert(&t, QStringLiteral("select count(*) from KOSTKALENDER where KOSTENSTNR = 10")).toInt(), 2);
    t.commit();
}

// Follows one period through insert, change, refused insert and delete, then deletes a whole
// model, and at the end compares all change notices in order. The flag false selects the
// cost-centre tables; the counts are read from KOSTZEITMODELLE and KOSTZEITMODELLTAGE.
TEST_F(KalenderDienste, WorkTimeModelPeriodsAreWrittenAndAModelGoesWithItsPeriods)
{
    // A calendar row that refers to model 2. It has to survive the deletion of the model further
    // down.
    exec(QStringLiteral("insert into KOSTKALENDER (NUMMER, KOSTENSTNR, DATUM, KZ, ZEITMODELLNR) values "
                        "(901, 10, '07.07.2024', 'N', 2)"));
    QList<TAenderung> gemeldet;
    QObject empfaenger;
    // The handler writes into a local list by reference, so it must be unsubscribed before the
    // test ends; the change service is shared and lives on.
    TAenderungsdienst::Instanz().Abonnieren(&empfaenger, QString(), [&](const TAenderung& a) { gemeldet << a; });
    QObject modul;
    mv::db::Transaction* t = datenzugriff::gebunden(datenzugriff::neueTransaktion(&modul, QStringLiteral("ta")));

    // Monday first, then by start time
    const TErgebnis<QList<QVariantMap>> tage = zeitmodelle::_Zeitmodell_Tage(t, false, 1);
    ASSERT_TRUE(tage);
    // Model 1 has two Monday shifts and four single days. The late shift has the lower number, so
    // entry 0 starting at 06:00 proves the order by time.
    ASSERT_EQ(tage->size(), 6);
    EXPECT_EQ(tage->at(0).value(QStringLiteral("ARBZEITVON")).toTime(), QTime(6, 0));
    EXPECT_EQ(tage->at(1).value(QStringLiteral("ARBZEITVON")).toTime(), QTime(14, 0));
    EXPECT_EQ(tage->at(2).value(QStringLiteral("WOCHTAG")).toString(), QStringLiteral("2DI"));

    // The map's keys are column names. The same map is reused for the steps below, with only the
    // number or the end time changed.
    QVariantMap tag{{"NUMMER", 30},
                    {"ZEITMODELLNR", 2},
                    {"WOCHTAG", "6SA"},
                    {"ARBZEITVON", QTime(8, 0)},
                    {"ARBZEITBIS", QTime(12, 0)},
                    {"PAUSEMIN", QString()},
                    {"ARBSTD", 4.0}};
    EXPECT_TRUE(zeitmodelle::_Zeitmodell_Tag_Schreiben(t, false, tag, TAenderung::Neu));
    tag[QStringLiteral("ARBZEITBIS")] = QTime(13, 0);
    EXPECT_TRUE(zeitmodelle::_Zeitmodell_Tag_Schreiben(t, false, tag, TAenderung::Geaendert));
    // Finds the row only with the changed end, and also requires that the blank break was stored
    // as null.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEITMODELLTAGE where NUMMER = 30 and ARBZEITBIS = "
                                    "'13:00' and PAUSEMIN is null")),
              1);
    // a number taken: refused, told nobody
    tag[QStringLiteral("NUMMER")] = 20;
    // Number 20 already belongs to the night shift of model 2. The refusal leaves no entry in the
    // notices compared at the end.
    const TErgebnis<> doppelt = zeitmodelle::_Zeitmodell_Tag_Schreiben(t, false, tag, TAenderung::Neu);
    EXPECT_FALSE(doppelt);
    EXPECT_EQ(doppelt.Meldung(), QStringLiteral("Die Zeitmodell-Definition konnte nicht gespeichert werden."));
    // Back to the test's own row; with 20 the delete would take the night shift.
    tag[QStringLiteral("NUMMER")] = 30;
    EXPECT_TRUE(zeitmodelle::_Zeitmodell_Tag_Schreiben(t, false, tag, TAenderung::Geloescht));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEITMODELLTAGE where NUMMER = 30")), 0);

    // the model goes with its periods; the calendar rows made from it and
    // the other model stay
    EXPECT_TRUE(zeitmodelle::_Zeitmodell_Loeschen(t, false, 2));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEITMODELLE")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEITMODELLTAGE where ZEITMODELLNR = 2")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from KOSTZEITMODELLTAGE where ZEITMODELLNR = 1")), 6);
    EXPECT_EQ(zeilen(QStringLiteral("NUMMER = 901 and ZEITMODELLNR = 2")), 1);

    QStringList notizen;
    for (const TAenderung& a : gemeldet)
        notizen << QStringLiteral("%1 %2 %3").arg(a.Satzart, a.Schluessel).arg(int(a.Aenderungsart));
    // The parts are table, key and kind of change: 0 new, 1 changed, 2 deleted. The double space
    // in the fourth entry is an empty key: a model's periods are reported together, and before the
    // model itself.
    EXPECT_EQ(notizen, (QStringList{"KOSTZEITMODELLTAGE 30 0", "KOSTZEITMODELLTAGE 30 1", "KOSTZEITMODELLTAGE 30 2",
                                    "KOSTZEITMODELLTAGE  2", "KOSTZEITMODELLE 2 2"}));
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    TAenderungsdienst::Instanz().Abbestellen(&empfaenger);
}

// Four holidays over three years, so each range below has a different count. The list is handed in
// again each time and must hold only the dates of the latest call.
TEST_F(KalenderDienste, HolidayStringsOfARangeOfYears)
{
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (1, 2023, '25.12.2023', 'W')"));
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (2, 2024, '01.01.2024', 'N')"));
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (3, 2024, '03.10.2024', 'E')"));
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (4, 2025, '01.01.2025', 'N')"));
    // The old entry must be gone after the first call, which shows that the list is replaced and
    // not extended.
    QStringList liste{QStringLiteral("alt")};
    EXPECT_EQ(m_leitstand->_GetFeiertageStrings(2024, 2024, liste).wertOder(-1), 2);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("01.01.2024"), QStringLiteral("03.10.2024")}));
    // A 0 leaves that side of the range open: up to 2024 finds three dates, and from 2025 on finds
    // one.
    EXPECT_EQ(m_leitstand->_GetFeiertageStrings(0, 2024, liste).wertOder(-1), 3);
    EXPECT_EQ(m_leitstand->_GetFeiertageStrings(2025, 0, liste).wertOder(-1), 1);
    // a table that cannot be read: the answer is the open step's error, not
    // "no holidays", nothing is read and no box opens without a window
    dropTableWithDependents(QStringLiteral("FEIERTAGE"));
    const TErgebnis<int> r = m_leitstand->_GetFeiertageStrings(2024, 2024, liste);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Ermitteln der Feiertage."));
    // The list still held the date of 2025 from the call before, so an empty list means it is
    // cleared on failure too.
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(m_boxen->count(), 0) << m_boxen->texts().join(QLatin1Char('|')).toStdString();
}

// Checks the small conversions of T_dataLeitstand. Texts that are no time count as 0 hours instead
// of failing.
TEST_F(KalenderDienste, HoursFactorAndYearFilter)
{
    const QDate t(2024, 7, 1);
    EXPECT_DOUBLE_EQ(T_dataLeitstand::_Stunden_Aus_Text(QStringLiteral("07:30"), QStringLiteral("16:00")), 8.5);
    EXPECT_DOUBLE_EQ(T_dataLeitstand::_Stunden_Aus_Text(QStringLiteral("22:00"), QStringLiteral("06:00")), 8.0);
    EXPECT_DOUBLE_EQ(T_dataLeitstand::_Stunden_Aus_Text(QString(), QStringLiteral("06:00")), 0.0);
    EXPECT_DOUBLE_EQ(T_dataLeitstand::_Stunden_Aus_Text(QStringLiteral("ab"), QStringLiteral("06:00")), 0.0);
    // The end comes first, then the start. When the end is the earlier one, a day is added: 06:00
    // against 22:00 on the same date is 8 hours.
    EXPECT_DOUBLE_EQ(T_dataLeitstand::_Stunden_Differenz(QDateTime(t, QTime(15, 30)), QDateTime(t, QTime(7, 0))), 8.5);
    EXPECT_DOUBLE_EQ(T_dataLeitstand::_Stunden_Differenz(QDateTime(t, QTime(6, 0)), QDateTime(t, QTime(22, 0))), 8.0);
    // Seconds are cut off, not rounded: 07:05:30 stays 07:05.
    EXPECT_EQ(T_dataLeitstand::_Zeit_Als_Text(QDateTime(t, QTime(7, 5, 30))), QStringLiteral("07:05"));
    // Centre 10 has 1.5 stored; centre 11 has no factor and gets 1.0.
    EXPECT_DOUBLE_EQ(m_leitstand->_Plan_Get_Kst_KapaFaktor(10).wertOder(-1), 1.5);
    EXPECT_DOUBLE_EQ(m_leitstand->_Plan_Get_Kst_KapaFaktor(11).wertOder(-1), 1.0);

    EXPECT_TRUE(T_dataLeitstand::_Jahrfilter_Pruefen(2024, t));
    // outside: answered, no box without a window
    const TErgebnis<> aussen = T_dataLeitstand::_Jahrfilter_Pruefen(2024, QDate(2025, 1, 2));
    EXPECT_EQ(aussen.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(aussen.Meldung(),
              QStringLiteral("Der gewählte Tag liegt außerhalb des aktuellen Jahrfilters 2024!\r\nWenn Sie hier "
                             "Kapazitäten eintragen wollen, sollten Sie in das Jahr 2025 wechseln!"));
    EXPECT_EQ(m_boxen->count(), 0);
}

// Reads period and row keys from marks set in code, from a single row up to 40 rows. The order of
// the steps matters, since the marks add up until the selection is cleared.
TEST_F(KalenderDienste, MarkedPeriodOfATimeGrid)
{
    TDispTimeGrid grid;
    grid.resize(800, 600);
    grid.SetDate(QDate(2024, 1, 1));
    QDate von, bis;
    int anzahlZeilen = -1;
    QList<int> keys;
    // Nothing is marked and no time entry is selected, so there is no period to report.
    EXPECT_FALSE(m_leitstand->_Get_Markierter_Zeitraum(&grid, von, anzahlZeilen, keys, bis));

    QList<TSTimeGridRow*> zeilenListe;
    for (int i = 0; i < 40; ++i) {
        // The keys reported are the user data of the rows, not their positions: row 5 answers 105.
        TSTimeGridRow* z = grid.Rows().Add(nullptr, QString::number(100 + i));
        z->SetUserData(100 + i);
        zeilenListe.append(z);
    }
    // three days on one row, then the same days on a second row
    for (int d = 0; d < 3; ++d)
        grid.Selection().Add(zeilenListe[5], zeilenListe[5]->GetItem(0), QDate(2024, 3, 4 + d));
    ASSERT_TRUE(m_leitstand->_Get_Markierter_Zeitraum(&grid, von, anzahlZeilen, keys, bis));
    EXPECT_EQ(von, QDate(2024, 3, 4));
    EXPECT_EQ(bis, QDate(2024, 3, 6));
    EXPECT_EQ(keys, QList<int>{105});
    // Marked from the last day back to the first, so the result must not depend on the order of
    // the days.
    for (int d = 2; d >= 0; --d)
        grid.Selection().Add(zeilenListe[2], zeilenListe[2]->GetItem(0), QDate(2024, 3, 4 + d));
    ASSERT_TRUE(m_leitstand->_Get_Markierter_Zeitraum(&grid, von, anzahlZeilen, keys, bis));
    // Keys come in the order of marking: 105 before 102, although row 2 stands above row 5.
    EXPECT_EQ(keys, (QList<int>{105, 102}));
    EXPECT_EQ(anzahlZeilen, 2);

    // a week on all 40 rows: every key once, no limit; a row marked again
    // after another keeps its one key
    grid.Selection().Clear();
    for (TSTimeGridRow* z : zeilenListe)
        for (int d = 0; d < 7; ++d)
            grid.Selection().Add(z, z->GetItem(0), QDate(2024, 12, 30).addDays(d));
    // Marks the first row again one day after the week. The end moves from 5 to 6 January, while
    // the count stays at 40 because the row's key is already known.
    grid.Selection().Add(zeilenListe[0], zeilenListe[0]->GetItem(0), QDate(2025, 1, 6));
    ASSERT_TRUE(m_leitstand->_Get_Markierter_Zeitraum(&grid, von, anzahlZeilen, keys, bis));
    EXPECT_EQ(von, QDate(2024, 12, 30));
    EXPECT_EQ(bis, QDate(2025, 1, 6));
    EXPECT_EQ(anzahlZeilen, 40);
    EXPECT_EQ(keys.first(), 100);
    EXPECT_EQ(keys.last(), 139);
    // The keys are also kept in the module's own list, which must match the one handed back.
    EXPECT_EQ(m_leitstand->Markierte_Zeilen, keys);

    // without a selection: the focused time entry
    grid.Selection().Clear();
    // The entry lies on row 7, so its day, 2 January, is both start and end and the key is 107.
    TSTimeGridTime* zeit = zeilenListe[7]->GetItem(0)->TimesOfDate(QDate(2024, 1, 2))->Add(
        QDateTime(QDate(2024, 1, 2), QTime(7, 0)), QDateTime(QDate(2024, 1, 2), QTime(15, 0)));
    zeit->SetSelected(true);
    ASSERT_TRUE(m_leitstand->_Get_Markierter_Zeitraum(&grid, von, anzahlZeilen, keys, bis));
    EXPECT_EQ(von, QDate(2024, 1, 2));
    EXPECT_EQ(bis, QDate(2024, 1, 2));
    EXPECT_EQ(keys, QList<int>{107});
}

// Shared ground for the holiday functions, which work in a transaction passed in by the caller.
// The tests commit it themselves before they count over the fixture's connection.
class FeiertageDienst : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_ta = std::make_unique<mv::db::Transaction>(m_db.get());
        // read_committed lets the transaction see rows that others commit after it has started,
        // and nowait reports a lock conflict at once instead of waiting for it.
        m_ta->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    }
    void TearDown() override
    {
        // A test may leave the transaction open; it is ended and released before the base class
        // takes the database down.
        if (m_ta->active())
            m_ta->commit();
        m_ta.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<mv::db::Transaction> m_ta;
};

// Christmas Day is already stored under a different name. Taking the nationwide days must skip
// that date and keep its name, so the test checks the count and the text.
TEST_F(FeiertageDienst, TakingTheGeneratedListAddsOnlyMissingDates)
{
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (1001, 2024, '25.12.2024', "
                        "'Weihnachten')"));
    QList<TFeiertagEintrag> gewaehlt;
    for (const TFeiertagEintrag& e : _Feiertage_Erzeugen(2024))
        if (e.Bundesweit)
            gewaehlt.append(e);
    // The answer counts the rows added, not the entries handed in: with the one stored before,
    // 2024 then has 12 + 1 = 13.
    EXPECT_EQ(feiertage::_Feiertage_Uebernehmen(m_ta.get(), gewaehlt), 12);
    m_ta->commit();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FEIERTAGE where DATUM = '25.12.2024'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select FEIERTAGBEZ from FEIERTAGE where DATUM = '25.12.2024'")).toString(),
              QStringLiteral("Weihnachten"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FEIERTAGE where JAHR = 2024")), 13);
    // Each row's JAHR has to agree with the year of its DATUM.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from FEIERTAGE where JAHR <> extract(year from DATUM)")), 0);
    // taken a second time: nothing new
    EXPECT_EQ(feiertage::_Feiertage_Uebernehmen(m_ta.get(), gewaehlt), 0);
}

// The arguments are row number, chosen year and date; the answer is the message for the user,
// empty when the row may be saved.
TEST_F(FeiertageDienst, ChecksBeforeARowIsSaved)
{
    exec(QStringLiteral("insert into FEIERTAGE (NUMMER, JAHR, DATUM, FEIERTAGBEZ) values (1, 2024, '01.05.2024', 'M')"));
    EXPECT_EQ(feiertage::_Feiertag_Pruefen(m_ta.get(), 2, 2024, QDate(2025, 5, 1)),
              QStringLiteral("Das eingegebene Datum gehört nicht zum ausgewählten Jahr!"));
    // Row 2 asks for a date that row 1 holds. The same date under number 1 is accepted below, so a
    // row is not compared with itself.
    EXPECT_EQ(feiertage::_Feiertag_Pruefen(m_ta.get(), 2, 2024, QDate(2024, 5, 1)),
              QStringLiteral("Das von Ihnen eingegebene Datum existiert bereits!"));
    // the row itself may keep its date
    EXPECT_EQ(feiertage::_Feiertag_Pruefen(m_ta.get(), 1, 2024, QDate(2024, 5, 1)), QString());
    EXPECT_EQ(feiertage::_Feiertag_Pruefen(m_ta.get(), 2, 2024, QDate(2024, 5, 2)), QString());
}

// Takes a fixed day, a day tied to Easter, a day tied to Christmas and an entry of the firm from
// 2024 to 2025. Only three of the four can arrive.
TEST_F(FeiertageDienst, CopyingIntoAnotherYearRecomputesMovingDays)
{
    QList<TFeiertagEintrag> jahr2024;
    for (const TFeiertagEintrag& e : _Feiertage_Erzeugen(2024))
        if (e.Name == QStringLiteral("Ostermontag") || e.Name == QStringLiteral("4. Advent")
            || e.Name == QStringLiteral("Neujahr"))
            jahr2024.append(e);
    // 29 February does not exist in 2025, so this entry has no counterpart there.
    jahr2024.append({QStringLiteral("Betriebsruhe"), QStringLiteral("Betriebsruhe"), true, QDate(2024, 2, 29)});
    feiertage::_Feiertage_Uebernehmen(m_ta.get(), jahr2024);
    const QList<TFeiertagEintrag> ziel = feiertage::_Feiertage_Fuer_Jahr(m_ta.get(), 2024, 2025);
    EXPECT_EQ(feiertage::_Feiertage_Uebernehmen(m_ta.get(), ziel), 3);
    m_ta->commit();
    // New Year keeps its date, Easter Monday moves from 1 to 21 April and the fourth Advent Sunday
    // from 22 to 21 December. The inner query sorts, so the joined text has a fixed order.
    EXPECT_EQ(scalar(QStringLiteral("select list(DATUM, ',') from (select DATUM from FEIERTAGE where JAHR = 2025 "
                                    "order by DATUM)"))
                  .toString(),
              QStringLiteral("2025-01-01,2025-04-21,2025-12-21"));
}

} // namespace
