// Windows and modules that the business areas open by their class name
// ("TFBestell", "T_dataLager") exist in the installed program: a name
// that no linked area registers would answer its user with "noch nicht
// verfügbar" although the area is built. The areas' own "noch nicht
// verfügbar" texts are then only guards for a program linked without the
// class.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "core/launcher/formularregister.h"
#include "tests/e2e/installation.h"

namespace {

using Namenswege = mv::e2e::Installation;

// the folders of the source tree that hold no program code
const QSet<QString> kKeinProgramm{QStringLiteral("build"), QStringLiteral("tests"), QStringLiteral("benchmarks"),
                                  QStringLiteral("cmake"), QStringLiteral("docs"),  QStringLiteral("scripts")};

// every folder of the program: each top-level folder of the source tree
// but the build, test, benchmark and tooling ones
QStringList bereiche()
{
    QStringList l;
    const QDir quelle(QStringLiteral(MV_QUELLE));
    for (const QString& d : quelle.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!kKeinProgramm.contains(d) && !d.startsWith(QLatin1String("build")) && !d.startsWith(QLatin1Char('.')))
            l << d;
    return l;
}

// every class name that the program's sources (tests left out) hand to
// a routine that opens, finds or asks for a window or module by its name,
// with the first file that does
// a source text without its comments (string literals kept)
QString ohneKommentare(const QString& text)
{
    QString t;
    t.reserve(text.size());
    bool literal = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (literal) {
            t += c;
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                t += text.at(++i);
            else if (c == QLatin1Char('"'))
                literal = false;
            continue;
        }
        if (c == QLatin1Char('"')) {
            literal = true;
            t += c;
        } else if (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('/')) {
            while (i < text.size() && text.at(i) != QLatin1Char('\n'))
                ++i;
            t += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')) {
            const int ende = text.indexOf(QLatin1String("*/"), i + 2);
            i = ende < 0 ? text.size() : ende + 1;
        } else {
            t += c;
        }
    }
    return t;
}

// every name the regular expression captures (group `gruppe`) in the
// program's sources (tests left out), with the first file that names it
QHash<QString, QString> genannt(const QRegularExpression& literal, int gruppe)
{
    QHash<QString, QString> namen;
    const QDir quelle(QStringLiteral(MV_QUELLE));
    for (const QString& b : bereiche()) {
        QDirIterator it(quelle.filePath(b), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            if (datei.contains(QLatin1String("/tests/")) || datei.contains(QLatin1String("/testing/"))
                || !(datei.endsWith(QLatin1String(".cpp")) || datei.endsWith(QLatin1String(".h"))))
                continue;
            QFile f(datei);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            auto treffer = literal.globalMatch(ohneKommentare(QString::fromUtf8(f.readAll())));
            while (treffer.hasNext()) {
                const QString n = treffer.next().captured(gruppe);
                if (!namen.contains(n))
                    namen.insert(n, quelle.relativeFilePath(datei));
            }
        }
    }
    return namen;
}

QHash<QString, QString> genannteKlassen()
{
    static const QRegularExpression literal(QStringLiteral(
        "\\b(erzeugen|vorhanden|letzteInstanz|instanzen|modulErzeugen|modulVorhanden|modul|formular|fremd"
        "|oeffnen|oeffnenNachName|fensterNachName|formularOeffnen|datensatzOeffnen|rechnungsfenster|ueberLauncher"
        "|_Formular_Oeffnen|_Fenster_Oeffnen|_Satzfenster_Oeffnen|_Bereichsmodul|_Bereichsmodul_Fuer_Befehl"
        "|_Bereichsfenster_Fuer_Befehl|_Bereichsfenster_Zeigen|_Bereich_Nicht_Verfuegbar)"
        "\\(\\s*QStringLiteral\\(\"(T[Ff][A-Za-z0-9_]+|T_data[A-Za-z0-9_]+)\"\\)"));
    return genannt(literal, 2);
}

// every class name ("TF…", "T_data…") that stands as an element of a table
// in the sources ({"rb_Bestellung", …, "TFBestellung"}, a list of module
// names): the tables a window or the program hands on, row by row, to the
// routines above
QHash<QString, QString> klassentexte()
{
    static const QRegularExpression literal(QStringLiteral(
        "[{,]\\s*(?:QStringLiteral\\(\\s*)?\"(TF[A-Z][A-Za-z0-9_]*|T_data[A-Za-z0-9_]+)\"\\s*\\)?\\s*[},]"));
    // (an upper-case text is the class text the older program stored in the
    // rights and settings tables, "TFORM", not a class of this program)
    QHash<QString, QString> namen = genannt(literal, 1);
    for (auto it = namen.begin(); it != namen.end();)
        it = it.key() == it.key().toUpper() ? namen.erase(it) : std::next(it);
    return namen;
}

QStringList nichtRegistriert(const QHash<QString, QString>& namen)
{
    QStringList fehlend;
    for (auto it = namen.cbegin(); it != namen.cend(); ++it) {
        const QString& n = it.key();
        if (Formularregister().vorhanden(n) || Formularregister().modulVorhanden(n))
            continue;
        fehlend << n + QStringLiteral(" (") + it.value() + QLatin1Char(')');
    }
    fehlend.sort();
    return fehlend;
}

TEST_F(Namenswege, EveryClassOpenedByNameIsRegistered)
{
    starten();
    // the walk covers the whole program, not only the order-to-invoice areas
    for (const char* ordner : {"core", "admin", "documents", "shopfloor", "planning", "communication", "interfaces"})
        EXPECT_TRUE(bereiche().contains(QLatin1String(ordner))) << ordner;
    const QHash<QString, QString> namen = genannteKlassen();
    ASSERT_GT(namen.size(), 100);
    const QStringList fehlend = nichtRegistriert(namen);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();
}

// A class name in a table of names (a window's choices, a list of modules)
// reaches the same routines through a variable: every such text names a
// registered class.
TEST_F(Namenswege, EveryClassNamedInATableIsRegistered)
{
    starten();
    const QHash<QString, QString> namen = klassentexte();
    ASSERT_GT(namen.size(), 50);
    const QStringList fehlend = nichtRegistriert(namen);
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();
}

} // namespace
