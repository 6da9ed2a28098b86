// The statement and the status colours of the stock monitoring.
#include "stock/ueberwachung/ueberwachungsabfrage.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

// Grades the stock of watched materials into three colours and builds the SQL for their list and
// its printout. The status functions work on plain numbers: a caller gets one colour per row, then
// reduces those colours to one. The list statement is put together from a filter, one fragment per
// line, and its date is handed back as a named value. The print statement takes such a text apart
// at the line breaks and wraps it as a derived table, so the line layout and the column aliases
// are shared by both builders.
TUeberwachungsStatus _Ueberwachung_Status(double Verfuegbar, double Meldebestand, double Mindestbestand)
{
    // The minimum is tested first and equality falls to the worse colour. With minimum 5 and
    // reorder level 10, 5 is red, 10 is yellow and 10.5 is green. If the reorder level is not
    // above the minimum, yellow cannot occur.
    if (Verfuegbar <= Mindestbestand)
        return TUeberwachungsStatus::Rot;
    if (Verfuegbar <= Meldebestand)
        return TUeberwachungsStatus::Gelb;
    return TUeberwachungsStatus::Gruen;
}

bool _Ueberwachung_Gesamtstatus(const QList<TUeberwachungsStatus>& Zeilen, TUeberwachungsStatus& Gesamt)
{
    // Gesamt is left untouched here, so a caller must look at the result before using it.
    if (Zeilen.isEmpty())
        return false;
    if (Zeilen.contains(TUeberwachungsStatus::Rot))
        Gesamt = TUeberwachungsStatus::Rot;
    else if (Zeilen.contains(TUeberwachungsStatus::Gelb))
        Gesamt = TUeberwachungsStatus::Gelb;
    else
        Gesamt = TUeberwachungsStatus::Gruen;
    return true;
}

QList<TSortEintrag> _Ueberwachung_Sortierung()
{
    // The M. prefix ties these entries to the alias m of MATSTAMM in the list statement; renaming
    // that alias breaks the sorting.
    return {{QStringLiteral("Material-Nr."), QStringLiteral("M.MATERIALNR"), true},
            {QStringLiteral("Material-Bezeichnung"), QStringLiteral("M.MATBEZEICH"), false},
            {QStringLiteral("Material-Werkstoff"), QStringLiteral("M.MATWERKST"), false},
            {QStringLiteral("Material-Format"), QStringLiteral("M.MSTFORMAT"), false}};
}

