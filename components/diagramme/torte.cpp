#include "components/diagramme/torte.h"

#include <QPainter>

TTortendiagramm::TTortendiagramm(const QString& Titel, QWidget* parent) : QWidget(parent), m_titel(Titel)
{
    setMinimumSize(120, 120);
}

void TTortendiagramm::_Leeren()
{
    m_stuecke.clear();
    update();
}

void TTortendiagramm::_Stueck_Hinzufuegen(double Wert, const QColor& Farbe, const QString& Beschriftung)
{
    m_stuecke.append({Wert, Farbe, Beschriftung});
    update();
}

void TTortendiagramm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int titelHoehe = fontMetrics().height() + 2;
    p.drawText(QRect(0, 0, width(), titelHoehe), Qt::AlignHCenter, m_titel);
    double summe = 0;
    for (const Stueck& s : m_stuecke)
        summe += qMax(0.0, s.Wert);
    const int seite = qMax(10, qMin(width(), height() - 2 * titelHoehe) - 8);
    const QRect kreis((width() - seite) / 2, titelHoehe + 4, seite, seite);
    if (summe <= 0) {
        p.drawEllipse(kreis);
        return;
    }
    int start = 90 * 16;
    QStringList legende;
    for (const Stueck& s : m_stuecke) {
        const int spanne = int(-360.0 * 16 * qMax(0.0, s.Wert) / summe);
        p.setBrush(s.Farbe);
        p.drawPie(kreis, start, spanne);
        start += spanne;
        if (!s.Beschriftung.isEmpty())
            legende << s.Beschriftung + QStringLiteral(": ") + QString::number(s.Wert, 'f', s.Wert == int(s.Wert) ? 0 : 2);
    }
    p.drawText(QRect(0, kreis.bottom() + 2, width(), titelHoehe), Qt::AlignHCenter, legende.join(QStringLiteral(", ")));
}
