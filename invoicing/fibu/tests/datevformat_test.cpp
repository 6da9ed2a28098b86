// The DATEV booking files against references written out by hand.
#include <gtest/gtest.h>

#include <QFile>

#include "invoicing/fibu/datevformat.h"
#include "invoicing/fibu/fibudatei.h"
#include "invoicing/fibu/tests/fibutest.h"
#include "schema/testing/testdatabase.h"

using namespace fibu;

namespace {

// Fixed header data for the expected header strings. The creation time carries single digits down
// to 6 milliseconds, so missing zero padding shows: it must come out as 20240205090807006.
DatevKopf kopf()
{
    DatevKopf k;
    k.BeraterNr = QStringLiteral("12345");
    k.MandantenNr = QStringLiteral("678");
    k.Von = QDate(2024, 1, 1);
    k.Bis = QDate(2024, 1, 31);
    k.Erstellt = QDateTime(QDate(2024, 2, 5), QTime(9, 8, 7, 6));
    return k;
}

// Only the amount varies. Document date and due date differ in day and month, so a mix-up shows:
// 24 December becomes 2412, 15 January 2024 becomes 150124.
DatevBuchung buchung(double betrag = 1.5)
{
    DatevBuchung b;
    b.Betrag = betrag;
    b.Konto = QStringLiteral("8400");
    b.Gegenkonto = QStringLiteral("10001");
    b.BelegNr = QStringLiteral("1001");
    b.Belegdatum = QDate(2024, 12, 24);
    b.Zieldatum = QDate(2024, 1, 15);
    b.Text = QStringLiteral("Muster");
    b.UstId = QStringLiteral("DE123");
    b.Waehrung = QStringLiteral("EUR");
    return b;
}

// The tail of an EXTF line after the 16 fields the tests spell out, shared with the run tests. It
// has to supply the other 100 of the 116 columns.
QString extfRest()
{
    return mv::testing::extfZeilenRest();
}

} // namespace

TEST(DatevFormat, HeadersOfBothFormats)
{
    EXPECT_EQ(altKopf(kopf()), QStringLiteral("BW;12345;678;124;010124;310124;1"));
    // Unlike the old header with its ddMMyy dates, this one writes yyyyMMdd and carries the
    // creation time. The empty fields at the end count as well: split keeps them, which gives the
    // 31 below.
    EXPECT_EQ(extfKopf(kopf()),
              QStringLiteral("\"EXTF\";510;21;\"Buchungsstapel\";7;20240205090807006;;\"SV\";\"Admin\";\"\";12345;678;"
                             "20240101;4;20240101;20240131;\"\";\"\";1;0;0;\"EUR\";;\"KP\";;;;;;;"));
    EXPECT_EQ(extfKopf(kopf()).split(QLatin1Char(';')).size(), 31);
}

TEST(DatevFormat, ExtfColumnNames)
{
    const QString z = extfSpalten();
    const QStringList n = z.split(QLatin1Char(';'));
    // A booking line has 116 fields too; names and values belong together by position alone, so a
    // name added or dropped shifts the columns behind it.
    ASSERT_EQ(n.size(), 116);
    EXPECT_FALSE(z.endsWith(QLatin1Char(';')));
    EXPECT_EQ(n[0], QStringLiteral("Umsatz (ohne Soll/Haben-Kz)"));
    EXPECT_EQ(n[7], QStringLiteral("Gegenkonto (ohne BU-Schlüssel)"));
    EXPECT_EQ(n[19], QStringLiteral("Beleglink"));
    EXPECT_EQ(n[20], QStringLiteral("Beleginfo - Art 1"));
    EXPECT_EQ(n[35], QStringLiteral("Beleginfo - Inhalt 8"));
    EXPECT_EQ(n[36], QStringLiteral("KOST1 - Kostenstelle"));
    EXPECT_EQ(n[46], QStringLiteral("BU 49 Funktionsergänzung"));
    // The numbered pairs are checked at their ends: 20 pairs from index 47 fill 40 columns, so
    // Inhalt 20 must sit at 86. The missing blank before the hyphen in the Inhalt names is part of
    // the expected text.
    EXPECT_EQ(n[47], QStringLiteral("Zusatzinformation - Art 1"));
    EXPECT_EQ(n[48], QStringLiteral("Zusatzinformation- Inhalt 1"));
    EXPECT_EQ(n[86], QStringLiteral("Zusatzinformation- Inhalt 20"));
    EXPECT_EQ(n[87], QStringLiteral("Stück"));
    EXPECT_EQ(n[100], QStringLiteral("Erlöskonto (Anzahlungen)"));
    EXPECT_EQ(n[115], QStringLiteral("Datum Zuord.Steuerperiode"));
}

TEST(DatevFormat, BookingLinesOfBothFormats)
{
    EXPECT_EQ(*altZeile(buchung()), QStringLiteral("+150;;8400;1001;;2412;10001;;;;;Muster;DE123;;EUR;;;;;"));
    const QString extf = *extfZeile(buchung(), Belegseite::Ausgang, true);
    EXPECT_EQ(extf, QStringLiteral("1,50;\"S\";\"\";;;\"\";10001;8400;\"\";2412;\"1001\";\"150124\";;\"Muster\";;\"\";")
                        + extfRest());
    EXPECT_EQ(extf.split(QLatin1Char(';')).size(), 116);
}

