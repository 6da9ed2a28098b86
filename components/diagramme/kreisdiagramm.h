#pragma once
// A pie chart on Qt Charts for the evaluation windows: a title, slices of
// value and colour, each with its label beside it and its share in the
// legend. Negative values count as none.
#include <QChartView>
#include <QColor>
#include <QString>

class QPieSeries;

class TKreisdiagramm : public QChartView {
    Q_OBJECT
public:
    explicit TKreisdiagramm(QWidget* parent = nullptr);

    void Titel_Setzen(const QString& Titel);
    QString Titel() const;
    void _Leeren();
    void _Stueck_Hinzufuegen(double Wert, const QColor& Farbe, const QString& Beschriftung);
    // the slices as shown (values, colours and labels of the chart itself)
    QPieSeries* Reihe() const { return m_reihe; }

private:
    QPieSeries* m_reihe;
};
