#pragma once
// TFMatlist ("Liste der Materialien"): the modal list in which a material
// is searched and picked, a picker of the list kit. The filters (materialsuche.h: every value bound)
// run on "Aktualisieren", Enter or F5; "Übernehmen" (or a double click)
// hands back the material number as its choice with its unit as Zusatz
// (_Auswahl_Geben) and keeps the picked material for the launcher's pick
// procedures (Gewaehlt_*); "Schließen" hands back nothing. The popup
// "CSV-Export" writes the shown rows with their visible columns into the
// user folder as "Materialliste_ddmmyy_hhnnss". One instance serves the
// program run (Materialliste_Erzeugt).
#include "articles/artikelform/materialsuche.h"
#include "core/forms/listenfenster.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace mv::comp {
class TwowDBGrid;
}
namespace mv::db {
class DataSource;
class Query;
class Transaction;
}

class TFMatlist : public TFListenfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFMatlist")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Zusatz")
    Q_PROPERTY(int MaterialNr READ MaterialNr WRITE SetMaterialNr)
    Q_PROPERTY(QString TrumpfNr READ TrumpfNr WRITE SetTrumpfNr)
    Q_PROPERTY(QString FormatZ READ FormatZ WRITE SetFormatZ)
    Q_PROPERTY(int FormatIndex READ FormatIndex WRITE SetFormatIndex)
    Q_PROPERTY(bool MitBestand READ MitBestand WRITE SetMitBestand)
    Q_PROPERTY(bool FreierBestand READ FreierBestand WRITE SetFreierBestand)
    Q_PROPERTY(bool NeuesMaterialErlaubt READ NeuesMaterialErlaubt WRITE SetNeuesMaterialErlaubt)
    Q_PROPERTY(int Gewaehlt_MaterialNr MEMBER Gewaehlt_MaterialNr)
    Q_PROPERTY(QString Gewaehlt_Name MEMBER Gewaehlt_Name)
    Q_PROPERTY(QString Gewaehlt_Werkstoff MEMBER Gewaehlt_Werkstoff)
    Q_PROPERTY(double Gewaehlt_X MEMBER Gewaehlt_X)
    Q_PROPERTY(double Gewaehlt_Y MEMBER Gewaehlt_Y)
    Q_PROPERTY(double Gewaehlt_Z MEMBER Gewaehlt_Z)
public:
    explicit TFMatlist(QWidget* owner = nullptr);
    ~TFMatlist() override;

    // "Aktualisieren"
    Q_INVOKABLE void BtSQLstartenClick();
    void _Uebernehmen();
    void _Schliessen();
    // the CSV file of the shown rows; its path, empty when nothing was written
    QString _CSV_Export();
    TMaterialFilter Filter();

    int MaterialNr() const;
    void SetMaterialNr(int Nr);
    QString TrumpfNr() const;
    void SetTrumpfNr(const QString& Nr);
    QString FormatZ() const;
    void SetFormatZ(const QString& Z);
    int FormatIndex() const;
    void SetFormatIndex(int Index);
    bool MitBestand() const;
    void SetMitBestand(bool An);
    bool FreierBestand() const;
    void SetFreierBestand(bool An);
    bool NeuesMaterialErlaubt() const;
    void SetNeuesMaterialErlaubt(bool An);

    int Gewaehlt_MaterialNr = 0;
    QString Gewaehlt_Name;
    QString Gewaehlt_Werkstoff;
    double Gewaehlt_X = 0;
    double Gewaehlt_Y = 0;
    double Gewaehlt_Z = 0;

    QCheckBox* chk_NurAktive;
    QComboBox* cb_Lieferant;
    QComboBox* cb_Materialgruppe;
    QLineEdit* edt_MaterialNr;
    QLineEdit* edt_Bezeichnung;
    QLineEdit* edt_Werkstoff;
    QLineEdit* edt_TrumpfNr;
    QComboBox* cb_Formatvorgabe;
    QLineEdit* edt_FormatX;
    QLineEdit* edt_FormatY;
    QLineEdit* edt_FormatZ;
    QRadioButton* rb_GenauesFormat;
    QRadioButton* rb_FormatInTafel;
    QComboBox* cb_Formatart;
    QCheckBox* chk_Bestand;
    QCheckBox* chk_FreierBestand;
    QLineEdit* edt_Formatbezeichnung;
    QComboBox* cb_Sortierfeld;
    QCheckBox* chk_Absteigend;
    QPushButton* btn_NeuesMaterial;

    // the kit's list under the names the rights and callers know
    mv::comp::TwowDBGrid* const& grd_Material = grd_Liste;
    mv::db::Transaction* const& ta_View = ta_Liste;
    mv::db::Query* const& qry_Material = qry_Liste;
    mv::db::DataSource* const& ds_Material = ds_Liste;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Aenderung_Gemeldet(const TAenderung& Aenderung) override;
    void Auswahl_Uebergeben() override;
    void Auswahl_Abbrechen() override;

private:
    void aufbauen();
    void lookupsLaden();
    void auswahlLeeren();
    void neuesMaterial();
};
