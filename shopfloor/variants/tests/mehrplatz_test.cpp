// Terminals booking at the same time, each a process of its own (started
// from this test program) on the Firebird server (MV_TEST_SERVER):
//  - a terminal killed (kill -9) at random moments while it reports finished
//    pieces leaves as many pieces in stock as in its time records;
//  - two and three terminals reporting the last open pieces of a node never
//    put more into stock than its demand;
//  - two terminals ending the same run book it once, and the second is told
//    who ended it, with calendar rows and without.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "shopfloor/daten/datazeit.h"
#include "shopfloor/variants/barcodebuchungen.h"
#include "stock/daten/datalager.h"

// stock's side of the interface the bookings reach it through
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace {

constexpr int kLauf = 77;       // the running occupation two terminals end
constexpr int kKalender = 1;    // its calendar rows
constexpr double kMinuten = 90;

void sqlAusfuehren(mv::db::Database* db, const QStringList& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    t.start();
    for (const QString& s : sql)
        datenzugriff::ausfuehren(&t, s);
    t.commit();
}

QVariant abfragen(mv::db::Database* db, const QString& sql)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(datenzugriff::rcParameter());
    const QVariant v = datenzugriff::wert(&t, sql);
    if (t.active())
        t.commit();
    return v;
}

// Work centre 12 adds the finished part to stock; node 10 (part HALTER of
// order 900/1) with its demand and its operation 4711 there; two persons;
// the run 77 of person 5 on the node, begun 90 minutes ago, with one
// calendar row of 90 minutes.
void stammdaten(mv::db::Database* db, double bedarf)
{
    const QDateTime start = QDateTime::currentDateTime().addSecs(-qint64(kMinuten) * 60);
    sqlAusfuehren(
        db,
        {QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, LAGER_ZUBUCHUNG_FERTIGTEIL) values "
                        "(12, 'Laser', 60, 0, 'J')"),
         QStringLiteral("insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL) values ('HALTER', 'Halter', 'J')"),
         QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                        "FERTIGUNGSMENGE, STPOS) values (10, 900, 1, 0, 'HALTER', 'B', 1, %1, 0, 1)")
             .arg(bedarf),
         QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (4711, 10, 10, 12, 0, 1)"),
         QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (5, 5, 'Maier', 'Anna')"),
         QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (6, 6, 'Schulz', 'Ben')"),
         QStringLiteral("insert into BELEGUNGSART (NUMMER, BEZEICHNUNG, LAUFZEITART) values (1, 'Produktion', "
                        "'Produktion')"),
         QStringLiteral("insert into KOSTZEIT (NUMMER, KOSTNR, SOLLKOSTNR, PERSONALNR, BELEGUNGSART, STARTZEIT, AUFTRAGART, "
                        "AUFTRAGNR, AUFTRAGPOS, AUFTRAGID, TEILENR, KOSTRESNUMMER, ERSTELLUNGART) values (%1, 12, 12, 5, "
                        "1, '%2', 'K', 900, 1, 10, 'HALTER', 4711, 'M')")
             .arg(kLauf)
             .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
         QStringLiteral("insert into ZEIT_KALENDER_SAETZE (NUMMER, ID, ZEITDATUM, ZEITVON, ZEITBIS, MINUTEN, MENGE) values "
                        "(1, %1, '%2', '%3', '%4', %5, 5)")
             .arg(kKalender)
             .arg(start.date().toString(QStringLiteral("yyyy-MM-dd")))
             .arg(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
             .arg(start.addSecs(qint64(kMinuten) * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
             .arg(kMinuten)});
}

// --- the terminal in the child process -------------------------------------------------------------

