/*
 * Builds and runs the statements that sum the value of purchase order positions by one main
 * criterion. SqlBau collects the text and the bound values side by side, Sql picks the select and
 * group parts for the criterion, and Auswerten runs the result and turns its rows into list, bars
 * and total. The material-group list works differently: it runs one statement per group and adds
 * up the figures in the caller's result object. Each filter condition is appended with a leading
 * "and", so a where clause must already stand in the text. Dates, supplier, part number and the
 * group of the list are bound, while lists of group numbers are written into the text.
 */
#include "purchasing/statistik/einkaufstatistik.h"

#include <QDateTime>
#include <QLocale>
#include <QTime>

#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using namespace datenzugriff;

namespace {

// order documents and call-offs, never the blanket orders, articles and
// materials only
const char* const kEinkaufBedingung = " and (bk.Belegart='B' or bk.MKABRUF='J') \n and (bk.MKKZ='N') \n"
                                      "and(bp.Kennzeichen='A' or bp.Kennzeichen='M') ";
// values are truncated to whole units (the server has no DIV function)
const char* const kSumme = "cast(trunc(sum(bp.gesamt)) as bigint) as summe ";

// Joins the numbers for an SQL "in (...)" list, for example 3 and 7 become "3, 7". An empty list
// gives an empty text and so an invalid "in ()", which is why the callers test for it first or put
// in a number of their own.
QString zahlenliste(const QList<int>& l)
{
    QStringList s;
    for (int n : l)
        s << QString::number(n);
    return s.join(QStringLiteral(", "));
}

// Sorts by the alias summe, so it fits only statements that select a column of that name. Any
// value other than 1 and 2 adds no order clause.
QString sortierung(int s)
{
    if (s == 1)
        return QStringLiteral("\norder by summe ");
    if (s == 2)
        return QStringLiteral("\norder by summe desc ");
    return QString();
}

// the to-date counts as a whole day
QDateTime tagesende(const QDate& d)
{
    // The column may carry a time of day, so comparing "<=" with midnight would lose everything
    // later on the last day. With 31.01.2024 the limit is 31.01.2024 23:59:59.999.
    return QDateTime(d, QTime(23, 59, 59, 999));
}

// Holds the filter by reference, so it must not outlive the TStatistikFilter it was made from.
// Text and values grow together: a method that writes a placeholder such as :dVon also inserts the
// value of that name, and one that skips its condition inserts nothing.
struct SqlBau {
    const TStatistikFilter& F;
    QString sql;
    QVariantMap werte;

