// The booking routine of stock movements: stock-part check, negative-stock
// check and insert under the part's lock row, in one transaction.
#include <QRandomGenerator>
#include <QThread>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "core/util/zahlpruefung.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "stock/daten/datalager.h"

using namespace datenzugriff;

namespace {

// how long a booking waits for another workstation's booking of the same part
constexpr int kSperreWartenMs = 20000;

// Returns the value of the first listed name that is present in the map, even if that value is
// null. With ChargenNr 7 and ChargenNummer 9 both given, the lookup for the batch number yields 7.
// If no name is present the result is an invalid QVariant, which the caller can tell from a given
// value or let convert to 0 or an empty string.
QVariant eines(const QVariantMap& w, std::initializer_list<const char*> namen)
{
    for (const char* n : namen) {
        const auto it = w.constFind(QLatin1String(n));
        if (it != w.cend())
            return it.value();
    }
    return QVariant();
}

// The part's lock row, taken for the rest of the transaction. Another
// booking of the part still running makes the statement fail at once
// ("nowait"); it is tried again until that booking has ended.
void teilSperren(mv::db::Transaction* t, const QString& art, const QString& nr)
{
    // Must run inside the transaction that writes the movement, since the row stays locked until
    // that transaction ends. The clock covers all attempts together, not one at a time.
    const QVariantMap werte{{QStringLiteral("ART"), art}, {QStringLiteral("NR"), nr}};
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        try {
            // The update takes the lock by changing the row; the counter value itself is not read
            // here. Zero changed rows means the part has no lock row yet, so it is inserted. If
            // two first bookings both get that far, the one whose insert fails goes round again
            // and then finds the row with its update.
            if (ausfuehren(t, QStringLiteral("update LAGERBEW_SPERRE set ZAEHLER = coalesce(ZAEHLER, 0) + 1 "
                                             "where TEILEART = :ART and TEILENR = :NR"),
                           werte)
                == 0)
                ausfuehren(t, QStringLiteral("insert into LAGERBEW_SPERRE (TEILEART, TEILENR, ZAEHLER) "
                                             "values (:ART, :NR, 1)"),
                           werte);
            return;
        } catch (const mv::db::Error& e) {
            // a lock conflict, or the other booking inserted the part's row
            // first: wait a moment and try again
            if (uhr.elapsed() > kSperreWartenMs)
                throw;
            // The pause is 1 to 4 ms, because bounded(4) gives 0 to 3. The random part keeps
            // waiting workstations from retrying in step. The limit is tested after a failed
            // attempt, so the error that reaches the caller is the one from the last try.
            QThread::msleep(1 + QRandomGenerator::global()->bounded(4));
        }
    }
}

// the movement from the named values of a caller by name
TLagerbewegung bewegungAusWerten(const QVariantMap& w)
{
    // Names missing from the map give empty strings and zeros, except for the four fields with a
    // default of their own: date, booking reason, message flag and valuation grade. Misspelled
    // keys are therefore not reported but act like missing ones.
    TLagerbewegung b;
    b.TeileArt = eines(w, {"TeileArt"}).toString();
    b.TeileNr = eines(w, {"TeileNr"}).toString();
    const QVariant datum = eines(w, {"Datum"});
    // A null date counts as missing too, so the movement gets the current time.
    b.Datum = datum.isValid() && !datum.isNull() ? datum.toDateTime() : QDateTime::currentDateTime();
    b.Menge = eines(w, {"Menge"}).toDouble();
    b.Bemerkung = eines(w, {"Bemerkung"}).toString();
    b.Wert = eines(w, {"Wert"}).toDouble();
    b.LagerortNr = eines(w, {"LagerortNr"}).toInt();
    const QVariant grund = eines(w, {"Buchungsgrund"});
    // Only a missing key gives 1. A value that is present but null or not numeric converts to 0.
    b.Buchungsgrund = grund.isValid() ? grund.toInt() : 1;
    b.BelegNr = eines(w, {"BelegNr"}).toInt();
    b.BelegPos = eines(w, {"BelegPos"}).toInt();
    b.BelegArt = eines(w, {"BelegArt"}).toString();
    b.Benutzer = eines(w, {"Benutzer"}).toString();
    b.PersonalNr = eines(w, {"PersonalNr"}).toInt();
    b.MatBezeichnung = eines(w, {"MatBezeichnung"}).toString();
    b.MatWerkstoff = eines(w, {"MatWerkstoff"}).toString();
    b.MatFormat = eines(w, {"MatFormat"}).toString();
    b.Charge = eines(w, {"Charge"}).toString();
    b.ChargenNummer = eines(w, {"ChargenNr", "ChargenNummer"}).toInt();
    const QVariant meldung = eines(w, {"Meldungen", "Meldung"});
    b.Meldung = meldung.isValid() ? meldung.toBool() : true;
    const QVariant grad = eines(w, {"Bewertungsgrad", "Bewertung_Grad"});
    // A missing grade means 100; a grade given as 0 stays 0.
    b.Bewertung_Grad = grad.isValid() ? grad.toDouble() : 100;
    return b;
}

} // namespace

