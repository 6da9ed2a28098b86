/*
 * Fills TEMP_DRUCK with the records of a print run, prepares the print dialog and writes the
 * output history. The four _Selected_To_TempDruck overloads differ only in how they gather keys;
 * schreiben then does the shared work in separate transactions: clear old rows and gather, draw a
 * print id, insert. The queries and procedures here share IBTransReport, and binden connects them
 * to the database first, while the two deletes by print id or login go through _dataGlobal. Errors
 * come back as a TErgebnis, except that _Get_DruckID returns -1 and _Druckhistorie_Schreiben lets
 * them through.
 */
#include "output/print/datareport.h"

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "output/print/dateiregeln.h"
#include "output/print/druckintern.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/win/inifile.h"

using druck::fehlertext;

namespace {

// The parameters carry the column names that schreiben addresses with fieldByName on an appended
// row, so a renamed column has to change in both places.
const QString kEinfuegen = QStringLiteral(
    "insert into Temp_Druck (DRUCKID, USERNAME, REPORTDATEI, REPORT, DATENSATZNR, PRUEFPROTOKOLLNUMMER, ARTIKELNUMMER) "
    "values (:DRUCKID, :USERNAME, :REPORTDATEI, :REPORT, :DATENSATZNR, :PRUEFPROTOKOLLNUMMER, :ARTIKELNUMMER)");

// a key as the integer TEMP_DRUCK keeps; raises for other texts
int alsSchluessel(const QVariant& wert)
{
    // The detour over text lets dataset values, grid texts and list entries share one path: " 42 "
    // gives 42, while an empty text, "12a" or a number too large for int raises.
    bool ok = false;
    const int n = wert.toString().trimmed().toInt(&ok);
    if (!ok)
        throw mv::db::Error(QStringLiteral("\"%1\" ist keine gültige Datensatznummer.").arg(wert.toString()));
    return n;
}

// one row of TEMP_DRUCK before it is written
struct Zeile {
    // An invalid QVariant or an empty text leaves the column unset in schreiben. Key rows fill
    // only this field, detail rows only the other three.
    QVariant Datensatznr;
    QVariant Pruefprotokollnummer;
    QString Report;
    QString Artikelnummer;
};

// walks a dataset from its first row, controls disabled, position restored
template <class F>
void durchlaufen(mv::db::DataSet* ds, F&& f)
{
    // Taken before first() moves the cursor, since afterwards the caller's row would be lost.
    const mv::db::DataSet::Bookmark pos = ds->bookmark();
    ds->disableControls();
    try {
        for (ds->first(); !ds->eof(); ds->next())
            f();
    } catch (...) {
        // An exception from f must not leave the controls disabled, so the position and the
        // controls are restored before it is passed on. The validity check keeps a vanished row
        // from raising a second error here.
        if (ds->bookmarkValid(pos))
            ds->gotoBookmark(pos);
        ds->enableControls();
        throw;
    }
    if (ds->bookmarkValid(pos))
        ds->gotoBookmark(pos);
    ds->enableControls();
}

} // namespace

