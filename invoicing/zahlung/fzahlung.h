#pragma once
// TFZahlung ("Zahlungseingang"): books payments against invoices and
// correction invoices. The invoice comes from its key (the
// invoice form's "Neue Zahlung"; the main menu hands "-1") or is typed;
// the window shows total, paid and open amount, proposes the amount from
// the payment term at the booking date (cash discount steps, late days and
// interest) and books through the invoice service, which brings the
// invoice's paid sum and flag up to date.
#include <QString>

#include "core/forms/quorform_mv.h"
#include "invoicing/daten/datarechnung.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace mv::comp {
class TInfoPanel;
}

class TFZahlung : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFZahlung")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Auswahl_Nummer")
public:
    explicit TFZahlung(QWidget* owner = nullptr);
    ~TFZahlung() override;

    // "Aktualisieren": loads the invoice of the number field
    Q_INVOKABLE bool BtSuchenClick();
    // books the amount of the amount field; true when a payment was written
    Q_INVOKABLE bool _Zahlung_Verbuchen();

    int Rechnungsnummer() const { return m_nr; }
    double Summe_Zahlungen() const { return m_summe; }

    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* tRechNr;
    QLabel* lbl_RechNr;
    QPushButton* BtSuchen;
    QPushButton* BtRechlist;
    QPushButton* btKundenFenster;
    QDateEdit* edDatum;
    QLabel* lbl_Rechnung;
    QLabel* lbl_Offen;
    QLabel* tZahlung;
    QRadioButton* rbSkonto1;
    QRadioButton* rbSkonto2;
    QRadioButton* rbKeinSkonto;
    QLabel* lbl_Skonto1;
    QLabel* lbl_Skonto2;
    QLabel* lbl_Netto;
    QLineEdit* tZahlungsbetrag;
    QPushButton* BtVerbuchen;
    QSpinBox* edSpinVerzTage;
    QLineEdit* edVerzZinsen;
    QLabel* tSummeZahlungen;
    QPushButton* BtSummeLoesch;
    QLabel* lZahlungVerbucht;
    QPushButton* BtZahlungsliste;
    QPushButton* btn_Schliessen;

protected:
    void FormCreate() override;

private:
    void leeren();
    void zielAuswerten();
    void stufeWaehlen(int stufe);
    void zinsenRechnen();
    double betrag(bool* ok = nullptr) const;

    int m_nr = 0;
    bool m_gutschrift = false;
    double m_summe = 0;
    TZahlungsVorschlag m_v;
};
