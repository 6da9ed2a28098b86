#pragma once
// The load-carrier assignments of the VDA procedure (LADUNGSTRAEGER): which
// load-carrier kind an article travels on to a customer (or to every
// customer), in which fill quantity and under which VDA packaging number of
// the customer. TFEDI_LadungsraegerZuordnung "Ladungsträgerzuordnung -
// Artikel (EDI/VDA)" lists them by article, customer and kind;
// TFEDI_LadungsraegerZuordnung_IU enters or changes one. Writing is the EDI
// data module's (_LadungsTraeger_Speichern).
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// the load-carrier kinds as "name   [type]", the number as item data; an
// empty first entry
void _Ladungstraeger_Auswahl_Fuellen(QComboBox* Auswahl);

class TFEDI_LadungsraegerZuordnung : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_LadungsraegerZuordnung")
public:
    explicit TFEDI_LadungsraegerZuordnung(QWidget* owner = nullptr);

    // the presets of the form launcher: article, customer, kind (-1: none);
    // any of them given loads the list at once
    Q_INVOKABLE void _Filter_Setzen(const QString& ArtikelNr, const QString& KundenNr, int PalettenartNr);

    QLineEdit* ed_ArtikelNr;
    QLineEdit* ed_KundenNr;
    QComboBox* cb_Ladungstraeger;
    QSpinBox* se_Max_Datensaetze;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Entfernen;

    void Hinzufuegen();
    void Bearbeiten();
    void Entfernen();

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Filter_Geleert() override;

private:
    // the entry dialog; true and the saved number when it closed with OK
    bool erfassen(int Modus, int& Nummer);
};

class TFEDI_LadungsraegerZuordnung_IU : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_LadungsraegerZuordnung_IU")
public:
    explicit TFEDI_LadungsraegerZuordnung_IU(QWidget* owner = nullptr);

    // the record shown (-1: a new one; after saving the saved one)
    int Nummer = -1;

    QLineEdit* ed_ArtikelNr;
    QLabel* lbl_Bezeichnung;
    QLabel* lbl_ArtikelNr_Fremd;
    QLineEdit* ed_KundenNr;
    QLabel* lbl_Kunde;
    QCheckBox* cb_Alle_Kunden;
    QComboBox* cb_Ladungstraeger;
    QLineEdit* ed_Fuellmenge;
    QLineEdit* ed_VDA_Packmittel;
    QPlainTextEdit* mem_Beschreibung;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;

    // the checks and the save; false keeps the dialog open
    bool _Daten_Speichern();

protected:
    void doShow() override;
};
