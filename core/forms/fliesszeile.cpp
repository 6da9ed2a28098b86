/*
 * Lays its controls out in one row while the width reaches the box layout's preferred width, and
 * wraps them below that. heightForWidth and setGeometry decide by the same test and share
 * fliessen, so the height announced matches the rows placed.
 */
#include "core/forms/fliesszeile.h"

#include <algorithm>

QSize TFliesszeile::minimumSize() const
{
    int breite = 0;
    for (int i = 0; i < count(); ++i)
        if (QLayoutItem* it = itemAt(i); it && !it->isEmpty() && !it->spacerItem())
            breite = std::max(breite, it->minimumSize().width());
    // The height is that of a single row; what wrapping adds is told by heightForWidth.
    const QMargins m = contentsMargins();
    return QSize(breite + m.left() + m.right(), QHBoxLayout::minimumSize().height());
}

int TFliesszeile::heightForWidth(int w) const
{
    if (w >= QHBoxLayout::sizeHint().width())
        return QHBoxLayout::hasHeightForWidth() ? QHBoxLayout::heightForWidth(w) : QHBoxLayout::sizeHint().height();
    const QMargins m = contentsMargins();
    return fliessen(QRect(0, 0, w, 0).marginsRemoved(m), false) + m.top() + m.bottom();
}

void TFliesszeile::setGeometry(const QRect& r)
{
    if (r.width() >= QHBoxLayout::sizeHint().width()) {
        QHBoxLayout::setGeometry(r);
        return;
    }
    // Only records the rectangle; the box layout's own version would squeeze everything into one
    // row.
    QLayout::setGeometry(r);
    fliessen(r.marginsRemoved(contentsMargins()), true);
}

// Width 200, spacing 6, three controls of 90 by 24: the second ends at 186, the third would end at
// 282 and starts a row at y = 30, so the result is 54.
int TFliesszeile::fliessen(const QRect& r, bool setzen) const
{
    const int abstand = spacing() >= 0 ? spacing() : 6;
    int x = r.x();
    int y = r.y();
    int zeile = 0;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* it = itemAt(i);
        if (!it || it->isEmpty() || it->spacerItem())
            continue;
        const QSize gewuenscht = it->sizeHint().expandedTo(it->minimumSize());
        // A control wider than the room is cut to its width.
        QSize s(std::min(gewuenscht.width(), r.width()), gewuenscht.height());
        if (it->hasHeightForWidth())
            s.setHeight(std::max(s.height(), it->heightForWidth(s.width())));
        if (x > r.x() && x + s.width() > r.x() + r.width()) {
            x = r.x();
            y += zeile + abstand;
            zeile = 0;
        }
        if (setzen)
            it->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + abstand;
        zeile = std::max(zeile, s.height());
    }
    return y + zeile - r.y();
}
