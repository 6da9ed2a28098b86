/*
 * Builds the text of small DXF files in memory; nothing is written to disk here. The helpers
 * return finished text, so lines and inserts can be joined with + and handed to a block or
 * straight to datei, which puts the sections around them. The name given to a block has to match
 * the one given to einfuegen.
 */
#pragma once
// Small DXF files written by the tests: group code / value pairs joined
// into the text of a file.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace mv::cad::testing {

using Paare = std::vector<std::pair<int, QString>>;

inline QString paare(const Paare& p)
{
    QString s;
    for (const auto& [code, wert] : p)
        s += QString::number(code) + QLatin1Char('\n') + wert + QLatin1Char('\n');
    return s;
}

// QString::number keeps six significant digits by default: 1234.567 is written as 1234.57.
inline QString linie(double x0, double y0, double x1, double y1, int farbe = 256, const QString& layer = "0")
{
    return paare({{0, "LINE"}, {8, layer}, {62, QString::number(farbe)}, {10, QString::number(x0)},
                  {20, QString::number(y0)}, {30, "0"}, {11, QString::number(x1)}, {21, QString::number(y1)},
                  {31, "0"}});
}

inline QString einfuegen(const QString& block, double x, double y, double s = 1, double drehung = 0, int farbe = 256)
{
    // s goes into both 41 and 42, so the insert is scaled evenly.
    return paare({{0, "INSERT"}, {8, "0"}, {62, QString::number(farbe)}, {2, block}, {10, QString::number(x)},
                  {20, QString::number(y)}, {41, QString::number(s)}, {42, QString::number(s)},
                  {50, QString::number(drehung)}});
}

inline QString block(const QString& name, const QString& inhalt, double bx = 0, double by = 0)
{
    return paare({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, QString::number(bx)}, {20, QString::number(by)}}) +
           inhalt + paare({{0, "ENDBLK"}});
}

// a whole file: optional layer table and blocks, then the entities
inline QByteArray datei(const QString& entities, const QString& bloecke = {}, const QString& layer = {})
{
    QString s = paare({{999, "test"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {0, "ENDSEC"}});
    // An empty argument leaves out its whole section.
    if (!layer.isEmpty())
        s += paare({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}}) + layer +
             paare({{0, "ENDTAB"}, {0, "ENDSEC"}});
    if (!bloecke.isEmpty())
        s += paare({{0, "SECTION"}, {2, "BLOCKS"}}) + bloecke + paare({{0, "ENDSEC"}});
    s += paare({{0, "SECTION"}, {2, "ENTITIES"}}) + entities + paare({{0, "ENDSEC"}, {0, "EOF"}});
    return s.toUtf8();
}

} // namespace mv::cad::testing
