// Building the lines of a count list.
#include "stock/inventur/zaehllistenaufbau.h"

#include <QDate>
#include <QStringList>
#include <QTreeWidget>
#include <memory>

#include "articles/daten/datamaterial.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Lines of INVENTUR_LISTE through one prepared insert per column set; the
// number is the one given, else the next free one of the numbering
// procedure.
class ZeilenSchreiber {
public:
    // The transaction is held as a plain pointer and not deleted here, so it must outlive the
    // writer.
    explicit ZeilenSchreiber(mv::db::Transaction* t) : m_t(t) {}
    // Passing 0 selects the variant in which the insert draws the line's number itself.
    void schreiben(int kopf, const QVariantMap& werte) { schreiben(kopf, 0, werte); }
    // `nummer` above 0: the line's number, drawn before
    void schreiben(int kopf, int nummer, const QVariantMap& werte)
    {
        // A QVariantMap hands out its keys sorted, so two maps with the same columns give the same
        // list whatever order they were filled in. The comparison below relies on that.
        const QStringList namen = werte.keys();
        const bool mitNummer = nummer > 0;
        // The SQL text depends on the column names and on whether the number is given. While both
        // stay the same, the prepared statement is reused and just gets new values, which saves a
        // prepare per line.
        if (!m_anweisung || namen != m_namen || mitNummer != m_mitNummer) {
            // These four columns are set here for each line. The caller's map must not contain
            // them, or the column would stand twice in the insert.
            QStringList spalten{QStringLiteral("NUMMER"), QStringLiteral("NUMMER_INVENTUR_KOPF"),
                                QStringLiteral("INV_GEBUCHT_ERLEDIGT"), QStringLiteral("BEWERTUNG_GRAD")};
            QStringList platz{mitNummer ? QStringLiteral(":NUMMER_NEU")
                                        : QStringLiteral("(select NEXT_ID from INVENTUR_LISTE_NEXTNUMMER)"),
                              QStringLiteral(":KOPF"), QStringLiteral("'N'"), QStringLiteral("100")};
            // Columns and placeholders grow in step, so the n-th value belongs to the n-th column.
            // The map key serves as column name and as parameter name, so it must be a column of
            // INVENTUR_LISTE.
            for (const QString& n : namen) {
                spalten << n;
                platz << QLatin1Char(':') + n;
            }
            m_anweisung = std::make_unique<mv::db::Statement>(m_t->defaultDatabase(), m_t);
            m_anweisung->setSql(QStringLiteral("insert into INVENTUR_LISTE (") + spalten.join(QStringLiteral(", "))
                                + QStringLiteral(") values (") + platz.join(QStringLiteral(", ")) + QStringLiteral(")"));
            // Remembered so that the next call can tell whether the statement still fits.
            m_namen = namen;
            m_mitNummer = mitNummer;
        }
        // The parameter NUMMER_NEU exists only in the variant with a given number; in the other
        // one the subselect stands in its place.
        if (mitNummer)
            m_anweisung->paramByName(QStringLiteral("NUMMER_NEU")).setValue(nummer);
        m_anweisung->paramByName(QStringLiteral("KOPF")).setValue(kopf);
        // The keys are the ones the statement was built from, so each of its column parameters
        // gets a fresh value and nothing from the line before remains in a reused statement.
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            m_anweisung->paramByName(it.key()).setValue(it.value());
        m_anweisung->execQuery();
    }

private:
    mv::db::Transaction* m_t;
    QStringList m_namen;
    bool m_mitNummer = false;
    // Empty until the first line is written; replaced when the column set or the kind of numbering
    // changes.
    std::unique_ptr<mv::db::Statement> m_anweisung;
};

// For single lines: the writer lives for this one call, so the insert is prepared anew each time.
// Where many lines with equal columns are written, as in the count list, a ZeilenSchreiber kept
// across the loop avoids that.
void zeileSchreiben(mv::db::Transaction* t, int kopf, const QVariantMap& werte)
{
    ZeilenSchreiber(t).schreiben(kopf, werte);
}

// A null value that still carries the type double, used for the dimensions of a header line, where
// 0 would look like a measured size.
QVariant nullDouble() { return QVariant(QMetaType::fromType<double>()); }

// Turns 3, 7 and 12 into "3, 7, 12" for an SQL "in (...)". An empty list gives an empty text, and
// "in ()" is not valid SQL, so the caller has to leave out the whole condition in that case.
QString sqlInListe(const QList<int>& zahlen)
{
    QStringList t;
    for (int n : zahlen)
        t << QString::number(n);
    return t.join(QStringLiteral(", "));
}

} // namespace

TZaehllistenAufbau::TZaehllistenAufbau(mv::db::Transaction* transaktion) : m_t(transaktion) {}

