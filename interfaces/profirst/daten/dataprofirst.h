#pragma once
// T_dataProFirst: carries a material of the material master into the CAM
// product's database: its material type (found by the material number in
// Comment), its thickness under the base material and its price. The
// database is Haupt.ini [Haupt] "ProFirst-Database": a database file, or
// "ODBC:<data source>". One material is one transaction there: a failed
// step leaves nothing of it behind. The child "ProFirstDB" is the
// connection; setting its "Connected" to false closes it. Its routines
// answer (a failure as a Fehler with the CAM database's text) and never
// show a box; other areas reach it through IProFirst.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"
#include "platform/fremddb/fremdverbindung.h"

class TProFirstVerbindung;

class T_dataProFirst : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataProFirst")
public:
    Q_INVOKABLE explicit T_dataProFirst(QObject* owner = nullptr);
    ~T_dataProFirst() override;

    // type, thickness and price of one material, all three or nothing
    TErgebnis<> _Check_Material_Type(int MaterialNr, int IDMaterial, const QString& Code, double Dicke, double Preis,
                                     const QDateTime& Preisdatum, bool Schliessen);
    // the highest value of the field, 0 for an empty table
    TErgebnis<int> _Get_MaxID(const QString& Tabelle, const QString& Feld);
    // the thickness row of the base material, found or made
    TErgebnis<int> _Check_Thickness(int IDMaterial, double Dicke);
    // the price row of type and thickness written or brought up to date
    TErgebnis<> Check_Price(int IDMaterialType, int IDThickness, double Preis, const QDateTime& Preisdatum);

    TProFirstVerbindung* ProFirstDB;
};

// the program's module (the first one made), nullptr while there is none
extern T_dataProFirst* _dataProFirst;

// the connection to the CAM product's database
class TProFirstVerbindung : public mv::fremd::Verbindung {
    Q_OBJECT
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected)
public:
    explicit TProFirstVerbindung(QObject* owner);
    // connects to Haupt.ini's "ProFirst-Database"; false when it is missing or fails
    void SetConnected(bool An);
    QString DatabaseName() const { return m_pfad; }

private:
    QString m_pfad;
};
