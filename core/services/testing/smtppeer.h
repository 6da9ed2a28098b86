#pragma once
// A small SMTP server for the tests, on its own thread: greets, answers
// EHLO with its capabilities, does STARTTLS (or TLS from the start) with a
// certificate made for the test, checks AUTH LOGIN / PLAIN, takes mails
// and records every line it received and every mail.
#include <QMutex>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QThread>

struct TestZertifikat {
    QSslCertificate zertifikat;
    QSslKey schluessel;
};
// a self-signed certificate for "localhost" and 127.0.0.1
TestZertifikat testZertifikat();

struct SmtpPeerEinstellungen {
    bool starttls = false;      // offers STARTTLS
    bool sofortTls = false;     // TLS from the start
    QString authArten;          // "LOGIN PLAIN", empty: no AUTH offered
    QString benutzer;
    QString passwort;
    bool empfaengerAblehnen = false;
    // the 535 reply repeats what the client sent (a careless server)
    bool fehlerWiederholtEingabe = false;
    bool stumm = false;         // accepts the connection, says nothing
    // the reply to the final dot: after this delay, this line (empty: "250"),
    // none at all, or the connection closed instead
    int punktVerzoegerungMs = 0;
    QByteArray punktAntwort;
    bool punktOhneAntwort = false;
    bool punktTrennt = false;
};

class SmtpPeer : public QThread {
public:
    explicit SmtpPeer(SmtpPeerEinstellungen e);
    ~SmtpPeer() override;
    quint16 port() const { return m_port; }
    QStringList empfangen() const;
    QByteArray nachricht() const;  // the last mail
    QList<QByteArray> nachrichten() const;
    bool verschluesselt() const;

    // called by the server's session (its own thread)
    void zeile(const QString& z);
    void setNachricht(const QByteArray& n);
    void setVerschluesselt(bool v);
    const SmtpPeerEinstellungen& einstellungen() const { return m_e; }
    const TestZertifikat& zert() const { return m_zert; }

protected:
    void run() override;

private:
    SmtpPeerEinstellungen m_e;
    TestZertifikat m_zert;
    quint16 m_port = 0;
    QSemaphore m_bereit;
    mutable QMutex m_mutex;
    QStringList m_empfangen;
    QByteArray m_nachricht;
    QList<QByteArray> m_nachrichten;
    bool m_verschluesselt = false;
};
