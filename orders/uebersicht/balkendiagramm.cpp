/*
 * Draws one page of the points as bars, scaled to the highest bar of that page. The setters store
 * their value and call update(), after which paintEvent() passes the widget's area to Zeichnen();
 * that changes no member and can draw into another painter and rectangle as well.
 */
#include "orders/uebersicht/balkendiagramm.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

TAuftragseingangDiagramm::TAuftragseingangDiagramm(QWidget* eltern) : QWidget(eltern)
{
    setMinimumHeight(220);
}

void TAuftragseingangDiagramm::Setzen(const QList<auftragseingang::Punkt>& Punkte)
{
    m_punkte = Punkte;
    // Back to the first page, as the new points may fill fewer pages than the old ones.
    m_seite = 1;
    update();
}

void TAuftragseingangDiagramm::NachWert(bool Wert)
{
    m_nachWert = Wert;
    update();
}

void TAuftragseingangDiagramm::Titel(const QStringList& Zeilen)
{
    m_titel = Zeilen;
    update();
}

// Rounds up: 25 points give (25 + 11) / 12 = 3 pages. Without points one empty page remains.
int TAuftragseingangDiagramm::Seiten() const
{
    return std::max(1, int((m_punkte.size() + PunkteJeSeite - 1) / PunkteJeSeite));
}

void TAuftragseingangDiagramm::Seite(int Nr)
{
    m_seite = std::clamp(Nr, 1, Seiten());
    update();
}

QString TAuftragseingangDiagramm::Seitentext() const
{
    return QStringLiteral("Seite %1 von %2").arg(m_seite).arg(Seiten());
}

void TAuftragseingangDiagramm::Zeichnen(QPainter& P, const QRect& Flaeche) const
{
    P.save();
    P.fillRect(Flaeche, Qt::white);
    P.setPen(Qt::black);
    const QFontMetrics fm(P.font());
    const int zeile = fm.height();
    int y = Flaeche.top() + 4;
    for (const QString& t : m_titel) {
        P.drawText(QRect(Flaeche.left(), y, Flaeche.width(), zeile), Qt::AlignHCenter, t);
        y += zeile;
    }
    P.drawText(QRect(Flaeche.left(), Flaeche.bottom() - zeile, Flaeche.width() - 4, zeile), Qt::AlignRight,
               Seitentext());
    const int erster = (m_seite - 1) * PunkteJeSeite;
    // The last page may be partly filled: of 25 points, page 3 starts at 24 and shows 1.
    const int anzahl = std::clamp(int(m_punkte.size()) - erster, 0, int(PunkteJeSeite));
    const auto wert = [this](const auftragseingang::Punkt& p) { return m_nachWert ? p.Wert : double(p.Anzahl); };
    double max = 0;
    for (int i = 0; i < anzahl; ++i)
        max = std::max(max, wert(m_punkte.at(erster + i)));
    // The two lines above the highest bar leave room for its value.
    const int oben = y + zeile * 2;
    const int unten = Flaeche.bottom() - zeile * 3;
    const int links = Flaeche.left() + 10;
    P.drawLine(links, unten, Flaeche.right() - 10, unten);
    if (anzahl == 0 || unten <= oben) {
        P.restore();
        return;
    }
    // Keeps the division below valid when the page has nothing above zero.
    if (max <= 0)
        max = 1;
    // Divided by the full page size, so the bars of a short last page are as wide as the others.
    // An area 620 wide gives 50 per point, with the bar 8 in and 33 wide.
    const int breite = std::max(4, (Flaeche.width() - 20) / PunkteJeSeite);
    for (int i = 0; i < anzahl; ++i) {
        const auftragseingang::Punkt& p = m_punkte.at(erster + i);
        const double w = wert(p);
        // A negative value is drawn with height 0.
        const int h = std::max(0, int((unten - oben) * w / max));
        const QRect balken(links + i * breite + breite / 6, unten - h, breite * 2 / 3, h);
        P.fillRect(balken, QColor(220, 30, 30));
        P.drawRect(balken);
        const QString marke = m_nachWert ? auftragseingang::Betrag(w) : QString::number(p.Anzahl);
        P.drawText(QRect(links + i * breite, balken.top() - zeile - 2, breite, zeile), Qt::AlignHCenter, marke);
        P.drawText(QRect(links + i * breite, unten + 2, breite, zeile), Qt::AlignHCenter, p.Beschriftung);
    }
    P.restore();
}

void TAuftragseingangDiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Zeichnen(p, rect());
}
