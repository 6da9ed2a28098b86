#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "components/util/gradient.h"

using namespace mv::comp;

namespace {
QImage drawn(TGradient& g, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QPainter p(&img);
    p.setBrush(QColor(224, 224, 224));
    g.Draw(p, QRect(0, 0, w, h));
    return img;
}
} // namespace

TEST(Gradient, VerticalSteps)
{
    TGradient g;
    g.SetOrientation(TGradientOrientation::goVertical);
    g.SetColor1(clWhite);
    g.SetColor2(clBlack);
    QImage img = drawn(g, 4, 3);
    EXPECT_EQ(img.pixelColor(1, 0).red(), 255);
    EXPECT_EQ(img.pixelColor(1, 1).red(), 170);
    EXPECT_EQ(img.pixelColor(1, 2).red(), 85);
    g.SetSwapColors(true);
    img = drawn(g, 4, 3);
    EXPECT_EQ(img.pixelColor(1, 0).red(), 0);
    EXPECT_EQ(img.pixelColor(1, 1).red(), 85);
    EXPECT_EQ(img.pixelColor(1, 2).red(), 170);
}

TEST(Gradient, MirrorAndNone)
{
    TGradient g;
    g.SetOrientation(TGradientOrientation::goVerticalMirror);
    g.SetColor1(clWhite);
    g.SetColor2(clBlack);
    QImage img = drawn(g, 2, 30);
    EXPECT_EQ(img.pixelColor(0, 0).red(), 255);
    EXPECT_EQ(img.pixelColor(0, 10).red(), 0);
    EXPECT_EQ(img.pixelColor(0, 19).red(), 0);
    EXPECT_EQ(img.pixelColor(0, 15).red(), 0);
    EXPECT_EQ(img.pixelColor(0, 29).red(), 255);
    EXPECT_GT(img.pixelColor(0, 5).red(), 0);

    TGradient none;
    img = drawn(none, 3, 3);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(224, 224, 224));

    TGradient copy;
    copy.Assign(g);
    EXPECT_EQ(copy.Orientation(), TGradientOrientation::goVerticalMirror);
    EXPECT_EQ(copy.Color1(), clWhite);
}
