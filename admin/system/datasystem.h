#pragma once
// T_dataSystem: the parameter store of the system (table SYSTEMPARAMETER).
// It knows the built-in default of every parameter name, reads a parameter
// (creating its row with the default when it is missing) and writes one.
// Every step runs in its own transaction ta_Temp on the main connection
// (committed before and after each operation), through the transaction
// routine of the program-wide data module _dataGlobal.
#include <QList>
#include <QObject>
#include <QPair>

#include "core/data/systemparameterquelle.h"

namespace mv::db {
class Query;
class StoredProcedure;
class Transaction;
}

class TWartungPruefung;

class T_dataSystem : public QObject, public SystemParameterQuelle {
    Q_OBJECT
public:
    explicit T_dataSystem(QObject* owner = nullptr);
    // DataModuleDestroy: closes the datasets and commits ta_Temp
    ~T_dataSystem() override;

    // The built-in default of a name (exact, case-sensitive); "_NULL" for a
    // name without one (noted in the log).
    QString _Get_SystemParameter_Standardwert(const QString& name) override;
    // The stored value; the row is created with the default when missing,
    // and its default is brought in line with the given one. Database errors
    // are raised, also when a missing row can be neither created nor read
    // ("Das Schreiben des Systemparameters … fehlgeschlagen."): no empty value
    // stands in for it.
    QString _Get_SystemParameter(const QString& name, const QString& standard) override;
    // Writes one parameter; an empty or "_NULL" value of an existing row
    // stores the default. True when it returns; database errors are raised.
    bool _Set_SystemParameter(const QString& name, const QString& standard, const QString& wert,
                              const QString& bemerkung);

    // the built-in defaults, in the order of the table
    static const QList<QPair<QString, QString>>& Standardwerte();

    // The maintenance and version check with its timer Timer_WartungPruefen
    // (3000 ms, off at creation). The main window sets its services,
    // switches it on at the end of its first showing and off when it closes.
    TWartungPruefung* WartungPruefung;
    void _Set_WartungPruefen_Aktiv(bool aktiv);
    // one check (also on a click on the archive or EDI status label)
    void _WartungPruefen();

    mv::db::Transaction* ta_Temp;
    mv::db::Query* qry_GetParam;
    mv::db::Query* IBDS_SetParam;
    mv::db::StoredProcedure* IBSP_SysParams_NextNummer;

private:
    void transaktionBinden();
    QString lesen(const QString& name, bool& gefunden);
};

// the one instance; created and freed by the program block
inline T_dataSystem* _dataSystem = nullptr;

// A setting a window only presents by: the parameter's value, or the
// standard when there is no parameter store or the parameter can be neither
// read nor written (the window goes on as with the standard).
QString _SystemParameter_Oder_Standard(const QString& name, const QString& standard);
