/*
 * Plays the server side of an SMTP conversation and can misbehave on request: stay silent, refuse
 * recipients, or delay, replace or withhold the answer to a mail. The peer's thread runs a
 * listener that creates one session per connection, and the session is a small state machine fed
 * line by line. It hands commands, finished mails and the encryption state to the peer, which
 * keeps them behind a mutex for the test's thread. The certificate is made once per process and
 * shared by all peers, the POP3 one included.
 */
#include "core/services/testing/smtppeer.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

// Key and certificate are made on the first call and kept, so every caller gets the same pair and
// a client can be told to trust exactly the certificate the server shows.
TestZertifikat testZertifikat()
{
    static TestZertifikat z = [] {
        TestZertifikat t;
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // The version field counts from zero: 2 means X.509 v3, which the extensions below
        // require.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 4711);
        // Valid from an hour ago until a day ahead, so a handshake right after creation does not
        // fall before the start time.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1,
                                   -1, 0);
        // Issuer and subject are the same name, and the certificate is signed with its own key:
        // that makes it self-signed.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // Clients compare the host they connect to with these entries, so the name and both
        // loopback addresses are listed.
        X509_EXTENSION* ext =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
        ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
        // Signing comes last because the signature covers the whole content; an extension added
        // later would make it invalid.
        X509_sign(x, pkey, EVP_sha256());

        BIO* b = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(b, x);
        char* daten = nullptr;
        long n = BIO_get_mem_data(b, &daten);
        // The pointer leads into the BIO's own memory, so QByteArray copies the bytes before the
        // BIO is freed.
        t.zertifikat = QSslCertificate(QByteArray(daten, int(n)), QSsl::Pem);
        BIO_free(b);
        b = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(b, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        n = BIO_get_mem_data(b, &daten);
        t.schluessel = QSslKey(QByteArray(daten, int(n)), QSsl::Ec, QSsl::Pem);
        BIO_free(b);
        X509_free(x);
        EVP_PKEY_free(pkey);
        return t;
    }();
    return z;
}

namespace {

class SmtpSitzung : public QObject {
public:
    SmtpSitzung(SmtpPeer& peer, qintptr fd) : m_peer(peer)
    {
        m_sock = new QSslSocket(this);
        m_sock->setSocketDescriptor(fd);
        m_sock->setLocalCertificate(peer.zert().zertifikat);
        m_sock->setPrivateKey(peer.zert().schluessel);
        connect(m_sock, &QSslSocket::readyRead, this, [this] { lesen(); });
        connect(m_sock, &QSslSocket::disconnected, this, [this] { deleteLater(); });
        connect(m_sock, &QSslSocket::encrypted, this, [this] {
            m_peer.setVerschluesselt(true);
            if (m_peer.einstellungen().sofortTls)
                schreiben("220 test.local ESMTP bereit");
        });
        // Neither greeting nor handshake follows, yet the socket stays open, so a client waiting
        // for the greeting runs into its own time-out.
        if (peer.einstellungen().stumm)
            return;
        if (peer.einstellungen().sofortTls)
            m_sock->startServerEncryption();
        else
            schreiben("220 test.local ESMTP bereit");
    }

private:
    void schreiben(const QByteArray& z)
    {
        m_sock->write(z + "\r\n");
        m_sock->flush();
    }

    void lesen()
    {
        m_puffer += m_sock->readAll();
        for (;;) {
            const int n = m_puffer.indexOf('\n');
            if (n < 0)
                return;
            QByteArray z = m_puffer.left(n);
            m_puffer.remove(0, n + 1);
            if (z.endsWith('\r'))
                z.chop(1);
            zeile(z);
        }
    }

