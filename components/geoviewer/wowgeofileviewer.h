#pragma once
// TwowGEOFileViewer: the control that draws a ToPs GEO part file — laser
// contours and edges in two colours, optionally the points, mirrored and
// zoomed, fitted into the control with a border. `_Als_Bitmap` renders the
// same picture into an image of any size (grid cells, print).
#include <QImage>
#include <QString>
#include <QWidget>

#include "components/geoviewer/geodatei.h"
#include "components/util/colors.h"

namespace mv::comp {

enum TwowGeoFileViewerOption : unsigned {
    fvLaser = 1,
    fvKanten = 2,
    fvPoint = 4,
    fvMirrorHorizontal = 8,
    fvMirrorVertical = 16,
};
using TwowGeoFileViewerOptions = unsigned;

class TwowGEOFileViewer : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowGEOFileViewer")
public:
    explicit TwowGEOFileViewer(QWidget* parent = nullptr);

    QString Filename() const { return m_filename; }
    // loads and parses the file (a missing file leaves the control empty), repaints
    void SetFilename(const QString& f);

    int Border() const { return m_border; }
    // turns automatic fitting on, refits, repaints
    void SetBorder(int b);
    TColor Color() const { return m_color; }
    void SetColor(TColor c);
    TColor ColorLaser() const { return m_colorLaser; }
    void SetColorLaser(TColor c);
    TColor ColorKanten() const { return m_colorKanten; }
    void SetColorKanten(TColor c);
    TwowGeoFileViewerOptions Options() const { return m_options; }
    void SetOptions(TwowGeoFileViewerOptions o);
    int Zoom() const { return m_zoom; }
    // fits once more while fitting is automatic, then keeps scale and offsets
    void SetZoom(int z);

    // the control's image, width × height (0: the control's own size), fitted
    // to that size while fitting is automatic; the control keeps it
    const QImage& _Als_Bitmap(int Breite = 0, int Hoehe = 0);

    const TGeoDatei& Datei() const { return m_datei; }
    const TGeoPassung& Passung() const { return m_passung; }
    bool AutomatischEinpassen() const { return m_auto; }

signals:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void einpassen(int W, int H);
    void malen(QPainter& p, int W, int H) const;

    QString m_filename;
    TGeoDatei m_datei;
    TGeoPassung m_passung;
    bool m_auto = false;
    int m_border = 10;
    int m_zoom = 100;
    TColor m_color = RGBColor(0x4A, 0x4A, 0x4A);
    TColor m_colorLaser = RGBColor(0xFF, 0xFF, 0xFF);
    TColor m_colorKanten = RGBColor(0x00, 0x80, 0xC0);
    TwowGeoFileViewerOptions m_options = fvLaser | fvKanten;
    QImage m_bitmap;
};

} // namespace mv::comp
