/*
 * Checks the material service T_dataMaterial: weights and prices of a format, parts per format,
 * single values of a material, purchase prices, copies and material groups. The pure calculations
 * are static and run without a database; the other tests work on two materials the fixture stores,
 * a sheet with its values filled and a bar with hardly any. Results come back as a value or as an
 * error with a message, which the tests compare by text. The last test breaks the database
 * procedures one after the other to see the errors of the lookups.
 */
#include <gtest/gtest.h>

#include <functional>

#include "articles/daten/datamaterial.h"
#include "core/data/testing/stammdatentest.h"
#include "core/data/testing/werterledigt.h"

namespace {

class Material : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        m_mat = std::make_unique<T_dataMaterial>();
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (1, 'Stück')"));
        exec(QStringLiteral("insert into MENGEINH (NUMMER, MENG_EINH) values (2, 'kg')"));
        // The sheet is counted in unit 1 and ordered in unit 2, one piece being 70.65 kg: 3 m x
        // 1.5 m x 2 mm x 7.85. FAKTOR 15.7 is twice that 7.85, so values worked out with it are
        // not the weight. The blanks around the additional text are there to be trimmed.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, KALKMASSX, GEWICHT, "
                            "MEHNR, BESTELL_ME, FAKTOR_BESTME, MINBESTAND, KALKEKPREIS, PREIS, PREISEINH, FAKTOR, "
                            "WPZ_STATUS, ZUSATZINFO) values (1, 'Blech', 3000, 1500, 2, null, 70.65, 1, 2, 70.65, 5, 2, "
                            "1, 1, 15.7, 10, ' Zeugnis  ')"));
        // The bar has no width and no order unit, factor or prices. It stands for a material whose
        // optional values were never entered.
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY) values (2, 'Stange', 6000, 0)"));
    }
    void TearDown() override
    {
        m_mat.reset();
        StammdatenTest::TearDown();
    }
    std::unique_ptr<T_dataMaterial> m_mat;
};

TEST(MaterialRechnen, WeightAndFormatPrice)
{
    struct Gewicht {
        double x, y, z, spez, erwartet;
    };
    // Lengths are in mm and the area in m²: 3 x 1.5 x 2 x 7.85 = 70.65. A measure of 0 is replaced
    // by 1000, or by 1 for the thickness, but a negative one is used as it is and makes the weight
    // negative. The format price below treats a negative X differently.
    const Gewicht gewichte[] = {
        {0, 0, 0, 7.85, 7.85},     // one square metre of 1 mm
        {3000, 1500, 2, 7.85, 70.65},
        {3000, 1500, 2, 0, 0},
        {-1000, 1000, 1, 7.85, -7.85},
    };
    for (const Gewicht& g : gewichte)
        EXPECT_NEAR(T_dataMaterial::_Mat_Gewicht_Berechnen(g.x, g.y, g.z, g.spez), g.erwartet, 1e-9);
    struct Preis {
        double x, y, z, preis, preismenge, faktor, erwartet;
    };
    // The price is area x thickness x price x factor / price quantity, rounded to two places: 2 m²
    // x 1 x 10 = 20.00, and 1 / 3 = 0.33.
    const Preis preise[] = {
        {2000, 1000, 1, 10, 1, 1, 20.00},
        {-5, 1000, 1, 10, 1, 1, 10.00},      // X not above 0 counts as 1000
        {2000, 1000, 1, 10, 0, 1, 20.00},    // price quantity 0 counts as 1
        {1000, 1000, 1, 1, 3, 1, 0.33},
        {1000, 1000, 1, 0.005, 1, 1, 0.01},  // half away from zero
    };
    for (const Preis& p : preise)
        EXPECT_DOUBLE_EQ(T_dataMaterial::_Mat_Formatpreis_Berechnen(p.x, p.y, p.z, p.preis, p.preismenge, p.faktor),
                         p.erwartet);
}

