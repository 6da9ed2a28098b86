// The shared parts of the batch list statements.
#include "stock/chargen/chargenfilter.h"

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

// Appends an "and" condition, so Sql must already hold a where clause over the alias chn. Spalte
// and Param become part of the statement text; only the value is bound.
void _Chargen_Text_Filter(QString& Sql, QVariantMap& Werte, const char* Spalte, const char* Param, const QString& Text)
{
    const QString wert = Text.trimmed();
    if (wert.isEmpty())
        return;
    const QString muster = _dataGlobal ? _dataGlobal->_Joker_Umsetzen(wert) : wert;
    // Equality is used unless the pattern holds a wildcard; an underscore in the typed text counts
    // as one too.
    const bool like = muster.contains(QLatin1Char('%')) || muster.contains(QLatin1Char('_'));
    Sql += QStringLiteral("  and (chn.%1 %2 :%3)")
               .arg(QLatin1String(Spalte), like ? QStringLiteral("like") : QStringLiteral("="), QLatin1String(Param));
    Werte.insert(QLatin1String(Param), muster);
}

void _Chargen_Teileart_Filter(QString& Sql, QVariantMap& Werte, const QString& TeileArt)
{
    if (TeileArt != QLatin1String("A") && TeileArt != QLatin1String("M"))
        return;
    Sql += QStringLiteral("  and (chn.TEILEART = :cTeileArt)");
    Werte.insert(QStringLiteral("cTeileArt"), TeileArt);
}

// Call it last: a condition appended after the order by would break the statement.
void _Chargen_Filter_Abschliessen(QString& Sql, bool Geloeschte)
{
    if (!Geloeschte)
        Sql += QStringLiteral("  and (chn.GELOESCHT = 'N')");
    Sql += QStringLiteral(" order by  chn.CHARGENNUMMER desc");
}

mv::db::Query* _Chargen_Abfrage_Oeffnen(mv::db::Transaction* t, std::unique_ptr<mv::db::Query>& Abfrage, const QString& Sql,
                                        const QVariantMap& Werte)
{
    // The old query goes before the commit ends the transaction it reads in; the new one then runs
    // in a fresh transaction.
    if (Abfrage)
        Abfrage->close();
    Abfrage.reset();
    datenzugriff::gebunden(t);
    if (t->active())
        t->commit();
    t->ensureActive();
    Abfrage = datenzugriff::abfrage(t, Sql, Werte);
    Abfrage->open();
    return Abfrage.get();
}
