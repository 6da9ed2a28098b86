#pragma once
// What the order form's disposition and production actions check before
// they hand the current position on, and how they open the windows of
// other areas by class name with the order and position handed over.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "core/data/ergebnis.h"

class QWidget;
namespace mv::vcl {
class Form;
}

namespace auftragaktionen {

inline const QString Meldung_Menge_Null =
    QStringLiteral("Disponieren der Auftragsposition nicht möglich:\r\nMenge ist 0.");
inline const QString Meldung_Andere_Menge = QStringLiteral(
    "Disposition wurde mit anderer Menge begonnen.\r\nBitte Disposition löschen, Menge in Auftragspsoition\r\n"
    "korrigieren und Disposition neu starten.");
inline const QString Meldung_Kein_Termin = QStringLiteral(
    "Die Disposition kann ohne gültigen Termin nicht gestartet werden.\r\nBitte prüfen Sie die Terminangabe in der "
    "Auftragsposition.");
inline const QString Meldung_Kein_Fertigungsauftrag =
    QStringLiteral("Zu dieser Auftragsposition existiert kein Fertigungsaufrag.");
inline const QString Meldung_Menge_Angeben = QStringLiteral("Bitte geben Sie die Menge an.");
inline const QString Meldung_Kein_Standardartikel = QStringLiteral(
    "Dies ist kein Standardartikel, sondern ein Preis- oder Textartikel.\r\nIn der Vorkalkulation existieren nur "
    "Standardartikel.");

// The disposition check of a position: refused (information "Menge ist
// 0.") when the quantity is not above 0, it is not disposed and has no
// parts-tree key; a warning that goes on when it has one; else nothing.
// Abgelehnt when the disposition must not start; else the warning to show
// before it starts (empty: none).
TErgebnis<QString> _Dispo_Mengenpruefung(double BMenge, const QString& Disponiert, const QVariant& TeileID);
// the valid-date check: a null date is refused with the warning
TErgebnis<> _Dispo_Terminpruefung(const QDate& Termin);

// Opens a window of another area by class name, handing it the two key
// parts (it reads them while it is made or shown), then shows it. A class
// the program does not register is reported by name (a fault of the
// program), and nullptr.
mv::vcl::Form* _Fenster_Oeffnen(const QString& Klasse, QWidget* Owner, const QString& Schluessel,
                                const QString& Schluessel2 = QString(), bool Modal = false);

// The status colour of a row of the parts status: by production grade
// (100 green, below 100 yellow, 0 or below red), then by reservation
// (reserved above 0 red; also allocated yellow; reserved = allocated
// green). Invalid (uncoloured) for a grade above 100 with nothing reserved.
QColor _Teilestatus_Statusfarbe(double Fertigungsgrad, double Reserviert, double Zugeteilt);

// one listed invoice position of an order
struct TRechnungszeile {
    int RechNr = 0;
    QString RechGutKz;  // "P" proforma, "G" credit note
    QString Preisart;
    double RMenge = 0;
    double GPreis = 0;
    double SummeZahlung = 0;  // the payments of the whole invoice
};
struct TRechnungssummen {
    double Menge = 0;
    double Wert = 0;
    double Zahlungen = 0;
};
// Quantity (article rows) and value without proforma invoices; the
// payments of each invoice counted once, however many of its positions
// are listed.
TRechnungssummen _Rechnungssummen(const QList<TRechnungszeile>& Zeilen);

} // namespace auftragaktionen
