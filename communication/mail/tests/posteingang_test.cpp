// The read-receipt module against the test database and a local POP3
// server: matching by the order's number, storing each mail once, saving
// attachments inside their folder, the refusals, assigning by hand and
// forwarding.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "communication/mail/daten/dataposteingang.h"
#include "core/services/testing/pop3peer.h"
#include "core/services/testing/smtppeer.h"
#include "mailtest.h"

using namespace mv::testing;

namespace {

// Builds the raw text of a reply as the POP3 server hands it out. Without an attachment name it is
// a plain text mail, with one a multipart mail with a small file. The name goes into the header
// unchanged, so a test can pass in a path like "../../x.sh".
QByteArray antwort(const QByteArray& betreff, const QByteArray& id, const QByteArray& anhang = QByteArray())
{
    // The date is fixed, which allows the stored text to be compared with "15.12.2026".
    QByteArray m = "From: Kunde <kunde@example.com>\r\nSubject: " + betreff + "\r\nMessage-ID: " + id
                   + "\r\nDate: Tue, 15 Dec 2026 08:30:00 +0100\r\n";
    if (anhang.isEmpty())
        return m + "Content-Type: text/plain\r\n\r\nGelesen.\r\n";
    return m + "Content-Type: multipart/mixed; boundary=\"g\"\r\n\r\n--g\r\nContent-Type: text/plain\r\n\r\nGelesen.\r\n"
               "--g\r\nContent-Type: application/octet-stream; name=\""
           + anhang + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\nSGFsbG8=\r\n--g--\r\n";
}

// Fixture of the receipt tests. The module is created by the tests themselves or by
// empfangskonto(), so that a test can also run it without an account.
class Posteingang : public MailTest {
protected:
    // Sets up the receipt account with its POP3 port, its SMTP port for forwarding and the prefix
    // "{MV_" that order numbers are searched by. It then replaces the module with a new one.
    void empfangskonto(int pop3Port, int smtpPort = 25)
    {
        const int k = konto(QStringLiteral("Empfang"), QStringLiteral("Lesebestätigung"), smtpPort, pop3Port, true,
                            QStringLiteral("{MV_"));
        // A Pop3Peer with default settings accepts this password; a test that wants a refused
        // login changes the peer's side.
        ASSERT_TRUE(m_passwoerter->setzen(k, QStringLiteral("geheim")));
        m_ein = std::make_unique<T_dataPosteingang>();
        m_ein->Zertifikate = {testZertifikat().zertifikat};
    }
    std::unique_ptr<T_dataPosteingang> m_ein;
};

} // namespace

// Needs no fixture, since both functions are static and work on their arguments alone.
TEST(PosteingangSchluessel, TheKeyIsThePrefixWithTheWholeNumber)
{
    struct Fall {
        const char* text;
        const char* schluessel;
    };
    // The key runs from the prefix to the closing brace whatever the number of digits. "{MV_}" has
    // no digits and gives an empty key, just like a text without the prefix.
    for (const Fall& f : {Fall{"Gelesen: Ihre Rechnung {MV_10234}", "{MV_10234}"}, Fall{"AW: {MV_7} danke", "{MV_7}"},
                          Fall{"{MV_1234567}", "{MV_1234567}"}, Fall{"ohne Nummer", ""}, Fall{"{MV_}", ""}})
        EXPECT_EQ(T_dataPosteingang::_Pruefschluessel(QString::fromUtf8(f.text), QStringLiteral("{MV_")),
                  QString::fromUtf8(f.schluessel))
            << f.text;
    // Without a configured prefix there is nothing to search for, so no key is found even in a
    // text that contains one.
    EXPECT_TRUE(T_dataPosteingang::_Pruefschluessel(QStringLiteral("{MV_12}"), QString()).isEmpty());
    // Two numbers go in front and the folder parts are cut off, so "../../x.sh" becomes
    // "1_1_x.sh".
    EXPECT_EQ(T_dataPosteingang::_Anhang_Dateiname(1, 1, QStringLiteral("../../x.sh")), QStringLiteral("1_1_x.sh"));
    // Backslashes separate folders too, whatever the platform, and the colon left in the name
    // turns into an underscore.
    EXPECT_EQ(T_dataPosteingang::_Anhang_Dateiname(2, 3, QStringLiteral("C:\\a\\b:c.pdf")), QStringLiteral("2_3_b_c.pdf"));
    // Nothing usable is left of "..", so the fixed name "Anhang" takes its place.
    EXPECT_EQ(T_dataPosteingang::_Anhang_Dateiname(2, 0, QStringLiteral("..")), QStringLiteral("2_0_Anhang"));
}

