/*
 * Turns the form's status text into the enumeration and leaves the statement to
 * _Beleg_Aufgaben_Abfrage; the comparison is exact, so "Erledigt" with a capital letter counts as
 * Alle.
 */
#include "quotations/angebot/aufgabenabfrage.h"

TAufgabenAbfrage _Aufgaben_Abfrage(int BetreffKz, int Belegnummer, bool NurEigene, const QString& Anmeldename,
                                   const QString& Status)
{
    const TAufgabenStatus status = Status == QLatin1String("erledigt")     ? TAufgabenStatus::Erledigt
                                   : Status == QLatin1String("unerledigt") ? TAufgabenStatus::Unerledigt
                                                                           : TAufgabenStatus::Alle;
    return _Beleg_Aufgaben_Abfrage(BetreffKz, Belegnummer, NurEigene, Anmeldename, status);
}
