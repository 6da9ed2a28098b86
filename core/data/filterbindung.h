#pragma once
// Typed text filters of the lists, bound: the program-wide rule
// (`T_dataGlobal::_Joker_Umsetzen`, the setting Filter_Automatisch_mit_Joker)
// decides between a pattern with a trailing "%" and an exact value, and the
// caller binds the value instead of pasting it into the statement. And which
// selectable procedures a database has, for statements that join the figures
// of areas that may not be installed yet.
#include <QSet>
#include <QString>
#include <QStringList>

namespace mv::db {
class Transaction;
}

struct TTextfilter {
    // " like " or " = "
    QString Vergleich;
    // the value to bind (empty: no filter)
    QString Wert;
    bool leer() const { return Wert.isEmpty(); }
};

// the filter of a typed text (trimmed); without the program-wide data module
// a pattern
TTextfilter _Textfilter(const QString& Text);

// the names among `Namen` of the stored procedures the database of the
// transaction has (the transaction is started when it is not active)
QSet<QString> _Vorhandene_Prozeduren(mv::db::Transaction* Transaktion, const QStringList& Namen);
