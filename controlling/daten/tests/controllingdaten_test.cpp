// The controlling views' shared data: choice lists and their codes, the
// statement builder, the period condition and the palettes.
#include <gtest/gtest.h>

#include "controlling/daten/datacontrolling.h"
#include "controlling/daten/periode.h"
#include "controlling/daten/sqlstring.h"
#include "core/data/testing/stammdatentest.h"

namespace {

class ControllingDaten : public mv::testing::StammdatenTest {};

// The second row is inserted after the object is made and still appears, which shows that the
// constructor does not read the list.
TEST_F(ControllingDaten, MadeWithoutTheDatabaseListsReadOnFirstUse)
{
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (300, 'Laser')"));
    T_dataControlling dm;
    EXPECT_EQ(_dataControlling, &dm);
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ) values (200, 'Biegen')"));
    // The argument chooses what follows the TAB: with 1 it is the cost centre's number and -1 for
    // "-", with 0 the position in the list. The value 2 is no known kind and gives an empty text.
    EXPECT_EQ(dm._PickList_Kostenstellen(1), QStringLiteral("-\t-1\r\nBiegen\t200\r\nLaser\t300"));
    EXPECT_EQ(dm._PickList_Kostenstellen(0), QStringLiteral("-\t0\r\nBiegen\t1\r\nLaser\t2"));
    EXPECT_EQ(dm._PickList_Kostenstellen(2), QString());
    // Loading with false leaves out the leading "-" entry, and the list already read is replaced.
    dm._Kostenstellen_Laden(false);
    EXPECT_EQ(dm._PickList_Kostenstellen(1), QStringLiteral("Biegen\t200\r\nLaser\t300"));
    EXPECT_EQ(dm._ZeitraumTypen_Text(false),
              QStringLiteral("Auto\tZRT_AUTO\r\nJahr\tZRT_JAHR\r\nMonat\tZRT_MONAT\r\nDatum\tZRT_DATUM"));
}

// Reasons are grouped by their kind under a spaced heading; a kind that
// differs only in case or blanks starts no new group.
TEST_F(ControllingDaten, DeviationReasonsGroupedByKind)
{
    // Numbers and reasons are deliberately out of order, and " intern " differs from "Intern" in
    // case and blanks, so the expected list shows both the sorting and the grouping.
    const struct {
        int nr;
        const char* grund;
        const char* art;
    } gruende[] = {{1, "B", "Intern"}, {2, "A", "Intern"}, {3, "C", " intern "}, {4, "Material fehlt", "Extern"}};
    for (const auto& g : gruende)
        exec(QStringLiteral("insert into ZEITABW_GRUENDE (NUMMER, GRUND, ART) values (%1, '%2', '%3')")
                 .arg(g.nr)
                 .arg(QLatin1String(g.grund), QLatin1String(g.art)));
    T_dataControlling dm;
    QStringList texte;
    for (const TControllingEintrag& e : dm.AbweichungsgruendeListe())
        texte << e.Text + QLatin1Char('/') + QString::number(e.Nummer);
    // Every group opens with an empty entry and a spaced heading. Both carry -1, like the "-"
    // entry, so only real reasons have a number of their own. Within a group the reasons are
    // sorted by text: A has number 2 but comes before B with number 1.
    EXPECT_EQ(texte, (QStringList{QStringLiteral("-/-1"), QStringLiteral("/-1"), QStringLiteral("E x t e r n/-1"),
                                  QStringLiteral("Material fehlt/4"), QStringLiteral("/-1"),
                                  QStringLiteral("I n t e r n/-1"), QStringLiteral("A/2"), QStringLiteral("B/1"),
                                  QStringLiteral("C/3")}));
}

TEST_F(ControllingDaten, TextsToCodes)
{
    const QStringList liste = {QStringLiteral("ohne Tab"), QStringLiteral("kostart\tKostenart"),
                               QStringLiteral("Monat\tZRT_MONAT")};
    // The lookup ignores case and returns the part after the TAB as it is written. A text that is
    // not found comes back in lower case, and an entry without a TAB counts as not found.
    EXPECT_EQ(T_dataControlling::_Text_Zu_Code(liste, QStringLiteral("KOSTART")), QStringLiteral("Kostenart"));
    EXPECT_EQ(T_dataControlling::_Text_Zu_Code(liste, QStringLiteral("XYZ")), QStringLiteral("xyz"));
    EXPECT_EQ(T_dataControlling::_Text_Zu_Code(liste, QStringLiteral("ohne Tab")), QStringLiteral("ohne tab"));
    // Unlike the lookup above, the check returns a code only if the list holds it, after removing
    // outer blanks. Anything else gives an empty text, so free text cannot pass as a code.
    EXPECT_EQ(T_dataControlling::_Code_Pruefen(liste, QStringLiteral(" ZRT_MONAT ")), QStringLiteral("ZRT_MONAT"));
    EXPECT_EQ(T_dataControlling::_Code_Pruefen(liste, QStringLiteral("1) or (1=1")), QString());
}

