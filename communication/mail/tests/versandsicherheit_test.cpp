// The dispatch trusts no row: attachments only from the filing folders, a
// mail handed to the server is never sent again by itself, the server's
// long wait for the final dot is no failure, and a refusal for good is not
// tried again every pass.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "communication/mail/daten/datapostausgang.h"
#include "communication/mail/dienst/maildienst.h"
#include "core/services/mailpasswoerter.h"
#include "core/services/testing/smtppeer.h"
#include "mailtest.h"

using namespace mv::testing;

namespace {

// Base settings for the test servers: STARTTLS on and everything else at the struct's defaults, so
// a test changes just the one reply it is about.
SmtpPeerEinstellungen peerMitStartTls()
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    return e;
}

// Each test starts an SmtpPeer, registers an account on that peer's port in m_konto and then
// creates its orders, in that sequence, because the port is known only once the peer exists.
class Versandsicherheit : public MailTest {
protected:
    // The waits are in milliseconds and are cut to a few seconds, so a server that hangs fails a
    // test soon. The tests about late or missing replies set their own values afterwards.
    void SetUp() override
    {
        MailTest::SetUp();
        m_post->VerbindungsTimeout = 3000;
        m_post->AntwortTimeout = 5000;
        m_post->DatenEndeTimeout = 5000;
    }
    // Missing parent folders are made first, as QFile does not create them. The file is closed,
    // and so written out, when f goes out of scope, before the caller uses the returned path.
    QString schreiben(const QString& pfad, const QByteArray& inhalt)
    {
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    // The column name goes into the SQL as plain text, so pass literals only. The value comes back
    // as text, which is why a status is compared with "30" and not with 30.
    QString feld(int nr, const char* spalte)
    {
        return scalar(QStringLiteral("select %1 from MAILVERSAND where NUMMER = %2").arg(QLatin1String(spalte)).arg(nr))
            .toString();
    }
    // Joins all log rows of the order into one text, so a search finds a reason whichever row
    // holds it. An order without rows gives an empty text.
    QString protokolltext(int nr)
    {
        return scalar(QStringLiteral("select list(PROTOKOLL, '|') from MAILVERSAND_PROTOKOLL where NUMMER_MAILVERSAND = %1")
                          .arg(nr))
            .toString();
    }
    // Runs the dispatch for this one order and gives the number of mails sent. 0 does not tell a
    // refusal from a failed attempt or an order left alone, so the tests also read STATUS or what
    // the peer received.
    int senden(int nr) { return m_post->_EMails_Versenden(QString(), {nr})->Gesendet; }
    // The content of the files that must not leave the machine. The tests look for it in the log
    // and, as Base64, in a sent mail.
    static constexpr const char* kGeheim = "Dienst-Kennwort-0815";
};

TEST_F(Versandsicherheit, AnAttachmentOutsideTheFilingFoldersFailsTheOrderAndNothingIsSent)
{
    SmtpPeer peer(peerMitStartTls());
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    // the service's password file beside the filing folder
    const QString geheim = schreiben(m_dir.path() + QStringLiteral("/maildienst.passwort"), kGeheim);
    // By its path the link lies inside the filing folder; only its target is outside, so comparing
    // paths as text would let it through.
    const QString link = m_ablage + QStringLiteral("{MV_1}/rechnung.pdf");
    QDir().mkpath(m_ablage + QStringLiteral("{MV_1}"));
    ASSERT_TRUE(QFile::link(geheim, link));
    // The pipe lies in the right folder and is no link. Opening a pipe for reading normally waits
    // for a writer, so a dispatch that just opened it could hang here.
    const QString rohr = m_ablage + QStringLiteral("{MV_1}/rohr.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
    // Here the link is a folder in the middle of the path and the last part is an ordinary file,
    // so checking only the last part would miss it.
    const QString verweisOrdner = m_ablage + QStringLiteral("oben");
    ASSERT_TRUE(QFile::link(m_dir.path(), verweisOrdner));
    // The second case begins with the filing folder's path but leaves it again through the two
    // dots, so it names the same file as the first.
    const struct {
        QString anhang;
        const char* grund;
    } faelle[] = {
        {geheim, "außerhalb der freigegebenen Ordner"},
        {m_ablage + QStringLiteral("../maildienst.passwort"), "außerhalb der freigegebenen Ordner"},
        {QStringLiteral("/etc/passwd"), "außerhalb der freigegebenen Ordner"},
        {link, "ist ein symbolischer Link"},
        {verweisOrdner + QStringLiteral("/maildienst.passwort"), "ist ein symbolischer Link"},
        {rohr, "keine gewöhnliche Datei"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        const int nr = auftrag(QStringLiteral("{MV_%1}").arg(++i), 4711, QStringLiteral("kunde@example.com"), 0, {f.anhang});
        EXPECT_EQ(senden(nr), 0) << f.anhang.toStdString();
        EXPECT_EQ(feld(nr, "STATUS"), QStringLiteral("30")) << f.anhang.toStdString();
        // refused for good: not tried again by the next pass
        EXPECT_EQ(feld(nr, "FREIGABE_VERSAND"), QStringLiteral("N")) << f.anhang.toStdString();
        const QString text = protokolltext(nr);
        EXPECT_TRUE(text.contains(QStringLiteral("Anhänge werden nur aus den Ablageordnern für E-Mail-Anlagen gelesen")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.grund))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(kGeheim)));
    }
    // Checked once after the loop: none of the six orders may have reached the server, not even as
    // a mail without its attachment.
    EXPECT_TRUE(peer.nachrichten().isEmpty());

    // the service reads only below the folders of its own settings
    const QString pdf = schreiben(m_ablage + QStringLiteral("{MV_9}/rechnung.pdf"), "PDF-9");
    const int nr = auftrag(QStringLiteral("{MV_9}"), 4719, QStringLiteral("kunde@example.com"), 0, {pdf});
    // The file is the same kind that is sent below; only the permitted root differs, so the
    // refusal can come from nothing else.
    m_post->AnhangWurzeln = QStringList{m_dir.path() + QStringLiteral("/anderswo")};
    EXPECT_EQ(senden(nr), 0);
    EXPECT_TRUE(peer.nachrichten().isEmpty());
    // The refusal took the release away, so it has to be given back before the same order can go
    // out under the right root.
    exec(QStringLiteral("update MAILVERSAND set FREIGABE_VERSAND = 'J' where NUMMER = %1").arg(nr));
    m_post->AnhangWurzeln = QStringList{m_ablage};
    EXPECT_EQ(senden(nr), 1);
    ASSERT_EQ(peer.nachrichten().size(), 1);
    // Attachments travel as Base64, so the mail is searched for UERGLTk=, the encoded form of
    // PDF-9.
    EXPECT_TRUE(peer.nachricht().contains(QByteArray("PDF-9").toBase64()));
}

// Another login points the central filing folder of the settings (a row
// anyone may change) at a user's folder and adds a file of it to the user's
// released mail: the program reads only below the folders of Haupt.ini, and
// never its settings, its password store or the sender's own files, even
// where they lie inside those folders.
TEST_F(Versandsicherheit, TheProgramAttachesOnlyFromItsInstallationsFoldersAndNeverItsSecrets)
{
    SmtpPeer peer(peerMitStartTls());
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    // This file lies exactly where the settings row is pointed next, so it would be accepted if
    // that row counted.
    const QString fremd = schreiben(m_dir.path() + QStringLiteral("/DEMO/.config/notizen.txt"), kGeheim);
    exec(QStringLiteral("update SYSTEM_EMAIL_EINSTELLUNGEN set ZENTRALER_ABLAGEPFAD = '%1'")
             .arg(m_dir.path() + QStringLiteral("/DEMO/.config/")));
    // the user's password store and the service's password file inside the filing folder
    const QString speicher = schreiben(m_ablage + QStringLiteral("email-passwoerter"), kGeheim);
    mailpasswoerter::programmSpeicherSetzen(QStringLiteral("test.fdb"), speicher);
    // The key file's path is derived from the store's path, so it is a separate file and needs its
    // own case.
    const QString schluessel = schreiben(mailpasswoerter::schluesseldatei(speicher), kGeheim);
    const QString dienst = schreiben(m_ablage + QStringLiteral("maildienst.passwort"), kGeheim);
    m_post->EigeneDateien = {dienst};
    // The first case is refused for where it lies, the others for what they are. The store, its
    // key file and the service's file lie directly in the permitted folder, so a check of the
    // folder alone would pass them.
    const struct {
        QString anhang;
        const char* grund;
    } faelle[] = {
        {fremd, "außerhalb der freigegebenen Ordner"},
        {speicher, "Einstellungen und Passwörter werden nie angehängt"},
        {schluessel, "Einstellungen und Passwörter werden nie angehängt"},
        {dienst, "Einstellungen und Passwörter werden nie angehängt"},
        {Ini_Datei, "Einstellungen und Passwörter werden nie angehängt"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        const int nr = auftrag(QStringLiteral("{MV_%1}").arg(++i), 4711, QStringLiteral("kunde@example.com"), 0, {f.anhang});
        EXPECT_EQ(senden(nr), 0) << f.anhang.toStdString();
        EXPECT_EQ(feld(nr, "STATUS"), QStringLiteral("30")) << f.anhang.toStdString();
        const QString text = protokolltext(nr);
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.grund))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(kGeheim)));
    }
    EXPECT_TRUE(peer.nachrichten().isEmpty());
    // a file of the installation's folder is sent
    const QString pdf = schreiben(m_ablage + QStringLiteral("{MV_9}/rechnung.pdf"), "PDF-9");
    const int nr = auftrag(QStringLiteral("{MV_9}"), 4719, QStringLiteral("kunde@example.com"), 0, {pdf});
    EXPECT_EQ(senden(nr), 1) << protokolltext(nr).toStdString();
    ASSERT_EQ(peer.nachrichten().size(), 1);
    EXPECT_FALSE(peer.nachricht().contains(QByteArray(kGeheim).toBase64()));
}

