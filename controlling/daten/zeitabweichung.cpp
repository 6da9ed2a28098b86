/*
 * Turns the filter items of the time-deviation view into one statement, runs it and adds its rows
 * up for the charts. _Zeitabweichung_Abfrage collects conditions, bound values and heading side by
 * side and gives up at the first code it can't use. _Controlling_Lesen copies the result into
 * memory, _Zeitabweichung_Zeilen picks the chart columns out of it by name, and
 * _Zeitabweichung_Summen adds them. The sums can also be read straight from an open data set; both
 * ways go through zwAddieren and then zwAbschliessen, so they follow the same rules.
 */
#include "controlling/daten/zeitabweichung.h"

#include <algorithm>

#include "controlling/daten/sqlstring.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

// A missing item gives an empty code, which the checks below treat as no choice or reject, so a
// filter without the item needs no special case.
QString zwCode(const TPeriodenItems& items, const char* name)
{
    return items.value(QLatin1String(name)).Code.trimmed();
}

QString zwText(const TPeriodenItems& items, const char* name)
{
    return items.value(QLatin1String(name)).Text;
}

// An empty code, "-" and "-1" all stand for no choice; a condition is added only for other codes.
bool zwGewaehlt(const QString& c)
{
    return !c.isEmpty() && c != QLatin1String("-") && c != QLatin1String("-1");
}

TErgebnis<TControllingAbfrage> zwAuswahlFehlt(const char* name)
{
    return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QString::fromUtf8(name)));
}

// Adds the minutes to the entry of that name, or appends a new one, which keeps the order of first
// occurrence. The underrun keeps its sign: +30 and then -10 for one name give Ueber 30 and Unter
// -10.
void zwAnteil(QList<TAbweichungsAnteil>& liste, const QString& name, double minuten)
{
    auto it = std::find_if(liste.begin(), liste.end(), [&](const TAbweichungsAnteil& a) { return a.Name == name; });
    if (it == liste.end()) {
        liste << TAbweichungsAnteil{name, 0, 0};
        // Appending may move the list's storage, so the iterator is taken anew.
        it = liste.end() - 1;
    }
    (minuten > 0 ? it->Ueber : it->Unter) += minuten;
}

const char* const kZwErfassdat =
    "CASE WHEN EXTRACT(DAY from Z.erfassdat) < 10 THEN 0 ELSE '' END || EXTRACT(DAY from Z.erfassdat) || '.' || "
    "CASE WHEN EXTRACT(MONTH from Z.erfassdat) < 10 THEN 0 ELSE '' END || EXTRACT(MONTH from Z.erfassdat) || '.' || "
    "EXTRACT(YEAR from Z.erfassdat) || '  ' || CASE WHEN EXTRACT(HOUR from Z.erfassdat) < 10 THEN 0 ELSE '' END || "
    "EXTRACT(HOUR from Z.erfassdat) || ':' || CASE WHEN EXTRACT(MINUTE from Z.erfassdat) < 10 THEN 0 ELSE '' END || "
    "EXTRACT(MINUTE from Z.erfassdat) as erfassdat";

} // namespace

