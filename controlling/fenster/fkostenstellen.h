#pragma once
// TFFrameControllingKostenstellen: the "Kostenstellen" page of the
// controlling window: the booked production time by cost kind and, by the
// chosen evaluation, by cost centre, department or employee, as a grid, a
// pie, a single bar chart and stacked bars.
#include "controlling/daten/kostenstellenzeit.h"
#include "controlling/fenster/controllingansicht.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class TKreisdiagramm;
class TSaeulendiagramm;

class TFFrameControllingKostenstellen : public TControllingAnsicht {
    Q_OBJECT
public:
    explicit TFFrameControllingKostenstellen(QWidget* Seite);
    ~TFFrameControllingKostenstellen() override;

    void Auswerten() override;

    // the key of the last evaluation, its chart kind and bar flag
    QString Schluessel() const { return m_schluessel; }
    int Diagrammart() const { return m_art; }
    int Balken() const { return m_balken; }
    int Radius() const { return m_radius; }
    void Radius_Aendern(int Schritt);

    QTableWidget* grid1;
    QTabWidget* pc_Diagramme;
    QStackedWidget* nb_Kreis;
    TKreisdiagramm* chrt_Kreis;
    TSaeulendiagramm* chrt_Balken;
    TSaeulendiagramm* chrt_Gestapelt;
    QPushButton* btn_Balken;
    QPushButton* btn_Kreis;
    QSpinBox* se_Balken;
    QSpinBox* se_Gestapelt;
    QLabel* lbl_SeiteBalken;
    QLabel* lbl_SeiteGestapelt;

protected:
    QList<Element> Elemente() const override;
    void Picklisten_Setzen(T_dataControlling& Daten) override;
    void Diagramm_Zeichnen(QPainter& P, const QRectF& Ziel) override;

private:
    QWidget* balkenSeite(QWidget* Eltern, const char* Name, TSaeulendiagramm* Diagramm, QSpinBox*& Anzahl,
                         QLabel*& Seitentext, bool Kreisknopf);
    void diagrammeFuellen();
    QString bezeichnungsSpalte() const;

    QStringList m_anzeigenamen;
    TControllingErgebnis m_ergebnis;
    QString m_schluessel;
    int m_art = 0;
    int m_balken = 0;
    int m_radius = 80;
};