T_dataReport::T_dataReport(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataReport"));
    IBTransReport = new mv::db::Transaction(this);
    IBTransReport->setObjectName(QStringLiteral("IBTransReport"));
    // Reads see the last committed version of a row even while another transaction is changing it,
    // and a lock conflict is reported at once instead of being waited for.
    IBTransReport->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    qry_TempDruck = new mv::db::Query(this);
    qry_TempDruck->setObjectName(QStringLiteral("qry_TempDruck"));
    qry_TempDruck->setSql(QStringLiteral("Select * from Temp_Druck"));
    qry_TempDruck->setInsertSql(kEinfuegen);
    qry_TempDruck->setTransaction(IBTransReport);
    sp_GetDruckID = new mv::db::StoredProcedure(this);
    sp_GetDruckID->setObjectName(QStringLiteral("sp_GetDruckID"));
    sp_GetDruckID->setStoredProcName(QStringLiteral("GET_DRUCKID"));
    sp_GetDruckID->setTransaction(IBTransReport);
    sp_DokumenteRaveIns = new mv::db::StoredProcedure(this);
    sp_DokumenteRaveIns->setObjectName(QStringLiteral("sp_DokumenteRaveIns"));
    sp_DokumenteRaveIns->setStoredProcName(QStringLiteral("DOKUMENTE_RAVE_INS"));
    sp_DokumenteRaveIns->setTransaction(IBTransReport);
    qry_Reportgruppe = new mv::db::Query(this);
    qry_Reportgruppe->setObjectName(QStringLiteral("qry_Reportgruppe"));
    // Both names are compared without regard to case. There is no order by clause, so the sequence
    // of the reports is left to the server.
    qry_Reportgruppe->setSql(QStringLiteral(
        "Select R.REPORT From REPORTOBJEKTE R Where Upper(R.REPORTGRUPPE) = Upper(:REPORTGRUPPE) "
        "And (Upper(R.REPORTUNTERGRUPPE) = Upper(:REPORTUNTERGRUPPE) or (R.REPORTUNTERGRUPPE = ''))"));
    qry_Reportgruppe->setTransaction(IBTransReport);
    qry_Exec = new mv::db::Query(this);
    qry_Exec->setObjectName(QStringLiteral("qry_Exec"));
    qry_Exec->setTransaction(IBTransReport);

    // The first instance becomes the shared one; a further instance leaves the pointer alone.
    if (!_dataReport)
        _dataReport = this;
    // The ini file is read at each call and not at construction, so Ini_Datei may still be set
    // later. A missing entry gives an empty fax command.
    Benutzerdaten = [] {
        TDruckBenutzerDaten d;
        if (!Ini_Datei.isEmpty())
            d.FaxBefehl = mv::win::IniFile(Ini_Datei).readString(QStringLiteral("Haupt"), QStringLiteral("FaxBefehl"),
                                                                 QString());
        return d;
    };
}

T_dataReport::~T_dataReport()
{
    // Only the registered instance clears the pointer, so a second one can be destroyed without
    // taking the first from its users.
    if (_dataReport == this)
        _dataReport = nullptr;
}

void T_dataReport::binden()
{
    // The methods that work on IBTransReport call this, not the constructor, so an instance can be
    // created before _dataGlobal exists.
    if (!_dataGlobal)
        return;
    // A database that was already set on the transaction is kept; the datasets below are handed
    // over on each call.
    if (!IBTransReport->defaultDatabase())
        _dataGlobal->_Transaktion_DB_Setzen(IBTransReport);
    for (QObject* o : std::initializer_list<QObject*>{qry_TempDruck, sp_GetDruckID, sp_DokumenteRaveIns,
                                                      qry_Reportgruppe, qry_Exec})
        _dataGlobal->_Dataset_DB_Setzen(o);
}

// --- the print dialog ------------------------------------------------------------------

void T_dataReport::_Set_PrintDialog_UserDaten(TRavePrintDialog* Dialog)
{
    if (!Dialog)
        return;
    // Calling an empty std::function throws, so a cleared Benutzerdaten is replaced by empty data.
    const TDruckBenutzerDaten b = Benutzerdaten ? Benutzerdaten() : TDruckBenutzerDaten();
    Dialog->ReportDir = Report_Verzeichnis;
    Dialog->CurrentUser = Aktueller_Anmeldename;
    Dialog->CurrentUserGroup = b.Gruppe;
    Dialog->CurrentUserDir = Aktuelles_Benutzerverzeichnis;
    Dialog->CurrentUserNr = Aktuelle_Benutzernummer;
    Dialog->CurrentUserTelFaxPrefix = b.TelFaxPrefix;
    Dialog->CurrentUserFaxTyp = b.FaxTyp;
    Dialog->CurrentUserFaxDrucker = b.FaxDrucker;
    Dialog->CurrentUserFaxParam = b.FaxParam;
    Dialog->EmailPgm = b.EMailPgm;
    Dialog->FaxBefehl = b.FaxBefehl;
    Dialog->FaxTobit = true;
    // A database the form has chosen for the dialog is not replaced.
    if (_dataGlobal && !Dialog->IBXDatabase)
        Dialog->IBXDatabase = _dataGlobal->hauptDatenbank();
    if (Dialog->CurrentUserFaxTyp.isEmpty())
        Dialog->CurrentUserFaxTyp = QStringLiteral("MS Fax-Konsole");
    // This fax type is kept only with a fax printer; when that is blank, the dialog gets the same
    // type as for an empty entry. Both checks read the dialog's own fields and so have to follow
    // the assignments above.
    if (Dialog->CurrentUserFaxTyp == QLatin1String("Tobit") && Dialog->CurrentUserFaxDrucker.trimmed().isEmpty())
        Dialog->CurrentUserFaxTyp = QStringLiteral("MS Fax-Konsole");
    Dialog->Historie = true;
}

