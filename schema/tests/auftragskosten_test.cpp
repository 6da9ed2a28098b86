// The actual costs of a customer order position and what it is made or
// bought by, and the stock of a part on a date: the procedures the order
// lists, the order form, the article's cost development and the database
// clean-up read.
#include <gtest/gtest.h>

#include <tuple>

#include "schema/testing/testdatabase.h"
#include "schema/tool/schemafiles.h"
#include "schema/tool/upgrade.h"

namespace {

class Auftragskosten : public mv::testing::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // order 900: position 1 (ordered value 1000) and position 2
        exec(QStringLiteral("insert into AUFSTAMM (AUFTRAGNR, KUNDENUM, AUFTRAGTYP) values (900, '10001', 'Auftrag')"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, BESTELLWERT) "
                            "values (9001, 900, 1, 'A', 'P-1', 10, 1000)"));
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, ARTIKELNR, BMENGE, BESTELLWERT) "
                            "values (9002, 900, 2, 'A', 'P-2', 1, 0)"));
        // a text line of position 1 carries no value of its own
        exec(QStringLiteral("insert into AUFPOS (NUMMER, AUFTRAGNR, AUFPOS, PREISART, BESTELLWERT) "
                            "values (9003, 900, 1, 'T', 0)"));
        // the sub-part of position 1 is made by production order 500
        exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, OBERAUFTRAGNR, "
                            "OBERAUFTRAGPOS, OBERAUFTRAGART) values (5001, 500, 1, 'U-1', 10, 900, 1, 'K')"));
    }

    void zeit(int nr, int auftrag, int pos, const char* art, double ruesten, double fertigen)
    {
        exec(QStringLiteral("insert into ZEIT (ZEITNR, AUFTRNR, AUFTRPOS, AUFTRAG_ART, RUESTKOST, FERTIGKOST) "
                            "values (%1, '%2', %3, '%4', %5, %6)")
                 .arg(nr)
                 .arg(auftrag)
                 .arg(pos)
                 .arg(QLatin1String(art))
                 .arg(ruesten)
                 .arg(fertigen));
    }
    void bewegung(int nr, const char* teileart, const char* teil, double menge, double wert, const char* belegart,
                  int beleg, int pos, const char* datum = "2026-03-01 10:00")
    {
        exec(QStringLiteral("insert into LAGERBEW (NUMMER, TEILEART, TEILENR, DATUM, MENGE, WERT, BELEGART, BELEGNR, "
                            "BELEGPOS) values (%1, '%2', '%3', '%4', %5, %6, '%7', %8, %9)")
                 .arg(nr)
                 .arg(QLatin1String(teileart), QLatin1String(teil), QLatin1String(datum))
                 .arg(menge)
                 .arg(wert)
                 .arg(QLatin1String(belegart))
                 .arg(beleg)
                 .arg(pos));
    }
    // the small order: material, sub-part and times on position 1
    void buchungen()
    {
        // each movement carries the value of its whole quantity
        // material for the position itself: 4 at 12.5
        bewegung(1, "M", "7", 20, 250, "L", 0, 0, "2026-02-01 08:00");
        bewegung(2, "M", "7", -4, 50, "K", 900, 1);
        // the production order's material for the sub-part: 2 at 5
        bewegung(3, "M", "8", 10, 50, "L", 0, 0, "2026-02-01 08:00");
        bewegung(4, "M", "8", -2, 10, "F", 500, 1);
        // the sub-part into stock and out for the position: made above, so
        // its value is not material of the position
        bewegung(5, "A", "U-1", 10, 1000, "F", 500, 1);
        bewegung(6, "A", "U-1", -10, 1000, "K", 900, 1);
        // material of position 2
        bewegung(7, "M", "7", -1, 12.5, "K", 900, 2);
        // times: set-up 15 and production 45 on the position's main part, 30
        // on its sub-part, set-up 5 and production 20 on the production order
        zeit(1, 900, 1, "A", 15, 45);
        zeit(2, 900, 1, "K", 0, 30);
        zeit(3, 500, 1, "F", 5, 20);
        // not the position's: position 2, a production order of another
        // position, a time of the nesting program with the order's number
        zeit(4, 900, 2, "A", 7, 7);
        zeit(5, 501, 1, "F", 9, 9);
        zeit(6, 900, 1, "T", 11, 11);
    }
};

