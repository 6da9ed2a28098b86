/*
 * Places calls by handing a "tel:" address to the shell launcher, and receives caller numbers as
 * text lines on a local socket. The two halves share no state. After listen(), new connections,
 * arriving data and disconnects lead through signals to readLines(), which emits callerReported
 * for the lines it accepts, so a running event loop is needed.
 */
#include "platform/telephony/telephony.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

#include "platform/win/shell.h"

namespace mv::tel {

QString desktopLineName()
{
    return QStringLiteral("Softphone (tel:)");
}

QStringList lineNames()
{
    return {desktopLineName()};
}

// Drops blanks, brackets and dashes: "+49 (711) 123-45" becomes tel:+4971112345. A number left
// with just "+", "*" or "#" is refused. `error` may be null and is not touched on success.
bool placeCall(const QString& number, QString* error)
{
    QString n;
    for (const QChar c : number)
        if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('*') || c == QLatin1Char('#'))
            n += c;
    bool digit = false;
    for (const QChar c : n)
        digit = digit || c.isDigit();
    if (!digit) {
        if (error)
            *error = QStringLiteral("Die Rufnummer enthält keine Ziffer.");
        return false;
    }
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(n);
    if (!mv::win::shellLauncher().openUrl(url)) {
        if (error)
            *error = QStringLiteral("Für Telefonnummern ist kein Programm eingerichtet.");
        return false;
    }
    return true;
}

CallerLineServer::CallerLineServer(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    // only processes of the same user may report callers
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &CallerLineServer::takeConnection);
}

CallerLineServer::~CallerLineServer()
{
    close();
}

bool CallerLineServer::listen(const QString& name, QString* error)
{
    close();
    // another run that listens under the name keeps it
    {
        // The probe must come before removeServer(), which would take the name away from a server
        // still running. It blocks for up to 200 ms.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            if (error)
                *error = QStringLiteral("Der Name ist bereits belegt: ") + name;
            return false;
        }
    }
    // a socket file left by a run that ended without closing it
    QLocalServer::removeServer(name);
    if (m_server->listen(name))
        return true;
    if (error)
        *error = m_server->errorString();
    return false;
}

void CallerLineServer::close()
{
    if (m_server->isListening())
        m_server->close();
}

bool CallerLineServer::isListening() const
{
    return m_server->isListening();
}

QString CallerLineServer::fullName() const
{
    return m_server->fullServerName();
}

void CallerLineServer::takeConnection()
{
    while (QLocalSocket* s = m_server->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] { readLines(s); });
        connect(s, &QLocalSocket::disconnected, s, [this, s] {
            // Complete lines may still be buffered when the sender hangs up, so they are read
            // before the socket goes.
            readLines(s);
            s->deleteLater();
        });
        // Data that came before readyRead was connected might raise no further signal.
        readLines(s);
    }
}

void CallerLineServer::readLines(QLocalSocket* socket)
{
    // a line longer than any phone number is not one: dropped unread
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(256);
        if (!line.endsWith('\n'))
            continue;
        // Trimming also removes the CR of a CR LF line end. An unfinished line stays in the socket
        // until its rest arrives.
        emit callerReported(QString::fromUtf8(line).trimmed());
    }
    if (socket->bytesAvailable() > 256)
        socket->readAll();
}

} // namespace mv::tel
