#pragma once
// The master groups of the archive and, per master group, the other master
// groups assigned to it as elements in their order (main database:
// DMS_STAMM_GRUPPEN, DMS_ELEMENTE_GRUPPEN). The group master window shows
// and edits them; the service shows nothing.
#include <QList>
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// a master group
struct TDMSStammGruppe {
    int NUMMER = 0;
    int DMS_GRUPPE_NR = 0;
    QString DMS_GRUPPEN_KZ, BEZEICHNUNG;
};

// another master group as element of one: assigned ("J") or not
struct TDMSElementGruppe {
    int NUMMER = -1;   // the assignment's number, -1 when not assigned
    QString ZUORDNUNG = QStringLiteral("N");
    int REIHENFOLGE = 0;
    int DMS_GRUPPEN_NR = 0;
    QString BEZEICHNUNG;
};

class TDMSGruppenStamm : public QObject {
    Q_OBJECT
public:
    explicit TDMSGruppenStamm(QObject* owner = nullptr);

    TErgebnis<QList<TDMSStammGruppe>> _Gruppen_Lesen();
    // every other master group of G, the assigned ones with their order, the
    // others numbered after the highest order in name order; sorted by order and name
    TErgebnis<QList<TDMSElementGruppe>> _Elemente_Laden(int StammGruppe);
    // added assignments inserted, removed ones deleted, the order of those that stay stored
    TErgebnis<> _Elemente_Speichern(int StammGruppe, QList<TDMSElementGruppe>& Elemente);

private:
    mv::db::Transaction* m_trans;
};
