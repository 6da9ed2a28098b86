/*
 * Checks formatText, which fills percent placeholders from a list of typed arguments. A table of
 * patterns covers the regular results; further tests cover the call with bare values, the
 * program's settings as the source of separators and currency, and the errors for arguments that
 * do not fit. The settings are shared by the whole process, so the test that changes them has to
 * put them back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/text/format.h"

using namespace mv::text;

namespace {

// Shared by two tables: expected is the complete text in the first, but only the beginning of the
// error message in the last.
struct Case {
    const char* pattern;
    QList<FormatArg> args;
    const char* expected;
};

} // namespace

// An index also moves the position for what follows: in "%1:s %0:s %s" the last placeholder comes
// after index 0 and takes argument 1, giving "b a b". A star takes its number from the list, so
// "%-*.*f|" with 8, 1, 2.25 means width 8 and one decimal.
TEST(FormatText, TableOfPatterns)
{
    // Precision has a different meaning for each kind: least digits for %d, decimals for %f, %n
    // and %m, significant digits for %e and %g, and most characters for %s. The sign counts
    // towards the width but not the precision, so "%6.3d" with -7 gives two spaces and "-007".
    const Case cases[] = {
        // integers
        {"%d", {42}, "42"},
        {"%d", {-7}, "-7"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%.3d", {7}, "007"},
        {"%.3d", {-7}, "-007"},
        {"%6.3d", {-7}, "  -007"},
        {"%d", {qint64(12345678901LL)}, "12345678901"},
        {"%05d", {5}, "    5"},  // no zero flag: the 0 is part of the width
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%X", {4096}, "1000"},
        // fixed, grouped and money
        {"%f", {3.14159}, "3,14"},
        {"%.0f", {2.5}, "3"},
        {"%.1f", {-0.05}, "-0,1"},
        {"%.2f", {-0.001}, "0,00"},
        {"%15.2f", {1234567.891}, "     1234567,89"},
        {"%15.1f", {10.5}, "           10,5"},
        {"%15.3f", {76.125}, "         76,125"},
        {"%10.2f", {-25.5}, "    -25,50"},
        {"%8.0f", {99.5}, "     100"},
        {"%8.2f", {2.675}, "    2,68"},
        {"%-8.2f|", {1.5}, "1,50    |"},
        {"%.2f", {7}, "7,00"},  // an integer where a float is asked
        {"%n", {1234567.5}, "1.234.567,50"},
        {"%8.0n", {1290.0}, "   1.290"},
        {"%15.2n", {-1234.5}, "      -1.234,50"},
        {"%.0n", {960}, "960"},
        {"%8.2m", {5.99}, "  5,99 \u20AC"},
        {"%m", {1234.5}, "1.234,50 \u20AC"},
        {"%m", {-1234.5}, "-1.234,50 \u20AC"},
        {"%.0m", {12}, "12 \u20AC"},
        // scientific and general
        {"%e", {1234.5}, "1,23450000000000E+003"},
        {"%.3e", {-0.0012345}, "-1,23E-003"},
        {"%g", {12.5}, "12,5"},
        {"%g", {1e20}, "1E020"},
        {"%g", {0.000001}, "1E-006"},
        {"%g", {100.0}, "100"},
        {"%.3g", {1234.0}, "1,23E003"},
        // texts
        {"%s", {QStringLiteral("abc")}, "abc"},
        {"%.2s", {QStringLiteral("abc")}, "ab"},
        {"%5s|", {QStringLiteral("ab")}, "   ab|"},
        {"%-5s|", {QStringLiteral("ab")}, "ab   |"},
        {"\"%s\";", {QStringLiteral("Gr\u00fc\u00dfe")}, "\"Gr\u00fc\u00dfe\";"},
        {"%s", {QChar(u'\u00e4')}, "\u00e4"},
        // several, percent signs, indexes, star
        {"Seite %d von %d", {2, 7}, "Seite 2 von 7"},
        {"%s.%s(%s)", {"Objekt", "\r", "Apply"}, "Objekt.\r(Apply)"},
        {"100%% von %d", {3}, "100% von 3"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"%*d|", {4, 7}, "   7|"},
        {"%-*.*f|", {8, 1, 2.25}, "2,3     |"},
        {"", {}, ""},
        {"ohne", {1}, "ohne"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatText(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected))
            << c.pattern;
}

TEST(FormatText, VariadicCallAndSpecialValues)
{
    EXPECT_EQ(formatText(QStringLiteral("%s: %d / %.1f"), QStringLiteral("Menge"), 3, 2.25),
              QStringLiteral("Menge: 3 / 2,3"));
    EXPECT_EQ(formatText(QStringLiteral("%f"), std::nan("")), QStringLiteral("NAN"));
    // The width still applies to a value without digits: four characters are padded to eight.
    EXPECT_EQ(formatText(QStringLiteral("%8.2f"), -HUGE_VAL), QStringLiteral("    -INF"));
}

TEST(FormatText, FollowsTheProgramSettingsNotTheMachineLocale)
{
    // A copy, not a reference, since the lines below write to the shared object. The checks are
    // EXPECT, so a failing one does not leave the test before the settings are restored.
    FormatSettings saved = formatSettings();
    formatSettings().decimalSeparator = QLatin1Char('.');
    formatSettings().thousandSeparator = QLatin1Char(',');
    formatSettings().currencyString = QStringLiteral("$");
    // Format 0 puts the symbol directly before the amount; negative format 0 uses parentheses
    // instead of a minus.
    formatSettings().currencyFormat = 0;
    formatSettings().negCurrFormat = 0;
    EXPECT_EQ(formatText(QStringLiteral("%.2n"), 1234.5), QStringLiteral("1,234.50"));
    EXPECT_EQ(formatText(QStringLiteral("%m"), 5.0), QStringLiteral("$5.00"));
    EXPECT_EQ(formatText(QStringLiteral("%m"), -5.0), QStringLiteral("($5.00)"));
    formatSettings() = saved;
    EXPECT_EQ(formatText(QStringLiteral("%.2n"), 1234.5), QStringLiteral("1.234,50"));
}

TEST(FormatText, MismatchesRaiseFormatError)
{
    // Conversion goes one way only: %f accepts an integer, as the table above shows, but %d
    // refuses 2.5.
    const Case bad[] = {
        {"%d", {2.5}, "Format '%d'"},
        {"%s", {5}, "Format '%s'"},
        {"%d", {"x"}, "Format '%d'"},
        {"%f", {"x"}, "Format '%f'"},
        {"%d %d", {1}, "Kein Argument f\u00fcr Format '%d'"},
        {"%k", {1}, "Format '%k'"},
        {"abc %", {1}, "Format '%'"},
        {"%p", {1}, "Format '%p'"},
    };
    for (const Case& c : bad) {
        try {
            formatText(QString::fromUtf8(c.pattern), c.args);
            // Reached only when formatText returned normally.
            ADD_FAILURE() << "no error for " << c.pattern;
        } catch (const FormatError& e) {
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.expected))) << e.message().toStdString();
        }
    }
}
