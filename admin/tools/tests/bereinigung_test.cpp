// The clean-up: rows up to a date go, newer ones stay; reservations and
// time records still needed are kept; a rule whose table is not there yet is
// not available; every delete is committed on its own.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "admin/tools/bereinigung.h"
#include "admin/tools/fbereinigung.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "werkzeugtest.h"

namespace {

class BereinigungTest : public WerkzeugTest {
protected:
    const TBereinigungsRegel& regel(const QString& tabelle)
    {
        for (const TBereinigungsRegel& r : _Bereinigungsregeln())
            if (r.Tabellen.first() == tabelle)
                return r;
        throw std::runtime_error("keine Regel");
    }
};

} // namespace

TEST_F(BereinigungTest, LogRowsUpToTheDateGoNewerOnesStay)
{
    // the error log and the event log the events write: the same rule shape on either
    struct Fall {
        const char* tabelle;
        const char* einfuegen;
    };
    const Fall faelle[] = {
        {"FEHLERPROTOKOLL", "insert into FEHLERPROTOKOLL (NUMMER, DATUMZEIT) values (%1, '%2')"},
        {"EREIGPROTOKOLL", "insert into EREIGPROTOKOLL (NUMMER, EREIGNISBEZ, DATUM) values (%1, 'Test', '%2')"},
    };
    for (const Fall& fall : faelle) {
        const QString tabelle = QLatin1String(fall.tabelle);
        SCOPED_TRACE(fall.tabelle);
        int nr = 0;
        for (const char* zeit : {"2023-05-01 10:00:00", "2024-01-01 00:00:00", "2024-01-01 12:00:00", "2024-06-01 00:00:00"})
            exec(QString::fromLatin1(fall.einfuegen).arg(++nr).arg(QLatin1String(zeit)));
        const TBereinigungsRegel& r = regel(tabelle);
        EXPECT_TRUE(_Regel_Verfuegbar(m_db.get(), r));
        EXPECT_EQ(_Regel_Zaehlen(m_db.get(), r, QDate(2024, 1, 1)), 2);
        EXPECT_EQ(_Regel_Loeschen(m_db.get(), r, QDate(2024, 1, 1)), 2);
        // committed: another connection sees it
        auto zweite = openSecondConnection();
        mv::db::Transaction t;
        t.setDefaultDatabase(zweite.get());
        TransaktionsWaechter lesen(&t);
        mv::db::Statement s(zweite.get(), &t);
        s.setSql(QStringLiteral("select count(*) from %1").arg(tabelle));
        s.execQuery();
        EXPECT_EQ(s.field(0).asInteger(), 2);
        lesen.festschreiben();
        EXPECT_EQ(zahl(QStringLiteral("select min(NUMMER) from %1").arg(tabelle)), 3);
    }
}

TEST_F(BereinigungTest, RulesWithoutTheirTablesAreNotAvailable)
{
    // a rule over a table that is not there
    const TBereinigungsRegel fehlt{QStringLiteral("Fehlt (Fehlt)"), QStringLiteral("Datum"),
                                   QStringLiteral("select count(*) as Anzahl from GIBT_ES_NICHT where D <= :DATUM"),
                                   QStringLiteral("delete from GIBT_ES_NICHT where D <= :DATUM"),
                                   {QStringLiteral("GIBT_ES_NICHT")}, QString()};
    EXPECT_FALSE(_Regel_Verfuegbar(m_db.get(), fehlt));
    EXPECT_EQ(_Regel_Zaehlen(m_db.get(), fehlt, QDate::currentDate()), -1);
    EXPECT_EQ(_Regel_Loeschen(m_db.get(), fehlt, QDate::currentDate()), -1);
    EXPECT_TRUE(_Regel_Verfuegbar(m_db.get(), regel(QStringLiteral("FEHLERPROTOKOLL"))));
    EXPECT_FALSE(_Objekt_Vorhanden(m_db.get(), QStringLiteral("GIBT_ES_NICHT"), true));
    // the window: rows of tables the later areas bring say so
    auto* f = mv::vcl::createForm<TFBereinigOpti>(nullptr);
    ASSERT_EQ(f->Zeilen.size(), 7);
    for (int i = 0; i < f->Zeilen.size(); ++i) {
        const TBereinigungsRegel& r = _Bereinigungsregeln()[i];
        SCOPED_TRACE(r.Bezeichnung.toStdString());
        const bool da = _Regel_Verfuegbar(m_db.get(), r);
        EXPECT_EQ(f->Zeilen[i].Verfuegbar, da);
        if (!da) {
            EXPECT_EQ(f->Zeilen[i].Anzahl->text(), QStringLiteral("noch nicht verfügbar"));
            EXPECT_FALSE(f->Zeilen[i].Loeschen->isEnabled());
        }
        EXPECT_EQ(f->Zeilen[i].Datum->text(), QDate::currentDate().addDays(-300).toString(QStringLiteral("dd.MM.yyyy")));
    }
    EXPECT_EQ(f->Zeilen[4].Anzahl->text(), QStringLiteral("0"));
    f->free();
    EXPECT_TRUE(berichte().isEmpty());
}

