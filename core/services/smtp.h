#pragma once
// A small SMTP client for the mails the program sends itself (the problem
// report to the support mailbox): one connection per mail, EHLO, STARTTLS
// when the server offers it (or TLS from the start on port 465), AUTH LOGIN
// or PLAIN, one sender, recipients (To, Cc, Bcc as address lists), a text
// body and attachments as MIME, with reply address, read-receipt request
// (Disposition-Notification-To) and priority when asked.
//
// Safe by default: TLS 1.2 or later, certificates are checked against the system's
// authorities (and any extra ones the settings name); user name and
// password are only ever sent over an encrypted connection; they never
// appear in the error text or the transcript.
//
//   mv::mail::SmtpSettings s;
//   s.host = "mail.firma.de"; s.port = 587; s.authenticate = true;
//   s.user = "support"; s.password = klartext;
//   mv::mail::SmtpClient c(s);
//   if (!c.send(mail)) zeige(c.errorText());
//
// The calls block (with time-outs); they let no events of the program run.
#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <functional>

namespace mv::mail {

enum class SmtpSecurity {
    Auto,      // TLS from the start on port 465, else STARTTLS when offered
    None,      // never encrypt (no authentication possible)
    StartTls,  // STARTTLS required
    Tls        // TLS from the start
};

struct SmtpSettings {
    QString host;
    int port = 25;  // 0 or less: 25
    SmtpSecurity security = SmtpSecurity::Auto;
    bool authenticate = false;
    QString user;
    QString password;
    int connectTimeoutMs = 1000;
    // waits for the server's replies: RFC 5321 (4.5.3.2) asks a client to
    // wait at least 5 minutes for the greeting, MAIL and RCPT (2 for DATA,
    // 3 for each block of the message) and 10 minutes for the reply to the
    // final dot, which a server may give only after its checks of the mail
    int commandTimeoutMs = 5 * 60 * 1000;
    int dataEndTimeoutMs = 10 * 60 * 1000;
    // further authorities accepted for the server's certificate
    QList<QSslCertificate> caCertificates;
    // the name given in EHLO (default: this computer's name)
    QString heloName;
};

struct MailMessage {
    QString from;
    // address lists: addresses separated by "," or ";"
    QString to;
    QString cc;
    QString bcc;  // receives the mail, named in no header
    QString subject;
    QString body;
    // files sent as attachments (each must exist)
    QStringList attachments;
    // attachments the caller has read itself (file name, contents), after those
    QList<QPair<QString, QByteArray>> attachmentData;
    QString replyTo;                    // empty: none
    QString dispositionNotificationTo;  // read receipt to this address; empty: none asked
    int priority = 3;                   // X-Priority: 1 highest, 3 normal, 5 lowest
};

// the addresses of a list ("a@x, b@y; c@z"), trimmed, empty entries left out
QStringList addressList(const QString& list);

enum class SmtpFailure { None, Connect, Tls, Auth, Rejected, Protocol, Timeout, Attachment };

class SmtpClient {
public:
    explicit SmtpClient(SmtpSettings settings);
    ~SmtpClient();

    // sends the message; false with failure() and errorText() set
    bool send(const MailMessage& message);

    // called once the server has accepted sender and recipients, right
    // before DATA: the caller records that the mail is being handed over
    // (its own committed state); false stops before DATA
    std::function<bool()> beforeData;

    // the message's end (the final dot) went out, and no reply to it came:
    // whether the server took the mail is unknown
    bool deliveryUnknown() const { return m_dotSent && m_replyCode == 0; }
    // the server refused for good (a 5xx reply); sending again as it is
    // fails again
    bool permanentlyRejected() const { return m_failure == SmtpFailure::Rejected && m_replyCode >= 500; }

    SmtpFailure failure() const { return m_failure; }
    // German text of the failure, with the server's reply where there was one
    QString errorText() const { return m_error; }
    // every line sent (authentication data as "***") and received
    const QStringList& transcript() const { return m_transcript; }
    // the connection was encrypted when the mail was handed over
    bool wasEncrypted() const { return m_encrypted; }

private:
    struct Session;
    bool fail(SmtpFailure f, const QString& text);

    SmtpSettings m_settings;
    SmtpFailure m_failure = SmtpFailure::None;
    QString m_error;
    QStringList m_transcript;
    bool m_encrypted = false;
    bool m_dotSent = false;
    int m_replyCode = 0;  // of the refusing reply, or of the final dot's
};

// The message as sent after DATA (CR LF lines, before dot-stuffing): headers
// (From, To, Cc, Reply-To, Disposition-Notification-To, Subject encoded as
// RFC 2047 when not ASCII, Date, Message-ID, MIME-Version, X-Priority), a UTF-8 text part and base64 attachments.
// False when an attachment cannot be read (its name in `fehler`).
bool buildMimeMessage(const MailMessage& message, const QDateTime& date, const QString& domain, QByteArray& out,
                      QString* fehler = nullptr);

} // namespace mv::mail