TEST_F(ControllingDaten, PalettesRunBackTowardsDark)
{
    for (TControllingPalette p : {TControllingPalette::Gruen, TControllingPalette::Rot, TControllingPalette::Gelb}) {
        // Index 15 is the turning point of the 30 colours 0 to 29, and the others mirror around
        // it: k = 0 compares 16 with 14, k = 13 compares 29 with 1. Index 0 has no counterpart.
        for (int k = 0; k <= 13; ++k)
            EXPECT_EQ(T_dataControlling::_Palette(p, 16 + k), T_dataControlling::_Palette(p, 14 - k));
    }
    EXPECT_EQ(T_dataControlling::_Palette(TControllingPalette::Gruen, 0), QColor(44, 73, 33));
    EXPECT_EQ(T_dataControlling::_Palette(TControllingPalette::Gelb, 15), QColor(252, 252, 173));
    // The step after the last index 29 starts again at 0, so a caller can go on drawing colours
    // without a range check.
    EXPECT_EQ(T_dataControlling::_Palette_Weiter(28), 29);
    EXPECT_EQ(T_dataControlling::_Palette_Weiter(29), 0);
}

TEST(SQLString, BuildsTheStatementLineByLine)
{
    TSQLString s;
    // The first entry is stored without its blanks; the second differs only in case and is
    // dropped, so the spelling added first remains.
    TSQLString::AddUnique(s.SelectList, QStringLiteral(" Z.PERSNR "));
    TSQLString::AddUnique(s.SelectList, QStringLiteral("z.persnr"));
    TSQLString::AddUnique(s.SelectList, QStringLiteral("sum(Z.FERTIGZEIT)"));
    s.FromList << QStringLiteral("ZEIT Z") << QStringLiteral("join PERSONAL P on (P.PERSNR = Z.PERSNR)");
    // The expected text has "from " with its blank on a line of its own, and neither "where" nor
    // the other optional clauses, because their lists are still empty.
    EXPECT_EQ(s.BuildStatement(),
              QStringLiteral("select Z.PERSNR, sum(Z.FERTIGZEIT)\r\nfrom \r\nZEIT Z\r\njoin PERSONAL P on (P.PERSNR = "
                             "Z.PERSNR)"));
    // The same object is extended, since BuildStatement leaves the lists unchanged. Comparing the
    // end is enough, as the beginning was checked above.
    s.WhereList << QStringLiteral("A = 1") << QStringLiteral("B = 2");
    s.GroupByList << QStringLiteral("Z.PERSNR");
    s.OrderByList << QStringLiteral("2 desc") << QStringLiteral("1");
    EXPECT_TRUE(s.BuildStatement().endsWith(
        QStringLiteral("\r\nwhere \r\nA = 1\r\nand B = 2\r\ngroup by Z.PERSNR\r\norder by 2 desc, 1")));
}

