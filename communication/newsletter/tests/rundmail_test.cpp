// moltrevo-rundmail as the real program against a server database and the
// test's own SMTP server: one mail per recipient, beginning with the
// salutation line, each recipient's dispatch date stored; a second run
// finds nobody left to send to.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "core/data/datenzugriff.h"
#include "core/data/testing/serverdataglobaltest.h"
#include "core/data/transaktionswaechter.h"
#include "core/services/testing/smtppeer.h"

using namespace mv::testing;

namespace {

// the base64 text part of a mail without attachments
QString text(const QByteArray& mail)
{
    const QByteArray kopf = "Content-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype von = mail.indexOf(kopf);
    if (von < 0)
        return {};
    QByteArray teil = mail.mid(von + kopf.size());
    teil.replace("\r\n", "");
    return QString::fromUtf8(QByteArray::fromBase64(teil));
}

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
        EXPECT_TRUE(p.waitForFinished(60000));
        log = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
};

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
        w.festschreiben();
    }

    QString log;
    EXPECT_EQ(starten(ini, log, {QStringLiteral("7"), QStringLiteral("Moltrevo")}), 0) << log.toStdString();
    EXPECT_FALSE(log.contains(m_server.password()));
    const QList<QByteArray> mails = peer.nachrichten();
    ASSERT_EQ(mails.size(), 3) << log.toStdString();
    EXPECT_EQ(text(mails[0]), QStringLiteral("Sehr geehrter Herr Max Maier,\r\n\r\nWir laden Sie ein."));
    EXPECT_TRUE(mails[0].contains("Subject: Hausmesse"));
    EXPECT_TRUE(mails[0].contains("max@kunde.de"));
    EXPECT_TRUE(text(mails[1]).startsWith(QStringLiteral("Sehr geehrte Frau Roth,\r\n")));
    EXPECT_TRUE(text(mails[2]).startsWith(QStringLiteral("Sehr geehrte Damen und Herren,\r\n\r\nWir")));
    {
        TransaktionsWaechter w(&t);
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

} // namespace
