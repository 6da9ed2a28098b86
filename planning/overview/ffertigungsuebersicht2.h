#pragma once
// TFFertigungsuebersicht2 ("Fertigungsübersicht (Fertigungstand von
// Kundenaufträgen)"): the production progress of customer order positions,
// optionally with the progress on every work centre or every chosen
// planning group of a position; exported to CSV and printed. Reads only;
// nothing is queried until "Aktualisieren" or F5. An MDI child of the main
// menu, the order form (AuftragNr) and the article form (edt_ArtikelNr).
#include <QHash>
#include <QList>

#include "core/forms/quorform_mv.h"
#include "planning/daten/fertigungsuebersicht.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TDruckknopf;
class TqvcFilterPanel;

class TFFertigungsuebersicht2 : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "edt_ArtikelNr")
    Q_PROPERTY(int AuftragNr READ AuftragNr WRITE setAuftragNr)
public:
    Q_INVOKABLE explicit TFFertigungsuebersicht2(QWidget* owner = nullptr);
    ~TFFertigungsuebersicht2() override;

    int AuftragNr() const;
    void setAuftragNr(int Nummer);

    Q_INVOKABLE void btn_AktualisierenClick();
    void btn_ExportierenClick();
    void btn_DruckenClick();
    void Spalten_Sichtbarkeit();
    TFertFilter Filter() const;
    QList<TFertSortierung> Sortierung() const;
    const QList<TFertPosition>& Positionen() const { return m_zeilen; }
    // the grid column of a name (-1: none)
    int Spalte(const QString& Name) const;

    QDateEdit* dtp_VonTermin;
    QDateEdit* dtp_BisTermin;
    QDateEdit* dtp_VonInternerTermin;
    QDateEdit* dtp_BisInternerTermin;
    QDateEdit* dtp_StartterminAuftragVon;
    QDateEdit* dtp_StartterminAuftragBis;
    QLineEdit* edt_AuftragNr;
    QLineEdit* edt_AuftragPos;
    QLineEdit* edt_ArtikelNr;
    QLineEdit* edt_ArtikelBez;
    QLineEdit* edt_BestellNr;
    QDateEdit* dtp_VonBestellDatum;
    QDateEdit* dtp_BisBestellDatum;
    QComboBox* cbxUser;
    QComboBox* lcZustaendig_Fertigung;
    QComboBox* lcKunde;
    QComboBox* cbStatus;
    QComboBox* cbDisponiert;
    QComboBox* cbFertigungsstatus;
    QComboBox* cbAuftragsArt;
    QRadioButton* rbn_NurAuftraege;
    QRadioButton* rbn_MitKostenstellen;
    QRadioButton* rbn_MitKostenstellengruppen;
    QComboBox* cbx_AGErledigt;
    QDateEdit* dtp_KstStartVon;
    QDateEdit* dtp_KstStartBis;
    QCheckBox* cbAuftrag_Kostgruppe_relevant;
    QListWidget* lvw_Sortierung;
    QPushButton* btn_MoveItemUp;
    QPushButton* btn_MoveItemDown;
    QRadioButton* rb_Aufsteigend;
    QRadioButton* rb_Absteigend;
    QListWidget* lvw_Spalten;
    QTableWidget* grd_KostStGruppenPlanung;
    QTableWidget* wowgrd_AufPos;
    QLabel* lbl_AnzahlAuftraege;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Exportieren;
    QPushButton* btn_Drucken;
    QPushButton* btn_Schliessen;
    QMenu* ppm_AufPos;
    // the saved named filters of the user over every section
    TqvcFilterPanel* fpFertigungsuebersicht;
    // the planning groups' menu
    QMenu* ppm_KostStGruppenPlanung;

protected:
    void FormCreate() override;

private:
    void auswahlLesen();
    void gruppenLaden();
    QList<int> gewaehlteGruppen();
    void gridEinstellen();
    int spalteAnlegen(const QString& Name, const QString& Titel, const QString& Menue, const QString& Art, int Breite,
                      Qt::Alignment Ausrichtung, const QString& Gruppentitel, int Tag);
    const TFertPosition* zeile() const;
    void zeiterfassungOeffnen();

    QList<TFertPosition> m_zeilen;
    TFertAnsicht m_ansicht = TFertAnsicht::NurAuftraege;
    TFertigungsuebersichtDienst m_dienst;
    TDruckknopf* m_druck = nullptr;
};
