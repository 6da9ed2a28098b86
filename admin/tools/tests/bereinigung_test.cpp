// The clean-up: rows up to a date go, newer ones stay; reservations and
// time records still needed are kept; a missing table is reported as a
// fault; every delete is committed on its own; material remnants without
// stock are listed and deleted.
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
            if (r.Bezeichnung.contains(QLatin1Char('(') + tabelle + QLatin1Char(')'), Qt::CaseInsensitive))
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
        EXPECT_EQ(_Regel_Zaehlen(m_db.get(), r, QDate(2024, 1, 1)).wertOder(-1), 2);
        EXPECT_EQ(_Regel_Loeschen(m_db.get(), r, QDate(2024, 1, 1)).wertOder(-1), 2);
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

// Every rule's table is part of the database: the window counts each row.
// A table that is missing is a fault of the installation and is reported,
// never passed over as "not available".
TEST_F(BereinigungTest, EveryRuleCountsAMissingTableIsReported)
{
    auto* f = mv::vcl::createForm<TFBereinigOpti>(nullptr);
    ASSERT_EQ(f->Zeilen.size(), 7);
    for (int i = 0; i < f->Zeilen.size(); ++i) {
        SCOPED_TRACE(_Bereinigungsregeln()[i].Bezeichnung.toStdString());
        EXPECT_EQ(f->Zeilen[i].Anzahl->text(), QStringLiteral("0"));
        EXPECT_EQ(f->Zeilen[i].Datum->text(), QDate::currentDate().addDays(-300).toString(QStringLiteral("dd.MM.yyyy")));
    }
    f->free();
    EXPECT_TRUE(berichte().isEmpty());

    const TBereinigungsRegel fehlt{QStringLiteral("Fehlt (Fehlt)"), QStringLiteral("Datum"),
                                   QStringLiteral("select count(*) as Anzahl from GIBT_ES_NICHT where D <= :DATUM"),
                                   QStringLiteral("delete from GIBT_ES_NICHT where D <= :DATUM"), QString()};
    // the routines answer the fault and show nothing themselves
    const struct {
        TErgebnis<int> r;
        const char* meldung;
    } faelle[] = {
        {_Regel_Zaehlen(m_db.get(), fehlt, QDate::currentDate()), "Problem beim Ermitteln von Anzahl."},
        {_Regel_Loeschen(m_db.get(), fehlt, QDate::currentDate()), "Problem beim Löschen der Daten."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        EXPECT_EQ(fall.r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(fall.r.Meldung(), QString::fromUtf8(fall.meldung));
        EXPECT_TRUE(fall.r.Detail().contains(QStringLiteral("GIBT_ES_NICHT"), Qt::CaseInsensitive)) << fall.r.Detail().toStdString();
    }
    EXPECT_TRUE(berichte().isEmpty());
}

// "Datenbank bereinigen" › "Materialreste löschen": the remnants whose stock
// is used up are listed with their stock and deleted; a remnant still in
// stock, one never booked and a material that is no remnant stay.
TEST_F(BereinigungTest, UsedUpMaterialRemnantsAreListedAndDeleted)
{
    for (const char* m : {"(1, 'Blech', 0)", "(2, 'Rest leer', 1)", "(3, 'Rest voll', 1)", "(4, 'Rest ohne Buchung', 1)",
                          "(5, 'Rest leer 2', 1)"})
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, REST_VON_MATERIALNR) values %1")
                 .arg(QLatin1String(m)));
    // remnant 2: in and out; remnant 3: 2 left; remnant 5: out below zero;
    // material 1: in and out
    for (const char* b : {"'2', 1, '2026-01-01'", "'2', -1, '2026-01-02'", "'3', 3, '2026-01-01'",
                          "'3', -1, '2026-01-02'", "'5', -2, '2026-01-02'", "'1', 1, '2026-01-01'",
                          "'1', -1, '2026-01-02'"})
        exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, MENGE, DATUM) values ('M', %1)")
                 .arg(QLatin1String(b)));
    auto* f = mv::vcl::createForm<TFDBBereinigung>(nullptr);
    EXPECT_TRUE(f->btnErmitteln->isEnabled());
    f->cbSortierung->setCurrentIndex(0);
    f->Ermitteln();
    ASSERT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 2")) << berichte().size();
    EXPECT_TRUE(f->btnLoeschen->isEnabled());
    f->qryMaterialreste->first();
    EXPECT_EQ(f->qryMaterialreste->fieldByName(QStringLiteral("MATERIALNR")).asInteger(), 5);
    EXPECT_DOUBLE_EQ(f->qryMaterialreste->fieldByName(QStringLiteral("FBESTAND")).asDouble(), -2);
    f->qryMaterialreste->next();
    EXPECT_EQ(f->qryMaterialreste->fieldByName(QStringLiteral("MATERIALNR")).asInteger(), 2);
    EXPECT_DOUBLE_EQ(f->qryMaterialreste->fieldByName(QStringLiteral("FBESTAND")).asDouble(), 0);
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 0"));
    EXPECT_FALSE(f->btnLoeschen->isEnabled());
    f->close();
    EXPECT_EQ(scalar(QStringLiteral("select list(MATERIALNR) from (select MATERIALNR from MATSTAMM order by 1)"))
                  .toString(),
              QStringLiteral("1,3,4"));
    EXPECT_TRUE(berichte().isEmpty());
}