TErgebnis<> T_dataReport::_Get_Reports_Reportgruppe(TRavePrintDialog* Dialog, QString& Text)
{
    if (!Dialog)
        return {};
    // Text gets the present list first, so the caller has a usable value even when the query fails
    // or the group has no reports.
    Text = Dialog->Reports().join(QStringLiteral("\r"));
    binden();
    QStringList reports;
    try {
        // The guard rolls back when it is left without festschreiben, as happens when an exception
        // passes through it.
        TransaktionsWaechter ta(IBTransReport, TransaktionsBeginn::Neu);
        qry_Reportgruppe->close();
        qry_Reportgruppe->paramByName(QStringLiteral("REPORTGRUPPE")).setAsString(Dialog->ReportGruppe);
        qry_Reportgruppe->paramByName(QStringLiteral("REPORTUNTERGRUPPE")).setAsString(Dialog->ReportUntergruppe);
        qry_Reportgruppe->open();
        for (qry_Reportgruppe->first(); !qry_Reportgruppe->eof(); qry_Reportgruppe->next())
            reports << qry_Reportgruppe->fieldByName(QStringLiteral("REPORT")).asString();
        // The names are already copied into reports, and the dialog is changed only after the
        // commit, so a failure up to that point leaves its list untouched.
        qry_Reportgruppe->close();
        ta.festschreiben();
    } catch (const std::exception& ex) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Reports der Reportgruppe!"), ex);
    }
    if (reports.isEmpty())
        return {};
    // a report the dialog listed keeps its tag (the form's print handler
    // tells its reports apart by it); one new to the list has none
    QStringList liste;
    for (const QString& r : std::as_const(reports)) {
        // The tag is looked up in the dialog's old list, so this must run before SetReports
        // replaces it. A report "Liste" with tag 3 becomes "Liste;3"; a negative tag leaves plain
        // "Liste".
        const int tag = Dialog->GetReportTag(r, Dialog->Reports());
        liste << (tag >= 0 ? r + QLatin1Char(';') + QString::number(tag) : r);
    }
    Text.clear();
    for (const QString& r : std::as_const(liste))
        Text += r + QLatin1Char('\r');
    Dialog->SetReports(liste);
    return {};
}

// --- print records ----------------------------------------------------------------------

void T_dataReport::altlastenEntfernen()
{
    // rows of a run that ended without deleting them (a crash)
    mv::db::Query& q = *qry_Exec;
    // Starts no transaction of its own: it is passed to schreiben as `vorher` and runs under the
    // first guard there.
    q.close();
    q.setSql(QStringLiteral("delete from Temp_Druck where Username = :USERNAME and ANGELEGT < :GRENZE"));
    q.paramByName(QStringLiteral("USERNAME")).setAsString(Aktueller_Anmeldename);
    // With 24 hours the limit lies 86400 seconds back. Younger rows of the same user stay, because
    // another window may still be printing from them. Jetzt can be replaced to test the limit with
    // a fixed time.
    q.paramByName(QStringLiteral("GRENZE")).setAsDateTime(Jetzt().addSecs(-3600LL * TempDruck_Alter_Stunden));
    q.execSql();
}

