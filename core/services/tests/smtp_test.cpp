// The SMTP client against a local server: plain delivery, STARTTLS with a
// checked certificate and login, TLS from the start, refusals, and the rule
// that user name and password never travel or show in the clear.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "core/data/transaktionswaechter.h"
#include "core/services/smtp.h"
#include "core/services/supportmail.h"
#include "core/services/testing/dienstetest.h"
#include "core/services/testing/mailpasswoertertest.h"
#include "core/services/testing/smtppeer.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace mv::mail;

namespace {

// Settings shared by the tests, which then change single fields. The security mode stays at its
// default; with it the tests see plain delivery to a peer without STARTTLS and encryption with one
// that offers it. The short waits keep a hanging test from blocking the run.
SmtpSettings einstellungen(const SmtpPeer& peer)
{
    SmtpSettings s;
    s.host = QStringLiteral("localhost");
    s.port = peer.port();
    s.connectTimeoutMs = 3000;
    s.commandTimeoutMs = 5000;
    s.caCertificates = {testZertifikat().zertifikat};
    s.heloName = QStringLiteral("werkstatt-03");
    return s;
}

// The sample mail carries the awkward cases: umlauts in subject and body, a body line that starts
// with a dot, bare \n line ends and no line break at the end. Cc, Bcc and priority stay at their
// defaults.
MailMessage mail()
{
    MailMessage m;
    m.from = QStringLiteral("support@firma.de");
    m.to = QStringLiteral("hilfe@hersteller.de");
    m.subject = QStringLiteral("Fehlerbericht Größe");
    m.body = QStringLiteral("Zeile 1\n.Zeile mit Punkt\nÄnderung");
    return m;
}

// Finds the first Base64 part by its transfer-encoding header and the blank line after it, then
// decodes up to the next blank line, the next boundary or the end of the message, whichever of
// these is found first in that order. The header must be the last one of its part. Without such a
// part the result is empty, and a comparison with the expected text fails.
QString textTeil(const QByteArray& nachricht)
{
    // the base64 text part after its headers
    const int start = nachricht.indexOf("Content-Transfer-Encoding: base64\r\n\r\n");
    if (start < 0)
        return {};
    const int von = start + int(strlen("Content-Transfer-Encoding: base64\r\n\r\n"));
    int bis = nachricht.indexOf("\r\n\r\n", von);
    // A hyphen is not in the Base64 alphabet, so "--" cannot be part of the encoded text and must
    // belong to a boundary.
    if (bis < 0)
        bis = nachricht.indexOf("--", von);
    if (bis < 0)
        bis = nachricht.size();
    // The encoded text is folded into lines, so the breaks are removed before decoding.
    return QString::fromUtf8(QByteArray::fromBase64(nachricht.mid(von, bis - von).replace("\r\n", "")));
}

} // namespace

TEST(Smtp, PlainMailIsDeliveredWithItsHeadersAndText)
{
    // A peer with default settings offers neither STARTTLS nor a login, and the client asks for no
    // login, so the mail may go out in the clear.
    SmtpPeer peer({});
    SmtpClient c(einstellungen(peer));
    ASSERT_TRUE(c.send(mail())) << c.errorText();
    EXPECT_FALSE(c.wasEncrypted());
    const QStringList z = peer.empfangen();
    // value() gives an empty string for a missing entry, so a peer that received nothing makes the
    // check fail instead of ending the run.
    EXPECT_EQ(z.value(0), QStringLiteral("EHLO werkstatt-03"));
    EXPECT_TRUE(z.contains(QStringLiteral("MAIL FROM:<support@firma.de>")));
    EXPECT_TRUE(z.contains(QStringLiteral("RCPT TO:<hilfe@hersteller.de>")));
    const QByteArray n = peer.nachricht();
    EXPECT_TRUE(n.contains("From: <support@firma.de>\r\n"));
    EXPECT_TRUE(n.contains("To: <hilfe@hersteller.de>\r\n"));
    // The subject has letters outside ASCII, so it travels as an encoded word: the Base64 form of
    // its UTF-8 bytes between the charset mark and "?=".
    EXPECT_TRUE(n.contains("Subject: =?UTF-8?B?" + QStringLiteral("Fehlerbericht Größe").toUtf8().toBase64() + "?="));
    // 3 is the priority of a message that sets none.
    EXPECT_TRUE(n.contains("X-Priority: 3\r\n"));
    // The \n line ends of the body have become CRLF before encoding, and the line with the leading
    // dot comes through with just one dot.
    EXPECT_EQ(textTeil(n), QStringLiteral("Zeile 1\r\n.Zeile mit Punkt\r\nÄnderung"));
}

