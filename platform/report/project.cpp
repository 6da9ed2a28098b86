/*
 * Holds one opened report project together with the parameters and data sources it is rendered
 * with. open() or openText() fills m_def through the project reader, selectReport() picks a
 * report, and render() gathers definition, parameters, connections and clock into a LayoutInput
 * for layoutReport(). Closing drops the definition and the selection only, so parameters and
 * connections can be set before opening and survive a change of file. Parameter and connection
 * names are stored trimmed and in upper case, and lookups bring their argument into the same form.
 */
#include "platform/report/project.h"

#include <QFileInfo>

#include "platform/report/error.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/projectreader.h"

namespace mv::report {

Project::Project() = default;

Project::Project(const QString& fileName) : m_fileName(fileName) {}

Project::~Project() = default;

void Project::setFileName(const QString& fileName)
{
    // Setting the same name again keeps the project open along with changes made to its
    // definitions.
    if (fileName != m_fileName)
        close();
    m_fileName = fileName;
}

void Project::open()
{
    if (m_fileName.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Es wurde keine Projektdatei angegeben"));
    // Closing comes before reading, so a file that fails to read leaves the project closed instead
    // of showing the former reports.
    close();
    m_def = readProjectFile(m_fileName);
    // Values in the file are defaults: a parameter the program has already set, even to an empty
    // value, is not overwritten.
    for (const ParameterDef& p : m_def->parameters)
        if (!hasParameter(p.name))
            setParameter(p.name, p.value);
}

void Project::open(const QString& fileName)
{
    setFileName(fileName);
    open();
}

void Project::openText(const QString& text, const QString& sourceName)
{
    close();
    // The source name takes the place of the file name, so render() also derives the base folder
    // from it.
    m_fileName = sourceName;
    m_def = readProjectText(text, sourceName);
    for (const ParameterDef& p : m_def->parameters)
        if (!hasParameter(p.name))
            setParameter(p.name, p.value);
}

void Project::close()
{
    m_def.reset();
    // The selection is a name from the closed file and must not carry over to the next one.
    m_selected.clear();
}

QStringList Project::reportNamesOf(const QString& fileName)
{
    // Works on a temporary project, so nothing the caller has open is touched; a ReportError from
    // reading passes through.
    Project p(fileName);
    p.open();
    return p.reportNames();
}

QStringList Project::reportNames() const
{
    QStringList out;
    if (m_def)
        for (const auto& r : m_def->reports)
            out << r->name;
    return out;
}

bool Project::hasReport(const QString& name) const
{
    return report(name) != nullptr;
}

bool Project::selectReport(const QString& name)
{
    ReportDef* r = report(name);
    if (!r)
        return false;
    // Stores the spelling of the definition, not the caller's.
    m_selected = r->name;
    return true;
}

ReportDef* Project::report(const QString& name) const
{
    return m_def ? m_def->findReport(name) : nullptr;
}

void Project::setParameter(const QString& name, const QVariant& value)
{
    const QString key = name.trimmed().toUpper();
    if (key.isEmpty())
        return;
    // The order list gets a name once, in its first spelling: setting "Kunde" and then "KUNDE"
    // leaves one entry "Kunde" with the second value.
    if (!m_params.contains(key))
        m_paramOrder << name.trimmed();
    m_params.insert(key, value);
}

QVariant Project::parameter(const QString& name) const
{
    return m_params.value(name.trimmed().toUpper());
}

bool Project::hasParameter(const QString& name) const
{
    return m_params.contains(name.trimmed().toUpper());
}

QStringList Project::parameterList() const
{
    QStringList out;
    for (const QString& n : m_paramOrder)
        out << n + QLatin1Char('=') + value::toText(m_params.value(n.toUpper()));
    return out;
}

void Project::setParameterList(const QStringList& lines)
{
    // This also removes the defaults that came from the file; they return with the next open.
    clearParameters();
    for (const QString& line : lines) {
        // Only the first "=" separates, so "Filter=a=b" sets Filter to "a=b". The value keeps its
        // blanks, the name is trimmed, and a line with an empty name is ignored by setParameter().
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            setParameter(line, QString());
        else
            setParameter(line.left(eq), line.mid(eq + 1));
    }
}

void Project::clearParameters()
{
    m_paramOrder.clear();
    m_params.clear();
}

void Project::setDataConnection(const QString& name, const DataConnection& connection)
{
    m_connections.insert(name.trimmed().toUpper(), connection);
}

void Project::removeDataConnection(const QString& name)
{
    m_connections.remove(name.trimmed().toUpper());
}

QStringList Project::dataViewNames() const
{
    QStringList out;
    if (!m_def)
        return out;
    for (const DataViewDef& d : m_def->dataViews)
        out << d.name;
    for (const auto& r : m_def->reports)
        for (const DataViewDef& d : r->dataViews)
            if (!out.contains(d.name))
                out << d.name;
    return out;
}

QString Project::dataViewSql(const QString& view) const
{
    if (!m_def)
        return QString();
    // The reader stores view names in upper case, which is why a plain comparison is enough here
    // and in setDataViewSql().
    const QString n = view.trimmed().toUpper();
    for (const DataViewDef& d : m_def->dataViews)
        if (d.name == n)
            return d.sql;
    for (const auto& r : m_def->reports)
        for (const DataViewDef& d : r->dataViews)
            if (d.name == n)
                return d.sql;
    return QString();
}

void Project::setDataViewSql(const QString& view, const QString& sql)
{
    if (!m_def)
        return;
    const QString n = view.trimmed().toUpper();
    // Replaces the text in each view of that name, in the project and in its reports. Views fed by
    // a data connection are left alone, as a view has either SQL or a connection.
    for (DataViewDef& d : m_def->dataViews)
        if (d.name == n && d.connection.isEmpty())
            d.sql = sql;
    for (const auto& r : m_def->reports)
        for (DataViewDef& d : r->dataViews)
            if (d.name == n && d.connection.isEmpty())
                d.sql = sql;
}

Document Project::render() const
{
    if (!m_def)
        throw ReportError(QStringLiteral("Das Berichtsprojekt ist nicht geöffnet"));
    if (m_selected.isEmpty())
        throw ReportError(QStringLiteral("Im Berichtsprojekt %1 wurde kein Report ausgewählt").arg(QFileInfo(m_fileName).fileName()));
    return render(m_selected);
}

Document Project::render(const QString& reportName) const
{
    if (!m_def)
        throw ReportError(QStringLiteral("Das Berichtsprojekt ist nicht geöffnet"));
    const ReportDef* r = report(reportName);
    if (!r)
        throw ReportError(QStringLiteral("Das Berichtsprojekt %1 enthält keinen Report \"%2\"")
                              .arg(QFileInfo(m_fileName).fileName(), reportName));
    LayoutInput in;
    // The input borrows the definition and the connections and its lambda captures this, so it
    // must not outlive this call.
    in.project = m_def.get();
    in.report = r;
    // Expects the name in upper case already. An empty optional means "not set", which differs
    // from a parameter set to an empty value.
    in.parameter = [this](const QString& upper) -> std::optional<QVariant> {
        auto it = m_params.constFind(upper);
        if (it == m_params.constEnd())
            return std::nullopt;
        return it.value();
    };
    in.database = m_database;
    in.connections = &m_connections;
    // Taken once, so the whole document shows a single time.
    in.now = m_clock.isValid() ? m_clock : QDateTime::currentDateTime();
    in.baseDir = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    return layoutReport(in);
}

} // namespace mv::report