// Creates the header record with default settings and returns its number, which the other methods
// take as KopfNr. Errors are not caught here but reach the caller as exceptions.
int TZaehllistenAufbau::_ErstelleInventurKopfDatensatz()
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // The number is read before the insert because it is needed twice: as the key of the new
    // record and as the return value.
    const int nummer = wert(m_t, QStringLiteral("select NEXT_ID from INVENTUR_KOPF_NEXTNUMMER")).toInt();
    ausfuehren(m_t,
               QStringLiteral("insert into INVENTUR_KOPF (NUMMER, JAHR, ERSTELLT_AM, ERSTELLT_VON_PERSNR, TITEL, "
                              "FILTER_BESCHREIBUNG, BEMERKUNG, ERLEDIGT, LISTE_FUER_TEILEART, TAFELFORMAT, "
                              "AUSWERTUNGSLISTE, AUSWERTUNG_TEILEART, AUSWERTUNG_MIT_ZEITRAUM, AUSWERTUNG_ART, "
                              "AUSWERTUNG_ARTIKELTYP_NR, AUSWERTUNG_TAFELFORMAT, NUR_KOPFLISTE) values (:n, :j, :am, -1, "
                              "'', '', '', 'N', '0', 'S', 'N', 'M', 'N', 'KI', 0, 'S', 'N')"),
               {{QStringLiteral("n"), nummer},
                {QStringLiteral("j"), QDate::currentDate().year()},
                {QStringLiteral("am"), QDateTime::currentDateTime()}});
    ta.festschreiben();
    return nummer;
}

// Collects the picked locations and everything below them, in the order of the tree from top to
// bottom. A missing tree gives an empty list. The location number is expected in the UserRole data
// of column 0.
QList<TZaehllistenOrt> TZaehllistenAufbau::_Orte_Aus_Baum(QTreeWidget* Baum, const QSet<int>& Gewaehlt)
{
    QList<TZaehllistenOrt> orte;
    if (!Baum)
        return orte;
    // Counts all nodes, including those skipped below, because the loop header advances it even on
    // continue. With A, its children A1 and A2, and then B, picking just B gives it the index 3,
    // not 0.
    int index = 0;
    for (QTreeWidgetItemIterator it(Baum); *it; ++it, ++index) {
        QTreeWidgetItem* k = *it;
        // taken when it or one of its parents was picked
        bool drin = false;
        // Climbs from the node to the root and stops at the first picked number, so picking a
        // parent brings in its whole subtree.
        for (QTreeWidgetItem* p = k; p && !drin; p = p->parent())
            drin = Gewaehlt.contains(p->data(0, Qt::UserRole).toInt());
        if (!drin)
            continue;
        TZaehllistenOrt o;
        o.LagerortNr = k->data(0, Qt::UserRole).toInt();
        o.Name = k->text(0);
        QStringList namen;
        // Prepending while climbing puts the root first: a shelf inside a hall becomes "hall /
        // shelf".
        for (QTreeWidgetItem* p = k; p; p = p->parent())
            namen.prepend(p->text(0));
        o.Pfad = namen.join(QStringLiteral(" / "));
        // The path is empty just for a top-level node without text; a nested node has at least the
        // separator in it.
        if (o.Pfad.isEmpty())
            o.Pfad = QStringLiteral("Lagerplatz-Strukturpfad: ?");
        o.BaumIndex = index;
        o.HatKinder = k->childCount() > 0;
        // True when the node itself was picked, false when it came in through a parent. This ends
        // up in LAGERORT_SELEKTIERT as 'J' or 'N'.
        o.Selektiert = Gewaehlt.contains(o.LagerortNr);
        orte << o;
    }
    return orte;
}

// The order of the replacements matters. A space before a colon is first moved behind it, then one
// space behind the colon is dropped: "Blech : 2 mm" becomes "Blech:  2 mm" and then "Blech: 2 mm",
// while "Blech :2 mm" ends as "Blech:2 mm". The cut to 100 characters comes last, so it counts the
// cleaned text.
QString TZaehllistenAufbau::Teilebezeichnung_Bereinigen(const QString& Text)
{
    QString t = Text.trimmed();
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QStringLiteral(" :"), QStringLiteral(": "));
    t.replace(QStringLiteral(": "), QStringLiteral(":"));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t.left(100);
}

// Counts the lines of a list. A failed query comes back as an error result and not as 0, since
// both builders take 0 as leave to write and _Zeilen_Loeschen takes it as proof of success.
TErgebnis<int> TZaehllistenAufbau::zeilenAnzahl(int kopfNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        const int n = wert(m_t,
                           QStringLiteral("select count(ivl.NUMMER) as ANZAHL from INVENTUR_LISTE ivl where "
                                          "(ivl.NUMMER_INVENTUR_KOPF = :iNummer_Inventur_Kopf)"),
                           {{QStringLiteral("iNummer_Inventur_Kopf"), kopfNr}})
                          .toInt();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Öffnen der Abfrage \"Anzahl Datensätze in der Inventurliste\""), e);
    }
}

// Counts the lines in which a quantity was entered. The test is for not null, so an entered 0
// counts as counted.
TErgebnis<int> TZaehllistenAufbau::_Gezaehlte_Zeilen(int KopfNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        const int n = wert(m_t,
                           QStringLiteral("select count(ivl.NUMMER) as ANZAHL from INVENTUR_LISTE ivl where "
                                          "(ivl.INV_ERFASST_MENGE is not null) and (ivl.NUMMER_INVENTUR_KOPF = "
                                          ":iNummer_Inventur_Kopf)"),
                           {{QStringLiteral("iNummer_Inventur_Kopf"), KopfNr}})
                          .toInt();
        ta.festschreiben();
        return n;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(
            QStringLiteral("Fehler beim Öffnen der Abfrage \"Anzahl erfasster Zählmengen der Inventurliste\""), e);
    }
}