TEST(Smtp, StartTlsThenLoginAndTheCredentialsNeverShowInTheTranscript)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    // The peer offers two login methods. The check for "AUTH LOGIN" further down pins which of
    // them the client takes.
    e.authArten = QStringLiteral("LOGIN PLAIN");
    e.benutzer = QStringLiteral("support");
    e.passwort = QStringLiteral("Geheim#2024");
    SmtpPeer peer(e);
    SmtpSettings s = einstellungen(peer);
    s.authenticate = true;
    s.user = e.benutzer;
    s.password = e.passwort;
    SmtpClient c(s);
    ASSERT_TRUE(c.send(mail())) << c.errorText();
    EXPECT_TRUE(c.wasEncrypted());
    EXPECT_TRUE(peer.verschluesselt());
    const QStringList z = peer.empfangen();
    // Asserted first because indexOf() gives -1 for a missing line, and the comparison after it
    // would then say nothing about the order.
    ASSERT_GE(z.indexOf(QStringLiteral("STARTTLS")), 0);
    EXPECT_GT(z.indexOf(QStringLiteral("AUTH LOGIN")), z.indexOf(QStringLiteral("STARTTLS")));
    const QString protokoll = c.transcript().join(QLatin1Char('\n'));
    EXPECT_FALSE(protokoll.contains(e.passwort));
    // AUTH LOGIN sends the password in Base64, which anyone can turn back, so that form has to
    // stay out of the transcript as well.
    EXPECT_FALSE(protokoll.contains(QString::fromLatin1(e.passwort.toUtf8().toBase64())));
}

TEST(Smtp, TlsFromTheStartWithPlainLogin)
{
    SmtpPeerEinstellungen e;
    e.sofortTls = true;
    e.authArten = QStringLiteral("PLAIN");
    e.benutzer = QStringLiteral("support");
    e.passwort = QStringLiteral("Geheim#2024");
    SmtpPeer peer(e);
    SmtpSettings s = einstellungen(peer);
    // Has to match the peer's setting: here the TLS handshake comes before the first SMTP line, so
    // neither side waits for a STARTTLS.
    s.security = SmtpSecurity::Tls;
    s.authenticate = true;
    s.user = e.benutzer;
    s.password = e.passwort;
    SmtpClient c(s);
    ASSERT_TRUE(c.send(mail())) << c.errorText();
    EXPECT_TRUE(c.wasEncrypted());
    // Entry 0 is the EHLO. With TLS from the start there is no STARTTLS and no second EHLO, so the
    // login is already the second line. PLAIN puts its credentials on that same line.
    EXPECT_TRUE(peer.empfangen().value(1).startsWith(QStringLiteral("AUTH PLAIN ")));
}

TEST(Smtp, NoCredentialsOverAnUnencryptedConnection)
{
    SmtpPeerEinstellungen e;
    // The peer offers a login but no STARTTLS, so the client has to choose between sending the
    // password in the clear and giving up.
    e.authArten = QStringLiteral("LOGIN");
    e.benutzer = QStringLiteral("support");
    e.passwort = QStringLiteral("Geheim#2024");
    SmtpPeer peer(e);
    SmtpSettings s = einstellungen(peer);
    s.authenticate = true;
    s.user = e.benutzer;
    s.password = e.passwort;
    SmtpClient c(s);
    EXPECT_FALSE(c.send(mail()));
    // Reported as Auth and not as Tls: it is the login that could not go ahead. The same peer type
    // without a login takes mail unencrypted.
    EXPECT_EQ(c.failure(), SmtpFailure::Auth);
    for (const QString& z : peer.empfangen())
        EXPECT_FALSE(z.startsWith(QStringLiteral("AUTH"))) << z;
    // The client must not fall back to sending the mail without a login either.
    EXPECT_TRUE(peer.nachricht().isEmpty());
}

