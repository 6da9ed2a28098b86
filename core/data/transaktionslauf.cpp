// A run of steps in one transaction with its prepared statements and
// savepoints.
#include "core/data/transaktionslauf.h"

#include "core/data/dataglobal.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace {

// Runs while the members are being initialised, so the transaction has its database before the
// guard may have to start it.
mv::db::Transaction* mitDatenbank(mv::db::Transaction* t)
{
    if (t && !t->defaultDatabase() && _dataGlobal)
        _dataGlobal->_Transaktion_DB_Setzen(t);
    return t;
}

// Raised by each step after verwerfen(), so that a run whose work is already gone cannot go on and
// commit only the rest.
[[noreturn]] void verworfenMelden()
{
    throw mv::db::Error(QStringLiteral("Die Transaktion wurde zurückgenommen: ein Schritt konnte nicht "
                                       "rückgängig gemacht werden."));
}

} // namespace

TransaktionsLauf::TransaktionsLauf(mv::db::Transaction* t, TransaktionsBeginn beginn)
    : m_t(mitDatenbank(t)), m_waechter(m_t, beginn)
{
}

TransaktionsLauf::~TransaktionsLauf()
{
    // The statements hang on the transaction, so they are dropped before the guard member ends it.
    m_anweisungen.clear();
}

mv::db::Statement& TransaktionsLauf::anweisung(const QString& sql, const QVariantMap& werte)
{
    if (m_verworfen)
        verworfenMelden();
    // One statement per SQL text, kept for the run, so repeating a step only sets new parameter
    // values. The text is the key: two spellings of the same command make two statements.
    auto it = m_anweisungen.find(sql);
    if (it == m_anweisungen.end()) {
        auto s = std::make_shared<mv::db::Statement>(m_t->defaultDatabase(), m_t);
        s->setSql(sql);
        it = m_anweisungen.insert(sql, s);
    }
    mv::db::Statement& s = *it.value();
    // Sets only the names found in werte.
    for (auto w = werte.cbegin(); w != werte.cend(); ++w)
        s.paramByName(w.key()).setValue(w.value());
    m_t->ensureActive();
    return s;
}

QList<QVariantMap> TransaktionsLauf::zeilen(const QString& sql, const QVariantMap& werte)
{
    mv::db::Statement& s = anweisung(sql, werte);
    QList<QVariantMap> out;
    for (s.execQuery(); !s.eof(); s.next()) {
        QVariantMap z;
        for (int i = 0; i < s.fieldCount(); ++i)
            z.insert(s.field(i).fieldName(), s.field(i).value());
        out.append(z);
    }
    // Closed after the last row, because the same statement object is handed out again for the
    // same text.
    s.close();
    return out;
}

QVariantMap TransaktionsLauf::zeile(const QString& sql, const QVariantMap& werte)
{
    mv::db::Statement& s = anweisung(sql, werte);
    s.execQuery();
    // Stays empty when there is no row; further rows are ignored.
    QVariantMap z;
    if (!s.eof())
        for (int i = 0; i < s.fieldCount(); ++i)
            z.insert(s.field(i).fieldName(), s.field(i).value());
    s.close();
    return z;
}

QVariant TransaktionsLauf::wert(const QString& sql, const QVariantMap& werte)
{
    mv::db::Statement& s = anweisung(sql, werte);
    s.execQuery();
    // Stays an invalid QVariant if no row comes back, which differs from a row whose field is
    // null.
    QVariant v;
    if (!s.eof() && s.fieldCount() > 0)
        v = s.field(0).value();
    s.close();
    return v;
}

int TransaktionsLauf::ausfuehren(const QString& sql, const QVariantMap& werte)
{
    mv::db::Statement& s = anweisung(sql, werte);
    s.execQuery();
    // Read before the statement is closed.
    const int n = s.rowsAffected();
    s.close();
    return n;
}

void TransaktionsLauf::festschreiben()
{
    if (m_verworfen)
        verworfenMelden();
    // Dropped before the commit, like in the destructor; a step after it prepares its statement
    // again.
    m_anweisungen.clear();
    m_waechter.festschreiben();
}

void TransaktionsLauf::verwerfen()
{
    // Set first, so that later steps are refused even if the rollback below fails.
    m_verworfen = true;
    m_anweisungen.clear();
    try {
        m_waechter.zuruecknehmen();
    } catch (const std::exception&) {
        // the connection may be gone; nothing is committed either way
    }
}

// --- savepoints ----------------------------------------------------------------------

Sicherungspunkt::Sicherungspunkt(TransaktionsLauf& lauf) : m_lauf(lauf), m_tiefe(lauf.m_sicherungspunkte + 1)
{
    // The depth is raised only after the command has succeeded, so a failure here leaves the count
    // right.
    m_lauf.ausfuehren(sql("SAVEPOINT"));
    m_lauf.m_sicherungspunkte = m_tiefe;
}

Sicherungspunkt::~Sicherungspunkt()
{
    if (!m_offen)
        return;
    try {
        // A savepoint that was neither kept nor taken back undoes its steps here. A destructor
        // must not throw, hence the catch.
        zuruecknehmen();
    } catch (const std::exception&) {
        // the run is rolled back as a whole (zuruecknehmen saw to it)
    }
}

QString Sicherungspunkt::sql(const char* befehl) const
{
    // The depth makes the names distinct: the second nested savepoint gives "SAVEPOINT MV_LAUF_2".
    // Nested ones therefore have to end from the inside out.
    return QStringLiteral("%1 MV_LAUF_%2").arg(QLatin1String(befehl)).arg(m_tiefe);
}

void Sicherungspunkt::behalten()
{
    if (!m_offen)
        return;
    // Marked closed before the command runs, so the destructor does not try to roll back if the
    // release fails.
    m_offen = false;
    m_lauf.m_sicherungspunkte = m_tiefe - 1;
    m_lauf.ausfuehren(sql("RELEASE SAVEPOINT"));
}

void Sicherungspunkt::weiter()
{
    if (!m_offen)
        return;
    // Releases and sets the same name again: the work so far is kept, and a later zuruecknehmen()
    // goes back only to this point.
    m_lauf.ausfuehren(sql("RELEASE SAVEPOINT"));
    m_lauf.ausfuehren(sql("SAVEPOINT"));
}

void Sicherungspunkt::zuruecknehmen()
{
    if (!m_offen)
        return;
    m_offen = false;
    m_lauf.m_sicherungspunkte = m_tiefe - 1;
    try {
        // the savepoint outlives the rollback to it; it is released after
        m_lauf.ausfuehren(sql("ROLLBACK TO SAVEPOINT"));
        m_lauf.ausfuehren(sql("RELEASE SAVEPOINT"));
    } catch (const std::exception&) {
        // If the steps cannot be undone singly, the whole run is discarded, so half-done work is
        // never committed. The caller still gets the error.
        m_lauf.verwerfen();
        throw;
    }
}
