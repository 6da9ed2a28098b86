#pragma once
// T_dataProFirst: carries a material of the material master into the CAM
// product's database: its material type (found by the material number in
// Comment), its thickness under the base material and its price. The
// database is Haupt.ini [Haupt] "ProFirst-Database": a database file, or
// "ODBC:<data source>". One material is one transaction there: a failed
// step leaves nothing of it behind. The child "ProFirstDB" is the
// connection; setting its "Connected" to false closes it.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "platform/fremddb/fremdverbindung.h"

class TProFirstVerbindung;

class T_dataProFirst : public QObject {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "T_dataProFirst")
public:
    Q_INVOKABLE explicit T_dataProFirst(QObject* owner = nullptr);
    ~T_dataProFirst() override;

    // type, thickness and price of one material; true when all three were written
    Q_INVOKABLE bool _Check_Material_Type(int MaterialNr, int IDMaterial, const QString& Code, double Dicke, double Preis,
                                          const QDateTime& Preisdatum, bool Schliessen);
    // the highest value of the field, 0 for an empty table, -1 on failure
    int _Get_MaxID(const QString& Tabelle, const QString& Feld);
    // the thickness row of the base material, found or made; -1 on failure
    int _Check_Thickness(int IDMaterial, double Dicke);
    // the price row of type and thickness written or brought up to date
    bool Check_Price(int IDMaterialType, int IDThickness, double Preis, const QDateTime& Preisdatum);

    // the message of the last failure (empty at start)
    QString LetzterFehler() const { return m_letzterFehler; }

    TProFirstVerbindung* ProFirstDB;

private:
    void melden(const QString& Routine, const QString& Meldung, const QString& Detail);
    QString m_letzterFehler;
};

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
