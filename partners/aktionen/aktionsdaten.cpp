/*
 * Reads the pick lists an action editor needs and sets the deletion mark of an action. Both
 * functions open a local transaction with the common connection parameters, do their statements
 * under a guard and commit at the end. Exceptions derived from std::exception do not leave them:
 * they come back as an error result with a German sentence, so callers test the result instead of
 * catching.
 */
#include "partners/aktionen/aktionsdaten.h"

#include <QVariantMap>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace aktionen {

namespace {

// "name TAB number" lines of a select of name and number
QStringList liste(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte = {})
{
    // Field 0 must be the text and field 1 the number, so a select passed in has to name its
    // columns in that order.
    QStringList l;
    auto q = datenzugriff::abfrage(t, sql, werte);
    for (q->open(); !q->eof(); q->next())
        l << q->field(0).asString().trimmed() + QLatin1Char('\t') + q->field(1).asString().trimmed();
    q->close();
    return l;
}

} // namespace

TErgebnis<TAuswahllisten> _Auswahllisten_Lesen(Partnerart Art, int PartnerNr)
{
    try {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TAuswahllisten l;
        // Declared after t, so the guard is destroyed before the transaction it points to.
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        l.Arten = liste(&t, QStringLiteral("select BEZEICHNUNG, NUMMER from AKTIONSARTEN order by BEZEICHNUNG"));
        // Contact persons live in separate tables for customers and suppliers; NR is bound as text
        // for KUNDENNR but as an integer for LIEFERANT.
        l.Ansprech = Art == Partnerart::Kunde
                         ? liste(&t, QStringLiteral("select NAME, NR from ANSPRECH where KUNDENNR = :NR order by NAME"),
                                 {{QStringLiteral("NR"), QString::number(PartnerNr)}})
                         : liste(&t, QStringLiteral("select NAME, NR from ANSPRECH_LIEF where LIEFERANT = :NR order by NAME"),
                                 {{QStringLiteral("NR"), PartnerNr}});
        l.Zustaendige = liste(&t, QStringLiteral("select NAME, NUMMER from USERDATEN order by NAME"));
        l.Status = liste(&t, QStringLiteral("select BEZEICHNUNG, NUMMER from AKTIONSSTATUS order by BEZEICHNUNG"));
        ta.festschreiben();
        return l;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Es ist ein Problem beim Laden der Aktionen aufgetreten."), e);
    }
}

TErgebnis<> _Aktion_Loeschen(int Nummer)
{
    try {
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        datenzugriff::ausfuehren(&t, QStringLiteral("UPDATE AKTIONEN SET SY_GELOESCHT = :SY_GELOESCHT WHERE NUMMER = :NUMMER"),
                                 {{QStringLiteral("NUMMER"), Nummer}, {QStringLiteral("SY_GELOESCHT"), QStringLiteral("J")}});
        ta.festschreiben();
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Aktion."), e);
    }
}

} // namespace aktionen
