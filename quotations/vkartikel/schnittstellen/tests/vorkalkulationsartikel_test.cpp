// The pre-calculation articles as other areas reach them through their
// interface: found, created with each value in its place, described.
#include <gtest/gtest.h>

#include "core/data/testing/stammdatentest.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/vorkalkulationsartikel.h"

void Schnittstellen_Vorkalkulation_Registrieren(TFormularRegister& r);

namespace {

class Vorkalkulationsartikel : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        Anmeldename = QStringLiteral("TESTER");
        Schnittstellen_Vorkalkulation_Registrieren(Formularregister());
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stk')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
    }
    void TearDown() override
    {
        Schnittstellen().Dienste_Freigeben();
        StammdatenTest::TearDown();
    }
    static IVorkalkulationsartikel& vk() { return Schnittstelle<IVorkalkulationsartikel>(); }
};

TEST_F(Vorkalkulationsartikel, ANewArticleTakesItsValuesInTheirPlacesAndIsFound)
{
    EXPECT_FALSE(vk().Existiert(QStringLiteral("V-NEU")));
    ASSERT_TRUE(vk().Erzeugen(QStringLiteral("V-NEU"), QStringLiteral("Neues Teil"), 2, QStringLiteral("B"), 7));
    EXPECT_EQ(scalar(QStringLiteral("select ARTIKELBEZ || '|' || MEHNR || '|' || TYP || '|' || ARTIKELGRUPPENR from "
                                    "VKARTIKEL where ARTIKELNR = 'V-NEU'"))
                  .toString(),
              QStringLiteral("Neues Teil|2|B|7"));
    // found whatever the case it is asked in
    EXPECT_TRUE(vk().Existiert(QStringLiteral("v-neu")));
    EXPECT_EQ(vk().Bezeichnung(QStringLiteral("V-NEU")), QStringLiteral("Neues Teil"));
    EXPECT_EQ(vk().Mengeneinheit(QStringLiteral("V-NEU")).wertOder(QString()), QStringLiteral("kg"));
    // taken: refused, nothing added
    EXPECT_FALSE(vk().Erzeugen(QStringLiteral("V-NEU"), QString(), 1, QStringLiteral("E"), -1));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VKARTIKEL")), 1);
    // no such article: nothing to tell
    EXPECT_EQ(vk().Bezeichnung(QStringLiteral("V-FEHLT")), QString());
    EXPECT_EQ(vk().Mengeneinheit(QStringLiteral("V-FEHLT")).wertOder(QStringLiteral("?")), QString());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// a unit whose name cannot be read answers Fehler, not an empty name; no box
TEST_F(Vorkalkulationsartikel, AUnitThatCannotBeReadIsAnswered)
{
    ASSERT_TRUE(vk().Erzeugen(QStringLiteral("V-MEH"), QStringLiteral("Teil"), 2, QStringLiteral("B"), 7));
    dropDependents(QStringLiteral("GLOB_GET_MEHBEZ"));
    exec(QStringLiteral("drop procedure GLOB_GET_MEHBEZ"));
    const TErgebnis<QString> r = vk().Mengeneinheit(QStringLiteral("V-MEH"));
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_FALSE(r.Meldung().isEmpty());
    // an article without a unit asks nothing
    EXPECT_EQ(vk().Mengeneinheit(QStringLiteral("V-FEHLT")).wertOder(QStringLiteral("?")), QString());
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
