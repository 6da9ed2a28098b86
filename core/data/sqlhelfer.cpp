// Opening and executing datasets with uniform error reports, the double-quote
// convention of SQL text, user filters, list and tree conditions, record
// paging and small dataset helpers.
#include <QRegularExpression>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/intern.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/baumknoten.h"
#include "core/util/sqltext.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace dataglobal_intern;

namespace {

const QChar kYen(0x00A5);

QString standardMeldung(const QString& meldung)
{
    return meldung.isEmpty() ? QStringLiteral("Fehler beim Ausführen von einer Datenbankaktion.") : meldung;
}

// Runs SQL text (already converted) in the given transaction, or in a
// private one on the main database that is committed; reads the first
// column of the first row into `ersteSpalte` when asked. Raises on errors
// (a private transaction is rolled back first).
void sqlAusfuehren(mv::db::Database* hauptDb, mv::db::Transaction* transaktion, mv::db::Statement& stmt,
                   QVariant* ersteSpalte)
{
    // Declared outside the try so that it outlives the guard, which works on it until the try
    // block is left.
    std::unique_ptr<mv::db::Transaction> privat;
    if (transaktion) {
        stmt.setDatabase(transaktion->defaultDatabase());
        stmt.setTransaction(transaktion);
    } else {
        privat = std::make_unique<mv::db::Transaction>();
        privat->setDefaultDatabase(hauptDb);
        privat->setParams(rcParameter());
        stmt.setDatabase(hauptDb);
        stmt.setTransaction(privat.get());
    }
    try {
        // the caller's transaction is left to the caller
        TransaktionsWaechter ta(privat.get());
        stmt.execQuery();
        // The value has to be fetched before the close and the commit. Without a row, ersteSpalte
        // keeps what the caller put in.
        if (ersteSpalte && stmt.fieldCount() > 0 && !stmt.eof())
            *ersteSpalte = stmt.field(0).value();
        stmt.close();
        ta.festschreiben();
    } catch (...) {
        // An error from this close is dropped, so that the rethrow below passes on the one that
        // stopped the statement.
        try {
            stmt.close();
        } catch (const std::exception&) {
        }
        // stmt belongs to the caller and lives longer than privat, so it must not keep a pointer
        // to it.
        stmt.setTransaction(nullptr);
        throw;
    }
    stmt.setTransaction(nullptr);
}

// the detail of a failed dataset step: what failed, the database's text and
// the statement with its parameters (a password shown as ***)
QString fehlerDetail(QObject* komponente, const QString& was, const std::exception& e)
{
    QString detail = was + kCrLf + fehlerText(e);
    // Only a Query adds its SQL and parameters; for a StoredProcedure or a Statement the detail
    // ends after the error text.
    if (auto* q = qobject_cast<mv::db::Query*>(komponente))
        detail += kCrLf + kCrLf + q->sql() + kCrLf + kCrLf + QStringLiteral("Parameter:") + kCrLf
                  + T_dataGlobal::_Parameter_Text(q->params());
    return detail;
}

bool istPasswortName(const QString& name)
{
    // A match anywhere in the name counts, in upper or lower case: "I_Passwort" is caught by
    // PASSW, "pwd_alt" by PWD.
    static const QRegularExpression muster(QStringLiteral("PASSW|KENNW|PWD"),
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(name).hasMatch();
}

} // namespace

// --- open and execute -------------------------------------------------------------

TErgebnis<> T_dataGlobal::_DatasetOpen(mv::db::DataSet* DataSet, const QString& Meldung)
{
    // qobject_cast gives null for a null pointer as well, so a missing dataset ends in the same
    // exception as one of another kind.
    auto* q = qobject_cast<mv::db::Query*>(DataSet);
    // a dataset of another kind is a fault of the calling code: raised
    if (!q)
        throw mv::db::Error(QStringLiteral("Für das übergebene Dataset gibt es die Methode \"Open\" nicht.\r\n"
                                           "Bitte verwenden Sie gegebenenfalls die Routine _DataSetExec!"));
    try {
        q->open();
        return {};
    } catch (const std::exception& e) {
        // The caller's Meldung replaces t only as the message. The detail still begins with t, so
        // the dataset's name stays in the report.
        const QString t = QStringLiteral("Fehler beim Öffnen von Dataset ") + q->objectName();
        return TErgebnis<>::Fehler(Meldung.isEmpty() ? t : Meldung, fehlerDetail(q, t, e));
    }
}

// Runs the component with the call its class offers; database errors pass through to the caller.
// False means that none of the three classes fits. Both _DatasetExec variants for components rule
// that out beforehand and so do not look at the result.
bool T_dataGlobal::fuehreAus(QObject* Komponente)
{
    if (auto* q = qobject_cast<mv::db::Query*>(Komponente)) {
        q->execSql();
        return true;
    }
    if (auto* p = qobject_cast<mv::db::StoredProcedure*>(Komponente)) {
        p->execProc();
        return true;
    }
    if (auto* s = qobject_cast<mv::db::Statement*>(Komponente)) {
        s->execQuery();
        return true;
    }
    return false;
}

QString T_dataGlobal::komponentenName(const QObject* Komponente) const
{
    return Komponente ? Komponente->objectName() : QString();
}

// Runs the component on the database and transaction it already has; nothing is started or
// committed here. The variant with a Transaktion argument exchanges both for the duration of the
// call.
TErgebnis<> T_dataGlobal::_DatasetExec(QObject* Komponente, const QString& Meldung)
{
    // Tested before the try, so that the exception for a wrong kind reaches the caller and is not
    // turned into an answer by the catch below.
    const bool passt = qobject_cast<mv::db::Query*>(Komponente) || qobject_cast<mv::db::StoredProcedure*>(Komponente)
                       || qobject_cast<mv::db::Statement*>(Komponente);
    // a component of another kind is a fault of the calling code: raised
    if (!passt)
        throw mv::db::Error(QStringLiteral("Für das übergebene Dataset gibt es die Methode \"ExecSql\" oder "
                                           "\"ExecProc\" oder \"ExecSQL\" nicht.\r\n"
                                           "Bitte verwenden Sie gegebenenfalls die Routine _DataSetOpen!"));
    try {
        fuehreAus(Komponente);
        return {};
    } catch (const std::exception& e) {
        const QString t = QStringLiteral("Fehler beim Ausführen von Dataset ") + komponentenName(Komponente);
        return TErgebnis<>::Fehler(Meldung.isEmpty() ? t : Meldung, fehlerDetail(Komponente, t, e));
    }
}

// Runs the component in the given transaction, or, when that is null, in a private one on the main
// database that is committed at once. A given transaction is neither committed nor rolled back
// here. Afterwards the component gets its former connection and transaction back, also when the
// run failed with a database error.
TErgebnis<> T_dataGlobal::_DatasetExec(QObject* Komponente, mv::db::Transaction* Transaktion,
                                       const QString& Meldung)
{
    // The same object seen through the base class that carries database and transaction;
    // Komponente as a plain QObject offers neither.
    mv::db::DbObject* o = nullptr;
    if (auto* q = qobject_cast<mv::db::Query*>(Komponente))
        o = q;
    else if (auto* p = qobject_cast<mv::db::StoredProcedure*>(Komponente))
        o = p;
    else if (auto* s = qobject_cast<mv::db::Statement*>(Komponente))
        o = s;
    if (!o)
        throw mv::db::Error(QStringLiteral("Für das übergebene IBDataset gibt es die Methode \"ExecSql\" oder "
                                           "\"ExecProc\" oder \"ExecSQL\" nicht.\r\n"
                                           "Bitte verwenden Sie gegebenenfalls die Routine _DataSetOpen!"));
    mv::db::Database* alteDb = o->database();
    mv::db::Transaction* alteTa = o->transaction();
    // Has to live until the restore at the end, because o points to it until then; inside the try
    // it would be gone too early.
    std::unique_ptr<mv::db::Transaction> privat;
    TErgebnis<> ergebnis;
    try {
        if (Transaktion) {
            o->setDatabase(Transaktion->defaultDatabase());
            o->setTransaction(Transaktion);
            fuehreAus(Komponente);
        } else {
            privat = std::make_unique<mv::db::Transaction>();
            privat->setDefaultDatabase(m_hauptDb);
            privat->setParams(rcParameter());
            o->setDatabase(m_hauptDb);
            o->setTransaction(privat.get());
            // The guard is destroyed on the way to the catch, so a failed private run has been
            // rolled back before its answer is built.
            TransaktionsWaechter ta(privat.get());
            fuehreAus(Komponente);
            ta.festschreiben();
        }
    } catch (const std::exception& e) {
        const QString t = QStringLiteral("Fehler beim Ausführen von Dataset ") + komponentenName(Komponente);
        ergebnis = TErgebnis<>::Fehler(Meldung.isEmpty() ? t : Meldung, fehlerDetail(Komponente, t, e));
    }
    // A component that had no database before stays on the one used for this call.
    if (alteDb)
        o->setDatabase(alteDb);
    // After a private run even a null is put back, since o would otherwise point to privat, which
    // is destroyed on return. After a run in a given transaction, a component that had none before
    // stays attached to Transaktion.
    if (alteTa || privat)
        o->setTransaction(alteTa);
    return ergebnis;
}

TErgebnis<> T_dataGlobal::_DatasetExec(mv::db::Transaction* Transaktion, const QString& SQL,
                                       const QString& Meldung, const SqlParameter& Parameter)
{
    mv::db::Statement stmt;
    stmt.setObjectName(QStringLiteral("IBSQL_DatasetExec"));
    try {
        // Conversion and parameters stand inside the try with the run itself, so that their errors
        // are answered too. The detail then shows the converted text, not the one passed in.
        stmt.setSql(_SQL_Anfuehrungszeichen(SQL));
        parameterSetzen(stmt, Parameter);
        sqlAusfuehren(m_hauptDb, Transaktion, stmt, nullptr);
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(standardMeldung(Meldung), stmt.sql() + kCrLf + fehlerText(e));
    }
}

// Reads the first column of the first row into Wert. After a refusal or an error Wert holds the
// start value for Typ, so the caller has to look at the answer to tell that from a real result.
TErgebnis<> T_dataGlobal::_DatasetExec_GetVariant(mv::db::Transaction* Transaktion, const QString& SQL,
                                                  const QString& Meldung, const QString& Typ, QVariant& Wert,
                                                  const SqlParameter& Parameter)
{
    // Typ chooses the start value and nothing else: "string" gives an empty string, "double" 0.0,
    // any other name the integer 0. A value that was read is passed on without conversion to Typ.
    const QString typ = Typ.toLower();
    const QVariant anfang = typ == QLatin1String("string") ? QVariant(QString())
                            : typ == QLatin1String("double") ? QVariant(0.0)
                                                              : QVariant(0);
    Wert = anfang;
    const QString gross = SQL.toUpper();
    // A plain text search in which the leading blank counts: "select max(ID) from T" passes by "
    // MAX(", while "select first 1 ID from T" contains none of the forms and is refused.
    static const char* const kAusdruecke[] = {" COUNT ", " COUNT(", " MAX ", " MAX(", " MIN ", " MIN(",
                                              " FIRST (1)", " FIRST(1)"};
    bool enthalten = false;
    for (const char* a : kAusdruecke)
        enthalten = enthalten || gross.contains(QLatin1String(a));
    // a fault of the calling code: answered, the statement is not run
    if (!enthalten)
        return TErgebnis<>::Fehler(
            QStringLiteral("_DatasetExec_GetVariant:\r\n"
                           "Der übergebene SQL-String enthält keinen der folgenden Ausdrücke: min, max, count, first(1)! "
                           "\r\nDer SQL-String sollte geändert werden, da nicht sichergestellt ist "
                           "\r\ndass nur ein Ergebnissatz zurückgeliefert wird."),
            SQL);
    mv::db::Statement stmt;
    stmt.setObjectName(QStringLiteral("IBSQL_DatasetExec"));
    try {
        stmt.setSql(_SQL_Anfuehrungszeichen(SQL));
        parameterSetzen(stmt, Parameter);
        // Stays invalid when the query finds no row; Wert then leaves as an invalid QVariant and
        // not as the start value. The integer and string variants below catch this case.
        QVariant ergebnis;
        sqlAusfuehren(m_hauptDb, Transaktion, stmt, &ergebnis);
        Wert = ergebnis;
    } catch (const std::exception& e) {
        Wert = anfang;
        return TErgebnis<>::Fehler(standardMeldung(Meldung), stmt.sql() + kCrLf + fehlerText(e));
    }
    return {};
}

// An ok answer of 0 is ambiguous: it stands for a stored zero, for no row, for null, and for a
// value that is no number or does not fit into an int.
TErgebnis<int> T_dataGlobal::_DatasetExec_GetInteger(mv::db::Transaction* Transaktion, const QString& SQL,
                                                     const QString& Meldung, const SqlParameter& Parameter)
{
    QVariant wert;
    if (const TErgebnis<> r = _DatasetExec_GetVariant(Transaktion, SQL, Meldung, QStringLiteral("integer"), wert,
                                                      Parameter);
        !r)
        return r;
    if (wert.isNull() || !wert.isValid())
        return 0;
    bool ok = false;
    // Read with 64 bits first, so that a value too large for int is noticed: 3000000000 is
    // answered with 0 instead of a wrapped number.
    const qlonglong v = wert.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return int(v);
}

TErgebnis<QString> T_dataGlobal::_DatasetExec_GetString(mv::db::Transaction* Transaktion, const QString& SQL,
                                                        const QString& Meldung, const SqlParameter& Parameter)
{
    QVariant wert;
    if (const TErgebnis<> r = _DatasetExec_GetVariant(Transaktion, SQL, Meldung, QStringLiteral("string"), wert,
                                                      Parameter);
        !r)
        return r;
    // No row and null are both answered with a null string, which also counts as empty; only a
    // database error or a refused statement is a failure.
    if (wert.isNull() || !wert.isValid())
        return QString();
    return wert.toString();
}

// --- the double-quote convention and user filters ------------------------------------

QString T_dataGlobal::_SQL_Anfuehrungszeichen(const QString& SQL)
{
    QString s = SQL;
    // The order of the two replacements matters. Apostrophes are made first and double quotes
    // second, so NAME = "Rohr 2¥" becomes NAME = 'Rohr 2"'. The other way round the inch sign
    // would turn into an apostrophe and end the literal early.
    s.replace(QLatin1Char('"'), QLatin1Char('\''));
    s.replace(kYen, QLatin1Char('"'));
    return s;
}

// Prepares a typed filter for SQL text in the double-quote convention. A double quote is parked as
// ¥, because _SQL_Anfuehrungszeichen would otherwise make an apostrophe of it: 2"* becomes 2¥%
// when the Excel jokers are switched on.
QString T_dataGlobal::_Filtertext_Pruefen(const QString& Text)
{
    QString s = Text;
    s.replace(QLatin1Char('"'), kYen);
    return _Joker_Umsetzen(s);
}

// Returns notes for the user and leaves the text as it is; one text can earn both notes.
QStringList T_dataGlobal::_Filtertext_Hinweise(const QString& Text)
{
    QStringList hinweise;
    // A typed yen sign cannot be told from a parked inch sign and would come out of the conversion
    // as a double quote.
    if (Text.contains(kYen))
        hinweise << QStringLiteral("Der Ausdruck enthält bereits das ¥-Zeichen!\r\n"
                                   "Dieses Zeichen ist für die Konvertierung von Zollangaben reserviert.");
    if (Text.contains(QLatin1Char('\'')))
        hinweise << QStringLiteral("Der Ausdruck enthält ein unerlaubtes Zeichen!\r\n"
                                   "Die Abfrage wird zu einem Fehler führen.");
    return hinweise;
}

QString T_dataGlobal::_Joker_Umsetzen(const QString& Text)
{
    // With the switch on, M?ller* becomes M_ller%. A % or _ that was typed directly is left as it
    // is in either case and works as a joker in a like condition.
    if (!EXCELJOKERBERUECKSICHTIGEN)
        return Text;
    QString s = Text;
    s.replace(QLatin1Char('*'), QLatin1Char('%'));
    s.replace(QLatin1Char('?'), QLatin1Char('_'));
    return s;
}

TErgebnis<> T_dataGlobal::_Zoll_Angabe_Pruefen(const QString& Text)
{
    if (Text.contains(QLatin1Char('\'')))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Zoll-Angaben mit ' führen zu fehlerhaften Abfragen.\r\n"
                                                     "Bitte korrigieren Sie Ihre Eingabe!"));
    return {};
}

