#pragma once
// Runs one test of this test program in a second process: the child test
// finds its task in the environment and skips itself when run alone.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>
#include <ostream>

// readable QString values in test failures
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace mv::win::testing {

inline std::unique_ptr<QProcess> startChildTest(const QString& testName,
                                                const QList<QPair<QString, QString>>& environment)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    return p;
}

// Waits for the child's line "<tag>:<text>" on its standard output and
// returns the text (the test framework's own lines are passed over).
inline QString readChildLine(QProcess& p, const QString& tag, int timeoutMs = 20000)
{
    const QString prefix = tag + QLatin1Char(':');
    for (;;) {
        while (!p.canReadLine()) {
            if (!p.waitForReadyRead(timeoutMs))
                return QString();
        }
        const QString line = QString::fromLatin1(p.readLine()).trimmed();
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
}

} // namespace mv::win::testing
