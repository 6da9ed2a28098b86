#pragma once
// The read-only lists of the e-mail windows: whole rows chosen one at a
// time, titled columns, nothing edited in place.
#include <QAbstractItemView>
#include <QStringList>
#include <QTableWidget>

inline QTableWidget* mailTabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = new QTableWidget(eltern);
    t->setObjectName(QLatin1String(name));
    t->setColumnCount(int(titel.size()));
    t->setHorizontalHeaderLabels(titel);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return t;
}
