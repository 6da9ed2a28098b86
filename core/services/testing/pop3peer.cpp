/*
 * Plays the server side of a POP3 conversation for a client under test. The peer's thread runs a
 * listener that creates one session object per connection; the session cuts the incoming bytes
 * into lines, answers each command and reports back to the peer. What the test reads meanwhile
 * from its own thread (received lines, mailbox, encryption flag) lies in the peer behind one
 * mutex, while login state and deletion marks belong to the session alone.
 */
#include "core/services/testing/pop3peer.h"

#include <QSslSocket>
#include <QTcpServer>

#include "core/services/testing/smtppeer.h"

namespace {

class Pop3Sitzung : public QObject {
public:
    // The session works on its own copy of the mailbox, so message numbers keep their meaning for
    // the whole connection, whatever is deleted.
    Pop3Sitzung(Pop3Peer& peer, qintptr fd) : m_peer(peer), m_mails(peer.postfach())
    {
        m_sock = new QSslSocket(this);
        m_sock->setSocketDescriptor(fd);
        m_sock->setLocalCertificate(testZertifikat().zertifikat);
        m_sock->setPrivateKey(testZertifikat().schluessel);
        connect(m_sock, &QSslSocket::readyRead, this, [this] { lesen(); });
        connect(m_sock, &QSslSocket::disconnected, this, [this] { deleteLater(); });
        // With TLS from the start the greeting has to wait for the finished handshake; after STLS
        // no second greeting is sent.
        connect(m_sock, &QSslSocket::encrypted, this, [this] {
            m_peer.setVerschluesselt(true);
            if (m_peer.einstellungen().sofortTls)
                schreiben("+OK POP3 bereit");
        });
        if (peer.einstellungen().sofortTls)
            m_sock->startServerEncryption();
        else
            schreiben("+OK POP3 bereit");
    }

private:
    void schreiben(const QByteArray& z)
    {
        m_sock->write(z + "\r\n");
        m_sock->flush();
    }

    // TCP does not keep line boundaries, so bytes are collected and only finished lines are handed
    // on. After "USER a\r\nPA" the line "USER a" is processed and "PA" stays in the buffer until
    // the rest arrives.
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

    // Reads the number after a four-letter command and one space; 0 stands for unusable. With
    // three mails "RETR 3" gives 3, while "RETR 4", "RETR x" and a mail already marked as deleted
    // give 0.
    int nummer(const QByteArray& z) const
    {
        bool ok = false;
        const int n = z.mid(5).trimmed().toInt(&ok);
        return ok && n >= 1 && n <= m_mails.size() && !m_geloescht.contains(n) ? n : 0;
    }

