#pragma once
// The article groups as entries of a drop-down: every group by name, its
// number as item data, appended after what the list holds already (the
// caller adds its own empty entry). Read in the caller's running
// transaction; a database error is raised to the caller, which reports it
// under its own label.
#include <QString>

class QComboBox;
class QTreeWidget;
namespace mv::db {
class Transaction;
}

void _Warengruppen_Liste_Fuellen(mv::db::Transaction* T, QComboBox* Liste);

// The material groups as the tree of a group drop-down (the filler a
// TWarengruppenCombo of material groups is made with): the lookup cache's
// tree; the message of a refresh of the cache that failed, empty when filled
// (also without the lookup module, with nothing filled).
QString _Materialgruppen_Baum_Fuellen(QTreeWidget* Baum);
