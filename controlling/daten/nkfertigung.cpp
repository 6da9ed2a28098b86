/*
 * Finds production orders by filter, works out their planned and actual costs, reads the bookings
 * behind them and stores the result for printing. _Filter_Ordnen comes first, because
 * _Auftraege_Ermitteln takes the limits as they stand. The rows it returns hold order data only;
 * _Kosten_Ermitteln completes them in place, and _Export_DRUCK_NK_FERTIGUNG writes them under a
 * print number, which _Druckdaten_Loeschen takes to remove them again. All methods that touch the
 * database share TransactionView, and the two that write ask for a new transaction and a commit.
 */
#include "controlling/daten/nkfertigung.h"

#include "core/data/datenzugriff.h"
#include "core/data/filterbindung.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/util/runden.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Two decimals, the form in which amounts are added and compared further down.
double r(double x)
{
    return _Runden_Kaufmaennisch(2, x);
}

// Lower limit of a date range, compared with >=, so the whole first day belongs to it.
QVariant abTag(const QDate& d)
{
    return QVariant(d.startOfDay());
}

// Upper limit, compared with <. For 31 March it is 1 April 00:00, so a time of day on the last
// date still falls into the range.
QVariant nachTag(const QDate& d)
{
    return QVariant(d.addDays(1).startOfDay());
}

// The field name is put in at both places marked %1, since arg() replaces every occurrence.
QString vertauscht(const char* feld)
{
    return QStringLiteral("Die Filterangabe \"%1 von\" ist größer\r\nals die Filterangabe \"%1 bis\".\r\nDie beiden "
                          "Filterangaben werden miteinander getauscht.")
        .arg(QString::fromUtf8(feld));
}

// Acts only when both ends are given. A range open on one side and two equal dates stay as they
// are and give no message.
void ordnen(QDate& von, QDate& bis, const char* feld, QStringList& meldungen)
{
    if (von.isValid() && bis.isValid() && bis < von) {
        std::swap(von, bis);
        meldungen << vertauscht(feld);
    }
}

// The names in `spalten` must be result columns of the statement, aliases included. The rows are
// copies, so they can be used after the query is closed. A QVariantMap sorts by key, so the order
// of `spalten` is not kept.
QList<QVariantMap> zeilen(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte,
                          const QStringList& spalten)
{
    QList<QVariantMap> l;
    auto q = abfrage(t, sql, werte);
    q->open();
    for (; !q->eof(); q->next()) {
        QVariantMap z;
        for (const QString& s : spalten)
            z.insert(s, q->fieldByName(s).value());
        l << z;
    }
    q->close();
    return l;
}

// the values the statement names
QVariantMap genannt(const QString& sql, const QVariantMap& werte)
{
    QVariantMap w;
    // A plain, case-sensitive text search: a name that begins another parameter's name would count
    // as named too. AUFTRAGNR, POS, TEILENR and MENGE, the names used here, do not overlap in this
    // way.
    for (auto it = werte.begin(); it != werte.end(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key()))
            w.insert(it.key(), it.value());
    return w;
}

// Lets one map serve statements with different parameters. FERT_GET_FERTKOSTEN, for instance, is
// given only AUFTRAGNR and POS out of four values.
QVariant einzeln(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    return wert(t, sql, genannt(sql, werte));
}

// A null or missing result becomes 0.0, so an order without bookings counts as having no costs.
double ausgabe(mv::db::Transaction* t, const QString& sql, const QVariantMap& werte)
{
    return einzeln(t, sql, werte).toDouble();
}

} // namespace

TNKFertigung::TNKFertigung(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("TNKFertigung"));
    // The one transaction for all methods of this object, so they are not meant to run side by
    // side.
    TransactionView = neueTransaktion(this, QStringLiteral("TransactionView"));
}

TNKFertigung::~TNKFertigung()
{
    // Done in the destructor body, before the QObject base deletes the children of this object.
    transaktionenAbschliessen({TransactionView});
}