// Returns operator and literal with a blank at both ends, ready to follow a field name. With
// Hochkomma and both percent flags, Rohr gives " like '%Rohr%' "; when
// Filter_Automatisch_mit_Joker is "N" it gives " = 'Rohr' " and the flags have no effect.
QString T_dataGlobal::_Filter_Bedingung(const QString& Wert, bool Hochkomma, bool ProzentVorne, bool ProzentHinten)
{
    // The value is a string literal (with apostrophes asked) or a plain
    // number; any other text is written as a literal as well, so that it
    // cannot change the statement.
    // A yen sign in a filter value stands for the inch sign (_Filtertext_Pruefen).
    QString wert = Wert;
    wert.replace(kYen, QLatin1Char('"'));
    // A % in the value forces like even under "N", since = would compare it as an ordinary
    // character. The flags still apply then: Ro%r with ProzentHinten becomes Ro%r%.
    const bool like = wert.contains(QLatin1Char('%'))
                      || Filter_Automatisch_mit_Joker != QLatin1String("N");
    if (like) {
        const QString muster = (ProzentVorne ? QStringLiteral("%") : QString()) + wert
                               + (ProzentHinten ? QStringLiteral("%") : QString());
        return QStringLiteral(" like ") + (Hochkomma ? _SQL_Text_Literal(muster) : _SQL_Wert_Literal(muster))
               + QLatin1Char(' ');
    }
    return QStringLiteral(" = ") + (Hochkomma ? _SQL_Text_Literal(wert) : _SQL_Wert_Literal(wert))
           + QLatin1Char(' ');
}

