/*
 * Reads the load of the work centres for a period as chart bars, as detail rows and as utilisation
 * statistics, and keeps the print rows of the details. Each of the three readers first lets
 * bedingungen turn the filter into SQL conditions with bound values, then runs its query on the
 * service's one transaction object and returns the list only if that succeeded. Chart and details
 * draw on KOSTSTBELASTUNG, the statistics on KOSTST_AUSLASTUNG. The sort clause and the totals are
 * free functions that need no database.
 */
#include "planning/daten/kostbelastung.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <QStringList>
#include <cmath>

#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/datum.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// the filter as bound values and the conditions that use them
struct Bedingungen {
    // The two belong together: a condition that names a placeholder is added in the same step as
    // its value, so the text and the bound values stay in agreement.
    QStringList sql;
    QVariantMap werte;
};

// a number filter as typed: 0 for empty or "0"; false for anything else
// that is no integer
bool nummer(const QString& text, int& wert)
{
    // " 12 " gives 12, while "12a" gives false and leaves wert at 0. Callers read 0 as no
    // restriction.
    const QString t = text.trimmed();
    wert = 0;
    if (t.isEmpty() || t == QLatin1String("0"))
        return true;
    bool ok = false;
    wert = t.toInt(&ok);
    return ok;
}

// Auftrag and Prioritaet say whether those filter fields count at all; when they are off, even an
// unreadable entry there is ignored. b is the prefix for the columns of the load procedure, "B."
// where the query gives it an alias and empty where it does not. Conditions are returned with a
// leading "and", so the query must already have a where clause.
TErgebnis<Bedingungen> bedingungen(const TBelastungFilter& F, bool Auftrag, bool Prioritaet, const QString& b)
{
    if (!F.Von.isValid() || !F.Bis.isValid())
        return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie einen Zeitraum an."));
    Bedingungen c;
    c.werte.insert(QStringLiteral("VOLL"), F.Schnell ? QStringLiteral("N") : QStringLiteral("J"));
    c.werte.insert(QStringLiteral("ERLEDIGT"), F.Erledigt);
    // The period covers whole days, from the first second of Von to the last second of Bis.
    c.werte.insert(QStringLiteral("VON"), F.Von.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 00:00:00"));
    c.werte.insert(QStringLiteral("BIS"), F.Bis.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 23:59:59"));
    if (F.Kostenstelle > 0) {
        c.sql << QStringLiteral("and (%1IKOSTST = :KOSTST)").arg(b);
        c.werte.insert(QStringLiteral("KOSTST"), F.Kostenstelle);
    }
    if (F.Gruppe > 0) {
        // Refers to the alias kst, so every query that takes these conditions has to join KOSTENST
        // under that name.
        c.sql << QStringLiteral("and (kst.KOSTENSTNR in (select g.OI_KOSTENSTELLENNUMMER from KOSTGRUPPE_GET_KOSTST(:GRUPPE) g))");
        c.werte.insert(QStringLiteral("GRUPPE"), F.Gruppe);
    }
    if (Auftrag) {
        int auftrag = 0;
        int pos = 0;
        if (!nummer(F.AuftragNr, auftrag))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Auftragsnummer ein."));
        if (!nummer(F.AufPos, pos))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Bitte geben Sie eine gültige Auftragsposition ein."));
        if (auftrag != 0) {
            c.sql << QStringLiteral("and (%1IAUFTRAGNR = :AUFTRAG)").arg(b);
            c.werte.insert(QStringLiteral("AUFTRAG"), auftrag);
        }
        if (pos != 0) {
            c.sql << QStringLiteral("and (%1IAUFPOS = :AUFPOS)").arg(b);
            c.werte.insert(QStringLiteral("AUFPOS"), pos);
        }
    }
    if (Prioritaet && !F.Prioritaet.trimmed().isEmpty()) {
        // Accepts one whole number or several separated by commas, with blanks and a minus sign
        // allowed: "1, 2,3" passes, "1,,2" and "1," do not. The list is bound as one text and
        // split by the database.
        static const QRegularExpression liste(QStringLiteral("^\\s*-?\\d+\\s*(,\\s*-?\\d+\\s*)*$"));
        if (!liste.match(F.Prioritaet).hasMatch())
            return TErgebnis<>::Abgelehnt(
                QStringLiteral("Bitte geben Sie die Prioritäten als Zahlen an, mehrere mit Komma getrennt (1 oder 1,2,3)."));
        c.sql << QStringLiteral("and (%1IPRIORITAET in (select p.RESULT from SPLIT_STRING_RESULT_INTEGER(:PRIO) p))").arg(b);
        c.werte.insert(QStringLiteral("PRIO"), F.Prioritaet.trimmed());
    }
    return c;
}

// Its four placeholders are filled from the values that bedingungen always sets.
const QString kAufruf = QStringLiteral("KOSTSTBELASTUNG(:VOLL, :ERLEDIGT, :VON, :BIS)");

} // namespace

QList<TBelastungSortierung> Belastung_Sortierliste()
{
    // These column names are also the list of what Belastung_Sortierklausel admits, so a new sort
    // field has to be entered here to have an effect.
    return {{QStringLiteral("Kostenstelle"), QStringLiteral("iKostSt"), true, false},
            {QStringLiteral("Priorität"), QStringLiteral("iPrioritaet"), true, false},
            {QStringLiteral("Termin"), QStringLiteral("dTermin"), true, false},
            {QStringLiteral("Auftrag"), QStringLiteral("iAuftragNr, iAufpos"), false, false},
            {QStringLiteral("Rüstzeit"), QStringLiteral("dRZeit"), false, false},
            {QStringLiteral("Fertigungszeit"), QStringLiteral("dFZeit"), false, false}};
}

// Takes the ticked entries in list order, which makes the first one the leading sort key: iKostSt
// ascending and then dTermin descending give "order by iKostSt asc, dTermin desc". Entries whose
// field is not in Belastung_Sortierliste are skipped, because the clause goes into the SQL as text
// and cannot be bound. With nothing left, the rows are sorted by work centre.
QString Belastung_Sortierklausel(const QList<TBelastungSortierung>& Liste)
{
    // the fields come from the sort list itself, never from outside
    const QList<TBelastungSortierung> erlaubt = Belastung_Sortierliste();
    QStringList teile;
    for (const TBelastungSortierung& e : Liste) {
        if (!e.Aktiv)
            continue;
        const bool bekannt = std::any_of(erlaubt.cbegin(), erlaubt.cend(),
                                         [&e](const TBelastungSortierung& x) { return x.Feld == e.Feld; });
        if (!bekannt)
            continue;
        teile << e.Feld + (e.Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc"));
    }
    if (teile.isEmpty())
        return QStringLiteral("order by B.IKOSTST asc");
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

// Row times are in minutes and the sums in hours, but the time per part stays in minutes. Example:
// actual times 90 and 30, quantities 50 and 8, scrap 2 and 0 give 2 hours, a total quantity of 60,
// 2 minutes per part and about 3.33 percent scrap.
TBelastungSummen Belastung_Summen(const QList<TBelastungDetail>& Zeilen)
{
    TBelastungSummen s;
    double ist = 0;
    double ausschuss = 0;
    for (const TBelastungDetail& z : Zeilen) {
        s.Rueststunden += z.Ruestzeit / 60;
        s.Fertigungsstunden += z.Fertigungszeit / 60;
        ist += z.Istzeit;
        s.Gesamtmenge += z.Menge + z.Ausschuss;
        ausschuss += z.Ausschuss;
    }
    s.Iststunden = ist / 60;
    // Scrap counts as produced quantity here. Without any quantity the result is 0 instead of a
    // division by zero.
    s.LaufzeitProTeil = s.Gesamtmenge != 0 ? ist / s.Gesamtmenge : 0;
    s.MitAusschuss = s.Gesamtmenge > 0;
    if (s.MitAusschuss)
        s.AusschussProzent = ausschuss / s.Gesamtmenge * 100;
    return s;
}

TKostStBelastungDienst::TKostStBelastungDienst()
{
    // Owned by the service and used by all its methods; the destructor deletes it.
    ta_View = new mv::db::Transaction;
    ta_View->setParams(rcParameter());
}

TKostStBelastungDienst::~TKostStBelastungDienst()
{
    delete ta_View;
}

TErgebnis<QList<TBelastungBalken>> TKostStBelastungDienst::Grafik(const TBelastungFilter& F)
{
    // Order number and position restrict only the chart by work centre; the daily chart leaves
    // them out. Priorities are not applied to either chart.
    const TErgebnis<Bedingungen> c = bedingungen(F, !F.Tagesbelegung, false, QString());
    if (!c)
        return c;
    QList<TBelastungBalken> balken;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Fehler beim Ermitteln der Grafikdaten."), [&] {
            // The same query serves both charts, as only the grouping column changes: one bar per
            // date or one per work centre name. Open time is setup plus production less booked
            // time, so 30 + 90 - 60 minutes become 1 hour. Operations with no open time left are
            // excluded before summing, so overbooked ones cannot reduce a bar.
            const QString spalte = F.Tagesbelegung ? QStringLiteral("DTERMIN") : QStringLiteral("CKOSTBEZ2");
            const QString sql = QStringLiteral("select %1, sum((DRZEIT + DFZEIT - DGEBUCHTEZEIT) / 60) as STUNDEN\n"
                                               "from %2\n"
                                               "left outer join KOSTENST kst on (kst.KOSTENSTNR = IKOSTST)\n"
                                               "where (IKOSTST > 0)\n%3\n"
                                               "and ((DRZEIT + DFZEIT - DGEBUCHTEZEIT) > 0)\n"
                                               "group by %1")
                                    .arg(spalte, kAufruf, c->sql.join(QLatin1Char('\n')));
            QVariantMap werte = c->werte;
            // The chart passes "N" whatever F.Schnell says and so overrides the value from
            // bedingungen. It changes a copy, since c is constant.
            werte.insert(QStringLiteral("VOLL"), QStringLiteral("N"));
            auto q = abfrage(ta_View, sql, werte);
            for (q->open(); !q->eof(); q->next()) {
                TBelastungBalken b;
                // The first column is a date or a text depending on the grouping chosen above, so
                // both choices must follow the same flag.
                b.Text = F.Tagesbelegung ? q->field(0).asDate().toString(QStringLiteral("dd.MM.yyyy"))
                                         : q->field(0).asString();
                b.Stunden = std::max(0.0, q->field(1).asDouble());
                balken << b;
            }
            q->close();
        });
    if (!r)
        return r;
    return balken;
}

TErgebnis<QList<TBelastungDetail>> TKostStBelastungDienst::Details(const TBelastungFilter& F,
                                                                   const QList<TBelastungSortierung>& Sortierung)
{
    // The details honour every filter field, and the prefix matches the alias B in the query
    // below.
    const TErgebnis<Bedingungen> c = bedingungen(F, true, true, QStringLiteral("B."));
    if (!c)
        return c;
    QList<TBelastungDetail> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Fehler beim Ermitteln der Detaildatensätze."), [&] {
            // The outer joins keep a load row even if its operation or article is not found.
            // KOSTENST supplies no column and is joined for the group condition, which refers to
            // kst.
            const QString sql =
                QStringLiteral("select B.IKOSTST, B.CKOSTBEZ, B.IKOSTRESNR, R.ARBGANG as ARBGANGBLOB, B.DRZEIT, B.DFZEIT,\n"
                               "  B.DTERMIN, B.IAUFTRAGNR, B.IAUFPOS, B.CTEILENR, A.ARTIKELBEZ as ARTIKELBEZBLOB, B.DMENGE,\n"
                               "  B.DAUSSCHUSS, B.IPRIORITAET, B.DGEBUCHTEZEIT\n"
                               "from %1 B\n"
                               "left outer join KOSTENST kst on (kst.KOSTENSTNR = B.IKOSTST)\n"
                               "left outer join KOSTRES R on (R.NUMMER = B.IKOSTRESNR)\n"
                               "left outer join ARTIKEL A on (A.ARTIKELNR = B.CTEILENR)\n"
                               "where (B.IKOSTST > 0)\n%2\n%3")
                    .arg(kAufruf, c->sql.join(QLatin1Char('\n')), Belastung_Sortierklausel(Sortierung));
            auto q = abfrage(ta_View, sql, c->werte);
            for (q->open(); !q->eof(); q->next()) {
                TBelastungDetail d;
                // Fields are read by their position in the select list, so a column added or moved
                // there means renumbering here.
                d.Kostenstelle = q->field(0).asInteger();
                d.Kostenstellenbezeichnung = q->field(1).asString();
                d.KostresNr = q->field(2).asInteger();
                d.Arbeitsgang = q->field(3).asString();
                d.Ruestzeit = q->field(4).asDouble();
                d.Fertigungszeit = q->field(5).asDouble();
                d.Termin = q->field(6).asDate();
                d.AuftragNr = q->field(7).asInteger();
                d.AufPos = q->field(8).asInteger();
                d.TeileNr = q->field(9).asString();
                d.Teilebezeichnung = q->field(10).asString();
                d.Menge = q->field(11).asDouble();
                d.Ausschuss = q->field(12).asDouble();
                d.Prioritaet = q->field(13).asInteger();
                // The actual time is the booked time of the load row, in minutes; Belastung_Summen
                // turns it into hours.
                d.Istzeit = q->field(14).asDouble();
                zeilen << d;
            }
            q->close();
        });
    if (!r)
        return r;
    return zeilen;
}