TEST_F(BereinigungTest, OpenReservationsAndTimesOfOpenOrdersStay)
{
    // the later subsystems' tables, as far as the rules read them
    // (created here while the schema does not have them yet)
    for (const char* tabelle : {"create table LAGERRES (NUMMER integer not null primary key, TERMIN timestamp, "
                                "RESERVIERUNGSMENGE double precision, ERLEDIGT char(1))",
                                "create table ZEIT (ZEITNR integer not null primary key, ERFASSDAT timestamp, "
                                "AUFTRNR varchar(20), AUFTRPOS integer)",
                                "create table LAUFPOS (NUMMER integer not null primary key, AUFTRAGNR integer, POS "
                                "integer, ERLKZ char(1))"}) {
        const QString sql = QLatin1String(tabelle);
        if (!_Objekt_Vorhanden(m_db.get(), sql.section(QLatin1Char(' '), 2, 2)))
            exec(sql);
    }
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TERMIN, RESERVIERUNGSMENGE, ERLEDIGT) values (1, '2020-01-01', 5, 'N')"));   // open
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TERMIN, RESERVIERUNGSMENGE, ERLEDIGT) values (2, '2020-01-01', 0, 'N')"));   // fully issued
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TERMIN, RESERVIERUNGSMENGE, ERLEDIGT) values (3, '2020-01-01', 2, 'J')"));   // done
    exec(QStringLiteral("insert into LAGERRES (NUMMER, TERMIN, RESERVIERUNGSMENGE, ERLEDIGT) values (4, '2030-01-01', 0, 'N')"));   // issued, later
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, ERLKZ) values (1, 500, 1, 'J')"));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, ERLKZ) values (2, 500, 2, 'N')"));
    exec(QStringLiteral("insert into ZEIT (ZEITNR, ERFASSDAT, AUFTRNR, AUFTRPOS) values (1, '2020-01-01', '500', 1)"));     // finished position
    exec(QStringLiteral("insert into ZEIT (ZEITNR, ERFASSDAT, AUFTRNR, AUFTRPOS) values (2, '2020-01-01', '500', 2)"));     // open position
    exec(QStringLiteral("insert into ZEIT (ZEITNR, ERFASSDAT, AUFTRNR, AUFTRPOS) values (3, '2020-01-01', '777', 1)"));     // no such order
    const QDate bis(2021, 1, 1);
    EXPECT_EQ(_Regel_Zaehlen(m_db.get(), regel(QStringLiteral("LAGERRES")), bis), 2);
    EXPECT_EQ(_Regel_Zaehlen(m_db.get(), regel(QStringLiteral("ZEIT")), bis), 1);
    EXPECT_FALSE(regel(QStringLiteral("LAGERRES")).Warnung.isEmpty());
    EXPECT_FALSE(regel(QStringLiteral("ZEIT")).Warnung.isEmpty());

    // through the window: the warning first, refused: nothing deleted
    auto* f = mv::vcl::createForm<TFBereinigOpti>(nullptr);
    f->Zeilen[6].Datum->setText(QStringLiteral("01.01.2021"));
    EXPECT_EQ(f->Zeilen[6].Anzahl->text(), QStringLiteral("2"));
    m_boxen->answer(mv::vcl::mrNo);
    f->Loeschen(6);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from LAGERRES")), 4);
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen(6);
    EXPECT_TRUE(m_boxen->contains(QStringLiteral("2 Datensätze wirklich löschen?")));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from LAGERRES")), 2);
    EXPECT_EQ(zahl(QStringLiteral("select min(NUMMER) from LAGERRES")), 1);
    EXPECT_EQ(f->Zeilen[6].Anzahl->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->Zeilen[6].Loeschen->isEnabled());
    f->Zeilen[2].Datum->setText(QStringLiteral("01.01.2021"));
    m_boxen->answer(mv::vcl::mrYes);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen(2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ZEIT")), 2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from ZEIT where ZEITNR = 1")), 0);
    // an emptied date leaves the row as it was
    f->Zeilen[2].Datum->clear();
    EXPECT_EQ(f->Zeilen[2].Anzahl->text(), QStringLiteral("0"));
    f->free();
}
