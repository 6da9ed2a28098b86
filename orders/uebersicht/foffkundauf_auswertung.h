#pragma once
// TFOffKundAuf_Auswertung ("Grafische Auswertung des Auftragseingangs"): the
// positions the order overview listed, counted and summed per day, calendar
// week or month, as a list and a paged bar chart. The overview writes the
// rows and hands over its run (LaufVon, LaufBis) and its order-date range;
// closing removes the rows of that run only.
#include <QDate>

#include "core/forms/quorform_mv.h"
#include "orders/uebersicht/auftragseingang.h"

class QPrinter;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TSaeulendiagramm;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFOffKundAuf_Auswertung : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(QDate DatumVon MEMBER DatumVon)
    Q_PROPERTY(QDate DatumBis MEMBER DatumBis)
    Q_PROPERTY(int LaufVon READ laufVon WRITE setLaufVon)
    Q_PROPERTY(int LaufBis READ laufBis WRITE setLaufBis)
public:
    Q_INVOKABLE explicit TFOffKundAuf_Auswertung(QWidget* owner = nullptr);
    ~TFOffKundAuf_Auswertung() override;

    // list, chart and title of the chosen time range
    Q_INVOKABLE void _Auswertung();
    // the value range's radio buttons: the other series, the title anew
    void al_ZeigeWertBereichDiagrammExecute();
    // "Drucken": the print preview of the chart
    void Drucken();
    // the chart with its title onto the printer's page
    void Grafik_Drucken(QPrinter* Drucker);

    QDate DatumVon, DatumBis;
    int laufVon() const { return m_lauf.Von; }
    int laufBis() const { return m_lauf.Bis; }
    void setLaufVon(int v) { m_lauf.Von = v; }
    void setLaufBis(int b) { m_lauf.Bis = b; }
    int Gesamtanzahl() const { return m_anzahl; }
    double Gesamtwert() const { return m_wert; }
    auftragseingang::Zeitbereich Bereich() const;

    mv::comp::TInfoPanel* ip_Header;
    QRadioButton* rb_taeglich;
    QRadioButton* rb_woechentlich;
    QRadioButton* rb_monatlich;
    QRadioButton* rb_Bestellwert;
    QRadioButton* rb_Anzahl;
    QTreeWidget* lvw_Auswertung;
    TSaeulendiagramm* chrt_Auswertung;
    QPushButton* btn_ErsteSeite;
    QPushButton* btn_VorigeSeite;
    QPushButton* btn_NaechsteSeite;
    QPushButton* btn_LetzteSeite;
    QPushButton* btnClose;
    QPushButton* AdvGlowBtn_Print;
    mv::db::Transaction* ta_Lokal;

protected:
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void titelSetzen(bool mitWaehrung);
    void seiteAnzeigen();

    auftragseingang::Lauf m_lauf;
    int m_anzahl = 0;
    double m_wert = 0;
};
