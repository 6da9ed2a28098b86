// The article service: lookups, single values, numbers, new articles,
// copies and deletes, descriptions and the automatic article group.
#include <QTreeWidget>

#include "admin/basisdaten/databasisdaten.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/ergebniswerte.h"
#include "components/util/warengruppencombo.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"

using namespace datenzugriff;

namespace {

// Reduces a yes/no setting to its first letter in upper case, so " ja" becomes "J". Blank text
// gives vorgabe unchanged. Other letters are passed on as they are; there is no check for J or N.
QString jn(const QString& wert, const QString& vorgabe)
{
    const QString t = wert.trimmed().toUpper();
    return t.isEmpty() ? vorgabe : t.left(1);
}

} // namespace

// Creates the transactions and price queries and registers the service. ta_Exec serves procedures
// and changes, ta_Query the plain selects and ta_Preise the four price queries. The methods bind a
// transaction through gebunden when they use it, not here.
T_dataArtikel::T_dataArtikel(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataArtikel"));
    // the group combos of every area show the article groups of this service
    // (a hierarchy that cannot be read is the combo's text to show)
    TWarengruppenCombo::Standardfueller_Setzen([](QTreeWidget* baum) {
        // The filler stays registered with the combo class and may be called after this object is
        // gone. It therefore goes through the global pointer instead of capturing this, and
        // reports nothing when there is no service.
        if (!_dataArtikel)
            return QString();
        const TErgebnis<> r = _dataArtikel->_Warengruppen_Baum_Fuellen(baum);
        // An empty text tells the combo that there is nothing to report. A cancelled fill, which
        // is what a missing tree gives, is treated like success.
        if (r || r.art() == TErgebnisBasis::Abgebrochen)
            return QString();
        return r.Detail().isEmpty() ? r.Meldung() : r.Meldung() + QStringLiteral("\r\n") + r.Detail();
    });
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Query = neueTransaktion(this, QStringLiteral("ta_Query"));
    ta_Preise = neueTransaktion(this, QStringLiteral("ta_Preise"));
    // Both sales price queries use this statement. As separate objects each has its own parameters
    // and its own result, so opening one leaves the other's rows alone.
    const QString vkPreis = QStringLiteral(
        "select * from Art_Get_VkPreis(:ArtikelNr, :KdNr, :Menge, :Datum, :MitZusatzartikel) order by iLfdNr, cTyp");
    qryArtGetVkPreis = new mv::db::Query(this);
    qryArtGetVkPreis->setObjectName(QStringLiteral("qryArtGetVkPreis"));
    qryArtGetVkPreis->setSql(vkPreis);
    qryArtGetVkPreise = new mv::db::Query(this);
    qryArtGetVkPreise->setObjectName(QStringLiteral("qryArtGetVkPreise"));
    qryArtGetVkPreise->setSql(vkPreis);
    // Unlike the other three, this query gets no statement here; it has to be set before the query
    // is opened.
    qryEkPreis = new mv::db::Query(this);
    qryEkPreis->setObjectName(QStringLiteral("qryEkPreis"));
    qryZusatzpreiseEK = new mv::db::Query(this);
    qryZusatzpreiseEK->setObjectName(QStringLiteral("qryZusatzpreiseEK"));
    qryZusatzpreiseEK->setSql(QStringLiteral(
        "Select * from ART_GET_EKPREIS (:cArtikelNr, :dMenge, :iLieferant) where cPREISARTIKELNR <> ''"));
    // Binding waits until a query is opened, so whoever opens one sets the parameters and need not
    // care about database or transaction. Each handler captures its own q by value, since the loop
    // variable changes.
    for (mv::db::Query* q : {qryArtGetVkPreis, qryArtGetVkPreise, qryEkPreis, qryZusatzpreiseEK})
        q->beforeOpen = [this, q](mv::db::DataSet&) { preisAbfrageBinden(q); };
    // The first instance becomes the global one. A further instance works on its own members but
    // does not replace it.
    if (!_dataArtikel)
        _dataArtikel = this;
}

// Clears the global pointer only if it refers to this object, so that destroying a further
// instance leaves the registered one in place.
T_dataArtikel::~T_dataArtikel()
{
    if (_dataArtikel == this)
        _dataArtikel = nullptr;
    // The global data module may already have been destroyed by now, hence the test.
    if (_dataGlobal)
        _dataGlobal->_DM_Transaktionen(this, 1);
}

// Runs just before a price query opens. gebunden comes first, because the next line takes the
// database from the transaction. Nothing is committed here, so ta_Preise stays open for the rows
// being read.
void T_dataArtikel::preisAbfrageBinden(mv::db::Query* q)
{
    gebunden(ta_Preise);
    q->setDatabase(ta_Preise->defaultDatabase());
    q->setTransaction(ta_Preise);
}

// --- lookups through procedures --------------------------------------------------------

TErgebnis<double> T_dataArtikel::kosten(const char* prozedurName, const char* ausgabe, const QString& ArtikelNr,
                                        double Anzahl, const QString& meldung)
{
    // Common path of the three cost lookups: a new transaction on ta_Exec, one procedure with
    // article number and quantity, one output parameter. The guard lives inside the try block, so
    // on an exception it is destroyed before the handler builds the failure from meldung and the
    // error.
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QLatin1String(prozedurName),
                          {{QStringLiteral("ARTIKELNR"), ArtikelNr}, {QStringLiteral("ANZAHL"), Anzahl}});
        p->execProc();
        // Copied into a local before the commit, so the result does not depend on the procedure
        // object or the transaction afterwards.
        const double wert = p->paramByName(QLatin1String(ausgabe)).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

