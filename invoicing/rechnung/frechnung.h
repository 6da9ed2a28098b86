#pragma once
// TFRechnung: the invoice window for every kind of invoice. An invoice is
// opened by its number (Formular_Schluessel, or Formular_Schluessel_2 from
// the grids that show invoice numbers), or made from a delivery note: the
// note's number in Formular_Schluessel with the kind in
// Rechnungsart_Uebergabe (and the positions of one invoice address in
// Lieferpositionen_Auswahl); the window creates the invoice, takes the note
// over and clears the three values. The work on the database is the invoice
// service's (T_dataRechnung); the window shows head, positions and sums,
// holds the record lock of area "Rechnung" and shows the read-only states
// (locked by another user, cancelled, exported).
#include <QDateTime>
#include <QString>

#include "core/forms/quorform_mv.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TRavePrintDialog;
namespace mv::comp {
class TInfoPanel;
}

class TFRechnung : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechnung")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Auswahl_Nummer Auswahl_Name")
public:
    explicit TFRechnung(QWidget* owner = nullptr);
    ~TFRechnung() override;

    // a new invoice of the kind ("R", "G", "P", "V", "I"), shown; false on failure
    Q_INVOKABLE bool _Rechnung_Neu(const QString& Art);
    // shows the invoice (0 or less: none) with its lock; false when it does not exist
    Q_INVOKABLE bool _Rechnung_Laden(int RechNr);
    // "+ Lieferschein": notes or positions picked in the delivery-note picker
    void btn_LieferscheinClick();
    // delivery notes or positions (LIEFPOS.NUMMER) into the shown invoice
    bool _Lieferscheinholen(const QList<int>& Nummern, bool NachPositionen, bool OhneAdressPruefung);
    // "Neu": the kind dialog (by name) and what it chose
    void btn_NeuClick();
    // "Neu" choice "G": a correction invoice of the shown invoice with the
    // positions picked in the invoice-position picker (by name)
    void _Korrekturrechnung_Neu();
    // "Stornieren": the questions, the cancel dialog and the service's steps
    void btn_StornoClick();
    // "Kopieren"
    void btn_kopierenClick();
    // "Drucken": the print dialog with the kind's report; a real output sets
    // the invoice date
    void btn_DruckenClick();
    // "Neue Zahlung": the payment entry for this invoice (by name)
    void btn_ZahlungClick();
    // "Liste F8": the invoice picker (by name)
    void btn_ListeClick();

    int Rechnungsnummer() const { return m_nr; }
    QString Rechnungsart() const { return m_art; }
    // another user holds the lock: the window is read-only
    bool Gesperrt() const { return m_fremdGesperrt; }

    // the texts of the kinds: title ("Rechnung" …)
    static QString _Rechnungsart_Text(const QString& Art);

    mv::comp::TInfoPanel* ip_Kopf;
    QWidget* pnl_Container;
    QLineEdit* edt_RechNr;
    QLabel* lbl_Art;
    QLabel* lbl_Sperre;
    QLabel* lbl_Storno;
    QLabel* lbl_Kunde;
    QLabel* lbl_Adresse;
    QLabel* lbl_Summen;
    QLabel* lbl_MwstHinweis;
    QLabel* lbl_Zahlung;
    QTableWidget* grd_Positionen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Liste;
    QPushButton* btn_Neu;
    QPushButton* btn_Lieferschein;
    QPushButton* btn_PositionLoeschen;
    QPushButton* btn_Storno;
    QPushButton* btn_kopieren;
    QPushButton* btn_Drucken;
    QPushButton* btn_Zahlung;
    QPushButton* btn_ProformaUmwandeln;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;
    void doDestroy() override;

private:
    void anzeigen();
    void sperreSetzen();
    void sperreLoesen();

    int m_nr = 0;
    QString m_art;
    bool m_storno = false;
    bool m_exportiert = false;
    bool m_fremdGesperrt = false;
    bool m_sperreGesetzt = false;
};