// The order of the blocks below is also the order of the words in the heading. A code that can't
// be used ends the method with a rejection naming the selection, so no statement with a silently
// dropped condition comes out.
TErgebnis<TControllingAbfrage> _Zeitabweichung_Abfrage(const TPeriodenItems& Items, const QDateTime& Jetzt)
{
    TSQLString s;
    // The CASE expressions keep zero quantities, times and costs out of the divisions. The value
    // of a deviation is the cost per minute times its minutes: cost 120 over 60 minutes with a
    // deviation of 15 gives 120 / 60 * 15 = 30.
    s.SelectList << QLatin1String(kZwErfassdat) << QStringLiteral("P.nachname")
                 << QStringLiteral("KG.bezeichnung as KostenstellenGruppe") << QStringLiteral("KS.kostbez as KostBez")
                 << QStringLiteral("Z.kostenst Kostenstelle") << QStringLiteral("K.suchname")
                 << QStringLiteral("K.kundennr") << QStringLiteral("Z.auftrnr as AuftragNr")
                 << QStringLiteral("Z.auftrpos as AuftragPos") << QStringLiteral("Z.artikelnr")
                 << QStringLiteral("KR.fzeit as SollZeitPlanMenge")
                 << QStringLiteral("CASE WHEN ((S.bedarf = 0) OR (KR.fzeit = 0)) THEN 0 ELSE (KR.fzeit / S.bedarf) END "
                                   "as SollZeitProStueck")
                 << QStringLiteral("Z.fertigkost")
                 << QStringLiteral("CASE WHEN ((Z.fertigkost = 0) OR (z.fertigzeit = 0)) THEN 0 ELSE ((Z.fertigkost / "
                                   "z.fertigzeit) * abw_anteil_minuten) END as Abweichungswert")
                 << QStringLiteral("Z.menge as ProduktionsMenge")
                 << QStringLiteral("CASE WHEN ((KR.fzeit = 0) OR (S.bedarf = 0)) THEN 0 ELSE ((KR.fzeit / S.bedarf) * "
                                   "z.menge) END as SollZeitIstMenge")
                 << QStringLiteral("Z.fertigzeit as IstZeitGesamt") << QStringLiteral("ZA.abw_anteil_minuten")
                 << QStringLiteral("ZA.abw_anteil_prozent") << QStringLiteral("ZG.grund")
                 << QStringLiteral("ZA.grundtext") << QStringLiteral("Z.zeitnr")
                 << QStringLiteral("Z.teileid as TeileID") << QStringLiteral("S.bedarf as VorgabeMenge")
                 << QStringLiteral("ZA.grundnr as GrundNr");
    // The outer joins keep a booking that has no deviation, order or department; its joined
    // columns are null. A condition on a joined table, such as ZA.GRUNDNR or ABT.ABTNR, drops
    // those bookings again. A booking with several deviations gives one row for each.
    s.FromList << QStringLiteral("Zeit Z") << QStringLiteral("left outer join Stueckfert S  on (S.nummer = Z.teileid)")
               << QStringLiteral("left outer join kostres KR    on (KR.nummer = Z.kostresnr)")
               << QStringLiteral("left outer join kostenst KS     on (KS.kostenstnr = Z.kostenst)")
               << QStringLiteral("left outer join zeitabweichungen ZA  on (ZA.zeitnr = Z.zeitnr)")
               << QStringLiteral("left outer join Personal P on (P.persnr = Z.persnr)")
               << QStringLiteral("left outer join zeitabw_gruende ZG on (ZG.nummer = ZA.grundnr)")
               << QStringLiteral("left outer join aufstamm A on (A.auftragnr = Z.auftrnr)")
               << QStringLiteral("left outer join kunden K on (K.kundennr = A.kundenum)")
               << QStringLiteral("left outer join kostenstgruppe KG on (KG.nummer = KS.kostenstgruppe)")
               << QStringLiteral("left outer join abteil ABT on (P.abtnr = ABT.abtnr)");
    // The cost centre is compared as text with '0'; a booking whose cost centre is null fails the
    // comparison and drops out as well.
    s.WhereList << QStringLiteral("Z.kostenst <> '0'") << QStringLiteral("Z.fertigzeit > 0");
    // The qualified name sorts by the stored time. The text column of the same name would sort by
    // day before month and year.
    s.OrderByList << QStringLiteral("Z.erfassdat");

    TControllingAbfrage a;
    QString kopf = QStringLiteral("Gesamtauswertung ");
    // binds an integer code; false when the code is none
    const auto binden = [&](const QString& code, const QString& parameter, const QString& bedingung) {
        // Condition and value are added together or not at all, so no parameter stays without its
        // value. Text such as "12a" or a number beyond the int range fails here.
        bool ok = false;
        const int n = code.toInt(&ok);
        if (!ok)
            return false;
        s.WhereList << bedingung;
        a.Werte.insert(parameter, n);
        return true;
    };

    // The view choice is compared with a fixed list and never put into the statement. A missing or
    // unknown code is rejected instead of being read as "all". The three conditions on the minutes
    // also drop bookings without a deviation, as null passes none of them.
    const QString ansicht = zwCode(Items, "ABWEICHUNG");
    if (ansicht == QLatin1String("ZABW_ANS_UEBER")) {
        s.WhereList << QStringLiteral("ZA.abw_anteil_minuten > 0");
        kopf += QStringLiteral("(Überschreitungen) ");
    } else if (ansicht == QLatin1String("ZABW_ANS_UNTER")) {
        s.WhereList << QStringLiteral("ZA.abw_anteil_minuten < 0");
        kopf += QStringLiteral("(Unterschreitungen) ");
    } else if (ansicht == QLatin1String("ZABW_ANS_ABW")) {
        s.WhereList << QStringLiteral("ZA.abw_anteil_minuten <> 0");
        kopf += QStringLiteral("(nur Abweichungen) ");
    } else if (ansicht != QLatin1String("ZABW_ANS_ALLES")) {
        return zwAuswahlFehlt("Zeitabweichung");
    }
    kopf += QStringLiteral("der Zeitabweichungen ");

    const QString gruppe = zwCode(Items, "KOSTSTGRP");
    if (zwGewaehlt(gruppe)) {
        if (!binden(gruppe, QStringLiteral("KOSTSTGRP"), QStringLiteral("KS.kostenstgruppe = :KOSTSTGRP")))
            return zwAuswahlFehlt("Kostenstellengruppe");
        kopf += QStringLiteral("der Kostenstellengruppe ") + zwText(Items, "KOSTSTGRP") + QLatin1Char(' ');
    }
    // a cost centre picked from the list goes before a typed number
    const QString kostst = zwCode(Items, "KOSTST");
    const QString kostnr = zwCode(Items, "KOSTSTNR");
    // The typed number counts as soon as it isn't empty, so a typed "-" is rejected by binden and
    // not taken as no choice.
    if (zwGewaehlt(kostst) || !kostnr.isEmpty()) {
        const bool liste = zwGewaehlt(kostst);
        if (!binden(liste ? kostst : kostnr, QStringLiteral("KOSTENSTNR"),
                    QStringLiteral("KS.KOSTENSTNR = :KOSTENSTNR")))
            return zwAuswahlFehlt("Kostenstelle");
        kopf += QStringLiteral("der Kostenstelle ") + (liste ? zwText(Items, "KOSTST") : kostnr) + QLatin1Char(' ');
    }
    // The department number is bound as text and so needs no integer check; empty and "-" are the
    // values that mean no choice here.
    const QString abt = zwCode(Items, "ABT");
    if (!abt.isEmpty() && abt != QLatin1String("-")) {
        s.WhereList << QStringLiteral("ABT.ABTNR = :ABTNR");
        a.Werte.insert(QStringLiteral("ABTNR"), abt);
        kopf += QStringLiteral("der Abteilung ") + zwText(Items, "ABT") + QLatin1Char(' ');
    }
    const QString mitarb = zwCode(Items, "MITARB");
    if (zwGewaehlt(mitarb)) {
        if (!binden(mitarb, QStringLiteral("PERSNR"), QStringLiteral("P.PERSNR = :PERSNR")))
            return zwAuswahlFehlt("Mitarbeiter");
        kopf += QStringLiteral("des Mitarbeiters ") + zwText(Items, "MITARB") + QLatin1Char(' ');
    }
    // The period's condition comes as finished text on Z.erfassdat. When the period can't be made,
    // its own message is passed on to the caller.
    const TErgebnis<TPeriode> periode = _Periodenbedingung(Items, QStringLiteral("Z.erfassdat"), Jetzt);
    if (!periode)
        return TErgebnis<>::Abgelehnt(periode.Meldung());
    s.WhereList << periode->Bedingung;
    kopf += periode->Ueberschrift;
    const QString grund = zwCode(Items, "GRUENDE");
    if (zwGewaehlt(grund)) {
        if (!binden(grund, QStringLiteral("GRUNDNR"), QStringLiteral("ZA.GRUNDNR = :GRUNDNR")))
            return zwAuswahlFehlt("Abweichungsgrund");
        kopf += QStringLiteral("- Einschränkung auf Abweichungsgrund: ") + zwText(Items, "GRUENDE") + QLatin1Char(' ');
    }
    a.Sql = s.BuildStatement();
    a.Ueberschrift = kopf;
    return a;
}