// Setup costs are a value of their own; _Herstellkosten does not add them.
TErgebnis<double> T_dataArtikel::_ART_GET_RUESTKOSTEN(const QString& ArtikelNr, double Anzahl)
{
    return kosten("ART_GET_RUESTKOSTEN", "WERT", ArtikelNr, Anzahl, QStringLiteral("Problem beim Ermitteln der Rüstkosten."));
}

TErgebnis<double> T_dataArtikel::_ART_GET_MATERIALKOSTEN(const QString& ArtikelNr, double Anzahl)
{
    return kosten("ART_GET_MATERIALKOSTEN", "WERT", ArtikelNr, Anzahl,
                  QStringLiteral("Problem beim Ermitteln der Materialkosten."));
}

TErgebnis<double> T_dataArtikel::_ART_GET_FERTIGUNGSKOSTEN(const QString& ArtikelNr, double Anzahl)
{
    // The procedure's name is shorter than the method's. The text must match the database, so do
    // not align it with the method name.
    return kosten("ART_GET_FERTKOSTEN", "WERT", ArtikelNr, Anzahl,
                  QStringLiteral("Problem beim Ermitteln der Fertigungskosten."));
}

// Adds material and production costs for the same quantity, for example 12.5 + 7.5 = 20. Setup
// costs are not included. The two lookups run one after the other in separate transactions, and
// the first failure is returned as it is, so a partial sum never reaches the caller.
TErgebnis<double> T_dataArtikel::_Herstellkosten(const QString& ArtikelNr, double Anzahl)
{
    const TErgebnis<double> m = _ART_GET_MATERIALKOSTEN(ArtikelNr, Anzahl);
    if (!m)
        return m;
    const TErgebnis<double> f = _ART_GET_FERTIGUNGSKOSTEN(ArtikelNr, Anzahl);
    if (!f)
        return f;
    return *m + *f;
}

// Short form for procedures with one output value, run on ta_Exec. The value comes back as a
// variant, and the lookups below turn it into a number with alsZahl or alsGanzzahl. The names in
// eingaben and ausgabe must be the procedure's own parameter names.
TErgebnis<QVariant> T_dataArtikel::prozedurWert(const QString& prozedurName, const QVariantMap& eingaben,
                                                const QString& ausgabe, const QString& meldung)
{
    return prozedurAusgabe(ta_Exec, prozedurName, eingaben, ausgabe, meldung);
}

TErgebnis<double> T_dataArtikel::_ART_GET_FERTB(const QString& ArtikelNr)
{
    return alsZahl(prozedurWert(QStringLiteral("ART_GET_FERTB"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                                QStringLiteral("ANZAHL"),
                                QStringLiteral("Fehler beim Ermitteln des Fertigungsbestandes für Artikel ") + ArtikelNr));
}

// Termin is handed on as text without a check or conversion here, so the caller must supply it in
// the form the procedure understands.
TErgebnis<double> T_dataArtikel::_ART_GET_FERTBESTAND_TERMIN(const QString& ArtikelNr, const QString& Termin)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ART_GET_FERTBESTAND_TERMIN"),
                          {{QStringLiteral("IC_ARTIKELNR"), ArtikelNr}, {QStringLiteral("IC_TERMIN"), Termin}});
        p->execProc();
        const double wert = p->paramByName(QStringLiteral("OD_ANZAHL")).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Fertigungsbestandes für Artikel ") + ArtikelNr,
                                   e);
    }
}

// The output parameter is called ANZAHL here as well as in ART_GET_FERTB, although one is a
// minimum stock and the other a stock in production.
TErgebnis<double> T_dataArtikel::_ART_GET_MINBESTAND(const QString& ArtikelNr)
{
    return alsZahl(prozedurWert(QStringLiteral("ART_GET_MINBESTAND"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                                QStringLiteral("ANZAHL"), QStringLiteral("Fehler beim Ermitteln des Mindestbestandes des Artikels: ") + ArtikelNr));
}

TErgebnis<int> T_dataArtikel::_ART_GET_ARTIKELGRUPPENR(const QString& ArtikelNr)
{
    return alsGanzzahl(prozedurWert(QStringLiteral("ART_GET_ARTIKELGRUPPENR"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                                QStringLiteral("ARTIKELGRUPPENNR"), QStringLiteral("Fehler beim Ermitteln der Artikelgruppe des Artikels ") + ArtikelNr));
}

TErgebnis<int> T_dataArtikel::_ART_GET_MEHNR(const QString& ArtikelNr)
{
    return alsGanzzahl(prozedurWert(QStringLiteral("ART_GET_MEHNR"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                                QStringLiteral("MEHNR"), QStringLiteral("Fehler beim Ermitteln der MEHNR des Artikels ") + ArtikelNr));
}

// The output parameter is called MEHNR as in _ART_GET_MEHNR; only the procedure differs.
TErgebnis<int> T_dataArtikel::_ART_GET_BESTELLMEHNR(const QString& ArtikelNr)
{
    return alsGanzzahl(prozedurWert(QStringLiteral("ART_GET_BESTELLMEHNR"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                                QStringLiteral("MEHNR"), QStringLiteral("Fehler beim Ermitteln der Bestell-MEHNR des Artikels ") + ArtikelNr));
}

TErgebnis<double> T_dataArtikel::_ART_GET_GEWICHT(const QString& ArtikelNr)
{
    return alsZahl(prozedurWert(QStringLiteral("ART_GET_GEWICHT"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}},
                                QStringLiteral("FGEWICHT"), QStringLiteral("Fehler beim Ermitteln des Artikelgewichtes für Artikel ") + ArtikelNr));
}

// The parameter names of this procedure carry a type letter in front (CARTIKELNR, DROHGEWICHT),
// unlike most lookups above. They are looked up by name and must stay as they are.
TErgebnis<double> T_dataArtikel::_Rohgewicht_Gesamt(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ART_GET_ROHGEWICHT_GESAMT"),
                          {{QStringLiteral("CARTIKELNR"), ArtikelNr}});
        p->execProc();
        const double wert = p->paramByName(QStringLiteral("DROHGEWICHT")).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Rohgewichts."), e);
    }
}

// Same sequence as the other lookups: execute, copy the value, commit. An exception at any of
// these steps becomes a failure that names the article.
TErgebnis<double> T_dataArtikel::_Art_Get_Best_ME_Faktor(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ART_GET_BEST_ME_FAKTOR"), {{QStringLiteral("ARTIKELNR"), ArtikelNr}});
        p->execProc();
        const double wert = p->paramByName(QStringLiteral("FAKTOR")).asDouble();
        ta.festschreiben();
        return wert;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Bestellmengeneinheits-Faktors von Artikel '")
                                       + ArtikelNr + QLatin1Char('\''),
                                   e);
    }
}

