// A task about an article or material turned into a requisition of the
// demand list.
#include <QDate>

#include "communication/tasks/daten/dataaufg.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"

using namespace datenzugriff;

TErgebnis<> T_dataAufg::_Anforderung_Erstellen(int BetreffKz, const QString& BetreffText, const QString& Anmeldename)
{
    // Kind 10 becomes part type K and kind 12 becomes M. With other kinds the string stays empty
    // and is bound as NULL further down.
    const QString teileart = BetreffKz == 10 ? QStringLiteral("K") : BetreffKz == 12 ? QStringLiteral("M") : QString();
    // The start of the day, so TERMIN and DATUM both hold today's date with the time 00:00.
    const QDateTime heute = QDate::currentDate().startOfDay();
    return _Transaktion_Ausfuehren(
        gebunden(ta_Aufgaben), QStringLiteral("Fehler beim Erstellen einer Anforderung in die Bedarfsliste."),
        [&] {
            TransaktionsWaechter ta(ta_Aufgaben);
            // The quantity is fixed at 1 and both done flags start as 'N'. The subject text is
            // stored trimmed as the part number without a lookup here, and the login name is cut
            // to its first 20 characters.
            ausfuehren(ta_Aufgaben,
                       QStringLiteral("insert into ANFORDERUNG (MENGE, TEILEART, TEILENR, BEMERKUNG, ERLEDIGT, "
                                      "ERLEDIGT_LIEFERUNG, TERMIN, DATUM, BENUTZER) values (1, :TEILEART, :TEILENR, "
                                      ":BEMERKUNG, 'N', 'N', :HEUTE, :HEUTE, :BENUTZER)"),
                       {{QStringLiteral("TEILEART"), teileart.isEmpty() ? QVariant() : QVariant(teileart)},
                        {QStringLiteral("TEILENR"), BetreffText.trimmed()},
                        {QStringLiteral("BEMERKUNG"), QStringLiteral("Anforderung aus Aufgaben & Termine erstellt")},
                        {QStringLiteral("HEUTE"), heute},
                        {QStringLiteral("BENUTZER"), Anmeldename.left(20)}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
