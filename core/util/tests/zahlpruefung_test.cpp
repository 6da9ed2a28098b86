// The check of quantities, prices and amounts and the bounded whole number.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "core/util/tests/qstring_druck.h"
#include "core/util/zahlpruefung.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Infinity is tested with both signs, since neither is finite and both must be clamped by the
// whole-number conversion.
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ZahlPruefung, FiniteValuesWithinTheLimitPassOthersAreNamed)
{
    struct Fall {
        double wert;
        const char* meldung;  // empty: accepted
    };
    // The limit itself is accepted with either sign, because only a magnitude above 1e12 is
    // refused. NaN and infinity get the other message, as they have no place in a range.
    const Fall faelle[] = {
        {0, ""},
        {-12.5, ""},
        {1e12, ""},
        {-1e12, ""},
        {kNaN, "Die Menge ist keine gültige Zahl."},
        {kInf, "Die Menge ist keine gültige Zahl."},
        {-kInf, "Die Menge ist keine gültige Zahl."},
        {1e300, "Die Menge 1e+300 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
        {-2e12, "Die Menge -2e+12 liegt außerhalb des erlaubten Bereichs (±1.000.000.000.000)."},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(_Zahl_Pruefen(QStringLiteral("Die Menge"), f.wert), QString::fromUtf8(f.meldung)) << f.wert;
    // Two of the three values are bad, but the check stops at the first, so "Der Rabatt" is not
    // mentioned.
    EXPECT_EQ(_Zahlen_Pruefen({{QStringLiteral("Die Menge"), 3}, {QStringLiteral("Der Wert"), kNaN},
                               {QStringLiteral("Der Rabatt"), kInf}}),
              QStringLiteral("Der Wert ist keine gültige Zahl."));
    EXPECT_TRUE(_Zahlen_Pruefen({{QStringLiteral("Die Menge"), 3}, {QStringLiteral("Der Wert"), 4}}).isEmpty());
}

TEST(ZahlPruefung, WholeNumbersStayInTheRangeOfInt)
{
    // 2.9 and -2.9 both move towards zero. 2147483647.5 loses its fraction and lands exactly on
    // INT_MAX, and values far outside end at the nearer limit.
    const std::pair<double, int> faelle[] = {
        {0, 0},          {2.9, 2},        {-2.9, -2},           {kNaN, 0},
        {1e15, INT_MAX}, {kInf, INT_MAX}, {-1e15, INT_MIN},     {-kInf, INT_MIN},
        {2147483647.5, INT_MAX},          {-2147483648.0, INT_MIN}};
    for (const auto& [wert, erwartet] : faelle)
        EXPECT_EQ(_Ganzzahl_Begrenzt(wert), erwartet) << wert;
}

} // namespace
