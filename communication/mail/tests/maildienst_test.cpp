// The dispatch service: a pass follows the basic settings (start time, most
// mails, minutes after creation, the service's view of the central
// folder); the real program on a server database sends an "A" order and
// leaves the users' "M" orders alone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/dienst/maildienst.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/services/testing/smtppeer.h"
#include "mailtest.h"

using namespace mv::testing;

namespace {

// Base settings of the tests' mail server. Tests that need more, such as a login or a missing
// reply, change their returned copy before they build the peer from it.
SmtpPeerEinstellungen dienstStartTls()
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    return e;
}

} // namespace

// Runs the service class inside the test process. The current time is passed in as an argument, so
// no test has to wait for a real clock.
class Maildienst : public MailTest {};

TEST_F(Maildienst, APassFollowsTheSettings)
{
    SmtpPeer peer(dienstStartTls());
    // auftrag uses m_konto when no account is given, so the account must exist before the first
    // order is stored.
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    // the attachment lies in the service's view of the central folder
    const QString dienstOrdner = m_dir.path() + QStringLiteral("/Dienstsicht/");
    // The file is created only here and not under m_ablage. The order below names it as m_ablage
    // plus "{MV_1}/a.pdf", so the mail can only carry it if the service swaps the front part of
    // the path for its own folder.
    QDir().mkpath(dienstOrdner + QStringLiteral("{MV_1}"));
    QFile f(dienstOrdner + QStringLiteral("{MV_1}/a.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PDF");
    f.close();
    // The limit of 1 forces two due orders into two passes, and the 5 minutes count from
    // ANLAGEDATUM.
    exec(QStringLiteral("update SYSTEM_EMAIL_EINSTELLUNGEN set STARTZEITPUNKT = '07:00', DIENST_ANZAHL_EMAILS_MAX = 1, "
                        "DIENST_VERSAND_NACH_MIN = 5, DIENST_ZENTRALER_ABLAGEPFAD = '%1'")
             .arg(dienstOrdner));
    const int eins = auftrag(QStringLiteral("{MV_1}"), 1, QStringLiteral("kunde@example.com"), 0,
                             {m_ablage + QStringLiteral("{MV_1}/a.pdf")});
    const int zwei = auftrag(QStringLiteral("{MV_2}"), 2);
    const int manuell = auftrag(QStringLiteral("{MV_3}"), 3);
    // auftrag sets neither the kind nor the creation time, so both are set afterwards. With 07:00
    // as creation time the two orders are due at 07:05.
    exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A', ANLAGEDATUM = '2026-12-15 07:00' where NUMMER in (%1, %2)")
             .arg(eins)
             .arg(zwei));
    // Keeps its kind and is an hour older than the others. A pass that ignored the kind would find
    // it due as well, and the counts and the empty protocol below would no longer hold.
    exec(QStringLiteral("update MAILVERSAND set ANLAGEDATUM = '2026-12-15 06:00' where NUMMER = %1").arg(manuell));
    // the folder of the service's own settings ([MAILDIENST] ANHANG_ORDNER), as its start sets it
    m_post->AnhangWurzeln = QStringList{dienstOrdner};
    TMaildienst dienst(*m_post);
    m_post->VerbindungsTimeout = 3000;
    EXPECT_EQ(dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(6, 59))), 0);  // before the start time
    EXPECT_EQ(dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(7, 3))), 0);   // 5 minutes not yet over
    // At 07:10 both orders are past 07:05, but the limit lets one through. The other follows at
    // 07:20, and at 07:30 only the manual order is left, which gives 0.
    EXPECT_EQ(dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(7, 10))), 1);  // one a pass
    EXPECT_EQ(dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(7, 20))), 1);
    EXPECT_EQ(dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(7, 30))), 0);
    // Each sent order leaves two entries: -1 is committed before the mail is handed over, and 20
    // follows once the server has confirmed it.
    EXPECT_EQ(protokolle(eins), (QList<int>{-1, 20}));
    EXPECT_EQ(protokolle(zwei), (QList<int>{-1, 20}));
    EXPECT_TRUE(protokolle(manuell).isEmpty());
    ASSERT_EQ(peer.nachrichten().size(), 2);
    // Both orders have the same creation time, and the one stored first is also sent first.
    EXPECT_TRUE(peer.nachrichten().first().contains("a.pdf"));
}

