// moltrevo-rundmail as the real program against a server database and the
// test's own SMTP server: one mail per recipient, beginning with the
// salutation line, each recipient's dispatch date stored; a second run
// finds nobody left to send to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>

#include "core/data/datenzugriff.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/transaktionswaechter.h"
#include "core/services/testing/smtppeer.h"
#include "platform/db/transaction.h"

using namespace mv::testing;

namespace {

// the base64 text part of a mail without attachments
QString text(const QByteArray& mail)
{
    // The search includes the blank line that ends the headers, so this header has to be the last
    // one and the body begins right after the match.
    const QByteArray kopf = "Content-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype von = mail.indexOf(kopf);
    // A mail without such a part gives an empty text, which fails the comparisons in the tests.
    if (von < 0)
        return {};
    // Takes everything to the end of the mail, which is right only as long as no further part
    // follows.
    QByteArray teil = mail.mid(von + kopf.size());
    // Base64 in a mail is folded into lines; the breaks are taken out before decoding.
    teil.replace("\r\n", "");
    return QString::fromUtf8(QByteArray::fromBase64(teil));
}

// Starts the program as a process of its own against the fixture's server database. Whatever a
// test prepares must therefore be committed before the start, and what the program did is read
// back from the database, the SMTP peer and the log.
class Rundmail : public ServerDataGlobalFixture {
protected:
    Rundmail() : ServerDataGlobalFixture(QStringLiteral("rundmail"), EineVerbindung) {}

    // runs the program; its exit code, the log in `log`
    int starten(const QString& ini, QString& log, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MV_DATENBANK"), m_server.name());
        env.insert(QStringLiteral("MV_BENUTZER"), m_server.user());
        env.insert(QStringLiteral("MV_PASSWORT"), m_server.password());
        env.insert(QStringLiteral("MV_INI"), ini);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-rundmail"), args);
        // A program that hangs fails the test after 60 seconds instead of blocking it.
        EXPECT_TRUE(p.waitForFinished(60000));
        // The log is read from standard error; standard output is not looked at.
        log = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    // the program's environment as it starts it
    QProcessEnvironment umgebung(const QString& ini)
    {
        // The same entries as in starten, for tests that hold the process themselves: to run two
        // at once, to look into one while it runs, or to replace the login.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MV_DATENBANK"), m_server.name());
        env.insert(QStringLiteral("MV_BENUTZER"), m_server.user());
        env.insert(QStringLiteral("MV_PASSWORT"), m_server.password());
        env.insert(QStringLiteral("MV_INI"), ini);
        return env;
    }

    QString programm() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/moltrevo-rundmail"); }

    // the newsletter account on the peer's port (STARTTLS), mail 7 and its
    // recipients "r<n>@kunde.de"; the Haupt.ini path
    QString einrichten(const SmtpPeer& peer, int empfaenger)
    {
        using namespace datenzugriff;
        // The rows go in under one transaction and are committed together, since the program comes
        // in through a connection of its own and sees only committed rows.
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        // The port is bound as a value because it is known only once the peer is running.
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                                      "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (1, 'News', 'news@firma.de', "
                                      "'localhost', :PORT, 'N')"),
                   {{QStringLiteral("PORT"), peer.port()}});
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values "
                                      "(1, 'Newsletter', 1, 'J')"));
        ausfuehren(&t, QStringLiteral("insert into EMAIL (NUMMER, BETREFF, NACHRICHT, EMAIL_TYP_NEWSLETTER) values "
                                      "(7, 'Hausmesse', 'Wir laden Sie ein.', 'J')"));
        for (int n = 1; n <= empfaenger; ++n)
            ausfuehren(&t, QStringLiteral("insert into EMAIL_ADR_VERSAND (NUMMER, EMAILNUMMER, ANREDE, NAME, "
                                          "EMAIL_ADRESSE) values (:NR, 7, 'Sehr geehrte Damen und Herren,', '', :A)"),
                       {{QStringLiteral("NR"), n}, {QStringLiteral("A"), QStringLiteral("r%1@kunde.de").arg(n)}});
        w.festschreiben();
        // Certificate and ini go into m_dir, a member of the fixture, so both files still exist
        // when the program reads them after this method has returned.
        const QString zert = m_dir.path() + QStringLiteral("/ca.pem");
        QFile z(zert);
        EXPECT_TRUE(z.open(QIODevice::WriteOnly));
        z.write(testZertifikat().zertifikat.toPem());
        z.close();
        const QString ini = m_dir.path() + QStringLiteral("/Haupt.ini");
        QFile i(ini);
        EXPECT_TRUE(i.open(QIODevice::WriteOnly));
        // The file is closed by its destructor on return, which writes out the buffer before any
        // test starts the program.
        i.write(("[EMAIL]\r\nZERTIFIKATE=" + zert + "\r\n").toUtf8());
        return ini;
    }

    static SmtpPeerEinstellungen mitTls()
    {
        SmtpPeerEinstellungen e;
        e.starttls = true;
        return e;
    }

    // how many mails each recipient got
    static QMap<QString, int> jeEmpfaenger(const SmtpPeer& peer)
    {
        QMap<QString, int> n;
        static const QRegularExpression an(QStringLiteral("(?:^|\r\n)To:[^\r\n]*?([a-z0-9]+@kunde\\.de)"));
        // A new key starts at 0. A mail without a matching address is counted under the empty key,
        // so it shows up as an extra entry instead of getting lost.
        for (const QByteArray& m : peer.nachrichten())
            n[an.match(QString::fromUtf8(m)).captured(1)] += 1;
        return n;
    }

    // Counts the recipients still to be served. It looks at the whole table without regard to the
    // mail, which is enough here because einrichten creates recipients for mail 7 alone. Each call
    // opens a new transaction and so sees what the program has committed in the meantime.
    int ohneDatum()
    {
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        const int n = wert(&t, QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where VERSANDDATUM is null")).toInt();
        w.festschreiben();
        return n;
    }

    QTemporaryDir m_dir;
};

