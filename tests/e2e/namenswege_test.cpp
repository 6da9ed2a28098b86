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

// the folders of the order-to-invoice areas
const QStringList kBereiche{QStringLiteral("articles"),    QStringLiteral("partners"),   QStringLiteral("orders"),
                            QStringLiteral("quotations"),  QStringLiteral("stock"),      QStringLiteral("disposition"),
                            QStringLiteral("purchasing"),  QStringLiteral("shipping"),   QStringLiteral("invoicing")};

// every class name that the areas' program sources (tests left out) hand to
// a routine that opens, finds or asks for a window or module by its name,
// with the first file that does
QHash<QString, QString> genannteKlassen()
{
    static const QRegularExpression literal(QStringLiteral(
        "\\b(erzeugen|vorhanden|letzteInstanz|instanzen|modulErzeugen|modulVorhanden|modul|formular|fremd"
        "|oeffnen|oeffnenNachName|fensterNachName|formularOeffnen|datensatzOeffnen|rechnungsfenster|ueberLauncher"
        "|_Formular_Oeffnen|_Fenster_Oeffnen|_Satzfenster_Oeffnen|_Bereichsmodul|_Bereichsmodul_Fuer_Befehl"
        "|_Bereichsfenster_Fuer_Befehl|_Bereichsfenster_Zeigen|_Bereich_Nicht_Verfuegbar)"
        "\\(\\s*QStringLiteral\\(\"(T[Ff][A-Za-z0-9_]+|T_data[A-Za-z0-9_]+)\"\\)"));
    QHash<QString, QString> namen;
    const QDir quelle(QStringLiteral(MV_QUELLE));
    for (const QString& b : kBereiche) {
        QDirIterator it(quelle.filePath(b), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            if (datei.contains(QLatin1String("/tests/"))
                || !(datei.endsWith(QLatin1String(".cpp")) || datei.endsWith(QLatin1String(".h"))))
                continue;
            QFile f(datei);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            auto treffer = literal.globalMatch(text);
            while (treffer.hasNext()) {
                const QString n = treffer.next().captured(2);
                if (!namen.contains(n))
                    namen.insert(n, quelle.relativeFilePath(datei));
            }
        }
    }
    return namen;
}

TEST_F(Namenswege, EveryClassOpenedByNameIsRegistered)
{
    starten();
    const QHash<QString, QString> namen = genannteKlassen();
    ASSERT_GT(namen.size(), 100);
    QStringList fehlend;
    for (auto it = namen.cbegin(); it != namen.cend(); ++it) {
        const QString& n = it.key();
        if (Formularregister().vorhanden(n) || Formularregister().modulVorhanden(n))
            continue;
        fehlend << n + QStringLiteral(" (") + it.value() + QLatin1Char(')');
    }
    fehlend.sort();
    EXPECT_TRUE(fehlend.isEmpty()) << fehlend.join(QLatin1Char('\n')).toStdString();
}

} // namespace
