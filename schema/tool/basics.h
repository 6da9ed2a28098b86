#pragma once
// The connection options and the error of the schema tool.
#include <QString>
#include <stdexcept>

namespace mv::schema {

struct BuildOptions {
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    int pageSize = 16384;
};

// A failure with its place: "schema/<folder>/<file>:<line>" for a
// statement, else the database or folder concerned.
class SchemaError : public std::runtime_error {
public:
    SchemaError(const QString& where, const QString& message);
    const QString& where() const { return m_where; }
    const QString& message() const { return m_message; }

private:
    QString m_where;
    QString m_message;
};

} // namespace mv::schema
