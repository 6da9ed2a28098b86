#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "components/util/imagelist.h"

using namespace mv::comp;

namespace {

QPixmap farbig(QColor farbe)
{
    QPixmap p(16, 16);
    p.fill(farbe);
    return p;
}

} // namespace

// Images filled on first use are drawn once, by whichever use comes first,
// and ahead of an image added later.
TEST(ImageListTest, FilledOnFirstUse)
{
    struct Fall {
        const char* name;
        std::function<void(TImageList&)> nutzen;
    } faelle[] = {
        {"Count", [](TImageList& l) { (void)l.Count(); }},
        {"GetBitmap", [](TImageList& l) { (void)l.GetBitmap(0); }},
        {"Draw",
         [](TImageList& l) {
             QImage bild(16, 16, QImage::Format_RGB32);
             QPainter p(&bild);
             l.Draw(p, 0, 0, 0);
         }},
        {"Add", [](TImageList& l) { l.Add(farbig(Qt::blue)); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TImageList liste(nullptr, 16, 16);
        int gefuellt = 0;
        liste.FillOnFirstUse([&](TImageList& l) {
            ++gefuellt;
            l.Add(farbig(Qt::red));
            l.Add(farbig(Qt::green));
        });
        EXPECT_EQ(gefuellt, 0);
        f.nutzen(liste);
        EXPECT_EQ(gefuellt, 1);
        EXPECT_GE(liste.Count(), 2);
        EXPECT_EQ(liste.GetBitmap(1).toImage().pixelColor(0, 0), QColor(Qt::green));
        EXPECT_EQ(gefuellt, 1);
    }
}

TEST(ImageListTest, ClearBeforeFirstUseDropsTheFill)
{
    TImageList liste(nullptr, 16, 16);
    int gefuellt = 0;
    liste.FillOnFirstUse([&](TImageList& l) {
        ++gefuellt;
        l.Add(farbig(Qt::red));
    });
    liste.Clear();
    EXPECT_EQ(liste.Count(), 0);
    liste.Add(farbig(Qt::blue));
    EXPECT_EQ(liste.Count(), 1);
    EXPECT_EQ(gefuellt, 0);
}
