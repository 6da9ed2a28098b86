#pragma once
// Opening the order-kind dialog ("Auftrag anlegen", class TFAuftragNeu) for
// a caller that needs a kind code (orders/daten/auftragsarten.h).
class QWidget;

namespace auftragsart {

// The dialog shown modally over Owner with "Normaler Auftrag" preselected;
// without AbrufErlauben the option "Abrufauftrag" is disabled (the key
// ohneAbrufSchluessel()). The code of the chosen kind, -1 when nothing was
// chosen or the program lacks the dialog (told as a fault).
int waehlen(QWidget* Owner, bool AbrufErlauben);

} // namespace auftragsart
