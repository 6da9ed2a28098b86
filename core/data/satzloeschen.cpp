/*
 * Builds one delete statement and leaves running it, the commit and the error answer to
 * _Transaktion_Ausfuehren.
 */
#include "core/data/satzloeschen.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

TErgebnis<> _Satz_Loeschen(mv::db::Transaction* t, const QString& Tabelle, const QString& Schluesselfeld,
                           const QString& Schluessel)
{
    mv::db::Statement st;
    st.setDatabase(t->defaultDatabase());
    st.setTransaction(t);
    return _Transaktion_Ausfuehren(t, QStringLiteral("Der Datensatz konnte nicht gelöscht werden."), [&] {
        // A parameter can stand only for a value, so both names go into the text: table T with key
        // ID gives "delete from T where ID = :SCHLUESSEL".
        st.setSql(QStringLiteral("delete from ") + Tabelle + QStringLiteral(" where ") + Schluesselfeld
                  + QStringLiteral(" = :SCHLUESSEL"));
        st.paramByName(QStringLiteral("SCHLUESSEL")).setAsString(Schluessel);
        st.execQuery();
    });
}
