#pragma once
// TfKostenstellenZeit1 ("Kostenstellen Zeiten"): the standard barcode
// terminal. Workers scan, in this order, their personnel number, the work
// centre (or "<work centre>A<order ID>", or the papers' code of one
// operation "<work centre>A<order ID>A<operation>", the operating state's
// command letter before it), the operating state and the order ID, and at
// the end of a run the good and the scrap quantity; each field is
// checked when it is left and turns yellow when accepted, red when refused,
// and every check ends with a notice (TfHinweisZeiterfassung). The booking
// itself is the terminal service's (TTerminalDienst). Upper-case command
// letters steer the entry (X, N, L, P, K, G, B, R, F, E, M). The page
// "Zeiten" lists the booked times of a period. Deleting an occupation
// ("Buchungloeschen1") or time records ("loeschen1") is a rights component:
// what the rights took away when the window was set up stays refused.
//
// While the automatic operating states run, the window shows their status
// and check times, pauses them while a worker types and reads its
// occupations again after each check and every 10 s.
#include <QDate>
#include <QList>
#include <QString>

#include "shopfloor/terminal/barcodeterminalbasis.h"
#include "shopfloor/daten/terminaldienst.h"

class QAction;
class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class T_data_Zeit;
namespace mv::comp {
class TInfoPanel;
}

class TfKostenstellenZeit1 : public TBarcodeTerminalBasis {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfKostenstellenZeit1")
public:
    explicit TfKostenstellenZeit1(QWidget* owner = nullptr);
    ~TfKostenstellenZeit1() override;

    // --- the steps of an entry (run when a field is left) ------------------------
    void _Personal_Pruefen();
    void _Kostenstelle_Pruefen();
    void _Zustand_Pruefen();
    void _AuftragID_Verarbeiten();
    void _Menge_Pruefen();
    void _Ausschuss_Pruefen();
    void _Eingabe_Verbuchen();
    void _Gruppe_Verbuchen();
    void _Eingabe_Zuruecksetzen();
    void _Kostenstelle_Zuruecksetzen();
    // ESC: the entry starts over
    void _Alles_Zuruecksetzen();
    // a command letter on the page "Zeiterfassung"; true when swallowed
    bool _Befehl(QChar Buchstabe) override;
    void _Belegungen_Anzeigen() override;
    void _Zeiten_Anzeigen() override;

    // the service (tests set its clock)
    TTerminalDienst* Dienst() const { return m_dienst; }

    QTabWidget* PageControl1;
    QLineEdit* edPersonalNr;
    QLineEdit* edName;
    QLineEdit* edKostenstelle;
    QLineEdit* edKostBez;
    QLineEdit* edZustand;
    QLineEdit* edAuftragID;
    QLineEdit* edAuftragsdaten;
    QLineEdit* edMenge;
    QLineEdit* edAusschuss;
    QPushButton* btBuchen;
    QLabel* imgVerbucht;
    QLabel* imgNichtVerbucht;
    QButtonGroup* rgKostSortierung;
    QPushButton* btnSpeed_Aktualisieren;
    QTableWidget* grdBelegungen;
    QWidget* pnlUeberwachung;
    mv::comp::TInfoPanel* ipStatus;
    mv::comp::TInfoPanel* ipLetztePruefung;
    mv::comp::TInfoPanel* ipNaechstePruefung;
    QDateEdit* dVonDatum;
    QDateEdit* dBisDatum;
    QPushButton* btnZeitenAktualisieren;
    QPushButton* btnAuswahl;
    QPushButton* btnZeilenmodus;
    QPushButton* btnBearbeitungsmodus;
    QTableWidget* grdZeiten;
    QTimer* Timer_Refresh;

    // the state of the entry
    int Kostenstelle_Nr = 0;
    int AuftragNr = 0;
    int AuftragPos = 0;
    // the operation the scanned code named (KOSTRES.NUMMER; 0: none)
    int Arbeitsgang = 0;
    QString Teilenummer;
    int Anzahl_Belegungen = 0;
    bool Gruppenmodus = false;
    bool Pausenstatus = false;

protected:
    void FormCreate() override;
    void doClose(mv::vcl::CloseAction& action) override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void feldVerlassen(QLineEdit* Feld) override;
    TTerminalDienst* terminaldienst() const override { return m_dienst; }
    T_data_Zeit* zeitdienst() const override { return m_zeit; }

private:
    void fokus(QWidget* feld);
    void pausieren(bool Pause);
    const TBelegart* ersteDerArt(const QString& Laufzeitart) const;
    const TBelegart* gewaehlteBelegart() const;
    int personalnummer() const;
    QString sortierung() const;
    void zeitraum(int Code);
    void belegungGeaendert(int Zeile, int Spalte);
    void zeitGeaendert(int Zeile, int Spalte);
    void ueberwachungAnzeigen();

    TTerminalDienst* m_dienst;
    T_data_Zeit* m_zeit;
    bool m_fuellen = false;
    bool m_belegungBearbeiten = false;
};