TEST_F(Auftragskosten, MaterialAndProductionCostsOfAPositionWithASubPart)
{
    buchungen();
    // material 50 + 10; set-up 15 + 5; production 45 + 30 + 20
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RMATERIALWERT from AUFPOS_GET_MATKOSTEN(900, 1)")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RRUESTKOSTEN from AUFPOS_GET_FERTKOSTEN(900, 1)")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RFERTKOSTEN from AUFPOS_GET_FERTKOSTEN(900, 1)")).toDouble(), 95);
    // 175 of 1000 ordered: 17.5 % rounds to 18; a text line shows 0
    EXPECT_EQ(scalar(QStringLiteral("select OIGESAMTKOSTEN_PROZENT from AUFPOS_VERGLEICH_KOST_BESTWERT(900, 1, 'A')"))
                  .toInt(),
              18);
    EXPECT_EQ(scalar(QStringLiteral("select OIGESAMTKOSTEN_PROZENT from AUFPOS_VERGLEICH_KOST_BESTWERT(900, 1, 'T')"))
                  .toInt(),
              0);
    // position 2: its own bookings only; no ordered value gives 0 percent
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RMATERIALWERT from AUFPOS_GET_MATKOSTEN(900, 2)")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RRUESTKOSTEN + RFERTKOSTEN from AUFPOS_GET_FERTKOSTEN(900, 2)"))
                         .toDouble(),
                     14);
    EXPECT_EQ(scalar(QStringLiteral("select OIGESAMTKOSTEN_PROZENT from AUFPOS_VERGLEICH_KOST_BESTWERT(900, 2, 'A')"))
                  .toInt(),
              0);
}

// Joined per position as the lists do: exactly one row each, zeros for a
// position with nothing booked.
TEST_F(Auftragskosten, APositionWithoutBookingsGivesOneRowOfZeros)
{
    for (const char* sql :
         {"select count(*) from AUFPOS A left outer join AUFPOS_GET_MATKOSTEN(A.AUFTRAGNR, A.AUFPOS) MK on (1 = 1) "
          "where A.AUFTRAGNR = 900 and MK.RMATERIALWERT = 0",
          "select count(*) from AUFPOS A left outer join AUFPOS_GET_FERTKOSTEN(A.AUFTRAGNR, A.AUFPOS) FK on (1 = 1) "
          "where A.AUFTRAGNR = 900 and FK.RRUESTKOSTEN = 0 and FK.RFERTKOSTEN = 0",
          "select count(*) from AUFPOS A left outer join AUFPOS_VERGLEICH_KOST_BESTWERT(A.AUFTRAGNR, A.AUFPOS, "
          "A.PREISART) av on (1 = 1) where A.AUFTRAGNR = 900 and av.OIGESAMTKOSTEN_PROZENT = 0"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(scalar(QString::fromLatin1(sql)).toInt(), 3);
    }
}

// What a position is made or bought by: its production order first, then a
// purchase order; empty without either.
TEST_F(Auftragskosten, TheProductionOrPurchaseOrderOfAPosition)
{
    const auto beleg = [this](int pos) {
        return scalar(QStringLiteral("select CBEST_FA from ANFORD_KUNDENAUFTRAG_BEST_FA(900, %1)").arg(pos)).toString();
    };
    // position 1 has production order 500 (its LAUFPOS names the position)
    EXPECT_EQ(beleg(1), QStringLiteral("F500"));
    EXPECT_EQ(beleg(2), QString());
    // a requisition of position 2 ordered with purchase order 31
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEART, TEILENR, "
                        "BESTELLNR, BESTPOS, UNTERAUFNR) values (1, 900, 2, 'K', 'K', 'P-2', 31, 1, -1)"));
    EXPECT_EQ(beleg(2), QStringLiteral("B31"));
    // a purchase position made for the order position itself
    exec(QStringLiteral("insert into BESTPOS (NUMMER, BESTNR, BESTPOS, TEILENR, AUFTRAGNR, AUFPOS, AUFART) "
                        "values (1, 42, 1, 'P-2', 900, 2, 'K')"));
    EXPECT_EQ(beleg(2), QStringLiteral("B42"));
    // a requisition taken over into production order 77 wins over purchase
    exec(QStringLiteral("insert into ANFORDERUNG (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, TEILEART, TEILENR, "
                        "UNTERAUFNR, UNTERAUFPOS) values (2, 900, 2, 'K', 'A', 'P-2', 77, 1)"));
    EXPECT_EQ(beleg(2), QStringLiteral("F77"));
}

