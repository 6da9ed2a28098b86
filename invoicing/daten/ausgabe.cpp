// The invoice's due dates and its printed state.
#include <QDate>

#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Works out an invoice's due dates from its payment term, records the day of its first output and
// lists the reports that go with a kind. _Ausgabe_Vermerken commits the print date before it calls
// _Zieldaten_Setzen, because that method reads the date back from the head. A missing invoice,
// term or due date ends there as Abgebrochen, which the callers let pass; only a Fehler stops
// them.
TErgebnis<> T_dataRechnung::_Zieldaten_Setzen(int RechNr)
{
    int ziel = 0;
    QDate datum;
    double brutto = 0;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        auto q = abfrage(ta_View, QStringLiteral("select ZAHLZIELNR, DRUCKDATUM, GESAMT from RECHKOPF where RECHNR = :NR"),
                         {{QStringLiteral("NR"), RechNr}});
        q->open();
        if (!q->eof()) {
            ziel = q->fieldByName(QStringLiteral("ZAHLZIELNR")).asInteger();
            datum = q->fieldByName(QStringLiteral("DRUCKDATUM")).asDate();
            brutto = q->fieldByName(QStringLiteral("GESAMT")).asDouble();
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Rechnung."), e);
    }
    // An unknown invoice also arrives here with term 0. There is nothing to compute from, and
    // Abgebrochen tells that apart from a failed read.
    if (ziel <= 0 || !_dataGlobal)
        return TErgebnis<>::Abgebrochen();
    // an invoice not printed yet is due from today
    if (!datum.isValid())
        datum = QDate::currentDate();
    // The lookup fills these for up to two discount stages and the net due date. Only the three
    // dates are used below.
    QDate sk1, sk2, netto;
    double p1 = 0, b1 = 0, r1 = 0, p2 = 0, b2 = 0, r2 = 0;
    // a term that cannot be read is the answer, not a silent stop
    if (const TErgebnis<> termin =
            _dataGlobal->_ZahlZiel_Get_data(ziel, datum, brutto, sk1, p1, b1, r1, sk2, p2, b2, r2, netto);
        !termin)
        return termin;
    // a term the database does not know gives no dates: nothing is written
    if (!netto.isValid())
        return TErgebnis<>::Abgebrochen();
    // The later stage wins: with stages at 10 and 20 days SKONTOZIEL gets the 20-day date, with a
    // single stage that stage's date.
    const QDate skonto = sk2.isValid() ? sk2 : sk1;
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        // without a cash-discount stage the discount date stays as it is
        ausfuehren(ta_Exec, QStringLiteral("update RECHKOPF set ZIELDATUM = :Z, SKONTOZIEL = coalesce(:S, SKONTOZIEL) "
                                           "where RECHNR = :NR"),
                   {{QStringLiteral("Z"), QDateTime(netto, QTime(0, 0))},
                    {QStringLiteral("S"), skonto.isValid() ? QVariant(QDateTime(skonto, QTime(0, 0))) : QVariant()},
                    {QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen der Zahlungsziele."), e);
    }
}

// Records that the invoice was put out on Datum and then renews its due dates and price marks. It
// may be called again for a repeated output. The date is committed first, so an error from a later
// step comes back with the date already stored.
TErgebnis<> T_dataRechnung::_Ausgabe_Vermerken(int RechNr, const QDate& Datum)
{
    try {
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        const QString art = wert(ta_Exec, QStringLiteral("select RECHGUTKZ from RECHKOPF where RECHNR = :NR"),
                                 {{QStringLiteral("NR"), RechNr}})
                                .toString();
        // Templates are refused before anything is written, so they do not get a print date.
        if (art == QLatin1String("V")) {
            ta.festschreiben();
            return TErgebnis<>::Abgelehnt(
                QStringLiteral("Vorlagenrechnungen können nicht gedruckt und nicht per E-Mail versandt werden."));
        }
        // The condition on null keeps the date of the first output. A reprint changes nothing
        // here, and the due dates stay tied to the first date.
        ausfuehren(ta_Exec,
                   QStringLiteral("update RECHKOPF set DRUCKDATUM = :D where RECHNR = :NR and DRUCKDATUM is null"),
                   {{QStringLiteral("D"), QDateTime(Datum, QTime(0, 0))}, {QStringLiteral("NR"), RechNr}});
        ta.melden(aenderung::Rechnung{RechNr});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Setzen des Rechnungsdatums."), e);
    }
    // The result's kind is compared, not its truth value: an invoice without a payment term ends
    // as Abgebrochen and must still reach the last step.
    if (const TErgebnis<> ziele = _Zieldaten_Setzen(RechNr); ziele.art() == TErgebnisBasis::Fehler)
        return ziele;
    return _Preise_Berechnet_Setzen(RechNr);
}

// Maps RECHGUTKZ to the names of the reports offered for it. Kinds without an entry, the template
// kind V among them, get an empty list, so a caller has to expect that.
QStringList T_dataRechnung::_Berichte_Der_Art(const QString& Art)
{
    if (Art == QLatin1String("R"))
        return {QStringLiteral("RECHNUNG;1"),
                QStringLiteral("RECHNUNGKOPIE;1"),
                QStringLiteral("RECHNUNG_ENGLISCH;1"),
                QStringLiteral("RECHNUNGKOPIE_ENGLISCH;1"),
                QStringLiteral("SAMMELRECHNUNG"),
                QStringLiteral("SAMMELRECHNUNGKOPIE"),
                QStringLiteral("SAMMELRECHNUNGPelvan"),
                QStringLiteral("SAMMELRECHNUNGKOPIEPelvan")};
    if (Art == QLatin1String("G"))
        return {QStringLiteral("GUTSCHRIFT;4"), QStringLiteral("GUTSCHRIFTKOPIE;4"), QStringLiteral("GUTSCHRIFT_ENGLISCH;4"),
                QStringLiteral("GUTSCHRIFTKOPIE_ENGLISCH;4")};
    if (Art == QLatin1String("P"))
        return {QStringLiteral("RechnungProforma;6"), QStringLiteral("RechnungProforma_englisch;6")};
    return {};
}