namespace {

// Second half of both unit lookups. A failed number lookup is passed on as a failure. A number of
// 0 or less means that no unit is set and gives an empty text as a success, without asking
// _dataGlobal.
TErgebnis<QString> einheitText(const TErgebnis<int> nr)
{
    if (!nr)
        return nr;
    if (*nr <= 0)
        return QString();
    return _dataGlobal->_GLOB_GET_MEHBEZ(*nr);
}

} // namespace

// The number is read and its transaction finished before einheitText asks for the text, so these
// are two independent reads.
TErgebnis<QString> T_dataArtikel::_Art_Get_MEH_Text(const QString& ArtikelNr)
{
    return einheitText(_ART_GET_MEHNR(ArtikelNr));
}

TErgebnis<QString> T_dataArtikel::_Art_Get_BestellMEH_Text(const QString& ArtikelNr)
{
    return einheitText(_ART_GET_BESTELLMEHNR(ArtikelNr));
}

// --- single values -------------------------------------------------------------------------

namespace {

// Shared by the three methods below, which read the columns by position: 0 is the description, 1
// the long text, 2 the customer number. A new column belongs at the end, or the positions have to
// change with it.
const QString kArtikelBez =
    QStringLiteral("select artikelbez, artbeschr, KundenNr from artikel where artikelnr = :ARTIKELNR");

} // namespace

// Reads both texts in one query. An unknown article is not an error: the method succeeds with both
// texts empty, just as for an article without texts. Callers that need the difference must ask
// _Artikel_Vorhanden.
TErgebnis<> T_dataArtikel::_ART_GET_BEZ(const QString& ArtikelNr, QString& Bezeichnung, QString& Beschreibung)
{
    Bezeichnung.clear();
    Beschreibung.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Query, kArtikelBez, {{QStringLiteral("ARTIKELNR"), ArtikelNr}});
        q->open();
        if (!q->eof()) {
            Bezeichnung = q->field(0).asString();
            Beschreibung = q->field(1).asString();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // The texts may already be filled when closing or committing fails, so they are cleared
        // again. A failure thus leaves no half-valid output behind.
        Bezeichnung.clear();
        Beschreibung.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Artikelbezeichnung für Artikel ") + ArtikelNr,
                                   e);
    }
    return {};
}

// Like _ART_GET_BEZ for the description alone, but a blank article number returns at once with an
// empty text and without touching the database.
TErgebnis<> T_dataArtikel::_ART_GET_ARTIKELBEZ(const QString& ArtikelNr, QString& Bezeichnung)
{
    Bezeichnung.clear();
    if (ArtikelNr.trimmed().isEmpty())
        return {};
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Query, kArtikelBez, {{QStringLiteral("ARTIKELNR"), ArtikelNr}});
        q->open();
        if (!q->eof())
            Bezeichnung = q->field(0).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        Bezeichnung.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Artikelbezeichnung für Artikel ") + ArtikelNr,
                                   e);
    }
    return {};
}

// An empty KundenNr with a success means either that the article has no customer or that there is
// no such article.
TErgebnis<> T_dataArtikel::_ART_GET_KDNR(const QString& ArtikelNr, QString& KundenNr)
{
    KundenNr.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Query, kArtikelBez, {{QStringLiteral("ARTIKELNR"), ArtikelNr}});
        q->open();
        if (!q->eof())
            KundenNr = q->field(2).asString();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        KundenNr.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Artikel-KdNr. für Artikel ") + ArtikelNr, e);
    }
    return {};
}

// The base of the existence checks: it looks for a record number and takes a valid value as found.
// The number is put into upper case, as _Artikel_Neu and _Artikel_Kopieren store it, but not
// trimmed. The cast gives the parameter a length of its own, 200 characters, instead of the
// column's.
TErgebnis<bool> T_dataArtikel::_Artikel_Vorhanden(const QString& ArtikelNr)
{
    bool gefunden = false;
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        gefunden = wert(ta_Query,
                        QStringLiteral("select a.NUMMER from ARTIKEL a where a.ARTIKELNR = cast(:cArtikelNr as varchar(200))"),
                        {{QStringLiteral("cArtikelNr"), ArtikelNr.toUpper()}})
                       .isValid();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Prüfen des Artikels."), e);
    }
    return gefunden;
}

// Turns the yes or no of _Artikel_Vorhanden into three outcomes: success if the article exists, a
// refusal with a message for the user if it does not, and the original failure if the check itself
// could not be made.
TErgebnis<> T_dataArtikel::_Artikel_Pruefen(const QString& ArtikelNr)
{
    const TErgebnis<bool> vorhanden = _Artikel_Vorhanden(ArtikelNr);
    if (!vorhanden)
        return vorhanden;
    if (*vorhanden)
        return {};
    return TErgebnis<>::Abgelehnt(QStringLiteral("Der Artikel mit der Artikelnummer ") + ArtikelNr
                                  + QStringLiteral(" konnte nicht ermittelt werden."));
}

