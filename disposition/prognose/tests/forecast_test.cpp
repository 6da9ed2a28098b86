// The forecast grid model: rows per article, columns per month, finding
// cells and the change signal.
#include <gtest/gtest.h>

#include <QApplication>

#include "disposition/prognose/forecast.h"

namespace {

TForeCastZeile zeile(int tag, int monat, int id)
{
    TForeCastZeile z;
    z.Tag = tag;
    z.Monat = monat;
    z.Jahr = 2026;
    z.Bedarf = QStringLiteral("10");
    z.Geliefert = QStringLiteral("4");
    z.RestBedarf = QStringLiteral("6");
    z.Id = id;
    z.Farbe = QColor(Qt::yellow);
    return z;
}

TEST(ForeCast, ThreeMarchLinesAndOneAprilLineNeedThreeRows)
{
    TForeCast f;
    for (int m : {3, 4, 5})
        f.Kalender_Hinzufuegen(m, 2026);
    TForeCastArtikel* a = f.Artikel_Hinzufuegen(QStringLiteral("A-1"), 1, QStringLiteral("50"));
    f.Block_Hinzufuegen(a, zeile(2, 3, 11));
    f.Block_Hinzufuegen(a, zeile(9, 3, 12));
    f.Block_Hinzufuegen(a, zeile(9, 4, 13));
    f.Block_Hinzufuegen(a, zeile(16, 3, 14));
    TForeCastArtikel* b = f.Artikel_Hinzufuegen(QStringLiteral("B-2"), 2, QStringLiteral("10"));
    f.Block_Hinzufuegen(b, zeile(1, 5, 21));
    EXPECT_EQ(a->Zeilen, 3);
    EXPECT_EQ(b->Zeilen, 1);
    EXPECT_EQ(f.Zeilen_Gesamt(), 4);
    EXPECT_EQ(f.Spalten_Gesamt(), 3 * 4 + 2);
    f.Anordnen();
    EXPECT_EQ(f.ColData_Tag.Cols, (QStringList{QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("10")}));
    EXPECT_EQ(f.ColData_Bedarf.GroupTitle.first(), QStringLiteral("3/2026"));
    // the third March line sits on the article's third row, the April line on its first
    TForeCastCellData* c = f.Zelle_Suchen(1, 0, 14, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->CellTyp, fcct_Tag);
    EXPECT_EQ(c->Row, 2 + 2);
    EXPECT_EQ(c->Col, 2);
    EXPECT_EQ(f.Zelle_Suchen(0, 6, 0, 2)->Id, 13);
    // the next article starts after the three rows; its May line in the May block
    EXPECT_EQ(f.Zelle_Suchen(0, 13, 0, 5)->Text, QStringLiteral("6"));  // remaining demand
    EXPECT_EQ(f.Zelle_Suchen(0, 1, 0, 5)->Text, QStringLiteral("10"));  // its lot size
    EXPECT_EQ(f.Zellfarbe(3, 2), QColor(Qt::yellow));
}

TEST(ForeCast, EmptyPositionsAndTheChangeSignal)
{
    TForeCast f;
    f.Kalender_Hinzufuegen(3, 2026);
    TForeCastArtikel* a = f.Artikel_Hinzufuegen(QStringLiteral("A-1"), 1, QStringLiteral("50"));
    f.Block_Hinzufuegen(a, zeile(2, 3, 11));
    f.Anordnen();
    EXPECT_EQ(f.Zelle_Suchen(0, 5, 0, 7), nullptr);
    EXPECT_EQ(f.Zelle_Suchen(1, 0, 99, 0), nullptr);
    EXPECT_EQ(f.Zellfarbe(5, 7), QApplication::palette().color(QPalette::Base));
    int meldungen = 0;
    TForeCastCellData* gemeldet = nullptr;
    QObject::connect(&f, &TForeCast::OnCellDataChanged, [&](QObject*, TForeCastCellData* z) {
        ++meldungen;
        gemeldet = z;
    });
    TForeCastCellData* c = f.Zelle_Suchen(1, 0, 11, 0);
    f.Zelltext_Setzen(c, QStringLiteral("8"));
    EXPECT_EQ(c->Text, QStringLiteral("8"));
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(gemeldet, c);
    // a column of a type outside 1..6 is ignored
    f.Spalte_Hinzufuegen(fcct_None, 40, QString(), QStringLiteral("x"));
    EXPECT_FALSE(f.ColData_Tag.Cols.contains(QStringLiteral("40")));
}

} // namespace
