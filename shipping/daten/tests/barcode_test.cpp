// The position barcode: its 51-character text, the length checks and the
// picture.
#include <gtest/gtest.h>

#include <QImage>

#include "shipping/daten/barcodeimage.h"

namespace {

// Tests the barcode module from the text up to the finished picture. The helper satz fills a
// record with the generator and symbology that the module accepts, so each test varies just the
// values it is about. The first test checks the text alone, the second the length limits with
// their messages, and the third the drawing, the JPEG and the failures. Message and picture are
// passed in by reference and reused between calls, which also shows what a failed call leaves in
// them.
TBarcode_Data_LieferscheinPos satz(const QString& bestell, const QString& pos, const QString& material,
                                   const QString& menge, const QString& einheit)
{
    TBarcode_Data_LieferscheinPos d;
    d.Generator = QStringLiteral("KORVEL_PRAWD_001");
    d.Symbology = QStringLiteral("syPDF417");
    d.SymbologyName = QStringLiteral("syPDF417");
    d.Bestellnummer = bestell;
    d.BestellPosition = pos;
    d.Materialnummer = material;
    d.Menge = menge;
    d.Mengeneinheit = einheit;
    return d;
}

// Builds the expected message for one field; the comparison is exact, so a change of wording in
// the module has to be repeated here.
QString fehlerText(const char* name, int laenge)
{
    return QStringLiteral("Der Wert \"") + QString::fromUtf8(name) + QStringLiteral("\" überschreitet die zulässige Zeichenlänge von ")
           + QString::number(laenge) + QStringLiteral(" Zeichen.\r\nDer Barcode kann nicht ezeugt werden.");
}

TEST(Barcode, TheTextIsTheFivePaddedValuesAndC)
{
    QString text, fehler;
    ASSERT_TRUE(TDM_BarcodeImage::_Barcode_Text(satz("4711", "1", "A-100", "12", "Stk"), text, fehler));
    // Short values are filled with zeros on the right, numbers too: position 1 becomes 10000. The
    // widths 10, 5, 18, 14 and 3 and the closing C add up to 51.
    EXPECT_EQ(text, QStringLiteral("4711000000") + QStringLiteral("10000") + QStringLiteral("A-100") + QString(13, QLatin1Char('0'))
                        + QStringLiteral("12") + QString(12, QLatin1Char('0')) + QStringLiteral("Stk") + QStringLiteral("C"));
    EXPECT_EQ(text.size(), 51);
    EXPECT_TRUE(fehler.isEmpty());
    // values at their maximum stay as they are; a long unit is cut to three
    ASSERT_TRUE(TDM_BarcodeImage::_Barcode_Text(
        satz("1234567890", "12345", "ABCDEFGHIJKLMNOPQR", "12345678901234", " Stück "), text, fehler));
    // The unit loses its blanks before it is cut, otherwise the leading blank would take one of
    // the three places.
    EXPECT_EQ(text, QStringLiteral("123456789012345ABCDEFGHIJKLMNOPQR12345678901234StüC"));
}

TEST(Barcode, AValueTooLongIsRefusedWithItsName)
{
    struct Fall {
        TBarcode_Data_LieferscheinPos d;
        const char* name;
        int laenge;
    };
    // Each refused value is one character over its limit, or padded with blanks to that length:
    // "4711" with six blanks has 10 characters and passes, with one more in front it has 11. A
    // null name marks the case that must succeed.
    const Fall faelle[] = {
        {satz("47110000000", "1", "A", "1", "St"), "Bestellnummer", 10},
        {satz("4711", "123456", "A", "1", "St"), "Bestell-Position", 5},
        {satz("4711", "1", QString(19, QLatin1Char('A')), "1", "St"), "Materialnummer", 18},
        {satz("4711", "1", "A", "123456789012345", "St"), "Menge", 14},
        // the check takes the value as handed in, blanks included
        {satz("4711      ", "1", "A", "1", "St"), nullptr, 0},
        {satz(" 4711      ", "1", "A", "1", "St"), "Bestellnummer", 10},
    };
    TDM_BarcodeImage modul;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.d.Bestellnummer.toStdString());
        QString fehler;
        QImage bild;
        EXPECT_EQ(modul._Barcode_Erzeugen(f.d, fehler, bild), f.name == nullptr);
        EXPECT_EQ(fehler, f.name ? fehlerText(f.name, f.laenge) : QString());
    }
}

TEST(Barcode, OnlyTheKnownFormatIsDrawnAndItBecomesAJpeg)
{
    TDM_BarcodeImage modul;
    // Filled beforehand, so that the empty message after the call proves it was cleared and not
    // just left alone.
    QString fehler = QStringLiteral("alt");
    QImage bild;
    auto anderer = satz("4711", "1", "A-100", "12", "Stk");
    // A foreign generator or symbology is turned down silently: the result is false, but there is
    // no message, unlike a failure while drawing.
    anderer.Generator = QStringLiteral("ANDERER");
    EXPECT_FALSE(modul._Barcode_Erzeugen(anderer, fehler, bild));
    EXPECT_TRUE(fehler.isEmpty());
    anderer = satz("4711", "1", "A-100", "12", "Stk");
    anderer.Symbology = QStringLiteral("syQRCode");
    EXPECT_FALSE(modul._Barcode_Erzeugen(anderer, fehler, bild));
    EXPECT_TRUE(fehler.isEmpty());

    ASSERT_TRUE(modul._Barcode_Erzeugen(satz("4711", "1", "A-100", "12", "Stk"), fehler, bild)) << fehler.toStdString();
    EXPECT_FALSE(bild.isNull());
    EXPECT_GT(bild.width(), 50);
    // black bars on white
    bool schwarz = false;
    // One dark pixel in the middle row is enough; the limit of 64 out of 255 leaves room for
    // smoothed edges.
    for (int x = 0; x < bild.width() && !schwarz; ++x)
        schwarz = qGray(bild.pixel(x, bild.height() / 2)) < 64;
    EXPECT_TRUE(schwarz);
    const QByteArray jpeg = TDM_BarcodeImage::_Als_Jpeg(bild);
    ASSERT_GT(jpeg.size(), 100);
    // A JPEG stream begins with the bytes FF D8, so the format is proved without decoding the
    // picture.
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    EXPECT_TRUE(TDM_BarcodeImage::_Als_Jpeg(QImage()).isEmpty());

    // a symbology the engine cannot draw is told with the text
    auto unbekannt = satz("4711", "1", "A-100", "12", "Stk");
    // Symbology keeps its accepted value and only the name changes, so the record passes the
    // format check and fails at the drawing.
    unbekannt.SymbologyName = QStringLiteral("syGibtEsNicht");
    EXPECT_FALSE(modul._Barcode_Erzeugen(unbekannt, fehler, bild));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Barcode: 4711000000")));
    // The picture still held the barcode drawn above, so a null image shows that the failed call
    // has reset it.
    EXPECT_TRUE(bild.isNull());
}

} // namespace
