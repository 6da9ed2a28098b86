// Every form class and module that the program's sources name reaches the
// form register of the installed program: a class a source hands to the
// register, the launcher, a by-name call of another area or a menu entry,
// in whatever way it spells the name (a literal in the call, a variable set
// from a literal, a row of a table, "modul:" of a menu entry), is
// registered. A name that is not is a fault of the program, found here
// before a user meets its report ("Das Fenster „…“ ist in diesem Programm
// nicht enthalten.").
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "core/launcher/formularregister.h"
#include "core/main/haupt.h"
#include "tests/e2e/installation.h"

namespace {

using Registerwege = mv::e2e::Installation;

// the top folders of the checkout that hold no program code
const QStringList kKeinProgramm{QStringLiteral("build"), QStringLiteral("tests"), QStringLiteral("benchmarks"),
                                QStringLiteral("cmake"), QStringLiteral("docs"),  QStringLiteral("scripts")};

// the source without its comments; string and character literals stay as
// they are
QString ohneKommentare(const QString& text)
{
    static const QRegularExpression kommentarOderLiteral(
        QStringLiteral(R"re(("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')|//[^\n]*|/\*.*?\*/)re"),
        QRegularExpression::DotMatchesEverythingOption);
    QString t;
    qsizetype bis = 0;
    auto it = kommentarOderLiteral.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        t += text.mid(bis, m.capturedStart() - bis);
        t += m.captured(1).isNull() ? QString(QLatin1Char(' ')) : m.captured(1);
        bis = m.capturedEnd();
    }
    return t + text.mid(bis);
}

struct Nennung {
    QString name, datei;
};

// A literal that names its own class or compares a class name: the
// statement up to the literal (from the last ";" or "}") sets the name of
// the object being made, declares the class's name or a list's own name,
// names the window a problem report comes from, or the literal is compared
// with a class name.
bool nenntSichSelbst(const QString& anweisung)
{
    static const QRegularExpression selbst(QStringLiteral(
        R"re(\b(setClassName|setObjectName|Q_CLASSINFO|className\s*\(\s*\)|Liste_Einrichten|Satz_Eigener_Kopf|Beleg_Einrichten|SetHistorieDaten|startsWith|melden|_Fehlermeldung))re"));
    static const QRegularExpression vergleich(
        QStringLiteral(R"re((==|!=)\s*(QLatin1String|QStringLiteral|QString)?\s*\(?\s*$)re"));
    return selbst.match(anweisung).hasMatch() || vergleich.match(anweisung).hasMatch();
}

// every literal of the program's sources (tests left out) that is a form
// class or module name ("TFAuftrag", "TfKostZeit4Tarv", "T_dataAufg",
// "TDM_DMS", "modul:TDM_TAPI") and does not name its own class, and every
// literal of any spelling handed directly to a routine that reaches the
// register by name
QList<Nennung> genannt()
{
    static const QRegularExpression klassenLiteral(
        QStringLiteral(R"re("(?:modul:)?(T[Ff][A-Za-z0-9_]*|T_data[A-Za-z0-9_]+|TDM_[A-Za-z0-9_]+|Tdm_[A-Za-z0-9_]+)")re"));
    static const QRegularExpression registeraufruf(QStringLiteral(
        R"re(\b(?:erzeugen|vorhanden|letzteInstanz|instanzen|modul|modulErzeugen|modulVorhanden|_Formular_Oeffnen|_Formular_Erzeugen|_Formular_Auswaehlen|_Satzfenster_Oeffnen|_Bereichsmodul|_Bereichsmodul_Fuer_Befehl|_Bereichsfenster_Fuer_Befehl|_Bereichsfenster_Zeigen|_Bereichsliste_Nummer_Waehlen|_Liste_Modal|_Komponenten_Namen|modulAufrufen)\(\s*(?:QStringLiteral|QLatin1String|QString::fromLatin1)?\(?\s*"(T[A-Za-z][A-Za-z0-9_]+)")re"));
    QList<Nennung> l;
    const QDir quelle(QStringLiteral(MV_QUELLE));
    for (const QString& ordner : quelle.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kKeinProgramm.contains(ordner) || ordner.startsWith(QLatin1String("build")) || ordner.startsWith(QLatin1Char('.')))
            continue;
        QDirIterator it(quelle.filePath(ordner), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            if (datei.contains(QLatin1String("/tests/")) || datei.contains(QLatin1String("/testing/"))
                || !(datei.endsWith(QLatin1String(".cpp")) || datei.endsWith(QLatin1String(".h"))))
                continue;
            QFile f(datei);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = ohneKommentare(QString::fromUtf8(f.readAll()));
            const QString relativ = quelle.relativeFilePath(datei);
            auto treffer = klassenLiteral.globalMatch(text);
            while (treffer.hasNext()) {
                const QRegularExpressionMatch m = treffer.next();
                const QString name = m.captured(1);
                // an upper-case text is a class text of the rights and settings tables ("TFORM")
                if (name == name.toUpper())
                    continue;
                const qsizetype anfang =
                    std::max(text.lastIndexOf(QLatin1Char(';'), m.capturedStart()), text.lastIndexOf(QLatin1Char('}'), m.capturedStart()))
                    + 1;
                if (nenntSichSelbst(text.mid(anfang, m.capturedStart() - anfang)))
                    continue;
                l.append({name, relativ});
            }
            auto aufrufe = registeraufruf.globalMatch(text);
            while (aufrufe.hasNext())
                l.append({aufrufe.next().captured(1), relativ});
        }
    }
    return l;
}

bool registriert(const QString& name)
{
    return Formularregister().vorhanden(name) || Formularregister().modulVorhanden(name);
}

TEST_F(Registerwege, EveryClassOrModuleTheSourcesNameIsRegistered)
{
    starten();
    const QList<Nennung> namen = genannt();
    // the scan reaches the whole program: the register's own classes are among the names
    ASSERT_GT(namen.size(), 500);
    QStringList fehlend;
    for (const Nennung& n : namen) {
        const QString zeile = n.name + QStringLiteral(" (") + n.datei + QLatin1Char(')');
        if (!registriert(n.name) && !fehlend.contains(zeile))
            fehlend << zeile;
    }
    fehlend.sort();
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();
}

// Each entry of the main menu names what its command opens: the class or
// module is registered in the running program, and an entry that names
// nothing has a command or is one the menu shows without.
TEST_F(Registerwege, EveryMenuEntryOpensARegisteredClassOrModule)
{
    starten();
    QStringList fehlend;
    int mitKlasse = 0;
    for (QAction* a : haupt()->findChildren<QAction*>()) {
        QString b = a->property("mv_bedingung").toString();
        if (b.isEmpty())
            continue;
        ++mitKlasse;
        if (b.startsWith(QLatin1String("modul:")))
            b = b.mid(6);
        if (!registriert(b))
            fehlend << a->objectName() + QStringLiteral(": ") + b;
    }
    EXPECT_GT(mitKlasse, 100);
    fehlend.sort();
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();
}

} // namespace
