/*
 * Looks up values of cost centres in the database and fills in cost-centre records that are being
 * edited. Some lookups go through _dataGlobal or its main transaction, the others use ta_Temp,
 * ta_Kalk or a local transaction. They differ in how a failure reaches the caller: as a fallback
 * value, an error result, a plain false or an exception. The static helpers set fields of the
 * dataset they are given and leave the posting to the caller. The first instance created registers
 * itself as _dataKostenSt.
 */
#include "partners/daten/datakostenst.h"

#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

T_dataKostenSt::T_dataKostenSt(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataKostenSt"));
    ta_Temp = neueTransaktion(this, QStringLiteral("ta_Temp"));
    ta_Kalk = neueTransaktion(this, QStringLiteral("ta_Kalk"));
    qryKostenstellengruppenAuswahl = new mv::db::Query(this);
    qryKostenstellengruppenAuswahl->setObjectName(QStringLiteral("qryKostenstellengruppenAuswahl"));
    // The condition keeps groups numbered 0 or below out of the picker, and Upper makes the
    // sorting ignore case.
    qryKostenstellengruppenAuswahl->setSql(QStringLiteral(
        "Select NUMMER, BEZEICHNUNG, OBERNUMMER From KOSTENSTGRUPPE Where NUMMER > 0 Order By Upper(BEZEICHNUNG)"));
    // Transaction and database are assigned when the query opens and not in the constructor, so it
    // takes the connection ta_Temp is bound to at that moment. The binding comes first because the
    // next line reads the database from ta_Temp.
    qryKostenstellengruppenAuswahl->beforeOpen = [this](mv::db::DataSet&) {
        qryKostenstellengruppenAuswahl->setTransaction(gebunden(ta_Temp));
        qryKostenstellengruppenAuswahl->setDatabase(ta_Temp->defaultDatabase());
    };
    // The first instance stays the registered one; a further instance does not replace it.
    if (!_dataKostenSt)
        _dataKostenSt = this;
}

T_dataKostenSt::~T_dataKostenSt()
{
    // Compares before clearing, so the end of a second instance does not unregister the first.
    if (_dataKostenSt == this)
        _dataKostenSt = nullptr;
    transaktionenAbschliessen({ta_Temp, ta_Kalk});
}

int T_dataKostenSt::_Get_KostenStGruppe(int KostenStNr)
{
    return T_dataGlobal::_Wert_Oder_Mitteilen(_dataGlobal->_DatasetExec_GetInteger(
        nullptr, QStringLiteral("Select first(1) KostenStGruppe from KostenSt where KostenStNr = :KOSTENSTNR"),
        QStringLiteral("Problem beim Ermitteln der Kostenstellengruppe."), {{QStringLiteral("KOSTENSTNR"), KostenStNr}}), 0);
}

QString T_dataKostenSt::_Get_KostenStGruppe_Bez(int GruppenNr)
{
    return T_dataGlobal::_Wert_Oder_Mitteilen(_dataGlobal->_DatasetExec_GetString(
        nullptr, QStringLiteral("Select first(1) Bezeichnung from KostenStGruppe where Nummer = :NUMMER"),
        QStringLiteral("Problem beim Ermitteln der Kostenstellengruppe-Bez."), {{QStringLiteral("NUMMER"), GruppenNr}}), QString());
}

TErgebnis<QString> T_dataKostenSt::_Get_Arbgang(int KostenStNr)
{
    mv::db::Transaction* haupt = _dataGlobal->hauptTransaktion();
    QString text;
    // Runs on the main transaction, which other code uses as well; it therefore ends with
    // FestschreibenBehalten, a commit that keeps the transaction open.
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        haupt, QStringLiteral("Fehler beim Ermitteln des Arbeitsganges!"),
        [&] {
            auto q = abfrage(haupt, QStringLiteral("Select first(1) ArbgangText from Kostenst where KOSTENSTNR = :iKstNr"),
                             {{QStringLiteral("iKstNr"), KostenStNr}});
            q->open();
            text = q->eof() ? QString() : q->field(0).asString();
            q->close();
        },
        TransaktionsEnde::FestschreibenBehalten);
    if (!gelesen)
        return gelesen;
    return text;
}

QString T_dataKostenSt::_Get_KstBez(int KostenStNr)
{
    return T_dataGlobal::_Wert_Oder_Mitteilen(_dataGlobal->_DatasetExec_GetString(
        nullptr, QStringLiteral("Select first(1) KostBez from Kostenst where KOSTENSTNR = :KOSTENSTNR"),
        QStringLiteral("Problem beim Ermitteln der Kostenstellenbezeichnung."),
        {{QStringLiteral("KOSTENSTNR"), KostenStNr}}), QString());
}