namespace {

// the common frame of the four overloads: what `vorher` does is committed
// once the rows are gathered, the rows themselves under a new print id
TErgebnis<int> schreiben(T_dataReport& m, const std::function<QList<Zeile>()>& sammeln, const std::function<void()>& vorher)
{
    mv::db::Query* q = m.qry_TempDruck;
    try {
        QList<Zeile> zeilen;
        {
            // The inner block ends this guard before _Get_DruckID starts its own transaction on
            // the same IBTransReport. The removal of old rows is therefore committed even when
            // nothing is selected or the insert fails later.
            TransaktionsWaechter ta(m.IBTransReport, TransaktionsBeginn::Neu);
            vorher();
            zeilen = sammeln();
            ta.festschreiben();
        }
        // Returns before an id is drawn, so an empty selection uses up none; 0 tells the caller
        // that no rows exist.
        if (zeilen.isEmpty())
            return 0;
        const int id = m._Get_DruckID();
        // _Get_DruckID reports its failure as -1; raising here turns that into the same Fehler as
        // a failed insert.
        if (id <= 0)
            throw mv::db::Error(QStringLiteral("Es konnte keine Druck-ID ermittelt werden."));
        // All rows share one transaction, so the set is written whole or not at all: an invalid
        // key in the third row also discards the first two.
        TransaktionsWaechter ta(m.IBTransReport, TransaktionsBeginn::Neu);
        // A run that ended in an exception skipped the close below, so the query may still be open
        // here.
        q->close();
        q->open();
        for (const Zeile& z : zeilen) {
            q->append();
            q->fieldByName(QStringLiteral("DRUCKID")).setAsInteger(id);
            q->fieldByName(QStringLiteral("USERNAME")).setAsString(Aktueller_Anmeldename);
            if (z.Datensatznr.isValid())
                q->fieldByName(QStringLiteral("DATENSATZNR")).setAsInteger(alsSchluessel(z.Datensatznr));
            if (z.Pruefprotokollnummer.isValid())
                q->fieldByName(QStringLiteral("PRUEFPROTOKOLLNUMMER")).setAsInteger(alsSchluessel(z.Pruefprotokollnummer));
            if (!z.Report.isEmpty())
                q->fieldByName(QStringLiteral("REPORT")).setAsString(z.Report);
            if (!z.Artikelnummer.isEmpty())
                q->fieldByName(QStringLiteral("ARTIKELNUMMER")).setAsString(z.Artikelnummer);
            q->post();
        }
        q->close();
        ta.festschreiben();
        return id;
    } catch (const std::exception& ex) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Füllen der temporären Drucktabelle!"), ex);
    }
}

} // namespace

TErgebnis<int> T_dataReport::_Selected_To_TempDruck(mv::db::DataSet* DataSet, const QList<mv::db::DataSet::Bookmark>& Markiert,
                                         const QString& Schluesselfeld, mv::db::DataSet* Detail)
{
    binden();
    return schreiben(
        *this,
        [&] {
            QList<Zeile> zeilen;
            // Without marked rows the result is 0, and the detail rows are not read either.
            if (!DataSet || Markiert.isEmpty())
                return zeilen;
            // The same save and restore as in durchlaufen, written out because the loop jumps
            // between bookmarks instead of walking the rows.
            const mv::db::DataSet::Bookmark pos = DataSet->bookmark();
            DataSet->disableControls();
            try {
                for (const mv::db::DataSet::Bookmark& b : Markiert) {
                    // A marked row that no longer exists is left out, and the rest is still
                    // printed.
                    if (!DataSet->bookmarkValid(b))
                        continue;
                    DataSet->gotoBookmark(b);
                    zeilen << Zeile{DataSet->fieldByName(Schluesselfeld).value(), {}, {}, {}};
                }
            } catch (...) {
                if (DataSet->bookmarkValid(pos))
                    DataSet->gotoBookmark(pos);
                DataSet->enableControls();
                throw;
            }
            if (DataSet->bookmarkValid(pos))
                DataSet->gotoBookmark(pos);
            DataSet->enableControls();
            // Detail rows are added once per run, not once per marked key: two marked rows and
            // three detail rows give five. They are read only after DataSet is back on its own
            // row.
            if (Detail && Detail->active())
                durchlaufen(Detail, [&] {
                    zeilen << Zeile{{},
                                    Detail->fieldByName(QStringLiteral("Pruefprotokollnummer")).value(),
                                    Detail->fieldByName(QStringLiteral("Report")).asString(),
                                    Detail->fieldByName(QStringLiteral("Artikelnummer")).asString()};
                });
            return zeilen;
        },
        [this] { altlastenEntfernen(); });
}

