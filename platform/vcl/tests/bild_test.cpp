// Pictures from stored bytes: the formats Qt reads and enhanced metafiles
// drawn through their SVG form.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <initializer_list>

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

// the picture with one more record before its end record (the header's
// byte count set again)
QByteArray mitSatz(const std::initializer_list<quint32>& woerter, const QByteArray& anhang = {})
{
    QByteArray emf = mv::testing::emfRechteck(Qt::red);
    QByteArray satz;
    for (quint32 w : woerter) {
        char c[4];
        qToLittleEndian(w, c);
        satz.append(c, 4);
    }
    satz += anhang;
    emf.insert(emf.size() - 20, satz);
    qToLittleEndian(quint32(emf.size()), emf.data() + 48);
    return emf;
}

// Records the converter would read beyond (it trusts their sizes and
// counts) are refused before it sees them: the picture is a placeholder
// (a null image), and the program goes on.
TEST(Bild, AMetafileWhoseRecordsDoNotHoldTogetherBecomesAPlaceholder)
{
    const QByteArray gut = mv::testing::emfRechteck(Qt::red);
    QByteArray zuLang = gut;
    qToLittleEndian(quint32(0x7FFFFFF0), zuLang.data() + 88 + 24 + 12 + 4);  // the rectangle's size
    QByteArray ungerade = gut;
    qToLittleEndian(quint32(22), ungerade.data() + 88 + 24 + 12 + 4);
    QByteArray ohneEnde = gut;
    ohneEnde.chop(20);
    qToLittleEndian(quint32(ohneEnde.size()), ohneEnde.data() + 48);
    QByteArray kurzerKopf = gut;
    qToLittleEndian(quint32(40), kurzerKopf.data() + 4);
    QByteArray nachDemEnde = gut + QByteArray(16, '\0');
    const struct {
        const char* name;
        QByteArray daten;
    } faelle[] = {
        {"a record beyond the bytes", zuLang},
        {"a record of a size not a multiple of four", ungerade},
        {"no end record", ohneEnde},
        {"a header shorter than its structure", kurzerKopf},
        {"bytes after the end record", nachDemEnde},
        // EMR_POLYLINE of a billion points in 36 bytes
        {"a polyline counting more points than it holds", mitSatz({4, 36, 0, 0, 10, 10, 1000000000, 1, 1})},
        // EMR_POLYPOLYGON16: two polygons of 100 points in 40 bytes
        {"a poly-polygon counting more points than it holds", mitSatz({91, 40, 0, 0, 10, 10, 2, 200, 100, 100})},
        // EMR_EXTTEXTOUTW: 50 characters at offset 76 of an 80-byte record
        {"a text beyond its record",
         mitSatz({84, 80, 0, 0, 10, 10, 1, 0, 0, 0, 0, 50, 76, 0, 0, 0, 10, 10, 0, 0}, QByteArray("AB\0\0", 4))},
        // EMR_GDICOMMENT of 4096 bytes in 16
        {"a comment longer than its record", mitSatz({70, 16, 4096, 0})},
        // EMR_STRETCHDIBITS with its bits far behind the record
        {"bits outside their record",
         mitSatz({81, 80, 0, 0, 10, 10, 0, 0, 0, 0, 1, 1, 80, 40, 120, 100000, 0, 0xCC0020, 1, 1})},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(mv::vcl::istMetafile(f.daten));
        EXPECT_TRUE(mv::vcl::bildAusDaten(f.daten).isNull());
    }
    // a record of a type the checks do not know, inside its size, is drawn past
    EXPECT_EQ(mv::vcl::bildAusDaten(mitSatz({9, 16, 0, 0})).size(), QSize(99, 99));
}

} // namespace
