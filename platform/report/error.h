#pragma once
// The one exception type of the report engine: a German message for the
// user, and where it comes from (project file, line and column) when the
// fault lies in a project file.
#include <QString>
#include <exception>
#include <string>

namespace mv::report {

// A place in a project file; line 0 means "unknown".
struct SourcePos {
    int line = 0;
    int column = 0;
};

class ReportError : public std::exception {
public:
    explicit ReportError(QString message);
    // "<file>, Zeile <line>, Spalte <column>: <message>"
    ReportError(QString message, QString file, SourcePos pos);

    // the whole text as shown to the user
    const QString& message() const { return m_text; }
    // the message without the place
    const QString& reason() const { return m_reason; }
    const QString& file() const { return m_file; }
    int line() const { return m_pos.line; }
    int column() const { return m_pos.column; }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_reason;
    QString m_file;
    SourcePos m_pos;
    QString m_text;
    std::string m_what;
};

} // namespace mv::report
