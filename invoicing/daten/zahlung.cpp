// Payments: the paid state of the head, the proposal of the payment entry
// and booking a payment.
#include <QThread>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/rechenregeln.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// ZAHLUNG and ERLEDIGT of the head from its payments, in the caller's
// transaction (database errors are raised, so a failure writes nothing);
// the invoice's change is told once the guard commits
void zahlstandSchreiben(TransaktionsWaechter& ta, mv::db::Transaction* t, int RechNr)
{
    ta.melden(aenderung::Rechnung{RechNr});
    // The procedure reads the payments through the caller's transaction, so a payment that was
    // inserted, changed or deleted there before this call is already reflected in the sums.
    // Callers must therefore change ZAHLUNG first and call this function afterwards.
    auto p = prozedur(t, QStringLiteral("ZAHLUNG_GET_SUMMEN"), {{QStringLiteral("IRECHNUNGNR"), RechNr}});
    p->execProc();
    const double zahlung = _Runden(2, p->paramByName(QStringLiteral("RSUMMEZAHLUNG")).asDouble());
    const double skonto = _Runden(2, p->paramByName(QStringLiteral("RSUMMESKONTO")).asDouble());
    // Discount counts as paid, so :Z is payments plus discount. An invoice is settled when total
    // minus :Z is 0 or less: 100 with 97 paid and 3 discount leaves 0 and gives 'J', and an
    // overpayment gives 'J' too. A credit note has negative amounts, so the test is reversed: -50
    // with -20 paid leaves -30 and stays 'N', with -50 paid it becomes 'J'. Rounding the
    // difference to 2 places keeps tiny floating-point remainders from holding an invoice open,
    // and a null GESAMT counts as 0.
    ausfuehren(t,
               QStringLiteral("update RECHKOPF set ZAHLUNG = :Z, ERLEDIGT = iif(RECHGUTKZ = 'G', "
                              "iif(round(coalesce(GESAMT, 0) - :Z, 2) >= 0, 'J', 'N'), "
                              "iif(round(coalesce(GESAMT, 0) - :Z, 2) <= 0, 'J', 'N')) where RECHNR = :NR"),
               {{QStringLiteral("Z"), zahlung + skonto}, {QStringLiteral("NR"), RechNr}});
}

// Tells lock conflicts from other database errors by the message text, because the step only hands
// over a std::exception. A false hit costs nothing but the repeats, since the last failure still
// reaches the caller's error handler.
bool sperrFehler(const std::exception& e)
{
    // Lower case makes the search independent of how the message is capitalised.
    const QString t = fehlerText(e).toLower();
    return t.contains(QStringLiteral("lock")) || t.contains(QStringLiteral("deadlock"))
           || t.contains(QStringLiteral("update conflict"));
}

// Runs a step that brings its own transaction and starts it again, 20 ms
// later, while it fails on a lock conflict with a payment written at the
// same time, at most `Wiederholungen` times; any other error, or the lock
// conflict once the repeats are used up, goes to `Fehler`, whose result is
// the result.
template <class Schritt, class Fehler>
auto zahlungsschritt(int Wiederholungen, Schritt&& schritt, Fehler&& fehler) -> decltype(schritt())
{
    // The loop has no end condition of its own; it is left by a return. The first run is not a
    // repeat: with 50 repeats there are up to 51 attempts and at least 50 * 20 ms = 1 s of pauses
    // before the error is reported.
    for (int versuch = 0;; ++versuch) {
        try {
            return schritt();
        } catch (const std::exception& e) {
            // By now unwinding has destroyed the guard declared inside the step, so the next
            // attempt starts with a transaction of its own. This is why a step must create its
            // guard inside the lambda and must not keep results of a failed attempt outside it.
            if (versuch < Wiederholungen && sperrFehler(e)) {
                // Blocks the calling thread, so the repeat counts also set how long a caller may
                // have to wait.
                QThread::msleep(20);
                continue;
            }
            return fehler(e);
        }
    }
}

} // namespace

