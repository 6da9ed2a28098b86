/*
 * Checks that the comparison ignores case for ASCII letters only, while length, digits and umlauts
 * must match exactly.
 */
#include <gtest/gtest.h>

#include "admin/rights/asciivergleich.h"

namespace {

TEST(AsciiVergleich, OnlyAsciiLettersIgnoreTheirCase)
{
    struct Fall {
        const char* a;
        const char* b;
        bool gleich;
    };
    const Fall faelle[] = {
        {"", "", true},
        {"Geheim", "GEHEIM", true},
        {"btn_Delete", "BTN_delete", true},
        {"Abc1!", "aBC1!", true},
        {"Abc", "Abcd", false},
        {"Abc", "Abd", false},
        {"Größe", "GRÖSSE", false},
        {"Übung", "übung", false},  // umlauts keep their case
        {"Übung", "Übung", true},
    };
    // The literals are decoded as UTF-8; read as Latin-1, each umlaut would turn into two
    // characters.
    for (const Fall& f : faelle)
        EXPECT_EQ(asciiGleichOhneGross(QString::fromUtf8(f.a), QString::fromUtf8(f.b)), f.gleich) << f.a << " / " << f.b;
}

} // namespace
