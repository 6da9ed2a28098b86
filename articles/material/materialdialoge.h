#pragma once
// The two small dialogs of the material windows:
//  TFMaterialRest ("Aus den Daten des vorherigen Materials wird ein neues
//    Restmaterial erzeugt."): asks for the values of a remnant; its choice
//    is the remnant's number (none after "Abbrechen");
//  TMaterialnummerNeu ("Neue Materialnummer"): confirms or takes the number
//    of a new material (modal result OK or Cancel).
#include <QLineEdit>

#include "articles/daten/datamaterial.h"
#include "core/data/ergebnis.h"
#include "platform/vcl/form.h"

class QComboBox;
class QPushButton;
namespace mv::db { class Transaction; }

class TFMaterialRest : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFMaterialRest")
    // the hand-over of a window that opens the dialog by name: written
    // before showing (values that are 0 or empty leave their field as it
    // is), read after "Speichern"
    Q_PROPERTY(TMaterialRest Rest READ Rest WRITE _Vorbelegen_Rest)
public:
    explicit TFMaterialRest(QWidget* owner = nullptr);
    // commits the dialog's view transaction
    ~TFMaterialRest() override;

    // set before showing
    void _Vorbelegen(int RestNr, const QString& Bezeichnung, bool YPflicht);
    void _Vorbelegen_Rest(const TMaterialRest& Rest);
    // the dialog's values (NeueMaterialNr: the remnant's number)
    TMaterialRest Rest() const;

    // the values after "Speichern"
    double X() const;
    double Y() const;
    QString Bezeichnung() const { return edtBezeichnung->text(); }
    double Menge() const;
    int LagerortNr() const;
    QString AuftragsArt() const;
    int AuftragNr() const;
    int AufPos() const;

    QLineEdit* edtRestNr;
    QLineEdit* edtX;
    QLineEdit* edtY;
    QLineEdit* edtBezeichnung;
    QLineEdit* edtMenge;
    QComboBox* cbLagerort;
    QComboBox* cbAuftragsart;
    QLineEdit* edtAuftragNr;
    QLineEdit* edtAufPos;
    QPushButton* btnSpeichern;
    QPushButton* btnAbbrechen;
    mv::db::Transaction* ta_View;

    void btnSpeichernClick();
    void btnAbbrechenClick();

private:
    void lagerorteLaden();
    bool m_yPflicht = false;
};

class TMaterialnummerNeu : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TMaterialnummerNeu")
public:
    explicit TMaterialnummerNeu(QWidget* owner = nullptr);

    QLineEdit* edtMaterialNr;
    QPushButton* btnOK;
    QPushButton* btnAbbrechen;

protected:
    // Enter: OK, Escape: Abbrechen
    void keyDown(mv::vcl::KeyEventArgs& args) override;
};

// A remnant of a material made by the material service; when X, Y and
// quantity are all 0 the remnant dialog asks for them first (with the
// service's proposal) and a cancelled dialog stops it.
TErgebnis<> _Materialrest_Erzeugen(T_dataMaterial& Dienst, const TMaterialRest& Vorgabe);
