/*
 * Lists, numbers, stores and deletes the rows of BRIEFANREDEFORMEN through four free functions
 * that keep no state of their own. The caller supplies the transaction, and each function starts
 * its own step on it. The functions that change or list rows commit before they return. A database
 * exception becomes a failed TErgebnis with a message for the user. A new row takes its number
 * from _AnredeForm_Nummer first and is then passed to _AnredeForm_Speichern with an old number of
 * 0.
 */
#include "communication/contacts/daten/briefanreden.h"

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

TErgebnis<QList<TAnredeForm>> _AnredeFormen_Lesen(mv::db::Transaction* Ta)
{
    QList<TAnredeForm> l;
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        auto q = abfrage(Ta, QStringLiteral("select baf.NUMMER, baf.ANREDE, baf.SORTIERUNG from BRIEFANREDEFORMEN baf "
                                            "order by baf.SORTIERUNG asc"));
        // Fields are read by position, so the column order of the select must stay that of
        // TAnredeForm. An empty table gives an empty list, which is a success.
        for (q->open(); !q->eof(); q->next())
            l << TAnredeForm{q->field(0).asInteger(), q->field(1).asString(), q->field(2).asInteger()};
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ausführen der Abfrage (Anredeformen ermitteln)."), e);
    }
    return l;
}

TErgebnis<int> _AnredeForm_Nummer(mv::db::Transaction* Ta)
{
    // -1 stands for "no number" both here and in the check below the call.
    int nr = -1;
    try {
        nr = naechsteNummer(Ta, QStringLiteral("BRIEFANREDEFORMEN_NEXTNUMMER"), TransaktionsBeginn::Neu);
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Anlegen der Anredeform."), e);
    }
    if (nr == -1)
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln einer neuen Satznummer."));
    return nr;
}

TErgebnis<> _AnredeForm_Speichern(mv::db::Transaction* Ta, const TAnredeForm& Form, int AlteNummer)
{
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        const QVariantMap werte{{QStringLiteral("NUMMER"), Form.Nummer},
                                {QStringLiteral("ANREDE"), Form.Anrede},
                                {QStringLiteral("SORTIERUNG"), Form.Sortierung},
                                {QStringLiteral("OLD_NUMMER"), AlteNummer}};
        // An old number of 0 or less skips the update and inserts at once. With AlteNummer 5 and
        // Form.Nummer 7 the update renumbers row 5 to 7; if it reports 0 because row 5 is gone,
        // row 7 is inserted instead.
        if (AlteNummer <= 0
            || ausfuehren(Ta,
                          QStringLiteral("update BRIEFANREDEFORMEN set NUMMER = :NUMMER, ANREDE = :ANREDE, SORTIERUNG = "
                                         ":SORTIERUNG where NUMMER = :OLD_NUMMER"),
                          werte)
                   == 0) {
            QVariantMap neu = werte;
            // The insert has no :OLD_NUMMER parameter, so the copy drops that value.
            neu.remove(QStringLiteral("OLD_NUMMER"));
            ausfuehren(Ta, QStringLiteral("insert into BRIEFANREDEFORMEN (NUMMER, ANREDE, SORTIERUNG) values (:NUMMER, "
                                          ":ANREDE, :SORTIERUNG)"),
                       neu);
        }
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Speichern der Anredeform."), e);
    }
    return {};
}

TErgebnis<> _AnredeForm_Loeschen(mv::db::Transaction* Ta, int Nummer)
{
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        ausfuehren(Ta, QStringLiteral("delete from BRIEFANREDEFORMEN where NUMMER = :OLD_NUMMER"),
                   {{QStringLiteral("OLD_NUMMER"), Nummer}});
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Anredeform."), e);
    }
    return {};
}
