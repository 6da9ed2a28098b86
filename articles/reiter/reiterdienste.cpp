/*
 * Holds those rules of the article tabs that need neither a window nor a database connection:
 * building queries, classifying rows and small calculations. Each query function returns an
 * Abfrage, which pairs the SQL text with the values of its named parameters, ready for
 * abfrageOeffnen; the article number travels as cArtikelNr in all of them. Sort clauses are the
 * exception, as they are joined into the text and so have to come from the sorting functions here.
 * For the order list the path is sortierVorgabe, then auftraegeSortierung, then auftraegeAbfrage.
 * Nothing is remembered between calls, so the other functions can be used in any order.
 */
#include "articles/reiter/reiterdienste.h"

namespace artikelreiter {

// Marks the entry whose title equals vorgabe. With an unknown title no entry is active, and
// auftraegeSortierung then falls back to sorting by date.
QList<SortEintrag> sortierVorgabe(const QString& vorgabe)
{
    QList<SortEintrag> l{{QStringLiteral("Auftrag"), QStringLiteral("AP.AUFTRAGNR")},
                         {QStringLiteral("Kunde"), QStringLiteral("AP.KUNDENNR")},
                         {QStringLiteral("Termin"), QStringLiteral("AP.TERMIN")},
                         {QStringLiteral("Lieferdatum"), QStringLiteral("AP.LIEFDATUM")}};
    for (SortEintrag& e : l)
        e.aktiv = e.titel == vorgabe;
    return l;
}

// Turns the active entries into an order by clause; their place in the list is their priority. The
// direction applies to the chosen column only, the tie-breakers stay ascending. "Termin" with
// absteigend gives "order by AP.TERMIN desc, AP.AUFTRAGNR asc, AP.AUFPOS asc".
QString auftraegeSortierung(const QList<SortEintrag>& eintraege, bool absteigend)
{
    const QString richtung = absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QString klausel;
    for (const SortEintrag& e : eintraege) {
        if (!e.aktiv)
            continue;
        klausel += e.spalte + richtung;
        // This entry already sorts by the order number, so only the position is needed to break
        // ties.
        if (e.titel == QLatin1String("Auftrag"))
            klausel += QStringLiteral(", AP.AUFPOS asc, ");
        else
            klausel += QStringLiteral(", AP.AUFTRAGNR asc, AP.AUFPOS asc, ");
    }
    // With no active entry the direction is not used: the fallback is ascending.
    if (klausel.isEmpty())
        return QStringLiteral("order by AP.TERMIN asc");
    klausel = QStringLiteral("order by ") + klausel;
    // Each piece above ends in a comma and a blank. Trimming removes the blank and chop then the
    // comma; the other way round the comma would stay and break the statement.
    klausel = klausel.trimmed();
    klausel.chop(1);
    return klausel;
}

// Adds one "and (...)" per filter that is set, so the text in a.sql must already have its where
// clause and no order by yet. The alias comes with its dot, such as "AP.", and has to match the
// one used in that text. Condition and parameter are added together, so no placeholder is left
// without a value.
static void filterAnhaengen(Abfrage& a, const AuftragsFilter& f, const QString& alias)
{
    if (!f.kundenNr.trimmed().isEmpty()) {
        a.sql += QStringLiteral("\r\nand (") + alias + QStringLiteral("KUNDENNR = :KUNDENNR) ");
        a.parameter.insert(QStringLiteral("KUNDENNR"), f.kundenNr.trimmed());
    }
    // An invalid date means no limit on that side; a date equal to either limit is still included.
    if (f.terminVon.isValid()) {
        a.sql += QStringLiteral("\r\nand (") + alias + QStringLiteral("TERMIN >= :TERMINVON) ");
        a.parameter.insert(QStringLiteral("TERMINVON"), f.terminVon);
    }
    if (f.terminBis.isValid()) {
        a.sql += QStringLiteral("\r\nand (") + alias + QStringLiteral("TERMIN <= :TERMINBIS) ");
        a.parameter.insert(QStringLiteral("TERMINBIS"), f.terminBis);
    }
    // Only "J" and "N" filter; an empty or other value shows both.
    if (f.status == QLatin1String("J") || f.status == QLatin1String("N")) {
        a.sql += QStringLiteral("\r\nand (") + alias + QStringLiteral("LIEFERKZ = :STATUS) ");
        a.parameter.insert(QStringLiteral("STATUS"), f.status);
    }
}

Abfrage auftraegeAbfrage(const QString& artikelNr, const AuftragsFilter& f, const QString& sortierung)
{
    // The production degree and the coverage come from the procedures of
    // the orders and disposition areas; until those exist the columns are
    // empty.
    Abfrage a;
    // FERTIGUNGSMENGE_TEIL is the ordered less the allotted quantity: 100 ordered and 30 allotted
    // give 70, and a null in either gives null. A position needs its order header to appear, while
    // one without a customer record stays in the list with an empty SUCHNAME.
    a.sql = QStringLiteral(
        "select AP.ARTIKELNR as TEILENR, AP.TERMIN as TERMIN_TEIL, AP.BMENGE as BEDARF_TEIL, "
        "(AP.BMENGE - AP.ZUTEILUNGSMENGE) as FERTIGUNGSMENGE_TEIL, AP.*, A.ERSTMUSTER as ERSTMUSTERAUFTRAG, "
        "A.ABRUFAUF as ABRUFAUFTRAG, A.REKLAMATION as REKLAMATIONSAUFTRAG, A.REPARATUR as REPARATURAUFTRAG, "
        "A.LAGERAUF as LAGERAUFTRAG, A.RAKZ as MENGENKONTRAKT, A.KANBAN as KANBANAUFTRAG, A.LIEFERPLANAUFTRAG, "
        "A.BESTELLNR, A.AUFTRAGTYP, K.SUCHNAME, cast(null as double precision) as RFERTIGUNGSGRAD, "
        "cast(null as double precision) as RDECKUNGSMENGE, cast(null as double precision) as RDECKUNG_MIT_LAGER, "
        "cast(null as double precision) as RDECKUNG_MIT_LAGERAUFTRAG, cast(null as integer) as RDECKUNG_STATUS "
        "from AUFPOS AP join AUFSTAMM A on (A.AUFTRAGNR = AP.AUFTRAGNR) left outer join KUNDEN K on (K.KUNDENNR = "
        "AP.KUNDENNR) where (AP.ARTIKELNR = :cArtikelNr) ");
    a.parameter.insert(QStringLiteral("cArtikelNr"), artikelNr);
    filterAnhaengen(a, f, QStringLiteral("AP."));
    // Has to come last, because the filter conditions belong to the where clause. The text goes in
    // as it is, so pass only what auftraegeSortierung built.
    a.sql += QStringLiteral("\r\n") + sortierung;
    return a;
}

// Uses the same filter as auftraegeAbfrage, so a new criterion in filterAnhaengen reaches the list
// and its totals alike. When no position matches, SQL still returns one row, with null sums.
Abfrage auftraegeSummen(const QString& artikelNr, const AuftragsFilter& f)
{
    Abfrage a;
    a.sql = QStringLiteral("select sum(ap.BMENGE) as MENGE, sum(ap.LIEFMENGE) as LMENGE, sum(ap.BESTELLWERT) as BWERT "
                           "from AUFPOS ap where (ap.ARTIKELNR = :cArtikelNr) ");
    a.parameter.insert(QStringLiteral("cArtikelNr"), artikelNr);
    filterAnhaengen(a, f, QStringLiteral("ap."));
    return a;
}

// Colours only a row covered through a stock order with a quantity above 0. The limits are
// exclusive: status 9 is Rot, 10 to 19 Gelb, 20 to 29 Gruen, and from 30 on there is no colour.
Deckung deckungsFarbe(const QString& durchLagerauftrag, double deckungsmenge, int status)
{
    if (durchLagerauftrag != QLatin1String("J") || !(deckungsmenge > 0))
        return Deckung::Keine;
    if (status < 10)
        return Deckung::Rot;
    if (status < 20)
        return Deckung::Gelb;
    if (status < 30)
        return Deckung::Gruen;
    return Deckung::Keine;
}

bool istStorno(const QString& typ)
{
    // Ignores case and surrounding blanks, so " Storno " counts too.
    return typ.trimmed().toUpper() == QLatin1String("STORNO");
}

QString mkAnzeige(const QString& raAuftragNr)
{
    const QString t = raAuftragNr.trimmed();
    // "0" means that there is no number to show; the comparison is on text, so "00" would be
    // shown.
    return t == QLatin1String("0") ? QString() : t;
}

// Prefers the delivered quantity and uses the ordered one only while nothing is delivered. Costs
// of 500 with 40 of 100 delivered give 12.50 per unit, with none delivered 5.00. Without either
// quantity the result is 0 and no division takes place.
double kostenProEinheit(double gesamtkosten, double liefermenge, double bestellmenge)
{
    if (liefermenge > 0)
        return gesamtkosten / liefermenge;
    if (bestellmenge > 0)
        return gesamtkosten / bestellmenge;
    return 0;
}

Abfrage kostenentwicklungAbfrage(const QString& artikelNr)
{
    // Each cost part turns null into 0 on its own; otherwise one missing value would make the
    // total and the profit null as well.
    const QString material = QStringLiteral("coalesce(MK.RMATERIALWERT, 0)");
    const QString fertigung = QStringLiteral("(coalesce(FK.RRUESTKOSTEN, 0) + coalesce(FK.RFERTKOSTEN, 0))");
    const QString erloes = QStringLiteral("coalesce(RW.RECHWERT, 0)");
    // The brackets keep the sum together where it is subtracted in GEWINNIST. Revenue 1000,
    // material 300, setup 50 and production 150 give a total of 500 and a profit of 500.
    const QString gesamt = QStringLiteral("(%1 + %2)").arg(material, fertigung);
    // %1 and %4 are each used twice, and the four-argument arg fills every place in one pass. The
    // procedures take the position's keys as arguments, so their join needs no condition of its
    // own; left outer keeps the position when a procedure returns no row.
    const QString sql = QStringLiteral(
                            "select K.SUCHNAME, A.AUFTRAGNR, A.AUFPOS, A.BMENGE, A.LIEFMENGE, A.LIEFDATUM, "
                            "cast(%1 as double precision) as ERLOES, cast(%2 as double precision) as MATERIALKOSTEN, "
                            "cast(%3 as double precision) as FERTKOSTENIST, cast(%4 as double precision) as GESAMTKOSTENIST, "
                            "cast(%1 - %4 as double precision) as GEWINNIST, A.LIEFERKZ, K.KUNDENNR, S.PROJEKTNR "
                            "from AUFPOS A left outer join KUNDEN K on (K.KUNDENNR = A.KUNDENNR) "
                            "left outer join AUFSTAMM S on (S.AUFTRAGNR = A.AUFTRAGNR) "
                            "left outer join AUFPOS_GET_MATKOSTEN(A.AUFTRAGNR, A.AUFPOS) MK on (1 = 1) "
                            "left outer join AUFPOS_GET_FERTKOSTEN(A.AUFTRAGNR, A.AUFPOS) FK on (1 = 1) "
                            "left outer join AUFTR_POS_GET_RECHWERT(A.AUFTRAGNR, A.AUFPOS) RW on (1 = 1) "
                            "where A.ARTIKELNR = :cArtikelNr order by A.AUFTRAGNR desc, A.AUFPOS")
                            .arg(erloes, material, fertigung, gesamt);
    return {sql, {{QStringLiteral("cArtikelNr"), artikelNr}}};
}

Abfrage angeboteAbfrage(const QString& artikelNr)
{
    // Both joins are inner, so an offer position without its header or customer record is not
    // listed.
    return {QStringLiteral("select S.ERSTELLUNGSDATUM, K.SUCHNAME, P.ANGEBOTNR, P.POS, P.BMENGE, P.EINZELPREIS, "
                           "P.PREISART, P.RABATT, P.AUFTRAGERHALTEN, P.BEMERKUNG, S.DRUCKDATUM from ANGEBOTPOS P join "
                           "ANGEBOTSTAMM S on (S.ANGEBOTNR = P.ANGEBOTNR) join KUNDEN K on (K.KUNDENNR = S.KUNDENNR) "
                           "where (P.ARTIKELNR = :cArtikelNr) order by P.NUMMER desc"),
            {{QStringLiteral("cArtikelNr"), artikelNr}}};
}

// The search runs from part to parent: UTEILNR is the article asked for, ARTIKELNR the one that
// contains it. A parent appears once for each position using the part, and stays listed with an
// empty description if it has no ARTIKEL row.
Abfrage teileverwendungAbfrage(const QString& artikelNr)
{
    return {QStringLiteral("select S.POS, S.UTEILMENGE, S.ARTIKELNR, A.ARTIKELBEZ from STUECK_A S left outer join "
                           "ARTIKEL A on (A.ARTIKELNR = S.ARTIKELNR) where (S.UTEILNR = :cArtikelNr) order by "
                           "S.ARTIKELNR, S.POS"),
            {{QStringLiteral("cArtikelNr"), artikelNr}}};
}

// Returns the sort columns without "order by", which einkaufspreiseAbfrage already has at the end
// of its text. An unknown key sorts by NUMMER.
QString einkaufspreiseSortierung(int schluessel, bool absteigend)
{
    const QString r = absteigend ? QStringLiteral("desc") : QStringLiteral("asc");
    switch (schluessel) {
    case 1:
        // A supplier can have several prices, so NUMMER orders them within the same name, in the
        // same direction.
        return QStringLiteral("L.SUCHNAME ") + r + QStringLiteral(", P.NUMMER ") + r;
    case 2:
        return QStringLiteral("P.GUELTIGVON ") + r;
    case 3:
        return QStringLiteral("P.GUELTIGBIS ") + r;
    case 4:
        return QStringLiteral("P.ABMENGE ") + r;
    default:
        return QStringLiteral("P.NUMMER ") + r;
    }
}

Abfrage einkaufspreiseAbfrage(const QString& artikelNr, int schluessel, bool absteigend)
{
    // A price whose KZ is null counts as 'A' and is listed. A price without a matching supplier is
    // listed too, with an empty SUCHNAME.
    return {QStringLiteral("select P.NUMMER, P.ARTIKELNR, P.ZUSATZARTIKELNR, P.LIEFERANTENNR, P.GUELTIGVON, "
                           "P.GUELTIGBIS, P.TYP, P.ABMENGE, P.WERT, P.PROZENT, P.INFOTEXT, P.PREISMENGE, "
                           "P.BESTELLTEXT, P.LIEFERZEIT, P.KZ, P.BERECHTYP, P.BERECHERLEDIGT, L.SUCHNAME from "
                           "PREISE_EK P left outer join LIEFERST L on (L.LIEFNR = P.LIEFERANTENNR) where "
                           "(P.ARTIKELNR = :cArtikelNr) and (P.TYP = 'P') and (coalesce(P.KZ, 'A') = 'A') order by ")
                + einkaufspreiseSortierung(schluessel, absteigend),
            {{QStringLiteral("cArtikelNr"), artikelNr}}};
}

Abfrage verkaufspreiseAbfrage(const QString& artikelNr)
{
    // Descending BERECHERLEDIGT puts rows marked 'N' before those marked 'J'. Within a group
    // number the latest start date comes first, then the smallest minimum quantity.
    return {QStringLiteral("select P.* from PREISE P where (P.ARTIKELNR = :cArtikelNr) and (P.TYP = 'P') order by "
                           "P.BERECHERLEDIGT desc, P.LFDNR, P.GUELTIGVON desc, P.ABMENGE asc"),
            {{QStringLiteral("cArtikelNr"), artikelNr}}};
}

// Price of one unit after the percentage is taken off: 250 per 100 units with 10 percent gives
// 2.50 and then 2.25. A negative percentage raises the price, so -10 gives 2.75. A null price
// counts as 0.
double nettopreis(const QVariant& wert, const QVariant& preismenge, const QVariant& prozent)
{
    double m = preismenge.isNull() ? 1 : preismenge.toDouble();
    // A quantity of 0 or below is treated like a missing one, which also rules out a division by
    // zero.
    if (!(m > 0))
        m = 1;
    const double p = prozent.isNull() ? 0 : prozent.toDouble();
    const double u = wert.toDouble() / m;
    return u - u * p / 100;
}

std::optional<KopieTexte> kopieTexte(int modus)
{
    // The position in the table is the mode, so the entries must keep their order. The flag at the
    // end is set only for mode 2, the material copy.
    static const KopieTexte texte[] = {
        {QStringLiteral("Artikel kopieren"), QStringLiteral("Der aktuelle Artikel wird dupliziert."),
         QStringLiteral("Welche Artikel-Nr. soll die Kopie erhalten?"), QStringLiteral("Neue Artikel-&Nr. der Kopie:"),
         false},
        {QStringLiteral("Vorkalkulationsartikel kopieren"),
         QStringLiteral("Der aktuelle Vorkalkulationsartikel wird dupliziert."),
         QStringLiteral("Welche Vorkalkulationsartikel-Nr. soll die Kopie erhalten?"),
         QStringLiteral("Neue VK-Artikel-&Nr. der Kopie:"), false},
        {QStringLiteral("Material kopieren"), QStringLiteral("Das aktuelle Material wird dupliziert."),
         QStringLiteral("Welche Material-Nr. soll die Kopie erhalten?"), QStringLiteral("Neue Material-Nr. der Kopie:"),
         true},
        {QStringLiteral("Stückliste kopieren"), QStringLiteral("Die aktuelle Stückliste wird dupliziert."),
         QStringLiteral("Auf welche Artikel-Nr. soll die Kopie lauten?"), QStringLiteral("Artikel-Nr. der Kopie:"),
         false},
        {QStringLiteral("Arbeitsplan kopieren"), QStringLiteral("Der aktuelle Arbeitsplan wird dupliziert."),
         QStringLiteral("Auf welche Artikel-Nr. soll die Kopie lauten?"), QStringLiteral("Artikel-Nr. der Kopie:"),
         false},
    };
    // The upper limit belongs to the five entries above; a further entry needs it raised,
    // otherwise its mode gives no texts.
    if (modus < 0 || modus > 4)
        return std::nullopt;
    return texte[modus];
}

// Brings the typed number into the form used for the copy: " ab-12 " becomes "AB-12". Blank input
// gives no value, so the caller can tell it from a number.
std::optional<QString> kopieNummer(const QString& eingabe)
{
    const QString t = eingabe.trimmed().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

Abfrage bestellungenAbfrage(const QString& artikelNr)
{
    Abfrage a;
    // BELEGART, MKKZ and MKABRUF are selected along because bestellFarbe decides by these three
    // values.
    a.sql = QStringLiteral(
        "select K.BELEGART, P.BESTNR, P.BESTPOS, P.BMENGE, P.TERMIN, P.EKPREIS, P.LIEFERKZ, L.SUCHNAME, K.MKKZ, "
        "K.MKABRUF from BESTPOS P join BESTKOPF K on (K.BESTNR = P.BESTNR) left outer join LIEFERST L on (L.LIEFNR = "
        "K.LIEFNR) where (P.TEILENR = :cArtikelNr) and (P.KENNZEICHEN = 'A') order by P.TERMIN desc, P.BESTNR desc, "
        "P.BESTPOS");
    a.parameter.insert(QStringLiteral("cArtikelNr"), artikelNr);
    return a;
}

Abfrage lieferungenAbfrage(const QString& artikelNr)
{
    Abfrage a;
    // NUMMER settles the order of deliveries on the same day, with the higher number first.
    a.sql = QStringLiteral(
        "select B.LDATUM, B.LMENGE, L.SUCHNAME, B.NUMMER from LIEFBEST B left outer join LIEFERST L on (L.LIEFNR = "
        "B.LIEFERANTENNR) where (B.KENNZEICHEN = 'A') and (B.TEILENR = :cArtikelNr) order by B.LDATUM desc, B.NUMMER "
        "desc");
    a.parameter.insert(QStringLiteral("cArtikelNr"), artikelNr);
    return a;
}

Abfrage rechnungenAbfrage(const QString& artikelNr)
{
    Abfrage a;
    // The column names are the ones grd_Rechnungen in TFArtikel_Verkauf is bound to, so a change
    // here has to be made there too. Header and customer are joined inner, so a position missing
    // either is not listed.
    a.sql = QStringLiteral(
        "select R.RECHNR, R.RECHPOS, K.DRUCKDATUM, KU.SUCHNAME, R.ARTIKELNR, R.ARTIKELBEZ, R.RMENGE, R.EPREIS, "
        "R.RABATT, R.GPREIS from RECHPOS R join RECHKOPF K on (K.RECHNR = R.RECHNR) join KUNDEN KU on (KU.KUNDENNR = "
        "K.KUNDENNR) where (R.ARTIKELNR = :cArtikelNr) order by R.RECHNR desc, R.RECHPOS");
    a.parameter.insert(QStringLiteral("cArtikelNr"), artikelNr);
    return a;
}

// Each test can overwrite the result of an earlier one, so their order is the priority. Type "B"
// with both flags at "J" is first Rahmen and ends as Abruf; with neither flag it has no colour.
// The flags have no effect on types "A" and "F".
BestellFarbe bestellFarbe(const QString& belegart, const QString& mkkz, const QString& mkabruf)
{
    const QString art = belegart.trimmed();
    BestellFarbe f = BestellFarbe::Keine;
    if (art == QLatin1String("A"))
        f = BestellFarbe::Anfrage;
    if (art == QLatin1String("F"))
        f = BestellFarbe::Anforderung;
    if (art == QLatin1String("B") && mkkz.trimmed() == QLatin1String("J"))
        f = BestellFarbe::Rahmen;
    if (art == QLatin1String("B") && mkabruf.trimmed() == QLatin1String("J"))
        f = BestellFarbe::Abruf;
    return f;
}

} // namespace artikelreiter
