// The bar chart: what the chart itself shows per series and page.
#include <gtest/gtest.h>

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalStackedBarSeries>
#include <QValueAxis>

#include "components/diagramme/saeulendiagramm.h"

namespace {

TSaeulendiagramm* zweiReihen(int Punkte)
{
    auto* d = new TSaeulendiagramm;
    d->Reihen_Setzen({QStringLiteral("Anzahl"), QStringLiteral("Wert")}, Qt::red);
    for (int i = 1; i <= Punkte; ++i)
        d->_Punkt_Hinzufuegen(QString::number(i), {double(i), i * 100.0});
    return d;
}

} // namespace

TEST(Saeulendiagramm, ShowsTheActiveSeriesOnly)
{
    std::unique_ptr<TSaeulendiagramm> d(zweiReihen(3));
    EXPECT_EQ(d->Gezeigte_Beschriftungen(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(d->Gezeigte_Werte(QStringLiteral("Anzahl")), (QList<double>{1, 2, 3}));
    EXPECT_TRUE(d->Gezeigte_Werte(QStringLiteral("Wert")).isEmpty());
    d->Aktive_Reihe_Setzen(1);
    EXPECT_EQ(d->Gezeigte_Werte(QStringLiteral("Wert")), (QList<double>{100, 200, 300}));
    EXPECT_TRUE(d->Gezeigte_Werte(QStringLiteral("Anzahl")).isEmpty());
    d->Aktive_Reihe_Setzen(-1);
    EXPECT_EQ(d->Gezeigte_Werte(QStringLiteral("Anzahl")).size(), 3);
    EXPECT_EQ(d->Gezeigte_Werte(QStringLiteral("Wert")).size(), 3);
}

TEST(Saeulendiagramm, PagesHoldTheirPointsAndStayInRange)
{
    std::unique_ptr<TSaeulendiagramm> d(zweiReihen(25));
    d->Punkte_Pro_Seite_Setzen(12);
    struct Fall {
        int gewuenscht, seite;
        QString erste;
        int anzahl;
    };
    const Fall faelle[] = {{1, 1, "1", 12}, {2, 2, "13", 12}, {3, 3, "25", 1}, {9, 3, "25", 1}, {0, 1, "1", 12}};
    for (const Fall& f : faelle) {
        d->Seite_Setzen(f.gewuenscht);
        EXPECT_EQ(d->Seite(), f.seite) << f.gewuenscht;
        const QStringList b = d->Gezeigte_Beschriftungen();
        ASSERT_EQ(b.size(), f.anzahl) << f.gewuenscht;
        EXPECT_EQ(b.first(), f.erste) << f.gewuenscht;
    }
    EXPECT_EQ(d->Seitentext(), QStringLiteral("Seite 1 von 3"));
    const QList<QAbstractAxis*> achsen = d->chart()->axes(Qt::Horizontal);
    ASSERT_EQ(achsen.size(), 1);
    EXPECT_EQ(achsen.first()->titleText(), QStringLiteral("Seite 1 von 3")) << "the page shown under the bars";
    // emptied: one empty page, back on page 1
    d->Seite_Setzen(3);
    d->_Leeren();
    EXPECT_EQ(d->Seiten(), 1);
    EXPECT_EQ(d->Seite(), 1);
    EXPECT_TRUE(d->Gezeigte_Beschriftungen().isEmpty());
}

TEST(Saeulendiagramm, TitleLinesRoundTrip)
{
    TSaeulendiagramm d;
    EXPECT_TRUE(d.Titel().isEmpty());
    d.Titel_Setzen({QStringLiteral("Anzahl"), QStringLiteral("gesamt: 3")});
    EXPECT_EQ(d.Titel(), (QStringList{"Anzahl", "gesamt: 3"}));
}

// Stacked bars reach the sum of their point (upright or lying), horizontal
// bars lie along the category axis on the left, and negative values stay
// inside the range.
TEST(Saeulendiagramm, ArrangementsAndValueRange)
{
    std::unique_ptr<TSaeulendiagramm> d(zweiReihen(2));
    d->Reihenfarben_Setzen({Qt::green, Qt::yellow});
    d->Aktive_Reihe_Setzen(-1);
    const auto bereich = [&d] {
        const TSaeulendiagramm::Anordnung an = d->Aktuelle_Anordnung();
        const bool liegend = an == TSaeulendiagramm::Anordnung::Waagerecht
                             || an == TSaeulendiagramm::Anordnung::GestapeltWaagerecht;
        const QList<QAbstractAxis*> a = d->chart()->axes(liegend ? Qt::Horizontal : Qt::Vertical);
        auto* w = a.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(a.first());
        return w ? std::pair{w->min(), w->max()} : std::pair{-1.0, -1.0};
    };
    EXPECT_DOUBLE_EQ(bereich().second, 220);
    d->Anordnung_Setzen(TSaeulendiagramm::Anordnung::Gestapelt);
    EXPECT_DOUBLE_EQ(bereich().second, 202 * 1.1);
    EXPECT_EQ(d->Gezeigte_Werte(QStringLiteral("Wert")), (QList<double>{100, 200}));
    d->Anordnung_Setzen(TSaeulendiagramm::Anordnung::GestapeltWaagerecht);
    EXPECT_EQ(d->Gezeigte_Beschriftungen(), (QStringList{"1", "2"}));
    EXPECT_DOUBLE_EQ(bereich().second, 202 * 1.1);
    EXPECT_NE(qobject_cast<QHorizontalStackedBarSeries*>(d->chart()->series().first()), nullptr);
    d->Anordnung_Setzen(TSaeulendiagramm::Anordnung::Waagerecht);
    EXPECT_EQ(d->Gezeigte_Beschriftungen(), (QStringList{"1", "2"}));
    EXPECT_DOUBLE_EQ(bereich().second, 220);
    d->_Punkt_Hinzufuegen(QStringLiteral("3"), {-50, 0});
    EXPECT_DOUBLE_EQ(bereich().first, -55);
    auto* reihe = qobject_cast<QAbstractBarSeries*>(d->chart()->series().first());
    ASSERT_NE(reihe, nullptr);
    EXPECT_EQ(reihe->barSets().at(0)->color(), QColor(Qt::green));
    EXPECT_EQ(reihe->barSets().at(1)->color(), QColor(Qt::yellow));
}