TErgebnis<int> T_dataReport::_Selected_To_TempDruck(mv::db::DataSet* DataSet, const QString& Schluesselfeld)
{
    binden();
    return schreiben(
        *this,
        [&] {
            QList<Zeile> zeilen;
            // A missing or closed dataset counts as an empty selection and gives 0, not an error.
            if (!DataSet || !DataSet->active())
                return zeilen;
            durchlaufen(DataSet, [&] { zeilen << Zeile{DataSet->fieldByName(Schluesselfeld).value(), {}, {}, {}}; });
            return zeilen;
        },
        [this] { altlastenEntfernen(); });
}

TErgebnis<int> T_dataReport::_Selected_To_TempDruck(mv::comp::TwowCustomDBGrid* Grid, const QString& Schluesselfeld)
{
    binden();
    return schreiben(
        *this,
        [&] {
            QList<Zeile> zeilen;
            if (!Grid)
                return zeilen;
            mv::comp::TwowDBGridDataLink& link = Grid->DataLink();
            // With the selection column switched on, only selected rows count, so a grid without
            // any selected row writes nothing. With it switched off, each row is taken.
            const bool nurAuswahl = Grid->ColumnSelector.Enabled();
            const int pos = link.GetRecNo();
            for (link.First(); !link.EOF_; link.Next())
                if (!nurAuswahl || link.GetSelected())
                    zeilen << Zeile{link.GetAsString(Schluesselfeld), {}, {}, {}};
            // The loop moved the link's record, so the former number is set again, unless it was
            // negative.
            if (pos >= 0)
                link.SetRecNo(pos);
            return zeilen;
        },
        [this] { altlastenEntfernen(); });
}

TErgebnis<int> T_dataReport::_Selected_To_TempDruck(const QStringList& Schluessel, mv::db::DataSet* Detail)
{
    // A list of nothing but blanks ends here, before the database is used, so old rows are not
    // removed and Detail is ignored. In a mixed list each entry must be a whole number, since
    // alsSchluessel raises on a blank one.
    if (Schluessel.join(QStringLiteral("\r\n")).trimmed().isEmpty())
        return 0;
    binden();
    return schreiben(
        *this,
        [&] {
            QList<Zeile> zeilen;
            for (const QString& s : Schluessel)
                zeilen << Zeile{s, {}, {}, {}};
            if (Detail && Detail->active())
                durchlaufen(Detail, [&] {
                    zeilen << Zeile{{},
                                    Detail->fieldByName(QStringLiteral("Pruefprotokollnummer")).value(),
                                    Detail->fieldByName(QStringLiteral("Report")).asString(),
                                    Detail->fieldByName(QStringLiteral("Artikelnummer")).asString()};
                });
            return zeilen;
        },
        [this] { altlastenEntfernen(); });
}

