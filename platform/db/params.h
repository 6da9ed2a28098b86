#pragma once
// Named parameters (":NAME" in SQL text). Values are bound to the statement,
// never pasted into its text.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/error.h"

namespace mv::db {

class Param {
public:
    explicit Param(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    bool isNull() const { return m_value.isNull(); }
    void clear() { m_value = QVariant(); }

    void setAsString(const QString& v) { m_value = v; }
    void setAsInteger(int v) { m_value = v; }
    void setAsInt64(qint64 v) { m_value = v; }
    void setAsDouble(double v) { m_value = v; }
    void setAsCurrency(double v) { m_value = v; }
    void setAsBoolean(bool v) { m_value = v; }
    void setAsDate(const QDate& v) { m_value = v.isValid() ? QVariant(v) : QVariant(); }
    void setAsTime(const QTime& v) { m_value = v.isValid() ? QVariant(v) : QVariant(); }
    void setAsDateTime(const QDateTime& v) { m_value = v.isValid() ? QVariant(v) : QVariant(); }
    void setAsBlob(const QByteArray& v) { m_value = v; }
    void setAsMemo(const QString& v) { m_value = v; }
    // any of the types above; an invalid or null variant is NULL
    void setValue(const QVariant& v) { m_value = v; }

    const QVariant& value() const { return m_value; }
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asDouble() const;
    QDateTime asDateTime() const;

    // output parameters of stored procedures carry their type
    bool isOutput() const { return m_output; }
    void setOutput(bool on) { m_output = on; }

private:
    QString m_name;
    QVariant m_value;
    bool m_output = false;
};

class Params {
public:
    Params() = default;
    Params(const Params&) = delete;
    Params& operator=(const Params&) = delete;

    // names case-insensitive; raises Error "Parameter X nicht gefunden"
    Param& byName(const QString& name);
    const Param& byName(const QString& name) const;
    Param* find(const QString& name);
    const Param* find(const QString& name) const;

    int count() const { return int(m_items.size()); }
    Param& operator[](int i) { return *m_items[size_t(i)]; }
    const Param& operator[](int i) const { return *m_items[size_t(i)]; }

    // keeps the values of parameters whose names stay
    void setNames(const QStringList& names);
    QStringList names() const;
    Param& add(const QString& name);
    void clearValues();
    void removeAll();

    // changes whenever a parameter is added or removed (never the same for
    // two lists), so that a statement can keep what it looked up by name
    quint64 layoutStamp() const { return m_stamp; }

private:
    std::vector<std::unique_ptr<Param>> m_items;
    quint64 m_stamp = nextStamp();
    static quint64 nextStamp();
};

// Splits SQL text with ":NAME" parameters into the text for the server
// ("?" in their place) and the parameter names in order of appearance
// (repeated names appear repeatedly). Literals, quoted identifiers and
// comments are left alone.
struct ParsedSql {
    QString sql;
    QStringList positions;  // name per "?", upper-cased
    QStringList names;      // distinct names in order
};
ParsedSql parseSqlParams(const QString& sql);

} // namespace mv::db