// Changes the filter itself and returns one message per change, in the order of the checks. An
// empty list means that nothing was altered.
QStringList TNKFertigung::_Filter_Ordnen(TNKFertFilter& f)
{
    QStringList m;
    // A limit of 0 means "not given", so only two real numbers are compared: 200 to 100 becomes
    // 100 to 200.
    if (f.AuftragVon > 0 && f.AuftragBis > 0 && f.AuftragBis < f.AuftragVon) {
        std::swap(f.AuftragVon, f.AuftragBis);
        m << vertauscht("Auftragsnummer");
    }
    // Orders 100 to 200 with positions 1 to 3 lose both positions, while order 100 to 100 keeps
    // them. It makes no difference whether the limits were swapped before, as only their
    // inequality counts.
    if (f.AuftragVon > 0 && f.AuftragBis > 0 && f.AuftragVon != f.AuftragBis && f.PosVon > 0 && f.PosBis > 0) {
        f.PosVon = f.PosBis = 0;
        m << QStringLiteral("Beim Filtern über einen Auftragsbereich können Filter-\r\nangaben nach Positionen nicht "
                            "berücksichtigt werden.\r\nDie Filterangaben zu Positionen werden zurückgesetzt.");
    }
    ordnen(f.DatumVon, f.DatumBis, "Auftragsdatum", m);
    ordnen(f.FertigVon, f.FertigBis, "Datum Fertigstellung Auftrag", m);
    ordnen(f.TerminVon, f.TerminBis, "Termin", m);
    return m;
}