double T_dataLager::lagerbestandGesamt(mv::db::Transaction* t, const QString& TeileNr, const QString& TeileArt)
{
    // Adds up the stock stored in the rows marked as last booking record, not the quantities of
    // all movements. A part without such rows has stock 0 through the coalesce.
    return wert(t, QStringLiteral("select coalesce(sum(lb.BESTAND_LAGERORT), 0) from LAGERBEW lb where lb.TEILENR = :NR "
                                  "and lb.TEILEART = :ART and lb.LETZTER_BUCHUNGSSATZ = 'J'"),
                {{QStringLiteral("NR"), TeileNr}, {QStringLiteral("ART"), TeileArt}})
        .toDouble();
}

TErgebnis<> T_dataLager::_Negativer_Bestand_Am_Ort(const TLagerbewegung& b, double BestandDanach)
{
    // An incoming or zero quantity passes even if the stock stays below zero afterwards, so a
    // negative stock can be filled up in steps.
    if (b.Menge >= 0 || BestandDanach >= 0)
        return {};
    // Refusal comes before the question, so NegativBestaetigt cannot override the setting. With
    // Menge -3 and BestandDanach -1 the answer is a refusal where negative stock is forbidden, and
    // a question where it is allowed, the warning is on and nothing is confirmed yet.
    if (_dataGlobal && !_dataGlobal->LAGERBESTANDMINUSERLAUBT)
        return TErgebnis<>::Abgelehnt(negativText(b));
    if (!_dataGlobal || !_dataGlobal->LAGERBESTANDMINUSMELDUNG || b.NegativBestaetigt)
        return {};
    return TErgebnis<>::Rueckfrage(kNegativFrage);
}

bool T_dataLager::negativWarnungNoetig(const TLagerbewegung& b)
{
    // only where negative stock is allowed and the settings ask for a warning
    if (b.Menge >= 0 || !_dataGlobal || !_dataGlobal->LAGERBESTANDMINUSERLAUBT || !_dataGlobal->LAGERBESTANDMINUSMELDUNG
        || b.NegativBestaetigt)
        return false;
    double bestand = 0;
    try {
        // The stock is read in a short transaction of its own, before the part is locked. The
        // result is thus only good for a warning: another booking may change the stock before this
        // one is written.
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        bestand = lagerbestandGesamt(ta_Exec, b.TeileNr, b.TeileArt);
        ta.festschreiben();
    } catch (const std::exception&) {
        return false;  // the booking itself answers the database's trouble
    }
    // A total of 5 and a Menge of -8 give -3 and a warning; a Menge of -5 gives 0 and none. It is
    // the total over the locations that counts, not the stock at b.LagerortNr.
    return bestand - std::abs(b.Menge) < 0;
}

