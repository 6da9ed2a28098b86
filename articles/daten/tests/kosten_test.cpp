#include <gtest/gtest.h>

#include <vector>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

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

    // OBEN of 3 BG and 2 UG, UG of 4 BG (the same assembly again, one level
    // deeper) and 0.5 K
    void obenAufbauen()
    {
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('OBEN', 4, 'B')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('UG', 5, 'B')"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (10, 'OBEN', 10, 'BG', 3)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (11, 'OBEN', 20, 'UG', 2)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (12, 'UG', 10, 'BG', 4)"));
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (13, 'UG', 20, 'K', 0.5)"));
    }

    // per row of the structure view's costs (one walk of the structure):
    // part, quantity, material and production costs, and beside them the
    // sums of that row's part walked on its own
    struct Zeile {
        QString teil;
        double menge, material, fertigung, materialEinzeln, fertigungEinzeln;
    };
    std::vector<Zeile> strukturKosten(const QString& nr)
    {
        std::vector<Zeile> zeilen;
        TransaktionsWaechter ta(m_tr.get());
        mv::db::Query q(m_db.get(), m_tr.get());
        q.setSql(QStringLiteral("select s.O_CTEILENR, s.O_DMENGE, s.O_DMATERIAL, s.O_DFERTIGUNG, "
                                "(select WERT from ART_GET_MATERIALKOSTEN(s.O_CTEILENR, s.O_DMENGE)), "
                                "(select WERT from ART_GET_FERTKOSTEN(s.O_CTEILENR, s.O_DMENGE)) "
                                "from ART_STUECKLI_KOSTEN(:NR) s"));
        q.paramByName(QStringLiteral("NR")).setAsString(nr);
        for (q.open(); !q.eof(); q.next())
            zeilen.push_back({q.field(0).asString(), q.field(1).asDouble(), q.field(2).asDouble(), q.field(3).asDouble(),
                              q.field(4).asDouble(), q.field(5).asDouble()});
        q.close();
        ta.festschreiben();
        return zeilen;
    }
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
        EXPECT_NEAR(m_art->_ART_GET_MATERIALKOSTEN(nr, f.anzahl).wertOder(-1), f.material, 1e-9);
        EXPECT_NEAR(m_art->_ART_GET_FERTIGUNGSKOSTEN(nr, f.anzahl).wertOder(-1), f.fertigung, 1e-9);
        EXPECT_NEAR(m_art->_ART_GET_RUESTKOSTEN(nr, f.anzahl).wertOder(-1), f.ruesten, 1e-9);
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
    EXPECT_NEAR(m_art->_ART_GET_MATERIALKOSTEN(QStringLiteral("BG"), 1).wertOder(-1), 16.3, 1e-9);
    EXPECT_NEAR(m_art->_ART_GET_FERTIGUNGSKOSTEN(QStringLiteral("BG"), 1).wertOder(-1), 45.0, 1e-9);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from ART_STUECKLI_AUFL_2('BG')")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("execute procedure ART_ARTIKEL_IN_ARTIKEL('BG', 'E')")).toString(),
              QStringLiteral("J"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// The costs of every row of the structure view, worked
// out in one walk, are those of its part walked on its own times the row's
// quantity, also where the structure holds a part below itself or runs
// deeper than the walks open it.
TEST_F(Kosten, StructureRowsCostAsTheirPartAlone)
{
    obenAufbauen();
    struct Fall {
        const char* name;
        QString aenderung;
    };
    const Fall faelle[] = {
        {"three levels with a repeated assembly", QString()},
        // E holds UG: below UG, E's UG is not opened again
        {"a part below itself",
         QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (14, 'E', 10, 'UG', 1.5)")},
        // UG opens a chain of 70 levels, beyond the 64 the walks open
        {"deeper than the walks open",
         QStringLiteral("execute block as declare i integer = 0; begin "
                        "insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (100, 'UG', 30, 'T0', 1); "
                        "while (i < 70) do begin "
                        "insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (101 + :i, 'T' || :i, 10, "
                        "'T' || (:i + 1), 1.25); i = i + 1; end "
                        "insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KALKEKPREIS) values ('T70', 6, 'K', 0.01); end")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.aenderung.isEmpty())
            exec(f.aenderung);
        const std::vector<Zeile> zeilen = strukturKosten(QStringLiteral("OBEN"));
        ASSERT_FALSE(zeilen.empty());
        // the article itself first, quantity 1
        EXPECT_EQ(zeilen.front().teil, QStringLiteral("OBEN"));
        EXPECT_EQ(zeilen.front().menge, 1.0);
        for (const Zeile& z : zeilen) {
            SCOPED_TRACE(z.teil.toStdString() + " x " + std::to_string(z.menge));
            EXPECT_NEAR(z.material, z.materialEinzeln, 1e-9 * std::max(1.0, std::abs(z.materialEinzeln)));
            EXPECT_NEAR(z.fertigung, z.fertigungEinzeln, 1e-9 * std::max(1.0, std::abs(z.fertigungEinzeln)));
        }
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

// the structure page shows the sums of the walk: OBEN = 3 BG + 2 UG,
// UG = 4 BG + 0.5 K; material 3 x 16.30 + 2 x (4 x 16.30 + 0.75) = 180.80,
// production 3 x 27.00 + 2 x 4 x 27.00 = 297.00
TEST_F(Kosten, StructurePageShowsTheSums)
{
    obenAufbauen();
    mv::comp::TwowDBGrid grid;
    for (const char* n : {"NUMMER", "TEILENR", "TEILEBEZ", "AENDERUNGSINDEX", "IMAGEINDEX", "MENGE", "POS", "VORLAUFTAGE",
                          "OBERTEILENR", "MATERIALKOSTEN", "FERTIGUNGSKOSTEN", "HERSTELLKOSTEN", "ID", "PREVID"})
        grid.Columns().Add()->SetFieldName(QString::fromLatin1(n));
    ASSERT_TRUE(m_art->_Artikel_StuecklisteStruktur_Ermitteln(QStringLiteral("OBEN"), &grid).ok());
    mv::comp::TwowDBGridDataLink& link = grid.DataLink();
    ASSERT_EQ(link.RecordCount(), 9);
    struct Fall {
        int zeile;
        const char* teil;
        double material, fertigung;
    };
    const Fall faelle[] = {
        {0, "OBEN", 180.8, 297.0}, {1, "BG", 48.9, 81.0}, {4, "UG", 131.9, 216.0}, {5, "BG", 65.2, 108.0}, {8, "K", 0.75, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(link.GetAsStringByRecNo(f.zeile, QStringLiteral("TEILENR")), QString::fromLatin1(f.teil));
        EXPECT_NEAR(link.GetAsFloatByRecNo(f.zeile, QStringLiteral("MATERIALKOSTEN")), f.material, 1e-9);
        EXPECT_NEAR(link.GetAsFloatByRecNo(f.zeile, QStringLiteral("FERTIGUNGSKOSTEN")), f.fertigung, 1e-9);
        EXPECT_NEAR(link.GetAsFloatByRecNo(f.zeile, QStringLiteral("HERSTELLKOSTEN")), f.material + f.fertigung,
                    1e-9);
    }
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Kosten, RawWeightOfTheStructure)
{
    exec(QStringLiteral("update MATSTAMM set GEWICHT = 16 where MATERIALNR = 1"));
    exec(QStringLiteral("update ARTIKEL set GEWICHT = 0.1 where ARTIKELNR = 'K'"));
    // 2 x 16 / 4 + 5 x 0.1
    EXPECT_NEAR(m_art->_Rohgewicht_Gesamt(QStringLiteral("BG")).wertOder(0), 8.5, 1e-9);
}

} // namespace
