// Lookups through the database's GLOB_GET procedures and a few queries,
// numbers handed out by procedures, customer locks, process chains, public
// holidays, the EDI order assignment and the pro-forma conversion.
#include <QComboBox>
#include <memory>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/intern.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/components.h"

using namespace dataglobal_intern;

namespace dataglobal_intern {

// Looks the input up under the name as given and adds it in upper case if the list lacks it. A
// procedure whose parameters were not yet read can therefore be filled, and a later call with the
// same upper-case name sets the entry again.
void prozedurParameter(mv::db::StoredProcedure& p, const QString& name, const QVariant& wert)
{
    mv::db::Param* par = p.params().find(name);
    if (!par)
        par = &p.params().add(name.toUpper());
    par->setValue(wert);
}

// Lends the procedure a transaction that lives only for this call, runs it, commits, and gives it
// back its former transaction. The results stay in the parameters of p, so callers read them after
// the return. Errors pass through unchanged; the lookups below turn them into a TErgebnis.
void prozedurDirekt(mv::db::StoredProcedure& p, mv::db::Database* db)
{
    // Kept because t dies with this function: without putting alt back on both ways out, p would
    // go on pointing at a destroyed transaction.
    mv::db::Transaction* alt = p.transaction();
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(rcParameter());
    // A database already set on the procedure is kept; db fills in only where there is none.
    if (!p.database())
        p.setDatabase(db);
    p.setTransaction(&t);
    try {
        // The guard stands inside the try block, so it has ended the transaction before the
        // handler or the line after it gives p its old transaction back.
        TransaktionsWaechter ta(&t);
        p.execProc();
        ta.festschreiben();
    } catch (...) {
        p.setTransaction(alt);
        // The bare rethrow keeps the type of the exception, which the callers' handlers for
        // std::exception and the text taken from it depend on.
        throw;
    }
    p.setTransaction(alt);
}

} // namespace dataglobal_intern

namespace {

// Turns typed text into a date for a procedure input. Blank or unreadable text gives a null value
// instead of an error, so the procedure itself decides what a missing date means; a time in the
// text is dropped.
QVariant datumAusText(const QString& text)
{
    QDateTime wert;
    if (!text.trimmed().isEmpty() && mv::text::tryStrToDateTime(text.trimmed(), wert))
        return wert.date();
    return QVariant();
}

// the first column of a select, read in a committed transaction of its own
// on the main database
QVariant wertLesen(mv::db::Database* db, const QString& sql, const QVariantMap& werte)
{
    mv::db::Transaction t;
    t.setDefaultDatabase(db);
    t.setParams(rcParameter());
    return datenzugriff::festLesen(&t, sql, werte);
}

// Reads a text output of a procedure; it has a meaningful value only after the procedure has run.
QString ausgabeText(mv::db::StoredProcedure& p, const char* name)
{
    return p.paramByName(QLatin1String(name)).asString();
}

} // namespace

// --- procedure lookups ---------------------------------------------------------------

TErgebnis<double> T_dataGlobal::_Glob_get_Kunden_Rabattgruppe_Rabatt(const QString& KundenNr,
                                                                     const QString& Rabattgruppe, const QString& Datum)
{
    try {
        mv::db::StoredProcedure& p = *sprGlob_get_Kunden_Rabattgruppe_Rabatt;
        // Comes before prozedurDirekt, because that function fills in a database only if the
        // procedure has none by then.
        _Dataset_DB_Setzen(&p);
        // the number as the customer table keeps it (text, leading zeros
        // included)
        prozedurParameter(p, QStringLiteral("KDNR"), KundenNr.trimmed());
        prozedurParameter(p, QStringLiteral("RABGRUPPE"), Rabattgruppe);
        // A date that cannot be read does not stop the lookup; the input is then passed as null.
        prozedurParameter(p, QStringLiteral("DATUM"), datumAusText(Datum));
        prozedurDirekt(p, m_hauptDb);
        // Read after the transaction has ended: the output belongs to the procedure object and not
        // to the transaction. The plain number becomes a successful TErgebnis, while the handler
        // below delivers the failed one.
        return p.paramByName(QStringLiteral("RABATT")).asDouble();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Rabattes für den Kunden."), e);
    }
}

TErgebnis<QString> T_dataGlobal::_GLOB_GET_MEHBEZ(int Nummer)
{
    try {
        mv::db::StoredProcedure& p = *sprGLOB_GET_MEHBEZ;
        _Dataset_DB_Setzen(&p);
        prozedurParameter(p, QStringLiteral("NR"), Nummer);
        prozedurDirekt(p, m_hauptDb);
        return ausgabeText(p, "MEHBEZ");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Mengeneinheits-Bezeichnung."), e);
    }
}

