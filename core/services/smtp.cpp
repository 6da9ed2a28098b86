/*
 * Builds a MIME message and delivers it over one blocking SMTP session. send() checks the
 * addresses and builds the whole message before it connects, then goes through greeting, EHLO,
 * encryption, login, envelope and data in this order, each step running only if the ones before it
 * succeeded. The nested Session owns the socket and the receive buffer for a single send() and
 * writes transcript and errors into the client. fail() keeps the first error, and replies are
 * masked before they are stored, so the password does not get into the log through them.
 */
#include "core/services/smtp.h"

#include "core/services/tlsfehler.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>
#include <QUuid>

namespace mv::mail {

namespace {

const QByteArray kCrLf("\r\n");

// Accepts the printable characters 32 to 126 and the tab; everything else makes kopfWert encode
// the value.
bool istAscii(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() > 126 || (c.unicode() < 32 && c != QLatin1Char('\t')))
            return false;
    }
    return true;
}

// a header value: control characters out (no header can be injected),
// RFC 2047 words when it is not plain ASCII
QByteArray kopfWert(const QString& wert)
{
    QString s = wert;
    // Each CR and LF becomes a blank of its own, so a CR LF pair leaves two blanks.
    s.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (istAscii(s))
        return s.toLatin1();
    // encoded words of at most 45 bytes of text each (75 characters)
    QByteArray out;
    const QByteArray utf8 = s.toUtf8();
    int i = 0;
    while (i < utf8.size()) {
        // 45 bytes become 60 base64 characters; with the 12 characters of "=?UTF-8?B?" and "?=" a
        // word has 72 and stays within the limit of 75.
        int n = qMin(45, int(utf8.size()) - i);
        // do not cut a UTF-8 sequence
        while (n > 1 && i + n < utf8.size() && (uchar(utf8[i + n]) & 0xC0) == 0x80)
            --n;
        // A header goes on in the next line when that line starts with a blank. Readers drop the
        // white space between two encoded words, so the text gains no blank.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + utf8.mid(i, n).toBase64() + "?=";
        i += n;
    }
    return out;
}

// Lines of 76 characters are the most that MIME allows for base64. 100 bytes give 136 characters,
// that is one line of 76 and one of 60; empty data gives no line at all.
QByteArray base64Zeilen(const QByteArray& daten)
{
    const QByteArray b = daten.toBase64();
    QByteArray out;
    for (int i = 0; i < b.size(); i += 76) {
        out += b.mid(i, 76);
        out += kCrLf;
    }
    return out;
}

// Refusing everything below 33, line breaks included, and the angle brackets keeps an address
// inside the "<...>" of its SMTP command. The comma is refused because it separates addresses. The
// test looks at the trimmed text, so callers must trim the address before they write it.
bool adresseGueltig(const QString& a)
{
    const QString t = a.trimmed();
    if (t.isEmpty() || !t.contains(QLatin1Char('@')))
        return false;
    for (QChar c : t) {
        if (c.unicode() < 33 || c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char(','))
            return false;
    }
    return true;
}

QByteArray adressKopf(const QStringList& adressen)
{
    QByteArrayList teile;
    for (const QString& a : adressen)
        teile << "<" + a.toUtf8() + ">";
    return teile.join(", ");
}

} // namespace

// Accepts ";" and "," mixed and drops empty entries: "a; b,, c" gives a, b and c.
QStringList addressList(const QString& list)
{
    QStringList out;
    QString t = list;
    t.replace(QLatin1Char(';'), QLatin1Char(','));
    for (const QString& a : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString s = a.trimmed();
        if (!s.isEmpty())
            out << s;
    }
    return out;
}