// Recomputes the paid state on its own, without touching a payment. Booking, changing and deleting
// don't go through here: they call zahlstandSchreiben inside their own transaction, so that
// payment and head are committed together.
TErgebnis<> T_dataRechnung::_Rechne_Zahlungen(int RechNr)
{
    if (RechNr <= 0)
        return TErgebnis<>::Abgebrochen();
    return zahlungsschritt(
        50,
        [&] {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            zahlstandSchreiben(ta, ta_Exec, RechNr);
            ta.festschreiben();
            return TErgebnis<>();
        },
        [&](const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Berechnen der Zahlungssumme für Rechnungsnummer ")
                                           + QString::number(RechNr) + QStringLiteral(".") + fehlerText(e),
                                       e);
        });
}

// Fills v in stages: sums already paid, head of the invoice, open amount, then discount and
// interest from the payment term. If a later stage fails, v keeps what was filled so far, so a
// caller must look at the result before using v.
TErgebnis<> T_dataRechnung::_Zahlung_Vorschlag(int RechNr, const QDate& Buchungsdatum, TZahlungsVorschlag& v)
{
    // Resetting first ensures that no exit leaves values of an earlier invoice in v.
    v = TZahlungsVorschlag();
    double zahlung = 0, skonto = 0;
    // without the sums paid no amount is proposed (it would be the whole invoice)
    if (const TErgebnis<bool> erledigt = _Rechnung_Ist_Erledigt(RechNr, zahlung, skonto); !erledigt)
        return erledigt;
    int ziel = 0;
    double gesamt = 0;
    QDate druck;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select GESAMT, RECHGUTKZ, ZAHLZIELNR, DRUCKDATUM from RECHKOPF where RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        if (q->eof()) {
            // Nothing was written; the commit just ends the read transaction in the regular way
            // before leaving. A missing invoice is reported as aborted and not as an error.
            ta.festschreiben();
            return TErgebnis<>::Abgebrochen();
        }
        gesamt = q->fieldByName(QStringLiteral("GESAMT")).asDouble();
        v.Gutschrift = q->fieldByName(QStringLiteral("RECHGUTKZ")).asString() == QLatin1String("G");
        ziel = q->fieldByName(QStringLiteral("ZAHLZIELNR")).asInteger();
        druck = q->fieldByName(QStringLiteral("DRUCKDATUM")).asDate();
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Rechnung."), e);
    }
    // A total of 100 with 30 paid leaves 70 open; a credit note of -100 with -40 paid leaves -60.
    // An overpaid invoice gives a negative amount here.
    v.Offen = gesamt - (zahlung + skonto);
    v.Betrag = v.Offen;
    // A credit note gets neither discount nor interest. Its negative open amount is proposed as it
    // is, which has the sign that _Zahlung_Verbuchen demands for a credit note.
    if (v.Gutschrift)
        return {};
    if (ziel > 0 && _dataGlobal) {
        // These four are only passed to the call and not used afterwards: the expected amounts
        // below are worked out from the open amount, not from the invoice total, so earlier
        // payments reduce the discount.
        double b1 = 0, r1 = 0, b2 = 0, r2 = 0;
        // without the term's dates no discount is proposed as if there were none
        if (const TErgebnis<> termin = _dataGlobal->_ZahlZiel_Get_data(ziel, druck, gesamt, v.ZielSk1, v.SkontoProzent1, b1,
                                                                       r1, v.ZielSk2, v.SkontoProzent2, b2, r2, v.ZielNetto);
            !termin)
            return termin;
        if (v.ZielSk1.isValid()) {
            // The difference is read as days past the discount date: 0 or less means that the
            // booking date still meets it.
            v.DiffTageSk1 = _Tage_Differenz(v.ZielSk1, Buchungsdatum);
            // With 200 open and 3 percent: 200 - 200 / 100 * 3 = 194. The expected amount is
            // filled even when the date has passed; only the proposal in Betrag depends on the
            // deadline.
            v.ErwartetSk1 = v.Offen - v.Offen / 100.0 * v.SkontoProzent1;
        }
        if (v.ZielSk2.isValid()) {
            v.DiffTageSk2 = _Tage_Differenz(v.ZielSk2, Buchungsdatum);
            v.ErwartetSk2 = v.Offen - v.Offen / 100.0 * v.SkontoProzent2;
        }
        // A discount is proposed only with a valid date that is still met and a percentage above
        // 0. Otherwise Betrag keeps the full open amount set above.
        if (v.ZielSk1.isValid() && v.DiffTageSk1 <= 0 && v.SkontoProzent1 > 0) {
            v.Skontostufe = 1;
            v.Betrag = v.ErwartetSk1;
        }
        if (v.ZielSk2.isValid() && v.DiffTageSk2 <= 0 && v.SkontoProzent2 > 0) {
            v.Skontostufe = 2;
            v.Betrag = v.ErwartetSk2;
        }
        v.Verzugstage = _Tage_Differenz(v.ZielNetto, Buchungsdatum);
    }
    // Stands outside the term block, so an invoice without a term also passes here, with
    // Verzugstage as the reset left it. Without _dataGlobal the rate is 0.
    v.Verzugszinsen = _Verzugszinsen(v.Verzugstage, v.Offen, _dataGlobal ? _dataGlobal->VERZUGSZINSEN : 0);
    return {};
}