TErgebnis<bool> T_dataArtikel::_Artikel_Existiert(const QString& ArtikelNr)
{
    return _Artikel_Vorhanden(ArtikelNr);
}

// If several rows carry the number, the one with the highest record number decides. A missing
// article or an empty flag compares unequal to "J" and gives false, not a failure.
TErgebnis<bool> T_dataArtikel::_Artikel_Ist_Lagerteil(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Query,
                                QStringLiteral("select first(1) a.lagerteil from artikel a where a.artikelnr = "
                                               ":artikelnr order by a.nummer desc"),
                                {{QStringLiteral("artikelnr"), ArtikelNr}});
        ta.festschreiben();
        return v.toString().trimmed() == QLatin1String("J");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem bei der Abfrage des Artikels auf Lagerteil."), e);
    }
}

// Takes the article with the highest record number. "nulls last" keeps rows without a record
// number from coming first. With no articles at all the text stays empty and the call still
// succeeds.
TErgebnis<> T_dataArtikel::_Letzte_ArtikelNr(QString& ArtikelNr)
{
    ArtikelNr.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        ArtikelNr = wert(ta_Query, QStringLiteral("select first(1) a.artikelnr from ARTIKEL a order by a.nummer desc "
                                                  "nulls last"))
                        .toString();
        ta.festschreiben();
    } catch (const std::exception& e) {
        ArtikelNr.clear();
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der letzten Artikelnummer."), e);
    }
    return {};
}

// The outer join takes no position away, so order positions whose customer record is missing are
// counted too.
TErgebnis<int> T_dataArtikel::_Artikel_Anzahl_Auftragspositionen(const QString& ArtikelNr)
{
    return _dataGlobal->_DatasetExec_GetInteger(
        nullptr,
        QStringLiteral("select count(*) as Anzahl from Aufpos AP left outer join Kunden K on (K.KUNDENNR=AP.KUNDENNR) "
                       "where AP.ARTIKELNR =:ArtikelNr"),
        QStringLiteral("Problem beim Ermitteln der Anzahl der Auftragspositionen."),
        {{QStringLiteral("ArtikelNr"), ArtikelNr.toUpper()}});
}

// Counts only the rows of type 'P'; other kinds of entries in PREISE are left out.
TErgebnis<int> T_dataArtikel::_Artikel_Anzahl_VkPreise(const QString& ArtikelNr)
{
    return _dataGlobal->_DatasetExec_GetInteger(
        nullptr, QStringLiteral("select count(*) as Anzahl from Preise where ARTIKELNR=:cArtikelNr and TYP = 'P'"),
        QStringLiteral("Problem beim Ermitteln der Anzahl der Verkaufspreise."),
        {{QStringLiteral("cArtikelNr"), ArtikelNr.toUpper()}});
}

// No default set gives an empty text and a success, so the caller has to test the text as well as
// the result.
TErgebnis<> T_dataArtikel::_Get_Diversen_Artikel_Default(QString& ArtikelNr)
{
    ArtikelNr.clear();
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        ArtikelNr = wert(ta_Query, QStringLiteral("select s.diverser_artikel_default from system s")).toString();
        ta.festschreiben();
    } catch (const std::exception& e) {
        ArtikelNr.clear();
        return TErgebnis<>::Fehler(
            QStringLiteral("Problem bei der Abfrage des Standard-Diverser-Artikel aus Systemeinstellungen."), e);
    }
    return {};
}

// --- numbers, new articles, copies, deletes ---------------------------------------------------

TErgebnis<int> T_dataArtikel::_Artikel_Get_NextNummer()
{
    // A local transaction, because _Artikel_Neu and _Artikel_Kopieren call this while their own
    // work on ta_Exec is open. Fetching the number is committed here by itself and neither commits
    // nor rolls back theirs. It is declared outside the try block, so it outlives the guard that
    // works on it.
    mv::db::Transaction t;
    _dataGlobal->_Transaktion_Parameter(&t, QString());
    try {
        gebunden(&t);
        TransaktionsWaechter ta(&t);
        auto p = prozedur(&t, QStringLiteral("ARTIKEL_NEXTNUMMER"));
        p->execProc();
        const int nr = p->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
        return nr;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln einer neuen Satznummer für Artikel."), e);
    }
}

TErgebnis<> T_dataArtikel::_Artikel_Get_Neue_ArtikelNr(QString& ArtikelNr)
{
    ArtikelNr.clear();
    // no proposal without a number (not "-1" between prefix and suffix)
    const TErgebnis<int> nummer = _Artikel_Get_NextNummer();
    if (!nummer)
        return nummer;
    // With the prefix "A-", the number 123 and the suffix "-X" the proposal is "A-123-X". Only the
    // outer blanks are trimmed. Whether an article with this number already exists is not checked
    // here.
    ArtikelNr = (_dataGlobal->ARTIKELNR_PRAEFIX + QString::number(*nummer) + _dataGlobal->ARTIKELNR_SUFFIX).trimmed();
    return {};
}

