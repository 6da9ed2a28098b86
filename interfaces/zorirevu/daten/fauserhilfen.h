#pragma once
// What the planning link's sources share: the flag values, statements on
// ZorIrevu's database with their values bound, and the reading of fields.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

#include "interfaces/zorirevu/daten/dataplanungfauser.h"
#include "platform/db/query.h"

namespace zorirevu::intern {

inline const QString kAktualis = QStringLiteral("aktualis.");
inline const QString kLoeschen = QStringLiteral("löschen");
inline const QString kOK = QStringLiteral("OK");
inline const QString kGeloescht = QStringLiteral("GELÖSCHT");

// a failed statement on ZorIrevu's database, with the driver's text
struct FauserFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline QSqlDatabase fauserDb(const TFauserVerbindung* v)
{
    return QSqlDatabase::database(v->Verbindungsname(), false);
}

inline QSqlQuery fauserAbfrage(const TFauserVerbindung* v, const QString& sql, const QVariantList& werte = {})
{
    QSqlQuery q(fauserDb(v));
    if (!q.prepare(sql))
        throw FauserFehler(q.lastError().text().toStdString());
    for (const QVariant& w : werte)
        q.addBindValue(w);
    if (!q.exec())
        throw FauserFehler(q.lastError().text().toStdString());
    return q;
}

inline QString sqlMitWerten(const QString& sql, const QVariantList& werte)
{
    QStringList w;
    for (const QVariant& v : werte)
        w << (v.isNull() ? QStringLiteral("null") : QLatin1Char('"') + v.toString() + QLatin1Char('"'));
    return w.isEmpty() ? sql : sql + QStringLiteral("\r\n  (") + w.join(QStringLiteral(", ")) + QLatin1Char(')');
}

inline QVariant nullDatum()
{
    return QVariant(QMetaType::fromType<QString>());
}

inline QString feldText(mv::db::Query& q, const char* feld)
{
    return q.fieldByName(QLatin1String(feld)).asString();
}

} // namespace zorirevu::intern