// Reads the attachments first, so on an unreadable file out stays empty and fehler names that
// file. The sender, To and Cc go into the headers unchecked; send() has tested them before it
// calls this. All data is held in memory.
bool buildMimeMessage(const MailMessage& message, const QDateTime& date, const QString& domain, QByteArray& out,
                      QString* fehler)
{
    out.clear();
    QList<QPair<QString, QByteArray>> anhaenge;
    for (const QString& datei : message.attachments) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly)) {
            if (fehler)
                *fehler = datei;
            return false;
        }
        anhaenge.append({QFileInfo(datei).fileName(), f.readAll()});
    }
    anhaenge += message.attachmentData;

    QString text = message.body;
    // The order matters: CR LF is reduced to LF before single CRs are turned, otherwise one line
    // break would become two. Only then does every LF become CR LF.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    out += "From: <" + message.from.trimmed().toUtf8() + ">\r\n";
    out += "To: " + adressKopf(addressList(message.to)) + kCrLf;
    // Cc is written when it has entries; Bcc gets no header at all, so its recipients appear only
    // in the RCPT commands of send().
    if (!addressList(message.cc).isEmpty())
        out += "Cc: " + adressKopf(addressList(message.cc)) + kCrLf;
    // An empty or malformed address simply leaves this optional header out and does not fail the
    // message.
    if (adresseGueltig(message.replyTo))
        out += "Reply-To: <" + message.replyTo.trimmed().toUtf8() + ">\r\n";
    if (adresseGueltig(message.dispositionNotificationTo))
        out += "Disposition-Notification-To: <" + message.dispositionNotificationTo.trimmed().toUtf8() + ">\r\n";
    out += "Subject: " + kopfWert(message.subject) + kCrLf;
    out += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + kCrLf;
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@"
           + (domain.isEmpty() ? QByteArray("localhost") : domain.toLatin1()) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    // Values outside 1 to 5 are moved to the nearest end, for example 0 to 1 and 9 to 5.
    out += "X-Priority: " + QByteArray::number(qBound(1, message.priority, 5)) + kCrLf;

    // This block begins with its own header lines, so it can serve twice: as the end of the
    // message header when there are no attachments, or as the first part of a multipart message.
    const QByteArray textTeil = "Content-Type: text/plain; charset=UTF-8\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n"
                                + base64Zeilen(text.toUtf8());
    if (anhaenge.isEmpty()) {
        out += textTeil;
        return true;
    }
    // The "_" in the boundary is not a base64 character, so no line of the encoded parts can be
    // taken for it.
    const QByteArray grenze = "=_mv_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    out += "Content-Type: multipart/mixed; boundary=\"" + grenze + "\"\r\n\r\n";
    out += "This is a multi-part message in MIME format.\r\n";
    out += "--" + grenze + kCrLf + textTeil;
    for (const auto& [name, daten] : anhaenge) {
        QString n = name;
        // The name stands between quotes in the two headers below, and a quote inside it would end
        // it early.
        n.replace(QLatin1Char('"'), QLatin1Char('_'));
        const QByteArray kopf = kopfWert(n);
        out += "--" + grenze + kCrLf;
        out += "Content-Type: application/octet-stream; name=\"" + kopf + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + kopf + "\"\r\n\r\n";
        out += base64Zeilen(daten);
    }
    // The two extra dashes at the end mark the last boundary.
    out += "--" + grenze + "--\r\n";
    return true;
}

// --- the session ------------------------------------------------------------------------------

struct SmtpClient::Session {
    SmtpClient& c;
    QSslSocket sock;
    // Bytes received but not yet consumed as lines; it outlives the single call because one read
    // can bring several lines.
    QByteArray puffer;
    // Holds the extensions in upper case and without the code. Every complete reply replaces it,
    // so hat() and authArt() are meaningful only directly after ehlo().
    QStringList faehigkeiten;  // EHLO lines after the first
    int code = 0;
    QString antwort;  // the whole last reply (masked)

    explicit Session(SmtpClient& client) : c(client) {}

    // Covers the forms in which a server could echo the password: plain, as base64 for AUTH LOGIN,
    // and within the AUTH PLAIN token. An empty password is skipped, since replacing an empty
    // string would put "***" between all characters.
    QString maskiert(QString text) const
    {
        const SmtpSettings& s = c.m_settings;
        if (!s.password.isEmpty()) {
            text.replace(s.password, QStringLiteral("***"));
            text.replace(QString::fromLatin1(s.password.toUtf8().toBase64()), QStringLiteral("***"));
            const QByteArray plain = QByteArray(1, '\0') + s.user.toUtf8() + QByteArray(1, '\0') + s.password.toUtf8();
            text.replace(QString::fromLatin1(plain.toBase64()), QStringLiteral("***"));
        }
        return text;
    }

