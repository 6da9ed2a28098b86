// Calls go to the desktop as "tel:" addresses; callers arrive as lines on
// the local socket, also in pieces and several in one write.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/telephony/telephony.h"
#include "platform/win/shell.h"

namespace {

// Installs itself as the shell launcher for its own lifetime, so no real program is started. It
// must live as long as the test places calls.
class TRecordingShell : public mv::win::ShellLauncher {
public:
    TRecordingShell() { mv::win::setShellLauncher(this); }
    ~TRecordingShell() override { mv::win::setShellLauncher(nullptr); }
    bool openUrl(const QUrl& url) override
    {
        urls << url.toString();
        return answer;
    }
    bool startDetached(const QString&, const QStringList&, const QString&, qint64*) override { return false; }
    QStringList urls;
    // Set to false, it plays a desktop that has no handler for the address.
    bool answer = true;
};

} // namespace

TEST(Telephony, CallsAreHandedToTheDesktopAsTelAddresses)
{
    TRecordingShell shell;
    // `url` is null in the rows that must fail; there the test expects an error text and no
    // address handed over.
    const struct {
        const char* number;
        bool ok;
        const char* url;
    } cases[] = {{"004971112345", true, "tel:004971112345"},
                 {"+49 (711) 123-45", true, "tel:+4971112345"},
                 {"Zentrale", false, nullptr},
                 {"", false, nullptr}};
    for (const auto& c : cases) {
        shell.urls.clear();
        QString error;
        EXPECT_EQ(mv::tel::placeCall(QLatin1String(c.number), &error), c.ok) << c.number;
        if (c.ok)
            EXPECT_EQ(shell.urls, QStringList{QLatin1String(c.url)});
        else
            EXPECT_TRUE(shell.urls.isEmpty() && !error.isEmpty()) << c.number;
    }
    // The number is valid here, so the failure can only come from the launcher, and the exact
    // message tells it from a refused number.
    shell.answer = false;
    QString error;
    EXPECT_FALSE(mv::tel::placeCall(QStringLiteral("0711"), &error));
    EXPECT_EQ(error, QStringLiteral("Für Telefonnummern ist kein Programm eingerichtet."));
}

TEST(Telephony, CallerLinesArriveOneByOne)
{
    mv::tel::CallerLineServer server;
    const QString name = QStringLiteral("mv-telephony-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(server.listen(name));
    QStringList callers;
    QObject::connect(&server, &mv::tel::CallerLineServer::callerReported, [&](const QString& n) { callers << n; });
    QLocalSocket s;
    s.connectToServer(name);
    ASSERT_TRUE(s.waitForConnected(30000));
    // One full line and the start of a second. The rest is sent after the first caller has
    // arrived, so "+49 30" and "1" must be put together from separate writes.
    s.write("0711 12345\r\n+49 30");
    s.flush();
    QElapsedTimer t;
    t.start();
    // Server and client share this thread, so events have to be processed by hand while waiting.
    // The timer runs on, and both loops share its 30 seconds.
    while (callers.size() < 1 && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    s.write("1\n\n");
    s.flush();
    // Hanging up right after the write checks that the last lines are still delivered.
    s.disconnectFromServer();
    while (callers.size() < 3 && t.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The blank line is reported as an empty number and not left out.
    EXPECT_EQ(callers, (QStringList{QStringLiteral("0711 12345"), QStringLiteral("+49 301"), QString()}));
    // a second server under the same name is refused while the first listens
    mv::tel::CallerLineServer second;
    EXPECT_FALSE(second.listen(name));
}
