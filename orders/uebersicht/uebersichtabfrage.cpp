/*
 * Builds the SQL text, the bound values and a readable filter description for three queries on
 * order positions. Each public query function picks its set of joins, writes the head of the
 * statement up to and including the where clause, and lets bedingungen add the filters to a Bau.
 * fertig then puts head, conditions and tail together, so the head has to end inside the where
 * clause because the conditions start with "and". The same Joins value decides which sources are
 * joined and which filters may name them. The order kinds are tied together by position: list
 * index, table row and set entry must stay in step.
 */
#include "orders/uebersicht/uebersichtabfrage.h"

#include <QDateTime>
#include <QTime>

#include "core/data/filterbindung.h"

namespace auftragsuebersicht {

namespace {

// One selectable order kind. The strings are UTF-8 literals, which is why they are read through
// QString::fromUtf8 and not as Latin-1.
struct Art {
    // The entry as it appears in Auftragsarten().
    const char* text;
    // Complete SQL condition in its own brackets, because arten() strings several of them together
    // with "or".
    const char* bedingung;
    // Wording for the filter description; it may differ from the entry, as with "Kanban-Aufträge".
    const char* beschreibung;
};

// the kinds from the fourth on; the condition of "nicht vollständig gedeckt"
// needs the coverage source (without it the kind alone applies)
const Art kArten[] = {
    {"Lieferbare Aufträge", "(A.ZUTEILUNGSMENGE > 0)", "Lieferbare Aufträge"},
    {"Mengenkontrakte", "(S.AUFTRAGTYP = 'Mengenkontrakt')", "Mengenkontrakte"},
    {"Abrufaufträge", "(S.AUFTRAGTYP = 'Abrufauftrag')", "Abrufaufträge"},
    {"Reklamationsaufträge", "((S.AUFTRAGTYP = 'Reklamationsauftrag') or (S.AUFTRAGTYP = 'Interne Reklamation'))",
     "Reklamationsaufträge"},
    {"Normale Aufträge", "(S.AUFTRAGTYP = 'Auftrag')", "Normale Aufträge"},
    {"Aufträge und Abrufe", "((S.AUFTRAGTYP <> 'Mengenkontrakt') and (S.AUFTRAGTYP <> 'Kanbanauftrag'))",
     "Aufträge und Abrufe"},
    {"Reparaturaufträge", "(S.AUFTRAGTYP = 'Reparaturauftrag')", "Reparaturaufträge"},
    {"Kanbanaufträge", "(S.AUFTRAGTYP = 'Kanbanauftrag')", "Kanban-Aufträge"},
    {"Nur Storno-Aufträge", "(A.TYP = 'Storno')", "Nur Storno-Aufträge"},
    {"Erstmusteraufträge", "(S.AUFTRAGTYP = 'Erstmusterauftrag')", "Erstmuster Aufträge"},
    {"Lageraufträge", "(S.AUFTRAGTYP = 'Lagerauftrag')", "Lageraufträge"},
    {"Lageraufträge Teilesätze", "(S.AUFTRAGTYP = 'Lagerauftrag Teilesatz')", "Lageraufträge Teilesätze"},
    {"Lageraufträge Tank", "(S.AUFTRAGTYP = 'Lagerauftrag Tank')", "Lageraufträge Tank"},
    {"Lieferplanaufträge", "(S.AUFTRAGTYP = 'Lieferplanauftrag')", "Lieferplanaufträge"},
    {"Lieferplanaufträge, nicht vollständig gedeckt",
     "((S.AUFTRAGTYP = 'Lieferplanauftrag') and (LPD.RDECKUNG_STATUS <= 19))",
     "Lieferplanaufträge, nicht vollständig gedeckt"},
    {"Erstaufträge", "(A.ERSTAUFTRAG = 'J')", "Erstaufträge"},
};
// Number of exclusive entries ahead of the table in Auftragsarten(). List index i belongs to row i
// - 3, so index 13 is row 10, "Lageraufträge", which is what Art_Lagerauftraege relies on.
constexpr int kErsteArt = 3;
// Index 17, row 14 of kArten. A row inserted before it shifts the entry, and this constant has to
// move along with it.
constexpr int kNichtGedeckt = kErsteArt + 14;

// what a statement joins: the sources installed and, for this statement,
// actually joined
struct Joins {
    // Each flag is named after the SQL alias it stands for. joins() fills them by position and
    // Joins{} sets them all to false, so a new or moved flag must be carried over to joins(); the
    // compiler would accept a swapped order of bools.
    bool L, LPD, AGF, AGFS, AGMK, AGFK, AKBF, LT;
};

// Collects the variable part of one statement: condition lines, bound values and description. The
// joins are fixed at construction so that filters can ask whether an alias exists before they name
// it. One object serves one statement.
class Bau {
public:
    explicit Bau(const Joins& j) : m_j(j) {}
    QStringList zeilen;
    QVariantMap werte;
    QString beschreibung;

