/*
 * Deletes a set of report settings with one statement in a local transaction, with a named
 * parameter for each number.
 */
#include "output/reports/reporteinstellungen.h"

#include <QStringList>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/transaction.h"

TErgebnis<> _Reporteinstellungen_Loeschen(const QList<int>& Nummern)
{
    // An empty list would give "in ()", which is not valid SQL.
    if (Nummern.isEmpty())
        return {};
    QStringList platzhalter;
    QVariantMap werte;
    for (int i = 0; i < Nummern.size(); ++i) {
        // Numbers 12 and 30 give ":N0, :N1" with N0 = 12 and N1 = 30.
        platzhalter << QStringLiteral(":N%1").arg(i);
        werte.insert(QStringLiteral("N%1").arg(i), Nummern.at(i));
    }
    mv::db::Transaction t;
    datenzugriff::gebunden(&t);
    t.setParams(datenzugriff::rcParameter());
    return _Transaktion_Ausfuehren(&t, QStringLiteral("Fehler beim Löschen der Reporteinstellungen."), [&] {
        datenzugriff::ausfuehren(&t,
                                 QStringLiteral("delete from REPORTLISTE where NUMMER in (")
                                     + platzhalter.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                 werte);
    });
}
