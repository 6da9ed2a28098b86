#include "components/diagramme/balken.h"

#include <QLocale>
#include <QPainter>
#include <algorithm>

TBalkendiagramm::TBalkendiagramm(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 150);
}

void TBalkendiagramm::_Leeren()
{
    m_balken.clear();
    m_seite = 0;
    update();
}

void TBalkendiagramm::_Balken_Hinzufuegen(const QString& Beschriftung, double Wert)
{
    m_balken.append({Beschriftung, Wert});
    update();
}

void TBalkendiagramm::_Titel_Setzen(const QStringList& Zeilen)
{
    m_titel = Zeilen;
    update();
}

void TBalkendiagramm::_Balken_Pro_Seite_Setzen(int Anzahl)
{
    m_proSeite = std::max(1, Anzahl);
    _Seite_Setzen(m_seite);
}

int TBalkendiagramm::Seiten() const
{
    return std::max(1, static_cast<int>((m_balken.size() + m_proSeite - 1) / m_proSeite));
}

void TBalkendiagramm::_Seite_Setzen(int Seite)
{
    m_seite = std::clamp(Seite, 0, Seiten() - 1);
    update();
}

QList<TBalkendiagramm::Balken> TBalkendiagramm::Seitenbalken() const
{
    return m_balken.mid(m_seite * m_proSeite, m_proSeite);
}

void TBalkendiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int zeile = fontMetrics().height() + 2;
    int oben = 2;
    for (const QString& t : m_titel) {
        p.drawText(QRect(0, oben, width(), zeile), Qt::AlignHCenter, t);
        oben += zeile;
    }
    const QList<Balken> balken = Seitenbalken();
    double hoechster = 0;
    for (const Balken& b : m_balken)
        hoechster = std::max(hoechster, b.Wert);
    const QRect flaeche(40, oben + zeile, width() - 50, height() - oben - 3 * zeile);
    p.drawLine(flaeche.bottomLeft(), flaeche.bottomRight());
    p.drawLine(flaeche.bottomLeft(), flaeche.topLeft());
    if (balken.isEmpty() || hoechster <= 0 || flaeche.height() <= 0)
        return;
    const QLocale de(QLocale::German);
    const int breite = flaeche.width() / m_proSeite;
    for (int i = 0; i < balken.size(); ++i) {
        const Balken& b = balken[i];
        const int hoehe = static_cast<int>(flaeche.height() * std::max(0.0, b.Wert) / hoechster);
        const QRect r(flaeche.left() + i * breite + breite / 6, flaeche.bottom() - hoehe, breite * 2 / 3, hoehe);
        p.fillRect(r, QColor(70, 130, 180));
        p.drawText(QRect(r.left() - breite / 6, r.top() - zeile, breite, zeile), Qt::AlignHCenter,
                   de.toString(b.Wert, 'f', 2));
        p.drawText(QRect(flaeche.left() + i * breite, flaeche.bottom() + 2, breite, zeile), Qt::AlignHCenter,
                   b.Beschriftung);
    }
}
