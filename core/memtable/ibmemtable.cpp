/*
 * Moves rows between a query and the memory table, both ways under a short private transaction. A
 * load lends that transaction to the query, copies the rows and gives the query its own
 * transaction back. An apply points m_delta at a handler and replays the log through writeUpdates,
 * which ends in the internalInsert, internalModify and internalDelete overrides. These go through
 * writeAtOnce, which joins the running handler or, when there is none, commits the single change
 * by itself.
 */
#include "core/memtable/ibmemtable.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using mv::db::Error;
using mv::db::RecordValues;

namespace {

// The values index m_sql, m_stmt and the message words in write, so their order must match those
// arrays.
enum Kind { kInsert, kModify, kDelete };

} // namespace

// Writes changes through the query's statements in one private transaction.
class TqvIBMemTable::DeltaHandler {
public:
    // Needs a bound query; both places that build a handler check m_ibDataset first. The SQL texts
    // are copied here and stay the same for the handler's whole life.
    DeltaHandler(TqvIBMemTable& table, mv::db::Database* db, mv::db::Transaction* tr)
        : m_table(table), m_db(db), m_tr(tr)
    {
        const mv::db::Query* q = table.IBDataset();
        m_sql[kInsert] = q->insertSql();
        m_sql[kModify] = q->modifySql();
        m_sql[kDelete] = q->deleteSql();
    }

    void write(int kind, const RecordValues& values, const RecordValues* old)
    {
        const mv::db::Query* q = m_table.IBDataset();
        // Taken before the check for an empty statement, so a query that writes only changed
        // columns can do without modify SQL.
        if (kind == kModify && old && q && q->changedColumnsWrite()) {
            writeChangedColumns(*q, values, *old);
            return;
        }
        static const char* const what[] = {"Einfügen", "Ändern", "Löschen"};
        if (m_sql[kind].trimmed().isEmpty())
            throw Error(QStringLiteral("%1: Keine SQL-Anweisung zum %2 vorhanden")
                            .arg(m_table.componentName(), QString::fromUtf8(what[kind])));
        std::unique_ptr<mv::db::Statement>& stmt = m_stmt[kind];
        // Created at the first change of its kind and reused: ten modified rows in one apply share
        // one statement.
        if (!stmt) {
            stmt = std::make_unique<mv::db::Statement>(m_db, m_tr);
            stmt->setSql(m_sql[kind]);
        }
        mv::db::Params& params = stmt->params();
        for (int i = 0; i < params.count(); ++i) {
            mv::db::Param& p = params[i];
            const QString name = p.name().toUpper();
            // With a key changed from 1 to 10, :ID takes 10 from values and :OLD_ID looks up field
            // ID and takes 1 from old. An insert has no old row, so there the prefix is part of an
            // ordinary field name.
            const bool isOld = kind != kInsert && name.startsWith(QLatin1String("OLD_"));
            const QString fieldName = isOld ? name.mid(4) : name;
            const mv::db::Field* f = m_table.findField(fieldName);
            // Raised before the statement runs, so a parameter that matches no stored field is
            // never sent without its value.
            if (!f || f->isCalculated())
                throw Error(QStringLiteral("%1: Feld '%2' für den Parameter %3 nicht vorhanden")
                                .arg(m_table.componentName(), fieldName, p.name()));
            p.setValue(f->valueIn(isOld && old ? *old : values));
        }
        stmt->execQuery();
        stmt->close();
    }

private:
    // only the columns the row's change touched, refused over another
    // workstation's newer change as the query's own records are
    void writeChangedColumns(const mv::db::Query& q, const RecordValues& values, const RecordValues& old)
    {
        const mv::db::ChangedColumns& c = q.changedColumns();
        if (const std::optional<mv::db::WriteConflict> refused =
                c.write(m_db, m_tr, m_table, values, old, m_table.componentName())) {
            // The key is read from the old row, because the user may have changed it and the
            // conflict text must name the row as it was loaded.
            const mv::db::Field* key = m_table.findField(c.keyField);
            throw q.conflict(m_tr, *refused, key ? key->valueIn(old) : QVariant());
        }
    }

    TqvIBMemTable& m_table;
    mv::db::Database* m_db;
    // Borrowed from the caller, which declares it before the handler so that the statements in
    // m_stmt are destroyed first.
    mv::db::Transaction* m_tr;
    QString m_sql[3];
    std::unique_ptr<mv::db::Statement> m_stmt[3];
};