// Works in three separate transactions: read and check the head, fetch a payment number, then
// write payment and paid state together. Only the last is repeated on lock conflicts. On success
// the result carries the number of the new payment.
TErgebnis<int> T_dataRechnung::_Zahlung_Verbuchen(const TZahlungBuchung& b)
{
    if (b.Zahlbetrag == 0)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Zahlung kann nicht verbucht werden:\r\nZahlungsbetrag ist 0."));
    // They stay empty when the head has no row; the check on art after the read then rejects the
    // booking.
    QString art, storno, kunde;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View,
                         QStringLiteral("select RECHGUTKZ, STORNO, KUNDENNR from RECHKOPF where RECHNR = :NR"),
                         {{QStringLiteral("NR"), b.RechNr}});
        q->open();
        if (!q->eof()) {
            art = q->fieldByName(QStringLiteral("RECHGUTKZ")).asString();
            storno = q->fieldByName(QStringLiteral("STORNO")).asString();
            kunde = q->fieldByName(QStringLiteral("KUNDENNR")).asString();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Rechnung."), e);
    }
    if (b.RechNr <= 0 || art.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Zahlung kann nicht verbucht werden:\r\nRechnung fehlt."));
    if (art == QLatin1String("P"))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung: Proforma-Rechnungen dürfen keine\r\nZahlungseingänge "
                                                     "zugeordnet werden.\r\nDer Vorgang wird abgebrochen."));
    if (storno == QLatin1String("J"))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Achtung: Stornierten Rechnungen dürfen keine\r\nZahlungseingänge "
                                                     "zugeordnet werden.\r\nDer Vorgang wird abgebrochen."));
    const bool gutschrift = art == QLatin1String("G");
    // The sign must match the kind of document: 50 on a credit note is refused, and so is -50 on
    // an invoice. Zero can't arrive here, it was rejected at the start.
    if (gutschrift ? b.Zahlbetrag > 0 : b.Zahlbetrag < 0)
        return TErgebnis<>::Abgelehnt(
            gutschrift ? QStringLiteral("Zahlung kann nicht verbucht werden:\r\nFür eine Korrekturrechnung sind nur "
                                        "negative Zahlungsbeträge möglich.")
                       : QStringLiteral("Zahlung kann nicht verbucht werden:\r\nNegative Buchungen für eine Rechnung "
                                        "im Sinne einer Korrekturrechnung auf diese Rechnung sind nicht möglich."));
    // Fetched and committed before the repeated step, so every attempt inserts the same number
    // instead of drawing a new one. A lock conflict here is reported at once, without a repeat.
    int nummer = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        auto n = prozedur(ta_Exec, QStringLiteral("ZAHLUNG_NEXTNUMMER"));
        n->execProc();
        nummer = n->paramByName(QStringLiteral("NEXT_ID")).asInteger();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer (Zahlung).\r\n")
                                       + fehlerText(e),
                                   e);
    }
    return zahlungsschritt(
        100,
        [&] {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // the head row first: a payment booked at the same time waits for
            // this one and then counts it
            ausfuehren(ta_Exec, QStringLiteral("update RECHKOPF set RECHNR = RECHNR where RECHNR = :NR"),
                       {{QStringLiteral("NR"), b.RechNr}});
            // Values are normalised while binding. An invalid date becomes today, stored with time
            // 0:00. Days below the limit become 0, so -3 days of delay is stored as 0. For a
            // credit note, discount and both day counts are 0 and the interest is null, whatever
            // the caller passed.
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into ZAHLUNG (NUMMER, RECHNR, DATUM, ZAHLBETRAG, SKONTOBETRAG, DRUCKDATUM, "
                                      "VERZUGSTAGE, VERZUGSZINSEN, SKONTODRUCKDATUM, SKONTOVERZUGSTAGE, KUNDENNR) values "
                                      "(:NUMMER, :RECHNR, :DATUM, :ZAHLBETRAG, :SKONTOBETRAG, null, :VERZUGSTAGE, "
                                      ":VERZUGSZINSEN, null, :SKONTOVERZUGSTAGE, :KUNDENNR)"),
                       {{QStringLiteral("NUMMER"), nummer},
                        {QStringLiteral("RECHNR"), b.RechNr},
                        {QStringLiteral("DATUM"), QDateTime(b.Datum.isValid() ? b.Datum : QDate::currentDate(), QTime(0, 0))},
                        {QStringLiteral("ZAHLBETRAG"), b.Zahlbetrag},
                        {QStringLiteral("SKONTOBETRAG"), gutschrift ? 0.0 : b.Skontobetrag},
                        {QStringLiteral("VERZUGSTAGE"), gutschrift || b.Verzugstage < 1 ? 0.0 : b.Verzugstage},
                        {QStringLiteral("VERZUGSZINSEN"), gutschrift ? QVariant() : b.Verzugszinsen},
                        {QStringLiteral("SKONTOVERZUGSTAGE"), gutschrift || b.Skontoverzugstage < 0 ? 0.0 : b.Skontoverzugstage},
                        {QStringLiteral("KUNDENNR"), kunde}});
            // Must follow the insert and share its transaction, otherwise the sums would lack the
            // new payment.
            zahlstandSchreiben(ta, ta_Exec, b.RechNr);
            ta.festschreiben();
            return TErgebnis<int>(nummer);
        },
        [](const std::exception& e) -> TErgebnis<int> {
            return TErgebnis<>::Fehler(QStringLiteral("Problem beim Verbuchen der Zahlung."), e);
        });
}

