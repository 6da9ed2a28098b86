#include <gtest/gtest.h>

#include "articles/daten/dataartikel.h"
#include "core/data/testing/stammdatentest.h"

namespace {

// The cost roll-ups of the database over a two-level structure:
//   BG (assembly, work plan 6 min at cost centre 10, set-up 30 min)
//    - 2 x E (single part of material 1, 4 parts per format,
//             work plan 3 min x 2 at cost centre 10, set-up 12 min)
//    - 5 x K (bought part, calculated price 1.50)
// Cost centre 10: 60 per hour plus 50 % overhead (90 per hour), set-up
// rate 120 per hour. Material 1: 1000 x 1000 x 2 mm, factor 8 (kg per
// m² and mm), price 1.00 per kg, 10 % overhead: one format 17.60, one part
// 4.40.
class Kosten : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_art = std::make_unique<T_dataArtikel>();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KSTDSATZ, KGEMKOST, RUESTKOSTEN_VORGABE) values (10, 60, 50, "
                            "120)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, PREISEINH, MATGEM) "
                            "values (1, 1000, 1000, 2, 8, 1, 1, 10)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('BG', 1, 'B')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, MATERIALNR, TEILEPROFORMAT) values ('E', 2, 'E', "
                            "1, 4)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KALKEKPREIS) values ('K', 3, 'K', 1.5)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (1, 'BG', 10, 'E', 2)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (2, 'BG', 20, 'K', 5)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (1, 'BG', "
                            "10, 1, 10, 6, 30)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (2, 'E', "
                            "10, 2, 10, 3, 12)"));
    }
    void TearDown() override
    {
        m_art.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataArtikel> m_art;
};

TEST_F(Kosten, RollUpsOverTheStructure)
{
    struct Fall {
        const char* artikel;
        double anzahl;
        double material, fertigung, ruesten;
    };
    const Fall faelle[] = {
        // one E: 4.40 material; 3 min x 2 at 90 per hour = 9.00; set-up 12 min at 120 = 24.00
        {"E", 1, 4.4, 9.0, 24.0},
        {"E", 10, 44.0, 90.0, 24.0},
        {"K", 3, 4.5, 0.0, 0.0},
        // one BG: 2 E + 5 K = 8.80 + 7.50; 6 min at 90 = 9.00 + 2 x 9.00; set-up 60.00 + 24.00
        {"BG", 1, 16.3, 27.0, 84.0},
        {"BG", 2, 32.6, 54.0, 84.0},
        {"NIX", 1, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.artikel) + " x " + std::to_string(f.anzahl));
        const QString nr = QString::fromUtf8(f.artikel);
        EXPECT_NEAR(m_art->_ART_GET_MATERIALKOSTEN(nr, f.anzahl), f.material, 1e-9);
        EXPECT_NEAR(m_art->_ART_GET_FERTIGUNGSKOSTEN(nr, f.anzahl), f.fertigung, 1e-9);
        EXPECT_NEAR(m_art->_ART_GET_RUESTKOSTEN(nr, f.anzahl), f.ruesten, 1e-9);
    }
    // the selectable form the structure view reads
    EXPECT_NEAR(scalar(QStringLiteral("select WERT from ART_GET_MATERIALKOSTEN('BG', 1)")).toDouble(), 16.3, 1e-9);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kosten, ACycleDoesNotRunAway)
{
    exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (3, 'E', 10, 'BG', 1)"));
    // the costs stay finite: BG below E is counted with its own costs (2 x
    // 9.00 production) and not opened again
    EXPECT_NEAR(m_art->_ART_GET_MATERIALKOSTEN(QStringLiteral("BG"), 1), 16.3, 1e-9);
    EXPECT_NEAR(m_art->_ART_GET_FERTIGUNGSKOSTEN(QStringLiteral("BG"), 1), 45.0, 1e-9);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ART_STUECKLI_AUFL_2('BG')")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("execute procedure ART_ARTIKEL_IN_ARTIKEL('BG', 'E')")).toString(),
              QStringLiteral("J"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kosten, RawWeightOfTheStructure)
{
    exec(QStringLiteral("update MATSTAMM set GEWICHT = 16 where MATERIALNR = 1"));
    exec(QStringLiteral("update ARTIKEL set GEWICHT = 0.1 where ARTIKELNR = 'K'"));
    // 2 x 16 / 4 + 5 x 0.1
    EXPECT_NEAR(m_art->_Rohgewicht_Gesamt(QStringLiteral("BG")), 8.5, 1e-9);
}

} // namespace
