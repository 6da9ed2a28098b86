#pragma once
// TBarcodeTerminalFenster ("Kostenstellen Zeiten"): the barcode terminal of the
// "Lunsk" time recording. Workers scan their personnel number, a work-centre
// code ("12A345" work centre and order ID, "12T88" a nesting job), an
// operating state, the order ID and the quantity. Upper-case command
// letters steer the entry (X, N, L, P, K, G, B, R, F, E, M): after R, F or E
// an order ID starts an occupation, ends one with time and quantity, or
// takes time and quantity typed by hand; without a command the state way
// opens, switches or ends the occupation of the work centre ("verbuchen").
// The bookings are TBarcodeBuchungen's; the dialogs are the shared time
// and quantity dialogs. The Ostrimo terminal takes an operation number or
// an overhead work centre in the work-centre field, books an overhead work
// centre at once by the command letter, ends through TFZeiteingabe5 and
// asks for no minutes in the state way; it knows the letters R, F, E, P,
// K, B and M only. The page "Zeiten" lists the booked times, the page
// "Kostenstellen" sets several work centres to one idle state. Ostrimo's
// lists can be edited: the occupations in their editing mode (a rights
// component), the booked times' figures after "Bearbeitungsmodus".
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "shopfloor/terminal/barcodeterminalbasis.h"
#include "shopfloor/terminal/zeitdialog.h"
#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/variants/barcodebuchungen.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class T_data_Zeit;

class TBarcodeTerminalFenster : public TBarcodeTerminalBasis {
    Q_OBJECT
public:
    TBarcodeTerminalFenster(QWidget* owner, TBarcodeBuchungen::Terminal Art);
    ~TBarcodeTerminalFenster() override;

    // --- the steps of an entry (run when a field is left) ------------------------
    void _Personal_Pruefen();
    void _Kostenstelle_Pruefen();
    void _Zustand_Pruefen();
    void _AuftragID_Verarbeiten();
    void _Eingabe_Verbuchen();
    void _Gruppe_Verbuchen();
    void _Eingabe_Zuruecksetzen();
    void _Kostenstelle_Zuruecksetzen();
    void _Alles_Zuruecksetzen();
    // a command letter on the page "Zeiterfassung"; true when swallowed
    bool _Befehl(QChar Buchstabe) override;
    void _Belegungen_Anzeigen() override;
    void _Zeiten_Anzeigen() override;
    void _Kostlist_Verbuchen();
    // Ostrimo's editing mode: the row of the occupation list written back
    // with its work centre, start, order, position, planned work centre and
    // operation as the list shows them ("Buchung speichern", and each edited
    // cell); a cell that is no number or date is refused. True when written.
    bool _Belegung_Speichern(int Zeile);

    TBarcodeBuchungen* Buchungen() const { return m_buchungen; }
    T_data_Zeit* Zeitbuchung() const { return m_zeit; }

    QTabWidget* PageControl1;
    QLineEdit* edPersonalNr;
    QLineEdit* edName;
    QLineEdit* edKostenstelle;
    QLineEdit* edKostbez;
    QLineEdit* edZustand;
    QLineEdit* edAuftragID;
    QLineEdit* edAuftragdaten;
    QLineEdit* edMenge;
    QPushButton* btBuchen;
    QLabel* imVerbucht;
    QLabel* imNichtVerbucht;
    QTableWidget* grdStatus;
    QTableWidget* grdKostenstellen;
    QButtonGroup* rgKostSortierung;
    QDateEdit* edVonDatum;
    QDateEdit* edBisDatum;
    QTableWidget* grdZeit;
    QListWidget* grdKostlist;
    QComboBox* lcPersonal;
    QTableWidget* grdBelegungsartliste;
    QPushButton* btKostlist_Verbuchen;
    // Ostrimo: the occupations edited in the list (a rights component)
    QCheckBox* cbBearbeitungsmodus = nullptr;
    // the occupation list's pop-up: the current row written back
    QAction* Buchungspeichern1 = nullptr;

    // the state of the entry
    QString Kostenstelle_Nr;
    QString Auftragskennung;
    int AuftragNr = 0;
    int AuftragPos = 0;
    int KostresNr = 0;
    QString Teilenummer;
    int Anzahl_Belegungen = 0;
    QString Letzter_Befehl;
    bool Gruppenmodus = false;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void feldVerlassen(QLineEdit* Feld) override;
    TTerminalDienst* terminaldienst() const override { return m_dienst; }
    T_data_Zeit* zeitdienst() const override { return m_zeit; }

private:
    bool ostrimo() const { return m_art == TBarcodeBuchungen::Terminal::Ostrimo; }
    QString routine(const char* Name) const { return className() + QLatin1String(Name); }
    void lunskKostenstelle();
    void ostrimoKostenstelle();
    // the overhead work centre booked by the last command letter
    void gemeinkostenBuchen(int Kostenstelle, const QString& Kostbez);
    // TFZeiteingabe5 with the running minutes in the set-up or production
    // field; what it handed back, none when it was cancelled or closed
    std::optional<TZeitwerte> zeiteingabe5(int Minuten, bool Ruesten, int Fokus);
    void zustandSetzen(const TBelegart* b);
    int person() const;
    void endeDerEingabe();
    // Ostrimo: the work centre starts over, the person too with ZEITERF_ESC_ALLES_ZURUECK "J"
    void kostenstelleNeu();
    // Ostrimo: an accepted work centre painted yellow (not with ZEITERF_ESC_ALLES_ZURUECK "J")
    void kostenstelleAngenommen();
    void belegungenBearbeiten(bool Ein);
    void belegungGeaendert(int Zeile, int Spalte);
    // Ostrimo: the times list's editing mode ("Bearbeitungsmodus" on,
    // "Zeilenmodus" off) and a figure changed there, written at once
    void zeitenBearbeiten(bool Ein);
    // Ostrimo's page "Kostenstellen": the person of the logged-in user chosen
    void personDesBenutzers();
    void zeitGeaendert(int Zeile, int Spalte);
    // the time of an order booked through the service; the notice after it
    void endeBuchen(const TZeitBuchung& b, int BelegungNr, int KalenderID, const QString& Meldung);
    void auftragStarten(const TBarcodeBelegung* weitere);
    void auftragBeenden(const TBarcodeBelegung& belegung, bool auswahl);
    void auftragDirekt();
    TZeitBuchung buchung(double Menge, double Minuten, double Ruestzeit, const QDateTime& Start,
                         const QString& Bemerkung) const;

    TBarcodeBuchungen::Terminal m_art;
    bool m_allesZurueck = false;
    bool m_bearbeitenVerweigert = false;
    bool m_fuellen = false;
    bool m_zeitenBearbeiten = false;
    TTerminalDienst* m_dienst;
    T_data_Zeit* m_zeit;
    TBarcodeBuchungen* m_buchungen;
    QString m_teileID;
};

class TfKostenstellenZeit : public TBarcodeTerminalFenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfKostenstellenZeit")
public:
    explicit TfKostenstellenZeit(QWidget* owner = nullptr);
};

class TfKostzeit5 : public TBarcodeTerminalFenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfKostzeit5")
public:
    explicit TfKostzeit5(QWidget* owner = nullptr);
};
