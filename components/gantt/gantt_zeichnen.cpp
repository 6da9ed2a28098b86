// TVcGantt: drawing, the mouse and the tooltips.
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "components/gantt/gantt.h"
#include "platform/text/format.h"

namespace {

// the spacing of the time axis' ticks in minutes per time scale
int ganttTeilung(const QString& skala)
{
    // These names are the ones Zeitskala_Setzen accepts. 15, 60 and 360 minutes divide a day
    // evenly, so ticks counted from midnight meet the next midnight again.
    if (skala == QLatin1String("Minuten"))
        return 15;
    if (skala == QLatin1String("1Stunde"))
        return 60;
    if (skala == QLatin1String("6Stunden"))
        return 360;
    if (skala == QLatin1String("Woche"))
        return 7 * 1440;
    if (skala == QLatin1String("Quartal"))
        return 30 * 1440;
    // "Tage" and a name that matches none of the above get one tick a day.
    return 1440;
}

// the first tick of the time axis at or before the moment
QDateTime ganttErsterStrich(const QString& skala, const QDateTime& von)
{
    // Starting at midnight keeps the ticks on round times however the chart is scrolled; a start
    // of 10:37 still gives 00:00, 01:00 and so on. The first ticks can therefore lie left of the
    // visible part, and the callers have to cope with that.
    QDateTime t(von.date(), QTime(0, 0));
    // dayOfWeek() counts Monday as 1, so a Wednesday (3) goes back two days to its Monday.
    if (skala == QLatin1String("Woche"))
        t = t.addDays(1 - t.date().dayOfWeek());
    if (skala == QLatin1String("Quartal"))
        t = QDateTime(QDate(t.date().year(), t.date().month(), 1), QTime(0, 0));
    return t;
}

QDateTime ganttNaechsterStrich(const QString& skala, const QDateTime& t)
{
    // Months differ in length, so this scale steps by calendar month and stays on the 1st; a fixed
    // number of minutes would drift away from it.
    return skala == QLatin1String("Quartal") ? t.addMonths(1) : t.addSecs(qint64(ganttTeilung(skala)) * 60);
}

} // namespace

QString TVcGantt::Zeitachsen_Text(const QString& Zeitskala, const QDateTime& T)
{
    // German day and month names, as the program writes dates
    if (Zeitskala == QLatin1String("Tage") || Zeitskala == QLatin1String("Woche"))
        return mv::text::formatDateTime(QStringLiteral("ddd dd.mm."), T);
    if (Zeitskala == QLatin1String("Quartal"))
        return mv::text::formatDateTime(QStringLiteral("mmm yyyy"), T);
    // The minutes are written nn here, because mm stands for the month in this format.
    return mv::text::formatDateTime(QStringLiteral("dd.mm. hh:nn"), T);
}

QStringList TVcGantt::Zeitachse() const
{
    QStringList texte;
    // ZeitVon turns the right edge of the widget into a moment, which ends the loop. The + 2 in
    // the test below is the gap malen leaves between tick and label, so a label is listed when its
    // text begins right of the row labels.
    const QDateTime bis = ZeitVon(width());
    for (QDateTime t = ganttErsterStrich(m_zeitskala, ZeitVon(Beschriftungsbreite)); t <= bis;
         t = ganttNaechsterStrich(m_zeitskala, t))
        if (XVon(t) + 2 >= Beschriftungsbreite)
            texte << Zeitachsen_Text(m_zeitskala, t);
    return texte;
}

void TVcGantt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    malen(p);
}

