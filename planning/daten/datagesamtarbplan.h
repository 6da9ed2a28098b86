#pragma once
// T_dataGesamtArbPlan: overall work plans of dispositions (KOSTRES_GESAMT
// with their heads KOSTRES_GESAMT_KOPF): numbering, whether a main part has
// a plan, the head row, and removing plans. Each routine runs in a short
// transaction of its own and answers instead of showing anything.
#include <QObject>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

class T_dataGesamtArbPlan : public QObject {
    Q_OBJECT
public:
    explicit T_dataGesamtArbPlan(QObject* owner = nullptr);
    ~T_dataGesamtArbPlan() override;

    // a new plan number (shared by article and disposition plans)
    TErgebnis<int> _Get_GesamtArbPlan_NextNummer();
    // the plan number of the main part's disposition plan, -1 when it has none
    TErgebnis<int> _GesamtArbPlan_Dispo_Vorhanden(int HauptTeileID);
    TErgebnis<bool> _Ist_GesamtArbPlan_Dispo(int HauptTeileID);
    TErgebnis<> _Schreibe_GesamtArbPlan_Dispo_Kopfsatz_Insert(int NummerArbeitsplan, int AuftragNr, int AufPos);
    TErgebnis<> _Loesche_GesamtArbPlan_Dispo(int NummerArbeitsplan);
    TErgebnis<> _Loesche_GesamtArbPlan_Dispo_Kopfsatz(int NummerArbeitsplan);
    // the disposition plans of an order position, heads and rows (its
    // disposition was deleted)
    TErgebnis<> _Loesche_GesamtArbPlan_Dispo_AufPos(int AuftragNr, int AufPos);

private:
    TErgebnis<> schreiben(const QString& meldung, const QString& sql, const QVariantMap& werte);
    mv::db::Transaction* ta_Exec = nullptr;
};
