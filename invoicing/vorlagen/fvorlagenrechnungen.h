#pragma once
// TFVorlagenRechnungen ("Rechnungen aus Vorlagen erzeugen"): lists the
// template invoices; for the selected ones, in the order of selection,
// "Rechnungen erzeugen" writes one new invoice each and shows its number
// beside the template. TFVorlagenRechnungen_EMailDaten asks which e-mail
// data the new invoice takes when template and customer master differ.
#include <QHash>
#include <QList>

#include "core/forms/quorform_mv.h"
#include "invoicing/vorlagen/vorlagenrechnungen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
namespace mv::comp {
class TInfoPanel;
}

class TFVorlagenRechnungen_EMailDaten : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVorlagenRechnungen_EMailDaten")
public:
    explicit TFVorlagenRechnungen_EMailDaten(QWidget* owner = nullptr);

    TRechEMail Vorlage, Kunde, Ergebnis;
    bool Abgebrochen = true;

    QRadioButton* rb_Vorlage;
    QRadioButton* rb_Kunde;
    QRadioButton* rb_Eigene;
    QCheckBox* chk_Vorlage;
    QLabel* lbl_Vorlage;
    QCheckBox* chk_Kunde;
    QLabel* lbl_Kunde;
    QCheckBox* chk_Eigene;
    QLineEdit* ed_Eigene;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

    Q_INVOKABLE void btn_UebernehmenClick();

protected:
    void doShow() override;
    void keyPressEvent(QKeyEvent* e) override;
};

class TFVorlagenRechnungen : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVorlagenRechnungen")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel_2")
public:
    explicit TFVorlagenRechnungen(QWidget* owner = nullptr);
    ~TFVorlagenRechnungen() override;

    // loads the template list; the number of templates, -1 on error
    Q_INVOKABLE int _Vorlagen_Laden();
    // "Rechnungen erzeugen": the number of invoices created
    Q_INVOKABLE int btn_RechnungenErzeugenClick();
    // selects (or clears) a row; selection order is the creation order
    void Auswahl_Setzen(int Zeile, bool An);
    QList<int> Auswahl() const { return m_auswahl; }
    const QList<TVorlagenZeile>& Zeilen() const { return m_zeilen; }
    // the invoice created from the row in this window (0 when none)
    int NeueRechNr(int Zeile) const;
    TVorlagenRechnungen* Dienst() { return &m_dienst; }

    mv::comp::TInfoPanel* ip_Kopf;
    QTableWidget* grd_Vorlagen;
    QPushButton* btn_AllesAuswaehlen;
    QPushButton* btn_AuswahlAufheben;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_RechnungenErzeugen;
    QPushButton* btn_Schliessen;
    QWidget* pnl_Fortschritt;
    QLabel* lbl_AktuelleVorlage;
    QProgressBar* pb_Gesamtfortschritt;

protected:
    void doShow() override;

private:
    void rechnungOeffnen(int Nummer);

    TVorlagenRechnungen m_dienst;
    QList<TVorlagenZeile> m_zeilen;
    QList<int> m_auswahl;  // row numbers in the order of selection
    QHash<int, int> m_neu; // template number -> created invoice
    bool m_fuellen = false;
};