// The service says at its start what it waits for, and after a pass it
// sleeps only until the next released order is due (its minutes after
// creation, not before the day's start time), never a whole interval past it.
TEST_F(Maildienst, TheServiceWakesWhenTheNextOrderIsDue)
{
    exec(QStringLiteral("update SYSTEM_EMAIL_EINSTELLUNGEN set PRUEFINTERVALL = 10, STARTZEITPUNKT = '07:00', "
                        "DIENST_ANZAHL_EMAILS_MAX = 50, DIENST_VERSAND_NACH_MIN = 5"));
    TMaildienst dienst(*m_post);
    QStringList log;
    // Collects the service's log lines, so the test can tell a silent wait from an announced one.
    dienst.Protokollieren = [&](const QString& z) { log << z; };
    // Read once and passed on: the start message and the waiting times below all work from this
    // one copy of the settings.
    const TMaildienstEinstellungen e = dienst.Einstellungen_Lesen();
    const QString start = TMaildienst::Startmeldung(e);
    for (const char* teil : {"Automatisch (Dienst)", "alle 10 Minute(n)", "ab 07:00 Uhr", "frühestens 5 Minute(n)",
                             "höchstens 50"})
        EXPECT_TRUE(start.contains(QString::fromUtf8(teil))) << start.toStdString();
    const QDate tag(2026, 12, 15);
    // nothing waits: the interval
    EXPECT_EQ(dienst.Wartezeit(e, QDateTime(tag, QTime(8, 0))), 600);
    EXPECT_TRUE(log.isEmpty());
    const int nr = auftrag(QStringLiteral("{MV_1}"), 1);
    exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A', ANLAGEDATUM = '2026-12-15 08:01' where NUMMER = %1")
             .arg(nr));
    // The order was made at 08:01 and is due 5 minutes later, at 08:06. Seen from 08:02 that is
    // 240 seconds, plus one second so that the pass falls after the due time and not right on it:
    // 241. An order that is already due gives 1, not 0 or a negative number.
    const struct {
        QTime jetzt;
        int sekunden;
    } faelle[] = {
        {QTime(8, 2), 4 * 60 + 1},   // made a minute ago: due at 08:06, not at 08:12
        {QTime(8, 7), 1},            // due already (a pass just missed it): at once
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.jetzt.toString().toStdString());
        EXPECT_EQ(dienst.Wartezeit(e, QDateTime(tag, f.jetzt)), f.sekunden);
    }
    // Has to stop the test here, because last() must not be called on an empty list.
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QStringLiteral("nächster Durchgang"))) << log.last().toStdString();
    // made before the start time: the pass at 07:00, not at 06:05
    exec(QStringLiteral("update MAILVERSAND set ANLAGEDATUM = '2026-12-15 06:00' where NUMMER = %1").arg(nr));
    // The creation time alone would give 06:05, which is already over, but no pass sends before
    // 07:00. From 06:55 that leaves 300 seconds plus the extra one, 301, which is shorter than the
    // interval of 600.
    EXPECT_EQ(dienst.Wartezeit(e, QDateTime(tag, QTime(6, 55))), 5 * 60 + 1);
}

// A pass asks for the read receipt an order wants as the setting in the
// database says, whatever the program around the module read at its login.
TEST_F(Maildienst, APassAsksForAReadReceiptAsTheDatabasesSettingSays)
{
    SmtpPeer peer(dienstStartTls());
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    m_post->VerbindungsTimeout = 3000;
    // The database and the program hold opposite values in both rows, so the result shows which of
    // them decides. If the program's value counted, both expectations would be reversed.
    const struct {
        const char* einstellung;
        const char* programm;
        bool angefordert;
    } faelle[] = {{"J", "N", true}, {"N", "J", false}};
    int i = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.einstellung);
        // Removes the parameter first, so that exactly one row with this name is left after the
        // insert in every round.
        exec(QStringLiteral("delete from SYSTEMPARAMETER where PARAM_NAME = 'Versand_mit_Lesebestaetigung'"));
        exec(QStringLiteral("insert into SYSTEMPARAMETER (NUMMER, PARAM_NAME, WERT) values ((select coalesce(max(NUMMER), "
                            "0) + 1 from SYSTEMPARAMETER), 'Versand_mit_Lesebestaetigung', '%1')")
                 .arg(QLatin1String(f.einstellung)));
        // The value the surrounding program holds in memory, set against the one in the database.
        _dataGlobal->Versand_mit_Lesebestaetigung = QLatin1String(f.programm);
        ++i;
        // A fresh order each round, {MV_1} with 4711 and then {MV_2} with 4712, since the first
        // one is already sent when the second round starts.
        const int nr = auftrag(QStringLiteral("{MV_%1}").arg(i), 4710 + i);
        // The order asks for the receipt in both rounds, so only the setting can make a difference
        // to the mail.
        exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A', LESEBESTAETIGUNG_ANGEFORDERT = 'J', "
                            "ANLAGEDATUM = '2026-12-15 07:00' where NUMMER = %1")
                 .arg(nr));
        // Built anew in each round, so no setting read in the round before can be left in it.
        TMaildienst dienst(*m_post);
        // Has to stop on failure: without a mail of this round the header check below would have
        // nothing valid to look at.
        ASSERT_EQ(dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(8, 0))), 1);
        EXPECT_EQ(peer.nachricht().contains("Disposition-Notification-To: <antwort@firma.de>"), f.angefordert)
            << peer.nachricht().left(600).toStdString();
    }
}