// Each remnant is committed when it is deleted, not when the window closes:
// another workstation sees it gone while the window is still open. A remnant
// that cannot be deleted is reported by its number and the others still go;
// the rule answers the failure without a box of its own.
TEST_F(BereinigungTest, RemnantsAreCommittedOneByOneAndAFailureIsShownByNumber)
{
    for (const char* m : {"(2, 'Rest leer', 1)", "(5, 'Rest gesperrt', 1)", "(6, 'Rest leer 2', 1)"})
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, REST_VON_MATERIALNR) values %1")
                 .arg(QLatin1String(m)));
    for (const char* b : {"'2', -1", "'5', -1", "'6', -1"})
        exec(QStringLiteral("insert into LAGERBEW (TEILEART, TEILENR, MENGE, DATUM) values ('M', %1, '2026-01-02')")
                 .arg(QLatin1String(b)));
    exec(QStringLiteral("create exception E_REST_TEST 'Rest gesperrt'"));
    exec(QStringLiteral("create trigger MATSTAMM_REST_TEST for MATSTAMM before delete as begin "
                        "if (old.MATERIALNR = 5) then exception E_REST_TEST; end"));
    const auto andereSehen = [this] {
        auto zweite = openSecondConnection();
        mv::db::Transaction t;
        t.setDefaultDatabase(zweite.get());
        TransaktionsWaechter lesen(&t);
        mv::db::Statement s(zweite.get(), &t);
        s.setSql(QStringLiteral("select list(MATERIALNR) from (select MATERIALNR from MATSTAMM order by 1)"));
        s.execQuery();
        const QString liste = s.field(0).asString();
        lesen.festschreiben();
        return liste;
    };

    // the rule itself: done, or the failure with the remnant's number
    const TErgebnis<> r = _Materialrest_Loeschen(m_db.get(), QStringLiteral("5"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Problem beim Löschen von Material 5"));
    EXPECT_TRUE(berichte().isEmpty());
    EXPECT_EQ(andereSehen(), QStringLiteral("2,5,6"));

    auto* f = mv::vcl::createForm<TFDBBereinigung>(nullptr);
    f->Ermitteln();
    ASSERT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 3")) << berichte().size();
    m_boxen->answer(mv::vcl::mrYes);
    f->Loeschen();
    EXPECT_EQ(andereSehen(), QStringLiteral("5"));
    ASSERT_EQ(berichte().size(), 1);
    EXPECT_EQ(berichte()[0].fehler.trimmed(), QStringLiteral("Problem beim Löschen von Material 5"));
    EXPECT_EQ(f->lblAnzahl->text(), QStringLiteral("Anzahl: 1"));
    f->close();
}

TEST_F(BereinigungTest, OpenReservationsAndTimesOfOpenOrdersStay)
{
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
    EXPECT_EQ(_Regel_Zaehlen(m_db.get(), regel(QStringLiteral("LAGERRES")), bis).wertOder(-1), 2);
    EXPECT_EQ(_Regel_Zaehlen(m_db.get(), regel(QStringLiteral("ZEIT")), bis).wertOder(-1), 1);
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
