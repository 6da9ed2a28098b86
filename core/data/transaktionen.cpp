// Binding of database components to the main connection, the transaction
// routine, saving and the scratch statements.
#include <QDateTime>

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/sqltext.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace dataglobal_intern;

// --- transactions -------------------------------------------------------------

void T_dataGlobal::_Transaktion(mv::db::Transaction* Transaktion, quint8 Code)
{
    // Code picks the step: 0 starts, 1 commits, 2 commits retaining, 3 rolls back and 4 rolls back
    // retaining. Any other code, like a null transaction, does nothing.
    if (!Transaktion)
        return;
    switch (Code) {
    case 0:
        // A transaction that already runs is left as it is, with its pending work.
        if (!Transaktion->active())
            Transaktion->start();
        break;
    case 1:
        transaktionFestschreiben(Transaktion);
        break;
    case 2:
        transaktionBehalten(Transaktion);
        break;
    case 3:
        transaktionZuruecknehmen(Transaktion);
        break;
    case 4:
        transaktionZuruecknehmen(Transaktion, true);
        break;
    default:
        break;
    }
}

void T_dataGlobal::_Transaktion_Parameter(mv::db::Transaction* Transaktion, const QString& Parameter)
{
    if (!Transaktion)
        return;
    // A blank text selects the default set from rcParameter(). Otherwise the text is split at
    // commas, trimmed and stripped of empty parts, so "a, ,b" gives the two entries a and b.
    if (Parameter.trimmed().isEmpty()) {
        Transaktion->setParams(rcParameter());
        return;
    }
    QStringList zeilen;
    for (const QString& p : Parameter.split(QLatin1Char(','))) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            zeilen << t;
    }
    Transaktion->setParams(zeilen);
}

void T_dataGlobal::_Form_Transaktionen(QObject* Form, quint8 Code)
{
    // Applies the same code to one transaction after the other; an exception from one stops the
    // loop, and those after it stay as they were.
    for (mv::db::Transaction* t : eigeneTransaktionen(Form))
        _Transaktion(t, Code);
}

void T_dataGlobal::_DM_Transaktionen(QObject* Modul, quint8 Code)
{
    for (mv::db::Transaction* t : eigeneTransaktionen(Modul))
        _Transaktion(t, Code);
}

// --- binding --------------------------------------------------------------------

void T_dataGlobal::_Dataset_DB_Setzen(QObject* DataSet)
{
    // Only queries and stored procedures can be bound here; for another kind of object o stays
    // null and nothing happens.
    mv::db::DbObject* o = nullptr;
    if (auto* q = qobject_cast<mv::db::Query*>(DataSet))
        o = q;
    else if (auto* p = qobject_cast<mv::db::StoredProcedure*>(DataSet))
        o = p;
    // An object that already has a database keeps it, and its transaction is not touched either.
    if (!o || o->database())
        return;
    // A transaction already set decides the database, so that both belong to the same connection.
    // Only an object without one gets the main transaction.
    if (o->transaction())
        o->setDatabase(o->transaction()->defaultDatabase());
    else
        o->setTransaction(m_hauptTa);
    // Still without a database, for instance because its transaction has no default one: the main
    // database steps in.
    if (!o->database())
        o->setDatabase(m_hauptDb);
}

void T_dataGlobal::_IBSQL_DB_Setzen(mv::db::Statement* SQL)
{
    // Same order as for datasets: an existing database stays, then the transaction's own counts,
    // then the main one.
    if (!SQL || SQL->database())
        return;
    if (SQL->transaction())
        SQL->setDatabase(SQL->transaction()->defaultDatabase());
    else
        SQL->setTransaction(m_hauptTa);
    if (!SQL->database())
        SQL->setDatabase(m_hauptDb);
}

void T_dataGlobal::_Transaktion_DB_Setzen(mv::db::Transaction* Transaktion)
{
    // Fills a gap only; a transaction that was given a database elsewhere keeps it.
    if (Transaktion && !Transaktion->defaultDatabase())
        Transaktion->setDefaultDatabase(m_hauptDb);
}

void T_dataGlobal::_DM_Transaktionen_DB_Setzen(QObject* Modul)
{
    for (mv::db::Transaction* t : eigeneTransaktionen(Modul))
        _Transaktion_DB_Setzen(t);
}

// --- saving -----------------------------------------------------------------------

namespace {

const char* const kSpeicherfehler = "Es ist ein Datenbankfehler aufgetreten.";

} // namespace