TEST(Smtp, AnUntrustedCertificateStopsTheMail)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    SmtpPeer peer(e);
    SmtpSettings s = einstellungen(peer);
    // The list held the peer's test certificate. With it gone, nothing vouches for the peer and
    // the handshake has to fail.
    s.caCertificates.clear();
    SmtpClient c(s);
    EXPECT_FALSE(c.send(mail()));
    EXPECT_EQ(c.failure(), SmtpFailure::Tls);
    // in German, with what to do: the firm's own certificate named in Haupt.ini
    EXPECT_TRUE(c.errorText().startsWith(QStringLiteral("Die verschlüsselte Verbindung zum SMTP-Server ")))
        << c.errorText().toStdString();
    // Either reason will do, since which one appears depends on the error that the TLS library
    // reports. Both of them also bring the hint about ZERTIFIKATE that is checked next.
    EXPECT_TRUE(c.errorText().contains(QStringLiteral("selbst ausgestellt (selbst signiert)"))
                || c.errorText().contains(QStringLiteral("Zertifizierungsstelle, der dieser Rechner nicht vertraut")))
        << c.errorText().toStdString();
    EXPECT_TRUE(c.errorText().contains(QStringLiteral("[EMAIL] unter ZERTIFIKATE"))) << c.errorText().toStdString();
    // The library's own English wording must not reach the user. The German "Zertifikat" does not
    // match this search, even with case ignored.
    EXPECT_FALSE(c.errorText().contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << c.errorText().toStdString();
    EXPECT_TRUE(peer.nachricht().isEmpty());
}

TEST(Smtp, RefusedLoginDoesNotRepeatThePassword)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    e.authArten = QStringLiteral("LOGIN");
    e.benutzer = QStringLiteral("support");
    e.passwort = QStringLiteral("richtig");
    // Makes the refusal carry the client's input back. The checks below then show that the client
    // removes it from the server's reply before using the text.
    e.fehlerWiederholtEingabe = true;
    SmtpPeer peer(e);
    SmtpSettings s = einstellungen(peer);
    s.authenticate = true;
    s.user = QStringLiteral("support");
    s.password = QStringLiteral("Falsch#Geheim");
    SmtpClient c(s);
    EXPECT_FALSE(c.send(mail()));
    EXPECT_EQ(c.failure(), SmtpFailure::Auth);
    // The reply code stays in the error text, so the user still learns why the login failed
    // although the input is cut out.
    EXPECT_TRUE(c.errorText().contains(QStringLiteral("535")));
    EXPECT_FALSE(c.errorText().contains(QStringLiteral("Falsch#Geheim")));
    // The server sees the password as Base64, so an echo may come in that form too.
    EXPECT_FALSE(c.errorText().contains(QString::fromLatin1(QByteArray("Falsch#Geheim").toBase64())));
    EXPECT_FALSE(c.transcript().join(QLatin1Char('\n')).contains(QStringLiteral("Falsch#Geheim")));
}

TEST(Smtp, RejectedRecipientAndBadAddresses)
{
    SmtpPeerEinstellungen e;
    e.empfaengerAblehnen = true;
    SmtpPeer peer(e);
    SmtpClient c(einstellungen(peer));
    EXPECT_FALSE(c.send(mail()));
    EXPECT_EQ(c.failure(), SmtpFailure::Rejected);
    EXPECT_TRUE(c.errorText().contains(QStringLiteral("550")));

    // an address that would smuggle a second command is refused before connecting
    MailMessage m = mail();
    m.to = QStringLiteral("a@b.de>\r\nRCPT TO:<c@d.de");
    SmtpClient c2(einstellungen(peer));
    EXPECT_FALSE(c2.send(m));
    EXPECT_EQ(c2.failure(), SmtpFailure::Rejected);
}

TEST(Smtp, NoServerIsAConnectFailureAndASilentOneATimeout)
{
    // Listening on port 0 lets the system pick a free port. After close() nobody listens there, so
    // a connection is refused at once. The number has to be read before close(), because a closed
    // server reports 0.
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
    const quint16 port = frei.serverPort();
    frei.close();
    SmtpSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    SmtpClient c(s);
    EXPECT_FALSE(c.send(mail()));
    EXPECT_EQ(c.failure(), SmtpFailure::Connect);

    SmtpPeerEinstellungen e;
    e.stumm = true;
    SmtpPeer peer(e);
    SmtpSettings s2 = einstellungen(peer);
    // Cuts the wait for the silent peer from 5 seconds to 300 ms. The failure has to be Timeout
    // and not Connect, because the connection itself came about.
    s2.commandTimeoutMs = 300;
    SmtpClient c2(s2);
    EXPECT_FALSE(c2.send(mail()));
    EXPECT_EQ(c2.failure(), SmtpFailure::Timeout);
}

