#include "admin/rights/sicherheit.h"

#include "admin/rights/kennwort.h"
#include "core/util/passwort.h"
#include "platform/win/inifile.h"

TAppGuardSicherheit TAppGuardSicherheit::Standard()
{
    TAppGuardSicherheit s;
    s.AdminName = QStringLiteral("xxOwner");
    s.AdminKennwort = QStringLiteral("quibez");
    s.AdminModusKennwort = QStringLiteral("quibez");
    s.DB_Benutzer_Passwort = QStringLiteral("gulb");
    return s;
}

TAppGuardSicherheit TAppGuardSicherheit::Lesen(const QString& iniDatei)
{
    TAppGuardSicherheit s = Standard();
    if (iniDatei.trimmed().isEmpty())
        return s;
    try {
        mv::win::IniFile ini(iniDatei);
        const QString& sek = AppGuard_Sicherheit_Sektion;
        s.AdminName = ini.readString(sek, QStringLiteral("ADMIN_NAME"), s.AdminName);
        s.AdminKennwort = ini.readString(sek, QStringLiteral("ADMIN_KENNWORT"), s.AdminKennwort);
        s.AdminModusKennwort = ini.readString(sek, QStringLiteral("ADMINMODUS_KENNWORT"), s.AdminModusKennwort);
        s.DB_Rolle = ini.readString(sek, QStringLiteral("DB_ROLLE"), QString()).trimmed();
        if (ini.valueExists(sek, QStringLiteral("DB_BENUTZER_PASSWORT"))) {
            const int kdNr = ini.readInteger(QStringLiteral("Haupt"), QStringLiteral("KdNr"), 99999);
            s.DB_Benutzer_Passwort = _Passwort_Entschluesseln(
                ini.readString(sek, QStringLiteral("DB_BENUTZER_PASSWORT"), QString()), _Schluessel_Aus_KdNr(kdNr));
        }
    } catch (const std::exception&) {
        // an unreadable file counts as missing
    }
    return s;
}

QStringList TAppGuardSicherheit::Anmeldeparameter(const QString& Benutzer) const
{
    QStringList p{QStringLiteral("user_name=") + Benutzer, QStringLiteral("password=") + DB_Benutzer_Passwort,
                  QStringLiteral("lc_ctype=WIN1252")};
    if (!DB_Rolle.isEmpty())
        p << QStringLiteral("sql_role_name=") + DB_Rolle;
    return p;
}

bool TAppGuardSicherheit::AdminKennwort_Pruefen(const QString& eingabe) const
{
    return _Kennwort_Pruefen(AdminKennwort, eingabe, false);
}

bool TAppGuardSicherheit::AdminModusKennwort_Pruefen(const QString& eingabe) const
{
    const QString e = eingabe.trimmed();
    if (_Ist_Kennwort_Hash(AdminModusKennwort))
        return _Kennwort_Pruefen(AdminModusKennwort, e);
    return AdminModusKennwort.trimmed().toUpper() == e.toUpper();
}
