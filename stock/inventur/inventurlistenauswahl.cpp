// The heads of the count-list selection.
#include "stock/inventur/inventurlistenauswahl.h"

#include <QStringList>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

// Builds one query on INVENTUR_KOPF from the filters that are set and turns its rows into list
// entries. Each filter adds its own "and" clause to the SQL text and puts its value into a map of
// bound parameters, so typed text reaches the database as a value and not as SQL. The result
// columns are read by position, and the area code passes through the static text mapping on its
// way into the entry. The two static helpers touch no database and work without an object.
TInventurListenAuswahl::TInventurListenAuswahl(mv::db::Transaction* transaktion) : m_t(transaktion) {}

QString TInventurListenAuswahl::Teileart_Text(const QString& Bereich)
{
    const QString b = Bereich.trimmed();
    if (b == QLatin1String("M"))
        return QStringLiteral("Material");
    if (b == QLatin1String("A"))
        return QStringLiteral("Artikel");
    if (b == QLatin1String("0"))
        return QStringLiteral("Artikel und Material");
    return QStringLiteral("<Keine Angabe>");
}

QString TInventurListenAuswahl::Nummern_Verbinden(const QList<int>& Nummern)
{
    QStringList t;
    for (int n : Nummern)
        t << QString::number(n);
    t.sort(Qt::CaseSensitive);
    return t.join(QLatin1Char(','));
}

bool TInventurListenAuswahl::_Aktualisieren(const TInventurListenFilter& Filter, QList<TInventurKopfZeile>& Zeilen,
                                            QString& Meldung)
{
    // Both outputs are emptied first, so a refused year leaves the caller with no rows of an
    // earlier call.
    Zeilen.clear();
    Meldung.clear();
    QString sql = QStringLiteral(
        "select ivk.NUMMER, ivk.JAHR, ivk.TITEL, ivk.ERSTELLT_AM, ivk.ERLEDIGT, ivk.LISTE_FUER_TEILEART, ivk.BEMERKUNG, "
        "ivk.AUSWERTUNGSLISTE, p.NACHNAME || ', ' || p.VORNAME as ERSTELLT_VON from INVENTUR_KOPF ivk left outer join "
        "PERSONAL p on p.PERSNR = ivk.ERSTELLT_VON_PERSNR where (ivk.NUMMER > 0)");
    QVariantMap werte;
    const QString jahr = Filter.Jahr.trimmed();
    if (!jahr.isEmpty()) {
        bool ok = false;
        const int j = jahr.toInt(&ok);
        // The refusal comes before the transaction is started, so a mistyped year costs no
        // database access.
        if (!ok) {
            Meldung = QStringLiteral("Die Angabe Jahr ist ungültig.");
            return false;
        }
        sql += QStringLiteral(" and (ivk.JAHR = :jahr)");
        werte.insert(QStringLiteral("jahr"), j);
    }
    // 0 counts as a real employee number here; a negative value leaves the clause out.
    if (Filter.ErstelltVonPersNr >= 0) {
        sql += QStringLiteral(" and (ivk.ERSTELLT_VON_PERSNR = :persnr)");
        werte.insert(QStringLiteral("persnr"), Filter.ErstelltVonPersNr);
    }
    const QString titel = Filter.Titel.trimmed();
    if (!titel.isEmpty()) {
        // the typed text is a bound pattern: "*" and "?" are its wildcards,
        // "%" and "_" are taken literally
        QString muster;
        // The typed a*b_1 becomes a%b\_1, and with the outer wildcards added below %a%b\_1%. A
        // typed backslash is doubled because it is the escape character itself.
        for (QChar c : titel) {
            if (c == QLatin1Char('*'))
                muster += QLatin1Char('%');
            else if (c == QLatin1Char('?'))
                muster += QLatin1Char('_');
            else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                muster += QLatin1Char('\\') + c;
            else
                muster += c;
        }
        sql += QStringLiteral(" and (upper(ivk.TITEL) like upper(:titel) escape '\\')");
        werte.insert(QStringLiteral("titel"), QLatin1Char('%') + muster + QLatin1Char('%'));
    }
    sql += QStringLiteral(" order by ivk.JAHR desc, ivk.NUMMER desc");
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, sql, werte);
    // The field numbers follow the order of the select list, so a new column belongs at its end or
    // shifts them all.
    for (q->open(); !q->eof(); q->next()) {
        TInventurKopfZeile z;
        z.Nummer = q->field(0).asInteger();
        z.Jahr = q->field(1).asInteger();
        z.Titel = q->field(2).asString();
        z.ErstelltAm = q->field(3).asDateTime();
        z.Erledigt = q->field(4).asString();
        z.ListeTeileart = Teileart_Text(q->field(5).asString());
        z.Bemerkung = q->field(6).asString();
        z.Auswertungsliste = q->field(7).asString();
        z.ErstelltVon = q->field(8).asString();
        Zeilen << z;
    }
    q->close();
    ta.festschreiben();
    return true;
}