TEST_F(Material, PartsPerFormat)
{
    struct Fall {
        const char* name;
        int material;
        double laenge, breite;
        double erwartet;
    };
    // On the sheet of 3000 x 1500 a part of 1000 x 400 fits 3 x 3 times upright; turned it fits 7
    // times along X but once along Y. The bar gives 6000 / 500 = 12 and its missing width must not
    // bring the count to 0. Without a usable material the answer is 1, so a division by it stays
    // possible.
    const Fall faelle[] = {
        {"upright 3 x 3 beats turned 7 x 1", 1, 1000, 400, 9},
        {"a bar keeps the Y count", 2, 500, 0, 12},
        {"no material", 0, 100, 100, 1},
        {"a missing material", 99, 100, 100, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(m_mat->_Teile_Pro_Format(f.material, f.laenge, f.breite).wertOder(-1), f.erwartet);
    }
    // the calculation length: 2 x 3 counted on 2000, scaled to 3000
    exec(QStringLiteral("update MATSTAMM set KALKMASSX = 2000 where MATERIALNR = 1"));
    // On 2000 the upright count is 2 x 3 = 6, and 6 x 3000 / 2000 = 9. The turned count, 5 x 1, is
    // still the smaller one.
    EXPECT_DOUBLE_EQ(m_mat->_Teile_Pro_Format(1, 1000, 400).wertOder(-1), 9);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Material, SingleValuesAndProcedures)
{
    EXPECT_EQ(m_mat->_Mat_Get_Bezeichnung(1), QStringLiteral("Blech"));
    EXPECT_DOUBLE_EQ(m_mat->_MAT_GET_MINBESTAND(1).wertOder(-1), 5);
    EXPECT_DOUBLE_EQ(m_mat->_Mat_Get_KalkEkPreis(1).wertOder(-1), 2);
    EXPECT_EQ(m_mat->_MAT_GET_MEHNR(QStringLiteral("1")).wertOder(-1), 1);
    // A text that is no number gives 0 as a regular answer; an error would have shown as -1.
    EXPECT_EQ(m_mat->_MAT_GET_MEHNR(QStringLiteral("abc")).wertOder(-1), 0);
    EXPECT_EQ(m_mat->_MAT_GET_BESTELLMEHNR(QStringLiteral("1")).wertOder(-1), 2);
    // The bar has no order unit, which reads as 0. Its missing factor reads as 1 further down, so
    // multiplying by it changes nothing.
    EXPECT_EQ(m_mat->_MAT_GET_BESTELLMEHNR(QStringLiteral("2")).wertOder(-1), 0);
    EXPECT_EQ(m_mat->_Mat_Get_BestellMEH_Text(QStringLiteral("1")).wertOder(QStringLiteral("?")), QStringLiteral("kg"));
    EXPECT_DOUBLE_EQ(m_mat->_Mat_Get_Best_ME_Faktor(QStringLiteral("1")).wertOder(-1), 70.65);
    EXPECT_DOUBLE_EQ(m_mat->_Mat_Get_Best_ME_Faktor(QStringLiteral("2")).wertOder(-1), 1);
    EXPECT_DOUBLE_EQ(m_mat->_MAT_GET_GEWICHT(QStringLiteral("1")).wertOder(-1), 70.65);
    EXPECT_EQ(m_mat->_GetWPZ_Status(1).wertOder(-1), 10);
    EXPECT_EQ(m_mat->_Get_Zusatzinfo(1).wertOder(QString()), QStringLiteral("Zeugnis"));
    // 3 x 1.5 x 2 x 15.7 x 1 / 1
    EXPECT_DOUBLE_EQ(m_mat->_Mat_Get_Formatwert_Ohne_MGK(1).wertOder(-1), 141.3);
    EXPECT_DOUBLE_EQ(m_mat->_Mat_Get_Formatwert_Ohne_MGK_Text(QString()).wertOder(-1), 0);
    // one part of four from a format valued at the calculated price 2
    EXPECT_NEAR(m_mat->_Mat_Get_Materialwert(1, 4, 0).wertOder(-1), 70.65, 1e-9);
    EXPECT_TRUE(m_mat->_Material_Pruefen_Text(QStringLiteral("2")));
    EXPECT_TRUE(m_mat->_Material_Vorhanden(2));
    EXPECT_FALSE(m_mat->_Material_Vorhanden(3));
    // A material that does not exist is a refusal with a text for the user, not a failure of the
    // database.
    const TErgebnis<> fehlt = m_mat->_Material_Pruefen(3);
    EXPECT_EQ(fehlt.art(), TErgebnisBasis::Abgelehnt);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Das Material mit der Materialnummer 3 konnte nicht ermittelt werden."));
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Material, ValueOfAQuantity)
{
    struct Fall {
        const char* name;
        int mehMat, mehPreis;
        double x, y, z, preis, menge, preismenge, faktor, mgk, erwartet;
    };
    // In the same unit the value is price x quantity / price quantity, 30 x 4 / 10 = 12, plus the
    // overhead percent, and the measures of 0 play no part. Where the price is per kg, the
    // quantity of formats is first turned into weight: 3 x 0.5 m² x 2 x 7.85 = 23.55 kg, at 1.50
    // each 35.325.
    const Fall faelle[] = {
        {"same unit", 1, 1, 0, 0, 0, 30, 4, 10, 1, 0, 12},
        {"same unit with overhead", 1, 1, 0, 0, 0, 30, 4, 10, 1, 10, 13.2},
        {"formats priced per kg", 1, 2, 1000, 500, 2, 1.5, 3, 1, 7.85, 0, 3 * 0.5 * 2 * 7.85 * 1.5},
        {"price quantity 0 counts as 1", 1, 1, 0, 0, 0, 30, 4, 0, 1, 0, 120},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_NEAR(m_mat->_Mat_rechne_Wert(f.mehMat, f.mehPreis, f.x, f.y, f.z, f.preis, f.menge, f.preismenge, f.faktor,
                                            f.mgk)
                        .wertOder(-1),
                    f.erwartet, 1e-9);
    }
}

TEST_F(Material, PurchasePriceTheLastRow)
{
    // Prices of materials share PREISE_EK with those of articles: KZ 'M' marks them, and ARTIKELNR
    // then holds the material number as text.
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE) "
                        "values (1, 'P', 'M', '1', 10000, 0, 2.0, 100)"));
    exec(QStringLiteral("insert into PREISE_EK (NUMMER, TYP, KZ, ARTIKELNR, LIEFERANTENNR, ABMENGE, WERT, PREISMENGE) "
                        "values (2, 'P', 'M', '1', 10000, 50, 1.8, 0)"));
    // The parameters are in another order than in the article's price lookup: price, percent,
    // price unit, text. Three of them are doubles, so a mix-up would compile.
    double preis = -1, proz = -1, pm = -1;
    QString text;
    // Quantity 60 reaches both scales and the later row wins. Its price unit of 0 is handed out as
    // 1.
    EXPECT_TRUE(mv::testing::erledigt(m_mat->_Mat_Get_EKPreis(1, 10000, 60, preis, proz, pm, text)));
    EXPECT_EQ(QString::number(preis) + QLatin1Char('|') + QString::number(pm), QStringLiteral("1.8|1"));
    // Quantity 10 stays below the scale from 50, so the first row answers with its own price unit
    // of 100.
    EXPECT_TRUE(mv::testing::erledigt(m_mat->_Mat_Get_EKPreis(1, 10000, 10, preis, proz, pm, text)));
    EXPECT_EQ(QString::number(preis) + QLatin1Char('|') + QString::number(pm), QStringLiteral("2|100"));
    // no row: 0, 0, 1
    EXPECT_TRUE(mv::testing::erledigt(m_mat->_Mat_Get_EKPreis(2, 10000, 10, preis, proz, pm, text)));
    // The variables still held 2 and 100 from the call before, so the lookup has overwritten them.
    // The article's lookup leaves the caller's values alone in this case.
    EXPECT_EQ(QString::number(preis) + QLatin1Char('|') + QString::number(pm), QStringLiteral("0|1"));
}

