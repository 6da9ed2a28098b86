#pragma once
// TFDisposition ("Disposition über Auftragspositionen"): the overall
// disposition of a customer order. It shows the parts trees of all article
// positions (or of one) in one tree with check marks as selection marks,
// the figures of the current node, its operations and booked times, and
// runs the overall disposition commands. The work is done by
// TGesamtDispoDienst; this window only shows it.
#include "core/forms/quorform_mv.h"
#include "disposition/gesamtdispo/gesamtdispodienst.h"

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFDisposition : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    Q_INVOKABLE explicit TFDisposition(QWidget* owner = nullptr);

    // --- loading and display ----------------------------------------------------------
    void _Erste_Ladung();
    void aAktualisierenExecute();
    void grdTeileChange();
    void _Verfuegbarkeit_Anzeigen(const TDispoBaumZeile& z);
    void _Fortschritt_Anzeigen();
    // --- operations and booked times of the current node -------------------------------
    void _Arbeitsplan_Anzeigen(int TeileID);
    void _Zeiten_Anzeigen(int TeileID);
    void Btn_Arbeitsplan_neu_holenClick();
    void Arbeitsgang_Loeschen(bool Popup);
    void aArbeitsgang_erledigtExecute();
    void _Arbeitsgang_Neu();
    void _Arbeitsgang_Bearbeiten();
    void _Detail_Bearbeiten();
    // the operation number of the operations grid's current row, 0 when none
    int Aktueller_Arbeitsgang() const;

    // --- commands ---------------------------------------------------------------------
    void aDisponieren_AlleExecute();
    void Selektierte_Disponieren(bool NurMaterial);
    void Selektierte_In_Bedarfsliste();
    void Selektierte_Disponiert_Setzen();
    void Disponiert_Umschalten();
    void Selektierte_Zuruecksetzen();
    void Selektierte_Aus_Bedarfsliste();
    void Selektierte_Entfernen();
    void Gesamte_Disposition_Loeschen();
    // deletes the whole disposition and builds the trees again
    void Disposition_neu_erzeugen1Click();
    // shows what the last steps' rules could not do, then each tree the
    // last load could not build
    void Ladefehler_Zeigen();

    // --- marks ------------------------------------------------------------------------
    QList<int> Markierte() const;
    void Markieren(const QList<int>& Teile, bool An);
    void Zweig_Markieren(bool An);
    void Alle_Markieren(bool An);

    // the node of the current row, 0 when none
    int Aktuelle_TeileID() const;
    bool Aktuelle_Setzen(int TeileID);
    TGesamtDispoDienst* Dienst() const { return m_dienst; }
    bool Geladen() const { return m_geladen; }

    QLineEdit* edAuftragNr;
    QLineEdit* edAuftragPos;
    QLabel* lbl_AuftragTyp;
    QPushButton* btn_Liste_Auftraege;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Disponieren_Alle;
    QPushButton* Btn_Terminierung;
    QPushButton* btn_Gesamtarbeitsplan;
    QPushButton* btn_Ende;
    QTreeWidget* grdTeile;
    QMenu* pop_DispoBaum;
    QLineEdit* edLagerBestand;
    QLineEdit* edMindestBestand;
    QLineEdit* edReservierBestand;
    QLineEdit* edFreibestand;
    QLineEdit* edBestellbestand;
    QLineEdit* edFertigungsBestand;
    QLineEdit* edBedarfsliste;
    QLineEdit* edVerfuegbar;
    QLabel* lblReservierungenGesamt;
    QLabel* lblBestellbestandGesamt;
    QLabel* lblFertigungsbestandGesamt;
    QLabel* lblBedarfslisteGesamt;
    QLabel* lblDetail;
    QLabel* lblTeileID;
    QLabel* lblTermin;
    QLabel* lbTeil_ist_in_Bedarfsliste;
    QPushButton* btn_In_Bedarfsliste;
    QPushButton* btn_Disponiert_Setzen;
    QProgressBar* ProgressBar1;
    QLabel* lbAnzahl_disponiert;
    QProgressBar* pb_Anzahl_disponiert;
    QLabel* lbStarttermin;
    QTableWidget* grdArbeitsplan;
    QTableWidget* grdZeiten;
    QPushButton* btn_Arbeitsplan_aktualisieren;
    QPushButton* Btn_Arbeitsplan_neu_holen;
    QPushButton* Btn_DeleteAG;
    QPushButton* Btn_AddAG;
    QLabel* lbArbeitsgangNr;
    QMenu* popArbeitsplan;
    QMenu* popZeiten;

protected:
    void doShow() override;
    void doDestroy() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void baumFuellen();
    QTreeWidgetItem* item(int TeileID) const;
    void zeileZeigen(QTreeWidgetItem* it, const TDispoBaumZeile& z, bool ersteZeile);
    TGesamtDispoDienst::Fortschritt fortschritt();
    bool nichtsSelektiert(const QList<int>& teile, int knopf);
    // what the last steps could not do (the service's messages)
    void meldungenZeigen();
    void popupBauen();
    void oeffneTeil();

    TGesamtDispoDienst* m_dienst;
    int m_auftragNr = 0;
    int m_aufPos = 0;
    bool m_geladen = false;
    bool m_fuellt = false;
    bool m_ersteLadung = true;
};
