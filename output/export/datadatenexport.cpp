/*
 * Stores and reads the column settings of the CSV export in two tables: one row per key, and the
 * column rows that refer to it. A caller first gets or inserts the key, then reads, inserts,
 * updates or deletes the columns under it. Each database step runs under a transaction guard and
 * commits as its last act, and the public operations except the two numbering calls turn
 * exceptions into an error result. New row numbers are drawn through the reading transaction and
 * committed before the writing transaction starts. The two query objects are shared by the
 * methods, so each one closes its query and sets the SQL and parameters anew.
 */
#include "output/export/datadatenexport.h"

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/memorydataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using mv::db::FieldType;

namespace {

// Used both when the key and when its columns cannot be written, so the user sees one text for
// either half of a save.
const QString kSpeichern = QStringLiteral("Problem beim Speichern der Exporteinstellungen.");
const QString kErmitteln = QStringLiteral("Problem beim Ermitteln der Exporteinstellungen.");

// the list's controls rest while it is walked; its current row comes back
class ListeAnhalten {
public:
    // The bookmark is taken while the list still stands on the caller's row; the walk that follows
    // moves it away.
    explicit ListeAnhalten(mv::db::DataSet& liste) : m_liste(liste), m_marke(liste.bookmark())
    {
        m_liste.disableControls();
    }
    ~ListeAnhalten()
    {
        // Jumps back before the controls wake up, so that they see only the final row. Without a
        // valid bookmark the list stays where the walk left it.
        if (m_marke && m_liste.bookmarkValid(m_marke))
            m_liste.gotoBookmark(m_marke);
        m_liste.enableControls();
    }

private:
    // Only a reference is held, so the list must outlive this guard.
    mv::db::DataSet& m_liste;
    mv::db::DataSet::Bookmark m_marke;
};

} // namespace

T_dataDatenExport::T_dataDatenExport(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataDatenExport"));
    // With "nowait" a lock conflict raises an error at once instead of blocking the window until
    // the other transaction ends.
    const QStringList parameter{QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                QStringLiteral("nowait")};
    // This and the objects below have the data module as parent, so Qt deletes them together with
    // it.
    IBTrans_Lesen = new mv::db::Transaction(this);
    IBTrans_Lesen->setObjectName(QStringLiteral("IBTrans_Lesen"));
    IBTrans_Lesen->setParams(parameter);
    IBTrans_Schreiben = new mv::db::Transaction(this);
    IBTrans_Schreiben->setObjectName(QStringLiteral("IBTrans_Schreiben"));
    IBTrans_Schreiben->setParams(parameter);
    sp_Gen_DatenExport = new mv::db::StoredProcedure(this);
    sp_Gen_DatenExport->setObjectName(QStringLiteral("sp_Gen_DatenExport"));
    sp_Gen_DatenExport->setStoredProcName(QStringLiteral("SP_GEN_DATENEXPORT_ID"));
    // Numbering uses the reading transaction, so it must not run while a read of this class is
    // still open on it.
    sp_Gen_DatenExport->setTransaction(IBTrans_Lesen);
    sp_Gen_DatenExport_Spalten = new mv::db::StoredProcedure(this);
    sp_Gen_DatenExport_Spalten->setObjectName(QStringLiteral("sp_Gen_DatenExport_Spalten"));
    sp_Gen_DatenExport_Spalten->setStoredProcName(QStringLiteral("SP_GEN_DATENEXPORT_SPALTEN_ID"));
    sp_Gen_DatenExport_Spalten->setTransaction(IBTrans_Lesen);
    qry_Lesen = new mv::db::Query(this);
    qry_Lesen->setObjectName(QStringLiteral("qry_Lesen"));
    qry_Lesen->setTransaction(IBTrans_Lesen);
    qry_Schreiben = new mv::db::Query(this);
    qry_Schreiben->setObjectName(QStringLiteral("qry_Schreiben"));
    qry_Schreiben->setTransaction(IBTrans_Schreiben);
    binden();
}

T_dataDatenExport::~T_dataDatenExport()
{
    // Has to happen in the destructor body, because the transactions are child objects and are
    // deleted only after it.
    transaktionenAbschliessen({IBTrans_Lesen, IBTrans_Schreiben});
    // Cleared only when it points here, so the dialog creates a new instance on its next use and
    // never meets a dangling pointer.
    if (dataDatenExport == this)
        dataDatenExport = nullptr;
}

