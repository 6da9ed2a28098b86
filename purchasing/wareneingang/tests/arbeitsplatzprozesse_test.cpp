// Workstations as processes of their own (this test program again, running
// the suite WorkstationChild) booking on one database of the Firebird server
// (MV_TEST_SERVER; without it the tests are skipped):
//   a workstation killed (SIGKILL) at a random moment while it books the
//   delivery's open operations (the time with the stock of its finished
//   quantity, as the dialog "Offene Arbeitsgänge" books it) and goods
//   receipts of an outsourced operation (the receipt, its time record, the
//   finished part and the delivered part in stock) leaves all of a booking
//   or nothing of it: each time record has its stock movement and each
//   receipt its time record, and no movement stands without them;
//   two workstations receiving for one open demand at once book each piece
//   of the demand once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "core/data/datenzugriff.h"
#include "core/data/fehlerfenster.h"
#include "core/data/testing/einzelwert.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/launcher/formularregister.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/vcl/scriptedmessages.h"
#include "purchasing/wareneingang/wareneingangsbuchung.h"
#include "shopfloor/daten/datazeit.h"
#include "stock/daten/datalager.h"

// stock's side of the interface the bookings reach it through
void Schnittstellen_Lager_Registrieren(TFormularRegister& r);

namespace {

// the database the child books on ("host:path") and what it does there:
// "abbruch" (both paths in turn until it is killed) or "wareneingang:N:P"
// (N receipts for the position of row number P once the parent says "los")
const char* const kDatenbankUmgebung = "MV_ARBEITSPLATZ_DB";
const char* const kAuftragUmgebung = "MV_ARBEITSPLATZ_AUFTRAG";

// the open operation's node 20 of order 800/1 at work centre 410, and the
// purchase position 1001 of A-1, which stands for the work of work centre
// 400 on HALTER (node 10) of order 700/1; both demands far from reached
const char* const kDaten[] = {
    "insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')",
    "insert into LAGERORT (NUMMER, LAGERORT) values (1, 'Halle 1')",
    "insert into LAGERORT (NUMMER, LAGERORT) values (2, 'Halle 2')",
    "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, LAGER_ZUBUCHUNG_FERTIGTEIL) values (400, "
    "'Verzinken', 60, 0, 'J')",
    "insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST, LAGER_ZUBUCHUNG_FERTIGTEIL) values (410, "
    "'Montage', 60, 0, 'J')",
    "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, MEHNR, KOSTENSTELLE) values ('A-1', 'Verzinken', 'J', 1, "
    "400)",
    "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('HALTER', 'Halter', 'J', 2)",
    "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, LAGERORTNR) values ('GEHAEUSE', 'Gehäuse', 'J', 1)",
    "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
    "FERTIGUNGSMENGE, STPOS) values (10, 700, 1, 0, 'HALTER', 'B', 1, 1000000, 0, 1)",
    "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
    "FERTIGUNGSMENGE, STPOS) values (11, 700, 1, 10, 'A-1', 'A', 1, 1000000, 0, 2)",
    "insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (50, 10, 10, 400, 0, 0)",
    "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
    "FERTIGUNGSMENGE, STPOS) values (20, 800, 1, 0, 'GEHAEUSE', 'B', 1, 1000000, 0, 1)",
    "insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (60, 20, 10, 410, 0, 0)",
    "insert into BESTKOPF (BESTNR, BELEGART, MKKZ, MKABRUF) values (100, 'B', 'N', 'N')",
    "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, MEHNR, AUFTRAGNR, AUFPOS, AUFART) "
    "values (1001, 100, 1, 'A', 'A-1', 1000000, 1, 700, 1, 'A')",
    // a second part of HALTER made by the same work centre, ordered apart
    "insert into ARTIKEL (ARTIKELNR, ARTIKELBEZ, LAGERTEIL, MEHNR, KOSTENSTELLE) values ('A-2', 'Verzinken', 'J', 1, "
    "400)",
    "insert into STUECKFERT (NUMMER, AUFTRAGNR, AUFPOS, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
    "FERTIGUNGSMENGE, STPOS) values (12, 700, 1, 10, 'A-2', 'A', 1, 1000000, 0, 3)",
    "insert into BESTPOS (NUMMER, BESTNR, BESTPOS, KENNZEICHEN, TEILENR, BMENGE, MEHNR, AUFTRAGNR, AUFPOS, AUFART) "
    "values (1002, 100, 2, 'A', 'A-2', 1000000, 1, 700, 1, 'A')",
};

// one booking of the open operation of order 800/1, as the dialog hands it
// to the time recording
QString arbeitsgangBuchen(QObject* zeit)
{
    const QVariantMap werte{{QStringLiteral("Auftragsart"), QStringLiteral("A")},
                            {QStringLiteral("ArtikelNr"), QStringLiteral("GEHAEUSE")},
                            {QStringLiteral("KostresNr"), 60},
                            {QStringLiteral("TeileID"), 20},
                            {QStringLiteral("Startzeit"), QDateTime::currentDateTime()},
                            {QStringLiteral("Ruestzeit"), 0.0},
                            {QStringLiteral("Fertigungszeit"), 5.0},
                            {QStringLiteral("Menge"), 1.0},
                            {QStringLiteral("Kostenstelle"), 410},
                            {QStringLiteral("Kostenstelle_Plan"), 410},
                            {QStringLiteral("PersNr"), 1},
                            {QStringLiteral("Zeitart"), 4},
                            {QStringLiteral("AufPos"), 1},
                            {QStringLiteral("AuftragNr"), 800},
                            {QStringLiteral("LagerortNr"), 1}};
    QVariantMap antwort;
    if (!QMetaObject::invokeMethod(zeit, "_Zeit_Und_Fertigmenge_Verbuchen", Q_RETURN_ARG(QVariantMap, antwort),
                                   Q_ARG(QVariantMap, werte)))
        return QStringLiteral("_Zeit_Und_Fertigmenge_Verbuchen fehlt");
    if (antwort.value(QStringLiteral("Bewegungen")).toList().size() != 1)
        return QStringLiteral("keine Bewegung des Fertigteils: ") + antwort.value(QStringLiteral("Fehler")).toString();
    return antwort.value(QStringLiteral("Fehler")).toString();
}

// one goods receipt of a piece of A-1 for the position (its row number)
QString wareneingangBuchen(T_dataWareneingang& we, int satz = 1001)
{
    TWareneingangEingabe e;
    e.BestPosNummer = satz;
    e.Liefermenge = QStringLiteral("1");
    e.Lagermenge = QStringLiteral("1");
    e.LieferscheinNr = QStringLiteral("LS");
    e.Datum = QDateTime::currentDateTime();
    e.LagerortNr = 1;
    const TErgebnis<TWareneingangGebucht> r = we._Wareneingang_Buchen(e);
    if (r.ok() && r->Hinweis.isEmpty())
        return QString();
    return r.ok() ? r->Hinweis : r.Meldung() + QLatin1Char(' ') + r.Detail();
}

class WorkstationProcesses : public mv::testing::ServerDataGlobalFixture {
protected:
    WorkstationProcesses() : ServerDataGlobalFixture(QStringLiteral("arbeitsplaetze"), EineVerbindung) {}
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet(kDatenbankUmgebung))
            GTEST_SKIP() << "a workstation books only";
        ServerDataGlobalFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* sql : kDaten)
            ausfuehren(QString::fromUtf8(sql));
    }
    void ausfuehren(const QString& sql)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        datenzugriff::festSchreiben(&t, sql);
    }
    QVariant wert(const QString& sql) { return mv::testing::einzelwert(m_db.get(), sql); }

    // a workstation started with its task; false when it did not get ready
    // (its output in `ausgabe`)
    bool arbeitsplatz(QProcess& p, const QString& auftrag, QByteArray& ausgabe)
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        u.insert(QString::fromLatin1(kDatenbankUmgebung), m_server.name());
        u.insert(QString::fromLatin1(kAuftragUmgebung), auftrag);
        p.setProcessEnvironment(u);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=WorkstationChild.*")});
        if (!p.waitForStarted(10000))
            return false;
        QElapsedTimer warten;
        warten.start();
        while (!ausgabe.contains("bereit") && p.state() == QProcess::Running && warten.elapsed() < 20000) {
            p.waitForReadyRead(100);
            ausgabe += p.readAll();
        }
        return ausgabe.contains("bereit");
    }
};

