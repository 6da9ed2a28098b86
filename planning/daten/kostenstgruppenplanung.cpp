/*
 * Keeps planning groups and the work centres assigned to them in two tables. The methods hand
 * _Transaktion_Ausfuehren an error text and a lambda, and the statements in that lambda run on
 * ta_Exec, the one transaction object they share. Reading methods fill a local list inside the
 * lambda and hand it out only after the result has been checked. Groups are addressed by
 * TPlanungsgruppe::Nummer, a single assignment by TPlanungsgruppeKostenstelle::Nummer, which is
 * the number of the assignment row and not that of the work centre.
 */
#include "planning/daten/kostenstgruppenplanung.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

using namespace datenzugriff;

TKostenstGruppenPlanungDienst::TKostenstGruppenPlanungDienst(QObject* owner) : QObject(owner)
{
    // Created with this object as its owner argument; the destructor does not delete it itself.
    ta_Exec = neueTransaktion(this, QStringLiteral("ta_Exec"));
}

TKostenstGruppenPlanungDienst::~TKostenstGruppenPlanungDienst() = default;

TErgebnis<QList<TPlanungsgruppe>> TKostenstGruppenPlanungDienst::Gruppen()
{
    QList<TPlanungsgruppe> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der Kostenstellengruppen."), [&] {
            auto q = abfrage(ta_Exec, QStringLiteral("select kgp.NUMMER, kgp.LFDNR, kgp.BEZEICHNUNG from "
                                                     "KOSTENSTGRUPPE_PLANUNG kgp order by kgp.NUMMER"));
            // The fields are read by position, so the select list and the member order of
            // TPlanungsgruppe have to change together.
            for (q->open(); !q->eof(); q->next())
                l << TPlanungsgruppe{q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asString()};
            q->close();
        });
    // A failed result is passed on with its error instead of a list that may be half filled. An
    // empty table is no failure and gives an empty list.
    if (!r)
        return r;
    return l;
}

TErgebnis<TPlanungsgruppe> TKostenstGruppenPlanungDienst::Gruppe_Anlegen(const QString& Bezeichnung)
{
    // Number and sequence number are filled in inside the transaction, so the caller gets back the
    // group exactly as it was inserted and need not read it again.
    TPlanungsgruppe g;
    g.Bezeichnung = Bezeichnung.trimmed();
    // Tested after trimming: a name of blanks only is refused before the database is touched.
    if (g.Bezeichnung.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Gruppenbezeichnung ein."));
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Kostenstellengruppe."), [&] {
            // The sequence number follows the group with the highest NUMMER, not the highest
            // LFDNR. If that group has LFDNR 5, the new one gets 6; if it is deleted first, the
            // next group continues from the one before it. Without a row the value converts to 0
            // and the first group gets 1.
            g.LfdNr = wert(ta_Exec, QStringLiteral("select first 1 coalesce(kgp.LFDNR, 0) from KOSTENSTGRUPPE_PLANUNG kgp "
                                                   "order by kgp.NUMMER desc"))
                          .toInt()
                      + 1;
            // The key comes from its own generator procedure and is independent of LFDNR. It has
            // to be drawn before the insert, which binds it.
            g.Nummer = naechsteNummer(ta_Exec, QStringLiteral("SP_GEN_KOSTENSTGRUPPE_PLN_ID"));
            ausfuehren(ta_Exec,
                       QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG (NUMMER, LFDNR, BEZEICHNUNG) values (:N, :L, :B)"),
                       {{QStringLiteral("N"), g.Nummer}, {QStringLiteral("L"), g.LfdNr}, {QStringLiteral("B"), g.Bezeichnung}});
        });
    if (!r)
        return r;
    return g;
}

TErgebnis<> TKostenstGruppenPlanungDienst::Gruppe_Umbenennen(int Nummer, const QString& Bezeichnung)
{
    // The same rule as in Gruppe_Anlegen. The trimmed text is also what gets stored, so a name
    // never keeps blanks at its ends.
    if (Bezeichnung.trimmed().isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine Gruppenbezeichnung ein."));
    return _Transaktion_Ausfuehren(gebunden(ta_Exec), QStringLiteral("Problem beim Speichern der Kostenstellengruppe."),
                                   [&] {
                                       ausfuehren(ta_Exec,
                                                  QStringLiteral("update KOSTENSTGRUPPE_PLANUNG set BEZEICHNUNG = :B "
                                                                 "where NUMMER = :N"),
                                                  {{QStringLiteral("B"), Bezeichnung.trimmed()}, {QStringLiteral("N"), Nummer}});
                                   });
}

TErgebnis<> TKostenstGruppenPlanungDienst::Gruppe_Loeschen(int Nummer)
{
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Löschen der Kostenstellengruppe."), [&] {
            // Assignments go first and the group second, so that no assignment row is left
            // pointing to a group that is gone. Both statements use the same bound number and
            // stand in one transaction block; splitting them would allow a group to lose its work
            // centres and yet remain.
            const QVariantMap w{{QStringLiteral("N"), Nummer}};
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from KOSTENSTGRUPPE_PLANUNG_KOSTENST kgpk where "
                                      "kgpk.NUMMER_KOSTENSTGRUPPE_PLANUNG = :N"),
                       w);
            ausfuehren(ta_Exec, QStringLiteral("delete from KOSTENSTGRUPPE_PLANUNG where NUMMER = :N"), w);
        });
}