void TVcGantt::malen(QPainter& P)
{
    // Later steps paint over earlier ones: background, non-working time, axis, bars, marks, date
    // line, histogram, rubber band and last the row labels.
    P.fillRect(rect(), Qt::white);
    const double links = Beschriftungsbreite;
    const int unten = Kopfhoehe + int(m_zeilen.size()) * Zeilenhoehe;
    P.save();
    // Bars and ticks that begin before the visible time are cut off at the label column instead of
    // running into it.
    P.setClipRect(QRectF(links, 0, width() - links, height()));

    // non-working time of the current calendar, hour by hour
    if (const TGanttKalender* k = Aktueller_Kalender(); k && Pixel_Pro_Minute() * 60 >= 2) {
        // The loop starts on the full hour at or before the left edge, so a partly visible first
        // hour is shaded too. Hours narrower than 2 pixels are not shaded at all, which bounds the
        // number of steps when zoomed far out.
        QDateTime t = ZeitVon(links);
        t = QDateTime(t.date(), QTime(t.time().hour(), 0));
        const QDateTime bis = ZeitVon(width());
        for (; t < bis; t = t.addSecs(3600))
            if (!k->Arbeitszeit(t))
                P.fillRect(QRectF(XVon(t), Kopfhoehe, Pixel_Pro_Minute() * 60, unten - Kopfhoehe),
                           QColor(235, 235, 235));
    }

    // the time axis
    const QDateTime bis = ZeitVon(width());
    P.setPen(QColor(200, 200, 200));
    for (QDateTime t = ganttErsterStrich(m_zeitskala, ZeitVon(links)); t <= bis;
         t = ganttNaechsterStrich(m_zeitskala, t)) {
        const double x = XVon(t);
        P.drawLine(QPointF(x, Kopfhoehe / 2), QPointF(x, unten));
        P.setPen(Qt::black);
        P.drawText(QRectF(x + 2, Kopfhoehe / 2, 200, Kopfhoehe / 2), Qt::AlignVCenter, Zeitachsen_Text(m_zeitskala, t));
        // The label above needed black; without this the next tick line would be black as well.
        P.setPen(QColor(200, 200, 200));
    }

    // the bars, layer by layer
    for (const TGanttEbene& e : m_gestaltung.Ebenen) {
        if (!e.Sichtbar)
            continue;
        for (const auto& k : m_knoten) {
            // A null rectangle means that this layer has no bar for the node, for instance because
            // its filter leaves the node out.
            QRectF r = Ebenenbalken(k.get(), e);
            if (r.isNull())
                continue;
            QColor farbe = e.Farbe;
            if (!e.Farbtabelle.isEmpty()) {
                // The node's field is the key into the colour map. A key without an entry gives an
                // invalid colour, and the layer's own colour stays.
                const QColor c = Farbtabelle_Farbe(e.Farbtabelle, k->Feld(e.FarbFeld));
                if (c.isValid())
                    farbe = c;
            }
            switch (e.Darstellung) {
            case TGanttEbene::Art::Balken:
                if (e.Gepunktet) {
                    P.fillRect(r, farbe);
                    P.setPen(QPen(Qt::red, 1, Qt::DotLine));
                    P.drawRect(r);
                } else {
                    // A plain bar fills the lower half of its rectangle; with a height of 20 the
                    // upper 10 pixels stay free.
                    P.fillRect(r.adjusted(0, r.height() / 2, 0, 0), farbe);
                }
                break;
            case TGanttEbene::Art::Fortschritt: {
                // The field holds percent: 45 fills 0.45 of the width, 150 is held to the full
                // width, and an empty or unreadable field counts as 0.
                const double anteil = std::clamp(k->Feld(e.FortschrittFeld).toDouble() / 100.0, 0.0, 1.0);
                P.fillRect(QRectF(r.left(), r.top(), r.width() * anteil, 4), farbe);
                break;
            }
            case TGanttEbene::Art::Text: {
                QStringList texte;
                // Empty fields are skipped so that the joined text has no doubled blanks.
                for (int f : e.TextFelder)
                    if (!k->Feld(f).isEmpty())
                        texte << k->Feld(f);
                P.setPen(Qt::black);
                P.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, texte.join(QLatin1Char(' ')));
                break;
            }
            }
        }
    }
    // marked bars
    P.setPen(QPen(Qt::blue, 2));
    for (const auto& k : m_knoten)
        if (k->m_markiert)
            P.drawRect(Balken(k.get()));

    // the date line
    if (m_datumslinie.isValid()) {
        P.setPen(QPen(Qt::red, 2));
        const double x = XVon(m_datumslinie);
        P.drawLine(QPointF(x, Kopfhoehe / 2), QPointF(x, unten));
    }

    // the histogram below the rows
    if (m_histogramm && m_histogramm->Sichtbar) {
        const QRectF feld(links, unten, width() - links, Histogrammhoehe);
        P.fillRect(feld, m_histogramm->Kurve.Hintergrund);
        // The scale starts at zero or below, not at a positive minimum: 180 to 240 gives a span of
        // 240, and a day of 180 fills three quarters. The lower bound of 1 avoids a division by
        // zero.
        const double spanne = std::max(1.0, m_histogramm->Maximum - std::min(0.0, m_histogramm->Minimum));
        const QMap<QDate, double> werte = Histogramm_Werte(m_histogramm->Name);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
            const double x1 = XVon(QDateTime(it.key(), QTime(0, 0)));
            const double x2 = XVon(QDateTime(it.key().addDays(1), QTime(0, 0)));
            // Values beyond the span are cut to full height, and 4 pixels stay free at the top.
            const double h = std::min(1.0, it.value() / spanne) * (Histogrammhoehe - 4);
            const QRectF saeule(x1, feld.bottom() - h, x2 - x1, h);
            P.fillRect(saeule, m_histogramm->Kurve.Vordergrund);
            P.setPen(m_histogramm->Kurve.Linie);
            P.drawLine(saeule.topLeft(), saeule.topRight());
        }
    }

    // the rubber band
    if (m_rahmen) {
        P.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        P.drawRect(QRectF(m_druck, m_rahmenAktuell).normalized());
    }
    // The clip has to go first, or the row labels left of it would not appear.
    P.restore();

    // the row labels
    P.fillRect(QRectF(0, 0, links, height()), QColor(245, 245, 245));
    P.setPen(Qt::black);
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const QRectF r(4, Kopfhoehe + i * Zeilenhoehe, links - 8, Zeilenhoehe);
        P.drawText(r, Qt::AlignVCenter | Qt::TextSingleLine, m_zeilen.at(i));
        P.setPen(QColor(220, 220, 220));
        P.drawLine(QPointF(0, r.bottom()), QPointF(width(), r.bottom()));
        P.setPen(Qt::black);
    }
}

