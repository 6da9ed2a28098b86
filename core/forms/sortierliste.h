#pragma once
// A sort list of an overview window: one checkable entry a sort field,
// reordered by dragging; the checked entries, in the order shown, give the
// statement's "Order By" (a shown text and its column each).
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QListWidget;
class QWidget;

using TSortierfelder = QList<QPair<QString, QString>>;

// "Order By" and the columns of the named texts in the order given; texts
// not in Felder are passed over; empty when none is left.
QString _Sortierung_OrderBy(const TSortierfelder& Felder, const QStringList& Aktive);

// The list "SortPanel" of the texts of Felder, the first Angehakt of them checked.
QListWidget* _Sortierliste(QWidget* Eltern, const TSortierfelder& Felder, int Angehakt);

// The checked texts of the list in the order shown.
QStringList _Sortierliste_Aktive(const QListWidget* Liste);