// Clears both references, whether a line points to the list by its header number or by one of its
// line numbers. It opens no transaction guard of its own, so it takes effect together with what
// the caller does next.
void _HE_Uebernahmen_Loesen(mv::db::Transaction* t, int KopfNr)
{
    ausfuehren(t,
               QStringLiteral("update INVENTUR_HE_LISTE set INVENTUR_LISTE_SATZ_NR = null, INVENTUR_LISTE_KOPF_NR = null "
                              "where INVENTUR_LISTE_KOPF_NR = :k or INVENTUR_LISTE_SATZ_NR in (select il.NUMMER from "
                              "INVENTUR_LISTE il where il.NUMMER_INVENTUR_KOPF = :k)"),
               {{QStringLiteral("k"), KopfNr}});
}

// Empties a list and reports whether it is really empty afterwards. A list that had no lines gives
// true as well.
bool TZaehllistenAufbau::_Zeilen_Loeschen(int KopfNr)
{
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        // semi-finished lines taken over into this list can be taken over again
        _HE_Uebernahmen_Loesen(m_t, KopfNr);
        // Must come after the release above: that update finds part of its rows through the lines
        // of this list, which are gone once this has run.
        ausfuehren(m_t,
                   QStringLiteral("delete from INVENTUR_LISTE ivl where (ivl.NUMMER_INVENTUR_KOPF = :iNummer_Inventur_Kopf)"),
                   {{QStringLiteral("iNummer_Inventur_Kopf"), KopfNr}});
        ta.festschreiben();
    } catch (const std::exception&) {
        return false;
    }
    // Success is judged by counting again after the commit. A count that fails is treated like
    // remaining lines and gives false.
    const TErgebnis<int> rest = zeilenAnzahl(KopfNr);
    return rest.ok() && *rest == 0;
}

