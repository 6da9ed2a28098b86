#pragma once
// TFKoststBelastung ("Kostenstellen-Belastung"): the open hours of the work
// centres in a period as bars per work centre or per day (page "Grafik"),
// the operations behind them with their sums (page "Detail", printable) and
// capacity against target and actual time per work centre (page
// "Statistik"). Nothing is loaded until "Aktualisieren". An MDI child of
// the main menu.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "planning/daten/kostbelastung.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TSaeulendiagramm;
class TDruckknopf;

class TFKoststBelastung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFKoststBelastung(QWidget* owner = nullptr);
    ~TFKoststBelastung() override;

    void BtAktualisierenClick();
    void BtDruckenClick();
    void btnFilterAlleClick();
    // the filters as the controls hold them
    TBelastungFilter Filter() const;
    // the sort list as shown (order, ticks, directions)
    QList<TBelastungSortierung> Sortierung() const;
    const QList<TBelastungDetail>& Details() const { return m_details; }

    QDateEdit* TerminVon;
    QDateEdit* TerminBis;
    QLineEdit* edAuftragNr;
    QPushButton* btnAuftragNr;
    QLineEdit* edAufpos;
    QComboBox* lcKostenstelle;
    QLineEdit* edPrioritaet;
    QComboBox* cbErledigt;
    QLineEdit* edKostenstellengruppe;
    QPushButton* btnKostenstellengruppe;
    QCheckBox* cbSchnell;
    QCheckBox* cbTagesbelegung;
    QPushButton* btnFilterAlle;
    QPushButton* BtAktualisieren;
    QPushButton* BtDrucken;
    QPushButton* BtSchliessen;
    QTabWidget* pcBelastung;
    TSaeulendiagramm* chGrafik;
    QPushButton* btnSeiteZurueck;
    QPushButton* btnSeiteVor;
    QListWidget* lbSortierung;
    QPushButton* btnSortHoch;
    QPushButton* btnSortRunter;
    QCheckBox* cbSortAbsteigend;
    QLabel* lbDetailTitel;
    QTableWidget* grdDetail;
    QLabel* lbRuestzeit;
    QLabel* lbFertigungszeit;
    QLabel* lbIstzeit;
    QLabel* lbGesamtmenge;
    QLabel* lbLaufzeitProTeil;
    QLabel* lbAusschuss;
    QLabel* lbStatistikTitel;
    QTableWidget* grdStatistik;
    QMenu* ppmDetail;
    QMenu* ppmStatistik;
    int Kostenstellengruppe = 0;

private:
    void grafikHolen(const TBelastungFilter& f);
    void detailHolen(const TBelastungFilter& f);
    void statistikHolen(const TBelastungFilter& f);
    void summenZeigen();
    void sortierungVerschieben(int Richtung);
    void titelKlick(QTableWidget* g, int Spalte);
    void kostenstellenLesen();

    QList<TBelastungDetail> m_details;
    QList<TBelastungStatistik> m_statistik;
    TKostStBelastungDienst m_dienst;
    TDruckknopf* m_druck = nullptr;
    int m_druckId = -1;
};