TErgebnis<QString> T_dataGlobal::_GLOB_GET_WAEHRKZ(int Nummer)
{
    try {
        mv::db::StoredProcedure& p = *sprGLOB_GET_WAEHRUNG;
        _Dataset_DB_Setzen(&p);
        prozedurParameter(p, QStringLiteral("NR"), Nummer);
        prozedurDirekt(p, m_hauptDb);
        return ausgabeText(p, "WAEHRKZ");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Währungskennzeichens."), e);
    }
}

TErgebnis<int> T_dataGlobal::_GLOB_GET_KONTO(int Nummer)
{
    try {
        mv::db::StoredProcedure& p = *sprGLOB_GET_KONTO;
        _Dataset_DB_Setzen(&p);
        prozedurParameter(p, QStringLiteral("NUMMER"), Nummer);
        prozedurDirekt(p, m_hauptDb);
        return p.paramByName(QStringLiteral("KONTONR")).asInteger();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Kontos."), e);
    }
}

// Has three outcomes: true with the three outputs filled, false if the procedure reports no such
// rate, and an error. The outputs are not preset, so a caller may use them only after true.
TErgebnis<bool> T_dataGlobal::_GLOB_GET_USTSATZ_DATA(int UstSatzId, int& UstNr, double& UstSatz, QString& UstCode)
{
    try {
        mv::db::StoredProcedure& p = *sprcGLOB_GET_USTSATZ_DATA;
        _Dataset_DB_Setzen(&p);
        prozedurParameter(p, QStringLiteral("UST_SATZ_ID"), UstSatzId);
        prozedurDirekt(p, m_hauptDb);
        // Only "J" counts as found. The test comes before the outputs are assigned, so the
        // caller's variables keep their values when nothing was found.
        if (ausgabeText(p, "BGEFUNDEN") != QLatin1String("J"))
            return false;
        UstNr = p.paramByName(QStringLiteral("UST_NR")).asInteger();
        UstSatz = p.paramByName(QStringLiteral("UST_SATZ")).asDouble();
        UstCode = ausgabeText(p, "UST_CODE");
        return true;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des MWST-Satzes!"),
                                   QStringLiteral("Nummer: ") + QString::number(UstSatzId) + kCrLf + fehlerText(e));
    }
}

// Has the database procedure calculate the order value; the code here only prepares the part
// number and passes the other inputs on as they are.
TErgebnis<double> T_dataGlobal::_Get_BestWert(const QString& TeileNr, const QString& TeileArt, double Menge,
                                              double EkPreis, double PreisMenge, double Rabatt, int MehNr,
                                              int BestPreisMe)
{
    try {
        mv::db::StoredProcedure& p = *stpGet_Bestwert;
        QString teileNr = TeileNr;
        // For type "M" the part number goes out as a plain whole number without blanks or leading
        // zeros: " 00123 " becomes "123". Text that is no number, such as "A12" or an empty
        // string, becomes "0". For other types the text is passed on untouched.
        if (TeileArt == QLatin1String("M")) {
            bool ok = false;
            const int nr = TeileNr.trimmed().toInt(&ok);
            teileNr = QString::number(ok ? nr : 0);
        }
        prozedurParameter(p, QStringLiteral("CTEILENR"), teileNr);
        prozedurParameter(p, QStringLiteral("CTEILEART"), TeileArt);
        prozedurParameter(p, QStringLiteral("FMENGE"), Menge);
        prozedurParameter(p, QStringLiteral("IMEHNR"), MehNr);
        prozedurParameter(p, QStringLiteral("FEKPREIS"), EkPreis);
        prozedurParameter(p, QStringLiteral("FPREISMENGE"), PreisMenge);
        prozedurParameter(p, QStringLiteral("FRABATT"), Rabatt);
        prozedurParameter(p, QStringLiteral("IBEST_PREISME"), BestPreisMe);
        prozedurDirekt(p, m_hauptDb);
        return p.paramByName(QStringLiteral("SUMME")).asDouble();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Bestellwerts.") + kCrLf + fehlerText(e), e);
    }
}

TErgebnis<QString> T_dataGlobal::_Get_Zertifizierungen(int LiefNr)
{
    try {
        // There is no _Dataset_DB_Setzen here; if the procedure has no database yet,
        // prozedurDirekt gives it m_hauptDb.
        mv::db::StoredProcedure& p = *sprcZertifizierungen;
        prozedurParameter(p, QStringLiteral("ILIEFNR"), LiefNr);
        prozedurDirekt(p, m_hauptDb);
        return ausgabeText(p, "CZERTIFIZIERUNGEN");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Zertifizierungen"),
                                   QStringLiteral("Lieferant: ") + QString::number(LiefNr) + kCrLf + fehlerText(e));
    }
}

