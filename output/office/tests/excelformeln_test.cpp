// The rules of the Excel formulas without a window or a workbook.
#include <gtest/gtest.h>

#include "core/data/dataglobal.h"
#include "output/office/excelformeln.h"

TEST(ExcelFormelnRegelnTest, RubricsOfferTheirApplicationValues)
{
    T_dataGlobal einstellungen;
    // The second parameter's name stays unset: the EK-Preise row below expects the first and third
    // names next to each other, so an unnamed parameter leaves no blank entry.
    einstellungen.ARTIKELPARAMETER1BEZ = QStringLiteral("Blechdicke");
    einstellungen.ARTIKELPARAMETER3BEZ = QStringLiteral("Güte");
    // A rubric must match exactly, upper and lower case included: "ek-preise" offers nothing,
    // while "EK-Preise" offers six values.
    const std::pair<const char*, QStringList> faelle[] = {
        {"Artikelstamm", {QStringLiteral("Artikelnummer"), QStringLiteral("Kostenstelle")}},
        {"EK-Preise",
         {QStringLiteral("Oberfläche"), QStringLiteral("Artikelnummer"), QStringLiteral("Lieferantennummer"),
          QStringLiteral("ab Menge"), QStringLiteral("Blechdicke"), QStringLiteral("Güte")}},
        {"VK-Preise", {QStringLiteral("Oberfläche"), QStringLiteral("Artikelnummer"), QStringLiteral("Lieferantennummer")}},
        {"ALLE", {}},
        {"ek-preise", {}},
    };
    for (const auto& [rubrik, namen] : faelle)
        EXPECT_EQ(ExcelFormel_Uebergabewerte(QString::fromUtf8(rubrik), &einstellungen), namen) << rubrik;

    QVariantMap werte;
    EXPECT_EQ(ExcelFormel_Listensql(QStringLiteral("x' or '1'='1"), werte),
              QStringLiteral("Select * from ExcelFormeln where Rubrik = :RUBRIK order by FormelBez"));
    EXPECT_EQ(werte.value(QStringLiteral("RUBRIK")).toString(), QStringLiteral("x' or '1'='1"));
    EXPECT_EQ(ExcelFormel_Listensql(QStringLiteral("ALLE"), werte),
              QStringLiteral("Select * from ExcelFormeln order by FormelBez"));
    // The map still held RUBRIK from the call before. It has to be emptied for "ALLE", whose
    // statement has no placeholder to bind it to.
    EXPECT_TRUE(werte.isEmpty());
}

