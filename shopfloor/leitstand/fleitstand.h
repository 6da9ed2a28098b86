#pragma once
// TFLeitstand ("Leitstand"): the production floor at a glance. The work
// centres with their current occupation, and on a time grid one row per
// work centre with the times booked on it in the period, its occupation up
// to now and, on request, the forecast end of the running production; a
// click on a bar shows its details with the target/actual comparison. The
// booked times of the period (changed in place only with the right of
// "btnZeitAendern"; new minutes are priced anew), statistics by operating
// state and run-time kind with their charts and prints ("StatistikBZ",
// "StatistikLA"), and the user's saved settings. Every statement is the
// control-station service's, with bound values.
#include <QDate>
#include <QList>
#include <QString>

#include "core/forms/quorform_mv.h"
#include "shopfloor/daten/leitstanddienst.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QMenu;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class TDruckknopf;
class TFrameCustomGrid;
class TKnopfzeile;
class TKreisdiagramm;
class T_data_Zeit;
class TSTimeGridTime;
namespace mv::comp {
class TInfoPanel;
}

class TFLeitstand : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFLeitstand")
public:
    explicit TFLeitstand(QWidget* owner = nullptr);
    ~TFLeitstand() override;

    // the clock of the bars and the period (tests set their own)
    TLeitstandDienst* Dienst() const { return m_dienst; }

    // "Aktualisieren" (F5, the timer): the work centres, then their times,
    // bars and statistics
    void btAktualisierenClick();
    void _KST_Holen();
    void _Kst_Daten_Aktualisieren();
    void _Zeiten_Holen();
    void _Kalender_Kst_Fuellen();
    void _Stat_Betriebszustand_Holen();
    void _Stat_Laufzeitarten_Holen();
    void _Details_Leeren();
    // the details of a bar (its index in the time table)
    void Eintrag_Zeigen(int Index);
    // the hint of a bar by its run-time kind (empty: the grid's own)
    QString Eintrag_Hinweis(int Index) const;
    // the work centre of the list's row becomes the selected one
    void Kostenstelle_Waehlen(int Zeile);
    // the refresh timer from the check box and the interval text
    void Timer_Setzen();
    // saved settings
    void lcUserFilterChange();
    void btnFilterSpeichernClick();
    void btnFilterLoeschenClick();
    void Kostenstelle_Hinzufuegen(int KostenstNr);
    void Kostenstelle_Entfernen();
    // the time grid's menu as it opens: its entries act on the selected bar
    void popupTimePopup();
    // the statistics' print
    void btnDruckBzDetailsClick();
    void btnDruckLaDetailsClick();
    // the filter as the controls hold it
    TLeitstandFilter Filter() const;

    const TLeitstandZeittafel& Zeittafel() const { return m_tafel; }
    const QList<QVariantMap>& Kostenstellen() const { return m_kst; }
    const QList<QVariantMap>& Zeiten() const { return m_zeiten; }
    int Gewaehlter_Eintrag() const { return m_eintrag; }

    mv::comp::TInfoPanel* ip_Header;
    mv::comp::TInfoPanel* ip_FilterContainer;
    QPushButton* btn_OpenCloseFilter;
    // saved settings
    QComboBox* lcUserFilter;
    QCheckBox* cbStandardfilter;
    QPushButton* btnFilterSpeichern;
    QPushButton* btnFilterLoeschen;
    QRadioButton* rbFilterKriterien;
    QRadioButton* rbFilterNurBestimmteKst;
    QTableWidget* dbGridBestimmteKst;
    // criteria
    QWidget* pnlKriterien;
    QComboBox* cbBelegungsart;
    QComboBox* tcGruppe;
    QComboBox* cbLaufzeitart1;
    QCheckBox* cbNurAktiveKst;
    QRadioButton* rbSortKstNr;
    QRadioButton* rbSortKstBez;
    QRadioButton* rbSortBetriebszustand;
    QRadioButton* rbDatenAnzeigeGeladene;
    QRadioButton* rbDatenAnzeigeAuswahl;
    QSpinBox* spineditTageVor;
    QSpinBox* spineditTageNach;
    QDateEdit* dbDateTimeTerminVon;
    QDateEdit* dbDateTimeTerminBis;
    QCheckBox* cbFilterAbfrageIntervallAbfrage;
    QLineEdit* edAktualiesierungsIntervall;
    QPushButton* btAktualisieren;
    QPushButton* btnClose;
    // the work centres and the pages
    QTableWidget* dbCtrlGridKst;
    QTabWidget* aopgr_Zeiten;
    TFrameCustomGrid* LeitstandKalender;
    QCheckBox* cbUhrzeitEinblenden;
    QCheckBox* cbVorhersageEinblenden;
    QTableWidget* grdZeit;
    QPushButton* btnZeitAendern;
    // statistics
    QComboBox* lcFilterLaufzeitart;
    TKreisdiagramm* chartBetriebszustand;
    TKreisdiagramm* chartLaufzeitarten;
    QTableWidget* grdStatBetriebszustand;
    QTableWidget* grdStatLaufzeitart;
    QLabel* lBzRuestzeit;
    QLabel* lBzFertigZeit;
    QLabel* lBzGeszeitStd;
    QLabel* lLaRuestzeit;
    QLabel* lLaFertigZeit;
    QLabel* lLaGeszeitStd;
    QPushButton* btnDruckBzDetails;
    QPushButton* btnDruckLaDetails;
    QPushButton* btnDruckBzGrafik;
    QPushButton* btnDruckLaGrafik;
    // the time grid's menu
    QMenu* popupTime;
    QAction* mnuAuftragZeigen;
    QAction* mnuZeiterfassungZeigen;
    QAction* mnuArtikelAnzeigen;
    // details
    QTabWidget* aopgr_Details;
    QLabel* lInfoZeitVonBis;
    QLabel* lInfoTyp;
    QLabel* lInfoKstNr;
    QLabel* lInfoPersNr;
    QLabel* lInfoBelegArtBez;
    QLabel* lInfoAuftragNr;
    QLabel* lInfoArtikelNr;
    QLabel* lInfoBuchungsmenge;
    QLabel* lbInfoIstZeit;
    QLabel* lInfoSollBuchungsmenge;
    QTableWidget* grdGesamtauftrag;
    QPushButton* btnInfoKst;
    QPushButton* btnInfoPersonal;
    QPushButton* btnInfoAuftrag;
    QPushButton* btnInfoArtikel;
    QPushButton* btnInfoBetriebszustand;
    QPushButton* btnInfoZeitverbrauch;
    QTimer* AnzeigeTimer;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void doClose(mv::vcl::CloseAction& action) override;

private:
    void filterAnwenden(const TLeitstandEinstellung& e);
    void filterLaden(const QString& Name);
    void bestimmteAnzeigen();
    void zeitGeaendert(int Zeile, int Spalte);
    void statistikDrucken(const char* Bericht);
    QList<int> geladeneKostenstellen() const;
    int gewaehlteKostenstelle() const;
    void oeffnen(const QString& Was);

    TLeitstandDienst* m_dienst;
    T_data_Zeit* m_zeit;
    TKnopfzeile* m_knoepfe;
    TDruckknopf* m_druck;
    QList<QVariantMap> m_kst;
    QList<QVariantMap> m_zeiten;
    QList<QVariantMap> m_statBz;
    QList<QVariantMap> m_statLa;
    TLeitstandZeittafel m_tafel;
    QList<TLeitstandEinstellung> m_einstellungen;
    QList<QPair<int, QString>> m_bestimmte;
    QList<QVariantMap> m_gruppen;
    QString m_druckBericht;
    int m_eintrag = -1;
    int m_kstZeile = -1;
    int m_filterNummer = 0;
    bool m_laden = false;
    bool m_fuellen = false;
    bool m_filterOffen = true;
};