// The stock of a part on a date: the running stock of its last movement up
// to that moment; no row for a part never booked.
TEST_F(Auftragskosten, TheStockOfAPartOnADate)
{
    bewegung(1, "M", "7", 20, 1, "L", 0, 0, "2026-02-01 08:00");
    bewegung(2, "M", "7", -4, 1, "K", 900, 1, "2026-03-01 10:00");
    bewegung(3, "M", "7", -16, 1, "K", 900, 1, "2026-04-01 10:00");
    bewegung(4, "A", "7", 5, 1, "L", 0, 0, "2026-02-01 08:00");  // an article of the same number
    for (const auto& [datum, bestand] : {std::tuple{"2026-02-15", 20.0}, std::tuple{"2026-03-01 10:00", 16.0},
                                         std::tuple{"2026-05-01", 0.0}}) {
        SCOPED_TRACE(datum);
        EXPECT_DOUBLE_EQ(
            scalar(QStringLiteral("select FBESTAND from LAGERBESTAND_DATUM('M', '7', '%1')").arg(QLatin1String(datum)))
                .toDouble(),
            bestand);
    }
    EXPECT_EQ(scalar(QStringLiteral("select CTEILENUMMER from LAGERBESTAND_DATUM('M', 7, 'NOW')")).toString(),
              QStringLiteral("7"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERBESTAND_DATUM('M', '7', '2026-01-01')")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from LAGERBESTAND_DATUM('M', '99', 'NOW')")).toInt(), 0);
}