TEST_F(Material, CopyAndSubgroups)
{
    // Stock and the link to another material are set so that the copy can show it does not take
    // them over.
    exec(QStringLiteral("update MATSTAMM set LAGERBESTAND = 7, REST_VON_MATERIALNR = 2 where MATERIALNR = 1"));
    // A target number of 0 asks for a free one, which has to lie above the two seeded materials.
    const int neu = m_mat->_Mat_Make_Kopie(1, 0).wertOder(-1);
    ASSERT_GT(neu, 2);
    // The stock is 0 and not null, or the whole text would be null; its decimals come from the
    // column's scale. The user and the number as text are those of the copy.
    EXPECT_EQ(scalar(QStringLiteral("select MATBEZEICH || '|' || LAGERBESTAND || '|' || coalesce(REST_VON_MATERIALNR, "
                                    "'-') || '|' || BENUTZER || '|' || MATERIALNR_STR from MATSTAMM where MATERIALNR = %1")
                         .arg(neu))
                  .toString(),
              QStringLiteral("Blech|0.000000000000000|-|TESTER|%1").arg(neu));
    EXPECT_EQ(m_mat->_Mat_Make_Kopie(1, 40).wertOder(-1), 40);
    // Number 40 was given out by the line before, so the same call is now refused and returns no
    // value.
    const TErgebnis<int> vergeben = m_mat->_Mat_Make_Kopie(1, 40);
    EXPECT_EQ(vergeben.wertOder(-1), -1);
    EXPECT_TRUE(vergeben.Meldung().startsWith(QStringLiteral("Das Material mit der Nummer 40 existiert bereits.")));
    const TErgebnis<int> fehlt = m_mat->_Mat_Make_Kopie(77, 0);
    EXPECT_EQ(fehlt.wertOder(-1), -1);
    EXPECT_EQ(fehlt.Meldung(), QStringLiteral("Das zu kopierende Material existiert nicht oder nicht mehr."));
    // a copy the database refuses: the failure with its text, nothing made
    exec(QStringLiteral("create exception E_TEST 'gesperrt'"));
    // The trigger makes any insert into MATSTAMM fail, so it may be created only after the copies
    // that have to succeed.
    exec(QStringLiteral("create trigger MATSTAMM_TEST for MATSTAMM before insert as begin exception E_TEST; end"));
    // Counted right before the refused copy, so the comparison does not depend on how many copies
    // were made above.
    const int materialien = anzahl(QStringLiteral("select count(*) from MATSTAMM"));
    const TErgebnis<int> refused = m_mat->_Mat_Make_Kopie(1, 41);
    EXPECT_EQ(refused.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(refused.Meldung(), QStringLiteral("Problem beim Kopieren des Materials."));
    // The message for the user stays general; the text of the database is found in the detail.
    EXPECT_TRUE(refused.Detail().contains(QStringLiteral("gesperrt"))) << refused.Detail().toStdString();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MATSTAMM")), materialien);
    exec(QStringLiteral("drop trigger MATSTAMM_TEST"));
    // the service answers; it shows nothing itself
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();

    // The third value is the group above, 0 for none: 1 holds 2 and 3, 2 holds 4, and 5 stands
    // alone.
    for (const char* g : {"(1, 'Blech', 0)", "(2, 'Stahl', 1)", "(3, 'Edelstahl', 1)", "(4, 'Dünn', 2)", "(5, 'Alu', 0)"})
        exec(QStringLiteral("insert into MATGRUPP (NUMMER, BEZEICHNUNG, OBERNUMMER) values %1").arg(QString::fromUtf8(g)));
    // The list starts with -1 and so is not empty even for a group without subgroups. The group
    // asked for is not in it, and 4 follows its parent 2.
    EXPECT_EQ(m_mat->_Matgruppe_Untergruppen_Liste(1).wertOder(QString()), QStringLiteral("-1, 3, 2, 4"));
    EXPECT_EQ(m_mat->_Matgruppe_Untergruppen_Liste(5).wertOder(QString()), QStringLiteral("-1"));
    // a group hierarchy that runs in a circle ends
    exec(QStringLiteral("update MATGRUPP set OBERNUMMER = 4 where NUMMER = 1"));
    // Group 1 now lies below 4, its own descendant. The walk stops there, and the list is the same
    // as without the circle.
    EXPECT_EQ(m_mat->_Matgruppe_Untergruppen_Liste(1).wertOder(QString()), QStringLiteral("-1, 3, 2, 4"));
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
    // the database failing: the failure with its text, no box
    exec(QStringLiteral("create exception E_GRUPPEN 'gesperrt'"));
    // The procedure is replaced by one with the same parameters that raises an exception, so the
    // call itself is still valid and fails while running.
    exec(QStringLiteral("create or alter procedure MATGRUPPE_GET_UNTERGRUPPEN (II_MATERIALGRUPPE integer) returns "
                        "(OI_MATERIALGRUPPE integer) as begin exception E_GRUPPEN; suspend; end"));
    const TErgebnis<QString> ohne = m_mat->_Matgruppe_Untergruppen_Liste(1);
    EXPECT_EQ(ohne.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(ohne.Meldung(), QStringLiteral("Problem beim Ermitteln der Untergruppen der Materialgruppe."));
    EXPECT_FALSE(ohne.Detail().isEmpty());
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// A lookup whose procedure or table fails answers the error with its
// message; nothing is shown and no value stands in for it.
TEST_F(Material, LookupsAnswerTheirErrorInsteadOfAReport)
{
    struct Fall {
        const char* zerstoeren;  // the statement that breaks the lookup
        // The lookups return different types. Turning them into a result without a value keeps the
        // kind, message and detail and lets one table hold them.
        std::function<TErgebnis<>(T_dataMaterial&)> aufruf;
        QString meldung;
    };
    // These only receive the output of the purchase-price call, which captures them by reference.
    // They have to outlive the table.
    double x = 0, y = 0, z = 0;
    QString text;
    const Fall faelle[] = {
        {"drop procedure MAT_GET_MATERIALWERT",
         [](T_dataMaterial& d) { return TErgebnis<>(d._Mat_Get_Materialwert(1, 1, 0)); },
         QStringLiteral("Problem beim Ermitteln des Materialwertes von Material 1.")},
        {"drop procedure MAT_GET_BEST_ME_FAKTOR",
         [](T_dataMaterial& d) { return TErgebnis<>(d._Mat_Get_Best_ME_Faktor(QStringLiteral("1"))); },
         QStringLiteral("Problem beim Ermitteln des Bestellmengeneinheits-Faktors von Material '1'")},
        {"drop procedure MAT_GET_FORMATWERT_OHNE_MGK",
         [](T_dataMaterial& d) { return TErgebnis<>(d._Mat_Get_Formatwert_Ohne_MGK_Text(QStringLiteral("1"))); },
         QStringLiteral("Problem beim Ermitteln des Material-Formatwertes ohne MGK.")},
        {"drop procedure MAT_GET_BESTELLMEHNR",
         [](T_dataMaterial& d) { return TErgebnis<>(d._Mat_Get_BestellMEH_Text(QStringLiteral("1"))); },
         QStringLiteral("Fehler beim Ermitteln der Bestell-MEHNR des Materials: 1")},
        {"drop procedure MAT_GET_MINBESTAND", [](T_dataMaterial& d) { return TErgebnis<>(d._MAT_GET_MINBESTAND(1)); },
         QStringLiteral("Fehler beim Ermitteln des Mindestbestandes des Materials: 1")},
        {"drop procedure FERT_GET_MATERIALKOSTEN_SOLL",
         [](T_dataMaterial& d) { return TErgebnis<>(d._FERT_GET_MATERIALKOSTEN_SOLL(1, 1)); },
         QStringLiteral("Fehler beim Ermitteln von Soll-Materialkosten!")},
        {"drop procedure MAT_GET_EKPREIS",
         [&](T_dataMaterial& d) { return TErgebnis<>(d._Mat_Get_EKPreis(1, 10000, 1, x, y, z, text)); },
         QStringLiteral("Problem beim Ermitteln der EK-Preise von Material 1")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zerstoeren);
        const QString sql = QLatin1String(f.zerstoeren);
        // a procedure is gone already when it depended on one dropped before
        const bool prozedur = sql.startsWith(QStringLiteral("drop procedure "));
        // The 15 characters of "drop procedure " are cut off to get the name. Dropping one that is
        // already gone would be an error of its own, so the catalogue is asked first; the lookup
        // is tested in either case.
        if (!prozedur
            || scalar(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = '%1'").arg(sql.mid(15)))
                       .toInt()
                   > 0) {
            // Firebird refuses to drop a procedure that others still use, so those have to go
            // first. That is how a later case can find its procedure missing already.
            if (prozedur)
                dropDependents(sql.mid(15));
            exec(sql);
        }
        // A new service for each case keeps anything an earlier call left in the object out of
        // this one.
        T_dataMaterial dienst;
        const TErgebnis<> r = f.aufruf(dienst);
        EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
        EXPECT_EQ(r.Meldung(), f.meldung);
        // The detail has to carry something about the cause, since the message does not name it.
        EXPECT_FALSE(r.Detail().isEmpty());
    }
    EXPECT_EQ(m_boxen->count(), 0);
    EXPECT_TRUE(berichte().isEmpty()) << berichtTexte().join(QLatin1Char('\n')).toStdString();
}

} // namespace
