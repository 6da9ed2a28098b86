#include "admin/daten/sprachlaender.h"

#include "platform/db/query.h"

void _Sprachlaender_Schreiben_Einrichten(mv::db::Query* Liste)
{
    Liste->setInsertSql(QStringLiteral("insert into sprache_laender (NUMMER, SPRACHE_KZ, BEZEICHNUNG, SY_GELOESCHT) "
                                       "values (:NUMMER, :SPRACHE_KZ, :BEZEICHNUNG, :SY_GELOESCHT)"));
    Liste->setModifySql(QStringLiteral("update sprache_laender set SPRACHE_KZ = :SPRACHE_KZ, BEZEICHNUNG = :BEZEICHNUNG, "
                                       "SY_GELOESCHT = :SY_GELOESCHT where NUMMER = :OLD_NUMMER"));
    Liste->setRefreshSql(QStringLiteral("select sl.nummer, sl.sprache_kz, sl.bezeichnung, sl.sy_geloescht from "
                                        "sprache_laender sl where sl.nummer = :NUMMER"));
}
