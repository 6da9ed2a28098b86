#include "core/main/kommandozeile.h"

#include <QtGlobal>

#include "core/globals.h"
#include "platform/win/environment.h"

QString _Parameter_Grossschreiben(const QString& Text)
{
    QString t = Text;
    for (QChar& c : t) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return t;
}

TKommandozeile _Parameter_Lesen(const QStringList& parameter)
{
    TKommandozeile k;
    for (const QString& roh : parameter) {
        const QString p = _Parameter_Grossschreiben(roh.trimmed());
        auto wert = [&p](const QString& schalter, QString& ziel) {
            if (p.left(schalter.size()) == schalter)
                ziel = p.mid(schalter.size());
        };
        wert(QStringLiteral("/U"), k.User);
        wert(QStringLiteral("/P"), k.Passwort);
        wert(QStringLiteral("/ADMINP"), k.AdminPasswort);
        wert(QStringLiteral("/INI"), k.Ini);
        wert(QStringLiteral("/FEN"), k.Fenster);
        wert(QStringLiteral("/MUTEX"), k.Mutex);
    }
    return k;
}

QString _Ini_Wie_Gegeben(const QStringList& parameter)
{
    QString ini;
    for (const QString& roh : parameter) {
        const QString p = roh.trimmed();
        if (_Parameter_Grossschreiben(p.left(4)) == QLatin1String("/INI"))
            ini = p.mid(4);
    }
    return ini;
}

QString _Kennwort_Uebernehmen(const char* Name)
{
    return _Parameter_Grossschreiben(mv::win::takeSecretVariable(Name).trimmed());
}

void _Parameter_Lesen_Global(const QStringList& parameter)
{
    const TKommandozeile k = _Parameter_Lesen(parameter);
    // taken (and wiped) also when a /P or /ADMINP makes them unneeded
    const QString uebergeben = _Kennwort_Uebernehmen(Kommandozeile_Kennwort_Umgebung);
    const QString adminUebergeben = _Kennwort_Uebernehmen(Kommandozeile_AdminKennwort_Umgebung);
    Param_User = k.User;
    Param_Passwort = k.Passwort.isEmpty() ? uebergeben : k.Passwort;
    Param_AdminPasswort = k.AdminPasswort.isEmpty() ? adminUebergeben : k.AdminPasswort;
    Param_Ini = k.Ini;
    Param_Ini_Wie_Gegeben = _Ini_Wie_Gegeben(parameter);
    Param_Fenster = k.Fenster;
    Param_Mutex = k.Mutex;
}
