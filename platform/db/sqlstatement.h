#pragma once
// A prepared Firebird statement with parameter binding by name and a cursor.
// Internal to the layer: Query, Statement and StoredProcedure are built on it.
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/params.h"
#include "platform/db/record.h"

namespace Firebird {
class IStatus;
class IStatement;
class IResultSet;
class IMessageMetadata;
class ITransaction;
class IAttachment;
}

namespace mv::db {

class Database;
class Transaction;

class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void setSql(const QString& sql, bool paramCheck);
    const QString& sql() const { return m_sql; }
    bool paramCheck() const { return m_paramCheck; }
    const ParsedSql& parsed() const { return m_parsed; }

    // prepares (again) when the text or the connection changed
    void prepare(Database* db, Transaction* t);
    bool prepared() const { return m_stmt != nullptr; }
    // prepared on the database's current connection
    bool preparedOn(const Database* db) const;
    void free();

    // result description (valid after prepare)
    const std::vector<FieldLayout>& outputLayout() const { return m_outLayout; }
    const QStringList& outputNames() const { return m_outNames; }
    const QStringList& outputOrigins() const { return m_outOrigins; }
    unsigned outputSize() const { return m_outSize; }
    bool hasCursor() const;

    // counts the preparations: changes whenever the statement was prepared
    // anew (the result description may have changed)
    quint64 preparation() const { return m_preparation; }

    // the value of a parameter by name (called once per place it appears)
    using ValueOf = std::function<QVariant(const QString& name)>;

    // opens the cursor with the parameter values: by a lookup, or from the
    // parameters of the same names (names missing there are NULL)
    void open(Transaction* t, const ValueOf& value);
    void open(Transaction* t, const Params& params);
    // the next row into `buffer` (outputSize bytes); false at the end. Rows
    // of a plain select are read from the server a few at a time (as the
    // network client does): one at first, then twice as many each time, so a
    // lookup of one row reads no more than before. An error the server gives
    // for a row comes when that row is asked for.
    bool fetch(char* buffer);
    void closeCursor();
    bool cursorOpen() const { return m_cursor != nullptr; }

    // executes; when the statement returns one row (execute procedure,
    // insert ... returning) it is written to `out` (outputSize bytes)
    void execute(Transaction* t, const ValueOf& value, char* out = nullptr);
    void execute(Transaction* t, const Params& params, char* out = nullptr);
    // rows the last successful execute changed (asked from the server on
    // first use, as asking costs about a fifth of a small insert)
    int rowsAffected() const;
    // asks for the count now, while the server still has it (before the
    // transaction ends); a count the server cannot give any more is 0
    void keepRowsAffected();

    // the name of the dataset or statement that uses it, in trace texts
    void setTraceName(const QString& name) { m_traceName = name; }

    // reads / writes blob contents by id in a transaction
    static QByteArray readBlob(Database* db, Transaction* t, const char* quad);
    static void writeBlob(Database* db, Transaction* t, const QByteArray& data, char* quad);

private:
    struct Slot {
        unsigned type = 0;
        int subType = 0;
        unsigned length = 0;
        int scale = 0;
        unsigned charSet = 0;
        bool operator==(const Slot& o) const
        {
            return type == o.type && subType == o.subType && length == o.length && scale == o.scale
                && charSet == o.charSet;
        }
    };
    // the values by place; each pointer is valid during the call
    using Values = const QVariant* const*;
    void bind(Transaction* t, Values values);
    Slot slotFor(const Slot& described, const QVariant& v, bool null) const;
    // the values of the named parameters by place (looked up by name once
    // per preparation and parameter list)
    Values valuesOf(const Params& params);
    template <class TraceValues>
    void openWith(Transaction* t, Values values, TraceValues&& valuesText);
    // reads the next rows of the cursor ahead; false at the end
    bool readAhead();
    template <class TraceValues>
    void executeWith(Transaction* t, Values values, char* out, TraceValues&& valuesText);

    // the status object of the statement's own calls (made on first use)
    Firebird::IStatus* status();

    // the trace texts of a call (trace.h)
    QString traceText(const QString& what) const;
    QString traceValues(const ValueOf& value) const;
    [[noreturn]] void traceError(const Database* db, const QString& what, const Error& e) const;

    QString m_sql;
    QString m_traceName;
    int m_fetched = 0;
    ParsedSql m_parsed;
    bool m_paramCheck = true;
    Database* m_db = nullptr;
    quint64 m_connectionId = 0;
    Firebird::IStatus* m_status = nullptr;
    Firebird::IStatement* m_stmt = nullptr;
    Firebird::IResultSet* m_cursor = nullptr;
    // rows of the cursor read ahead of the caller (outputSize bytes each)
    std::vector<char> m_ahead;
    unsigned m_aheadRows = 0;  // rows in m_ahead
    unsigned m_aheadNext = 0;  // the next of them to give
    unsigned m_aheadWanted = 1;  // rows to read next time
    bool m_cursorAtEnd = false;
    std::optional<Error> m_aheadError;  // the error of the row after those read
    Firebird::IMessageMetadata* m_inDescribed = nullptr;
    Firebird::IMessageMetadata* m_inMeta = nullptr;  // what we bind with
    Firebird::IMessageMetadata* m_outMeta = nullptr;
    std::vector<Slot> m_described;
    std::vector<Slot> m_slots;
    std::vector<Slot> m_wanted;
    std::vector<char> m_nulls;  // by place: the value is NULL
    // the parameter of each place, for the parameter list of the stamp
    std::vector<const QVariant*> m_paramValues;
    quint64 m_paramStamp = 0;
    quint64 m_paramPreparation = 0;
    quint64 m_preparation = 0;
    std::vector<FieldLayout> m_inLayout;  // where each value goes in m_inBuf
    std::vector<char> m_inBuf;
    std::vector<FieldLayout> m_outLayout;
    QStringList m_outNames, m_outOrigins;
    unsigned m_outSize = 0;
    unsigned m_type = 0;
    // the count of the last successful execute; while pending the server
    // still holds it
    mutable int m_affected = 0;
    mutable bool m_affectedPending = false;
};

} // namespace mv::db
