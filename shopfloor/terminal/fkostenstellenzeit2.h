#pragma once
// TfKostenstellenZeit2 ("Kostenstellen Zeiten 2"): the barcode terminal of
// the "Qelto" time recording. A worker scans the personnel number, a work
// centre (or "N" and an operation number) and an operating state; the
// state opens an occupation, ends the running one and opens the next, or
// ends it ("keine") with good quantity, scrap and minutes asked in
// TfZeitVerbrauch2 or, for a machine running several orders,
// TfZeitverbrauch3. After a booking the person stays and the next work
// centre can follow. Command letters: P, K, B, R, F, E. The rules and
// bookings are TQeltoTerminal's; the page "gebuchte Daten" lists the
// booked times of a period.
#include <QList>
#include <QString>
#include <QVariantMap>

#include "shopfloor/terminal/barcodeterminalbasis.h"
#include "shopfloor/daten/terminaldienst.h"
#include "shopfloor/variants/qeltoterminal.h"

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class T_data_Zeit;

class TfKostenstellenZeit2 : public TBarcodeTerminalBasis {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfKostenstellenZeit2")
public:
    explicit TfKostenstellenZeit2(QWidget* owner = nullptr);
    ~TfKostenstellenZeit2() override;

    // --- the steps of an entry ------------------------------------------------------------------
    void _Personal_Pruefen();
    // the work-centre step: the code, the capacity, the running occupation
    void _Kostenstelle_Eingegeben();
    // the state step: books when the entry is complete
    void _Zustand_Eingegeben();
    void _Eingabe_Zuruecksetzen();
    void _Kostenstelle_Zuruecksetzen();
    void _Alles_Zuruecksetzen();
    bool _Befehl(QChar Buchstabe) override;
    void _Belegungen_Anzeigen() override;
    void _Zeiten_Anzeigen() override;

    TQeltoTerminal* Terminal() const { return m_terminal; }

    QTabWidget* opRegister;
    QPushButton* btnEnde;
    QLineEdit* edPersonalNr;
    QLineEdit* edName;
    QLineEdit* edKostenstelle;
    QLineEdit* edKostbez;
    QLineEdit* edZustand;
    QLineEdit* edAuftragID;
    QLineEdit* edAuftragdaten;
    QTableWidget* grdStatus;
    QTableWidget* grdKostenstellen;
    QButtonGroup* rgKostSortierung;
    QDateEdit* edVonDatum;
    QDateEdit* edBisDatum;
    QTableWidget* grdZeit;

    TNeuer_ZeitSatz Neuer_ZeitSatz;
    TLaufender_ZeitSatz Laufender_ZeitSatz;
    QString Kostenstelle_Nr;
    int Anzahl_Belegungen = 0;
    int Arbeitsgang_Nr = 0;
    int Person_Gemerkt = 0;

protected:
    void FormCreate() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void feldVerlassen(QLineEdit* Feld) override;
    TTerminalDienst* terminaldienst() const override { return m_dienst; }
    T_data_Zeit* zeitdienst() const override { return m_zeit; }

private:
    bool auftragPruefen();
    bool zustandPruefen();
    bool eingabeVollstaendig() const;
    bool zustandVerbuchen();
    bool zeitsatzBeenden();
    void zeitsatzEroeffnen();
    void eingabeAbschliessen();
    void zeitsaetzeLeeren();

    TTerminalDienst* m_dienst;
    T_data_Zeit* m_zeit;
    TQeltoTerminal* m_terminal;
};
