/*
 * Compares the two rounding rules on the same values, then the features that only one of them has:
 * the zero band of the commercial rule and the range error of the other.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include <stdexcept>

#include "core/util/runden.h"

namespace {

struct Fall {
    int stellen;
    double wert;
    double gerade;     // _Runden: halves to even
    double kaufm;      // _Runden_Kaufmaennisch: halves away from zero
};

TEST(Runden, BothRulesSideBySide)
{
    // Halves such as 0.125 and 2.125 are exact in binary, so they are true ties. For 1234.5675
    // both rules agree, because 1234568 is the even neighbour of 1234567.5.
    const Fall faelle[] = {
        {0, 2.5, 2, 3},       {0, 3.5, 4, 4},        {0, -2.5, -2, -3},   {0, -3.5, -4, -4},
        {1, 0.25, 0.2, 0.3},  {2, 0.125, 0.12, 0.13}, {2, 2.125, 2.12, 2.13}, {0, 2.4, 2, 2},
        {0, 2.6, 3, 3},       {2, 1.0, 1.0, 1.0},     {0, 0.0, 0.0, 0.0},   {3, 1234.5675, 1234.568, 1234.568},
    };
    for (const Fall& f : faelle) {
        EXPECT_DOUBLE_EQ(_Runden(f.stellen, f.wert), f.gerade) << f.wert;
        EXPECT_DOUBLE_EQ(_Runden_Kaufmaennisch(f.stellen, f.wert), f.kaufm) << f.wert;
    }
}

TEST(Runden, CommercialRoundingDropsTinyResults)
{
    EXPECT_EQ(_Runden_Kaufmaennisch(0, -0.000000001), 0.0);
    EXPECT_EQ(_Runden_Kaufmaennisch(10, 0.000000001), 0.0);  // 1e-9 lies inside the zero band
    // 2e-8 lies just outside the band and survives.
    EXPECT_DOUBLE_EQ(_Runden_Kaufmaennisch(8, 0.00000002), 0.00000002);
}

TEST(Runden, OutOfRangeRaises)
{
    // 1e300 * 100 is finite but far above the 64-bit range.
    EXPECT_THROW(_Runden(2, 1e300), std::range_error);
}

} // namespace
