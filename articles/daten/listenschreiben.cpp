/*
 * Tells an edit list which table, key and columns it writes, and posts its row in edit. Work plan
 * operations and bill of materials positions go through satzaenderung::nurGeaenderteSchreiben,
 * foreign texts through datensatz::schreibenVorbereiten with a refresh select of their own. In all
 * three the key is NUMMER. The set-up comes first; after that _Listenzeile_Speichern serves any of
 * the lists alike, as it knows no table itself.
 */
#include "articles/daten/listenschreiben.h"

#include "core/data/datensatzschreiben.h"
#include "core/data/satzaenderung.h"
#include "platform/db/query.h"

void _Arbeitsgaenge_Schreiben_Einrichten(mv::db::Query* Liste)
{
    // The names listed are the columns open to writing; a further editable column of the window
    // has to be added here.
    satzaenderung::nurGeaenderteSchreiben(Liste, QStringLiteral("ARBEIT_A"), QStringLiteral("NUMMER"),
                                          {QStringLiteral("AGPOS"), QStringLiteral("ANZAHL"), QStringLiteral("KOSTST"),
                                           QStringLiteral("EZEIT"), QStringLiteral("ARBGANG"), QStringLiteral("RZEIT"),
                                           QStringLiteral("PROGWERKZEUG"), QStringLiteral("GEOFILE")});
}

void _Stuecklistenpositionen_Schreiben_Einrichten(mv::db::Query* Liste)
{
    satzaenderung::nurGeaenderteSchreiben(Liste, QStringLiteral("STUECK_A"), QStringLiteral("NUMMER"),
                                          {QStringLiteral("ARTIKELNR"), QStringLiteral("POS"), QStringLiteral("UTEILNR"),
                                           QStringLiteral("UTEILMENGE"), QStringLiteral("VORLAUF")});
}

void _Fremdtexte_Schreiben_Einrichten(mv::db::Query* Liste)
{
    datensatz::schreibenVorbereiten(Liste, QStringLiteral("ARTIKEL_BEZEICHNUNG"),
                                    {QStringLiteral("ARTIKELNR"), QStringLiteral("SPRACHE"), QStringLiteral("BEZEICHNUNG"),
                                     QStringLiteral("BESCHREIBUNG")},
                                    QStringLiteral("NUMMER"));
    // Re-reads just the one row by its key, with all columns of the table.
    Liste->setRefreshSql(QStringLiteral("select A.* from ARTIKEL_BEZEICHNUNG A where A.NUMMER = :NUMMER"));
}

QString _Listenzeile_Fehlertext()
{
    return QStringLiteral("Es ist ein Datenbankfehler aufgetreten.");
}

TErgebnis<> _Listenzeile_Speichern(mv::db::Query* Liste, const QString& Meldung)
{
    return datensatz::zeilenSchreiben(Liste, Meldung);
}
