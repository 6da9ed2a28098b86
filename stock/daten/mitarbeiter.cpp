// The employees the stocktaking windows offer.
#include "stock/daten/mitarbeiter.h"

#include <QComboBox>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

QList<QPair<int, QString>> _Mitarbeiter_Namen(mv::db::Transaction* t)
{
    QList<QPair<int, QString>> l;
    TransaktionsWaechter ta(datenzugriff::gebunden(t), TransaktionsBeginn::Neu);
    // Employees lacking either name are left out, since joining with NULL would make the whole
    // text NULL. The loop reads by position: 0 is PERSNR, 1 the joined name.
    auto q = datenzugriff::abfrage(t, QStringLiteral("select P.PERSNR, P.NACHNAME || ', ' || P.VORNAME as MITARBEITERNAME from "
                                                   "PERSONAL P where ((P.NACHNAME is not NULL) and (P.VORNAME is not NULL)) "
                                                   "order by MITARBEITERNAME"));
    for (q->open(); !q->eof(); q->next())
        l.append({q->field(0).asInteger(), q->field(1).asString()});
    q->close();
    ta.festschreiben();
    return l;
}

void _Mitarbeiter_Fuellen(QComboBox* box, mv::db::Transaction* t)
{
    // Read before the box is cleared, so an exception from the database leaves the old entries in
    // place.
    const QList<QPair<int, QString>> namen = _Mitarbeiter_Namen(t);
    box->clear();
    // Comes first and thus becomes the current entry of the emptied box: no employee is
    // preselected.
    box->addItem(QString(), -1);
    for (const auto& [nr, name] : namen)
        box->addItem(name, nr);
}