TEST(ExcelFormelnRegelnTest, InputsAreEditableAsTheirHandedValuesAreGiven)
{
    struct Fall {
        const char* name;
        const char* typ;
        std::array<const char*, 3> inhalt, zelle, spalte;
        std::array<bool, 3> spalteFrei, zelleFrei, testFrei;
    };
    // The first two rows differ only in the type. A handed value frees both cell and column, but
    // the test value also needs the target of the type: input 1 has cell A4 and no column, so it
    // can be tested as a formula only; input 3 has column C and no cell, so as a search only. The
    // blank in input 2 counts as nothing handed, and its cell B1 does not help.
    const Fall faelle[] = {
        {"formula", "Formel", {"Artikelnummer", " ", "#5"}, {"A4", "B1", ""}, {"", "", "C"},
         {true, false, true}, {true, false, true}, {true, false, false}},
        {"search", "Find", {"Artikelnummer", " ", "#5"}, {"A4", "B1", ""}, {"", "", "C"},
         {true, false, true}, {true, false, true}, {false, false, true}},
        {"nothing handed", "Find", {"", "", ""}, {"A1", "A2", "A3"}, {"A", "B", "C"},
         {false, false, false}, {false, false, false}, {false, false, false}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TExcelFormelZeile z;
        z.Typ = QString::fromUtf8(f.typ);
        for (int i = 0; i < 3; ++i) {
            z.Inhalt[i] = QString::fromUtf8(f.inhalt[i]);
            z.Zelle[i] = QString::fromUtf8(f.zelle[i]);
            z.Spalte[i] = QString::fromUtf8(f.spalte[i]);
        }
        const TExcelFormelFreigabe frei = ExcelFormel_Freigabe(z);
        EXPECT_EQ(frei.Spalte, f.spalteFrei);
        EXPECT_EQ(frei.Zelle, f.zelleFrei);
        EXPECT_EQ(frei.Test, f.testFrei);
    }
    // The input number counts from 1 like the field names, while the arrays of the row count from
    // 0.
    EXPECT_EQ(ExcelFormel_Abhaengiges_Feld(QStringLiteral("Find"), 2), QStringLiteral("FINDSPALTE2"));
    EXPECT_EQ(ExcelFormel_Abhaengiges_Feld(QStringLiteral("Formel"), 3), QStringLiteral("ZELLEEINGABE3"));
}

TEST(ExcelFormelnRegelnTest, TheEvaluationRecordFollowsTheType)
{
    // One row carries the fields of both types, so that only Typ can decide which go into the
    // record: value "10" goes to cell E2 for "Formel" and to column A for "Find".
    TExcelFormelZeile z;
    z.Datei = QStringLiteral("/srv/preise.xls");
    z.Tabelle = QStringLiteral("Blatt1");
    z.Bereich = QStringLiteral("Preisliste");
    z.Zelle = {QStringLiteral("E2"), QStringLiteral("Zuschlag"), QString()};
    z.Spalte = {QStringLiteral("A"), QStringLiteral("B"), QString()};
    z.Rueckgabe = {QStringLiteral("F1"), QStringLiteral("Endpreis"), QString()};
    z.FindRueckgabe = {QStringLiteral("C"), QString(), QStringLiteral("B")};
    const std::array<QString, 3> werte{QStringLiteral("10"), QStringLiteral("0,2"), QString()};

    z.Typ = QStringLiteral("Formel");
    recFormelDaten f = ExcelFormel_Daten(z, werte);
    EXPECT_EQ(f.Art, QStringLiteral("Formel"));
    EXPECT_EQ(f.Datei, z.Datei);
    EXPECT_EQ(f.Tabelle, z.Tabelle);
    EXPECT_EQ(f.Eingaben[1].Zelle, QStringLiteral("Zuschlag"));
    EXPECT_EQ(f.Eingaben[1].Wert, QStringLiteral("0,2"));
    EXPECT_EQ(f.Ergebnis2, QStringLiteral("Endpreis"));
    EXPECT_TRUE(f.Bereich.isEmpty());

    z.Typ = QStringLiteral("Find");
    recFormelDaten s = ExcelFormel_Daten(z, werte);
    EXPECT_EQ(s.Art, QStringLiteral("Find"));
    EXPECT_EQ(s.Bereich, QStringLiteral("Preisliste"));
    EXPECT_EQ(s.Eingaben[0].Zelle, QStringLiteral("A"));
    EXPECT_EQ(s.Eingaben[0].Wert, QStringLiteral("10"));
    EXPECT_EQ(s.Ergebnis1, QStringLiteral("C"));
    // The empty second result column stays a gap: "B" remains result 3 and does not move up.
    EXPECT_EQ(s.Ergebnis3, QStringLiteral("B"));

    const QHash<QString, QString> anwendung{{QStringLiteral("Artikelnummer"), QStringLiteral("4711")}};
    EXPECT_EQ(ExcelFormel_Wert(QStringLiteral("Artikelnummer"), anwendung), QStringLiteral("4711"));
    // A leading # marks a constant: the sign goes and the rest is trimmed, so "# 5 " gives "5".
    // Other text is a name looked up in the hash; one not found gives an empty value.
    EXPECT_EQ(ExcelFormel_Wert(QStringLiteral("# 5 "), anwendung), QStringLiteral("5"));
    EXPECT_EQ(ExcelFormel_Wert(QStringLiteral("Kostenstelle"), anwendung), QString());
}