TEST(Smtp, TheReplyToTheFinalDotHasItsOwnLongerWait)
{
    // the limits RFC 5321 asks for: a server answering the dot after 35 to
    // 60 seconds is well within them
    const SmtpSettings vorgabe;
    EXPECT_EQ(vorgabe.commandTimeoutMs, 5 * 60 * 1000);
    EXPECT_EQ(vorgabe.dataEndTimeoutMs, 10 * 60 * 1000);
    EXPECT_GT(vorgabe.dataEndTimeoutMs, 60 * 1000);

    // scaled down: the dot's reply comes after the commands' wait is over
    SmtpPeerEinstellungen e;
    // The delay of 3000 ms lies between the two waits set below, 1500 and 30000. A client that
    // used the command wait for the dot as well would give up halfway and report an unknown
    // outcome for a mail that the server took.
    e.punktVerzoegerungMs = 3000;
    SmtpPeer peer(e);
    SmtpSettings s = einstellungen(peer);
    s.commandTimeoutMs = 1500;
    s.dataEndTimeoutMs = 30000;
    SmtpClient c(s);
    EXPECT_TRUE(c.send(mail())) << c.errorText();
    EXPECT_FALSE(c.deliveryUnknown());
    // Exactly one copy arrived, so the long wait did not lead to a second delivery.
    EXPECT_EQ(peer.nachrichten().size(), 1);
}

TEST(Smtp, TheOutcomeOfAMailIsKnownUnknownOrRefusedForGood)
{
    // Each row pairs a peer's behaviour with the expected send(), deliveryUnknown(),
    // permanentlyRejected() and whether DATA was reached. A 4xx reply is a plain failure that may
    // be tried again, a 5xx is final. Silence or a lost connection after the dot leaves the
    // outcome open, because the server may have taken the mail, and sending again could deliver it
    // twice.
    const struct {
        const char* fall;
        SmtpPeerEinstellungen peer;
        bool gesendet, unbekannt, endgueltig, datenBegonnen;
    } faelle[] = {
        {"250", {}, true, false, false, true},
        {"451 after the dot", {.punktAntwort = "451 4.3.0 spaeter"}, false, false, false, true},
        {"554 after the dot", {.punktAntwort = "554 5.6.0 Inhalt abgelehnt"}, false, false, true, true},
        {"no reply to the dot", {.punktOhneAntwort = true}, false, true, false, true},
        {"closed after the dot", {.punktTrennt = true}, false, true, false, true},
        {"550 to RCPT", {.empfaengerAblehnen = true}, false, false, true, false},
    };
    for (const auto& f : faelle) {
        SmtpPeer peer(f.peer);
        SmtpSettings s = einstellungen(peer);
        // Keeps the row without a reply to the dot short; the client would otherwise sit out its
        // full default wait.
        s.dataEndTimeoutMs = 500;
        SmtpClient c(s);
        int vorDaten = 0;
        // The hook runs once the recipients are accepted and just before DATA, which is the last
        // moment to record that the mail is about to be handed over. Returning true lets the
        // client go on.
        c.beforeData = [&] {
            ++vorDaten;
            // nothing of the mail is with the server yet
            EXPECT_FALSE(peer.empfangen().contains(QStringLiteral("DATA"))) << f.fall;
            return true;
        };
        EXPECT_EQ(c.send(mail()), f.gesendet) << f.fall << ": " << c.errorText().toStdString();
        EXPECT_EQ(c.deliveryUnknown(), f.unbekannt) << f.fall;
        EXPECT_EQ(c.permanentlyRejected(), f.endgueltig) << f.fall;
        // Exactly once if DATA is reached. With the recipient refused the mail never gets that
        // far, so the hook must not run.
        EXPECT_EQ(vorDaten, f.datenBegonnen ? 1 : 0) << f.fall;
    }

    // the caller that cannot record the hand-over stops the mail before DATA
    SmtpPeer peer({});
    SmtpClient c(einstellungen(peer));
    c.beforeData = [] { return false; };
    EXPECT_FALSE(c.send(mail()));
    // Nothing of the mail was sent, so the outcome is known although send() failed, and a later
    // attempt cannot produce a duplicate.
    EXPECT_FALSE(c.deliveryUnknown());
    EXPECT_FALSE(peer.empfangen().contains(QStringLiteral("DATA")));
    EXPECT_TRUE(peer.nachrichten().isEmpty());
}