// Creates an article, or hands back the number of an existing one; in both cases Ergebnis holds
// the number in upper case. A failed check or a failed record number is returned as a failure. A
// failed insert shows only in the empty Ergebnis, so callers must look at it even after a success.
TErgebnis<> T_dataArtikel::_Artikel_Neu(const QString& ArtikelNr, const QString& Bezeichnung, QString& Ergebnis)
{
    Ergebnis.clear();
    const QString nr = ArtikelNr.toUpper();
    // Runs on ta_Query and is finished before the transaction for the insert begins.
    const TErgebnis<bool> vorhanden = _Artikel_Existiert(nr);
    if (!vorhanden)
        return vorhanden;
    if (*vorhanden) {
        Ergebnis = nr;
        return {};
    }
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // The number comes from a separate transaction. Leaving here on a failure destroys the
        // guard of ta_Exec before anything was inserted.
        const TErgebnis<int> nummer = _Artikel_Get_NextNummer();
        if (!nummer)
            return nummer;
        // Columns and values are two texts matched by position alone, 22 entries each. Adding or
        // moving a column here needs the same change in werte.
        QString spalten = QStringLiteral(
            "artikelnr, nummer, typ, kennzeichen_fertigung, mehnr, faktor_bestme, lagerteil, rabattfaehig, "
            "minbestand_unterschreitung, herstellernummern, jahresplanmenge, abruflosgroesse, losgroesse, "
            "pufferlosgroesse, durchlaufzeit, gewicht, oberflaeche, perskz, gesperrt, lagerortnr, dms_gruppe_nr, "
            "warengruppe_automatisch");
        QString werte = QStringLiteral(
            ":artikelnr, :nummer, 'E', 'F', 1, 1, :lagerteil, 'J', 'N', 'N', 0, 0, 0, 0, 0, 0, 0, :perskz, 'N', 0, "
            ":dms_gruppe_nr, 'N'");
        // The stock part flag comes from a setting: jn shortens it to one letter and uses "J" if
        // it is blank.
        QVariantMap par{{QStringLiteral("artikelnr"), nr},
                        {QStringLiteral("nummer"), *nummer},
                        {QStringLiteral("lagerteil"), jn(_dataGlobal->Artikel_Lagerteil, QStringLiteral("J"))},
                        {QStringLiteral("perskz"), Anmeldename},
                        {QStringLiteral("dms_gruppe_nr"), _dataGlobal->_Get_DMS_GruppenNummer()}};
        // Without a default group the column is left out of the insert altogether, so the database
        // decides its value. The description below is handled the same way. Column, marker and
        // bound value must be added together.
        if (_dataGlobal->VORGABE_ARTIKEL_WARENGRUPPE > 0) {
            spalten += QStringLiteral(", gruppennr");
            werte += QStringLiteral(", :gruppennr");
            par.insert(QStringLiteral("gruppennr"), _dataGlobal->VORGABE_ARTIKEL_WARENGRUPPE);
        }
        if (!Bezeichnung.trimmed().isEmpty()) {
            spalten += QStringLiteral(", artikelbez");
            werte += QStringLiteral(", :artikelbez");
            par.insert(QStringLiteral("artikelbez"), Bezeichnung);
        }
        ausfuehren(ta_Exec, QStringLiteral("insert into ARTIKEL (") + spalten + QStringLiteral(") values (") + werte
                                + QLatin1Char(')'),
                   par);
        ta.melden(aenderung::Artikel{nr}, TAenderung::Neu);
        ta.festschreiben();
        // Set after the commit, so a filled Ergebnis means that the article is really stored.
        Ergebnis = nr;
    } catch (const std::exception&) {
        // the caller sees the empty result
    }
    return {};
}

namespace {

// the columns an article copy takes over (the others keep the database's defaults)
const char* const kKopieSpalten[] = {
    "BESTELL_ME", "FAKTOR_BESTME", "LIEFERANT", "LIEFERZEIT", "MATERIALNR", "TEILEPROFORMAT", "TEILEMASS1",
    "TEILEMASS2", "TEILEMASS3", "ARTBESCHR", "INVENTURPREIS", "KALKEKPREIS", "LAGERTEIL", "LOSGROESSE", "MINBESTAND",
    "MAXBESTAND", "LAGERBESTAND", "INVENTURBESTAND", "INVENTURUSER", "INVENTURDATUM", "LAGERORTNR", "JAHRESPLANMENGE",
    "BILDPFAD", "AENDINDEX", "MEMOTEXT", "AV", "PERSKZ", "DXFFILE", "GEWICHT", "MEHNR", "WAEHRFREMDNR",
    "ERSATZARTIKEL", "GESPERRT", "RABATTGRUPPE", "RABATTFAEHIG", "ARTIKELART", "WERKSTOFFGRUPPE", "RESERVIERBESTAND",
    "VERPACKUNGSEINHEIT", "ABRUFLOSGROESSE", "BESTELLTEXT", "ARTIKELBEZEICHNUNG", "PUFFERLOSGROESSE", "MELDEBESTAND",
    "MINBESTAND_UNTERSCHREITUNG", "IDENTNR", "KUNDENNR", "OBERFLAECHE", "PARAMETER1", "PARAMETER2", "PARAMETER3",
    "EXTERNE_KALKULATION_PFAD", "PREISHISTORIE", "STEGBREITE_MM"};

} // namespace

