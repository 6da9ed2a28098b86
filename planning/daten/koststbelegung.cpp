/*
 * Reads the load of the work centres in a period from the procedure KOSTSTBELEGUNG, once as single
 * operations (Belegung) and once as the distinct order positions behind them (Auftraege). Both let
 * bedingungen() check the filter and turn it into SQL lines, bound values and the sort clause,
 * then append these to their own select, so they must offer the table aliases those lines use.
 * Unterteile, MaterialDetail and OffeneBestellungen fetch details for one part or material through
 * detailLesen(), each in a short transaction of its own. The remaining functions supply lists,
 * sums and texts without database access.
 */
#include "planning/daten/koststbelegung.h"

#include <algorithm>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// One selectable kind of order: the text shown and the SQL condition that belongs to it. Both are
// UTF-8 literals and become QString through fromUtf8.
struct Art {
    const char* text;
    const char* bedingung;
};

// The position in this table is the contract: TBelegungFilter::Auftragsarten and the list from
// KostStBelegung_Auftragsarten use the same index. bedingungen() treats entry 1 on its own and
// links the ones from 2 on with "or", and KostStBelegung_Arten_Abgleichen works with fixed
// indexes, so inserting or moving an entry changes the meaning of existing ticks. The conditions
// rely on the aliases U, S and LPD.
const Art kBelegungsarten[] = {
    {"Alle Aufträge", ""},
    {"Alle Aufträge ohne Lageraufträge", "((U.LAGERAUF is null) or (U.LAGERAUF = 'N'))"},
    {"Lieferbare Aufträge", "(U.ZUTEILUNGSMENGE > 0)"},
    {"Mengenkontrakte", "(S.AUFTRAGTYP = 'Mengenkontrakt')"},
    {"Abrufaufträge", "(S.AUFTRAGTYP = 'Abrufauftrag')"},
    {"Reklamationsaufträge", "((S.AUFTRAGTYP = 'Reklamationsauftrag') or (S.AUFTRAGTYP = 'Interne Reklamation'))"},
    {"Normale Aufträge", "(S.AUFTRAGTYP = 'Auftrag')"},
    {"Aufträge und Abrufe", "((S.AUFTRAGTYP <> 'Mengenkontrakt') and (S.AUFTRAGTYP <> 'Kanbanauftrag'))"},
    {"Reparaturaufträge", "(S.AUFTRAGTYP = 'Reparaturauftrag')"},
    {"Kanbanaufträge", "(S.AUFTRAGTYP = 'Kanbanauftrag')"},
    {"Nur Storno-Aufträge", "(U.TYP = 'Storno')"},
    {"Erstmusteraufträge", "(S.AUFTRAGTYP = 'Erstmusterauftrag')"},
    {"Lageraufträge", "(S.AUFTRAGTYP = 'Lagerauftrag')"},
    {"Lageraufträge Teilesätze", "(S.AUFTRAGTYP = 'Lagerauftrag Teilesatz')"},
    {"Lieferplanaufträge", "(S.AUFTRAGTYP = 'Lieferplanauftrag')"},
    {"Lieferplanaufträge, nicht vollständig gedeckt",
     "((S.AUFTRAGTYP = 'Lieferplanauftrag') and (LPD.RDECKUNG_STATUS <= 19))"},
    {"Erstaufträge", "(U.ERSTAUFTRAG = 'J')"},
};
constexpr int kBelegungsartenAnzahl = static_cast<int>(std::size(kBelegungsarten));

// a number filter as typed: "0" or blank is none; anything else an integer
bool nummerFilter(const QString& text, int& wert)
{
    // Surrounding blanks do not count. "12a" is refused, while "00" passes and yields 0, which the
    // caller treats as no filter just like "0".
    const QString t = text.trimmed();
    wert = 0;
    if (t.isEmpty() || t == QLatin1String("0"))
        return true;
    bool ok = false;
    wert = t.toInt(&ok);
    return ok;
}

