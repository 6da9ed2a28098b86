#include "articles/dokumente/vorschau.h"

#include <QFile>
#include <QHash>
#include <QMultiHash>
#include <algorithm>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>

#include "articles/dokumente/artikeldoku.h"

QRectF TDxfZeichnung::Umriss() const
{
    QRectF r;
    auto dazu = [&r](const QRectF& x) { r = r.isNull() ? x : r.united(x); };
    for (const QLineF& l : Linien)
        dazu(QRectF(l.p1(), l.p2()).normalized().adjusted(-1e-9, -1e-9, 1e-9, 1e-9));
    for (const Bogen& b : Boegen)
        dazu(QRectF(b.Mitte.x() - b.Radius, b.Mitte.y() - b.Radius, 2 * b.Radius, 2 * b.Radius));
    return r;
}

namespace vorschau {

bool dxfLesen(const QString& pfad, TDxfZeichnung& z)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    QList<std::pair<int, QString>> paare;
    while (!in.atEnd()) {
        const QString code = in.readLine().trimmed();
        if (in.atEnd())
            break;
        const QString wert = in.readLine().trimmed();
        bool ok = false;
        const int c = code.toInt(&ok);
        if (!ok)
            return false;
        paare.append({c, wert});
    }
    bool inEntities = false;
    for (qsizetype i = 0; i < paare.size(); ++i) {
        const auto& [code, wert] = paare.at(i);
        if (code == 2 && wert == QLatin1String("ENTITIES"))
            inEntities = true;
        if (code == 0 && wert == QLatin1String("ENDSEC"))
            inEntities = false;
        if (!inEntities || code != 0)
            continue;
        // the entity's group codes up to the next entity
        QMultiHash<int, double> g;
        QList<QPointF> punkte;
        double x = 0;
        qsizetype j = i + 1;
        for (; j < paare.size() && paare.at(j).first != 0; ++j) {
            const double v = paare.at(j).second.toDouble();
            g.insert(paare.at(j).first, v);
            if (paare.at(j).first == 10)
                x = v;
            if (paare.at(j).first == 20)
                punkte << QPointF(x, v);
        }
        if (wert == QLatin1String("LINE"))
            z.Linien << QLineF(g.value(10), g.value(20), g.value(11), g.value(21));
        else if (wert == QLatin1String("CIRCLE"))
            z.Boegen << TDxfZeichnung::Bogen{QPointF(g.value(10), g.value(20)), g.value(40), 0, 360};
        else if (wert == QLatin1String("ARC"))
            z.Boegen << TDxfZeichnung::Bogen{QPointF(g.value(10), g.value(20)), g.value(40), g.value(50), g.value(51)};
        else if (wert == QLatin1String("LWPOLYLINE")) {
            for (qsizetype k = 1; k < punkte.size(); ++k)
                z.Linien << QLineF(punkte.at(k - 1), punkte.at(k));
            if ((int(g.value(70)) & 1) && punkte.size() > 2)
                z.Linien << QLineF(punkte.last(), punkte.first());
        }
    }
    return !z.leer();
}

QImage dxfBild(const TDxfZeichnung& z, const QSize& groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    const QRectF u = z.Umriss();
    if (u.width() <= 0 && u.height() <= 0)
        return bild;
    const double rand = 10;
    const double s = std::min((groesse.width() - 2 * rand) / std::max(u.width(), 1e-9),
                              (groesse.height() - 2 * rand) / std::max(u.height(), 1e-9));
    // drawing y runs upwards
    auto p = [&](const QPointF& q) { return QPointF(rand + (q.x() - u.left()) * s, groesse.height() - rand - (q.y() - u.top()) * s); };
    QPainter m(&bild);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(Qt::black, 1));
    for (const QLineF& l : z.Linien)
        m.drawLine(p(l.p1()), p(l.p2()));
    for (const auto& b : z.Boegen) {
        const QPointF c = p(b.Mitte);
        const QRectF r(c.x() - b.Radius * s, c.y() - b.Radius * s, 2 * b.Radius * s, 2 * b.Radius * s);
        double spanne = b.Ende - b.Start;
        if (spanne <= 0)
            spanne += 360;
        m.drawArc(r, int(b.Start * 16), int(spanne * 16));
    }
    return bild;
}

QImage pdfBild(const QString& pfad, int dpi)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (programm.isEmpty())
        return QImage();
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("seite"));
    QProcess p;
    p.start(programm, {QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                       QStringLiteral("1"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"),
                       pfad, ziel});
    if (!p.waitForFinished(15000) || p.exitCode() != 0)
        return QImage();
    return QImage(ziel + QStringLiteral(".png"));
}

QImage bildFuer(const QString& pfad, QString& art, QString& hinweis)
{
    art.clear();
    hinweis.clear();
    const QFileInfo info(pfad);
    if (!info.isFile()) {
        hinweis = QStringLiteral("Die Datei\r\n'") + pfad
                  + QStringLiteral("'\r\nkann an der angegeben Stelle nicht gefunden werden. Bitte überprüfen Sie die "
                                   "Pfadangabe.");
        return QImage();
    }
    const QString endung = QLatin1Char('.') + info.suffix().toUpper();
    QImage bild;
    if (endung == QLatin1String(".PDF")) {
        bild = pdfBild(pfad);
        art = QStringLiteral("PDF");
    } else if (endung == QLatin1String(".DXF")) {
        TDxfZeichnung z;
        if (dxfLesen(pfad, z))
            bild = dxfBild(z, QSize(800, 600));
        art = QStringLiteral("DXF");
    } else if (artikeldoku::istBildEndung(endung) && QImageReader::supportedImageFormats().contains(
                                                          info.suffix().toLower().toLatin1())) {
        bild = QImage(pfad);
        art = QStringLiteral("Bild");
    }
    if (bild.isNull()) {
        if (art.isEmpty() || (art == QLatin1String("PDF") && QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()))
            hinweis = Nicht_Unterstuetzt;
        else
            hinweis = QStringLiteral("Die Datei\r\n'") + pfad + QStringLiteral("'\r\nkann nicht geöffnet werden. Diese "
                                                                              "Datei ist möglicherweise beschädigt.\r\n");
        art.clear();
    }
    return bild;
}

} // namespace vorschau

TDokumentVorschau::TDokumentVorschau(QWidget* eltern) : QWidget(eltern)
{
    setMinimumSize(200, 150);
}

void TDokumentVorschau::Zeigen(const QString& pfad)
{
    Leeren();
    if (pfad.trimmed().isEmpty())
        return;
    m_bild = vorschau::bildFuer(pfad, m_art, m_hinweis);
    update();
}

void TDokumentVorschau::Leeren()
{
    m_art.clear();
    m_hinweis.clear();
    m_bild = QImage();
    update();
}

void TDokumentVorschau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    if (!m_bild.isNull()) {
        const QSize g = m_bild.size().scaled(size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((width() - g.width()) / 2, (height() - g.height()) / 2), g), m_bild);
    } else if (!m_hinweis.isEmpty()) {
        p.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, m_hinweis);
    }
}
