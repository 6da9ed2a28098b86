/*
 * Shows one DXF drawing or one picture at a time in a widget and renders it to an image, a PNG
 * file or a printer. Datei_Laden fills the content and its outline, Befehl changes zoom and
 * rotation, and screen, image and printer all go through zeichnen, which fits the same state into
 * each target. Datei_Schliessen resets that state and also starts every load. Failures return
 * false; loading and saving put a text in m_fehler, while m_hinweis is a message that paintEvent
 * lays over the drawing.
 */
#include "platform/cad/zeichnungsviewer.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>
#include <numbers>

namespace mv::cad {

namespace {

constexpr double ZoomSchritt = 1.25;
constexpr double MinZoom = 1.0 / 64;
constexpr double MaxZoom = 4096;
constexpr int MaxBildpixel = 100 * 1000 * 1000; // of a picture file to be shown

// Only the last suffix decides, not the content: plan.DXF counts as a drawing, plan.dxf.png as a
// picture.
bool istDxf(const QString& datei)
{
    return QFileInfo(datei).suffix().compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0;
}

} // namespace

ZeichnungsViewer::ZeichnungsViewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CADViewer"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(50, 50);
}

bool ZeichnungsViewer::Datei_Laden(const QString& Datei)
{
    // Closing first means a failed load leaves the viewer empty. It also clears m_fehler, so it
    // must run before an error text is set, and it emits geaendert, so a successful load signals
    // twice.
    Datei_Schliessen();
    const QFileInfo info(Datei);
    if (Datei.isEmpty() || !info.isFile()) {
        m_fehler = QStringLiteral("Die Datei \"%1\" ist nicht vorhanden.").arg(Datei);
        return false;
    }
    if (istDxf(Datei)) {
        // Read into a local object, so a drawing that fails halfway never reaches the members.
        DxfZeichnung z;
        if (!dxfLesen(Datei, z, m_fehler, m_grenzen))
            return false;
        m_zeichnung = std::move(z);
        m_umriss = m_zeichnung.umriss();
        m_inhalt = Inhalt::Dxf;
    } else {
        QImageReader leser(Datei);
        leser.setAutoTransform(true);
        const QSize groesse = leser.size();
        // Checked before decoding, so an oversized picture is refused without its pixels being
        // read. The cast matters: 50000 x 50000 does not fit into a 32-bit int.
        if (groesse.isValid() && static_cast<qint64>(groesse.width()) * groesse.height() > MaxBildpixel) {
            m_fehler = QStringLiteral("Das Bild ist zu groß.");
            return false;
        }
        QImage bild = leser.read();
        if (bild.isNull()) {
            m_fehler = QStringLiteral("Die Datei kann nicht als Zeichnung oder Bild gelesen werden: %1")
                           .arg(leser.errorString());
            return false;
        }
        m_bild = std::move(bild);
        // Taken from the decoded image, since the automatic orientation may have swapped width and
        // height.
        m_umriss = QRectF(QPointF(0, 0), QSizeF(m_bild.size()));
        m_inhalt = Inhalt::Bild;
    }
    m_datei = Datei;
    update();
    emit geaendert();
    return true;
}

void ZeichnungsViewer::Datei_Schliessen()
{
    m_inhalt = Inhalt::Leer;
    m_zeichnung = DxfZeichnung();
    m_bild = QImage();
    m_umriss = QRectF();
    m_datei.clear();
    m_fehler.clear();
    m_hinweis.clear();
    m_zoom = 1;
    m_drehung = 0;
    update();
    emit geaendert();
}

// The hint appears on the widget only; Bild and Drucken do not draw it.
void ZeichnungsViewer::hinweisSetzen(const QString& text)
{
    m_hinweis = text;
    update();
}

bool ZeichnungsViewer::Befehl(int Nummer)
{
    // Cleared first, so a hint still visible afterwards comes from this command.
    hinweisSetzen(QString());
    switch (Nummer) {
    case 2: m_zoom = std::min(MaxZoom, m_zoom * ZoomSchritt); break;
    case 3: m_zoom = std::max(MinZoom, m_zoom / ZoomSchritt); break;
    case 4: m_zoom = 1; break;
    case 9: m_drehung = (m_drehung + 90) % 360; break;
    // A quarter turn back is added as 270, because % keeps the sign in C++: (0 - 90) % 360 would
    // be -90, and zeichnen compares with 90 and 270.
    case 10: m_drehung = (m_drehung + 270) % 360; break;
    // Printing leaves the view unchanged, so it returns past update and geaendert.
    case 13: return Drucken();
    case 17:
        hinweisSetzen(QStringLiteral("Eine 3D-Ansicht ist mit diesem Betrachter nicht möglich."));
        return false;
    default: return false;
    }
    update();
    emit geaendert();
    return true;
}

