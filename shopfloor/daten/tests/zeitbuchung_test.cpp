// The time booking service: rows, midnight split, costs, the done test,
// all-or-nothing bookings, the caller's transaction, deletion.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>
#include <limits>

#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"
#include "shopfloor/daten/tests/zeittest.h"
#include "shopfloor/daten/zeithilfen.h"

namespace {

class ZeitBuchung : public mv::testing::ZeitTest {
protected:
    void SetUp() override
    {
        ZeitTest::SetUp();
        kostenstelle(300, 60, 50);
    }
    // an occupation of person 7 on work centre 300 for order 900/1
    TZeitBuchung buchung(const QDateTime& start, double minuten, double menge = 0, double ruesten = 0)
    {
        TZeitBuchung b;
        b.Auftragsart = QStringLiteral("F");
        b.ArtikelNr = QStringLiteral("HALTER");
        b.AuftragNr = 900;
        b.AufPos = 1;
        b.Kostenstelle = 300;
        b.Kostenstelle_Plan = 300;
        b.Zeitart = 1;
        b.PersNr = 7;
        b.Startzeit = start;
        b.Fertigungszeit = minuten;
        b.Menge = menge;
        b.Ruestzeit = ruesten;
        return b;
    }
};

// A stretch begun yesterday at 22:30 and booked today at 06:15 with 465
// minutes: two rows, the first to 23:59:59 with 90 minutes (5399 s / 60,
// rounded) and the set-up time and quantity, the second from midnight with
// the remaining 375.
TEST_F(ZeitBuchung, AStretchOverMidnightBecomesTwoRows)
{
    const TErgebnis<QString> r =
        m_zeit->Zeit_Verbuchen(buchung(QDateTime(QDate(2027, 3, 9), QTime(22, 30)), 465, 12, 15));
    ASSERT_TRUE(r) << r.Meldung().toStdString() << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 2);
    EXPECT_EQ(text(QStringLiteral("select list(FERTIGZEIT || '/' || RUESTZEIT || '/' || MENGE, ' ') from (select "
                                  "cast(FERTIGZEIT as integer) as FERTIGZEIT, cast(RUESTZEIT as integer) as RUESTZEIT, "
                                  "cast(MENGE as integer) as MENGE from ZEIT order by ZEITNR)")),
              QStringLiteral("90/15/12 375/0/0"));
    EXPECT_EQ(scalar(QStringLiteral("select FERTIGBIS from ZEIT order by ZEITNR rows 1")).toDateTime(),
              QDateTime(QDate(2027, 3, 9), QTime(23, 59, 59)));
    EXPECT_EQ(scalar(QStringLiteral("select FERTIGVON from ZEIT order by ZEITNR desc rows 1")).toDateTime(),
              QDateTime(QDate(2027, 3, 10), QTime(0, 0)));
    EXPECT_EQ(scalar(QStringLiteral("select FERTIGBIS from ZEIT order by ZEITNR desc rows 1")).toDateTime(), m_jetzt);
    // both rows name the order twice, as text and as number
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where AUFTRNR = '900' and AUFTRAGSNUMMER = 900")), 2);
    // an occupation begun three days ago: still two rows, the middle days in
    // the second
    exec(QStringLiteral("delete from ZEIT"));
    ASSERT_TRUE(m_zeit->Zeit_Verbuchen(buchung(QDateTime(QDate(2027, 3, 7), QTime(23, 0)), 4000)));
    EXPECT_EQ(text(QStringLiteral("select list(cast(FERTIGZEIT as integer), ' ') from (select FERTIGZEIT from ZEIT order "
                                  "by ZEITNR)")),
              QStringLiteral("60 3940"));
}

