#pragma once
// Handing a delivery note to a new invoice, shared by the delivery-note
// window and the delivery-note position overview: when the note's orders
// have several invoice addresses the common-invoice-address dialog picks
// the positions first (its rows read by name; cancelled: nothing happens);
// then the invoice window is created without a key, makes the invoice of
// the kind from the note and the picked positions
// (_Rechnung_Aus_Lieferschein, by name) and is shown. All windows by name ("noch nicht
// verfügbar" while one is missing). The invoice window, or nullptr.
#include <QString>

class QWidget;
namespace mv::vcl {
class Form;
}

mv::vcl::Form* _Lieferschein_An_Rechnung(QWidget* Owner, int LieferscheinNr, const QString& Art);