// Copies an article within one transaction: first the row itself, then work plan, parts list and
// prices as requested. Any failure leaves the lambda by an exception before festschreiben, so the
// steps already done are not committed. NeuNr is put into upper case, while AltNr is used as given
// and must match the stored number. KOPIE_VON_ARTIKELNR records the source.
TErgebnis<> T_dataArtikel::_Artikel_Kopieren(const QString& AltNr, const QString& NeuNr, const QString& Typ,
                                             bool GruppeBehalten, bool PreiseKopieren, bool StuecklisteKopieren,
                                             bool ArbeitsplanKopieren, const QString& Bezeichnung)
{
    const QString neu = NeuNr.toUpper();
    struct Schritt {
        bool gewuenscht;
        const char* prozedur;
        const char* meldung;
    };
    // The steps run in this order. All three procedures take the old and the new number under the
    // same parameter names, so another part to copy needs just a row here and its flag.
    const Schritt schritte[] = {
        {ArbeitsplanKopieren, "ART_ARBEITSPLAN_KOPIEREN", "Fehler beim Kopieren des Arbeitsplan von Artikel \""},
        {StuecklisteKopieren, "ART_STUECKLI_KOPIEREN", "Fehler beim Kopieren der Stückliste von Artikel \""},
        {PreiseKopieren, "ART_PREISE_KOPIEREN", "Fehler beim Kopieren der VK-Preise von Artikel \""},
    };
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Kopieren des Artikels."),
        [&] {
            TransaktionsWaechter ta(ta_Exec);
            const TErgebnis<int> nummer = _Artikel_Get_NextNummer();
            // The lambda returns nothing, so a finished result leaves it as an exception;
            // TErgebnisAbbruch carries the original failure out to _Transaktion_Ausfuehren.
            if (!nummer)
                throw TErgebnisAbbruch{nummer};
            // The copy is an insert from a select on the old row, so most values never pass
            // through the program. The description is either the old column or the bound text, and
            // the group is either the old one or 0.
            QString ziel = QStringLiteral("ARTIKELNR, NUMMER, KOPIE_VON_ARTIKELNR, TYP, ARTIKELBEZ, GRUPPENNR");
            QString quelle = QStringLiteral(":NEU, :NUMMER, a.ARTIKELNR, :TYP, %1, %2")
                                 .arg(Bezeichnung.isEmpty() ? QStringLiteral("a.ARTIKELBEZ") : QStringLiteral(":BEZ"),
                                      GruppeBehalten ? QStringLiteral("a.GRUPPENNR") : QStringLiteral("0"));
            // Adds each column to both lists in the same pass, which keeps target and source at
            // the same position. A column that is also named in the fixed part above would appear
            // twice in the insert.
            for (const char* s : kKopieSpalten) {
                ziel += QStringLiteral(", ") + QLatin1String(s);
                quelle += QStringLiteral(", a.") + QLatin1String(s);
            }
            QVariantMap werte{{QStringLiteral("NEU"), neu},
                              {QStringLiteral("NUMMER"), *nummer},
                              {QStringLiteral("TYP"), Typ},
                              {QStringLiteral("ALT"), AltNr}};
            // Bound only when the statement contains :BEZ, so that values and markers agree.
            if (!Bezeichnung.isEmpty())
                werte.insert(QStringLiteral("BEZ"), Bezeichnung);
            const int zeilen = ausfuehren(ta_Exec,
                                          QStringLiteral("insert into ARTIKEL (") + ziel + QStringLiteral(") select ")
                                              + quelle + QStringLiteral(" from ARTIKEL a where a.ArtikelNr = :ALT"),
                                          werte);
            // No row means that AltNr does not exist. More than one would mean that the old number
            // is not unique; that stops the copy as well.
            if (zeilen != 1)
                throw mv::db::Error(QStringLiteral("Der Artikel \"%1\" existiert nicht.").arg(AltNr));
            // The procedures run after the insert and in the same transaction, so they already
            // find the new article there.
            for (const Schritt& s : schritte) {
                if (!s.gewuenscht)
                    continue;
                try {
                    auto p = prozedur(ta_Exec, QLatin1String(s.prozedur),
                                      {{QStringLiteral("CARTIKELNRALT"), AltNr}, {QStringLiteral("CARTIKELNRNEU"), neu}});
                    p->execProc();
                } catch (const std::exception& e) {
                    // Names the step that failed, both article numbers and the database's text,
                    // instead of the general message of the whole copy. The step texts contain
                    // umlauts in plain char strings, hence fromUtf8.
                    throw TErgebnisAbbruch{TErgebnis<>::Fehler(QString::fromUtf8(s.meldung) + AltNr
                                                                   + QStringLiteral("\" nach Artikel \"") + neu
                                                                   + QStringLiteral("\".\r\n") + fehlerText(e),
                                                               e)};
                }
            }
            ta.melden(aenderung::Artikel{neu}, TAenderung::Neu);
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Deletes the article row alone, without the usage check and without the dependent rows that
// _Artikel_Loeschen handles. The number of deleted rows is not looked at, so an unknown number
// also ends as a success.
TErgebnis<> T_dataArtikel::_LoescheArtikel(const QString& ArtikelNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Fehler beim Löschen des Artikels \"") + ArtikelNr + QStringLiteral("\"."),
        [&] {
            TransaktionsWaechter ta(ta_Exec);
            ausfuehren(ta_Exec, QStringLiteral("delete from artikel a where a.artikelnr =:artikelnr"),
                       {{QStringLiteral("artikelnr"), ArtikelNr.toUpper()}});
            ta.melden(aenderung::Artikel{ArtikelNr.toUpper()}, TAenderung::Geloescht);
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Returns the reason why an article must stay, or an empty text if it may be deleted. It works in
// the caller's transaction, so _Artikel_Loeschen checks and deletes in the same one. Orders are
// tested first; if both reasons apply, the message speaks of the orders.
QString T_dataArtikel::_Artikel_Loeschen_Verweigerung(mv::db::Transaction* t, const QString& ArtikelNr)
{
    const QString nr = ArtikelNr.trimmed().toUpper();
    const int auftraege = wert(t, QStringLiteral("select count(*) from AUFPOS ap where ap.ARTIKELNR = :nr"),
                               {{QStringLiteral("nr"), nr}})
                              .toInt();
    if (auftraege > 0)
        return QStringLiteral("Der Artikel \"") + ArtikelNr + QStringLiteral("\" kann nicht gelöscht werden. ")
               + QStringLiteral("Es bestehen ") + QString::number(auftraege) + QStringLiteral(" Aufträge, ")
               + QStringLiteral("die diesen Artikel verwenden.");
    // Counts the other articles that use this one, not the lines: if it stands twice in the list
    // of A and once in that of B, the result is 2. Its own parts list is left out, because that is
    // deleted along with it.
    const int stuecklisten =
        wert(t,
             QStringLiteral("select count(distinct s.ARTIKELNR) from STUECK_A s where s.UTEILNR = :nr and "
                            "s.ARTIKELNR <> :nr"),
             {{QStringLiteral("nr"), nr}})
            .toInt();
    if (stuecklisten > 0)
        return QStringLiteral("Der Artikel \"") + ArtikelNr + QStringLiteral("\" kann nicht gelöscht werden. ")
               + QStringLiteral("Er ist Teil von ") + QString::number(stuecklisten)
               + QStringLiteral(" Stückliste(n) anderer Artikel.");
    return QString();
}

// Checks and deletes in one transaction, so a failure in between does not leave an article without
// its parts list or work plan.
TErgebnis<> T_dataArtikel::_Artikel_Loeschen(const QString& ArtikelNr)
{
    // The same trimming and upper case as in the check, so that both work on the same article.
    const QVariantMap nr{{QStringLiteral("nr"), ArtikelNr.trimmed().toUpper()}};
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Fehler beim Löschen des Artikels \"") + ArtikelNr + QStringLiteral("\"."),
        [&] {
            TransaktionsWaechter ta(ta_Exec);
            const QString nein = _Artikel_Loeschen_Verweigerung(ta_Exec, ArtikelNr);
            // A refusal, not a failure: the caller gets the reason as the message and no row has
            // been touched yet.
            if (!nein.isEmpty())
                throw TErgebnisAbbruch{TErgebnis<>::Abgelehnt(nein)};
            // The dependent rows go first and the article last, so at no point do descriptions,
            // parts or work steps refer to an article that is gone.
            ausfuehren(ta_Exec, QStringLiteral("delete from ARTIKEL_BEZEICHNUNG b where b.ARTIKELNR = :nr"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from STUECK_A s where s.ARTIKELNR = :nr"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from ARBEIT_A a where a.ARTIKELNR = :nr"), nr);
            ausfuehren(ta_Exec, QStringLiteral("delete from ARTIKEL a where a.ARTIKELNR = :nr"), nr);
            ta.melden(aenderung::Artikel{nr.value(QStringLiteral("nr")).toString()}, TAenderung::Geloescht);
            ta.festschreiben();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Runs a single changing statement in a new transaction that is committed on success. Neither a
// change message nor the number of changed rows is passed on, so an article number that matches
// nothing counts as a success.
TErgebnis<> T_dataArtikel::aendern(const QString& sql, const QVariantMap& werte, const QString& meldung)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] { ausfuehren(ta_Exec, sql, werte); },
                                   TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Removes the foreign-language texts of all languages for this article; the article's own
// description stays. The number is compared as given, without upper case.
TErgebnis<> T_dataArtikel::_Artikel_BezeichnungBeschreibung_Loeschen(const QString& ArtikelNr)
{
    return aendern(QStringLiteral("delete from ARTIKEL_BEZEICHNUNG artbez where (artbez.ARTIKELNR = :cArtikelNr)"),
                   {{QStringLiteral("cArtikelNr"), ArtikelNr}},
                   QStringLiteral("Fehler beim Löschen der fremdsprachigen Artikelbezeichnung/-beschreibung."));
}

TErgebnis<> T_dataArtikel::_Artikel_Update_Bestelltext(const QString& ArtikelNr, const QString& Bestelltext)
{
    return aendern(QStringLiteral("update ARTIKEL a set a.BESTELLTEXT = :cBestelltext where (a.ARTIKELNR = :cArtikelNr)"),
                   {{QStringLiteral("cBestelltext"), Bestelltext}, {QStringLiteral("cArtikelNr"), ArtikelNr}},
                   QStringLiteral("Problem beim Updaten des Bestelltextes im Artikel."));
}

// --- descriptions and groups ------------------------------------------------------------------

TErgebnis<> T_dataArtikel::_Art_get_FremdArtikelbez(const QString& Vorgabe, const QString& ArtikelNr,
                                                    QString& Ergebnis, bool Fragen, const QString& Sprachkennzeichen)
{
    // Set before anything can fail, so the caller has a usable text on every path: blank input, no
    // translation, a declined question or an error.
    Ergebnis = Vorgabe;
    if (ArtikelNr.trimmed().isEmpty() || Sprachkennzeichen.trimmed().isEmpty())
        return {};
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_Query,
                         QStringLiteral("select mText from ART_GET_ARTIKELBEZ_FREMDSP_KZ(:ArtikelNr, :Sprachkennzeichen)"),
                         {{QStringLiteral("ArtikelNr"), ArtikelNr},
                          {QStringLiteral("Sprachkennzeichen"), Sprachkennzeichen}});
        // The inner handler covers opening the query alone and can name the article in its
        // message; reading and committing fall to the outer one.
        try {
            q->open();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(
                QStringLiteral("Fehler beim Ermitteln der fremdsprachigen Artikelbezeichnung für Artikel ") + ArtikelNr, e);
        }
        // No row and a null text are treated alike: both count as no translation, and the given
        // text stays.
        const QString text = q->eof() || q->field(0).isNull() ? QString() : q->field(0).asString();
        q->close();
        // Committed before the question below, so that no transaction stays open while the user
        // decides.
        ta.festschreiben();
        if (text.isEmpty())
            return {};
        if (!Fragen || _Fremdsprachtext_Uebernehmen(nullptr, true, text))
            Ergebnis = text;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der fremdsprachigen Artikelbezeichnung "), e);
    }
    return {};
}

// Asks the database which group suits the article. -1 stands for no group, both for a blank
// article number and for a result of 0 or less: 7 stays 7, 0 becomes -1. Storing a group in the
// article is the job of _Artikel_Set_Warengruppe.
TErgebnis<int> T_dataArtikel::_Artikel_Get_Warengruppe_Automatik(const QString& ArtikelNr, const QString& Automatisch)
{
    if (ArtikelNr.trimmed().isEmpty())
        return -1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("ART_GET_WARENGRUPPE_APL"),
                          {{QStringLiteral("I_CARTIKELNR"), ArtikelNr},
                           {QStringLiteral("I_CWARENGRUPPE_AUTOMATISCH"), Automatisch}});
        p->execProc();
        const int gruppe = p->paramByName(QStringLiteral("O_IWARENGRUPPENR")).asInteger();
        ta.festschreiben();
        return gruppe > 0 ? gruppe : -1;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der Warengruppe für Artikel."), e);
    }
}