TEST_F(WorkstationProcesses, AKilledWorkstationLeavesEveryBookingWholeOrNotAtAll)
{
    const quint32 saat = QRandomGenerator::global()->generate();
    QRandomGenerator zufall(saat);
    SCOPED_TRACE("seed " + std::to_string(saat));
    constexpr int runden = 22;
    for (int runde = 0; runde < runden; ++runde) {
        // once it booked each path, it is killed somewhere in its next bookings
        QProcess kind;
        QByteArray ausgabe;
        ASSERT_TRUE(arbeitsplatz(kind, QStringLiteral("abbruch"), ausgabe)) << ausgabe.toStdString();
        QThread::msleep(zufall.bounded(300));
        kind.kill();
        ASSERT_TRUE(kind.waitForFinished(10000));
        ausgabe += kind.readAll();
        ASSERT_FALSE(ausgabe.contains("FEHLER")) << ausgabe.toStdString();
    }

    // the open operation: one time record, one finished part in
    const int zeiten = wert(QStringLiteral("select count(*) from ZEIT where TEILEID = 20")).toInt();
    EXPECT_GE(zeiten, runden);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from LAGERBEW where TEILENR = 'GEHAEUSE'")).toInt(), zeiten);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select coalesce(sum(MENGE), 0) from LAGERBEW where TEILENR = 'GEHAEUSE'")).toDouble(),
                     wert(QStringLiteral("select coalesce(sum(MENGE), 0) from ZEIT where TEILEID = 20")).toDouble());
    // the receipt: its row, its time record, the finished HALTER and the
    // delivered A-1 in stock, the position's received quantity
    const int eingaenge = wert(QStringLiteral("select count(*) from LIEFBEST where BESTNR = 100")).toInt();
    EXPECT_GE(eingaenge, runden);
    for (const char* sql : {"select count(*) from ZEIT where TEILEID = 10",
                            "select count(*) from LAGERBEW where TEILENR = 'HALTER'",
                            "select count(*) from LAGERBEW where TEILENR = 'A-1'",
                            "select cast(LMENGE as integer) from BESTPOS where NUMMER = 1001"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(wert(QString::fromUtf8(sql)).toInt(), eingaenge);
    }
    EXPECT_TRUE(FehlerFensterAufzeichnung::berichte().isEmpty());
}

