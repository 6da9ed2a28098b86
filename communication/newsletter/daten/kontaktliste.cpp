/*
 * Builds the SQL for customer and supplier contact lists, runs it into display rows and stores
 * such rows as a contact pool. The two query functions only assemble text and bound values;
 * _Kontaktliste_Fuellen takes either statement because both deliver the same five column names.
 * Its rows then go to _Kontaktpool_Speichern, which makes the pool first and files the contacts
 * under its number. No state is kept here between the calls, so the caller carries statement,
 * values and list from step to step.
 */
#include "communication/newsletter/daten/kontaktliste.h"

#include <algorithm>

#include "communication/newsletter/daten/anrede.h"
#include "communication/newsletter/daten/dataemail.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {

// Appends the group condition for the alias k, so the statement it extends must name KUNDEN that
// way. Gruppe "-1" picks customers without a group or, with AlleAusserGruppe, those that have one;
// blank and null both count as no group. Another value such as "A1" is bound as :GRUPPE and
// compared as it stands, untrimmed.
void gruppenbedingung(QStringList& sql, QVariantMap& werte, const TKundenkontaktFilter& F)
{
    if (!F.GruppeGewaehlt)
        return;
    const bool ohne = F.Gruppe.trimmed() == QLatin1String("-1");
    if (ohne) {
        sql << (F.AlleAusserGruppe ? QStringLiteral("  and ((trim(k.GRUPPE) <> '') and (k.GRUPPE is not null))")
                                   : QStringLiteral("  and ((trim(k.GRUPPE) = '') or (k.GRUPPE is null))"));
        return;
    }
    // the value is compared as a text of its own length (a longer one is no group)
    sql << (F.AlleAusserGruppe ? QStringLiteral("  and (k.GRUPPE <> cast(:GRUPPE as varchar(100)))")
                               : QStringLiteral("  and (k.GRUPPE = cast(:GRUPPE as varchar(100)))"));
    werte.insert(QStringLiteral("GRUPPE"), F.Gruppe);
}

} // namespace

QString _Kundenkontakte_Abfrage(const TKundenkontaktFilter& F, QVariantMap& Werte)
{
    // A value left from an earlier query would otherwise be bound to a statement that may have no
    // :GRUPPE.
    Werte.clear();
    // Firm rows have no person, hence the fixed salutation and the empty NAME. The where clause is
    // complete here, so each condition below can be appended with a leading "and".
    QStringList sql = {QStringLiteral("select 'Sehr geehrte Damen und Herren,' as BRIEFANREDE, '' as NAME, trim(k.EMAIL) "
                                      "as EMAIL, k.SUCHNAME, g.BEZEICHNUNG as KUNDENGRUPPE from KUNDEN k left outer join "
                                      "GRUPPE g on (g.KENNZEICH = k.GRUPPE) where ((k.EMAIL is not null) and "
                                      "(trim(k.EMAIL) <> ''))")};
    if (F.OhneAuftragssperre)
        sql << QStringLiteral("  and (k.AUFTRAGSSPERRE = 'N')");
    if (F.OhneLiefersperre)
        sql << QStringLiteral("  and (k.LIEFERSPERRE = 'N')");
    if (F.Weihnachtskarte)
        sql << QStringLiteral("  and (k.KUNDE_WEIHNACHTSKARTE = 'J')");
    if (F.Weihnachtsgeschenk)
        sql << QStringLiteral("  and (k.KUNDE_WEIHNACHTSGESCHENK = 'J')");
    gruppenbedingung(sql, Werte, F);
    if (F.MitAnsprechpartner) {
        // A union, unlike union all, drops rows equal in the five columns, so a person entered
        // twice with the same data appears once. Both selects must keep the same columns in the
        // same order.
        sql << QStringLiteral("union select anspk.BRIEFANREDE, anspk.NAME as NAME, trim(anspk.EMAIL) as EMAIL, k.SUCHNAME, "
                              "g.BEZEICHNUNG as KUNDENGRUPPE from ANSPRECH anspk join KUNDEN k on (k.KUNDENNR = "
                              "anspk.KUNDENNR) left outer join GRUPPE g on (g.KENNZEICH = k.GRUPPE) where ((anspk.EMAIL is "
                              "not null) and (trim(anspk.EMAIL) <> ''))");
        if (F.OhneAuftragssperre)
            sql << QStringLiteral("  and (k.AUFTRAGSSPERRE = 'N')");
        if (F.OhneLiefersperre)
            sql << QStringLiteral("  and (k.LIEFERSPERRE = 'N')");
        // This half has its own where clause and needs the condition again. The same key and value
        // are inserted a second time, so one GRUPPE entry serves both placeholders.
        gruppenbedingung(sql, Werte, F);
        if (F.AnsprechWeihnachtskarte)
            sql << QStringLiteral("  and (anspk.ANSPRECH_WEIHNACHTSKARTE = 'J')");
        if (F.AnsprechWeihnachtsgeschenk)
            sql << QStringLiteral("  and (anspk.ANSPRECH_WEIHNACHTSGESCHENK = 'J')");
    }
    return sql.join(QLatin1Char('\n'));
}

