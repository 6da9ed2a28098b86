// The POP3 client against a local server: STLS before the login with a
// checked certificate, counting, fetching, deleting at QUIT, refusals, and
// the rule that the password never travels or shows in the clear; the MIME
// reader on the shapes of mail a receipt mailbox gets.
#include <gtest/gtest.h>


#include "core/services/mimeleser.h"
#include "core/services/pop3.h"
#include "core/services/testing/pop3peer.h"
#include "core/services/testing/smtppeer.h"

using namespace mv::mail;

namespace {

// Builds the client side for one peer, with the peer's own test certificate as the trusted one, so
// the handshake can be verified. Only the password varies between callers.
Pop3Settings pop3Einstellungen(const Pop3Peer& peer, const QString& passwort = QStringLiteral("geheim"))
{
    Pop3Settings s;
    s.host = QStringLiteral("localhost");
    s.port = peer.port();
    s.user = QStringLiteral("empfang");
    s.password = passwort;
    s.connectTimeoutMs = 3000;
    s.commandTimeoutMs = 5000;
    s.caCertificates = {testZertifikat().zertifikat};
    return s;
}

} // namespace

TEST(Pop3, StlsLoginFetchAndDeleteAtQuit)
{
    // The first mail has a body line that starts with a dot. POP3 doubles such a dot on the wire,
    // because a lone dot ends the reply, so the client has to take one off again. The two subjects
    // differ so that the mail left over at the end can be told apart.
    Pop3Peer peer({}, {"Subject: eins\r\n\r\n.Punkt\r\nText 1\r\n", "Subject: zwei\r\n\r\nText 2\r\n"});
    Pop3Client c(pop3Einstellungen(peer));
    ASSERT_TRUE(c.open()) << c.errorText();
    EXPECT_TRUE(c.wasEncrypted());
    EXPECT_TRUE(peer.verschluesselt());
    ASSERT_EQ(c.count(), 2);
    QByteArray mail;
    ASSERT_TRUE(c.retrieve(1, mail));
    // Compared byte for byte: one dot before "Punkt", the last line break kept, and nothing of the
    // line that ends the reply.
    EXPECT_EQ(mail, QByteArray("Subject: eins\r\n\r\n.Punkt\r\nText 1\r\n"));
    EXPECT_TRUE(c.remove(1));
    // With two mails in the box, number 7 does not exist. The refusal must leave the session
    // usable, since the deletion of mail 1 still depends on the QUIT that close() sends.
    EXPECT_FALSE(c.retrieve(7, mail));
    EXPECT_TRUE(c.close());
    // Must come after close(), because a deletion is only a mark until QUIT. The ASSERT also keeps
    // first() off an empty list.
    ASSERT_EQ(peer.postfach().size(), 1);
    EXPECT_TRUE(peer.postfach().first().contains("zwei"));
    EXPECT_TRUE(c.transcript().contains(QStringLiteral("C: PASS ***")));
    EXPECT_FALSE(c.transcript().join('\n').contains(QStringLiteral("geheim")));
    // STLS came before USER
    const QStringList z = peer.empfangen();
    EXPECT_LT(z.indexOf(QStringLiteral("STLS")), z.indexOf(QStringLiteral("USER empfang")));
}

TEST(Pop3, NoLoginWithoutEncryptionAndAWrongPasswordIsRefused)
{
    Pop3PeerEinstellungen ohne;
    ohne.stls = false;
    Pop3Peer klar(ohne, {});
    // this server refuses STLS: the client stops before USER and PASS
    {
        Pop3Peer* p = &klar;
        Pop3Client c(pop3Einstellungen(*p));
        EXPECT_FALSE(c.open());
        // The failure must be Tls and not Auth: the client gave up over the missing encryption,
        // before any login was tried.
        EXPECT_EQ(c.failure(), Pop3Failure::Tls);
        for (const QString& z : p->empfangen())
            EXPECT_FALSE(z.startsWith(QLatin1String("USER")) || z.startsWith(QLatin1String("PASS"))) << z.toStdString();
    }
    Pop3Peer peer({}, {});
    // The password is a string that would not turn up by chance, so finding it in the error text
    // or transcript could only mean that it leaked.
    Pop3Client c(pop3Einstellungen(peer, QStringLiteral("falsch-4711")));
    EXPECT_FALSE(c.open());
    EXPECT_EQ(c.failure(), Pop3Failure::Auth);
    EXPECT_FALSE(c.errorText().contains(QStringLiteral("falsch-4711")));
    EXPECT_FALSE(c.transcript().join('\n').contains(QStringLiteral("falsch-4711")));
}

