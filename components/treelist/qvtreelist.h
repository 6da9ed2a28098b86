#pragma once
// TqvTreeList: reads a dataset whose rows carry an ID, a parent ID and a
// name and builds a tree of TqvTreeItem. Callers walk RootItems and each
// item's Children to fill a tree control and look items up by ID.
//
//   TqvTreeList tree(this);
//   tree.SetDataSet(qryLagerorte);
//   tree.FieldName_ID = "NUMMER"; tree.FieldName_ParentID = "PARENT"; tree.FieldName_Name = "NAME";
//   if (tree.LoadFromDataSet(0, true))
//       for (TqvTreeItem* root : tree.RootItems()) …
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/db/dataset.h"

namespace mv::comp {

class TqvTreeList;

class TqvTreeItem {
public:
    TqvTreeItem(TqvTreeList* list, QString id, QString parentId, QString name);
    // destroys the children first, then leaves the tree list's lists and its parent
    ~TqvTreeItem();
    TqvTreeItem(const TqvTreeItem&) = delete;
    TqvTreeItem& operator=(const TqvTreeItem&) = delete;

    QString ID;
    QString ParentID;
    QString Name;
    QString Data2, Data3, Data4, Data5;
    QList<TqvTreeItem*> Children;
    TqvTreeItem* Parent() const { return m_parent; }
    TqvTreeList* TreeList() const { return m_list; }
    // true when `item` is this item or lies above it
    bool HasAncestor(const TqvTreeItem* item) const;

private:
    friend class TqvTreeList;
    TqvTreeList* m_list;
    TqvTreeItem* m_parent = nullptr;
};

class TqvTreeList : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvTreeList")
public:
    explicit TqvTreeList(QObject* owner = nullptr);
    ~TqvTreeList() override;

    QString About() const { return QStringLiteral("Version 1.4"); }
    void SetAbout(const QString&) {}
    mv::db::DataSet* DataSet() const { return m_dataSet; }
    // forgotten when the dataset is freed
    void SetDataSet(mv::db::DataSet* ds) { m_dataSet = ds; }
    QString FieldName_ID, FieldName_ParentID, FieldName_Name;
    QString FieldName_Data2, FieldName_Data3, FieldName_Data4, FieldName_Data5;

    // every item in dataset order
    const QList<TqvTreeItem*>& Items() const { return m_items; }
    const QList<TqvTreeItem*>& RootItems() const { return m_roots; }
    // items whose parent has not been read (empty after a load)
    const QList<TqvTreeItem*>& PendingItems() const { return m_pending; }

    // mode 0 opens a closed dataset, 1 closes and reopens it, others leave it;
    // false without a dataset or when a named field is missing (with
    // showMessage an error box says which)
    bool LoadFromDataSet(int mode, bool showMessage);
    // the first item whose ID equals the text exactly
    TqvTreeItem* FindItem(const QString& id) const;
    void Clear();

private:
    friend class TqvTreeItem;
    void forget(TqvTreeItem* item);
    // hangs `item` below `parent` unless that would make it its own ancestor
    bool attach(TqvTreeItem* item, TqvTreeItem* parent);

    QPointer<mv::db::DataSet> m_dataSet;
    QList<TqvTreeItem*> m_items, m_roots, m_pending;
};

} // namespace mv::comp
