#pragma once
// The employees the stocktaking windows offer (counting, creating, booking):
// every employee with last and first name, as "Nachname, Vorname", by name.
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
namespace mv::db {
class Transaction;
}

// PERSNR and "Nachname, Vorname" in name order; read in its own run of the transaction
QList<QPair<int, QString>> _Mitarbeiter_Namen(mv::db::Transaction* t);
// the drop-down: an empty entry (-1), then the employees (their PERSNR as data)
void _Mitarbeiter_Fuellen(QComboBox* box, mv::db::Transaction* t);