TErgebnis<int> T_dataGlobal::_Get_DMS_DokNummer()
{
    // The start value -1 does not reach a caller: it is replaced once the procedure has run, and a
    // failed run returns the error instead.
    int nummer = -1;
    // Must come first, since the procedure takes its database from the default database of ta_Exec
    // in the next step.
    _Transaktion_DB_Setzen(ta_Exec);
    sp_DMS_Next_DokNr->setDatabase(ta_Exec->defaultDatabase());
    sp_DMS_Next_DokNr->setTransaction(ta_Exec);
    // The helper runs the lambda inside a new transaction and commits it at the end, so the number
    // is handed out only after the commit. The lambda writes to nummer by reference, and r carries
    // the message if the run failed.
    if (auto r = _Transaktion_Ausfuehren(
            ta_Exec, QStringLiteral("Es konnte keine neue DMS-Dokumenten-Nummer gezogen werden:"),
            [&] {
                sp_DMS_Next_DokNr->execProc();
                nummer = sp_DMS_Next_DokNr->paramByName(QStringLiteral("NEXT_ID")).asInteger();
            },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        !r)
        return r;
    return nummer;
}

// Draws a group number and returns it as a plain int. Unlike _Get_DMS_DokNummer it does not wrap
// errors, so the caller needs a handler of its own.
int T_dataGlobal::_Get_DMS_GruppenNummer()
{
    _Transaktion_DB_Setzen(IBTransGenDMSGruppenNr);
    // Only the database is set here. The procedure must already belong to IBTransGenDMSGruppenNr,
    // because that is the transaction the guard begins and commits.
    IBSP_Gen_DMS_Gruppen_Nr->setDatabase(IBTransGenDMSGruppenNr->defaultDatabase());
    // an error reaches the caller; the failed call left nothing to keep
    TransaktionsWaechter ta(IBTransGenDMSGruppenNr, TransaktionsBeginn::Neu);
    IBSP_Gen_DMS_Gruppen_Nr->execProc();
    // Copied into a local before the commit, so a failure while reading the output still rolls the
    // call back.
    const int id = IBSP_Gen_DMS_Gruppen_Nr->paramByName(QStringLiteral("ID")).asInteger();
    ta.festschreiben();
    return id;
}

// Counts the process entries that lead to the given target document. _Vorgang_Anzeigen builds its
// caption on this number; errors are thrown on and not reported as a count.
int T_dataGlobal::_Vorgang_Anzahl(const QString& ZielBelegArt, const QString& ZielBelegNr)
{
    _Transaktion_DB_Setzen(IBTrans_Temp);
    IBSP_ExistVorgang->setDatabase(IBTrans_Temp->defaultDatabase());
    // an error reaches the caller
    TransaktionsWaechter ta(IBTrans_Temp, TransaktionsBeginn::Neu);
    // The inputs are set by prozedurParameter, so the call also works if the parameter list of the
    // procedure has not been read yet.
    prozedurParameter(*IBSP_ExistVorgang, QStringLiteral("I_CZIEL_BELEG_ART"), ZielBelegArt);
    prozedurParameter(*IBSP_ExistVorgang, QStringLiteral("I_CZIEL_BELEG_NR"), ZielBelegNr);
    IBSP_ExistVorgang->execProc();
    const int anzahl = IBSP_ExistVorgang->paramByName(QStringLiteral("O_IANZAHL_VORGAENGE")).asInteger();
    ta.festschreiben();
    return anzahl;
}

// --- query lookups -----------------------------------------------------------------------

TErgebnis<bool> T_dataGlobal::_GLOB_GET_LANDKZ_Vorhanden(const QString& LandKz)
{
    // Both sides are trimmed and in upper case, so " de " finds a stored "DE" or "de ". The cast
    // gives the parameter a text type of its own, 255 characters long, instead of one derived from
    // the column side.
    try {
        const QVariant anzahl = wertLesen(
            m_hauptDb, QStringLiteral("Select count(Kennzeich) from Land where upper(trim(Kennzeich)) = cast(:KENNZEICHEN as varchar(255))"),
            {{QStringLiteral("KENNZEICHEN"), LandKz.trimmed().toUpper()}});
        // A count delivers one row even if nothing matches, so an unknown code arrives here as 0
        // and not as an empty result.
        return anzahl.toInt() > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln ob Landeskennzeichen verfügbar ist."), e);
    }
}

TErgebnis<int> T_dataGlobal::_Zertifikat_Anzahl_Bezuege(int ZertifikatNr)
{
    // count(Nummer) leaves out rows whose Nummer is null. The result is 0 for a certificate that
    // no supplier entry refers to.
    try {
        return wertLesen(m_hauptDb, QStringLiteral("Select count(Nummer) from LiefZertifi where ZertiNr = :ZERTINR"),
                         {{QStringLiteral("ZERTINR"), ZertifikatNr}})
            .toInt();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Anzahl der Bezüge auf Zertifikat."),
                                   QStringLiteral("Zertifikat:") + QString::number(ZertifikatNr) + kCrLf + fehlerText(e));
    }
}