    // The same column serves the period filter and, for criterion 1, the grouping, so rows are
    // filtered and grouped by the same date.
    QString datumsspalte() const { return F.Termin ? QStringLiteral("BP.TERMIN") : QStringLiteral("BK.DATUM"); }
    void zeile(const QString& s) { sql += QLatin1Char('\n') + s; }
    // Each end of the period is optional: an invalid date leaves its condition out and the period
    // stays open on that side. The start is bound as midnight, so the first day counts in full.
    void zeitraum()
    {
        if (F.Von.isValid()) {
            zeile(QStringLiteral(" and ") + datumsspalte() + QStringLiteral(" >= :dVon"));
            werte.insert(QStringLiteral("dVon"), QDateTime(F.Von, QTime(0, 0)));
        }
        if (F.Bis.isValid()) {
            zeile(QStringLiteral(" and ") + datumsspalte() + QStringLiteral(" <= :dBis"));
            werte.insert(QStringLiteral("dBis"), tagesende(F.Bis));
        }
    }
    // A date still set in the filter has no effect unless the period is one of the three chosen
    // criteria. For code 230 the dates are ignored, for code 213 they apply.
    void zeitraumWennGezeigt()
    {
        if (F.K.enthaelt(1))
            zeitraum();
    }
    void lieferant()
    {
        if (F.K.enthaelt(2) && F.LiefNr > 0) {
            // Tests the order header's supplier number, so the condition also works in statements
            // that do not join lieferst.
            zeile(QStringLiteral(" and bk.liefnr = :iLiefNr"));
            werte.insert(QStringLiteral("iLiefNr"), F.LiefNr);
        }
    }
    // quellen and warengruppe both ask this method, so the alias ag is joined whenever the
    // condition uses it. A change to the test has to stay in this one place.
    bool mitWarengruppe() const { return F.K.enthaelt(3) && !F.Warengruppen.isEmpty(); }
    bool mitMaterialgruppe() const { return F.K.enthaelt(4) && !F.Materialgruppen.isEmpty(); }
    void warengruppe()
    {
        if (mitWarengruppe())
            zeile(QStringLiteral(" and ag.nummer in (") + zahlenliste(F.Warengruppen) + QStringLiteral(")"));
    }
    void materialgruppe()
    {
        if (mitMaterialgruppe())
            zeile(QStringLiteral(" and mg.nummer in (") + zahlenliste(F.Materialgruppen) + QStringLiteral(")"));
    }
    void teil()
    {
        // Article and material number share one filter, so either criterion switches it on. A
        // number of blanks counts as no filter.
        if ((F.K.enthaelt(5) || F.K.enthaelt(6)) && !F.TeileNr.trimmed().isEmpty()) {
            // Anything but 'M' is taken as 'A', so only one of these two letters can get into the
            // statement text; the part number itself is bound.
            const QChar art = F.TeileArt == QLatin1Char('M') ? QLatin1Char('M') : QLatin1Char('A');
            zeile(QStringLiteral(" and UPPER(bp.kennzeichen) = '") + art + QStringLiteral("' and bp.teilenr = :cTeileNr "));
            werte.insert(QStringLiteral("cTeileNr"), F.TeileNr.trimmed());
        }
    }
    // supplier, order and position, with the article or material tables a
    // group filter needs; group filters count only positions of their kind
    QString quellen(bool mitLieferant) const
    {
        QString von = QStringLiteral("from ");
        QString wo = QStringLiteral(" where ");
        if (mitLieferant) {
            von += QStringLiteral("lieferst ls, ");
            wo += QStringLiteral("ls.liefnr = bk.liefnr and ");
        }
        von += QStringLiteral("bestkopf bk, bestpos bp");
        wo += QStringLiteral("bk.bestnr = bp.bestnr ");
        if (mitWarengruppe()) {
            von += QStringLiteral(", artikel a, artikelgruppen ag");
            // Article and material numbers both stand in bp.teilenr, so the join alone could match
            // a position of the other kind with the same number. The test on kennzeichen keeps
            // them apart.
            wo += QStringLiteral("and bp.teilenr = a.artikelnr and a.gruppennr = ag.nummer and bp.kennzeichen = 'A' ");
        } else if (mitMaterialgruppe()) {
            von += QStringLiteral(", matstamm ms, matgrupp mg");
            wo += QStringLiteral("and bp.teilenr = ms.materialnr_str and ms.gruppe = mg.nummer and bp.kennzeichen = 'M' ");
        }
        return von + wo;
    }
};

// Formats with German thousands separators whatever the system's locale is: 1234567 becomes
// "1.234.567".
QString titelZahl(qint64 n)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(n);
}

} // namespace

// Takes the code apart digit by digit: 213 gives Haupt 2, Sub1 1 and Sub2 3, and 120 gives Haupt
// 1, Sub1 2 and Sub2 0. Haupt is not cut to one digit, so a code of 1000 or more gives a main
// criterion that no evaluation knows.
TStatistikKriterien TStatistikKriterien::ausCode(int Code)
{
    TStatistikKriterien k;
    k.Haupt = Code / 100;
    k.Sub1 = (Code / 10) % 10;
    k.Sub2 = Code % 10;
    return k;
}

