#pragma once
// The layout: runs one report of a project over its data and paginates it
// into a Document.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/report/datatable.h"
#include "platform/report/document.h"
#include "platform/report/model.h"

namespace mv::db {
class Database;
}

namespace mv::report {

struct LayoutInput {
    const ProjectDef* project = nullptr;
    const ReportDef* report = nullptr;
    // the value of a project parameter (name in upper case), none when unset
    std::function<std::optional<QVariant>(const QString& upperName)> parameter;
    // for SQL data views; nullptr when the project runs without database
    mv::db::Database* database = nullptr;
    // data connections by upper-case name
    const QHash<QString, DataConnection>* connections = nullptr;
    QDateTime now = QDateTime::currentDateTime();
    // folder for relative picture paths
    QString baseDir;
};

// Raises ReportError (with the project file's line where the fault lies).
Document layoutReport(const LayoutInput& input);

} // namespace mv::report
