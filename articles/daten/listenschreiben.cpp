#include "articles/daten/listenschreiben.h"

#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

void _Arbeitsgaenge_Schreiben_Einrichten(mv::db::Query* Liste)
{
    Liste->setModifySql(QStringLiteral(
        "update ARBEIT_A set AGPOS = :AGPOS, ANZAHL = :ANZAHL, KOSTST = :KOSTST, EZEIT = :EZEIT, ARBGANG = :ARBGANG, "
        "RZEIT = :RZEIT, PROGWERKZEUG = :PROGWERKZEUG, GEOFILE = :GEOFILE where NUMMER = :OLD_NUMMER"));
}

void _Stuecklistenpositionen_Schreiben_Einrichten(mv::db::Query* Liste)
{
    Liste->setModifySql(QStringLiteral(
        "update STUECK_A set NUMMER = :NUMMER, ARTIKELNR = :ARTIKELNR, POS = :POS, UTEILNR = :UTEILNR, UTEILMENGE = "
        ":UTEILMENGE, VORLAUF = :VORLAUF where NUMMER = :OLD_NUMMER"));
}

void _Fremdtexte_Schreiben_Einrichten(mv::db::Query* Liste)
{
    Liste->setInsertSql(
        QStringLiteral("insert into ARTIKEL_BEZEICHNUNG (NUMMER, ARTIKELNR, SPRACHE, BEZEICHNUNG, BESCHREIBUNG) values "
                       "(:NUMMER, :ARTIKELNR, :SPRACHE, :BEZEICHNUNG, :BESCHREIBUNG)"));
    Liste->setModifySql(
        QStringLiteral("update ARTIKEL_BEZEICHNUNG set NUMMER = :NUMMER, ARTIKELNR = :ARTIKELNR, SPRACHE = :SPRACHE, "
                       "BEZEICHNUNG = :BEZEICHNUNG, BESCHREIBUNG = :BESCHREIBUNG where NUMMER = :OLD_NUMMER"));
    Liste->setDeleteSql(QStringLiteral("delete from ARTIKEL_BEZEICHNUNG where NUMMER = :OLD_NUMMER"));
    Liste->setRefreshSql(QStringLiteral("select A.* from ARTIKEL_BEZEICHNUNG A where A.NUMMER = :NUMMER"));
}

QString _Listenzeile_Fehlertext()
{
    return QStringLiteral("Es ist ein Datenbankfehler aufgetreten.");
}

TErgebnis<> _Listenzeile_Speichern(mv::db::Query* Liste, const QString& Meldung)
{
    if (!Liste->active())
        return {};
    // rows posted before (the list posts a row it leaves) are committed too
    return _Transaktion_Ausfuehren(Liste->transaction(), Meldung,
                                   [Liste] {
                                       if (Liste->isEditing())
                                           Liste->post();
                                   },
                                   TransaktionsEnde::FestschreibenBehalten, TransaktionsBeginn::Fortsetzen);
}