TErgebnis<> T_dataGlobal::_QrySpeichern(mv::db::DataSet* DataSet)
{
    // Nothing open means nothing to save, which counts as done and not as a failure.
    if (!DataSet || !DataSet->active())
        return {};
    try {
        // The order matters: post() takes the row being edited into the dataset, applyUpdates()
        // sends cached rows to the database, and only then is there something complete to commit.
        // Committing retaining keeps the dataset open.
        if (DataSet->isEditing())
            DataSet->post();
        if (DataSet->cachedUpdates() && DataSet->updatesPending())
            DataSet->applyUpdates();
        // the dataset's own transaction, never other work of the program-wide one
        if (auto* o = dynamic_cast<mv::db::DbObject*>(DataSet))
            transaktionBehalten(o->transaction());
        return {};
    } catch (const mv::db::Abort&) {
        // An abort becomes its own kind of answer without a text, so the caller can tell it from a
        // database error.
        return TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        // The user gets the general sentence; the dataset's name and the database's text go into
        // the detail.
        return TErgebnis<>::Fehler(QString::fromUtf8(kSpeicherfehler), DataSet->componentName() + QStringLiteral(": ") + fehlerText(e));
    }
}

TErgebnis<> T_dataGlobal::_QrySpeichern(mv::db::Query* Query)
{
    // As in the overload above, a missing or closed query counts as done.
    if (!Query || !Query->active())
        return {};
    try {
        if (Query->isEditing())
            Query->post();
        // Rows still waiting in the cache have to reach the database before the commit below.
        if (Query->updatesPending())
            Query->applyUpdates();
        // the query's own transaction, never other work of the program-wide one
        transaktionBehalten(Query->transaction());
        return {};
    } catch (const mv::db::Abort&) {
        return TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QString::fromUtf8(kSpeicherfehler), Query->objectName() + QStringLiteral(": ") + fehlerText(e));
    }
}

TErgebnis<> T_dataGlobal::_Query_Speichern_Einfach(mv::db::DataSet* DataSet)
{
    if (!DataSet || !DataSet->active())
        return {};
    try {
        if (DataSet->isEditing())
            DataSet->post();
        // Commits the main transaction retaining, whichever one the dataset uses, and applies no
        // cached updates. That sets this routine apart from _QrySpeichern.
        transaktionBehalten(m_hauptTa);
        return {};
    } catch (const mv::db::Abort&) {
        return TErgebnis<>::Abgebrochen();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern !\r\n(ibQuery)"), e);
    }
}

// --- scratch statements ----------------------------------------------------------------

namespace {

// the shared preamble of the scratch query routines; their guard, begun
// anew, then commits what the transaction held and starts it
void scratchVorbereiten(mv::db::Query* q, mv::db::Transaction* t, mv::db::Database* db, const QString& sql)
{
    // Rebinds the query and its transaction to the given database on each use, then closes the
    // query before its text is replaced, since the one before may have left it open.
    q->setDatabase(db);
    t->setDefaultDatabase(db);
    q->close();
    q->setSql(sql);
}

// A generator name is an identifier and cannot be passed as a parameter. It is put into the
// statement text, so it has to pass this check first.
void generatorPruefen(const QString& generator)
{
    if (!_SQL_Name_Gueltig(generator))
        throw mv::db::Error(QStringLiteral("Ungültiger Generatorname: ") + generator);
}

} // namespace

int T_dataGlobal::NextGeneratorValue(const QString& Generator)
{
    // Checked before the scratch query is touched, so a bad name raises without changing anything.
    generatorPruefen(Generator);
    scratchVorbereiten(quTemp, Trans_QuTemp, m_hauptDb,
                       QStringLiteral("Select NEXT VALUE FOR %1 FROM RDB$DATABASE").arg(Generator));
    // an error (no such generator) reaches the caller, rolled back
    TransaktionsWaechter ta(Trans_QuTemp, TransaktionsBeginn::Neu);
    quTemp->open();
    // The value is read before close(), after which the row is no longer there. Generators stand
    // outside transactions, so a number once drawn is not given back by a rollback.
    const int wert = quTemp->field(0).asInteger();
    quTemp->close();
    ta.festschreiben();
    return wert;
}

TErgebnis<> T_dataGlobal::_Befehl_Ausfuehren(const QString& SQL, const SqlParameter& Parameter)
{
    // The preparation is inside the try as well, so its errors also become an answer. When an
    // exception leaves the block, the guard is destroyed first; the work is rolled back by the
    // time the answer is built.
    try {
        scratchVorbereiten(quTemp, Trans_QuTemp, m_hauptDb, SQL);
        TransaktionsWaechter ta(Trans_QuTemp, TransaktionsBeginn::Neu);
        // Parameters are set after the text, because the statement defines which ones exist.
        parameterSetzen(*quTemp, Parameter);
        quTemp->execSql();
        quTemp->close();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("ExecuteCommand: ") + fehlerText(e), e);
    }
}