// Sets up its own three recipients, since the ones from einrichten all share one salutation and
// have no name.
TEST_F(Rundmail, TheProgramSendsEachRecipientOneMailAndResumesWhereItStopped)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    SmtpPeer peer(e);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString zert = dir.path() + QStringLiteral("/ca.pem");
    QFile z(zert);
    ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    z.write(testZertifikat().zertifikat.toPem());
    z.close();
    const QString ini = dir.path() + QStringLiteral("/Haupt.ini");
    QFile i(ini);
    ASSERT_TRUE(i.open(QIODevice::WriteOnly));
    i.write(("[EMAIL]\r\nZERTIFIKATE=" + zert + "\r\n").toUtf8());
    // Closed by hand, because i lives until the end of the test and the program must find the text
    // on disk before that.
    i.close();

    using namespace datenzugriff;
    mv::db::Transaction t;
    t.setDefaultDatabase(m_db.get());
    {
        TransaktionsWaechter w(&t);
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, "
                                      "EMAIL_SMTP_PORT, EMAIL_AUTHENTIFIZIERUNG) values (1, 'News', 'news@firma.de', "
                                      "'localhost', :PORT, 'N')"),
                   {{QStringLiteral("PORT"), peer.port()}});
        ausfuehren(&t, QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values "
                                      "(1, 'Newsletter', 1, 'J')"));
        ausfuehren(&t, QStringLiteral("insert into EMAIL (NUMMER, BETREFF, NACHRICHT, EMAIL_TYP_NEWSLETTER) values "
                                      "(7, 'Hausmesse', 'Wir laden Sie ein.', 'J')"));
        // The three cases of the salutation line: with a full name, with a surname, and a complete
        // one that already ends in a comma and has no name.
        const struct {
            int nr;
            const char* anrede;
            const char* name;
            const char* adresse;
        } empfaenger[] = {{1, "Sehr geehrter Herr", "Max Maier", "max@kunde.de"},
                          {2, "Sehr geehrte Frau", "Roth", "roth@kunde.de"},
                          {3, "Sehr geehrte Damen und Herren,", "", "info@kunde.de"}};
        for (const auto& r : empfaenger)
            ausfuehren(&t, QStringLiteral("insert into EMAIL_ADR_VERSAND (NUMMER, EMAILNUMMER, ANREDE, NAME, EMAIL_ADRESSE) "
                                          "values (:NR, 7, :ANREDE, :NAME, :ADRESSE)"),
                       {{QStringLiteral("NR"), r.nr},
                        {QStringLiteral("ANREDE"), QString::fromUtf8(r.anrede)},
                        {QStringLiteral("NAME"), QString::fromUtf8(r.name)},
                        {QStringLiteral("ADRESSE"), QString::fromUtf8(r.adresse)}});
        // Committed before the program starts, which would not see the rows otherwise.
        w.festschreiben();
    }

    QString log;
    EXPECT_EQ(starten(ini, log, {QStringLiteral("7"), QStringLiteral("Moltrevo")}), 0) << log.toStdString();
    // The log must not give away the password passed in the environment.
    EXPECT_FALSE(log.contains(m_server.password()));
    const QList<QByteArray> mails = peer.nachrichten();
    // The mails are accessed by index below, so a wrong count has to end the test here.
    ASSERT_EQ(mails.size(), 3) << log.toStdString();
    // Salutation and name are joined by a blank and closed with a comma, then come an empty line
    // and the message. The mails arrive in the order of NUMMER, so the first is Max Maier's.
    EXPECT_EQ(text(mails[0]), QStringLiteral("Sehr geehrter Herr Max Maier,\r\n\r\nWir laden Sie ein."));
    EXPECT_TRUE(mails[0].contains("Subject: Hausmesse"));
    EXPECT_TRUE(mails[0].contains("max@kunde.de"));
    EXPECT_TRUE(text(mails[1]).startsWith(QStringLiteral("Sehr geehrte Frau Roth,\r\n")));
    // Without a name neither a blank nor a second comma is added.
    EXPECT_TRUE(text(mails[2]).startsWith(QStringLiteral("Sehr geehrte Damen und Herren,\r\n\r\nWir")));
    {
        TransaktionsWaechter w(&t);
        // Counts the stored dates as well as the mails: a mail sent without its date would go out
        // again in the next run.
        EXPECT_EQ(wert(&t, QStringLiteral("select count(*) from EMAIL_ADR_VERSAND where EMAILNUMMER = 7 and "
                                          "VERSANDDATUM is not null"))
                      .toInt(),
                  3);
        w.festschreiben();
    }

    // a second run finds every recipient served
    EXPECT_EQ(starten(ini, log, {QStringLiteral("7"), QStringLiteral("Moltrevo")}), 0) << log.toStdString();
    EXPECT_EQ(peer.nachrichten().size(), 3);

    // a call without a mail number is refused
    EXPECT_EQ(starten(ini, log, {QStringLiteral("x")}), 2);
}