// Writes, for each location, one header line and the part lines in stock there. The result is the
// number of lines written, -1 if the list already has lines, or an error if that could not be
// checked. A location that fails does not stop the others; it shows up in Fehler, and the first
// message in ErsterFehler.
TErgebnis<int> TZaehllistenAufbau::_Zaehlliste_Erstellen(int KopfNr, const QList<TZaehllistenOrt>& Orte,
                                                         const TZaehllistenParameter& P)
{
    ErsterFehler = {};
    const TErgebnis<int> vorhanden = zeilenAnzahl(KopfNr);
    if (!vorhanden)
        return vorhanden;
    // A second run would add the same locations again, so a list with lines is left as it is. The
    // lines have to be deleted first, for example by _Zeilen_Loeschen.
    if (*vorhanden > 0)
        return -1;
    // "0" takes articles and materials, "A" articles, "M" materials. With another value no part
    // query is built and just the header lines are written.
    const QString bereich = P.ListeFuerTeileart.trimmed().toUpper();
    const QString format = P.Tafelformat.trimmed().toUpper();
    // Tests for unequal to 0, not for greater, so a negative stock such as -3 stays on the list
    // while 0 is left out.
    const QString nullbestand = P.AuchNullbestaende ? QString() : QStringLiteral(" and lb.BESTAND_LAGERORT <> 0.0");
    // Both selects must deliver the same 16 columns in the same order: they are joined by "union
    // all", and the line-by-line path below reads them by position. For articles, which have no
    // material, format or format price here, the casts supply empty texts and zeros of matching
    // type.
    QStringList teile;
    if (bereich == QLatin1String("0") || bereich == QLatin1String("A"))
        teile << QStringLiteral(
                     "select lb.TEILEART, lb.TEILENR, lb.DATUM, lb.BESTAND_LAGERORT, lb.CHARGENNUMMER, lo.LAGERORT, "
                     "lo.NUMMER, cast('' as varchar(100)) as MATWERKST, cast('' as varchar(30)) as MSTFORMAT, "
                     "cast(0.0 as double precision) as FORMATX, cast(0.0 as double precision) as FORMATY, "
                     "cast(0.0 as double precision) as FORMATZ, a.MEHNR, 0 as REST_VON_MATERIALNR, "
                     "cast(substring(a.ARTIKELBEZ from 1 for 100) as varchar(100)) as TEILE_BEZEICHNUNG, "
                     "cast(0.0 as double precision) as FORMATPREIS from LAGERORT lo left outer join LAGERBEW lb on "
                     "lb.LAGERORTNR = lo.NUMMER join ARTIKEL a on a.ARTIKELNR = lb.TEILENR and lb.TEILEART = 'A' "
                     "where lo.NUMMER >= 0 and lb.LETZTER_BUCHUNGSSATZ = 'J' and lo.NUMMER = :iLagerortNr and "
                     "a.LAGERTEIL = 'J'")
                     + nullbestand;
    // Materials are joined through MATERIALNR_STR and bring their real dimensions,
    // REST_VON_MATERIALNR and format price. Unlike the article branch there is no condition on
    // LAGERTEIL.
    if (bereich == QLatin1String("0") || bereich == QLatin1String("M"))
        teile << QStringLiteral(
                     "select lb.TEILEART, lb.TEILENR, lb.DATUM, lb.BESTAND_LAGERORT, lb.CHARGENNUMMER, lo.LAGERORT, "
                     "lo.NUMMER, cast(m.MATWERKST as varchar(100)) as MATWERKST, cast(m.MSTFORMAT as varchar(30)) as MSTFORMAT, "
                     "cast(m.FORMATX as double precision) as FORMATX, cast(m.FORMATY as double precision) as FORMATY, "
                     "cast(m.FORMATZ as double precision) as FORMATZ, m.MEHNR, m.REST_VON_MATERIALNR, "
                     "cast(coalesce(m.MATBEZEICH, '') as varchar(100)) as TEILE_BEZEICHNUNG, "
                     "cast(m.FORMATPREIS as double precision) as FORMATPREIS "
                     "from LAGERORT lo left outer join LAGERBEW lb on lb.LAGERORTNR = lo.NUMMER join MATSTAMM m on "
                     "m.MATERIALNR_STR = lb.TEILENR and lb.TEILEART = 'M' where lo.NUMMER >= 0 and "
                     "lb.LETZTER_BUCHUNGSSATZ = 'J' and lo.NUMMER = :iLagerortNr")
                     + nullbestand;
    // Sorts by upper-case description for 2, otherwise by part number. The " desc" belongs to this
    // one key; parts with equal keys have no fixed order among themselves.
    const QString ordnung = (P.Sortierung == 2 ? QStringLiteral("upper(x.TEILE_BEZEICHNUNG)") : QStringLiteral("x.TEILENR"))
                            + (P.Absteigend ? QStringLiteral(" desc") : QString());
    // the part lines of a location in the list's order, the sheet format
    // as a condition; read line by line or handed to the set-wise insert,
    // whose numbers the generator draws in this order (an ordered derived
    // table hands its rows over sorted)
    const QString formatBedingung = format == QLatin1String("S")   ? QStringLiteral(" where coalesce(x.REST_VON_MATERIALNR, 0) < 1")
                                    : format == QLatin1String("R") ? QStringLiteral(" where coalesce(x.REST_VON_MATERIALNR, 0) >= 1")
                                                                   : QString();
    // The format condition applies to the united rows, so articles are affected too: they carry 0
    // in REST_VON_MATERIALNR, pass with "S" and drop out with "R". An empty text means that there
    // are no parts to fetch, and both paths below test for it.
    const QString sql = teile.isEmpty() ? QString()
                                        : QStringLiteral("select x.* from (") + teile.join(QStringLiteral(" union all "))
                                              + QStringLiteral(") x") + formatBedingung + QStringLiteral(" order by ")
                                              + ordnung;
    // Does in one statement what the fallback below does line by line, so columns, defaults and
    // the rule for batch numbers (above 0, else 0) must be changed in both places. Parameters that
    // stand as select columns have no type of their own, hence the casts. SORTIERUNG is left out
    // and stays null, by which the path update tells part lines from header lines.
    const QString einfuegen = QStringLiteral(
        "insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, INV_GEBUCHT_ERLEDIGT, BEWERTUNG_GRAD, LAGERORT_NR, "
        "LAGERORT, LAGERORT_SELEKTIERT, TEILEART, TEILENR, TEILE_BEZEICHNUNG, BESTAND_LAGERORT, LAGERORT_BAUM_INDEX, "
        "LAGERORT_GRUPPE, LAGERORT_LEER, MEH_NUMMER, MATWERKST, MSTFORMAT, FORMATX, FORMATY, FORMATZ, "
        "CHARGENNUMMER, FORMATPREIS, FORMATPREIS_GESAMT) select gen_id(GEN_INVENTUR_LISTE_ID, 1), "
        "cast(:KOPF as integer), 'N', 100, y.NUMMER, coalesce(y.LAGERORT, ''), cast(:SELEKTIERT as char(1)), "
        "y.TEILEART, y.TEILENR, coalesce(y.TEILE_BEZEICHNUNG, ''), coalesce(y.BESTAND_LAGERORT, 0), "
        "cast(:BAUM_INDEX as integer), 'N', 'N', coalesce(y.MEHNR, 0), coalesce(y.MATWERKST, ''), "
        "coalesce(y.MSTFORMAT, ''), coalesce(y.FORMATX, 0), coalesce(y.FORMATY, 0), coalesce(y.FORMATZ, 0), "
        "iif(coalesce(y.CHARGENNUMMER, 0) > 0, y.CHARGENNUMMER, 0), iif(trim(y.TEILEART) = 'M', coalesce(y.FORMATPREIS, "
        "0), 0), 0 from (") + sql + QStringLiteral(") y");
    // the location's path on its first part line (the lowest number after the header)
    const QString pfadSetzen = QStringLiteral(
        "update INVENTUR_LISTE set LAGERORT_PFAD = :PFAD where NUMMER = (select min(l.NUMMER) from INVENTUR_LISTE l "
        "where l.NUMMER_INVENTUR_KOPF = :KOPF and l.LAGERORT_NR = :ORT and l.NUMMER > :KOPFNUMMER and l.SORTIERUNG "
        "is null)");
    Fehler = 0;
    int geschrieben = 0;
    int schritt = 0;
    // Two writers, because header lines have a given number and the extra column SORTIERUNG. A
    // single writer would have to rebuild its statement at each change between header and part
    // lines.
    ZeilenSchreiber kopfSchreiber(gebunden(m_t));
    ZeilenSchreiber schreiber(gebunden(m_t));
    for (const TZaehllistenOrt& o : Orte) {
        try {
            TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
            // Filled just in the line-by-line path. After a successful set-wise insert it stays
            // empty, and the writing loop further down has nothing to do.
            QList<QVariantMap> zeilen;
            // the header's number first, so it stands before its parts
            const int kopfNummer = wert(m_t, QStringLiteral("select NEXT_ID from INVENTUR_LISTE_NEXTNUMMER")).toInt();
            // the part lines of the location by one statement; a number
            // already in use (lines added with a number of their own)
            // undoes that statement and the lines go in one by one, each
            // with the next free number
            int anzahl = 0;
            // Kept apart from the row count, because an insert that succeeded with 0 rows must not
            // start the fallback.
            bool mengenweise = false;
            if (!sql.isEmpty()) {
                try {
                    // The return value is taken as the number of part lines inserted. It decides
                    // whether the header is marked as empty and goes into the total.
                    anzahl = ausfuehren(m_t, einfuegen,
                                        {{QStringLiteral("iLagerortNr"), o.LagerortNr},
                                         {QStringLiteral("KOPF"), KopfNr},
                                         {QStringLiteral("SELEKTIERT"),
                                          o.Selektiert ? QStringLiteral("J") : QStringLiteral("N")},
                                         {QStringLiteral("BAUM_INDEX"), o.BaumIndex}});
                    mengenweise = true;
                } catch (const mv::db::Error& e) {
                    // -803 is the database's code for a duplicate key, the one case the fallback
                    // can solve. Other errors go on to the outer catch and fail the location.
                    if (e.sqlCode() != -803)
                        throw;
                }
                // Without part lines there is no line to carry the path; the header gets it in any
                // case. With header number 500 and parts 501 to 503, the path goes to 501.
                if (mengenweise && anzahl > 0)
                    ausfuehren(m_t, pfadSetzen,
                               {{QStringLiteral("PFAD"), o.Pfad},
                                {QStringLiteral("KOPF"), KopfNr},
                                {QStringLiteral("ORT"), o.LagerortNr},
                                {QStringLiteral("KOPFNUMMER"), kopfNummer}});
            }
            // Runs the same select again, this time without the insert around it, so the order of
            // the parts is the same as in the set-wise path.
            if (!mengenweise && !sql.isEmpty()) {
                auto q = abfrage(m_t, sql, {{QStringLiteral("iLagerortNr"), o.LagerortNr}});
                // The rows are collected first and written after the header line, when the query
                // is closed again.
                for (q->open(); !q->eof(); q->next()) {
                    // Trimmed before the comparison, as in the set-wise insert, so that padding
                    // blanks do not turn a material into an article and its format price into 0.
                    const bool material = q->field(0).asString().trimmed() == QLatin1String("M");
                    // The field numbers follow the column order of the two selects; a column
                    // inserted there shifts them. The path goes to the first row alone, since the
                    // list is still empty while that row is being built. A batch number below 0
                    // becomes 0.
                    zeilen << QVariantMap{
                        {QStringLiteral("LAGERORT_NR"), q->field(6).asInteger()},
                        {QStringLiteral("LAGERORT"), q->field(5).asString()},
                        {QStringLiteral("LAGERORT_SELEKTIERT"), o.Selektiert ? QStringLiteral("J") : QStringLiteral("N")},
                        {QStringLiteral("TEILEART"), q->field(0).asString()},
                        {QStringLiteral("TEILENR"), q->field(1).asString()},
                        {QStringLiteral("TEILE_BEZEICHNUNG"), q->field(14).asString()},
                        {QStringLiteral("BESTAND_LAGERORT"), q->field(3).asDouble()},
                        {QStringLiteral("LAGERORT_BAUM_INDEX"), o.BaumIndex},
                        {QStringLiteral("LAGERORT_PFAD"), zeilen.isEmpty() ? o.Pfad : QString()},
                        {QStringLiteral("LAGERORT_GRUPPE"), QStringLiteral("N")},
                        {QStringLiteral("LAGERORT_LEER"), QStringLiteral("N")},
                        {QStringLiteral("MEH_NUMMER"), q->field(12).asInteger()},
                        {QStringLiteral("MATWERKST"), q->field(7).asString()},
                        {QStringLiteral("MSTFORMAT"), q->field(8).asString()},
                        {QStringLiteral("FORMATX"), q->field(9).asDouble()},
                        {QStringLiteral("FORMATY"), q->field(10).asDouble()},
                        {QStringLiteral("FORMATZ"), q->field(11).asDouble()},
                        {QStringLiteral("CHARGENNUMMER"), qMax(0, q->field(4).asInteger())},
                        {QStringLiteral("FORMATPREIS"), material ? q->field(15).asDouble() : 0.0},
                        {QStringLiteral("FORMATPREIS_GESAMT"), 0.0}};
                }
                q->close();
                anzahl = int(zeilen.size());
            }
            // the header line with the number drawn first
            kopfSchreiber.schreiben(KopfNr, kopfNummer,
                           {{QStringLiteral("LAGERORT_NR"), o.LagerortNr},
                            {QStringLiteral("LAGERORT"), o.Name},
                            {QStringLiteral("LAGERORT_SELEKTIERT"), o.Selektiert ? QStringLiteral("J") : QStringLiteral("N")},
                            {QStringLiteral("TEILEART"), QVariant(QMetaType::fromType<QString>())},
                            {QStringLiteral("TEILENR"), QVariant(QMetaType::fromType<QString>())},
                            {QStringLiteral("TEILE_BEZEICHNUNG"), QVariant(QMetaType::fromType<QString>())},
                            {QStringLiteral("BESTAND_LAGERORT"), 0.0},
                            {QStringLiteral("SORTIERUNG"), 50},
                            {QStringLiteral("LAGERORT_BAUM_INDEX"), o.BaumIndex},
                            {QStringLiteral("LAGERORT_PFAD"), o.Pfad},
                            {QStringLiteral("MEH_NUMMER"), -1},
                            {QStringLiteral("MATWERKST"), QString()},
                            {QStringLiteral("MSTFORMAT"), QString()},
                            {QStringLiteral("FORMATX"), nullDouble()},
                            {QStringLiteral("FORMATY"), nullDouble()},
                            {QStringLiteral("FORMATZ"), nullDouble()},
                            {QStringLiteral("CHARGENNUMMER"), 0},
                            {QStringLiteral("LAGERORT_GRUPPE"), o.HatKinder ? QStringLiteral("J") : QStringLiteral("N")},
                            {QStringLiteral("LAGERORT_LEER"), anzahl == 0 ? QStringLiteral("J") : QStringLiteral("N")},
                            {QStringLiteral("FORMATPREIS"), 0.0},
                            {QStringLiteral("FORMATPREIS_GESAMT"), 0.0}});
            // These lines draw their numbers themselves, after the header's number was drawn. They
            // are written in the order in which the query delivered them.
            for (const QVariantMap& z : zeilen)
                schreiber.schreiben(KopfNr, z);
            // a location is written whole or not at all
            ta.festschreiben();
            // Added after the commit, so a failed location contributes nothing. A location with 4
            // parts adds 5, one without parts adds 1 for its header.
            geschrieben += 1 + anzahl;
        } catch (const std::exception& e) {
            // The loop goes on with the next location. Just the first message is kept, the number
            // of failures is in Fehler.
            ++Fehler;
            if (ErsterFehler.ok())
                ErsterFehler = TErgebnis<>::Fehler(QStringLiteral("Problem beim Erstellen der Inventurzählliste."), e);
        }
        // Reported after failed locations too, so the progress reaches the full count.
        if (Fortschritt)
            Fortschritt(++schritt, Orte.size());
    }
    return geschrieben;
}

