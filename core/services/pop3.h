#pragma once
// A small POP3 client for the receipt mailbox: TLS from the start on port
// 995, else STLS before the login (refused: no login is sent in the clear);
// TLS 1.2 or later with certificates checked against the system's
// authorities and any extra ones the settings name. USER/PASS login, STAT,
// RETR, DELE, QUIT. The password never appears in the transcript or the
// error text. The calls block (with time-outs).
//
//   mv::mail::Pop3Client c(s);
//   if (c.open()) { for (int n = 1; n <= c.count(); ++n) c.retrieve(n, mail); c.close(); }
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <memory>

namespace mv::mail {

struct Pop3Settings {
    QString host;
    int port = 110;  // 0 or less: 110
    QString user;
    QString password;
    int connectTimeoutMs = 5000;
    int commandTimeoutMs = 30000;
    QList<QSslCertificate> caCertificates;
};

enum class Pop3Failure { None, Connect, Tls, Auth, Protocol, Timeout };

class Pop3Client {
public:
    explicit Pop3Client(Pop3Settings settings);
    ~Pop3Client();

    // connects, secures the connection and logs in; false with errorText()
    bool open();
    // the number of mails in the mailbox (STAT); -1 on failure
    int count();
    // the whole mail number n (from 1) as it was stored, dot-stuffing undone
    bool retrieve(int n, QByteArray& mail);
    // marks mail n for deletion (removed when close() ends the session)
    bool remove(int n);
    // QUIT: the marked mails are removed; the connection closes
    bool close();

    Pop3Failure failure() const { return m_failure; }
    QString errorText() const { return m_error; }
    const QStringList& transcript() const { return m_transcript; }
    bool wasEncrypted() const { return m_encrypted; }

private:
    struct Session;
    bool fail(Pop3Failure f, const QString& text);

    Pop3Settings m_settings;
    std::unique_ptr<Session> m_session;
    Pop3Failure m_failure = Pop3Failure::None;
    QString m_error;
    QStringList m_transcript;
    bool m_encrypted = false;
};

} // namespace mv::mail