// On a server installation the firm's tables are granted to a role that
// the users' logins hold (scripts/server.sh), not to every login: the
// program hands its login's role on with the login, and the mass mail
// attaches with it; without it the same login reaches nothing.
TEST_F(Rundmail, TheProgramsRoleReachesTheMassMail)
{
    SmtpPeer peer(mitTls());
    const QString ini = einrichten(peer, 2);
    // Firebird keeps users for the whole server and not in the single database, so the process
    // number keeps test programs running side by side from sharing a login.
    const QString login = QStringLiteral("RUNDMAIL_%1").arg(QCoreApplication::applicationPid());
    const QString rolle = QStringLiteral("ROLLE_FIRMA");
    const QString kennwort = QStringLiteral("Rm-%1").arg(QCoreApplication::applicationPid());
    // Each statement gets a transaction of its own, because Firebird puts such definitions into
    // effect at the commit and the next statement builds on them.
    const auto admin = [&](const QString& sql) {
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        festSchreiben(&t, sql);
    };
    // "or alter" also copes with a login of the same name that was left behind.
    admin(QStringLiteral("create or alter user %1 password '%2' using plugin Srp").arg(login, kennwort));
    // the login goes with the test, whatever its end
    struct Weg {
        // Holds its own copy of the function, so the destructor can run the drop however the test
        // is left, by a failed ASSERT or by an exception.
        std::function<void(const QString&)> sql;
        QString login;
        ~Weg()
        {
            // An exception must not leave a destructor, as that would end the whole test program;
            // a login that cannot be dropped is therefore passed over.
            try {
                sql(QStringLiteral("drop user %1 using plugin Srp").arg(login));
            } catch (const std::exception&) {
            }
        }
    } weg{admin, login};
    admin(QStringLiteral("create role %1").arg(rolle));
    // every table, sequence and procedure of the firm for the role alone
    {
        using namespace datenzugriff;
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        TransaktionsWaechter w(&t);
        // Lets the database write the grants itself. A table KUNDEN yields: grant select, insert,
        // update, delete on "KUNDEN". The names are padded with blanks in the system tables, hence
        // trim, and the system flag can be null, hence coalesce.
        const QList<QVariantMap> rechte = zeilenLesen(
            &t, QStringLiteral("select 'grant select, insert, update, delete on \"' || trim(RDB$RELATION_NAME) || '\"' "
                               "as G from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 union all "
                               "select 'grant usage on sequence \"' || trim(RDB$GENERATOR_NAME) || '\"' from RDB$GENERATORS "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 union all "
                               "select 'grant execute on procedure \"' || trim(RDB$PROCEDURE_NAME) || '\"' from RDB$PROCEDURES "
                               "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        // Completes each text with " to role ROLLE_FIRMA" and runs it; the list has been read in
        // full before the first grant.
        for (const QVariantMap& r : rechte)
            ausfuehren(&t, r.value(QStringLiteral("G")).toString() + QStringLiteral(" to role ") + rolle);
        w.festschreiben();
    }
    // Holding the role is not enough by itself: it has to be named when attaching, which is what
    // the two runs below compare.
    admin(QStringLiteral("grant %1 to user %2").arg(rolle, login));
    // Starts the program under the new login, naming the role only if asked to. The inserts
    // replace the server's user and password that umgebung has put in.
    const auto lauf = [&](bool mitRolle, QString& log) {
        QProcessEnvironment env = umgebung(ini);
        env.insert(QStringLiteral("MV_BENUTZER"), login);
        env.insert(QStringLiteral("MV_PASSWORT"), kennwort);
        if (mitRolle)
            env.insert(QStringLiteral("MV_ROLLE"), rolle);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(programm(), {QStringLiteral("7"), QStringLiteral("Moltrevo")});
        EXPECT_TRUE(p.waitForFinished(60000));
        log = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    QString log;
    // The run without the role has to come first. After a successful one the peer would already
    // hold mails and nobody would be left to serve.
    EXPECT_EQ(lauf(false, log), 2) << log.toStdString();
    EXPECT_TRUE(peer.nachrichten().isEmpty());
    EXPECT_EQ(lauf(true, log), 0) << log.toStdString();
    EXPECT_EQ(peer.nachrichten().size(), 2);
    // Both recipients have their date, so the role also allows writing.
    EXPECT_EQ(ohneDatum(), 0);
}

// a recipient another run holds right now (its row locked while its mail
// goes out) is left to that run; the next run serves it
TEST_F(Rundmail, ARecipientAnotherRunHoldsIsLeftToIt)
{
    SmtpPeer peer(mitTls());
    const QString ini = einrichten(peer, 3);
    // A transaction on the test's own connection, which competes with the program's just as a
    // second run would.
    mv::db::Transaction andererLauf;
    andererLauf.setDefaultDatabase(m_db.get());
    QString log;
    {
        // the other run's claim, given back (rolled back) at the end of the block
        TransaktionsWaechter ta(&andererLauf, TransaktionsBeginn::Neu);
        // "with lock" holds row 2 until this transaction ends, without changing it.
        datenzugriff::wert(&andererLauf, QStringLiteral("select NUMMER from EMAIL_ADR_VERSAND where NUMMER = 2 with lock"));
        // A recipient left to another run is no error, so the exit code stays 0.
        EXPECT_EQ(starten(ini, log, {QStringLiteral("7")}), 0) << log.toStdString();
        // The whole map is compared: r1 and r3 have one mail each, and r2 must not appear at all.
        EXPECT_EQ(jeEmpfaenger(peer),
                  (QMap<QString, int>{{QStringLiteral("r1@kunde.de"), 1}, {QStringLiteral("r3@kunde.de"), 1}}))
            << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Wird von einem anderen Lauf versandt: r2@kunde.de"))) << log.toStdString();
    }
    // Only r2 is without a date. The claim has been given back by now, so the next run can take
    // the row.
    EXPECT_EQ(ohneDatum(), 1);

    EXPECT_EQ(starten(ini, log, {QStringLiteral("7")}), 0) << log.toStdString();
    EXPECT_EQ(jeEmpfaenger(peer).value(QStringLiteral("r2@kunde.de")), 1);
    // Three mails in all show that r1 and r3 were not served a second time.
    EXPECT_EQ(peer.nachrichten().size(), 3);
    EXPECT_EQ(ohneDatum(), 0);
}

// the mass mail started twice at once: each recipient gets it once
TEST_F(Rundmail, TwoRunsAtOnceReachEachRecipientOnce)
{
    const int anzahl = 40;
    SmtpPeer peer(mitTls());
    const QString ini = einrichten(peer, anzahl);
    QProcess a, b;
    // Both are started before either is waited for, otherwise the second would find the work done.
    for (QProcess* p : {&a, &b}) {
        p->setProcessEnvironment(umgebung(ini));
        p->start(programm(), {QStringLiteral("7")});
    }
    for (QProcess* p : {&a, &b}) {
        // If one is still running the counts below mean nothing, so the test ends here.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QMap<QString, int> n = jeEmpfaenger(peer);
    // 40 different addresses with one mail each make 40 mails, whichever run sent them.
    EXPECT_EQ(n.size(), anzahl);
    for (auto it = n.cbegin(); it != n.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(ohneDatum(), 0);
}

// the database password handed in the environment is wiped there once read:
// while the program runs (here waiting on a server that says nothing) its
// environment no longer shows it
TEST_F(Rundmail, ThePasswordLeavesTheEnvironmentOnceRead)
{
    SmtpPeerEinstellungen stumm;
    // The silent peer keeps the program waiting in the middle of its work, so there is a living
    // process whose environment can be read.
    stumm.stumm = true;
    SmtpPeer peer(stumm);
    const QString ini = einrichten(peer, 1);
    QProcess p;
    p.setProcessEnvironment(umgebung(ini));
    p.start(programm(), {QStringLiteral("7")});
    ASSERT_TRUE(p.waitForStarted());
    const QByteArray passwort = m_server.password().toUtf8();
    // With an empty password the search below would look for nothing but the variable's name.
    ASSERT_FALSE(passwort.isEmpty());
    // Linux shows here the memory that held the environment when the process started. Taking the
    // variable out of the list is not enough to make it vanish; its bytes have to be overwritten.
    const QString environ = QStringLiteral("/proc/%1/environ").arg(p.processId());
    bool weg = false;
    const QDeadlineTimer frist(60000);
    // The program wipes the password only some time after its start, so the file is read again
    // every 20 ms, for 60 seconds at the longest.
    while (!frist.hasExpired() && p.state() == QProcess::Running) {
        QFile f(environ);
        if (f.open(QIODevice::ReadOnly) && !f.readAll().contains("MV_PASSWORT=" + passwort)) {
            // An ended process shows no environment either, so the password's absence counts only
            // while the program is held to be running.
            weg = p.state() == QProcess::Running;
            break;
        }
        QThread::msleep(20);
    }
    EXPECT_TRUE(weg);
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    // The end is awaited so that the QProcess is not destroyed with its process still running.
    p.waitForFinished();
}

} // namespace
