/*
 * Prepares the language list's query for writing with the shared datensatz helper, then sets the
 * delete and refresh statements itself.
 */
#include "admin/daten/sprachlaender.h"

#include "core/data/datensatzschreiben.h"
#include "platform/db/query.h"

void _Sprachlaender_Schreiben_Einrichten(mv::db::Query* Liste)
{
    datensatz::schreibenVorbereiten(Liste, QStringLiteral("SPRACHE_LAENDER"),
                                    {QStringLiteral("SPRACHE_KZ"), QStringLiteral("BEZEICHNUNG"),
                                     QStringLiteral("SY_GELOESCHT")},
                                    QStringLiteral("NUMMER"));
    // a deleted row is marked, never removed
    Liste->setDeleteSql(QString());
    // Reads back one row by its number, with the key and the three written columns.
    Liste->setRefreshSql(QStringLiteral("select sl.nummer, sl.sprache_kz, sl.bezeichnung, sl.sy_geloescht from "
                                        "sprache_laender sl where sl.nummer = :NUMMER"));
}
