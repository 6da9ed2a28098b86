#pragma once
// The tasks and appointments of a customer order (AUFGABEN rows of subject
// kind 1 whose subject text is the order number) as the order form lists
// them: the statement with bound values (texts are in auftragstexte.h).
#include "core/launcher/belegaufgaben.h"

namespace auftragaktionen {

using TAuftragsaufgaben = TBelegAufgabenAbfrage;

// Status: 0 not done, 1 done, 2 any. Only the login's own (recipient or
// deputy) when NurEigene; ordered by due date.
TAuftragsaufgaben _Auftrag_Aufgaben_Abfrage(int AuftragNr, bool NurEigene, const QString& Anmeldename, int Status);

} // namespace auftragaktionen
