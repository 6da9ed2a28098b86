#include "admin/basisdaten/stammschreiben.h"

#include "core/data/datensatzschreiben.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"

void _Stammtabelle_Schreiben_Einrichten(mv::db::Query* Liste, const QString& Tabelle, const QString& Schluessel,
                                        const QStringList& Spalten)
{
    QStringList geschrieben = Spalten;
    geschrieben.removeDuplicates();
    // a key typed over (a unit, a group's mark) is written with its row
    datensatz::schreibenVorbereiten(Liste, Tabelle, geschrieben, Schluessel, true);
}

void _Stammzeile_Speichern(mv::db::Query* Liste)
{
    // a failed post leaves the guard without a commit: rolled back retaining
    TransaktionsWaechter ta(Liste->transaction(), TransaktionsBeginn::Fortsetzen);
    if (Liste->isEditing())
        Liste->post();
    ta.festschreibenBehalten();
}

void _Stammzeile_Loeschen(mv::db::Query* Liste)
{
    TransaktionsWaechter ta(Liste->transaction(), TransaktionsBeginn::Fortsetzen);
    Liste->deleteRecord();
    ta.festschreibenBehalten();
}
