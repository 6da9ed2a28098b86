#include "core/main/kommandozeile.h"

#include "core/globals.h"

TKommandozeile _Parameter_Lesen(const QStringList& parameter)
{
    TKommandozeile k;
    for (const QString& roh : parameter) {
        const QString p = roh.trimmed().toUpper();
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

void _Parameter_Lesen_Global(const QStringList& parameter)
{
    const TKommandozeile k = _Parameter_Lesen(parameter);
    Param_User = k.User;
    Param_Passwort = k.Passwort;
    Param_AdminPasswort = k.AdminPasswort;
    Param_Ini = k.Ini;
    Param_Fenster = k.Fenster;
    Param_Mutex = k.Mutex;
}