// The number must lie within the rows, and the row must have a value for each field, as
// _Controlling_Lesen makes it. If two fields share a name, the later one wins.
QVariantMap TControllingErgebnis::Zeile(qsizetype Nummer) const
{
    QVariantMap z;
    const QVariantList& werte = Zeilen.at(Nummer);
    for (qsizetype i = 0; i < Felder.size(); ++i)
        z.insert(Felder.at(i), werte.at(i));
    return z;
}

// Fields and rows are filled inside the callback. After a failure the partly filled result is
// dropped and the error returned. The values are copied, so the result can be used after the query
// is closed.
TErgebnis<TControllingErgebnis> _Controlling_Lesen(const TControllingAbfrage& Abfrage)
{
    TControllingErgebnis e;
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    const TErgebnis<> r = _Transaktion_Ausfuehren(
        datenzugriff::gebunden(&t), QStringLiteral("Fehler beim Ermitteln der Analysedaten aus Abfrage."), [&] {
            auto q = datenzugriff::abfrage(&t, Abfrage.Sql, Abfrage.Werte);
            q->open();
            const int n = q->fieldCount();
            // The column lookups of the charts and the grid compare upper-case names, whatever
            // case the database reports.
            for (int i = 0; i < n; ++i)
                e.Felder << q->field(i).fieldName().toUpper();
            for (; !q->eof(); q->next()) {
                QVariantList z;
                z.reserve(n);
                for (int i = 0; i < n; ++i)
                    z << q->field(i).value();
                e.Zeilen << z;
            }
            q->close();
        });
    if (!r)
        return r;
    return e;
}