QString T_dataLager::negativText(const TLagerbewegung& b)
{
    // Shared by the location check and both booking routines, so that a refusal reads the same
    // everywhere.
    return QStringLiteral("Die Lagerbuchung für Teil ") + b.TeileNr
           + QStringLiteral(" würde einen negativen Lagerbestand zur Folge haben.\r\n"
                            "Laut Systemeinstellungen ist dies nicht erlaubt!\n\r"
                            "Die Buchung für dieses Teil wird nicht durchgeführt!\n\r");
}

// Writes one movement and returns its number, or returns 0 with the reason in pruefung when
// nothing was inserted. It neither starts nor commits the transaction, and database errors leave
// it as exceptions; both are the caller's business.
int T_dataLager::buchenInTransaktion(mv::db::Transaction* t, const TLagerbewegung& b, Pruefung& pruefung)
{
    pruefung = Pruefung::Gebucht;
    if (b.TeileArt == QLatin1String("A")) {
        // Only parts of kind A are looked up in ARTIKEL; other kinds go straight on to the lock.
        // The check stands before the lock so that a rejected article does not hold up other
        // bookings.
        const QVariant lagerteil = wert(t, QStringLiteral("select LAGERTEIL from ARTIKEL where ARTIKELNR = :NR"),
                                        {{QStringLiteral("NR"), b.TeileNr}});
        if (lagerteil.toString().trimmed() != QLatin1String("J")) {
            pruefung = Pruefung::KeinLagerteil;
            return 0;
        }
    }
    // from here to the commit no other booking of the part runs
    teilSperren(t, b.TeileArt, b.TeileNr);
    // Without settings negative stock counts as allowed.
    const bool negativErlaubt = !_dataGlobal || _dataGlobal->LAGERBESTANDMINUSERLAUBT;
    // The total has to be read after teilSperren. With a stock of 5 and two withdrawals of 4 at
    // once, both would otherwise see 5 - 4 = 1 and pass, leaving -3.
    if (b.Menge < 0 && !negativErlaubt && lagerbestandGesamt(t, b.TeileNr, b.TeileArt) - std::abs(b.Menge) < 0) {
        pruefung = Pruefung::Negativ;
        return 0;
    }
    // a movement without a location goes to the part's master location:
    // stock is never kept at an unknown place while the part has one
    int ort = b.LagerortNr;
    if (ort <= 0)
        ort = wert(t, QStringLiteral("select NUMMER from LAG_LAGERORTNR(:KZ, :NR)"),
                   {{QStringLiteral("KZ"), b.TeileArt}, {QStringLiteral("NR"), b.TeileNr}})
                  .toInt();
    // The number is drawn before the insert because the same value is needed as the key of the row
    // and as the result for the caller.
    auto nr = prozedur(t, QStringLiteral("LAGERBEW_NEXTNUMMER"));
    nr->execProc();
    const int nummer = nr->paramByName(QStringLiteral("NEXT_ID")).asInteger();
    // Two values are adjusted on the way in: an invalid date becomes the current time, and a
    // negative ChargenNummer such as -1 is stored as 0. The location is the resolved ort, not
    // b.LagerortNr.
    ausfuehren(t,
               QStringLiteral(
                   "insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, BEMERKUNG, WERT, LAGERORTNR, "
                   "BUCHUNGSGRUND, BELEGNR, BELEGPOS, BELEGART, BENUTZER, PERSONALNR, MATBEZEICHNUNG, MATWERKSTOFF, "
                   "MATFORMAT, CHARGE, CHARGENNUMMER, BEWERTUNG_GRAD) values (:NUMMER, :TEILEART, :TEILENR, :DATUM, "
                   ":MENGE, :BEMERKUNG, :WERT, :LAGERORTNR, :BUCHUNGSGRUND, :BELEGNR, :BELEGPOS, :BELEGART, :BENUTZER, "
                   ":PERSONALNR, :MATBEZEICHNUNG, :MATWERKSTOFF, :MATFORMAT, :CHARGE, :CHARGENNUMMER, :BEWERTUNG_GRAD)"),
               {{QStringLiteral("NUMMER"), nummer},
                {QStringLiteral("TEILEART"), b.TeileArt},
                {QStringLiteral("TEILENR"), b.TeileNr},
                {QStringLiteral("DATUM"), b.Datum.isValid() ? b.Datum : QDateTime::currentDateTime()},
                {QStringLiteral("MENGE"), b.Menge},
                {QStringLiteral("BEMERKUNG"), b.Bemerkung},
                {QStringLiteral("WERT"), b.Wert},
                {QStringLiteral("LAGERORTNR"), ort},
                {QStringLiteral("BUCHUNGSGRUND"), b.Buchungsgrund},
                {QStringLiteral("BELEGNR"), b.BelegNr},
                {QStringLiteral("BELEGPOS"), b.BelegPos},
                {QStringLiteral("BELEGART"), b.BelegArt},
                {QStringLiteral("BENUTZER"), b.Benutzer},
                {QStringLiteral("PERSONALNR"), b.PersonalNr},
                {QStringLiteral("MATBEZEICHNUNG"), b.MatBezeichnung},
                {QStringLiteral("MATWERKSTOFF"), b.MatWerkstoff},
                {QStringLiteral("MATFORMAT"), b.MatFormat},
                {QStringLiteral("CHARGE"), b.Charge},
                {QStringLiteral("CHARGENNUMMER"), b.ChargenNummer > 0 ? b.ChargenNummer : 0},
                {QStringLiteral("BEWERTUNG_GRAD"), b.Bewertung_Grad}});
    return nummer;
}

