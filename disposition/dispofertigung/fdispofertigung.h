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
class QMenu;
class QPlainTextEdit;
class QPoint;
class QProgressBar;
class QLineEdit;
class QTableWidgetItem;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TFDispoFertigung : public TFQuorForm_MV {
    Q_OBJECT
    // the openers (the production order form, the work-centre loading) hand
    // the position over by these names
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int AufPos MEMBER AufPos)
    Q_PROPERTY(QString TeileNr MEMBER TeileNr)
    Q_PROPERTY(int TeileID MEMBER TeileID)
    Q_PROPERTY(double Bedarf MEMBER Bedarf)
    Q_PROPERTY(QDateTime Termin MEMBER Termin)
    Q_PROPERTY(bool Aufruf_Aus_Belegung MEMBER Aufruf_Aus_Belegung)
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
    // the node on the production demand list (quantity and date of the
    // panel "Bedarfsliste (Fertigung)")
    void BtAnforderung_EBClick();
    // leaving an order or production quantity: purchasing buttons for
    // bought parts, services and materials
    void edMengeExit();
    // the buttons of the panel "Bestände": orders, reservations, production
    // orders and stock of the node's part
    void BtBestelltClick();
    void BtReserviertClick();
    void BtInFertigungClick();
    void BtLagerbestandClick();
    // tree menu PopupMenu1
    void TeilMaterialaufrufen1Click();
    void insLager1Click();
    void Artikelhinzu1Click();
    void Materialhinzu1Click();
    // a part below the selected node ("A" article, "M" material); false when unknown
    bool Teil_Hinzufuegen(const QString& TeileNr, const QString& Art);
    void TeilMateriallschen1Click();
    void FertStueckl_Apl_loeschenClick();
    void StcklistederBaugruppeanzeigen1Click();
    // the requisition, production-order and purchase-order grids of the node
    // (rows of the node yellow, blanket orders aqua); purchase rows switch the
    // purchasing buttons off
    void Belege_Lesen();
    // requisitions grid menu
    void AnforderungloeschenClick();
    void inBedarfsliste1Click();
    // the operation text in the rich-text editor "Arbeitsgang bearbeiten" (F2)
    void Arbeitsgang_Bearbeiten(int Zeile);
    bool Arbeitsgangtext_Speichern(int Zeile, const QString& RTF);
    // F2 in "Info für EK": the note for purchasing in the window's text editor
    void InfoEK_Bearbeiten();
    // the hint of an operations-grid cell (its full text) in the small hint
    // window at `Ort`; none for an empty cell
    QWidget* Hinweis_Zeigen(int Zeile, int Spalte, const QPoint& Ort);
    // F8 in the cost-centre column: the cost-centre list
    void Kostenstelle_Waehlen();
    // the picked cost centre into the current operation (its text and
    // set-up time with it); false after the message
    bool Kostenstelle_Uebernehmen(int KostSt);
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
    QLineEdit* edMaximalbestand;
    QLineEdit* edLieferant;
    QLineEdit* edLosgroesse;
    QLineEdit* edLieferzeit;
    // the figures when the reservation was made
    QLineEdit* edVorLagerbestand;
    QLineEdit* edVorReserviert;
    QLineEdit* edVorFreibestand;
    QLineEdit* edVorBestellt;
    QLineEdit* edVorInFertigung;
    QLineEdit* edVorVerfuegbar;
    QLineEdit* edLagerort;
    QPushButton* BtBestellt;
    QPushButton* BtReserviert;
    QPushButton* BtInFertigung;
    QPushButton* BtLagerbestand;
    QLabel* lbKeinLagerteil;
    QLineEdit* edBedarf;
    QLineEdit* edResMenge;
    QLineEdit* edZuteilung;
    QCheckBox* cbReserviert;
    QCheckBox* cbDisponiert;
    QPushButton* BtReservieren;
    QPushButton* BtAlledisponieren;
    // runs of "Alle reservieren / disponieren" and of deleting the tree
    QProgressBar* ProgressBar1;
    QPushButton* BtZeitbedarfNeu;
    QPushButton* BtKostResNeu;
    QLineEdit* edFertMenge;
    QDateEdit* edFertTermin;
    QPushButton* btFertigungsauftrag;
    QPushButton* BtAnforderung_EB;
    QPushButton* BtResLoeschen;
    QLineEdit* edMenge;
    QDateEdit* edBereitstellungsTermin;
    QPlainTextEdit* edInfoEK;
    QPushButton* BtAnforderung_KMD;
    QPushButton* BtBestellung;
    QTableWidget* grdArbeit;
    QTableWidget* grdAnforderung;
    QTableWidget* grdFertigung;
    QTableWidget* grdBestellung;
    QPushButton* BtKostresLoeschen;
    QPushButton* BtEnde;
    QMenu* PopupMenu1;

protected:
    void doShow() override;
    void doClose(mv::vcl::CloseAction& action) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFertDispoPosition position() const;
    void Knoepfe_Setzen();
    void Baum_Faerben();
    TDispoFertigungDienst::Fortschritt fortschritt();

    TDispoFertigungDienst* m_dienst;
    TDispoKnoten m_knoten;
    int m_wurzel = 0;
    double m_menge = 0;
    bool m_angezeigt = false;
    bool m_laedt = false;
    QList<TFertArbeitsgang> m_arbeitsgaenge;
    bool m_bestellungVorhanden = false;
    int m_bestellungen = 0;
    bool m_faVorhanden = false;
    QLabel* m_hinweis = nullptr;  // the grid's hint window, made when first needed  // a production-order position of the node exists
};
