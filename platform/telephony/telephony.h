#pragma once
// Telephony on the Linux desktop, in place of TAPI line devices:
// - a call is placed by handing the address "tel:<number>" to the
//   desktop's handler (the softphone the desktop names for "tel:"), through
//   the shell launcher of platform/win (tests record it there);
// - the callers of incoming calls come from the site's bridge to its phone
//   system as text lines on a local socket, one caller number per line
//   (CR LF or LF); the socket is open to the user's own processes only.
// Line states (connected, ended) are not known here.
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace mv::tel {

// the name of the one line device: the desktop's handler of "tel:" addresses
QString desktopLineName();
// the line devices a call can be placed on
QStringList lineNames();

// Hands "tel:" and the number (only digits, "+", "*" and "#" kept) to the
// desktop's handler. False, with the reason, when the number holds no digit
// or the desktop has no handler.
bool placeCall(const QString& number, QString* error = nullptr);

// Listens on a local socket for caller lines.
class CallerLineServer : public QObject {
    Q_OBJECT
public:
    explicit CallerLineServer(QObject* parent = nullptr);
    ~CallerLineServer() override;
    // starts listening under the name (a stale socket of an ended run is
    // removed first); false with the reason when it cannot
    bool listen(const QString& name, QString* error = nullptr);
    void close();
    bool isListening() const;
    QString fullName() const;

signals:
    // one caller number as the line carried it (trimmed; may be empty)
    void callerReported(const QString& number);

private:
    void takeConnection();
    void readLines(QLocalSocket* socket);
    QLocalServer* m_server;
};

} // namespace mv::tel
