#pragma once
// The database of a benchmark program: a copy of the template database
// opened as SYSDBA (lc_ctype WIN1252) with a read-committed, nowait
// transaction; the copy is removed at the end. A benchmark's fixture derives
// from it and fills the tables in its constructor. dataGlobalAnbinden()
// wires the program-wide data module to this connection and transaction (as
// the program does) for the rest of the run.
#include <QString>
#include <QVariant>
#include <memory>

#include "core/data/dataglobal.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace mv::testing {

class BenchDatenbank {
public:
    BenchDatenbank();
    virtual ~BenchDatenbank();
    BenchDatenbank(const BenchDatenbank&) = delete;
    BenchDatenbank& operator=(const BenchDatenbank&) = delete;

    // runs one statement in ta (started if need be; no parameter check, so
    // execute blocks with their own variables run as written); ta stays open
    void ausfuehren(const QString& sql);
    // the same, then commits ta
    void festschreiben(const QString& sql);
    // the first column of the first row of a query, read in ta and
    // committed (a figure a benchmark checks or reports beside its timing)
    QVariant wert(const QString& sql);
    // the program-wide data module on db and ta (_dataGlobal, dg); cleared
    // again at the end
    T_dataGlobal& dataGlobalAnbinden();

    QString path;
    mv::db::Database db;
    mv::db::Transaction ta;
    std::unique_ptr<T_dataGlobal> dg;
};

} // namespace mv::testing
