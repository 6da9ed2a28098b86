// The stock module's life and its stock figures, read from the journal
// through the stock procedures.
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

// Sets up the three transactions the methods run in and the movement query. The first instance
// enters itself in _dataLager; an instance made while that pointer is set leaves it alone and is
// reachable only through its own pointer.
T_dataLager::T_dataLager(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("T_dataLager"));
    IBTransaction_lokal = neueTransaktion(this, QStringLiteral("IBTransaction_lokal"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
    ta_Lagerort = neueTransaktion(this, QStringLiteral("ta_Lagerort"));
    quLagerBew_Multilager = new mv::db::Query(this);
    quLagerBew_Multilager->setObjectName(QStringLiteral("quLagerBew_Multilager"));
    if (!_dataLager)
        _dataLager = this;
}

// Clears _dataLager only if it points to this instance, so that destroying a second one does not
// take the registered service away.
T_dataLager::~T_dataLager()
{
    if (_dataLager == this)
        _dataLager = nullptr;
    // The query is closed first, so that it holds no open result when the transactions are ended.
    // QObject deletes its children only after this body has run, which keeps the query usable
    // here.
    quLagerBew_Multilager->close();
    transaktionenAbschliessen({IBTransaction_lokal, ta_Exec, ta_Lagerort});
}

namespace {

// A figure from a procedure in the module's transaction; Fehler with the
// message when the database fails (a figure that could not be read is no 0).
TErgebnis<QVariant> zahl(mv::db::Transaction* t, const QString& prozedurName, const QVariantMap& eingaben,
                         const QString& ausgabe, const QString& meldung)
{
    // The guard lives inside the try block: when a step throws, it goes out of scope without
    // festschreiben before the handler builds the failure. An error while binding or starting the
    // transaction is turned into a Fehler the same way.
    try {
        TransaktionsWaechter ta(gebunden(t), TransaktionsBeginn::Neu);
        auto p = prozedur(t, prozedurName, eingaben);
        p->execProc();
        // The output is copied into a QVariant before the commit, so the returned figure does not
        // depend on the procedure object or on the transaction still running.
        const QVariant v = p->paramByName(ausgabe).value();
        ta.festschreiben();
        return v;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(meldung, e);
    }
}

// Turns the raw value of zahl into the type the caller wants. A failure is passed on with its
// message. A null or unconvertible value is no failure: QVariant::value gives the type's default,
// so a procedure that returns null ends as 0 or as an empty text.
template <class T>
TErgebnis<T> als(const TErgebnis<QVariant>& r)
{
    if (!r)
        return r;
    return r->value<T>();
}

} // namespace

// Runs in IBTransaction_lokal, while the other figures of this class run in ta_Exec. The total is
// the output ODSUMME_BESTAND, for the part given by number and kind.
TErgebnis<double> T_dataLager::_Lagerbestand_Gesamt(const QString& TeileNr, const QString& TeileArt)
{
    return als<double>(zahl(IBTransaction_lokal, QStringLiteral("LAG_LAGERORTE_SUMME_BESTAND"),
                            {{QStringLiteral("TEILENR"), TeileNr}, {QStringLiteral("TEILEART"), TeileArt}},
                            QStringLiteral("ODSUMME_BESTAND"),
                            QStringLiteral("Problem beim Ermitteln des Lagergesamtbestandes.")));
}

// Location, batch number and date go to the procedure as they are; nothing here gives 0 or an
// invalid date a special meaning. Datum is bound with its time of day, not cut to the day.
TErgebnis<double> T_dataLager::_Lagerbestand_Ort_Datum(const QString& TeileArt, const QString& TeileNr, int LagerortNr,
                                                       int ChargenNummer, const QDateTime& Datum)
{
    return als<double>(zahl(ta_Exec, QStringLiteral("LAGERBESTAND_ORT_DATUM"),
                            {{QStringLiteral("CKZ"), TeileArt},
                             {QStringLiteral("CTEILENR"), TeileNr},
                             {QStringLiteral("DDATUM"), Datum},
                             {QStringLiteral("ILAGERORT"), LagerortNr},
                             {QStringLiteral("ICHARGENNUMMER"), ChargenNummer}},
                            QStringLiteral("DBESTANDLAGERORT"),
                            QStringLiteral("Problem beim Ermitteln des Lagerbstands am Lagerort zum Datum.")));
}

// The part number is put at the end of the failure text, so that the user sees which part failed:
// for TeileNr 4711 the text ends in "Artikel/Teil: 4711".
TErgebnis<double> T_dataLager::_Lag_Lagerwert(const QString& TeileArt, const QString& TeileNr)
{
    return als<double>(zahl(ta_Exec, QStringLiteral("LAG_LAGERW"),
                            {{QStringLiteral("KZ"), TeileArt}, {QStringLiteral("ARTIKELNR"), TeileNr}},
                            QStringLiteral("WERT"),
                            QStringLiteral("Problem beim Ermitteln von Lagerwert für Artikel/Teil: ") + TeileNr));
}

// Does not go through zahl because the procedure has no output to read; success is an empty
// result. The steps are otherwise the same: guard, call, commit, and an exception becomes a Fehler
// that names the part.
TErgebnis<> T_dataLager::_Lagerbestand_Zuteilen(const QString& TeileNr, const QString& TeileArt)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto p = prozedur(ta_Exec, QStringLiteral("LAGERBESTAND_ZUTEILEN"),
                          {{QStringLiteral("CTEILENR"), TeileNr}, {QStringLiteral("CTEILEART"), TeileArt}});
        p->execProc();
        // Reached only when execProc did not throw, so a failed allocation is not committed.
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Zuteilen von Lagerbestand für Artikel/Teil: ") + TeileNr, e);
    }
}