TErgebnis<> T_dataRechnung::_Zahlung_Loeschen(int Nummer)
{
    if (Nummer <= 0)
        return TErgebnis<>::Abgebrochen();
    return zahlungsschritt(
        50,
        [&] {
            // the payment goes with the head's paid state in one step
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // The invoice number has to be read before the delete, because afterwards the row that
            // links payment and invoice is gone.
            const QVariant rech = wert(ta_Exec, QStringLiteral("select RECHNR from ZAHLUNG where NUMMER = :N"),
                                       {{QStringLiteral("N"), Nummer}});
            // No payment to delete counts as aborted, not as an error, and the head stays
            // untouched.
            if (!rech.isValid()) {
                ta.festschreiben();
                return TErgebnis<>::Abgebrochen();
            }
            ausfuehren(ta_Exec, QStringLiteral("delete from ZAHLUNG where NUMMER = :N"), {{QStringLiteral("N"), Nummer}});
            zahlstandSchreiben(ta, ta_Exec, rech.toInt());
            ta.festschreiben();
            return TErgebnis<>();
        },
        [](const std::exception& e) { return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Zahlung."), e); });
}

// Changes only date, amount and discount; the days of delay, interest and customer stored at
// booking stay as they are. Date and zero amount are checked without the database, the rules that
// depend on the invoice inside the step.
TErgebnis<> T_dataRechnung::_Zahlung_Aendern(int Nummer, const QDate& Datum, double Zahlbetrag, double Skontobetrag)
{
    const auto abweisen = [](const QString& grund) {
        return TErgebnis<>::Abgelehnt(QStringLiteral("Zahlung kann nicht geändert werden:\r\n") + grund);
    };
    if (!Datum.isValid())
        return abweisen(QStringLiteral("Das Datum fehlt."));
    if (Zahlbetrag == 0)
        return abweisen(QStringLiteral("Zahlungsbetrag ist 0."));
    return zahlungsschritt(
        50,
        [&] {
            TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
            // Read in the writing transaction and again on each attempt, so a repeat judges the
            // current state. The left join still returns the payment when its head is missing,
            // which keeps that case apart from a payment that no longer exists.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select z.RECHNR, r.RECHGUTKZ, r.STORNO from ZAHLUNG z "
                                            "left join RECHKOPF r on r.RECHNR = z.RECHNR where z.NUMMER = :N"),
                             {{QStringLiteral("N"), Nummer}});
            q->open();
            const bool da = !q->eof();
            const int rechNr = da ? q->fieldByName(QStringLiteral("RECHNR")).asInteger() : 0;
            const QString art = da ? q->fieldByName(QStringLiteral("RECHGUTKZ")).asString() : QString();
            const QString storno = da ? q->fieldByName(QStringLiteral("STORNO")).asString() : QString();
            q->close();
            QString grund;
            // The missing row is tested first, since the other values are mere defaults then. For
            // a credit note -50 without discount passes, while -50 with a discount of 2 is
            // refused; for an invoice 97 with 3 passes and any negative part is refused.
            if (!da)
                grund = QStringLiteral("Die Zahlung ist nicht mehr vorhanden.");
            else if (storno == QLatin1String("J"))
                grund = QStringLiteral("Die Rechnung ist storniert.");
            else if (art == QLatin1String("G") && (Zahlbetrag > 0 || Skontobetrag != 0))
                grund = QStringLiteral("Für eine Korrekturrechnung sind nur negative Zahlungsbeträge ohne Skonto möglich.");
            else if (art != QLatin1String("G") && (Zahlbetrag < 0 || Skontobetrag < 0))
                grund = QStringLiteral("Negative Beträge sind für eine Rechnung nicht möglich.");
            if (!grund.isEmpty()) {
                // A refusal is an ordinary return and not an exception, so it is never repeated.
                // Nothing has been written up to here.
                ta.festschreiben();
                return abweisen(grund);
            }
            // the head row first, as a booking does, so that concurrent
            // payments of the invoice count each other
            ausfuehren(ta_Exec, QStringLiteral("update RECHKOPF set RECHNR = RECHNR where RECHNR = :NR"),
                       {{QStringLiteral("NR"), rechNr}});
            ausfuehren(ta_Exec,
                       QStringLiteral("update ZAHLUNG set DATUM = :DATUM, ZAHLBETRAG = :ZAHLBETRAG, "
                                      "SKONTOBETRAG = :SKONTOBETRAG where NUMMER = :N"),
                       {{QStringLiteral("DATUM"), QDateTime(Datum, QTime(0, 0))},
                        {QStringLiteral("ZAHLBETRAG"), Zahlbetrag},
                        {QStringLiteral("SKONTOBETRAG"), Skontobetrag},
                        {QStringLiteral("N"), Nummer}});
            // Runs after the update so that the head is computed from the new amounts. Raising a
            // payment can settle the invoice, lowering it can open it again.
            zahlstandSchreiben(ta, ta_Exec, rechNr);
            ta.festschreiben();
            return TErgebnis<>();
        },
        [](const std::exception& e) { return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ändern der Zahlung."), e); });
}
