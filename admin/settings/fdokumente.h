#pragma once
// The pages of the document filing: the kinds of filed documents
// ("Konfiguration - Dokumentenarten", DOKUARTEN) and the forms and rubrics
// under which documents are filed per record ("Konfiguration - Formulare und
// Rubriken", DOKUFORMULARE, DOKURUBRIKEN, with the documents of the current
// rubric and the one-button setup of the standard forms and rubrics).
#include "admin/settings/einstellungsseite.h"

class QLabel;
class QWidget;
namespace mv::vcl {
class DBEdit;
}

class TFSystemEinstellungDokuArten : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungDokuArten(QWidget* owner = nullptr);

    void Hinzufuegen();
    void Loeschen();
    // "..." of the symbol: a 16 x 16 bitmap file becomes BILD
    void Symbol_Laden();
    // "..." of the folder
    void Ablagepfad_Waehlen();

    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    mv::vcl::DBEdit* ed_Bezeichnung;
    mv::vcl::DBEdit* ed_Dateifilter;
    mv::vcl::DBEdit* ed_Ablagepfad;
    QLabel* img_Symbol;
    QPushButton* btn_Symbol;
    QPushButton* btn_Ablagepfad;

private:
    void symbolZeigen();
};

class TFSystemEinstellungFormRubrik : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungFormRubrik(QWidget* owner = nullptr);

    bool _Daten_Oeffnen() override;
    bool _Daten_Aktualisieren() override;

    // the setup of the standard forms and rubrics (administrator mode only;
    // refused while documents are filed)
    void Dokuablage_Einrichten();
    void Formular_Hinzufuegen();
    void Formular_Loeschen();
    void Rubrik_Hinzufuegen();
    void Rubrik_Loeschen();

    mv::db::Query* qry_Formulare;
    mv::db::Query* qry_Rubriken;
    mv::db::Query* qry_Dokumente;
    QWidget* pnl_Setup;
    QPushButton* btn_Setup;

protected:
    void doShow() override;

private:
    void rubrikenOeffnen();
    void dokumenteOeffnen();
    bool m_laden = false;
};
