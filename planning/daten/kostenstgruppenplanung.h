#pragma once
// The planning groups of work centres (KOSTENSTGRUPPE_PLANUNG) and their
// work centres (KOSTENSTGRUPPE_PLANUNG_KOSTENST): any work centre may stand
// in several groups, once in each. Read and written with bound values, each
// change in a transaction of its own.
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TPlanungsgruppe {
    int Nummer = 0;
    int LfdNr = 0;
    QString Bezeichnung;
};

struct TPlanungsgruppeKostenstelle {
    int Nummer = 0;
    int KostenstNr = 0;
    QString KostenstBez;
};

class TKostenstGruppenPlanungDienst : public QObject {
    Q_OBJECT
public:
    explicit TKostenstGruppenPlanungDienst(QObject* owner = nullptr);
    ~TKostenstGruppenPlanungDienst() override;

    // by number
    TErgebnis<QList<TPlanungsgruppe>> Gruppen();
    // a new group numbered after the last one (LFDNR + 1, the first 1)
    TErgebnis<TPlanungsgruppe> Gruppe_Anlegen(const QString& Bezeichnung);
    TErgebnis<> Gruppe_Umbenennen(int Nummer, const QString& Bezeichnung);
    // the group with its work centres
    TErgebnis<> Gruppe_Loeschen(int Nummer);
    // by work-centre number
    TErgebnis<QList<TPlanungsgruppeKostenstelle>> Kostenstellen(int Gruppe);
    // the work centres not yet in the group; how many were added
    TErgebnis<int> Kostenstellen_Hinzufuegen(int Gruppe, const QList<int>& KostenstNr);
    TErgebnis<> Kostenstelle_Entfernen(int Nummer);
    TErgebnis<> Alle_Kostenstellen_Entfernen(int Gruppe);

private:
    mv::db::Transaction* ta_Exec = nullptr;
};
