#include "core/data/filterbindung.h"

#include "core/data/dataglobal.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

TTextfilter _Textfilter(const QString& Text)
{
    TTextfilter f;
    QString w = Text.trimmed();
    if (w.isEmpty())
        return f;
    bool muster = true;
    if (_dataGlobal) {
        w = _dataGlobal->_Joker_Umsetzen(w);
        muster = _dataGlobal->_Filter_Bedingung(w, true, false, true).startsWith(QLatin1String(" like"));
    }
    w.replace(QChar(0x00A5), QLatin1Char('"'));  // the yen sign stands for the inch sign
    f.Vergleich = muster ? QStringLiteral(" like ") : QStringLiteral(" = ");
    f.Wert = muster ? w + QLatin1Char('%') : w;
    return f;
}

QSet<QString> _Vorhandene_Prozeduren(mv::db::Transaction* Transaktion, const QStringList& Namen)
{
    QSet<QString> da;
    if (Namen.isEmpty() || !Transaktion)
        return da;
    Transaktion->ensureActive();
    mv::db::Query q;
    q.setDatabase(Transaktion->defaultDatabase());
    q.setTransaction(Transaktion);
    q.setSql(QStringLiteral("select trim(p.RDB$PROCEDURE_NAME) as NAME from RDB$PROCEDURES p"));
    q.open();
    const QSet<QString> gesucht(Namen.begin(), Namen.end());
    for (; !q.eof(); q.next()) {
        const QString name = q.fieldByName(QStringLiteral("NAME")).asString();
        if (gesucht.contains(name))
            da.insert(name);
    }
    q.close();
    return da;
}