TErgebnis<QList<TBelastungStatistik>> TKostStBelastungDienst::Statistik(const TBelastungFilter& F, int& Werktage)
{
    const TErgebnis<Bedingungen> c = bedingungen(F, false, false, QString());
    if (!c)
        return c;
    // The comparison is strict, so a period of a single day is refused as well. Missing dates have
    // already been refused by bedingungen.
    if (!(F.Von < F.Bis))
        return TErgebnis<>::Abgelehnt(QStringLiteral("Das Startdatum muss kleiner als das Enddatum sein!"));
    // Set before the query runs, so the caller has the number of working days even if reading then
    // fails; a refusal above leaves the variable unchanged. The same number goes into the
    // procedure as WERKTAGE.
    Werktage = _Werktage_Zwischen(QDateTime(F.Von, QTime(0, 0)), QDateTime(F.Bis, QTime(23, 59, 59)));
    QList<TBelastungStatistik> zeilen;
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        gebunden(ta_View), QStringLiteral("Fehler beim Ermitteln der Daten (Statistik)."), [&] {
            const QString sql = QStringLiteral("select IKOSTST, CKOSTBEZ, DKAPAZITAET, DVERFUEGBARKEIT, DLEISTUNGSGRAD,\n"
                                               "  (DSOLLZEIT / 60) as SOLLZEIT, (DISTZEIT / 60) as ISTZEIT, DAUSLASTUNG_SOLL,\n"
                                               "  DAUSLASTUNG_IST, DDURCHLAUF, (DEFFEKTIVE_KAPAZITAET) as EFFKAPA\n"
                                               "from KOSTST_AUSLASTUNG(:VON, :BIS, :WERKTAGE)\n"
                                               "left outer join KOSTENST kst on (kst.KOSTENSTNR = IKOSTST)\n"
                                               "where IKOSTST > 0\n%1\n"
                                               "order by IKOSTST")
                                    .arg(c->sql.join(QLatin1Char('\n')));
            QVariantMap werte = c->werte;
            // KOSTST_AUSLASTUNG takes neither value and the text has no placeholder for them, so
            // they are taken out before binding. Work centre and group stay if they were set.
            werte.remove(QStringLiteral("VOLL"));
            werte.remove(QStringLiteral("ERLEDIGT"));
            werte.insert(QStringLiteral("WERKTAGE"), Werktage);
            auto q = abfrage(ta_View, sql, werte);
            for (q->open(); !q->eof(); q->next()) {
                TBelastungStatistik s;
                // Target and actual time arrive in hours, already divided by 60 in the query,
                // unlike the minutes in the detail rows.
                s.Kostenstelle = q->field(0).asInteger();
                s.Bezeichnung = q->field(1).asString();
                s.Kapazitaet = q->field(2).asDouble();
                s.Verfuegbarkeit = q->field(3).asDouble();
                s.Leistungsgrad = q->field(4).asDouble();
                s.Sollzeit = q->field(5).asDouble();
                s.Istzeit = q->field(6).asDouble();
                s.AuslastungSoll = q->field(7).asDouble();
                s.AuslastungIst = q->field(8).asDouble();
                s.Durchlauf = q->field(9).asDouble();
                s.EffektiveKapazitaet = q->field(10).asDouble();
                zeilen << s;
            }
            q->close();
        });
    if (!r)
        return r;
    return zeilen;
}

