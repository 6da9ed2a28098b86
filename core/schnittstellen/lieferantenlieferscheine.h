#pragma once
// ILieferantenlieferscheine: the supplier delivery notes other areas make;
// owned by purchasing.
#include <QList>
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

// a part of a production order that goes to a supplier (for work on it)
struct TFertigungsteilFuerLieferant {
    int AuftragNr = 0;
    int AufPos = 0;
    QString ArtikelNr;
    QString Bezeichnung;
    double Menge = 0;
    int MehNr = 0;
};

// a position of a customer order that goes to a supplier with its open
// quantity
struct TAuftragsposFuerLieferant {
    int AuftragNr = 0;
    int AufPos = 0;
    QString Preisart;
    QString ArtikelNr;
    QString ArtikelBez;
    double Menge = 0;
    int MehNr = 0;
};

class ILieferantenlieferscheine {
public:
    static constexpr const char* Name = "ILieferantenlieferscheine";
    virtual ~ILieferantenlieferscheine() = default;

    // A new supplier delivery note without supplier, its commission number
    // the production order's, with the part as its one position ("F"),
    // saved and shown in its window, owned by Besitzer. The window; nullptr
    // when the program does not contain it (reported).
    virtual mv::vcl::Form* Lieferschein_Fuer_Fertigungsteil(QWidget* Besitzer,
                                                           const TFertigungsteilFuerLieferant& Teil) = 0;
    // The overview of the supplier delivery note positions of an order's
    // position, of any status, run and shown. The window; nullptr when the
    // program does not contain it (reported).
    virtual mv::vcl::Form* Lieferungen_Der_Position_Zeigen(int AuftragNr, int AufPos) = 0;
    // A new supplier delivery note without supplier in a new window, shown,
    // with one position ("K") per order position, each saved and booked; the
    // order's numbers BestellNrZusatz and ProjektNrZusatz go into its head.
    // The window; nullptr when the program does not contain it (reported).
    // When the head cannot be made the window tells the user and stays
    // without positions.
    virtual mv::vcl::Form* Lieferschein_Aus_Auftragspositionen(const QList<TAuftragsposFuerLieferant>& Positionen,
                                                               const QString& BestellNrZusatz,
                                                               const QString& ProjektNrZusatz) = 0;
};