QString TEinkaufStatistik::Auswertungsname(const TStatistikFilter& F)
{
    switch (F.K.Haupt) {
    case 1:
        return F.Jahr ? QStringLiteral("Zeitraum jährlich") : QStringLiteral("Zeitraum monatlich");
    case 2:
        // With Haupt 2 the first test is already true, so the supplier number alone decides
        // between the name and an empty text.
        return F.K.enthaelt(2) && F.LiefNr > 0 ? QString() : QStringLiteral("Lieferanten");
    case 3:
        return QStringLiteral("Warengruppen");
    case 4:
        return QStringLiteral("Materialgruppe");
    case 5:
        return QStringLiteral("Artikelnummern");
    case 6:
        return QStringLiteral("Materialnummern");
    case 7:
        return QStringLiteral("Materialgruppen");
    default:
        return QString();
    }
}

// Puts together one phrase from each table, indexed by criterion. Code 213 gives "Auswertung von
// Lieferanten in einem Zeitraum der Warengruppen". An unused criterion takes the empty entry 0,
// but its separating blank stays, so code 120 ends with a blank.
QString TEinkaufStatistik::Beschreibung(const TStatistikKriterien& K)
{
    static const char* const haupt[] = {"",
                                        "Auswertung nach Zeitraum",
                                        "Auswertung von Lieferanten",
                                        "Auswertung von Warengruppen",
                                        "Auswertung von Materialgruppen",
                                        "Auswertung von Artikelnummern",
                                        "Auswertung von Materialnummern"};
    static const char* const erste[] = {"",
                                        "in einem Zeitraum",
                                        "von Lieferanten",
                                        "der Warengruppen",
                                        "der Materialgruppen",
                                        "der Artikelnummern",
                                        "der Materialnummern"};
    static const char* const zweite[] = {"",
                                         "in einem Zeitraum",
                                         "eines bestimmten Lieferanten",
                                         "der Warengruppen",
                                         "der Materialgruppen",
                                         "der Artikelnummern",
                                         "der Materialnummern"};
    // The bounds 0 to 6 must follow the length of the three tables; a criterion outside them gives
    // an empty text instead of reading past the end.
    const auto text = [](const char* const* t, int i) { return QString::fromUtf8(i >= 0 && i <= 6 ? t[i] : ""); };
    // The list mode 7 has no entry of its own and borrows the wording of the material groups.
    const int h = K.Haupt == 7 ? 4 : K.Haupt;
    return text(haupt, h) + QLatin1Char(' ') + text(erste, K.Sub1) + QLatin1Char(' ') + text(zweite, K.Sub2);
}

// Places the panels from top to bottom: main criterion at Basis, first sub-criterion below it,
// second at a fixed distance of 138. With the default 375, code 213 gives 2 at 375, 1 at 424 and 3
// at 513. A criterion that is missing from the map has no place and is not shown.
QMap<int, int> TEinkaufStatistik::PanelPositionen(const TStatistikKriterien& K, int Basis)
{
    QMap<int, int> p;
    const int haupt = K.Haupt == 7 ? 4 : K.Haupt;
    if (haupt >= 1 && haupt <= 6)
        p.insert(haupt, Basis);
    if (K.Sub1 >= 1 && K.Sub1 <= 6) {
        int oben = Basis + 49;
        // Below the main criterion period, another first sub-criterion starts 89 instead of 49
        // further down: code 120 puts panel 2 at 464.
        if (K.Sub1 != 1 && haupt == 1)
            oben = Basis + 89;
        p.insert(K.Sub1, oben);
    }
    // Inserted last, so if the same criterion was given twice, this position replaces the earlier
    // one in the map.
    if (K.Sub2 >= 1 && K.Sub2 <= 6)
        p.insert(K.Sub2, Basis + 138);
    // the article and material panel is one panel
    if (p.contains(6) && !p.contains(5))
        p.insert(5, p.value(6));
    // Criterion 6 keeps its own entry beside the added 5, so code 600 returns both with the same
    // top, and a caller can look up either number.
    return p;
}