TErgebnis<int> T_dataLager::_Lagerbuchung(mv::db::Transaction* Transaktion, const TLagerbewegung& b,
                                          const std::function<void(int)>& MitBuchung)
{
    // a quantity that is no number would pass every stock check and poison
    // the part's stock for good
    const QString zahlFehler = _Zahlen_Pruefen({{QStringLiteral("Die Buchungsmenge"), b.Menge},
                                                {QStringLiteral("Der Buchungswert"), b.Wert},
                                                {QStringLiteral("Der Bewertungsgrad"), b.Bewertung_Grad}});
    if (!zahlFehler.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Lagerbuchung für Teil ") + b.TeileNr
                                      + QStringLiteral(" wird nicht durchgeführt:\r\n") + zahlFehler);
    // Asked before any lock or insert, so there is nothing to undo while the user decides. Calling
    // again with NegativBestaetigt set skips this question, but not the check under the lock.
    if (negativWarnungNoetig(b))
        return TErgebnis<>::Rueckfrage(kNegativFrage);
    Pruefung pruefung = Pruefung::Gebucht;
    int nummer = 0;
    try {
        if (Transaktion) {
            // the caller's unit of work: committed retaining with the movement
            gebunden(Transaktion);
            _dataGlobal->_Transaktion(Transaktion, 0);
            nummer = buchenInTransaktion(Transaktion, b, pruefung);
            // MitBuchung runs after the insert and before the commit, so what it writes in the
            // same transaction is committed together with the movement. If it throws a
            // std::exception, the commit is not reached and the caller gets the error result.
            if (nummer > 0) {
                if (MitBuchung)
                    MitBuchung(nummer);
                // The change notice is handed over before the commit and tied to the transaction,
                // so it has to stay ahead of the next call.
                TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(
                    Transaktion, aenderung::notiz(aenderung::Lagerbuchung{nummer, b.TeileArt, b.TeileNr}, TAenderung::Neu));
                _dataGlobal->_Transaktion(Transaktion, 2);
            }
        } else {
            // Without a caller's transaction the movement gets one of its own. The commit is
            // reached only with a number above 0; after a rejection the guard goes out of scope
            // uncommitted.
            TransaktionsWaechter ta(gebunden(IBTransaction_lokal), TransaktionsBeginn::Neu);
            nummer = buchenInTransaktion(IBTransaction_lokal, b, pruefung);
            if (nummer > 0) {
                if (MitBuchung)
                    MitBuchung(nummer);
                ta.melden(aenderung::Lagerbuchung{nummer, b.TeileArt, b.TeileNr}, TAenderung::Neu);
                ta.festschreiben();
            }
        }
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n") + fehlerText(e);
        return TErgebnis<>::Fehler(text, text);
    }
    // Only the negative case becomes a refusal. A part that is no stock part comes back as a
    // result with number 0, so callers must not take every result without an error for a written
    // movement.
    if (pruefung == Pruefung::Negativ)
        return TErgebnis<>::Abgelehnt(negativText(b));
    return nummer;
}

