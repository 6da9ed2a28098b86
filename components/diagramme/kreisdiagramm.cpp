#include "components/diagramme/kreisdiagramm.h"

#include <QChart>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>

TKreisdiagramm::TKreisdiagramm(QWidget* parent) : QChartView(parent), m_reihe(new QPieSeries)
{
    auto* chart = new QChart;
    chart->addSeries(m_reihe);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    setChart(chart);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(160, 160);
}

void TKreisdiagramm::Titel_Setzen(const QString& Titel)
{
    chart()->setTitle(Titel);
}

QString TKreisdiagramm::Titel() const
{
    return chart()->title();
}

void TKreisdiagramm::_Leeren()
{
    m_reihe->clear();
}

void TKreisdiagramm::_Stueck_Hinzufuegen(double Wert, const QColor& Farbe, const QString& Beschriftung)
{
    QPieSlice* s = m_reihe->append(Beschriftung, qMax(0.0, Wert));
    s->setColor(Farbe);
    s->setLabelVisible(!Beschriftung.isEmpty());
}
