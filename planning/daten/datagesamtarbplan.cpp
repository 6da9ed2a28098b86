#include "planning/daten/datagesamtarbplan.h"


#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

using namespace datenzugriff;

T_dataGesamtArbPlan::T_dataGesamtArbPlan(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataGesamtArbPlan"));
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

T_dataGesamtArbPlan::~T_dataGesamtArbPlan() = default;


TErgebnis<int> T_dataGesamtArbPlan::_Get_GesamtArbPlan_NextNummer()
{
    try {
        return naechsteNummer(gebunden(ta_Exec), QStringLiteral("SP_GEN_GESAMTARBEITSPLAN_ID"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Problem beim Ermitteln der nächsten Gesamtarbeitsplannummer."), e);
    }
}

TErgebnis<int> T_dataGesamtArbPlan::_GesamtArbPlan_Dispo_Vorhanden(int HauptTeileID)
{
    int plan = -1;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Prüfen des Gesamtartbeitsplans für Disposition."), [&] {
            const QVariant v = wert(ta_Exec,
                                    QStringLiteral("select first(1) kg.NUMMER_ARBEITSPLAN from KOSTRES_GESAMT kg "
                                                   "where (kg.HAUPTTEILEID = :iTeileID) order by kg.NUMMER asc"),
                                    {{QStringLiteral("iTeileID"), HauptTeileID}});
            if (v.isValid() && v.toInt() > 0)
                plan = v.toInt();
        });
    if (!r)
        return r;
    return plan;
}

TErgebnis<bool> T_dataGesamtArbPlan::_Ist_GesamtArbPlan_Dispo(int HauptTeileID)
{
    const TErgebnis<int> plan = _GesamtArbPlan_Dispo_Vorhanden(HauptTeileID);
    if (!plan)
        return plan;
    return *plan > 0;
}

TErgebnis<> T_dataGesamtArbPlan::schreiben(const QString& meldung, const QString& sql, const QVariantMap& werte)
{
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), meldung, [&] { ausfuehren(ta_Exec, sql, werte); });
}

TErgebnis<> T_dataGesamtArbPlan::_Schreibe_GesamtArbPlan_Dispo_Kopfsatz_Insert(int NummerArbeitsplan, int AuftragNr,
                                                                                int AufPos)
{
    return schreiben(QStringLiteral("Problem beim Schreiben des Kopfsatzes für Dispositions-Arbeitsplan."),
                     QStringLiteral("insert into KOSTRES_GESAMT_KOPF (NUMMER, NUMMER_ARBEITSPLAN, AUFTRAGNR, AUFTRAGPOS) "
                                    "values (gen_id(GEN_KOSTRES_GESAMT_KOPF_ID, 1), :NUMMER_ARBEITSPLAN, :AUFTRAGNR, "
                                    ":AUFTRAGPOS)"),
                     {{QStringLiteral("NUMMER_ARBEITSPLAN"), NummerArbeitsplan},
                      {QStringLiteral("AUFTRAGNR"), AuftragNr},
                      {QStringLiteral("AUFTRAGPOS"), AufPos}});
}

TErgebnis<> T_dataGesamtArbPlan::_Loesche_GesamtArbPlan_Dispo(int NummerArbeitsplan)
{
    return schreiben(QStringLiteral("Problem beim Löschen des Gesamtarbeitsplans für Disposition."),
                     QStringLiteral("delete from KOSTRES_GESAMT kg where (kg.NUMMER_ARBEITSPLAN = :iNummer_Arbeitsplan)"),
                     {{QStringLiteral("iNummer_Arbeitsplan"), NummerArbeitsplan}});
}

TErgebnis<> T_dataGesamtArbPlan::_Loesche_GesamtArbPlan_Dispo_Kopfsatz(int NummerArbeitsplan)
{
    return schreiben(QStringLiteral("Problem beim Löschen des Kopfsatzes für Dispositions-Arbeitsplan."),
                     QStringLiteral("delete from KOSTRES_GESAMT_KOPF kgk "
                                    "where (kgk.NUMMER_ARBEITSPLAN = :iNUMMER_ARBEITSPLAN)"),
                     {{QStringLiteral("iNUMMER_ARBEITSPLAN"), NummerArbeitsplan}});
}

TErgebnis<> T_dataGesamtArbPlan::_Loesche_GesamtArbPlan_Dispo_AufPos(int AuftragNr, int AufPos)
{
    return schreiben(
        QStringLiteral("Problem beim Löschen der Kopfsätze für Dispositions-Arbeitspläne zu Auftragsposition."),
        QStringLiteral("execute procedure KOSTRES_GESAMT_LOESCHEN_AUFPOS(:I_IAUFTRAGNR, :I_IAUFTRAGPOS)"),
        {{QStringLiteral("I_IAUFTRAGNR"), AuftragNr}, {QStringLiteral("I_IAUFTRAGPOS"), AufPos}});
}
