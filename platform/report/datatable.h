#pragma once
// The rows of one data view, read completely before the layout runs: from
// an SQL statement over the project's database, or from a dataset the
// program offers as a data connection.
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace mv::db {
class DataSet;
class Database;
class Transaction;
} // namespace mv::db

namespace mv::report {

struct DataTable {
    QString name;
    QStringList fields;  // upper case, in column order
    std::vector<std::vector<QVariant>> rows;

    // -1 when there is no such field (name in upper case)
    int fieldIndex(const QString& upperName) const { return m_index.value(upperName, -1); }
    void setFields(const QStringList& names);

private:
    QHash<QString, int> m_index;
};

// A dataset of the program offered to report projects under a name
// (<dataview name="…" connection="NAME"/>). The dataset's rows are read
// from the first; its position is restored afterwards.
struct DataConnection {
    mv::db::DataSet* dataSet = nullptr;
    // rows for which it returns false are left out
    std::function<bool(mv::db::DataSet&)> acceptRow;
    // further columns the report sees, computed per row
    QStringList extraFields;
    std::function<QVariantList(mv::db::DataSet&)> extraValues;
};

DataTable loadDataConnection(const QString& viewName, const DataConnection& connection);

// Runs the select; every ":NAME" parameter takes the value the resolver
// gives, which raises ReportError when it has none.
DataTable loadSql(const QString& viewName, mv::db::Database& db, mv::db::Transaction& tr, const QString& sql,
                  const std::function<std::optional<QVariant>(const QString& name)>& resolve);

} // namespace mv::report