    // Returns one line without its line end and leaves the rest in puffer. The deadline is a fixed
    // point in time, so passing it by value does not extend it, and all lines of one reply share
    // it.
    bool zeileLesen(QByteArray& zeile, QDeadlineTimer frist)
    {
        for (;;) {
            const int n = puffer.indexOf('\n');
            if (n >= 0) {
                zeile = puffer.left(n);
                if (zeile.endsWith('\r'))
                    zeile.chop(1);
                puffer.remove(0, n + 1);
                return true;
            }
            // Pending bytes are taken before the connection state is looked at, so a last reply is
            // still read when the server closes right after it.
            if (sock.bytesAvailable() > 0) {
                puffer += sock.readAll();
                continue;
            }
            if (sock.state() != QAbstractSocket::ConnectedState)
                return false;
            // The wait is at least 1 ms, since -1 would wait without a limit. After a failed wait
            // the pending bytes are checked once more before giving up.
            if (frist.hasExpired() || !sock.waitForReadyRead(int(qMax<qint64>(1, frist.remainingTime())))) {
                if (sock.bytesAvailable() > 0)
                    continue;
                return false;
            }
        }
    }

    // reads one (multi-line) reply; false on time-out or a broken connection
    bool antwortLesen(int wartezeitMs = -1)
    {
        // A negative wartezeitMs means the general command time-out.
        QDeadlineTimer frist(wartezeitMs >= 0 ? wartezeitMs : c.m_settings.commandTimeoutMs);
        QStringList zeilen;
        for (;;) {
            QByteArray z;
            if (!zeileLesen(z, frist)) {
                return c.fail(frist.hasExpired() ? SmtpFailure::Timeout : SmtpFailure::Protocol,
                              frist.hasExpired()
                                  ? QStringLiteral("Der SMTP-Server antwortet nicht (Zeitüberschreitung).")
                                  : QStringLiteral("Die Verbindung zum SMTP-Server wurde unterbrochen."));
            }
            // Masked before the line enters the transcript, and through zeilen also before it can
            // reach an error text.
            const QString t = maskiert(QString::fromUtf8(z));
            c.m_transcript << QStringLiteral("S: ") + t;
            zeilen << t;
            if (z.size() < 3)
                return c.fail(SmtpFailure::Protocol, QStringLiteral("Ungültige Antwort des SMTP-Servers: ") + t);
            // A "-" after the code announces more lines: "250-SIZE" goes on, while "250 OK" or a
            // bare "250" ends the reply. The code is taken from this last line.
            if (z.size() == 3 || z[3] != '-') {
                bool ok = false;
                code = z.left(3).toInt(&ok);
                if (!ok)
                    return c.fail(SmtpFailure::Protocol, QStringLiteral("Ungültige Antwort des SMTP-Servers: ") + t);
                antwort = zeilen.join(QLatin1Char('\n'));
                faehigkeiten.clear();
                // Skips the first line, which greets and names no extension, and cuts the four
                // characters of code and separator: "250-AUTH PLAIN LOGIN" becomes "AUTH PLAIN
                // LOGIN".
                for (int i = 1; i < zeilen.size(); ++i)
                    faehigkeiten << zeilen[i].mid(4).trimmed().toUpper();
                return true;
            }
        }
    }

    // zeile goes to the server and protokoll into the transcript, so a caller with secret content
    // passes a masked text as the second argument.
    bool senden(const QByteArray& zeile, const QString& protokoll)
    {
        c.m_transcript << QStringLiteral("C: ") + protokoll;
        sock.write(zeile + kCrLf);
        // waitForBytesWritten also returns false when nothing is left to write, so it is a failure
        // only if bytes are still pending.
        if (!sock.waitForBytesWritten(c.m_settings.commandTimeoutMs) && sock.bytesToWrite() > 0)
            return c.fail(SmtpFailure::Timeout, QStringLiteral("Der SMTP-Server nimmt keine Daten an."));
        return true;
    }

    // sends a command and expects one of the codes
    bool befehl(const QByteArray& zeile, std::initializer_list<int> erwartet, SmtpFailure art, const QString& meldung,
                const QString& protokoll = QString(), int wartezeitMs = -1)
    {
        // Without a protokoll text the command itself is logged, so login data must come with one.
        if (!senden(zeile, protokoll.isEmpty() ? QString::fromUtf8(zeile) : protokoll))
            return false;
        if (!antwortLesen(wartezeitMs))
            return false;
        for (int e : erwartet) {
            if (code == e)
                return true;
        }
        // Like the error text, the reply code belongs to the first failure. It stays 0 when the
        // server gave no usable answer.
        if (c.m_failure == SmtpFailure::None)
            c.m_replyCode = code;
        return c.fail(art, meldung + QStringLiteral("\r\n") + antwort);
    }