// The filter as pieces of a statement: lines to be put after an existing where condition, and the
// values for the placeholders in them and in the procedure call.
struct BelegungsTeil {
    QStringList sql;
    QVariantMap werte;
};

// Refuses bad input before any transaction starts. The conditions begin with "and", so the calling
// statement must already have a where clause with one condition in it. Typed text reaches the SQL
// only as a bound number; what goes in as text comes from fixed literals or from the permitted
// sort expressions.
TErgebnis<BelegungsTeil> bedingungen(const TBelegungFilter& F, const QList<TBelegungSortierung>& Sortierung, bool auftragsseite)
{
    if (!F.Von.isValid() || !F.Bis.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte Belegzeitraum von/bis eingeben."));
    int auftrag = 0;
    int pos = 0;
    int kunde = 0;
    int material = 0;
    if (!nummerFilter(F.AuftragNr, auftrag))
        return TErgebnis<>::Abgelehnt(F.AuftragNr.trimmed() + QStringLiteral(" ist keine gültige Auftragsnummer"));
    if (!nummerFilter(F.AufPos, pos))
        return TErgebnis<>::Abgelehnt(F.AufPos.trimmed() + QStringLiteral(" ist keine gültige Auftragsposition"));
    if (!nummerFilter(F.KundenNr, kunde))
        return TErgebnis<>::Abgelehnt(F.KundenNr.trimmed() + QStringLiteral(" ist keine gültige Kundennummer"));
    if (!nummerFilter(F.MaterialNr, material))
        return TErgebnis<>::Abgelehnt(F.MaterialNr.trimmed() + QStringLiteral(" ist keine gültige Materialnummer"));
    BelegungsTeil t;
    // The five parameters of KOSTSTBELEGUNG are set whatever the filter says, because both
    // statements name them. The end is bound as 23:59:59, so a period with the same day as Von and
    // Bis spans that whole day and not just its midnight.
    t.werte = {{QStringLiteral("VON"), QDateTime(F.Von, QTime(0, 0))},
               {QStringLiteral("BIS"), QDateTime(F.Bis, QTime(23, 59, 59))},
               {QStringLiteral("ERLEDIGT"), F.Erledigt},
               {QStringLiteral("LIEFERTAGE"), F.MatLiefertage ? QStringLiteral("J") : QStringLiteral("N")},
               {QStringLiteral("BESTELLUNGEN"), F.Bestellstatus ? QStringLiteral("J") : QStringLiteral("N")}};
    // The alias KS exists only if fremdJoin() has added its join. Both test the same flag, and
    // they have to keep doing so.
    if (F.NurFremdkostenstellen)
        t.sql << QStringLiteral("  And (KS.FREMDKOST = 'J')");
    // Adds a condition together with its value, so that no placeholder is left without one. The
    // name must match the placeholder in the text. Inside this function the lambda hides
    // datenzugriff::wert.
    const auto wert = [&t](const QString& bedingung, const char* name, const QVariant& v) {
        t.sql << bedingung;
        t.werte.insert(QLatin1String(name), v);
    };
    if (auftrag != 0)
        wert(QStringLiteral("and (K.IAUFTRAGNR = :AUFTRAG)"), "AUFTRAG", auftrag);
    // Independent of the order number: a position typed without an order finds that position in
    // every order.
    if (pos != 0)
        wert(QStringLiteral("and (K.IAUFPOS = :AUFPOS)"), "AUFPOS", pos);
    // A chosen work centre takes precedence over the group. With work centre 120 and group 3 only
    // KOSTST is bound, and the group is not looked at.
    if (F.Kostenstelle > 0)
        wert(QStringLiteral("and (K.IKOSTST = :KOSTST)"), "KOSTST", F.Kostenstelle);
    else if (F.Gruppe > 0)
        wert(QStringLiteral("and (K.IKOSTST in (select g.OI_KOSTENSTELLENNUMMER from KOSTGRUPPE_GET_KOSTST(:GRUPPE) g))"),
             "GRUPPE", F.Gruppe);
    // Bound as text, as customer numbers are read as strings in the rows too. The detour through
    // the integer normalises the input: "0042" is compared as "42".
    if (kunde != 0)
        wert(QStringLiteral("and (N.KUNDENNR = :KUNDE)"), "KUNDE", QString::number(kunde));
    if (material != 0)
        wert(QStringLiteral("and (K.IMATERIALNR = :MATERIAL)"), "MATERIAL", material);
    // The null test is needed because a comparison with null is not true in SQL; without it,
    // positions that have no status at all would vanish along with the cancelled ones.
    if (F.OhneStorniert)
        t.sql << QStringLiteral("and ((U.TYP is null) or (upper(U.TYP) <> 'STORNO'))");
    if (F.OhneGesperrt)
        t.sql << QStringLiteral("and ((U.TYP is null) or (upper(U.TYP) <> 'SPERRE'))");
    // The ticked states are collected into one "in" list: fulfilled and partly fulfilled give
    // ('J','B'). With no tick the condition is left out, which also keeps rows with a null
    // VORAGERL; three ticks do not, since null matches none of the values.
    QStringList zustaende;
    if (F.VorErfuellt)
        zustaende << QStringLiteral("'J'");
    if (F.VorNichtErfuellt)
        zustaende << QStringLiteral("'N'");
    if (F.VorTeilweise)
        zustaende << QStringLiteral("'B'");
    if (!zustaende.isEmpty())
        t.sql << QStringLiteral("and (K.VORAGERL in (") + zustaende.join(QLatin1Char(',')) + QStringLiteral("))");
    if (F.Lagerdeckung)
        t.sql << QStringLiteral("and (U.DECKUNG_DURCH_LAGERAUFTRAG = 'J') ");
    // The list may be shorter than the table; a missing entry counts as not ticked.
    const auto haken = [&F](int i) { return i < F.Auftragsarten.size() && F.Auftragsarten.at(i); };
    // Entry 1 stands alone: if it is ticked, the kinds from 2 on are not evaluated.
    if (haken(1)) {
        t.sql << QStringLiteral("  and ") + QString::fromUtf8(kBelegungsarten[1].bedingung);
    } else {
        // Several kinds widen the selection, so they are joined with "or". The outer brackets are
        // essential, because "and" binds more tightly and the other filters would otherwise apply
        // to the first kind only. Entry 0 is not looked at: it means no restriction.
        QStringList arten;
        for (int i = 2; i < kBelegungsartenAnzahl; ++i)
            if (haken(i))
                arten << QString::fromUtf8(kBelegungsarten[i].bedingung);
        if (!arten.isEmpty())
            t.sql << QStringLiteral("  and (") + arten.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    // Either end of the range may be left open. As soon as one is set, rows without an internal
    // date drop out, because null fulfils no comparison.
    if (F.InternVon.isValid())
        wert(QStringLiteral("and (U.INTERNERTERMIN >= :INTERNVON)"), "INTERNVON", F.InternVon);
    if (F.InternBis.isValid())
        wert(QStringLiteral("and (U.INTERNERTERMIN <= :INTERNBIS)"), "INTERNBIS", F.InternBis);
    // Must remain the last element, since the callers join the lines in this order and nothing may
    // follow "order by". It can be an empty string, which only adds a blank line.
    t.sql << KostStBelegung_Sortierklausel(Sortierung, auftragsseite);
    return t;
}

// PREISART is tested in the join and not in the where clause, so an operation without a matching
// order position stays in the result with null fields. S hangs on U and is null in that case as
// well. These joins have to precede those to KUNDEN and LIEFERPLAN_DECKUNG, which refer to U.
const QString kJoins = QStringLiteral(
    "left outer join AUFPOS U on ((U.AUFTRAGNR = K.IAUFTRAGNR) and (U.AUFPOS = K.IAUFPOS) and (U.PREISART = 'A'))\n"
    "left outer join AUFSTAMM S on (S.AUFTRAGNR = U.AUFTRAGNR)\n");

// The join is added only when the condition on KS.FREMDKOST is set as well.
QString fremdJoin(const TBelegungFilter& F)
{
    return F.NurFremdkostenstellen ? QStringLiteral("left outer join KOSTENST KS on (KS.KOSTENSTNR = K.IKOSTST)\n")
                                   : QString();
}

} // namespace

// Order 4711 with position 3 gives "4711-3"; a row without an order number gives an empty text
// instead of "0-0".
QString TBelegungZeile::AuftrPos() const
{
    if (AuftragNr < 1)
        return QString();
    return QString::number(AuftragNr) + QLatin1Char('-') + QString::number(AufPos);
}

// Zero is shown as an empty text, so that only rows with open purchase orders carry a number.
QString TBelegungZeile::BestellungenText() const
{
    return BestellungenOffen >= 1 ? QString::number(BestellungenOffen) : QString();
}

// In table order, so that the index of a text is also the index of its tick in the filter.
QStringList KostStBelegung_Auftragsarten()
{
    QStringList l;
    for (const Art& a : kBelegungsarten)
        l << QString::fromUtf8(a.text);
    return l;
}

// Brings the ticks into a consistent state after a change and alters the caller's list in place.
// Padding comes first, because the fixed indexes below need the full length.
void KostStBelegung_Arten_Abgleichen(QList<bool>& H)
{
    while (H.size() < kBelegungsartenAnzahl)
        H << false;
    // Entries 0, 1 and 2 exclude one another, and the lowest index wins: if 0 and 1 are both
    // ticked, the first test clears 1 and the second then finds nothing to do.
    if (H[0])
        H[1] = H[2] = false;
    if (H[1])
        H[0] = H[2] = false;
    if (H[2])
        H[0] = H[1] = false;
    if (H[0] || H[1] || H[2])
        for (int i = 3; i <= 15; ++i)
            H[i] = false;
}

// Besides being the selection offered, this is the list of permitted expressions for
// KostStBelegung_Sortierklausel. Expressions are compared character by character, so a changed
// spelling here must be repeated in the list for the order side there.
QList<TBelegungSortierung> KostStBelegung_Sortierliste()
{
    return {{QStringLiteral("Kostenstelle"), QStringLiteral("K.iKostSt"), true, false},
            {QStringLiteral("Endetermin"), QStringLiteral("K.dEndeTermin"), true, false},
            {QStringLiteral("Starttermin"), QStringLiteral("K.dStartTermin"), false, false},
            {QStringLiteral("Auftrag-Nr./Pos."), QStringLiteral("K.iAuftragNr, K.iAufPos"), false, false},
            {QStringLiteral("Kd.-Nr."), QStringLiteral("N.KundenNr"), false, false},
            {QStringLiteral("Vor-Arbeitsgang"), QStringLiteral("K.VorAgKostStNr"), false, false},
            {QStringLiteral("Nach-Arbeitsgang"), QStringLiteral("K.NachAgKostStNr"), false, false},
            {QStringLiteral("interner Auftragstermin"), QStringLiteral("U.internerTermin"), false, false}};
}

QString KostStBelegung_Sortierklausel(const QList<TBelegungSortierung>& Liste, bool Auftragsseite)
{
    // Expressions cannot be bound as values and go into the statement as text. An entry is
    // therefore used only if its expression occurs in the program's own list; others are passed
    // over without an error.
    const QList<TBelegungSortierung> erlaubt = KostStBelegung_Sortierliste();
    // the order positions are distinct rows: only what they select can order them
    const QStringList aufDerAuftragsseite{QStringLiteral("K.iAuftragNr, K.iAufPos"), QStringLiteral("N.KundenNr"),
                                          QStringLiteral("U.internerTermin")};
    QStringList teile;
    for (const TBelegungSortierung& e : Liste) {
        if (!e.Aktiv
            || std::none_of(erlaubt.cbegin(), erlaubt.cend(),
                            [&e](const TBelegungSortierung& x) { return x.Ausdruck == e.Ausdruck; }))
            continue;
        // On the order side, ticks for work centre or dates of the operation are ignored. If only
        // "Kostenstelle" and "Endetermin" are active, nothing remains and the default order below
        // applies.
        if (Auftragsseite && !aufDerAuftragsseite.contains(e.Ausdruck))
            continue;
        const QString richtung = e.Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
        // A direction applies to one column only, so a combined expression is split first:
        // "K.iAuftragNr, K.iAufPos" descending becomes "K.iAuftragNr desc, K.iAufPos desc". The
        // order of the entries in the list decides which column sorts first.
        for (const QString& teil : e.Ausdruck.split(QStringLiteral(", ")))
            teile << teil + richtung;
    }
    if (teile.isEmpty())
        return Auftragsseite ? QStringLiteral("order by K.iAuftragNr, K.iAufPos") : QString();
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

QString KostStBelegung_Bemerkung(const QString& Klartext)
{
    // Keeps the end of a long text, not its beginning: of 260 characters the first 10 are dropped.
    return Klartext.size() > 250 ? Klartext.right(250) : Klartext;
}

TBelegungSummen KostStBelegung_Summen(const QList<TBelegungZeile>& Zeilen)
{
    TBelegungSummen s;
    for (const TBelegungZeile& z : Zeilen) {
        s.Sollzeit += z.Sollzeit;
        s.Istzeit += z.Istzeit;
        s.Sollmenge += z.Sollmenge;
        s.Istmenge += z.Istmenge;
        // Added up from the rest of each row, not calculated from the two totals, so the rule in
        // RestMenge() takes effect row by row.
        s.Restmenge += z.RestMenge();
    }
    return s;
}

TKostStBelegungDienst::TKostStBelegungDienst()
{
    // Owned by this object and deleted in the destructor. Belegung and Auftraege share it, whereas
    // the detail queries create their own.
    ta_View = new mv::db::Transaction;
    ta_View->setParams(rcParameter());
}

TKostStBelegungDienst::~TKostStBelegungDienst()
{
    delete ta_View;
}

TErgebnis<QList<TBelegungZeile>> TKostStBelegungDienst::Belegung(const TBelegungFilter& F,
                                                                  const QList<TBelegungSortierung>& Sortierung)
{
    // The filter is checked before the transaction, so an input error comes back with its own
    // message and not with the general SQL one.
    const TErgebnis<BelegungsTeil> t = bedingungen(F, Sortierung, false);
    if (!t)
        return t;
    QList<TBelegungZeile> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Fehler beim Ausführen der SQL"), [&] {
        // The condition on IKOSTST also serves as the anchor for the lines from bedingungen(),
        // which begin with "and". LIEFERPLAN_DECKUNG takes its arguments from U, hence the join
        // condition 1 = 1 and its place after kJoins.
        const QString sql =
            QStringLiteral("select K.IKOSTST, K.CKOSTBEZ, K.CERLEDIGT, K.IKOSTRESNR, K.ITEILEID, K.DSTARTTERMIN,\n"
                           "  K.DENDETERMIN, K.FRFSOLLZEIT, K.FRFISTZEIT, K.FSOLLMENGE, K.FISTMENGE, K.IAUFTRAGNR, K.IAUFPOS,\n"
                           "  K.CARTIKELNR, A.TYP, N.KUNDENNR, N.NAME, U.TYP as STATUS_AUFPOS, U.INTERNERTERMIN,\n"
                           "  K.VORAGKOSTSTNR, K.VORAGERL, K.NACHAGKOSTSTNR, K.IMATERIALNR, K.MATLIEFERZEITTAGE,\n"
                           "  K.IANZBESTELLOFFEN, K.MARBEITSGANGTEXT, K.CPROGWERKZEUG, U.PRODUKTIONSBEMERKUNG,\n"
                           "  M.MATBEZEICH, M.MATWERKST\n"
                           "from KOSTSTBELEGUNG(:VON, :BIS, :ERLEDIGT, :LIEFERTAGE, :BESTELLUNGEN) K\n")
            + kJoins
            + QStringLiteral("left outer join ARTIKEL A on (A.ARTIKELNR = K.CARTIKELNR)\n"
                             "left outer join KUNDEN N on (U.KUNDENNR = N.KUNDENNR)\n"
                             "left outer join LIEFERPLAN_DECKUNG(U.AUFTRAGNR, U.AUFPOS) LPD on (1 = 1)\n"
                             "left outer join MATSTAMM M on (M.MATERIALNR = K.IMATERIALNR)\n")
            + fremdJoin(F) + QStringLiteral("where (K.IKOSTST > 0)\n") + t->sql.join(QLatin1Char('\n'));
        auto q = abfrage(ta_View, sql, t->werte);
        for (q->open(); !q->eof(); q->next()) {
            // Fields are read by their position in the select list, 0 to 29. A new column belongs
            // at the end, or the indexes after it have to be moved along.
            TBelegungZeile z;
            z.Kostenstelle = q->field(0).asInteger();
            z.Kostenstellenbezeichnung = q->field(1).asString();
            z.Erledigt = q->field(2).asString();
            z.KostresNr = q->field(3).asInteger();
            z.TeileId = q->field(4).asInteger();
            // Start and end are read with their time of day, while the internal date below is a
            // plain date.
            z.Start = q->field(5).value().toDateTime();
            z.Ende = q->field(6).value().toDateTime();
            z.Sollzeit = q->field(7).asDouble();
            z.Istzeit = q->field(8).asDouble();
            z.Sollmenge = q->field(9).asDouble();
            z.Istmenge = q->field(10).asDouble();
            z.AuftragNr = q->field(11).asInteger();
            z.AufPos = q->field(12).asInteger();
            z.ArtikelNr = q->field(13).asString();
            z.ArtikelTyp = q->field(14).asString();
            z.KundenNr = q->field(15).asString();
            z.Kundenname = q->field(16).asString();
            z.StatusAufpos = q->field(17).asString();
            z.InternerTermin = q->field(18).asDate();
            z.VorKostenstelle = q->field(19).asInteger();
            z.VorErledigt = q->field(20).asString();
            z.NachKostenstelle = q->field(21).asInteger();
            z.MaterialNr = q->field(22).asInteger();
            z.MatLiefertage = q->field(23).asInteger();
            z.BestellungenOffen = q->field(24).asInteger();
            z.Arbeitsgangtext = q->field(25).asString();
            z.ProgWerkzeug = q->field(26).asString();
            z.Produktionsbemerkung = q->field(27).asString();
            // Without this test a row without material would show a lone " / ".
            if (z.MaterialNr > 0)
                z.MatBezeichnung = q->field(28).asString() + QStringLiteral(" / ") + q->field(29).asString();
            zeilen << z;
        }
        q->close();
    });
    if (!r)
        return r;
    return zeilen;
}