// Splits at commas outside apostrophes. Blanks, double quotes, apostrophes and asterisks are
// dropped, even between apostrophes: 'A,B', C* gives "A,B" and "C". An empty list has no items,
// A,,B has an empty second one, and after an unclosed apostrophe the rest of the list is a single
// item.
QStringList T_dataGlobal::_Listenelemente(const QString& Liste)
{
    QStringList elemente;
    qsizetype pos = 0;
    QString element;
    while (pos < Liste.size()) {
        element.clear();
        bool innen = false;
        while (pos < Liste.size()) {
            const QChar c = Liste[pos];
            if (c == QLatin1Char('\''))
                innen = !innen;
            else if (c == QLatin1Char(',') && !innen)
                break;
            if (c != QLatin1Char(' ') && c != QLatin1Char('"') && c != QLatin1Char('\'') && c != QLatin1Char('*'))
                element += c;
            ++pos;
        }
        elemente << element.trimmed();
        ++pos;  // the comma that ended the item
        // pos equals the size here only if the last character was a separating comma. An item
        // ended by the end of the text leaves pos one further, so A gives one item and "A," gives
        // two.
        if (pos == Liste.size())
            elemente << QString();  // a comma at the end: an empty last item
    }
    return elemente;
}

// Nummer counts from 1. A number outside the list gives an empty string, the same as an empty
// item: for A,,B both 2 and 4 do so.
QString T_dataGlobal::_Listenelement(int Nummer, const QString& Liste)
{
    if (Nummer < 1)
        return QString();
    const QStringList elemente = _Listenelemente(Liste);
    return Nummer <= elemente.size() ? elemente[Nummer - 1] : QString();
}

