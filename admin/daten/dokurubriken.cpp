/*
 * Equips the rubric list's query for writing: insert and delete are fixed statements, while the
 * update is left to satzaenderung, which is given the table, its two-part key and the nine columns
 * that may change.
 */
#include "admin/daten/dokurubriken.h"

#include "core/data/satzaenderung.h"
#include "platform/db/query.h"

void _Dokurubriken_Schreiben_Einrichten(mv::db::Query* Rubriken)
{
    Rubriken->setInsertSql(QStringLiteral(
        "insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, DELPHITAG, "
        "BEMERKINTERN, DOKUID, ORUBRIKNR, ORDNER) values (:FORMULARNR, :RUBRIKNR, :RUBRIKBEZ, :RHFLGNR, :RUBRIKIDKZ, "
        ":POSERLAUBT, :DELPHITAG, :BEMERKINTERN, :DOKUID, :ORUBRIKNR, :ORDNER)"));
    // keyed by form and rubric: a changed row writes only what the user changed
    satzaenderung::nurGeaenderteSchreiben(Rubriken, QStringLiteral("DOKURUBRIKEN"), QStringLiteral("FORMULARNR;RUBRIKNR"),
                                          {QStringLiteral("RUBRIKBEZ"), QStringLiteral("RHFLGNR"),
                                           QStringLiteral("RUBRIKIDKZ"), QStringLiteral("POSERLAUBT"),
                                           QStringLiteral("DELPHITAG"), QStringLiteral("BEMERKINTERN"),
                                           QStringLiteral("DOKUID"), QStringLiteral("ORUBRIKNR"), QStringLiteral("ORDNER")});
    // Both key parts are needed: forms 7 and 8 can each have a rubric 1, and a delete by RUBRIKNR
    // alone would take both.
    Rubriken->setDeleteSql(
        QStringLiteral("delete from DOKURUBRIKEN where FORMULARNR = :OLD_FORMULARNR and RUBRIKNR = :OLD_RUBRIKNR"));
}