namespace {

// Base of the tests that start the real program as a process of its own against a server database.
// Test and program share only files, the mail connection and committed rows, so everything the
// program is to see must be committed before it starts.
class MaildienstProzess : public ServerDataGlobalFixture {
protected:
    MaildienstProzess() : ServerDataGlobalFixture(QStringLiteral("maildienst"), EineVerbindung) {}

    // the service's Haupt.ini with its password file (of these rights) and
    // the test's authority, an account on the port and one released order
    // of kind "A"; the INI's path
    QString einrichten(const QTemporaryDir& dir, int port, QFileDevice::Permissions rechte)
    {
        // The test server's own certificate is written out as the authority, and the INI names it
        // under ZERTIFIKATE, so that the program accepts the STARTTLS connection. EXPECT is used
        // in this method because ASSERT needs a function that returns nothing.
        const QString zert = dir.path() + QStringLiteral("/ca.pem");
        QFile z(zert);
        EXPECT_TRUE(z.open(QIODevice::WriteOnly));
        z.write(testZertifikat().zertifikat.toPem());
        z.close();
        const QString pw = dir.path() + QStringLiteral("/passwort");
        QFile p(pw);
        EXPECT_TRUE(p.open(QIODevice::WriteOnly));
        // The line break is not part of the password: the runs that succeed log in with a file
        // written in this way.
        p.write(m_server.password().toUtf8() + "\n");
        p.close();
        // Set explicitly after writing, so the rights do not depend on the defaults of the machine
        // the test runs on.
        p.setPermissions(rechte);
        const QString ini = dir.path() + QStringLiteral("/Haupt.ini");
        QFile i(ini);
        EXPECT_TRUE(i.open(QIODevice::WriteOnly));
        i.write(("[MAILDIENST]\r\nDB=" + m_server.name() + "\r\nUSER=" + m_server.user() + "\r\nPASSWORT_DATEI=" + pw
                 + "\r\n[EMAIL]\r\nZERTIFIKATE=" + zert + "\r\n")
                    .toUtf8());
        i.close();
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        // The number 1 ties the rows together: the order names it as its account, and the password
        // store of a later test uses it as its key. With 'N' the account sends without a login.
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                                      "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (1, 'R', 'r@firma.de', 'localhost', "
                                      ":PORT, 'N')"),
                   {{QStringLiteral("PORT"), port}});
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, PRUEFINTERVALL) values (1, 10)"));
        // Subtracting 1 from a timestamp takes off a whole day, so the order is long due, whatever
        // the real time of the test run.
        ausfuehren(&t, QStringLiteral("insert into MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, "
                                      "EMAIL_ADRESSE_ABSENDER, BELEGART, BELEGNUMMER, BETREFF, NUMMER_EMAILKONTO, "
                                      "EMAIL_NUMMER, ERLEDIGT, FREIGABE_VERSAND, VERSAND_ART) values (1, current_timestamp "
                                      "- 1, 'TESTER', 'kunde@example.com', 'r@firma.de', 'Rechnung Ausgang', 4711, "
                                      "'Ihre Rechnung', 1, '{MV_A}', 'N', 'J', 'A')"));
        // The program uses its own connection and would not see these rows before the commit.
        w.festschreiben();
        return ini;
    }
    // Sums up order 1 as status, done flag, "|" and the protocol codes. "20J|-1,20" is a sent
    // order and "0N|" an untouched one. Without the coalesce, an order with no protocol entries
    // would turn the whole text into null. Each call opens a new transaction, so it sees what the
    // program has committed in the meantime.
    QString auftragsZustand()
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        const QString z = datenzugriff::wert(&t, QStringLiteral("select STATUS || ERLEDIGT || '|' || coalesce((select "
                                                                "list(STATUS) from MAILVERSAND_PROTOKOLL where "
                                                                "NUMMER_MAILVERSAND = 1), '') from MAILVERSAND where NUMMER = 1"))
                              .toString();
        w.festschreiben();
        return z;
    }
};

} // namespace

