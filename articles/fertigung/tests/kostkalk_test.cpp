#include <gtest/gtest.h>

#include "articles/fertigung/stueckkosten.h"
#include "core/data/testing/stammdatentest.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// The cost tree of the database over three levels:
//   TOP (assembly, no work plan)
//    - 3 x BG (assembly, 6 min at cost centre 10, set-up 30 min)
//        - 2 x E (single part of material 1, 4 parts per format,
//                 3 min x 2 at cost centre 10, set-up 12 min)
//        - 5 x K (bought part, 1.50)
//    - 1 x K
// Cost centre 10: 90 per hour with overhead, set-up 120 per hour. One E:
// material 4.40, production 9.00, set-up 24.00.
class Kostkalk : public mv::testing::StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        exec(QStringLiteral("insert into KOSTENST (KOSTENSTNR, KSTDSATZ, KGEMKOST, RUESTKOSTEN_VORGABE) values (10, 60, 50, "
                            "120)"));
        exec(QStringLiteral("insert into MATSTAMM (MATERIALNR, MATBEZEICH, FORMATX, FORMATY, FORMATZ, FAKTOR, PREIS, "
                            "PREISEINH, MATGEM) values (1, 'Blech', 1000, 1000, 2, 8, 1, 1, 10)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, ARTIKELBEZ) values ('TOP', 4, 'B', 'Gestell')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP) values ('BG', 1, 'B')"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, MATERIALNR, TEILEPROFORMAT) values ('E', 2, 'E', "
                            "1, 4)"));
        exec(QStringLiteral("insert into ARTIKEL (ARTIKELNR, NUMMER, TYP, KALKEKPREIS) values ('K', 3, 'K', 1.5)"));
        position(1, "TOP", 10, "BG", 3);
        position(2, "TOP", 20, "K", 1);
        position(3, "BG", 10, "E", 2);
        position(4, "BG", 20, "K", 5);
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (1, 'BG', "
                            "10, 1, 10, 6, 30)"));
        exec(QStringLiteral("insert into ARBEIT_A (NUMMER, ARTIKELNR, AGPOS, ANZAHL, KOSTST, EZEIT, RZEIT) values (2, 'E', "
                            "10, 2, 10, 3, 12)"));
    }
    void position(int nr, const char* ober, int pos, const char* teil, double menge)
    {
        exec(QStringLiteral("insert into STUECK_A (NUMMER, ARTIKELNR, POS, UTEILNR, UTEILMENGE) values (%1, '%2', %3, "
                            "'%4', %5)")
                 .arg(nr)
                 .arg(QLatin1String(ober))
                 .arg(pos)
                 .arg(QLatin1String(teil))
                 .arg(menge));
    }
    // one line per row: lfdnr parent part type quantity material production set-up total
    QStringList baum(const QString& artikel)
    {
        mv::db::Transaction t;
        t.setDefaultDatabase(m_db.get());
        t.start();
        mv::db::Query q;
        q.setDatabase(m_db.get());
        q.setTransaction(&t);
        q.setSql(QStringLiteral("select kgt.OILFDNR, kgt.OIPARENT_LFDNR, kgt.OCTEILENUMMER, kgt.OCTEILEBEZ, kgt.ODMENGE, "
                                "kgt.OCTYP, kgt.ODMATKOSTEN, kgt.ODFERTKOSTEN, kgt.ODRUESTKOSTEN, kgt.ODGESAMTKOSTEN from "
                                "KOSTKALK_GET_TEILEKOSTEN(:cArtikelNr) kgt"));
        q.paramByName(QStringLiteral("cArtikelNr")).setAsString(artikel);
        q.open();
        QStringList zeilen;
        for (; !q.eof(); q.next()) {
            QStringList z;
            for (const char* f : {"OILFDNR", "OIPARENT_LFDNR", "OCTEILENUMMER", "OCTYP"})
                z << q.fieldByName(QLatin1String(f)).asString().trimmed();
            for (const char* f : {"ODMENGE", "ODMATKOSTEN", "ODFERTKOSTEN", "ODRUESTKOSTEN", "ODGESAMTKOSTEN"})
                z << QString::number(q.fieldByName(QLatin1String(f)).asDouble(), 'f', 2);
            zeilen << z.join(QLatin1Char(' '));
        }
        q.close();
        t.commit();
        return zeilen;
    }
};

TEST_F(Kostkalk, TreeOfCostsPerNode)
{
    // BG x 3: material 3 x (2 x 4.40 + 5 x 1.50) = 48.90, production
    // 3 x (9.00 + 2 x 9.00) = 81.00, set-up once 60.00 + 24.00
    EXPECT_EQ(baum(QStringLiteral("TOP")),
              (QStringList{
                  QStringLiteral("1 0 TOP B 1.00 50.40 81.00 84.00 131.40"),
                  QStringLiteral("2 1 BG B 3.00 48.90 81.00 84.00 129.90"),
                  QStringLiteral("3 2 E E 6.00 26.40 54.00 24.00 80.40"),
                  // material of E: 6 parts at 4 per format
                  QStringLiteral("4 3 1 M 1.50 26.40 0.00 0.00 26.40"),
                  QStringLiteral("5 2 K K 15.00 22.50 0.00 0.00 22.50"),
                  // numbering goes on after the subtree of BG
                  QStringLiteral("6 1 K K 1.00 1.50 0.00 0.00 1.50"),
              }));
}

TEST_F(Kostkalk, ArticleAloneUnknownAndCyclic)
{
    // without a bill of materials: the article and its material
    EXPECT_EQ(baum(QStringLiteral("E")), (QStringList{QStringLiteral("1 0 E E 1.00 4.40 9.00 24.00 13.40"),
                                                     QStringLiteral("2 1 1 M 0.25 4.40 0.00 0.00 4.40")}));
    EXPECT_TRUE(baum(QStringLiteral("FEHLT")).isEmpty());

    // a structure that contains itself ends
    position(5, "K", 10, "TOP", 1);
    const QStringList zeilen = baum(QStringLiteral("TOP"));
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_LT(zeilen.size(), 40);
}

TEST(Stueckkosten, CostPerPieceForALotSize)
{
    struct Fall {
        const char* ruest;
        const char* gesamt;
        const char* los;
        int vorgabe;
        const char* losDanach;
        const char* kosten;
    };
    const Fall faelle[] = {
        {"50,00", "3,00", "1,00", 1, "1,00", "53,00"},
        {"50,00", "3,00", "10,00", 10, "10,00", "8,00"},
        {"50,00", "3,00", "100,00", 100, "100,00", "3,50"},
        {"1.250,00", "3,00", "1.000", 100, "1.000", "4,25"},
        // letters, 0 and less are set back to the preset of the field
        {"50,00", "3,00", "abc", 10, "10", "8,00"},
        {"50,00", "3,00", "0", 10, "10", "8,00"},
        {"50,00", "3,00", "0,00", 1, "1", "53,00"},
        {"50,00", "3,00", "-5", 100, "100", "3,50"},
        {"0,00", "2.000,50", "4", 1, "4", "2.000,50"},
    };
    for (const Fall& f : faelle) {
        const auto e = stueckkosten::kostenProStueck(QString::fromUtf8(f.ruest), QString::fromUtf8(f.gesamt),
                                                     QString::fromUtf8(f.los), f.vorgabe);
        EXPECT_EQ(e.Losgroesse, QString::fromUtf8(f.losDanach)) << f.los;
        EXPECT_EQ(e.KostenProStueck, QString::fromUtf8(f.kosten)) << f.los;
    }
}

} // namespace
