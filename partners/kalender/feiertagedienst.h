#pragma once
// The holiday rows of table FEIERTAGE: the checks before a row is saved,
// taking generated holidays into a year and copying a year's holidays into
// another year. Rules kept: JAHR is the year of DATUM, no two rows share a
// date; nothing present is overwritten.
#include <QDate>
#include <QList>
#include <QString>

#include "partners/kalender/feiertagsliste.h"

namespace mv::db {
class Transaction;
}

namespace feiertage {

// the error a row of the chosen year would break ("" when it may be saved):
// a date of another year, or a date another row (NUMMER other than `Nummer`)
// already has; the second is read in `Transaktion`
QString _Feiertag_Pruefen(mv::db::Transaction* Transaktion, int Nummer, int Jahr, const QDate& Datum);
// adds each entry whose date has no row yet (NUMMER from FEIERTAGE_NEXTNUMMER,
// JAHR from the date); the number of rows added
int _Feiertage_Uebernehmen(mv::db::Transaction* Transaktion, const QList<TFeiertagEintrag>& Eintraege);
// the holidays of `QuellJahr` as entries for `ZielJahr`: days that move with
// Easter or Advent on their date of the target year, others on the same day
// and month; a day the target year lacks (29 February) is left out
QList<TFeiertagEintrag> _Feiertage_Fuer_Jahr(mv::db::Transaction* Transaktion, int QuellJahr, int ZielJahr);

} // namespace feiertage
