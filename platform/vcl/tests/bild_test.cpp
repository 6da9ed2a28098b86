// Pictures from stored bytes: the formats Qt reads and enhanced metafiles
// drawn through their SVG form.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/testing/emfdatei.h"
#include "platform/vcl/bild.h"

namespace {

QByteArray alsFormat(const QImage& bild, const char* format)
{
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, format);
    return daten;
}

TEST(Bild, MetafilesAreDrawnAndOtherFormatsReadAsQtReadsThem)
{
    QImage blau(8, 6, QImage::Format_RGB32);
    blau.fill(Qt::blue);
    const QByteArray emf = mv::testing::emfRechteck(Qt::red);
    QByteArray kaputt = emf;
    kaputt.truncate(60);  // the header's signature, its records cut off
    const struct {
        const char* name;
        QByteArray daten;
        bool metafile;
        QSize groesse;
    } faelle[] = {
        {"EMF", emf, true, QSize(99, 99)},
        {"BMP", alsFormat(blau, "BMP"), false, QSize(8, 6)},
        {"PNG", alsFormat(blau, "PNG"), false, QSize(8, 6)},
        {"abgeschnittenes EMF", kaputt, true, QSize()},
        {"leer", QByteArray(), false, QSize()},
        {"Text", QByteArray("kein Bild, auch kein EMF"), false, QSize()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(mv::vcl::istMetafile(f.daten), f.metafile);
        const QImage bild = mv::vcl::bildAusDaten(f.daten);
        EXPECT_EQ(bild.isNull(), !f.groesse.isValid());
        if (f.groesse.isValid())
            EXPECT_EQ(bild.size(), f.groesse);
    }
    // the rectangle in its brush colour on the white ground
    const QImage bild = mv::vcl::bildAusDaten(emf);
    EXPECT_EQ(QColor(bild.pixel(50, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(bild.pixel(3, 3)), QColor(Qt::white));
}

} // namespace