// An empty flag counts as 'N' through coalesce. An unknown article gives no value at all and
// therefore false as well, not a failure.
TErgebnis<bool> T_dataArtikel::_Artikel_Check_Warengruppe_Automatisch(const QString& ArtikelNr)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Query), TransaktionsBeginn::Neu);
        const QVariant v = wert(ta_Query,
                                QStringLiteral("select coalesce(a.WARENGRUPPE_AUTOMATISCH, 'N') as WARENGRUPPE_AUTOMATISCH "
                                               "from ARTIKEL a where (a.ARTIKELNR = :cArtikelNr)"),
                                {{QStringLiteral("cArtikelNr"), ArtikelNr}});
        ta.festschreiben();
        return v.toString().trimmed().toUpper() == QLatin1String("J");
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln des Kennzeichens 'Warengruppe automatisch "
                                                  "zuordnen'."),
                                   e);
    }
}

// A blank article number is a success without any change. The group number is written unchecked,
// so the -1 of _Artikel_Get_Warengruppe_Automatik must be sorted out by the caller.
TErgebnis<> T_dataArtikel::_Artikel_Set_Warengruppe(const QString& ArtikelNr, int WarengruppeNr)
{
    if (ArtikelNr.trimmed().isEmpty())
        return {};
    return aendern(QStringLiteral("update ARTIKEL a set a.GRUPPENNR = :iWarengruppeNr where (a.ARTIKELNR = :cArtikelNr)"),
                   {{QStringLiteral("iWarengruppeNr"), WarengruppeNr}, {QStringLiteral("cArtikelNr"), ArtikelNr}},
                   QStringLiteral("Problem beim Zuordnen der Warengruppe zum Artikel."));
}

