// The cost-centre time evaluation: the key its choices give, the table of
// keys with its aliases, the statement and what it sums.
#include <gtest/gtest.h>

#include "controlling/daten/kostenstellenzeit.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// Turns the choices of the evaluation dialog into a key, looks the key up, builds the statement
// and checks the sums it reads. The key test runs on choices alone, while the data test reads rows
// that its set-up wrote. Both start from one default set, a compact evaluation of March 2024
// without further restriction, and a case names just the entries in which it differs. Key and
// lookup are separate steps, so a well-formed key can still be refused by the lookup.
TPeriodenItems koaItems(std::initializer_list<std::pair<const char*, const char*>> l)
{
    TPeriodenItems m;
    // Both parts of an item get the same text. A second call with the same key has to replace the
    // first value, since the cases override the defaults that way.
    const auto setzen = [&m](const char* k, const char* v) {
        const QString c = QString::fromUtf8(v);
        m.insert(QLatin1String(k), TPeriodenItem{c, c});
    };
    setzen("AUSWERTUNG", "AUSW_KOMP");
    setzen("UNTERNEHMEN", "-");
    setzen("UNT_ABT", "-");
    setzen("UNT_MITARB", "-");
    setzen("KOSTENART", "KOA_ALLE");
    setzen("ZR_TYPEN", "ZRT_DATUM");
    setzen("ZR_DAT_VON", "01.03.2024");
    setzen("ZR_DAT_BIS", "31.03.2024");
    // Runs after the defaults, so that the entries of the case win.
    for (const auto& [k, v] : l)
        setzen(k, v);
    return m;
}

TEST(KostenstellenZeit, KeysAndTheirEvaluations)
{
    // Adding or removing an evaluation in the table means changing this number too.
    EXPECT_EQ(_KoSt_Auswertungen().size(), 30);
    const struct {
        TPeriodenItems items;
        const char* schluessel;
        const char* ausgewertet;  // nullptr: refused
        int art, balken;
    } faelle[] = {
        {koaItems({}), "K000A", "K000A", 1, 0},
        {koaItems({{"AUSWERTUNG", "AUSW_DETAIL"}, {"UNTERNEHMEN", "UB_ABTLG"}, {"UNT_ABT", "PR"},
                   {"KOSTENART", "KOA_EINZEL"}}),
         "DAN0E", "KAN0E", 1, 2},
        {koaItems({{"UNTERNEHMEN", "UB_MITARB"}, {"UNT_MITARB", "7"}}), "KM0NA", "KM0NA", 1, 0},
        {koaItems({{"UNTERNEHMEN", "UB_MITARB"}, {"UNT_MITARB", "7"}, {"KOSTENART", "KOA_GEMEIN"}}), "KM0NG",
         "DM0NG", 1, 2},
        {koaItems({{"UNTERNEHMEN", "UB_ABTLG"}}), "KA00A", "KA00A", 2, 0},
        {koaItems({{"AUSWERTUNG", "AUSW_DETAIL"}, {"UNT_ABT", "PR"}}), "D0N0A", nullptr, 0, 0},
    };
    // The key follows the choices, and the lookup may lead to another one: DAN0E is evaluated as
    // KAN0E and KM0NG as DM0NG, both with Balken 2. D0N0A is formed without complaint but has no
    // evaluation.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        const auto s = _KoSt_Schluessel(f.items);
        ASSERT_TRUE(s.ok());
        EXPECT_EQ(*s, QLatin1String(f.schluessel));
        const auto e = _KoSt_Nachschlagen(*s);
        if (!f.ausgewertet) {
            EXPECT_EQ(e.Meldung(), QStringLiteral("Die von Ihnen eingegenen Werte sind ungültig oder können nicht "
                                                  "ausgewertet werden. Bitte ändern Sie die Werte."));
            // A refused lookup holds no value, so the checks that read through e must not be
            // reached.
            continue;
        }
        ASSERT_TRUE(e.ok());
        EXPECT_EQ(e->Schluessel, QLatin1String(f.ausgewertet));
        EXPECT_EQ(e->Art, f.art);
        EXPECT_EQ(e->Balken, f.balken);
    }
    // A blank choice already fails while the key is formed. The message is compared in full,
    // including the double spaces around the field name.
    EXPECT_EQ(_KoSt_Schluessel(koaItems({{"KOSTENART", ""}})).Meldung(),
              QStringLiteral("Geben Sie einen Wert für  \"Kostenart\"  an oder wählen Sie einen Wert aus der Liste "
                             "aus."));
    // right after opening the period type is "-": no statement
    EXPECT_EQ(_KoSt_Abfrage(koaItems({{"ZR_TYPEN", "-"}})).Meldung(),
              QStringLiteral("Geben Sie einen Wert für  \"Zeitraum\"  an oder wählen Sie einen Wert aus der Liste "
                             "aus."));
    // The employee number has to be a number; with further text behind the 7 the request is
    // refused instead of becoming a statement.
    EXPECT_EQ(_KoSt_Abfrage(koaItems({{"UNTERNEHMEN", "UB_MITARB"}, {"UNT_MITARB", "7 or 1=1"}})).art(),
              TErgebnisBasis::Abgelehnt);
}

