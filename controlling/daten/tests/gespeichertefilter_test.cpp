// The saved filters of the controlling views: their filter text and the
// USERFILTER rows with the rule for public filters.
#include <gtest/gtest.h>

#include "controlling/daten/gespeichertefilter.h"
#include "core/data/testing/stammdatentest.h"

namespace {

TEST(ControllingFiltertext, RoundTripDefaultsAndForeignKeys)
{
    // Only two items get a text; the checks below rely on the others being written with their
    // defaults.
    TControllingFiltertext f;
    f.Texte.insert(QStringLiteral("FLT_ZEITABW_ABWEICHUNG"), QStringLiteral("Überschreitungen"));
    f.Texte.insert(QStringLiteral("FLT_ZEITABW_ZR_DAT_VON"), QStringLiteral("01.03.2024"));
    f.Aufklappstatus.insert(QStringLiteral("FLT_ZEITABW_ANSICHT"), true);
    f.Aufklappstatus.insert(QStringLiteral("FLT_ZEITABW_ZR_DATUM"), false);
    const QString text = _Controlling_Filtertext(_Zeitabweichung_Filterelemente(), f);
    // FLT_ZEITABW_GRUENDE was not set and appears as "-", just as FLT_ZEITABW_ZR_TYPEN appears as
    // "Datum" below. The expansion states follow in a section of their own as 1 and 0.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[FILTER]\r\nFLT_ZEITABW_ABWEICHUNG=Überschreitungen\r\n"
                                               "FLT_ZEITABW_GRUENDE=-\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("FLT_ZEITABW_ZR_TYPEN=Datum\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("[EXPAND_STATUS]\r\nFLT_ZEITABW_ANSICHT=1\r\nFLT_ZEITABW_ZR_DATUM=0")));

    const QStringList aufklappbar = {QStringLiteral("FLT_ZEITABW_ANSICHT"), QStringLiteral("FLT_ZEITABW_ZR_DATUM")};
    const TControllingFiltertext zurueck =
        _Controlling_Filtertext_Lesen(_Zeitabweichung_Filterelemente(), aufklappbar, text);
    EXPECT_EQ(zurueck.Aufklappstatus, f.Aufklappstatus);
    EXPECT_EQ(zurueck.Texte.value(QStringLiteral("FLT_ZEITABW_ABWEICHUNG")), QStringLiteral("Überschreitungen"));
    EXPECT_EQ(zurueck.Texte.value(QStringLiteral("FLT_ZEITABW_ZR_DAT_VON")), QStringLiteral("01.03.2024"));
    // Two texts were set but one per filter element comes back, so the written defaults survive
    // the way back as well.
    EXPECT_EQ(zurueck.Texte.size(), _Zeitabweichung_Filterelemente().size());

    // a text lacking items gives their defaults; keys of no item are ignored
    const TControllingFiltertext fremd = _Controlling_Filtertext_Lesen(
        _KoSt_Filterelemente(), {}, QStringLiteral("[FILTER]\r\nFLT_KOA_KOSTENART=Gemeinkosten\r\nSQL=drop\r\n"));
    // The given item keeps its text, the absent FLT_KOA_AUSWERTUNG gets its default, and the key
    // SQL is dropped because no element has that name.
    EXPECT_EQ(fremd.Texte.value(QStringLiteral("FLT_KOA_KOSTENART")), QStringLiteral("Gemeinkosten"));
    EXPECT_EQ(fremd.Texte.value(QStringLiteral("FLT_KOA_AUSWERTUNG")), QStringLiteral("Kompakt"));
    EXPECT_FALSE(fremd.Texte.contains(QStringLiteral("SQL")));
    EXPECT_TRUE(fremd.Aufklappstatus.isEmpty());
}

// Prepares three rows that a list for user 7 must tell apart: 90 is public with PERSID 0, 91
// belongs to user 8, and 92 belongs to user 7 but to another filter box. Only row 90 may appear
// before the test saves one of its own.
class ControllingFilter : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, FILTERDATEN, ERSTELLT_AM, "
                            "FILTERBOXNAME, FILTERTYP) values (90, 0, 'Alle Abteilungen', 'alt', '2024-01-01', "
                            "'WWDINSP_FLT_ZW_G', 'Öffentlich')"));
        exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, ERSTELLT_AM, FILTERBOXNAME) values "
                            "(91, 8, 'Fremd', '2024-01-01', 'WWDINSP_FLT_ZW_G')"));
        exec(QStringLiteral("insert into USERFILTER (NUMMER, PERSID, FILTERNAME, ERSTELLT_AM, FILTERBOXNAME) values "
                            "(92, 7, 'Andere Box', '2024-01-01', 'WWDINSP_FLT_KOST_MITARB')"));
    }

    QStringList namen(int benutzer)
    {
        // A fatal assertion is not possible in a function that returns a value, so the check only
        // records the failure and the condition below guards the access to the list.
        const auto l = _Controlling_Filter_Liste(kFilterboxZeitabweichung, benutzer);
        EXPECT_TRUE(l.ok());
        QStringList n;
        if (l)
            for (const TGespeicherterFilter& f : *l)
                n << f.Filtername + QLatin1Char('/') + f.Filtertyp;
        return n;
    }
};

