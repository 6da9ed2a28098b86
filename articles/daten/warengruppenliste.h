#pragma once
// The article groups as entries of a drop-down: every group by name, its
// number as item data, appended after what the list holds already (the
// caller adds its own empty entry). Read in the caller's running
// transaction; a database error is raised to the caller, which reports it
// under its own label.
class QComboBox;
namespace mv::db {
class Transaction;
}

void _Warengruppen_Liste_Fuellen(mv::db::Transaction* T, QComboBox* Liste);
