#pragma once
// TFProduktionsleistung ("Produktionsleistung"): the performance of the
// cost centres over a period as a bar chart, the user's PROD_LEIST list and
// the detail per booking. TFAusschussKostenAnalyse ("Kostenanalyse
// Produktionsausschuss"): the time records with scrap of a period, their
// sums and a chart of quantity and costs per month.
#include <QList>
#include <QVariantMap>

#include "controlling/daten/produktion.h"
#include "core/forms/quorform_mv.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TKnopfzeile;
class TSaeulendiagramm;

class TFProduktionsleistung : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFProduktionsleistung")
public:
    Q_INVOKABLE explicit TFProduktionsleistung(QWidget* owner = nullptr);
    ~TFProduktionsleistung() override;

    TProdLeistFilter Filter() const;
    // "Starten": the chart and the user's list
    void Starten();
    // "Detail starten"
    void Detail();
    double Detailsumme() const { return m_detailsumme; }

    QDateEdit* dtp_von;
    QDateEdit* dtp_bis;
    QComboBox* trcb_Kostenstelle;
    QButtonGroup* rg_Grafiktyp;
    QButtonGroup* rg_Sortierung;
    QTabWidget* aopgr_ProdLeistung;
    TSaeulendiagramm* chrt_prodleist;
    QTableWidget* grd_Liste;
    QTableWidget* grd_Detail;
    QLabel* lbl_Summe;
    QPushButton* btn_Starten;
    QPushButton* btn_Detail;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;

private:
    void baumEinfuegen(const QList<TKostenstellenKnoten>& Knoten, int Ebene);

    TKnopfzeile* m_knoepfe;
    QList<TKostenstellenKnoten> m_knoten;  // in the order of the combo's entries (after the empty one)
    double m_detailsumme = 0;
};

class TFAusschussKostenAnalyse : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFAusschussKostenAnalyse")
public:
    Q_INVOKABLE explicit TFAusschussKostenAnalyse(QWidget* owner = nullptr);
    ~TFAusschussKostenAnalyse() override;

    TAusschussFilter Filter() const;
    void Filter_Zuruecksetzen();
    void Aktualisieren();
    const TAusschussErgebnis& Ergebnis() const { return m_ergebnis; }

    QDateEdit* dtp_DatumVon;
    QDateEdit* dtp_DatumBis;
    QLineEdit* edt_ArtikelNr;
    QLineEdit* edt_KostenStNr;
    QRadioButton* rb_Einzelteil;
    QRadioButton* rb_Baugruppe;
    QButtonGroup* rg_Sortierung;
    QRadioButton* rb_Aufsteigend;
    QRadioButton* rb_Absteigend;
    QLabel* lbl_SummeMenge;
    QLabel* lbl_SummeKosten;
    QLabel* lbl_Anzahl;
    QTabWidget* pc_Seiten;
    QTableWidget* grd_Ausschuss;
    TSaeulendiagramm* chrt_Ausschuss;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;

private:
    TKnopfzeile* m_knoepfe;
    TAusschussErgebnis m_ergebnis;
};
