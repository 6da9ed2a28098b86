/*
 * Produces the production overview: it reads the order positions that match a filter, adds times
 * and dates per work centre or planning group, and writes the outcome to print tables. Lesen
 * checks the filter, joins fixed SQL pieces with bound values into one statement and then, unless
 * only orders are wanted, calls stellenLesen for each position in the same transaction.
 * FertUebersicht_Stellen derives the column order from the result, and Druckdaten_Schreiben uses
 * that order to spread the values over numbered places. Both service methods share ta_View, which
 * lives as long as the service object.
 */
#include "planning/daten/fertigungsuebersicht.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Number of places KG001 to KG030 in the print tables. Column names, captions and values are all
// laid out from this constant, and work centres or groups after the thirtieth get no place.
constexpr int kPlaetze = 30;

// a number criterion as typed: empty is none; anything else must be an integer
bool ganzzahl(const QString& text, QVariant& wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        // A null variant tells Lesen to leave the condition out, while a typed "0" becomes a real
        // value and does filter.
        wert = QVariant();
        return true;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    // wert is set even when the conversion fails, so the caller must look at the returned flag
    // first: " 12 " gives 12 and true, "12a" gives false.
    wert = n;
    return ok;
}

// Without the global data object the text is used as typed, so the filter also works when
// _dataGlobal is null.
QString joker(const QString& text)
{
    return _dataGlobal ? _dataGlobal->_Joker_Umsetzen(text) : text;
}

// Pairs the text shown for an order kind with the SQL condition that goes with it.
struct Auftragsart {
    const char* text;
    const char* bedingung;
};

// The index in this table is the value of TFertFilter::Auftragsart, so inserting or moving an
// entry changes what a given index means. Each condition starts with "and" and uses the aliases A
// and S of the statement in Lesen. The empty condition of the first entry means no restriction.
const Auftragsart kArten[] = {
    {"Alle Aufträge", ""},
    {"Lieferbare Aufträge", "and (A.ZUTEILUNGSMENGE > 0.0)"},
    {"Mengenkontrakte", "and (S.AUFTRAGTYP = 'Mengenkontrakt')"},
    {"Abrufaufträge", "and (S.AUFTRAGTYP = 'Abrufauftrag')"},
    {"Reklamationsaufträge",
     "and ((S.AUFTRAGTYP = 'Reklamationsauftrag') or (S.AUFTRAGTYP = 'Interne Reklamation'))"},
    {"Normale Aufträge", "and (S.AUFTRAGTYP = 'Auftrag')"},
    {"Aufträge ohne Mengenkontrakte / Kanban", "and ((S.AUFTRAGTYP = 'Auftrag') or (S.AUFTRAGTYP = 'Abrufauftrag'))"},
    {"Reparaturaufträge", "and (S.AUFTRAGTYP = 'Reparaturauftrag')"},
    {"Kanbanaufträge", "and (S.AUFTRAGTYP = 'Kanbanauftrag')"},
    {"Lageraufträge", "and (S.AUFTRAGTYP = 'Lagerauftrag')"},
    {"Lieferplanaufträge", "and (S.AUFTRAGTYP = 'Lieferplanauftrag')"},
    {"Erstaufträge", "and (A.ERSTAUFTRAG = 'J')"},
};

// Supplies the two time columns of the inner select in stellenLesen, which refers to them by these
// aliases. With runden, a sum that would show as 0.0 at one decimal is raised to 0.1, while other
// sums keep their full value: 0.04 becomes 0.1, 0.26 stays 0.26. This happens per work centre, so
// a group of three centres with 0.04 each adds up to 0.3.
QString zeitSummen(bool runden)
{
    if (!runden)
        return QStringLiteral("  sum(F.SOLLZEIT) as VORGABEZEIT,\n  sum(F.ISTZEIT) as VERBRAUCHTE_ZEIT,\n");
    return QStringLiteral("  case when round(sum(F.SOLLZEIT), 1) = 0 then 0.1 else sum(F.SOLLZEIT) end as VORGABEZEIT,\n"
                          "  case when round(sum(F.ISTZEIT), 1) = 0 then 0.1 else sum(F.ISTZEIT) end as "
                          "VERBRAUCHTE_ZEIT,\n");
}

// Maps a database null to an invalid QDateTime, so later code can rely on isValid().
QDateTime zeitpunkt(const QVariant& v)
{
    return v.isNull() ? QDateTime() : v.toDateTime();
}

} // namespace

// Keeps the order of kArten, so the position of a text in this list can be used directly as the
// filter's Auftragsart.
QStringList FertUebersicht_Auftragsarten()
{
    QStringList l;
    for (const Auftragsart& a : kArten)
        l << QString::fromUtf8(a.text);
    return l;
}

