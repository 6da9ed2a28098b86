// The sort list of an overview window.
#include "core/forms/sortierliste.h"

#include <QListWidget>

#include "core/forms/fensterbau.h"

QString _Sortierung_OrderBy(const TSortierfelder& Felder, const QStringList& Aktive)
{
    QStringList teile;
    // The outer loop runs over Aktive, so its order decides: with Name/K.NAME and Ort/K.ORT in
    // Felder, the texts Ort, Name give "Order By K.ORT, K.NAME".
    for (const QString& a : Aktive)
        for (const auto& e : Felder)
            if (e.first == a)
                teile << e.second;
    return teile.isEmpty() ? QString() : QStringLiteral("Order By ") + teile.join(QStringLiteral(", "));
}

QListWidget* _Sortierliste(QWidget* Eltern, const TSortierfelder& Felder, int Angehakt)
{
    auto* liste = fensterbau::benannt(new QListWidget(Eltern), "SortPanel");
    // Dragging moves the items themselves, so reading them by index later gives the user's order.
    liste->setDragDropMode(QAbstractItemView::InternalMove);
    for (int i = 0; i < Felder.size(); ++i) {
        auto* e = new QListWidgetItem(Felder.at(i).first, liste);
        e->setFlags(e->flags() | Qt::ItemIsUserCheckable);
        // With Angehakt 2 the entries 0 and 1 are checked; 0 checks none, and a number beyond the
        // size checks all.
        e->setCheckState(i < Angehakt ? Qt::Checked : Qt::Unchecked);
    }
    return liste;
}

QStringList _Sortierliste_Aktive(const QListWidget* Liste)
{
    QStringList aktiv;
    for (int i = 0; i < Liste->count(); ++i)
        if (Liste->item(i)->checkState() == Qt::Checked)
            aktiv << Liste->item(i)->text();
    return aktiv;
}