// The procedure returns a count in IANZAHL, and above 0 means the cost centre exists. An exception
// becomes an error result and not false, so "not there" and "could not be checked" stay apart for
// the caller.
TErgebnis<bool> T_dataKostenSt::_KostenSt_Vorhanden(int KostenStNr)
{
    try {
        return festProzedurAusgabe(gebunden(ta_Temp), QStringLiteral("GLOB_CHECK_KOSTENSTELLE"),
                                   {{QStringLiteral("KOSTENSTELLENR"), KostenStNr}}, QStringLiteral("IANZAHL"))
                   .toInt()
               > 0;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Kostenstelle!"), e);
    }
}

bool T_dataKostenSt::_Get_KostenSt_Vorgaben(int KostenStNr, QString& Arbeitsgang, double& RuestzeitVorgabe,
                                            double& RuestkostenVorgabe)
{
    // Resetting first gives a missing cost centre an empty text and zeros. The outputs are meant
    // for use after true.
    Arbeitsgang.clear();
    RuestzeitVorgabe = 0;
    RuestkostenVorgabe = 0;
    mv::db::Transaction t;
    // With nowait a lock conflict fails at once instead of waiting, and the catch below turns it
    // into false.
    t.setParams({QStringLiteral("read_committed"), QStringLiteral("nowait")});
    try {
        // t has been given parameters but no database yet, so it is bound before the guard and the
        // query use it.
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        auto q = abfrage(&t, QStringLiteral("select k.* from kostenst k where k.kostenstnr =:kostenstnr"),
                         {{QStringLiteral("kostenstnr"), KostenStNr}});
        q->open();
        if (q->eof())
            return false;
        Arbeitsgang = q->fieldByName(QStringLiteral("ARBGANGTEXT")).asString();
        RuestzeitVorgabe = q->fieldByName(QStringLiteral("RUESTZEIT_VORGABE")).asDouble();
        RuestkostenVorgabe = q->fieldByName(QStringLiteral("RUESTKOSTEN_VORGABE")).asDouble();
        q->close();
        ta.festschreiben();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Nothing is caught here, unlike in _Get_KostenSt_Vorgaben: false means that the cost centre does
// not exist, and a database error arrives as an exception.
bool T_dataKostenSt::_Get_KostenSt_Artikel(int KostenStNr, QString& ArtikelNr, QString& Bezeichnung)
{
    ArtikelNr.clear();
    Bezeichnung.clear();
    TransaktionsWaechter ta(gebunden(ta_Kalk), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Kalk,
                     QStringLiteral("select k.ARTIKELNR, k.KOSTBEZ from KOSTENST k where (k.KOSTENSTNR = :iKostenStNr)"),
                     {{QStringLiteral("iKostenStNr"), KostenStNr}});
    q->open();
    // Remembered before close(), because the answer is returned after the query has been closed.
    const bool gefunden = !q->eof();
    if (gefunden) {
        ArtikelNr = q->field(0).asString();
        Bezeichnung = q->field(1).asString();
    }
    q->close();
    ta.festschreiben();
    return gefunden;
}

bool T_dataKostenSt::_Get_KostenSt_Kalkulationswerte(int KostenStNr, QString& Arbeitsgang, double& RuestkostenStdSatz,
                                                     double& StdSatz, double& Ruestzeit)
{
    Arbeitsgang.clear();
    RuestkostenStdSatz = 0;
    StdSatz = 0;
    Ruestzeit = 0;
    TransaktionsWaechter ta(gebunden(ta_Kalk), TransaktionsBeginn::Neu);
    // The columns are read by position below, so their order here must stay in step with the
    // indexes 0 to 3: text, set-up rate, hourly rate, set-up time.
    auto q = abfrage(ta_Kalk,
                     QStringLiteral("select k.ARBGANGTEXT, k.RUESTKOSTEN_VORGABE, k.KSTDSATZ, k.RUESTZEIT_VORGABE from "
                                    "KOSTENST k where (k.KOSTENSTNR = :iKostenStNr)"),
                     {{QStringLiteral("iKostenStNr"), KostenStNr}});
    q->open();
    const bool gefunden = !q->eof();
    if (gefunden) {
        Arbeitsgang = q->field(0).asString();
        RuestkostenStdSatz = q->field(1).asDouble();
        StdSatz = q->field(2).asDouble();
        Ruestzeit = q->field(3).asDouble();
    }
    q->close();
    ta.festschreiben();
    return gefunden;
}

QString T_dataKostenSt::_Get_KostSt_Der_Gruppe(int GruppenNr)
{
    // The leading 0 keeps the list usable for a group without cost centres: "in (0)" is valid SQL,
    // while "in ()" would be a syntax error.
    QString liste = QStringLiteral("0");
    TransaktionsWaechter ta(gebunden(ta_Temp), TransaktionsBeginn::Neu);
    auto q = abfrage(ta_Temp,
                     QStringLiteral("Select OI_KOSTENSTELLENNUMMER, OS_KOSTENSTELLENBEZEICHNUNG, OI_KOSTENSTELLENGRUPPE "
                                    "From KOSTGRUPPE_GET_KOSTST(:II_KOSTENSTELLENGRUPPE)"),
                     {{QStringLiteral("II_KOSTENSTELLENGRUPPE"), GruppenNr}});
    q->open();
    for (; !q->eof(); q->next())
        liste += QStringLiteral(", ") + QString::number(q->field(0).asInteger());
    q->close();
    ta.festschreiben();
    return liste;
}

// Neither inserts nor posts, so the dataset must already be in a state that accepts field values.
// The columns in kAus start at N; AKTIV is the one flag that starts at J.
void T_dataKostenSt::_KostenSt_Vorgaben_Setzen(mv::db::DataSet& k, int DmsGruppenNr)
{
    static const char* const kAus[] = {
        "ZEITERF_AP_PRUEFEN", "TOPS_AUTOM_ERLEDIGT", "AUTO_START", "AUTO_ENDE", "ZEITABWPRUEFUNG",
        "FERTPLANOHNERUESTEN", "FERTPLANRELEVANT", "ARTIKELKOPIE", "MATERIALBUCHUNG_ZWINGEND", "FREMDKOST",
        "LAGER_ABBUCHUNG_UTEILE_MAT", "LAGER_ZUBUCHUNG_FERTIGTEIL", "ANFORDERUNG_ERZEUGEN_IN_DISPO",
        "MELDEN_OFFENE_AG", "KAPAZITAET_NICHT_ANZEIGEN", "KOSTENSTELLE_VERTEILEN"};
    for (const char* f : kAus)
        k.fieldByName(QLatin1String(f)).setAsString(QStringLiteral("N"));
    k.fieldByName(QStringLiteral("KOSTART")).setAsInteger(0);
    k.fieldByName(QStringLiteral("RUESTZEIT_VORGABE")).setAsDouble(0);
    k.fieldByName(QStringLiteral("RUESTKOSTEN_VORGABE")).setAsDouble(0);
    k.fieldByName(QStringLiteral("FREMDKOSTENST_VORGABEZEIT")).setAsDouble(0);
    k.fieldByName(QStringLiteral("DMS_GRUPPE_NR")).setAsInteger(DmsGruppenNr);
    k.fieldByName(QStringLiteral("SAMMELKOSTENST_NUMMER")).setAsInteger(0);
    k.fieldByName(QStringLiteral("AKTIV")).setAsString(QStringLiteral("J"));
}

// Cuts at the first carriage return or line feed, so both kinds of line end work:
// "Drehen\r\nEntgraten" gives "Drehen". A text that begins with a line break gives an empty name,
// and a line of 30 characters or fewer stays whole.
QString T_dataKostenSt::_Arbgang_Kurz(const QString& ArbeitsgangText)
{
    QString zeile = ArbeitsgangText;
    const qsizetype ende = zeile.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (ende >= 0)
        zeile.truncate(ende);
    return zeile.left(30);
}

// The two null checks let entered values stand, a 0 included. ARBGANG has no such check: it is
// derived again at each call and replaces what the field held.
void T_dataKostenSt::_KostenSt_Vervollstaendigen(mv::db::DataSet& k, const QString& ArbeitsgangText)
{
    if (k.fieldByName(QStringLiteral("FERTPLANPUFFERMIN")).isNull())
        k.fieldByName(QStringLiteral("FERTPLANPUFFERMIN")).setAsInteger(10);
    if (k.fieldByName(QStringLiteral("KAPAFAKTOR")).isNull())
        k.fieldByName(QStringLiteral("KAPAFAKTOR")).setAsDouble(1);
    k.fieldByName(QStringLiteral("ARBGANG")).setAsString(_Arbgang_Kurz(ArbeitsgangText));
}
