/*
 * Reads the archive's master groups and keeps, for one of them, the list of other master groups
 * assigned to it as elements. Loading builds a row for each other group, marks those that have an
 * assignment record and gives every row an order number; saving takes such a list and turns the
 * differences between mark and record number into deletes, inserts and updates. The three database
 * methods share the one transaction made in the constructor and hand failures back as a result
 * instead of a partly filled list.
 */
#include "documents/archive/daten/gruppenstamm.h"

#include <algorithm>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

TDMSGruppenStamm::TDMSGruppenStamm(QObject* owner) : QObject(owner)
{
    m_trans = neueTransaktion(this, QStringLiteral("IBTrans_Elemente"));
}

TErgebnis<QList<TDMSStammGruppe>> TDMSGruppenStamm::_Gruppen_Lesen()
{
    // Filled by reference inside the transaction's lambda, so it has to be declared outside; it is
    // returned only when the run succeeded, otherwise the error replaces it.
    QList<TDMSStammGruppe> gruppen;
    auto r = _Transaktion_Ausfuehren(gebunden(m_trans), QStringLiteral("Die DMS-Stammgruppen konnten nicht gelesen werden."),
                                     [&] {
                                         auto q = abfrage(m_trans, QStringLiteral("select g.* from dms_stamm_gruppen g "
                                                                                  "order by g.bezeichnung"));
                                         for (q->open(); !q->eof(); q->next())
                                             gruppen << TDMSStammGruppe{
                                                 q->fieldByName(QStringLiteral("NUMMER")).asInteger(),
                                                 q->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger(),
                                                 q->fieldByName(QStringLiteral("DMS_GRUPPEN_KZ")).asString(),
                                                 q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString()};
                                     });
    if (!r)
        return r;
    return gruppen;
}

// StammGruppe is a DMS_GRUPPE_NR, not the NUMMER of the master group's record. The first query
// gives the candidates, the second overlays the stored assignments; a group is not offered as an
// element of itself.
TErgebnis<QList<TDMSElementGruppe>> TDMSGruppenStamm::_Elemente_Laden(int StammGruppe)
{
    QList<TDMSElementGruppe> elemente;
    auto r = _Transaktion_Ausfuehren(
        gebunden(m_trans), QStringLiteral("Die Elemente der DMS-Stammgruppe konnten nicht gelesen werden."), [&] {
            auto g = abfrage(m_trans,
                             QStringLiteral("select g.* from dms_stamm_gruppen g where g.dms_gruppe_nr <> :dms_gruppe_nr "
                                            "order by g.bezeichnung"),
                             {{QStringLiteral("dms_gruppe_nr"), StammGruppe}});
            for (g->open(); !g->eof(); g->next()) {
                TDMSElementGruppe e;
                e.DMS_GRUPPEN_NR = g->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
                e.BEZEICHNUNG = g->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
                // Rows start with the defaults of the struct, number -1, "N" and order 0, and keep
                // them unless the second query finds an assignment.
                elemente << e;
            }
            auto z = abfrage(m_trans,
                             QStringLiteral("select e.* from dms_elemente_gruppen e where e.stamm_gruppen_nr = "
                                            ":stamm_gruppen_nr"),
                             {{QStringLiteral("stamm_gruppen_nr"), StammGruppe}});
            // An assignment whose element group is not among the candidates matches no row and is
            // passed over without an error.
            for (z->open(); !z->eof(); z->next())
                for (TDMSElementGruppe& e : elemente)
                    if (e.DMS_GRUPPEN_NR == z->fieldByName(QStringLiteral("ELEMENT_GRUPPEN_NR")).asInteger()) {
                        e.NUMMER = z->fieldByName(QStringLiteral("NUMMER")).asInteger();
                        e.ZUORDNUNG = QStringLiteral("J");
                        e.REIHENFOLGE = z->fieldByName(QStringLiteral("REIHENFOLGE")).asInteger();
                    }
        });
    if (!r)
        return r;
    // Order 0 counts as "no order yet". Such rows get numbers above the highest stored one, in the
    // name order of the first query: with A=2, B=0, C=1 and D=0 the highest is 2, so B becomes 3
    // and D becomes 4, and the sort below yields C, A, B, D.
    int hoechste = 0;
    for (const TDMSElementGruppe& e : std::as_const(elemente))
        hoechste = std::max(hoechste, e.REIHENFOLGE);
    for (TDMSElementGruppe& e : elemente)
        if (e.REIHENFOLGE == 0)
            e.REIHENFOLGE = ++hoechste;
    std::stable_sort(elemente.begin(), elemente.end(), [](const TDMSElementGruppe& a, const TDMSElementGruppe& b) {
        return a.REIHENFOLGE != b.REIHENFOLGE ? a.REIHENFOLGE < b.REIHENFOLGE : a.BEZEICHNUNG < b.BEZEICHNUNG;
    });
    return elemente;
}

