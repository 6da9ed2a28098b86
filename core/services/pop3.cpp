/*
 * Fetches and deletes mail over POP3 with blocking calls on one QSslSocket. open connects, secures
 * the connection and logs in; count, retrieve and remove then work on the session, and close ends
 * it. Commands run through Session::befehl, which sends a line and reads the status line, and
 * mehrzeilig reads the mail that follows RETR. Errors end in Pop3Client::fail, which keeps the
 * first one until the next open. Without a session the other calls return false or -1 at once and
 * set no error.
 */
#include "core/services/pop3.h"

#include "core/services/tlsfehler.h"

#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>

namespace mv::mail {

// Holds the state of one connection. It refers back to its client for the settings, the transcript
// and fail, so it must not outlive that client.
struct Pop3Client::Session {
    Pop3Client& c;
    QSslSocket sock;
    // Bytes received but not yet consumed. One read can bring the status line together with the
    // start of the mail, so the rest has to stay here for the next call.
    QByteArray puffer;
    QString antwort;  // the last status line

    explicit Session(Pop3Client& client) : c(client) {}

    // Takes one line from the buffer and refills it from the socket as needed. The line comes back
    // without its line end, whether CRLF or a bare LF. The deadline covers the whole line, not
    // each single read.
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
            if (sock.bytesAvailable() > 0) {
                puffer += sock.readAll();
                continue;
            }
            // Checked only after the waiting bytes are read, so lines that arrived before the
            // server hung up are still delivered.
            if (sock.state() != QAbstractSocket::ConnectedState)
                return false;
            if (frist.hasExpired() || !sock.waitForReadyRead(int(qMax<qint64>(1, frist.remainingTime())))) {
                // Data can arrive even though the wait reports failure, so it is read before
                // giving up.
                if (sock.bytesAvailable() > 0)
                    continue;
                return false;
            }
        }
    }

    bool lesenOderFehler(QByteArray& z, QDeadlineTimer frist)
    {
        if (zeileLesen(z, frist))
            return true;
        // zeileLesen had a copy of the deadline, but both stand for the same moment, so asking
        // here tells a timeout from a lost connection.
        return c.fail(frist.hasExpired() ? Pop3Failure::Timeout : Pop3Failure::Protocol,
                      frist.hasExpired() ? QStringLiteral("Der POP3-Server antwortet nicht (Zeitüberschreitung).")
                                         : QStringLiteral("Die Verbindung zum POP3-Server wurde unterbrochen."));
    }

    // reads a status line; true for "+OK"
    bool status(Pop3Failure art, const QString& meldung)
    {
        QByteArray z;
        if (!lesenOderFehler(z, QDeadlineTimer(c.m_settings.commandTimeoutMs)))
            return false;
        // Kept for count, which reads its number from this line.
        antwort = QString::fromUtf8(z);
        c.m_transcript << QStringLiteral("S: ") + antwort;
        if (z.startsWith("+OK"))
            return true;
        // The caller's failure kind applies only when the server answered with something other
        // than "+OK"; a failed read has already set Timeout or Protocol.
        return c.fail(art, meldung + QStringLiteral("\r\n") + antwort);
    }

    // The last argument replaces the command in the transcript, which keeps the password out of
    // it. The CRLF is added here, so callers pass the bare command.
    bool befehl(const QByteArray& zeile, Pop3Failure art, const QString& meldung, const QString& protokoll = QString())
    {
        c.m_transcript << QStringLiteral("C: ") + (protokoll.isEmpty() ? QString::fromUtf8(zeile) : protokoll);
        sock.write(zeile + "\r\n");
        // A false result with nothing left to write means that the data had already gone out,
        // which is no failure.
        if (!sock.waitForBytesWritten(c.m_settings.commandTimeoutMs) && sock.bytesToWrite() > 0)
            return c.fail(Pop3Failure::Timeout, QStringLiteral("Der POP3-Server nimmt keine Daten an."));
        return status(art, meldung);
    }

    // the lines of a multi-line answer up to the single "."
    bool mehrzeilig(QByteArray& daten)
    {
        daten.clear();
        QDeadlineTimer frist(c.m_settings.commandTimeoutMs);
        for (;;) {
            QByteArray z;
            if (!lesenOderFehler(z, frist))
                return false;
            // This test must come before the dot is removed, or the end mark would turn into an
            // empty line.
            if (z == ".")
                return true;
            // The server doubles a dot at the start of a line, so "..x" stands for ".x".
            if (z.startsWith('.'))
                z.remove(0, 1);
            daten += z + "\r\n";
            // Each line gets a fresh deadline, so a large mail may take longer in total than
            // commandTimeoutMs as long as lines keep coming.
            frist = QDeadlineTimer(c.m_settings.commandTimeoutMs);
        }
    }

    QString tlsFehler() const
    {
        return mv::mail::tlsFehlertext(QStringLiteral("POP3"), c.m_settings.host.trimmed(), sock.sslHandshakeErrors(),
                                       sock.errorString());
    }
};

Pop3Client::Pop3Client(Pop3Settings settings) : m_settings(std::move(settings)) {}

// Ending without close sends no QUIT, so the server does not carry out deletions requested with
// remove. The destructor stands here because destroying the session needs its complete type.
Pop3Client::~Pop3Client()
{
    if (m_session)
        m_session->sock.abort();
}

bool Pop3Client::fail(Pop3Failure f, const QString& text)
{
    // Later errors are often just the result of the first, so the first one stays. The constant
    // false lets callers return the call directly.
    if (m_failure == Pop3Failure::None) {
        m_failure = f;
        m_error = text;
    }
    return false;
}

