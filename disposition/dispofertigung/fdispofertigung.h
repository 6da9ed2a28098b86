#pragma once
// TFDispoFertigung ("Disposition Fertigung"): the modal disposition of one
// production-order position. It builds the first level of the position's
// parts tree when missing, shows the tree, and for the selected node its
// figures, the reservation, what is still to procure with the requisition
// and direct purchase order, and the node's operations (planned ones can
// be neither deleted nor moved). TDispoFertigungDienst does the work.
#include "core/forms/quorform_mv.h"
#include "disposition/dispofertigung/dispofertigungdienst.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidgetItem;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TFDispoFertigung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFDispoFertigung(QWidget* owner = nullptr);

    // set by the opener before showing
    int AuftragNr = 0;
    int AufPos = 0;
    QString TeileNr;
    int TeileID = 0;
    double Bedarf = 0;
    QDateTime Termin;
    bool Aufruf_Aus_Belegung = false;

    void Anzeigen();
    void Baum_Laden();
    void BaumChange();
    void BtReservierenClick();
    // reserves and disposes every first-level node
    void BtAlledisponierenClick();
    // a sub-position of the production order for the node's part
    void btFertigungsauftragClick();
    // the operations of the node anew from the article's work plan
    void BtZeitbedarfNeuClick();
    // a new operation of the node
    void BtKostResNeuClick();
    // a typed position, cost centre, production time or date is stored
    void grdArbeitItemChanged(QTableWidgetItem* item);
    void BtResLoeschenClick();
    void cbDisponiertClick();
    void BtAnforderung_KMDClick();
    void BtBestellungClick();
    void BtKostresLoeschenClick();
    void KostRes_Lesen();

    TDispoFertigungDienst* Dienst() const { return m_dienst; }
    const TDispoKnoten& Knoten() const { return m_knoten; }
    int Wurzel() const { return m_wurzel; }
    double Menge() const { return m_menge; }

    QLabel* lbKopf;
    QTreeWidget* Baum;
    QLabel* lbTeileID;
    QLineEdit* edLagerbestand;
    QLineEdit* edReserviert;
    QLineEdit* edFreibestand;
    QLineEdit* edBestellt;
    QLineEdit* edInFertigung;
    QLineEdit* edVerfuegbar;
    QLineEdit* edMindestbestand;
    QLineEdit* edBedarf;
    QLineEdit* edResMenge;
    QLineEdit* edZuteilung;
    QCheckBox* cbReserviert;
    QCheckBox* cbDisponiert;
    QPushButton* BtReservieren;
    QPushButton* BtAlledisponieren;
    QPushButton* BtZeitbedarfNeu;
    QPushButton* BtKostResNeu;
    QLineEdit* edFertMenge;
    QDateEdit* edFertTermin;
    QPushButton* btFertigungsauftrag;
    QPushButton* BtResLoeschen;
    QLineEdit* edMenge;
    QDateEdit* edBereitstellungsTermin;
    QLineEdit* edInfoEK;
    QPushButton* BtAnforderung_KMD;
    QPushButton* BtBestellung;
    QTableWidget* grdArbeit;
    QPushButton* BtKostresLoeschen;
    QPushButton* BtEnde;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    TFertDispoPosition position() const;

    TDispoFertigungDienst* m_dienst;
    TDispoKnoten m_knoten;
    int m_wurzel = 0;
    double m_menge = 0;
    bool m_angezeigt = false;
    bool m_laedt = false;
};