// The variant for callers that put several steps into one transaction: same checks and insert as
// _Lagerbuchung, but no commit and no MitBuchung. The part's lock row stays held until the caller
// ends the transaction, so other bookings of that part wait meanwhile and give up after about 20
// seconds. The caller should end it soon.
TErgebnis<int> T_dataLager::_Lagerbuchung_In_Transaktion(mv::db::Transaction* Transaktion, const TLagerbewegung& b)
{
    // Here a missing transaction is an error; there is no fallback to a local one, since the
    // caller relies on committing the movement together with its own work.
    if (!Transaktion)
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Durchführen der Lagerbuchung."),
                                   QStringLiteral("keine Transaktion"));
    const QString zahlFehler = _Zahlen_Pruefen({{QStringLiteral("Die Buchungsmenge"), b.Menge},
                                                {QStringLiteral("Der Buchungswert"), b.Wert},
                                                {QStringLiteral("Der Bewertungsgrad"), b.Bewertung_Grad}});
    if (!zahlFehler.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die Lagerbuchung für Teil ") + b.TeileNr
                                      + QStringLiteral(" wird nicht durchgeführt:\r\n") + zahlFehler);
    if (negativWarnungNoetig(b))
        return TErgebnis<>::Rueckfrage(kNegativFrage);
    Pruefung pruefung = Pruefung::Gebucht;
    int nummer = 0;
    try {
        gebunden(Transaktion);
        // A transaction already running is joined; an idle one is started and left open for the
        // caller to commit or roll back.
        if (!Transaktion->active())
            Transaktion->start();
        nummer = buchenInTransaktion(Transaktion, b, pruefung);
        // Registered only for a written movement, and for after the caller's commit, as the row is
        // not yet final here.
        if (nummer > 0)
            TAenderungsdienst::Instanz().Melden_Nach_Festschreiben(
                Transaktion, aenderung::notiz(aenderung::Lagerbuchung{nummer, b.TeileArt, b.TeileNr}, TAenderung::Neu));
    } catch (const std::exception& e) {
        // The exception ends here without a rollback, so the caller must look at the result before
        // committing its other work.
        const QString text = QStringLiteral("Problem beim Durchführen der Lagerbuchung.\r\n") + fehlerText(e);
        return TErgebnis<>::Fehler(text, text);
    }
    if (pruefung == Pruefung::Negativ)
        return TErgebnis<>::Abgelehnt(negativText(b));
    return nummer;
}

TErgebnis<int> T_dataLager::_Lag_LagBeweg_Neu(mv::db::Transaction* Transaktion, const TLagerbewegung& b,
                                              const std::function<void(int)>& MitBuchung)
{
    return _Lagerbuchung(Transaktion, b, MitBuchung);
}

TErgebnis<int> T_dataLager::_Lag_LagBeweg_Neu_Lokal(const TLagerbewegung& b)
{
    // The null transaction selects the branch of _Lagerbuchung that books and commits in
    // IBTransaction_lokal.
    return _Lag_LagBeweg_Neu(nullptr, b);
}

TErgebnis<int> T_dataLager::_Lag_LagBeweg_Neu_Lokal(const QVariantMap& Werte)
{
    return _Lag_LagBeweg_Neu(nullptr, bewegungAusWerten(Werte));
}

TErgebnis<int> T_dataLager::_Lag_LagBeweg_Neu(QObject* Transaktion, const QVariantMap& Werte)
{
    // The cast gives null for a null pointer and for an object of another class. In both cases the
    // movement is booked and committed on its own, not within the caller's work.
    return _Lag_LagBeweg_Neu(qobject_cast<mv::db::Transaction*>(Transaktion), bewegungAusWerten(Werte));
}
