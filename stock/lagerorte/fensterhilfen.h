#pragma once
// What the location window and its dialogs share: the error box and a table
// cell carrying its key.
#include <QString>
#include <QTableWidgetItem>
#include <QVariant>

#include "platform/vcl/messages.h"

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

} // namespace lagerorte_intern
