/*
 * Keeps one program-wide colour callback in a function-local static, created on first use, and
 * answers false for lookups while no callback is set.
 */
#include "partners/daten/auftragsartfarben.h"

#include <utility>

namespace stammdaten {

namespace {

TAuftragsartFarben& farben()
{
    static TAuftragsartFarben f;
    return f;
}

} // namespace

void auftragsartFarbenSetzen(TAuftragsartFarben Farben)
{
    farben() = std::move(Farben);
}

bool auftragsartFarben(const QString& Art, QColor& Hintergrund, QColor& Schrift)
{
    if (!farben())
        return false;
    farben()(Art, Hintergrund, Schrift);
    return true;
}

} // namespace stammdaten
