#pragma once
// The one exception type of the database layer: the Firebird status text and
// the SQL code, as the error reports show them.
#include <QString>
#include <QVariant>
#include <exception>
#include <string>

namespace mv::db {

class Error : public std::exception {
public:
    explicit Error(QString message, int sqlCode = 0, long gdsCode = 0);

    const QString& message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    // the first Firebird error code of the status (isc_...), 0 for layer errors
    long gdsCode() const { return m_gdsCode; }
    const char* what() const noexcept override { return m_what.c_str(); }

    // true for a lock conflict / update conflict ("nowait" transactions)
    bool isLockConflict() const;

private:
    QString m_message;
    int m_sqlCode;
    long m_gdsCode;
    std::string m_what;
};

// A write of the changed columns that found its record changed by another
// connection since it was read (or gone):
// nothing was written, the other connection's values stand. The message
// tells the user what happened, as far as known who changed it and when.
class UpdateConflict : public Error {
public:
    UpdateConflict(QString message, QString table, QString keyField, QVariant key, long gdsCode = 0);

    const QString& table() const { return m_table; }
    const QString& keyField() const { return m_keyField; }
    const QVariant& key() const { return m_key; }

private:
    QString m_table, m_keyField;
    QVariant m_key;
};

// Silent abort: a handler (e.g. before post) stops the action without a
// message. Error reports ignore it.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "Abort"; }
};

} // namespace mv::db