bool ZeichnungsViewer::Drucken()
{
    if (m_inhalt == Inhalt::Leer)
        return false;
    if (QPrinterInfo::defaultPrinter().isNull()) {
        hinweisSetzen(QStringLiteral("Es ist kein Drucker eingerichtet."));
        return false;
    }
    QPrinter drucker(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return Drucken(drucker);
}

bool ZeichnungsViewer::Drucken(QPrinter& Drucker)
{
    if (m_inhalt == Inhalt::Leer)
        return false;
    Drucker.setDocName(QFileInfo(m_datei).fileName());
    QPainter p;
    if (!p.begin(&Drucker))
        return false;
    zeichnen(p, QRectF(QPointF(0, 0), QSizeF(Drucker.width(), Drucker.height())));
    // The job is finished here, so its result counts as the result of printing.
    return p.end();
}

void ZeichnungsViewer::Einstellungsdatei_Setzen(const QString& Datei)
{
    m_einstellungen = Datei;
}

// Returns a null image for an empty or too large size or when memory runs out; Als_Bild_Speichern
// relies on that. With nothing loaded, the result is plain white.
QImage ZeichnungsViewer::Bild(const QSize& Groesse) const
{
    if (Groesse.isEmpty() || Groesse.width() > MaxBildseite || Groesse.height() > MaxBildseite)
        return {};
    QImage bild(Groesse, QImage::Format_RGB32);
    if (bild.isNull())
        return {};
    bild.fill(Qt::white);
    QPainter p(&bild);
    zeichnen(p, QRectF(QPointF(0, 0), QSizeF(Groesse)));
    p.end();
    return bild;
}

bool ZeichnungsViewer::Als_Bild_Speichern(const QString& Datei, int Breite, int Hoehe)
{
    m_fehler.clear();
    if (m_inhalt == Inhalt::Leer) {
        m_fehler = QStringLiteral("Es ist keine Zeichnung geladen.");
        return false;
    }
    // absoluteDir resolves a bare file name against the current directory, so such a name is
    // accepted.
    const QFileInfo ziel(Datei);
    if (Datei.isEmpty() || !ziel.absoluteDir().exists() || ziel.isDir()) {
        m_fehler = QStringLiteral("Der Ordner für \"%1\" ist nicht vorhanden.").arg(Datei);
        return false;
    }
    const QImage bild = Bild(QSize(Breite, Hoehe));
    if (bild.isNull()) {
        m_fehler = QStringLiteral("Die Bildgröße %1 x %2 ist nicht zulässig.").arg(Breite).arg(Hoehe);
        return false;
    }
    // The format is fixed, so the file becomes a PNG whatever its suffix says.
    QImageWriter schreiber(Datei, "png");
    if (!schreiber.write(bild)) {
        m_fehler = QStringLiteral("Das Bild \"%1\" kann nicht geschrieben werden: %2").arg(Datei, schreiber.errorString());
        return false;
    }
    return true;
}

void ZeichnungsViewer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    zeichnen(p, QRectF(rect()));
    // Drawn after the content, so the hint lies on top of it.
    if (!m_hinweis.isEmpty()) {
        p.setPen(Qt::darkRed);
        p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap, m_hinweis);
    }
}

