#pragma once
// The rules of the reservation list, without a screen: the statement of the
// list with its filters as bound values, the colour of the allotment
// column, saving one reservation and deleting marked ones.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace mv::db {
class Transaction;
}

// the filters of the list ("" / 0 / an invalid date: not set)
struct TReservierungsFilter {
    QDate VonDatum;
    QDate BisDatum;
    QString TeileArt;  // "A", "M" or "" (any)
    int AuftragNr = 0;
    int AufPos = 0;
    QString TeileNr;  // with "%" a similarity filter
    int Status = 0;   // 0 open or done, 1 open, 2 done
    QDate BisTermin;
};

namespace reservierungen {

// the fixed part of the list's statement (without where and order)
QString Select();
// the condition every load keeps: reservations with a quantity
QString Grundbedingung();
// the filter conditions, each a bound value
void Bedingungen(const TReservierungsFilter& Filter, QStringList& Sql, QVariantMap& Werte);
// false when no date, order number or part number is set and the status is
// not "open": the load asks first
bool Eingegrenzt(const TReservierungsFilter& Filter);

// the allotment column's colours: reserved and allotted quantity, both
// rounded to two decimals
enum class Zuteilung { Keine, Voll, Nichts, Teilweise, Sonst };
Zuteilung Zuteilung_Bewerten(double Reserviert, double Zugeteilt);

// one reservation as the edit dialog saves it
struct TReservierung {
    int NUMMER = -1;
    QDateTime DATUM;
    QString TEILEART;
    QString TEILENR;
    int OBERAUFNR = -1;
    int OBERAUFPOS = -1;
    QString OBERAUFART;
    double RESERVIERUNGSMENGE = 0;
    QDateTime TERMIN;
    QString BENUTZER;
};
// UPDATE OR INSERT by NUMMER in the transaction, committed in every case;
// an error reaches the caller (nothing of the row is kept then)
void Speichern(mv::db::Transaction* t, const TReservierung& Satz);
// deletes the reservations in turn and commits in every case: rows deleted
// before an error stay deleted. The number deleted; Fehler holds the
// error's text ("" when none)
int Loeschen(mv::db::Transaction* t, const QList<int>& Nummern, QString& Fehler);

} // namespace reservierungen
