// T_dataLookUp: the group and stock-location trees.
#include <QTreeWidget>

#include "admin/lookup/datalookup.h"
#include "admin/lookup/intern.h"
#include "components/treelist/qvtreelist.h"

using namespace lookup_intern;
using mv::comp::TqvTreeItem;

namespace {

// Copies one node and, by recursion, everything below it. A child is created with its parent, so
// it already hangs in the tree when its own children are added.
void knotenAnfuegen(QTreeWidgetItem* knoten, const TqvTreeItem* item)
{
    knoten->setText(0, item->Name);
    // _Get_Lagerorte_TreeCombo() finds a node again by this number; an ID that is not a number
    // becomes 0.
    knoten->setData(0, Qt::UserRole, item->ID.toInt());
    knoten->setData(0, Qt::UserRole + 1, QStringList{item->ID, item->Data2, item->Data3, item->Data4, item->Data5});
    for (const TqvTreeItem* kind : item->Children)
        knotenAnfuegen(new QTreeWidgetItem(knoten), kind);
}

// keeps the tree from repainting while it is rebuilt
class Aktualisierung {
public:
    explicit Aktualisierung(QTreeWidget* b) : m_b(b), m_sortierung(b->isSortingEnabled())
    {
        m_b->setUpdatesEnabled(false);
        m_b->setSortingEnabled(false);
    }
    ~Aktualisierung()
    {
        // Switching sorting back on can reorder the nodes, so it happens while painting is still
        // off.
        m_b->setSortingEnabled(m_sortierung);
        m_b->setUpdatesEnabled(true);
    }

private:
    QTreeWidget* m_b;
    bool m_sortierung;
};

} // namespace

// Returns the version the widget now shows, which the caller passes in again next time. With
// counter and cache at 7, a caller holding 7 returns at once, while one holding 5 gets its widget
// refilled from the cache without a new query.
int T_dataLookUp::baum(Cache& c, QTreeWidget* Knoten, int Version)
{
    if (!Knoten)
        return Version;
    // a counter that cannot be read leaves the caller's tree as it is
    const std::optional<int> z = zaehler(c);
    if (!z || (*z == c.version && Version == c.version))
        return Version;
    // Loads before clear(), so an exception from ladeBaum() leaves the old nodes in place.
    aktualisieren(c);
    {
        Aktualisierung klammer(Knoten);
        Knoten->clear();
        for (const TqvTreeItem* item : c.baum->RootItems())
            knotenAnfuegen(new QTreeWidgetItem(Knoten), item);
        // all levels alphabetically, by caption
        Knoten->sortItems(0, Qt::AscendingOrder);
    }
    // Not *z, because aktualisieren() reads the counter again and may have loaded a newer state.
    return c.version;
}

int T_dataLookUp::_Get_Lagerorte_Baum(QTreeWidget* Knoten, int Version)
{
    return baum(m_caches[cLagerorte], Knoten, Version);
}

int T_dataLookUp::_Get_Artikelgruppen_Baum(QTreeWidget* Knoten, int Version)
{
    return baum(m_caches[cArtikelgruppen], Knoten, Version);
}

int T_dataLookUp::_Get_Materialgruppen_Baum(QTreeWidget* Knoten, int Version)
{
    return baum(m_caches[cMaterialgruppen], Knoten, Version);
}

int T_dataLookUp::_Get_Kostenstellengruppen_Baum(QTreeWidget* Knoten, int Version)
{
    return baum(m_caches[cKostenstellengruppen], Knoten, Version);
}

// Makes the same check as baum() first, so that an unchanged tree keeps its selection and text.
int T_dataLookUp::_Get_Lagerorte_TreeCombo(TBaumCombo* Combo, int Version)
{
    if (!Combo)
        return Version;
    Cache& c = m_caches[cLagerorte];
    const std::optional<int> z = zaehler(c);
    if (!z || (*z == c.version && Version == c.version))
        return Version;
    QTreeWidgetItem* vorher = Combo->AusgewaehlterKnoten();
    // Taken before the refill, which deletes the node that vorher points to; -1 stands for no
    // selection.
    const int nummer = vorher ? vorher->data(0, Qt::UserRole).toInt() : -1;
    const int version = _Get_Lagerorte_Baum(Combo->Knoten(), Version);
    if (nummer == -1) {
        Combo->SetText(QString());
        return version;
    }
    // the old node went with the refill
    Combo->SetAusgewaehlterKnoten(nullptr);
    for (QTreeWidgetItemIterator it(Combo->Knoten()); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == nummer) {
            Combo->SetAusgewaehlterKnoten(*it);
            Combo->SetText((*it)->text(0));
            break;
        }
    }
    return version;
}