    void bedingung(const QString& z) { zeilen << z; }
    // Ends each part with a carriage return; bedingungen trims the last one away at the end.
    void beschreiben(const QString& b) { beschreibung += b + QLatin1Char('\r'); }
    // Stores the value and returns its placeholder, so a value and its name in the SQL cannot
    // drift apart: "BEARBEITER" gives ":BEARBEITER". Names must be unique within a statement,
    // since a second insert under the same name replaces the first value.
    QString parameter(const QString& name, const QVariant& wert)
    {
        werte.insert(name, wert);
        return QLatin1Char(':') + name;
    }
    const Joins& j() const { return m_j; }

private:
    Joins m_j;
};

// Adds a comparison for a typed text; a text that _Textfilter reports as empty adds neither
// condition nor description. The column or expression in links comes from the code, only the value
// is bound.
void textFilter(Bau& b, const QString& text, const QString& links, const char* name, const QString& beschreibung)
{
    const TTextfilter f = _Textfilter(text);
    if (f.leer())
        return;
    // links, Vergleich and the placeholder are joined without blanks, so any spacing around the
    // operator has to come from Vergleich itself.
    b.bedingung(QStringLiteral("  and ") + links + f.Vergleich + b.parameter(QLatin1String(name), f.Wert) + QLatin1Char(' '));
    b.beschreiben(beschreibung + text.trimmed());
}

// Adds one end of a date range; an invalid date means that this end is open. bis selects the upper
// end, zeitstempel says that the column also carries a time of day, which changes how the upper
// end must be compared.
void datum(Bau& b, const QDate& d, bool bis, bool zeitstempel, const QString& spalte, const char* name,
           const QString& beschreibung)
{
    if (!d.isValid())
        return;
    // For a timestamp column the upper end becomes "before midnight of the next day": the 14th
    // turns into "< 15th 00:00", so an entry of the 14th at 16:30 is still found. A "<=" against
    // the 14th at 00:00 would lose it.
    QString z;
    if (!zeitstempel)
        z = QStringLiteral("  and %1 %2 %3 ").arg(spalte, bis ? QStringLiteral("<=") : QStringLiteral(">="),
                                                  b.parameter(QLatin1String(name), d));
    else if (bis)
        // up to the end of the day, fractions of the last second included
        z = QStringLiteral("  and %1 < %2 ").arg(spalte, b.parameter(QLatin1String(name), QDateTime(d.addDays(1), QTime(0, 0))));
    else
        z = QStringLiteral("  and %1 >= %2 ").arg(spalte, b.parameter(QLatin1String(name), QDateTime(d, QTime(0, 0))));
    b.bedingung(z);
    // The description names the day as chosen, not the shifted day used in the comparison.
    b.beschreiben(beschreibung + d.toString(QStringLiteral("dd.MM.yyyy")));
}

// Turns the ticked kinds into conditions. The set is taken by value because Auftragsart_Pruefen
// may add the default, and the caller's filter must not change through that.
void arten(Bau& b, QSet<int> gewaehlt)
{
    Auftragsart_Pruefen(gewaehlt);
    // One of the first three entries overrides all later kinds, even if both are in the set.
    // Art_Alle alone adds no condition and no description.
    if (gewaehlt.contains(Art_Alle) || gewaehlt.contains(Art_OhneStorno) || gewaehlt.contains(Art_OhneLager)) {
        if (gewaehlt.contains(Art_OhneStorno)) {
            // The null test is needed because in SQL a null compared with <> is not true; without
            // it, positions with no TYP would disappear.
            b.bedingung(QStringLiteral("  and ((A.TYP is null) or (A.TYP <> 'Storno'))"));
            b.beschreiben(QStringLiteral("Alle Aufträge ohne Storno"));
        }
        if (gewaehlt.contains(Art_OhneLager)) {
            b.bedingung(QStringLiteral("  and ((A.LAGERAUF is null) or (A.LAGERAUF = 'N'))"));
            b.beschreiben(QStringLiteral("Alle Aufträge ohne Lageraufträge"));
        }
        return;
    }
    // Kinds are alternatives and are joined with "or" inside one outer bracket; without that
    // bracket the "or" would escape the chain of "and" conditions. Ticks 4 and 5 give "and
    // ((S.AUFTRAGTYP = 'Mengenkontrakt') or (S.AUFTRAGTYP = 'Abrufauftrag'))".
    QStringList teile;
    // Walks the list and not the set, so the order of conditions and description is stable,
    // whereas a QSet has no defined order. Indices outside the list are ignored.
    for (int i = kErsteArt; i < Auftragsarten().size(); ++i) {
        if (!gewaehlt.contains(i))
            continue;
        const Art& a = kArten[i - kErsteArt];
        // The table's condition names LPD, which would be an unknown alias in a statement that
        // does not join it.
        if (i == kNichtGedeckt && !b.j().LPD)
            teile << QStringLiteral("(S.AUFTRAGTYP = 'Lieferplanauftrag')");
        else
            teile << QString::fromUtf8(a.bedingung);
        b.beschreiben(QString::fromUtf8(a.beschreibung));
    }
    if (!teile.isEmpty())
        b.bedingung(QStringLiteral("  and (") + teile.join(QStringLiteral(" or ")) + QLatin1Char(')'));
}

// the filter conditions in their order
void bedingungen(Bau& b, const Filter& F)
{
    // The cases are the indices of Statuseintraege(). Index 2, "<Keine Auswahl>", has no case and
    // leaves the status unrestricted. The texts are assigned, not appended, so this switch must
    // stay ahead of every call of beschreiben; otherwise earlier parts would be lost.
    switch (F.Status) {
    case 0:
        b.bedingung(QStringLiteral("  and A.LIEFERKZ = 'N' "));
        b.beschreibung = QStringLiteral("offene Aufträge ");
        break;
    case 1:
        b.bedingung(QStringLiteral("  and A.LIEFERKZ = 'J' "));
        b.beschreibung = QStringLiteral("erledigte Aufträge ");
        break;
    case 3:
        b.bedingung(QStringLiteral("  and (A.RECHKZ = 'N' and A.LIEFERKZ = 'J' and A.PREISART = 'A') "));
        b.beschreibung = QStringLiteral("erledigte Aufträge, nicht berechnet ");
        break;
    case 4:
        b.bedingung(QStringLiteral("  and A.LIEFERKZ = 'N' and A.LIEFMENGE > 0 "));
        b.beschreibung = QStringLiteral("offene Aufträge, teilweise geliefert ");
        break;
    case 5:
        // without the production state the open positions are the nearest
        if (b.j().AGFS)
            b.bedingung(QStringLiteral("  and ((AGFS.RFERTIGUNGSGRAD > 0.0) and (A.LIEFERKZ = 'N')) "));
        else
            b.bedingung(QStringLiteral("  and A.LIEFERKZ = 'N' "));
        b.beschreibung = QStringLiteral("begonnene, nicht erledigte Aufträge ");
        break;
    case 6:
        b.bedingung(QStringLiteral("  and (S.AUFBESTDAT is not null) "));
        b.beschreibung = QStringLiteral("bestätigte Aufträge ");
        break;
    case 7:
        b.bedingung(QStringLiteral("  and (S.AUFBESTDAT is null) "));
        b.beschreibung = QStringLiteral("nicht bestätigte Aufträge ");
        break;
    default:
        break;
    }
    if (!F.AuftragNr.trimmed().isEmpty()) {
        // toInt fails for a number too large for int, such as 9999999999. The value -1 is then
        // bound, so that the filter stays in force instead of vanishing and showing every order.
        bool ok = false;
        const int nr = F.AuftragNr.trimmed().toInt(&ok);
        // the field takes digits only; a number beyond the range finds nothing
        b.bedingung(QStringLiteral("  and A.AUFTRAGNR = ") + b.parameter(QStringLiteral("AUFTRAGNR"), ok ? nr : -1)
                    + QLatin1Char(' '));
        b.beschreiben(QStringLiteral("Auftrag-Nr."));
    }
    textFilter(b, F.ArtikelNr, QStringLiteral("A.ARTIKELNR"), "ARTIKELNR", QStringLiteral("Artikel-Nr. = "));
    datum(b, F.TerminVon, false, false, QStringLiteral("A.TERMIN"), "TERMIN_VON", QStringLiteral("Termin >= "));
    datum(b, F.TerminBis, true, false, QStringLiteral("A.TERMIN"), "TERMIN_BIS", QStringLiteral("Termin <= "));
    datum(b, F.InternVon, false, false, QStringLiteral("A.INTERNERTERMIN"), "INTERN_VON",
          QStringLiteral("Interner Termin >= "));
    datum(b, F.InternBis, true, false, QStringLiteral("A.INTERNERTERMIN"), "INTERN_BIS",
          QStringLiteral("Interner Termin <= "));
    {
        // the operator from the list's entries only, the amount bound
        static const QStringList ops{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                     QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("=")};
        // The first matching operator ends the search, so the two-character ones have to come
        // first: with "<" ahead of "<=", the text "<=500" would leave "=500", which is no number.
        // ">1000" gives "A.BESTELLWERT > :BESTELLWERT" with 1000 bound. A text without a known
        // operator or with an unreadable amount adds no condition.
        const QString w = F.Bestellwert.trimmed();
        for (const QString& op : ops) {
            if (!w.startsWith(op))
                continue;
            bool ok = false;
            const double betrag = w.mid(op.size()).trimmed().toDouble(&ok);
            if (ok)
                b.bedingung(QStringLiteral("  and A.BESTELLWERT ") + op + QLatin1Char(' ')
                            + b.parameter(QStringLiteral("BESTELLWERT"), betrag) + QLatin1Char(' '));
            break;
        }
    }
    // BESTDATUM is treated as a timestamp, unlike the delivery dates above, so its upper end uses
    // the next day's midnight.
    datum(b, F.BestelltVon, false, true, QStringLiteral("S.BESTDATUM"), "BESTELLT_VON", QStringLiteral("Bestellt >= "));
    datum(b, F.BestelltBis, true, true, QStringLiteral("S.BESTDATUM"), "BESTELLT_BIS", QStringLiteral("Bestellt <= "));
    // A placeholder stands for a single value, so each group gets its own: two groups give "in
    // (:WG0, :WG1)". The check for an empty list also avoids "in ()", which is not valid SQL.
    if (!F.Warengruppen.isEmpty()) {
        QStringList p;
        for (int i = 0; i < F.Warengruppen.size(); ++i)
            p << b.parameter(QStringLiteral("WG%1").arg(i), F.Warengruppen.at(i));
        b.bedingung(QStringLiteral("  and T.GRUPPENNR in (") + p.join(QStringLiteral(", ")) + QStringLiteral(") "));
    }
    if (!F.Bearbeiter.isEmpty()) {
        b.bedingung(QStringLiteral("  and S.BEARBEITER = ") + b.parameter(QStringLiteral("BEARBEITER"), F.Bearbeiter)
                    + QLatin1Char(' '));
        b.beschreiben(QStringLiteral("Bearbeiter = ") + F.Bearbeiter);
    }
    if (!F.Zustaendig.isEmpty()) {
        b.bedingung(QStringLiteral("  and S.ZUSTAENDIG = ") + b.parameter(QStringLiteral("ZUSTAENDIG"), F.Zustaendig)
                    + QLatin1Char(' '));
        b.beschreiben(QStringLiteral("Zuständig = ") + F.Zustaendig);
    }
    if (F.ZustaendigFertigung > 0) {
        b.bedingung(QStringLiteral("  and S.ZUSTAENDIG_FERTIGUNG = ")
                    + b.parameter(QStringLiteral("ZUSTAENDIG_FERTIGUNG"), F.ZustaendigFertigung) + QLatin1Char(' '));
        b.beschreiben(QStringLiteral("Zuständig Fertigung = ") + F.ZustaendigFertigungName);
    }
    // The number is bound as text, in line with the where clauses of this file, which compare the
    // customer number with text constants.
    if (F.KundenNr > 0) {
        b.bedingung(QStringLiteral("  and S.KUNDENUM = ")
                    + b.parameter(QStringLiteral("KUNDENNR"), QString::number(F.KundenNr)) + QLatin1Char(' '));
        b.beschreiben(QStringLiteral("Kunde = %1 (%2)").arg(F.KundenNr).arg(F.KundenSuchname));
    }
    if (F.VertreterNr > 0) {
        b.bedingung(QStringLiteral("  and S.VERTRETERNR = ") + b.parameter(QStringLiteral("VERTRETERNR"), F.VertreterNr)
                    + QLatin1Char(' '));
        b.beschreiben(QStringLiteral("Vertreter = ") + F.VertreterText);
    }
    textFilter(b, F.BestellNr, QStringLiteral("S.BESTELLNR"), "BESTELLNR", QStringLiteral("Bestell-Nr. = "));
    {
        // Typed text and column are both put into upper case, so the search ignores case. The
        // description keeps the spelling as typed.
        const TTextfilter f = _Textfilter(F.Bezeichnung.toUpper());
        if (!f.leer()) {
            b.bedingung(QStringLiteral("  and upper(substring(T.ARTIKELBEZ from 1 for 255))") + f.Vergleich
                        + b.parameter(QStringLiteral("BEZEICHNUNG"), f.Wert) + QLatin1Char(' '));
            b.beschreiben(QStringLiteral("Bezeichnung = ") + F.Bezeichnung.trimmed());
        }
    }
    // "erreicht" requires a reorder level above 0, since otherwise an article without stock and
    // without a level would count as reached through 0 <= 0. A missing stock row counts as 0; a
    // level of 10 with a stock of 10 is already reached.
    if (F.Meldebestand == QLatin1String("erreicht")) {
        // the reorder level is reached when the stock has fallen to it
        if (b.j().L)
            b.bedingung(QStringLiteral("  and ((T.MELDEBESTAND > 0) and (coalesce(L.ODSUMME_BESTAND, 0) <= "
                                       "T.MELDEBESTAND)) "));
        b.beschreiben(QStringLiteral("Meldebestand erreicht "));
    } else if (F.Meldebestand == QLatin1String("=0")) {
        // No level may be stored as 0 or as null, so both are accepted.
        b.bedingung(QStringLiteral("  and ((T.MELDEBESTAND = 0) or (T.MELDEBESTAND is null)) "));
        b.beschreiben(QStringLiteral("Meldebestand = 0"));
    } else if (F.Meldebestand == QLatin1String(">0")) {
        b.bedingung(QStringLiteral("  and T.MELDEBESTAND > 0 "));
        b.beschreiben(QStringLiteral("Meldebestand>0"));
    }
    arten(b, F.Arten);
    if (F.Disponiert == QLatin1String("J"))
        b.bedingung(QStringLiteral("  and (A.DISPONIERT = 'J') "));
    else if (F.Disponiert == QLatin1String("N"))
        b.bedingung(QStringLiteral("  and (A.DISPONIERT = 'N') "));
    if (b.j().L) {
        // The entry itself becomes part of the SQL as operator and number, e.g.
        // "(L.ODSUMME_BESTAND >0)". It may therefore only be one of these three fixed texts; any
        // other content adds nothing.
        if (F.Lagerbestand == QLatin1String(">0") || F.Lagerbestand == QLatin1String("=0")
            || F.Lagerbestand == QLatin1String("<0"))
            b.bedingung(QStringLiteral("  and (L.ODSUMME_BESTAND ") + F.Lagerbestand + QStringLiteral(") "));
    }
    // Independent of the order kinds above: both may restrict A.TYP, and both conditions then
    // apply together.
    switch (F.Typ) {
    case 10:
        b.bedingung(QStringLiteral("  and (A.TYP = 'Sperre') "));
        b.beschreiben(QStringLiteral("Status = Sperre"));
        break;
    case 11:
        b.bedingung(QStringLiteral("  and (A.TYP = 'Storno') "));
        b.beschreiben(QStringLiteral("Status = Storno"));
        break;
    case 20:
        b.bedingung(QStringLiteral("  and (A.TYP = 'Geprüft') "));
        b.beschreiben(QStringLiteral("Status = Geprüft"));
        break;
    case 21:
        b.bedingung(QStringLiteral("  and (A.TYP = '' or A.TYP is Null) "));
        b.beschreiben(QStringLiteral("Status = Nicht geprüft"));
        break;
    default:
        break;
    }
    if (F.Lagerdeckung)
        b.bedingung(QStringLiteral("  and A.DECKUNG_DURCH_LAGERAUFTRAG = 'J' "));
    // Compared by the exact entry text, so a reworded entry in the selection must be changed here
    // too. A negative day difference is a delay, a positive one a buffer. Positions without a
    // planned date have a condition of their own.
    if (F.Planung == QLatin1String("Plantermine mit Verzug"))
        b.bedingung(QStringLiteral("  and (A.PLANDIFFTAGETERMIN < 0)"));
    else if (F.Planung == QLatin1String("Plantermine mit Puffer"))
        b.bedingung(QStringLiteral("  and (A.PLANDIFFTAGETERMIN > 0)"));
    else if (F.Planung == QLatin1String("Plantermin = Kundentermin"))
        b.bedingung(QStringLiteral("  and (A.PLANDIFFTAGETERMIN = 0)"));
    else if (F.Planung == QLatin1String("Noch kein Plantermin"))
        b.bedingung(QStringLiteral("  and (A.PLANTERMIN is null)"));
    // NurLandtyp switches between "only this country type" and "all but this one"; the bound value
    // is the same in both cases.
    if (F.Landtyp > 0 && b.j().LT)
        b.bedingung((F.NurLandtyp ? QStringLiteral("  and LT.NUMMER = ") : QStringLiteral("  and LT.NUMMER <> "))
                    + b.parameter(QStringLiteral("LANDTYP"), F.Landtyp));
    // Removes the carriage return of the last part, or the blank after a status text that stands
    // alone.
    b.beschreibung = b.beschreibung.trimmed();
}

// Returns the SQL sum of the requested cost parts, with 0 in place of a source that is not joined.
// Both parts together give "AGMK.WERT + AGFK.RRUESTKOSTEN + AGFK.RFERTKOSTEN". The sum carries no
// brackets, so a caller that calculates with it must add them. At least one part has to be
// requested, or the text is empty.
QString kosten(const Joins& j, bool material, bool fertigung)
{
    QStringList teile;
    if (material)
        teile << (j.AGMK ? QStringLiteral("AGMK.WERT") : QStringLiteral("0"));
    if (fertigung)
        teile << (j.AGFK ? QStringLiteral("AGFK.RRUESTKOSTEN + AGFK.RFERTKOSTEN") : QStringLiteral("0"));
    return teile.join(QStringLiteral(" + "));
}

// the joins L, U, LPD, AGF, AGFS, AGMK, AGFK, LS, LT and AKBF as far as they
// are joined
QStringList zusatzJoins(const Joins& j)
{
    // The procedures take their arguments from A, and U and LS refer to S and K, so these lines
    // must follow the joins of A, S and K. As the arguments already select the position, "on
    // (1=1)" suffices, and the outer join keeps a position for which a procedure returns no row.
    QStringList z;
    if (j.L)
        z << QStringLiteral("  left outer join LAG_LAGERORTE_SUMME_BESTAND(A.ARTIKELNR, 'A') L on (1=1)");
    if (j.LPD)
        z << QStringLiteral("  left outer join LIEFERPLAN_DECKUNG (A.AUFTRAGNR, A.AUFPOS) LPD on (1=1)");
    if (j.AGF)
        z << QStringLiteral("  left outer join AUFPOS_GET_FERTIGBAR (A.AUFTRAGNR, A.AUFPOS) AGF on (1=1)");
    if (j.AGFS)
        z << QStringLiteral("  left outer join AUFPOS_GET_FERTSTATUS(A.AUFTRAGNR, A.AUFPOS) AGFS on (1=1)");
    // Joined without a flag because the position list always selects U.NAME.
    z << QStringLiteral("  left outer join USERDATEN U on (U.NUMMER = S.ZUSTAENDIG_FERTIGUNG)");
    if (j.AGMK)
        z << QStringLiteral("  left outer join ART_GET_MATERIALKOSTEN(A.ARTIKELNR, A.LIEFMENGE) AGMK on (1=1)");
    if (j.AGFK)
        z << QStringLiteral("  left outer join AUFPOS_GET_FERTKOSTEN(A.AUFTRAGNR, A.AUFPOS) AGFK on (1=1)");
    // LT hangs on LS, so LS has to come first.
    z << QStringLiteral("  left outer join LAND LS on (LS.KENNZEICH = K.LAND)")
      << QStringLiteral("  left outer join LANDTYP LT on (LT.NUMMER = LS.LANDTYPNR)");
    if (j.AKBF)
        z << QStringLiteral("  left outer join ANFORD_KUNDENAUFTRAG_BEST_FA(A.AUFTRAGNR, A.AUFPOS) AKBF on (1=1)");
    return z;
}

// the quick evaluation leaves out the stock, coverage and production state
Joins joins(bool schnell)
{
    // Values in the order of the fields: L, LPD, AGF and AGFS depend on the quick evaluation,
    // while AGMK, AGFK, AKBF and LT are always joined.
    return Joins{!schnell, !schnell, !schnell, !schnell, true, true, true, true};
}

// Joins head, conditions and tail line by line. Conditions need no line ends of their own, and an
// empty tail leaves nothing behind. Call it after bedingungen, because it copies the state the Bau
// has at that moment.
Abfrage fertig(Bau& b, const QStringList& kopf, const QStringList& schluss)
{
    Abfrage a;
    a.Sql = (kopf + b.zeilen + schluss).join(QStringLiteral("\r\n"));
    a.Werte = b.werte;
    a.Beschreibung = b.beschreibung;
    return a;
}

} // namespace

// The position in this list is the value of Filter::Status and the case number in bedingungen, so
// entries may not be reordered or inserted on one side alone.
const QStringList& Statuseintraege()
{
    static const QStringList l{QStringLiteral("Offene Aufträge"),
                               QStringLiteral("Erledigte Aufträge"),
                               QStringLiteral("<Keine Auswahl>"),
                               QStringLiteral("Erledigte Aufträge, nicht berechnet"),
                               QStringLiteral("Teilgelieferte Aufträge"),
                               QStringLiteral("Begonnene, nicht erledigte Aufträge"),
                               QStringLiteral("Bestätigte Aufträge"),
                               QStringLiteral("Nicht bestätigte Aufträge")};
    return l;
}

const QStringList& Auftragsarten()
{
    // Built once on the first call. The three exclusive entries stand in front of the table's
    // texts, which gives 19 entries and keeps the offset kErsteArt valid.
    static const QStringList l = [] {
        QStringList a{QStringLiteral("Alle Aufträge"), QStringLiteral("Alle Aufträge ohne Storno"),
                      QStringLiteral("Alle Aufträge ohne Lageraufträge")};
        for (const Art& art : kArten)
            a << QString::fromUtf8(art.text);
        return a;
    }();
    return l;
}

// Returns a fresh list on each call with "Auftrag" ticked. The expressions suit the select list of
// Positionen: ERFUELLUNGSGRAD, for example, is a column calculated there. The other two statements
// bring their own fixed order.
QList<Sortiereintrag> Sortierung_Liste()
{
    return {{QStringLiteral("Auftrag"), QStringLiteral("A.AUFTRAGNR"), true},
            {QStringLiteral("Artikelnummer"), QStringLiteral("A.ARTIKELNR"), false},
            {QStringLiteral("Termin"), QStringLiteral("A.TERMIN"), false},
            {QStringLiteral("Kunde"), QStringLiteral("K.SUCHNAME"), false},
            {QStringLiteral("Erfüllungsgrad"), QStringLiteral("ERFUELLUNGSGRAD"), false},
            {QStringLiteral("Fertigungsgrad"), QStringLiteral("AGFS.RFERTIGUNGSGRAD"), false},
            {QStringLiteral("Lieferadresse"),
             QStringLiteral("S.LIEFAD_PLZ_ORT, S.LIEFAD_STRASSE, S.LIEFAD_NAME, S.LIEFAD_BEZEICHNUNG, S.LIEFAD_ANREDE"),
             false},
            {QStringLiteral("Planung: Differenz"), QStringLiteral("PLANDIFFTAGETERMIN"), false},
            {QStringLiteral("Planung: Termin"), QStringLiteral("PLANTERMIN"), false}};
}

// Also changes the caller's list: if nothing is ticked, the first entry is ticked there as well,
// so the selection shown can match the order used. "Auftrag" and "Termin" ascending give "order by
// A.AUFTRAGNR asc, A.AUFPOS asc, A.TERMIN asc". An empty list gives an empty text.
QString Sortierung_Ermitteln(QList<Sortiereintrag>& Eintraege, bool Absteigend)
{
    if (Eintraege.isEmpty())
        return QString();
    const QString richtung = Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    bool einer = false;
    for (const Sortiereintrag& e : Eintraege)
        einer |= e.Gewaehlt;
    if (!einer)
        Eintraege[0].Gewaehlt = true;
    QString s = QStringLiteral("order by ");
    for (const Sortiereintrag& e : Eintraege) {
        if (!e.Gewaehlt)
            continue;
        s += e.Ausdruck + richtung;
        // Recognised by its text, so renaming the entry in Sortierung_Liste would drop the order
        // by position.
        if (e.Text == QLatin1String("Auftrag"))
            s += QStringLiteral(", A.AUFPOS") + richtung;
        s += QStringLiteral(", ");
    }
    // The text ends in ", " here because at least one entry is ticked: trimming takes the blank,
    // chop the comma.
    s = s.trimmed();
    s.chop(1);
    return s;
}

void Auftragsart_Pruefen(QSet<int>& Arten)
{
    if (Arten.isEmpty())
        Arten.insert(Art_OhneStorno);
}

// Expects the set as it is after the click. If Index is no longer in it, the click removed a tick
// and nothing more happens; the set may then be empty, which Auftragsart_Pruefen deals with.
void Auftragsart_Geklickt(QSet<int>& Arten, int Index)
{
    if (!Arten.contains(Index))
        return;
    // The whole set is replaced, so later kinds go as well: {1, 2, 5} with a click on 2 becomes
    // {1}, as 1 is the first exclusive entry ticked.
    if (Index < kErsteArt) {
        int erste = Index;
        for (int i = 0; i < kErsteArt; ++i)
            if (Arten.contains(i)) {
                erste = i;
                break;
            }
        Arten = {erste};
        return;
    }
    // A later kind ends the exclusive choice but keeps the other later kinds: {1, 4, 5} with a
    // click on 5 becomes {4, 5}.
    for (int i = 0; i < kErsteArt; ++i)
        Arten.remove(i);
}

// Sortierung is placed in the statement as SQL and must be a complete "order by" clause such as
// Sortierung_Ermitteln returns, never typed text. If it is empty, the rows come in no defined
// order.
Abfrage Positionen(const Filter& F, bool Schnell, const QString& Sortierung)
{
    const Joins j = joins(Schnell);
    Bau b(j);
    // The first column is the delivered share in percent: 30 of 120 gives 25. The case on BMENGE
    // prevents a division by zero.
    QStringList kopf{
        QStringLiteral("Select"),
        QStringLiteral("  case A.BMENGE"),
        QStringLiteral("    when 0 then 0.0"),
        QStringLiteral("    else ((100 * A.LIEFMENGE) / A.BMENGE)"),
        QStringLiteral("  end as ERFUELLUNGSGRAD,"),
        QStringLiteral("  A.NUMMER, S.KUNDENUM as KUNDENNR, A.AUFTRAGNR, A.AUFPOS, A.BESTELLNR, A.BMENGE,"),
        QStringLiteral("  A.LIEFMENGE, A.ZUTEILUNGSMENGE, A.ARTIKELBEZ, A.ARTIKELNR, A.TERMIN,"),
        QStringLiteral("  A.DISPONIERT, A.BEMERKUNG, A.SUMME, A.BESTELLWERT,"),
        QStringLiteral("  A.RAKZ, A.EINZELPREIS, A.PREISART, A.LIEFDATUM, A.LIEFERKZ, A.PROJEKTNR,"),
        QStringLiteral("  A.MEHNR, A.RAAUFTRAGNR, A.RAAUFPOS, A.REPARATUR, A.KANBAN,A.TYP,"),
        QStringLiteral("  A.PRODUKTIONSBEMERKUNG, A.PLANTERMIN, A.PLANDIFFTAGETERMIN,"),
        QStringLiteral("  A.INTERNERTERMIN, A.LAGERAUF, A.DECKUNG_DURCH_LAGERAUFTRAG,"),
        QStringLiteral("  S.BEARBEITER, S.ZUSTAENDIG, S.ZUSTAENDIG_FERTIGUNG, S.ERSTMUSTER,"),
        QStringLiteral("  S.REKLAMATION, S.LIEFERPLANAUFTRAG, S.AUFTRAGTYP, S.BESTDATUM,"),
        QStringLiteral("  S.LIEFAD_NAME, S.LIEFAD_BEZEICHNUNG, S.LIEFAD_STRASSE, S.LIEFAD_PLZ_ORT,"),
        QStringLiteral("  S.AUFBESTDAT,"),
        QStringLiteral("  K.SUCHNAME,"),
    };
    // From here on each source that is not joined is replaced by a constant under the same column
    // name, so the result has the same columns in the quick and the full evaluation.
    kopf << (j.L ? QStringLiteral("  L.ODSUMME_BESTAND,") : QStringLiteral("  0 as ODSUMME_BESTAND,"));
    if (j.LPD)
        kopf << QStringLiteral("  LPD.RDECKUNGSMENGE, LPD.RDECKUNG_MIT_LAGER,")
             << QStringLiteral("  LPD.RDECKUNG_MIT_LAGERAUFTRAG, LPD.RDECKUNG_STATUS,");
    else
        kopf << QStringLiteral("  0 as RDECKUNGSMENGE, 0 as RDECKUNG_MIT_LAGER,")
             << QStringLiteral("  0 as RDECKUNG_MIT_LAGERAUFTRAG, 0 as RDECKUNG_STATUS,");
    kopf << (j.AGF ? QStringLiteral("  AGF.RSTATUS_STUECKLISTE,") : QStringLiteral("  0 as RSTATUS_STUECKLISTE,"));
    kopf << (j.AGFS ? QStringLiteral("  AGFS.RFERTIGUNGSGRAD,") : QStringLiteral("  0 as RFERTIGUNGSGRAD,"));
    // Used twice below: as the total cost and, in brackets, as its percentage of the order value.
    // Costs of 150 on a value of 200 give 150 / (200 / 100) = 75; a value of 0 gives 0 instead of
    // a division by zero.
    const QString gesamt = kosten(j, true, true);
    kopf << QStringLiteral("  U.NAME as NAME_2,")
         << QStringLiteral("  ") + kosten(j, true, false) + QStringLiteral(" as BERMATKOST,")
         << QStringLiteral("  ") + kosten(j, false, true) + QStringLiteral(" as BERFERTKOST,")
         << QStringLiteral("  ") + gesamt + QStringLiteral(" as BERGESAMTKOST,")
         << (j.AKBF ? QStringLiteral("  AKBF.CBEST_FA as FERTAUF_BEST,")
                    : QStringLiteral("  cast('' as varchar(20)) as FERTAUF_BEST,"))
         << QStringLiteral("  case A.BESTELLWERT") << QStringLiteral("    when 0 then 0.0")
         << QStringLiteral("    else ((") + gesamt + QStringLiteral(") / (A.BESTELLWERT / 100))")
         << QStringLiteral("  end as BERGESAMTKOSTPROZ")
         << QStringLiteral("from AUFPOS A") << QStringLiteral("  join AUFSTAMM S on (S.AUFTRAGNR = A.AUFTRAGNR)")
         << QStringLiteral("  join KUNDEN K on (K.KUNDENNR = S.KUNDENUM)")
         << QStringLiteral("  join ARTIKEL T on (T.ARTIKELNR = A.ARTIKELNR)");
    kopf << zusatzJoins(j);
    kopf << QStringLiteral("where ((K.KUNDENNR <> '0') and (K.KUNDENNR <> ''))") << QStringLiteral("  and A.PREISART = 'A'");
    bedingungen(b, F);
    QString sortierung = Sortierung;
    // without the production state its sort goes by the (constant) column
    if (!j.AGFS)
        sortierung.replace(QStringLiteral("AGFS.RFERTIGUNGSGRAD"), QStringLiteral("RFERTIGUNGSGRAD"));
    return fertig(b, kopf, sortierung.isEmpty() ? QStringList() : QStringList{sortierung});
}

// Always uses the full set of joins. The select list does not need those sources, but the filters
// may name them.
Abfrage Gruppiert(const Filter& F, bool NachEinzelpreis)
{
    const Joins j = joins(false);
    Bau b(j);
    // The aliases AGF2, AGM and AGH are separate from AGF, AGMK and AGFK, which zusatzJoins adds
    // to the same statement.
    const QString fert = QStringLiteral("AGF2.WERT");
    const QString mat = QStringLiteral("AGM.WERT");
    const QString herst = QStringLiteral("AGH.ODHERSTELLKOSTEN");
    // The production cost is fetched for a quantity of 1 and multiplied by the ordered sum: at 2.5
    // each, positions of 10 and 30 cost 100 in total, and an order value of 120 leaves a DIFFERENZ
    // of 20. Without grouping by price, EINZELPREIS stays in the result as a constant 0, so the
    // columns are the same either way.
    QStringList kopf{QStringLiteral("select "),
                     QStringLiteral("  A.ARTIKELNR, "),
                     QStringLiteral("  (select A2.ARTIKELBEZ From ARTIKEL A2"),
                     QStringLiteral("   where A2.ARTIKELNR = A.ARTIKELNR) as ARTIKELBEZ,"),
                     QStringLiteral("  count(A.NUMMER) As ANZAHL_AUFPOS,"),
                     NachEinzelpreis ? QStringLiteral("  coalesce(A.EINZELPREIS, 0) as EINZELPREIS,")
                                     : QStringLiteral("  cast(0 as double precision) as EINZELPREIS,"),
                     QStringLiteral("  sum(coalesce(A.BMENGE, 0)) as SUMME_BESTELLMENGE,"),
                     QStringLiteral("  sum(coalesce(A.BESTELLWERT, 0)) as SUMME_BESTELLWERT,"),
                     QStringLiteral("  ") + fert + QStringLiteral(" as FERTIGUNGSKOSTEN_ARTIKEL,"),
                     QStringLiteral("  ") + mat + QStringLiteral(" as MATERIALKOSTEN_ARTIKEL,"),
                     QStringLiteral("  ") + herst + QStringLiteral(" as HERSTELLKOSTEN_ARTIKEL,"),
                     QStringLiteral("  (") + herst + QStringLiteral(" * sum(coalesce(A.BMENGE, 0))) as HERSTELLKOSTEN_GESAMT,"),
                     QStringLiteral("  (sum(coalesce(A.BESTELLWERT, 0)) - (") + herst
                         + QStringLiteral(" * sum(coalesce(A.BMENGE, 0)))) as DIFFERENZ"),
                     QStringLiteral("from AUFPOS A"),
                     QStringLiteral("  join AUFSTAMM S on (S.AUFTRAGNR = A.AUFTRAGNR)"),
                     QStringLiteral("  join ARTIKEL T on (T.ARTIKELNR = A.ARTIKELNR)"),
                     QStringLiteral("  join KUNDEN K on (K.KUNDENNR = A.KUNDENNR)")};
    kopf << QStringLiteral("  left outer join ART_GET_HERSTELLKOSTEN(A.ARTIKELNR, 1) AGH on (1 = 1)")
         << QStringLiteral("  left outer join ART_GET_MATERIALKOSTEN(A.ARTIKELNR, 1) AGM on (1 = 1)")
         << QStringLiteral("  left outer join ART_GET_FERTKOSTEN(A.ARTIKELNR, 1) AGF2 on (1 = 1)");
    // Count and sums run over the joined rows, so they hold only as long as each of these sources
    // returns at most one row per position.
    kopf << zusatzJoins(j);
    kopf << QStringLiteral("where ((K.KUNDENNR <> '0') and (K.KUNDENNR <> ''))") << QStringLiteral("  and A.PREISART = 'A'");
    bedingungen(b, F);
    // Every selected column outside an aggregate must be grouped, hence the three cost columns,
    // although they depend on the article alone. The article name comes from a subquery on
    // ARTIKELNR and needs no entry.
    QStringList gruppen{QStringLiteral("  A.ARTIKELNR")};
    if (NachEinzelpreis)
        gruppen << QStringLiteral("  A.EINZELPREIS");
    gruppen << QStringLiteral("  AGH.ODHERSTELLKOSTEN") << QStringLiteral("  AGF2.WERT") << QStringLiteral("  AGM.WERT");
    QStringList schluss{QStringLiteral("group by"), gruppen.join(QStringLiteral(",\r\n"))};
    schluss << QStringLiteral("order by");
    if (NachEinzelpreis)
        schluss << QStringLiteral("  A.ARTIKELNR,") << QStringLiteral("  A.EINZELPREIS");
    else
        schluss << QStringLiteral("  A.ARTIKELNR");
    return fertig(b, kopf, schluss);
}

// Lists one article's orders. With all joins off, filters on stock and country type are dropped,
// the status "begonnen" falls back to open positions, and the coverage kind to its order type
// alone.
Abfrage Artikel_Auftraege(const Filter& F, const QString& ArtikelNr)
{
    // only the order tables: filters on other sources are left out
    Bau b(Joins{});
    // K and T supply no columns but must stay: the where clause tests K, and the filters on
    // article group, name and reorder level name T.
    const QStringList kopf{QStringLiteral("select"),
                           QStringLiteral("  A.AUFTRAGNR, A.AUFPOS as AUFTRAGPOS,"),
                           QStringLiteral("  A.BMENGE as BESTELLMENGE,"),
                           QStringLiteral("  A.EINZELPREIS, A.TERMIN,"),
                           QStringLiteral("  S.BESTDATUM as BESTELLDATUM"),
                           QStringLiteral("from AUFPOS A"),
                           QStringLiteral("  join AUFSTAMM S on (S.AUFTRAGNR = A.AUFTRAGNR)"),
                           QStringLiteral("  join ARTIKEL T on (T.ARTIKELNR = A.ARTIKELNR)"),
                           QStringLiteral("  join KUNDEN K on (K.KUNDENNR = A.KUNDENNR)"),
                           QStringLiteral("where ((K.KUNDENNR <> '0') and (K.KUNDENNR <> ''))"),
                           QStringLiteral("  and (A.PREISART = 'A')"),
                           QStringLiteral("  and (A.ARTIKELNR = :cArtikelNr)")};
    // Bound directly because the placeholder is already written in the head. Its name differs from
    // the ARTIKELNR of the text filter, so both can apply in one statement without overwriting
    // each other.
    b.werte.insert(QStringLiteral("cArtikelNr"), ArtikelNr);
    bedingungen(b, F);
    // Latest orders first, but the positions within an order ascending.
    return fertig(b, kopf,
                  {QStringLiteral("order by"), QStringLiteral("  S.BESTDATUM desc,"), QStringLiteral("  A.AUFTRAGNR desc,"),
                   QStringLiteral("  A.AUFPOS asc")});
}

} // namespace auftragsuebersicht
