#pragma once
// The saved filters of the outgoing-invoice overview (table USERFILTER,
// filter box WWDINSP_FILTER_VIEW_RECHUEBERSICHT): the filter values as INI
// text (section [FILTER] with the FLT_ keys) and the rows of a user.
//
// A saved filter is text other users may have written: reading it takes
// only the keys the overview has; the overview binds every value as a
// parameter. A public filter (PERSID 0) is changed or deleted only by the
// user with number 0.
#include "core/data/ergebnis.h"
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include "core/data/gespeicherterfilter.h"

namespace mv::db {
class Transaction;
}

namespace rechfilter {

inline const QString Filterbox = QStringLiteral("WWDINSP_FILTER_VIEW_RECHUEBERSICHT");

// the overview's filter values as typed or chosen
struct Werte {
    QString DatumVon;
    QString DatumBis;
    QString Kunde; // customer number
    QString Art = QStringLiteral("0"); // "0", "R", "G"
    QString BetragOperator; // "=", ">", "<"
    QString BetragBetrag;
    QString FibuExportiert = QStringLiteral("2"); // 0 no choice, 1 yes, 2 no
    QString FibuExportNr;
    // the chosen sort criteria in their order: display text and SQL part
    // (with " desc" when descending)
    QList<QPair<QString, QString>> Sortierung;
    bool operator==(const Werte&) const = default;
};

QString alsIni(const Werte& w);
// unknown keys are passed over; a missing key keeps its default
Werte ausIni(const QString& text);

// one row of USERFILTER
using Gespeichert = TGespeicherterFilter;

// own and public filters of the user: own first, then by name
QList<Gespeichert> liste(mv::db::Transaction* t, int persId);
// Saves under the name: a filter of that name (own, or public for user 0)
// is changed, else a new own filter is made. Refused ("Öffentliche Filter
// können nicht geändert werden.") when a public filter may not be changed;
// Abgebrochen without a name. Database errors are raised.
TErgebnis<> speichern(mv::db::Transaction* t, int persId, const QString& name, const QString& beschreibung,
                      const Werte& w);
// A new filter of the user (public: PERSID 0 and FILTERTYP "Öffentlich");
// refused when the owner has a filter of that name.
TErgebnis<> neu(mv::db::Transaction* t, int persId, const QString& name, const QString& beschreibung, bool oeffentlich,
                const Werte& w);
// Name, description and values of the filter `nummer` the user may see:
// refused when it is public and the user is not 0, or when its owner has
// another filter of the new name.
TErgebnis<> aendern(mv::db::Transaction* t, int persId, int nummer, const QString& name, const QString& beschreibung,
                    const Werte& w);
// the filter of that name the user sees (own before public); Nummer 0 when none
Gespeichert finden(mv::db::Transaction* t, int persId, const QString& name);
// Deletes the user's filter of that name (a public one only for user 0,
// else refused as speichern is).
TErgebnis<> loeschen(mv::db::Transaction* t, int persId, const QString& name);

} // namespace rechfilter
