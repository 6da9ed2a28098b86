/*
 * Builds the statement and the heading of the cost-centre time evaluation from the chosen filter
 * items, without running anything itself. _KoSt_Abfrage leads: it has _KoSt_Schluessel condense
 * the items into a key and _KoSt_Nachschlagen turn the key into a table entry. The letters of that
 * entry's key then choose columns, joins and order, while the item codes supply the bound values.
 * The period condition comes last, and a refusal at any step ends the chain and goes back to the
 * caller.
 */
#include "controlling/daten/kostenstellenzeit.h"

#include "controlling/daten/sqlstring.h"

namespace {

// Blanks around the code are cut, so a code of blanks counts as empty in the checks below.
QString kzCode(const TPeriodenItems& items, const char* name)
{
    return items.value(QLatin1String(name)).Code.trimmed();
}

// Left untrimmed, as it is quoted in the heading; a check for an empty text has to trim by itself.
QString kzText(const TPeriodenItems& items, const char* name)
{
    return items.value(QLatin1String(name)).Text;
}

bool kzIn(const QString& schluessel, std::initializer_list<const char*> liste)
{
    for (const char* s : liste) {
        if (schluessel == QLatin1String(s))
            return true;
    }
    return false;
}

// Shared constants, because TSQLString::AddUnique must meet the same text to recognise a join
// already in the list. The join of Abteil uses P.abtnr, so kzPersonal has to be added before
// kzAbteil.
const QString kzPersonal = QStringLiteral("left outer join Personal P on (P.persnr = Z.persnr)");
const QString kzAbteil = QStringLiteral("left outer join Abteil   A on (A.abtnr = P.abtnr)");
const QString kzName = QStringLiteral("p.nachname || ', ' || p.vorname as name");

} // namespace

const QList<TAuswertungDaten>& _KoSt_Auswertungen()
{
    // Built once and never changed afterwards, so pointers to its entries stay valid. Rows with an
    // alias carry 0 for chart and bar, since the values of the alias entry are used instead.
    static const QList<TAuswertungDaten> tabelle = [] {
        const struct {
            const char* schluessel;
            const char* alias;
            int art, balken;
        } e[] = {
            {"K000A", "", 1, 0}, {"K000E", "", 1, 2}, {"K000G", "", 1, 2}, {"D000A", "", 1, 2},
            {"D000E", "", 1, 2}, {"D000G", "", 1, 2}, {"KA00A", "", 2, 0}, {"KA00E", "", 1, 2},
            {"KA00G", "", 1, 2}, {"KM00A", "", 2, 0}, {"KM00E", "", 1, 2}, {"KM00G", "", 1, 2},
            {"KAN0A", "", 1, 0}, {"KAN0E", "", 1, 2}, {"KAN0G", "", 1, 2}, {"DAN0A", "", 1, 2},
            {"DAN0E", "KAN0E", 0, 0}, {"DAN0G", "KAN0G", 0, 0}, {"KMN0A", "", 1, 0}, {"KMN0E", "", 1, 2},
            {"KMN0G", "", 1, 2}, {"DMN0A", "", 2, 0}, {"DMN0E", "KMN0E", 0, 0}, {"DMN0G", "KMN0G", 0, 0},
            {"KM0NA", "", 1, 0}, {"KM0NE", "DM0NE", 0, 0}, {"KM0NG", "DM0NG", 0, 0}, {"DM0NA", "", 1, 2},
            {"DM0NE", "", 1, 2}, {"DM0NG", "", 1, 2},
        };
        QList<TAuswertungDaten> l;
        for (const auto& x : e)
            l << TAuswertungDaten{QLatin1String(x.schluessel), QLatin1String(x.alias), x.art, x.balken};
        return l;
    }();
    return tabelle;
}

// The places stand for evaluation, area, department, employee and cost kind. AUSW_KOMP with
// UB_ABTLG, department "12", employee "-1" and KOA_GEMEIN gives K, A, N, 0, G, so "KAN0G".
TErgebnis<QString> _KoSt_Schluessel(const TPeriodenItems& Items)
{
    const QString auswertung = kzCode(Items, "AUSWERTUNG");
    if (kzText(Items, "AUSWERTUNG").trimmed().isEmpty() || auswertung.isEmpty())
        return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QStringLiteral("Auswertung")));
    const QString kostenart = kzCode(Items, "KOSTENART");
    if (kostenart.isEmpty())
        return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QStringLiteral("Kostenart")));
    const QString bereich = kzCode(Items, "UNTERNEHMEN");
    const QString abt = kzCode(Items, "UNT_ABT");
    const QString mitarb = kzCode(Items, "UNT_MITARB");
    QString s;
    // An unknown evaluation becomes 0. No key of the table starts with 0, so the lookup refuses it
    // later. The same holds for an unknown cost kind in the last place.
    s += auswertung == QLatin1String("AUSW_KOMP")     ? QLatin1Char('K')
         : auswertung == QLatin1String("AUSW_DETAIL") ? QLatin1Char('D')
                                                      : QLatin1Char('0');
    // Here 0 is a regular value: it means no division by department or employee, as in "K000A".
    s += bereich == QLatin1String("UB_ABTLG")    ? QLatin1Char('A')
         : bereich == QLatin1String("UB_MITARB") ? QLatin1Char('M')
                                                 : QLatin1Char('0');
    s += abt.isEmpty() || abt == QLatin1String("-") ? QLatin1Char('0') : QLatin1Char('N');
    // Employees have one more way of saying "none" than departments: the dash entry of a
    // master-data list has the number -1.
    s += mitarb.isEmpty() || mitarb == QLatin1String("-") || mitarb == QLatin1String("-1") ? QLatin1Char('0')
                                                                                            : QLatin1Char('N');
    s += kostenart == QLatin1String("KOA_ALLE")     ? QLatin1Char('A')
         : kostenart == QLatin1String("KOA_EINZEL") ? QLatin1Char('E')
         : kostenart == QLatin1String("KOA_GEMEIN") ? QLatin1Char('G')
                                                    : QLatin1Char('0');
    return s;
}