TErgebnis<QList<TBelegungAuftrag>> TKostStBelegungDienst::Auftraege(const TBelegungFilter& F,
                                                                     const QList<TBelegungSortierung>& Sortierung)
{
    const TErgebnis<BelegungsTeil> t = bedingungen(F, Sortierung, true);
    if (!t)
        return t;
    QList<TBelegungAuftrag> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Fehler beim Ausführen der SQL"), [&] {
        // KOSTSTBELEGUNG delivers operations; "distinct" reduces them to order positions, so five
        // operations of order 4711 position 3 become one row. That works only while the selected
        // columns belong to the position: an operation column would multiply the rows again. LPD
        // supplies no column here but must be joined, as one of the order kinds tests it.
        const QString sql = QStringLiteral("select distinct K.IAUFTRAGNR, K.IAUFPOS, N.KUNDENNR, N.NAME, U.NUMMER,\n"
                                           "  U.PRODUKTIONSBEMERKUNG, U.INTERNERTERMIN, U.DISPONIERT, U.ARTIKELNR, U.BMENGE,\n"
                                           "  S.AUFTRAGTYP, U.TYP as STATUS_AUFPOS\n"
                                           "from KOSTSTBELEGUNG(:VON, :BIS, :ERLEDIGT, :LIEFERTAGE, :BESTELLUNGEN) K\n")
                            + kJoins
                            + QStringLiteral("left outer join KUNDEN N on (U.KUNDENNR = N.KUNDENNR)\n"
                                             "left outer join LIEFERPLAN_DECKUNG(U.AUFTRAGNR, U.AUFPOS) LPD on (1 = 1)\n")
                            + fremdJoin(F) + QStringLiteral("where (K.IKOSTST > 0)\n") + t->sql.join(QLatin1Char('\n'));
        auto q = abfrage(ta_View, sql, t->werte);
        for (q->open(); !q->eof(); q->next()) {
            TBelegungAuftrag a;
            a.AuftragNr = q->field(0).asInteger();
            a.AufPos = q->field(1).asInteger();
            a.KundenNr = q->field(2).asString();
            a.Kundenname = q->field(3).asString();
            a.Nummer = q->field(4).asInteger();
            a.Produktionsbemerkung = q->field(5).asString();
            a.InternerTermin = q->field(6).asDate();
            a.Disponiert = q->field(7).asString();
            a.ArtikelNr = q->field(8).asString();
            a.BMenge = q->field(9).asDouble();
            a.Auftragtyp = q->field(10).asString();
            a.Status = q->field(11).asString();
            zeilen << a;
        }
        q->close();
    });
    if (!r)
        return r;
    return zeilen;
}