QString _Lieferantenkontakte_Abfrage(bool OhneLiefersperre)
{
    QStringList sql = {QStringLiteral("select 'Sehr geehrte Damen und Herren,' as BRIEFANREDE, '' as NAME, trim(l.EMAIL) "
                                      "as EMAIL, l.SUCHNAME, '' as KUNDENGRUPPE from LIEFERST l where ((l.EMAIL is not "
                                      "null) and (trim(l.EMAIL) <> ''))")};
    if (OhneLiefersperre)
        sql << QStringLiteral("  and l.GESPERRT = 'N' ");
    sql << QStringLiteral("union select anspl.BRIEFANREDE, anspl.NAME as NAME, trim(anspl.EMAIL) as EMAIL, l.SUCHNAME, '' "
                          "as KUNDENGRUPPE from ANSPRECH_LIEF anspl join LIEFERST l on (l.LIEFNR = anspl.LIEFERANT) where "
                          "((anspl.EMAIL is not null) and (trim(anspl.EMAIL) <> ''))");
    if (OhneLiefersperre)
        sql << QStringLiteral("  and l.GESPERRT = 'N' ");
    return sql.join(QLatin1Char('\n'));
}

TErgebnis<QList<TKontaktzeile>> _Kontaktliste_Fuellen(mv::db::Transaction* Ta, const QString& Sql, const QVariantMap& Werte)
{
    QList<TKontaktzeile> l;
    try {
        TransaktionsWaechter ta(gebunden(Ta), TransaktionsBeginn::Neu);
        auto q = abfrage(Ta, Sql, Werte);
        for (q->open(); !q->eof(); q->next()) {
            const TBriefanrede a = _Briefanrede_Ermitteln(q->fieldByName(QStringLiteral("BRIEFANREDE")).asString(),
                                                          q->fieldByName(QStringLiteral("NAME")).asString());
            // The fields are set by position, in the order of TKontaktzeile. The cut happens
            // before the sort, so names alike in their first 30 characters count as equal there.
            l << TKontaktzeile{a.Anrede, a.Name.left(30), q->fieldByName(QStringLiteral("EMAIL")).asString().trimmed(),
                               q->fieldByName(QStringLiteral("SUCHNAME")).asString().left(30),
                               q->fieldByName(QStringLiteral("KUNDENGRUPPE")).asString()};
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der Kontakte."), e);
    }
    // QString compares by character code, not by language rules: "Zimmer" comes before "adler" and
    // before "Österreich". Rows equal in both keys keep the order of the query.
    std::stable_sort(l.begin(), l.end(), [](const TKontaktzeile& a, const TKontaktzeile& b) {
        return a.Suchname != b.Suchname ? a.Suchname < b.Suchname : a.Name < b.Name;
    });
    return l;
}

TErgebnis<int> _Kontaktpool_Speichern(T_dataEMail& EMail, const TEMailPool& Pool, const QList<TKontaktzeile>& Liste,
                                      QStringList* Fehler)
{
    if (Liste.isEmpty())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Speichern nicht möglich:\r\nEs sind keine Kontakte in der Liste "
                                                     "vorhanden.\r\nBitte ändern Sie gegebenenfalls Ihre "
                                                     "Filtereinstellungen."));
    // Number 0 asks for a new pool; the number it gets comes back in the result and is needed by
    // the contacts below.
    const TErgebnis<int> pool = EMail._Pool_Sichern(Pool, 0);
    if (!pool)
        return pool;
    // A refused contact does not end the loop, and the pool number is returned even then. Fehler
    // is appended to, not cleared, and may be null.
    for (const TKontaktzeile& z : Liste) {
        const TErgebnis<> r = EMail._Kontakt_Sichern({*pool, z.Anrede, z.Name, z.EMail, z.Suchname});
        if (!r && Fehler)
            *Fehler << z.EMail;
    }
    return *pool;
}