TEST(DatevFormat, AmountsSignsAndZero)
{
    struct Fall {
        double betrag;
        const char* alt;
        const char* extf;
        const char* sh;
    };
    // A null `alt` means that no old-format line is expected. The sign follows the rounded amount:
    // -0.004 becomes 0,00 with "S", whereas -0.1 stays 0,10 with "H".
    const Fall faelle[] = {{1.5, "+150", "1,50", "\"S\""},        {-1.5, "-150", "1,50", "\"H\""},
                           {-0.1, "-10", "0,10", "\"H\""},        {1234.5, "+123450", "1234,50", "\"S\""},
                           {0.004, nullptr, "0,00", "\"S\""},     {-0.004, nullptr, "0,00", "\"S\""},
                           {0.0, nullptr, "0,00", "\"S\""}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.betrag);
        const auto alt = altZeile(buchung(f.betrag));
        if (f.alt)
            EXPECT_EQ(alt->section(QLatin1Char(';'), 0, 0), QString::fromLatin1(f.alt));
        else
            EXPECT_FALSE(alt.has_value());
        // An outgoing invoice still gets its EXTF line when the amount rounds to zero.
        const QStringList e = extfZeile(buchung(f.betrag), Belegseite::Ausgang, true)->split(QLatin1Char(';'));
        EXPECT_EQ(e[0], QString::fromLatin1(f.extf));
        EXPECT_EQ(e[1], QString::fromLatin1(f.sh));
        // a supplier-invoice group of nothing writes no line
        EXPECT_EQ(extfZeile(buchung(f.betrag), Belegseite::Eingang, false).has_value(), f.alt != nullptr);
    }
}

TEST(DatevFormat, TextsAreCutAndKeptInTheirFields)
{
    // Both values contain the separator, and the text also contains quotes and exceeds 30
    // characters, so cutting and escaping are tested together.
    DatevBuchung b = buchung();
    b.Text = QStringLiteral("Fa. \"Blau\"; Werkzeugbau und Formen GmbH");
    b.BelegNr = QStringLiteral("RE-2024;0000123");
    // The old format has no quoting, so a semicolon inside a value becomes a comma; left as it is,
    // it would split the line into more than 20 fields.
    const QStringList alt = altZeile(b)->split(QLatin1Char(';'));
    ASSERT_EQ(alt.size(), 20);
    EXPECT_EQ(alt[3], QStringLiteral("RE-2024,0000123"));
    EXPECT_EQ(alt[11], QStringLiteral("Fa. \"Blau\", Werkzeugbau und Fo"));

    // The text is cut to 30 characters before its quotes are doubled, so the doubled quotes do not
    // count towards the length and no pair is cut apart.
    const QString aus = *extfZeile(b, Belegseite::Ausgang, true);
    EXPECT_TRUE(aus.contains(QStringLiteral(";\"RE-2024;0000123\";\"150124\";;\"Fa. \"\"Blau\"\"; Werkzeugbau und Fo\";;")))
        << aus.toStdString();
    // supplier invoices: the number cut to 12, no due date
    const QString ein = *extfZeile(b, Belegseite::Eingang, true);
    // The due date is requested here as well; it is the supplier side that leaves the field empty.
    EXPECT_TRUE(ein.contains(QStringLiteral(";2412;\"RE-2024;0000\";\"\";;\"Fa. "))) << ein.toStdString();
}

TEST(DatevFormat, DueDateOnlyWhenWantedAndKnown)
{
    DatevBuchung ohne = buchung();
    ohne.Zieldatum = QDate();
    for (const auto& [b, schreiben] : {std::pair{buchung(), false}, std::pair{ohne, true}})
        EXPECT_EQ(extfZeile(b, Belegseite::Ausgang, schreiben)->split(QLatin1Char(';'))[11], QStringLiteral("\"\""));
}

TEST(DatevFormat, FileIsWindows1252WithCrLf)
{
    const QString pfad = mv::testing::ownTestDir() + QStringLiteral("/EXTF_Buchungsstapel.csv");
    {
        // Old content lets the comparison of the whole file below show that writing replaces the
        // file and does not append.
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alter Inhalt, der verschwinden muss\r\n");
    }
    DatevBuchung b = buchung(-2);
    b.Text = QStringLiteral("Müller");
    FibuDatei d(pfad);
    d.zeile(altKopf(kopf()));
    d.zeile(*altZeile(b));
    d.schliessen();
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The ü must be the single byte FC. The hex escape ends there because l is no hex digit; a
    // following letter from a to f would be read as part of it.
    EXPECT_EQ(f.readAll(), QByteArray("BW;12345;678;124;010124;310124;1\r\n"
                                      "-200;;8400;1001;;2412;10001;;;;;M\xFCller;DE123;;EUR;;;;;\r\n"));
}

TEST(DatevFormat, FileInAMissingFolderFails)
{
    // The missing folder is reported by the constructor, before a line is written.
    EXPECT_THROW(FibuDatei(mv::testing::ownTestDir() + QStringLiteral("/fehlt/Buchungen.txt")), FibuDateiFehler);
}