// Serves both as the offered list and as the set of expressions FertUebersicht_Sortierklausel
// accepts. A new entry must use an alias of the statement in Lesen (A, K, AST), and only the
// internal date is active at first.
QList<TFertSortierung> FertUebersicht_Sortierliste()
{
    return {{QStringLiteral("Auftrag"), QStringLiteral("A.AUFTRAGNR"), false},
            {QStringLiteral("Artikelnummer"), QStringLiteral("A.ARTIKELNR"), false},
            {QStringLiteral("Kunde"), QStringLiteral("K.SUCHNAME"), false},
            {QStringLiteral("Termin Kunde"), QStringLiteral("A.TERMIN"), false},
            {QStringLiteral("Termin intern "), QStringLiteral("A.INTERNERTERMIN"), true},
            {QStringLiteral("Starttermin Auftrag"), QStringLiteral("AST.TERMIN_START"), false}};
}

// Builds the order by clause from the active entries in the caller's order, with one direction for
// all. Internal date and order number both active and descending give "order by A.INTERNERTERMIN
// desc, A.AUFTRAGNR desc, A.AUFPOS desc".
QString FertUebersicht_Sortierklausel(const QList<TFertSortierung>& Liste, bool Absteigend)
{
    const QList<TFertSortierung> erlaubt = FertUebersicht_Sortierliste();
    const QString richtung = Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QList<TFertSortierung> l;
    // Ausdruck is pasted into the SQL text and cannot be bound, so entries whose expression is not
    // in the fixed list are dropped.
    for (const TFertSortierung& e : Liste)
        if (std::any_of(erlaubt.cbegin(), erlaubt.cend(), [&e](const TFertSortierung& x) { return x.Ausdruck == e.Ausdruck; }))
            l << e;
    // An empty list, or one with no accepted entry, still gives a defined order by order number
    // and position.
    if (l.isEmpty())
        return QStringLiteral("order by A.AUFTRAGNR") + richtung + QStringLiteral(", A.AUFPOS") + richtung;
    // With nothing active the clause would end after "order by", so the first entry steps in. Only
    // the local copy changes, not the caller's list.
    if (std::none_of(l.cbegin(), l.cend(), [](const TFertSortierung& e) { return e.Aktiv; }))
        l.first().Aktiv = true;
    QStringList teile;
    for (const TFertSortierung& e : std::as_const(l)) {
        if (!e.Aktiv)
            continue;
        // The position number follows the order number, so that the positions of one order come in
        // sequence.
        if (e.Ausdruck == QLatin1String("A.AUFTRAGNR"))
            teile << QStringLiteral("A.AUFTRAGNR") + richtung << QStringLiteral("A.AUFPOS") + richtung;
        else
            teile << e.Ausdruck + richtung;
    }
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

// Collects the keys that occur in any position, each once and ascending: positions with 3 and 7,
// and with 5 and 3, give 3, 5, 7. The sorting matters because a set has no dependable order and
// the index in this list becomes the print place.
QList<int> FertUebersicht_Stellen(const QList<TFertPosition>& Zeilen)
{
    QSet<int> s;
    for (const TFertPosition& p : Zeilen)
        for (auto it = p.Stellen.cbegin(); it != p.Stellen.cend(); ++it)
            s.insert(it.key());
    QList<int> l(s.cbegin(), s.cend());
    std::sort(l.begin(), l.end());
    return l;
}

TFertigungsuebersichtDienst::TFertigungsuebersichtDienst()
{
    // Created without an owner, so the destructor has to delete it.
    ta_View = new mv::db::Transaction;
    ta_View->setParams(rcParameter());
}

TFertigungsuebersichtDienst::~TFertigungsuebersichtDienst()
{
    delete ta_View;
}

TErgebnis<QList<TFertPosition>> TFertigungsuebersichtDienst::Lesen(const TFertFilter& F,
                                                                     const QList<TFertSortierung>& Sortierung,
                                                                     bool Absteigend, const TFertOptionen& O)
{
    // Disponiert and Auftragsart do not count as a criterion on their own. For AGErledigt the
    // value "%" is the neutral one, since it is used as a like pattern that matches any text.
    const bool kriterium = F.VonTermin.isValid() || F.BisTermin.isValid() || F.VonIntern.isValid()
                           || F.BisIntern.isValid() || F.VonStart.isValid() || F.BisStart.isValid()
                           || !F.AuftragNr.trimmed().isEmpty() || !F.AufPos.trimmed().isEmpty()
                           || !F.BestellNr.trimmed().isEmpty() || F.VonBestellt.isValid() || F.BisBestellt.isValid()
                           || !F.ArtikelNr.trimmed().isEmpty() || !F.ArtikelBez.trimmed().isEmpty()
                           || !F.KundenNr.trimmed().isEmpty() || F.ZustaendigFertigung > 0
                           || !F.Zustaendig.trimmed().isEmpty() || F.AGErledigt != QLatin1String("%")
                           || F.Lieferstatus != 0 || F.Fertigungsstatus != 0;
    if (!kriterium)
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte setzen Sie mindestens 1 Filterkriterium."));
    // The start date is not a column of AUFPOS but comes from a procedure joined for each
    // position, so it is accepted only together with a customer or internal date.
    if ((F.VonStart.isValid() || F.BisStart.isValid())
        && !(F.VonTermin.isValid() || F.BisTermin.isValid() || F.VonIntern.isValid() || F.BisIntern.isValid()))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Starttermine können nur gefiltert werden, wenn auch ein interner "
                                                     "Termin oder ein Kundentermin gesetzt ist."));
    QVariant auftrag;
    QVariant pos;
    // Empty text passes this check and leaves the variant null; only text that is not an integer
    // is refused.
    if (!ganzzahl(F.AuftragNr, auftrag))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Auftragsnummer ein."));
    if (!ganzzahl(F.AufPos, pos))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Auftragsposition ein."));

    // The order of the selected columns is tied to the field indexes in the reading loop below.
    // The procedures are joined with on (1 = 1) because their arguments already tie them to the
    // position. The test for null is needed because null <> 'Storno' is not true in SQL and
    // positions without a TYP would drop out. The text ends inside the where clause, so each
    // further piece starts with "and".
    QStringList sql{QStringLiteral(
        "select A.AUFTRAGNR, A.AUFPOS, S.AUFTRAGTYP, K.SUCHNAME, S.BESTDATUM, S.BESTELLNR, A.BESTPOS, A.ARTIKELNR,\n"
        "  A.ARTIKELBEZ, A.BMENGE, A.LIEFMENGE, A.TERMIN, A.INTERNERTERMIN, AST.TERMIN_START, A.TEILEID, A.DISPONIERT,\n"
        "  F.BEILIEFERANT, fgm.RMATERIAL, X.OTOPSAUFTRAGSNUMMERN, A.PRODUKTIONSBEMERKUNG, FS.RFERTIGUNGSGRAD\n"
        "from AUFPOS A\n"
        "  join AUFSTAMM S on (S.AUFTRAGNR = A.AUFTRAGNR)\n"
        "  join KUNDEN K on (K.KUNDENNR = S.KUNDENUM)\n"
        "  left outer join AUFTR_GET_BEI_LIEFERANT(A.AUFTRAGNR, A.AUFPOS) F on (1 = 1)\n"
        "  left outer join FERT_GET_MATERIAL_TMP(NULL, A.AUFTRAGNR, A.AUFPOS) fgm on (1 = 1)\n"
        "  left outer join AUFPOS_GET_TOPSAUFTRAG(A.AUFTRAGNR, A.AUFPOS) X on (1 = 1)\n"
        "  left outer join AUFPOS_GET_FERTSTATUS(A.AUFTRAGNR, A.AUFPOS) FS on (1 = 1)\n"
        "  left outer join AUFPOS_GET_AG_TERMINE(A.AUFTRAGNR, A.AUFPOS, 'EST_LEND') AST on (1 = 1)\n"
        "where (A.PREISART = 'A')\n"
        "and ((A.TYP <> 'Storno') or (A.TYP is null))")};
    QVariantMap werte;
    // Adds a lower and an upper bound independently, both inclusive. The upper one is set to
    // 23:59:59, so a time during the last day still matches. name prefixes the parameters, for
    // example :TERMINVON and :TERMINBIS, and must differ between calls, or one range would
    // overwrite the values of another.
    const auto bereich = [&](const char* spalte, const char* name, const QDate& von, const QDate& bis) {
        if (von.isValid()) {
            sql << QStringLiteral("and (%1 >= :%2VON)").arg(QLatin1String(spalte), QLatin1String(name));
            werte.insert(QLatin1String(name) + QStringLiteral("VON"), QDateTime(von, QTime(0, 0)));
        }
        if (bis.isValid()) {
            sql << QStringLiteral("and (%1 <= :%2BIS)").arg(QLatin1String(spalte), QLatin1String(name));
            werte.insert(QLatin1String(name) + QStringLiteral("BIS"), QDateTime(bis, QTime(23, 59, 59)));
        }
    };
    // Adds a condition together with its value, so that no placeholder is left without a binding;
    // name must equal the placeholder in bedingung.
    const auto wert = [&](const QString& bedingung, const char* name, const QVariant& v) {
        sql << bedingung;
        werte.insert(QLatin1String(name), v);
    };
    bereich("A.TERMIN", "TERMIN", F.VonTermin, F.BisTermin);
    bereich("A.INTERNERTERMIN", "INTERN", F.VonIntern, F.BisIntern);
    bereich("AST.TERMIN_START", "START", F.VonStart, F.BisStart);
    if (!auftrag.isNull())
        wert(QStringLiteral("and (A.AUFTRAGNR = :AUFTRAG)"), "AUFTRAG", auftrag);
    if (!pos.isNull())
        wert(QStringLiteral("and (A.AUFPOS = :AUFPOS)"), "AUFPOS", pos);
    if (!F.ArtikelNr.trimmed().isEmpty())
        wert(QStringLiteral("and (A.ARTIKELNR like :ARTIKEL)"), "ARTIKEL", joker(F.ArtikelNr.trimmed()));
    // The appended % lets the beginning of a description suffice, whereas the article number above
    // has to match its pattern as a whole.
    if (!F.ArtikelBez.trimmed().isEmpty())
        wert(QStringLiteral("and (A.ARTIKELBEZ like :ARTIKELBEZ)"), "ARTIKELBEZ",
             joker(F.ArtikelBez.trimmed()) + QLatin1Char('%'));
    // Both sides are put in upper case, so the customer's order number is found regardless of
    // case.
    if (!F.BestellNr.trimmed().isEmpty())
        wert(QStringLiteral("and (upper(S.BESTELLNR) like upper(:BESTELLNR))"), "BESTELLNR", joker(F.BestellNr.trimmed()));
    bereich("S.BESTDATUM", "BESTELLT", F.VonBestellt, F.BisBestellt);
    if (!F.Zustaendig.trimmed().isEmpty())
        wert(QStringLiteral("and (S.ZUSTAENDIG = :ZUSTAENDIG)"), "ZUSTAENDIG", F.Zustaendig.trimmed());
    if (F.ZustaendigFertigung > 0)
        wert(QStringLiteral("and (S.ZUSTAENDIG_FERTIGUNG = :ZFERTIGUNG)"), "ZFERTIGUNG", F.ZustaendigFertigung);
    if (!F.KundenNr.trimmed().isEmpty())
        wert(QStringLiteral("and (S.KUNDENUM = :KUNDE)"), "KUNDE", F.KundenNr.trimmed());
    // 1 means not delivered and 2 delivered; any other value adds no condition.
    if (F.Lieferstatus == 1)
        sql << QStringLiteral("and (A.LIEFERKZ = 'N')");
    else if (F.Lieferstatus == 2)
        sql << QStringLiteral("and (A.LIEFERKZ = 'J')");
    // The sense is the reverse of the delivery status above: here 1 selects 'J' and 2 selects 'N'.
    if (F.Disponiert == 1)
        sql << QStringLiteral("and (A.DISPONIERT = 'J')");
    else if (F.Disponiert == 2)
        sql << QStringLiteral("and (A.DISPONIERT = 'N')");
    // A position for which the procedure gives no degree has null here and matches neither
    // condition; it appears only when the status is not filtered.
    if (F.Fertigungsstatus == 1)
        sql << QStringLiteral("and (FS.RFERTIGUNGSGRAD < 100)");
    else if (F.Fertigungsstatus == 2)
        sql << QStringLiteral("and (FS.RFERTIGUNGSGRAD = 100)");
    // An index outside the table is moved to its nearest end instead of reading past it: -1
    // becomes 0, which restricts nothing, and 99 becomes 11, the last of the twelve entries.
    const int art = std::clamp(F.Auftragsart, 0, static_cast<int>(std::size(kArten)) - 1);
    if (*kArten[art].bedingung)
        sql << QString::fromUtf8(kArten[art].bedingung);
    // The sort clause has to be the last piece, because conditions may not follow an order by.
    sql << FertUebersicht_Sortierklausel(Sortierung, Absteigend);

    QList<TFertPosition> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Fehler beim Ausführen der Abfrage (Fertigungsstand ermitteln)."), [&] {
            auto q = abfrage(ta_View, sql.join(QLatin1Char('\n')), werte);
            for (q->open(); !q->eof(); q->next()) {
                // The fields are read by index, so a column added to or moved in the select list
                // above shifts the numbers here.
                TFertPosition p;
                p.AuftragNr = q->field(0).asInteger();
                p.AufPos = q->field(1).asInteger();
                p.Auftragtyp = q->field(2).asString();
                p.Kunde = q->field(3).asString();
                p.Bestelldatum = q->field(4).asDate();
                p.BestellNr = q->field(5).asString();
                p.BestPos = q->field(6).asInteger();
                p.ArtikelNr = q->field(7).asString();
                p.ArtikelBez = q->field(8).asString();
                p.BMenge = q->field(9).asDouble();
                p.LiefMenge = q->field(10).asDouble();
                p.Termin = q->field(11).asDate();
                p.InternerTermin = q->field(12).asDate();
                p.TerminStart = q->field(13).asDate();
                p.TeileId = q->field(14).asInteger();
                p.Disponiert = q->field(15).asString();
                p.BeiLieferant = q->field(16).asString();
                p.Material = q->field(17).asString();
                p.TopsAuftraege = q->field(18).asString();
                p.Produktionsbemerkung = q->field(19).asString();
                p.Fertigungsgrad = q->field(20).asDouble();
                zeilen << p;
            }
            // The position query is read to its end and closed before stellenLesen opens its own
            // queries on the same transaction.
            q->close();
            // Leaves only the lambda; the positions read so far are the result, with empty
            // Stellen.
            if (O.Ansicht == TFertAnsicht::NurAuftraege)
                return;
            QList<TFertPosition> behalten;
            // Runs one more query per position, so the time needed grows with the length of the
            // list. p is a reference because stellenLesen fills its Stellen.
            for (TFertPosition& p : zeilen) {
                stellenLesen(p, O, F.AGErledigt);
                // Only the group view with NurMitGruppenwerten drops positions without values;
                // otherwise they stay in the list with empty Stellen.
                if (O.Ansicht == TFertAnsicht::Gruppen && O.NurMitGruppenwerten && p.Stellen.isEmpty())
                    continue;
                behalten << p;
            }
            zeilen = behalten;
        });
    if (!r)
        return r;
    return zeilen;
}