TErgebnis<> T_dataArtikel::_Artikel_Set_Warengruppe_StueckLi_Rueckwaerts(const QString& TeilNr,
                                                                        const QString& AusschlussNr)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec),
        QStringLiteral("Problem beim Prüfen/Setzen der Warengruppe für Artikel mit übergebenem Teil als "
                       "Stücklistenteil."),
        [&] {
            // No guard and no commit in this lambda, unlike in copying and deleting: there is no
            // change to report, and TransaktionsEnde::Festschreiben leaves the commit to the
            // surrounding call. Both numbers are trimmed but keep their case.
            auto p = prozedur(ta_Exec, QStringLiteral("ART_SET_WARENGRUPPE_STUECKLI"),
                              {{QStringLiteral("I_CTEILENR"), TeilNr.trimmed()},
                               {QStringLiteral("I_CTEILENR_AUSSCHLUSS"), AusschlussNr.trimmed()}});
            p->execProc();
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

TErgebnis<> T_dataArtikel::_Warengruppen_Baum_Fuellen(QTreeWidget* Knoten)
{
    // Without a tree the result is "cancelled", which the combo filler set in the constructor
    // takes as nothing to show.
    if (!Knoten)
        return TErgebnis<>::Abgebrochen();
    return _Basisdaten()->_Gruppenbaum_Fuellen(TGruppenart::Artikelgruppen, Knoten);
}

// Gives the group numbers as one text separated by a comma and a blank: "3,4, 7" becomes "3, 4,
// 7". An unknown group gives an empty text and a success, so a caller that puts the text into a
// condition must handle the empty case.
TErgebnis<> T_dataArtikel::_Warengruppe_Mit_Untergruppen(int Gruppe, QString& Liste)
{
    Liste.clear();
    // "-1": no such group; a hierarchy that could not be read is passed on,
    // never taken for a group without subgroups
    const TErgebnis<QString> ids = _Basisdaten()->_Gruppen_ID_Liste(TGruppenart::Artikelgruppen, Gruppe);
    if (!ids)
        return ids;
    if (ids->trimmed() == QLatin1String("-1"))
        return {};
    QStringList nummern;
    for (const QString& n : ids->split(QLatin1Char(','), Qt::SkipEmptyParts))
        nummern << n.trimmed();
    Liste = nummern.join(QStringLiteral(", "));
    return {};
}

// The same list as numbers. With GruppeImmer the group itself stands first even if the hierarchy
// does not know it: for an unknown group 5 the result is {5}, without the flag it is empty. A
// failed read is passed on and not shortened to the group alone.
TErgebnis<QList<int>> T_dataArtikel::_Warengruppe_Nummern_Mit_Untergruppen(int Gruppe, bool GruppeImmer)
{
    QList<int> nummern;
    if (GruppeImmer)
        nummern << Gruppe;
    QString liste;
    if (const TErgebnis<> r = _Warengruppe_Mit_Untergruppen(Gruppe, liste); !r)
        return r;
    for (const QString& teil : liste.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int nr = teil.trimmed().toInt(&ok);
        // Parts that are not numbers are skipped. The test for duplicates keeps the group from
        // appearing twice when GruppeImmer has already added it: 5 with the list "5, 6, 9" gives
        // 5, 6, 9.
        if (ok && !nummern.contains(nr))
            nummern << nr;
    }
    return nummern;
}

TErgebnis<int> T_dataArtikel::_Warengruppe_Anzahl_Artikel(int Gruppe)
{
    return _Basisdaten()->_Gruppe_Anzahl_Zuordnungen(TGruppenart::Artikelgruppen, Gruppe);
}