// The terminal program on the connection the parent names in MV_KIND_DB:
// the data module, the stock and time services and the Lunsk bookings,
// problem reports recorded.
class Terminalprogramm {
public:
    Terminalprogramm()
    {
        const QString name = qEnvironmentVariable("MV_KIND_DB");
        m_db.setDatabaseName(name);
        m_db.setParams({QStringLiteral("user_name=") + qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA")),
                        QStringLiteral("password=") + qEnvironmentVariable("MV_TEST_SERVER_PASSWORD"),
                        QStringLiteral("lc_ctype=WIN1252")});
        m_db.open();
        m_tr.setDefaultDatabase(&m_db);
        _dataGlobal = &m_dg;
        m_dg.setHauptDatenbank(&m_db, &m_tr);
        m_dg.setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
        m_dg.LAGERBESTANDMINUSERLAUBT = true;
        m_dg.LAGERBESTANDMINUSMELDUNG = false;
        Anmeldename = qEnvironmentVariable("MV_KIND_BENUTZER");
        m_lager = std::make_unique<T_dataLager>();
        Schnittstellen_Lager_Registrieren(Formularregister());
        m_zeit = std::make_unique<T_data_Zeit>();
        m_buchungen = std::make_unique<TBarcodeBuchungen>(*m_zeit, TBarcodeBuchungen::Terminal::Lunsk);
    }
    ~Terminalprogramm()
    {
        m_buchungen.reset();
        m_zeit.reset();
        m_lager.reset();
        _dataGlobal = nullptr;
    }

    // one line to the parent
    static void sagen(const QString& zeile)
    {
        std::fputs((QString(zeile).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
                    + QLatin1Char('\n'))
                       .toUtf8()
                       .constData(),
                   stdout);
        std::fflush(stdout);
    }
    // waits for the parent's "LOS" on stdin, so that terminals book at once
    static void aufLosWarten()
    {
        sagen(QStringLiteral("BEREIT"));
        std::string zeile;
        std::getline(std::cin, zeile);
    }

    // the person's finished pieces of operation 4711 of node 10
    static TZeitBuchung meldung(int person, double menge)
    {
        TZeitBuchung b;
        b.Auftragsart = QStringLiteral("A");
        b.ArtikelNr = QStringLiteral("HALTER");
        b.AuftragNr = 900;
        b.AufPos = 1;
        b.Kostenstelle = 12;
        b.Kostenstelle_Plan = 12;
        b.Zeitart = 1;
        b.PersNr = person;
        b.Menge = menge;
        b.Fertigungszeit = kMinuten;
        b.Startzeit = QDateTime::currentDateTime().addSecs(-qint64(kMinuten) * 60);
        b.TeileID = 10;
        b.KostresNr = 4711;
        b.Erfassart = QStringLiteral("B");
        return b;
    }
    // books and tells the parent "GEBUCHT <pieces into stock>", "ABGELEHNT
    // <message>" or "BERICHT <failure>"
    void buchen(const TZeitBuchung& b, int lauf, int kalender)
    {
        const TErgebnis<TFertigmengenBuchung> r = m_buchungen->Ende_Buchen(b, lauf, kalender);
        if (r)
            sagen(QStringLiteral("GEBUCHT %1").arg(r->Bewegungen.size()));
        else if (r.art() == TErgebnisBasis::Fehler)
            sagen(QStringLiteral("BERICHT ") + r.Meldung() + QLatin1Char(' ') + r.Detail());
        else
            sagen(QStringLiteral("ABGELEHNT ") + r.Meldung());
    }
    static void berichteMelden()
    {
        for (const FehlerBericht& b : FehlerFensterAufzeichnung::berichte())
            sagen(QStringLiteral("BERICHT ") + b.meldung + QLatin1Char(' ') + b.fehler);
    }

    mv::vcl::ScriptedMessages m_boxen;
    mv::db::Database m_db;
    mv::db::Transaction m_tr;
    T_dataGlobal m_dg;
    std::unique_ptr<T_dataLager> m_lager;
    std::unique_ptr<T_data_Zeit> m_zeit;
    std::unique_ptr<TBarcodeBuchungen> m_buchungen;
};

