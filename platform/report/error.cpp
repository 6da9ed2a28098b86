/*
 * Composes the texts of a report error in the constructor, so what() can return a pointer into
 * m_what that stays valid as long as the exception object.
 */
#include "platform/report/error.h"

#include <QFileInfo>

namespace mv::report {

ReportError::ReportError(QString message)
    : m_reason(message), m_text(std::move(message)), m_what(m_text.toStdString())
{
}

ReportError::ReportError(QString message, QString file, SourcePos pos)
    : m_reason(std::move(message)), m_file(std::move(file)), m_pos(pos)
{
    QString where = m_file.isEmpty() ? QString() : QFileInfo(m_file).fileName();
    if (m_pos.line > 0) {
        if (!where.isEmpty())
            where += QStringLiteral(", ");
        where += QStringLiteral("Zeile %1").arg(m_pos.line);
        // A column is added just to a known line: {12, 0} gives "Zeile 12".
        if (m_pos.column > 0)
            where += QStringLiteral(", Spalte %1").arg(m_pos.column);
    }
    m_text = where.isEmpty() ? m_reason : where + QStringLiteral(": ") + m_reason;
    m_what = m_text.toStdString();
}

} // namespace mv::report
