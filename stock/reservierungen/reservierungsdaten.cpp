/*
 * Builds the SQL for listing stock reservations from LAGERRES and carries out the writes to that
 * table. Select supplies the columns and joins, Grundbedingung the fixed condition, and
 * Bedingungen one condition per filter that is set, with its bound value, all for a caller to put
 * together. Zuteilung_Bewerten grades a row's allotted quantity against its reserved one.
 * Speichern and Loeschen each work under a TransaktionsWaechter of their own and commit at the
 * end. Nothing is remembered between calls.
 */
#include "stock/reservierungen/reservierungsdaten.h"

#include <cmath>

#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/transaction.h"

namespace reservierungen {

// Ends after the last join, so the caller appends where and order by. The outer joins keep a
// reservation listed when its order, position or customer is not found. AUFSTAMM is joined just
// for order kind 'K', so SUCHNAME stays null for the other kinds.
QString Select()
{
    // the allotment: a delivery-schedule order allots per order position,
    // every other order per parts-tree node
    return QStringLiteral(
        "select LR.NUMMER, LR.TEILEART, LR.TEILENR, LR.OBERAUFNR, LR.OBERAUFPOS, LR.OBERAUFART, LR.TEILEID, LR.MENGE, "
        "LR.LAGERBESTAND, LR.MINDESTBESTAND, LR.RESERVIERUNGGESAMT, LR.IN_FERTIGUNG, LR.BESTELLT_GESAMT, "
        "LR.RESERVIERUNGSMENGE, LR.FERTIGUNGSMENGE, LR.BENUTZER, LR.DATUM, LR.ERLEDIGT, LR.TERMIN, LR.BEZEICHNUNG, "
        "LR.WERT_EINZELN, LR.WERT_GESAMT, BFW.OS_BEZEICHNUNG, "
        "case LR.OBERAUFART when 'T' then 'Topsauftrag' when 'F' then 'Fertigungsauftrag' "
        "when 'K' then A.AUFTRAGTYP else '' end as AUFTRAGTYP, "
        "P.ARTIKELNR, "
        "iif(LR.OBERAUFART = 'K' and A.AUFTRAGTYP = 'Lieferplanauftrag', P.ZUTEILUNGSMENGE, S.ZUTEILUNGSMENGE) "
        "as ZUTEILUNGSMENGE, "
        "KS.SUCHNAME "
        "from LAGERRES LR "
        "left outer join ART_MAT_GET_BFW(LR.TEILEART, LR.TEILENR) BFW on (1 = 1) "
        "left outer join AUFSTAMM A on (LR.OBERAUFART = 'K' and A.AUFTRAGNR = LR.OBERAUFNR) "
        "left outer join AUFPOS P on (P.AUFTRAGNR = LR.OBERAUFNR and P.AUFPOS = LR.OBERAUFPOS and P.PREISART = 'A') "
        "left outer join STUECKFERT S on (S.NUMMER = LR.TEILEID) "
        "left outer join KUNDEN KS on (KS.KUNDENNR = A.KUNDENUM)");
}

QString Grundbedingung()
{
    return QStringLiteral("LR.NUMMER > 0 and LR.RESERVIERUNGSMENGE > 0");
}

// Appends to Sql and Werte without clearing them. Each condition's placeholder must match the key
// inserted in Werte.
void Bedingungen(const TReservierungsFilter& Filter, QStringList& Sql, QVariantMap& Werte)
{
    // Any other status, such as 0, adds no condition and lists both kinds.
    if (Filter.Status == 1)
        Sql << QStringLiteral("LR.ERLEDIGT = 'N'");
    else if (Filter.Status == 2)
        Sql << QStringLiteral("LR.ERLEDIGT = 'J'");
    if (Filter.VonDatum.isValid()) {
        Sql << QStringLiteral("LR.DATUM >= :VONDATUM");
        Werte.insert(QStringLiteral("VONDATUM"), Filter.VonDatum.startOfDay());
    }
    if (Filter.BisDatum.isValid()) {
        Sql << QStringLiteral("LR.DATUM <= :BISDATUM");
        // The end of the day keeps the whole last day in: a row dated 14:30 on that day would miss
        // a limit of midnight.
        Werte.insert(QStringLiteral("BISDATUM"), QDateTime(Filter.BisDatum, QTime(23, 59, 59)));
    }
    if (Filter.AuftragNr > 0) {
        Sql << QStringLiteral("LR.OBERAUFNR = :AUFTRAGNR");
        Werte.insert(QStringLiteral("AUFTRAGNR"), Filter.AuftragNr);
    }
    // Works without an order number too: 3 alone lists position 3 of every order.
    if (Filter.AufPos > 0) {
        Sql << QStringLiteral("LR.OBERAUFPOS = :AUFPOS");
        Werte.insert(QStringLiteral("AUFPOS"), Filter.AufPos);
    }
    if (Filter.TeileArt == QLatin1String("A") || Filter.TeileArt == QLatin1String("M")) {
        Sql << QStringLiteral("LR.TEILEART = :TEILEART");
        Werte.insert(QStringLiteral("TEILEART"), Filter.TeileArt);
    }
    // Only a typed % turns the exact match into a pattern: "AB%" finds the numbers starting with
    // AB, "AB" just that one.
    const QString teil = Filter.TeileNr.trimmed();
    if (!teil.isEmpty()) {
        Sql << (teil.contains(QLatin1Char('%')) ? QStringLiteral("LR.TEILENR like :TEILENR")
                                                 : QStringLiteral("LR.TEILENR = :TEILENR"));
        Werte.insert(QStringLiteral("TEILENR"), teil);
    }
    // Rows without a TERMIN drop out here, as a comparison with null is not true in SQL.
    if (Filter.BisTermin.isValid()) {
        Sql << QStringLiteral("LR.TERMIN <= :BISTERMIN");
        Werte.insert(QStringLiteral("BISTERMIN"), QDateTime(Filter.BisTermin, QTime(23, 59, 59)));
    }
}

// Position, part kind, due date and status 2 do not count: with these alone the result is false.
bool Eingegrenzt(const TReservierungsFilter& Filter)
{
    return Filter.VonDatum.isValid() || Filter.BisDatum.isValid() || Filter.AuftragNr > 0
           || !Filter.TeileNr.trimmed().isEmpty() || Filter.Status == 1;
}

namespace {

// two decimals, halves away from zero, as an integer of hundredths
long long hundertstel(double Wert)
{
    return std::llround(Wert * 100.0);
}

} // namespace

Zuteilung Zuteilung_Bewerten(double Reserviert, double Zugeteilt)
{
    // Whole hundredths make the comparisons exact: 0.1 + 0.2 and 0.3 both give 30.
    const long long r = hundertstel(Reserviert);
    const long long z = hundertstel(Zugeteilt);
    // Must precede the equality test, which would report 0 and 0 as Voll.
    if (r == 0 && z == 0)
        return Zuteilung::Keine;
    if (r == z)
        return Zuteilung::Voll;
    // Must precede r > z, or 5 reserved with 0 allotted would count as Teilweise.
    if (z == 0)
        return Zuteilung::Nichts;
    if (r > z)
        return Zuteilung::Teilweise;
    // Left over is r < z, for example 5 reserved and 7 allotted.
    return Zuteilung::Sonst;
}

// Updates the row with this NUMMER or inserts it; on an update, columns not named here, such as
// ERLEDIGT, keep their values.
void Speichern(mv::db::Transaction* t, const TReservierung& Satz)
{
    datenzugriff::gebunden(t);
    TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
    // An invalid date is bound as null.
    const auto leer = [](const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    datenzugriff::ausfuehren(t,
                           QStringLiteral("UPDATE OR INSERT INTO LAGERRES (NUMMER, OBERAUFNR, OBERAUFPOS, OBERAUFART, "
                                          "RESERVIERUNGSMENGE, TEILEART, TEILENR, TERMIN, DATUM, BENUTZER) VALUES (:NUMMER, "
                                          ":OBERAUFNR, :OBERAUFPOS, :OBERAUFART, :RESERVIERUNGSMENGE, :TEILEART, :TEILENR, "
                                          ":TERMIN, :DATUM, :BENUTZER) MATCHING (NUMMER)"),
                           {{QStringLiteral("NUMMER"), Satz.NUMMER},
                            {QStringLiteral("OBERAUFNR"), Satz.OBERAUFNR},
                            {QStringLiteral("OBERAUFPOS"), Satz.OBERAUFPOS},
                            {QStringLiteral("OBERAUFART"), Satz.OBERAUFART},
                            {QStringLiteral("RESERVIERUNGSMENGE"), Satz.RESERVIERUNGSMENGE},
                            {QStringLiteral("TEILEART"), Satz.TEILEART},
                            {QStringLiteral("TEILENR"), Satz.TEILENR},
                            {QStringLiteral("TERMIN"), leer(Satz.TERMIN)},
                            {QStringLiteral("DATUM"), leer(Satz.DATUM)},
                            {QStringLiteral("BENUTZER"), Satz.BENUTZER}});
    ta.festschreiben();
}

// Stops at the first failing number: if 7 fails in 4, 7, 9, then 4 is deleted, 9 is not tried, 1
// is returned and Fehler holds the text.
int Loeschen(mv::db::Transaction* t, const QList<int>& Nummern, QString& Fehler)
{
    Fehler.clear();
    datenzugriff::gebunden(t);
    TransaktionsWaechter ta(t, TransaktionsBeginn::Neu);
    int geloescht = 0;
    for (int nr : Nummern) {
        try {
            datenzugriff::ausfuehren(t, QStringLiteral("Delete from LAGERRES Where NUMMER = :Nummer"),
                                   {{QStringLiteral("Nummer"), nr}});
            // Counts statements that ran, so a number with no row left counts as well.
            ++geloescht;
        } catch (const std::exception& e) {
            Fehler = datenzugriff::fehlerText(e);
            break;
        }
    }
    // what was deleted before an error stays deleted
    ta.festschreiben();
    return geloescht;
}

} // namespace reservierungen
