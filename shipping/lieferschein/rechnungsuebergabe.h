#pragma once
// Handing a delivery note to a new invoice, shared by the delivery-note
// window and the delivery-note position overview: when the note's orders
// have several invoice addresses the common-invoice-address dialog picks
// the positions first (its rows read by name; cancelled: nothing happens);
// then the invoice window is created with the note as its key, the kind
// in Rechnungsart_Uebergabe and the picked positions in
// Lieferpositionen_Auswahl, and shown. All windows by name ("noch nicht
// verfügbar" while one is missing). The invoice window, or nullptr.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

mv::vcl::Form* _Lieferschein_An_Rechnung(QWidget* Owner, int LieferscheinNr, const QString& Art);