// Fits the outline into the target less 2 % on each side, then applies the zoom around the centre.
// A 100 x 100 outline in a 200 x 200 target gets 192 / 100 = 1.92.
void ZeichnungsViewer::zeichnen(QPainter& p, const QRectF& ziel) const
{
    if (m_inhalt == Inhalt::Leer || ziel.isEmpty())
        return;
    const QRectF innen = ziel.adjusted(ziel.width() * 0.02, ziel.height() * 0.02, -ziel.width() * 0.02,
                                       -ziel.height() * 0.02);
    // size of the content once turned
    const double w = std::max(m_umriss.width(), 1e-9);
    // The lower bound avoids dividing by zero for flat drawings: with a horizontal line the height
    // ratio becomes huge and the width alone decides.
    const double h = std::max(m_umriss.height(), 1e-9);
    const bool quer = m_drehung == 90 || m_drehung == 270;
    const double gw = quer ? h : w;
    const double gh = quer ? w : h;
    double massstab = std::min(innen.width() / gw, innen.height() / gh);
    if (m_umriss.width() <= 0 && m_umriss.height() <= 0)
        massstab = 1; // a single point
    massstab *= m_zoom;

    // The step added last acts first on a point: the outline's centre moves to the origin, is
    // scaled and turned there, and then goes to the middle of the target.
    QTransform t;
    t.translate(innen.center().x(), innen.center().y());
    t.rotate(m_drehung);
    if (m_inhalt == Inhalt::Dxf)
        t.scale(massstab, -massstab); // drawings have y upwards
    else
        t.scale(massstab, massstab);
    t.translate(-m_umriss.center().x(), -m_umriss.center().y());

    p.save();
    p.setClipRect(ziel);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (m_inhalt == Inhalt::Bild) {
        p.setTransform(t, true);
        p.drawImage(QPointF(0, 0), m_bild);
        p.restore();
        return;
    }
    const QTransform basis = p.transform();
    // Qt applies the left factor first: drawing to target, then whatever transform the painter
    // already had.
    const QTransform gesamt = t * basis;
    // lines one device pixel wide, at least a little on a printer
    const double stift = std::max(1.0, p.device() ? p.device()->logicalDpiX() / 150.0 : 1.0);
    for (const DxfElement& e : m_zeichnung.elemente) {
        QPen pen(e.farbe, stift);
        // A cosmetic pen ignores the transform; otherwise lines would thicken with the zoom.
        pen.setCosmetic(true);
        if (e.art == DxfElement::Art::Linienzug) {
            p.setTransform(gesamt);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            if (e.geschlossen)
                p.drawPolygon(e.punkte);
            else
                p.drawPolyline(e.punkte);
        } else if (e.art == DxfElement::Art::Bild) {
            // the picture stretched into its frame: its top row along the
            // frame's upper edge
            if (!e.bild.isNull() && e.punkte.size() == 4) {
                // u runs from corner 0 to corner 1, v from corner 0 to corner 3. Image pixel (0,
                // 0) lands on corner 3, and v is negated because image rows run downwards. With a
                // 40 x 20 frame at the origin and a 400 x 200 image, pixel (400, 0) goes to (40,
                // 20) and pixel (0, 200) to (0, 0).
                const QPointF u = e.punkte[1] - e.punkte[0];
                const QPointF v = e.punkte[3] - e.punkte[0];
                const double bw = e.bild.width();
                const double bh = e.bild.height();
                const QTransform lage(u.x() / bw, u.y() / bw, -v.x() / bh, -v.y() / bh, e.punkte[3].x(),
                                      e.punkte[3].y());
                p.setTransform(lage * gesamt);
                p.drawImage(QPointF(0, 0), e.bild);
            }
            p.setTransform(gesamt);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(e.punkte);
        } else if (e.art == DxfElement::Art::Punkt) {
            // Only the position is mapped through t; the dot itself is drawn in target units and
            // keeps its size at any zoom.
            p.setTransform(basis);
            p.setPen(Qt::NoPen);
            p.setBrush(e.farbe);
            p.drawEllipse(t.map(e.punkte.value(0)), stift, stift);
        } else if (!e.text.isEmpty() && !e.punkte.isEmpty()) {
            const QPointF pos = t.map(e.punkte.first());
            const double a = e.drehung * std::numbers::pi / 180;
            // Mapping a unit step along the text captures both the flipped y axis and the view's
            // rotation. Text at 30 degrees comes out as -30 on the unturned view and as 60 after a
            // quarter turn.
            const QPointF richtung = t.map(e.punkte.first() + QPointF(std::cos(a), std::sin(a))) - pos;
            const double pixel = e.hoehe * massstab;
            // Text under one pixel would be unreadable, and the upper bound keeps font sizes from
            // growing without limit at high zoom.
            if (pixel < 1 || pixel > 20000)
                continue;
            p.setTransform(basis);
            p.translate(pos);
            p.rotate(std::atan2(richtung.y(), richtung.x()) * 180 / std::numbers::pi);
            QFont f = p.font();
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixel * 1.4))));
            p.setFont(f);
            p.setPen(QPen(e.farbe));
            const QStringList zeilen = e.text.split(QLatin1Char('\n'));
            // The origin now sits at the insertion point and is turned with the text, so further
            // lines follow at right angles to it; the first baseline runs through the point.
            for (int z = 0; z < zeilen.size(); ++z)
                p.drawText(QPointF(0, z * pixel * 1.6), zeilen[z]);
        }
    }
    // Undoes clip, transform, pen and font, so paintEvent can write its hint in widget
    // coordinates.
    p.restore();
}

} // namespace mv::cad