// --- trees -----------------------------------------------------------------------------

namespace {

// Collects the ids of a node and everything below it. This relies on naechster() delivering a
// parent directly before its descendants: the first node that is not deeper than the start ends
// the subtree. With levels 1, 2, 3, 2, 1 a start at the first node takes four ids.
QStringList baumIds(const BaumKnoten* knoten)
{
    QStringList ids;
    if (!knoten)
        return ids;
    const int ebene = knoten->ebene();
    for (const BaumKnoten* k = knoten; k; k = k->naechster()) {
        if (k != knoten && k->ebene() <= ebene)
            break;
        // A node without an id is entered as 0, because an empty entry would leave a gap between
        // two commas of the list.
        const QString id = k->stringDaten().isEmpty() ? QStringLiteral("0") : k->stringDaten();
        ids << _SQL_Wert_Literal(id);
    }
    return ids;
}

} // namespace

// Keeps duplicates and does not split long lists, unlike _Baum_IN_Bedingung. A null node gives an
// empty string.
QString T_dataGlobal::_Baum_ID_Liste(const BaumKnoten* Knoten)
{
    return baumIds(Knoten).join(QLatin1Char(','));
}

QString T_dataGlobal::_Baum_IN_Bedingung(const QString& Feld, const BaumKnoten* Knoten)
{
    // The caller has to allow for an empty condition when it joins this text to others.
    if (!Knoten)
        return QString();
    QStringList ids = baumIds(Knoten);
    ids.removeDuplicates();
    constexpr int kJeGruppe = 1401;
    // The outer bracket holds the groups joined by OR together, so that a further condition added
    // with AND applies to them all.
    QString text = QStringLiteral("(") + Feld + QStringLiteral(" in (");
    int inGruppe = 0;
    for (const QString& id : ids) {
        // Tested before an id is added, so a new group opens only when there is something to put
        // into it: 1401 distinct ids fill one group, 1402 give a second one with a single id.
        if (inGruppe == kJeGruppe) {
            text += QStringLiteral(") ") + kCrLf + QStringLiteral(" OR ") + Feld + QStringLiteral(" in (");
            inGruppe = 0;
        } else if (inGruppe > 0) {
            text += QLatin1Char(',');
        }
        text += id;
        ++inGruppe;
    }
    return text + QStringLiteral("))");
}