// Adds the values of one position to p.Stellen and must run inside the transaction Lesen has
// opened on ta_View; exceptions pass through to it. One inner select totals per work centre, and a
// wrapper brings it to eight columns for either view. Columns 3 to 7 mean the same in both, while
// 0 to 2 hold number, sequence number and name of the group or of the work centre.
void TFertigungsuebersichtDienst::stellenLesen(TFertPosition& p, const TFertOptionen& O, const QString& Erledigt)
{
    const bool gruppen = O.Ansicht == TFertAnsicht::Gruppen;
    QVariantMap werte{{QStringLiteral("AUFTRAG"), p.AuftragNr},
                      {QStringLiteral("AUFPOS"), p.AufPos},
                      {QStringLiteral("ERLEDIGT"), Erledigt}};
    // The join to the planning groups is a left join, so a work centre without a group is kept for
    // the view by work centre. The like on CERLEDIGT takes the filter value as a pattern and drops
    // rows where it is null, such as those for a position without operations.
    QString innen = QStringLiteral("select F.KOSTENST, kp.LFDNR, F.KOSTBEZ, kp.NUMMER as KOSTENSTGRUPPENNR, kp.BEZEICHNUNG,\n")
                    + zeitSummen(O.ZeitenRunden)
                    + QStringLiteral("  max(F.CERLEDIGT) as AG_ERLEDIGT, min(F.MIN_STARTTERMIN) as FRUEHESTER_STARTTERMIN,\n"
                                     "  max(F.MINSOLLTERMIN) as SPAETESTER_ENDETERMIN\n"
                                     "from AUFPOS a\n"
                                     "  left outer join FERT_GET_KOST_TERMINE_ZEITEN(:AUFTRAG, :AUFPOS, :ERLEDIGT) F on (1 = 1)\n"
                                     "  left outer join KOSTENSTGRUPPE_PLANUNG_KOSTENST kpk on (kpk.KOSTENSTNR = F.KOSTENST)\n"
                                     "  left outer join KOSTENSTGRUPPE_PLANUNG kp on (kp.NUMMER = kpk.NUMMER_KOSTENSTGRUPPE_PLANUNG)\n"
                                     "where (a.AUFTRAGNR = :AUFTRAG) and (a.AUFPOS = :AUFPOS)\n"
                                     "  and (F.CERLEDIGT like :ERLEDIGT) and (a.PREISART = 'A')\n");
    // In the group view the start range has to be tested per work centre, before the totals are
    // formed, because afterwards only the earliest start of the whole group is left. A group
    // therefore totals only the centres whose own start passes. The other view does its test in
    // the reading loop.
    if (gruppen) {
        if (O.StartVom.isValid()) {
            innen += QStringLiteral("  and (F.MIN_STARTTERMIN >= :STARTVOM)\n");
            werte.insert(QStringLiteral("STARTVOM"), QDateTime(O.StartVom, QTime(0, 0)));
        }
        if (O.StartBis.isValid()) {
            innen += QStringLiteral("  and (F.MIN_STARTTERMIN <= :STARTBIS)\n");
            werte.insert(QStringLiteral("STARTBIS"), QDateTime(O.StartBis, QTime(0, 0)));
        }
    }
    innen += QStringLiteral("group by F.KOSTENST, kp.LFDNR, F.KOSTBEZ, kp.NUMMER, kp.BEZEICHNUNG");
    QString sql = innen;
    if (gruppen) {
        // The group numbers travel as one text such as "3,7,12", which the procedure in the
        // statement splits into rows, so a single parameter serves a list of any length. Centres
        // without a planning group have null here and are dropped by the in condition.
        QStringList liste;
        for (int g : O.Gruppen)
            liste << QString::number(g);
        werte.insert(QStringLiteral("GRUPPEN"), liste.join(QLatin1Char(',')));
        sql = QStringLiteral("select F2.KOSTENSTGRUPPENNR, F2.LFDNR, F2.BEZEICHNUNG, sum(F2.VORGABEZEIT), "
                             "sum(F2.VERBRAUCHTE_ZEIT),\n"
                             "  max(F2.AG_ERLEDIGT), min(F2.FRUEHESTER_STARTTERMIN), max(F2.SPAETESTER_ENDETERMIN)\n"
                             "from (\n")
              + innen
              + QStringLiteral(") F2\n"
                               "where (F2.KOSTENSTGRUPPENNR in (select s.RESULT from SPLIT_STRING_RESULT_INTEGER(:GRUPPEN) s))\n"
                               "group by F2.KOSTENSTGRUPPENNR, F2.BEZEICHNUNG, F2.LFDNR");
    } else {
        // Selects the inner columns in the order of the group statement, so that one loop can read
        // both.
        sql = QStringLiteral("select K.KOSTENST, K.LFDNR, K.KOSTBEZ, K.VORGABEZEIT, K.VERBRAUCHTE_ZEIT, K.AG_ERLEDIGT,\n"
                             "  K.FRUEHESTER_STARTTERMIN, K.SPAETESTER_ENDETERMIN\nfrom (\n")
              + innen + QStringLiteral(") K");
    }
    auto q = abfrage(ta_View, sql, werte);
    for (q->open(); !q->eof(); q->next()) {
        TFertStelle s;
        const QDateTime start = zeitpunkt(q->field(6).value());
        if (gruppen) {
            // The group view uses the sequence number LFDNR as Nummer, not the group's own number
            // in field 0, so columns sorted by Nummer follow the planned sequence.
            s.Nummer = q->field(1).asInteger();
            s.Titel = q->field(2).asString();
        } else {
            // the earliest start must lie in the range (no start: outside)
            if (O.StartVom.isValid() && (!start.isValid() || QDateTime(O.StartVom, QTime(0, 0)) > start))
                continue;
            if (O.StartBis.isValid() && start.isValid() && QDateTime(O.StartBis, QTime(0, 0)) < start)
                continue;
            s.Nummer = q->field(0).asInteger();
            // Gives titles such as "Kst. 120~Drehen". Druckdaten_Schreiben relies on this form
            // when it strips the prefix and turns the ~ into a space.
            s.Titel = QStringLiteral("Kst. ") + QString::number(s.Nummer) + QLatin1Char('~')
                      + q->field(2).asString().trimmed();
        }
        const double vorgabe = q->field(3).asDouble();
        s.Ist = q->field(4).asDouble();
        // A target of 0 is stored as 0.01, so Soll is not left at 0, but the open time is taken
        // from the unchanged target. Target 0 and 30 used give Soll 0.01 and Offen -30; target 120
        // and 45 used give Offen 75.
        s.Soll = vorgabe == 0 ? 0.01 : vorgabe;
        s.Offen = vorgabe - s.Ist;
        s.Erledigt = q->field(5).asString();
        s.Start = start;
        s.Ende = zeitpunkt(q->field(7).value());
        // The key is the same number that FertUebersicht_Stellen collects and Druckdaten_Schreiben
        // looks up.
        p.Stellen.insert(s.Nummer, s);
    }
    q->close();
}

