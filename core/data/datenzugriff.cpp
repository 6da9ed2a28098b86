/*
 * Builds queries, procedures and statements on a transaction the caller owns, and runs them either
 * as part of that caller's work or as a committed step. abfrage and prozedur only bind; ausfuehren
 * and wert run what abfrage built, start the transaction if it is idle and leave the commit to the
 * caller. The remaining database steps open a TransaktionsWaechter first and call festschreiben
 * last, so an exception in between leaves before the commit. Binding to the main connection
 * happens on the way in, through gebunden.
 */
#include "core/data/datenzugriff.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/params.h"
#include "platform/db/fehlertext.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace datenzugriff {

QStringList rcParameter()
{
    return {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
}

mv::db::Transaction* neueTransaktion(QObject* modul, const QString& name)
{
    auto* t = new mv::db::Transaction(modul);
    t->setObjectName(name);
    t->setParams(rcParameter());
    return gebunden(t);
}

// A transaction that already has a database keeps it, and null is handed back as null. Without
// _dataGlobal the transaction returns unbound, so the caller has to have set its database.
mv::db::Transaction* gebunden(mv::db::Transaction* t)
{
    // the main connection of the program's data module when there is one (a
    // service without it binds its transactions itself)
    if (t && !t->defaultDatabase() && _dataGlobal)
        t->setDefaultDatabase(_dataGlobal->hauptDatenbank());
    return t;
}

// Needs a transaction that is not null: gebunden would let null pass, but its database is read
// right after. The keys of werte are the parameter names without the colon, so "NR" fills :NR.
std::unique_ptr<mv::db::Query> abfrage(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    gebunden(t);
    auto q = std::make_unique<mv::db::Query>();
    q->setDatabase(t->defaultDatabase());
    q->setTransaction(t);
    q->setSql(sql);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    return q;
}

TGemerkteAbfragen::TGemerkteAbfragen(mv::db::Transaction* t) : m_t(t) {}

TGemerkteAbfragen::~TGemerkteAbfragen() = default;

mv::db::Query& TGemerkteAbfragen::abfrage(const QString& sql, const QVariantMap& werte)
{
    // A text seen for the first time gets an empty pointer here, which the next check turns into a
    // new query. The exact text is the key: one extra blank makes a second query. The same text
    // returns the same object, so a second call ends the result a caller may still be reading from
    // the first.
    std::unique_ptr<mv::db::Query>& q = m_abfragen[sql];
    if (!q)
        q = datenzugriff::abfrage(m_t, sql);
    q->close();
    // Only the names found in werte are set, so callers should pass every parameter on each call.
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        q->paramByName(it.key()).setValue(it.value());
    return *q;
}

std::unique_ptr<mv::db::StoredProcedure> prozedur(mv::db::Transaction* t, const QString& name,
                                                  const QVariantMap& werte)
{
    gebunden(t);
    auto p = std::make_unique<mv::db::StoredProcedure>(t->defaultDatabase(), t, name);
    p->setObjectName(name);
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        p->paramByName(it.key()).setValue(it.value());
    return p;
}

int ausfuehren(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    auto q = abfrage(t, sql, werte);
    // The transaction may be idle when a caller has no guard of its own; it is started here and
    // stays open afterwards.
    t->ensureActive();
    q->execSql();
    return q->rowsAffected();
}

QVariant wert(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    auto q = abfrage(t, sql, werte);
    t->ensureActive();
    q->open();
    // Stays invalid when the select has no row. A NULL in the first column also comes from a found
    // row, so callers that must tell the two apart need another query.
    QVariant v;
    if (!q->eof() && q->fieldCount() > 0)
        v = q->field(0).value();
    q->close();
    return v;
}

QList<QVariantMap> zeilenLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte,
                               TransaktionsBeginn beginn)
{
    TransaktionsWaechter ta(gebunden(t), beginn);
    auto q = abfrage(t, sql, werte);
    QList<QVariantMap> zeilen;
    for (q->open(); !q->eof(); q->next()) {
        QVariantMap z;
        // The map holds one value per name: of two columns with the same name only the later one
        // survives, so joins need aliases.
        for (mv::db::Field* f : q->fields())
            z.insert(f->fieldName(), f->value());
        zeilen << z;
    }
    q->close();
    ta.festschreiben();
    return zeilen;
}

QString fehlerText(const std::exception& e)
{
    return mv::db::fehlerText(e);
}

QVariant datumWert(const QDate& d)
{
    // A valid date becomes the first moment of that day, normally 00:00 local time, so 5 March is
    // bound as 5 March 00:00.
    return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
}

QDate alsDatum(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    // Other types go through a timestamp and lose the time of day: 5 March 17:30 gives 5 March.
    // What cannot be converted gives an invalid date.
    return v.toDateTime().date();
}

QString einstellung(const QString& wert, const char* standard)
{
    // Text made only of blanks counts as empty and yields the default; other text is returned
    // without its outer blanks.
    const QString w = wert.trimmed();
    return w.isEmpty() ? QString::fromLatin1(standard) : w;
}

int festSchreiben(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    // Neu separates this step from earlier work on t: that work is committed first and is not
    // undone when the statement fails.
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(t, sql, werte);
    ta.festschreiben();
    return n;
}

QVariant festLesen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    const QVariant v = wert(t, sql, werte);
    ta.festschreiben();
    return v;
}

QVariant festProzedurAusgabe(mv::db::Transaction* t, const QString& name, const QVariantMap& werte,
                             const QString& ausgabe)
{
    TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
    auto p = prozedur(t, name, werte);
    p->execProc();
    const QVariant v = p->paramByName(ausgabe).value();
    ta.festschreiben();
    return v;
}

int naechsteNummer(mv::db::Transaction* t, const QString& prozedurName, TransaktionsBeginn beginn)
{
    // Checked before gebunden, which would pass null on, so that the error names the procedure.
    if (!t)
        throw mv::db::Error(QStringLiteral("Keine Transaktion für ") + prozedurName);
    TransaktionsWaechter ta(gebunden(t), beginn);
    auto p = prozedur(t, prozedurName);
    p->execProc();
    int nummer = 0;
    const mv::db::Param* n = p->params().find(QStringLiteral("NEXT_ID"));
    // An input called NEXT_ID does not count as the number, and the same holds for ID below. With
    // an input ID and a single output NR, the search falls through to NR.
    if (!n || !n->isOutput())
        n = p->params().find(QStringLiteral("ID"));
    if (n && n->isOutput()) {
        nummer = n->asInteger();
    } else {
        const mv::db::Param* einzige = nullptr;
        for (int i = 0; i < p->params().count(); ++i) {
            if (!p->params()[i].isOutput())
                continue;
            // Two outputs under other names, say A and B, give no way to choose, so the call fails
            // instead of returning a wrong number. The throw skips the commit at the end.
            if (einzige)
                throw mv::db::Error(prozedurName + QStringLiteral(": keine eindeutige Nummer erhalten"));
            einzige = &p->params()[i];
        }
        if (!einzige)
            throw mv::db::Error(prozedurName + QStringLiteral(": keine Nummer erhalten"));
        nummer = einzige->asInteger();
    }
    ta.festschreiben();
    return nummer;
}

} // namespace datenzugriff
