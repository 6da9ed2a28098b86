/*
 * Supplies the program-wide settings for the objects' own database connections. The constructor
 * reads the database name from an ini file, and ObjekteDM builds the single instance on its first
 * call.
 */
#include "core/objects/objekte.h"

#include <QCoreApplication>
#include <QDir>

#include "core/objects/lieferanten.h"
#include "platform/win/error.h"
#include "platform/win/inifile.h"

TObjekteDM::TObjekteDM(const QString& iniDatei, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ObjekteDM"));
    try {
        Datenbank = mv::win::IniFile(iniDatei).readString(QStringLiteral("Haupt"), QStringLiteral("Database"),
                                                          QString());
    } catch (const mv::win::Error&) {
        // an unreadable file counts as missing: the main window sets the name
        Datenbank.clear();
    }
}

// Defined here, where TLieferantenliste is complete, as the unique_ptr member needs to delete it.
TObjekteDM::~TObjekteDM() = default;

QString TObjekteDM::Standard_Ini_Datei()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Haupt.ini"));
}

TObjekteDM& ObjekteDM()
{
    // Never deleted, so it stays usable during program shutdown.
    static TObjekteDM* instance = new TObjekteDM(TObjekteDM::Standard_Ini_Datei());
    return *instance;
}
