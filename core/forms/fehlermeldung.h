#pragma once
// The problem report of the windows. A routine of a window that failed
// shows it in the report window the program installed (the plain error box
// of fehlerbox.h, or the program's own problem report); without one, as in
// a test without a recorder, the report goes to the error output. Services
// and data modules answer (core/data/ergebnis.h) and never call these.
#include <QString>
#include <exception>
#include <functional>

#include "core/data/transaktionswaechter.h"

namespace mv::db {
class DataSet;
class Query;
class Transaction;
} // namespace mv::db

// each returns true (an mv::db::Abort is not reported)
bool _Fehlermeldung(const QString& Routine, const QString& Meldung, const QString& Detail, const std::exception* E);
bool _Fehlermeldung_Query(mv::db::Query* Query, const QString& Routine, const QString& Detail,
                          const std::exception* E);
bool _Fehlermeldung_Dataset(mv::db::DataSet* DataSet, const QString& Routine, const QString& Meldung,
                            const QString& Detail, const std::exception* E);

// Runs `arbeit` under a guard on `t` (begun as `beginn` says), commits it as
// `ende` says, and on an exception rolls back and reports it through
// _Fehlermeldung with the routine label, the message and the error text as
// detail (an mv::db::Abort is silent). True when the work was done and
// committed.
bool _In_Transaktion(mv::db::Transaction* t, const QString& routine, const QString& meldung,
                     const std::function<void()>& arbeit, TransaktionsEnde ende = TransaktionsEnde::Festschreiben,
                     TransaktionsBeginn beginn = TransaktionsBeginn::StartenOderBeitreten);
