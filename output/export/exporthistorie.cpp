/*
 * Writes one export record to EXPORT_HISTORIE in a transaction of its own, separate from whatever
 * the caller has open. Without the data module, or on a std::exception, the caller gets an error
 * result instead of an exception.
 */
#include "output/export/exporthistorie.h"

#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

TErgebnis<> _Export_Protokollieren(const TExportProtokoll& Protokoll)
{
    const QString meldung = QStringLiteral("Problem beim Protokollieren.");
    if (!_dataGlobal)
        return TErgebnis<>::Fehler(meldung);
    try {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        _dataGlobal->_Transaktion_DB_Setzen(&t);
        mv::db::Query q(t.defaultDatabase(), &t);
        q.setSql(QStringLiteral("insert into EXPORT_HISTORIE (NUMMER, DATUM, BENUTZER, SQL_ANWEISUNG, EXPORT_DATEN, "
                                "GRID_NAME, FORMULAR_NAME) values (:NUMMER, :DATUM, :BENUTZER, :SQL_ANWEISUNG, "
                                ":EXPORT_DATEN, :GRID_NAME, :FORMULAR_NAME)"));
        // The number is sent as null, so the caller neither supplies it nor learns it from the
        // result.
        q.paramByName(QStringLiteral("NUMMER")).clear();
        // The time comes from the clock of the machine running the program, not from the database
        // server.
        q.paramByName(QStringLiteral("DATUM")).setAsDateTime(QDateTime::currentDateTime());
        q.paramByName(QStringLiteral("BENUTZER")).setAsString(Protokoll.Benutzer);
        q.paramByName(QStringLiteral("SQL_ANWEISUNG")).setAsMemo(Protokoll.Sql);
        q.paramByName(QStringLiteral("EXPORT_DATEN")).setAsMemo(Protokoll.Daten);
        q.paramByName(QStringLiteral("GRID_NAME")).setAsString(Protokoll.Gitter);
        q.paramByName(QStringLiteral("FORMULAR_NAME")).setAsString(Protokoll.Formular);
        TransaktionsWaechter ta(&t);
        q.execSql();
        // Reached only if execSql did not throw; otherwise control leaves for the catch block with
        // nothing committed here.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}
