#pragma once
// What the location window and its dialogs share: the error box, a table
// cell carrying its key and the read-only single-row table.
#include <QString>
#include <QStringList>
#include <QTableWidgetItem>
#include <QVariant>

#include "platform/vcl/messages.h"

class QTableWidget;
class QWidget;

namespace lagerorte_intern {

inline void fehlerBox(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

inline QTableWidgetItem* zelle(const QString& text, const QVariant& daten = QVariant())
{
    auto* z = new QTableWidgetItem(text);
    if (daten.isValid())
        z->setData(Qt::UserRole, daten);
    return z;
}

// a read-only table named `name` with the column titles, whole rows picked
// one at a time, without row headers
QTableWidget* raster(QWidget* eltern, const char* name, const QStringList& titel);

} // namespace lagerorte_intern