// The work centre's rate with its overhead prices the minutes: 60 per hour
// and 50 % give 90, so 30 minutes cost 45 and 20 set-up minutes 30.
TEST_F(ZeitBuchung, MinutesArePricedWithRateAndOverhead)
{
    ASSERT_TRUE(m_zeit->Zeit_Verbuchen(buchung(m_jetzt.addSecs(-1800), 30, 0, 20)));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select FERTIGKOST from ZEIT")), 45);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RUESTKOST from ZEIT")), 30);
    // an empty remark is null; a remark is kept
    EXPECT_FALSE(scalar(QStringLiteral("select BEMERKUNG from ZEIT")).isValid());
    TZeitBuchung b = buchung(m_jetzt.addSecs(-60), 1);
    b.Bemerkung = QStringLiteral("Werkzeug gewechselt");
    ASSERT_TRUE(m_zeit->Zeit_Verbuchen(b));
    EXPECT_EQ(text(QStringLiteral("select BEMERKUNG from ZEIT where FERTIGZEIT = 1")), QStringLiteral("Werkzeug gewechselt"));
}

// The done test: booked so far plus this quantity against the target; no
// order, no test; a nesting job against its positions.
TEST_F(ZeitBuchung, TheDoneTestOfTheOperation)
{
    knoten(10, 0, "HALTER", "B", 1, 20);
    exec(QStringLiteral("insert into ZEIT (ZEITNR, TEILEID, SOLLKOSTNR, MENGE) values (500, 10, 300, 15)"));
    struct Fall {
        const char* name;
        int auftrag;
        double menge;
        const char* art;
        const char* erledigt;
    };
    const Fall faelle[] = {{"short of the target", 900, 4, "F", "N"},
                           {"reaches the target", 900, 5, "F", "J"},
                           {"no order", 0, 50, "F", "N"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TZeitBuchung b = buchung(m_jetzt.addSecs(-600), 10, f.menge);
        b.AuftragNr = f.auftrag;
        b.TeileID = 10;
        b.Auftragsart = QLatin1String(f.art);
        const TErgebnis<QString> r = m_zeit->Zeit_Verbuchen(b);
        ASSERT_TRUE(r);
        EXPECT_EQ(*r, QLatin1String(f.erledigt));
        EXPECT_EQ(text(QStringLiteral("select ERLEDIGT from ZEIT where ZEITNR <> 500")), QLatin1String(f.erledigt));
        exec(QStringLiteral("delete from ZEIT where ZEITNR <> 500"));
    }
    // a nesting job is done when its bookings reach its positions' parts
    exec(QStringLiteral("insert into TOPSAUFPOS (NUMMER, TOPS_AUFTRAGNR, TEILEMENGE) values (1, 88, 6)"));
    for (const auto& [menge, erledigt] : {std::pair{4.0, "N"}, std::pair{2.0, "J"}}) {
        TZeitBuchung t = buchung(m_jetzt.addSecs(-600), 10, menge);
        t.Auftragsart = QStringLiteral("T");
        t.AuftragNr = 88;
        const TErgebnis<QString> r = m_zeit->Zeit_Verbuchen(t);
        ASSERT_TRUE(r) << r.Meldung().toStdString();
        EXPECT_EQ(*r, QLatin1String(erledigt));
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where AUFTRAG_ART = 'T'")), 2);
}

// A booking is one transaction: a second row that fails leaves no first
// row, and the caller is told.
TEST_F(ZeitBuchung, AFailingSecondRowLeavesNone)
{
    exec(QStringLiteral("create exception E_TEST 'zweite Zeile abgelehnt'"));
    exec(QStringLiteral("create trigger ZEIT_TEST for ZEIT before insert as begin if (extract(hour from new.FERTIGVON) = 0 "
                        "and extract(minute from new.FERTIGVON) = 0) then exception E_TEST; end"));
    const TErgebnis<QString> r = m_zeit->Zeit_Verbuchen(buchung(QDateTime(QDate(2027, 3, 9), QTime(22, 30)), 465, 12));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("zweite Zeile abgelehnt"))) << r.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
    EXPECT_TRUE(m_boxen->texts().isEmpty());
    // the service books on after the failure with the statements it keeps
    exec(QStringLiteral("drop trigger ZEIT_TEST"));
    ASSERT_TRUE(m_zeit->Zeit_Verbuchen(buchung(QDateTime(QDate(2027, 3, 9), QTime(22, 30)), 465, 12)));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 2);
}

