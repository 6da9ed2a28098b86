#pragma once
// The tasks page of a document window: its query reads the document's tasks
// in a fresh transaction, and a grid that holds the rows itself colours each
// due time (see core/launcher/belegaufgaben.h).
#include <QStringList>

#include "core/launcher/belegaufgaben.h"

class QWidget;
namespace mv::comp {
class TwowDBGrid;
class TwowDBGridDataLink;
}
namespace mv::db {
class DataSource;
class Query;
}

// The grid of a tasks page: kind, due time, sender, recipient, purpose, text,
// done, remind, seen and deputy, then the hidden fields Verborgen.
mv::comp::TwowDBGrid* _Aufgaben_Gitter(QWidget* Eltern, const char* Name, mv::db::DataSource* Ds,
                                       const QStringList& Verborgen);

// Ends the query's transaction when it is active, starts it again, sets the
// statement, binds its values and opens the query.
void _Aufgaben_Oeffnen(mv::db::Query* Abfrage, const TBelegAufgabenAbfrage& Aufgaben);

// The TERMIN cell of every row gets the colour of its due time in black
// writing; a row without due time is left alone when OhneTerminFarblos.
void _Aufgaben_Termine_Faerben(mv::comp::TwowDBGridDataLink& Link, const QDate& Heute, TTerminVergleich Vergleich,
                               bool OhneTerminFarblos);

// Asks whether the chosen task or appointment is to be deleted.
bool _Aufgabe_Loeschen_Bestaetigt();