TEST(Periodenbedingung, ConditionsAndRefusals)
{
    // The fixed time makes relative periods repeatable: seen from 17.04.2024, AZR_M_-1 is the
    // whole of March 2024.
    const QDateTime jetzt(QDate(2024, 4, 17), QTime(10, 0));
    struct Fall {
        const char* name;
        TPeriodenItems items;
        const char* bedingung;  // nullptr: refused with `meldung`
        const char* meldung;
    };
    // Code and Text get the same value, so these cases do not show which of the two the condition
    // reads.
    const auto items = [](std::initializer_list<std::pair<const char*, const char*>> l) {
        TPeriodenItems m;
        for (const auto& [k, v] : l)
            m.insert(QLatin1String(k), TPeriodenItem{QString::fromUtf8(v), QString::fromUtf8(v)});
        return m;
    };
    // The cases pair each kind of period with its refusals. An item holding "-" counts as not
    // chosen. The "last month" case carries "abc" in ZR_AUTO_ZS and is still accepted, so that
    // item does not matter for this code. In "month range backwards" the two months are not
    // compared with each other: March to January gives >= '3' and <= '1'.
    const Fall faelle[] = {
        {"no type", items({{"ZR_TYPEN", "-"}}), nullptr,
         "Geben Sie einen Wert für  \"Zeitraum\"  an oder wählen Sie einen Wert aus der Liste aus."},
        {"dates", items({{"ZR_TYPEN", "ZRT_DATUM"}, {"ZR_DAT_VON", "01.03.2024"}, {"ZR_DAT_BIS", "31.03.2024"}}),
         "( (Z.erfassdat >= '01.03.2024 00:00:00') and (Z.erfassdat <= '31.03.2024 23:59:59') )", nullptr},
        {"fresh view", items({{"ZR_TYPEN", "ZRT_DATUM"}, {"ZR_DAT_VON", ""}, {"ZR_DAT_BIS", ""}}), nullptr,
         "Die Datumwerte sind ungültig."},
        {"last month", items({{"ZR_TYPEN", "ZRT_AUTO"}, {"ZR_AUTO", "AZR_M_-1"}, {"ZR_AUTO_ZS", "abc"}}),
         "( (Z.erfassdat >= '01.03.2024 00:00:00') and (Z.erfassdat <= '31.03.2024 23:59:59') )", nullptr},
        {"auto without choice", items({{"ZR_TYPEN", "ZRT_AUTO"}, {"ZR_AUTO", "-"}}), nullptr,
         "Geben Sie einen Wert für  \"Zeitraum-Auto\"  an oder wählen Sie einen Wert aus der Liste aus."},
        {"unknown auto code", items({{"ZR_TYPEN", "ZRT_AUTO"}, {"ZR_AUTO", "AZR_X"}}), nullptr,
         "Der Auto-Zeitraum ist ungültig."},
        {"year", items({{"ZR_TYPEN", "ZRT_JAHR"}, {"ZR_JAHR", "2023"}}), "EXTRACT(YEAR FROM Z.erfassdat) = '2023'",
         nullptr},
        {"year text", items({{"ZR_TYPEN", "ZRT_JAHR"}, {"ZR_JAHR", "2023' or '1'='1"}}), nullptr,
         "Die Jahresangaben sind ungültig."},
        {"incomplete year range", items({{"ZR_TYPEN", "ZRT_JAHR"}, {"ZR_JAHR_VON", "2020"}, {"ZR_JAHR_BIS", "-"}}),
         nullptr, "Die Zeitangaben für Jahr und / oder Monat sind nicht korrekt."},
        {"month range backwards",
         items({{"ZR_TYPEN", "ZRT_MONAT"}, {"ZR_MON_VON", "MON_MRZ"}, {"ZR_MON_BIS", "MON_JAN"}}),
         "( (EXTRACT(MONTH FROM Z.erfassdat) >= '3') and (EXTRACT(MONTH FROM Z.erfassdat) <= '1') )", nullptr},
        {"year and month", items({{"ZR_TYPEN", "ZRT_MONAT"}, {"ZR_JAHR", "2024"}, {"ZR_MONAT", "MON_FEB"}}),
         "EXTRACT(YEAR FROM Z.erfassdat) = '2024' and EXTRACT(MONTH FROM Z.erfassdat) = '2'", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TErgebnis<TPeriode> r = _Periodenbedingung(f.items, QStringLiteral("Z.erfassdat"), jetzt);
        if (f.bedingung) {
            // The assertion leaves the test on a refusal, so the result is not dereferenced
            // without a value; later cases then do not run.
            ASSERT_TRUE(r.ok()) << r.Meldung().toStdString();
            EXPECT_EQ(r->Bedingung, QString::fromUtf8(f.bedingung));
        } else {
            // The kind is checked besides the text, so that an error of another kind with the same
            // message would not pass.
            EXPECT_EQ(r.art(), TErgebnisBasis::Abgelehnt);
            EXPECT_EQ(r.Meldung(), QString::fromUtf8(f.meldung));
        }
    }
    // The heading has two-digit years and a trailing blank. No current time is passed, as fixed
    // dates do not depend on it.
    const auto datum = _Periodenbedingung(items({{"ZR_TYPEN", "ZRT_DATUM"}, {"ZR_DAT_VON", "01.03.2024"},
                                                 {"ZR_DAT_BIS", "31.03.2024"}}),
                                          QStringLiteral("Z.erfassdat"));
    ASSERT_TRUE(datum.ok());
    EXPECT_EQ(datum->Ueberschrift, QStringLiteral("von 01.03.24 bis 31.03.24 "));
}

} // namespace