TErgebnis<TAuswertungDaten> _KoSt_Nachschlagen(const QString& Schluessel)
{
    const auto finden = [](const QString& k) -> const TAuswertungDaten* {
        for (const TAuswertungDaten& e : _KoSt_Auswertungen()) {
            if (e.Schluessel == k)
                return &e;
        }
        return nullptr;
    };
    const TAuswertungDaten* e = finden(Schluessel);
    // One step is enough, because each alias in the table names an entry that has no alias of its
    // own. "KM0NE", for example, ends at "DM0NE". A new row must keep to this.
    if (e && !e->Alias.isEmpty())
        e = finden(e->Alias);
    // Reached for an unknown key and also for an alias that names no entry.
    if (!e)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Die von Ihnen eingegenen Werte sind ungültig oder können "
                                                     "nicht ausgewertet werden. Bitte ändern Sie die Werte."));
    return *e;
}

TErgebnis<TKoStAbfrage> _KoSt_Abfrage(const TPeriodenItems& Items, const QDateTime& Jetzt)
{
    const TErgebnis<QString> schluessel = _KoSt_Schluessel(Items);
    if (!schluessel)
        return TErgebnis<>(schluessel);
    const TErgebnis<TAuswertungDaten> eintrag = _KoSt_Nachschlagen(*schluessel);
    if (!eintrag)
        return TErgebnis<>(eintrag);
    TKoStAbfrage r;
    r.Schluessel = *schluessel;
    r.Eintrag = *eintrag;
    // From here on the key of the evaluated entry decides, not the one built from the items. Each
    // key in the table has five letters, so the indexes 0 to 4 are valid.
    const QString k = eintrag->Schluessel;

    // The heading opens with the key as chosen, but its words follow the evaluated entry. For
    // "KM0NE" it reads "KM0NE: Detaillierte Auswertung", because the alias leads to "DM0NE".
    QString kopf = *schluessel + QStringLiteral(": ");
    kopf += k[0] == QLatin1Char('K') ? QStringLiteral("Kompakte Auswertung ")
            : k[0] == QLatin1Char('D') ? QStringLiteral("Detaillierte Auswertung ")
                                       : QString();
    kopf += k[4] == QLatin1Char('A')   ? QStringLiteral("(alle Kostenarten) ")
            : k[4] == QLatin1Char('G') ? QStringLiteral("(Gemeinkosten) ")
            : k[4] == QLatin1Char('E') ? QStringLiteral("(Produktivkosten) ")
                                       : QString();
    kopf += k[1] == QLatin1Char('A')   ? QStringLiteral("nach Abteilungen ")
            : k[1] == QLatin1Char('M') ? QStringLiteral("nach Mitarbeiter ")
                                       : QString();
    if (k[2] == QLatin1Char('N'))
        kopf += QStringLiteral("für Abteilung \"") + kzText(Items, "UNT_ABT") + QStringLiteral("\" ");
    if (k[3] == QLatin1Char('N'))
        kopf += QStringLiteral("für Mitarbeiter \"") + kzText(Items, "UNT_MITARB") + QStringLiteral("\" ");

    TSQLString s;
    // Each column selected beside the sum must also be grouped, or the database rejects the
    // statement. That is why the branches below extend both lists together.
    s.SelectList << QStringLiteral("round(sum(z.fertigzeit),0) as fertigungszeit") << QStringLiteral("k.kostart");
    s.FromList << QStringLiteral("Zeit Z") << QStringLiteral("left outer join kostenst k on (k.kostenstnr = z.kostenst)");
    // A booking without a matching cost centre has a null k.kostbez from the outer join, so the
    // test on that column drops it.
    s.WhereList << QStringLiteral("Z.ZEITNR > 0") << QStringLiteral("Z.kostenst <> ''")
                << QStringLiteral("Z.erfassdat > '01.01.1900'") << QStringLiteral("Z.erfassdat is not null")
                << QStringLiteral("k.kostbez is not null") << QStringLiteral("z.fertigzeit > 0");
    s.GroupByList << QStringLiteral("k.kostart");

    // "K000A", "KAN0A" and "KMN0A" match none of the branches. They keep the base statement, with
    // one row per cost kind and no order.
    if (kzIn(k, {"K000E", "K000G", "D000A", "D000E", "D000G", "KAN0E", "KAN0G", "DAN0A"})) {
        TSQLString::AddUnique(s.SelectList, QStringLiteral("k.kostbez"));
        TSQLString::AddUnique(s.GroupByList, QStringLiteral("k.kostbez"));
        s.OrderByList << QStringLiteral("k.kostart") << QStringLiteral("lower(k.kostbez)");
    } else if (kzIn(k, {"KA00A", "KA00E", "KA00G"})) {
        // Up to one row per department and cost kind. Bookings whose employee has no department
        // stay in the sum under a null name, because both joins are outer ones.
        TSQLString::AddUnique(s.SelectList, QStringLiteral("a.abteilung"));
        TSQLString::AddUnique(s.FromList, kzPersonal);
        TSQLString::AddUnique(s.FromList, kzAbteil);
        TSQLString::AddUnique(s.GroupByList, QStringLiteral("a.abteilung"));
        s.OrderByList << QStringLiteral("a.abteilung") << QStringLiteral("k.kostart");
    } else if (kzIn(k, {"KMN0E", "KMN0G", "DMN0A"})) {
        // The selected name is an expression over two columns, so both of them are grouped.
        TSQLString::AddUnique(s.SelectList, kzName);
        TSQLString::AddUnique(s.FromList, kzPersonal);
        s.GroupByList << QStringLiteral("p.nachname") << QStringLiteral("p.vorname");
        s.OrderByList << QStringLiteral("p.nachname") << QStringLiteral("p.vorname") << QStringLiteral("k.kostart");
    } else if (kzIn(k, {"KM00A", "KM00E", "KM00G", "KM0NA"})) {
        TSQLString::AddUnique(s.SelectList, kzName);
        TSQLString::AddUnique(s.FromList, kzPersonal);
        // Assigned instead of appended, which puts the names ahead of the k.kostart already in the
        // list.
        s.GroupByList = QStringList{QStringLiteral("p.nachname"), QStringLiteral("p.vorname"),
                                    QStringLiteral("k.kostart")};
        s.OrderByList << QStringLiteral("p.nachname") << QStringLiteral("p.vorname") << QStringLiteral("k.kostart");
    } else if (kzIn(k, {"DM0NA", "DM0NE", "DM0NG"})) {
        TSQLString::AddUnique(s.SelectList, QStringLiteral("k.kostbez"));
        TSQLString::AddUnique(s.GroupByList, QStringLiteral("k.kostbez"));
        s.OrderByList << QStringLiteral("k.kostart") << QStringLiteral("k.kostbez");
    }

    const QString abt = kzCode(Items, "UNT_ABT");
    // "KMN0E" has already joined Personal in its branch, "KAN0E" has not. AddUnique covers both
    // cases, where a second join under the alias P would make the statement invalid.
    if (k[2] == QLatin1Char('N') && !abt.isEmpty() && abt != QLatin1String("-")) {
        TSQLString::AddUnique(s.FromList, kzPersonal);
        TSQLString::AddUnique(s.FromList, kzAbteil);
        s.WhereList << QStringLiteral("A.abtnr = :ABTNR");
        r.Abfrage.Werte.insert(QStringLiteral("ABTNR"), abt);
    }
    const QString mitarb = kzCode(Items, "UNT_MITARB");
    if (k[3] == QLatin1Char('N') && !mitarb.isEmpty() && mitarb != QLatin1String("-")
        && mitarb != QLatin1String("-1")) {
        // Without this check a code that is not a number would be bound as 0 and the evaluation
        // would come out empty instead of being refused.
        bool ok = false;
        const int persnr = mitarb.toInt(&ok);
        if (!ok)
            return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QStringLiteral("Mitarbeiter")));
        TSQLString::AddUnique(s.FromList, kzPersonal);
        s.WhereList << QStringLiteral("P.persnr = :PERSNR");
        r.Abfrage.Werte.insert(QStringLiteral("PERSNR"), persnr);
    }
    const QString kostenart = kzCode(Items, "KOSTENART");
    // Taken from the item, which agrees with the evaluated entry because the aliases keep the last
    // letter. KOA_ALLE adds no condition.
    if (kostenart == QLatin1String("KOA_EINZEL"))
        s.WhereList << QStringLiteral("k.kostart = 0");
    else if (kostenart == QLatin1String("KOA_GEMEIN"))
        s.WhereList << QStringLiteral("k.kostart = 1");

    // A refused period passes its own message on. The heading is complete only after this step,
    // and BuildStatement must follow the last change to the lists.
    const TErgebnis<TPeriode> periode = _Periodenbedingung(Items, QStringLiteral("Z.erfassdat"), Jetzt);
    if (!periode)
        return TErgebnis<>::Abgelehnt(periode.Meldung());
    s.WhereList << periode->Bedingung;
    kopf += periode->Ueberschrift;
    r.Abfrage.Sql = s.BuildStatement();
    r.Abfrage.Ueberschrift = kopf;
    return r;
}