// Chooses the statement by main criterion. The default branch, which also takes the list mode 7,
// returns an empty statement, and Auswerten relies on this to run nothing. MitAdresse matters only
// for criterion 2.
TStatistikSql TEinkaufStatistik::Sql(const TStatistikFilter& F, bool MitAdresse)
{
    SqlBau b{F, {}, {}};
    const QString summe = QLatin1String(kSumme);
    switch (F.K.Haupt) {
    case 1: {
        const QString spalte = b.datumsspalte();
        b.sql = F.Jahr ? QStringLiteral("select extract(year from ") + spalte + QStringLiteral(") as jahr, ")
                       : QStringLiteral("select extract(Month from ") + spalte + QStringLiteral(") as monat, extract(year from ")
                             + spalte + QStringLiteral(") as jahr, ");
        b.sql += summe;
        // The condition that follows starts with "and", so it has to come after quellen, which
        // ends inside the where clause.
        b.zeile(b.quellen(b.mitWarengruppe() || b.mitMaterialgruppe()));
        b.zeile(QLatin1String(kEinkaufBedingung));
        b.zeitraum();
        b.lieferant();
        b.warengruppe();
        b.materialgruppe();
        b.teil();
        // Repeats the select's expressions exactly, because the server accepts only grouped
        // expressions beside the sum. Grouping by year as well as month keeps March 2023 apart
        // from March 2024.
        b.zeile(F.Jahr ? QStringLiteral(" group by extract(year from ") + spalte + QStringLiteral(")")
                       : QStringLiteral(" group by extract(year from ") + spalte + QStringLiteral("), extract(month from ")
                             + spalte + QStringLiteral(")"));
        break;
    }
    case 2: {
        b.sql = MitAdresse ? QStringLiteral("select ls.liefnr, ls.name, LS.STRASSE, LS.PLZ_ORT, LS.TELEFON, LS.FAX, ")
                           : QStringLiteral("select ls.liefnr, ls.name, ");
        b.sql += summe;
        b.zeile(b.quellen(true));
        b.zeile(QLatin1String(kEinkaufBedingung));
        b.zeitraumWennGezeigt();
        b.lieferant();
        b.warengruppe();
        b.materialgruppe();
        b.teil();
        // Each address field in the select must also stand here. Whoever adds a field changes both
        // places.
        b.zeile(MitAdresse ? QStringLiteral(" group by ls.liefnr, ls.name, LS.STRASSE, LS.PLZ_ORT, LS.TELEFON, LS.FAX")
                           : QStringLiteral(" group by ls.liefnr, ls.name"));
        // The address list leaves before the shared end of the method, so F.Sortierung has no
        // effect on it.
        if (MitAdresse)
            return {b.sql, b.werte};
        break;
    }
    case 3: {
        b.sql = QStringLiteral("select ag.gruppenname, ") + summe
                + QStringLiteral("from bestkopf bk, bestpos bp, artikel a, artikelgruppen ag where bk.bestnr = bp.bestnr "
                                 "and bp.teilenr = a.artikelnr and a.gruppennr = ag.nummer and bp.kennzeichen = 'A' ");
        b.zeile(QLatin1String(kEinkaufBedingung));
        b.zeitraumWennGezeigt();
        // The group tables are joined in every case here, so the list itself is tested and not
        // mitWarengruppe. An empty list means all product groups.
        if (!F.Warengruppen.isEmpty())
            b.zeile(QStringLiteral(" and ag.nummer in (") + zahlenliste(F.Warengruppen) + QStringLiteral(")"));
        b.lieferant();
        b.zeile(QStringLiteral(" group by ag.gruppenname"));
        break;
    }
    case 4: {
        b.sql = QStringLiteral("select mg.bezeichnung, ") + summe
                + QStringLiteral("from bestkopf bk join bestpos bp on (bk.bestnr = bp.bestnr) join matstamm ms on "
                                 "(bp.teilenr = ms.materialnr_str) join matgrupp mg on (ms.gruppe = mg.nummer) where "
                                 "mg.bezeichnung <> '' and bp.kennzeichen = 'M'");
        b.zeile(QLatin1String(kEinkaufBedingung));
        if (!F.Materialgruppen.isEmpty())
            b.zeile(QStringLiteral(" and mg.nummer in (") + zahlenliste(F.Materialgruppen) + QStringLiteral(")"));
        b.zeitraumWennGezeigt();
        b.lieferant();
        b.zeile(QStringLiteral(" group by mg.bezeichnung"));
        break;
    }
    case 5:
    case 6: {
        // The main criterion fixes the kind of part, while teil() adds its own test from
        // F.TeileArt. When a part number is given, both must agree: criterion 6 with TeileArt 'A'
        // asks for 'M' and 'A' at once and finds no row.
        const QChar art = F.K.Haupt == 5 ? QLatin1Char('A') : QLatin1Char('M');
        b.sql = QStringLiteral("select bp.teilenr as teilenr, ") + summe
                + QStringLiteral("from bestkopf bk, bestpos bp where bk.bestnr = bp.bestnr and UPPER(bp.kennzeichen) = '")
                + art + QLatin1Char('\'');
        b.zeile(QLatin1String(kEinkaufBedingung));
        b.teil();
        b.zeitraumWennGezeigt();
        b.lieferant();
        b.zeile(QStringLiteral(" group by bp.teilenr"));
        break;
    }
    default:
        return {};
    }
    // Comes after the group clause of the chosen branch, since an order clause has to be the last
    // part of the statement.
    b.sql += sortierung(F.Sortierung);
    return {b.sql, b.werte};
}