    bool hat(const QString& faehigkeit) const
    {
        for (const QString& f : faehigkeiten) {
            // The blank after the name lets "SIZE 1000" match "SIZE" but not a longer name that
            // merely begins the same way.
            if (f == faehigkeit || f.startsWith(faehigkeit + QLatin1Char(' ')))
                return true;
        }
        return false;
    }

    bool authArt(const QString& art) const
    {
        for (const QString& f : faehigkeiten) {
            // Servers list the methods after "AUTH " or, in an older form, after "AUTH="; both
            // prefixes are five characters long. art must be in upper case, like the stored lines.
            if (f.startsWith(QLatin1String("AUTH ")) || f.startsWith(QLatin1String("AUTH="))) {
                if (f.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(art))
                    return true;
            }
        }
        return false;
    }

    bool ehlo(const QByteArray& name)
    {
        if (!senden("EHLO " + name, QStringLiteral("EHLO ") + QString::fromLatin1(name)))
            return false;
        if (!antwortLesen())
            return false;
        if (code == 250)
            return true;
        // Any code other than 250 leads to the older HELO, which knows no extensions, so lines of
        // the refusal must not be taken for some. A time-out or a broken connection has already
        // returned above.
        faehigkeiten.clear();
        return befehl("HELO " + name, {250}, SmtpFailure::Protocol,
                      QStringLiteral("Der SMTP-Server lehnt die Begrüßung ab."));
    }

    bool verschluesseln()
    {
        sock.startClientEncryption();
        if (!sock.waitForEncrypted(c.m_settings.commandTimeoutMs))
            return c.fail(SmtpFailure::Tls, tlsFehler());
        return true;
    }

    QString tlsFehler() const
    {
        return tlsFehlertext(QStringLiteral("SMTP"), c.m_settings.host.trimmed(), sock.sslHandshakeErrors(),
                             sock.errorString());
    }
};

SmtpClient::SmtpClient(SmtpSettings settings) : m_settings(std::move(settings)) {}

SmtpClient::~SmtpClient() = default;

// Later errors, such as one while saying goodbye, do not replace the cause. Returning false lets
// callers pass the failure on in one statement.
bool SmtpClient::fail(SmtpFailure f, const QString& text)
{
    if (m_failure == SmtpFailure::None) {
        m_failure = f;
        m_error = text;
    }
    return false;
}

