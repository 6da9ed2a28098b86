#pragma once
// TfKostZeit4Tarv ("BDE"): the barcode terminal of the time-recording kind
// "Tarv". The worker scans the personnel number, then one barcode: "E" and
// an operation books finished work through the time and quantity dialog
// (TfZeiteingabe4Tarv), a work centre for overhead time opens
// TfZeitVerbrauch4Tarv. The rules are TTarvTerminal's, the bookings
// T_dataZeitTarv's; the window shows notices and the person's times.
#include <QDate>
#include <memory>

#include "core/forms/quorform_mv.h"
#include "shopfloor/variants/tarvterminal.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class T_dataZeitTarv;

class TfKostZeit4Tarv : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TfKostZeit4Tarv")
public:
    explicit TfKostZeit4Tarv(QWidget* owner = nullptr);
    ~TfKostZeit4Tarv() override;

    // leaving the personnel field and the second input
    void _Personal_Pruefen();
    void _Eingabe_Pruefen();
    void _Zeiten_Anzeigen();
    void _Zuruecksetzen();

    T_dataZeitTarv* Daten() const { return m_daten; }
    TTarvTerminal& Terminal() { return *m_terminal; }

    QLineEdit* edPersonalNr;
    QLineEdit* edName;
    QLineEdit* edKostenstelle;
    QLineEdit* edKostbez;
    QLineEdit* edAuftragdaten;
    QTableWidget* grdZeiten;
    QDateEdit* tZeitenDatum;
    QLabel* lAssistentenModus;
    QLabel* lSumme;
    QPushButton* btnEnde;

protected:
    void doShow() override;
    void keyDown(mv::vcl::KeyEventArgs& args) override;
    void keyPress(mv::vcl::KeyPressArgs& args) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void meldung(const TTarvAntwort& a);
    void zeitdialog();
    void gemeinkosten();
    void datenerfassung();

    T_dataZeitTarv* m_daten = nullptr;
    bool m_eigeneDaten = false;
    std::unique_ptr<TTarvTerminal> m_terminal;
    bool m_inPruefung = false;
};
