#pragma once
// The settings record SYSTEM as the settings dialog edits it: one dataset on
// the one row, whose changed columns are written back by NUMMER (refused
// over another workstation's newer change of them, with who and when), and
// the values an empty field gets when the row is posted.
#include <QStringList>

namespace mv::db {
class DataSet;
class Query;
}

namespace SystemSatz {

// every column of SYSTEM the dialog reads and writes, NUMMER first
const QStringList& Spalten();

// Gives the query the statements of the dialog's dataset: "select s.* from
// SYSTEM s", the changed columns' write, insert, delete and refresh by
// NUMMER, and hooks
// Vor_Dem_Speichern to its before-post event.
void Dataset_Einrichten(mv::db::Query& ds);

// The values written when the row is saved with these fields empty:
// TIMEREVENT 0, FERTIGMENGE_LAGER_BUCHEN "Sollmenge", the six DISPO_..._ABBUCH
// and _ZUBUCH fields "nichts", LIEFERSCHEIN_MODUS and LIEFLIEFERANT_MODUS 1,
// ARTIKELLISTE_SORTIERFELD and ARTIKELLISTE_SORTIERRICHTUNG 0,
// LIEFERSCHEIN_VORSPANN_AUFTRAG, MELDUNG_AUFPOS_NICHT_DISPONIERT and
// MELDUNG_AUFPOS_DISPO_TERMIN "J".
void Vor_Dem_Speichern(mv::db::DataSet& ds);

} // namespace SystemSatz
