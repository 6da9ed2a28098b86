#pragma once
// Building blocks of the customer windows: a named query on a transaction
// with its statement and a named data source showing it; a named grid
// showing a dataset live; the content of a tab page that rolls inside it.
#include <QList>
#include <QString>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/forms/fensterbau.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/forms/rollflaeche.h"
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

// what a tab page holds, in a scroll area filling the page: a page taller or
// wider than the room left beside the head data rolls in itself, the window
// keeps its size
inline QWidget* seiteninhalt(QWidget* seite)
{
    return rollseite(seite, QStringLiteral("sb_Seite"));
}

} // namespace kundenfenster