TqvIBMemTable::TqvIBMemTable(QObject* parent) : TqvMemTable(parent) {}

TqvIBMemTable::~TqvIBMemTable()
{
    m_ibDataset = nullptr;
}

// The caller must have checked m_ibDataset; only a query without a database is reported here.
std::unique_ptr<mv::db::Transaction> TqvIBMemTable::privateTransaction() const
{
    mv::db::Database* db = m_ibDataset->effectiveDatabase();
    if (!db)
        throw Error(QStringLiteral("%1: Keine Datenbank zugewiesen").arg(m_ibDataset->componentName()));
    auto tr = std::make_unique<mv::db::Transaction>();
    tr->setDefaultDatabase(db);
    // Reads see what others have committed, and a row locked by another transaction raises an
    // error at once instead of making the user wait.
    tr->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr->setDefaultAction(mv::db::Transaction::Action::Commit);
    return tr;
}

// --- loading ------------------------------------------------------------------

void TqvIBMemTable::LoadFromIBDataset()
{
    mv::db::Query* q = m_ibDataset.data();
    if (!q)
        return;
    setLoading(true);
    // Parked so that opening the table inside LoadFromDataSet cannot fire it early; both ways out
    // put it back.
    Event userAfterOpen = std::move(afterOpen);
    afterOpen = nullptr;
    mv::db::Transaction* ownTransaction = q->transaction();
    // Declared outside the try so that it outlives the catch block, where the query still has to
    // let go of it.
    std::unique_ptr<mv::db::Transaction> tr;
    try {
        tr = privateTransaction();
        // a query left open would hand over its old rows: run it afresh
        q->close();
        q->setTransaction(tr.get());
        for (int i = 0; i < q->params().count(); ++i) {
            mv::db::Param& p = q->params()[i];
            // A query parameter without an entry of the same name in Params keeps the value it
            // already has.
            if (const mv::db::Param* mine = m_params.find(p.name()))
                p.setValue(mine->value());
        }
        TransaktionsWaechter ta(tr.get());
        q->open();
        LoadFromDataSet(*q);
        q->close();
        ta.festschreiben();
    } catch (...) {
        if (q->active())
            q->close();
        q->setTransaction(ownTransaction);
        afterOpen = std::move(userAfterOpen);
        setLoading(false);
        throw;
    }
    q->setTransaction(ownTransaction);
    afterOpen = std::move(userAfterOpen);
    setLoading(false);
    startTransaction();
    // Called last, when the query has its own transaction back and Loading() is false, so the
    // handler sees the finished state.
    if (afterOpen)
        afterOpen(*this);
}

// --- writing --------------------------------------------------------------------