// Looks the fields up by upper-case names, and the map's keys are case-sensitive, so the row must
// carry its field names in upper case. A missing field gives an empty part of the label, not an
// error.
QString TEinkaufStatistik::Beschriftung(const TStatistikFilter& F, const QVariantMap& Zeile)
{
    const auto feld = [&Zeile](const char* n) { return Zeile.value(QLatin1String(n)).toString().trimmed(); };
    switch (F.K.Haupt) {
    case 1:
        if (F.Jahr)
            return feld("JAHR");
        // Takes the last two digits of the four-digit year: month 3 and year 2024 give "3/24".
        return feld("MONAT") + QLatin1Char('/') + feld("JAHR").mid(2, 2);
    case 2:
        return feld("NAME").left(15);
    case 3:
        return feld("GRUPPENNAME").left(15);
    case 4:
        return feld("BEZEICHNUNG");
    case 5:
        return feld("TEILENR").left(20);
    case 6:
        return feld("TEILENR");
    default:
        return QString();
    }
}

// Runs the statement of Sql once and fills the list, the bars and the total in one pass. A filter
// without a statement returns a result that holds nothing but the name. An error from the database
// goes to the caller.
TStatistikErgebnis TEinkaufStatistik::Auswerten(mv::db::Transaction* T, const TStatistikFilter& F, qint64 Schwelle)
{
    TStatistikErgebnis e;
    e.Auswertung = Auswertungsname(F);
    const TStatistikSql s = Sql(F);
    if (s.Sql.isEmpty())
        return e;
    auto q = abfrage(T, s.Sql, s.Werte);
    q->open();
    // Taken from the opened query before the loop, so the column names are there even if no row is
    // found.
    for (int i = 0; i < q->fieldCount(); ++i)
        e.Spalten << q->field(i).fieldName();
    for (; !q->eof(); q->next()) {
        QVariantList werte;
        QVariantMap zeile;
        for (int i = 0; i < q->fieldCount(); ++i) {
            werte << q->field(i).value();
            // The row is kept twice: as a list in column order for the table, and by name for the
            // bar label.
            zeile.insert(q->field(i).fieldName(), q->field(i).value());
        }
        e.Zeilen << werte;
        const qint64 wert = q->fieldByName(QStringLiteral("SUMME")).asInt64();
        // The threshold limits the bars only. With 1000 and the sums 1500 and 800 there is one
        // bar, but two rows and a total of 2300.
        if (wert >= Schwelle)
            e.Balken << TStatistikBalken{Beschriftung(F, zeile), wert};
        // Adds values that the server has already truncated per row: groups of 10.9 and 5.8 count
        // as 10 and 5, giving 15 and not 16.
        e.Gesamt += wert;
    }
    q->close();
    return e;
}