// Ties the transactions, procedures and queries to the main database. It does nothing while
// _dataGlobal is missing and is therefore repeated before database work, so an instance created
// too early is bound later.
void T_dataDatenExport::binden()
{
    if (!_dataGlobal)
        return;
    _dataGlobal->_Transaktion_DB_Setzen(IBTrans_Lesen);
    _dataGlobal->_Transaktion_DB_Setzen(IBTrans_Schreiben);
    for (QObject* o : {static_cast<QObject*>(sp_Gen_DatenExport), static_cast<QObject*>(sp_Gen_DatenExport_Spalten),
                       static_cast<QObject*>(qry_Lesen), static_cast<QObject*>(qry_Schreiben)})
        _dataGlobal->_Dataset_DB_Setzen(o);
}

// The list comes back with its fields defined but not opened; the caller opens it. A row whose
// NUMMER holds no positive number counts as not stored yet.
mv::db::MemoryDataSet* T_dataDatenExport::Einstellungsliste(QObject* owner)
{
    auto* m = new mv::db::MemoryDataSet(owner);
    m->setObjectName(QStringLiteral("kbmMemTbl_Einstellungen"));
    m->addFieldDef(QStringLiteral("NUMMER"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("LFDNR"), FieldType::Integer);
    m->addFieldDef(QStringLiteral("FELDNAME"), FieldType::String, 31);
    m->addFieldDef(QStringLiteral("TITEL"), FieldType::String, 100);
    m->addFieldDef(QStringLiteral("EXPORT"), FieldType::String, 1);
    m->addFieldDef(QStringLiteral("FORMAT"), FieldType::String, 50);
    return m;
}

// Shared by both numbering calls, which differ only in the procedure. It does not catch
// exceptions; the calling methods have their own try block for that.
int T_dataDatenExport::nummer(mv::db::StoredProcedure* sp)
{
    binden();
    // the transaction ends; an error goes on to the caller
    TransaktionsWaechter ta(IBTrans_Lesen, TransaktionsBeginn::Neu);
    sp->execProc();
    // A missing or non-numeric ID becomes 0, which _Insert_Mapping_Key refuses as a key.
    const int id = sp->paramByName(QStringLiteral("ID")).value().toInt();
    ta.festschreiben();
    return id;
}

int T_dataDatenExport::_NextNummer_DatenExport()
{
    return nummer(sp_Gen_DatenExport);
}

int T_dataDatenExport::_NextNummer_DatenExport_Spalten()
{
    return nummer(sp_Gen_DatenExport_Spalten);
}

TErgebnis<int> T_dataDatenExport::_Get_Mapping_Key(int UserNr, const QString& FormularName, const QString& DatasetName)
{
    binden();
    try {
        // The query may still be open from an earlier call, so it is closed before its SQL is
        // replaced.
        qry_Lesen->close();
        qry_Lesen->setSql(QStringLiteral("select d.NUMMER from DATENEXPORT d where (d.USERNR = :iUserNr) and "
                                         "(d.FORMULARNAME = :cFormularName) and (d.DATASETNAME = :cDatasetName)"));
        qry_Lesen->paramByName(QStringLiteral("iUserNr")).setAsInteger(UserNr);
        qry_Lesen->paramByName(QStringLiteral("cFormularName")).setAsString(FormularName);
        qry_Lesen->paramByName(QStringLiteral("cDatasetName")).setAsString(DatasetName);
        // Declared inside the try block, so on an exception the guard is destroyed before the
        // catch block closes the query.
        TransaktionsWaechter ta(IBTrans_Lesen, TransaktionsBeginn::Neu);
        qry_Lesen->open();
        // No row is a normal answer and gives -1, which callers can tell apart from a failed
        // query. The value is read before the query is closed.
        const int key = qry_Lesen->eof() ? -1 : qry_Lesen->fieldByName(QStringLiteral("NUMMER")).asInteger();
        qry_Lesen->close();
        ta.festschreiben();
        return key;
    } catch (const std::exception& e) {
        qry_Lesen->close();
        return TErgebnis<>::Fehler(kErmitteln, e);
    }
}

TErgebnis<int> T_dataDatenExport::_Insert_Mapping_Key(int UserNr, const QString& FormularName,
                                                      const QString& DatasetName)
{
    try {
        // Drawn before the writing transaction opens. It is inside the try block because nummer
        // lets its errors through; it also does the binding for this method.
        const int key = _NextNummer_DatenExport();
        // Stored keys have to be above 0, because the dialog reads 0 and negative values as "no
        // key yet".
        if (key <= 0)
            return TErgebnis<>::Fehler(kSpeichern);
        TransaktionsWaechter ta(IBTrans_Schreiben, TransaktionsBeginn::Neu);
        qry_Schreiben->close();
        qry_Schreiben->setSql(QStringLiteral("insert into DATENEXPORT (NUMMER, USERNR, FORMULARNAME, DATASETNAME) "
                                             "values (:NUMMER, :USERNR, :FORMULARNAME, :DATASETNAME)"));
        qry_Schreiben->paramByName(QStringLiteral("NUMMER")).setAsInteger(key);
        qry_Schreiben->paramByName(QStringLiteral("USERNR")).setAsInteger(UserNr);
        qry_Schreiben->paramByName(QStringLiteral("FORMULARNAME")).setAsString(FormularName);
        qry_Schreiben->paramByName(QStringLiteral("DATASETNAME")).setAsString(DatasetName);
        qry_Schreiben->execSql();
        ta.festschreiben();
        return key;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(kSpeichern, e);
    }
}

TErgebnis<> T_dataDatenExport::_Get_Mapping(int Key, mv::db::DataSet& Liste, int& HoechsteLfdNr)
{
    binden();
    // Set before anything can fail, so the caller can number new rows from 1 when the key has no
    // columns. The list itself is not emptied here; rows are added to what it holds.
    HoechsteLfdNr = 0;
    try {
        qry_Lesen->close();
        qry_Lesen->setSql(QStringLiteral("select ds.LFDNR, ds.FELDNAME, ds.TITEL, ds.FORMAT, ds.EXPORT, ds.NUMMER "
                                         "from DATENEXPORT_SPALTEN ds where (ds.DATENEXPORT_NUMMER = "
                                         ":iNummerDatenExport) order by ds.LFDNR"));
        qry_Lesen->paramByName(QStringLiteral("iNummerDatenExport")).setAsInteger(Key);
        TransaktionsWaechter ta(IBTrans_Lesen, TransaktionsBeginn::Neu);
        qry_Lesen->open();
        // Attached controls rest during the fill, so they do not follow each appended row.
        Liste.disableControls();
        for (qry_Lesen->first(); !qry_Lesen->eof(); qry_Lesen->next()) {
            const int lfdNr = qry_Lesen->fieldByName(QStringLiteral("LFDNR")).asInteger();
            Liste.append();
            Liste.fieldByName(QStringLiteral("NUMMER")).setAsInteger(
                qry_Lesen->fieldByName(QStringLiteral("NUMMER")).asInteger());
            Liste.fieldByName(QStringLiteral("LFDNR")).setAsInteger(lfdNr);
            // These four text fields have the same names in the table and in the list, so one loop
            // copies them.
            for (const char* f : {"FELDNAME", "TITEL", "FORMAT", "EXPORT"})
                Liste.fieldByName(QString::fromLatin1(f))
                    .setAsString(qry_Lesen->fieldByName(QString::fromLatin1(f)).asString());
            Liste.post();
            HoechsteLfdNr = qMax(HoechsteLfdNr, lfdNr);
        }
        Liste.enableControls();
        qry_Lesen->close();
        ta.festschreiben();
        Liste.first();
        return {};
    } catch (const std::exception& e) {
        // The error may come from opening the query, before the controls were switched off, so
        // their state is checked first.
        if (Liste.controlsDisabled())
            Liste.enableControls();
        qry_Lesen->close();
        return TErgebnis<>::Fehler(kErmitteln, e);
    }
}

TErgebnis<bool> T_dataDatenExport::_Mapping_Vorhanden(int Key)
{
    binden();
    try {
        qry_Lesen->close();
        qry_Lesen->setSql(QStringLiteral("select count(ds.NUMMER) as ANZAHL_DATEN from DATENEXPORT_SPALTEN ds where "
                                         "(ds.DATENEXPORT_NUMMER = :iNummerDatenExport)"));
        qry_Lesen->paramByName(QStringLiteral("iNummerDatenExport")).setAsInteger(Key);
        TransaktionsWaechter ta(IBTrans_Lesen, TransaktionsBeginn::Neu);
        qry_Lesen->open();
        // A count without grouping returns exactly one row, so no test for an empty result is
        // needed. A key without columns gives 0 and thus false, as after _Delete_Mapping.
        const int anzahl = qry_Lesen->fieldByName(QStringLiteral("ANZAHL_DATEN")).asInteger();
        qry_Lesen->close();
        ta.festschreiben();
        return anzahl > 0;
    } catch (const std::exception& e) {
        qry_Lesen->close();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen der Exporteinstellungen."), e);
    }
}

namespace {

const QString kInsertSpalte = QStringLiteral(
    "insert into DATENEXPORT_SPALTEN (NUMMER, DATENEXPORT_NUMMER, LFDNR, FELDNAME, TITEL, FORMAT, EXPORT) values "
    "(:NUMMER, :DATENEXPORT_NUMMER, :LFDNR, :FELDNAME, :TITEL, :FORMAT, :EXPORT)");
// FELDNAME is left out, because a stored column stays with its field. The row must match both the
// key and its own number.
const QString kUpdateSpalte = QStringLiteral(
    "update DATENEXPORT_SPALTEN ds set ds.LFDNR = :LFDNR, ds.TITEL = :TITEL, ds.FORMAT = :FORMAT, ds.EXPORT = "
    ":EXPORT where (ds.DATENEXPORT_NUMMER = :DATENEXPORT_NUMMER) and (ds.NUMMER = :NUMMER)");

// the current list row as a column of the key: inserted under `neu` when
// that is above 0, else written over its stored row
void schreibeSpalte(mv::db::Query& q, int key, mv::db::DataSet& liste, int neu)
{
    q.close();
    // With neu = 58 the row is inserted as number 58; with neu = 0 a row whose NUMMER is 12 is
    // updated as number 12.
    q.setSql(neu > 0 ? kInsertSpalte : kUpdateSpalte);
    q.paramByName(QStringLiteral("NUMMER"))
        .setAsInteger(neu > 0 ? neu : liste.fieldByName(QStringLiteral("NUMMER")).asInteger());
    q.paramByName(QStringLiteral("DATENEXPORT_NUMMER")).setAsInteger(key);
    q.paramByName(QStringLiteral("LFDNR")).setAsInteger(liste.fieldByName(QStringLiteral("LFDNR")).asInteger());
    // The update statement has no such parameter, so it is set for the insert only.
    if (neu > 0)
        q.paramByName(QStringLiteral("FELDNAME")).setAsString(liste.fieldByName(QStringLiteral("FELDNAME")).asString());
    q.paramByName(QStringLiteral("TITEL")).setAsString(liste.fieldByName(QStringLiteral("TITEL")).asString());
    // Trimming stores the blank format choice, a single space, as an empty text.
    q.paramByName(QStringLiteral("FORMAT"))
        .setAsString(liste.fieldByName(QStringLiteral("FORMAT")).asString().trimmed());
    q.paramByName(QStringLiteral("EXPORT")).setAsString(liste.fieldByName(QStringLiteral("EXPORT")).asString());
    q.execSql();
    if (neu > 0) {
        // the row is stored from now on
        liste.edit();
        liste.fieldByName(QStringLiteral("NUMMER")).setAsInteger(neu);
        liste.post();
    }
}

} // namespace

TErgebnis<> T_dataDatenExport::spaltenSchreiben(int Key, mv::db::DataSet& Liste, bool AlleNeu)
{
    ListeAnhalten anhalten(Liste);
    try {
        // the numbers first: numbering commits its own transaction
        QList<int> nummern;
        // One entry per row, where 0 means "update under its own number". For stored numbers 12,
        // none, 15 and AlleNeu false this gives for example 0, 58, 0.
        for (Liste.first(); !Liste.eof(); Liste.next())
            nummern.append(AlleNeu || Liste.fieldByName(QStringLiteral("NUMMER")).asInteger() <= 0
                               ? _NextNummer_DatenExport_Spalten()
                               : 0);
        TransaktionsWaechter ta(IBTrans_Schreiben, TransaktionsBeginn::Neu);
        int i = 0;
        // The second walk pairs rows and numbers by position, so the order of the list must not
        // change between the two walks.
        for (Liste.first(); !Liste.eof(); Liste.next(), ++i)
            schreibeSpalte(*qry_Schreiben, Key, Liste, nummern.value(i));
        // Reached only after the last row was written, so the columns are committed together.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(kSpeichern, e);
    }
}

TErgebnis<> T_dataDatenExport::_Insert_Mapping(int Key, mv::db::DataSet& Liste)
{
    // With true, rows that already have a number also get a new one and are inserted.
    return spaltenSchreiben(Key, Liste, true);
}

TErgebnis<> T_dataDatenExport::_Update_MappingDatensatz(int Key, mv::db::DataSet& Liste)
{
    // Needed here, because a list of stored rows draws no number and so never reaches the binding
    // in nummer.
    binden();
    // rows not stored yet (fields that came later) are added to the key
    return spaltenSchreiben(Key, Liste, false);
}

TErgebnis<> T_dataDatenExport::_Delete_Mapping(int Key)
{
    binden();
    try {
        TransaktionsWaechter ta(IBTrans_Schreiben, TransaktionsBeginn::Neu);
        qry_Schreiben->close();
        qry_Schreiben->setSql(QStringLiteral("delete from DATENEXPORT_SPALTEN ds where (ds.DATENEXPORT_NUMMER = "
                                             ":iNummerDatenExport)"));
        qry_Schreiben->paramByName(QStringLiteral("iNummerDatenExport")).setAsInteger(Key);
        // A key without columns is no error; the statement then simply deletes nothing.
        qry_Schreiben->execSql();
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Löschen der Exporteinstellungen."), e);
    }
}