QString _Ueberwachung_Sql(const TUeberwachungsFilter& f, QVariantMap& Werte)
{
    Werte.clear();
    // Values outside the range take the nearest end: -1 acts as 0, 7 as 3.
    const int bewertung = std::clamp(f.Bewertung, 0, 3);
    // 0 and 1 take kalkekpreis, 2 and 3 take preis; 0 and 2 add the overhead. For example, value
    // 2.00, matgem 10 and stock 50 give 2.00 * 1.1 * 50 = 110 with overhead, 100 without.
    const QString preis = (bewertung == 0 || bewertung == 1) ? QStringLiteral("m.kalkekpreis") : QStringLiteral("m.preis");
    const QString mgk = (bewertung == 0 || bewertung == 2) ? QStringLiteral(" * (1 + coalesce(m.matgem, 0.0) / 100)")
                                                            : QString();
    // The joins on (1 = 1) keep the material's row even when a procedure returns nothing; coalesce
    // then turns the null into 0. The final where does drop watched numbers that have no material,
    // despite the left join.
    QStringList s = {
        QStringLiteral("select lueb.NUMMER, lueb.MAT_TEILE_NR, m.MATBEZEICH, m.MATWERKST, m.MSTFORMAT, l.SUCHNAME as LIEFERANT,"),
        QStringLiteral("  coalesce(ls.ODSUMME_BESTAND, 0) as LAGERBESTAND,"),
        QStringLiteral("  (coalesce(mp.WERT, 0)") + mgk + QStringLiteral(" * coalesce(ls.ODSUMME_BESTAND, 0)) as LAGERWERT,"),
        QStringLiteral("  coalesce(m.MINBESTAND, 0) as MINBESTAND, coalesce(m.MELDEBESTAND, 0) as MELDEBESTAND,"),
        QStringLiteral("  coalesce(resb.ANZAHL, 0) as RESERVIERBESTAND_GESAMT, coalesce(resbt.O_MENGE, 0) as RESBESTAND_BIS_TERMIN,"),
        QStringLiteral("  coalesce(tmgbm.OBESTELLMENGE_OFFEN, 0) as OBESTELLMENGE_OFFEN,"),
        QStringLiteral("  (coalesce(ls.ODSUMME_BESTAND, 0) - coalesce(resb.ANZAHL, 0)) as LAGERBESTAND_VERFUEGBAR_GESAMT,"),
        // the stock outside blocked stores, less the reservations up to the date
        QStringLiteral("  coalesce(ls_min.ODSUMME_BESTAND_MIN, 0) as LAGERBESTAND_EFFEKTIV,"),
        QStringLiteral("  (coalesce(ls_min.ODSUMME_BESTAND_MIN, 0) - coalesce(resbt.O_MENGE, 0)) as LAGERBESTAND_VERFUEGBAR_BIS"),
        QStringLiteral("from LAGERBESTAENDE_UEBERWACHUNG lueb"),
        // the watched number is a material number: compared as text
        QStringLiteral("  left outer join MATSTAMM m on (cast(m.MATERIALNR as varchar(40)) = lueb.MAT_TEILE_NR)"),
        QStringLiteral("  left outer join LIEFERST l on (l.LIEFNR = m.LIEFERANT)"),
        QStringLiteral("  left outer join LAG_LAGERORTE_SUMME_BESTAND(lueb.MAT_TEILE_NR, 'M') ls on (1 = 1)"),
        QStringLiteral("  left outer join LAG_LAGERORTE_SUMME_BESTAND_MIN(lueb.MAT_TEILE_NR, 'M') ls_min on (1 = 1)"),
        QStringLiteral("  left outer join LAG_RESERVB('M', lueb.MAT_TEILE_NR) resb on (1 = 1)"),
        QStringLiteral("  left outer join LAG_RESERVB_TERMIN('M', lueb.MAT_TEILE_NR, :iTermin) resbt on (1 = 1)"),
        QStringLiteral("  left outer join TEIL_MAT_GET_BESTELLMENGE(lueb.MAT_TEILE_NR, 'M', :iTermin) tmgbm on (1 = 1)"),
        QStringLiteral("  left outer join MAT_GET_MATERIALWERT_OHNE_MGK(m.MATERIALNR, 1.0, ") + preis
            + QStringLiteral(") mp on (1 = 1)"),
        QStringLiteral("where (m.MATERIALNR > 0)")};
    // The conditions repeat the expressions because a where clause cannot use the aliases of its
    // own select list.
    const QString bestand = QStringLiteral("coalesce(ls.ODSUMME_BESTAND, 0)");
    const QString reserviert = QStringLiteral("coalesce(resb.ANZAHL, 0)");
    // Any value other than 1 or 2 adds no condition. A negative stock matches neither choice.
    if (f.Lagerbestand == 1)
        s << QStringLiteral("  and (") + bestand + QStringLiteral(" > 0)");
    else if (f.Lagerbestand == 2)
        s << QStringLiteral("  and (") + bestand + QStringLiteral(" = 0)");
    if (f.Reservierungen == 1)
        s << QStringLiteral("  and (") + reserviert + QStringLiteral(" > 0)");
    else if (f.Reservierungen == 2)
        s << QStringLiteral("  and (") + reserviert + QStringLiteral(" = 0)");
    // This counts all reservations, even when a date is chosen. Stock 10 with 12 reserved gives -2
    // and is kept by choice 2.
    if (f.Verfuegbar == 1)
        s << QStringLiteral("  and ((") + bestand + QStringLiteral(" - ") + reserviert + QStringLiteral(") > 0)");
    else if (f.Verfuegbar == 2)
        s << QStringLiteral("  and ((") + bestand + QStringLiteral(" - ") + reserviert + QStringLiteral(") <= 0)");
    // the whole chosen day; no date: null (all reservations)
    Werte.insert(QStringLiteral("iTermin"), f.ReservierungenBis.isValid()
                                                ? QVariant(QDateTime(f.ReservierungenBis.addDays(1), QTime(0, 0)))
                                                : QVariant());
    // The sorting has to stay the last entry, since the print statement looks for it only on the
    // last line.
    s << _Sortierung_SQL(f.Sortierung.isEmpty() ? _Ueberwachung_Sortierung() : f.Sortierung, f.Absteigend,
                         QStringLiteral("M.MATERIALNR asc"));
    return s.join(QLatin1Char('\n'));
}

QString _Ueberwachung_Druck_Sql(const QString& Sql, bool MitTermin)
{
    QStringList zeilen = Sql.split(QLatin1Char('\n'));
    // Only a last line starting with exactly this lower-case text is removed; the outer statement
    // brings its own order.
    if (!zeilen.isEmpty() && zeilen.last().startsWith(QLatin1String("order by")))
        zeilen.removeLast();
    // With stock 100, 30 reserved in all and 10 up to the date, VERFUEGBAR is 90 with MitTermin
    // and 70 without.
    const QString reserviert = MitTermin ? QStringLiteral("X.RESBESTAND_BIS_TERMIN") : QStringLiteral("X.RESERVIERBESTAND_GESAMT");
    // The inner text still contains :iTermin, so it must be bound along with :iDRUCKID. Sorting by
    // length before text puts "9" ahead of "10", which plain text order would not.
    return QStringLiteral("select X.*, ") + reserviert + QStringLiteral(" as RESERVIERT, (X.LAGERBESTAND - ") + reserviert
           + QStringLiteral(") as VERFUEGBAR from (\n") + zeilen.join(QLatin1Char('\n'))
           + QStringLiteral("\n) X\nwhere X.NUMMER in (select T.DATENSATZNR from TEMP_DRUCK T where T.DRUCKID = :iDRUCKID)\n"
                            "order by char_length(X.MAT_TEILE_NR), X.MAT_TEILE_NR");
}
