#pragma once
// TFEDI_Partner "EDI-Partner": the partners (EDI_PARTNER) with the message
// types each takes part in and their mode; customers added as partners,
// partners removed, the master data changed in TFEDI_Partner_Stammdaten
// "EDI-Partner Stammdaten". The rules are the partner service's
// (edipartner.h), which needs the administrator mode for every write.
#include "core/forms/listenfenster.h"
#include "core/forms/quorform_mv.h"
#include "interfaces/edi/daten/edipartner.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TDM_EDI_VDA;

class TFEDI_Partner : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Partner")
public:
    explicit TFEDI_Partner(QWidget* owner = nullptr);

    QTreeWidget* LV_Vorgaenge;
    QPushButton* btn_Kunde_Hinzufuegen;
    QPushButton* btn_Lieferant_Hinzufuegen;
    QPushButton* btn_Partner_Loeschen;
    QPushButton* btn_Stammdaten;
    QPushButton* btn_Speichern;
    QPushButton* btn_Produktiv;
    QPushButton* btn_Test;
    QPushButton* btn_Verify_Mapping;

    void Kunde_Hinzufuegen();
    void Partner_Loeschen();
    void Stammdaten_Aendern();
    void Vorgaenge_Speichern();
    void Betriebsart_Setzen(const QString& Art);
    // the verify rules and mappings of the highlighted assigned type
    void Verify_Mapping();
    // the message types of the highlighted partner
    void _Zeige_Vorgaenge();

protected:
    void Geladen() override;

private:
    int partnerNr() const;
    TEDI_Partner_Dienst m_dienst;
    int m_vorwahl = -1;
};

class TFEDI_Partner_Stammdaten : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_Partner_Stammdaten")
public:
    explicit TFEDI_Partner_Stammdaten(QWidget* owner = nullptr);

    void Daten_Setzen(const TEDI_Partnerdaten& Daten);
    TEDI_Partnerdaten Daten() const;
    // the customer whose exchange folders the dialog lists and edits (written at once)
    void Verzeichnisse_Setzen(const QString& KundenNr);
    void Verzeichnisse_Laden();
    void Verzeichnis_Bearbeiten(bool Neu);
    void Verzeichnis_Entfernen();

    QTabWidget* PC_Main;
    QLineEdit* ed_FTP_Name;
    QLineEdit* ed_EDI_Name;
    QLineEdit* ed_Composit;
    QLineEdit* ed_Datenelement;
    QLineEdit* ed_Dezimal;
    QLineEdit* ed_Release;
    QLineEdit* ed_Segmentende;
    QComboBox* cb_EDI_Format;
    QComboBox* cb_VDA_Versandart;
    QComboBox* cb_VDA_Transportmittel;
    QComboBox* cb_VDA_LKW_Art;
    QLineEdit* ed_VDA_Daten_Sender;
    QLineEdit* ed_VDA_Daten_Empfaenger;
    QLineEdit* ed_VDA_Frachtfuehrer;
    QLineEdit* ed_VDA_Kunde;
    QLineEdit* ed_VDA_Werkskunde;
    QTreeWidget* grd_Odette_Dir;
    QPushButton* btn_Dir_Hinzufuegen;
    QPushButton* btn_Dir_Bearbeiten;
    QPushButton* btn_Dir_Entfernen;
    QPushButton* btn_OK;
    QPushButton* btn_Abbrechen;

private:
    TDM_EDI_VDA& vda();

    int m_nummer = 0;
    QString m_kundenNr;
    TDM_EDI_VDA* m_vda = nullptr;
};