TEST(Smtp, AttachmentsAreBase64Parts)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("bild.png"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal has nine characters, and the length of 10 takes in its closing zero byte. The
    // file thus holds a byte above 127, line breaks, a lone dot and a zero, which would suffer if
    // the content were handled as text.
    f.write(QByteArray("\x89PNG\r\n.\r\n", 10));
    // Writes the buffered bytes to disk, since buildMimeMessage() opens the file by its path.
    f.close();
    MailMessage m = mail();
    m.attachments << pfad;
    QByteArray out;
    ASSERT_TRUE(buildMimeMessage(m, QDateTime::currentDateTime(), QStringLiteral("firma.de"), out));
    EXPECT_TRUE(out.contains("Content-Type: multipart/mixed; boundary="));
    EXPECT_TRUE(out.contains("Content-Disposition: attachment; filename=\"bild.png\""));
    // Ten bytes make 16 Base64 characters, which fit on one line, so no folding can split the text
    // searched for.
    EXPECT_TRUE(out.contains(QByteArray("\x89PNG\r\n.\r\n", 10).toBase64()));

    // An attachment that cannot be read makes the whole build fail, and the error names its path.
    // A mail without the promised file must not go out unnoticed.
    m.attachments = {dir.filePath(QStringLiteral("fehlt.txt"))};
    QString fehler;
    EXPECT_FALSE(buildMimeMessage(m, QDateTime::currentDateTime(), QString(), out, &fehler));
    EXPECT_TRUE(fehler.endsWith(QStringLiteral("fehlt.txt")));
}

// --- the support mail of the data module -------------------------------------------------------

class SupportMailTest : public DiensteTest {
protected:
    // _Support_SMTP_Vorgaben() hands out settings that outlive the test, so they are copied before
    // being changed. Without the test certificate the STARTTLS test would fail in the handshake.
    void SetUp() override
    {
        DiensteTest::SetUp();
        m_vorher = _Support_SMTP_Vorgaben();
        _Support_SMTP_Vorgaben().caCertificates = {testZertifikat().zertifikat};
        _Support_SMTP_Vorgaben().connectTimeoutMs = 3000;
    }
    // Puts the shared settings back so that later tests do not run with the test certificate and
    // the short wait.
    void TearDown() override
    {
        _Support_SMTP_Vorgaben() = m_vorher;
        DiensteTest::TearDown();
    }
    SmtpSettings m_vorher;
};

