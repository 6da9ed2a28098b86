#pragma once
// TFGeschaeftsbriefe ("Geschäftsbriefe"): the list of free business letters
// (newest first) with the recipient's address and the letter's subject and
// content of the highlighted one; "Neu", "Speichern", "Kopieren", "Löschen"
// (after a question), "Ausgabe" through the print dialog, the address taken
// over from a customer, supplier or employee. The rules are
// T_dataGeschaeftsbriefe's.
#include <QList>

#include "communication/contacts/daten/datageschaeftsbriefe.h"
#include "core/forms/quorform_mv.h"

class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
namespace mv::comp {
class TInfoPanel;
}

class TFGeschaeftsbriefe : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFGeschaeftsbriefe")
public:
    Q_INVOKABLE explicit TFGeschaeftsbriefe(QWidget* owner = nullptr);

    void btn_AktualisierenClick();
    void btn_NeuClick();
    void btn_SpeichernClick();
    void btn_KopierenClick();
    void btn_LoeschenClick();
    void btn_AusgabeClick();
    void btn_KundeClick();
    void btn_LieferantClick();
    void btn_PersonalClick();

    // the number of the highlighted letter (0: none)
    int Aktuelle_Nummer() const;
    // highlights the letter of that number
    void Nummer_Waehlen(int Nummer);

    mv::comp::TInfoPanel* ip_Kopf;
    QTreeWidget* grd_Briefe;
    QLineEdit* ed_Name;
    QLineEdit* ed_Bezeichnung;
    QLineEdit* ed_Strasse;
    QLineEdit* ed_Land;
    QLineEdit* ed_PLZ;
    QLineEdit* ed_Ort;
    QLineEdit* ed_Betreff;
    QTextEdit* mem_Inhalt;
    QPushButton* btn_Neu;
    QPushButton* btn_Speichern;
    QPushButton* btn_Kopieren;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Ausgabe;
    QPushButton* btn_Kunde;
    QPushButton* btn_Lieferant;
    QPushButton* btn_Personal;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;

private:
    TGeschaeftsbrief felder() const;
    void anzeigen();
    void adresseUebernehmen(const TErgebnis<TBriefadresse>& Adresse);
    T_dataGeschaeftsbriefe* modul();
    QList<TGeschaeftsbrief> m_briefe;
};
