#pragma once
// TFKostStBelegung ("Kostenstellen-Belegung mit Arbeitsgängen"): the
// operations the disposition scheduled onto the work centres in a period,
// with times, quantities, material, customer and the state of the
// operation before them (page "Belegung der Kostenstellen"), and the order
// positions behind them (page "Auftragsposition"); rows marked by the
// current operation, printed. Nothing is loaded until "Aktualisieren". An
// MDI child of the main menu.
#include <QList>

#include "core/forms/quorform_mv.h"
#include "planning/daten/koststbelegung.h"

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
class TDruckknopf;

class TFKostStBelegung : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFKostStBelegung(QWidget* owner = nullptr);
    ~TFKostStBelegung() override;

    void BtAktualisierenClick();
    void btnDruckenClick();
    TBelegungFilter Filter() const;
    QList<TBelegungSortierung> Sortierung() const;
    const QList<TBelegungZeile>& Zeilen() const { return m_zeilen; }
    const QList<TBelegungAuftrag>& Auftraege() const { return m_auftraege; }
    // the current operation's row (-1: none)
    int AktuelleZeile() const;
    // the details of the current row on the shown detail page
    void Details_Laden();
    // the rich-text viewer of the current row's description (column
    // "Beschreibung *") or production note ("Prod.Bem.")
    void Text_Anzeigen(int Spalte);
    // the current row's production disposition, modal
    void Disposition_Oeffnen();
    // the current order position of the page "Auftragsposition" (-1: none)
    int AktuellerAuftrag() const;

    QDateEdit* BelegzeitVon;
    QDateEdit* BelegzeitBis;
    QComboBox* AdvKostst_Status;
    QComboBox* lcKostenstelle;
    QComboBox* tcGruppe;
    QListWidget* cle_AuftragArt;
    QCheckBox* wwCBox_Lagerdeckung;
    QLineEdit* edAuftragNr;
    QLineEdit* edAufpos;
    QLineEdit* edKdNr;
    QPushButton* BtKundenNr;
    QLineEdit* edMaterialNr;
    QDateEdit* edTerminVon;
    QDateEdit* edTerminBis;
    QCheckBox* chbx_StornierteAufPos;
    QCheckBox* chbx_GesperrteAufPos;
    QCheckBox* cbVorkost_erledigt;
    QCheckBox* cbVorkost_begonnen;
    QCheckBox* cbVorkost_offen;
    QCheckBox* cbHoleMatLieferTage;
    QCheckBox* cbHoleBestellStatus;
    QCheckBox* cbTeile_markieren;
    QCheckBox* cbMaterial_markieren;
    QCheckBox* cbFremdkostenstelle;
    QCheckBox* cbWieMaterial;
    QCheckBox* cbWieKunde;
    QListWidget* lbSortierung;
    QTabWidget* pcBelegung;
    QTableWidget* gridKostStBelegung;
    QTableWidget* grdAuftrag;
    // the details below the current occupancy row
    QTabWidget* pcDetails;
    QTableWidget* grdUnterteile;
    QTableWidget* grdMaterial;
    QTableWidget* grdBestellungen;
    QMenu* popupBelegung;
    QMenu* popupAuftrag;
    QLabel* lAnzahlDS;
    QLabel* lSumSollZeit;
    QLabel* lSumIstZeit;
    QLabel* lSumSollMenge;
    QLabel* lSumIstMenge;
    QLabel* lSumRestMenge;
    QPushButton* BtAktualisieren;
    QPushButton* btnDrucken;
    QPushButton* BtEnde;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void belegungHolen();
    void auftraegeHolen();
    void faerben();
    void nummerVerlassen(QLineEdit* e);
    void wieAktuelleZeile(QCheckBox* c, QLineEdit* e, const QString& leer);

    QList<TBelegungZeile> m_zeilen;
    QList<TBelegungAuftrag> m_auftraege;
    QList<TBelegungBestellung> m_bestellungen;
    TKostStBelegungDienst m_dienst;
    TDruckknopf* m_druck = nullptr;
    // the print run takes the order positions (else the operations)
    bool m_druckPositionen = false;
    int m_druckId = 0;
};
