#pragma once
// A report project: one project file of the report folder with its named
// reports, the parameters the program hands to it, the database and data
// connections its data views read, and the report chosen for output.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/report/datatable.h"
#include "platform/report/document.h"
#include "platform/report/model.h"

namespace mv::db {
class Database;
}

namespace mv::report {

class Project {
public:
    Project();
    explicit Project(const QString& fileName);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // --- the file ---------------------------------------------------------
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& fileName);
    // Reads the file; raises ReportError (with line and column for faults
    // in the file). The parameters declared in the file are set; those set
    // before stay.
    void open();
    void open(const QString& fileName);
    // a project from text (tests, tools); sourceName appears in messages
    void openText(const QString& text, const QString& sourceName = QString());
    // forgets the file's reports; parameters, database, data connections
    // and tag stay for the next project
    void close();
    bool isOpen() const { return bool(m_def); }

    // the report names of a project file without keeping it open
    static QStringList reportNamesOf(const QString& fileName);

    // --- reports ----------------------------------------------------------
    QStringList reportNames() const;
    bool hasReport(const QString& name) const;
    // false (and no change) when the project holds no report of that name
    bool selectReport(const QString& name);
    QString selectedReport() const { return m_selected; }
    // the definitions of a report (e.g. to add an element before the
    // output); nullptr when there is none
    ReportDef* report(const QString& name) const;
    const ProjectDef* definition() const { return m_def.get(); }

    // --- parameters -------------------------------------------------------
    // names are compared in any case; the list keeps the order of first setting
    void setParameter(const QString& name, const QVariant& value);
    QVariant parameter(const QString& name) const;
    bool hasParameter(const QString& name) const;
    // "NAME=value" lines
    QStringList parameterList() const;
    // replaces all parameters by "NAME=value" lines (lines without "=" are
    // names with an empty value)
    void setParameterList(const QStringList& lines);
    void clearParameters();

    // a number the caller keeps with the project (the printed report's tag)
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // --- data -------------------------------------------------------------
    // the connection SQL data views run on (the program's own connection;
    // the project file holds no login)
    void setDatabase(mv::db::Database* db) { m_database = db; }
    mv::db::Database* database() const { return m_database; }
    void setDataConnection(const QString& name, const DataConnection& connection);
    void removeDataConnection(const QString& name);
    // the SQL of a data view ("" when it has none), and a replacement for it
    QStringList dataViewNames() const;
    QString dataViewSql(const QString& view) const;
    void setDataViewSql(const QString& view, const QString& sql);

    // the time Date() and Now() show; invalid: the time of rendering
    void setClock(const QDateTime& now) { m_clock = now; }

    // --- output -----------------------------------------------------------
    // Runs the selected report over its data; raises ReportError.
    Document render() const;
    Document render(const QString& reportName) const;

private:
    QString m_fileName;
    std::unique_ptr<ProjectDef> m_def;
    QString m_selected;
    QStringList m_paramOrder;                 // as first set
    QHash<QString, QVariant> m_params;        // by upper-case name
    int m_tag = 0;
    mv::db::Database* m_database = nullptr;
    QHash<QString, DataConnection> m_connections;  // by upper-case name
    QDateTime m_clock;
};

} // namespace mv::report