    // A line is read according to the state: inside a mail it is content, during AUTH LOGIN it is
    // a user name or password, otherwise a command. Mail content returns before the recording, so
    // the peer's list of lines holds commands and login lines but no message text.
    void zeile(const QByteArray& z)
    {
        const SmtpPeerEinstellungen& e = m_peer.einstellungen();
        if (m_daten) {
            if (z == ".") {
                m_daten = false;
                // The mail is stored before the kind of answer is chosen, so a test finds it even
                // when the reply comes late or never.
                m_peer.setNachricht(m_nachricht);
                if (e.punktTrennt) {
                    m_sock->abort();
                    // Deletion is deferred because lesen() is still running on this object further
                    // up the call stack.
                    deleteLater();
                } else if (!e.punktOhneAntwort) {
                    const QByteArray antwort = e.punktAntwort.isEmpty() ? QByteArray("250 2.0.0 angenommen") : e.punktAntwort;
                    // The session is the timer's context object, so nothing is written if it has
                    // been deleted before the delay is over.
                    if (e.punktVerzoegerungMs > 0)
                        QTimer::singleShot(e.punktVerzoegerungMs, this, [this, antwort] { schreiben(antwort); });
                    else
                        schreiben(antwort);
                }
            } else {
                // Undoes the client's dot doubling: "..x" is stored as ".x". A line with a single
                // leading dot stays unchanged.
                m_nachricht += (z.startsWith("..") ? z.mid(1) : z) + "\r\n";
            }
            return;
        }
        m_peer.zeile(QString::fromUtf8(z));
        if (m_authSchritt == 1) {
            m_user = QByteArray::fromBase64(z);
            m_authSchritt = 2;
            schreiben("334 UGFzc3dvcmQ6");
            return;
        }
        if (m_authSchritt == 2) {
            m_authSchritt = 0;
            // The raw line goes along as well, for the reply that repeats the input.
            pruefen(m_user, QByteArray::fromBase64(z), z);
            return;
        }
        const QByteArray befehl = z.left(4).toUpper();
        if (befehl == "EHLO") {
            // A hyphen after 250 announces further lines and a space marks the last, so the
            // 8BITMIME line has to stay at the end. STARTTLS is no longer offered once the
            // connection is encrypted.
            QList<QByteArray> zeilen{"250-test.local"};
            if (e.starttls && !m_sock->isEncrypted())
                zeilen << "250-STARTTLS";
            if (!e.authArten.isEmpty())
                zeilen << "250-AUTH " + e.authArten.toUtf8();
            zeilen << "250 8BITMIME";
            for (const QByteArray& l : zeilen)
                m_sock->write(l + "\r\n");
            m_sock->flush();
        } else if (befehl == "HELO") {
            schreiben("250 test.local");
        } else if (z.toUpper() == "STARTTLS") {
            // Sent before encryption starts: the client waits for this line in clear text before
            // its handshake.
            schreiben("220 2.0.0 los");
            m_sock->startServerEncryption();
        } else if (z.toUpper() == "AUTH LOGIN") {
            m_authSchritt = 1;
            schreiben("334 VXNlcm5hbWU6");
        } else if (z.toUpper().startsWith("AUTH PLAIN ")) {
            // The decoded text has three parts separated by zero bytes: an identity that may be
            // empty, user and password. "\0anna\0pw" splits into "", "anna" and "pw". value()
            // returns an empty part where one is missing instead of reading past the end.
            const QList<QByteArray> teile = QByteArray::fromBase64(z.mid(11)).split('\0');
            pruefen(teile.value(1), teile.value(2), z.mid(11));
        } else if (befehl == "MAIL") {
            schreiben("250 2.1.0 ok");
        } else if (befehl == "RCPT") {
            schreiben(e.empfaengerAblehnen ? "550 5.1.1 unbekannter Empfaenger" : "250 2.1.5 ok");
        } else if (befehl == "DATA") {
            m_daten = true;
            m_nachricht.clear();
            schreiben("354 weiter");
        } else if (befehl == "QUIT") {
            schreiben("221 tschuess");
            m_sock->disconnectFromHost();
        } else {
            schreiben("502 unbekannt");
        }
    }

    // Ends both login methods. The repeating reply carries the input as sent, in base64, and the
    // decoded password, so either form can turn up in the client's error text.
    void pruefen(const QByteArray& user, const QByteArray& pass, const QByteArray& eingabe)
    {
        const SmtpPeerEinstellungen& e = m_peer.einstellungen();
        if (user == e.benutzer.toUtf8() && pass == e.passwort.toUtf8())
            schreiben("235 2.7.0 angemeldet");
        else if (e.fehlerWiederholtEingabe)
            schreiben("535 5.7.8 abgelehnt: " + eingabe + " " + pass);
        else
            schreiben("535 5.7.8 abgelehnt");
    }

    SmtpPeer& m_peer;
    QSslSocket* m_sock;
    QByteArray m_puffer;
    bool m_daten = false;
    QByteArray m_nachricht;
    int m_authSchritt = 0;
    QByteArray m_user;
};

class SmtpServer : public QTcpServer {
public:
    explicit SmtpServer(SmtpPeer& peer) : m_peer(peer) {}

protected:
    void incomingConnection(qintptr fd) override { new SmtpSitzung(m_peer, fd); }

private:
    SmtpPeer& m_peer;
};

} // namespace

// The certificate is copied before the thread starts, so sessions read it without a lock. The
// constructor then waits until run() has stored the port.
SmtpPeer::SmtpPeer(SmtpPeerEinstellungen e) : m_e(std::move(e)), m_zert(testZertifikat())
{
    start();
    m_bereit.acquire();
}

// quit() ends the event loop and wait() lets the thread finish, so the members that run() and its
// sessions use are not destroyed under them.
SmtpPeer::~SmtpPeer()
{
    quit();
    wait();
}

void SmtpPeer::run()
{
    SmtpServer server(*this);
    server.listen(QHostAddress::Any, 0);
    m_port = server.serverPort();
    m_bereit.release();
    exec();
}

QStringList SmtpPeer::empfangen() const
{
    QMutexLocker l(&m_mutex);
    return m_empfangen;
}

QByteArray SmtpPeer::nachricht() const
{
    QMutexLocker l(&m_mutex);
    return m_nachricht;
}

bool SmtpPeer::verschluesselt() const
{
    QMutexLocker l(&m_mutex);
    return m_verschluesselt;
}

void SmtpPeer::zeile(const QString& z)
{
    QMutexLocker l(&m_mutex);
    m_empfangen << z;
}

// Both records change under one lock, so the last mail always matches the end of the list.
void SmtpPeer::setNachricht(const QByteArray& n)
{
    QMutexLocker l(&m_mutex);
    m_nachricht = n;
    m_nachrichten << n;
}

QList<QByteArray> SmtpPeer::nachrichten() const
{
    QMutexLocker l(&m_mutex);
    return m_nachrichten;
}

void SmtpPeer::setVerschluesselt(bool v)
{
    QMutexLocker l(&m_mutex);
    m_verschluesselt = v;
}