class KostenstellenZeitDaten : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into ABTEIL (NUMMER, ABTEILUNG, ABTNR) values (1, 'Produktion', 'PR')"));
        // Employee 7 belongs to department PR, employee 8 to none, which separates the two when a
        // case restricts the department.
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME, ABTNR) values (7, 7, 'Berg', 'Ida', 'PR')"));
        exec(QStringLiteral("insert into PERSONAL (NR, PERSNR, NACHNAME, VORNAME) values (8, 8, 'Alt', 'Bo')"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTART) values (300, 'Laser', 0)"));
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KOSTART) values (400, '', 1)"));
        // KOSTBEZ stays null here, unlike the empty text of 400. The 100 recorded on 500 must
        // therefore appear in no sum.
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTART) values (500, 0)"));
        const struct {
            int nr, pers;
            const char* kostenst;
            double zeit;
        } zeiten[] = {{1, 7, "300", 60}, {2, 7, "400", 30}, {3, 8, "300", 15}, {4, 8, "500", 100}};
        for (const auto& z : zeiten)
            exec(QStringLiteral("insert into ZEIT (ZEITNR, PERSNR, KOSTENST, FERTIGZEIT, ERFASSDAT) values (%1, %2, "
                                "'%3', %4, '2024-03-05 10:00:00')")
                     .arg(z.nr)
                     .arg(z.pers)
                     .arg(QLatin1String(z.kostenst))
                     .arg(z.zeit));
    }

    // Gives a row as KOSTART/FERTIGUNGSZEIT, followed by the name columns the statement delivers.
    // It returns a value, so it can't use ASSERT; a failure is recorded with EXPECT and the list
    // stays empty.
    QStringList zeilen(const TPeriodenItems& items)
    {
        const auto a = _KoSt_Abfrage(items);
        EXPECT_TRUE(a.ok()) << a.Meldung().toStdString();
        if (!a)
            return {};
        const auto z = _Controlling_Lesen(a->Abfrage);
        EXPECT_TRUE(z.ok()) << z.Detail().toStdString();
        QStringList t;
        if (z)
            for (qsizetype i = 0; i < z->size(); ++i) {
                const QVariantMap r = z->Zeile(i);
                QString s = r.value(QStringLiteral("KOSTART")).toString() + QLatin1Char('/')
                            + r.value(QStringLiteral("FERTIGUNGSZEIT")).toString();
                // Which of these columns exist depends on the grouping, so their presence is part
                // of what the expected texts check.
                for (const char* f : {"KOSTBEZ", "ABTEILUNG", "NAME"})
                    if (r.contains(QLatin1String(f)))
                        s += QLatin1Char('/') + r.value(QLatin1String(f)).toString();
                t << s;
            }
        return t;
    }
};

// A cost centre without a name never counts; an empty name does.
TEST_F(KostenstellenZeitDaten, SumsByTheKeysGrouping)
{
    // Cost centre 300 has 60 + 15 = 75 under KOSTART 0, and 400 has 30 under KOSTART 1.
    EXPECT_EQ(zeilen(koaItems({})), (QStringList{QStringLiteral("0/75"), QStringLiteral("1/30")}));
    EXPECT_EQ(zeilen(koaItems({{"KOSTENART", "KOA_EINZEL"}})), (QStringList{QStringLiteral("0/75/Laser")}));
    // Split by employee, the 75 becomes 15 and 60, ordered by KOSTART and then by name.
    EXPECT_EQ(zeilen(koaItems({{"UNTERNEHMEN", "UB_MITARB"}})),
              (QStringList{QStringLiteral("0/15/Alt, Bo"), QStringLiteral("0/60/Berg, Ida"),
                           QStringLiteral("1/30/Berg, Ida")}));
    // With a department chosen the name column is gone and the 15 of employee 8 drops out.
    EXPECT_EQ(zeilen(koaItems({{"UNTERNEHMEN", "UB_MITARB"}, {"UNT_ABT", "PR"}})),
              (QStringList{QStringLiteral("0/60"), QStringLiteral("1/30")}));
    EXPECT_EQ(zeilen(koaItems({{"UNTERNEHMEN", "UB_MITARB"}, {"UNT_MITARB", "8"}})),
              (QStringList{QStringLiteral("0/15/Alt, Bo")}));
    // The statement is built but not run. Its heading keeps the chosen key DAN0E, although the
    // lookup leads to KAN0E, and ends in a space that belongs to the expected text.
    const auto a = _KoSt_Abfrage(koaItems({{"AUSWERTUNG", "AUSW_DETAIL"}, {"UNTERNEHMEN", "UB_ABTLG"},
                                           {"UNT_ABT", "PR"}, {"KOSTENART", "KOA_EINZEL"}}));
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a->Abfrage.Ueberschrift,
              QStringLiteral("DAN0E: Kompakte Auswertung (Produktivkosten) nach Abteilungen für Abteilung \"PR\" von "
                             "01.03.24 bis 31.03.24 "));
}

} // namespace
