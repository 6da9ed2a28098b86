#include <gtest/gtest.h>

#include "platform/text/win1252.h"

using namespace mv::text;

TEST(Win1252, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString decoded = fromWin1252(all);
    ASSERT_EQ(decoded.size(), 256);
    EXPECT_EQ(toWin1252(decoded), all);
}

TEST(Win1252, SpecialCharactersMapToTheirCodePoints)
{
    struct Case { unsigned char byte; char16_t ch; };
    const Case cases[] = {
        {0x80, 0x20AC},  // euro sign
        {0x8A, 0x0160},  // S with caron
        {0x96, 0x2013},  // en dash
        {0x9F, 0x0178},  // Y with diaeresis
        {0xA5, 0x00A5},  // yen sign, used for the inch convention
        {0xC4, 0x00C4},  // A umlaut
        {0xDF, 0x00DF},  // sharp s
        {0xFC, 0x00FC},  // u umlaut
        {0x81, 0x0081},  // unassigned: C1 control of the same number
    };
    for (const Case& c : cases) {
        const QString s = fromWin1252(QByteArray(1, char(c.byte)));
        EXPECT_EQ(s.at(0).unicode(), c.ch) << int(c.byte);
        EXPECT_EQ(toWin1252(QString(QChar(c.ch))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(Win1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toWin1252(QStringLiteral("a\u4e2db\u0394")), QByteArray("a?b?"));
}
