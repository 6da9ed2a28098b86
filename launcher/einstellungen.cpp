#include "launcher/einstellungen.h"

#include <QFileInfo>
#include <memory>

#include "core/util/passwort.h"
#include "platform/db/database.h"
#include "platform/win/files.h"
#include "platform/win/inifile.h"

QString _Launcher_Lokaler_Pfad(const QString& pfad)
{
    return mv::win::localPath(pfad);
}

QString _Launcher_Ordner(const QString& pfad)
{
    const qsizetype i = std::max(pfad.lastIndexOf(QLatin1Char('\\')), pfad.lastIndexOf(QLatin1Char('/')));
    if (i < 0)
        return QString();
    if (i == 0)
        return pfad.left(1);  // the root folder
    return pfad.left(i);
}

namespace {

// a path from the root ("\" or "/"), or one below `ordner`
QString unterOrdner(const QString& ordner, const QString& pfad)
{
    QString p = pfad.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')))
        return p;
    return ordner + QLatin1Char('/') + p;
}

} // namespace

QString _Launcher_Programmpfad(const QString& iniVerzeichnis, const QString& datei)
{
    return _Launcher_Lokaler_Pfad(unterOrdner(iniVerzeichnis, datei));
}

QString _Launcher_Anwender_Basis(const QString& iniVerzeichnis, const TLauncherEinstellungen& werte)
{
    if (!werte.Userpfad.trimmed().isEmpty())
        return _Launcher_Lokaler_Pfad(unterOrdner(iniVerzeichnis, werte.Userpfad));
    const QString programm =
        werte.MV_Exe.trimmed().isEmpty() ? QString() : _Launcher_Programmpfad(iniVerzeichnis, werte.MV_Exe);
    const QString ordner = programm.isEmpty() ? iniVerzeichnis : _Launcher_Ordner(programm);
    return _Launcher_Lokaler_Pfad(ordner + QStringLiteral("/User"));
}

bool _Launcher_INI_Lesen(const QString& iniPfad, TLauncherEinstellungen& werte)
{
    const QString datei = _Launcher_Lokaler_Pfad(iniPfad);
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return false;
    std::unique_ptr<mv::win::MemIniFile> datei_ini;
    try {
        datei_ini = std::make_unique<mv::win::MemIniFile>(datei);
    } catch (const std::exception&) {
        return false;  // there, but unreadable: as good as missing
    }
    const mv::win::MemIniFile& ini = *datei_ini;
    const QString haupt = QStringLiteral("Haupt");
    const QString wartung = QStringLiteral("WARTUNG");
    auto gross = [](const QString& s) { return s.toUpper().trimmed(); };

    werte.Datenbank = ini.readString(haupt, QStringLiteral("Database"), QString());
    werte.Wartung_Beginn_Status =
        gross(ini.readString(wartung, QStringLiteral("WARTUNG_BEGINN_STATUS"), QStringLiteral("N")));
    werte.Wartung_Beginn_Zeitpunkt = gross(ini.readString(wartung, QStringLiteral("WARTUNG_BEGINN_ZEITPUNKT"), QString()));
    werte.Wartung = gross(ini.readString(wartung, QStringLiteral("WARTUNG"), QStringLiteral("N")));
    werte.Wartung_Ende = gross(ini.readString(wartung, QStringLiteral("ENDE"), QString()));
    werte.MV_Exe = ini.readString(haupt, QStringLiteral("MV_EXE_AKTUELL"), QString());
    werte.ScanSnap_Exe = ini.readString(haupt, QStringLiteral("SCANSNAP_EXE_AKTUELL"), QString());
    werte.Userpfad = ini.readString(haupt, QStringLiteral("Userpfad"), QString());
    werte.Demo_Modus = gross(ini.readString(haupt, QStringLiteral("MV_USER_DEMO"), QStringLiteral("N"))) == QLatin1String("J");
    werte.Demo_Name = ini.readString(haupt, QStringLiteral("MV_USER_DEMO_NAME"), QStringLiteral("Pilo"));
    werte.Demo_Kennwort = ini.readString(haupt, QStringLiteral("MV_USER_DEMO_KENNWORT"), QStringLiteral("vask"));

    if (ini.valueExists(haupt, QStringLiteral("Password"))) {
        const int kdNr = ini.readInteger(haupt, QStringLiteral("KdNr"), 99999);
        werte.DB_Passwort = _Passwort_Entschluesseln(ini.readString(haupt, QStringLiteral("Password"), QString()),
                                                     _Schluessel_Aus_KdNr(kdNr));
    } else {
        werte.DB_Passwort = Launcher_DB_Passwort_Standard;
    }
    werte.Ohne_Verwalter = !ini.valueExists(haupt, QStringLiteral("Password"))
        && mv::db::Database::isRemoteName(werte.Datenbank.trimmed());
    werte.Sicherheit = TAppGuardSicherheit::Lesen(datei);
    return true;
}
