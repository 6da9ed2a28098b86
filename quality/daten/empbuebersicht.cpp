/*
 * Builds and runs the queries on the heads of the first article inspection reports. For the
 * overview, Anweisung turns a filter and a sort list into the SQL text and fills a map with the
 * bound values, and Laden runs both; Berichte_Der_Position and Bericht use fixed statements
 * instead. Each query has a local transaction of its own, and the rows come back as maps that
 * outlive it. Pruefen belongs before Laden, because Anweisung converts the number texts without
 * checking them and would search for 0 in place of an unreadable one.
 */
#include "quality/daten/empbuebersicht.h"

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "quality/daten/dataerstmuster.h"

using namespace datenzugriff;

namespace {

// Column and bind name of the number filters. The index ties this table to the cases of zahlfeld
// and to the loops up to 6 below, so a new entry needs a change in all of them.
const char* const kZahlfelder[][2] = {
    {"NUMMER", "Nummer"},
    {"AUFTRAGNR", "AuftragNr"},
    {"AUFTRAGPOS", "AuftragPos"},
    {"LIEFERSCHEINNR", "LieferscheinNr"},
    {"LIEFERSCHEINPOS", "LieferscheinPos"},
    {"KUNDE_NUMMER", "KundenNr"},
};

// Trimmed here once, so that a text of blanks counts as not given in Gesetzt, Pruefen and
// Anweisung alike. The last case also serves index 5.
QString zahlfeld(const TEmpbFilter& f, int i)
{
    switch (i) {
    case 0: return f.Nummer.trimmed();
    case 1: return f.AuftragNr.trimmed();
    case 2: return f.AuftragPos.trimmed();
    case 3: return f.LieferscheinNr.trimmed();
    case 4: return f.LieferscheinPos.trimmed();
    default: return f.KundenNr.trimmed();
    }
}

} // namespace

// The position is the link to the filter: Kennzeichen[i] belongs to column i, so reordering this
// list changes which column a choice restricts. The names go into the SQL text unbound and must
// remain fixed column names.
const QStringList& TEmpbFilter::Kennzeichenspalten()
{
    static const QStringList s{QStringLiteral("ERSTMUSTERPRUEFBERICHT"),    QStringLiteral("ERSTBEMUSTERUNG"),
                               QStringLiteral("NACHBEMUSTERUNG"),           QStringLiteral("NEUTEIL"),
                               QStringLiteral("PRUEFBERICHT_SONSTIGE_MUSTER"), QStringLiteral("ANLAGEN_FUNKTIONSPRUEFUNG"),
                               QStringLiteral("ANLAGEN_MASSPRUEFUNG"),      QStringLiteral("ANLAGEN_SONSTIGES")};
    return s;
}

// Decides whether Anweisung limits the query to 50 rows and whether Laden sets the hint. The sort
// list does not count as a filter, but MitGeloeschten does, so ticking that alone lifts the limit.
bool TEmpbFilter::Gesetzt() const
{
    for (int i = 0; i < 6; ++i)
        if (!zahlfeld(*this, i).isEmpty())
            return true;
    if (AnlageVon.isValid() || AnlageBis.isValid() || !ArtikelNr.trimmed().isEmpty() || !ArtikelBez.trimmed().isEmpty()
        || !BestellNr.trimmed().isEmpty() || MitGeloeschten)
        return true;
    for (JaNein k : Kennzeichen)
        if (k != Egal)
            return true;
    return false;
}

// The captions are also the keys that Klausel compares, so a caption changed here must be changed
// there too. Only the order number is ticked at first, which gives "order by ek.AUFTRAGNR asc,
// ek.AUFTRAGPOS asc".
QList<QPair<QString, bool>> TEmpbSortierung::Standard()
{
    return {{QStringLiteral("Anlagedatum"), false},       {QStringLiteral("Artikelnummer"), false},
            {QStringLiteral("Auftragsnummer/-position"), true}, {QStringLiteral("Bestellnummer"), false},
            {QStringLiteral("Kundennummer"), false},      {QStringLiteral("Lieferscheinnummer/-position"), false},
            {QStringLiteral("Prüfberichtsnummer"), false}};
}