// Stores two orders that differ only in kind and number, lets the program run once and then
// compares the rows, the protocol and the mails received. The setup is written out here because
// einrichten stores only the "A" order.
TEST_F(MaildienstProzess, TheProgramSendsAnAutomaticOrderAndLeavesManualOnes)
{
    SmtpPeer peer(dienstStartTls());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString zert = dir.path() + QStringLiteral("/ca.pem");
    QFile z(zert);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write(testZertifikat().zertifikat.toPem());
    z.close();
    const QString pw = dir.path() + QStringLiteral("/passwort");
    QFile p(pw);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write(m_server.password().toUtf8() + "\n");
    p.close();
    // Owner only: with read rights for the group or others the program would end with code 2 and
    // send nothing.
    p.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString ini = dir.path() + QStringLiteral("/Haupt.ini");
    QFile i(ini);
    ASSERT_TRUE(i.open(QIODevice::WriteOnly));
    i.write(("[MAILDIENST]\r\nDB=" + m_server.name() + "\r\nUSER=" + m_server.user() + "\r\nPASSWORT_DATEI=" + pw
             + "\r\n[EMAIL]\r\nZERTIFIKATE=" + zert + "\r\n")
                .toUtf8());
    i.close();

    using namespace datenzugriff;
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    {
        // The block ends this guard before the program starts. The same transaction gets a second
        // guard further down, once the program is done.
        TransaktionsWaechter w(&t);
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                                      "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (1, 'R', 'r@firma.de', 'localhost', "
                                      ":PORT, 'N')"),
                   {{QStringLiteral("PORT"), peer.port()}});
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL_EINSTELLUNGEN (NUMMER, PRUEFINTERVALL) values (1, 10)"));
        // The kind also goes into the mail number, {MV_A} and {MV_M}, by which the checks below
        // find their rows without knowing the generated NUMMER.
        for (const char* art : {"A", "M"})
            ausfuehren(&t,
                       QStringLiteral("insert into MAILVERSAND (NUMMER, ANLAGEDATUM, ANWENDER, EMAIL_ADRESSE, "
                                      "EMAIL_ADRESSE_ABSENDER, BELEGART, BELEGNUMMER, BETREFF, NUMMER_EMAILKONTO, "
                                      "EMAIL_NUMMER, ERLEDIGT, FREIGABE_VERSAND, VERSAND_ART) values "
                                      "(next value for GEN_MAILVERSAND_ID, current_timestamp - 1, 'TESTER', "
                                      "'kunde@example.com', 'r@firma.de', 'Rechnung Ausgang', 4711, 'Ihre Rechnung', 1, "
                                      ":NR, 'N', 'J', :ART)"),
                       {{QStringLiteral("NR"), QStringLiteral("{MV_") + QLatin1String(art) + QStringLiteral("}")},
                        {QStringLiteral("ART"), QLatin1String(art)}});
        w.festschreiben();
    }

    QProcess dienst;
    // The program is expected in the same directory as the test executable. Called with --einmal
    // it ends by itself, which the wait below relies on.
    dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-maildienst"),
                 {QStringLiteral("--ini"), ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(dienst.waitForFinished(60000));
    // The program writes its log to standard error. It is kept in a variable because reading
    // empties the channel and two checks need the text.
    const QString log = QString::fromUtf8(dienst.readAllStandardError());
    EXPECT_EQ(dienst.exitCode(), 0) << log.toStdString();
    EXPECT_FALSE(log.contains(m_server.password()));

    // Starts only after the program has ended, so the queries see the rows it committed.
    TransaktionsWaechter w(&t);
    EXPECT_EQ(wert(&t, QStringLiteral("select list(p.STATUS) from MAILVERSAND_PROTOKOLL p join MAILVERSAND m on "
                                      "(m.NUMMER = p.NUMMER_MAILVERSAND) where m.EMAIL_NUMMER = '{MV_A}'"))
                  .toString(),
              QStringLiteral("-1,20"));
    EXPECT_EQ(wert(&t, QStringLiteral("select STATUS || ERLEDIGT from MAILVERSAND where EMAIL_NUMMER = '{MV_A}'")).toString(),
              QStringLiteral("20J"));
    // Status 0, not done and still kind "M": the pass has changed nothing in the manual order.
    EXPECT_EQ(wert(&t, QStringLiteral("select STATUS || ERLEDIGT || VERSAND_ART from MAILVERSAND where EMAIL_NUMMER = "
                                      "'{MV_M}'"))
                  .toString(),
              QStringLiteral("0NM"));
    w.festschreiben();
    ASSERT_EQ(peer.nachrichten().size(), 1);
    // The stored subject is only 'Ihre Rechnung'; the mail number is appended to it on sending.
    EXPECT_TRUE(peer.nachricht().contains("Subject: Ihre Rechnung {MV_A}"));
}