// Asks the database whether the day is a non-working day, independently of the rules in _Feiertag.
// The result is a plain bool, so a database error has to travel as an exception.
bool T_dataGlobal::_Ist_Nichtarbeitstag(const QDate& Datum)
{
    _Transaktion_DB_Setzen(ta_Exec);
    qry_Ist_NichtArbeitstag->setDatabase(ta_Exec->defaultDatabase());
    // an error reaches the caller
    qry_Ist_NichtArbeitstag->close();
    // The query is closed before the new transaction begins, so no cursor from an earlier call is
    // carried into it; the parameter is set before opening, because the query reads it then.
    TransaktionsWaechter ta(ta_Exec, TransaktionsBeginn::Neu);
    qry_Ist_NichtArbeitstag->paramByName(QStringLiteral("dDatum")).setAsDate(Datum);
    qry_Ist_NichtArbeitstag->open();
    // The answer is copied before close(), after which the field no longer has a row to read from.
    // Anything but "J" counts as a working day.
    const bool ergebnis = qry_Ist_NichtArbeitstag->fieldByName(QStringLiteral("IST_NICHTARBEITSTAG")).asString()
                          == QLatin1String("J");
    qry_Ist_NichtArbeitstag->close();
    ta.festschreiben();
    return ergebnis;
}

// Lets a query work out the due dates, discounts and remaining amounts for an invoice of the given
// date and gross amount. There can be two discount steps and one net date, returned through the
// reference parameters.
TErgebnis<> T_dataGlobal::_ZahlZiel_Get_data(int ZahlZielNr, const QDate& RechDatum, double RechBrutto,
                                             QDate& ZielTerminSk1, double& SkontoProzent1, double& SkontoBetrag1,
                                      double& RestBruttoSk1, QDate& ZielTerminSk2, double& SkontoProzent2,
                                      double& SkontoBetrag2, double& RestBruttoSk2, QDate& ZielTerminNetto)
{
    // All outputs are reset first. If the query finds no row, the call still succeeds, and the
    // caller recognises this by invalid dates and zero amounts instead of stale values of an
    // earlier invoice.
    ZielTerminSk1 = ZielTerminSk2 = ZielTerminNetto = QDate();
    SkontoProzent1 = SkontoBetrag1 = RestBruttoSk1 = 0;
    SkontoProzent2 = SkontoBetrag2 = RestBruttoSk2 = 0;
    mv::db::Query& q = *qryGetZahlZielData;
    try {
        q.close();
        _Dataset_DB_Setzen(&q);
        q.paramByName(QStringLiteral("ZahlZielNr")).setAsInteger(ZahlZielNr);
        q.paramByName(QStringLiteral("RechDatum")).setAsDate(RechDatum);
        q.paramByName(QStringLiteral("RechBrutto")).setAsDouble(RechBrutto);
        q.open();
        if (!q.isEmpty()) {
            ZielTerminSk1 = q.fieldByName(QStringLiteral("ZIELTERMINSK1")).asDate();
            SkontoProzent1 = q.fieldByName(QStringLiteral("SKONTOPROZENT1")).asDouble();
            SkontoBetrag1 = q.fieldByName(QStringLiteral("SKONTOBETRAG1")).asDouble();
            RestBruttoSk1 = q.fieldByName(QStringLiteral("RESTBRUTTOSK1")).asDouble();
            ZielTerminSk2 = q.fieldByName(QStringLiteral("ZIELTERMINSK2")).asDate();
            SkontoProzent2 = q.fieldByName(QStringLiteral("SKONTOPROZENT2")).asDouble();
            SkontoBetrag2 = q.fieldByName(QStringLiteral("SKONTOBETRAG2")).asDouble();
            RestBruttoSk2 = q.fieldByName(QStringLiteral("RESTBRUTTOSK2")).asDouble();
            ZielTerminNetto = q.fieldByName(QStringLiteral("ZIELTERMINNETTO")).asDate();
        }
        q.close();
    } catch (const std::exception& e) {
        // The query object is shared between calls, so it is closed on the error path too and the
        // next call starts from a closed one.
        q.close();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Zahlungszieldaten."), e);
    }
    return {};
}