// In the caller's transaction: the rows go with the caller's commit or
// rollback, and an error reaches the caller instead of being swallowed.
TEST_F(ZeitBuchung, InTheCallersTransactionTheCallerDecides)
{
    auto t = std::make_unique<mv::db::Transaction>();
    t->setDefaultDatabase(m_db.get());
    {
        TransaktionsWaechter ta(t.get());
        ASSERT_TRUE(m_zeit->Zeit_Verbuchen_In_Transaktion(t.get(), buchung(m_jetzt, 0, 5)));
        // not committed by the booking
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
        ta.zuruecknehmen();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 0);
    {
        TransaktionsWaechter ta(t.get());
        ASSERT_TRUE(m_zeit->Zeit_Verbuchen_In_Transaktion(t.get(), buchung(m_jetzt, 0, 5)));
        ta.festschreiben();
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where MENGE = 5 and ZEITART = 1")), 1);
    // a failing row: the answer says so
    exec(QStringLiteral("create exception E_TEST2 'gesperrt'"));
    exec(QStringLiteral("create trigger ZEIT_TEST2 for ZEIT before insert as begin exception E_TEST2; end"));
    TransaktionsWaechter ta(t.get());
    const TErgebnis<QString> r = m_zeit->Zeit_Verbuchen_In_Transaktion(t.get(), buchung(m_jetzt, 0, 5));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Detail().contains(QStringLiteral("gesperrt")));
}

// Calendar rows: one time record each, set-up time on the first.
TEST_F(ZeitBuchung, CalendarRowsAreBookedOneEach)
{
    exec(QStringLiteral("insert into ZEIT_KALENDER_SAETZE (ID, ZEITDATUM, ZEITVON, ZEITBIS, MINUTEN, MENGE, BEMERKUNG) "
                        "values (4, '2027-03-09', '2027-03-09 14:00', '2027-03-09 15:00', 60, 3, 'Nachmittag')"));
    exec(QStringLiteral("insert into ZEIT_KALENDER_SAETZE (ID, ZEITDATUM, ZEITVON, ZEITBIS, MINUTEN, MENGE) values (4, "
                        "'2027-03-09', '2027-03-09 08:00', '2027-03-09 08:30', 30, 2)"));
    exec(QStringLiteral("insert into ZEIT_KALENDER_SAETZE (ID, ZEITDATUM, ZEITVON, ZEITBIS, MINUTEN, MENGE) values (5, "
                        "'2027-03-09', '2027-03-09 08:00', '2027-03-09 08:30', 30, 2)"));
    ASSERT_TRUE(m_zeit->Zeit_Verbuchen_Kalender(4, buchung(m_jetzt, 0, 5, 12)));
    EXPECT_EQ(text(QStringLiteral("select list(cast(FERTIGZEIT as integer) || '/' || cast(RUESTZEIT as integer) || '/' || "
                                  "cast(MENGE as integer) || '/' || cast(FERTIGKOST as integer), ' ') from (select * from "
                                  "ZEIT order by FERTIGVON)")),
              QStringLiteral("30/12/2/45 60/0/3/90"));
    EXPECT_EQ(text(QStringLiteral("select BEMERKUNG from ZEIT where FERTIGZEIT = 60")), QStringLiteral("Nachmittag"));
}

// Deleting by number list: all or nothing; an entry that is no number
// deletes nothing.
TEST_F(ZeitBuchung, TimeRecordsAreDeletedAllOrNone)
{
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into ZEIT (ZEITNR) values (%1)").arg(i));
    EXPECT_TRUE(m_zeit->Zeiten_Loeschen(QString()));
    const TErgebnis<> falsch = m_zeit->Zeiten_Loeschen(QStringLiteral("1,x"));
    EXPECT_FALSE(falsch);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT")), 3);
    EXPECT_TRUE(m_zeit->Zeiten_Loeschen(QStringLiteral("1, 3")));
    EXPECT_EQ(text(QStringLiteral("select list(ZEITNR) from ZEIT")), QStringLiteral("2"));
    exec(QStringLiteral("insert into ZEITABWEICHUNGEN (GRUNDNR) values (4)"));
    exec(QStringLiteral("insert into ZEITABWEICHUNGEN (GRUNDNR) values (4)"));
    EXPECT_EQ(m_zeit->Anzahl_Zeitabw_Grund(4).wertOder(-1), 2);
}

