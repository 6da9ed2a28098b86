#pragma once
// Writes the capacity calendars of many cost centres directly (table
// KOSTKALENDER), in a transaction of its own that is committed when the
// whole work succeeded and rolled back otherwise:
//  - "Zuweisen": day by day over the period, the rows of the picked cost
//    centres are replaced by the working periods of a cost-centre work time
//    model for the day's weekday (one row per period, in start order), each
//    with its hours (a period passing midnight ends on the next day) and the
//    cost centre's default capacity factor;
//  - "Entfernen": the rows of the picked cost centres in the period go.
// Both refuse to work without a picked cost centre.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class TKostKalenderDienst {
public:
    // nullptr: a transaction of the service's own on the main connection
    explicit TKostKalenderDienst(mv::db::Transaction* Transaktion = nullptr);
    ~TKostKalenderDienst();
    TKostKalenderDienst(const TKostKalenderDienst&) = delete;
    TKostKalenderDienst& operator=(const TKostKalenderDienst&) = delete;

    // called once per day worked through (the progress bar)
    std::function<void(int Tag, int Tage)> Fortschritt;

    // the number of rows created; a wrong period, no cost centre or an
    // unknown model refused (Abgelehnt), a database error the error (Fehler)
    TErgebnis<int> _Zeiten_Zuweisen(const QList<int>& KostenSt, int ZeitmodellNr, const QDate& Von, const QDate& Bis);
    // the number of rows deleted; refusals and errors as above
    TErgebnis<int> _Zeiten_Entfernen(const QList<int>& KostenSt, const QDate& Von, const QDate& Bis);

private:
    TErgebnis<> pruefen(const QList<int>& KostenSt, const QDate& Von, const QDate& Bis);
    mv::db::Transaction* m_ta;
    mv::db::Transaction* m_eigene = nullptr;
};
