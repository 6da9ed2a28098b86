#pragma once
// A dataset held in memory only: fields declared by code (or copied from
// another dataset), records added by insert/append or loaded from another
// dataset. With cached updates on, its change log (inserted, modified,
// deleted records with their old values) is what applyUpdates writes
// through the overridable insert/modify/delete steps.
#include "platform/db/dataset.h"

namespace mv::db {

class MemoryDataSet : public DataSet {
    Q_OBJECT
public:
    explicit MemoryDataSet(QObject* parent = nullptr);

    struct FieldDef {
        QString name;
        FieldType type;
        int size;  // characters of text fields; digits after the point for BCD
        bool required;
    };
    void addFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    void clearFieldDefs() { m_defs.clear(); }
    const std::vector<FieldDef>& fieldDefs() const { return m_defs; }
    // takes the field definitions of another dataset
    void copyFieldDefs(const DataSet& source);

    // opens an empty table with the declared fields
    void createDataSet() { open(); }
    // removes all records
    void emptyDataSet();
    // empties the table and copies every record of `source` (fields matched
    // by name; without field definitions the source's fields are taken);
    // the loaded records are unmodified; the source keeps its position
    void loadFromDataSet(DataSet& source);

    void refresh() override;

protected:
    void internalOpen() override;

private:
    std::vector<FieldDef> m_defs;
};

} // namespace mv::db