TErgebnis<QList<TPlanungsgruppeKostenstelle>> TKostenstGruppenPlanungDienst::Kostenstellen(int Gruppe)
{
    QList<TPlanungsgruppeKostenstelle> l;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Ermitteln der Kostenstellen zu Kostenstellengruppe."), [&] {
            // The left join keeps an assignment whose work centre has no row in KOSTENST; its name
            // column is then null. Such an entry stays in the list and can still be removed
            // through its Nummer.
            auto q = abfrage(ta_Exec,
                             QStringLiteral("select kgpk.NUMMER, kgpk.KOSTENSTNR, k.KOSTBEZ as KOSTENST_BEZ\n"
                                            "from KOSTENSTGRUPPE_PLANUNG_KOSTENST kgpk\n"
                                            "  left join KOSTENST k on (k.KOSTENSTNR = kgpk.KOSTENSTNR)\n"
                                            "where kgpk.NUMMER_KOSTENSTGRUPPE_PLANUNG = :iNummerKostenstGruppePlanung\n"
                                            "order by kgpk.KOSTENSTNR"),
                             {{QStringLiteral("iNummerKostenstGruppePlanung"), Gruppe}});
            for (q->open(); !q->eof(); q->next())
                l << TPlanungsgruppeKostenstelle{q->field(0).asInteger(), q->field(1).asInteger(), q->field(2).asString()};
            q->close();
        });
    if (!r)
        return r;
    return l;
}

TErgebnis<int> TKostenstGruppenPlanungDienst::Kostenstellen_Hinzufuegen(int Gruppe, const QList<int>& KostenstNr)
{
    // Counts the rows really inserted, not the numbers passed in, and is returned only if the
    // whole block succeeded.
    int neu = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Hinzufügen der Kostenstellen zur Kostenstellengruppe."), [&] {
            for (int k : KostenstNr) {
                const QVariantMap w{{QStringLiteral("G"), Gruppe}, {QStringLiteral("K"), k}};
                // Keeps a work centre to one row per group. The check sees inserts made earlier in
                // the same transaction, so repeated numbers in the list are skipped too: with 7
                // already in the group, the list 4, 4, 7 inserts one row and returns 1.
                if (wert(ta_Exec,
                         QStringLiteral("select count(*) from KOSTENSTGRUPPE_PLANUNG_KOSTENST where "
                                        "NUMMER_KOSTENSTGRUPPE_PLANUNG = :G and KOSTENSTNR = :K"),
                         w)
                        .toInt()
                    > 0)
                    continue;
                QVariantMap z = w;
                // Drawn only after the check, so a skipped work centre uses up no number. The map
                // already holds G and K, and N completes the three values of the insert.
                z.insert(QStringLiteral("N"), naechsteNummer(ta_Exec, QStringLiteral("SP_GEN_KOSTENSTGRUPPEPLN_KST_ID")));
                ausfuehren(ta_Exec,
                           QStringLiteral("insert into KOSTENSTGRUPPE_PLANUNG_KOSTENST (NUMMER, "
                                          "NUMMER_KOSTENSTGRUPPE_PLANUNG, KOSTENSTNR) values (:N, :G, :K)"),
                           z);
                ++neu;
            }
        });
    if (!r)
        return r;
    return neu;
}

TErgebnis<> TKostenstGruppenPlanungDienst::Kostenstelle_Entfernen(int Nummer)
{
    // Expects the Nummer delivered by Kostenstellen(), not a work-centre number. Since that key
    // belongs to one assignment, the same work centre stays in its other groups.
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Entfernen der Kostenstelle aus der Kostenstellengruppe."), [&] {
            ausfuehren(ta_Exec, QStringLiteral("delete from KOSTENSTGRUPPE_PLANUNG_KOSTENST where NUMMER = :N"),
                       {{QStringLiteral("N"), Nummer}});
        });
}

TErgebnis<> TKostenstGruppenPlanungDienst::Alle_Kostenstellen_Entfernen(int Gruppe)
{
    // Empties the group but leaves its own row in place, unlike Gruppe_Loeschen.
    return _Transaktion_Ausfuehren(
        gebunden(ta_Exec), QStringLiteral("Problem beim Entfernen der Kostenstellen aus der Kostenstellengruppe."), [&] {
            ausfuehren(ta_Exec,
                       QStringLiteral("delete from KOSTENSTGRUPPE_PLANUNG_KOSTENST kgpk where "
                                      "kgpk.NUMMER_KOSTENSTGRUPPE_PLANUNG = :iNummerKostenstGruppePlanung"),
                       {{QStringLiteral("iNummerKostenstGruppePlanung"), Gruppe}});
        });
}
