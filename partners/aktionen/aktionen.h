#pragma once
// The actions (table AKTIONEN) of a customer or supplier as their master
// forms show them: the editor "Aktion Bearbeiten" of the communication area
// (reached by its class name), the deletion mark, and a task of the current
// user made from an action (T_dataAufg of the communication area, by name).
#include <QString>

#include "partners/aktionen/aktionsdaten.h"

class QWidget;
namespace mv::db { class DataSet; }

namespace aktionen {

// Shows the editor for a new action (Zeile null) or the action of the row
// (its NUMMER, ZUSTAENDIGER, AKTIONSRICHTUNG, AKTIONSART, DATUM, BETREFF,
// TEXT, ANSPRECHPARTNER, STATUS); its pick lists are "name TAB number" lines
// of the action kinds, the partner's contact persons, the users and the
// action states. Without the editor: "Aktion bearbeiten: noch nicht
// verfügbar". Errors are shown under Routine with "Es ist ein Problem beim
// Laden der Aktionen aufgetreten.".
void _Aktion_Bearbeiten(QWidget* Owner, Partnerart Art, int PartnerNr, const mv::db::DataSet* Zeile,
                        const QString& Routine);

// After the question "Möchten Sie die markierte Aktion löschen?" marks the
// action of the list's current row deleted (_Aktion_Loeschen) and closes the
// list; false, and nothing done, without a row or when the user says no. A
// failed deletion is shown under Routine.
bool markierteAktionLoeschen(mv::db::DataSet* Aktionen, const QString& Routine);

// After the question "Möchten Sie für die gewählte Aktion eine neue Aufgabe
// / Termin erstellen?": a task of the current user for the action of the
// row, named by the partner's search name. Without the task service:
// the user is told ("Aufgabe / Termin: " and the missing service).
void _Aktion_Aufgabe_Erstellen(const QString& Suchname, const mv::db::DataSet& Zeile);

} // namespace aktionen