// Replaces the user's print data with one caption row and one value row per position, and returns
// the number of the caption row that the value rows refer to. Both tables share one layout: 21
// fixed columns, then five columns for each of the 30 places, then the 30 open times, which makes
// parameters P0 to P200.
TErgebnis<int> TFertigungsuebersichtDienst::Druckdaten_Schreiben(int UserNr, const QList<TFertPosition>& Zeilen,
                                                                 TFertAnsicht Ansicht)
{
    // The plain order view has no places, so the captions stay empty and the values take their
    // defaults.
    const QList<int> stellen = Ansicht == TFertAnsicht::NurAuftraege ? QList<int>() : FertUebersicht_Stellen(Zeilen);
    // This order is repeated in the value rows, where b to b + 4 stand for these five parts;
    // change both together.
    static const char* const kTeile[] = {"VORGABEZEIT", "VERBRAUCHTE_ZEIT", "AG_ERLEDIGT", "FRUEHESTER_STARTTERMIN",
                                         "SPAETESTER_ENDETERMIN"};
    QStringList platzSpalten;
    for (int i = 1; i <= kPlaetze; ++i)
        for (const char* t : kTeile)
            platzSpalten << QStringLiteral("KG%1_%2").arg(i, 3, 10, QLatin1Char('0')).arg(QLatin1String(t));
    // The open times form a block of their own after all the five-column groups, which is why
    // their index is calculated differently further down.
    for (int i = 1; i <= kPlaetze; ++i)
        platzSpalten << QStringLiteral("KG%1_OFFENE_ZEIT").arg(i, 3, 10, QLatin1Char('0'));
    int titel = 0;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Problem beim Übermitteln der Druckdaten."), [&] {
            TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Neu);
            // Only this user's rows are removed, so the print data of other users stay. USERNR is
            // bound as text for the caption table and as a number for the value table.
            ausfuehren(ta_View, QStringLiteral("delete from DRUCK_FERTUEBER_TITEL dft where (dft.USERNR = :USERNR)"),
                       {{QStringLiteral("USERNR"), QString::number(UserNr)}});
            ausfuehren(ta_View, QStringLiteral("delete from DRUCK_FERTUEBER_KG dfk where (dfk.USERNR = :USERNR)"),
                       {{QStringLiteral("USERNR"), UserNr}});
            // an empty caption row, then the captions
            const int leer = naechsteNummer(ta_View, QStringLiteral("SP_GEN_DRUCK_FERTUEBER_TITEL_ID"));
            ausfuehren(ta_View,
                       QStringLiteral("insert into DRUCK_FERTUEBER_TITEL (NUMMER, NUMMER_TEXT, USERNR) values (:N, :NT, :U)"),
                       {{QStringLiteral("N"), leer},
                        {QStringLiteral("NT"), QString::number(leer)},
                        {QStringLiteral("U"), QString::number(UserNr)}});
            // Drawn after the number of the empty row; it goes into each value row and is the
            // method's result.
            titel = naechsteNummer(ta_View, QStringLiteral("SP_GEN_DRUCK_FERTUEBER_TITEL_ID"));
            QStringList spalten{QStringLiteral("NUMMER"), QStringLiteral("NUMMER_TEXT"), QStringLiteral("USERNR"),
                                QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS"), QStringLiteral("BESTELLMENGE"),
                                QStringLiteral("LIEFERMENGE"), QStringLiteral("ARTIKELNR"), QStringLiteral("ARTIKELBEZ"),
                                QStringLiteral("TERMIN"), QStringLiteral("INTERNERTERMIN"), QStringLiteral("BESTELLNR"),
                                QStringLiteral("BESTELLPOS"), QStringLiteral("BESTELLDATUM"),
                                QStringLiteral("KUNDE_SUCHNAME"), QStringLiteral("BEILIEFERANT"),
                                QStringLiteral("MATERIAL"), QStringLiteral("TOPSAUFTRAGNUMMERN"),
                                QStringLiteral("PRODUKTIONSBEMERKUNG"), QStringLiteral("FERTIGUNGSGRAD"),
                                QStringLiteral("STARTTERMIN_ERSTER_ARBEITSGANG")};
            const QStringList feste{QStringLiteral("Auftragsnummer"), QStringLiteral("Auftragsposition"),
                                    QStringLiteral("Bestellmenge"), QStringLiteral("Liefermnege"),
                                    QStringLiteral("Artikelnummer"), QStringLiteral("Artikelbezeichnung"),
                                    QStringLiteral("Kundentermin"), QStringLiteral("Interner End-Termin"),
                                    QStringLiteral("Bestellnummer"), QStringLiteral("Bestellposition"),
                                    QStringLiteral("Bestelldatum"), QStringLiteral("Kunde"),
                                    QStringLiteral("Bei Lieferant"), QStringLiteral("Material"),
                                    QStringLiteral("Tops-Aufträge"), QStringLiteral("Produktionsbemerkung"),
                                    QStringLiteral("Fertigungsgrad"), QStringLiteral("Starttermin Auftrag")};
            QVariantMap kopf{{QStringLiteral("P0"), titel},
                             {QStringLiteral("P1"), QString::number(titel)},
                             {QStringLiteral("P2"), QString::number(UserNr)}};
            // The captions start at P3, after number, number text and user, and must stay in the
            // order of spalten from its fourth entry on.
            for (int i = 0; i < feste.size(); ++i)
                kopf.insert(QStringLiteral("P%1").arg(i + 3), feste[i]);
            // Gathers a caption for each number from whichever positions contain it, since a
            // single position need not have them all. "Kst. 120~Drehen" becomes "120 Drehen";
            // group names without these marks stay as they are.
            QHash<int, QString> platzTitel;
            for (const TFertPosition& p : Zeilen)
                for (const TFertStelle& s : p.Stellen)
                    platzTitel.insert(s.Nummer,
                                      QString(s.Titel).replace(QLatin1Char('~'), QLatin1Char(' ')).remove(QStringLiteral("Kst. ")));
            QStringList alle = spalten + platzSpalten;
            for (int i = 0; i < platzSpalten.size(); ++i) {
                // Finds the place a column belongs to. Index 37 lies in the five-column part and
                // gives 37 / 5 = 7; index 157 lies in the open times and gives 157 - 150 = 7, the
                // same place KG008. All six columns of a place thus get the same caption, and
                // unused places an empty one.
                const int platz = i < kPlaetze * 5 ? i / 5 : i - kPlaetze * 5;
                kopf.insert(QStringLiteral("P%1").arg(spalten.size() + i),
                            platz < stellen.size() ? platzTitel.value(stellen[platz]) : QString());
            }
            // Both inserts use this one list, which works because their column lists have the same
            // length.
            QStringList platzhalter;
            for (int i = 0; i < alle.size(); ++i)
                platzhalter << QStringLiteral(":P%1").arg(i);
            ausfuehren(ta_View,
                       QStringLiteral("insert into DRUCK_FERTUEBER_TITEL (%1) values (%2)")
                           .arg(alle.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))),
                       kopf);
            // one value row per position
            QStringList kgSpalten = spalten;
            // The value table differs from the caption table only in its second column, which
            // holds the number of the caption row instead of a text.
            kgSpalten[1] = QStringLiteral("NUMMER_TITEL");
            alle = kgSpalten + platzSpalten;
            for (const TFertPosition& p : Zeilen) {
                // P0 to P20 follow the order of kgSpalten. Article description and production
                // remark are cut to 100 characters before they are written.
                QVariantMap w{{QStringLiteral("P0"), naechsteNummer(ta_View, QStringLiteral("SP_GEN_DRUCK_FERTUEBER_KG_ID"))},
                              {QStringLiteral("P1"), titel},
                              {QStringLiteral("P2"), UserNr},
                              {QStringLiteral("P3"), p.AuftragNr},
                              {QStringLiteral("P4"), p.AufPos},
                              {QStringLiteral("P5"), p.BMenge},
                              {QStringLiteral("P6"), p.LiefMenge},
                              {QStringLiteral("P7"), p.ArtikelNr},
                              {QStringLiteral("P8"), p.ArtikelBez.left(100)},
                              {QStringLiteral("P9"), datumWert(p.Termin)},
                              {QStringLiteral("P10"), datumWert(p.InternerTermin)},
                              {QStringLiteral("P11"), p.BestellNr},
                              {QStringLiteral("P12"), p.BestPos},
                              {QStringLiteral("P13"), datumWert(p.Bestelldatum)},
                              {QStringLiteral("P14"), p.Kunde},
                              {QStringLiteral("P15"), p.BeiLieferant},
                              {QStringLiteral("P16"), p.Material},
                              {QStringLiteral("P17"), p.TopsAuftraege},
                              {QStringLiteral("P18"), p.Produktionsbemerkung.left(100)},
                              {QStringLiteral("P19"), p.Fertigungsgrad},
                              {QStringLiteral("P20"), datumWert(p.TerminStart)}};
                for (int platz = 0; platz < kPlaetze; ++platz) {
                    // A place without a number, or one this position has no values for, ends up at
                    // cend(). The iterator may be read only when da is true, and the conditions
                    // below test da first for that reason.
                    const auto s = platz < stellen.size() ? p.Stellen.constFind(stellen[platz]) : p.Stellen.cend();
                    const bool da = s != p.Stellen.cend();
                    // First parameter of the place: place 7 starts at 21 + 35 = 56 and takes P56
                    // to P60, and its open time goes to 21 + 150 + 7 = P178.
                    const int b = spalten.size() + platz * 5;
                    w.insert(QStringLiteral("P%1").arg(b), da ? s->Soll : 0.0);
                    w.insert(QStringLiteral("P%1").arg(b + 1), da ? s->Ist : 0.0);
                    // A place without values or with an empty mark is written as 'N', and invalid
                    // dates in the next two lines as null, so each of the 201 parameters has a
                    // value in each row.
                    w.insert(QStringLiteral("P%1").arg(b + 2), da && !s->Erledigt.isEmpty() ? s->Erledigt : QStringLiteral("N"));
                    w.insert(QStringLiteral("P%1").arg(b + 3), da && s->Start.isValid() ? QVariant(s->Start) : QVariant());
                    w.insert(QStringLiteral("P%1").arg(b + 4), da && s->Ende.isValid() ? QVariant(s->Ende) : QVariant());
                    w.insert(QStringLiteral("P%1").arg(spalten.size() + kPlaetze * 5 + platz), da ? s->Offen : 0.0);
                }
                ausfuehren(ta_View,
                           QStringLiteral("insert into DRUCK_FERTUEBER_KG (%1) values (%2)")
                               .arg(alle.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))),
                           w);
            }
            // Comes after the last insert, so an exception on the way skips it and deletion and
            // new rows are not committed half done.
            ta.festschreiben();
        });
    if (!r)
        return r;
    // Reached only after success, so the initial 0 is not handed out as a caption number.
    return titel;
}