// Conditions gather in `b`, their values in `w`, and both grow together so that each parameter in
// the text has its value. The statement is put together only at the end, when it is known which
// joins are needed.
TErgebnis<QList<TNKFertZeile>> TNKFertigung::_Auftraege_Ermitteln(const TNKFertFilter& f)
{
    QStringList b;
    QVariantMap w;
    // One flag per optional join: S, A and FAGLLB. A condition or sort column that uses one of
    // these aliases must set its flag, or the statement names a table it does not join.
    bool kopf = false, artikel = false, fertig = false;
    if (f.AuftragVon > 0 && f.AuftragBis > 0) {
        // Each form of the first piece leaves one parenthesis open and each form of the second
        // closes it, so the forms with and without a position can be combined freely.
        b << (f.PosVon > 0 ? QStringLiteral("and (((P.AUFTRAGNR >= :AVON) and (P.POS >= :PVON))")
                           : QStringLiteral("and ((P.AUFTRAGNR >= :AVON)"));
        b << (f.PosBis > 0 ? QStringLiteral("and ((P.AUFTRAGNR <= :ABIS) and (P.POS <= :PBIS)))")
                           : QStringLiteral("and (P.AUFTRAGNR <= :ABIS))"));
        w.insert(QStringLiteral("AVON"), f.AuftragVon);
        w.insert(QStringLiteral("ABIS"), f.AuftragBis);
        if (f.PosVon > 0)
            w.insert(QStringLiteral("PVON"), f.PosVon);
        if (f.PosBis > 0)
            w.insert(QStringLiteral("PBIS"), f.PosBis);
    } else if (f.AuftragVon > 0 || f.AuftragBis > 0) {
        // A single limit means exactly this order, not an open range: "from 500" alone finds order
        // 500 only. The position is taken from the same side as the order number.
        const bool von = f.AuftragVon > 0;
        b << QStringLiteral("and (P.AUFTRAGNR = :AUFTRAG)");
        w.insert(QStringLiteral("AUFTRAG"), von ? f.AuftragVon : f.AuftragBis);
        const int pos = von ? f.PosVon : f.PosBis;
        if (pos > 0) {
            b << QStringLiteral("and (P.POS = :POS)");
            w.insert(QStringLiteral("POS"), pos);
        }
    }
    // The helper supplies the comparison as well as the value. Only the comparison goes into the
    // text; the value is bound.
    const TTextfilter teil = _Textfilter(f.TeileNr);
    if (!teil.leer()) {
        b << QStringLiteral("and (P.TEILENR") + teil.Vergleich + QStringLiteral(":TEILENR)");
        w.insert(QStringLiteral("TEILENR"), teil.Wert);
    }
    // Other values, such as one for "all", set no condition.
    if (f.Status == QLatin1String("J") || f.Status == QLatin1String("N")) {
        b << QStringLiteral("and (P.ERLKZ = :STATUS)");
        w.insert(QStringLiteral("STATUS"), f.Status);
    }
    // Parameter names are made from `name`: DATUM gives :DATUMVON and :DATUMBIS, so each call
    // needs a name of its own. The result tells whether a condition was added and with it whether
    // the table of the column must be joined.
    const auto bereich = [&](const QDate& von, const QDate& bis, const QString& spalte, const QString& name) {
        if (von.isValid()) {
            b << QStringLiteral("and (%1 >= :%2VON)").arg(spalte, name);
            w.insert(name + QStringLiteral("VON"), abTag(von));
        }
        if (bis.isValid()) {
            b << QStringLiteral("and (%1 < :%2BIS)").arg(spalte, name);
            w.insert(name + QStringLiteral("BIS"), nachTag(bis));
        }
        return von.isValid() || bis.isValid();
    };
    // A plain assignment, so it has to stay ahead of the lines that set `kopf` to true; further
    // down it would wipe out their result.
    kopf = bereich(f.DatumVon, f.DatumBis, QStringLiteral("S.DATUM"), QStringLiteral("DATUM"));
    // The result is not needed, since TERMIN is a column of LAUFPOS, which the statement always
    // reads.
    bereich(f.TerminVon, f.TerminBis, QStringLiteral("P.TERMIN"), QStringLiteral("TERMIN"));
    if (!f.Zustaendig.isEmpty()) {
        b << QStringLiteral("and (S.ZUSTAENDIG = :ZUSTAENDIG)");
        w.insert(QStringLiteral("ZUSTAENDIG"), f.Zustaendig);
        kopf = true;
    }
    // A single blank asks for parts without a mark. Because ARTIKEL is joined as an outer table,
    // positions without an article row have a null mark and are found as well.
    if (f.Kennzeichen == QLatin1String(" ")) {
        b << QStringLiteral("and ((A.KENNZEICHEN_FERTIGUNG is null) or (trim(A.KENNZEICHEN_FERTIGUNG) = ''))");
        artikel = true;
    } else if (f.Kennzeichen == QLatin1String("F") || f.Kennzeichen == QLatin1String("M")) {
        b << QStringLiteral("and (A.KENNZEICHEN_FERTIGUNG = :KENNZEICHEN)");
        w.insert(QStringLiteral("KENNZEICHEN"), f.Kennzeichen);
        artikel = true;
    }
    fertig = bereich(f.FertigVon, f.FertigBis, QStringLiteral("FAGLLB.ODDATUM_LETZTE_LAGERBEW"), QStringLiteral("FERTIG"));
    const QString richtung = f.Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList ordnung;
    // The entries set the order of the sort, and the direction goes to every column. "Termin",
    // then "Auftrag", descending, gives P.TERMIN desc, P.AUFTRAGNR desc, P.POS desc. Unknown names
    // are skipped.
    for (const QString& s : f.Sortierung) {
        if (s == QLatin1String("Auftrag"))
            ordnung << QStringLiteral("P.AUFTRAGNR") + richtung << QStringLiteral("P.POS") + richtung;
        else if (s == QLatin1String("Teilenummer"))
            ordnung << QStringLiteral("P.TEILENR") + richtung;
        else if (s == QLatin1String("Datum")) {
            // The date is in the order header, so sorting by it needs the join even without a date
            // condition.
            ordnung << QStringLiteral("S.DATUM") + richtung;
            kopf = true;
        } else if (s == QLatin1String("Termin"))
            ordnung << QStringLiteral("P.TERMIN") + richtung;
    }
    // Also reached when the list held only unknown names; without it the statement would end in a
    // bare "order by".
    if (ordnung.isEmpty())
        ordnung << QStringLiteral("P.AUFTRAGNR") + richtung << QStringLiteral("P.POS") + richtung;
    QString sql = QStringLiteral("select P.AUFTRAGNR, P.POS, P.TEILENR, P.TERMIN, coalesce(P.MENGE, 0.0) as MENGE, "
                                 "coalesce(P.FERTIGMENGE, 0.0) as FERTIGMENGE from LAUFPOS P ");
    if (kopf)
        sql += QStringLiteral("left outer join LAUFSTM S on (S.AUFTRAGNR = P.AUFTRAGNR) ");
    if (artikel)
        sql += QStringLiteral("left outer join ARTIKEL A on (A.ARTIKELNR = P.TEILENR) ");
    // The procedure takes its arguments from the current P row, so the join needs no condition of
    // its own and 1=1 only satisfies the syntax. It is run per position, which is why it is joined
    // only when the completion date is filtered.
    if (fertig)
        sql += QStringLiteral("left outer join FERTAUF_GET_LAST_LAGERBEW(P.AUFTRAGNR, P.POS, P.TEILENR) FAGLLB on (1=1) ");
    // The fixed first condition lets every collected piece begin with "and" and keeps the
    // statement valid when there is none.
    sql += QStringLiteral("where (P.AUFTRAGNR > 0) ") + b.join(QLatin1Char(' ')) + QStringLiteral(" order by ")
           + ordnung.join(QStringLiteral(", "));
    QList<TNKFertZeile> l;
    const TErgebnis<> e = _Transaktion_Ausfuehren(gebunden(TransactionView), QStringLiteral("Fehler beim Ermitteln der Aufträge."), [&] {
        auto q = abfrage(TransactionView, sql, w);
        q->open();
        for (; !q->eof(); q->next()) {
            // Only the order fields are filled here; the master data and the costs are left to
            // _Kosten_Ermitteln.
            TNKFertZeile z;
            z.AuftragNr = q->fieldByName(QStringLiteral("AUFTRAGNR")).asInteger();
            z.Pos = q->fieldByName(QStringLiteral("POS")).asInteger();
            z.TeileNr = q->fieldByName(QStringLiteral("TEILENR")).asString();
            z.Termin = alsDatum(q->fieldByName(QStringLiteral("TERMIN")).value());
            z.Menge = q->fieldByName(QStringLiteral("MENGE")).asDouble();
            z.FertigMenge = q->fieldByName(QStringLiteral("FERTIGMENGE")).asDouble();
            l << z;
        }
        q->close();
    });
    if (!e)
        return e;
    return l;
}

