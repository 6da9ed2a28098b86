/*
 * Finds out where the accounting exports go: the target number comes from the database, the
 * folders from the ini file. lesen has to settle the DATEV folder before the batch folders and the
 * check program, since their defaults are built on it.
 */
#include "invoicing/fibu/fibuordner.h"

#include "core/globals.h"
#include "core/data/datenzugriff.h"
#include "platform/win/inifile.h"

namespace fibu {

namespace {

// a folder as the settings write it, ending in "\" (or "/")
QString ordnerMitTrenner(const QString& ordner)
{
    // An empty path stays empty, so no lone separator comes out of it. "C:\Fibu" becomes
    // "C:\Fibu\", and "C:/Fibu/" stays as it is.
    QString o = ordner.trimmed();
    if (!o.isEmpty() && !o.endsWith(QLatin1Char('\\')) && !o.endsWith(QLatin1Char('/')))
        o += QLatin1Char('\\');
    return o;
}

} // namespace

int fibuZiel(mv::db::Transaction* t)
{
    try {
        const QVariant v = datenzugriff::wert(t, QStringLiteral("select first 1 FIBU_EXPORT from SYSTEM order by NUMMER"));
        return v.isNull() ? -1 : v.toInt();
    } catch (const std::exception&) {
        // -1 lies outside the values of FibuZiel, so a failed query matches no target.
        return -1;
    }
}

FibuOrdner FibuOrdner::lesen(const QString& iniDatei, const QString& programmOrdner)
{
    const QString p = ordnerMitTrenner(programmOrdner);
    mv::win::IniFile ini(iniDatei);
    const QString abschnitt = QStringLiteral("Haupt");
    auto ordner = [&](const QString& key, const QString& vorgabe) {
        QString w = ini.readString(abschnitt, key, vorgabe).trimmed();
        // A key that holds only blanks counts as not set.
        if (w.isEmpty())
            w = vorgabe;
        return ordnerMitTrenner(w);
    };
    FibuOrdner o;
    o.FibuPfad = ordner(QStringLiteral("FibuPfad"), p + QStringLiteral("FiBu\\"));
    o.DatevPfad = ordner(QStringLiteral("DatevPfad"), p + QStringLiteral("Datev\\"));
    // the batches lie below the DATEV folder unless a folder of their own is set
    o.DatevPfAusRech = ordner(QStringLiteral("DatevPfAusRech"), o.DatevPfad + QStringLiteral("EXTF_Export\\Ausgangsrechnungen\\"));
    // With DatevPfad=D:\Buch and no key of its own this becomes
    // D:\Buch\EXTF_Export\Eingangsrechnungen\.
    o.DatevPfEinRech = ordner(QStringLiteral("DatevPfEinRech"), o.DatevPfad + QStringLiteral("EXTF_Export\\Eingangsrechnungen\\"));
    o.DatevPruefProgramm = ini.readString(abschnitt, QStringLiteral("DatevPruefProgramm"),
                                          o.DatevPfad + QStringLiteral("EXTF_Export\\PRUEFPROGRAMM\\DatevFormatPruefProgramm.exe"))
                               .trimmed();
    o.DatevKonverter = ini.readString(abschnitt, QStringLiteral("DatevKonverter"), QString()).trimmed();
    return o;
}

FibuOrdner FibuOrdner::ausProgramm()
{
    return lesen(Ini_Datei, Programm_Verzeichnis);
}

} // namespace fibu
