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

namespace {

QByteArray woerter(const std::initializer_list<quint32>& w)
{
    QByteArray b;
    for (quint32 v : w) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }
    return b;
}

// EMR_EXTTEXTOUTA (83) or EMR_EXTTEXTOUTW (84) of `groesse` bytes: bounds,
// graphics mode, scales, reference point, the count of characters, the
// string's offset, the options, the rectangle (unless ETO_NO_RECT) and the
// spacings' offset, then the tail (string and spacings)
QByteArray textSatz(quint32 typ, quint32 groesse, quint32 zeichen, quint32 offText, quint32 optionen, quint32 offDx,
                    const QByteArray& rest)
{
    QByteArray s = woerter({typ, groesse, 0, 0, 90, 20, 1, 0, 0, 10, 10, zeichen, offText, optionen});
    if (!(optionen & 0x100))
        s += woerter({0, 0, 90, 20});
    s += woerter({offDx});
    s += rest;
    return s;
}

QByteArray mitSaetzen(const QByteArray& saetze)
{
    QByteArray emf = mv::testing::emfRechteck(Qt::red);
    emf.insert(emf.size() - 20, saetze);
    qToLittleEndian(quint32(emf.size()), emf.data() + 48);
    return emf;
}

} // namespace

// The text records and the size of a picture are checked before the
// converter sees it: it reads an ANSI string up to its first zero byte, a
// wide string of no count up to its first zero character and the spacings
// at their offset, and a picture of many records keeps it busy for seconds.
// What fails the check is never converted; a sound text still is.
TEST(Bild, TextRecordsAndTheBoundsAreCheckedBeforeTheConverterSeesThem)
{
    // "AB" wide with its two spacings: 76 + 4 + 8 bytes
    const QByteArray text = textSatz(84, 88, 2, 76, 0, 80, QByteArray("A\0B\0", 4) + woerter({8, 8}));
    // 150,000 records that set the background mode
    QByteArray viele;
    for (int i = 0; i < 150000; ++i)
        viele += woerter({18, 12, 1});
    const struct {
        const char* name;
        QByteArray daten;
        bool zulaessig;
    } faelle[] = {
        {"a wide text with its spacings", mitSaetzen(text), true},
        {"an ANSI text ending inside its record", mitSaetzen(textSatz(83, 80, 3, 76, 0, 0, QByteArray("AB\0\0", 4))), true},
        {"an empty wide text ending inside its record", mitSaetzen(textSatz(84, 80, 0, 76, 0, 0, QByteArray(4, '\0'))),
         true},
        // the converter reads it from far behind the picture up to a zero
        {"a wide text of no count with its string far outside the record",
         mitSaetzen(textSatz(84, 80, 0, 0x7FFFFF00, 0, 0, QByteArray(4, '\0'))), false},
        {"a wide text of no count without its end in the record",
         mitSaetzen(textSatz(84, 80, 0, 76, 0, 0, QByteArray("A\0B\0", 4))), false},
        {"an ANSI text without a zero byte up to the record's end",
         mitSaetzen(textSatz(83, 80, 4, 76, 0, 0, QByteArray("ABCD"))), false},
        // ETO_PDY: two spacings a character, 16 bytes where 8 stand
        {"spacings of both directions beyond the record",
         mitSaetzen(textSatz(84, 88, 2, 76, 0x2000, 80, QByteArray("A\0B\0", 4) + woerter({8, 8}))), false},
        // ETO_NO_RECT: the spacings' offset right after the options
        {"spacings of a text without rectangle far outside the record",
         mitSaetzen(textSatz(84, 80, 2, 60, 0x100, 0x7FFFFFF0, QByteArray("A\0B\0", 4) + QByteArray(16, '\0'))),
         false},
        {"more records than a picture may have", mitSaetzen(viele), false},
        {"more bytes than a picture may have",
         mitSaetzen(woerter({70, quint32(mv::vcl::kMetafileHoechstBytes), quint32(mv::vcl::kMetafileHoechstBytes) - 12})
                    + QByteArray(mv::vcl::kMetafileHoechstBytes - 12, 'x')),
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(mv::vcl::istMetafile(f.daten));
        EXPECT_EQ(mv::vcl::metafileZulaessig(f.daten), f.zulaessig);
        if (!f.zulaessig)
            EXPECT_TRUE(mv::vcl::bildAusDaten(f.daten).isNull());
    }
    // the sound text drawn with the picture
    const QImage bild = mv::vcl::bildAusDaten(mitSaetzen(text));
    ASSERT_EQ(bild.size(), QSize(99, 99));
    EXPECT_EQ(QColor(bild.pixel(50, 50)), QColor(Qt::red));
}
