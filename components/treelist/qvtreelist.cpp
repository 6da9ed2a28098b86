/*
 * Turns flat dataset rows into a tree. Each row becomes an item hung below the item its parent ID
 * names; if that one has not been read yet, the item waits in m_pending until it arrives. Roots
 * and children are held by raw pointers, m_items lists them all in reading order, and an item's
 * destructor takes it out of these lists itself. A parent that never comes, or a link that would
 * close a circle, makes the item a root.
 */
#include "components/treelist/qvtreelist.h"

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"

namespace mv::comp {

// --- item ---------------------------------------------------------------------------------

TqvTreeItem::TqvTreeItem(TqvTreeList* list, QString id, QString parentId, QString name)
    : ID(std::move(id)), ParentID(std::move(parentId)), Name(std::move(name)), m_list(list)
{
}

TqvTreeItem::~TqvTreeItem()
{
    // takeLast removes the child from the list before it is deleted, so the child's own removeAll
    // on Children finds nothing and cannot disturb this loop.
    while (!Children.isEmpty())
        delete Children.takeLast();
    if (m_parent)
        m_parent->Children.removeAll(this);
    if (m_list)
        m_list->forget(this);
}

// The walk starts with the item itself and follows the parents up to a root. It ends because
// attach refuses any link that would close a circle.
bool TqvTreeItem::HasAncestor(const TqvTreeItem* item) const
{
    for (const TqvTreeItem* p = this; p; p = p->m_parent)
        if (p == item)
            return true;
    return false;
}

// --- list ------------------------------------------------------------------------------------

TqvTreeList::TqvTreeList(QObject* owner) : QObject(owner) {}

TqvTreeList::~TqvTreeList()
{
    // Has to run while the lists still exist, since each item's destructor calls forget on them.
    Clear();
}

void TqvTreeList::forget(TqvTreeItem* item)
{
    m_items.removeAll(item);
    m_roots.removeAll(item);
    m_pending.removeAll(item);
}

void TqvTreeList::Clear()
{
    // roots take their subtrees with them; what is left (nothing, normally) goes after
    while (!m_roots.isEmpty())
        delete m_roots.takeLast();
    while (!m_items.isEmpty())
        delete m_items.takeLast();
    m_pending.clear();
}

// A linear search in reading order, so with duplicate IDs the first one read is found.
TqvTreeItem* TqvTreeList::FindItem(const QString& id) const
{
    for (TqvTreeItem* item : m_items)
        if (item->ID == id)
            return item;
    return nullptr;
}

bool TqvTreeList::attach(TqvTreeItem* item, TqvTreeItem* parent)
{
    // an item naming itself or one of its descendants as its parent stays a root
    if (parent->HasAncestor(item))
        return false;
    // Both directions are set together: HasAncestor climbs through m_parent, while Children
    // decides what is destroyed with the parent.
    item->m_parent = parent;
    parent->Children.append(item);
    return true;
}

bool TqvTreeList::LoadFromDataSet(int mode, bool showMessage)
{
    if (!m_dataSet)
        return false;
    // The old tree goes before the fields are checked, so a load that fails there leaves an empty
    // list. Item pointers kept from an earlier load are invalid from here on.
    Clear();
    mv::db::DataSet& ds = *m_dataSet;
    ds.disableControls();
    // Enables the controls again on every way out, including the early return below and an
    // exception from open.
    struct Enable {
        mv::db::DataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};

    if (mode == 0 && !ds.active())
        ds.open();
    else if (mode == 1) {
        ds.close();
        ds.open();
    }

    const QString dataNames[4] = {FieldName_Data2, FieldName_Data3, FieldName_Data4, FieldName_Data5};
    bool fieldsOk = ds.findField(FieldName_ID) && ds.findField(FieldName_ParentID) && ds.findField(FieldName_Name);
    // The Data fields are optional: an empty name is not looked up here, and text gives an empty
    // string for it later.
    for (const QString& n : dataNames)
        if (!n.isEmpty() && !ds.findField(n))
            fieldsOk = false;
    if (!fieldsOk) {
        if (showMessage) {
            const QString owner = parent() ? parent()->objectName() : QString();
            mv::vcl::messageDlg(
                mv::vcl::componentClassName(this) + QStringLiteral(" - ") + owner + QLatin1Char('.') + objectName()
                    + QStringLiteral(":\n")
                    + QStringLiteral("Eines der folgenden Felder ist nicht Teil der Abfrage (ung\u00FCltiges Felddefinition):")
                    + QStringLiteral("\n\n") + FieldName_ID + QStringLiteral(", ") + FieldName_ParentID
                    + QStringLiteral(", ") + FieldName_Name + QStringLiteral("\n\n")
                    + QStringLiteral("Die Baumstruktur kann nicht erstellt werden."),
                mv::vcl::MsgType::Error, mv::vcl::mbOK);
        }
        return false;
    }

    // The result of findField needs no null test because the check above has passed. Trimming lets
    // padded IDs match each other and makes " 0 " count as "0".
    auto text = [&ds](const QString& name) {
        return name.isEmpty() ? QString() : ds.findField(name)->asString().trimmed();
    };
    try {
        for (ds.first(); !ds.eof(); ds.next()) {
            auto* item = new TqvTreeItem(this, text(FieldName_ID), text(FieldName_ParentID), text(FieldName_Name));
            item->Data2 = text(FieldName_Data2);
            item->Data3 = text(FieldName_Data3);
            item->Data4 = text(FieldName_Data4);
            item->Data5 = text(FieldName_Data5);
            // Added before the parent search, so a row that names itself finds itself, is refused
            // by attach and becomes a root instead of waiting.
            m_items.append(item);
            if (item->ParentID.isEmpty() || item->ParentID == QLatin1String("0")) {
                m_roots.append(item);
            } else {
                TqvTreeItem* parentItem = FindItem(item->ParentID);
                if (!parentItem || !attach(item, parentItem)) {
                    if (parentItem)
                        m_roots.append(item);  // it would be its own ancestor
                    else
                        m_pending.append(item);
                }
            }
            // The new item may be the parent that others wait for. Running backwards keeps the
            // indexes still to be visited valid after removeAt, and it reverses the order: with 1
            // and 2 waiting for 7, the children of 7 become 2, 1.
            for (int i = int(m_pending.size()) - 1; i >= 0; --i) {
                TqvTreeItem* waiting = m_pending[i];
                if (waiting->ParentID != item->ID || waiting == item)
                    continue;
                m_pending.removeAt(i);
                // Refused when the new item already hangs below the waiting one. If 2 names 3 it
                // waits; 3 names 2 and is hung below it; then 2 cannot go below 3 and becomes a
                // root.
                if (!attach(waiting, item))
                    m_roots.append(waiting);
            }
        }
    } catch (const mv::db::Error& e) {
        mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler beim Erzeugen der TreeList aufgetreten:\n") + e.message(),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    } catch (const std::exception& e) {
        mv::vcl::messageDlg(QStringLiteral("Es ist ein Fehler beim Erzeugen der TreeList aufgetreten:\n")
                                + QString::fromUtf8(e.what()),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
    }
    // No row read so far has the parent ID these items name, so they join the roots behind those
    // found in the loop.
    for (TqvTreeItem* waiting : m_pending)
        m_roots.append(waiting);
    m_pending.clear();
    return true;
}

} // namespace mv::comp
