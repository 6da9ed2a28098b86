#include "launcher/kommandozeile.h"

#include "core/main/kommandozeile.h"

TLauncherParameter _Launcher_Parameter_Lesen(const QStringList& parameter)
{
    const TKommandozeile k = _Parameter_Lesen(parameter);
    TLauncherParameter p;
    p.User = k.User;
    p.Passwort = k.Passwort;
    p.AdminPasswort = k.AdminPasswort;
    p.Ini = k.Ini;
    p.Fenster = k.Fenster;
    // the main program's reader gives its own default mutex name; the
    // launcher passes a mutex name on only when it was given one
    for (const QString& roh : parameter) {
        if (roh.trimmed().toUpper().startsWith(QLatin1String("/MUTEX"))) {
            p.Mutex = k.Mutex;
            break;
        }
    }
    return p;
}

QString TStartKommandozeile::Text() const
{
    QString t;
    for (const QString& a : Argumente)
        t += QLatin1Char(' ') + a;
    return t;
}

TStartKommandozeile _Kommandozeile_Bauen(const TStartAuswahl& auswahl)
{
    TStartKommandozeile k;
    k.Argumente << QStringLiteral("/U") + auswahl.AnmeldeName;
    if (auswahl.KennwortAlsSchalter)
        k.Argumente << QStringLiteral("/P") + auswahl.Kennwort;
    else
        k.Kennwort_Umgebung = auswahl.Kennwort;
    if (!auswahl.AdminPasswort.trimmed().isEmpty())
        k.AdminKennwort_Umgebung = auswahl.AdminPasswort;
    if (!auswahl.Ini.trimmed().isEmpty())
        k.Argumente << QStringLiteral("/INI") + auswahl.Ini;
    if (!auswahl.Fenster.trimmed().isEmpty())
        k.Argumente << QStringLiteral("/FEN") + auswahl.Fenster;
    const QString mutex = auswahl.Mutex.trimmed();
    if (!mutex.isEmpty())
        k.Argumente << QStringLiteral("/MUTEX") + mutex;
    k.Argumente << QStringLiteral("/START_AUT");
    return k;
}

TKennwortUebergabe::TKennwortUebergabe(const QString& kennwort, const QString& adminKennwort)
{
    if (!kennwort.isEmpty()) {
        qputenv(Kommandozeile_Kennwort_Umgebung, kennwort.toUtf8());
        m_gesetzt = true;
    }
    if (!adminKennwort.isEmpty()) {
        qputenv(Kommandozeile_AdminKennwort_Umgebung, adminKennwort.toUtf8());
        m_adminGesetzt = true;
    }
}

TKennwortUebergabe::~TKennwortUebergabe()
{
    if (m_gesetzt)
        qunsetenv(Kommandozeile_Kennwort_Umgebung);
    if (m_adminGesetzt)
        qunsetenv(Kommandozeile_AdminKennwort_Umgebung);
}
