#pragma once
// A small enhanced metafile for tests: a 100 × 100 pixel picture (bounds 0
// to 99) with one filled rectangle from (10, 10) to (90, 90) in the colour,
// drawn with a solid brush: header, brush, selection, rectangle and end.
#include <QByteArray>
#include <QColor>
#include <QtEndian>

namespace mv::testing {

inline QByteArray emfRechteck(const QColor& Farbe)
{
    QByteArray b;
    const auto wort = [&b](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    // EMR_HEADER: bounds, frame (0.01 mm), signature, version, bytes (set
    // below), records, handles, description, palette, device in pixels and mm
    for (quint32 v : {1u, 88u, 0u, 0u, 99u, 99u, 0u, 0u, 2645u, 2645u, 0x464D4520u, 0x10000u, 0u, 5u, 2u, 0u, 0u, 0u,
                      1024u, 768u, 270u, 203u})
        wort(v);
    // EMR_CREATEBRUSHINDIRECT (solid, COLORREF 0x00BBGGRR), EMR_SELECTOBJECT
    const quint32 colorref = quint32(Farbe.red()) | quint32(Farbe.green()) << 8 | quint32(Farbe.blue()) << 16;
    for (quint32 v : {39u, 24u, 1u, 0u, colorref, 0u, 37u, 12u, 1u})
        wort(v);
    // EMR_RECTANGLE, EMR_EOF
    for (quint32 v : {43u, 24u, 10u, 10u, 90u, 90u, 14u, 20u, 0u, 16u, 20u})
        wort(v);
    qToLittleEndian(quint32(b.size()), b.data() + 48);
    return b;
}

} // namespace mv::testing
