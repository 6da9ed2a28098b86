#pragma once
// A small POP3 server for the tests, on its own thread: greets, offers STLS
// (or TLS from the start) with the test certificate, checks USER/PASS and
// serves the mailbox it was given: STAT, LIST, UIDL, RETR, DELE (removed at
// QUIT), NOOP, RSET, QUIT. Records every line it received.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

struct Pop3PeerEinstellungen {
    bool stls = true;        // offers STLS
    bool sofortTls = false;  // TLS from the start
    QString benutzer = QStringLiteral("empfang");
    QString passwort = QStringLiteral("geheim");
};

class Pop3Peer : public QThread {
public:
    Pop3Peer(Pop3PeerEinstellungen e, QList<QByteArray> postfach);
    ~Pop3Peer() override;
    quint16 port() const { return m_port; }
    QStringList empfangen() const;
    QList<QByteArray> postfach() const;
    bool verschluesselt() const;

    // called by the server's session (its own thread)
    void zeile(const QString& z);
    void loeschen(const QList<int>& nummern);  // 1-based, at QUIT
    void setVerschluesselt(bool v);
    const Pop3PeerEinstellungen& einstellungen() const { return m_e; }

protected:
    void run() override;

private:
    Pop3PeerEinstellungen m_e;
    quint16 m_port = 0;
    QSemaphore m_bereit;
    mutable QMutex m_mutex;
    QStringList m_empfangen;
    QList<QByteArray> m_postfach;
    bool m_verschluesselt = false;
};