TEST_F(Versandsicherheit, AServerThatConfirmsTheMailLateGetsItOnce)
{
    // the reply to the final dot after the other replies' wait is over
    SmtpPeerEinstellungen e = peerMitStartTls();
    // 4000 ms lies between the two limits set below: 1.5 seconds too late for an ordinary reply,
    // but well within the 60 seconds for the final dot.
    e.punktVerzoegerungMs = 4000;
    SmtpPeer peer(e);
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), peer.port());
    m_post->AntwortTimeout = 2500;
    m_post->DatenEndeTimeout = 60000;
    const int nr = auftrag(QStringLiteral("{MV_1}"));
    EXPECT_EQ(senden(nr), 1) << protokolltext(nr).toStdString();
    EXPECT_EQ(protokolle(nr), (QList<int>{-1, 20}));
    // A second run over the delivered order must find nothing to send, and the peer still holds
    // one mail.
    EXPECT_EQ(senden(nr), 0);
    EXPECT_EQ(peer.nachrichten().size(), 1);
    // the program's own limits are those of the RFC
    const T_dataPostausgang vorgabe;
    EXPECT_EQ(vorgabe.DatenEndeTimeout, 10 * 60 * 1000);
    EXPECT_EQ(vorgabe.AntwortTimeout, 5 * 60 * 1000);
}

