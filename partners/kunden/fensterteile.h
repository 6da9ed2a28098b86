#pragma once
// Building blocks of the customer windows: a named query on a transaction
// with its statement and a named data source showing it; a named grid
// showing a dataset live.
#include <QList>
#include <QString>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace kundenfenster {

inline mv::db::Query* abfrage(QObject* besitzer, const char* name, mv::db::Transaction* t, const QString& sql,
                              mv::db::DataSource*& quelle, const char* quellname)
{
    auto* q = fensterbau::benannt(new mv::db::Query(besitzer), name);
    q->setTransaction(t);
    q->setSql(sql);
    quelle = fensterbau::benannt(new mv::db::DataSource(besitzer), quellname);
    quelle->setDataSet(q);
    return q;
}

inline mv::comp::TwowDBGrid* raster(QWidget* eltern, const char* name, mv::db::DataSource* ds,
                                    const QList<TRasterSpalte>& s)
{
    auto* g = fensterbau::benannt(new mv::comp::TwowDBGrid(eltern), name);
    _Raster_Einrichten(g, ds, s);
    return g;
}

} // namespace kundenfenster
