#pragma once
// The bar chart of the purchase statistics (Qt Charts): one bar per row of
// the evaluation, its label on the category axis, the value axis from 0.
#include <QList>

#include "purchasing/statistik/einkaufstatistik.h"

class QChartView;
class QWidget;

namespace statistikgrafik {

// a chart view with its name, without series yet
QChartView* neu(QWidget* Eltern, const char* Name);
// shows the bars (replacing what was shown)
void balken(QChartView* Ansicht, const QList<TStatistikBalken>& Balken);
// the bars shown: labels and values in their order
QList<TStatistikBalken> gezeigt(const QChartView* Ansicht);

} // namespace statistikgrafik