TEST_F(Versandsicherheit, AMailWhoseOutcomeIsUnknownIsNotSentAgainUntilAUserOpensIt)
{
    // Two ways to lose the answer after the whole mail was handed over: the server hangs up, or it
    // stays connected and says nothing.
    for (const bool trennt : {true, false}) {
        SmtpPeerEinstellungen e = peerMitStartTls();
        e.punktTrennt = trennt;
        e.punktOhneAntwort = !trennt;
        SmtpPeer peer(e);
        m_konto = konto(QStringLiteral("Rechnung%1").arg(trennt), QStringLiteral("Rechnung"), peer.port());
        m_post->DatenEndeTimeout = 1000;
        const int nr = auftrag(QStringLiteral("{MV_%1}").arg(trennt ? 1 : 2));
        EXPECT_EQ(senden(nr), 0);
        // The server has the mail although the dispatch counts 0 as sent, so sending again by
        // itself could deliver it twice.
        EXPECT_EQ(peer.nachrichten().size(), 1);
        EXPECT_EQ(feld(nr, "STATUS") + feld(nr, "ERLEDIGT"), QStringLiteral("15J")) << trennt;
        EXPECT_EQ(protokolle(nr), (QList<int>{-1, 15})) << trennt;
        EXPECT_TRUE(protokolltext(nr).contains(QStringLiteral("Versand unbekannt, bitte prüfen"))) << trennt;
        // further runs leave it alone
        EXPECT_EQ(senden(nr), 0);
        EXPECT_EQ(peer.nachrichten().size(), 1);
        // a user who found it missing opens it again: sent anew
        ASSERT_TRUE(m_post->_Versandauftrag_Wiedereroeffnen(nr).ok());
        // The account now points at a port where no server listens. The reopened order therefore
        // ends as 30N, an ordinary failure, which shows that a new attempt was made.
        exec(QStringLiteral("update SYSTEM_EMAIL set EMAIL_SMTP_PORT = %1 where NUMMER = %2").arg(freierPort()).arg(m_konto));
        EXPECT_EQ(senden(nr), 0);
        EXPECT_EQ(feld(nr, "STATUS") + feld(nr, "ERLEDIGT"), QStringLiteral("30N")) << trennt;
    }
}

