// The subject of a task names a business object by its kind and number.
#include <QHash>

#include "communication/tasks/daten/dataaufg.h"

// Checks only the form of the subject and does not look the object up. There are three outcomes:
// success, a refusal with a message for a kind that needs a number, and a cancel without a message
// for empty text or a kind not handled here.
TErgebnis<> T_dataAufg::_Betreff_Pruefen(int BetreffKz, const QString& BetreffText)
{
    const QString text = BetreffText.trimmed();
    if (text.isEmpty())
        return TErgebnis<>::Abgebrochen();
    // the kinds whose object is found by a number, and what is said otherwise
    static const QHash<int, QString> keineNummer{
        {1, QStringLiteral("Im Betreff-Text steht keine gültige Auftragsnummer, \r\nder Auftrag kann daher nicht angezeigt werden.")},
        {2, QStringLiteral("Im Betreff-Text steht keine gültige Angebotsnummer, \r\ndas Angebot kann daher nicht angezeigt werden.")},
        {3, QStringLiteral("Im Betreff-Text steht keine gültige Bestellnummer, \r\ndie Bestellung kann daher nicht angezeigt werden.")},
        {4, QStringLiteral("Im Betreff-Text steht keine gültige Anfragenummer, \r\ndie Anfrage kann daher nicht angezeigt werden.")},
        {5, QStringLiteral("Im Betreff-Text steht keine gültige Rechnungsnummer, \r\ndie Rechnung kann daher nicht angezeigt werden.")},
        {6, QStringLiteral("Im Betreff-Text steht keine gültige Lieferscheinnummer, \r\nder Lieferschein kann daher nicht angezeigt "
                           "werden.")},
        {9, QStringLiteral("Im Betreff-Text steht keine gültige Fertigungsauftragsnnummer, \r\nder Fertigungsauftrag kann daher "
                           "nicht angezeigt werden.")},
        {12, QStringLiteral("Im Betreff-Text steht keine gültige Materialnummer, \r\ndas Material kann daher nicht angezeigt "
                            "werden.")}};
    // The whole trimmed text must be an integer that fits an int: for kind 1, " 600 " passes,
    // while "600a" is refused with the order message.
    if (const auto it = keineNummer.constFind(BetreffKz); it != keineNummer.cend()) {
        bool zahl = false;
        text.toInt(&zahl);
        return zahl ? TErgebnis<>() : TErgebnis<>::Abgelehnt(*it);
    }
    // These two kinds accept any text that is not empty, letters included.
    if (BetreffKz == 10 || BetreffKz == 11)
        return TErgebnis<>();
    // Kinds such as 7 or 8 are in neither group and end here.
    return TErgebnis<>::Abgebrochen();
}
