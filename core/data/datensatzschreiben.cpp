#include "core/data/datensatzschreiben.h"

#include "core/data/satzaenderung.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/error.h"
#include "platform/db/query.h"

namespace datensatz {

void schreibenVorbereiten(mv::db::Query* q, const QString& Tabelle, const QStringList& Spalten,
                          const QString& Schluessel, bool SchluesselAenderbar)
{
    QStringList namen{Schluessel}, params{QStringLiteral(":") + Schluessel};
    for (const QString& s : Spalten) {
        if (s.compare(Schluessel, Qt::CaseInsensitive) == 0)
            continue;
        namen << s;
        params << QStringLiteral(":") + s;
    }
    q->setInsertSql(QStringLiteral("insert into ") + Tabelle + QStringLiteral(" (") + namen.join(QStringLiteral(", "))
                    + QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QStringLiteral(")"));
    q->setDeleteSql(QStringLiteral("delete from ") + Tabelle + QStringLiteral(" where ") + Schluessel
                    + QStringLiteral(" = :OLD_") + Schluessel);
    // a changed record writes only what the user changed, and is refused
    // when another workstation changed that since it was read
    satzaenderung::nurGeaenderteSchreiben(q, Tabelle, Schluessel, Spalten, SchluesselAenderbar);
}

TErgebnis<> satzSchreiben(mv::db::Query* q)
{
    if (!q || !q->active() || !q->isEditing())
        return {};
    if (q->cachedUpdates()) {
        // kept in the dataset until its changes are written together
        try {
            q->post();
            return {};
        } catch (const mv::db::Abort&) {
            return TErgebnis<>::Abgebrochen();
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Datenbankfehler aufgetreten."), e);
        }
    }
    return zeilenSchreiben(q, QStringLiteral("Es ist ein Datenbankfehler aufgetreten."));
}

TErgebnis<> zeilenSchreiben(mv::db::Query* q, const QString& Meldung)
{
    if (!q || !q->active())
        return {};
    QString konflikt;
    bool gepostet = false;
    TErgebnis<> r = _Transaktion_Ausfuehren(
        q->transaction(), Meldung,
        [&] {
            if (!q->isEditing())
                return;
            try {
                q->post();
                gepostet = true;
            } catch (const mv::db::UpdateConflict& k) {
                konflikt = k.message();
                throw;
            }
        },
        TransaktionsEnde::FestschreibenBehalten, TransaktionsBeginn::Fortsetzen);
    if (!konflikt.isEmpty())
        return TErgebnis<>::Abgelehnt(konflikt);
    // written, but the commit was refused: the record as stored, the typed
    // values in edit again (its next save writes them over what is stored)
    if (!r && gepostet)
        q->reopenPostedChange();
    return r;
}

TErgebnis<> aenderungenSchreiben(mv::db::Transaction* t, const QList<mv::db::Query*>& Queries,
                                 const QString& Meldung, const QList<TAenderung>& Notizen)
{
    QString konflikt;
    TErgebnis<> r = _Transaktion_Ausfuehren(
        t, Meldung,
        [&] {
            // joins the run's guard: the notices go out with its commit
            TransaktionsWaechter ta(t);
            try {
                for (mv::db::Query* q : Queries)
                    if (q->active())
                        q->writeUpdates();
            } catch (const mv::db::UpdateConflict& k) {
                konflikt = k.message();
                throw;
            }
            for (const TAenderung& a : Notizen)
                ta.melden(a);
        },
        TransaktionsEnde::FestschreibenBehalten, TransaktionsBeginn::Fortsetzen);
    if (!konflikt.isEmpty())
        return TErgebnis<>::Abgelehnt(konflikt);
    if (!r)
        return r;
    for (mv::db::Query* q : Queries)
        if (q->active())
            q->commitUpdates();
    return r;
}

} // namespace datensatz