TEST_F(Versandsicherheit, ARefusalForGoodIsNotTriedAgainEveryPass)
{
    // 5xx replies are final and withdraw the release, so the second pass hands over nothing. The
    // 4xx reply is temporary: the release stays J and the mail is tried once more.
    const struct {
        const char* fall;
        SmtpPeerEinstellungen peer;
        int zweiterLauf;  // mails the next pass hands over
        const char* freigabe;
    } faelle[] = {
        {"554 to the dot", {.starttls = true, .punktAntwort = "554 5.6.0 Inhalt abgelehnt"}, 0, "N"},
        {"550 to RCPT", {.starttls = true, .empfaengerAblehnen = true}, 0, "N"},
        {"451 to the dot", {.starttls = true, .punktAntwort = "451 4.3.0 spaeter"}, 1, "J"},
    };
    int i = 0;
    for (const auto& f : faelle) {
        // Closes the orders of the earlier cases, so that the passes below deal only with the new
        // one.
        exec(QStringLiteral("update MAILVERSAND set ERLEDIGT = 'J'"));
        SmtpPeer peer(f.peer);
        m_konto = konto(QStringLiteral("R%1").arg(++i), QStringLiteral("Rechnung"), peer.port());
        const int nr = auftrag(QStringLiteral("{MV_%1}").arg(i), 4700 + i);
        exec(QStringLiteral("update MAILVERSAND set VERSAND_ART = 'A', ANLAGEDATUM = '2026-12-15 07:00' where NUMMER = %1")
                 .arg(nr));
        TMaildienst dienst(*m_post);
        dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
        EXPECT_EQ(feld(nr, "STATUS") + feld(nr, "FREIGABE_VERSAND"), QStringLiteral("30") + QLatin1String(f.freigabe))
            << f.fall;
        // MAIL FROM is counted rather than received mails, because a refusal at RCPT comes before
        // any content. Taking off the count so far leaves the second pass alone, for example 2 - 1
        // = 1 for the 451 case.
        const int vorher = int(peer.empfangen().filter(QStringLiteral("MAIL FROM")).size());
        dienst.Durchlauf(QDateTime(QDate(2026, 12, 15), QTime(8, 10)));
        EXPECT_EQ(peer.empfangen().filter(QStringLiteral("MAIL FROM")).size() - vorher, f.zweiterLauf) << f.fall;
    }
}

} // namespace
