#pragma once
// The open production operations of an order position at delivery: the
// rows the warning list and the booking dialog show, without a screen.
// An operation is open while its KOSTRES row is not done; it counts as
// started once a time record names it.
#include <QList>
#include <QString>
#include <QVariantMap>

namespace mv::db {
class Transaction;
}

namespace offeneag {

struct TMengen {
    double Sollmenge = 0;
    double Geliefert = 0;
    double Offen = 0;
};
// ordered, delivered and open quantity of the order position
TMengen _Mengen(mv::db::Transaction* t, int AuftragNr, int AuftragPos);

// the warning list's rows (TEILENR, ARTIKELBEZ, KOSTST, KOSTBEZ, ARBGANG,
// ARBEITSGANG_STATUS trimmed, MELDEN_OFFENE_AG, ...); Meldepflichtige keeps
// only reportable work centres
QList<QVariantMap> _Hinweisliste(mv::db::Transaction* t, int AuftragNr, int AuftragPos, bool Meldepflichtige);
// "Nicht begonnen" / "Begonnen" counts of the rows
void _Status_Zaehlen(const QList<QVariantMap>& Zeilen, int& NichtBegonnen, int& Begonnen);

// the booking dialog's rows: every open operation (KOSTST, ARBGANG, RZEIT,
// FZEIT, KOSTBEZ, ARTIKELBEZ, TEILENR, BEDARF, ZUTEILUNGSMENGE,
// FERTIGUNGSMENGE, TEILEID, KOSTRESNUMMER, LAGERORTNR, LAGERORT)
QList<QVariantMap> _Buchungsliste(mv::db::Transaction* t, int AuftragNr, int AuftragPos);
// an actual quantity above the demand becomes the demand
double _Istmenge_Begrenzen(double Ist, double Bedarf);

} // namespace offeneag
