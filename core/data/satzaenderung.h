#pragma once
// Who changed a record last and when, as the database keeps it: the table
// SATZAENDERUNG, written by the triggers of the tables the windows edit
// (the login's name and the time of the change), and the text that tells a
// user that his save met a change of another workstation.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/db/query.h"

namespace mv::db {
class Transaction;
}

namespace satzaenderung {

struct TLetzteAenderung {
    QString Von;
    QDateTime Am;
};

// the last change of the record of that table and key; none when the table
// keeps no last writer or the record was not changed since it does
std::optional<TLetzteAenderung> letzte(mv::db::Transaction* t, const QString& Tabelle, const QVariant& Schluessel);

// the message of a refused save: what happened, who changed the record and
// when (as far as known), that nothing was written and that the typed
// values are still in the window
QString konfliktText(mv::db::Transaction* t, mv::db::Query::Conflict Art, const QString& Tabelle,
                     const QVariant& Schluessel);

// the query writes only the changed columns of the table's records (keyed
// by one field, or by the fields of a compound key separated by ";") and
// tells a refused save with konfliktText; SchluesselSchreiben: a changed
// key is written too (else it is never updated)
void nurGeaenderteSchreiben(mv::db::Query* q, const QString& Tabelle, const QString& Schluesselfeld,
                            const QStringList& Spalten, bool SchluesselSchreiben = false);

// a window that can read the record anew after a refused save asks this
// below the message ("Ja": read it anew, the typed values dropped)
QString neuLadenFrage();

} // namespace satzaenderung
