#include "launcher/rechtedaten.h"

#include "admin/rights/rechtetext.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/win/files.h"

void _Launcher_Verbinden(mv::db::Database& db, const QString& datenbank, const QString& passwort,
                         const QString& benutzer, const QString& rolle)
{
    db.close();
    const QString name = datenbank.trimmed();
    db.setDatabaseName(name.isEmpty() || mv::db::Database::isRemoteName(name) ? name : mv::win::localPath(name));
    QStringList p{QStringLiteral("user_name=") + benutzer, QStringLiteral("password=") + passwort,
                  QStringLiteral("lc_ctype=WIN1252")};
    if (!rolle.isEmpty())
        p << QStringLiteral("sql_role_name=") + rolle;
    db.setParams(p);
    db.open();
}

bool _Launcher_Anmeldung_Abgewiesen(const std::exception& fehler)
{
    // isc_login: no such login, or its password is another
    const auto* db = dynamic_cast<const mv::db::Error*>(&fehler);
    return db && db->gdsCode() == 335544472L;
}

QStringList _Launcher_Rechtezeilen_Lesen(mv::db::Database& db, mv::db::Transaction& tr, mv::db::Query& qry)
{
    QStringList zeilen;
    auto aufraeumen = [&] {
        try {
            qry.close();
        } catch (...) {
        }
        try {
            transaktionFestschreiben(&tr);
        } catch (...) {
            transaktionZuruecknehmen(&tr);
        }
        try {
            db.close();
        } catch (...) {
        }
    };
    try {
        transaktionErneuern(&tr);
        qry.setSql(Launcher_AppGuard_Sql);
        qry.open();
        if (!qry.isEmpty())
            zeilen = _AppGuard_Zeilen(qry.fieldByName(QStringLiteral("APPGUARDDATA")).asString());
    } catch (...) {
        aufraeumen();
        throw;
    }
    aufraeumen();
    return zeilen;
}
