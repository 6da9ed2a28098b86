// Cancelling an invoice and lifting the cancellation.
#include <QDateTime>

#include "core/data/transaktionswaechter.h"
#include "core/globals.h"
#include "invoicing/daten/datarechnung.h"
#include "invoicing/daten/meldung.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;
using rechnung_intern::melden;

TErgebnis<> T_dataRechnung::_Rechnung_Stornieren(int RechNr, const QString& Grund, bool Zuruecksetzen)
{
    if (!_Rechnung_Storno_Zahlungen_Loeschen(RechNr))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Löschen der Zahlungen zur Rechnung ist fehlgeschlagen.\r\n"
                                                     "Bitte wiederholen Sie gegebenenfalls den Storno-Vorgang."));
    try {
        // every position at price 0; quantities and links stay, so the charged
        // state is not touched by this step
        TransaktionsWaechter ta(gebunden(ta_Exec), TransaktionsBeginn::Neu);
        ausfuehren(ta_Exec, QStringLiteral("update RECHPOS set EPREIS = 0 where RECHNR = :NR"),
                   {{QStringLiteral("NR"), RechNr}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung.btn_StornoClick()"),
               QStringLiteral("Fehler beim Berechnen der Rechnungsposition.\r\n") + fehlerText(e), e);
    }
    _Rechne_Summen(RechNr);
    if (!_Rechnung_Storno_Set_Storno(RechNr, QStringLiteral("J"), Anmeldename, QDateTime::currentDateTime(), Grund))
        return TErgebnis<>::Abgebrochen();  // reported by the step
    // the invoice's payments are gone: its paid sum and flag follow
    _Rechne_Zahlungen(RechNr);
    if (Zuruecksetzen && !_Rechnung_Storno_Set_LiefPos_NichtBerechnet(RechNr))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Zurücksetzen der Berechnet-Kennzeichen in\r\nverbundenen "
                                                     "Lieferscheinpositionen ist fehlgeschlagen.\r\nBitte prüfen Sie die "
                                                     "Lieferscheinpositionen."));
    return {};
}

bool T_dataRechnung::_Storno_Aufheben(int RechNr)
{
    QString vorspann;
    try {
        TransaktionsWaechter ta(gebunden(ta_View), TransaktionsBeginn::Neu);
        vorspann = wert(ta_View, QStringLiteral("select VORSPANN from RECHKOPF where RECHNR = :NR"),
                        {{QStringLiteral("NR"), RechNr}})
                       .toString();
        ta.festschreiben();
    } catch (const std::exception& e) {
        melden(QStringLiteral("TFRechnung.pmi_StornoAufhebenClick()"),
               QStringLiteral("Problem beim Lesen der Rechnung."), e);
        return false;
    }
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QString text = QStringLiteral("Storno aufgehoben von Anwender ") + Anmeldename + QStringLiteral(" am ")
                         + jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral(".\r\n") + vorspann;
    return _Rechnung_Storno_Set_Storno(RechNr, QStringLiteral("N"), Anmeldename, jetzt, text);
}
