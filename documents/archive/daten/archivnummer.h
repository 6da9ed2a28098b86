#pragma once
// The next archive document number of a filing: the stand-in's where one is
// set (tests, benchmarks), else the main database's.
#include <functional>

#include "core/data/ergebnis.h"

namespace archivnummer {
// Abgebrochen when the stand-in answers no number (a negative one) or there
// is no main database; the database's failure as its Fehler
TErgebnis<int> naechste(const std::function<int()>& Vorgabe);
}  // namespace archivnummer