// Replies naming an order match it (whatever the number's length); a mail
// without one is stored unmatched; the attachment stays in its folder;
// fetched again, nothing is stored twice.
TEST_F(Posteingang, RepliesAreMatchedStoredOnceAndTheirFilesStayInTheirFolder)
{
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    const int lang = auftrag(QStringLiteral("{MV_10234}"));
    const int kurz = auftrag(QStringLiteral("{MV_7}"));
    // Three mails with different ids: one with a long number and a path as attachment name, one
    // with a short number, and one without any.
    Pop3Peer peer({}, {antwort("Gelesen: Ihre Rechnung {MV_10234}", "<a@k>", "../../x.sh"),
                       antwort("AW: Ihre Rechnung {MV_7}", "<b@k>"), antwort("Werbung", "<c@k>")});
    empfangskonto(peer.port());
    const TErgebnis<TAbrufErgebnis> r = m_ein->_AbrufPostfach_EMailsAbrufen();
    ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
    EXPECT_EQ(r->Gespeichert, 3);
    EXPECT_EQ(r->Zugeordnet, 2);
    EXPECT_EQ(scalar(QStringLiteral("select LESEBESTAETIGUNG_ERHALTEN from MAILVERSAND where NUMMER = %1").arg(lang)).toString(),
              QStringLiteral("J"));
    EXPECT_EQ(scalar(QStringLiteral("select LESEBESTAETIGUNG_ERHALTEN from MAILVERSAND where NUMMER = %1").arg(kurz)).toString(),
              QStringLiteral("J"));
    // Shows each receipt as state and order number, in the order stored. With orders 5 and 6 it
    // would read "1:5 1:6 2:0": 1 is matched, 2 unmatched. The coalesce is needed because a null
    // would make the whole joined piece null.
    EXPECT_EQ(scalar(QStringLiteral("select list(STATUS || ':' || coalesce(NUMMER_MAILVERSAND, 0), ' ') from "
                                    "(select STATUS, NUMMER_MAILVERSAND from MAILVERSAND_LESEBESTAET order by NUMMER)"))
                  .toString(),
              QStringLiteral("1:%1 1:%2 2:0").arg(lang).arg(kurz));
    // The name was reduced to its last part and numbered, so the file lies directly in the
    // receipts folder.
    const QString datei = m_ablage + QStringLiteral("Lesebestätigungen/1_1_x.sh");
    EXPECT_TRUE(QFile::exists(datei));
    EXPECT_EQ(scalar(QStringLiteral("select ANHANG from MAILVERSAND_LESEBESTAET where MESSAGE_ID = '<a@k>'")).toString(),
              datei);
    // Looks for the file further up, where the dots in its name would have led.
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/x.sh")));
    const QString text = scalar(QStringLiteral("select TEXT from MAILVERSAND_LESEBESTAET where MESSAGE_ID = '<a@k>'")).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Empfangen am 15.12.2026")));
    EXPECT_TRUE(text.contains(QStringLiteral(" von Kunde <kunde@example.com>.\r\nGelesen: Ihre Rechnung {MV_10234}")));

    // the mails stayed on the server (delete flag "N"): fetched again, not stored again
    EXPECT_EQ(peer.postfach().size(), 3);
    const TErgebnis<TAbrufErgebnis> zweiter = m_ein->_AbrufPostfach_EMailsAbrufen();
    ASSERT_TRUE(zweiter.ok());
    // Abgerufen counts what came from the server and Gespeichert only what was new, so the second
    // run shows 3 and 0.
    EXPECT_EQ(zweiter->Abgerufen, 3);
    EXPECT_EQ(zweiter->Gespeichert, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND_LESEBESTAET")), 3);

    // with the delete flag the mailbox is emptied
    exec(QStringLiteral("update SYSTEM_EMAIL_EINSTELLUNGEN set LESEBEST_NACH_ABRUF_LOESCHEN = 'J'"));
    // The mails are deleted although this run stores none of them; already known mails leave the
    // server too.
    ASSERT_TRUE(m_ein->_AbrufPostfach_EMailsAbrufen().ok());
    EXPECT_TRUE(peer.postfach().isEmpty());
    EXPECT_TRUE(m_boxen->texts().isEmpty());
}

// No receipt account, two default accounts, a refused login: the fetch ends
// with its message and stores nothing; the password is not in it.
TEST_F(Posteingang, WithoutOneValidAccountOrLoginTheFetchEnds)
{
    // Created by hand because no receipt account may exist yet, and empfangskonto() would set one
    // up.
    m_ein = std::make_unique<T_dataPosteingang>();
    TErgebnis<TAbrufErgebnis> r = m_ein->_AbrufPostfach_EMailsAbrufen();
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(r.Meldung().startsWith(QStringLiteral("Das angegebene E-Mail-Abrufpostfach ist nicht existent")));

    Pop3PeerEinstellungen e;
    // The server expects another password than the "geheim" stored for the account, so the login
    // is refused.
    e.passwort = QStringLiteral("anderes");
    Pop3Peer peer(e, {antwort("{MV_1}", "<a@k>")});
    empfangskonto(peer.port());
    r = m_ein->_AbrufPostfach_EMailsAbrufen();
    EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_TRUE(r.Meldung().contains(QStringLiteral("Anmeldung")));
    // Checks for the password that was sent, the one a careless message could repeat.
    EXPECT_FALSE(r.Meldung().contains(QStringLiteral("geheim")));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MAILVERSAND_LESEBESTAET")), 0);
}

// By hand: a receipt moves from one order to another (the old one loses
// its mark, also when a window does not list it); forwarding sends its text
// and attachments and marks it forwarded; a later assignment clears the time.
TEST_F(Posteingang, AssigningByHandAndForwarding)
{
    m_konto = konto(QStringLiteral("Rechnung"), QStringLiteral("Rechnung"), 25);
    const int alt = auftrag(QStringLiteral("{MV_1}"));
    const int neu = auftrag(QStringLiteral("{MV_2}"));
    SmtpPeerEinstellungen se;
    se.starttls = true;
    SmtpPeer smtp(se);
    // The blanks in the file name have to survive both storing and the later forwarding.
    Pop3Peer peer({}, {antwort("Gelesen {MV_1}", "<a@k>", "Beleg mit Blank.pdf")});
    // The account needs both ports: it receives over POP3 and forwards over SMTP.
    empfangskonto(peer.port(), smtp.port());
    ASSERT_TRUE(m_ein->_AbrufPostfach_EMailsAbrufen().ok());
    // No condition is needed, as the fetch stored exactly one receipt.
    const int lb = scalar(QStringLiteral("select NUMMER from MAILVERSAND_LESEBESTAET")).toInt();

    // The fetch matched the receipt to the first order by its number; assigning it by hand
    // overrides that match.
    ASSERT_TRUE(m_ein->_Versandauftrag_Zuordnen(lb, neu).ok());
    EXPECT_EQ(scalar(QStringLiteral("select LESEBESTAETIGUNG_ERHALTEN from MAILVERSAND where NUMMER = %1").arg(alt)).toString(),
              QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("select LESEBESTAETIGUNG_ERHALTEN from MAILVERSAND where NUMMER = %1").arg(neu)).toString(),
              QStringLiteral("J"));

    EXPECT_EQ(m_ein->_Weiterleitungsadresse_Lesen(), QStringLiteral("chef@firma.de"));
    // An address passed in is checked and refused if invalid; the configured one does not step in
    // for it.
    EXPECT_EQ(m_ein->_Lesebestaetigung_Weiterleiten(lb, QStringLiteral("ungueltig")).art(), TErgebnisBasis::Abgelehnt);
    // An empty address stands for the configured one, as the RCPT line at the server confirms.
    const TErgebnis<> w = m_ein->_Lesebestaetigung_Weiterleiten(lb, QString());
    ASSERT_TRUE(w.ok()) << w.Meldung().toStdString();
    EXPECT_TRUE(smtp.empfangen().contains(QStringLiteral("RCPT TO:<chef@firma.de>")));
    EXPECT_TRUE(smtp.nachricht().contains("Nachrichtenweiterleitung von 'empfang@firma.de'"));
    // The attachment goes out under the name it was stored by, numbers included.
    EXPECT_TRUE(smtp.nachricht().contains("1_1_Beleg mit Blank.pdf"));
    // 3 marks a forwarded receipt, and the time of forwarding is filled along with it.
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from MAILVERSAND_LESEBESTAET")).toInt(), 3);
    EXPECT_FALSE(scalar(QStringLiteral("select WEITERGELEITET_AM from MAILVERSAND_LESEBESTAET")).isNull());
    // With -1 the receipt belongs to no order any more: it returns to the unmatched state 2 and
    // the order that had it goes back to "N".
    ASSERT_TRUE(m_ein->_Versandauftrag_Zuordnen(lb, -1).ok());
    EXPECT_EQ(scalar(QStringLiteral("select STATUS from MAILVERSAND_LESEBESTAET")).toInt(), 2);
    EXPECT_TRUE(scalar(QStringLiteral("select WEITERGELEITET_AM from MAILVERSAND_LESEBESTAET")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("select LESEBESTAETIGUNG_ERHALTEN from MAILVERSAND where NUMMER = %1").arg(neu)).toString(),
              QStringLiteral("N"));
}