bool Pop3Client::open()
{
    m_failure = Pop3Failure::None;
    m_error.clear();
    m_transcript.clear();
    m_encrypted = false;
    const QString host = m_settings.host.trimmed();
    if (host.isEmpty())
        return fail(Pop3Failure::Connect, QStringLiteral("Es ist kein POP3-Server angegeben."));
    if (!QSslSocket::supportsSsl())
        return fail(Pop3Failure::Tls, QStringLiteral("Verschlüsselte Verbindungen (TLS) sind auf diesem System "
                                                     "nicht verfügbar."));
    const int port = m_settings.port > 0 ? m_settings.port : 110;
    // Port 995 speaks TLS from the first byte; on other ports the connection starts in plain text
    // and is raised with STLS.
    const bool sofortTls = port == 995;

    m_session = std::make_unique<Session>(*this);
    Session& s = *m_session;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = conf.caCertificates();
    // The configured certificates are added to the default ones and do not replace them.
    cas += m_settings.caCertificates;
    conf.setCaCertificates(cas);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    conf.setProtocol(QSsl::TlsV1_2OrLater);
    s.sock.setSslConfiguration(conf);
    s.sock.setPeerVerifyName(host);
    s.sock.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (sofortTls)
        s.sock.connectToHostEncrypted(host, quint16(port));
    else
        s.sock.connectToHost(host, quint16(port));
    if (!s.sock.waitForConnected(m_settings.connectTimeoutMs)) {
        // The text is fetched before abort, since closing the socket resets its error string.
        const QString t = s.sock.errorString();
        s.sock.abort();
        return fail(Pop3Failure::Connect, QStringLiteral("Keine Verbindung zum POP3-Server ") + host + QLatin1Char(':')
                                              + QString::number(port) + QStringLiteral(": ") + t);
    }
    if (sofortTls && !s.sock.waitForEncrypted(m_settings.commandTimeoutMs)) {
        const QString t = s.tlsFehler();
        s.sock.abort();
        return fail(Pop3Failure::Tls, t);
    }
    // The server speaks first, so its greeting must be read before a command is sent; otherwise it
    // would pass for the answer to that command.
    bool ok = s.status(Pop3Failure::Protocol, QStringLiteral("Der POP3-Server nimmt keine Verbindung an."));
    if (ok && !s.sock.isEncrypted()) {
        // no login leaves this machine in the clear
        ok = s.befehl("STLS", Pop3Failure::Tls, QStringLiteral("Der POP3-Server bietet keine verschlüsselte "
                                                                "Verbindung (STLS) an."));
        if (ok) {
            s.sock.startClientEncryption();
            if (!s.sock.waitForEncrypted(m_settings.commandTimeoutMs))
                ok = fail(Pop3Failure::Tls, s.tlsFehler());
        }
    }
    // Set before the login, so it stays true when only the login fails. Once ok is false the steps
    // below send nothing, so USER and PASS need a completed handshake.
    m_encrypted = ok && s.sock.isEncrypted();
    const QString anmeldung = QStringLiteral("Die Anmeldung am POP3-Server ist fehlgeschlagen.");
    ok = ok && s.befehl("USER " + m_settings.user.toUtf8(), Pop3Failure::Auth, anmeldung);
    ok = ok && s.befehl("PASS " + m_settings.password.toUtf8(), Pop3Failure::Auth, anmeldung, QStringLiteral("PASS ***"));
    if (!ok) {
        s.sock.abort();
        m_session.reset();
    }
    return ok;
}

int Pop3Client::count()
{
    if (!m_session)
        return -1;
    if (!m_session->befehl("STAT", Pop3Failure::Protocol, QStringLiteral("Der POP3-Server nennt keine Anzahl.")))
        return -1;
    bool ok = false;
    // "+OK 3 1200" gives 3, the second word. An empty mailbox gives 0, while -1 means failure.
    const int n = m_session->antwort.section(QLatin1Char(' '), 1, 1).toInt(&ok);
    if (!ok)
        return fail(Pop3Failure::Protocol, QStringLiteral("Ungültige Antwort des POP3-Servers: ") + m_session->antwort),
               -1;
    return n;
}

bool Pop3Client::retrieve(int n, QByteArray& mail)
{
    mail.clear();
    if (!m_session)
        return false;
    // The mail is read only after "+OK"; after a refusal no lines follow and reading would wait
    // for the timeout. If the connection breaks midway, the result is false and mail holds the
    // lines received so far.
    return m_session->befehl("RETR " + QByteArray::number(n), Pop3Failure::Protocol,
                             QStringLiteral("Die E-Mail %1 konnte nicht abgerufen werden.").arg(n))
           && m_session->mehrzeilig(mail);
}

// DELE only marks the mail; the server removes it when close sends QUIT. The other mails keep
// their numbers until then.
bool Pop3Client::remove(int n)
{
    if (!m_session)
        return false;
    return m_session->befehl("DELE " + QByteArray::number(n), Pop3Failure::Protocol,
                             QStringLiteral("Die E-Mail %1 konnte nicht gelöscht werden.").arg(n));
}

bool Pop3Client::close()
{
    if (!m_session)
        return false;
    // The return value reflects the answer to QUIT alone. On false the marked mails may still be
    // on the server, and the session is gone either way.
    const bool ok = m_session->befehl("QUIT", Pop3Failure::Protocol, QStringLiteral("Der POP3-Server beendet die "
                                                                                     "Sitzung nicht geordnet."));
    m_session->sock.disconnectFromHost();
    // Waiting makes sense only while the socket is still closing, and it is limited to half a
    // second.
    if (m_session->sock.state() != QAbstractSocket::UnconnectedState)
        m_session->sock.waitForDisconnected(500);
    m_session.reset();
    return ok;
}

} // namespace mv::mail
