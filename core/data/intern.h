#pragma once
// Small helpers shared by the source files of T_dataGlobal.
#include <QList>
#include <QString>
#include <exception>

#include "platform/db/error.h"
#include "platform/db/fehlertext.h"

class QObject;
namespace mv::db { class Transaction; class DbObject; class Database; }

namespace dataglobal_intern {

inline const QString kCrLf = QStringLiteral("\r\n");
// the transaction parameters of the module's own transactions
QStringList rcParameter();

// the message of a caught exception
using mv::db::fehlerText;
inline bool istAbbruch(const std::exception* e) { return e && dynamic_cast<const mv::db::Abort*>(e); }

// the transactions a form or data module owns, in creation order (the
// components of embedded forms belong to those forms)
QList<mv::db::Transaction*> eigeneTransaktionen(QObject* besitzer);

// binds ":NAME" values to a query or statement
template <class T>
void parameterSetzen(T& komponente, const QVariantMap& werte)
{
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        komponente.paramByName(it.key()).setValue(it.value());
}

} // namespace dataglobal_intern

namespace mv::db { class StoredProcedure; }

namespace dataglobal_intern {

// sets an input of a stored procedure, also before its parameters were read
// from the database
void prozedurParameter(mv::db::StoredProcedure& p, const QString& name, const QVariant& wert);

// runs a stored procedure in a short transaction of its own on the given
// database (committed; rolled back and raised on an error)
void prozedurDirekt(mv::db::StoredProcedure& p, mv::db::Database* db);

} // namespace dataglobal_intern