// Works on the caller's list directly. After an error the rows before the failing one are already
// filled, so the list should then be treated as incomplete. Each row takes six queries, so the
// running time grows with the length of the list.
TErgebnis<> TNKFertigung::_Kosten_Ermitteln(QList<TNKFertZeile>& Zeilen)
{
    return _Transaktion_Ausfuehren(gebunden(TransactionView), QStringLiteral("Fehler beim Ermitteln der Kosten."), [&] {
        for (TNKFertZeile& z : Zeilen) {
            const QVariantMap w{{QStringLiteral("AUFTRAGNR"), z.AuftragNr},
                                {QStringLiteral("POS"), z.Pos},
                                {QStringLiteral("TEILENR"), z.TeileNr},
                                {QStringLiteral("MENGE"), z.Menge}};
            // The two tables are tied only by the bound keys, so a row comes back only when both
            // the order header and the article exist.
            auto q = abfrage(TransactionView,
                             QStringLiteral("select first(1) S.DATUM, coalesce(S.ZUSTAENDIG, '') as ZUSTAENDIG, "
                                            "substring(A.ARTIKELBEZ from 1 for 100) as ARTIKELBEZ, "
                                            "coalesce(A.KENNZEICHEN_FERTIGUNG, '') as KENNZEICHEN_FERTIGUNG from LAUFSTM "
                                            "S, ARTIKEL A where S.AUFTRAGNR = :AUFTRAGNR and A.ARTIKELNR = :TEILENR"),
                             {{QStringLiteral("AUFTRAGNR"), z.AuftragNr}, {QStringLiteral("TEILENR"), z.TeileNr}});
            q->open();
            // Without a result, date, responsible person, description and mark keep the values
            // they had.
            if (!q->eof()) {
                z.Datum = alsDatum(q->fieldByName(QStringLiteral("DATUM")).value());
                z.Zustaendig = q->fieldByName(QStringLiteral("ZUSTAENDIG")).asString();
                z.ArtikelBez = q->fieldByName(QStringLiteral("ARTIKELBEZ")).asString();
                // The mark is trimmed before it is compared, so padding does not matter. The row
                // keeps the written-out text, which is also what the export stores in
                // KZ_FERTIGUNG.
                const QString k = q->fieldByName(QStringLiteral("KENNZEICHEN_FERTIGUNG")).asString().trimmed();
                z.Kennzeichen = k == QLatin1String("F")   ? QStringLiteral("Mechanische Fertigung")
                                : k == QLatin1String("M") ? QStringLiteral("Montage")
                                                          : QString();
            }
            q->close();
            z.Fertigstellung = alsDatum(einzeln(TransactionView,
                                             QStringLiteral("select first(1) ODDATUM_LETZTE_LAGERBEW from "
                                                            "FERTAUF_GET_LAST_LAGERBEW(:AUFTRAGNR, :POS, :TEILENR)"),
                                             w));
            // The planned material comes from part and quantity, while the three amounts below
            // come from order and position. All four calls receive the same map, from which the
            // needed values are picked.
            z.MatSoll = ausgabe(TransactionView,
                                QStringLiteral("select first(1) WERT from ART_GET_MATERIALKOSTEN(:TEILENR, :MENGE)"), w);
            z.MatIst = ausgabe(TransactionView,
                               QStringLiteral("select first(1) WERT from FERTAUF_GET_MATVERBRAUCH(:AUFTRAGNR, :POS)"), w);
            z.FertSoll =
                ausgabe(TransactionView, QStringLiteral("select first(1) WERT from FERT_GET_FERTKOSTEN(:AUFTRAGNR, :POS)"), w);
            z.FertIst = ausgabe(TransactionView,
                                QStringLiteral("select first(1) WERT from FERT_GET_FERTKOSTEN_IST(:AUFTRAGNR, :POS)"), w);
            // The parts are rounded before adding, so the total matches the amounts as shown:
            // 10.004 and 5.004 give 10.00 + 5.00 = 15.00, where rounding the raw sum would give
            // 15.01.
            z.GesamtSoll = r(z.MatSoll) + r(z.FertSoll);
            z.GesamtIst = r(z.MatIst) + r(z.FertIst);
            // The unit costs remain 0 for a quantity of 0 or less, which avoids the division. With
            // a total of 150.00 and 8 pieces the unit cost is 18.75.
            z.StueckSoll = z.StueckIst = 0;
            if (z.Menge > 0) {
                z.StueckSoll = z.GesamtSoll / z.Menge;
                z.StueckIst = z.GesamtIst / z.Menge;
            }
            // Planned minus actual, so a negative value means dearer than planned: 100.00 against
            // 120.00 gives -20.00. Both sides are rounded first, so the difference fits the two
            // amounts beside it.
            z.MatAbw = r(z.MatSoll) - r(z.MatIst);
            z.FertAbw = r(z.FertSoll) - r(z.FertIst);
            z.GesamtAbw = r(z.GesamtSoll) - r(z.GesamtIst);
            // The unit costs themselves are kept unrounded, 100.00 for 3 pieces as 33.333..., and
            // are rounded only for this difference.
            z.StueckAbw = r(z.StueckSoll) - r(z.StueckIst);
            // The same figure as GesamtAbw, kept separately because the print table has a column
            // for each.
            z.GewinnVerlust = r(z.GesamtSoll) - r(z.GesamtIst);
        }
    });
}

