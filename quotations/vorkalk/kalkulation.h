#pragma once
// The arithmetic of the pre-calculation, free of the database: surcharges
// of the cost lines, the value of an operation, parts per material format.
#include <QString>
#include <vector>

namespace vorkalk {

// one cost line as the surcharge sum reads it (VKARTIKELKOSTEN)
struct Kostenzeile {
    int nummer = 0;
    QString kostenart;
    double wert = 0;
    int einheit = 1;    // 1 amount, 2 percent
    int bezug = 0;      // 0 none, 1 material, 2 production, 3 HK, 4 "Gesamtkosten im Hundert"
    int plusminus = 1;  // 2 negates
    bool standardkosten = false;
};

// The surcharge sum for material cost M and production cost F: pass 1 over
// every line (amounts, percentages of M, F or M + F), each amount rounded
// half away from zero to 2 decimals; pass 2 over the "Gesamtkosten im
// Hundert" lines on the base M + F + pass 1: WERT × base / (100 − WERT).
// Such a line of 100 % or more is set to 0 in `zeilen` and its NUMMER
// added to `zurueckgesetzt`.
double zuschlaegeSummieren(std::vector<Kostenzeile>& zeilen, double M, double F,
                           std::vector<int>* zurueckgesetzt = nullptr);

// the message shown for such a line
QString hundertWarnung();

// ARBWERT and RUESTWERT of one operation
struct Arbeitsgangwerte {
    double arbwert = 0;
    double ruestwert = 0;
};
// production := STDSATZ_EK × t / 60 × ANZAHL with t the unit time in
// minutes (EZEIT / 60 when `sekunden`); set-up := STDSATZ_RK × RZEIT / 60;
// each rounded to 2 decimals half to even
Arbeitsgangwerte arbeitsgangWerte(double ezeit, double rzeit, double stdsatzEk, double stdsatzRk, double anzahl,
                                  bool sekunden);

// the material's format as the layout reads it (MATSTAMM)
struct Format {
    double formatX = 0, formatY = 0;
    double kalkMassX = 0, kalkMassY = 0;
    double gewicht = 0;  // of one format, kg
};
struct Teilebedarf {
    double teileProFormat = 0;
    double gewicht = 0;  // of one part
    bool gerechnet = false;  // false: no dimensions given, nothing computed
};
// Parts of X × Y (web `steg` added to each dimension) on one format, the
// better of both orientations; `restNichtVerrechnen` counts fractional
// parts, else whole parts only.
Teilebedarf teileProFormat(const Format& f, double X, double Y, double steg, bool restNichtVerrechnen);

} // namespace vorkalk
