/*
 * Checks the text helpers that take a workbook name apart, step through column names and look up a
 * text in a range array. The first test chains the helpers: a reference is split into sheet and
 * address, the address into first and last cell, and each cell into column and row. The other two
 * cover the order and numbering of columns and the row search in a TBereichArray. The inputs are
 * literals or an array filled in place, so no workbook is opened.
 */
#include <gtest/gtest.h>

#include "output/office/dataoleoffice.h"

TEST(ZelladressenTest, WhatANameRefersToIsSplitIntoSheetAndBounds)
{
    struct Fall {
        const char* refersTo;
        bool ok;
        const char *tabelle, *ersteSpalte, *ersteZeile, *letzteSpalte, *letzteZeile;
    };
    // An empty last column and row stand for a single cell, since an address without a colon has
    // no second cell.
    const Fall faelle[] = {
        {"=Blatt1!$A$1:$C$9", true, "Blatt1", "A", "1", "C", "9"},
        {"=Blatt2!$B$4", true, "Blatt2", "B", "4", "", ""},
        {"=Blatt2!$Y$1:$AB$30", true, "Blatt2", "Y", "1", "AB", "30"},
        // several areas: the first one
        {"=Blatt1!$A$1:$B$2,Blatt1!$D$4", true, "Blatt1", "A", "1", "B", "2"},
        // a quoted sheet, also with a quote and a "!" in its name
        {"='Zweites Blatt'!$B$2", true, "Zweites Blatt", "B", "2", "", ""},
        {"='Peter''s!'!$C$3", true, "Peter's!", "C", "3", "", ""},
        // no cells
        {"=0.19", false, "", "", "", "", ""},
        {"", false, "", "", "", "", ""},
        {"=!$A$1", false, "", "", "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.refersTo);
        QString tabelle, adresse, erste, letzte, sp1, z1, sp2, z2;
        // When the split fails the address is empty, so the steps below still run and give the
        // four empty strings those rows expect.
        EXPECT_EQ(T_dataOleOffice::_RefersTo_Teilen(QString::fromUtf8(f.refersTo), tabelle, adresse), f.ok);
        EXPECT_EQ(tabelle, QString::fromUtf8(f.tabelle));
        T_dataOleOffice::_Bereich_Teilen(adresse, erste, letzte);
        T_dataOleOffice::_Zelladresse_Teilen(erste, sp1, z1);
        T_dataOleOffice::_Zelladresse_Teilen(letzte, sp2, z2);
        EXPECT_EQ(sp1, QString::fromUtf8(f.ersteSpalte));
        EXPECT_EQ(z1, QString::fromUtf8(f.ersteZeile));
        EXPECT_EQ(sp2, QString::fromUtf8(f.letzteSpalte));
        EXPECT_EQ(z2, QString::fromUtf8(f.letzteZeile));
    }
}

TEST(ZelladressenTest, ColumnsFollowInSpreadsheetOrder)
{
    const std::pair<const char*, const char*> folgen[] = {
        {"A", "B"}, {"Y", "Z"}, {"Z", "AA"}, {"AA", "AB"}, {"AZ", "BA"}, {"ZZ", "AAA"}, {"", "A"},
    };
    for (const auto& [spalte, naechste] : folgen)
        EXPECT_EQ(T_dataOleOffice::_Naechste_Spalte(QString::fromUtf8(spalte)), QString::fromUtf8(naechste)) << spalte;

    // Lower case counts like upper case, so "ab" is 1 * 26 + 2 = 28. A character other than a
    // letter makes the whole name invalid, which gives 0.
    const std::pair<const char*, int> nummern[] = {{"A", 1}, {"Z", 26}, {"AA", 27}, {"ab", 28}, {"BA", 53}, {"", 0},
                                                   {"A1", 0}};
    for (const auto& [spalte, nummer] : nummern)
        EXPECT_EQ(T_dataOleOffice::_Spalte_Nummer(QString::fromUtf8(spalte)), nummer) << spalte;
}

TEST(ZelladressenTest, RangeColumnSearchFindsTheFirstExactRow)
{
    TBereichArray b;
    b(2, 3) = QStringLiteral("Alu");
    b(5, 3) = QStringLiteral("Alu");
    b(25, 25) = QStringLiteral("Ende");
    EXPECT_EQ(T_dataOleOffice::_Bereich_Spalte_Suchen(3, QStringLiteral("Alu"), b), 2);
    EXPECT_EQ(T_dataOleOffice::_Bereich_Spalte_Suchen(25, QStringLiteral("Ende"), b), 25);
    // The result 0 means no match: case matters, and column 26, one past the highest index filled
    // above, gives 0 rather than an exception.
    EXPECT_EQ(T_dataOleOffice::_Bereich_Spalte_Suchen(3, QStringLiteral("alu"), b), 0);
    EXPECT_EQ(T_dataOleOffice::_Bereich_Spalte_Suchen(4, QStringLiteral("Alu"), b), 0);
    EXPECT_EQ(T_dataOleOffice::_Bereich_Spalte_Suchen(26, QStringLiteral("Alu"), b), 0);
    EXPECT_THROW(b(26, 1), std::out_of_range);
}
