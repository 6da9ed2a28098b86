#pragma once
// TFAufgabeDetail ("Aufgabe / Termin"): one task or appointment, new or
// stored, shown modally by _Aufgabe_Oeffnen (aufgabeoeffnen.h). Besides the
// fields it hands the task to further recipients (copies through the tasks
// module), picks the subject's object and the customer, and turns a task about an article or material into a
// requisition of the demand list. Saving tells the task lists.
#include "communication/tasks/daten/dataaufg.h"
#include "communication/tasks/fenster/aufgabeoeffnen.h"
#include "core/forms/satzfenster.h"

class QListWidget;
class T_dataAufg;
namespace mv::vcl {
class DBComboBox;
class DBMemo;
class DBCheckBox;
class DBEdit;
}

class TFAufgabeDetail : public TFSatzfenster, public IAufgabeVorbelegung {
    Q_OBJECT
public:
    explicit TFAufgabeDetail(QWidget* owner = nullptr);

    // the values of a new task (Art, Betreff_KZ, Betreff_Text, Termin,
    // Kundenname; Aufgabe_KZ 4), the caption and the hint line
    void _Vorbelegen(const QVariantMap& Werte) override;

    void BtLoeschenClick();
    void BtAnforderungClick();
    void BtKopienClick();
    // picks the subject's object from the list of its kind
    void BtBetreffWahlClick();
    // picks the customer from the customer list
    void BtKundeClick();
    // moves the marked names between "Verfügbar" and "Weitere Empfänger"
    void Empfaenger_Verschieben(bool Hinzu);

    mv::vcl::DBCheckBox* cbErledigt;
    mv::vcl::DBCheckBox* cbErinnern;
    mv::vcl::DBCheckBox* cbGesehen;
    mv::vcl::DBComboBox* cbArt;
    mv::vcl::DBEdit* edTermin;
    mv::vcl::DBComboBox* cbEmpfaenger;
    mv::vcl::DBComboBox* cbBetreff;
    mv::vcl::DBEdit* edBetreffText;
    mv::vcl::DBComboBox* cbAufgabe;
    mv::vcl::DBEdit* edKunde;
    mv::vcl::DBMemo* mmAufgabeText;
    QListWidget* lbWeitere;
    QListWidget* lbVerfuegbar;
    QLabel* lblHinweis;
    QPushButton* btnLoeschen;
    QPushButton* btnAnforderung;
    QPushButton* btnKopien;
    QPushButton* btnBetreffWahl;
    QPushButton* btnKunde;

protected:
    void Neu_Vorbelegen(mv::db::DataSet& Kopf) override;
    bool Pruefen() override;
    void Satz_Geladen() override;

private:
    T_dataAufg* aufgaben();
    void empfaengerListen();
    void anforderungZeigen();
    QStringList m_namen;
};
