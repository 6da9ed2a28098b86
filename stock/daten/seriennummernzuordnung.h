#pragma once
// What a delivery note, a customer order or a purchase order hands to the
// serial number dialog ("TFSeriennummer_Edit", opened by name): the
// position whose serial numbers are listed, which of the references
// narrow the list, and the customer's order reference with the ordered
// quantity for generating serial numbers. The dialog takes it through its
// property "Zuordnung".
#include <QMetaType>
#include <QString>

class QWidget;

// texts as they come; the dialog trims them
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

// The serial number dialog opened by name for the handed-over position and
// shown modally (owner `Owner`); the dialog's class is reported by name when
// the program does not register it.
void _Seriennummern_Bearbeiten(const TSeriennummernZuordnung& Zuordnung, QWidget* Owner = nullptr);
