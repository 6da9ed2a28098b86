// What the location window and its dialogs share.
#include "stock/lagerorte/fensterhilfen.h"

#include <QHeaderView>
#include <QTableWidget>

#include "core/forms/fensterbau.h"

namespace lagerorte_intern {

// Builds the table the location window uses for contents, types and categories: it starts without
// rows, takes one column per title, and belongs to `eltern`, which deletes it with itself.
QTableWidget* raster(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = fensterbau::benannt(new QTableWidget(0, titel.size(), eltern), name);
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

} // namespace lagerorte_intern
