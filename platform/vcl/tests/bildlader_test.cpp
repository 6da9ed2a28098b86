// Pictures of a list's rows drawn on a worker thread and kept per row.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/testing/emfdatei.h"
#include "platform/vcl/bildlader.h"

namespace {

QColor mitte(const QImage& bild)
{
    return bild.isNull() ? QColor() : QColor(bild.pixel(bild.width() / 2, bild.height() / 2));
}

// A row's picture is not drawn while the window asks (it is told once it
// is); asked again with the same bytes it comes at once and is not drawn
// again; other bytes of the row are drawn anew; rows the user passed over
// while a picture was drawn are not drawn at all.
TEST(BildLader, PicturesAreDrawnAwayFromTheWindowAndKeptPerRow)
{
    mv::vcl::BildLader lader;
    QSignalSpy bereit(&lader, &mv::vcl::BildLader::bereit);
    const QByteArray rot = mv::testing::emfRechteck(Qt::red);
    QImage bild;
    EXPECT_FALSE(lader.bild(1, rot, bild));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bereit.size() == 1; }, 20000));
    EXPECT_EQ(bereit.first().at(0).toInt(), 1);
    EXPECT_EQ(mitte(bereit.first().at(1).value<QImage>()), QColor(Qt::red));

    // again: at once, from what was drawn
    ASSERT_TRUE(lader.bild(1, rot, bild));
    EXPECT_EQ(mitte(bild), QColor(Qt::red));
    EXPECT_EQ(lader.gezeichnet(), 1);
    // no picture: nothing to draw
    ASSERT_TRUE(lader.bild(2, QByteArray(), bild));
    EXPECT_TRUE(bild.isNull());

    // the row's picture replaced: drawn anew; rows 3 and 4 asked for while
    // it is drawn: only the last one follows
    const QByteArray gruen = mv::testing::emfRechteck(Qt::green);
    bereit.clear();
    EXPECT_FALSE(lader.bild(1, gruen, bild));
    EXPECT_FALSE(lader.bild(3, mv::testing::emfRechteck(Qt::blue), bild));
    EXPECT_FALSE(lader.bild(4, mv::testing::emfRechteck(Qt::yellow), bild));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bereit.size() == 2; }, 20000));
    EXPECT_EQ(bereit.at(0).at(0).toInt(), 1);
    EXPECT_EQ(mitte(bereit.at(0).at(1).value<QImage>()), QColor(Qt::green));
    EXPECT_EQ(bereit.at(1).at(0).toInt(), 4);
    EXPECT_EQ(mitte(bereit.at(1).at(1).value<QImage>()), QColor(Qt::yellow));
    EXPECT_EQ(lader.gezeichnet(), 3);
    EXPECT_TRUE(lader.bild(1, gruen, bild));
}

// A loader that goes while its picture is drawn is not reached by it.
TEST(BildLader, ALoaderGoneWhileItsPictureIsDrawnIsNotReached)
{
    auto lader = std::make_unique<mv::vcl::BildLader>();
    QImage bild;
    EXPECT_FALSE(lader->bild(1, mv::testing::emfRechteck(Qt::red), bild));
    lader.reset();
    // a second loader's picture drawn after it: the first one's answer has
    // come and gone by then
    mv::vcl::BildLader zweiter;
    QSignalSpy bereit(&zweiter, &mv::vcl::BildLader::bereit);
    EXPECT_FALSE(zweiter.bild(1, mv::testing::emfRechteck(Qt::green), bild));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bereit.size() == 1; }, 20000));
    EXPECT_EQ(mitte(bereit.first().at(1).value<QImage>()), QColor(Qt::green));
}

} // namespace