TErgebnis<QList<QVariantMap>> TNKFertigung::_Zeitsatz(int AuftragNr, int Pos)
{
    QList<QVariantMap> l;
    const TErgebnis<> e = _Transaktion_Ausfuehren(gebunden(TransactionView), QStringLiteral("Fehler beim Ermitteln der Zeit."), [&] {
        // One row per cost centre, with setup and production summed apart. KOSTBEZ is grouped only
        // because it is selected, and the outer join keeps times whose cost centre has no master
        // record. FZEIT and FKOST are the aliases of the sums and must match the column list
        // below.
        l = zeilen(TransactionView,
                   QStringLiteral("select Z.KOSTENST, sum(Z.FERTIGZEIT) as FZEIT, sum(Z.RUESTZEIT) as RUESTZEIT, "
                                  "sum(Z.RUESTKOST) as RUESTKOST, sum(Z.FERTIGKOST) as FKOST, K.KOSTBEZ from ZEIT Z "
                                  "left outer join KOSTENST K on (K.KOSTENSTNR = Z.KOSTENST) where Z.AUFTRAGSNUMMER = "
                                  ":AuftragNr and Z.AUFTRPOS = :AuftragPos and Z.AUFTRAG_ART = 'F' group by "
                                  "Z.KOSTENST, K.KOSTBEZ"),
                   {{QStringLiteral("AuftragNr"), AuftragNr}, {QStringLiteral("AuftragPos"), Pos}},
                   {QStringLiteral("KOSTENST"), QStringLiteral("KOSTBEZ"), QStringLiteral("RUESTZEIT"),
                    QStringLiteral("RUESTKOST"), QStringLiteral("FZEIT"), QStringLiteral("FKOST")});
    });
    if (!e)
        return e;
    return l;
}

