// Cancelling an invoice and lifting the cancellation.
#include <QDateTime>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Runs its steps in a fixed order and returns at the first failure. Payments go first: if they
// cannot be deleted, prices, totals and mark are still untouched. The price step commits on its
// own, so a later failure leaves the prices at 0 although the method reports an error.
TErgebnis<> T_dataRechnung::_Rechnung_Stornieren(int RechNr, const QString& Grund, bool Zuruecksetzen)
{
    if (const TErgebnis<> zahlungen = _Rechnung_Storno_Zahlungen_Loeschen(RechNr); !zahlungen)
        return TErgebnis<>::Fehler(QStringLiteral("Das Löschen der Zahlungen zur Rechnung ist fehlgeschlagen.\r\n"
                                                  "Bitte wiederholen Sie gegebenenfalls den Storno-Vorgang."),
                                   zahlungen.Meldung() + QStringLiteral("\r\n") + zahlungen.Detail());
    try {
        // every position at price 0; quantities and links stay, so the charged
        // state is not touched by this step
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update RECHPOS set EPREIS = 0 where RECHNR = :NR"),
                   {{QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        // prices not at 0: the invoice is not marked cancelled
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Berechnen der Rechnungsposition.\r\n") + fehlerText(e), e);
    }
    // Has to follow the commit above, so that the totals are formed after the prices went to 0.
    if (const TErgebnis<> summen = _Rechne_Summen(RechNr); !summen)
        return summen;
    // The mark is set only once prices and totals went through; user, time and reason go with it.
    if (const TErgebnis<> vermerk =
            _Rechnung_Storno_Set_Storno(RechNr, QStringLiteral("J"), Anmeldename, QDateTime::currentDateTime(), Grund);
        !vermerk)
        return vermerk;
    // the invoice's payments are gone: its paid sum and flag follow
    if (const TErgebnis<> bezahlt = _Rechne_Zahlungen(RechNr); !bezahlt)
        return bezahlt;
    // Without Zuruecksetzen the charged marks of the linked delivery note positions stay, and they
    // cannot be charged anew through this call.
    if (!Zuruecksetzen)
        return {};
    // The invoice is already cancelled at this point. A failure here concerns the delivery notes
    // alone, which is why the message asks to check them.
    if (const TErgebnis<> kennzeichen = _Rechnung_Storno_Set_LiefPos_NichtBerechnet(RechNr); !kennzeichen)
        return TErgebnis<>::Fehler(QStringLiteral("Das Zurücksetzen der Berechnet-Kennzeichen in\r\nverbundenen "
                                                  "Lieferscheinpositionen ist fehlgeschlagen.\r\nBitte prüfen Sie die "
                                                  "Lieferscheinpositionen."),
                                   kennzeichen.Meldung() + QStringLiteral("\r\n") + kennzeichen.Detail());
    return {};
}

// Sets the mark back to 'N' and notes who did it and when. Nothing here brings back the deleted
// payments or the prices set to 0; those have to be entered again.
TErgebnis<> T_dataRechnung::_Storno_Aufheben(int RechNr)
{
    QString vorspann;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        // The old header text is read first because the note is put in front of it; when reading
        // fails, the method ends before anything is changed.
        vorspann = wert(ta_View, QStringLiteral("select VORSPANN from RECHKOPF where RECHNR = :NR"),
                        {{QStringLiteral("NR"), RechNr}})
                       .toString();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Lesen der Rechnung."), e);
    }
    // Taken once, so the time in the text and the time handed over for the mark are the same.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString text = QStringLiteral("Storno aufgehoben von Anwender ") + Anmeldename + QStringLiteral(" am ")
                         + jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(".\r\n") + vorspann;
    // The combined text goes in where cancelling passes its reason.
    return _Rechnung_Storno_Set_Storno(RechNr, QStringLiteral("N"), Anmeldename, jetzt, text);
}
