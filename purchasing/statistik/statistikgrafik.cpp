#include "purchasing/statistik/statistikgrafik.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>
#include <cmath>

namespace statistikgrafik {

QChartView* neu(QWidget* Eltern, const char* Name)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    auto* v = new QChartView(chart, Eltern);
    v->setObjectName(QLatin1String(Name));
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

void balken(QChartView* Ansicht, const QList<TStatistikBalken>& Balken)
{
    QChart* chart = Ansicht->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);
    auto* satz = new QBarSet(QStringLiteral("Bestellwert"));
    QStringList beschriftungen;
    qint64 groesster = 0;
    for (const TStatistikBalken& b : Balken) {
        *satz << double(b.Wert);
        beschriftungen << b.Beschriftung;
        groesster = std::max(groesster, b.Wert);
    }
    auto* reihe = new QBarSeries;
    reihe->append(satz);
    reihe->setLabelsVisible(true);
    chart->addSeries(reihe);
    auto* kategorien = new QBarCategoryAxis;
    kategorien->append(beschriftungen);
    chart->addAxis(kategorien, Qt::AlignBottom);
    reihe->attachAxis(kategorien);
    auto* werte = new QValueAxis;
    werte->setRange(0, groesster > 0 ? double(groesster) * 1.1 : 1.0);
    werte->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(werte, Qt::AlignLeft);
    reihe->attachAxis(werte);
}

QList<TStatistikBalken> gezeigt(const QChartView* Ansicht)
{
    QList<TStatistikBalken> out;
    const QList<QAbstractSeries*> reihen = Ansicht->chart()->series();
    auto* reihe = reihen.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(reihen.first());
    if (!reihe || reihe->barSets().isEmpty())
        return out;
    const QList<QAbstractAxis*> achsen = Ansicht->chart()->axes(Qt::Horizontal);
    auto* kategorien = achsen.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(achsen.first());
    QBarSet* satz = reihe->barSets().first();
    for (int i = 0; i < satz->count(); ++i)
        out << TStatistikBalken{kategorien ? kategorien->at(i) : QString(), qint64(std::llround(satz->at(i)))};
    return out;
}

} // namespace statistikgrafik
