// The location hierarchy (LAGERORT, OBERNUMMER the parent) in a tree
// control, and finding a location's node.
#include <QHash>
#include <QSet>
#include <QTreeWidget>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

struct Ort {
    int nummer = 0;
    int ober = 0;
    QString name;
};

// Fills the node and then recurses into its children. The caller creates the item, already
// attached to the tree or to its parent node.
void anfuegen(QTreeWidgetItem* knoten, const Ort& o, const QHash<int, QList<Ort>>& kinder, QSet<int>& gezeigt)
{
    // Marking the number before the recursion ends a ring: with 4 under 5 and 5 under 4, node 4
    // gets child 5, and 5 skips 4.
    gezeigt.insert(o.nummer);
    knoten->setText(0, o.name);
    // _Lagerort_Knoten_Suchen finds a node by this integer.
    knoten->setData(0, Qt::UserRole, o.nummer);
    knoten->setData(0, Qt::UserRole + 1, QString::number(o.nummer));
    for (const Ort& k : kinder.value(o.nummer))
        if (!gezeigt.contains(k.nummer))
            anfuegen(new QTreeWidgetItem(knoten), k, kinder, gezeigt);
}

} // namespace

void T_dataLager::_Lagerorte_Baum_Fuellen(QTreeWidget* Knoten)
{
    if (!Knoten)
        return;
    // The rows are copied out so that the transaction ends before the tree is built. Their name
    // order carries over to siblings, as the lists below are filled in this order.
    QList<Ort> orte;
    {
        TransaktionsWaechter ta(gebunden(ta_Lagerort), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Lagerort, QStringLiteral("Select NUMMER, OBERNUMMER, LAGERORT from Lagerort order by Lagerort"));
        for (q->open(); !q->eof(); q->next())
            orte << Ort{q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asString()};
        q->close();
        ta.festschreiben();
    }
    // Collected in full first, because a parent may sort after its child.
    QSet<int> nummern;
    for (const Ort& o : orte)
        nummern.insert(o.nummer);
    QHash<int, QList<Ort>> kinder;
    QList<Ort> wurzeln;
    for (const Ort& o : orte) {
        // A location that is its own parent, or whose parent has no row, becomes a root.
        if (o.ober != o.nummer && nummern.contains(o.ober))
            kinder[o.ober] << o;
        else
            wurzeln << o;
    }
    Knoten->setUpdatesEnabled(false);
    // This deletes the old items, so node pointers found earlier become invalid.
    Knoten->clear();
    QSet<int> gezeigt;
    for (const Ort& o : wurzeln)
        anfuegen(new QTreeWidgetItem(Knoten), o, kinder, gezeigt);
    // locations in a ring of parents would be lost: they stand at the top
    for (const Ort& o : orte)
        if (!gezeigt.contains(o.nummer))
            anfuegen(new QTreeWidgetItem(Knoten), o, kinder, gezeigt);
    Knoten->setUpdatesEnabled(true);
}

QTreeWidgetItem* T_dataLager::_Lagerort_Knoten_Suchen(QTreeWidget* Knoten, int LagerortNr)
{
    if (!Knoten || LagerortNr < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(Knoten); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == LagerortNr)
            return *it;
    return nullptr;
}
