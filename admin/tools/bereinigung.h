#pragma once
// The clean-up rules of "Bereinigen / Optimieren": old rows of seven tables
// are counted and deleted up to a date (bound as a parameter). Each delete
// runs in a transaction of its own, which it commits.
//
// Two rules keep what is still needed: reservations (LAGERRES) are deleted
// only when nothing is left reserved on them (fully issued or done), and
// time records (ZEIT) only when the production order position they were
// booked on is finished; both ask before they delete. A table that is
// missing is a fault of the installation: the count or delete reports it.
//
// "Datenbank bereinigen" lists material remnants without positive stock
// (through the stock procedure LAGERBESTAND_DATUM) and deletes them one by
// one, each committed by itself.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
class Transaction;
}

struct TBereinigungsRegel {
    QString Bezeichnung;   // "Aufgaben (Aufgaben)"
    QString Datumstitel;   // "Termin"
    QString ZaehlSql;      // with :DATUM
    QString LoeschSql;     // with :DATUM
    // asked before the delete (empty: only the count question)
    QString Warnung;
};

// the seven rules in the order of the window
const QList<TBereinigungsRegel>& _Bereinigungsregeln();

// the rows up to the date, in a read transaction of its own; Fehler
// ("Problem beim Ermitteln von Anzahl.") when the count failed, Abgebrochen
// for an invalid date
TErgebnis<int> _Regel_Zaehlen(mv::db::Database* Db, const TBereinigungsRegel& Regel, const QDate& Bis);
// deletes the rows up to the date in a transaction of its own and commits;
// the number deleted, Fehler ("Problem beim Löschen der Daten.") on an error
// (rolled back), Abgebrochen for an invalid date
TErgebnis<int> _Regel_Loeschen(mv::db::Database* Db, const TBereinigungsRegel& Regel, const QDate& Bis);

// material remnants without positive stock; order 0 "Materialnr.", 1
// "Bestand"
QString _Materialreste_Sql(int Sortierung);

// deletes one material remnant in a transaction of its own and commits it,
// so that every other workstation sees it gone at once; Fehler ("Problem
// beim Löschen von Material <nr>") when the row cannot be deleted (rolled
// back)
TErgebnis<> _Materialrest_Loeschen(mv::db::Database* Db, const QString& MaterialNr);
