// Images of the part kinds, drawn: a coloured tile with the kind's letter.
#include "disposition/daten/teileartbild.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace dispo {

// Turns a part kind into an icon in two steps: the letter becomes a number, and the number selects
// a tile that is drawn once and then kept. Both switches must agree on the numbers. Case and outer
// blanks don't matter, so " k " gives 3; an unknown kind gives 0, the grey "?" tile.
int teileartBildNr(const QString& TeileArt)
{
    const QString a = TeileArt.trimmed().toUpper();
    if (a == QLatin1String("B"))
        return 1;
    if (a == QLatin1String("E"))
        return 2;
    if (a == QLatin1String("K"))
        return 3;
    if (a == QLatin1String("M"))
        return 4;
    if (a == QLatin1String("D"))
        return 7;
    return 0;
}

QIcon teileartBild(int BildNr)
{
    static QHash<int, QIcon> bilder;
    if (auto it = bilder.constFind(BildNr); it != bilder.constEnd())
        return *it;
    struct Art {
        QColor farbe;
        QChar buchstabe;
    };
    Art art{QColor(160, 160, 160), QLatin1Char('?')};
    switch (BildNr) {
    case 1: art = {QColor(70, 110, 200), QLatin1Char('B')}; break;
    case 2: art = {QColor(60, 160, 80), QLatin1Char('E')}; break;
    case 3: art = {QColor(230, 150, 40), QLatin1Char('K')}; break;
    case 4: art = {QColor(130, 100, 70), QLatin1Char('M')}; break;
    case 7: art = {QColor(150, 80, 170), QLatin1Char('D')}; break;
    default: break;
    }
    QPixmap p(16, 16);
    // A new pixmap has undefined content; without this the corners outside the rounded tile would
    // show it.
    p.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the icon.
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(art.farbe.darker(140));
        m.setBrush(art.farbe);
        // The half-pixel inset keeps the one-pixel outline within 0 to 16.
        m.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        QFont f = m.font();
        f.setPixelSize(11);
        f.setBold(true);
        m.setFont(f);
        m.setPen(Qt::white);
        m.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(art.buchstabe));
    }
    QIcon bild(p);
    bilder.insert(BildNr, bild);
    return bild;
}

} // namespace dispo