// MV_KIND_AUFGABE "melden": after "LOS", MV_KIND_ANZAHL reports of
// MV_KIND_MENGE pieces each, every one a direct entry. "runden":
// MV_KIND_ANZAHL rounds, each after its "LOS": one piece of the round's node. "dauernd": reports
// of one piece each until it is killed. "beenden": after "LOS", ends run 77
// with 5 pieces (by its calendar rows when MV_KIND_KALENDER is 1).
TEST(TerminalMehrplatzKind, BooksAsItIsTold)
{
    if (qEnvironmentVariableIsEmpty("MV_KIND_DB"))
        GTEST_SKIP() << "started only by the tests below";
    Terminalprogramm p;
    const QString aufgabe = qEnvironmentVariable("MV_KIND_AUFGABE");
    const int person = qEnvironmentVariableIntValue("MV_KIND_PERSON");
    if (aufgabe == QLatin1String("melden")) {
        const int anzahl = qEnvironmentVariableIntValue("MV_KIND_ANZAHL");
        const double menge = qEnvironmentVariable("MV_KIND_MENGE").toDouble();
        Terminalprogramm::aufLosWarten();
        for (int i = 0; i < anzahl; ++i)
            p.buchen(Terminalprogramm::meldung(person, menge), 0, 0);
    } else if (aufgabe == QLatin1String("runden")) {
        // round r: one piece of node 100 + r (order position r)
        const int runden = qEnvironmentVariableIntValue("MV_KIND_ANZAHL");
        for (int r = 1; r <= runden; ++r) {
            Terminalprogramm::aufLosWarten();
            TZeitBuchung b = Terminalprogramm::meldung(person, 1);
            b.AufPos = r;
            b.TeileID = 100 + r;
            b.KostresNr = 0;
            p.buchen(b, 0, 0);
        }
    } else if (aufgabe == QLatin1String("dauernd")) {
        for (;;)
            p.buchen(Terminalprogramm::meldung(person, 1), 0, 0);
    } else if (aufgabe == QLatin1String("beenden")) {
        Terminalprogramm::aufLosWarten();
        const int kalender = qEnvironmentVariableIntValue("MV_KIND_KALENDER") == 1 ? kKalender : 0;
        p.buchen(Terminalprogramm::meldung(person, 5), kLauf, kalender);
    }
    Terminalprogramm::berichteMelden();
}

// --- the parent -----------------------------------------------------------------------------------------

class Terminal {
public:
    Terminal(const QString& db, const QString& aufgabe, int person, const QMap<QString, QString>& mehr = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MV_KIND_DB"), db);
        env.insert(QStringLiteral("MV_KIND_AUFGABE"), aufgabe);
        env.insert(QStringLiteral("MV_KIND_PERSON"), QString::number(person));
        env.insert(QStringLiteral("MV_KIND_BENUTZER"), QStringLiteral("TERMINAL%1").arg(person));
        for (auto it = mehr.cbegin(); it != mehr.cend(); ++it)
            env.insert(it.key(), it.value());
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::SeparateChannels);
        m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=TerminalMehrplatzKind.*")});
    }
    ~Terminal()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }
    // reads until the output holds `wort` `anzahl` times (false: not in time,
    // or the program ended)
    bool warten(const char* wort, int anzahl = 1)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (m_gelesen.count(wort) < anzahl && uhr.elapsed() < 120000) {
            if (m_p.state() == QProcess::NotRunning)
                break;
            m_p.waitForReadyRead(100);
            m_gelesen += m_p.readAllStandardOutput();
        }
        m_gelesen += m_p.readAllStandardOutput();
        return m_gelesen.count(wort) >= anzahl;
    }
    void los() { m_p.write("LOS\n"); }
    bool ende()
    {
        const bool ok = m_p.waitForFinished(240000) && m_p.exitCode() == 0;
        m_gelesen += m_p.readAllStandardOutput();
        return ok;
    }
    void toeten()
    {
        m_p.kill();  // SIGKILL
        m_p.waitForFinished(30000);
    }
    // the lines of the booking answers
    QStringList zeilen() const
    {
        QStringList out;
        for (const QString& z : QString::fromUtf8(m_gelesen).split(QLatin1Char('\n')))
            if (z.startsWith(QLatin1String("GEBUCHT")) || z.startsWith(QLatin1String("ABGELEHNT"))
                || z.startsWith(QLatin1String("BERICHT")))
                out << z.trimmed();
        return out;
    }
    QString fehler() { return QString::fromUtf8(m_p.readAllStandardError()); }

private:
    QProcess m_p;
    QByteArray m_gelesen;
};

class TerminalMehrplatz : public mv::testing::ServerDataGlobalFixture {
protected:
    TerminalMehrplatz() : ServerDataGlobalFixture(QStringLiteral("terminals"), EineVerbindung) {}
    double lager() { return abfragen(m_db.get(), QStringLiteral("select coalesce(sum(MENGE), 0) from LAGERBEW where TEILENR = 'HALTER'")).toDouble(); }
    double gemeldet() { return abfragen(m_db.get(), QStringLiteral("select coalesce(sum(MENGE), 0) from ZEIT")).toDouble(); }
};

