#pragma once
// The barcode pages: the barcode types the system knows
// ("Konfiguration - Barcode-Symbologie", BARCODE_SYMBOLOGY, with the
// built-in list behind "System-Vorgabe"), the assignments of a barcode to a
// customer or supplier and an output area ("Barcode-Zuordnung",
// BARCODE_ZUORDNUNG) and the modal editor of one assignment.
#include "admin/settings/einstellungsseite.h"

class QLabel;
namespace mv::db {
class Query;
}
namespace mv::vcl {
class DBComboBox;
class DBEdit;
}

class TFSystemEinstellungBarcodeSymbology : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungBarcodeSymbology(QWidget* owner = nullptr);

    // makes sure the type exists with this name
    void _Symbology_Pruefen(const QString& Symbology, const QString& Name);
    void System_Vorgabe();
    void Hinzufuegen();
    void Speichern();
    void Loeschen();
    bool _Daten_Oeffnen() override;

    QPushButton* btn_SystemVorgabe;
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Speichern;
    QPushButton* btn_Loeschen;
    QLabel* lbl_Leer;
};

class TFSystemEinstellungBarcodeZuordnung : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungBarcodeZuordnung(QWidget* owner = nullptr);

    void Hinzufuegen();
    void Bearbeiten();
    void Loeschen();

    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Bearbeiten;
    QPushButton* btn_Loeschen;
};

class TFSystemEinstellungBarcodeZuordnungEditor : public TFQuorForm_MV {
    Q_OBJECT
    Q_PROPERTY(int ZuordnungNr MEMBER ZuordnungNr)
public:
    explicit TFSystemEinstellungBarcodeZuordnungEditor(QWidget* owner = nullptr);
    ~TFSystemEinstellungBarcodeZuordnungEditor() override;

    // the assignment to edit; -1 at creation
    int ZuordnungNr = -1;

    // the barcode types of the type picker from the lookup cache
    void _Barcode_Typen_Laden();
    void Kunden();
    void Lieferanten();
    void Speichern();
    void Abbrechen();

    QWidget* pnl_Eingabe;
    mv::vcl::DBEdit* ed_KundeLieferantNr;
    QPushButton* btn_Kunden;
    QPushButton* btn_Lieferanten;
    mv::vcl::DBComboBox* cbx_Typ;
    mv::vcl::DBEdit* ed_Ausgabebereich;
    mv::vcl::DBComboBox* cbx_BarcodeTyp;
    mv::vcl::DBEdit* ed_Generator;
    mv::vcl::DBEdit* ed_Hoehe;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;
    mv::db::Transaction* IBTransaction;
    mv::db::Query* qry_Zuordnung;

protected:
    void doShow() override;

private:
    void partner(const QString& Typ);
};
