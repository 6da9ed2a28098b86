#pragma once
// The users' and groups' report settings (REPORTLISTE) written outside the
// list's own rows: the marked settings deleted together, in a short
// transaction of their own that is committed at once (all or none).
#include <QList>

#include "core/data/ergebnis.h"

// Fehler ("Fehler beim Löschen der Reporteinstellungen.") when the database
// refused it; nothing is deleted then. No numbers: nothing to do.
TErgebnis<> _Reporteinstellungen_Loeschen(const QList<int>& Nummern);