// A terminal killed at random moments while it reports one piece after the
// other: every piece in a time record is in stock, and no other.
TEST_F(TerminalMehrplatz, AKilledTerminalLeavesAsManyPiecesInStockAsInItsRecords)
{
    stammdaten(m_db.get(), 1e6);
    for (int kill = 0; kill < 25; ++kill) {
        Terminal t(m_server.name(), QStringLiteral("dauernd"), 5);
        ASSERT_TRUE(t.warten("GEBUCHT", 1 + QRandomGenerator::global()->bounded(4))) << t.fehler().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(20000));
        t.toeten();
        for (const QString& z : t.zeilen())
            EXPECT_FALSE(z.startsWith(QLatin1String("BERICHT"))) << z.toStdString();
    }
    EXPECT_GT(gemeldet(), 0);
    EXPECT_DOUBLE_EQ(lager(), gemeldet());
    EXPECT_EQ(abfragen(m_db.get(), QStringLiteral("select count(*) from ZEIT where MENGE > 0")).toInt(),
              abfragen(m_db.get(), QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'HALTER'")).toInt());
}

// Terminals reporting the last open pieces at the same moment: the stock
// never holds more than the demand, whatever was reported. Two terminals
// report the last piece of a node in each of 20 rounds, started together;
// three report 100 pieces each against a demand of 150.
TEST_F(TerminalMehrplatz, TheStockNeverExceedsTheDemandUnderSeveralTerminals)
{
    constexpr int kRunden = 20;
    stammdaten(m_db.get(), 150);
    QStringList knoten;
    for (int r = 1; r <= kRunden; ++r)
        knoten << QStringLiteral("insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, "
                                 "BEDARF, FERTIGUNGSMENGE, STPOS) values (%1, 900, %2, 0, 'HALTER', 'B', 1, 1, 0, 1)")
                      .arg(100 + r)
                      .arg(r);
    sqlAusfuehren(m_db.get(), knoten);
    {
        const QMap<QString, QString> mehr{{QStringLiteral("MV_KIND_ANZAHL"), QString::number(kRunden)}};
        Terminal a(m_server.name(), QStringLiteral("runden"), 5, mehr);
        Terminal b(m_server.name(), QStringLiteral("runden"), 6, mehr);
        for (int r = 1; r <= kRunden; ++r) {
            ASSERT_TRUE(a.warten("BEREIT", r)) << a.fehler().toStdString();
            ASSERT_TRUE(b.warten("BEREIT", r)) << b.fehler().toStdString();
            a.los();
            b.los();
        }
        ASSERT_TRUE(a.ende()) << a.fehler().toStdString();
        ASSERT_TRUE(b.ende()) << b.fehler().toStdString();
        const QStringList alle = a.zeilen() + b.zeilen();
        EXPECT_EQ(alle.filter(QStringLiteral("GEBUCHT")).size(), 2 * kRunden) << alle.join(QLatin1Char('|')).toStdString();
        // each round's node holds its one piece, never two
        EXPECT_EQ(abfragen(m_db.get(), QStringLiteral("select count(*) from (select BELEGPOS from LAGERBEW where BELEGPOS "
                                                      "> 0 group by BELEGPOS having sum(MENGE) > 1)"))
                      .toInt(),
                  0);
        EXPECT_DOUBLE_EQ(lager(), kRunden);
    }
    sqlAusfuehren(m_db.get(), {QStringLiteral("delete from ZEIT"), QStringLiteral("delete from LAGERBEW")});

    std::vector<std::unique_ptr<Terminal>> terminals;
    for (int i = 0; i < 3; ++i)
        terminals.push_back(std::make_unique<Terminal>(
            m_server.name(), QStringLiteral("melden"), 5 + (i % 2),
            QMap<QString, QString>{{QStringLiteral("MV_KIND_ANZAHL"), QStringLiteral("100")},
                                   {QStringLiteral("MV_KIND_MENGE"), QStringLiteral("1")}}));
    for (auto& t : terminals)
        ASSERT_TRUE(t->warten("BEREIT")) << t->fehler().toStdString();
    for (auto& t : terminals)
        t->los();
    int gebucht = 0;
    for (auto& t : terminals) {
        ASSERT_TRUE(t->ende()) << t->fehler().toStdString();
        for (const QString& z : t->zeilen()) {
            EXPECT_TRUE(z.startsWith(QLatin1String("GEBUCHT"))) << z.toStdString();
            gebucht += z.startsWith(QLatin1String("GEBUCHT")) ? 1 : 0;
        }
    }
    EXPECT_EQ(gebucht, 300);
    EXPECT_DOUBLE_EQ(gemeldet(), 300);
    EXPECT_DOUBLE_EQ(lager(), 150);
}

// Two terminals ending the same run at once: it is booked once (its
// minutes and pieces once, the occupation gone), and the other terminal
// is told who ended it, with nothing of its own written.
TEST_F(TerminalMehrplatz, TwoTerminalsEndingOneRunBookItOnce)
{
    for (const bool kalender : {true, false}) {
        const char* name = kalender ? "by calendar rows" : "by the running minutes";
        sqlAusfuehren(m_db.get(), {QStringLiteral("delete from ZEIT"), QStringLiteral("delete from LAGERBEW"),
                                   QStringLiteral("delete from KOSTZEIT"), QStringLiteral("delete from KOSTZEIT_ENDE"),
                                   QStringLiteral("delete from ZEIT_KALENDER_SAETZE"), QStringLiteral("delete from STUECKFERT"),
                                   QStringLiteral("delete from KOSTRES"), QStringLiteral("delete from PERSONAL"),
                                   QStringLiteral("delete from BELEGUNGSART"), QStringLiteral("delete from KOSTENST"),
                                   QStringLiteral("delete from ARTIKEL")});
        stammdaten(m_db.get(), 100);
        const QMap<QString, QString> mehr{{QStringLiteral("MV_KIND_KALENDER"), kalender ? QStringLiteral("1") : QStringLiteral("0")}};
        Terminal a(m_server.name(), QStringLiteral("beenden"), 5, mehr);
        Terminal b(m_server.name(), QStringLiteral("beenden"), 6, mehr);
        ASSERT_TRUE(a.warten("BEREIT")) << a.fehler().toStdString();
        ASSERT_TRUE(b.warten("BEREIT")) << b.fehler().toStdString();
        a.los();
        b.los();
        ASSERT_TRUE(a.ende()) << a.fehler().toStdString();
        ASSERT_TRUE(b.ende()) << b.fehler().toStdString();
        const QStringList alle = a.zeilen() + b.zeilen();
        ASSERT_EQ(alle.size(), 2) << name << ": " << alle.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(alle.filter(QStringLiteral("GEBUCHT")).size(), 1) << name << ": " << alle.join(QLatin1Char('|')).toStdString();
        const QStringList abgelehnt = alle.filter(QStringLiteral("ABGELEHNT"));
        ASSERT_EQ(abgelehnt.size(), 1) << name << ": " << alle.join(QLatin1Char('|')).toStdString();
        // the loser learns who ended the run
        const QString sieger = a.zeilen().value(0).startsWith(QLatin1String("GEBUCHT")) ? QStringLiteral("Anna Maier (Benutzer TERMINAL5)")
                                                                                       : QStringLiteral("Ben Schulz (Benutzer TERMINAL6)");
        EXPECT_TRUE(abgelehnt.first().contains(QStringLiteral("wurde bereits am ")))
            << name << ": " << abgelehnt.first().toStdString();
        EXPECT_TRUE(abgelehnt.first().contains(QStringLiteral(" von ") + sieger + QStringLiteral(" beendet.")))
            << name << ": " << abgelehnt.first().toStdString();
        EXPECT_DOUBLE_EQ(abfragen(m_db.get(), QStringLiteral("select coalesce(sum(FERTIGZEIT), 0) from ZEIT")).toDouble(),
                         kMinuten)
            << name;
        EXPECT_DOUBLE_EQ(gemeldet(), 5) << name;
        EXPECT_DOUBLE_EQ(lager(), 5) << name;
        EXPECT_EQ(abfragen(m_db.get(), QStringLiteral("select count(*) from KOSTZEIT")).toInt(), 0) << name;
    }
}

} // namespace