TEST_F(SupportMailTest, SendsWithAttachmentAndSaysWhyItFailed)
{
    SmtpPeerEinstellungen e;
    e.starttls = true;
    e.authArten = QStringLiteral("LOGIN");
    e.benutzer = QStringLiteral("support");
    e.passwort = QStringLiteral("Geheim#2024");
    SmtpPeer peer(e);
    const QString anhang = datei(QStringLiteral("screenshot.png"), "PNG");
    EXPECT_TRUE(m_dg->_Support_EMail_Senden(QStringLiteral("support@firma.de"), QStringLiteral("support@firma.de"),
                                            QStringLiteral("Fehler"), QStringLiteral("Text"), anhang,
                                            QStringLiteral("localhost"), peer.port(), true, e.benutzer, e.passwort));
    // Success and failure are both told through the return value; the data module opens no message
    // box of its own.
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(peer.nachricht().contains("filename=\"screenshot.png\""));

    // wrong password: the error answered (no box), without the password
    const TErgebnis<> r = m_dg->_Support_EMail_Senden(QStringLiteral("support@firma.de"), QStringLiteral("support@firma.de"),
                                                      QStringLiteral("Fehler"), QStringLiteral("Text"), QString(),
                                                      QStringLiteral("localhost"), peer.port(), true, e.benutzer,
                                                      QStringLiteral("falsch"));
    // An error that comes up during sending is of the kind Fehler, whereas a connection that
    // cannot be made gives Abgelehnt, as the next test shows.
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Es ist ein Fehler aufgetreten:\r\n"))) << r.Meldung().toStdString();
    EXPECT_FALSE(r.Meldung().contains(QStringLiteral("falsch")));
    // The detail text is checked as well, since the server's reply could end up there instead of
    // in the message.
    EXPECT_FALSE(r.Detail().contains(QStringLiteral("falsch")));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SupportMailTest, NoConnectionIsAnsweredWithItsOwnText)
{
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
    const quint16 port = frei.serverPort();
    frei.close();
    const TErgebnis<> r = m_dg->_Support_EMail_Senden(QStringLiteral("a@b.de"), QStringLiteral("a@b.de"),
                                                      QStringLiteral("x"), QStringLiteral("y"), QString(),
                                                      QStringLiteral("127.0.0.1"), port, false, QString(), QString());
    // No connection is answered with a fixed sentence of its own, without the "Es ist ein Fehler
    // aufgetreten" opening used for other failures.
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(r.Meldung(), QStringLiteral("Es konnte keine Verbindung für den Versand der E-Mail aufgebaut werden."));
    EXPECT_EQ(m_boxen->count(), 0);
}

TEST_F(SupportMailTest, SupportMailboxComesFromTheDefaultAccountOfTheTypeSupport)
{
    TSupportPostfach p;
    // Set to true beforehand so that the check proves the read resets it when the tables hold no
    // account.
    p.Gefunden = true;
    m_dg->_Get_Support_Postfach(p);
    EXPECT_FALSE(p.Gefunden);
    EXPECT_TRUE(p.SMTP_Host.isEmpty());

    exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, EMAIL_SMTP_PORT, "
                        "EMAIL_AUTHENTIFIZIERUNG, EMAIL_BENUTZERNAME) values (1, 'Rechnung', "
                        "'rechnung@firma.de', 'smtp1', 25, 'N', 'r')"));
    exec(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME, EMAIL_ADRESSE, EMAIL_SMTP, EMAIL_SMTP_PORT, "
                        "EMAIL_AUTHENTIFIZIERUNG, EMAIL_BENUTZERNAME) values (2, 'Support', "
                        "'support@firma.de', 'mail.firma.de', 587, 'J', 'support')"));
    // the password from where the program keeps it, not from the table
    mv::testing::TestMailPasswoerter passwoerter;
    // Both accounts get a password, and different ones, so that a mix-up of the account numbers
    // would show in the result.
    ASSERT_TRUE(passwoerter.setzen(1, QStringLiteral("x")));
    ASSERT_TRUE(passwoerter.setzen(2, QStringLiteral("ABCD")));
    // Only the third row meets both conditions. The first is a default but of another type, the
    // second is of the type Support but no default, and both point to account 1. A read that
    // dropped either condition could come back with the wrong account.
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values (1, 'Rechnung', 1, 'J')"));
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values (2, 'Support', 1, 'N')"));
    exec(QStringLiteral("insert into SYSTEM_EMAIL_TYP (NUMMER, TYP, NUMMER_EMAIL, DEFAULT_KONTO) values (3, 'Support', 2, 'J')"));
    m_dg->_Get_Support_Postfach(p);
    EXPECT_TRUE(p.Gefunden);
    EXPECT_EQ(p.Absender, QStringLiteral("support@firma.de"));
    EXPECT_EQ(p.SMTP_Host, QStringLiteral("mail.firma.de"));
    EXPECT_EQ(p.SMTP_Port, 587);
    // The 'J' in the table becomes true.
    EXPECT_TRUE(p.Authentifizierung);
    EXPECT_EQ(p.Benutzername, QStringLiteral("support"));
    EXPECT_EQ(p.Passwort, QStringLiteral("ABCD"));
}

