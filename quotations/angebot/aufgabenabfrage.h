#pragma once
// The statement of the tasks panel of the quotation form (subject kind 2)
// and of the enquiry form (subject kind 11): the tasks of exactly one
// document, as the subject text holds its number, optionally only those of
// the logged-in user (recipient or deputy), by status, ordered by due time.
// Every value is a bound parameter.
#include "core/launcher/belegaufgaben.h"

using TAufgabenAbfrage = TBelegAufgabenAbfrage;

// Status "unerledigt", "erledigt" or "egal" (any other text counts as "egal")
TAufgabenAbfrage _Aufgaben_Abfrage(int BetreffKz, int Belegnummer, bool NurEigene, const QString& Anmeldename,
                                   const QString& Status);
