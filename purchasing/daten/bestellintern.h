#pragma once
// Small database steps shared by the purchasing sources.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/data/aenderungsdienst.h"

namespace mv::db {
class Transaction;
}
struct TBestellposition;

namespace einkauf {

// NULL for numbers of 0 or below
inline QVariant nummerOderLeer(int n)
{
    return n > 0 ? QVariant(n) : QVariant();
}
// NULL for a date that is not valid
inline QVariant datumOderLeer(const QDateTime& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}
// NULL for a blank text
inline QVariant textOderLeer(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed());
}

// Runs `arbeit` in the transaction (committed on success), trying again
// for up to 20 s while another workstation holds a row it needs ("nowait"
// lock conflicts). Other errors, and a conflict that lasts, are raised.
void mitWiederholung(mv::db::Transaction* t, const std::function<void()>& arbeit);

// In the running work: the requisition's windows are told of it once the
// transaction commits (number 0: of every requisition).
void anforderungMelden(mv::db::Transaction* t, int Nummer, TAenderung::Art Art = TAenderung::Geaendert);

// Inserts the position in the running transaction: a new NUMMER, the
// document's next position number when BESTPOS is 0 or below (written back
// into the record), grace days and archive group as the insert of the
// purchase service gives them. The new NUMMER.
int positionSchreiben(mv::db::Transaction* t, TBestellposition& p);

// a parameter of the parameter store read in the transaction (the default
// when its row is missing); its integer value (0 when it is none)
QString parameterText(mv::db::Transaction* t, const QString& name, const QString& standard);
int parameterGanzzahl(mv::db::Transaction* t, const QString& name, const QString& standard);

// the login name the module writes (BEARBEITER, BEST_USER)
QString anmeldename();

} // namespace einkauf
