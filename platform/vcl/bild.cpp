#include "platform/vcl/bild.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <memory>

#include <emf2svg.h>

namespace mv::vcl {

namespace {

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmfSignatur = 0x464D4520;  // " EMF"
// a bound to the drawn size of one picture
constexpr int kGroesstesMass = 4096;

QImage metafileZeichnen(const QByteArray& emf)
{
    generatorOptions optionen{};
    char leer[] = "";
    optionen.nameSpace = leer;
    optionen.verbose = false;
    optionen.emfplus = true;
    optionen.svgDelimiter = true;
    char* svg = nullptr;
    size_t laenge = 0;
    QByteArray eingabe = emf;  // the converter takes a writable buffer
    const int ok = emf2svg(eingabe.data(), size_t(eingabe.size()), &svg, &laenge, &optionen);
    const std::unique_ptr<char, void (*)(void*)> frei(svg, &std::free);
    if (!ok || !svg || laenge == 0)
        return {};
    QSvgRenderer zeichner(QByteArray(svg, qsizetype(laenge)));
    if (!zeichner.isValid())
        return {};
    QSize groesse = zeichner.defaultSize();
    if (groesse.isEmpty())
        return {};
    groesse = groesse.boundedTo(QSize(kGroesstesMass, kGroesstesMass));
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    zeichner.render(&p);
    return bild;
}

} // namespace

bool istMetafile(const QByteArray& Daten)
{
    if (Daten.size() < 44)
        return false;
    const auto* d = reinterpret_cast<const uchar*>(Daten.constData());
    return qFromLittleEndian<quint32>(d) == kEmrHeader && qFromLittleEndian<quint32>(d + 40) == kEmfSignatur;
}

QImage bildAusDaten(const QByteArray& Daten)
{
    if (istMetafile(Daten))
        return metafileZeichnen(Daten);
    return QImage::fromData(Daten);
}

QImage bildAusDatei(const QString& Datei)
{
    QFile f(Datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return bildAusDaten(f.readAll());
}

} // namespace mv::vcl