TErgebnis<QList<QVariantMap>> TNKFertigung::_Zeitsatzdetail(int AuftragNr, int Pos)
{
    QList<QVariantMap> l;
    const TErgebnis<> e = _Transaktion_Ausfuehren(gebunden(TransactionView), QStringLiteral("Fehler beim Ermitteln der Zeitdetails."), [&] {
        // The single bookings behind the sums of _Zeitsatz, under the same order, position and
        // kind 'F', newest first. NAME is null when the employee is missing or one part of the
        // name is null, since || with null gives null.
        l = zeilen(TransactionView,
                   QStringLiteral("select Z.ERFASSDAT, Z.KOSTENST, Z.RUESTZEIT, Z.FERTIGZEIT, P.NACHNAME || ', ' || "
                                  "P.VORNAME as NAME from ZEIT Z left outer join PERSONAL P on (P.PERSNR = Z.PERSNR) "
                                  "where Z.AUFTRAGSNUMMER = :AuftragNr and Z.AUFTRPOS = :AuftragPos and Z.AUFTRAG_ART = 'F' "
                                  "order by "
                                  "Z.ERFASSDAT desc"),
                   {{QStringLiteral("AuftragNr"), AuftragNr}, {QStringLiteral("AuftragPos"), Pos}},
                   {QStringLiteral("ERFASSDAT"), QStringLiteral("NAME"), QStringLiteral("KOSTENST"),
                    QStringLiteral("RUESTZEIT"), QStringLiteral("FERTIGZEIT")});
    });
    if (!e)
        return e;
    return l;
}

TErgebnis<QList<QVariantMap>> TNKFertigung::_Materialverbrauch(int AuftragNr, int Pos, const QString& TeileNr)
{
    QList<QVariantMap> l;
    const TErgebnis<> e = _Transaktion_Ausfuehren(gebunden(TransactionView), QStringLiteral("Fehler beim Ermitteln des Materialbedarfs."), [&] {
        // Stock movements booked on the order, oldest first. The condition on TEILENR leaves out
        // the movements of the part passed in, so only the other parts remain; a movement with a
        // null part number is left out too.
        l = zeilen(TransactionView,
                   QStringLiteral("select lb.TEILENR, lb.DATUM, lb.MENGE, lb.WERT, lb.BENUTZER from LAGERBEW lb where "
                                  "lb.BELEGNR = :iBelegNr and lb.BELEGPOS = :iBelegPos and lb.BELEGART = 'F' and "
                                  "lb.TEILENR <> :cTeileNr order by lb.DATUM"),
                   {{QStringLiteral("iBelegNr"), AuftragNr},
                    {QStringLiteral("iBelegPos"), Pos},
                    {QStringLiteral("cTeileNr"), TeileNr}},
                   {QStringLiteral("TEILENR"), QStringLiteral("MENGE"), QStringLiteral("WERT"), QStringLiteral("DATUM"),
                    QStringLiteral("BENUTZER")});
    });
    if (!e)
        return e;
    return l;
}