// Covers the moment in which nobody can tell whether the mail arrived. Sending again could deliver
// it twice, so the order has to stay as it is, across a new start as well.
TEST_F(MaildienstProzess, AKillAfterTheMailWentOutDoesNotSendItAgain)
{
    // the server takes the mail and never confirms it; the service is
    // killed while it waits for the confirmation
    SmtpPeerEinstellungen e = dienstStartTls();
    e.punktOhneAntwort = true;
    SmtpPeer peer(e);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = einrichten(dir, peer.port(), QFile::ReadOwner | QFile::WriteOwner);
    QProcess dienst;
    dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-maildienst"),
                 {QStringLiteral("--ini"), ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(dienst.waitForStarted());
    // Waits up to 600 * 100 ms, one minute, for the mail to arrive. The sleep blocks this thread,
    // so the peer has to do its work without the test's event loop.
    for (int i = 0; i < 600 && peer.nachrichten().isEmpty(); ++i)
        QThread::msleep(100);
    ASSERT_EQ(peer.nachrichten().size(), 1) << dienst.readAllStandardError().toStdString();
    // kill gives the program no chance to write anything more, so only what it had already
    // committed can be found afterwards.
    dienst.kill();
    ASSERT_TRUE(dienst.waitForFinished(30000));
    // handed over, committed before DATA
    EXPECT_EQ(auftragsZustand(), QStringLiteral("15J|-1"));

    // the next start sends nothing: the order waits for a user's look
    QProcess zweiter;
    zweiter.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-maildienst"),
                  {QStringLiteral("--ini"), ini, QStringLiteral("--einmal")});
    ASSERT_TRUE(zweiter.waitForFinished(60000));
    EXPECT_EQ(zweiter.exitCode(), 0) << zweiter.readAllStandardError().toStdString();
    EXPECT_EQ(peer.nachrichten().size(), 1);
    // Counts the attempts and not just the complete mails, so a second try that broke off early
    // would be noticed too.
    EXPECT_EQ(peer.empfangen().filter(QStringLiteral("MAIL FROM")).size(), 1);
    EXPECT_EQ(auftragsZustand(), QStringLiteral("15J|-1"));
}

TEST_F(MaildienstProzess, APasswordFileOthersCanReadIsRefused)
{
    SmtpPeer peer(dienstStartTls());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each round adds one right to an otherwise accepted file, so reading by the group and reading
    // by others must each be enough for a refusal.
    for (const QFileDevice::Permissions rechte : {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup,
                                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther}) {
        // Runs once per round in the same directory: the files are written over, and the rows come
        // back with the same fixed numbers.
        const QString ini = einrichten(dir, peer.port(), rechte);
        QProcess dienst;
        dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-maildienst"),
                     {QStringLiteral("--ini"), ini, QStringLiteral("--einmal")});
        ASSERT_TRUE(dienst.waitForFinished(60000));
        const QString log = QString::fromUtf8(dienst.readAllStandardError());
        // Code 2 stands for the refused start; the runs that get through end with 0.
        EXPECT_EQ(dienst.exitCode(), 2) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("darf nur ihr Eigentümer lesen können"))) << log.toStdString();
        EXPECT_FALSE(log.contains(m_server.password()));
        EXPECT_TRUE(peer.nachrichten().isEmpty());
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        // Clears the rows for the next round, as einrichten inserts number 1 again each time. The
        // orders go before the account they refer to.
        for (const char* tabelle : {"MAILVERSAND", "SYSTEM_EMAIL_EINSTELLUNGEN", "SYSTEM_EMAIL"})
            ausfuehren(&t, QStringLiteral("delete from ") + QLatin1String(tabelle));
        w.festschreiben();
    }
}

