#include "admin/daten/dokurubriken.h"

#include "platform/db/query.h"

void _Dokurubriken_Schreiben_Einrichten(mv::db::Query* Rubriken)
{
    Rubriken->setInsertSql(QStringLiteral(
        "insert into DOKURUBRIKEN (FORMULARNR, RUBRIKNR, RUBRIKBEZ, RHFLGNR, RUBRIKIDKZ, POSERLAUBT, DELPHITAG, "
        "BEMERKINTERN, DOKUID, ORUBRIKNR, ORDNER) values (:FORMULARNR, :RUBRIKNR, :RUBRIKBEZ, :RHFLGNR, :RUBRIKIDKZ, "
        ":POSERLAUBT, :DELPHITAG, :BEMERKINTERN, :DOKUID, :ORUBRIKNR, :ORDNER)"));
    Rubriken->setModifySql(QStringLiteral(
        "update DOKURUBRIKEN set RUBRIKBEZ = :RUBRIKBEZ, RHFLGNR = :RHFLGNR, RUBRIKIDKZ = :RUBRIKIDKZ, POSERLAUBT = "
        ":POSERLAUBT, DELPHITAG = :DELPHITAG, BEMERKINTERN = :BEMERKINTERN, DOKUID = :DOKUID, ORUBRIKNR = :ORUBRIKNR, "
        "ORDNER = :ORDNER where FORMULARNR = :OLD_FORMULARNR and RUBRIKNR = :OLD_RUBRIKNR"));
    Rubriken->setDeleteSql(
        QStringLiteral("delete from DOKURUBRIKEN where FORMULARNR = :OLD_FORMULARNR and RUBRIKNR = :OLD_RUBRIKNR"));
}