TErgebnis<int> TNKFertigung::_Export_DRUCK_NK_FERTIGUNG(const QList<TNKFertZeile>& Zeilen)
{
    int id = 0;
    // The number and all rows belong to one transaction that ends with a commit, so other
    // connections see the print data complete or not at all.
    const TErgebnis<> e = _Transaktion_Ausfuehren(
        gebunden(TransactionView), QStringLiteral("Fehler beim Exportieren der Daten."),
        [&] {
            // One number marks all rows of this export. It is drawn for an empty list as well, so
            // the caller then gets a number without rows.
            id = naechsteNummer(TransactionView, QStringLiteral("GET_DRUCKID"));
            // Stores the values as they stand in the row, without calculating, so
            // _Kosten_Ermitteln must have run before. Material, production and unit costs go in
            // unrounded, the differences rounded.
            for (const TNKFertZeile& z : Zeilen)
                ausfuehren(
                    TransactionView,
                    QStringLiteral(
                        "insert into DRUCK_NK_FERTIGUNG (DRUCKID, AUFTRAGNUMMER, AUFTRAGPOS, AUFTRAGDATUM, TEILENUMMER, "
                        "TEILEBEZEICHNUNG, SOLLMENGE, ISTMENGE, ZUSTAENDIG, TERMIN, KZ_FERTIGUNG, FERTIGSTELLUNGSDATUM, "
                        "SOLLMATERIALKOSTEN, ISTMATERIALKOSTEN, DIFFERENZMATERIALKOSTEN, SOLLFERTIGUNGSKOSTEN, "
                        "ISTFERTIGUNGSKOSTEN, DIFFERENZFERTIGUNGSKOSTEN, SOLLSTUECKKOSTEN, ISTSTUECKKOSTEN, "
                        "DIFFERENZSTUECKKOSTEN, SOLLGESAMTKOSTEN, ISTGESAMTKOSTEN, DIFFERENZGESAMTKOSTEN, "
                        "GEWINN_VERLUST) values (:DRUCKID, :AUFTRAGNUMMER, :AUFTRAGPOS, :AUFTRAGDATUM, :TEILENUMMER, "
                        ":TEILEBEZEICHNUNG, :SOLLMENGE, :ISTMENGE, :ZUSTAENDIG, :TERMIN, :KZ_FERTIGUNG, "
                        ":FERTIGSTELLUNGSDATUM, :SOLLMATERIALKOSTEN, :ISTMATERIALKOSTEN, :DIFFERENZMATERIALKOSTEN, "
                        ":SOLLFERTIGUNGSKOSTEN, :ISTFERTIGUNGSKOSTEN, :DIFFERENZFERTIGUNGSKOSTEN, :SOLLSTUECKKOSTEN, "
                        ":ISTSTUECKKOSTEN, :DIFFERENZSTUECKKOSTEN, :SOLLGESAMTKOSTEN, :ISTGESAMTKOSTEN, "
                        ":DIFFERENZGESAMTKOSTEN, :GEWINN_VERLUST)"),
                    {{QStringLiteral("DRUCKID"), id},
                     {QStringLiteral("AUFTRAGNUMMER"), z.AuftragNr},
                     {QStringLiteral("AUFTRAGPOS"), z.Pos},
                     {QStringLiteral("AUFTRAGDATUM"), datumWert(z.Datum)},
                     {QStringLiteral("TEILENUMMER"), z.TeileNr},
                     {QStringLiteral("TEILEBEZEICHNUNG"), z.ArtikelBez},
                     {QStringLiteral("SOLLMENGE"), z.Menge},
                     {QStringLiteral("ISTMENGE"), z.FertigMenge},
                     {QStringLiteral("ZUSTAENDIG"), z.Zustaendig},
                     {QStringLiteral("TERMIN"), datumWert(z.Termin)},
                     {QStringLiteral("KZ_FERTIGUNG"), z.Kennzeichen},
                     {QStringLiteral("FERTIGSTELLUNGSDATUM"), datumWert(z.Fertigstellung)},
                     {QStringLiteral("SOLLMATERIALKOSTEN"), z.MatSoll},
                     {QStringLiteral("ISTMATERIALKOSTEN"), z.MatIst},
                     {QStringLiteral("DIFFERENZMATERIALKOSTEN"), z.MatAbw},
                     {QStringLiteral("SOLLFERTIGUNGSKOSTEN"), z.FertSoll},
                     {QStringLiteral("ISTFERTIGUNGSKOSTEN"), z.FertIst},
                     {QStringLiteral("DIFFERENZFERTIGUNGSKOSTEN"), z.FertAbw},
                     {QStringLiteral("SOLLSTUECKKOSTEN"), z.StueckSoll},
                     {QStringLiteral("ISTSTUECKKOSTEN"), z.StueckIst},
                     {QStringLiteral("DIFFERENZSTUECKKOSTEN"), z.StueckAbw},
                     {QStringLiteral("SOLLGESAMTKOSTEN"), z.GesamtSoll},
                     {QStringLiteral("ISTGESAMTKOSTEN"), z.GesamtIst},
                     {QStringLiteral("DIFFERENZGESAMTKOSTEN"), z.GesamtAbw},
                     {QStringLiteral("GEWINN_VERLUST"), z.GewinnVerlust}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    // After an error the number drawn is not given out, because no rows can be relied on under it.
    if (!e)
        return e;
    return id;
}

TErgebnis<> TNKFertigung::_Druckdaten_Loeschen(int DruckID)
{
    return _Transaktion_Ausfuehren(
        gebunden(TransactionView), QStringLiteral("Fehler beim Löschen der Druckdaten."),
        [&] {
            // Removes all rows of one export at once. A number without rows deletes nothing and
            // still counts as success, so a repeated call does no harm.
            ausfuehren(TransactionView, QStringLiteral("delete from DRUCK_NK_FERTIGUNG where (DRUCKID = :DruckID)"),
                       {{QStringLiteral("DruckID"), DruckID}});
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}
