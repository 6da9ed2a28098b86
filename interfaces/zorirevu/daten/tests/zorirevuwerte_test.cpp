// The values as ZorIrevu's interface tables take them.
#include <QLocale>
#include <gtest/gtest.h>

#include "interfaces/zorirevu/daten/zorirevuwerte.h"

using namespace zorirevu;

TEST(ZorIrevuWerte, NumbersAreFixedPointWithAPointWhateverTheirSize)
{
    // A German default locale would write 123456.5 with a comma and grouping dots, so a conversion
    // that followed the locale would fail the cases below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Fall {
        double wert;
        int nachkomma;
        const char* text;
    };
    // 1234567 with no decimals must come out in full, without exponent or grouping; 59.6 is
    // rounded to 60, not cut to 59.
    for (const Fall& f : {Fall{123456.5, 2, "123456.50"}, Fall{2.5, 2, "2.50"}, Fall{59.6, 0, "60"},
                          Fall{1234567.0, 0, "1234567"}, Fall{0, 2, "0.00"}, Fall{-3.24, 1, "-3.2"}})
        EXPECT_EQ(_Zahl_Text(f.wert, f.nachkomma), QLatin1String(f.text)) << f.wert;
    // The default locale holds for the whole process, so it is set to C before other tests run;
    // EXPECT_EQ does not leave the function, so this line is reached even after a mismatch.
    QLocale::setDefault(QLocale::c());
}

TEST(ZorIrevuWerte, TextsLoseTheirQuotesAndAreCutToTheColumn)
{
    EXPECT_EQ(_Text_Bereinigen(QStringLiteral("  Welle \"lang\" 'A'  "), 64), QStringLiteral("Welle lang A"));
    EXPECT_EQ(_Text_Bereinigen(QString(300, QLatin1Char('x')), 254).size(), 254);
    EXPECT_EQ(_Text_Bereinigen(QStringLiteral("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0 Blech}"), 64),
              QStringLiteral("Blech"));
    // the remark keeps its end
    const QString bemerkung = QString(50, QLatin1Char('a')) + QString(250, QLatin1Char('b'));
    EXPECT_EQ(Textende(bemerkung, 250), QString(250, QLatin1Char('b')));
    EXPECT_EQ(Textende(QStringLiteral("kurz"), 250), QStringLiteral("kurz"));
}

TEST(ZorIrevuWerte, TheWorkPlaceNamesACostCentreOnlyByANumberBeforeABlank)
{
    struct Fall {
        const char* platz;
        int kostSt;
    };
    // "120" alone gives 0 because no blank ends the number, and "Laser 120" because the part
    // before the blank is no number.
    for (const Fall& f : {Fall{"120 Laser", 120}, Fall{"  120 Laser 2 ", 120}, Fall{"Laser", 0}, Fall{"120", 0},
                          Fall{"Laser 120", 0}, Fall{"", 0}})
        EXPECT_EQ(KostenstelleAusArbeitsplatz(QLatin1String(f.platz)), f.kostSt) << f.platz;
}

TEST(ZorIrevuWerte, PlannedTimesAddTheSecondsAndAnEmptyDateGivesNone)
{
    const QDateTime tag(QDate(2026, 3, 2), QTime(0, 0));
    EXPECT_EQ(Planzeitpunkt(tag, 3600), tag.addSecs(3600));
    // 46083 days after 30.12.1899 is 2 March 2026, and 1800 seconds make it 00:30.
    EXPECT_EQ(Planzeitpunkt(46083.0, 1800), QDateTime(QDate(2026, 3, 2), QTime(0, 30)));
    EXPECT_FALSE(Planzeitpunkt(0.0, 100).isValid());
    EXPECT_FALSE(Planzeitpunkt(QVariant(), 100).isValid());
}