TEST(Pop3, MimeReaderDecodesHeadersBodiesPartsAndFileNames)
{
    // single part, quoted-printable in Latin-1, encoded words in the subject
    const MimeMail einfach = readMime(
        "From: =?ISO-8859-1?Q?J=FCrgen_M=FCller?= <jm@kunde.de>\r\n"
        "Subject: =?UTF-8?B?R2VsZXNlbjo=?= Ihre Rechnung {MV_10234}\r\n"
        "Date: Tue, 15 Dec 2026 08:30:00 +0100\r\n"
        "Message-ID: <abc@kunde.de>\r\n"
        "Content-Type: text/plain; charset=iso-8859-1\r\n"
        "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
        "Gr=FC=DFe und eine lange =\r\nZeile\r\n");
    // In a Q-encoded word =FC is the Latin-1 byte for ü and an underscore stands for a space. The
    // address outside the encoded words stays as it is.
    EXPECT_EQ(einfach.from, QStringLiteral("Jürgen Müller <jm@kunde.de>"));
    EXPECT_EQ(einfach.subject, QStringLiteral("Gelesen: Ihre Rechnung {MV_10234}"));
    EXPECT_EQ(einfach.messageId, QStringLiteral("<abc@kunde.de>"));
    // 08:30 at +0100 is 07:30 in UTC.
    EXPECT_EQ(einfach.date, QDateTime(QDate(2026, 12, 15), QTime(7, 30), Qt::UTC));
    // The "=" at the end of a line is a soft break, so both lines join into one, while the real
    // line break at the end arrives as a plain \n.
    EXPECT_EQ(einfach.body, QStringLiteral("Grüße und eine lange Zeile\n"));
    EXPECT_TRUE(einfach.parts.isEmpty());

    // a read receipt: nested multipart, a notification part, two attachments
    // of one name (one with an RFC 2231 name)
    const MimeMail mdn = readMime(
        "Subject: Gelesen\r\n"
        "Content-Type: multipart/report; report-type=disposition-notification; boundary=\"aa\"\r\n\r\n"
        "Vorspann\r\n"
        "--aa\r\n"
        "Content-Type: multipart/alternative; boundary=bb\r\n\r\n"
        "--bb\r\n"
        "Content-Type: text/plain; charset=utf-8\r\n\r\n"
        "Ihre Nachricht wurde gelesen.\r\n"
        "--bb--\r\n"
        "--aa\r\n"
        "Content-Type: message/disposition-notification\r\n\r\n"
        "Original-Message-ID: <x@y>\r\n"
        "--aa\r\n"
        "Content-Type: application/pdf; name=\"../../x.sh\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment\r\n\r\n"
        "SGFsbG8=\r\n"
        "--aa\r\n"
        "Content-Type: application/octet-stream\r\n"
        "Content-Disposition: attachment; filename*=UTF-8''Pr%C3%BCfung.txt\r\n\r\n"
        "roh\r\n"
        "--aa--\r\n");
    // In a multipart mail the text sits in the parts and body stays empty. The preamble "Vorspann"
    // is dropped.
    EXPECT_TRUE(mdn.body.isEmpty());
    // The nested multipart is flattened: its containers do not count, which leaves the text, the
    // notification and the two attachments, in the order of the mail.
    ASSERT_EQ(mdn.parts.size(), 4);
    EXPECT_FALSE(mdn.parts[0].attachment);
    EXPECT_EQ(mdn.parts[0].text.trimmed(), QStringLiteral("Ihre Nachricht wurde gelesen."));
    EXPECT_FALSE(mdn.parts[1].attachment);
    EXPECT_TRUE(mdn.parts[1].text.contains(QStringLiteral("Original-Message-ID")));
    EXPECT_TRUE(mdn.parts[2].attachment);
    // Content-Disposition has no file name here, so the name from Content-Type is used. It is
    // passed on as the mail wrote it, directory parts included, so a caller must not take it for a
    // path.
    EXPECT_EQ(mdn.parts[2].fileName, QStringLiteral("../../x.sh"));
    EXPECT_EQ(mdn.parts[2].data, QByteArray("Hallo"));
    // The RFC 2231 form names its charset and escapes bytes with percent signs: %C3%BC is ü in
    // UTF-8.
    EXPECT_EQ(mdn.parts[3].fileName, QStringLiteral("Prüfung.txt"));
}