QString TBelegungBestellung::Auftrag() const
{
    // Written with a slash, unlike TBelegungZeile::AuftrPos with its hyphen. An order number below
    // 1 gives an empty text.
    return AuftragNr < 1 ? QString() : QString::number(AuftragNr) + QLatin1Char('/') + QString::number(AufPos);
}

namespace {

// one detail statement in a read transaction of its own
template <class Zeile, class Lesen>
TErgebnis<QList<Zeile>> detailLesen(const QString& sql, const QVariantMap& werte, Lesen lesen)
{
    QList<Zeile> zeilen;
    // A local transaction keeps a detail query apart from ta_View. It is declared outside the
    // lambda and so outlives the query that runs on it.
    mv::db::Transaction t;
    t.setParams(rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(gebunden(&t), QStringLiteral("Fehler beim Ausführen der SQL"), [&] {
        auto q = abfrage(&t, sql, werte);
        // The callback receives the query standing on the current row and only reads fields from
        // it; moving on is left to this loop.
        for (q->open(); !q->eof(); q->next())
            zeilen << lesen(*q);
        q->close();
    });
    if (!r)
        return r;
    return zeilen;
}

} // namespace

TErgebnis<QList<TBelegungUnterteil>> TKostStBelegungDienst::Unterteile(int TeileId)
{
    // No part is a valid state and not an error: the result is an empty list, without any database
    // access.
    if (TeileId <= 0)
        return QList<TBelegungUnterteil>();
    return detailLesen<TBelegungUnterteil>(
        QStringLiteral("select S.BEDARF, S.TEILEART, S.TEILENR, S.TERMIN, S.ZUTEILUNGSMENGE,\n"
                       "A.Artikelbez\n"
                       "from Stueckfert S\n"
                       "left outer join Artikel A on (A.artikelnr=S.teilenr)\n"
                       "where S.OberteileID=:iTeileID\n"
                       "order by S.stpos"),
        {{QStringLiteral("iTeileID"), TeileId}}, [](mv::db::Query& q) {
            TBelegungUnterteil u;
            u.Bedarf = q.field(0).asDouble();
            u.TeileArt = q.field(1).asString();
            u.TeileNr = q.field(2).asString();
            u.Termin = q.field(3).value().toDateTime();
            u.Zuteilung = q.field(4).asDouble();
            u.Bezeichnung = q.field(5).asString();
            return u;
        });
}

TErgebnis<QList<TBelegungMaterial>> TKostStBelegungDienst::MaterialDetail(int TeileId)
{
    if (TeileId <= 0)
        return QList<TBelegungMaterial>();
    // Starts from the same Stueckfert rows as Unterteile. All joins are left joins, so a sub-part
    // without a material record remains in the list with its requirement and null material fields.
    // The stock is asked for each part number as of 'NOW'.
    return detailLesen<TBelegungMaterial>(
        QStringLiteral("select S.BEDARF, S.TEILEART, S.TEILENR, S.TERMIN, S.ZUTEILUNGSMENGE,\n"
                       "M.matbezeich, M.matwerkst, M.mstformat, M.lagerortnr,\n"
                       "L.fbestand,\n"
                       "LO.lagerort\n"
                       "from Stueckfert S\n"
                       // compared as text: article sub-parts have numbers that are no integer
                       "left outer join Matstamm M on (cast(M.materialnr as varchar(40))=S.teilenr)\n"
                       "left outer join Lagerbestand_Datum ('M',S.TeileNr,'NOW') L on (1=1)\n"
                       "left outer join Lagerort LO on (LO.nummer=M.lagerortnr)\n"
                       "where S.OberteileID=:iTeileID\n"
                       "order by S.stpos"),
        {{QStringLiteral("iTeileID"), TeileId}}, [](mv::db::Query& q) {
            TBelegungMaterial m;
            m.Bedarf = q.field(0).asDouble();
            m.MaterialNr = q.field(2).asString();
            m.Zuteilung = q.field(4).asDouble();
            m.Bezeichnung = q.field(5).asString();
            m.Werkstoff = q.field(6).asString();
            m.Format = q.field(7).asString();
            // The index follows the select list: 8 is the number of the storage place, 9 the stock
            // and 10 the name of the place.
            m.Lagerbestand = q.field(9).asDouble();
            m.Lagerort = q.field(10).asString();
            return m;
        });
}

TErgebnis<QList<TBelegungBestellung>> TKostStBelegungDienst::OffeneBestellungen(int MaterialNr)
{
    if (MaterialNr <= 0)
        return QList<TBelegungBestellung>();
    // The material number is bound as text to match TeileNr. Only positions with LieferKz 'N' are
    // returned, and without an "order by" their sequence is not fixed. BestNrPos is put together
    // in the database: order 8100, position 2 gives "8100/2".
    return detailLesen<TBelegungBestellung>(
        QStringLiteral(" select B.BestNr,  B.BestNr || '/' || BestPos as BestNrPos,\n"
                       "        B.AuftragNr, B.Aufpos , B.Bmenge, B.Termin, B.Belegart,\n"
                       "        L.suchname\n"
                       " from Bestpos B\n"
                       " left outer join lieferst L on (B.LiefNr = L.liefnr)\n"
                       "where B.TeileNr =  :iMaterialNr\n"
                       "and B.Kennzeichen = 'M'\n"
                       "and B.LieferKz = 'N'"),
        {{QStringLiteral("iMaterialNr"), QString::number(MaterialNr)}}, [](mv::db::Query& q) {
            TBelegungBestellung b;
            b.BestNr = q.field(0).asInteger();
            b.BestNrPos = q.field(1).asString();
            b.AuftragNr = q.field(2).asInteger();
            b.AufPos = q.field(3).asInteger();
            b.Menge = q.field(4).asDouble();
            b.Termin = q.field(5).value().toDateTime();
            b.Belegart = q.field(6).asString();
            b.Lieferant = q.field(7).asString();
            return b;
        });
}