// Fills the list with the units of measure and returns their count. Earlier content of the list is
// dropped in any case.
TErgebnis<int> T_dataGlobal::_Get_MEH_Strings(QStringList& Liste)
{
    Liste.clear();
    mv::db::Query& q = *QMengenEinheit;
    try {
        q.close();
        _Dataset_DB_Setzen(&q);
        q.open();
        while (!q.eof()) {
            // Each entry is the name, a tab and the number, for example "kg", tab, "7". Code that
            // uses the list has to split at the tab to get the number back.
            Liste << q.fieldByName(QStringLiteral("MENG_EINH")).asString() + QLatin1Char('\t')
                         + q.fieldByName(QStringLiteral("NUMMER")).asString();
            q.next();
        }
        q.close();
    } catch (const std::exception& e) {
        q.close();
        // An error halfway through must not leave a partial list that looks complete.
        Liste.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Mengeneinheiten."), e);
    }
    return int(Liste.size());
}

// Refills the combo box with the salutation forms from the database. Without a box there is
// nothing to do, and this counts as success.
TErgebnis<> T_dataGlobal::_Get_BriefanredeFormen(QComboBox* Box)
{
    if (!Box)
        return {};
    // Emptied before reading, so repeated calls do not add the entries twice. After an error the
    // box holds only what was read up to that point.
    Box->clear();
    mv::db::Query& q = *qry_Get_BriefanredeFormen;
    try {
        _Transaktion_DB_Setzen(ta_View);
        q.setDatabase(ta_View->defaultDatabase());
        q.close();
        TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Neu);
        q.open();
        while (!q.eof()) {
            Box->addItem(q.fieldByName(QStringLiteral("ANREDE")).asString());
            q.next();
        }
        q.close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // rolled back and ended: nothing of ta_View stays open after an error
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ausführen der Abfrage (Anredeformen ermitteln)."), e);
    }
    return {};
}

// Lists the consignment storage places of one customer, each as place, tab and number, in the same
// form as _Get_MEH_Strings. The list is local, so after an error the caller gets the message and
// no partial list.
TErgebnis<QStringList> T_dataGlobal::_Get_Konsignationslagerplaetze_Kunde(int KundenNr)
{
    QStringList Liste;
    mv::db::Query& q = *qry_Get_KonsiLagerplaetze_Kunde;
    try {
        _Transaktion_DB_Setzen(IBTransactionTemp);
        q.setDatabase(IBTransactionTemp->defaultDatabase());
        // The transaction is assigned along with the database, so the query runs in the one the
        // guard below begins and commits.
        q.setTransaction(IBTransactionTemp);
        q.close();
        TransaktionsWaechter ta(IBTransactionTemp, TransaktionsBeginn::Neu);
        q.paramByName(QStringLiteral("iKundenNr")).setAsInteger(KundenNr);
        // The category is fixed to "KONSI", which limits the result to consignment places; the
        // customer number is the only value that varies.
        q.paramByName(QStringLiteral("cLagerkategorieKurz")).setAsString(QStringLiteral("KONSI"));
        q.open();
        while (!q.eof()) {
            Liste << q.fieldByName(QStringLiteral("LAGERORT")).asString() + QLatin1Char('\t')
                         + q.fieldByName(QStringLiteral("NUMMER")).asString();
            q.next();
        }
        q.close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem beim Ermitteln der kundenspezifischen Konsignationslagerplätze."), e);
    }
    return Liste;
}

// --- customer locks ----------------------------------------------------------------------------