    // The order of the branches matters: CAPA, STLS, USER and PASS come before the login check, so
    // they work without a login, and everything below it except QUIT is refused until PASS has
    // succeeded.
    void zeile(const QByteArray& z)
    {
        const Pop3PeerEinstellungen& e = m_peer.einstellungen();
        m_peer.zeile(QString::fromUtf8(z));
        const QByteArray befehl = z.left(4).toUpper();
        if (befehl == "CAPA") {
            schreiben("+OK");
            if (e.stls && !m_sock->isEncrypted())
                schreiben("STLS");
            schreiben("USER");
            schreiben("UIDL");
            schreiben(".");
        } else if (befehl == "STLS" && !e.stls) {
            schreiben("-ERR nicht angeboten");
        } else if (befehl == "STLS") {
            // The consent goes out in clear text before encryption starts, because the client
            // begins its handshake only after reading it.
            schreiben("+OK los");
            m_sock->startServerEncryption();
        } else if (befehl == "USER") {
            m_user = z.mid(5);
            schreiben("+OK");
        } else if (befehl == "PASS") {
            m_angemeldet = m_user == e.benutzer.toUtf8() && z.mid(5) == e.passwort.toUtf8();
            schreiben(m_angemeldet ? "+OK angemeldet" : "-ERR Anmeldung abgelehnt");
        } else if (!m_angemeldet && befehl != "QUIT") {
            schreiben("-ERR erst anmelden");
        } else if (befehl == "STAT") {
            // Marked mails count neither in number nor in size: sizes 10, 20 and 30 with mail 2
            // marked give "+OK 2 40".
            int anzahl = 0;
            qint64 groesse = 0;
            for (int i = 0; i < m_mails.size(); ++i) {
                if (!m_geloescht.contains(i + 1)) {
                    ++anzahl;
                    groesse += m_mails[i].size();
                }
            }
            schreiben("+OK " + QByteArray::number(anzahl) + " " + QByteArray::number(groesse));
        } else if (befehl == "RETR") {
            const int n = nummer(z);
            if (!n) {
                schreiben("-ERR keine solche Nachricht");
                return;
            }
            QByteArray d = m_mails[n - 1];
            // Going down to bare \n first keeps an existing \r\n from becoming \r\r\n.
            d.replace("\r\n", "\n").replace("\n", "\r\n");
            if (d.startsWith('.'))
                d.prepend('.');
            // A line that begins with a dot gets a second one, since a lone dot ends the reply;
            // the first line has no \r\n before it and is handled separately above. ".x" is sent
            // as "..x".
            d.replace("\r\n.", "\r\n..");
            if (!d.endsWith("\r\n"))
                d += "\r\n";
            m_sock->write("+OK\r\n" + d + ".\r\n");
            m_sock->flush();
        } else if (befehl == "DELE") {
            const int n = nummer(z);
            if (n)
                m_geloescht << n;
            schreiben(n ? "+OK" : "-ERR keine solche Nachricht");
        } else if (befehl == "RSET") {
            m_geloescht.clear();
            schreiben("+OK");
        } else if (befehl == "NOOP") {
            schreiben("+OK");
        } else if (befehl == "QUIT") {
            // Marks take effect only here. A connection that ends without QUIT leaves the peer's
            // mailbox as it was.
            if (m_angemeldet)
                m_peer.loeschen(m_geloescht);
            schreiben("+OK tschuess");
            m_sock->disconnectFromHost();
        } else {
            schreiben("-ERR unbekannt");
        }
    }

    Pop3Peer& m_peer;
    QList<QByteArray> m_mails;
    QSslSocket* m_sock;
    QByteArray m_puffer;
    QByteArray m_user;
    bool m_angemeldet = false;
    QList<int> m_geloescht;
};

class Pop3Server : public QTcpServer {
public:
    explicit Pop3Server(Pop3Peer& peer) : m_peer(peer) {}

protected:
    // The session has no parent; it deletes itself when its socket reports the disconnect.
    void incomingConnection(qintptr fd) override { new Pop3Sitzung(m_peer, fd); }

private:
    Pop3Peer& m_peer;
};

} // namespace

// Returns only after run() has stored the port, so port() is valid as soon as the object exists.
Pop3Peer::Pop3Peer(Pop3PeerEinstellungen e, QList<QByteArray> postfach) : m_e(std::move(e)), m_postfach(std::move(postfach))
{
    testZertifikat();
    start();
    m_bereit.acquire();
}

Pop3Peer::~Pop3Peer()
{
    quit();
    wait();
}

// The listener is created here and not in the constructor so that it and its sockets belong to
// this thread's event loop. Port 0 lets the system pick a free one.
void Pop3Peer::run()
{
    Pop3Server server(*this);
    server.listen(QHostAddress::LocalHost, 0);
    m_port = server.serverPort();
    m_bereit.release();
    exec();
}

QStringList Pop3Peer::empfangen() const
{
    QMutexLocker l(&m_mutex);
    return m_empfangen;
}

QList<QByteArray> Pop3Peer::postfach() const
{
    QMutexLocker l(&m_mutex);
    return m_postfach;
}

bool Pop3Peer::verschluesselt() const
{
    QMutexLocker l(&m_mutex);
    return m_verschluesselt;
}

void Pop3Peer::zeile(const QString& z)
{
    QMutexLocker l(&m_mutex);
    m_empfangen << z;
}

// Builds a new list instead of removing in place, because each removal would shift the numbers
// that follow.
void Pop3Peer::loeschen(const QList<int>& nummern)
{
    QMutexLocker l(&m_mutex);
    QList<QByteArray> rest;
    for (int i = 0; i < m_postfach.size(); ++i) {
        if (!nummern.contains(i + 1))
            rest << m_postfach[i];
    }
    m_postfach = rest;
}

void Pop3Peer::setVerschluesselt(bool v)
{
    QMutexLocker l(&m_mutex);
    m_verschluesselt = v;
}