// Changing a booked record in a list: new minutes are priced anew, a
// change of other columns keeps the costs.
TEST_F(ZeitBuchung, ChangedMinutesRecomputeTheirCosts)
{
    exec(QStringLiteral("insert into ZEIT (ZEITNR, KOSTENST, RUESTZEIT, FERTIGZEIT, RUESTKOST, FERTIGKOST) values (1, "
                        "'300', 0, 30, 0, 99)"));
    TZeitAenderung a;
    a.ZeitNr = 1;
    a.KostenSt = QStringLiteral("300");
    a.FertigZeit = 30;
    a.Menge = 4;
    const TErgebnis<> r = m_zeit->Zeit_Aendern(a);
    ASSERT_TRUE(r) << r.Detail().toStdString();
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select FERTIGKOST from ZEIT")), 99);
    a.FertigZeit = 60;
    a.RuestZeit = 10;
    ASSERT_TRUE(m_zeit->Zeit_Aendern(a));
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select FERTIGKOST from ZEIT")), 90);
    EXPECT_DOUBLE_EQ(zahl(QStringLiteral("select RUESTKOST from ZEIT")), 15);
    a.ZeitNr = 2;
    EXPECT_FALSE(m_zeit->Zeit_Aendern(a));
}

// By name, as goods receipt and delivery notes call it.
TEST_F(ZeitBuchung, OtherAreasBookByName)
{
    const QVariantMap werte{{QStringLiteral("Auftragsart"), QStringLiteral("A")},
                            {QStringLiteral("ArtikelNr"), QStringLiteral("HALTER")},
                            {QStringLiteral("KostresNr"), 0},
                            {QStringLiteral("TeileID"), 0},
                            {QStringLiteral("Startzeit"), m_jetzt},
                            {QStringLiteral("Ruestzeit"), 5.0},
                            {QStringLiteral("Fertigungszeit"), 20.0},
                            {QStringLiteral("Menge"), 3.0},
                            {QStringLiteral("Kostenstelle"), 300},
                            {QStringLiteral("Kostenstelle_Plan"), 300},
                            {QStringLiteral("PersNr"), 0},
                            {QStringLiteral("Zeitart"), 4},
                            {QStringLiteral("AufPos"), 2},
                            {QStringLiteral("AuftragNr"), 77}};
    QVariantMap antwort;
    ASSERT_TRUE(QMetaObject::invokeMethod(m_zeit.get(), "_Zeit_Verbuchen", Q_RETURN_ARG(QVariantMap, antwort),
                                          Q_ARG(QVariantMap, werte)));
    EXPECT_EQ(antwort.value(QStringLiteral("Fehler")).toString(), QString());
    EXPECT_EQ(text(QStringLiteral("select AUFTRNR || '/' || AUFTRPOS || '/' || ZEITART || '/' || AUFTRAG_ART || '/' || "
                                  "cast(FERTIGKOST as integer) from ZEIT")),
              QStringLiteral("77/2/4/A/30"));
}

