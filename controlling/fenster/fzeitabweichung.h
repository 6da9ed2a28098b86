#pragma once
// TFFrameControllingZeitabweichung: the "Zeitabweichungen" page of the
// controlling window: booked time records against their planned time with
// the deviation in minutes, per cent and money and its reason, and the
// totals as pies (overview, costs, reasons, cost-centre groups).
#include "controlling/fenster/controllingansicht.h"

class QStackedWidget;
class QTabBar;
class TKreisdiagramm;

class TFFrameControllingZeitabweichung : public TControllingAnsicht {
    Q_OBJECT
public:
    explicit TFFrameControllingZeitabweichung(QWidget* Seite);
    ~TFFrameControllingZeitabweichung() override;

    void Auswerten() override;

    const TZeitabweichungSummen& Summen() const { return m_summen; }

    QTableWidget* grdZeitabweichung;
    QTabBar* tab_Diagramme;
    QStackedWidget* nb_Diagramme;
    TKreisdiagramm* chart_Gesamt;
    TKreisdiagramm* chart_Kosten;
    TKreisdiagramm* chart_GruendeUeber;
    TKreisdiagramm* chart_GruendeUnter;
    TKreisdiagramm* chart_GruppenUeber;
    TKreisdiagramm* chart_GruppenUnter;

protected:
    QList<Element> Elemente() const override;
    void Picklisten_Setzen(T_dataControlling& Daten) override;
    void Diagramm_Zeichnen(QPainter& P, const QRectF& Ziel) override;

private:
    QWidget* seite(const QString& Text, const char* Name, TKreisdiagramm* Links, TKreisdiagramm* Rechts);
    void diagrammeFuellen();
    void zelleOeffnen(int Zeile, int Spalte);

    TControllingErgebnis m_ergebnis;
    TZeitabweichungSummen m_summen;
};