int TqvIBMemTable::InternalApplyUpdates()
{
    // Thrown outside the try, so it reaches the caller instead of becoming an error box and -1.
    if (!m_ibDataset)
        throw Error(QStringLiteral("%1.%2(%3)")
                        .arg(QStringLiteral("Objekt hat kein IBDataset"), QStringLiteral("\r"),
                             QStringLiteral("InternalApplyUpdates")));
    // Nothing to write counts as success: ApplyUpdates gets 0 and ends the table's transaction.
    if (!active() || !updatesPending())
        return 0;
    try {
        std::unique_ptr<mv::db::Transaction> tr = privateTransaction();
        // any error, not only a database error, leaves nothing of the changes
        TransaktionsWaechter ta(tr.get());
        DeltaHandler handler(*this, tr->defaultDatabase(), tr.get());
        // Points at a local object, so it must be cleared on both ways out; a later write-through
        // would otherwise use a destroyed handler.
        m_delta = &handler;
        try {
            // every change of the log in record order
            writeUpdates();
        } catch (...) {
            m_delta = nullptr;
            throw;
        }
        m_delta = nullptr;
        ta.festschreiben();
        // the log is marked done only once the changes are committed
        commitUpdates();
    } catch (const Error& e) {
        // Only database errors become a box and -1; other exceptions go on to the caller after the
        // guard has rolled back.
        mv::vcl::messageDlg(e.message(), mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return -1;
    }
    return 0;
}

// Serves the cached apply as well: while m_delta is set, the change joins that transaction and is
// committed with the rest. Otherwise a failure leaves through the exception before the commit.
void TqvIBMemTable::writeAtOnce(int kind, const RecordValues& values, const RecordValues* old)
{
    if (m_delta) {
        m_delta->write(kind, values, old);
        return;
    }
    if (!m_ibDataset)
        throw Error(QStringLiteral("%1.%2(%3)")
                        .arg(QStringLiteral("Objekt hat kein IBDataset"), QStringLiteral("\r"),
                             QStringLiteral("InternalApplyUpdates")));
    std::unique_ptr<mv::db::Transaction> tr = privateTransaction();
    TransaktionsWaechter ta(tr.get());
    DeltaHandler handler(*this, tr->defaultDatabase(), tr.get());
    handler.write(kind, values, old);
    ta.festschreiben();
}

void TqvIBMemTable::internalInsert(const RecordValues& values)
{
    writeAtOnce(kInsert, values, nullptr);
}

void TqvIBMemTable::internalModify(const RecordValues& values, const RecordValues& old)
{
    writeAtOnce(kModify, values, &old);
}

void TqvIBMemTable::internalDelete(const RecordValues& old)
{
    // The old row is passed twice, so a delete statement may use :ID or :OLD_ID and gets the same
    // value.
    writeAtOnce(kDelete, old, &old);
}

int TqvIBMemTable::PostAndApply(bool force)
{
    post();
    if (force || !CachedUpdates())
        return ApplyUpdates();
    return 0;
}

// --- set-up actions ---------------------------------------------------------------

void TqvIBMemTable::setUpdateParams(bool on)
{
    if (!on || !m_ibDataset)
        return;
    // Values set earlier are lost with the entries, so callers must fill Params after this action.
    m_params.removeAll();
    for (const QString& name : m_ibDataset->params().names())
        if (!m_params.find(name))
            m_params.add(name);
    mv::vcl::showMessage(QStringLiteral("Parameter wurden aktualisiert"));
}

void TqvIBMemTable::setUpdateFields(bool on)
{
    if (!on || !m_ibDataset)
        return;
    if (active())
        throw Error(QStringLiteral("%1: Felder nur bei geschlossener Datenmenge").arg(componentName()));
    mv::db::Query* q = m_ibDataset.data();
    // the query's fields: open it once (in a private transaction when it is
    // closed)
    std::vector<FieldDef> theirs;
    {
        const bool wasActive = q->active();
        mv::db::Transaction* ownTransaction = q->transaction();
        std::unique_ptr<mv::db::Transaction> tr;
        if (!wasActive) {
            tr = privateTransaction();
            q->setTransaction(tr.get());
        }
        try {
            TransaktionsWaechter ta(tr.get());
            if (!wasActive)
                q->open();
            // Only takes over the field definitions, giving them in the table's own FieldDef form;
            // no rows are copied.
            mv::db::MemoryDataSet probe;
            probe.copyFieldDefs(*q);
            theirs = probe.fieldDefs();
            if (!wasActive)
                q->close();
            ta.festschreiben();
        } catch (...) {
            if (!wasActive) {
                q->close();
                q->setTransaction(ownTransaction);
            }
            throw;
        }
        if (!wasActive)
            q->setTransaction(ownTransaction);
    }
    std::vector<FieldDef> mine = fieldDefs();
    std::vector<FieldDef> result;
    for (const FieldDef& d : mine) {
        // Names are compared with case: a table field "Name" would be removed and the query's
        // "NAME" appended.
        const bool kept = std::any_of(theirs.begin(), theirs.end(),
                                      [&](const FieldDef& t) { return t.name == d.name; });
        if (kept)
            result.push_back(d);
        else
            mv::vcl::showMessage(QStringLiteral("Feld \"%1\" wird entfernt").arg(d.name));
    }
    // Kept fields stay in the table's order and new ones follow in the query's. ALT, NAME(5)
    // against ID, NAME(20), BETRAG, NOTIZ gives NAME(20), ID, BETRAG, NOTIZ.
    for (const FieldDef& t : theirs) {
        auto it = std::find_if(result.begin(), result.end(), [&](const FieldDef& d) { return d.name == t.name; });
        if (it == result.end())
            result.push_back(t);
        else
            *it = t;  // type, size and required follow the query
    }
    clearFieldDefs();
    for (const FieldDef& d : result)
        addFieldDef(d.name, d.type, d.size, d.required);
    mv::vcl::showMessage(QStringLiteral("Feldliste wurde aktualisiert"));
}
