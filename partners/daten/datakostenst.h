#pragma once
// T_dataKostenSt: the program-wide cost-centre service (table KOSTENST with
// KOSTENSTALTERNATIV and KOST_ARTIKEL): single values and defaults of a
// cost centre, the cost centres of a group, and the rules that complete a
// cost-centre record (defaults of a new one, completion before each save)
// for the windows that edit it. One program-wide instance (_dataKostenSt).
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class DataSet;
class Query;
class Transaction;
}

class T_dataKostenSt : public QObject {
    Q_OBJECT
public:
    explicit T_dataKostenSt(QObject* owner = nullptr);
    ~T_dataKostenSt() override;

    // group number of a cost centre; 0 when none
    TErgebnis<int> _Get_KostenStGruppe(int KostenStNr);
    TErgebnis<QString> _Get_KostenStGruppe_Bez(int GruppenNr);
    // the operation text (empty for a missing cost centre); the error with
    // the database's text when it could not be read
    TErgebnis<QString> _Get_Arbgang(int KostenStNr);
    TErgebnis<QString> _Get_KstBez(int KostenStNr);
    // whether the cost centre exists; the error with the database's text
    // when the check failed
    TErgebnis<bool> _KostenSt_Vorhanden(int KostenStNr);
    // operation text, set-up time and set-up rate defaults; false when the
    // cost centre does not exist or on an error (no message)
    bool _Get_KostenSt_Vorgaben(int KostenStNr, QString& Arbeitsgang, double& RuestzeitVorgabe,
                                double& RuestkostenVorgabe);
    // linked article and description; errors reach the caller
    bool _Get_KostenSt_Artikel(int KostenStNr, QString& ArtikelNr, QString& Bezeichnung);
    // operation text, set-up rate, hourly rate and set-up time; errors reach
    // the caller
    bool _Get_KostenSt_Kalkulationswerte(int KostenStNr, QString& Arbeitsgang, double& RuestkostenStdSatz,
                                         double& StdSatz, double& Ruestzeit);
    // "0" followed by ", " and each cost centre of the group ("0, 12, 15"),
    // made to go inside "in ( )"; errors reach the caller
    QString _Get_KostSt_Der_Gruppe(int GruppenNr);

    // the defaults of a new cost centre, set on the record being inserted
    static void _KostenSt_Vorgaben_Setzen(mv::db::DataSet& KostenSt, int DmsGruppenNr);
    // the completion before every save: empty buffer time 10, empty
    // capacity factor 1, ARBGANG the first 30 characters of the first line
    // of the operation text (given as plain text)
    static void _KostenSt_Vervollstaendigen(mv::db::DataSet& KostenSt, const QString& ArbeitsgangText);
    // the short operation name of an operation text
    static QString _Arbgang_Kurz(const QString& ArbeitsgangText);

    mv::db::Transaction* ta_Temp;
    mv::db::Transaction* ta_Kalk;
    // the source of the cost-centre-group picker
    mv::db::Query* qryKostenstellengruppenAuswahl;
};

inline T_dataKostenSt* _dataKostenSt = nullptr;
