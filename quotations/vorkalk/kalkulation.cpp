// The arithmetic of the pre-calculation.
#include "quotations/vorkalk/kalkulation.h"

#include <cmath>

#include "core/util/runden.h"

namespace vorkalk {

QString hundertWarnung()
{
    return QStringLiteral("Der Wert muss bei \"Rechnen in Hundert\" kleiner als 100% sein.");
}

double zuschlaegeSummieren(std::vector<Kostenzeile>& zeilen, double M, double F, std::vector<int>* zurueckgesetzt)
{
    double summe = 0;
    for (const Kostenzeile& z : zeilen) {
        double betrag = 0;
        if (z.einheit == 1) {
            betrag = z.wert;
        } else if (z.einheit == 2) {
            switch (z.bezug) {
            case 1: betrag = z.wert * M / 100; break;
            case 2: betrag = z.wert * F / 100; break;
            case 3: betrag = (M + F) * z.wert / 100; break;
            default: break;
            }
        }
        if (z.plusminus == 2)
            betrag = -betrag;
        summe += _Runden_Kaufmaennisch(2, betrag);
    }
    // The base is fixed before the second pass, so several lines on it don't build on one another.
    // With M = 100, F = 50 and one 10 % line on M + F, pass 1 gives 15 and the base is 165; a 10 %
    // line "im Hundert" then adds 10 × 165 / 90 = 18.33, which is 10 % of the final 183.33.
    const double basis = M + F + summe;
    for (Kostenzeile& z : zeilen) {
        if (z.bezug != 4)
            continue;
        // Has to come before the division: at 100 the divisor is 0, and above it the sign would
        // flip. A reset line then adds 0.
        if (z.wert >= 100) {
            z.wert = 0;
            if (zurueckgesetzt)
                zurueckgesetzt->push_back(z.nummer);
        }
        double betrag = z.wert * basis / (100 - z.wert);
        if (z.plusminus == 2)
            betrag = -betrag;
        summe += _Runden_Kaufmaennisch(2, betrag);
    }
    return summe;
}

Arbeitsgangwerte arbeitsgangWerte(double ezeit, double rzeit, double stdsatzEk, double stdsatzRk, double anzahl,
                                  bool sekunden)
{
    const double t = sekunden ? ezeit / 60 : ezeit;
    double arb = stdsatzEk * t / 60 * anzahl;
    double ruest = stdsatzRk * rzeit / 60;
    // An infinite or NaN product would otherwise spread through later sums, so it counts as 0.
    if (!std::isfinite(arb))
        arb = 0;
    if (!std::isfinite(ruest))
        ruest = 0;
    return {_Runden(2, arb), _Runden(2, ruest)};
}

Teilebedarf teileProFormat(const Format& f, double X, double Y, double steg, bool restNichtVerrechnen)
{
    Teilebedarf e;
    if (X == 0 && Y == 0)
        return e;
    const double dx = X > 0 ? X + steg : 1;
    const double dy = Y > 0 ? Y + steg : 1;
    auto zaehlen = [&](double nx, double ny) {
        return restNichtVerrechnen ? nx * ny : std::trunc(nx) * std::trunc(ny);
    };
    // the part's length along the format's length
    double nx = 1, ny = 1;
    if (f.formatX > 0 && X > 0)
        nx = f.formatX / dx;
    if (f.kalkMassX > 0 && X > 0)
        nx = f.kalkMassX / dx;
    if (f.formatY > 0 && Y > 0)
        ny = f.formatY / dy;
    if (f.kalkMassY > 0 && Y > 0)
        ny = f.kalkMassY / dy;
    // Format 1000 × 500, part 300 × 200, web 10, whole parts: 1000 / 310 gives 3 and 500 / 210
    // gives 2, so 6 here; turned it is 4 × 1 = 4, and 6 wins.
    const double a = zaehlen(nx, ny);
    // the part turned; what is not replaced stays from the first layout
    if (f.formatX > 0 && Y > 0)
        nx = f.formatX / dy;
    if (f.kalkMassX > 0 && Y > 0)
        nx = f.kalkMassX / dy;
    if (f.formatY > 0 && X > 0)
        ny = f.formatY / dx;
    if (f.kalkMassY > 0 && X > 0)
        ny = f.kalkMassY / dx;
    const double b = zaehlen(nx, ny);
    double n = b > a ? b : a;
    if (!restNichtVerrechnen)
        n = _Runden_Kaufmaennisch(0, n);
    // The count so far is for a piece of length kalkMassX; this scales it to the format's length:
    // 6 parts on 500 of 2000 become 24.
    if (f.kalkMassX > 0)
        n = n / f.kalkMassX * f.formatX;
    e.teileProFormat = n;
    e.gewicht = n > 0 ? f.gewicht / n : f.gewicht;
    e.gerechnet = true;
    return e;
}

} // namespace vorkalk
