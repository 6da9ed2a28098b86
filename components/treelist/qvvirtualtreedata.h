#pragma once
// TqvVirtualTreeData: a column-wise store of texts for a virtual tree view.
// One value list per column, all lists row-aligned; rows are found by the
// key column. Each tree node carries a TItemRecord with its row key, and the
// view's get-text handler asks the store for the text of a column and key.
//
//   data.ColumnFields().Clear();
//   data.ColumnFields().AddColumn("Termin", 0);  data.ColumnFields().AddColumn("Menge", 1);
//   data.SetIndexFieldName("Termin");
//   data.ColumnFields().SetValues("", "Termin;Menge", QVariantList{"01.02.2024", 5});
//   text = data.GetValueByColumnIndex(column, record->Key);
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace mv::comp {

class TColumnFieldItem {
public:
    QString FieldName;
    // the tree column it feeds
    int ColumnIndex = 0;
    // the column's values, one per row
    QStringList FieldData;
    // only the field name
    void Assign(const TColumnFieldItem& source) { FieldName = source.FieldName; }
    // "Item <column index> - <field name>"
    QString DisplayName() const;
};

class TColumnFields {
public:
    int Count() const { return int(m_items.size()); }
    TColumnFieldItem& Item(int i) { return *m_items[size_t(i)]; }
    void Clear() { m_items.clear(); }
    // a new column (empty values for the rows already there)
    TColumnFieldItem& AddColumn(const QString& fieldName, int columnIndex);
    // an empty value in every column; the new row, -1 without columns
    int AddNewRecord();
    TColumnFieldItem* ColumnByFieldName(const QString& name) const;
    TColumnFieldItem* ColumnByIndexFieldName() const;
    TColumnFieldItem* ColumnByColumnIndex(int index) const;
    QStringList* ListByFieldName(const QString& name) const;
    QStringList* ListByIndexFieldName() const;
    QStringList* ListByColumnIndex(int index) const;
    void SetValue(int row, const QString& fieldName, const QString& value);
    // a non-blank key selects its row, a blank key appends one; several
    // names separated by ";" take the elements of an array value
    void SetValues(const QString& key, const QString& fieldNames, const QVariant& values);
    QString GetValue(int row, const QString& fieldName) const;
    QString GetValueByColumnIndex(int columnIndex, const QString& key) const;
    QString GetValueByColumnName(const QString& fieldName, const QString& key) const;
    QString GetListAsText(const QString& fieldName) const;
    QStringList GetList(const QString& fieldName) const;
    int GetPos(const QString& fieldName, const QString& value) const;
    void DeleteRecord(int row);
    void SetColumnIndex(const QString& fieldName, int columnIndex);
    void ClearValues();
    // copies the columns of another collection (all values)
    void Assign(const TColumnFields& source);

    QString IndexFieldName;

private:
    int rowOfKey(const QString& key) const;
    std::vector<std::unique_ptr<TColumnFieldItem>> m_items;
};

class TqvVirtualTreeData;

// the data of one tree node: its key and its store
class TItemRecord {
public:
    TItemRecord(QString key, TqvVirtualTreeData* store) : Key(std::move(key)), m_store(store) {}
    QString Key;
    TqvVirtualTreeData* Store() const { return m_store; }
    QString GetValue(const QString& fieldName) const;

private:
    QPointer<TqvVirtualTreeData> m_store;
};

class TqvVirtualTreeData : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvVirtualTreeData")
public:
    explicit TqvVirtualTreeData(QObject* owner = nullptr) : QObject(owner) {}

    QString About() const { return QStringLiteral("Version 1.1"); }
    void SetAbout(const QString&) {}
    TColumnFields& ColumnFields() { return m_fields; }
    const TColumnFields& ColumnFields() const { return m_fields; }
    // copies the given collection
    void SetColumnFields(const TColumnFields& fields) { m_fields.Assign(fields); }
    QString IndexFieldName() const { return m_fields.IndexFieldName; }
    void SetIndexFieldName(const QString& name) { m_fields.IndexFieldName = name; }

    QString GetValueByColumnIndex(int columnIndex, const QString& key) const
    {
        return m_fields.GetValueByColumnIndex(columnIndex, key);
    }
    QString GetValueByColumnName(const QString& fieldName, const QString& key) const
    {
        return m_fields.GetValueByColumnName(fieldName, key);
    }
    void SetValues(const QString& key, const QString& fieldNames, const QVariant& values)
    {
        m_fields.SetValues(key, fieldNames, values);
    }
    // through the named column's column index
    QString GetFieldValue(const QString& key, const QString& fieldName) const;
    // the node data of a row; the tree view that holds it owns it
    TItemRecord* CreateItemRecord(const QString& key) { return new TItemRecord(key, this); }

private:
    TColumnFields m_fields;
};

} // namespace mv::comp