// The accounts' passwords come from the service's own store, never from the
// database: a store others can read stops the service before it sends; the
// store made owner-only, the mail goes out with the account's password
// from it (the server refuses any other). Neither reaches the log.
TEST_F(MaildienstProzess, TheServiceSendsWithThePasswordOfItsOwnStoreOnly)
{
    SmtpPeerEinstellungen e = dienstStartTls();
    // From here on the server demands a login with exactly this user and password, so a mail that
    // arrives proves which password was used.
    e.authArten = QStringLiteral("LOGIN");
    e.benutzer = QStringLiteral("versand");
    e.passwort = QStringLiteral("Konto-Geheim-17");
    SmtpPeer peer(e);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = einrichten(dir, peer.port(), QFile::ReadOwner | QFile::WriteOwner);
    const QString speicher = dir.path() + QStringLiteral("/konten");
    {
        QFile k(speicher);
        ASSERT_TRUE(k.open(QIODevice::WriteOnly));
        // Account 2 stands first with a wrong password. A reader that took the first entry instead
        // of looking for the account's number would fail to log in.
        k.write("# Konto=Passwort\n2=falsch\n1=Konto-Geheim-17\n");
        k.close();
        QFile i(ini);
        ASSERT_TRUE(i.open(QIODevice::ReadOnly));
        QByteArray text = i.readAll();
        i.close();
        // Puts the key directly below the section heading, so that it belongs to [MAILDIENST] and
        // not to the section that follows.
        text.replace("[MAILDIENST]\r\n", "[MAILDIENST]\r\nKONTO_PASSWOERTER=" + speicher.toUtf8() + "\r\n");
        ASSERT_TRUE(i.open(QIODevice::WriteOnly | QIODevice::Truncate));
        i.write(text);
        i.close();
    }
    {
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        // whatever a row says, it is not a password the service uses
        ausfuehren(&t, QStringLiteral("update SYSTEM_EMAIL set EMAIL_AUTHENTIFIZIERUNG = 'J', EMAIL_BENUTZERNAME = "
                                      "'versand', EMAIL_PASSWORT = 'Konto-Geheim-17' where NUMMER = 1"));
        // Read in the same transaction as the update that supplied a password: the column is null
        // all the same, so the store remains the only source.
        EXPECT_TRUE(wert(&t, QStringLiteral("select EMAIL_PASSWORT from SYSTEM_EMAIL where NUMMER = 1")).isNull());
        w.festschreiben();
    }
    // The order of the cases matters. The refused run must leave the order at "0N|", so that the
    // second run can send that same order; the other way round, it would already be done.
    const struct {
        QFileDevice::Permissions rechte;
        int exitCode;
        const char* meldung;
        const char* zustand;
    } faelle[] = {
        {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup, 2, "darf nur ihr Eigentümer lesen können", "0N|"},
        {QFile::ReadOwner | QFile::WriteOwner, 0, "", "20J|-1,20"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.exitCode);
        // Only the rights of the store change between the runs. The INI, the password file and the
        // order stay the same, so the different result comes from the rights alone.
        ASSERT_TRUE(QFile::setPermissions(speicher, f.rechte));
        QProcess dienst;
        dienst.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-maildienst"),
                     {QStringLiteral("--ini"), ini, QStringLiteral("--einmal")});
        ASSERT_TRUE(dienst.waitForFinished(60000));
        const QString log = QString::fromUtf8(dienst.readAllStandardError());
        EXPECT_EQ(dienst.exitCode(), f.exitCode) << log.toStdString();
        EXPECT_TRUE(log.contains(QString::fromUtf8(f.meldung))) << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Konto-Geheim-17"))) << log.toStdString();
        EXPECT_EQ(auftragsZustand(), QString::fromLatin1(f.zustand)) << log.toStdString();
    }
    // One mail over both runs: the refused start sent nothing, and the second sent the order once.
    ASSERT_EQ(peer.nachrichten().size(), 1);
    EXPECT_TRUE(peer.nachricht().contains("Subject: Ihre Rechnung {MV_A}"));
}
