#include <QChart>
#include <QImage>
#include <QPieSeries>
#include <QPieSlice>
#include <gtest/gtest.h>

#include "components/diagramme/kreisdiagramm.h"

namespace {

// slices keep their value, colour and label in order; a negative value is
// none; emptied the chart holds nothing and takes new slices
TEST(Kreisdiagramm, SlicesAreShownWithTheirValuesColoursAndLabels)
{
    TKreisdiagramm d;
    d.Titel_Setzen(QStringLiteral("Gründe der Reklamationen"));
    const struct {
        double wert, gezeigt;
        QColor farbe;
        const char* text;
    } stuecke[] = {{3, 3, Qt::green, "Grat: 3"}, {1.5, 1.5, Qt::red, "Maß: 1,5"}, {-2, 0, Qt::blue, "Gutschrift: -2"}};
    for (const auto& s : stuecke)
        d._Stueck_Hinzufuegen(s.wert, s.farbe, QString::fromUtf8(s.text));
    EXPECT_EQ(d.Titel(), QStringLiteral("Gründe der Reklamationen"));
    ASSERT_EQ(d.Reihe()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QPieSlice* s = d.Reihe()->slices().at(i);
        EXPECT_DOUBLE_EQ(s->value(), stuecke[i].gezeigt);
        EXPECT_EQ(s->color(), stuecke[i].farbe);
        EXPECT_EQ(s->label(), QString::fromUtf8(stuecke[i].text));
        EXPECT_TRUE(s->isLabelVisible());
    }
    EXPECT_NEAR(d.Reihe()->slices().first()->percentage(), 3.0 / 4.5, 1e-9);
    EXPECT_EQ(d.Reihe(), d.chart()->series().value(0));

    // drawn: the slices' colours reach the picture
    d.resize(400, 300);
    const QImage bild = d.grab().toImage();
    bool gruen = false;
    for (int y = 0; y < bild.height() && !gruen; y += 2)
        for (int x = 0; x < bild.width() && !gruen; x += 2)
            gruen = bild.pixelColor(x, y) == QColor(Qt::green);
    EXPECT_TRUE(gruen);

    d._Leeren();
    EXPECT_EQ(d.Reihe()->count(), 0);
    d._Stueck_Hinzufuegen(1, Qt::green, QString());
    ASSERT_EQ(d.Reihe()->count(), 1);
    EXPECT_FALSE(d.Reihe()->slices().first()->isLabelVisible());
}

} // namespace