// Adds one row per detail under DruckId and leaves rows already stored under that number alone;
// Druckzeilen_Loeschen removes them. Setup time, production time, quantity and scrap become whole
// numbers, so 2.5 is stored as 2 and 3.5 as 4, while the actual time keeps its decimals. The names
// of work centre and part are cut to 100 and 200 characters.
TErgebnis<> TKostStBelastungDienst::Druckzeilen_Schreiben(const QList<TBelastungDetail>& Zeilen, int DruckId)
{
    // whole numbers rounded half to even, as the print rows hold them
    const auto ganz = [](double x) { return static_cast<int>(std::nearbyint(x)); };
    return _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Fehler beim Erzeugen der Druckdaten."), [&] {
        TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Neu);
        for (const TBelastungDetail& z : Zeilen)
            ausfuehren(ta_View,
                       QStringLiteral("Insert Into DRUCK_KOSTST_BELAST (DRUCKID, KOSTENSTELLENNUMMER, "
                                      "KOSTENSTELLENBEZEICHNUNG, ARBEITSGANG, RUESTZEIT, FERTIGUNGSZEIT, TERMIN, "
                                      "AUFTRAGSNUMMER, AUFTRAGSPOSITION, TEILENUMMER, TEILEBEZEICHNUNG, MENGE, "
                                      "AUSSCHUSSMENGE, PRIORITAET, ISTZEIT) values (:DRUCKID, :KST, :KSTBEZ, :AG, :RZ, "
                                      ":FZ, :TERMIN, :AUFTRAG, :POS, :TEIL, :TEILBEZ, :MENGE, :AUSSCHUSS, :PRIO, :IST)"),
                       {{QStringLiteral("DRUCKID"), DruckId},
                        {QStringLiteral("KST"), z.Kostenstelle},
                        {QStringLiteral("KSTBEZ"), z.Kostenstellenbezeichnung.left(100)},
                        {QStringLiteral("AG"), z.Arbeitsgang},
                        {QStringLiteral("RZ"), ganz(z.Ruestzeit)},
                        {QStringLiteral("FZ"), ganz(z.Fertigungszeit)},
                        {QStringLiteral("TERMIN"), datumWert(z.Termin)},
                        {QStringLiteral("AUFTRAG"), z.AuftragNr},
                        {QStringLiteral("POS"), z.AufPos},
                        {QStringLiteral("TEIL"), z.TeileNr},
                        {QStringLiteral("TEILBEZ"), z.Teilebezeichnung.left(200)},
                        {QStringLiteral("MENGE"), ganz(z.Menge)},
                        {QStringLiteral("AUSSCHUSS"), ganz(z.Ausschuss)},
                        {QStringLiteral("PRIO"), z.Prioritaet},
                        {QStringLiteral("IST"), z.Istzeit}});
        // Stands after the loop so that all rows of the printout are committed together.
        ta.festschreiben();
    });
}

// Removes every print row stored under this number and commits at once; a number without rows
// simply deletes nothing.
TErgebnis<> TKostStBelastungDienst::Druckzeilen_Loeschen(int DruckId)
{
    return _Transaktion_Ausfuehren(gebunden(ta_View), QStringLiteral("Fehler beim Löschen der Druckdaten."), [&] {
        TransaktionsWaechter ta(ta_View, TransaktionsBeginn::Neu);
        ausfuehren(ta_View, QStringLiteral("Delete From DRUCK_KOSTST_BELAST \rWhere DRUCKID = :DRUCKID "),
                   {{QStringLiteral("DRUCKID"), DruckId}});
        ta.festschreiben();
    });
}