TErgebnis<> T_dataReport::_TempDruck_Delete(int DruckID)
{
    // Without the global data module the result is Abgebrochen, not an error. An id of 0 from an
    // empty selection matches no row of schreiben, which accepts only ids above 0.
    if (!_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    return _dataGlobal->_DatasetExec(nullptr, QStringLiteral("Delete from Temp_Druck where DruckId = :DRUCKID"),
                                     QStringLiteral("Fehler beim Löschen aus der temporären Drucktabelle!"),
                                     SqlParameter{{QStringLiteral("DRUCKID"), DruckID}});
}

TErgebnis<> T_dataReport::_TempDruck_Delete(const QString& LoginName)
{
    if (!_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    // Works across all print ids of the login, so it also takes the rows of the user's other
    // windows, even during their print runs.
    return _dataGlobal->_DatasetExec(nullptr, QStringLiteral("Delete from Temp_Druck where Username = :USERNAME"),
                                     QStringLiteral("Fehler beim Löschen aus der temporären Drucktabelle!"),
                                     SqlParameter{{QStringLiteral("USERNAME"), LoginName}});
}

int T_dataReport::_Get_DruckID()
{
    binden();
    try {
        // The id is committed on its own, so it stays used when the insert that follows fails.
        TransaktionsWaechter ta(IBTransReport, TransaktionsBeginn::Neu);
        sp_GetDruckID->execProc();
        const int id = sp_GetDruckID->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
        return id;
    } catch (const std::exception&) {
        // The cause is dropped here; callers see only -1 and must test for it before using the id.
        return -1;
    }
}

void T_dataReport::_Druckhistorie_Schreiben(int FormularNr, const QString& Ausgabe, const QString& DateiName,
                                            const QString& DateiArt, const QString& SatzID, const QString& Bearbeiter,
                                            const QString& EMail, const QString& ZielDateiName)
{
    binden();
    // an error reaches the caller, rolled back
    TransaktionsWaechter ta(IBTransReport, TransaktionsBeginn::Neu);
    mv::db::StoredProcedure& sp = *sp_DokumenteRaveIns;
    // The parameters are set by name, so their order is free; note that ZielDateiName goes to
    // I_CDOKUMENT and DateiName to I_CDATEINAME.
    sp.paramByName(QStringLiteral("I_IFORMULARNR")).setAsInteger(FormularNr);
    sp.paramByName(QStringLiteral("I_CSATZID")).setAsString(SatzID);
    sp.paramByName(QStringLiteral("I_CAUSGABE")).setAsString(Ausgabe);
    sp.paramByName(QStringLiteral("I_CDATEINAME")).setAsString(DateiName);
    sp.paramByName(QStringLiteral("I_CDATEIART")).setAsString(DateiArt);
    sp.paramByName(QStringLiteral("I_CBEARBEITER")).setAsString(Bearbeiter);
    sp.paramByName(QStringLiteral("I_CDOKUMENT")).setAsString(ZielDateiName);
    sp.paramByName(QStringLiteral("I_CEMAIL")).setAsString(EMail);
    sp.execProc();
    ta.festschreiben();
}

TErgebnis<> T_dataReport::_Check_ReportLayout_Pfad(const QString& Verzeichnis)
{
    binden();
    try {
        TransaktionsWaechter ta(IBTransReport, TransaktionsBeginn::Neu);
        mv::db::Query& q = *qry_Exec;
        q.close();
        q.setSql(QStringLiteral("Update REPORTLAYOUT RL Set   RL.FUSS_BEREICH_JPG_PFADNAME = :PFAD || FUSS_BEREICH_JPG_NAME,"
                                "   RL.KOPF_BEREICH_JPG_PFADNAME = :PFAD || KOPF_BEREICH_JPG_NAME"));
        // The picture name is appended directly, so Verzeichnis has to end with a separator:
        // "C:/Reports/" and "kopf.jpg" give "C:/Reports/kopf.jpg". With no where clause each
        // layout is updated, and a NULL picture name gives a NULL path.
        q.paramByName(QStringLiteral("PFAD")).setAsString(Verzeichnis);
        q.execSql();
        ta.festschreiben();
    } catch (const std::exception& ex) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen auf korrekten Pfad in Tabelle Reportlayout"),
                                   ex);
    }
    return {};
}
