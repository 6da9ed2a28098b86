#pragma once
// T_dataGesamtArbPlan: overall work plans of articles (ARBEIT_GESAMT) and
// of dispositions (KOSTRES_GESAMT with their heads KOSTRES_GESAMT_KOPF):
// the parts trees they are made from, the stored plans, numbering, writing
// and removing plans. Each routine runs in a short transaction of its own
// and answers instead of showing anything; the module keeps nothing between
// calls, so a caller makes one where it needs it.
#include <QList>
#include <QObject>

#include "core/data/ergebnis.h"
#include "planning/daten/gesamtarbplan.h"

namespace mv::db {
class Transaction;
}

class T_dataGesamtArbPlan : public QObject {
    Q_OBJECT
public:
    explicit T_dataGesamtArbPlan(QObject* owner = nullptr);
    ~T_dataGesamtArbPlan() override;

    // the article with its bill of materials in tree order, each part
    // followed by its operations (by position); a part without operations
    // as a part row only
    TErgebnis<QList<TGAStrukturZeile>> _Get_Stueckliste_Struktur_Artikel(const QString& ArtikelNr);
    // the production parts tree of the order position, the same way
    TErgebnis<QList<TGAStrukturZeile>> _Get_Stueckliste_Struktur_Dispo(int AuftragNr, int AufPos);
    // the stored plan by LFDNR; empty when there is none
    TErgebnis<QList<TGAPlanZeile>> _Get_Arbeitsplan_Struktur_Artikel(const QString& ArtikelNr);
    TErgebnis<QList<TGAPlanZeile>> _Get_Arbeitsplan_Struktur_Dispo(int HauptTeileID);
    // the plan number of the article's plan, -1 when it has none
    TErgebnis<int> _GesamtArbPlan_Artikel_Vorhanden(const QString& ArtikelNr);
    // Writes a plan in one transaction: removes the rows `Entfernt` and the
    // whole plan `Ersetzt` (rows and head), writes the head row of a
    // disposition plan that has none, and writes every row (a new number
    // for -1, handed back in `Zeilen`).
    TErgebnis<> Plan_Schreiben(TGAArt Art, const QString& ArtikelNr, int HauptTeileID, int AuftragNr, int AufPos,
                               int PlanNummer, QList<TGAPlanZeile>& Zeilen, const QList<int>& Entfernt, int Ersetzt);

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

    // the print rows of the user's plans (DRUCK_ARBEIT_GESAMT,
    // DRUCK_KOSTRES_GESAMT): the user's earlier rows removed, the rows of a
    // plan written under the print id (a disposition plan's with the order
    // position's record number), each in one transaction
    TErgebnis<> _GA_Druckdaten_Loeschen_Artikel(int UserNr);
    TErgebnis<> _GA_Druckdaten_Loeschen_Dispo(int UserNr);
    TErgebnis<> _GA_Druckdaten_Erzeugen_Artikel(int UserNr, int DruckId, const QList<TGAPlanZeile>& Zeilen);
    TErgebnis<> _GA_Druckdaten_Erzeugen_Dispo(int UserNr, int DruckId, const QList<TGAPlanZeile>& Zeilen,
                                              int NummerAufpos);

private:
    TErgebnis<> schreiben(const QString& meldung, const QString& sql, const QVariantMap& werte);
    mv::db::Transaction* ta_Exec = nullptr;
};
