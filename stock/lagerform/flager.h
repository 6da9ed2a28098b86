#pragma once
// TFLager "Lager: Artikel / Material": the stock of one article or
// material — figures and values, stock and last stocktaking per location
// and batch, movements, reservations, monthly turnover — with the manual
// booking, the manual reservation, the allotment of stock to reservations
// and the stocktaking dialog. The business lives in TLagerformDaten.
#include "core/forms/satzfenster.h"
#include "stock/lagerform/lagerformdaten.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TKnopfzeile;
class T_dataChargen;

class TFLager : public TFSatzfenster {
    Q_OBJECT
    // the part number and kind the launcher hands over
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    Q_INVOKABLE explicit TFLager(QWidget* owner = nullptr);
    ~TFLager() override;

    // loads the part of the part-number edit ("Aktualisieren") as the
    // window's record (Laden)
    void btnAktualisierenClick();
    // "Buchen (F6)"
    void btnBuchenClick();
    void btnReservierungErzeugenClick();
    void btnReservierungLoeschenClick();
    void btnLagerbestandZuteilenClick();
    void btnInventurClick();
    // the reason named "Lagerzugang" or "Lagerabgang" after the quantity's sign
    void Buchungsgrund_Vorschlagen();
    // "Manuelle Umbuchung" on the movements or the stock per location: the
    // relocation dialog for the part and the location of the table's current
    // row (modal); the part is loaded again afterwards
    void Manuelle_Umbuchung(QTableWidget* Tabelle);
    // "...": the open purchase positions of the part (the purchasing
    // overview, filtered by the part number); the window shown
    void btnBestellungenClick();
    // "Liste F8": the article or material list (modal); a chosen number is loaded
    void btnListeClick();
    // the batch list of the booking panel: "Neue Charge anlegen", "Charge
    // auswählen", a separator, the part's ten highest batch numbers
    void Chargenliste_Fuellen();
    // an entry of that list chosen (new batch, batch list, or a number)
    void Charge_Gewaehlt(int Index);
    // the batch window for a batch number (nothing for 0 or none)
    void Charge_Oeffnen(int ChargenNr);
    // scanner mode (held for every stock form): the letters X, M, F, A and P
    // start scanned codes and are swallowed; F2 toggles it
    static bool Scannermodus();
    void Scannermodus_Setzen(bool An);

    bool Geladen() const { return m_geladen; }
    const TLagerTeil& Teil() const { return m_teil; }
    const TLagerKennzahlen& Zahlen() const { return m_zahlen; }
    TLagerformDaten* Daten() const { return m_daten; }

    QLineEdit* tTeileNr;
    QRadioButton* rbArtikel;
    QRadioButton* rbMaterial;
    QPushButton* btnAktualisieren;
    QPushButton* btnListe;
    QLabel* lblModus;
    QPushButton* btnTeilAufrufen;
    QPushButton* btnInventur;
    QPushButton* btnSchliessen;
    QPushButton* btnLagerbestandZuteilen;
    QPushButton* btnLagerumschlagDiagramm;
    QLabel* lblTeilebezeichnung;
    QLabel* lblLagerort;
    QLabel* lblGewicht;
    QLabel* lblMindestbestand;
    QLabel* lblMaximalbestand;
    QLabel* lblMeldebestand;
    QLabel* lblLagerbestand;
    QLabel* lblReserviert;
    QLabel* lblInFertigung;
    QLabel* lblBestellt;
    QLabel* lblBestellEinheit;
    QPushButton* btnBestellungen;
    QLabel* lblVerfuegbar;
    QLabel* lblLagerwertProTeil;
    QLabel* lblEkWert;
    QLabel* lblInventurwert;
    QLabel* lblKalkEkWert;
    QTabWidget* pcLager;
    QTableWidget* brLagerBew;
    QTableWidget* brLagerRes;
    QTableWidget* grdBestandLagerort;
    QTableWidget* grdInvBestaende;
    QTableWidget* sgLagerumschlag;
    QCheckBox* cbNullBestaende;
    QCheckBox* cbErledigteReservierungen;
    // manual booking
    QLineEdit* tMenge;
    QLineEdit* tBemerkung;
    QComboBox* LCLagerBuchungsGrund;
    QComboBox* lcPersonal;
    QLineEdit* edAuftragNr;
    QLineEdit* edAufpos;
    QComboBox* fcTreeCombo_Lagerorte;
    QComboBox* dbc_ChargenNr;
    QLineEdit* tCharge;
    QPushButton* btnBuchen;
    QWidget* pnlManuelleBuchung;
    // manual reservation
    QLineEdit* edResMenge;
    QLineEdit* edResAuftrag;
    QLineEdit* edResAufpos;
    QPushButton* btnReservierungErzeugen;
    QPushButton* btnReservierungLoeschen;
    QAction* mi_UmbuchungBewegung;
    QAction* mi_UmbuchungBestand;

protected:
    // the stock of the part of the number with the kind chosen (empty:
    // none); a number that is no stock part is told and shows nothing
    bool Kopf_Laden(const QString& Schluessel) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void keyPress(mv::vcl::KeyPressArgs& args) override;

private:
    void auswahllistenFuellen();
    // the table's popup menu with "Manuelle Umbuchung"
    QAction* umbuchungsmenue(QTableWidget* Tabelle, const char* Name);
    T_dataChargen* m_chargen = nullptr;
    // the part line's buttons, under the user's rights
    TKnopfzeile* m_teilzeile;
    void anzeigen();
    void kennzahlenAnzeigen();
    void bewegungenLesen();
    void reservierungenLesen();
    void bestaendeLesen();
    void inventurbestaendeLesen();
    void umschlagLesen();
    void teilAufrufen();
    QString teileArt() const;

    TLagerformDaten* m_daten;
    TLagerTeil m_teil;
    TLagerKennzahlen m_zahlen;
    // false while the loaded part's figures could not be read (shown empty)
    bool m_zahlenGelesen = true;
    bool m_geladen = false;
    // the key handed over was taken on the first show
    bool m_schluesselGenommen = false;
};
