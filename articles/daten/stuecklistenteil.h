#pragma once
// The part of a bill-of-materials position (STUECK_A.UTEILNR) replaced by
// another article, in a transaction of its own; quantity, position and lead
// days stay. The checks (confirmation, no article in its own structure) are
// the caller's.
#include <QString>

#include "core/data/ergebnis.h"

TErgebnis<> _Stuecklistenteil_Ersetzen(int Nummer, const QString& TeilNr);