// Values no time record can hold are refused with a message naming them,
// and nothing is written; a stretch across midnight never gets a negative
// row, an end at 00:00 closes the day before without a second row.
TEST_F(ZeitBuchung, ImpossibleTimesAreRefusedAndTheSplitStaysPositive)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QDateTime heute0615 = m_jetzt;
    const QDateTime gestern2300(QDate(2027, 3, 9), QTime(23, 0));
    struct Fall {
        const char* name;
        QDateTime start;
        QDateTime jetzt;
        double minuten, menge, ruesten;
        const char* meldung;  // nullptr: booked
        const char* zeilen;   // FERTIGZEIT/MENGE of the rows
    };
    const Fall faelle[] = {
        {"quantity NaN", heute0615.addSecs(-3600), heute0615, 60, nan, 0, "Die Menge ist keine gültige Zahl.", ""},
        {"quantity inf", heute0615.addSecs(-3600), heute0615, 60, inf, 0, "Die Menge ist keine gültige Zahl.", ""},
        {"minutes NaN", heute0615.addSecs(-3600), heute0615, nan, 1, 0, "Die Fertigungszeit ist keine gültige Zahl.", ""},
        {"minutes 1e308", heute0615.addSecs(-3600), heute0615, 1e308, 1, 0, "Die Fertigungszeit ist zu groß", ""},
        {"minutes -30", heute0615.addSecs(-3600), heute0615, -30, 1, 0, "Die Fertigungszeit darf nicht negativ sein.", ""},
        {"set-up -inf", heute0615.addSecs(-3600), heute0615, 60, 1, -inf, "Die Rüstzeit ist keine gültige Zahl.", ""},
        {"quantity -1", heute0615.addSecs(-3600), heute0615, 60, -1, 0, "Die Menge darf nicht negativ sein.", ""},
        {"end before start", heute0615.addSecs(3600), heute0615, 60, 1, 0, "Das Ende (10.03.2027 06:15) liegt vor dem Beginn", ""},
        // 75 minutes elapsed before midnight, 30 worked: 30 on the first day, none after
        {"fewer minutes than before midnight", QDateTime(QDate(2027, 3, 9), QTime(22, 45)), heute0615, 30, 4, 0, nullptr,
         "30/4 0/0"},
        {"across midnight", gestern2300, heute0615, 300, 4, 0, nullptr, "60/4 240/0"},
        {"from 00:00", QDateTime(QDate(2027, 3, 10), QTime(0, 0)), heute0615, 375, 2, 0, nullptr, "375/2"},
        {"to 24:00", QDateTime(QDate(2027, 3, 9), QTime(22, 0)), QDateTime(QDate(2027, 3, 10), QTime(0, 0)), 120, 2, 0,
         nullptr, "120/2"},
    };
    for (const Fall& f : faelle) {
        exec(QStringLiteral("delete from ZEIT"));
        m_jetzt = f.jetzt;
        const TErgebnis<QString> r = m_zeit->Zeit_Verbuchen(buchung(f.start, f.minuten, f.menge, f.ruesten));
        if (f.meldung) {
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt) << f.name;
            EXPECT_TRUE(r.Meldung().startsWith(QString::fromUtf8(f.meldung))) << f.name << ": " << r.Meldung().toStdString();
        } else {
            EXPECT_TRUE(r) << f.name << ": " << r.Meldung().toStdString();
        }
        EXPECT_EQ(text(QStringLiteral("select coalesce(list(Z, ' '), '') from (select cast(FERTIGZEIT as integer) || '/' "
                                      "|| cast(MENGE as integer) as Z from ZEIT order by ZEITNR)")),
                  QString::fromUtf8(f.zeilen))
            << f.name;
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZEIT where FERTIGZEIT < 0 or FERTIGKOST < 0")), 0) << f.name;
    }
}

// Running minutes between instants: the hour the clock skips in spring
// and repeats in autumn counts as it was lived, a stretch over midnight
// and one back in time as they are.
TEST(Laufminuten, CountTheTimeThatPassed)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const auto um = [&](int m, int d, int h, int min) { return QDateTime(QDate(2027, m, d), QTime(h, min), berlin); };
    struct Fall {
        const char* name;
        QDateTime von, bis;
        int minuten;
    };
    const Fall faelle[] = {
        {"an ordinary night", um(3, 21, 1, 30), um(3, 21, 3, 30), 120},
        {"last Sunday of March", um(3, 28, 1, 30), um(3, 28, 3, 30), 60},
        {"last Sunday of October", um(10, 31, 1, 30), um(10, 31, 3, 30), 180},
        {"over midnight", um(3, 9, 23, 0), um(3, 10, 0, 30), 90},
        {"from 00:00", um(3, 10, 0, 0), um(3, 10, 6, 15), 375},
        {"back in time", um(3, 10, 7, 0), um(3, 10, 6, 0), -60},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zeiterfassung::laufMinuten(f.von, f.bis), f.minuten) << f.name;
}

} // namespace
