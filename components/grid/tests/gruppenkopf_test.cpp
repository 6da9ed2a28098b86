#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableWidget>

#include "components/grid/gruppenkopf.h"

namespace {

QTableWidget* tabelle(QWidget* eltern)
{
    auto* t = new QTableWidget(2, 6, eltern);
    t->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Lagerort"),
                                  QStringLiteral("Mindest-\nbestand"), QStringLiteral("Melde-\nbestand"),
                                  QStringLiteral("Gewicht")});
    return t;
}

} // namespace

// Each column knows its group and the neighbouring columns under it, in the
// order the user sees them: hidden columns are passed over, a moved column
// leaves its group, a column without group stands alone.
TEST(GruppenKopf, GroupRangesFollowTheVisibleOrder)
{
    QWidget w;
    QTableWidget* t = tabelle(&w);
    TGruppenKopf* k = TGruppenKopf::anbringen(
        t, {QStringLiteral("Artikel"), QStringLiteral("Artikel"), QString(), QStringLiteral("Bestandsabgrenzung"),
            QStringLiteral("Bestandsabgrenzung"), QString()});
    ASSERT_EQ(t->horizontalHeader(), k);
    EXPECT_TRUE(k->hatGruppen());
    EXPECT_EQ(t->horizontalHeaderItem(3)->text(), QStringLiteral("Mindest-\nbestand"));

    struct Fall {
        int spalte, erste, letzte;
    };
    for (const Fall& f : {Fall{0, 0, 1}, Fall{1, 0, 1}, Fall{2, 2, 2}, Fall{3, 3, 4}, Fall{5, 5, 5}}) {
        SCOPED_TRACE(f.spalte);
        EXPECT_EQ(k->gruppenbereich(f.spalte), qMakePair(f.erste, f.letzte));
    }
    EXPECT_EQ(k->gruppe(3), QStringLiteral("Bestandsabgrenzung"));
    EXPECT_TRUE(k->gruppe(2).isEmpty());
    EXPECT_TRUE(k->gruppe(17).isEmpty());

    // a hidden column inside a group does not split it
    t->setColumnHidden(1, true);
    t->horizontalHeader()->moveSection(2, 1);  // Lagerort now between Nummer and the hidden one
    EXPECT_EQ(k->gruppenbereich(0), qMakePair(0, 0));
    t->horizontalHeader()->moveSection(1, 2);  // back: Nummer, (hidden), Lagerort
    t->setColumnHidden(1, false);
    EXPECT_EQ(k->gruppenbereich(0), qMakePair(0, 1));
    // the last group column moved away stands alone under its title
    t->horizontalHeader()->moveSection(4, 0);
    EXPECT_EQ(k->gruppenbereich(4), qMakePair(4, 4));
    EXPECT_EQ(k->gruppenbereich(3), qMakePair(3, 3));
}

// The band of group titles makes the header taller than the plain one and is
// painted over the group's columns; without groups the header is the plain one.
TEST(GruppenKopf, TheBandAddsHeightAndIsPainted)
{
    QWidget w;
    QTableWidget* ohne = tabelle(&w);
    QTableWidget* mit = tabelle(&w);
    TGruppenKopf* k = TGruppenKopf::anbringen(mit, {QStringLiteral("Artikel"), QStringLiteral("Artikel")});
    EXPECT_GT(k->sizeHint().height(), ohne->horizontalHeader()->sizeHint().height());
    k->setGruppen({});
    EXPECT_FALSE(k->hatGruppen());
    EXPECT_EQ(k->sizeHint().height(), ohne->horizontalHeader()->sizeHint().height());

    k->setGruppen({QStringLiteral("Artikel"), QStringLiteral("Artikel")});
    w.resize(800, 300);
    mit->resize(800, 300);
    w.show();
    QApplication::processEvents();
    const QImage bild = k->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    // the band above the first two columns carries the title: more than the
    // background colour there, while the band part of the column without
    // group is its own title section
    const int band = k->fontMetrics().height() + 6;
    QSet<QRgb> farben;
    for (int y = 2; y < band - 2; ++y)
        for (int x = k->sectionViewportPosition(0) + 2; x < k->sectionViewportPosition(1) + k->sectionSize(1) - 2; ++x)
            farben.insert(bild.pixel(x, y));
    EXPECT_GT(farben.size(), 2);
}