bool T_dataGlobal::_Kunde_Sperre_Lesen(int KundenNr, int Art)
{
    // Reads one of the two locks of a customer. It only answers yes or no; the wording for the
    // user comes from _Kunde_Sperre_Meldung and _Kunde_Sperre_Rueckfrage.
    mv::db::Query& q = *qry_Kunde_Sperre;
    try {
        _Transaktion_DB_Setzen(ta_Kunde_Sperre);
        q.setDatabase(ta_Kunde_Sperre->defaultDatabase());
        q.close();
        TransaktionsWaechter ta(ta_Kunde_Sperre, TransaktionsBeginn::Neu);
        // The customer number is bound as text without leading zeros: 1200 goes out as "1200".
        q.paramByName(QStringLiteral("iKundenNr")).setAsString(QString::number(KundenNr));
        q.open();
        bool gesperrt = false;
        // No row means no lock. Art 0 selects the order lock and every other value the delivery
        // lock, the same split that sperreText makes, so both places must change together.
        if (!q.isEmpty()) {
            const char* spalte = Art == 0 ? "AUFTRAGSSPERRE" : "LIEFERSPERRE";
            gesperrt = q.fieldByName(QLatin1String(spalte)).asString() == QLatin1String("J");
        }
        q.close();
        ta.festschreiben();
        return gesperrt;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Holds the common sentence of the refusal and the question, so both name the lock alike. Customer
// 1200 with Art 1 gives "Achtung: Kunde 1200 hat Liefersperre!".
QString sperreText(int KundenNr, int Art)
{
    return QStringLiteral("Achtung: Kunde ") + QString::number(KundenNr) + QStringLiteral(" hat ")
           + (Art == 0 ? QStringLiteral("Auftragssperre") : QStringLiteral("Liefersperre")) + QLatin1Char('!');
}

} // namespace

// Builds a refusal that leaves the user no choice. It does not check the lock, so the caller must
// have read it with _Kunde_Sperre_Lesen before.
TErgebnis<> T_dataGlobal::_Kunde_Sperre_Meldung(int KundenNr, int Art)
{
    return TErgebnis<>::Abgelehnt(sperreText(KundenNr, Art));
}

// The softer counterpart of _Kunde_Sperre_Meldung: the same sentence, but as a question the user
// can confirm to go on. The lock is not checked here either.
TErgebnis<> T_dataGlobal::_Kunde_Sperre_Rueckfrage(int KundenNr, int Art)
{
    return TErgebnis<>::Rueckfrage(sperreText(KundenNr, Art) + kCrLf + kCrLf
                                   + QStringLiteral("Möchten Sie den Vorgang dennoch fortsetzen?"));
}

// --- process chains -------------------------------------------------------------------------------

namespace {

// The position in this array is the document type number used by _Vorgang_Belegart, and it also
// sets the order of the selection text. Reordering the entries would give existing numbers another
// meaning, and a new entry also needs the upper limit in _Vorgang_Belegart raised.
const char* const kBelegarten[] = {"Anfrage (Kunde)", "Angebot (Kunde)", "Schnellangebot (Kunde)", "Auftrag (Kunde)",
                                   "Vorkalkulation", "Bestellung / Anfrage (Lieferant)"};

} // namespace

QString T_dataGlobal::_Vorgang_Belegarten_Text(bool MitLeerzeile)
{
    QStringList zeilen;
    if (MitLeerzeile)
        zeilen << QString();
    for (const char* a : kBelegarten)
        zeilen << QString::fromUtf8(a);
    return zeilen.join(kCrLf);
}

QString T_dataGlobal::_Vorgang_Belegart(int Art)
{
    // Guards the array access. The 5 is the last index of kBelegarten: Art 5 still gives
    // "Bestellung / Anfrage (Lieferant)", while 6 or -1 gives an empty string.
    if (Art < 0 || Art > 5)
        return QString();
    return QString::fromUtf8(kBelegarten[Art]);
}

// Shows on a button or similar control how many process entries a document has, and enables it
// only if there are some.
void T_dataGlobal::_Vorgang_Anzeigen(const QString& ZielBelegArt, const QString& ZielBelegNr, QWidget* Control)
{
    // The count is read before the control is checked, so a database error reaches the caller even
    // if no control was passed.
    const int anzahl = _Vorgang_Anzahl(ZielBelegArt, ZielBelegNr);
    if (!Control)
        return;
    // With 3 entries the text is "Vorgang (3)"; with none it is just "Vorgang" and the control is
    // disabled below.
    const QString text =
        anzahl > 0 ? QStringLiteral("Vorgang (") + QString::number(anzahl) + QLatin1Char(')') : QStringLiteral("Vorgang");
    // Controls differ in the name of their text property: "Text" is tried only if setting
    // "Caption" reports failure.
    if (!mv::vcl::setTextProperty(Control, QStringLiteral("Caption"), text))
        mv::vcl::setTextProperty(Control, QStringLiteral("Text"), text);
    Control->setEnabled(anzahl > 0);
}

// Records the target document and its position for a process entry through a procedure in a
// transaction of its own.
void T_dataGlobal::_Vorgang_Ziel_Beleg_Setzen(const TVorgangZielBelegData& Daten)
{
    // A record that is not active means there is no process to link, so the call ends without
    // touching the database.
    if (!Daten.Aktiv)
        return;
    _Transaktion_DB_Setzen(IBTransVorgang_SetZielBeleg);
    IBSP_SetZielBeleg->setDatabase(IBTransVorgang_SetZielBeleg->defaultDatabase());
    // an error reaches the caller; the failed call left nothing to keep
    TransaktionsWaechter ta(IBTransVorgang_SetZielBeleg, TransaktionsBeginn::Neu);
    prozedurParameter(*IBSP_SetZielBeleg, QStringLiteral("I_IVORGANG_SATZNUMMER"), Daten.VorgangSatznummer);
    prozedurParameter(*IBSP_SetZielBeleg, QStringLiteral("I_CBELEG_ART"), Daten.BelegArt);
    prozedurParameter(*IBSP_SetZielBeleg, QStringLiteral("I_CBELEG_NR"), Daten.BelegNr);
    prozedurParameter(*IBSP_SetZielBeleg, QStringLiteral("I_BELEG_POSNR"), Daten.PosNr);
    IBSP_SetZielBeleg->execProc();
    ta.festschreiben();
}

// --- calendar --------------------------------------------------------------------------------------

QDate T_dataGlobal::_Ostersonntag(int Jahr)
{
    // Gauss's Easter formula. The constants 24 and 5 belong to the Gregorian years 1900 to 2099;
    // other centuries need other values. For 2024: a = 10, b = 214 % 30 = 4, c = 33 % 7 = 5, so
    // tag = 22 + 4 + 5 = 31, which is 31 March.
    const int a = Jahr % 19;
    const int b = (19 * a + 24) % 30;
    const int c = (2 * (Jahr % 4) + 4 * (Jahr % 7) + 6 * b + 5) % 7;
    // Counted in days of March, so values above 31 run on into April: 57 becomes 26 April.
    int tag = 22 + b + c;
    int monat = 3;
    if (tag > 31) {
        tag -= 31;
        monat = 4;
        // The two exceptions of the formula, each moving Easter forward by a week. 1981 comes out
        // as 26 April and becomes the 19th; 1954 comes out as 25 April with b = 28, c = 6 and a =
        // 16, and becomes the 18th.
        if (tag == 26)
            tag = 19;
        else if (tag == 25 && b == 28 && c == 6 && a > 10)
            tag = 18;
    }
    return QDate(Jahr, monat, tag);
}

// Tells whether the day is a holiday in the given federal state and returns its name. It builds
// the rules for the year of the date, half of them counted from Easter, and compares each with the
// day; no database is needed.
bool T_dataGlobal::_Feiertag(TBundesland Bundesland, QString& Name, const QDateTime& Datum)
{
    // Cleared first, so Name is empty whenever the result is false.
    Name.clear();
    // Only a pure date can match: a value with a time other than midnight, such as 25 December
    // 10:00, is not reported as a holiday.
    if (!Datum.isValid() || Datum.time() != QTime(0, 0))
        return false;
    const QDate d = Datum.date();
    const QDate e = _Ostersonntag(d.year());
    if (!e.isValid())
        return false;
    using B = TBundesland;
    // True if the asked state is in the list; used for the rules that do not apply everywhere.
    auto in = [Bundesland](std::initializer_list<B> laender) {
        for (B b : laender)
            if (b == Bundesland)
                return true;
        return false;
    };
    // A rule matches only if its date fits and gilt is true; gilt is worked out for the asked
    // state while the table is built.
    struct Regel {
        const char* name;
        QDate datum;
        bool gilt;
    };
    const int j = d.year();
    // The movable days are offsets from Easter Sunday. With Easter on 31 March 2024, day 39 is 9
    // May, day 49 is 19 May, day 50 is 20 May and day 60 is 30 May.
    const Regel regeln[] = {
        {"Ostersonntag", e, true},
        {"Ostermontag", e.addDays(1), true},
        {"1. Weihnachtstag", QDate(j, 12, 25), true},
        {"Neujahr", QDate(j, 1, 1), true},
        {"Tag der Arbeit", QDate(j, 5, 1), true},
        {"Tag der dt. Einheit", QDate(j, 10, 3), true},
        {"Allerheiligen", QDate(j, 11, 1), true},
        {"2. Weihnachtstag", QDate(j, 12, 26), true},
        {"Christi Himmelfahrt", e.addDays(39), true},
        {"Pfingstsonntag", e.addDays(49), true},
        {"Pfingstmontag", e.addDays(50), true},
        {"Fronleichnam", e.addDays(60),
         in({B::BadenWuerttemberg, B::Bayern, B::NordrheinWestfalen, B::RheinlandPfalz, B::Saarland, B::Sachsen,
             B::Thueringen})},
        {"Heilige 3 Könige", QDate(j, 1, 6), in({B::BadenWuerttemberg, B::Bayern, B::SachsenAnhalt})},
        {"Mariä Himmelfahrt", QDate(j, 8, 15), in({B::Bayern, B::Saarland})},
        {"Reformationstag", QDate(j, 10, 31),
         in({B::Brandenburg, B::MecklenburgVorpommern, B::Sachsen, B::SachsenAnhalt, B::Thueringen})},
    };
    bool gefunden = false;
    // The loop runs on after a match, so if two holidays share a day the later rule gives the
    // name. On 1 May 2008 both "Tag der Arbeit" and "Christi Himmelfahrt" match, and Name ends up
    // as the latter.
    for (const Regel& r : regeln) {
        if (r.gilt && r.datum == d) {
            // The names contain umlauts and are held as UTF-8 bytes, so they must be converted as
            // such to display properly.
            Name = QString::fromUtf8(r.name);
            gefunden = true;
        }
    }
    return gefunden;
}

// --- other services ---------------------------------------------------------------------------------

TErgebnis<> T_dataGlobal::_EDI_Auftrag_Zuordnen(TrecEDI_IN_ORDERS& Zuordnung, const QString& SQL,
                                                const SqlParameter& Parameter)
{
    // Without an active assignment the statement is not run, and the call counts as a success.
    if (!Zuordnung.Aktiv)
        return {};
    try {
        _Transaktion_DB_Setzen(IBTransEDI_Temp);
        _IBSQL_DB_Setzen(IBSQL_EDI_Temp);
        // The guard spans both the statement and the takeover in the window: if either throws, the
        // commit below is not reached and the statement is rolled back.
        TransaktionsWaechter ta(IBTransEDI_Temp, TransaktionsBeginn::Neu);
        IBSQL_EDI_Temp->close();
        // The text comes before the values, because parameterSetzen looks the parameters up by
        // name in the statement.
        IBSQL_EDI_Temp->setSql(SQL);
        parameterSetzen(*IBSQL_EDI_Temp, Parameter);
        IBSQL_EDI_Temp->execQuery();
        IBSQL_EDI_Temp->close();
        // The window is informed only if it still exists, has the expected class name and
        // implements the takeover interface. Otherwise this step is skipped without an error and
        // the statement is committed all the same.
        if (Zuordnung.Fenster
            && mv::vcl::componentClassName(Zuordnung.Fenster).trimmed().toUpper() == QLatin1String("TFEDI_IN_ORDERS")) {
            if (auto* fenster = dynamic_cast<EDI_IN_Orders_Uebernahme*>(Zuordnung.Fenster.data()))
                fenster->_Zuordnung_Uebernehmen(Zuordnung);
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The message includes the statement text, but not the bound values.
        return TErgebnis<>::Fehler(QStringLiteral("_EDI_Auftrag_Zuordnen()"), QStringLiteral("Problem beim Ausführen der SQL:")
                                                                                 + kCrLf + SQL + kCrLf + kCrLf + fehlerText(e));
    }
    return {};
}

// Works in two calls: without confirmation it only returns the question and changes nothing; after
// the user agrees, the caller calls again with true. The result is then the number of invoices
// changed.
TErgebnis<int> T_dataGlobal::_Proforma_Umstellung(bool Bestaetigt)
{
    if (!Bestaetigt)
        return TErgebnis<>::Rueckfrage(QStringLiteral(
            "Umstellung der Proforma-Rechnungen (A2880):\r\n\r\n"
            "Bei allen Rechnungen, die über das Feld Proforma_RechNr auf eine Proforma-Rechnung\r\n"
            "verweisen, wird statt dessen ein entsprechender Eintrag in die Bemerkung geschrieben.\r\n\r\n"
            "Umstellung beginnen?"));
    mv::db::Query& q = *qryProformaUmstellung;
    int anzahl = 0;
    try {
        _Transaktion_DB_Setzen(IBTrans_Proforma);
        q.setDatabase(IBTrans_Proforma->defaultDatabase());
        q.close();
        // One transaction covers all rows, so an error at any invoice undoes the changes to the
        // earlier ones as well.
        TransaktionsWaechter ta(IBTrans_Proforma, TransaktionsBeginn::Neu);
        q.open();
        while (!q.eof()) {
            q.edit();
            mv::db::Field& bemerkung = q.fieldByName(QStringLiteral("BEMERKUNGINTERN"));
            // The note goes on a new line below the existing remark: "Eilig" with pro-forma number
            // 500 becomes "Eilig", line break, "aus Proforma-Rechnung 500". An empty remark
            // therefore starts with a line break.
            bemerkung.setAsString(bemerkung.asString() + kCrLf + QStringLiteral("aus Proforma-Rechnung ")
                                  + q.fieldByName(QStringLiteral("PROFORMA_RECHNR")).asString());
            // The row is posted before moving on, and counted only after the post has succeeded.
            q.post();
            ++anzahl;
            q.next();
        }
        q.close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Öffnen  Fehler beim Öffnen von Dataset ") + q.objectName(),
                                   e);
    }
    return anzahl;
}
