// The delivery-position barcode: its text and its picture through the
// report engine's zint symbols.
#include "shipping/daten/barcodeimage.h"

#include <QBuffer>
#include <QPainter>

#include "platform/report/barcode.h"

namespace {

// A record must carry both keys exactly, case included, before `_Barcode_Erzeugen` makes a
// picture. SymbologyName is a separate field and decides what is drawn.
const QString kGenerator = QStringLiteral("KORVEL_PRAWD_001");
const QString kSymbology = QStringLiteral("syPDF417");

// the symbology names of the assignments ("syPDF417") as the engine knows them ("PDF417")
QString symbolName(const QString& name)
{
    // The name is tried unchanged first, so one the engine already knows is not cut even if it
    // begins with "sy".
    if (mv::report::barcodeSymbologyKnown(name))
        return name;
    // The prefix is dropped only when the rest is a known name: "syPDF417" becomes "PDF417".
    if (name.startsWith(QLatin1String("sy"), Qt::CaseInsensitive) && mv::report::barcodeSymbologyKnown(name.mid(2)))
        return name.mid(2);
    // An unknown name goes on unchanged to `encodeBarcode`.
    return name;
}

} // namespace

TDM_BarcodeImage::TDM_BarcodeImage(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TDM_BarcodeImage"));
    // The first instance becomes the shared one; a further one works on its own without replacing
    // it.
    if (!DM_BarcodeImage)
        DM_BarcodeImage = this;
}

TDM_BarcodeImage::~TDM_BarcodeImage()
{
    // Only the registered instance clears the pointer, so destroying a further one leaves the
    // shared one reachable.
    if (DM_BarcodeImage == this)
        DM_BarcodeImage = nullptr;
}

bool TDM_BarcodeImage::_Barcode_Text(const TBarcode_Data_LieferscheinPos& Daten, QString& Text, QString& Fehler)
{
    Text.clear();
    Fehler.clear();
    // The unit is cut to its first three characters, so the length check below cannot refuse it.
    const QString einheit = Daten.Mengeneinheit.trimmed().left(3);
    struct Feld {
        QString wert;
        const char* name;
        int laenge;
    };
    const Feld felder[] = {{Daten.Bestellnummer, "Bestellnummer", 10},
                           {Daten.BestellPosition, "Bestell-Position", 5},
                           {Daten.Materialnummer, "Materialnummer", 18},
                           {Daten.Menge, "Menge", 14},
                           {einheit, "Mengeneinheit", 3}};
    // All lengths are checked before anything is appended, so a refusal leaves Text empty. The
    // length is taken before trimming, so blanks around a value count.
    for (const Feld& f : felder) {
        if (f.wert.length() > f.laenge) {
            Fehler = QStringLiteral("Der Wert \"") + QLatin1String(f.name) + QStringLiteral("\" überschreitet die zulässige ")
                     + QStringLiteral("Zeichenlänge von ") + QString::number(f.laenge) + QStringLiteral(" Zeichen.")
                     + QStringLiteral("\r\n") + QStringLiteral("Der Barcode kann nicht ezeugt werden.");
            return false;
        }
    }
    // The fixed widths are what lets a reader split the text again: order number "4711" becomes
    // "4711000000". An empty value fills its whole width with zeros.
    for (const Feld& f : felder)
        Text += f.wert.trimmed().leftJustified(f.laenge, QLatin1Char('0'), true);
    Text += QLatin1Char('C');
    return true;
}

bool TDM_BarcodeImage::_Barcode_Erzeugen(const TBarcode_Data_LieferscheinPos& Daten, QString& Fehler, QImage& Bild)
{
    Fehler.clear();
    // Another format is not an error: the empty Fehler lets the caller tell it from a refusal that
    // has to be shown.
    if (Daten.Generator != kGenerator || Daten.Symbology != kSymbology)
        return false;
    QString text;
    if (!_Barcode_Text(Daten, text, Fehler))
        return false;
    try {
        const auto form = mv::report::encodeBarcode(symbolName(Daten.SymbologyName), text, false);
        // one picture pixel per symbol unit (scale 1), the height as given
        const int breite = qMax(1, int(std::ceil(form->width)));
        // A two-dimensional symbol brings its own height, and Hoehe applies only to linear ones.
        // Rounding up avoids cutting off a partial unit, and the minimum of 1 keeps the image from
        // being null.
        const int hoehe = form->twoDimensional ? qMax(1, int(std::ceil(form->height))) : qMax(1, Daten.Hoehe);
        QImage bild(breite, hoehe, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        mv::report::paintBarcode(painter, *form, QRectF(0, 0, breite, hoehe), Qt::black, QString());
        // The painter must be finished with the image before it is handed out.
        painter.end();
        Bild = bild;
        return true;
    } catch (const std::exception& e) {
        // The encoded text is part of the message, so the offending value can be found.
        Fehler = QStringLiteral("Barcode: ") + text + QStringLiteral("\r\n") + QString::fromUtf8(e.what());
        // A null picture makes `_Als_Jpeg` return empty bytes, so no earlier picture is kept for
        // this position.
        Bild = QImage();
        return false;
    }
}

QByteArray TDM_BarcodeImage::_Als_Jpeg(const QImage& Bild)
{
    if (Bild.isNull())
        return QByteArray();
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // A failed save may have written part of the data already, so a fresh empty array is returned
    // instead of the buffer.
    if (!Bild.save(&puffer, "JPG", 95))
        return QByteArray();
    return daten;
}