// A production order position's costs as its panels show them: material,
// parts and production add up to the total without counting the material
// of a sub-part a second time as part cost, planned and actual.
TEST_F(Auftragskosten, MaterialPartsAndProductionOfAProductionOrderAddUpOnce)
{
    // rate 60 per hour; a sheet worth 22 a unit; a bought screw at 2.50
    exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KOSTBEZ, KSTDSATZ, KGEMKOST) values (1, 'Laser', 60, 0)"));
    exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, PREIS, PREISEINH, MATGEM, FAKTOR, FORMATX, FORMATY, FORMATZ) "
                        "values (7, 10, 1, 10, 1, 1000, 2000, 1)"));
    exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, KALKEKPREIS) values ('SCHR', 2.5)"));
    // production order 600/1: the housing, its sub-part with 3 sheets, 10
    // screws; 60 minutes on the housing, 30 on the sub-part
    for (const char* knoten : {"(1, 0, 'GEH', 'A', 1, 2)", "(2, 1, 'UNTER', 'A', 2, 4)", "(3, 2, '7', 'M', 1.5, 3)",
                               "(4, 1, 'SCHR', 'K', 5, 10)"})
        exec(QStringLiteral("insert into STUECKFERT (NUMMER, OBERTEILEID, TEILENR, TEILEART, MENGE, BEDARF, "
                            "AUFTRAGNR, AUFPOS) values %1")
                 .arg(QString::fromLatin1(knoten).replace(QLatin1Char(')'), QStringLiteral(", 600, 1)"))));
    exec(QStringLiteral("insert into LAUFPOS (NUMMER, AUFTRAGNR, POS, TEILENR, MENGE, TEILEID) values (6001, 600, 1, 'GEH', 2, 1)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (1, 1, 10, 1, 0, 60)"));
    exec(QStringLiteral("insert into KOSTRES (NUMMER, TEILEID, AGPOS, KOSTST, RZEIT, FZEIT) values (2, 2, 10, 1, 0, 30)"));
    const auto summe = [this](const char* teile) {
        double s = 0;
        for (const QString& sql : QString::fromLatin1(teile).split(QLatin1Char('|')))
            s += scalar(QStringLiteral("select first 1 * from %1").arg(sql)).toDouble();
        return s;
    };
    const char* soll = "FERT_GET_MATERIALKOSTEN_SOLL(600, 1)|FERT_GET_UTEILE_KOSTEN_SOLL(600, 1)|FERT_GET_FERTKOSTEN(600, 1)";
    const char* ist = "FERT_GET_MATERIALKOSTEN_IST(600, 1)|FERT_GET_UTEILEKOSTEN_IST(600, 1, 'GEH')|"
                      "FERT_GET_FERTKOSTEN_IST(600, 1)";
    // planned: material 3 x 22; parts 30 + 10 x 2.50; production 60
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select first 1 * from FERT_GET_UTEILE_KOSTEN_SOLL(600, 1)")).toDouble(), 55);
    EXPECT_DOUBLE_EQ(summe(soll), 66 + 55 + 60);
    // actual: the sheets and screws booked out, the housing in; 50 of times
    bewegung(1, "M", "7", -3, 66, "F", 600, 1);
    bewegung(2, "A", "SCHR", -10, 25, "F", 600, 1);
    bewegung(3, "A", "GEH", 2, 200, "F", 600, 1);
    zeit(1, 600, 1, "F", 10, 40);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select first 1 * from FERT_GET_UTEILEKOSTEN_IST(600, 1, 'GEH')")).toDouble(),
                     25);
    EXPECT_DOUBLE_EQ(summe(ist), 66 + 25 + 50);
}

// A database made before the procedures were part of the schema gets them
// from the upgrade, and they answer as in a new one.
TEST_F(Auftragskosten, TheUpgradeAddsTheProceduresToAnOlderDatabase)
{
    const QStringList prozeduren{QStringLiteral("AUFPOS_VERGLEICH_KOST_BESTWERT"),
                                 QStringLiteral("ANFORD_KUNDENAUFTRAG_BEST_FA"), QStringLiteral("AUFPOS_GET_MATKOSTEN"),
                                 QStringLiteral("AUFPOS_GET_FERTKOSTEN"), QStringLiteral("LAGERBESTAND_DATUM")};
    for (const QString& p : prozeduren) {
        dropDependents(p);
        exec(QStringLiteral("drop procedure %1").arg(p));
    }
    buchungen();
    m_db->close();
    const mv::schema::UpgradeResult r =
        mv::schema::upgradeDatabase(m_path, mv::schema::schemaDir(), {}, mv::testing::templateDatabase());
    m_db->open();
    for (const QString& p : prozeduren)
        EXPECT_TRUE(r.changes.contains(QStringLiteral("Prozedur %1 angelegt").arg(p))) << qPrintable(p);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select RMATERIALWERT from AUFPOS_GET_MATKOSTEN(900, 1)")).toDouble(), 60);
    EXPECT_EQ(scalar(QStringLiteral("select OIGESAMTKOSTEN_PROZENT from AUFPOS_VERGLEICH_KOST_BESTWERT(900, 1, 'A')"))
                  .toInt(),
              18);
}

} // namespace
