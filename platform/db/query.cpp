/*
 * Runs a select statement as a dataset and writes edited records back. The select lives in one
 * SqlStatement that is prepared on opening, fills the record buffers row by row, and goes back to
 * the connection for reuse when the text changes or the query is destroyed. Writes, refreshes and
 * rereads use short-lived statements of their own, whose parameters are looked up by name among
 * the record's fields. When a write by changed columns is refused, the stored values are
 * remembered, so that the user can either save over them or cancel and see the record as it is
 * now.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/sqlstatement.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"

namespace mv::db {

// Follows the master dataset of a detail query.
class MasterLink : public DataLink {
public:
    explicit MasterLink(Query& q) : m_query(q) {}
    // The three events all end in masterChanged, which itself looks whether the master is still
    // open.
    void activeChanged() override { m_query.masterChanged(); }
    void dataSetScrolled() override { m_query.masterChanged(); }
    void dataSetChanged() override { m_query.masterChanged(); }

private:
    Query& m_query;
};

Query::Query(QObject* parent) : DataSet(parent) {}

Query::Query(Database* db, Transaction* t, QObject* parent) : DataSet(parent)
{
    setDatabase(db);
    setTransaction(t);
}

// Nothing may escape a destructor, so errors of close are swallowed. The cursor has to be closed
// before releaseSelect, which otherwise destroys the statement instead of handing it on.
Query::~Query()
{
    try {
        close();
    } catch (...) {
    }
    m_masterLink.reset();
    releaseSelect();
}

// Only a statement without an open cursor that is prepared on the present connection is handed
// over; any other is destroyed.
void Query::releaseSelect()
{
    if (!m_select)
        return;
    Database* db = effectiveDatabase();
    if (db && !m_select->cursorOpen() && m_select->preparedOn(db))
        db->keepStatement(std::move(m_select));
    m_select.reset();
}

// The same text changes nothing and leaves an open query open. A new text closes it, while
// parameters whose names occur again keep their values. paramCheck is read here, so it has to be
// set before the text.
void Query::setSql(const QString& sql)
{
    if (sql == m_sql)
        return;
    close();
    m_sql = sql;
    // prepared for the old text: kept for its next user
    releaseSelect();
    m_params.setNames(m_paramCheck ? parseSqlParams(sql).names : QStringList());
}

// Each line goes through setSql, so the query is closed and its parameters are worked out anew
// with every call.
void Query::addSql(const QString& line)
{
    setSql(m_sql.isEmpty() ? line : m_sql + QLatin1Char('\n') + line);
}

Params& Query::params()
{
    return m_params;
}

SqlStatement& Query::select()
{
    if (!m_select) {
        // the same text prepared before on this connection by another query
        if (Database* db = effectiveDatabase(); db && db->connected())
            m_select = db->takeStatement(m_sql, m_paramCheck);
        if (!m_select)
            m_select = std::make_unique<SqlStatement>();
    }
    // The text is set each time because a newly made statement has none; the trace name because a
    // statement taken over may still carry that of another query.
    m_select->setSql(m_sql, m_paramCheck);
    m_select->setTraceName(componentName());
    return *m_select;
}

void Query::prepare()
{
    prepareUse();
    select().prepare(effectiveDatabase(), transaction());
}

// The statement object stays, and select() uses it again for the next prepare or open.
void Query::unprepare()
{
    close();
    if (m_select)
        m_select->free();
}

bool Query::prepared() const
{
    return m_select && m_select->prepared();
}

// One of the statements is enough. A change whose own statement is empty is refused later, in
// runUpdate.
bool Query::canModify() const
{
    return !m_insertSql.trimmed().isEmpty() || !m_modifySql.trimmed().isEmpty() || !m_deleteSql.trimmed().isEmpty()
        || changedColumnsWrite();
}

// An empty table name switches this way of writing off. Names are trimmed, and key columns are
// dropped from the list whatever their case: key "ID" with columns "id", "NAME" leaves NAME.
void Query::setChangedColumnsWrite(const QString& table, const QString& keyField, const QStringList& columns,
                                   bool writeKey)
{
    m_changed.keyWritten = writeKey;
    m_changed.table = table.trimmed();
    m_changed.keyField = keyField.trimmed();
    m_changed.columns.clear();
    // keyFields reads m_changed.keyField, so that must be set by now.
    const QStringList keys = m_changed.keyFields();
    for (const QString& c : columns)
        if (!keys.contains(c.trimmed(), Qt::CaseInsensitive))
            m_changed.columns << c.trimmed();
}

// The record size and the fields' layout come from the prepared statement, so they are set between
// prepare and open, before the first row is fetched.
void Query::internalOpen()
{
    prepareUse();
    SqlStatement& s = select();
    s.prepare(effectiveDatabase(), transaction());
    if (!s.hasCursor())
        throw Error(QStringLiteral("%1: Die Anweisung liefert keine Datenmenge (execSql verwenden)").arg(componentName()));
    setRecordSize(s.outputSize());
    setLayout(s.outputLayout(), s.outputNames(), s.outputOrigins());
    s.open(transaction(), m_params);
}

// What was known of a refused save ends with the records. Only the cursor is closed; the statement
// stays prepared for the next opening.
void Query::internalClose()
{
    m_refused = m_kept = {};
    m_rereadKey = QVariant();
    if (m_select)
        m_select->closeCursor();
}

// The row is written straight into the record's buffer, which must have the size given to
// setRecordSize. After the last row the cursor is closed at once, and further calls return false.
bool Query::internalFetch(RecordValues& r)
{
    if (!m_select || !m_select->cursorOpen())
        return false;
    const bool ok = m_select->fetch(r.buf.get());
    if (!ok)
        m_select->closeCursor();
    return ok;
}

void Query::execSql()
{
    close();
    prepareUse();
    SqlStatement& s = select();
    s.prepare(effectiveDatabase(), transaction());
    s.execute(transaction(), m_params);
    // Set only once execute has returned; until a first success rowsAffected answers 0.
    m_ranSql = true;
}

int Query::rowsAffected() const
{
    return m_ranSql && m_select ? m_select->rowsAffected() : 0;
}

// A parameter is looked up in this order: the field of that name (for OLD_X the field X, with its
// value before the change), then a field really called OLD_X, then the query's own parameters. If
// none fits, an error is raised. Where both X and OLD_X are fields, :OLD_X therefore means the old
// value of X.
void Query::runUpdate(const QString& sql, const RecordValues& values, const RecordValues* old)
{
    if (sql.trimmed().isEmpty())
        throw Error(QStringLiteral("%1: Keine SQL-Anweisung für diese Änderung").arg(componentName()));
    prepareUse();
    SqlStatement stmt;
    stmt.setTraceName(componentName());
    stmt.setSql(sql, true);
    stmt.prepare(effectiveDatabase(), transaction());
    stmt.execute(transaction(), [&](const QString& name) -> QVariant {
        const bool isOld = name.startsWith(QLatin1String("OLD_"));
        const QString fieldName = isOld ? name.mid(4) : name;
        const Field* f = findField(fieldName);
        if (!f) {
            if (isOld) {
                if (const Field* whole = findField(name))
                    return whole->valueIn(values);
            }
            const Param* p = m_params.find(name);
            if (p)
                return p->value();
            throw Error(QStringLiteral("%1: Feld '%2' für Parameter nicht gefunden").arg(componentName(), fieldName));
        }
        return f->valueIn(isOld && old ? *old : values);
    });
}

// There is no earlier record, so an OLD_ parameter takes the new value as well.
void Query::internalInsert(const RecordValues& values)
{
    runUpdate(m_insertSql, values, nullptr);
}

void Query::internalModify(const RecordValues& values, const RecordValues& old)
{
    if (changedColumnsWrite())
        writeChangedColumns(values, old);
    else
        runUpdate(m_modifySql, values, &old);
}

namespace {

// Two nulls are equal, and null differs from every real value, such as 0.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

// An empty Stored must match no record; without the test of key it would match one whose key is
// null.
bool ChangedColumns::Stored::isFor(const QVariant& k) const
{
    return key.isValid() && sameValue(key, k);
}

QStringList ChangedColumns::keyFields() const
{
    QStringList keys;
    for (const QString& k : keyField.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty())
            keys << k.trimmed();
    return keys;
}

// A single key keeps its type; a compound key becomes text, so 12 and 3 give "12|3". If a key
// column has no field, the result is an invalid variant, which Stored::isFor never matches.
QVariant ChangedColumns::keyOf(const DataSet& fields, const RecordValues& r) const
{
    const QStringList keys = keyFields();
    QStringList parts;
    for (const QString& k : keys) {
        const Field* f = fields.findField(k);
        if (!f)
            return {};
        if (keys.size() == 1)
            return f->valueIn(r);
        parts << f->valueIn(r).toString().trimmed();
    }
    return keys.isEmpty() ? QVariant() : QVariant(parts.join(QLatin1Char('|')));
}

// Changing PREIS from 10 to 12 in record ID 7 gives "set PREIS = :N0 where ID = :K0 and (PREIS is
// not distinct from :O0 or PREIS is not distinct from :N0)", with K0 = 7, O0 = 10 and N0 = 12. If
// no row is hit, the record is looked up by its key alone, to tell a changed record from a deleted
// one.
std::optional<WriteConflict> ChangedColumns::write(Database* db, Transaction* t, const DataSet& fields,
                                                   const RecordValues& values, const RecordValues& old,
                                                   const QString& traceName, const Stored* kept, Stored* now) const
{
    // the record by its key as read
    const QStringList keys = keyFields();
    QStringList set, where;
    QVariantList keyValues, newValues, oldValues;
    for (const QString& k : keys) {
        const Field* f = fields.findField(k);
        if (!f)
            throw Error(QStringLiteral("%1: Feld '%2' für Parameter nicht gefunden").arg(traceName, k));
        where << k + QStringLiteral(" = :K") + QString::number(keyValues.size());
        keyValues << f->valueIn(old);
        // a key the user changed is written where it may be
        if (const QVariant typed = f->valueIn(values); keyWritten && !sameValue(typed, keyValues.last())) {
            // A written key takes a number in the N list, so N and O numbers can differ: with one
            // changed key the first changed column has N1 but O0.
            set << k + QStringLiteral(" = :N") + QString::number(newValues.size());
            newValues << typed;
        }
    }
    // Without a key condition the update could reach other records.
    if (keys.isEmpty())
        throw Error(QStringLiteral("%1: kein Schlüsselfeld für %2").arg(traceName, table));
    const QVariant keyValue = keyOf(fields, old);
    const bool keptHere = kept && kept->isFor(keyValue);
    for (const QString& column : columns) {
        const Field* f = fields.findField(column);
        if (!f || f->isCalculated())
            continue;
        const QVariant typed = f->valueIn(values);
        QVariant before = f->valueIn(old);
        if (sameValue(typed, before))
            continue;
        // a value the user keeps over a change he was told of
        if (keptHere) {
            const auto it = kept->values.constFind(column.toUpper());
            if (it != kept->values.cend()) {
                // Example: 10 was read, 12 typed, and the save refused because 15 was stored. If
                // the user keeps 12, the update now expects 15 and passes as long as that is still
                // stored. Had he typed 15, there would be nothing to write.
                if (sameValue(typed, *it))
                    continue;
                before = *it;
            }
        }
        // "is not distinct from" also matches null with null, which "=" would not, so a column
        // that was empty when read can be written.
        set << column + QStringLiteral(" = :N") + QString::number(newValues.size());
        newValues << typed;
        // the record still holds what was read, or already what is written
        // (blobs by their content: Firebird compares them whole)
        where << QStringLiteral("(") + column + QStringLiteral(" is not distinct from :O")
                     + QString::number(oldValues.size()) + QStringLiteral(" or ") + column
                     + QStringLiteral(" is not distinct from :N") + QString::number(newValues.size() - 1)
                     + QStringLiteral(")");
        oldValues << before;
    }
    // Without a changed value no statement runs, so a change or deletion made elsewhere goes
    // unnoticed here.
    if (set.isEmpty())
        return std::nullopt;
    SqlStatement stmt;
    stmt.setTraceName(traceName);
    stmt.setSql(QStringLiteral("update ") + table + QStringLiteral(" set ") + set.join(QStringLiteral(", "))
                    + QStringLiteral(" where ") + where.join(QStringLiteral(" and ")),
                true);
    stmt.prepare(db, t);
    // The letter chooses the list and the digits the place in it: N1 is newValues[1]. Both the
    // update and the select below use it, so the lists must not change any more.
    const auto parameter = [&](const QString& name) -> QVariant {
        const QVariantList& list = name.startsWith(QLatin1Char('K')) ? keyValues
                                   : name.startsWith(QLatin1Char('N')) ? newValues
                                                                       : oldValues;
        return list.value(name.mid(1).toInt());
    };
    stmt.execute(t, parameter);
    if (stmt.rowsAffected() > 0)
        return std::nullopt;
    // refused: the record as it is stored now, or gone
    QStringList read;
    // The columns are collected in the order of the select, so that layout[i] further down belongs
    // to read[i]. They include the columns the edit left alone.
    for (const QString& column : columns)
        if (const Field* f = fields.findField(column); f && !f->isCalculated())
            read << column;
    SqlStatement stored;
    stored.setTraceName(traceName);
    // The key conditions were added to where first, so its first keys.size() entries are just
    // those. The value conditions must stay out, or a changed record would look deleted. With no
    // column to read, "1" still shows whether the row exists.
    stored.setSql(QStringLiteral("select ") + (read.isEmpty() ? QStringLiteral("1") : read.join(QStringLiteral(", ")))
                      + QStringLiteral(" from ") + table + QStringLiteral(" where ") + where.mid(0, keys.size()).join(QStringLiteral(" and ")),
                  true);
    stored.prepare(db, t);
    stored.open(t, parameter);
    std::vector<char> buf(stored.outputSize());
    const bool found = stored.fetch(buf.data());
    if (found && now) {
        *now = Stored{keyValue, {}};
        const auto& layout = stored.outputLayout();
        for (qsizetype i = 0; i < read.size(); ++i) {
            const FieldLayout& l = layout[size_t(i)];
            // Stays invalid for a null column, which sameValue treats as null.
            QVariant v;
            if (!values::isNull(l, buf.data())) {
                if (l.sqlType == kSqlBlob) {
                    // The content of a blob is not in the row buffer; it is read separately and
                    // handed to decode.
                    const QByteArray bytes = SqlStatement::readBlob(db, t, buf.data() + l.offset);
                    v = values::decode(l, buf.data(), &bytes);
                } else {
                    v = values::decode(l, buf.data(), nullptr);
                }
            }
            now->values.insert(read[i].toUpper(), v);
        }
    }
    stored.closeCursor();
    return found ? WriteConflict::Changed : WriteConflict::Deleted;
}

// Runs the write and keeps the outcome for the user's next step. The key is taken from the old
// values, as the record is known by the key it was read with.
void Query::writeChangedColumns(const RecordValues& values, const RecordValues& old)
{
    // Cleared first, so that a successful save leaves no reread behind from an earlier refusal.
    m_rereadKey = QVariant();
    prepareUse();
    ChangedColumns::Stored now;
    const std::optional<WriteConflict> refused =
        m_changed.write(effectiveDatabase(), transaction(), *this, values, old, componentName(), &m_kept, &now);
    const QVariant keyValue = m_changed.keyOf(*this, old);
    if (!refused) {
        // written: what the user kept is stored now
        if (m_kept.isFor(keyValue))
            m_kept = {};
        if (m_refused.isFor(keyValue))
            m_refused = {};
        return;
    }
    // For a deleted record this is emptied, which makes keepTypedValues return false. All of it is
    // stored before the throw, since the caller's next step depends on it.
    m_refused = *refused == WriteConflict::Changed ? now : ChangedColumns::Stored{};
    // a record being edited is read anew when the user drops the edit
    if (state() == DataSetState::Edit)
        m_rereadKey = keyValue;
    throw conflict(transaction(), *refused, keyValue);
}

// Only builds the exception; the caller throws it. The standard text is also used when
// conflictText returns an empty one.
UpdateConflict Query::conflict(Transaction* t, Conflict kind, const QVariant& key) const
{
    QString text;
    if (conflictText)
        text = conflictText(t, kind, m_changed.table, m_changed.keyField, key);
    if (text.isEmpty())
        text = kind == Conflict::Deleted ? QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz gelöscht. "
                                                          "Ihre Änderung wurde nicht gespeichert.")
                                         : QStringLiteral("Der Datensatz wurde an einem anderen Arbeitsplatz geändert, "
                                                          "seit Sie ihn gelesen haben. Ihre Änderung wurde nicht "
                                                          "gespeichert.");
    return UpdateConflict(text, m_changed.table, m_changed.keyField, key);
}

// The values are moved, so a second call returns false until another save is refused.
bool Query::keepTypedValues()
{
    if (!m_refused.key.isValid())
        return false;
    m_kept = std::move(m_refused);
    m_refused = {};
    return true;
}

// Returns true when the record was read again into current. Any cancel forgets the refused and
// kept values, even where nothing is reread.
bool Query::internalCancel(RecordValues& current)
{
    m_refused = m_kept = {};
    if (!m_rereadKey.isValid() || !changedColumnsWrite())
        return false;
    // Taken out of the member before reading, so that the reread is tried once even if it fails.
    const QVariant key = m_rereadKey;
    m_rereadKey = QVariant();
    // The key belongs to the record that was refused; another record must not be read anew on its
    // account.
    if (!sameValue(m_changed.keyOf(*this, current), key))
        return false;
    const QStringList keys = m_changed.keyFields();
    QStringList where;
    for (const QString& k : keys)
        where << k + QStringLiteral(" = :") + k;
    // The parameters bear the names of the key columns, so each is found as a field of the current
    // record. If the record is gone, current stays as it is.
    return readRecord(QStringLiteral("select * from ") + m_changed.table + QStringLiteral(" where ")
                          + where.join(QStringLiteral(" and ")),
                      [&](const QString& name) {
                          const Field* f = findField(name);
                          return f ? f->valueIn(current) : QVariant();
                      },
                      current);
}

// Both sets of values are the same record, so :X and :OLD_X give the same value in a delete
// statement.
void Query::internalDelete(const RecordValues& old)
{
    runUpdate(m_deleteSql, old, &old);
}

bool Query::internalRefreshRecord(RecordValues& values)
{
    if (m_refreshSql.trimmed().isEmpty())
        return false;
    // The parameters read from this copy, so they do not depend on values while it is being
    // overwritten.
    const RecordValues snapshot = values.clone();
    return readRecord(
        m_refreshSql,
        [&](const QString& name) -> QVariant {
            const QString fieldName = name.startsWith(QLatin1String("OLD_")) ? name.mid(4) : name;
            const Field* f = findField(fieldName);
            // A name without a field becomes null here, whereas runUpdate raises an error.
            return f ? f->valueIn(snapshot) : QVariant();
        },
        values);
}

// The row goes into a buffer of its own first, so a statement that finds nothing leaves the values
// untouched. Fields the statement does not return keep their value, and returned columns without a
// field, or with a calculated one, are skipped.
bool Query::readRecord(const QString& sql, const std::function<QVariant(const QString&)>& value, RecordValues& values)
{
    prepareUse();
    SqlStatement stmt;
    stmt.setTraceName(componentName());
    stmt.setSql(sql, true);
    stmt.prepare(effectiveDatabase(), transaction());
    stmt.open(transaction(), value);
    std::vector<char> buf(stmt.outputSize());
    const bool found = stmt.fetch(buf.data());
    stmt.closeCursor();
    if (!found)
        return false;
    // copy the columns the statement returns, by name
    const auto& layout = stmt.outputLayout();
    const QStringList& names = stmt.outputNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        Field* f = findField(names[i]);
        if (!f || f->isCalculated())
            continue;
        QVariant v;
        if (layout[size_t(i)].sqlType == kSqlBlob) {
            // A null blob has no content to read; v stays invalid and is stored as such.
            if (!values::isNull(layout[size_t(i)], buf.data())) {
                const QByteArray bytes = SqlStatement::readBlob(effectiveDatabase(), transaction(),
                                                                buf.data() + layout[size_t(i)].offset);
                v = values::decode(layout[size_t(i)], buf.data(), &bytes);
            }
        } else {
            v = values::decode(layout[size_t(i)], buf.data(), nullptr);
        }
        f->storeIn(values, v);
    }
    return true;
}

void Query::refreshRecord()
{
    checkActive();
    checkBrowseMode();
    const RecordValues* cur = activeValues();
    if (!cur)
        return;
    // Reading into a copy keeps the shown record whole if the read fails halfway. If no row is
    // found, the old record stays and nobody is notified.
    RecordValues copy = cur->clone();
    if (internalRefreshRecord(copy)) {
        RecordValues* target = const_cast<RecordValues*>(cur);
        *target = std::move(copy);
        notifyDataSetChanged();
    }
}

QByteArray Query::readBlob(const Field& f, const RecordValues& r) const
{
    Transaction* t = transaction();
    return SqlStatement::readBlob(effectiveDatabase(), t, r.buf.get() + f.layout().offset);
}

void Query::touched()
{
    if (transaction())
        transaction()->touch();
}

// rowsAffected asks the statement for its count, so after an execSql the statement is told to keep
// it beyond the transaction.
void Query::transactionEnding()
{
    close();
    if (m_ranSql && m_select)
        m_select->keepRowsAffected();
}

void Query::databaseClosing()
{
    close();
    if (m_select)
        m_select->free();
}

// The link is made once and then only pointed at another source. Without a master it is dropped,
// and the parameters keep their last values.
void Query::setMasterSource(DataSource* master)
{
    m_masterSource = master;
    if (!master) {
        m_masterLink.reset();
        return;
    }
    if (!m_masterLink)
        m_masterLink = std::make_unique<MasterLink>(*this);
    m_masterLink->setDataSource(master);
}

// Parameters named like a field of the master take its current value; the others stay as set. This
// happens for a closed query too, so its next opening uses the right values, but only an open one
// is reopened. A query closed along with its master is therefore not opened again by this method.
void Query::masterChanged()
{
    if (!m_masterSource || !m_masterSource->dataSet())
        return;
    DataSet* master = m_masterSource->dataSet();
    if (!master->active()) {
        close();
        return;
    }
    for (int i = 0; i < m_params.count(); ++i) {
        Param& p = m_params[i];
        if (Field* f = master->findField(p.name()))
            p.setValue(f->value());
    }
    if (active()) {
        close();
        open();
    }
}

} // namespace mv::db
