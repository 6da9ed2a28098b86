/*
 * Exercises the password scrambling as a whole and then its two layers, the key stream over the
 * bytes and the coding of 3 bytes into 4 characters. The outer calls take a text and a 16-bit key;
 * the same key must give the text back, and another key must not. The layer tests work on raw
 * bytes, so that a failure can be narrowed down to one of them.
 */
#include <gtest/gtest.h>

#include "qstring_druck.h"

#include "core/util/passwort.h"

namespace {

TEST(Passwort, EmptyTextStaysEmpty)
{
    EXPECT_EQ(_Passwort_Verschluesseln(QString(), 1234), QString());
    EXPECT_EQ(_Passwort_Entschluesseln(QString(), 1234), QString());
}

TEST(Passwort, LengthFollowsTheThreeToFourCoding)
{
    // n bytes: 4 * (n div 3) characters plus 0, 2 or 3 for a remainder of 0, 1, 2
    const struct {
        int bytes;
        int chars;
    } faelle[] = {{1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {7, 10}, {12, 16}};
    for (const auto& f : faelle) {
        const QString klar(f.bytes, QLatin1Char('x'));
        EXPECT_EQ(_Passwort_Verschluesseln(klar, 4711).size(), f.chars) << f.bytes;
    }
}

TEST(Passwort, RoundTripForEveryKey)
{
    const QString klar = QStringLiteral("Geheim!äöü ß 12");
    // The counter is an int on purpose: a 16-bit one would wrap from 65535 to 0 and the loop would
    // not end.
    for (int key = 0; key <= 0xFFFF; ++key) {
        const auto k = static_cast<std::uint16_t>(key);
        const QString v = _Passwort_Verschluesseln(klar, k);
        ASSERT_EQ(_Passwort_Entschluesseln(v, k), klar) << key;
    }
}

TEST(Passwort, ScrambledTextIsPrintableAndHidesThePlainText)
{
    const QString klar = QStringLiteral("masterkey");
    // The mask keeps the low 16 bits: 99999 - 65536 = 34463.
    const QString v = _Passwort_Verschluesseln(klar, 99999 & 0xFFFF);
    EXPECT_FALSE(v.contains(klar));
    // Codes 33 to 126 are allowed, so blanks and control characters are excluded as well.
    for (QChar c : v)
        EXPECT_TRUE(c.unicode() > 32 && c.unicode() < 127) << v.toStdString();
}

TEST(Passwort, AnotherKeyGivesOtherBytes)
{
    const QString klar = QStringLiteral("masterkey");
    const QString v = _Passwort_Verschluesseln(klar, 100);
    EXPECT_NE(_Passwort_Entschluesseln(v, 101), klar);
    EXPECT_NE(_Passwort_Verschluesseln(klar, 101), v);
}

TEST(Passwort, InstallationNumberUsesItsLowSixteenBits)
{
    // 65553 has the low 16 bits 17, so numbers that differ by 65536 share a key; 70000 below is
    // used as 4464 in the same way.
    EXPECT_EQ(_Schluessel_Aus_KdNr(65536 + 17), 17);
    const QString v = _Passwort_Verschluesseln(QStringLiteral("abc"), _Schluessel_Aus_KdNr(70000));
    EXPECT_EQ(_Passwort_Entschluesseln(v, static_cast<std::uint16_t>(70000 - 65536)), QStringLiteral("abc"));
}

TEST(Passwort, GroupCoding)
{
    // one byte -> two characters -> one byte, and a lone character yields nothing
    for (int b = 0; b < 256; ++b) {
        // Values from 128 up are covered too, where a signed char turns negative.
        const QByteArray g(1, char(b));
        ASSERT_EQ(_Gruppe_Dekodieren(_Gruppe_Kodieren(g)), g);
    }
    EXPECT_TRUE(_Gruppe_Dekodieren(QByteArray("K")).isEmpty());
    // The length is given explicitly so that the bytes are taken by count and not up to a
    // terminator.
    const QByteArray drei("\x01\xFF\x80", 3);
    EXPECT_EQ(_Gruppe_Kodieren(drei).size(), 4);
    // Seven bytes make two full groups and a remainder of one, so the split into groups and the
    // short last group are tested together.
    EXPECT_EQ(_Text_Dekodieren_4zu3(_Text_Kodieren_3zu4(drei + drei + "z")), drei + drei + "z");
}

TEST(Passwort, KeyStreamFeedsTheScrambledByteBack)
{
    const QByteArray daten("Passwort 1234");
    const QByteArray v = _Schluesselstrom_Verschluesseln(daten, 0xBEEF);
    EXPECT_EQ(v.size(), daten.size());
    EXPECT_NE(v, daten);
    EXPECT_EQ(_Schluesselstrom_Entschluesseln(v, 0xBEEF), daten);
    // a changed byte changes every later byte of the plain text
    QByteArray kaputt = v;
    // The first three bytes are decoded before the change and stay the same. From byte 4 on the
    // key stream has taken in the changed byte and runs differently; byte 3 itself is not
    // compared.
    kaputt[3] = char(kaputt[3] ^ 0x55);
    const QByteArray k = _Schluesselstrom_Entschluesseln(kaputt, 0xBEEF);
    EXPECT_EQ(k.left(3), daten.left(3));
    EXPECT_NE(k.mid(4), daten.mid(4));
}

} // namespace
