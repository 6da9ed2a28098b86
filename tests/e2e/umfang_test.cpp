// What ./scripts/run.sh builds is what the installation names: every program
// the README, Haupt.ini or run.sh names, every program the main program
// starts and every module the programs load from their folder is made by the
// targets run.sh builds. Read from the build tree's own build rules (`ninja
// -t commands`): nothing is built.
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace umfang {

const QString kQuelle = QStringLiteral(MV_QUELLE);
const QString kBaum = QStringLiteral(MV_BAUM);
const QString kNinja = QStringLiteral(MV_NINJA);

QString lesen(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList treffer(const QString& text, const QString& muster, int gruppe = 1)
{
    QStringList out;
    auto it = QRegularExpression(muster, QRegularExpression::MultilineOption).globalMatch(text);
    while (it.hasNext())
        out << it.next().captured(gruppe);
    return out;
}

// the targets of run.sh's build line
QStringList ziele()
{
    QStringList out;
    for (const QString& zeile : treffer(lesen(kQuelle + QStringLiteral("/scripts/run.sh")), QStringLiteral("^build (.+)$")))
        out << zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return out;
}

// the files (below the build tree) that building the targets makes
QSet<QString> gebaut(const QStringList& ziele)
{
    QProcess ninja;
    ninja.start(kNinja, QStringList{QStringLiteral("-C"), kBaum, QStringLiteral("-t"), QStringLiteral("commands")} + ziele);
    if (!ninja.waitForFinished(120000) || ninja.exitCode() != 0) {
        ADD_FAILURE() << "ninja -t commands: " << ninja.readAllStandardError().toStdString();
        return {};
    }
    const QStringList l = treffer(QString::fromUtf8(ninja.readAllStandardOutput()), QStringLiteral(" -o (\\S+)"));
    return QSet<QString>(l.begin(), l.end());
}

// string literals of the program's own sources (no tests), comment lines
// left out; the build tree, tests, benchmarks and git's folder are not
// walked at all
void quelltextLiteraleIn(const QString& ordner, const QRegularExpression& re, QStringList& out)
{
    static const QStringList ausgenommen = {QStringLiteral("build"), QStringLiteral("tests"), QStringLiteral("benchmarks"),
                                            QStringLiteral(".git")};
    const QDir d(ordner);
    for (const QFileInfo& f : d.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isSymLink())
            continue;
        if (f.isDir()) {
            if (!ausgenommen.contains(f.fileName()) && !f.fileName().startsWith(QLatin1String("build")))
                quelltextLiteraleIn(f.filePath(), re, out);
            continue;
        }
        if (!f.fileName().endsWith(QLatin1String(".cpp")))
            continue;
        for (const QString& zeile : lesen(f.filePath()).split(QLatin1Char('\n'))) {
            if (zeile.trimmed().startsWith(QLatin1String("//")))
                continue;
            for (auto it = re.globalMatch(zeile); it.hasNext();)
                out << it.next().captured(1);
        }
    }
}

QStringList quelltextLiterale(const QString& muster)
{
    QStringList out;
    quelltextLiteraleIn(kQuelle, QRegularExpression(muster), out);
    return out;
}

struct Quelle {
    const char* was;
    QStringList namen;
};


TEST(Installationsumfang, RunShBautAllesWasDieInstallationNennt)
{
    if (!QFileInfo::exists(kBaum + QStringLiteral("/build.ninja")))
        GTEST_SKIP() << "the build tree is not a Ninja tree";
    const QStringList z = ziele();
    ASSERT_FALSE(z.isEmpty()) << "run.sh has no build line";
    const QSet<QString> dateien = gebaut(z);
    ASSERT_FALSE(dateien.isEmpty());

    const QString runSh = lesen(kQuelle + QStringLiteral("/scripts/run.sh"));
    const QList<Quelle> quellen = {
        // the programs the README tells to run
        {"README", treffer(lesen(kQuelle + QStringLiteral("/README.md")), QStringLiteral("`(moltrevo(-[a-z]+)?|launcher)[ `]"))},
        // what run.sh starts, and what it writes into Haupt.ini's @PROGRAMM@
        {"run.sh", treffer(runSh, QStringLiteral("\"\\$BIN/([A-Za-z0-9_.-]+)\""))
                       << treffer(runSh, QStringLiteral("@PROGRAMM@\\|\\$BIN/([A-Za-z0-9_.-]+)\\|"))},
        // the programs the main program starts and the modules it loads
        {"Programme im Quelltext", quelltextLiterale(QStringLiteral("\"(moltrevo-[a-z]+)\""))},
        {"Module im Quelltext", quelltextLiterale(QStringLiteral("\"(lib[A-Za-z0-9_]+\\.so)\""))},
    };
    EXPECT_TRUE(lesen(kQuelle + QStringLiteral("/apps/moltrevo/Haupt.ini.in")).contains(QStringLiteral("=@PROGRAMM@")));
    for (const Quelle& q : quellen) {
        EXPECT_FALSE(q.namen.isEmpty()) << q.was << ": keine Namen gefunden";
        for (const QString& name : q.namen)
            EXPECT_TRUE(dateien.contains(QStringLiteral("bin/") + name))
                << q.was << " nennt " << name.toStdString() << ", das run.sh (" << z.join(QLatin1Char(' ')).toStdString()
                << ") nicht baut";
    }
}

} // namespace umfang