TEST_F(ControllingFilter, OwnFiltersFirstThenPublicOnes)
{
    // The number 0 asks for a new row, whose number is the result. The later 7s are the owner
    // stored in PERSID and the user who saves; the last argument is the right to public filters,
    // not needed for an own filter.
    const auto neu = _Controlling_Filter_Speichern(kFilterboxZeitabweichung, 0, QStringLiteral(" März "),
                                                   QStringLiteral("Beschreibung"), 7, QStringLiteral("[FILTER]"), 7,
                                                   false);
    ASSERT_TRUE(neu.ok());
    // The name was stored without its blanks. "März" stands before "Alle Abteilungen", so own
    // filters lead regardless of the alphabet, and rows 91 and 92 are missing as intended.
    EXPECT_EQ(namen(7), (QStringList{QStringLiteral("März/"), QStringLiteral("Alle Abteilungen/Öffentlich")}));
    // saved over its own row again: still one row
    ASSERT_TRUE(_Controlling_Filter_Speichern(kFilterboxZeitabweichung, *neu, QStringLiteral("März"),
                                              QStringLiteral("neu"), 7, QStringLiteral("[FILTER]\r\nX=1"), 7, false)
                    .ok());
    // The two rows are the saved filter and row 92 of the other box; a second insert would have
    // made three.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where PERSID = 7")), 2);
    EXPECT_EQ(scalar(QStringLiteral("select BESCHREIBUNG from USERFILTER where NUMMER = %1").arg(*neu)).toString(),
              QStringLiteral("neu"));
    EXPECT_TRUE(_Controlling_Filter_Loeschen(*neu, 7).ok());
    EXPECT_EQ(namen(7), (QStringList{QStringLiteral("Alle Abteilungen/Öffentlich")}));
}

TEST_F(ControllingFilter, PublicFiltersOnlyWithTheRight)
{
    const QString geaendert = QStringLiteral("Öffentliche Filter können nicht geändert werden.");
    // Saving over public row 90 as an own filter of user 7 is refused although the right is given,
    // and the stored text stays "alt".
    const auto ueber = _Controlling_Filter_Speichern(kFilterboxZeitabweichung, 90, QStringLiteral("Alle Abteilungen"),
                                                     QString(), 7, QStringLiteral("neu"), 7, true);
    EXPECT_EQ(ueber.Meldung(), geaendert);
    EXPECT_EQ(scalar(QStringLiteral("select FILTERDATEN from USERFILTER where NUMMER = 90")).toString(),
              QStringLiteral("alt"));
    EXPECT_EQ(_Controlling_Filter_Loeschen(90, 7).Meldung(),
              QStringLiteral("Öffentliche Filter können nicht gelöscht werden."));
    // Owner 0 makes a filter public, so even a new one needs the right; the refusal uses the same
    // message as a change.
    EXPECT_EQ(_Controlling_Filter_Speichern(kFilterboxZeitabweichung, 0, QStringLiteral("Für alle"), QString(), 0,
                                            QString(), 7, false)
                  .Meldung(),
              geaendert);
    // The same call with the right succeeds, and the row gets its FILTERTYP from the owner 0,
    // since the caller passes no type.
    const auto oeffentlich = _Controlling_Filter_Speichern(kFilterboxZeitabweichung, 0, QStringLiteral("Für alle"),
                                                           QString(), 0, QString(), 7, true);
    ASSERT_TRUE(oeffentlich.ok());
    EXPECT_EQ(scalar(QStringLiteral("select FILTERTYP from USERFILTER where NUMMER = %1").arg(*oeffentlich)).toString(),
              QStringLiteral("Öffentlich"));
    // a user without a user number may change and delete public filters
    EXPECT_TRUE(_Controlling_Filter_Speichern(kFilterboxZeitabweichung, 90, QStringLiteral("Alle"), QString(), 0,
                                              QStringLiteral("neu"), 0, false)
                    .ok());
    // The text is read back because the successful result alone would not show that row 90 itself
    // was overwritten.
    EXPECT_EQ(scalar(QStringLiteral("select FILTERDATEN from USERFILTER where NUMMER = 90")).toString(),
              QStringLiteral("neu"));
    EXPECT_TRUE(_Controlling_Filter_Loeschen(90, 0).ok());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from USERFILTER where NUMMER = 90")), 0);
}

} // namespace
