/*
 * Builds the SQL text and parameter values for three order evaluations and holds the small rules
 * for reading and showing their rows; no query is run here. Vertraege and Aenderungen start from a
 * fixed select and add a condition for each filter field in use, together with its entry in Werte,
 * so that placeholders and values stay in step. The order clause is made beforehand by the
 * Sortierung function of the same namespace and handed in as text. Its columns use the aliases X
 * and apa1 of the derived tables, so select and sort list must change together.
 */
#include "orders/auswertungen/auswertungsabfragen.h"

#include <QDateTime>
#include <cmath>

#include "core/forms/sortierliste.h"

namespace auftragsauswertung {

qint64 Ganzzahl(double Wert)
{
    // NaN and infinity are sorted out first, because converting them to an integer is undefined in
    // C++. 12.0 gives 12, -3.0 gives -3 and 12.5 gives 0.
    if (!std::isfinite(Wert) || Wert != std::floor(Wert))
        return 0;
    return qint64(Wert);
}

namespace {

// from the start of the first day up to the end of the last
void datumsbereich(QStringList& sql, QVariantMap& werte, const QString& feld, const QString& name, const QDate& von,
                   const QDate& bis)
{
    // An invalid date leaves that side of the range open and adds neither condition nor value. The
    // name is the prefix of the parameter, which keeps the two ranges of Vertraege apart:
    // DatumVon_VON and DatumVon_BIS beside DatumBis_VON and DatumBis_BIS.
    if (von.isValid()) {
        sql << QStringLiteral("  And %1 >= :%2_VON ").arg(feld, name);
        werte.insert(name + QStringLiteral("_VON"), QDateTime(von, QTime(0, 0)));
    }
    // The upper bound is midnight of the following day and is itself excluded: 31.03. becomes "<
    // 01.04. 00:00", so a time of 23:59:59 on the last day still counts.
    if (bis.isValid()) {
        sql << QStringLiteral("  And %1 < :%2_BIS ").arg(feld, name);
        werte.insert(name + QStringLiteral("_BIS"), QDateTime(bis.addDays(1), QTime(0, 0)));
    }
}

} // namespace

// --- quantity contracts --------------------------------------------------------------------
namespace mk {

// The entries stand in the order of Status_Alle, Status_NichtErfuellt and Status_Erfuellt, so the
// index of an entry equals its constant (0, 1, 2). A new entry in between would shift the meaning
// of those after it.
const QStringList& Statuseintraege()
{
    static const QStringList s{QStringLiteral("Alle Mengenkontrakte"), QStringLiteral("Nur nicht erfüllte MK"),
                               QStringLiteral("Nur erfüllte MK")};
    return s;
}

const QList<QPair<QString, QString>>& Sortierung_Liste()
{
    // The first three columns come from the derived table X in Vertraege. ERFUELLUNGSGRAD has no
    // prefix because it is calculated in the outermost select and is not a column of X.
    static const QList<QPair<QString, QString>> s{{QStringLiteral("Kundennummer"), QStringLiteral("X.KUNDENNR")},
                                                  {QStringLiteral("Artikelnummer"), QStringLiteral("X.ARTIKELNR")},
                                                  {QStringLiteral("Mengenkontraktnummer"), QStringLiteral("X.AUFTRAGNR")},
                                                  {QStringLiteral("Erfüllungsgrad"), QStringLiteral("ERFUELLUNGSGRAD")}};
    return s;
}

QString Sortierung(const QStringList& Aktive)
{
    return _Sortierung_OrderBy(Sortierung_Liste(), Aktive);
}

// The select is nested three deep because each level needs the aliases of the one below: Y fetches
// the positions and sums their call-offs, X turns both quantities into whole numbers, and the
// outermost level works out the degree. With 50 of 200 called off that is 50 * 100 / 200 = 25;
// with nothing called off but 20 of 200 delivered it is 20 / (200 / 100) = 10. The condition on
// P.PREISART also removes contracts without a position, despite the outer join.
Abfrage Vertraege(const Filter& F, const QString& Sortierung)
{
    Abfrage a;
    // the called-off quantity of each contract position, and both quantities
    // as whole numbers (one with a fraction counts as 0) for the degree of
    // fulfilment and the status
    QStringList sql{
        QStringLiteral("Select X.*, "),
        QStringLiteral("Case When X.ABRUF_GANZ <> 0 And X.MENGE_GANZ <> 0 Then X.ABRUF_GANZ * 100.0 / X.MENGE_GANZ "),
        QStringLiteral("Else X.GRAD_AUS_LIEFERUNG End as ERFUELLUNGSGRAD "),
        QStringLiteral("From (Select Y.*, "),
        QStringLiteral("Case When Y.ABRUFMENGE = Floor(Y.ABRUFMENGE) Then Y.ABRUFMENGE Else 0 End as ABRUF_GANZ, "),
        QStringLiteral("Case When Coalesce(Y.BMENGE, 0) = Floor(Coalesce(Y.BMENGE, 0)) Then Coalesce(Y.BMENGE, 0) Else 0 "
                       "End as MENGE_GANZ "),
        QStringLiteral("From (Select P.NUMMER, P.AUFTRAGNR, P.AUFPOS, P.BMENGE, P.ARTIKELNR, P.ARTIKELBEZ, "
                       "S.RALAUFZEITVON, S.RALAUFZEITBIS, K.KUNDENNR, K.SUCHNAME, "),
        QStringLiteral("Coalesce((Select Sum(A.BMENGE) From AUFPOS A Where A.RAAUFTRAGNR = P.AUFTRAGNR And A.RAAUFPOS = "
                       "P.AUFPOS And A.PREISART = 'A'), 0) as ABRUFMENGE, "),
        QStringLiteral("Case Coalesce(P.BMENGE, 0) when 0 then -1 else Coalesce(P.LIEFMENGE, 0) / (P.BMENGE / 100) end "
                       "as GRAD_AUS_LIEFERUNG "),
        QStringLiteral("From AUFSTAMM S "),
        QStringLiteral("Left Outer Join AUFPOS P On (P.AUFTRAGNR = S.AUFTRAGNR) "),
        QStringLiteral("Left Outer Join KUNDEN K On (K.KUNDENNR = S.KUNDENUM) "),
        QStringLiteral("Where S.AUFTRAGTYP = 'Mengenkontrakt' And P.PREISART = 'A' ")};
    // These conditions go into the innermost select, whose Where is still open at this point, so
    // each piece can simply begin with "And". The first range limits the start of the contract
    // term, the second its end.
    datumsbereich(sql, a.Werte, QStringLiteral("S.RALAUFZEITVON"), QStringLiteral("DatumVon"), F.LaufzeitVonVon,
                  F.LaufzeitVonBis);
    datumsbereich(sql, a.Werte, QStringLiteral("S.RALAUFZEITBIS"), QStringLiteral("DatumBis"), F.LaufzeitBisVon,
                  F.LaufzeitBisBis);
    if (!F.KundenNr.trimmed().isEmpty()) {
        sql << QStringLiteral("  And S.KUNDENUM = :Kundennummer ");
        a.Werte.insert(QStringLiteral("Kundennummer"), F.KundenNr.trimmed());
    }
    if (!F.ArtikelNr.trimmed().isEmpty()) {
        sql << QStringLiteral("  And P.ARTIKELNR = :Artikelnummer ");
        a.Werte.insert(QStringLiteral("Artikelnummer"), F.ArtikelNr.trimmed());
    }
    // Closes both derived tables. From here on only columns of X can be named, and conditions for
    // the inner select must have been added before.
    sql << QStringLiteral(") Y) X ");
    // Status_Alle adds no condition. The comparison uses the whole-number quantities: 50 of 200 is
    // not fulfilled, 200 of 200 and 210 of 200 are. A position with quantity 0 meets the condition
    // for fulfilled, since 0 >= 0.
    if (F.Status == Status_NichtErfuellt)
        sql << QStringLiteral("Where X.ABRUF_GANZ < X.MENGE_GANZ ");
    else if (F.Status == Status_Erfuellt)
        sql << QStringLiteral("Where X.ABRUF_GANZ >= X.MENGE_GANZ ");
    if (!Sortierung.isEmpty())
        sql << Sortierung;
    a.Sql = sql.join(QLatin1Char('\r'));
    return a;
}

// Sums by the same conditions as the ABRUFMENGE column in Vertraege, so a change to one belongs in
// the other. Coalesce turns the null sum of a position without call-offs into 0.
QString Abrufmenge_Sql()
{
    return QStringLiteral("Select Coalesce(Sum(A.BMENGE), 0) as ABRUFMENGE From AUFPOS A Where A.RAAUFTRAGNR = :AUFTRAGNR "
                          "And A.RAAUFPOS = :AUFTRAGPOS And A.PREISART = 'A' ");
}

// Lists single call-off lines instead of a sum. The article must match here too, while PREISART is
// not tested, so these rows can differ from those counted by Abrufmenge_Sql.
QString Abrufe_Sql()
{
    return QStringLiteral("Select A.AUFTRAGNR, A.AUFPOS, A.BMENGE, A.INTERNERTERMIN From AUFPOS A Where A.RAAUFTRAGNR = "
                          ":Auftragsnummer And A.RAAUFPOS = :Auftragsposition And A.ARTIKELNR = :Artikelnummer "
                          "Order By A.AUFTRAGNR, A.AUFPOS");
}

} // namespace mk

// --- delivery-schedule orders --------------------------------------------------------------
namespace lieferplan {

// With 100 ordered and 40 delivered, a coverage of 60 leaves 0 open and gives Gruen, 25 leaves 35
// and gives Gelb, and 0 leaves 60 and gives Rot. Keiner remains for a negative coverage with
// something still open.
Status Deckungsstatus(double Bestellmenge, double Liefermenge, double Deckungsmenge)
{
    const qint64 deckung = Ganzzahl(Deckungsmenge);
    const qint64 offen = Ganzzahl(Bestellmenge) - Ganzzahl(Liefermenge) - deckung;
    // Must come before the test for coverage 0, otherwise a fully delivered position without
    // coverage would turn Rot.
    if (offen <= 0)
        return Status::Gruen;
    if (deckung == 0)
        return Status::Rot;
    if (deckung > 0)
        return Status::Gelb;
    return Status::Keiner;
}

// LIEFERPLAN_DECKUNG is called for each position with its own keys, so it has to follow AUFPOS in
// the join. The outer join on (1 = 1) keeps a position for which it returns no row, whereas the
// inner joins drop positions without a matching customer or article.
QString Uebersicht_Sql()
{
    return QStringLiteral("select A.NUMMER, A.KUNDENNR, K.SUCHNAME, A.AUFTRAGNR, A.AUFPOS, A.BMENGE, A.MEHNR, "
                          "A.LIEFMENGE, A.ZUTEILUNGSMENGE, A.ARTIKELBEZ, A.ARTIKELNR, A.TERMIN, A.DISPONIERT, "
                          "A.PRODUKTIONSBEMERKUNG, A.INTERNERTERMIN, S.ZUSTAENDIG, S.AUFTRAGTYP, cast('' as varchar(1)) as STATUS, "
                          "LPD.RDECKUNGSMENGE, LPD.RDECKUNG_MIT_LAGER, LPD.RDECKUNG_MIT_LAGERAUFTRAG, LPD.RDECKUNG_STATUS "
                          "from AUFPOS A join AUFSTAMM S on (S.AUFTRAGNR = A.AUFTRAGNR) join KUNDEN K on (K.KUNDENNR = "
                          "A.KUNDENNR) join ARTIKEL T on (T.ARTIKELNR = A.ARTIKELNR) "
                          "left outer join LIEFERPLAN_DECKUNG(A.AUFTRAGNR, A.AUFPOS) LPD on (1 = 1) "
                          "where A.PREISART = 'A' and K.KUNDENNR > 0 and A.LIEFERKZ = 'N' and S.AUFTRAGTYP = "
                          "'Lieferplanauftrag' order by A.TERMIN asc");
}

// The customer is joined from the outside here, so a stock order without one stays in the list.
// RFERTIGUNGSGRAD is filled for 'Lagerauftrag' only and is null for schedule orders.
QString Deckung_Sql()
{
    return QStringLiteral("Select K.SUCHNAME, AUF.AUFTRAGTYP, AP.NUMMER, AP.AUFTRAGNR, AP.AUFPOS, AP.TYP, AP.BMENGE, "
                          "AP.RAAUFTRAGNR, AP.ARTIKELNR, AP.ARTIKELBEZ, AP.TERMIN, AP.INTERNERTERMIN, AP.PREISART, "
                          "AP.EINZELPREIS, AP.BESTELLWERT, AP.SUMME, AP.LIEFDATUM, AP.LIEFERKZ, AP.LIEFMENGE, "
                          "cast('' as varchar(1)) as STATUS, "
                          "LPD.RDECKUNGSMENGE, LPD.RDECKUNG_MIT_LAGER, LPD.RDECKUNG_MIT_LAGERAUFTRAG, LPD.RDECKUNG_STATUS, "
                          "case AUF.AUFTRAGTYP when 'Lagerauftrag' then Round(AGF.RFERTIGUNGSGRAD, 0) else NULL end "
                          "RFERTIGUNGSGRAD "
                          "From AUFPOS AP Join AUFSTAMM AUF On (AUF.AUFTRAGNR = AP.AUFTRAGNR) Left Outer Join KUNDEN K "
                          "On (K.KUNDENNR = AUF.KUNDENUM) "
                          "Left Outer Join LIEFERPLAN_DECKUNG(AP.AUFTRAGNR, AP.AUFPOS) LPD On (1 = 1) "
                          "Left Outer Join AUFPOS_GET_FERTSTATUS(AP.AUFTRAGNR, AP.AUFPOS) AGF On (1 = 1) "
                          "Where AP.ARTIKELNR = :CARTIKELNR And ((AUF.AUFTRAGTYP = 'Lieferplanauftrag') Or "
                          "(AUF.AUFTRAGTYP = 'Lagerauftrag')) And AP.PREISART = 'A' And AP.LIEFERKZ = 'N' Order By "
                          "AP.INTERNERTERMIN Desc, AP.AUFTRAGNR Desc");
}

} // namespace lieferplan

// --- changes of order positions ------------------------------------------------------------
namespace aenderungen {

// Returned by value, so a caller can tick and reorder its own copy. The columns are those of the
// derived table apa1 in Aenderungen.
QList<Sortiereintrag> Sortierung_Liste()
{
    return {{QStringLiteral("Geändert am"), QStringLiteral("apa1.GEAENDERT_AM"), true},
            {QStringLiteral("Geändert von"), QStringLiteral("apa1.GEAENDERT_VON"), false},
            {QStringLiteral("Auftrag"), QStringLiteral("apa1.AUFTRAGNR"), true},
            {QStringLiteral("Kunde"), QStringLiteral("apa1.SUCHNAME"), false}};
}

QString Sortierung(QList<Sortiereintrag>& Eintraege, bool Absteigend)
{
    if (Eintraege.isEmpty())
        return QString();
    bool eins = false;
    for (const Sortiereintrag& e : Eintraege)
        eins = eins || e.Gewaehlt;
    // The tick is set in the caller's list, which lets the window show the entry that is really
    // used for sorting.
    if (!eins)
        Eintraege.first().Gewaehlt = true;
    const QString richtung = Absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
    QStringList teile;
    // One direction applies to all columns. The untouched list, descending, gives "order by
    // apa1.GEAENDERT_AM desc, apa1.AUFTRAGNR desc, apa1.AUFTRAGPOS desc".
    for (const Sortiereintrag& e : Eintraege) {
        if (!e.Gewaehlt)
            continue;
        teile << e.Spalte + richtung;
        if (e.Spalte == QLatin1String("apa1.AUFTRAGNR"))
            teile << QStringLiteral("apa1.AUFTRAGPOS") + richtung;
    }
    return QStringLiteral("order by ") + teile.join(QStringLiteral(", "));
}

// Condenses the log to one line per order, position, customer, user and second. The earliest time
// stands for the group, max picks up a date even if other rows of the group hold null, and list
// strings the reasons together with blanks.
Abfrage Aenderungen(const Filter& F, const QString& Sortierung)
{
    Abfrage a;
    QStringList sql{QStringLiteral("select"),
                    QStringLiteral("  apa1.*"),
                    QStringLiteral("from"),
                    QStringLiteral("("),
                    QStringLiteral("  select"),
                    QStringLiteral("    apa.AUFTRAGNR,"),
                    QStringLiteral("    apa.AUFTRAGPOS,"),
                    QStringLiteral("    k.KUNDENNR,"),
                    QStringLiteral("    k.SUCHNAME,"),
                    QStringLiteral("    min(apa.GEAENDERT_AM) GEAENDERT_AM,"),
                    QStringLiteral("    apa.GEAENDERT_VON,"),
                    QStringLiteral("    max(apa.TERMIN_ALT) TERMIN_ALT,"),
                    QStringLiteral("    max(apa.TERMIN_NEU) TERMIN_NEU,"),
                    QStringLiteral("    max(apa.INTERNERTERMIN_ALT) INTERNERTERMIN_ALT,"),
                    QStringLiteral("    max(apa.INTERNERTERMIN_NEU) INTERNERTERMIN_NEU,"),
                    QStringLiteral("    list(apa.GRUND, ' ') GRUND"),
                    QStringLiteral("  from AUFPOS_PROTOKOLL_AENDERUNGEN apa"),
                    QStringLiteral("    left outer join AUFSTAMM a on (a.AUFTRAGNR = apa.AUFTRAGNR)"),
                    QStringLiteral("      left outer join KUNDEN k on (k.KUNDENNR = a.KUNDENUM)"),
                    QStringLiteral("  where"),
                    QStringLiteral("    (apa.NUMMER > 0)")};
    bool zahl = false;
    const int auftrag = F.AuftragNr.trimmed().toInt(&zahl);
    // Emptiness is tested apart from the conversion, because toInt also reports failure for an
    // empty text. No order number means no restriction; one that is not a number must not mean the
    // same.
    if (!F.AuftragNr.trimmed().isEmpty()) {
        if (zahl) {
            sql << QStringLiteral("    and (apa.AUFTRAGNR = :AUFTRAGNR)");
            a.Werte.insert(QStringLiteral("AUFTRAGNR"), auftrag);
        } else {
            // An unreadable order number yields an empty result instead of the whole log.
            sql << QStringLiteral("    and (1 = 0)");
        }
        // a position only together with its order
        bool posZahl = false;
        // Unlike the order number, a position that cannot be read is left out of the conditions,
        // and the whole order is shown.
        const int pos = F.AuftragPos.trimmed().toInt(&posZahl);
        if (!F.AuftragPos.trimmed().isEmpty() && posZahl) {
            sql << QStringLiteral("    and (apa.AUFTRAGPOS = :AUFTRAGPOS)");
            a.Werte.insert(QStringLiteral("AUFTRAGPOS"), pos);
        }
    }
    if (F.Von.isValid()) {
        sql << QStringLiteral("    and (apa.GEAENDERT_AM >= :GEAENDERT_VON)");
        // This parameter is the lower time limit; the column of the same name holds the user who
        // made the change.
        a.Werte.insert(QStringLiteral("GEAENDERT_VON"), QDateTime(F.Von, QTime(0, 0)));
    }
    if (F.Bis.isValid()) {
        sql << QStringLiteral("    and (apa.GEAENDERT_AM < :GEAENDERT_BIS)");
        a.Werte.insert(QStringLiteral("GEAENDERT_BIS"), QDateTime(F.Bis.addDays(1), QTime(0, 0)));
    }
    if (!F.KundenNr.trimmed().isEmpty()) {
        sql << QStringLiteral("    and (k.KUNDENNR = :KUNDENNR)");
        a.Werte.insert(QStringLiteral("KUNDENNR"), F.KundenNr.trimmed());
    }
    sql << QStringLiteral("  group by") << QStringLiteral("    apa.AUFTRAGNR,") << QStringLiteral("    apa.AUFTRAGPOS,")
        << QStringLiteral("    k.KUNDENNR,") << QStringLiteral("    k.SUCHNAME,") << QStringLiteral("    apa.GEAENDERT_VON,");
    // Rows at 10:15:07.2 and 10:15:07.9 fall into one line, one at 10:15:08.0 starts the next. The
    // larger units are needed as well, or the same second of different minutes and days would
    // merge.
    for (const char* teil : {"year", "month", "day", "hour", "minute"})
        sql << QStringLiteral("    extract(%1 from apa.GEAENDERT_AM),").arg(QLatin1String(teil));
    // whole seconds: log rows of one second form one line
    sql << QStringLiteral("    floor(extract(second from apa.GEAENDERT_AM))") << QStringLiteral(") apa1");
    if (!Sortierung.isEmpty())
        sql << Sortierung;
    // The line breaks also separate the pieces, most of which have no trailing blank, and the
    // order clause from the alias apa1.
    a.Sql = sql.join(QLatin1Char('\n'));
    return a;
}

QString Terminanzeige(const QString& Text)
{
    const QString t = Text.trimmed();
    return t.isEmpty() ? QStringLiteral("<Kein Termin>") : t.left(10);
}

} // namespace aenderungen

} // namespace auftragsauswertung
