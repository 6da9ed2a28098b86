// Column header with group titles for plain tables.
#include "components/grid/gruppenkopf.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableWidget>

TGruppenKopf::TGruppenKopf(QWidget* eltern) : QHeaderView(Qt::Horizontal, eltern)
{
    setSectionsClickable(true);
    setHighlightSections(true);
}

void TGruppenKopf::setGruppen(const QStringList& gruppen)
{
    m_gruppen = gruppen;
    // The size hint depends on whether a title is set, so the layout is told as well; a repaint
    // alone would leave the band without its extra height.
    updateGeometry();
    viewport()->update();
}

QString TGruppenKopf::gruppe(int spalte) const
{
    // A list shorter than the column count is allowed: columns beyond its end, and the -1 of an
    // unknown index, read as ungrouped.
    return spalte >= 0 && spalte < m_gruppen.size() ? m_gruppen.at(spalte) : QString();
}

bool TGruppenKopf::hatGruppen() const
{
    for (const QString& g : m_gruppen)
        if (!g.isEmpty())
            return true;
    return false;
}

QPair<int, int> TGruppenKopf::gruppenbereich(int spalte) const
{
    const QString g = gruppe(spalte);
    if (g.isEmpty())
        return {spalte, spalte};
    // walk the visual order both ways over visible columns of the same group
    int links = visualIndex(spalte), rechts = links;
    for (int v = links - 1; v >= 0; --v) {
        const int l = logicalIndex(v);
        // A hidden column neither ends nor widens the group, so X, hidden Y, X still forms one
        // band.
        if (isSectionHidden(l))
            continue;
        if (gruppe(l) != g)
            break;
        links = v;
    }
    for (int v = rechts + 1; v < count(); ++v) {
        const int l = logicalIndex(v);
        if (isSectionHidden(l))
            continue;
        if (gruppe(l) != g)
            break;
        rechts = v;
    }
    // The walk counts in visual positions, callers in logical ones. With unmoved columns titled
    // "", X, X, Y, column 2 gives {1, 2}.
    return {logicalIndex(links), logicalIndex(rechts)};
}

int TGruppenKopf::bandhoehe() const
{
    return fontMetrics().height() + 6;
}

QSize TGruppenKopf::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (hatGruppen())
        s.rheight() += bandhoehe();
    return s;
}

void TGruppenKopf::paintSection(QPainter* p, const QRect& rechteck, int spalte) const
{
    const QString g = gruppe(spalte);
    if (g.isEmpty()) {
        QHeaderView::paintSection(p, rechteck, spalte);
        return;
    }
    const int band = bandhoehe();
    QRect titel = rechteck;
    titel.setTop(rechteck.top() + band);
    QHeaderView::paintSection(p, titel, spalte);

    // the band spans the group's columns; each of them paints it whole, so
    // whichever part of the header is redrawn shows the title centred
    const QPair<int, int> bereich = gruppenbereich(spalte);
    // Viewport positions include scrolling, so the band may start left of the visible area.
    // Columns of 80 and 60 pixels starting at 100 give 100 to 240.
    const int links = sectionViewportPosition(bereich.first);
    const int rechts = sectionViewportPosition(bereich.second) + sectionSize(bereich.second);
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(links, rechteck.top(), rechts - links, band);
    opt.section = spalte;
    opt.text = g;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    p->save();
    // Only this section's share of the band is drawn; unclipped, it would paint over neighbouring
    // sections.
    p->setClipRect(rechteck.intersected(QRect(rechteck.left(), rechteck.top(), rechteck.width(), band)));
    style()->drawControl(QStyle::CE_Header, &opt, p, this);
    p->restore();
}

TGruppenKopf* TGruppenKopf::anbringen(QTableWidget* t, const QStringList& gruppen)
{
    auto* kopf = new TGruppenKopf(t);
    // The name is taken first, because setHorizontalHeader() deletes the table's former header.
    kopf->setObjectName(t->horizontalHeader()->objectName());
    t->setHorizontalHeader(kopf);
    kopf->setGruppen(gruppen);
    return kopf;
}
