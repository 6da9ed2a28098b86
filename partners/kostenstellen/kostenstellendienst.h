#pragma once
// The rules of the cost-centre windows that touch the database, without a
// screen: the record query with its navigation numbers, the checks and the
// deletion of a cost centre, the test whether an article is linked already,
// and the statement of the cost-centre list built from its filters.
#include <QString>
#include <QVariantMap>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

namespace kostenstellen {

// One cost centre with the numbers the navigation buttons load; null
// values (no lower / higher cost centre) come as -1.
extern const char* const kSatzSql;

// Navigation numbers of a shown cost centre. Cost centre 0 is a real cost
// centre: a button is enabled for any number >= 0.
struct Navigation {
    int minimum = -1;
    int vorige = -1;
    int naechste = -1;
    int maximum = -1;
    bool zurueckMoeglich() const { return vorige >= 0; }
    bool vorMoeglich() const { return naechste >= 0; }
};

// Why a cost centre cannot be deleted.
enum class LoeschHindernis { Keins, Arbeitsplan, Artikel, Zeiteintrag };

// The information shown for a hindrance (empty for Keins).
QString loeschMeldung(LoeschHindernis h);

// Runs the three checks in their order (work plans, articles, time
// records). A check that could not be run is the error (Fehler).
TErgebnis<LoeschHindernis> loeschenPruefen(mv::db::Transaction* t, int kostenstNr);

// Deletes the cost centre with what belongs to it, in one transaction:
// linked articles (KOST_ARTIKEL), its alternatives and the alternatives
// naming it (KOSTENSTALTERNATIV), its capacity calendar (KOSTKALENDER) and
// the employees' assignments (PERSONAL_KOSTENST). The checks run first in
// the same transaction; anything but Keins deletes nothing. An error
// deletes nothing and is the answer (Fehler).
TErgebnis<LoeschHindernis> kostenstelleLoeschen(mv::db::Transaction* t, int kostenstNr);

// True when the article is linked to the cost centre by a row other than
// `nummer` (0 when adding). The article number is compared as it stands
// (no wildcards). An error is the answer (Fehler), so that nothing is
// added.
TErgebnis<bool> artikelZugeordnet(mv::db::Transaction* t, int kostenstNr, const QString& artikelNr, int nummer);

// The filters of the cost-centre list.
struct ListenFilter {
    QString nummer;          // digits only, empty = all
    QString bezeichnung;     // start of the description (wildcards allowed)
    QString arbeitsgang;     // start of the operation name
    bool nurAktive = true;
    QString gruppenIds;      // "3,4,7": the chosen group and its descendants
    int sortierung = 0;      // 0 number, 1 description, 2 operation
};

// The list statement; user values are bound (":KOSTENSTNR") or written as
// escaped literals by the global filter condition.
struct ListenAbfrage {
    QString sql;
    QVariantMap parameter;
};
ListenAbfrage listenAbfrage(const ListenFilter& f);

} // namespace kostenstellen
