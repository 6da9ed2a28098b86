#pragma once
// TDM_BarcodeImage: the two-dimensional barcode of a delivery-note
// position. One format is known: the generator key "KORVEL_PRAWD_001" with
// the symbology "syPDF417", whose text is the customer's order number (10),
// order position (5), material number (18), quantity (14) and unit (3),
// each padded with "0" on the right, and the character "C" (51 characters).
#include <QImage>
#include <QObject>
#include <QString>

struct TBarcode_Data_LieferscheinPos {
    QString Generator;
    QString Symbology;
    QString SymbologyName;
    int Hoehe = 50;
    QString Bestellnummer;
    QString BestellPosition;
    QString Materialnummer;
    QString Menge;
    QString Mengeneinheit;
};

class TDM_BarcodeImage : public QObject {
    Q_OBJECT
public:
    explicit TDM_BarcodeImage(QObject* owner = nullptr);
    ~TDM_BarcodeImage() override;

    // True and the picture for a record of the known format; false and an
    // empty text for another format; false and the reason for a value too
    // long or a text the symbology cannot encode (the picture is emptied).
    bool _Barcode_Erzeugen(const TBarcode_Data_LieferscheinPos& Daten, QString& Fehler, QImage& Bild);

    // The barcode's text of a record of the known format; false and the
    // reason when a value is too long.
    static bool _Barcode_Text(const TBarcode_Data_LieferscheinPos& Daten, QString& Text, QString& Fehler);
    // the picture as JPEG (as LIEFPOS.BARCODE_BILD holds it); empty on failure
    static QByteArray _Als_Jpeg(const QImage& Bild);
};

// the one instance (nullptr while the program has none)
inline TDM_BarcodeImage* DM_BarcodeImage = nullptr;