TEST_F(SupportMailTest, AFailingReadOfTheSupportMailboxEndsOnlyItsOwnStep)
{
    // the column the read asks for is gone (with the trigger that reads it)
    exec(QStringLiteral("drop trigger SYSTEM_EMAIL_TYP_AIU"));
    // The trigger had to go first, because the database does not drop a column that a trigger
    // still uses.
    exec(QStringLiteral("alter table SYSTEM_EMAIL_TYP drop DEFAULT_KONTO"));
    mv::db::Transaction* t = m_dg->ta_View;
    // a short read of its own: rolled back, nothing found
    TSupportPostfach p;
    p.Gefunden = true;
    m_dg->_Get_Support_Postfach(p);
    EXPECT_FALSE(p.Gefunden);
    // The read found no transaction running, so it started one itself and has to end it even when
    // the query fails. Left open, it would make later work run inside a stale transaction.
    EXPECT_FALSE(t->active());

    // part of work running in the transaction: left to the one that started it
    TransaktionsWaechter ta(t);
    mv::db::Statement s(t->defaultDatabase(), t);
    // This uncommitted row is the witness: if the failing read rolled back the running
    // transaction, the row would be lost.
    s.setSql(QStringLiteral("insert into SYSTEM_EMAIL (NUMMER, EMAIL_KONTONAME) values (7, 'Laufend')"));
    s.execQuery();
    m_dg->_Get_Support_Postfach(p);
    EXPECT_FALSE(p.Gefunden);
    // Asserted because the commit that follows needs the transaction still to be running.
    ASSERT_TRUE(t->active());
    ta.festschreiben();
    // The row was committed, so the failed read undid nothing of the work around it.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from SYSTEM_EMAIL where NUMMER = 7")).toInt(), 1);
}

// Address lists: every address of To, Cc and Bcc gets its RCPT; Bcc is named
// in no header; reply address, read-receipt request and priority as asked.
TEST(Smtp, AddressListsCopiesBlindCopiesReplyToReceiptAndPriority)
{
    SmtpPeer peer({});
    MailMessage m = mail();
    // To is split at commas and Cc at semicolons. Both come out in the headers joined by a comma
    // and a space, with each address in angle brackets.
    m.to = QStringLiteral("a@kunde.de, b@kunde.de");
    m.cc = QStringLiteral("c@kunde.de; d@kunde.de");
    m.bcc = QStringLiteral("archiv@firma.de");
    m.replyTo = QStringLiteral("antwort@firma.de");
    m.dispositionNotificationTo = QStringLiteral("lesebest@firma.de");
    m.priority = 1;
    SmtpClient c(einstellungen(peer));
    ASSERT_TRUE(c.send(m)) << c.errorText();
    const QStringList z = peer.empfangen();
    for (const char* a : {"a@kunde.de", "b@kunde.de", "c@kunde.de", "d@kunde.de", "archiv@firma.de"})
        EXPECT_TRUE(z.contains(QStringLiteral("RCPT TO:<%1>").arg(QLatin1String(a)))) << a;
    const QByteArray n = peer.nachricht();
    EXPECT_TRUE(n.contains("To: <a@kunde.de>, <b@kunde.de>\r\n"));
    EXPECT_TRUE(n.contains("Cc: <c@kunde.de>, <d@kunde.de>\r\n"));
    // The whole message is searched, headers and body: the blind copy may be known only to the
    // server, through its RCPT line.
    EXPECT_FALSE(n.contains("archiv@firma.de"));
    EXPECT_TRUE(n.contains("Reply-To: <antwort@firma.de>\r\n"));
    EXPECT_TRUE(n.contains("Disposition-Notification-To: <lesebest@firma.de>\r\n"));
    EXPECT_TRUE(n.contains("X-Priority: 1\r\n"));

    // one bad address in a list refuses the mail before anything is sent
    SmtpPeer peer2({});
    // The second entry has no @, while all the other addresses are still valid. One bad entry must
    // stop the mail for everyone, and the error text names it.
    m.cc = QStringLiteral("c@kunde.de, kunde.example.com");
    SmtpClient c2(einstellungen(peer2));
    EXPECT_FALSE(c2.send(m));
    EXPECT_EQ(c2.failure(), SmtpFailure::Rejected);
    EXPECT_TRUE(c2.errorText().contains(QStringLiteral("kunde.example.com")));
    // A fresh peer, so an empty list means that not even an EHLO was sent: the addresses are
    // checked before the client speaks to the server.
    EXPECT_TRUE(peer2.empfangen().isEmpty());
}
