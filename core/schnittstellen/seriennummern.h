#pragma once
// ISeriennummern: the serial numbers of a delivery-note, customer-order or
// purchase-order position, edited in stock's dialog; owned by stock.
#include <QMetaType>
#include <QString>

class QWidget;

// What a delivery note, a customer order or a purchase order hands to the
// serial number dialog: the position whose serial numbers are listed, which
// of the references narrow the list, and the customer's order reference
// with the ordered quantity for generating serial numbers. The dialog takes
// it through its property "Zuordnung". Texts as they come; the dialog trims
// them.
struct TSeriennummernZuordnung {
    QString AuftragNr, AuftragPos;
    bool FilterAuftrag = false;
    QString LieferscheinNr, LieferscheinPos;
    bool FilterLieferschein = false;
    QString BestellungNr, BestellungPos;
    bool FilterBestellung = false;
    QString KundeBestellNr, KundeBestellPos;  // the customer's order reference
    int Bestellmenge = 0;
};
Q_DECLARE_METATYPE(TSeriennummernZuordnung)

class ISeriennummern {
public:
    static constexpr const char* Name = "ISeriennummern";
    virtual ~ISeriennummern() = default;

    // The serial number dialog for the handed-over position, shown modally
    // over the owner (none: nullptr) and freed; a user without the right to
    // the dialog, or a program without it, is told so and nothing opens.
    virtual void Seriennummern_Bearbeiten(const TSeriennummernZuordnung& Zuordnung, QWidget* Owner) = 0;
};
