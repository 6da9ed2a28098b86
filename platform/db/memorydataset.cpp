/*
 * Builds an in-memory table from declared field definitions and fills it from other datasets. The
 * definitions must be there before opening, since internalOpen derives the record layout and the
 * fields from them. loadFromDataSet ties the parts together: it borrows the source's definitions
 * if there are none, opens or empties the table and copies record by record.
 */
#include "platform/db/memorydataset.h"

#include "platform/db/error.h"

namespace mv::db {

MemoryDataSet::MemoryDataSet(QObject* parent) : DataSet(parent) {}

void MemoryDataSet::addFieldDef(const QString& name, FieldType type, int size, bool required)
{
    if (active())
        throw Error(QStringLiteral("%1: Felder nur bei geschlossener Datenmenge").arg(componentName()));
    // Names are stored trimmed and in upper case, whereas copyFieldDefs keeps the source's
    // spelling.
    m_defs.push_back({name.trimmed().toUpper(), type, size, required});
}

void MemoryDataSet::copyFieldDefs(const DataSet& source)
{
    m_defs.clear();
    for (Field* f : source.fields()) {
        int size = f->size();
        // For BCD the definition's size means digits after the point, which size() does not give
        // for numbers. A source scale of 2 is stored as 2 and becomes layout scale -2 on opening.
        if (f->dataType() == FieldType::BCD)
            size = f->scale();
        m_defs.push_back({f->fieldName(), f->dataType(), size, f->required()});
    }
}

// All layouts are collected first, so an unsupported type throws before the dataset's record size
// or layout is touched.
void MemoryDataSet::internalOpen()
{
    std::vector<FieldLayout> layouts;
    QStringList names;
    for (const FieldDef& d : m_defs) {
        FieldLayout l;
        switch (d.type) {
        case FieldType::String: case FieldType::WideString:
            l.sqlType = kSqlVarying; l.length = unsigned(std::max(1, d.size)); break;
        case FieldType::FixedChar:
            l.sqlType = kSqlText; l.length = unsigned(std::max(1, d.size)); break;
        case FieldType::Smallint:
            l.sqlType = kSqlShort; break;
        case FieldType::Integer: case FieldType::Word: case FieldType::AutoInc:
            l.sqlType = kSqlLong; break;
        case FieldType::Largeint:
            l.sqlType = kSqlInt64; break;
        case FieldType::Float: case FieldType::Currency:
            l.sqlType = kSqlDouble; break;
        case FieldType::BCD: case FieldType::FMTBcd:
            // The layout scale is a negative power of ten: size 2 gives -2, so 12345 stands for
            // 123.45. A size of 0 counts as unspecified and gives four digits.
            l.sqlType = kSqlInt64; l.scale = -(d.size > 0 ? d.size : 4); break;
        case FieldType::Boolean:
            l.sqlType = kSqlBoolean; break;
        case FieldType::Date:
            l.sqlType = kSqlDate; break;
        case FieldType::Time:
            l.sqlType = kSqlTime; break;
        case FieldType::DateTime: case FieldType::TimeStamp:
            l.sqlType = kSqlTimestamp; break;
        case FieldType::Memo:
            l.sqlType = kSqlBlob; l.subType = 1; break;
        case FieldType::Blob: case FieldType::Bytes: case FieldType::VarBytes:
            l.sqlType = kSqlBlob; l.subType = 0; break;
        default:
            throw Error(QStringLiteral("%1: Feldtyp von %2 wird nicht unterstützt").arg(componentName(), d.name));
        }
        layouts.push_back(l);
        names << d.name;
    }
    // Must run before the layouts are moved into setLayout. The required flags come last because
    // they sit on the fields, which are looked up by name in the new layout.
    const unsigned size = computeOffsets(layouts);
    setRecordSize(size);
    setLayout(std::move(layouts), names);
    for (const FieldDef& d : m_defs)
        fieldByName(d.name).setRequired(d.required);
}

void MemoryDataSet::emptyDataSet()
{
    if (!active())
        return;
    cancel();
    clearRecords();
    notifyDataSetChanged();
}

void MemoryDataSet::loadFromDataSet(DataSet& source)
{
    if (m_defs.empty())
        copyFieldDefs(source);
    if (!active())
        open();
    else
        emptyDataSet();
    const bool wasActive = source.active();
    if (!wasActive)
        source.open();
    // pair our fields with the source's by name
    std::vector<std::pair<const Field*, const Field*>> pairs;
    for (Field* f : fields()) {
        if (f->isCalculated())
            continue;
        if (const Field* s = source.findField(f->fieldName()))
            pairs.emplace_back(f, s);
    }
    disableControls();
    try {
        // Reads by index until valuesAt returns nullptr, so the source's current record need not
        // move and no record count is needed. Values pass as QVariant through storeIn, which
        // raises no change events.
        for (int i = 0;; ++i) {
            const RecordValues* src = source.valuesAt(i);
            if (!src)
                break;
            RecordValues r = newRecordValues();
            for (const auto& [mine, theirs] : pairs)
                mine->storeIn(r, theirs->valueIn(*src));
            appendLoaded(std::move(r));
        }
    } catch (...) {
        // Controls have to be enabled again on the failure path too, to balance disableControls.
        enableControls();
        throw;
    }
    if (!wasActive)
        source.close();
    enableControls();
    first();
}

void MemoryDataSet::refresh()
{
    // The records exist only in memory, so there is nothing to read again; only listeners are
    // told.
    notifyDataSetChanged();
}

} // namespace mv::db