// --- record paging ---------------------------------------------------------------------------

TErgebnis<QString> T_dataGlobal::_Datensatz_Blaettern(quint8 Richtung, const QString& Tabelle, const QString& Feld,
                                                      const QString& Wert)
{
    // Richtung 0 finds the first record in the order of Feld, 1 the last, 2 the one before Wert
    // and 3 the one after it. If there is none, as with 3 on the last record, the answer is an
    // empty string and not an error.
    const QString meldung = QStringLiteral("Der Datensatz konnte nicht ermittelt werden.");
    // Without a value there is nothing to compare with, so the two relative directions fall back
    // to the absolute ones: 2 to 0 and 3 to 1.
    if (Wert.isEmpty()) {
        if (Richtung == 2)
            Richtung = 0;
        else if (Richtung == 3)
            Richtung = 1;
    }
    // Both names become part of the SQL text and are therefore tested first. A Richtung above 3
    // has to stop here, because the default branch of the switch would treat it like 3.
    if (Richtung > 3 || !_SQL_Name_Gueltig(Tabelle) || !_SQL_Name_Gueltig(Feld))
        return TErgebnis<>::Abgelehnt(meldung);
    QString ergebnis;
    try {
        // The query is a member used again by each call, and a run that failed after open() can
        // have left it open; it is closed before its connection changes.
        IBQrySkipRecord->close();
        IBTransactionTemp->setDefaultDatabase(m_hauptDb);
        IBQrySkipRecord->setDatabase(m_hauptDb);
        IBQrySkipRecord->setTransaction(IBTransactionTemp);
        TransaktionsWaechter ta(IBTransactionTemp, TransaktionsBeginn::Neu);
        QStringList zeilen{QStringLiteral("select first 1 *"), QStringLiteral("from ") + Tabelle};
        switch (Richtung) {
        case 0:
            zeilen << QStringLiteral("order by ") + Feld;
            break;
        case 1:
            zeilen << QStringLiteral("order by ") + Feld + QStringLiteral(" desc");
            break;
        // Descending order brings the nearest smaller value to the top: with 3, 5 and 8 stored and
        // WERT 8, "first 1" takes 5. Ascending order would deliver 3.
        case 2:
            zeilen << QStringLiteral("where ") + Feld + QStringLiteral(" < :WERT")
                   << QStringLiteral("order by ") + Feld + QStringLiteral(" desc");
            break;
        default:
            zeilen << QStringLiteral("where ") + Feld + QStringLiteral(" > :WERT")
                   << QStringLiteral("order by ") + Feld;
            break;
        }
        IBQrySkipRecord->setSql(zeilen.join(QLatin1Char('\n')));
        // Only the texts for 2 and 3 contain :WERT.
        if (Richtung >= 2)
            IBQrySkipRecord->paramByName(QStringLiteral("WERT")).setAsString(Wert);
        IBQrySkipRecord->open();
        if (!IBQrySkipRecord->isEmpty())
            ergebnis = IBQrySkipRecord->fieldByName(Feld).asString();
        IBQrySkipRecord->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
    return ergebnis;
}

// --- small dataset helpers ---------------------------------------------------------------------

int T_dataGlobal::_Get_Anzahl_Datensaetze(mv::db::DataSet* DataSet)
{
    if (!DataSet)
        return 0;
    // Counts by stepping through the whole dataset, with the controls disabled so that they do not
    // follow each step. An error ends the count quietly, and the number reached so far is
    // returned.
    int anzahl = 0;
    DataSet->disableControls();
    mv::db::DataSet::Bookmark pos = 0;
    try {
        pos = DataSet->bookmark();
        DataSet->first();
        while (!DataSet->eof()) {
            ++anzahl;
            DataSet->next();
        }
        if (pos && DataSet->bookmarkValid(pos))
            DataSet->gotoBookmark(pos);
    } catch (const std::exception&) {
    }
    // Stands behind the catch so that it is reached after a database error too; otherwise the
    // controls would stay disabled.
    DataSet->enableControls();
    return anzahl;
}

void T_dataGlobal::_Blobfelder_Neu_Schreiben(mv::db::DataSet* DataSet)
{
    if (!DataSet)
        return;
    for (mv::db::Field* f : DataSet->fields()) {
        if (!f->isBlob())
            continue;
        const QString text = f->asString();
        // Edit mode starts at the first blob field, so a record without one is left alone. Posting
        // the change is up to the caller.
        if (!DataSet->isEditing())
            DataSet->edit();
        f->setAsString(text);
    }
}

// Gives "ID=5; I_PASSWORT=***; " for two parameters. A password that is null is not replaced by
// stars, so the stars tell that a value was set.
QString T_dataGlobal::_Parameter_Text(const mv::db::Params& Params)
{
    QString text;
    for (int i = 0; i < Params.count(); ++i) {
        const mv::db::Param& p = Params[i];
        // a report never shows a password
        const QString wert = istPasswortName(p.name()) && !p.isNull() ? QStringLiteral("***") : p.asString();
        text += p.name() + QLatin1Char('=') + wert + QStringLiteral("; ");
    }
    return text;
}

TErgebnis<bool> T_dataGlobal::_Check_Index_Vorhanden(const QString& Name)
{
    // Such a name is answered with "not there" without asking the database.
    if (Name.size() >= 32)
        return false;
    bool vorhanden = false;
    try {
        ta_Exec->setDefaultDatabase(m_hauptDb);
        sp_CheckIndexVorhanden->setDatabase(m_hauptDb);
        TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
        sp_CheckIndexVorhanden->paramByName(QStringLiteral("I_CINDEX_NAME")).setAsString(Name);
        sp_CheckIndexVorhanden->execProc();
        // Only "J" means present; any other output counts as absent. A database error is a failure
        // and not a false, so the caller has to test the answer first.
        vorhanden = sp_CheckIndexVorhanden->paramByName(QStringLiteral("O_CINDEX_VORHANDEN")).asString()
                    == QLatin1String("J");
        sp_CheckIndexVorhanden->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Prüfen des Indexes '") + Name + QStringLiteral("' auf Vorhandensein."), e);
    }
    return vorhanden;
}