// The columns are looked up once before the loop. A column that isn't in the result, or a null
// value, reads as 0 or empty text, so a booking without a deviation gets 0 minutes.
QList<TZeitabweichungZeile> _Zeitabweichung_Zeilen(const TControllingErgebnis& Ergebnis)
{
    const auto spalte = [&](const char* name) { return Ergebnis.Felder.indexOf(QLatin1String(name)); };
    const qsizetype soll = spalte("SOLLZEITISTMENGE"), ist = spalte("ISTZEITGESAMT"), kost = spalte("FERTIGKOST"),
                    minuten = spalte("ABW_ANTEIL_MINUTEN"), wert = spalte("ABWEICHUNGSWERT"), grund = spalte("GRUND"),
                    gruppe = spalte("KOSTENSTELLENGRUPPE");
    const auto lesen = [](const QVariantList& z, qsizetype i) { return i < 0 ? QVariant() : z.at(i); };
    QList<TZeitabweichungZeile> l;
    l.reserve(Ergebnis.size());
    for (const QVariantList& z : Ergebnis.Zeilen) {
        TZeitabweichungZeile r;
        r.SollZeitIstMenge = lesen(z, soll).toDouble();
        r.IstZeitGesamt = lesen(z, ist).toDouble();
        r.FertigKost = lesen(z, kost).toDouble();
        r.Minuten = lesen(z, minuten).toDouble();
        r.Abweichungswert = lesen(z, wert).toDouble();
        r.Grund = lesen(z, grund).toString();
        r.Gruppe = lesen(z, gruppe).toString();
        l << r;
    }
    return l;
}

