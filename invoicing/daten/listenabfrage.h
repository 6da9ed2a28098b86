#pragma once
// The query of an invoicing list (invoice overview, customer sums, payment
// list, dunning): the whole-number fields of its filter and reading its
// rows.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <utility>

#include "core/data/ergebnis.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace rechnung_intern {

// The typed text of a filter field for a whole number: empty is none
// (`Wert` invalid), otherwise the number. False when the text is no whole
// number.
bool ganzeZahlOderLeer(const QString& Text, QVariant& Wert);

// Reads the rows of a list's query, one entry per row from `Zeile`, in a
// read transaction of its own. The query is first shown where the window
// asks for it (`Anzeige`); a refusal there reads nothing. A database error
// goes to `Fehler` and gives no rows. `Ok` (where given) becomes true only
// when the rows were read.
template <class Eintrag, class Lesen, class Fehler>
QList<Eintrag> listeLesen(mv::db::Transaction* Ta, const QString& Sql, const QVariantMap& Werte,
                          const std::function<bool(const QString&)>& Anzeige, Lesen&& Zeile, Fehler&& Fehlerfall,
                          bool* Ok)
{
    QList<Eintrag> zeilen;
    if (Anzeige && !Anzeige(Sql))
        return zeilen;
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(Ta), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(Ta, Sql, Werte);
        q->open();
        for (; !q->eof(); q->next())
            zeilen << Zeile(*q);
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        Fehlerfall(e);
        return {};
    }
    if (Ok)
        *Ok = true;
    return zeilen;
}

// The same as a service's answer: the rows; not done when the database
// failed (the answer `Fehlerfall` makes of the error) or the display let
// the query not run (Abgebrochen, nothing to tell).
template <class Eintrag, class Lesen, class Fehler>
TErgebnis<QList<Eintrag>> listeAntwort(mv::db::Transaction* Ta, const QString& Sql, const QVariantMap& Werte,
                                       const std::function<bool(const QString&)>& Anzeige, Lesen&& Zeile,
                                       Fehler&& Fehlerfall)
{
    TErgebnis<> fehler = TErgebnis<>::Abgebrochen();
    bool ok = false;
    QList<Eintrag> zeilen = listeLesen<Eintrag>(
        Ta, Sql, Werte, Anzeige, std::forward<Lesen>(Zeile),
        [&](const std::exception& e) { fehler = Fehlerfall(e); }, &ok);
    if (!ok)
        return fehler;
    return zeilen;
}

} // namespace rechnung_intern
