#pragma once
// How the article windows' edit lists write their rows: the tables they
// edit in place (the window keeps only its select), and the row in edit
// posted in the list's transaction and committed retaining under the
// transaction guard. A changed row writes only the columns the user
// changed, and only while they hold what was read: a save over another
// workstation's newer change of them is refused (Abgelehnt with the text
// that says who changed the row and when; nothing is written, the typed
// values stay in edit). Another refusal is rolled back retaining and
// answered as Fehler with the given message and the database's text (the
// window shows it; the typed values stay in edit).
//  - operations of a work plan (ARBEIT_A): AGPOS, ANZAHL, KOSTST, EZEIT,
//    ARBGANG, RZEIT, PROGWERKZEUG and GEOFILE by NUMMER;
//  - positions of a bill of materials (STUECK_A): ARTIKELNR, POS, UTEILNR,
//    UTEILMENGE and VORLAUF by NUMMER;
//  - the foreign-language texts of an article (ARTIKEL_BEZEICHNUNG):
//    inserted, changed and deleted by NUMMER.
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Query;
}

void _Arbeitsgaenge_Schreiben_Einrichten(mv::db::Query* Liste);
void _Stuecklistenpositionen_Schreiben_Einrichten(mv::db::Query* Liste);
void _Fremdtexte_Schreiben_Einrichten(mv::db::Query* Liste);

// the text told when a row cannot be written
QString _Listenzeile_Fehlertext();

// posts the row in edit (none: commits what was posted before); nothing to
// do while the list is closed
TErgebnis<> _Listenzeile_Speichern(mv::db::Query* Liste, const QString& Meldung = _Listenzeile_Fehlertext());
