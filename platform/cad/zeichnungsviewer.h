#pragma once
// The drawing viewer of the program: shows a DXF drawing (see dxf.h) or a
// picture Qt can read (PNG, JPG, BMP, GIF, TIFF where the plugin exists),
// fitted into the widget on a white sheet. The windows reach it through
// these operations, by name as well (Q_INVOKABLE):
//   Datei_Laden(path)          load; false when the file cannot be read
//   Datei_Schliessen()         empty the viewer
//   Befehl(number)             2 zoom in, 3 zoom out, 4 fit, 9 turn right,
//                              10 turn left, 13 print, 17 3D view (not
//                              available: the viewer says so)
//   Drucken()                  print on the default printer
//   Einstellungsdatei_Setzen   the settings file of the viewer (kept)
//   Als_Bild_Speichern         the drawing as a PNG file of a given size
#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/cad/dxf.h"

class QPainter;
class QPrinter;

namespace mv::cad {

class ZeichnungsViewer : public QWidget {
    Q_OBJECT
public:
    enum class Inhalt { Leer, Dxf, Bild };

    explicit ZeichnungsViewer(QWidget* parent = nullptr);

    Q_INVOKABLE bool Datei_Laden(const QString& Datei);
    Q_INVOKABLE void Datei_Schliessen();
    Q_INVOKABLE bool Befehl(int Nummer);
    Q_INVOKABLE bool Drucken();
    bool Drucken(QPrinter& Drucker);
    Q_INVOKABLE void Einstellungsdatei_Setzen(const QString& Datei);
    Q_INVOKABLE bool Als_Bild_Speichern(const QString& Datei, int Breite, int Hoehe);

    // the drawing as the viewer shows it (zoom and turn included), on white
    QImage Bild(const QSize& Groesse) const;

    Inhalt inhalt() const { return m_inhalt; }
    QString datei() const { return m_datei; }
    QString einstellungsdatei() const { return m_einstellungen; }
    QString fehlertext() const { return m_fehler; }      // why the last load or save failed
    QString hinweis() const { return m_hinweis; }        // the note the viewer shows, e.g. for 3D
    double zoom() const { return m_zoom; }
    int drehung() const { return m_drehung; }            // degrees clockwise: 0, 90, 180, 270
    const DxfZeichnung& zeichnung() const { return m_zeichnung; }
    void setGrenzen(const DxfGrenzen& g) { m_grenzen = g; }

    static constexpr int MaxBildseite = 10000; // pixels of a saved picture

signals:
    void geaendert();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void zeichnen(QPainter& p, const QRectF& ziel) const;
    void hinweisSetzen(const QString& text);

    Inhalt m_inhalt = Inhalt::Leer;
    DxfZeichnung m_zeichnung;
    QRectF m_umriss;
    QImage m_bild;
    QString m_datei;
    QString m_einstellungen;
    QString m_fehler;
    QString m_hinweis;
    double m_zoom = 1;
    int m_drehung = 0;
    DxfGrenzen m_grenzen;
};

} // namespace mv::cad