// Writes the evaluation list, going part by part and not location by location. It returns the
// number of lines, -1 if the list already has some, 0 for an unknown kind, or an error if the
// existing lines or the parts cannot be read. Failures of single parts are collected in Fehler and
// ErsterFehler, as in the count list.
TErgebnis<int> TZaehllistenAufbau::_Auswertungsliste_Erstellen(int KopfNr, const TAuswertungsParameter& P)
{
    ErsterFehler = {};
    const TErgebnis<int> vorhanden = zeilenAnzahl(KopfNr);
    if (!vorhanden)
        return vorhanden;
    if (*vorhanden > 0)
        return -1;
    const QString art = P.Art.trimmed().toUpper();
    // Just "KI" and "KL" are known here; with another kind the list stays without lines.
    if (art != QLatin1String("KI") && art != QLatin1String("KL"))
        return 0;
    // Everything except "A" counts as material, an empty value included. From here on the queries
    // use the normalised letter.
    const bool material = P.Teileart.trimmed().toUpper() != QLatin1String("A");
    const QString teileart = material ? QStringLiteral("M") : QStringLiteral("A");
    // the period: whole days, in order
    QDateTime von = QDateTime::currentDateTime();
    // Without a period the end is the present moment, which the query for the last stock below
    // uses as its limit.
    QDateTime bis = von;
    if (P.MitZeitraum && P.Von.isValid() && P.Bis.isValid()) {
        von = QDateTime(P.Von.date(), QTime(0, 0));
        bis = QDateTime(P.Bis.date(), QTime(0, 0));
        if (von > bis)
            std::swap(von, bis);
        // Extended to the end of the day after the swap, so that it applies to the later date.
        // With Von on the 20th and Bis on the 5th, the period runs from the 5th at 00:00 to the
        // 20th at 23:59:59.999.
        bis = QDateTime(bis.date(), QTime(23, 59, 59, 999));
    }
    // The first three columns are the same for both kinds, the other six exist for materials
    // alone. The reading loop below depends on these positions.
    QString teileSql;
    if (material) {
        teileSql = QStringLiteral("select m.MATERIALNR_STR as TEILENR, m.MATBEZEICH as TEILEBEZ, m.MEHNR, m.MATWERKST, "
                                  "m.MSTFORMAT, m.FORMATX, m.FORMATY, m.FORMATZ, m.MATERIALNR from MATSTAMM m where "
                                  "m.MATERIALNR > 0");
        // "S" takes materials whose REST_VON_MATERIALNR is 0 or null, "R" those with a value above
        // 0; other values set no condition. Articles have no such filter.
        const QString f = P.Tafelformat.trimmed().toUpper();
        if (f == QLatin1String("S"))
            teileSql += QStringLiteral(" and ((m.REST_VON_MATERIALNR = 0) or (m.REST_VON_MATERIALNR is null))");
        else if (f == QLatin1String("R"))
            teileSql += QStringLiteral(" and (m.REST_VON_MATERIALNR > 0)");
        teileSql += QStringLiteral(" order by m.MATERIALNR");
    } else {
        teileSql = QStringLiteral("select a.ARTIKELNR as TEILENR, a.ARTIKELBEZ as TEILEBEZ, a.MEHNR from ARTIKEL a where "
                                  "a.ARTIKELNR is not null order by a.ARTIKELNR");
    }
    // One part, read completely before the lines are written. For articles the material fields
    // keep their defaults, and the three dimensions are replaced by 0.0 when writing.
    struct Teil {
        QString nr, bez, werkst, format;
        int meh = 0, materialNr = 0;
        QVariant x, y, z;
    };
    // The whole part list is loaded and its query closed first, because each part below is written
    // and committed in a transaction guard of its own.
    QList<Teil> teile;
    try {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        auto q = abfrage(m_t, teileSql);
        for (q->open(); !q->eof(); q->next()) {
            Teil t;
            t.nr = q->field(0).asString();
            t.bez = Teilebezeichnung_Bereinigen(q->field(1).asString());
            t.meh = q->field(2).asInteger();
            if (material) {
                t.werkst = q->field(3).asString();
                t.format = q->field(4).asString();
                t.x = q->field(5).asDouble();
                t.y = q->field(6).asDouble();
                t.z = q->field(7).asDouble();
                t.materialNr = q->field(8).asInteger();
            }
            teile << t;
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        // nothing is written: the list is not "built with 0 lines"
        return TErgebnis<>::Fehler(material ? QStringLiteral("Fehler beim Öffnen der Tabelle Materialstamm (Auswertung)")
                                            : QStringLiteral("Fehler beim Öffnen der Tabelle Artikelstamm (Auswertung)"),
                                   e);
    }
    // Resets the article type in the header when articles are evaluated. It is committed on its
    // own before the parts, so it stays even if parts fail later.
    if (!material) {
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        ausfuehren(m_t, QStringLiteral("update INVENTUR_KOPF set AUSWERTUNG_ARTIKELTYP_NR = 0 where NUMMER = :n"),
                   {{QStringLiteral("n"), KopfNr}});
        ta.festschreiben();
    }
    // An empty selection means no restriction by location; it also keeps the empty "in ()" out of
    // the SQL.
    const QString ortFilter = P.Lagerorte.isEmpty() ? QString()
                                                    : QStringLiteral(" and l.LAGERORTNR in (") + sqlInListe(P.Lagerorte)
                                                          + QStringLiteral(")");
    // The two date parameters exist in the text just when a period is set; the values are added
    // under the same condition further down.
    const QString zeitraum = P.MitZeitraum ? QStringLiteral(" and l.DATUM >= :DATUM_VON and l.DATUM <= :DATUM_BIS")
                                           : QString();
    // Applies to the movements being counted: without zero stocks, a movement that left 0 is not
    // counted as one.
    const QString nullbestand = P.AuchNullbestaende ? QString() : QStringLiteral(" and l.BESTAND_LAGERORT > 0");
    Fehler = 0;
    int geschrieben = 0;
    int schritt = 0;
    for (const Teil& t : teile) {
        try {
            TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
            // A location together with a batch. The same location appears once per batch, so
            // batches 4 and 5 at location 12 give two entries that are checked separately.
            struct Ort {
                int nr, charge;
                QString name;
            };
            QList<Ort> orte;
            // Finds the places at which the part has ever had a movement, without regard to the
            // period. The period comes in with the counts below.
            auto qo = abfrage(m_t,
                              QStringLiteral("select distinct l.LAGERORTNR, l.CHARGENNUMMER, o.LAGERORT from LAGERBEW l "
                                             "join LAGERORT o on o.NUMMER = l.LAGERORTNR where l.NUMMER > 0 and "
                                             "l.TEILEART = :a and l.TEILENR = :TEILENR")
                                  + ortFilter + QStringLiteral(" order by l.LAGERORTNR"),
                              {{QStringLiteral("a"), teileart}, {QStringLiteral("TEILENR"), t.nr}});
            for (qo->open(); !qo->eof(); qo->next())
                orte << Ort{qo->field(0).asInteger(), qo->field(1).asInteger(), qo->field(2).asString()};
            qo->close();
            // Collects the places that get a line. A part without movements at the chosen
            // locations gets one line with location 0; the loop below then has nothing to check. A
            // part whose places are all ruled out gets no line.
            QList<Ort> aufnehmen;
            if (orte.isEmpty())
                aufnehmen << Ort{0, 0, QStringLiteral("Sonstiger Lagerort")};
            for (const Ort& o : orte) {
                // the movements of the part at this location and batch in the period
                QVariantMap w{{QStringLiteral("a"), teileart},
                              {QStringLiteral("TEILENR"), t.nr},
                              {QStringLiteral("o"), o.nr},
                              {QStringLiteral("c"), o.charge}};
                // Adds the values just when the SQL text contains their parameters, so text and
                // values fit together.
                if (P.MitZeitraum) {
                    w.insert(QStringLiteral("DATUM_VON"), von);
                    w.insert(QStringLiteral("DATUM_BIS"), bis);
                }
                // Ends in its where conditions, so that a further condition can be appended with
                // "and", as done for BUCHUNGSGRUND below.
                const QString basis = QStringLiteral("select count(*) from LAGERBEW l where l.NUMMER > 0 and l.TEILEART = "
                                                     ":a and l.TEILENR = :TEILENR and l.LAGERORTNR = :o and "
                                                     "l.CHARGENNUMMER = :c")
                                      + zeitraum + nullbestand;
                // "KL" takes the places where the count finds no movement. Without zero stocks, a
                // place whose movements in the period all left 0 is therefore taken as well.
                if (art == QLatin1String("KL")) {
                    if (wert(m_t, basis, w).toInt() == 0)
                        aufnehmen << o;
                    continue;
                }
                // From here on it is "KI": one movement with BUCHUNGSGRUND 2 among those counted
                // is enough to leave the place out.
                if (wert(m_t, basis + QStringLiteral(" and l.BUCHUNGSGRUND = 2"), w).toInt() > 0)
                    continue;
                // Reads the stock after the last movement up to the end of the period. If several
                // have the same time, the one with the highest number decides. The start of the
                // period plays no part, since an earlier movement can still determine the stock.
                auto ql = abfrage(m_t,
                                  QStringLiteral("select first(1) l.BESTAND_LAGERORT from LAGERBEW l where (l.TEILEART = "
                                                 ":cTeileArt) and (l.TEILENR = :cTeileNr) and (l.LAGERORTNR = "
                                                 ":iLagerortNr) and (l.CHARGENNUMMER = :iChargenNr) and (l.DATUM <= "
                                                 ":dDatum) order by l.DATUM desc, l.NUMMER desc"),
                                  {{QStringLiteral("cTeileArt"), teileart},
                                   {QStringLiteral("cTeileNr"), t.nr},
                                   {QStringLiteral("iLagerortNr"), o.nr},
                                   {QStringLiteral("iChargenNr"), o.charge},
                                   {QStringLiteral("dDatum"), bis}});
                ql->open();
                // Leaves a place out just when a movement was found, zero stocks are not wanted
                // and the stock is exactly 0. If no movement lies before the end date, the place
                // stays in.
                const bool leer = !ql->eof() && !P.AuchNullbestaende && ql->field(0).asDouble() == 0;
                ql->close();
                if (!leer)
                    aufnehmen << o;
            }
            // a format value that cannot be read fails the part, no 0 stored
            const TErgebnis<double> formatwert = material && _dataMaterial && t.materialNr > 0
                                                     ? _dataMaterial->_Mat_Get_Formatwert_Ohne_MGK(t.materialNr)
                                                     : TErgebnis<double>(0.0);
            // Thrown so that it takes the same way as a database error: the catch below counts the
            // part as failed, and none of its lines has been written yet.
            if (!formatwert)
                throw mv::db::Error(formatwert.Meldung() + QStringLiteral("\r\n") + formatwert.Detail());
            const double formatpreis = *formatwert;
            // One line per place, with the same part data and the same format price. The stock is
            // written as 0.0 and not as the value read above, and SORTIERUNG is 0, unlike the null
            // of part lines in the count list.
            for (const Ort& o : aufnehmen) {
                zeileSchreiben(m_t, KopfNr,
                               {{QStringLiteral("LAGERORT_NR"), o.nr},
                                {QStringLiteral("LAGERORT"), o.name},
                                {QStringLiteral("CHARGENNUMMER"), qMax(0, o.charge)},
                                {QStringLiteral("LAGERORT_SELEKTIERT"), QStringLiteral("N")},
                                {QStringLiteral("TEILEART"), teileart},
                                {QStringLiteral("TEILENR"), t.nr},
                                {QStringLiteral("TEILE_BEZEICHNUNG"), t.bez},
                                {QStringLiteral("BESTAND_LAGERORT"), 0.0},
                                {QStringLiteral("SORTIERUNG"), 0},
                                {QStringLiteral("LAGERORT_BAUM_INDEX"), 0},
                                {QStringLiteral("LAGERORT_PFAD"), QString()},
                                {QStringLiteral("MEH_NUMMER"), t.meh},
                                {QStringLiteral("LAGERORT_GRUPPE"), QStringLiteral("N")},
                                {QStringLiteral("LAGERORT_LEER"), QStringLiteral("N")},
                                {QStringLiteral("MATWERKST"), t.werkst},
                                {QStringLiteral("MSTFORMAT"), t.format},
                                {QStringLiteral("FORMATX"), material ? t.x : QVariant(0.0)},
                                {QStringLiteral("FORMATY"), material ? t.y : QVariant(0.0)},
                                {QStringLiteral("FORMATZ"), material ? t.z : QVariant(0.0)},
                                {QStringLiteral("FORMATPREIS"), formatpreis},
                                {QStringLiteral("FORMATPREIS_GESAMT"), 0.0}});
                ++geschrieben;
            }
            // Commits the lines of one part together, so an error in a later part does not touch
            // them.
            ta.festschreiben();
        } catch (const std::exception& e) {
            // A failed part is counted and the next one follows; the message of the first failure
            // is kept for the caller.
            ++Fehler;
            if (ErsterFehler.ok())
                ErsterFehler =
                    TErgebnis<>::Fehler(QStringLiteral("Problem beim Erstellen der Inventur-Auswertungsliste."), e);
        }
        if (Fortschritt)
            Fortschritt(++schritt, teile.size());
    }
    return geschrieben;
}
