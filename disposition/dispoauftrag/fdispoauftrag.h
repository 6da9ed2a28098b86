#pragma once
// TFDispoAuftrag ("Disposition Auftrag"): the disposition of one article
// position of a customer order. It builds the position's parts tree on the
// first activation, shows it with check marks for disposed nodes, and for
// the selected node the figures, the reservation, the open quantity with
// the requisition and direct order, and the node's operations. On closing
// it writes the position's state back and tells the open order windows.
// The work is done by TDispoAuftragDienst; this window only shows it.
#include <QDateTime>

#include "core/forms/quorform_mv.h"
#include "disposition/dispoauftrag/dispoauftragdienst.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidgetItem;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TFDispoAuftrag : public TFQuorForm_MV {
    Q_OBJECT
    // order, position, disposed state at the call and root node (or "-1")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Formular_Schluessel_3 Formular_Schluessel_4")
public:
    Q_INVOKABLE explicit TFDispoAuftrag(QWidget* owner = nullptr);

    // --- 10.201: loading and the tree ----------------------------------------------------
    bool _Aufpos_Laden();
    void _Baum_Aufbauen();
    void _Dispostatus_Aufruf_Anzeigen();
    QString _Dispostatus_Aktualisieren();
    void _Auftrag_Benachrichtigen();
    void _Lagerdeckung_Hinweis_Anzeigen();
    // the tree load of the first activation (runs once)
    void _Erste_Aktivierung();

    // --- 10.202: the node panel ------------------------------------------------------------
    void BaumChange();
    void BtReservierenClick();
    void BtResLoeschenClick();
    void cbDisponiertClick();
    void btMenge_Termin_speichernClick();
    void AdvGlowBtn_RefreshClick();

    // --- 10.203: operations ----------------------------------------------------------------
    void _Arbeitsgaenge_Oeffnen();
    void _Arbeitsgang_Neu();
    void AdvGlowBtn_DeleteAGClick();
    // the done flag ticked in the operations grid; the time-recording
    // warning for the node's last operation
    void grdArbeitItemChanged(QTableWidgetItem* item);

    // --- 10.204: requisitions and purchase orders -----------------------------------------------
    void BtAnfFertigungClick();
    void BtBestellungClick();
    void _Fehlende_In_Bedarfsliste();
    // tree menu "Selektierte in Bedarfsliste stellen": every selected node
    // (Ctrl+click) but the root, after the question
    void _Selektierte_In_Bedarfsliste();
    // the node's requisition list and the part's purchase list; the latter
    // disables "Direkt bestellen" when it has rows
    void _Anforderungsliste_Laden();
    void _Bestellliste_Laden();
    // the requisition list's menu: enabling by the selected row, deleting
    // (the position's own, not taken over), the demand list of the
    // position, the purchase order, the production order and its
    // disposition, each by name
    void _Bedarfsliste_Menue_Aufbauen();
    void PM_BedarfslistePopup();
    void PM_AnforderungloeschenClick();
    void PM_BedarfslisteOeffnenClick();
    void PM_BestellungOeffnenClick();
    void PM_FertigungsauftragOeffnenClick();
    void PM_DispositionFertigungsauftragOeffnenClick();
    // the title "Best.Nr.*" of the purchase list: that order at its position
    void _Bestellung_Der_Zeile_Oeffnen();
    const QList<TDispoAnforderung>& Anforderungen() const { return m_anforderungen; }
    const QList<TDispoBestellposition>& Bestellungen() const { return m_bestellungen; }
    QTableWidget* grdAnforderungen;
    QTableWidget* grdBestellung;
    QMenu* PM_Bedarfsliste = nullptr;
    QAction* PM_Anforderungloeschen = nullptr;
    QAction* PM_BedarfslisteOeffnen = nullptr;
    QAction* PM_BestellungOeffnen = nullptr;
    QAction* PM_FertigungsauftragOeffnen = nullptr;
    QAction* PM_DispositionFertigungsauftragOeffnen = nullptr;

    // --- 10.205: editing the tree ----------------------------------------------------------
    void PM_Teil_LoeschenClick();
    // true when deleted; closes the window when asked
    bool _GesamteDispoLoeschen(bool Schliessen);
    void AdvGlowBtn_LagerAuftragDeckenClick();

    // --- the tree's context menu and the part's windows ---------------------------------------
    void _Menue_Aufbauen();
    // enables and captions the entries by the selection and the current node
    void PM_StueckListePopup();
    void _Teil_Aufrufen();
    // picks an article ("A") or material ("M") and adds it below the current node
    void _Teil_Auswaehlen_Und_Hinzufuegen(const QString& Art);
    // adds the part below the current node; false when it is unknown
    bool _Teil_Hinzufuegen(const QString& TeileNr, const QString& Art);
    // removes every reservation of the position and unticks the tree
    void PM_AlleReservierungLoeschenClick();
    // the stocktaking booking of the part, then the panel again
    void btn_inventurClick(const TDispoKnoten& Knoten);
    // the scheduling dialog of the position (refused without a due date)
    void AdvGlowBtn_TerminierungClick();
    // the overall work plan editor of the position
    void btn_GesamtarbeitsplanClick();
    // the operations grid's menu
    void _Arbeitsgang_Menue_Aufbauen();
    void PM_ArbeitsgangLoeschenClick();
    void PM_Alle_AG_Neu_HolenClick();
    // the dates after the current operation one day apart (+1 / −1)
    void _Termine_Verschieben(int Schritt, bool Starttermin);
    // the time-record overview of the position
    void _Gebuchte_Zeiten_Oeffnen();
    QMenu* PM_StueckListe = nullptr;
    QMenu* PM_Arbeitsgang = nullptr;
    QPushButton* AdvGlowBtn_Terminierung = nullptr;
    QPushButton* btn_Gesamtarbeitsplan = nullptr;

    // the node shown in the panel (Nummer 0: none)
    const TDispoKnoten& Aktueller_Knoten() const { return m_knoten; }
    TDispoAuftragDienst* Dienst() const { return m_dienst; }
    const TDispoPosition& Position() const { return m_position; }
    int Wurzel() const { return m_wurzel; }
    bool Geaendert() const { return m_geaendert; }

    QFrame* ip_DispoStatus_Aufruf;
    QLabel* lbl_DispoStatus_Aufruf;
    QLabel* Lbl_Hinweis_Dispo;
    QLabel* lbl_Lagerdeckung_Hinweis;
    QTreeWidget* Baum;
    QLabel* lbTeileID;
    QLineEdit* edBedarf;
    QLineEdit* tResMenge;
    QDateEdit* dResTermin;
    QLineEdit* tZuteilungsmenge;
    QCheckBox* cbReserviert;
    QCheckBox* cbDisponiert;
    QPushButton* BtReservieren;
    QPushButton* BtResLoeschen;
    QLineEdit* edLagerBestand;
    QLineEdit* edMindestBestand;
    QLineEdit* edReservierBestand;
    QLineEdit* edFreibestand;
    QLineEdit* edBestellbestand;
    QLineEdit* edFertigungsBestand;
    QLineEdit* edBedarfsliste;
    QLineEdit* edVerfuegbar;
    QGroupBox* gbOffenerBedarf;
    QLineEdit* edMenge;
    QDateEdit* edBereitstellungsTermin;
    QPushButton* btMenge_Termin_speichern;
    QPushButton* BtAnfFertigung;
    QPushButton* BtBestellung;
    QLabel* lbl_Dispo_Info;
    QPushButton* AdvGlowBtn_Refresh;
    QTableWidget* grdArbeit;
    QPushButton* AdvGlowBtn_AddAG;
    QPushButton* AdvGlowBtn_DeleteAG;
    QPushButton* AdvGlowBtn_SaveAG;
    QPushButton* btn_Teil_Loeschen;
    QPushButton* btn_Fehlende_In_Bedarfsliste;
    QPushButton* btn_GesamteDispoLoeschen;
    QPushButton* AdvGlowBtn_LagerAuftragDecken;

protected:
    void doShow() override;
    void doActivate() override;
    void doDestroy() override;

private:
    QTreeWidgetItem* knotenItem(int nummer) const;
    void knotenAnzeigen(QTreeWidgetItem* item, const TDispoKnoten& k);
    void baumHakenLesen();
    // the panel's quantity field as a number; false with a message
    bool mengeLesen(QLineEdit* feld, double& menge, const QString& leer, const QString& falsch);

    TDispoAuftragDienst* m_dienst;
    TDispoPosition m_position;
    int aktuellerArbeitsgang() const;
    TDispoKnoten m_knoten;
    QList<TDispoAnforderung> m_anforderungen;
    QList<TDispoBestellposition> m_bestellungen;
    const TDispoAnforderung* gewaehlteAnforderung() const;
    QString m_zustandAufruf;
    int m_wurzelAufruf = -1;
    int m_wurzel = 0;
    QString m_planKz;
    bool m_geaendert = false;
    bool m_ersteAktivierung = true;
    bool m_uebergabeOk = true;
    bool m_baumLaedt = false;
    QDateTime m_aufrufzeit;
};