// Sums one group over the numbers the procedure returns for it. There is no group clause, so the
// statement gives a single row even if nothing matches. The tests on BP, BK and MG in the where
// clause remove the rows that the outer joins would fill with nulls.
TStatistikSql TEinkaufStatistik::MaterialgruppeSql(const TStatistikFilter& F, int Gruppe)
{
    SqlBau b{F, {}, {}};
    b.sql = QStringLiteral(
        "Select '' as BEZEICHNUNG, cast(trunc(Sum(BP.GESAMT)) as bigint) As SUMME, cast(trunc(sum(MS.gewicht*BP.LMENGE)) as bigint) as Gewicht From "
        "MATGRUPP_GET_UNTERGRUPPEN(:Nummer, 'J') MGU Left Outer Join MATGRUPP MG On (MG.NUMMER = "
        "MGU.O_INUMMER_UNTERGRUPPE) Left Outer Join MATSTAMM MS On (MS.GRUPPE = MGU.O_INUMMER_UNTERGRUPPE) Left Outer "
        "Join BESTPOS BP On (BP.TEILENR = MS.MATERIALNR_STR) Left Outer Join BESTKOPF BK On (BK.BESTNR = BP.BESTNR) "
        "Where MG.BEZEICHNUNG <> '' And (BP.KENNZEICHEN = 'M') And (BK.BELEGART = 'B' Or BK.MKABRUF = 'J') And "
        "BK.MKKZ = 'N' ");
    b.werte.insert(QStringLiteral("Nummer"), Gruppe);
    b.zeitraumWennGezeigt();
    b.lieferant();
    b.sql += sortierung(F.Sortierung);
    return {b.sql, b.werte};
}

// Fills two results: the returned list has a row for every group that was run, while the bars and
// the total go into Ergebnis. Those are added to what is already there and not reset, so the
// caller passes a fresh object. Its Spalten and Zeilen stay untouched.
QList<TMaterialgruppenZeile> TEinkaufStatistik::Materialgruppen_Auswerten(mv::db::Transaction* T,
                                                                           const TStatistikFilter& F,
                                                                           const QList<std::pair<int, QString>>& Gruppen,
                                                                           qint64 Schwelle, TStatistikErgebnis& Ergebnis,
                                                                           const std::function<bool(const QString&)>& Weiter)
{
    QList<TMaterialgruppenZeile> zeilen;
    TStatistikFilter f = F;
    // Works on a copy, because the name for the list mode depends on Haupt 7. Supplier and period
    // now count only if they are among the sub-criteria.
    f.K.Haupt = 7;
    Ergebnis.Auswertung = Auswertungsname(f);
    for (const auto& [nummer, titel] : Gruppen) {
        const TStatistikSql s = MaterialgruppeSql(f, nummer);
        // Asked before the query is opened, so a refused group costs no database work. The groups
        // already done stay in the list and in the total.
        if (Weiter && !Weiter(s.Sql))
            break;
        auto q = abfrage(T, s.Sql, s.Werte);
        q->open();
        TMaterialgruppenZeile z;
        z.Nummer = nummer;
        // The caption comes from the caller, as the statement selects only a constant in place of
        // a name.
        z.Bezeichnung = titel;
        if (!q->eof()) {
            z.Gewicht = q->fieldByName(QStringLiteral("GEWICHT")).asInt64();
            z.Wert = q->fieldByName(QStringLiteral("SUMME")).asInt64();
        }
        q->close();
        zeilen << z;
        if (z.Wert >= Schwelle)
            Ergebnis.Balken << TStatistikBalken{titel, z.Wert};
        Ergebnis.Gesamt += z.Wert;
    }
    return zeilen;
}

