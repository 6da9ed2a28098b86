/*
 * Runs the text helpers on fixed inputs, some line by line and some from tables of input and
 * expected result walked in a loop. Helpers that deliver through a reference parameter write into
 * a local variable, which is then compared. The apostrophe test keeps a ScriptedMessages object
 * alive during its calls and reads from it how many boxes came up and with what text.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include "core/util/texte.h"
#include "platform/vcl/scriptedmessages.h"

namespace {

TEST(Texte, NumberAndDateChecks)
{
    EXPECT_TRUE(_Ist_Ganzzahl(QStringLiteral(" 42 ")));
    // The edges of the 32-bit range: -2147483648 is the lowest value accepted, 2147483648 is one
    // above the highest and must fail.
    EXPECT_TRUE(_Ist_Ganzzahl(QStringLiteral("-2147483648")));
    EXPECT_FALSE(_Ist_Ganzzahl(QStringLiteral("2147483648")));
    EXPECT_FALSE(_Ist_Ganzzahl(QStringLiteral("   ")));
    EXPECT_FALSE(_Ist_Ganzzahl(QStringLiteral("4,2")));
    EXPECT_TRUE(_Ist_Zahl(QStringLiteral("4,25")));
    EXPECT_FALSE(_Ist_Zahl(QStringLiteral("")));
    EXPECT_FALSE(_Ist_Zahl(QStringLiteral("abc")));
    // Blanks count as an empty date and pass, while for the whole number above they are a failure.
    EXPECT_TRUE(_Ist_Datum_Oder_Leer(QStringLiteral("   ")));
    EXPECT_TRUE(_Ist_Datum_Oder_Leer(QStringLiteral("31.12.2024")));
    EXPECT_FALSE(_Ist_Datum_Oder_Leer(QStringLiteral("31.13.2024")));
}

TEST(Texte, Flags)
{
    EXPECT_TRUE(_Ist_J(QStringLiteral(" j ")));
    EXPECT_TRUE(_Ist_J(QStringLiteral("J")));
    EXPECT_FALSE(_Ist_J(QStringLiteral("N")));
    // The whole trimmed text has to be the letter, so a word that merely begins with it is no
    // flag.
    EXPECT_FALSE(_Ist_J(QStringLiteral("Ja")));
    QString t;
    _JN_Aus_Bool(true, t);
    EXPECT_EQ(t, QStringLiteral("J"));
    EXPECT_EQ(_JN_Aus_Bool(false), QStringLiteral("N"));
    EXPECT_TRUE(_Ist_EMail_Adresse(QStringLiteral("a@b")));
    EXPECT_FALSE(_Ist_EMail_Adresse(QStringLiteral("ab")));
}

TEST(Texte, InvoiceKindText)
{
    const struct {
        const char* art;
        // "X" stands for an unknown kind, which falls back to the plain invoice text.
        const char* text;
    } faelle[] = {{"R", "Rechnung"}, {"G", "Korrekturrechnung"}, {"P", "Proforma-Rechnung"}, {"X", "Rechnung"}};
    for (const auto& f : faelle) {
        QString t;
        _Rechnungsart_Text(QLatin1String(f.art), t);
        EXPECT_EQ(t, QLatin1String(f.text));
    }
}

TEST(Texte, SalutationRemoval)
{
    const struct {
        const char* name;
        // Kind 0 strips the forms of "Herr", kind 1 those of "Frau". The last two rows show a
        // salutation surviving under another kind, with only the outer blanks gone.
        int art;
        const char* ergebnis;
    } faelle[] = {{"Herr Meier", 0, "Meier"}, {"Hr. Meier", 0, "Meier"}, {"Hr Meier", 0, "Meier"},
                  {"Frau Kunz", 1, "Kunz"},   {"Fr. Kunz", 1, "Kunz"},   {"Fr Kunz", 1, "Kunz"},
                  {" Frau Kunz ", 0, "Frau Kunz"}, {" Herr Meier ", 2, "Herr Meier"}};
    for (const auto& f : faelle) {
        // A named variable is needed because the helper takes the name by non-const reference and
        // shortens it.
        QString name = QString::fromUtf8(f.name);
        QString ergebnis;
        _Anrede_Entfernen(name, f.art, ergebnis);
        EXPECT_EQ(ergebnis, QString::fromUtf8(f.ergebnis)) << f.name;
    }
}

TEST(Texte, ApostropheCheck)
{
    mv::vcl::ScriptedMessages boxen;
    EXPECT_TRUE(_Pruefe_Hochkomma(QStringLiteral("O''Neil"), true, QStringLiteral("Name")));
    EXPECT_FALSE(_Pruefe_Hochkomma(QStringLiteral("O'Neil"), false, QStringLiteral("Name")));
    // Neither the accepted text nor the failure with the flag off may have raised a box.
    EXPECT_EQ(boxen.count(), 0);
    EXPECT_FALSE(_Pruefe_Hochkomma(QStringLiteral("O'Neil"), true, QStringLiteral("Name")));
    // ASSERT ends the test here if no box was recorded, so last() is not asked for a missing one.
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_EQ(boxen.last().text, QStringLiteral("Name enthält ein ungültiges Zeichen: '."));
}

TEST(Texte, SpecialCharactersAndPositions)
{
    QString r;
    _Sonderzeichen_Ersetzen(QStringLiteral("a/b:c*d?.pdf"), true, QLatin1Char('_'), r);
    EXPECT_EQ(r, QStringLiteral("a_b_c_d_.pdf"));
    // The second set includes the blank, plus, equals sign and brackets. The call after it shows
    // that the file-name set leaves a blank alone.
    _Sonderzeichen_Ersetzen(QStringLiteral("a b+c=d[e]"), false, QLatin1Char('-'), r);
    EXPECT_EQ(r, QStringLiteral("a-b-c-d-e-"));
    _Sonderzeichen_Ersetzen(QStringLiteral("a b"), true, QLatin1Char('-'), r);
    EXPECT_EQ(r, QStringLiteral("a b"));
    // The last "ab" starts at index 4, hence position 5.
    EXPECT_EQ(_Letzte_Position(QStringLiteral("ab"), QStringLiteral("xabyab")), 5);
    EXPECT_EQ(_Letzte_Position(QStringLiteral("zz"), QStringLiteral("xabyab")), 0);
}

TEST(Texte, KeyFilters)
{
    const struct {
        const char* text;
        // The expected QChar() means the key is discarded; a point typed into "12" comes back as a
        // comma.
        QChar taste;
        QChar ergebnis;
    } dezimal[] = {
        {"12", QLatin1Char('.'), QLatin1Char(',')},  {"12", QLatin1Char(','), QLatin1Char(',')},
        {"12,5", QLatin1Char('.'), QChar()},         {"12,5", QLatin1Char(','), QChar()},
        {"12", QLatin1Char('a'), QChar()},           {"12", QLatin1Char('\b'), QLatin1Char('\b')},
        {"12", QLatin1Char('\r'), QChar()},          {"12", QLatin1Char('7'), QLatin1Char('7')},
    };
    for (const auto& f : dezimal) {
        // The filter changes the key in place, so it works on a copy and the failure text can
        // still print the original code.
        QChar t = f.taste;
        _Taste_Dezimalzahl(QLatin1String(f.text), t);
        EXPECT_EQ(t, f.ergebnis) << f.text << " " << int(f.taste.unicode());
    }
    const struct {
        QChar taste;
        QChar ergebnis;
    } ziffern[] = {{QLatin1Char('5'), QLatin1Char('5')}, {QLatin1Char('x'), QChar()}, {QLatin1Char('\r'), QChar()},
                   {QLatin1Char('\b'), QLatin1Char('\b')}, {QLatin1Char(','), QChar()}};
    for (const auto& f : ziffern) {
        QChar t = f.taste;
        _Taste_Nur_Ziffern(t);
        EXPECT_EQ(t, f.ergebnis) << int(f.taste.unicode());
    }
}

} // namespace
