#pragma once
// The launcher's short visit to the main database: connect as the database
// administrator (on a server installation without his password: as the
// user typed), read the rights text (the first row of APPLICATIONGUARD),
// commit and disconnect again. The launcher holds no connection while the
// login list is shown.
#include <QString>
#include <QStringList>
#include <exception>

namespace mv::db {
class Database;
class Transaction;
class Query;
}

// the statement of IBQry_AppGuard
inline const QString Launcher_AppGuard_Sql = QStringLiteral("select a.appguarddata from applicationguard a");

// Disconnects, sets the database name (a local path as a setting writes it
// is resolved; a server name stays as read) and the parameters
// "user_name=" the login (SYSDBA unless given), "password=…",
// "lc_ctype=WIN1252", "sql_role_name=" the role when one is given, and
// connects. Raises mv::db::Error when the connection fails.
void _Launcher_Verbinden(mv::db::Database& db, const QString& datenbank, const QString& passwort,
                         const QString& benutzer = QStringLiteral("SYSDBA"), const QString& rolle = QString());
// true when the error is the server's refusal of the login's name or password
bool _Launcher_Anmeldung_Abgewiesen(const std::exception& fehler);

// The lines of the rights text (empty without a row). Whatever happens, an
// open transaction is committed and the connection closed afterwards; a
// failing read raises its error after that.
QStringList _Launcher_Rechtezeilen_Lesen(mv::db::Database& db, mv::db::Transaction& tr, mv::db::Query& qry);