namespace {

// adds one row to the sums
void zwAddieren(TZeitabweichungSummen& s, const TZeitabweichungZeile& z)
{
    // Times and costs count for every row, with or without a deviation.
    s.SollIst += z.SollZeitIstMenge;
    s.Ist += z.IstZeitGesamt;
    s.Kosten += z.FertigKost;
    // A row without deviation must not reach zwAnteil, which would add a reason or group with no
    // minutes to the charts.
    if (z.Minuten == 0)
        return;
    if (z.Minuten > 0) {
        s.Ueber += z.Minuten;
        s.UeberWert += z.Abweichungswert;
    } else {
        s.Unter += z.Minuten;
        s.UnterWert += z.Abweichungswert;
    }
    zwAnteil(s.Gruende, z.Grund, z.Minuten);
    zwAnteil(s.Gruppen, z.Gruppe, z.Minuten);
}

void zwAbschliessen(TZeitabweichungSummen& s)
{
    // Istkosten is taken from the unrounded overrun value and so comes before UeberWert is
    // rounded. With costs 100.006 and overrun 12.344 it is 87.66; rounding 12.344 to 12.34 first
    // would give 87.67. The underrun value doesn't enter it.
    s.Istkosten = _Runden_Kaufmaennisch(2, s.Kosten - s.UeberWert);
    s.UnterWert = _Runden_Kaufmaennisch(2, s.UnterWert);
    s.UeberWert = _Runden_Kaufmaennisch(2, s.UeberWert);
}

} // namespace

// An empty list gives sums of 0 and no shares.
TZeitabweichungSummen _Zeitabweichung_Summen(const QList<TZeitabweichungZeile>& Zeilen)
{
    TZeitabweichungSummen s;
    for (const TZeitabweichungZeile& z : Zeilen)
        zwAddieren(s, z);
    zwAbschliessen(s);
    return s;
}

// Moves the cursor of the data set it is given. The fields are looked up once and read at each
// row; a missing field counts as 0 or empty text.
TZeitabweichungSummen _Zeitabweichung_Summen(mv::db::DataSet& Ergebnis)
{
    const auto feld = [&](const char* name) { return Ergebnis.findField(QLatin1String(name)); };
    mv::db::Field* soll = feld("SOLLZEITISTMENGE");
    mv::db::Field* ist = feld("ISTZEITGESAMT");
    mv::db::Field* kost = feld("FERTIGKOST");
    mv::db::Field* minuten = feld("ABW_ANTEIL_MINUTEN");
    mv::db::Field* wert = feld("ABWEICHUNGSWERT");
    mv::db::Field* grund = feld("GRUND");
    mv::db::Field* gruppe = feld("KOSTENSTELLENGRUPPE");
    const auto zahl = [](const mv::db::Field* f) { return f ? f->asDouble() : 0.0; };
    TZeitabweichungSummen s;
    for (Ergebnis.first(); !Ergebnis.eof(); Ergebnis.next()) {
        TZeitabweichungZeile z;
        z.SollZeitIstMenge = zahl(soll);
        z.IstZeitGesamt = zahl(ist);
        z.FertigKost = zahl(kost);
        z.Minuten = zahl(minuten);
        // zwAddieren looks at value, reason and group only when there are minutes, so the other
        // rows needn't read them.
        if (z.Minuten != 0) {
            z.Abweichungswert = zahl(wert);
            z.Grund = grund ? grund->asString() : QString();
            z.Gruppe = gruppe ? gruppe->asString() : QString();
        }
        zwAddieren(s, z);
    }
    zwAbschliessen(s);
    return s;
}
