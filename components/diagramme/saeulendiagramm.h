#pragma once
// A bar chart on Qt Charts for the evaluation windows: points with a label
// and one value per series, of which one series (or all) is shown, a page
// of points at a time (the page text under the axis), with the values on
// the bars and the title above. Several series stand side by side, stacked
// on each other or as horizontal bars, stacked or not.
#include <QChartView>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class TSaeulendiagramm : public QChartView {
    Q_OBJECT
public:
    struct Punkt {
        QString Beschriftung;
        QList<double> Werte;  // one value per series
    };

    enum class Anordnung { Nebeneinander, Gestapelt, Waagerecht, GestapeltWaagerecht };

    explicit TSaeulendiagramm(QWidget* parent = nullptr);

    // the series by name (at least one), all in one colour; points removed
    void Reihen_Setzen(const QStringList& Namen, const QColor& Farbe);
    // the series shown; -1 shows all side by side
    void Aktive_Reihe_Setzen(int Reihe);
    int Aktive_Reihe() const { return m_aktiv; }
    void Anordnung_Setzen(Anordnung A);
    Anordnung Aktuelle_Anordnung() const { return m_anordnung; }
    // one colour per series (missing ones keep the common colour)
    void Reihenfarben_Setzen(const QList<QColor>& Farben);
    // points a page; 0 shows all on one page
    void Punkte_Pro_Seite_Setzen(int Anzahl);
    void Titel_Setzen(const QStringList& Zeilen);
    QStringList Titel() const;

    void _Leeren();
    void _Punkt_Hinzufuegen(const QString& Beschriftung, const QList<double>& Werte);
    const QList<Punkt>& Punkte() const { return m_punkte; }

    // pages from 1; a page outside is held to the first or last
    int Seiten() const;
    int Seite() const { return m_seite; }
    void Seite_Setzen(int Seite);
    // "Seite 1 von 3"
    QString Seitentext() const;

    // the chart as shown into the rectangle, laid out for the rectangle's
    // proportions (a printed page keeps the texts readable)
    void Zeichnen(QPainter& P, const QRectF& Ziel);

    // what the chart shows: the labels on the axis and the values of a
    // shown series (in the order of Reihen_Setzen), read from the chart
    QStringList Gezeigte_Beschriftungen() const;
    QList<double> Gezeigte_Werte(const QString& Reihe) const;

private:
    // the bars lie along the category axis on the left
    bool liegend() const
    {
        return m_anordnung == Anordnung::Waagerecht || m_anordnung == Anordnung::GestapeltWaagerecht;
    }
    void Aufbauen();

    QStringList m_reihen;
    QColor m_farbe;
    QList<QColor> m_reihenfarben;
    Anordnung m_anordnung = Anordnung::Nebeneinander;
    int m_aktiv = 0;
    int m_proSeite = 0;
    int m_seite = 1;
    QList<Punkt> m_punkte;
};