TErgebnis<QVariant> T_dataGlobal::_Wert_Lesen(const QString& SQL, const QVariant& Default,
                                              const SqlParameter& Parameter)
{
    // The statement text is not put on the clipboard.
    try {
        scratchVorbereiten(quTemp, Trans_QuTemp, m_hauptDb, SQL);
        TransaktionsWaechter ta(Trans_QuTemp, TransaktionsBeginn::Neu);
        parameterSetzen(*quTemp, Parameter);
        quTemp->open();
        // Default stands for "no row". If a row exists, its first field is returned as it is, even
        // when it is null.
        QVariant ergebnis = Default;
        if (!quTemp->isEmpty() && quTemp->fieldCount() > 0)
            ergebnis = quTemp->field(0).value();
        quTemp->close();
        // A read commits too, because the text may be a statement that changes data while
        // returning a value.
        ta.festschreiben();
        return ergebnis;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("ExecuteScalar: ") + fehlerText(e), e);
    }
}

namespace {

// raises on an error, rolled back
int generatorLesen(T_dataGlobal& dm, const QString& generator, int schritt)
{
    generatorPruefen(generator);
    // IBTa may not have a database yet. It must get one before IBSQL is bound, which takes its
    // database from its transaction.
    dm._DM_Transaktionen_DB_Setzen(&dm);
    dm.IBSQL->close();
    dm._IBSQL_DB_Setzen(dm.IBSQL);
    // Gen_Id adds the step and returns the result: with the generator at 41, step 0 gives 41 and
    // changes nothing, step 1 gives 42 and leaves it there. First (1) keeps it to one row and so
    // to one step.
    dm.IBSQL->setSql(QStringLiteral("Select First (1) \r  Gen_Id(%1, %2) as ID \rFrom SYSTEM").arg(generator).arg(schritt));
    TransaktionsWaechter ta(dm.IBTa, TransaktionsBeginn::Neu);
    dm.IBSQL->execQuery();
    const int id = dm.IBSQL->fieldByName(QStringLiteral("ID")).asInteger();
    dm.IBSQL->close();
    ta.festschreiben();
    return id;
}

} // namespace

TErgebnis<int> T_dataGlobal::_Get_Aktuelle_ID(const QString& Generator)
{
    try {
        // Step 0 only looks. The number is not reserved, and another connection may draw the next
        // one at any moment.
        return generatorLesen(*this, Generator, 0);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der aktuellen Nummer."), e);
    }
}

TErgebnis<int> T_dataGlobal::_Get_Neue_ID(const QString& Generator)
{
    try {
        // Step 1 draws a new number, which no later call gets again unless the generator is set
        // back.
        return generatorLesen(*this, Generator, 1);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der aktuellen Nummer."), e);
    }
}

void T_dataGlobal::_Query_Oeffnen_Eigene_Transaktion(mv::db::Query* Query, const QString& Felder,
                                                    const QVariant& Werte)
{
    if (!Query)
        return;
    try {
        // Closed first, because the query is about to change its transaction.
        Query->close();
        // The new transaction belongs to the query's parent, or to the query itself if it has
        // none, and is deleted with that owner.
        auto* t = new mv::db::Transaction(Query->parent() ? Query->parent() : Query);
        // Stays on the database the query already works with; only a query without one goes to the
        // main database.
        t->setDefaultDatabase(Query->effectiveDatabase() ? Query->effectiveDatabase() : m_hauptDb);
        t->setParams(rcParameter());
        t->setObjectName(Query->objectName() + QLatin1Char('_')
                         + QString::number(QDateTime::currentMSecsSinceEpoch()));
        Query->setTransaction(t);
        if (!Query->database())
            Query->setDatabase(t->defaultDatabase());
        const QStringList namen = Felder.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // A list is handed out by position, anything else goes to each name. "A;B" with the list
        // 1, 2 sets A to 1 and B to 2, while the single value 5 sets both to 5. Names beyond the
        // end of the list get an invalid QVariant.
        const bool liste = Werte.typeId() == QMetaType::QVariantList;
        for (qsizetype i = 0; i < namen.size(); ++i) {
            const QVariant wert = liste ? Werte.toList().value(i) : Werte;
            Query->paramByName(namen[i].trimmed()).setValue(wert);
        }
        Query->open();
    } catch (const std::exception&) {
        // No error reaches the caller; the query is closed, so whether it is active tells if the
        // opening worked. Closing can fail in turn and is passed over as well.
        try {
            Query->close();
        } catch (const std::exception&) {
        }
    }
}
