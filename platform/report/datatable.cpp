/*
 * Reads a data view completely into a DataTable, either from a dataset of the program or from an
 * SQL select. Both loaders first set the field names, then append one vector of values per row in
 * the same column order, so an index from fieldIndex fits each row. Database errors met while
 * reading are raised again as ReportError with the view's name.
 */
#include "platform/report/datatable.h"

#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/error.h"

namespace mv::report {

void DataTable::setFields(const QStringList& names)
{
    fields.clear();
    m_index.clear();
    for (const QString& n : names) {
        const QString u = n.toUpper();
        fields << u;
        // With duplicate names the first column wins the lookup, yet each keeps its place: "a",
        // "b", "A" give the fields A, B, A, and A is found at 0.
        if (!m_index.contains(u))
            m_index.insert(u, int(fields.size()) - 1);
    }
}

DataTable loadDataConnection(const QString& viewName, const DataConnection& c)
{
    DataTable t;
    t.name = viewName;
    if (!c.dataSet)
        throw ReportError(QStringLiteral("Datenverbindung der Datenansicht \"%1\" hat keine Datenmenge").arg(viewName));
    mv::db::DataSet& ds = *c.dataSet;
    try {
        if (!ds.active())
            ds.open();
        QStringList names = ds.fieldNames();
        names << c.extraFields;
        t.setFields(names);
        const auto mark = ds.bookmark();
        ds.disableControls();
        // Puts the dataset back however the loop ends, even by an exception. Errors from the
        // bookmark are swallowed because a destructor that throws during unwinding ends the
        // program; enableControls stands outside that try so that it runs in either case.
        struct Restore {
            mv::db::DataSet& ds;
            mv::db::DataSet::Bookmark mark;
            ~Restore()
            {
                try {
                    if (mark && ds.bookmarkValid(mark))
                        ds.gotoBookmark(mark);
                } catch (...) {
                }
                ds.enableControls();
            }
        } restore{ds, mark};
        for (ds.first(); !ds.eof(); ds.next()) {
            if (c.acceptRow && !c.acceptRow(ds))
                continue;
            std::vector<QVariant> row;
            row.reserve(size_t(names.size()));
            for (int i = 0; i < ds.fieldCount(); ++i)
                row.push_back(ds.field(i).value());
            if (!c.extraFields.isEmpty()) {
                const QVariantList extra = c.extraValues ? c.extraValues(ds) : QVariantList();
                // Keeps each row as wide as the field list: with two extra fields and one value
                // returned, the second becomes a null QVariant; surplus values are dropped.
                for (int i = 0; i < c.extraFields.size(); ++i)
                    row.push_back(i < extra.size() ? extra[i] : QVariant());
            }
            t.rows.push_back(std::move(row));
        }
    } catch (const mv::db::Error& e) {
        throw ReportError(QStringLiteral("Datenansicht \"%1\": %2").arg(viewName, e.message()));
    }
    return t;
}

DataTable loadSql(const QString& viewName, mv::db::Database& db, mv::db::Transaction& tr, const QString& sql,
                  const std::function<std::optional<QVariant>(const QString& name)>& resolve)
{
    DataTable t;
    t.name = viewName;
    mv::db::Statement st(&db, &tr);
    st.setSql(sql);
    // Values are bound before the query runs. A resolver result without a value is an error, while
    // a null QVariant inside the optional counts as a value.
    for (int i = 0; i < st.params().count(); ++i) {
        mv::db::Param& p = st.params()[i];
        const std::optional<QVariant> v = resolve(p.name());
        if (!v)
            throw ReportError(QStringLiteral("Datenansicht \"%1\": der Parameter :%2 hat keinen Wert").arg(viewName, p.name()));
        p.setValue(*v);
    }
    try {
        // The transaction is neither committed nor rolled back here; that is left to the caller.
        tr.ensureActive();
        st.execQuery();
        QStringList names;
        for (int i = 0; i < st.fieldCount(); ++i)
            names << st.field(i).fieldName();
        t.setFields(names);
        while (!st.eof()) {
            std::vector<QVariant> row;
            row.reserve(size_t(st.fieldCount()));
            for (int i = 0; i < st.fieldCount(); ++i)
                row.push_back(st.field(i).value());
            t.rows.push_back(std::move(row));
            st.next();
        }
        st.close();
    } catch (const mv::db::Error& e) {
        throw ReportError(QStringLiteral("Datenansicht \"%1\": %2").arg(viewName, e.message()));
    }
    return t;
}

} // namespace mv::report
