// The tasks of a customer order.
#include "orders/aktionen/auftragsaufgaben.h"

namespace auftragaktionen {

// The fixed 1 is the subject kind of customer orders. A Status other than 0 or 1, negative values
// included, selects Alle.
TAuftragsaufgaben _Auftrag_Aufgaben_Abfrage(int AuftragNr, bool NurEigene, const QString& Anmeldename, int Status)
{
    const TAufgabenStatus status = Status == 0   ? TAufgabenStatus::Unerledigt
                                   : Status == 1 ? TAufgabenStatus::Erledigt
                                                 : TAufgabenStatus::Alle;
    return _Beleg_Aufgaben_Abfrage(1, AuftragNr, NurEigene, Anmeldename, status);
}

} // namespace auftragaktionen