// Blocks until the mail is accepted or a step fails. The state of the previous call is reset
// first, so one client can send several mails one after the other.
bool SmtpClient::send(const MailMessage& message)
{
    m_failure = SmtpFailure::None;
    m_error.clear();
    m_transcript.clear();
    m_encrypted = false;
    m_dotSent = false;
    m_replyCode = 0;

    if (!adresseGueltig(message.from))
        return fail(SmtpFailure::Rejected, QStringLiteral("Die Absenderadresse \"") + message.from
                                               + QStringLiteral("\" ist ungültig."));
    const QStringList empfaenger = addressList(message.to) + addressList(message.cc) + addressList(message.bcc);
    // At least one To address is required; Cc or Bcc alone is not enough.
    if (addressList(message.to).isEmpty())
        return fail(SmtpFailure::Rejected, QStringLiteral("Die Empfängeradresse \"") + message.to
                                               + QStringLiteral("\" ist ungültig."));
    for (const QString& a : empfaenger) {
        if (!adresseGueltig(a))
            return fail(SmtpFailure::Rejected, QStringLiteral("Die Empfängeradresse \"") + a
                                                   + QStringLiteral("\" ist ungültig."));
    }
    const QString host = m_settings.host.trimmed();
    if (host.isEmpty())
        return fail(SmtpFailure::Connect, QStringLiteral("Es ist kein SMTP-Server angegeben."));
    const int port = m_settings.port > 0 ? m_settings.port : 25;
    // Encryption from the first byte applies to Tls, and to Auto only on port 465. Auto on port
    // 587 starts plain and changes over when the server offers STARTTLS.
    const bool sofortTls = m_settings.security == SmtpSecurity::Tls
                           || (m_settings.security == SmtpSecurity::Auto && port == 465);
    const bool tlsMoeglich = m_settings.security != SmtpSecurity::None;
    if (tlsMoeglich && !QSslSocket::supportsSsl() && (sofortTls || m_settings.security == SmtpSecurity::StartTls))
        return fail(SmtpFailure::Tls, QStringLiteral("Verschlüsselte Verbindungen (TLS) sind auf diesem System "
                                                     "nicht verfügbar."));

    QByteArray mime;
    QString fehlerDatei;
    const QString heloName = m_settings.heloName.isEmpty() ? QHostInfo::localHostName() : m_settings.heloName;
    const QString domain = message.from.section(QLatin1Char('@'), 1).trimmed();
    // Built before the connection is opened, so an unreadable attachment fails without contacting
    // the server.
    if (!buildMimeMessage(message, QDateTime::currentDateTime(), domain, mime, &fehlerDatei))
        return fail(SmtpFailure::Attachment, QStringLiteral("Die Datei ") + fehlerDatei
                                                 + QStringLiteral(" konnte nicht gelesen werden."));

    Session s(*this);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = conf.caCertificates();
    // The extra authorities are added to the system's, not put in their place.
    cas += m_settings.caCertificates;
    conf.setCaCertificates(cas);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    s.sock.setSslConfiguration(conf);
    // The name in the certificate is compared with the configured host, for TLS from the start and
    // for STARTTLS alike.
    s.sock.setPeerVerifyName(host);

    if (sofortTls)
        s.sock.connectToHostEncrypted(host, quint16(port));
    else
        s.sock.connectToHost(host, quint16(port));
    if (!s.sock.waitForConnected(m_settings.connectTimeoutMs)) {
        s.sock.abort();
        return fail(SmtpFailure::Connect, QStringLiteral("Keine Verbindung zum SMTP-Server ") + host
                                              + QLatin1Char(':') + QString::number(port) + QStringLiteral(": ")
                                              + s.sock.errorString());
    }
    if (sofortTls) {
        if (!s.sock.waitForEncrypted(m_settings.commandTimeoutMs)) {
            // The text is built first, because abort() closes the device and that resets its error
            // string.
            const QString t = s.tlsFehler();
            s.sock.abort();
            return fail(SmtpFailure::Tls, t);
        }
    }

    // The name goes out in its ASCII form; one that cannot be converted is replaced by
    // "localhost".
    const QByteArray helo = QUrl::toAce(heloName).isEmpty() ? QByteArray("localhost") : QUrl::toAce(heloName);
    // The server speaks first, so its greeting is read before anything is sent. From here on
    // failures only clear ok, which skips the remaining steps but still reaches the goodbye at the
    // end.
    bool ok = s.antwortLesen();
    if (ok && s.code != 220)
        ok = fail(SmtpFailure::Rejected, QStringLiteral("Der SMTP-Server nimmt keine Verbindung an.\r\n") + s.antwort);
    ok = ok && s.ehlo(helo);
    if (ok && !s.sock.isEncrypted() && tlsMoeglich) {
        if (s.hat(QStringLiteral("STARTTLS"))) {
            // EHLO is repeated after the handshake because the server may offer other extensions
            // once encrypted, typically the login methods; the list from before is replaced.
            ok = s.befehl("STARTTLS", {220}, SmtpFailure::Tls,
                          QStringLiteral("Der SMTP-Server lehnt die Verschlüsselung ab."))
                 && s.verschluesseln() && s.ehlo(helo);
        } else if (m_settings.security == SmtpSecurity::StartTls) {
            // Only StartTls insists on encryption here. With Auto the session goes on unencrypted,
            // but the login below then refuses to send anything.
            ok = fail(SmtpFailure::Tls, QStringLiteral("Der SMTP-Server bietet keine verschlüsselte Verbindung "
                                                       "(STARTTLS) an."));
        }
    }
    m_encrypted = s.sock.isEncrypted();
    if (ok && m_settings.authenticate) {
        if (!m_encrypted) {
            ok = fail(SmtpFailure::Auth, QStringLiteral("Die Verbindung zum SMTP-Server ist nicht verschlüsselt; "
                                                        "Benutzername und Passwort werden so nicht gesendet."));
        } else if (s.authArt(QStringLiteral("PLAIN")) && !s.authArt(QStringLiteral("LOGIN"))) {
            // PLAIN is used only when the server offers it without LOGIN; a server that names
            // neither gets LOGIN. The token is NUL, user, NUL, password, sent in one step.
            const QByteArray plain =
                QByteArray(1, '\0') + m_settings.user.toUtf8() + QByteArray(1, '\0') + m_settings.password.toUtf8();
            ok = s.befehl("AUTH PLAIN " + plain.toBase64(), {235}, SmtpFailure::Auth,
                          QStringLiteral("Die Anmeldung am SMTP-Server ist fehlgeschlagen."),
                          QStringLiteral("AUTH PLAIN ***"));
        } else {
            const QString meldung = QStringLiteral("Die Anmeldung am SMTP-Server ist fehlgeschlagen.");
            // A dialogue of three steps: the server asks with 334 for the user and again for the
            // password, and 235 confirms. Both answers are logged as "***".
            ok = s.befehl("AUTH LOGIN", {334}, SmtpFailure::Auth, meldung)
                 && s.befehl(m_settings.user.toUtf8().toBase64(), {334}, SmtpFailure::Auth, meldung,
                             QStringLiteral("***"))
                 && s.befehl(m_settings.password.toUtf8().toBase64(), {235}, SmtpFailure::Auth, meldung,
                             QStringLiteral("***"));
        }
    }
    const QString abgelehnt = QStringLiteral("Der SMTP-Server hat die E-Mail abgelehnt.");
    ok = ok && s.befehl("MAIL FROM:<" + message.from.trimmed().toUtf8() + ">", {250}, SmtpFailure::Rejected, abgelehnt);
    // One refused recipient stops the mail for all of them, because DATA is then never sent. Code
    // 251 means that the server forwards to another address and counts as accepted.
    for (const QString& a : empfaenger)
        ok = ok && s.befehl("RCPT TO:<" + a.toUtf8() + ">", {250, 251}, SmtpFailure::Rejected, abgelehnt);
    // The last point at which the caller can stop the mail, after the server has accepted all
    // recipients; no content has been sent yet.
    if (ok && beforeData && !beforeData())
        ok = fail(SmtpFailure::Protocol, QStringLiteral("Der Versand wurde vor der Übergabe der E-Mail abgebrochen."));
    ok = ok && s.befehl("DATA", {354}, SmtpFailure::Rejected, abgelehnt);
    if (ok) {
        // dot-stuffing: a line that begins with "." gets a second one
        QByteArray daten = mime;
        if (daten.startsWith('.'))
            daten.prepend('.');
        // The receiver removes the added dot again: "\r\n.x" travels as "\r\n..x". Without it a
        // line with a single dot would end the message early.
        daten.replace("\r\n.", "\r\n..");
        // The closing "." must stand on a line of its own.
        if (!daten.endsWith(kCrLf))
            daten += kCrLf;
        m_transcript << QStringLiteral("C: <Nachricht, %1 Bytes>").arg(daten.size());
        s.sock.write(daten);
        // Set before the final dot goes out. If send() then fails with a reply code of 0, the
        // server may have taken the mail all the same; with another code it has refused it.
        m_dotSent = true;
        // The confirmation has its own time-out, since the server may process the whole mail
        // before it answers.
        ok = s.befehl(".", {250}, SmtpFailure::Rejected, abgelehnt, QString(), m_settings.dataEndTimeoutMs);
        if (ok)
            m_replyCode = s.code;
    }
    if (s.sock.state() == QAbstractSocket::ConnectedState) {
        // After a time-out no QUIT is sent, because a server that does not answer would only cost
        // more waiting. The reply to QUIT is awaited for one second at most and not evaluated, and
        // the result in ok no longer changes.
        if (ok || m_failure != SmtpFailure::Timeout) {
            s.senden("QUIT", QStringLiteral("QUIT"));
            s.sock.waitForReadyRead(qMin(1000, m_settings.commandTimeoutMs));
        }
        s.sock.disconnectFromHost();
        if (s.sock.state() != QAbstractSocket::UnconnectedState)
            s.sock.waitForDisconnected(500);
    }
    return ok;
}

} // namespace mv::mail
