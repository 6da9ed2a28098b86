/*
 * Checks, deletes and looks up cost centres in the caller's transaction and builds the statement
 * for their list. The functions returning TErgebnis place a TransaktionsWaechter around their work
 * and turn exceptions into a Fehler. The two pure checks commit only when the guard reports the
 * transaction as its own, while the deletion commits retaining after its last step. listenAbfrage
 * runs no statement, but its text filters need _dataGlobal.
 */
#include "partners/kostenstellen/kostenstellendienst.h"

#include <QRegularExpression>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

namespace kostenstellen {

using datenzugriff::ausfuehren;
using datenzugriff::wert;

// The neighbours are found by order, not by adding or subtracting 1, so gaps are skipped. With 0,
// 5 and 9 stored, record 5 gives minimum 0, previous 0, next 9 and maximum 9; record 9 gives next
// -1. An unknown number returns no row.
const char* const kSatzSql =
    "select k.*, coalesce(( Select Min( KOSTENSTNR ) from KOSTENST ), -1) as MIN_KOSTENSTNR, "
    "coalesce(( Select First( 1 ) KOSTENSTNR from KOSTENST Where KOSTENSTNR < k.KOSTENSTNR Order by KOSTENSTNR desc "
    "), -1) as Prev_KOSTENSTNR, coalesce(( Select First( 1 ) KOSTENSTNR from KOSTENST Where KOSTENSTNR > "
    "k.KOSTENSTNR order by KOSTENSTNR ), -1) as Next_KOSTENSTNR, coalesce(( Select Max( KOSTENSTNR ) from KOSTENST "
    "), -1) as MAX_KOSTENSTNR from KOSTENST k Where k.KOSTENSTNR = :KOSTENSTNR";

QString loeschMeldung(LoeschHindernis h)
{
    switch (h) {
    case LoeschHindernis::Arbeitsplan:
        return QStringLiteral("Diese Kostenstelle wird in Arbeitsplänen verwendet und kann nicht gelöscht werden.");
    case LoeschHindernis::Artikel:
        return QStringLiteral(
            "Diese Kostenstelle ist mindestens einem Artikel zugeordnet und kann nicht gelöscht werden.");
    case LoeschHindernis::Zeiteintrag:
        return QStringLiteral(
            "Diese Kostenstelle ist mindestens einem Zeiteintrag zugeordnet und kann nicht gelöscht werden.");
    default:
        return QString();
    }
}

// Stops at the first hit, so a cost centre used in a work plan and by an article is reported as
// Arbeitsplan. The statements select the constant 1, so a valid value just means that a row
// exists. Exceptions pass through to the callers, which turn them into a Fehler.
static LoeschHindernis pruefen(mv::db::Transaction* t, int nr)
{
    const QVariantMap p{{QStringLiteral("NR"), nr}};
    if (wert(t, QStringLiteral("select first 1 1 from ARBEIT_A where KOSTST = :NR"), p).isValid())
        return LoeschHindernis::Arbeitsplan;
    if (wert(t, QStringLiteral("select first 1 1 from ARTIKEL where KOSTENSTELLE = :NR"), p).isValid())
        return LoeschHindernis::Artikel;
    // The number is bound as text here, unlike in the two checks above: 12 goes in as "12".
    if (wert(t, QStringLiteral("select first 1 1 from ZEIT where KOSTENST = :NR"),
             {{QStringLiteral("NR"), QString::number(nr)}})
            .isValid())
        return LoeschHindernis::Zeiteintrag;
    return LoeschHindernis::Keins;
}

TErgebnis<LoeschHindernis> loeschenPruefen(mv::db::Transaction* t, int kostenstNr)
{
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(t));
        const LoeschHindernis h = pruefen(t, kostenstNr);
        // A transaction the caller already had running stays open, so a check does not commit the
        // caller's pending changes.
        if (ta.eigene())
            ta.festschreiben();
        return h;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Prüfen der Kostenstelle."), e);
    }
}

TErgebnis<LoeschHindernis> kostenstelleLoeschen(mv::db::Transaction* t, int kostenstNr)
{
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(t));
        // Checked again even if loeschenPruefen was called before, since a use may have been added
        // in between.
        const LoeschHindernis h = pruefen(t, kostenstNr);
        if (h != LoeschHindernis::Keins)
            return h;
        const QVariantMap p{{QStringLiteral("NR"), kostenstNr}};
        // The dependent rows go first and the KOSTENST row last. An exception in any of these
        // steps skips the notice and the commit below.
        ausfuehren(t, QStringLiteral("delete from KOST_ARTIKEL where KOSTENSTELLE = :NR"), p);
        // Both directions go: deleting 12 removes 12 with alternative 7 as well as 7 with
        // alternative 12.
        ausfuehren(t,
                   QStringLiteral("delete from KOSTENSTALTERNATIV where (KOSTENSTNR = :NR) or "
                                  "(ALTERNATIVKOSTENSTNR = :NR)"),
                   p);
        ausfuehren(t, QStringLiteral("delete from KOSTKALENDER where KOSTENSTNR = :NR"), p);
        ausfuehren(t, QStringLiteral("delete from PERSONAL_KOSTENST where KOSTENSTNR = :NR"), p);
        ausfuehren(t, QStringLiteral("delete from KOSTENST where KOSTENSTNR = :NR"), p);
        // the cost-centre lists drop it
        TAenderung weg;
        weg.Satzart = QStringLiteral("KOSTENST");
        weg.Schluessel = QString::number(kostenstNr);
        weg.Aenderungsart = TAenderung::Geloescht;
        // Handed to the guard only after all deletes have succeeded, and before the commit.
        ta.melden(weg);
        // A retaining commit keeps the transaction context, so the caller can go on working in it.
        ta.festschreibenBehalten();
        return LoeschHindernis::Keins;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Löschen der Kostenstelle."), e);
    }
}

