/*
 * Scales a value by a power of ten, rounds it to a whole number and divides back; the two
 * functions share no state and differ in how they treat halves, range and tiny results.
 */
#include "core/util/runden.h"

#include <cfenv>
#include <cmath>
#include <stdexcept>

double _Runden(int stellen, double wert)
{
    const double f = std::pow(10.0, stellen);
    const double skaliert = wert * f;
    if (!std::isfinite(skaliert) || std::fabs(skaliert) >= 9.2e18)
        throw std::range_error("_Runden: Wert außerhalb des Bereichs");
    // the processor's default rounding: to nearest, ties to even
    const long long r = std::llrint(skaliert);
    // A strongly negative `stellen` underflows the factor to 0, and 0 / 0 would give no number.
    if (f == 0.0)
        return 0.0;
    return double(r) / f;
}

double _Runden_Kaufmaennisch(int stellen, double wert)
{
    long long p = 1;
    for (int i = 0; i < stellen; ++i)
        p *= 10;
    const double skaliert = wert * double(p);
    const double r = wert >= 0 ? std::trunc(skaliert + 0.5) : std::trunc(skaliert - 0.5);
    const double q = r / double(p);
    if (q > -1e-8 && q < 1e-8)
        return 0.0;
    return q;
}
