#pragma once
// Handing a delivery note to a new invoice, shared by the delivery-note
// window and the delivery-note position overview: when the note's orders
// have several invoice addresses invoicing's picker takes the positions of
// one of them first (cancelled: nothing happens); then invoicing makes the
// invoice of the kind from the note and those positions in a new invoice
// window and shows it. Both through the typed interface IRechnungsanlage.
// The invoice window, or nullptr.
#include <QString>

namespace mv::vcl {
class Form;
}

mv::vcl::Form* _Lieferschein_An_Rechnung(int LieferscheinNr, const QString& Art);