TErgebnis<bool> artikelZugeordnet(mv::db::Transaction* t, int kostenstNr, const QString& artikelNr, int nummer)
{
    try {
        TransaktionsWaechter ta(datenzugriff::gebunden(t));
        // With nummer 0 any existing link counts. When row 8 is being changed, row 8 itself is
        // left out, so saving it with the same article is not refused.
        const bool belegt =
            wert(t,
                 QStringLiteral("select first 1 1 from KOST_ARTIKEL where (KOSTENSTELLE = :KST) and (ARTIKELNR = "
                                ":ART) and ((:NR = 0) or (NUMMER <> :NR))"),
                 {{QStringLiteral("KST"), kostenstNr}, {QStringLiteral("ART"), artikelNr},
                  {QStringLiteral("NR"), nummer}})
                .isValid();
        if (ta.eigene())
            ta.festschreiben();
        return belegt;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Prüfen der zugewiesenen Artikel."), e);
    }
}

ListenAbfrage listenAbfrage(const ListenFilter& f)
{
    ListenAbfrage a;
    // The left join keeps cost centres without a group. The closing condition lets in 0 but no
    // negative number, and gives every filter below a where clause to extend with "and".
    a.sql = QStringLiteral(
        "select k.KOSTENSTNR, k.KOSTBEZ, k.ARBGANG, k.ARBGANGTEXT, k.FREMDKOST, case when (k.KOSTART = 0) then "
        "'Einzelkosten' when (k.KOSTART = 1) then 'Gemeinkosten' else '<nicht angegeben>' end as KOSTART, "
        "coalesce(kg.BEZEICHNUNG, '<nicht angegeben>') as KOSTENSTELLENGRUPPE, k.KSTDSATZ, k.KGEMKOST, "
        "k.VORLAUFTAGE from KOSTENST k left outer join KOSTENSTGRUPPE kg on (kg.NUMMER = k.KOSTENSTGRUPPE) where "
        "(k.KOSTENSTNR > -1)");
    static const QRegularExpression nurIds(QStringLiteral("^\\d+(,\\d+)*$"));
    // The list goes into the text itself, so the pattern admits nothing but digits separated by
    // commas: "3,4,7" passes, while an empty text or "3," adds no condition.
    if (nurIds.match(f.gruppenIds).hasMatch())
        a.sql += QStringLiteral("  and (k.KOSTENSTGRUPPE in (") + f.gruppenIds + QStringLiteral("))");
    if (f.nurAktive)
        a.sql += QStringLiteral("  and (k.AKTIV = 'J')");
    bool zahlOk = false;
    const int nr = f.nummer.trimmed().toInt(&zahlOk);
    // Tested on the conversion, not on the value, so 0 filters for cost centre 0 while an empty
    // field drops the condition.
    if (zahlOk) {
        a.sql += QStringLiteral("  and (k.KOSTENSTNR = :KOSTENSTNR)");
        a.parameter.insert(QStringLiteral("KOSTENSTNR"), nr);
    }
    // the program-wide filter rule decides between a pattern (with "%" at
    // its end) and an exact value; the value itself is bound
    auto textFilter = [&](const QString& wert, const char* feld) {
        // Upper case because the column is compared through upper(); an empty text adds no
        // condition.
        QString w = _dataGlobal->_Joker_Umsetzen(wert.trimmed().toUpper());
        if (w.isEmpty())
            return;
        // Only the kind of condition is taken from this answer; its text is not used.
        const bool muster = _dataGlobal->_Filter_Bedingung(w, true, false, true).startsWith(QLatin1String(" like"));
        w.replace(QChar(0x00A5), QLatin1Char('"'));  // the yen sign stands for the inch sign
        const QString parameter = QLatin1String(feld);
        // feld serves as column and parameter name and comes from the two calls below, never from
        // input. As a pattern, "wer" on KOSTBEZ gives upper(k.KOSTBEZ) like :KOSTBEZ with WER%
        // bound.
        a.sql += QStringLiteral("  and (upper(k.") + parameter + (muster ? QStringLiteral(") like :") : QStringLiteral(") = :"))
                 + parameter + QLatin1Char(')');
        a.parameter.insert(parameter, muster ? w + QLatin1Char('%') : w);
    };
    textFilter(f.bezeichnung, "KOSTBEZ");
    textFilter(f.arbeitsgang, "ARBGANG");
    // KOSTENSTNR follows as second key, so equal descriptions or operations keep a fixed order;
    // any other value sorts by number.
    switch (f.sortierung) {
    case 1:
        a.sql += QStringLiteral(" order by k.KOSTBEZ, k.KOSTENSTNR, k.ARBGANG");
        break;
    case 2:
        a.sql += QStringLiteral(" order by k.ARBGANG, k.KOSTENSTNR, k.KOSTBEZ");
        break;
    default:
        a.sql += QStringLiteral(" order by k.KOSTENSTNR, k.KOSTBEZ, k.ARBGANG");
    }
    return a;
}

} // namespace kostenstellen
