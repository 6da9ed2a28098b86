// The planning board's shared functions: minutes between two times,
// rounding half to even on the scaled value, the J/N flags, adding hours
// and minutes, priority texts and shortening a text to a width.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "planning/daten/planglobal.h"

namespace {

TEST(PlanGlobal, MinutesRoundingFlagsAndTimes)
{
    const QDateTime zehn(QDate(2027, 3, 8), QTime(10, 0));
    struct Minuten {
        QTime spaeter;
        int minuten;
    } minuten[] = {{QTime(10, 0, 20), 0}, {QTime(10, 0, 40), 1}, {QTime(10, 2), 2}, {QTime(10, 1, 29), 1}};
    for (const Minuten& m : minuten)
        EXPECT_EQ(_Plan_Minuten_Zwischen(QDateTime(zehn.date(), m.spaeter), zehn), m.minuten) << m.spaeter.toString().toStdString();

    struct Runden {
        int stellen;
        double wert, ergebnis;
    } runden[] = {{2, 0.125, 0.12}, {2, 0.375, 0.38}, {0, 2.5, 2}, {0, 3.5, 4}, {1, -0.25, -0.2}, {2, 25.0, 25}};
    for (const Runden& r : runden)
        EXPECT_DOUBLE_EQ(_Plan_Runden(r.stellen, r.wert), r.ergebnis) << r.stellen << " " << r.wert;

    struct JN {
        const char* text;
        bool wert;
    } jn[] = {{"J", true}, {" j ", true}, {"N", false}, {"", false}, {"JA", false}};
    for (const JN& f : jn)
        EXPECT_EQ(_Plan_Bool_Aus_JN(QLatin1String(f.text)), f.wert) << f.text;
    EXPECT_EQ(_Plan_JN_Aus_Bool(true), QStringLiteral("J"));
    EXPECT_EQ(_Plan_JN_Aus_Bool(false), QStringLiteral("N"));

    EXPECT_EQ(_Plan_Stunden_Addieren(-48, zehn), QDateTime(QDate(2027, 3, 6), QTime(10, 0)));
    EXPECT_EQ(_Plan_Minuten_Addieren(46, zehn), QDateTime(zehn.date(), QTime(10, 46)));
    EXPECT_EQ(_Plan_Minuten_Addieren(-91, zehn), QDateTime(zehn.date(), QTime(8, 29)));

    for (int p : {1, 2, 3})
        EXPECT_EQ(_Plan_Prioritaet_Text(p), QString::number(p));
    for (int p : {0, 4, 999, -1})
        EXPECT_TRUE(_Plan_Prioritaet_Text(p).isEmpty()) << p;
}

TEST(PlanGlobal, TextShortenedToAWidth)
{
    const QFontMetrics fm{QFont()};
    const QString text = QStringLiteral("Halter verzinkt");
    EXPECT_EQ(_Plan_Text_Kuerzen(fm, fm.horizontalAdvance(text), text), text);
    const QString kurz = _Plan_Text_Kuerzen(fm, fm.horizontalAdvance(QStringLiteral("Halter...")), text);
    EXPECT_EQ(kurz, QStringLiteral("Halter..."));
    // not even one character with "..." fits: the whole text
    EXPECT_EQ(_Plan_Text_Kuerzen(fm, 1, text), text);
}

} // namespace
