#include "core/services/mailpasswoerter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unistd.h>

#include "core/util/pfadpruefung.h"
#include "platform/win/keychain/keychain.h"

namespace mailpasswoerter {

namespace {

const char* const kDienst = "Moltrevo E-Mail";

struct Zustand {
    std::mutex lock;
    std::optional<QHash<int, QString>> dienst;  // set: the service's store, nothing else
    QString datenbank;
    QString ersatz;
};

Zustand& zustand()
{
    static Zustand z;
    return z;
}

bool setzen(QString* Grund, const QString& Text)
{
    if (Grund)
        *Grund = Text;
    return false;
}

QHash<int, QString> zeilen(const QByteArray& Inhalt)
{
    QHash<int, QString> p;
    for (const QString& z : QString::fromUtf8(Inhalt).split(QLatin1Char('\n'))) {
        const QString zeile = z.endsWith(QLatin1Char('\r')) ? z.chopped(1) : z;
        if (zeile.trimmed().startsWith(QLatin1Char('#')))
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        if (gleich <= 0)
            continue;
        bool ok = false;
        const int nr = zeile.left(gleich).trimmed().toInt(&ok);
        if (ok && nr > 0)
            p.insert(nr, zeile.mid(gleich + 1));
    }
    return p;
}

QString schluessel(int Konto, const QString& Datenbank)
{
    return QString::number(Konto) + QLatin1Char('@') + Datenbank.trimmed();
}

QString standardErsatzdatei()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/moltrevo/email-passwoerter");
}

} // namespace

bool dateiLesen(const QString& Datei, QHash<int, QString>& Passwoerter, QString* Grund)
{
    Passwoerter.clear();
    QByteArray inhalt;
    if (!pfadpruefung::passwortDateiInhalt(Datei, inhalt, Grund))
        return false;
    Passwoerter = zeilen(inhalt);
    return true;
}

bool dateiSetzen(const QString& Datei, int Konto, const QString& Passwort, QString* Grund)
{
    if (Konto <= 0)
        return setzen(Grund, QStringLiteral("Das E-Mail-Konto hat keine Nummer."));
    if (Passwort.contains(QLatin1Char('\n')) || Passwort.contains(QLatin1Char('\r')))
        return setzen(Grund, QStringLiteral("Das Passwort darf keinen Zeilenumbruch enthalten."));
    QHash<int, QString> p;
    if (QFileInfo(Datei).isSymLink() || QFileInfo::exists(Datei)) {
        if (!dateiLesen(Datei, p, Grund))
            return false;
    }
    if (Passwort.isEmpty())
        p.remove(Konto);
    else
        p.insert(Konto, Passwort);
    if (!QDir().mkpath(QFileInfo(Datei).absolutePath()))
        return setzen(Grund, QStringLiteral("Der Ordner der Passwortdatei \"%1\" kann nicht angelegt werden.").arg(Datei));
    QList<int> nummern = p.keys();
    std::sort(nummern.begin(), nummern.end());
    QByteArray inhalt("# E-Mail-Konto=Passwort\n");
    for (int nr : nummern)
        inhalt += QByteArray::number(nr) + '=' + p.value(nr).toUtf8() + '\n';
    // a new file readable by its owner only from its creation, then put in
    // place in one step
    const QString neu = Datei + QStringLiteral(".neu");
    QFile::remove(neu);
    QFile f(neu);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(inhalt) != inhalt.size() || !f.flush() || ::fsync(f.handle()) != 0) {
        f.close();
        QFile::remove(neu);
        return setzen(Grund, QStringLiteral("Die Passwortdatei \"%1\" kann nicht geschrieben werden.").arg(Datei));
    }
    f.close();
    if (::rename(QFile::encodeName(neu).constData(), QFile::encodeName(Datei).constData()) != 0) {
        QFile::remove(neu);
        return setzen(Grund, QStringLiteral("Die Passwortdatei \"%1\" kann nicht geschrieben werden.").arg(Datei));
    }
    return true;
}

void dienstSpeicherSetzen(const QHash<int, QString>& Passwoerter)
{
    Zustand& z = zustand();
    const std::lock_guard<std::mutex> l(z.lock);
    z.dienst = Passwoerter;
}

void programmSpeicherSetzen(const QString& Datenbank, const QString& Ersatzdatei)
{
    Zustand& z = zustand();
    const std::lock_guard<std::mutex> l(z.lock);
    z.dienst.reset();
    z.datenbank = Datenbank;
    z.ersatz = Ersatzdatei;
}

QString ersatzdatei()
{
    Zustand& z = zustand();
    const std::lock_guard<std::mutex> l(z.lock);
    return z.ersatz.isEmpty() ? standardErsatzdatei() : z.ersatz;
}

QString passwort(int Konto)
{
    QString datenbank;
    {
        Zustand& z = zustand();
        const std::lock_guard<std::mutex> l(z.lock);
        if (z.dienst)
            return z.dienst->value(Konto);
        datenbank = z.datenbank;
    }
    if (Konto <= 0)
        return QString();
    const QString p = mv::win::readStoredPassword(QString::fromLatin1(kDienst), schluessel(Konto, datenbank));
    if (!p.isEmpty())
        return p;
    const QString datei = ersatzdatei();
    QHash<int, QString> aus;
    if (!QFileInfo::exists(datei) || !dateiLesen(datei, aus))
        return QString();
    return aus.value(Konto);
}

bool speichern(int Konto, const QString& Passwort, QString* Grund)
{
    QString datenbank;
    {
        Zustand& z = zustand();
        const std::lock_guard<std::mutex> l(z.lock);
        if (z.dienst)
            return setzen(Grund, QStringLiteral("Der Mail-Dienst liest seine Passwörter nur aus seiner eigenen Datei."));
        datenbank = z.datenbank;
    }
    const QString datei = ersatzdatei();
    if (mv::win::writeStoredPassword(QString::fromLatin1(kDienst), schluessel(Konto, datenbank), Passwort)) {
        // nothing older stays behind in the user's file
        if (QFileInfo::exists(datei)) {
            QHash<int, QString> aus;
            if (dateiLesen(datei, aus) && aus.contains(Konto))
                dateiSetzen(datei, Konto, QString());
        }
        return true;
    }
    return dateiSetzen(datei, Konto, Passwort, Grund);
}

} // namespace mailpasswoerter