// NUMMER tells whether a record exists (0 or more) and ZUORDNUNG whether one is wanted. The pair
// selects the statement; a row that is neither assigned nor stored needs none.
TErgebnis<> TDMSGruppenStamm::_Elemente_Speichern(int StammGruppe, QList<TDMSElementGruppe>& Elemente)
{
    // The work is done on a copy because record numbers change along the way. If the run fails,
    // the caller's list still carries the old numbers and can be saved again.
    QList<TDMSElementGruppe> neu = Elemente;
    auto r = _Transaktion_Ausfuehren(
        gebunden(m_trans), QStringLiteral("Die Elemente der DMS-Stammgruppe konnten nicht gespeichert werden."), [&] {
            for (TDMSElementGruppe& e : neu) {
                const bool zugeordnet = e.ZUORDNUNG == QLatin1String("J");
                if (!zugeordnet && e.NUMMER >= 0) {
                    ausfuehren(m_trans, QStringLiteral("delete from dms_elemente_gruppen g where g.nummer = :NUMMER"),
                               {{QStringLiteral("NUMMER"), e.NUMMER}});
                    // Back to -1, so that assigning the same group again later leads to an insert
                    // and not to an update of a deleted record.
                    e.NUMMER = -1;
                } else if (zugeordnet && e.NUMMER < 0) {
                    // The number is drawn before the insert, since the statement and the row in
                    // the list both need it; the next save then takes the update branch.
                    e.NUMMER = naechsteNummer(m_trans, QStringLiteral("SP_GEN_DMS_ELEMENTE_GRUPPEN_ID"));
                    ausfuehren(m_trans,
                               QStringLiteral("insert into dms_elemente_gruppen (NUMMER, STAMM_GRUPPEN_NR, "
                                              "ELEMENT_GRUPPEN_NR, REIHENFOLGE) values (:NUMMER, :STAMM_GRUPPEN_NR, "
                                              ":ELEMENT_GRUPPEN_NR, :REIHENFOLGE)"),
                               {{QStringLiteral("NUMMER"), e.NUMMER},
                                {QStringLiteral("STAMM_GRUPPEN_NR"), StammGruppe},
                                {QStringLiteral("ELEMENT_GRUPPEN_NR"), e.DMS_GRUPPEN_NR},
                                {QStringLiteral("REIHENFOLGE"), e.REIHENFOLGE}});
                } else if (zugeordnet) {
                    // an assignment that stays keeps the order the user gave it
                    ausfuehren(m_trans,
                               QStringLiteral("update dms_elemente_gruppen g set g.reihenfolge = :REIHENFOLGE where "
                                              "g.nummer = :NUMMER"),
                               {{QStringLiteral("REIHENFOLGE"), e.REIHENFOLGE}, {QStringLiteral("NUMMER"), e.NUMMER}});
                }
            }
        });
    // Only now does the caller see the new numbers, matching what the successful run stored.
    if (r)
        Elemente = neu;
    return r;
}