// Lists the materials behind a group's figures with the same document conditions and the same
// weight formula, one row per material. Supplier and period follow the chosen criteria as in
// MaterialgruppeSql.
TStatistikSql TEinkaufStatistik::DetailsSql(const TStatistikFilter& F, const QList<int>& Gruppen)
{
    SqlBau b{F, {}, {}};
    b.sql = QStringLiteral(
        "select bp.teilenr as MaterialNr, ms.matbezeich as Materialbezeichnung, ms.matwerkst as Werkstoff, ms.formatx, "
        "ms.formaty, ms.formatz, cast(trunc(sum(MS.gewicht*BP.LMENGE)) as bigint) as Gewicht, cast(trunc(sum(bp.lmenge)) as bigint) as Liefermenge, "
        "cast(trunc(sum(bp.gesamt)) as bigint) as summe from bestkopf bk join bestpos bp on (bk.bestnr = bp.bestnr) join matstamm ms "
        "on (bp.teilenr = ms.materialnr_str) join matgrupp mg on (ms.gruppe = mg.nummer) where (bk.Belegart='B' or "
        "bk.MKABRUF='J') and (bk.MKKZ='N') and(bp.Kennzeichen='M')");
    // An empty list becomes -1 to keep the "in" valid. Leaving the condition out would instead
    // list the materials of all groups.
    b.zeile(QStringLiteral(" and mg.nummer in (") + (Gruppen.isEmpty() ? QStringLiteral("-1") : zahlenliste(Gruppen))
            + QStringLiteral(")"));
    b.zeitraumWennGezeigt();
    b.lieferant();
    // Material name, work material and formats are not summed, so each of them must be grouped
    // along with the number.
    b.zeile(QStringLiteral(" group by bp.teilenr, ms.matbezeich, ms.matwerkst, ms.formatx, ms.formaty, ms.formatz "));
    b.zeile(QStringLiteral(" order by bp.teilenr asc "));
    return {b.sql, b.werte};
}

// Returns the numbers in the order the procedure delivers them; the list has the form that
// DetailsSql and the filter's Materialgruppen take.
QList<int> TEinkaufStatistik::Materialgruppe_Mit_Untergruppen(mv::db::Transaction* T, int Gruppe)
{
    QList<int> l;
    auto q = abfrage(T,
                     QStringLiteral("select mgu.O_INUMMER_UNTERGRUPPE from MATGRUPP_GET_UNTERGRUPPEN(:iGruppe, 'J') mgu"),
                     {{QStringLiteral("iGruppe"), Gruppe}});
    q->open();
    for (; !q->eof(); q->next())
        l << q->field(0).asInteger();
    q->close();
    return l;
}

// Starts with a blank so that it can be appended to other title text. Both dates give " von
// 01.01.2024 bis 31.01.2024", a start alone " seit 01.01.2024", an end alone " bis 31.01.2024",
// and no date an empty text.
QString TEinkaufStatistik::Zeitraum_Titel(const QDate& Von, const QDate& Bis)
{
    const QString fmt = QStringLiteral("dd.MM.yyyy");
    QString t;
    if (Von.isValid())
        t += (Bis.isValid() ? QStringLiteral(" von ") : QStringLiteral(" seit ")) + Von.toString(fmt);
    if (Bis.isValid())
        t += QStringLiteral(" bis ") + Bis.toString(fmt);
    return t;
}

// The result has four entries even if a part is empty, so a caller can address the lines by index.
// A total of 1234567 reads "Gesamt: 1.234.567".
QStringList TEinkaufStatistik::Titel(const QString& Auswertung, const QString& Filterteile, const QString& Zeitraum,
                                     qint64 Gesamt)
{
    return {QStringLiteral("Umsatzauswertung / ") + Auswertung, Filterteile, Zeitraum,
            QStringLiteral("Gesamt: ") + titelZahl(Gesamt)};
}
