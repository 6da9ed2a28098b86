#pragma once
// T_dataPlanungsrecht: the editing right of a module such as the planning
// board ("PLANTAFEL"). One row of MODULE_RECHTE per module for the whole
// site: "J" while one planner holds it, with the holder's login, the
// address of the workstation and the time it was taken.
//
// The right is taken by one statement that changes the row only while it is
// free, so two workstations asking at the same moment never both get it;
// the same login at the same address takes back its own right left behind
// by a program that ended without giving it back. It is given back only by
// its holder (same login and address) or in administrator mode. Every
// routine runs in a short transaction of its own and answers instead of
// showing anything.
#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// The module's row as read.
struct TPlanungsrecht {
    QString Status = QStringLiteral("N");  // "J" held, "N" free
    QString Mitarbeiter;                    // the last holder
    QString IpAdresse;                      // the workstation of the last holder
    QDateTime Datum;                        // when it was last taken
};

class T_dataPlanungsrecht : public QObject {
    Q_OBJECT
public:
    explicit T_dataPlanungsrecht(QObject* owner = nullptr);
    ~T_dataPlanungsrecht() override;

    // The module's row (the module's name in upper case); Abgelehnt when
    // the module has no row.
    TErgebnis<TPlanungsrecht> _PlanungBerechtigung_Ermitteln(const QString& ModulName);
    // Status "J" takes the right for the login at the address: true when it
    // was free or already this login's at this address, false when another
    // holds it. Status "N" gives it back: true when the login at the address
    // held it, or anyone held it and Administrator is set; the holder's
    // name stays in the row.
    TErgebnis<bool> _PlanungBerechtigung_Zuweisen(const QString& ModulName, const QString& IpAdresse,
                                                  const QString& Status, const QString& Mitarbeiter,
                                                  bool Administrator = false);

private:
    mv::db::Transaction* ta_Lokal = nullptr;
};