// The input names are those of the procedure and differ between the procedures: TEILEART and
// TEILENR here, KZ and ARTIKELNR in LAG_LAGERW. A call copied from a neighbour needs them adapted.
TErgebnis<double> T_dataLager::_Lag_ReservBestand(const QString& TeileArt, const QString& TeileNr)
{
    return als<double>(
        zahl(ta_Exec, QStringLiteral("LAG_RESERVB"),
             {{QStringLiteral("TEILEART"), TeileArt}, {QStringLiteral("TEILENR"), TeileNr}}, QStringLiteral("ANZAHL"),
             QStringLiteral("Problem beim Ermitteln von reservierten Bestand für Artikel/Teil: ") + TeileNr));
}

// Gives the location's text from BEZ; _Lag_LagerortNr gives the number for the same inputs. A null
// BEZ comes back as a successful empty text, so callers must tell "no text" from a failure by the
// result's state.
TErgebnis<QString> T_dataLager::_Lag_Lagerort_Bezeichnung(const QString& TeileArt, const QString& TeileNr)
{
    return als<QString>(zahl(ta_Exec, QStringLiteral("LAG_LAGERORT"),
                             {{QStringLiteral("KZ"), TeileArt}, {QStringLiteral("ARTIKELNR"), TeileNr}},
                             QStringLiteral("BEZ"),
                             QStringLiteral("Problem beim Ermitteln von Lagerort für Artikel/Teil: ") + TeileNr));
}

// A null NUMMER becomes 0 in als, and the result still counts as success. Only a database error
// gives a failed result.
TErgebnis<int> T_dataLager::_Lag_LagerortNr(const QString& TeileArt, const QString& TeileNr)
{
    return als<int>(zahl(ta_Exec, QStringLiteral("LAG_LAGERORTNR"),
                         {{QStringLiteral("KZ"), TeileArt}, {QStringLiteral("ARTIKELNR"), TeileNr}},
                         QStringLiteral("NUMMER"),
                         QStringLiteral("Problem beim Ermitteln von Lagerort-Nr. für Artikel/Teil: ") + TeileNr));
}

TErgebnis<double> T_dataLager::_Lag_BestellBestand(const QString& TeileArt, const QString& TeileNr)
{
    // the quantity on open purchase orders (purchasing's figure)
    return als<double>(zahl(ta_Exec, QStringLiteral("LAG_BESTELLB"),
                            {{QStringLiteral("KZ"), TeileArt}, {QStringLiteral("ARTIKELNR"), TeileNr}},
                            QStringLiteral("ANZAHL"),
                            QStringLiteral("Problem beim Ermitteln von Bestellbestand für Artikel/Teil: ") + TeileNr));
}

// Works on one number, bound as NUMMER, instead of the pair of part kind and part number. The
// result is a count, hence the conversion to int.
TErgebnis<int> T_dataLager::_Fert_Get_Reservierungen(int TeileID)
{
    return als<int>(
        zahl(ta_Exec, QStringLiteral("FERT_GET_RESERVIERUNGEN"), {{QStringLiteral("NUMMER"), TeileID}},
             QStringLiteral("ANZAHL"),
             QStringLiteral("Problem beim Ermitteln der Anzahl der Reservierungen für Fertigungsauftrag.")));
}

// Same input and output names as _Fert_Get_Reservierungen; only the procedure and the failure text
// differ, so the two are easily mixed up when edited.
TErgebnis<int> T_dataLager::_Fert_Get_Anforderungen(int TeileID)
{
    return als<int>(zahl(ta_Exec, QStringLiteral("FERT_GET_ANFORDERUNGEN"), {{QStringLiteral("NUMMER"), TeileID}},
                         QStringLiteral("ANZAHL"),
                         QStringLiteral("Problem beim Ermitteln der Anforderungen für Fertigungsauftrag.")));
}

