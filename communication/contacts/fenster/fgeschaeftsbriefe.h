#pragma once
// TFGeschaeftsbriefe ("Geschäftsbriefe"): the list of free business letters
// (newest first) with the editor of the highlighted one beside it: the
// recipient's address and the letter's subject and content; "Neu",
// "Speichern", "Kopieren", "Löschen" (after a question), "Ausgabe" through
// the print dialog, the address taken over from a customer, supplier or
// employee. The rows and rules are T_dataGeschaeftsbriefe's.
#include "communication/contacts/daten/datageschaeftsbriefe.h"
#include "core/forms/listenfenster.h"

class QLineEdit;
class QTextEdit;
class TRavePrintDialog;

class TFGeschaeftsbriefe : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFGeschaeftsbriefe")
public:
    Q_INVOKABLE explicit TFGeschaeftsbriefe(QWidget* owner = nullptr);

    void btn_AktualisierenClick() { Aktualisieren(); }
    void btn_NeuClick() { Neu(); }
    void btn_SpeichernClick();
    void btn_KopierenClick();
    void btn_LoeschenClick() { Loeschen(); }
    // prints the letter through the print dialog (the user picks the
    // output): the report group "RGGeschäftsbriefe", the letter's number as
    // the record number
    void btn_AusgabeClick();
    // the dialog, set up for the letter
    TRavePrintDialog* Druckdialog(int Nummer);
    void btn_KundeClick();
    void btn_LieferantClick();
    void btn_PersonalClick();

    // the number of the highlighted letter (0: none)
    int Aktuelle_Nummer() const;
    // highlights the letter of that number
    void Nummer_Waehlen(int Nummer);

    mv::comp::TwowDBGrid* const& grd_Briefe = grd_Liste;
    QWidget* pnl_Brief;
    QLineEdit* ed_Name;
    QLineEdit* ed_Bezeichnung;
    QLineEdit* ed_Strasse;
    QLineEdit* ed_Land;
    QLineEdit* ed_PLZ;
    QLineEdit* ed_Ort;
    QLineEdit* ed_Betreff;
    QTextEdit* mem_Inhalt;
    QPushButton* btn_Kopieren;
    QPushButton* btn_Ausgabe;
    QPushButton* btn_Kunde;
    QPushButton* btn_Lieferant;
    QPushButton* btn_Personal;

protected:
    void Satz_Neu() override;
    void Satz_Loeschen(const QString& Schluessel) override;
    void Geladen() override;
    void doShow() override;
    // a letter changed elsewhere: the list read afresh, unless the editor
    // holds changes not saved yet
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;

private:
    // the editor differs from the highlighted letter as it was read
    bool ungespeichert();
    std::optional<QList<QVariantMap>> zeilen();
    TGeschaeftsbrief felder() const;
    void anzeigen();
    void adresseUebernehmen(const TErgebnis<TBriefadresse>& Adresse);
    T_dataGeschaeftsbriefe* modul();

    // the highlighted row is being read: its scrolling shows nothing
    bool m_liest = false;
    TRavePrintDialog* m_druck = nullptr;
};