void TVcGantt::mousePressEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    // The press point is the fixed corner of the rubber band and the origin for the drag
    // threshold.
    m_druck = p;
    m_gezogen = false;
    TGanttKnoten* k = KnotenBei(p);
    int rs = 0;
    // A right click reports and returns, leaving marks, rubber band and drag as they are.
    if (e->button() == Qt::RightButton) {
        if (k && OnNodeRClick)
            OnNodeRClick(k, int(p.x()), int(p.y()), rs);
        else if (!k && OnDiagramRClick)
            OnDiagramRClick(int(p.x()), int(p.y()), rs);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (!k) {
        m_rahmen = true;
        m_rahmenAktuell = p;
        return;
    }
    // k is read again after the handlers have run, so the node has to outlive them.
    if (OnNodeLClick)
        OnNodeLClick(k, int(p.x()), int(p.y()), rs);
    // With Ctrl the click toggles this node and leaves the others; without it the node ends up as
    // the one marked node.
    const bool dazu = e->modifiers() & Qt::ControlModifier;
    for (const auto& n : m_knoten)
        if (n.get() == k)
            n->m_markiert = dazu ? !n->m_markiert : true;
        else if (!dazu)
            n->m_markiert = false;
    if (OnNodesMark)
        OnNodesMark(Auswahl(2), rs);
    if (OnNodesMarkComplete)
        OnNodesMarkComplete();
    // Only interaction 3 lets the mouse move a bar. The offset remembers where in the bar it was
    // grabbed, so the bar does not jump to the pointer on release.
    if (k->m_interaktion == 3) {
        m_ziehen = k;
        m_versatz = p - Balken(k).topLeft();
    }
    update();
}

void TVcGantt::mouseMoveEvent(QMouseEvent* e)
{
    if (m_rahmen) {
        m_rahmenAktuell = e->position();
        update();
    } else if (m_ziehen && (e->position() - m_druck).manhattanLength() > 3) {
        // A wobble of up to 3 pixels, such as 2 across and 1 down, still counts as a click. Once
        // set, the flag lasts until the release, even if the pointer returns.
        m_gezogen = true;
    }
}

void TVcGantt::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    if (m_rahmen) {
        m_rahmen = false;
        Rechteck_Markieren(QRectF(m_druck, p).normalized(), e->modifiers() & Qt::ControlModifier);
    } else if (m_ziehen && m_gezogen) {
        TGanttKnoten* k = m_ziehen;
        // Cleared before the move, because Verschieben reports to a handler, which should find no
        // drag in progress.
        m_ziehen = nullptr;
        const QDateTime start = ZeitVon(p.x() - m_versatz.x());
        // A drop outside the rows gives a negative row; the bar then keeps the row of its group
        // and changes just its start.
        const int zeile = ZeileVon(p.y());
        Verschieben(k, start, zeile >= 0 ? zeile : int(m_zeilen.indexOf(k->Feld(m_gestaltung.GruppenFeld))), true);
    }
    m_ziehen = nullptr;
    m_gezogen = false;
}

void TVcGantt::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPointF p = e->position();
    // The base class would treat a double click as another press. It is not called here, so the
    // second press neither toggles marks nor begins a drag.
    if (TGanttKnoten* k = KnotenBei(p); k && OnNodeLDblClick) {
        int rs = 0;
        OnNodeLDblClick(k, int(p.x()), int(p.y()), rs);
    }
}

bool TVcGantt::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const QString text = Tooltip_Text(h->pos());
        // An empty text must hide the tooltip actively, or the one from the last bar would stay.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), text, this, {}, ToolTipDuration);
        return true;
    }
    // Everything else has to reach the base class, which hands painting and mouse events to the
    // handlers above.
    return QWidget::event(e);
}