// The direction is written behind each column, since in SQL it applies only to the column it
// follows. With Absteigend and first the customer, then the order ticked, the result is "order by
// ek.KUNDE_NUMMER desc, ek.AUFTRAGNR desc, ek.AUFTRAGPOS desc".
QString TEmpbSortierung::Klausel() const
{
    const QString r = Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList teile;
    // The order of the list is the order of the sort keys; an entry with an unknown caption adds
    // nothing.
    for (const auto& [eintrag, an] : Eintraege) {
        if (!an)
            continue;
        if (eintrag == QLatin1String("Auftragsnummer/-position"))
            teile << QStringLiteral("ek.AUFTRAGNR") + r << QStringLiteral("ek.AUFTRAGPOS") + r;
        else if (eintrag == QLatin1String("Lieferscheinnummer/-position"))
            teile << QStringLiteral("ek.LIEFERSCHEINNR") + r << QStringLiteral("ek.LIEFERSCHEINPOS") + r;
        else if (eintrag == QLatin1String("Anlagedatum"))
            teile << QStringLiteral("ek.ANLAGE_DATUM") + r;
        else if (eintrag == QLatin1String("Artikelnummer"))
            teile << QStringLiteral("ek.ARTIKELNR") + r;
        else if (eintrag == QLatin1String("Bestellnummer"))
            teile << QStringLiteral("ek.BESTELLNR") + r;
        else if (eintrag == QLatin1String("Kundennummer"))
            teile << QStringLiteral("ek.KUNDE_NUMMER") + r;
        else if (eintrag == QString::fromUtf8("Prüfberichtsnummer"))
            teile << QStringLiteral("ek.NUMMER") + r;
    }
    // With nothing ticked the newest reports come first, whatever Absteigend says. This also
    // settles which 50 rows an unfiltered query returns.
    if (teile.isEmpty())
        return QStringLiteral("order by ek.ANLAGE_DATUM desc, ek.AUFTRAGNR desc, ek.AUFTRAGPOS asc");
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

namespace empbuebersicht {

// Answers with the first text that is no number, or with an empty string when all are in order. A
// number beyond the range of int, such as 3000000000, is refused as well.
QString Pruefen(const TEmpbFilter& f)
{
    for (int i = 0; i < 6; ++i) {
        const QString t = zahlfeld(f, i);
        bool ok = true;
        if (!t.isEmpty())
            t.toInt(&ok);
        if (!ok)
            return QStringLiteral("Bitte geben Sie eine gültige Zahl an: ") + t;
    }
    return {};
}

QString Anweisung(const TEmpbFilter& f, const TEmpbSortierung& s, QVariantMap& w)
{
    // The fixed condition on NUMMER lets each further one simply begin with "and". The row limit
    // must stand directly behind "select".
    QStringList z{QStringLiteral("select") + (f.Gesetzt() ? QString() : QStringLiteral(" first(50)")),
                  T_dataErstmusterpruefbericht::Kopfspalten(), QStringLiteral("from ERSTMUSTERPRUEFBERICHT_KOPF ek"),
                  QStringLiteral("where (ek.NUMMER > 0)")};
    if (!f.MitGeloeschten)
        z << QStringLiteral("  and (ek.GELOESCHT <> 'J')");
    // Only the column and bind names from the fixed table enter the text; what the user typed
    // travels in w.
    const auto zahl = [&](int i) {
        const QString t = zahlfeld(f, i);
        if (t.isEmpty())
            return;
        z << QStringLiteral("  and (ek.%1 = :%2)").arg(QLatin1String(kZahlfelder[i][0]), QLatin1String(kZahlfelder[i][1]));
        w.insert(QLatin1String(kZahlfelder[i][1]), t.toInt());
    };
    zahl(0);
    if (f.AnlageVon.isValid()) {
        z << QStringLiteral("  and (ek.ANLAGE_DATUM >= :AnlageVon)");
        w.insert(QStringLiteral("AnlageVon"), QDateTime(f.AnlageVon, QTime(0, 0)));
    }
    // The end is the start of the following day, exclusive, so reports made at any time of the
    // last day are included: 31.03.2024 becomes "< 01.04.2024 00:00".
    if (f.AnlageBis.isValid()) {
        z << QStringLiteral("  and (ek.ANLAGE_DATUM < :AnlageBis)");
        w.insert(QStringLiteral("AnlageBis"), QDateTime(f.AnlageBis.addDays(1), QTime(0, 0)));
    }
    for (int i = 1; i < 6; ++i)
        zahl(i);
    // "starting with" takes % and _ as ordinary characters, which "like" would treat as wildcards.
    const auto anfang = [&](const char* spalte, const char* name, const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        z << QStringLiteral("  and (ek.%1 starting with :%2)").arg(QLatin1String(spalte), QLatin1String(name));
        w.insert(QLatin1String(name), text.trimmed());
    };
    anfang("ARTIKELNR", "ArtikelNr", f.ArtikelNr);
    anfang("ARTIKELBEZ", "ArtikelBez", f.ArtikelBez);
    anfang("BESTELLNR", "BestellNr", f.BestellNr);
    // The second bound covers a filter list shorter than the columns; flags missing there restrict
    // nothing.
    for (int i = 0; i < TEmpbFilter::Kennzeichenspalten().size() && i < f.Kennzeichen.size(); ++i) {
        // The two answers are complements: "is distinct from" also finds rows where the flag is
        // NULL, which a plain "<> 'J'" would leave out. Egal adds no condition.
        if (f.Kennzeichen[i] == TEmpbFilter::Ja)
            z << QStringLiteral("  and (ek.%1 = 'J')").arg(TEmpbFilter::Kennzeichenspalten()[i]);
        else if (f.Kennzeichen[i] == TEmpbFilter::Nein)
            z << QStringLiteral("  and (ek.%1 is distinct from 'J')").arg(TEmpbFilter::Kennzeichenspalten()[i]);
    }
    z << s.Klausel();
    return z.join(QStringLiteral("\r\n"));
}

TErgebnis<TEmpbUebersicht> Laden(const TEmpbFilter& f, const TEmpbSortierung& s)
{
    TEmpbUebersicht u;
    QVariantMap w;
    const QString sql = Anweisung(f, s, w);
    // Follows the same test that puts first(50) into the statement, not the number of rows that
    // came back.
    u.Hinweis = !f.Gesetzt();
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(&t), QStringLiteral("Problem beim Ausführen der Abfrage (Erstmusterprüfberichte ermitteln)."),
        [&] { u.Zeilen = zeilenLesen(&t, sql, w); });
    if (!r)
        return r;
    return u;
}

// Neither limited nor restricted by GELOESCHT, so Hinweis keeps its false.
TErgebnis<TEmpbUebersicht> Berichte_Der_Position(int AuftragNr, int AuftragPos)
{
    TEmpbUebersicht u;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(
                           gebunden(&t), QStringLiteral("Problem beim Ermitteln der Erstmusterprüfberichte für Auftrag."), [&] {
                               u.Zeilen = zeilenLesen(&t,
                                                      QStringLiteral("select ") + T_dataErstmusterpruefbericht::Kopfspalten()
                                                          + QStringLiteral(" from ERSTMUSTERPRUEFBERICHT_KOPF ek where "
                                                                           "(ek.AUFTRAGNR = :iAuftragNr) and (ek.AUFTRAGPOS = "
                                                                           ":iAuftragPos) order by ek.NUMMER"),
                                                      {{QStringLiteral("iAuftragNr"), AuftragNr},
                                                       {QStringLiteral("iAuftragPos"), AuftragPos}});
                           });
    if (!r)
        return r;
    return u;
}

// A number without a report is no error: the answer is then a successful one with an empty map,
// which the caller has to test for.
TErgebnis<QVariantMap> Bericht(int Nummer)
{
    QVariantMap z;
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t),
                    QStringLiteral("Problm beim ermitteln der Daten für Erstmusterprüfbricht zum Öffnen."), [&] {
                        const QList<QVariantMap> zeilen = zeilenLesen(
                            &t,
                            QStringLiteral("select ") + T_dataErstmusterpruefbericht::Kopfspalten()
                                + QStringLiteral(" from ERSTMUSTERPRUEFBERICHT_KOPF ek where (ek.NUMMER = :iEMPBNummer)"),
                            {{QStringLiteral("iEMPBNummer"), Nummer}});
                        // first() must not be called on an empty list.
                        if (!zeilen.isEmpty())
                            z = zeilen.first();
                    });
    if (!r)
        return r;
    return z;
}

} // namespace empbuebersicht