// Two workstations receive a piece ten times each at once, of A-1 and of
// A-2, each for its own purchase position of the same work on HALTER, while
// HALTER's demand is 3:
// every receipt stands with its time record and the delivered piece, HALTER
// gets its 3 pieces once (not one per workstation), and only the time
// records before the third piece leave the operation open.
TEST_F(WorkstationProcesses, TwoWorkstationsReceivingForOneDemandBookEachPieceOnce)
{
    ausfuehren(QStringLiteral("update STUECKFERT set BEDARF = 3 where NUMMER in (10, 11, 12)"));
    QProcess eins, zwei;
    QByteArray ausgabeEins, ausgabeZwei;
    ASSERT_TRUE(arbeitsplatz(eins, QStringLiteral("wareneingang:10:1001"), ausgabeEins)) << ausgabeEins.toStdString();
    ASSERT_TRUE(arbeitsplatz(zwei, QStringLiteral("wareneingang:10:1002"), ausgabeZwei)) << ausgabeZwei.toStdString();
    eins.write("los\n");
    zwei.write("los\n");
    for (auto [p, ausgabe] : {std::pair{&eins, &ausgabeEins}, std::pair{&zwei, &ausgabeZwei}}) {
        EXPECT_TRUE(p->waitForFinished(60000));
        *ausgabe += p->readAll();
        EXPECT_EQ(p->exitCode(), 0) << ausgabe->toStdString();
        EXPECT_TRUE(ausgabe->contains("fertig 10")) << ausgabe->toStdString();
    }
    for (const char* sql : {"select count(*) from LIEFBEST where BESTNR = 100",
                            "select count(*) from ZEIT where TEILEID = 10",
                            "select cast(sum(MENGE) as integer) from ZEIT where TEILEID = 10",
                            "select cast(sum(MENGE) as integer) from LAGERBEW where TEILENR in ('A-1', 'A-2')",
                            "select cast(sum(LMENGE) as integer) from BESTPOS where BESTNR = 100"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(wert(QString::fromUtf8(sql)).toInt(), 20);
    }
    EXPECT_EQ(wert(QStringLiteral("select cast(sum(MENGE) as integer) from LAGERBEW where TEILENR = 'HALTER'")).toInt(), 3);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ZEIT where TEILEID = 10 and ERLEDIGT = 'N'")).toInt(), 2);
}

// a workstation: "bereit" once it can book, "FEHLER" and its text when a
// booking failed
TEST(WorkstationChild, Books)
{
    const QString name = qEnvironmentVariable(kDatenbankUmgebung);
    if (name.isEmpty())
        GTEST_SKIP() << "started by the tests WorkstationProcesses only";
    const QString auftrag = qEnvironmentVariable(kAuftragUmgebung);
    mv::db::Database db;
    db.setDatabaseName(name);
    db.setParams({QStringLiteral("user_name=") + qEnvironmentVariable("MV_TEST_SERVER_USER", QStringLiteral("SYSDBA")),
                  QStringLiteral("password=") + qEnvironmentVariable("MV_TEST_SERVER_PASSWORD"),
                  QStringLiteral("lc_ctype=WIN1252")});
    db.open();
    mv::db::Transaction tr;
    tr.setDefaultDatabase(&db);
    T_dataGlobal dg;
    _dataGlobal = &dg;
    dg.setHauptDatenbank(&db, &tr);
    dg.setFehlerFensterFabrik(FehlerFensterAufzeichnung::fabrik());
    mv::vcl::ScriptedMessages boxen;
    T_dataLager lager;
    Formularregister().modulRegistrieren<T_data_Zeit>(QStringLiteral("T_data_Zeit"));
    Schnittstellen_Lager_Registrieren(Formularregister());
    QObject* zeit = Formularregister().modulErzeugen(QStringLiteral("T_data_Zeit"), QCoreApplication::instance());
    ASSERT_NE(zeit, nullptr);
    T_dataWareneingang we;
    const auto pruefen = [&](const QString& fehler) {
        if (fehler.isEmpty() && FehlerFensterAufzeichnung::berichte().isEmpty() && boxen.count() == 0)
            return;
        QStringList berichte;
        for (const FehlerBericht& b : FehlerFensterAufzeichnung::berichte())
            berichte << b.fehler + QLatin1Char(' ') + b.fehlertext;
        std::printf("FEHLER %s %s %s\n", qPrintable(fehler), qPrintable(boxen.texts().join(QLatin1Char('|'))),
                    qPrintable(berichte.join(QLatin1Char('|'))));
        std::fflush(stdout);
        std::_Exit(3);
    };
    if (auftrag.startsWith(QLatin1String("wareneingang:"))) {
        const int anzahl = auftrag.section(QLatin1Char(':'), 1, 1).toInt();
        const int satz = auftrag.section(QLatin1Char(':'), 2, 2).toInt();
        std::puts("bereit");
        std::fflush(stdout);
        QTextStream ein(stdin);
        ASSERT_EQ(ein.readLine(), QStringLiteral("los"));
        for (int i = 0; i < anzahl; ++i)
            pruefen(wareneingangBuchen(we, satz));
        std::printf("fertig %d\n", anzahl);
        std::fflush(stdout);
        return;
    }
    for (int i = 0;; ++i) {
        pruefen(i % 2 == 0 ? arbeitsgangBuchen(zeit) : wareneingangBuchen(we));
        if (i == 1) {
            std::puts("bereit");
            std::fflush(stdout);
        }
    }
}

} // namespace