// Narrows the quantity to one order position: part kind, part number, order number and position
// are all bound, and the figure is read from RLAGERMENGE.
TErgebnis<double> T_dataLager::_Teil_Auftrag_Lagermenge(const QString& TeileArt, const QString& TeileNr, int AuftragNr,
                                                        int AuftragPos)
{
    return als<double>(zahl(ta_Exec, QStringLiteral("TEIL_GET_AUFTRAG_LAGERMENGE"),
                            {{QStringLiteral("CTEILEART"), TeileArt},
                             {QStringLiteral("CTEILENR"), TeileNr},
                             {QStringLiteral("IAUFTRAGNR"), AuftragNr},
                             {QStringLiteral("IAUFTRAGPOS"), AuftragPos}},
                            QStringLiteral("RLAGERMENGE"), QStringLiteral("Fehler beim Ermitteln der Lagermenge!")));
}

// Reserved stock of a part with a date handed to the procedure, read from O_MENGE.
// _Lag_ReservBestand is the figure without a date.
TErgebnis<double> T_dataLager::_Lag_ReservBestand_Termin(const QString& TeileArt, const QString& TeileNr,
                                                         const QDateTime& Termin)
{
    return als<double>(zahl(ta_Exec, QStringLiteral("LAG_RESERVB_TERMIN"),
                            {{QStringLiteral("KZ"), TeileArt},
                             {QStringLiteral("TEIL_MAT_NR"), TeileNr},
                             {QStringLiteral("ITERMIN"), Termin}},
                            QStringLiteral("O_MENGE"),
                            QStringLiteral("Fehler beim Ermitteln des Reservierbestandes für Artikel ") + TeileNr));
}

// Takes the same arguments as _Lag_ReservBestand_Termin but reads O_DRESBESTAND_OHNE_ZUTEILUNGEN,
// the reserved stock without the allocations. Both share one failure text, so the message alone
// does not tell which of them failed.
TErgebnis<double> T_dataLager::_Lag_ReservBestand_Termin_Zuteilung(const QString& TeileArt, const QString& TeileNr,
                                                                   const QDateTime& Termin)
{
    return als<double>(zahl(ta_Exec, QStringLiteral("LAG_RESERVB_TERMIN_ZUTEILUNG"),
                            {{QStringLiteral("ICTEILEART"), TeileArt},
                             {QStringLiteral("ICTEILENR"), TeileNr},
                             {QStringLiteral("IDTERMIN"), Termin}},
                            QStringLiteral("O_DRESBESTAND_OHNE_ZUTEILUNGEN"),
                            QStringLiteral("Fehler beim Ermitteln des Reservierbestandes für Artikel ") + TeileNr));
}

// Unlike the other figures this one has no try block: a database error leaves as an exception, and
// false means only that the procedure reported no stocktaking. Callers need their own handling of
// exceptions.
bool T_dataLager::_Lag_Lagerbew_Inventur(const QString& TeileArt, const QString& TeileNr, const QDateTime& Datum,
                                         QDateTime& InventurDatum, double& InventurBestand, QString& Mitarbeiter)
{
    // The outputs are reset before the first call that can throw, so no value of an earlier call
    // is left in them when nothing is found. They count only after a return of true, since a
    // failing commit can leave them filled.
    InventurDatum = QDateTime();
    InventurBestand = 0;
    Mitarbeiter.clear();
    TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
    auto p = prozedur(ta_Exec, QStringLiteral("LAG_LAGERBEW_INVENTUR"),
                      {{QStringLiteral("ICTEILENR"), TeileNr},
                       {QStringLiteral("ICTEILEART"), TeileArt},
                       {QStringLiteral("IDINVENTUR_DATUM_ZUM"), Datum}});
    p->execProc();
    // The flag is trimmed so that a blank-padded "J" still counts. The comparison is exact: any
    // other text, a small "j" included, means no stocktaking.
    const bool vorhanden = p->paramByName(QStringLiteral("OCINVENTUR_VORHANDEN")).asString().trimmed() == QLatin1String("J");
    if (vorhanden) {
        InventurDatum = p->paramByName(QStringLiteral("ODINVENTUR_DATUM")).value().toDateTime();
        InventurBestand = p->paramByName(QStringLiteral("ODINVENTUR_BESTAND")).asDouble();
        Mitarbeiter = p->paramByName(QStringLiteral("OCMITARBEITER")).asString();
    }
    // Commits in both cases, found or not, and only after the outputs have been read.
    ta.festschreiben();
    return vorhanden;
}
