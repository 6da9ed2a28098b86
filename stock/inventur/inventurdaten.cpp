// The data of one open count list.
#include "stock/inventur/inventurdaten.h"
#include "stock/inventur/zaehllistenaufbau.h"

#include <QStringList>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

using namespace datenzugriff;

namespace {

// Joins the numbers for an SQL in (...) clause: 4 and 7 give "4,7". Since only ints come in, no
// quoting is needed. An empty list gives "-1", because in () is not valid SQL, so the statement
// still runs and looks for line number -1.
QString zahlenListe(const QList<int>& zahlen)
{
    QStringList t;
    for (int n : zahlen)
        t << QString::number(n);
    return t.isEmpty() ? QStringLiteral("-1") : t.join(QLatin1Char(','));
}

// Spells out the part type a list is limited to, for the refusal text in _Teil_Hinzufuegen. The
// comparison is exact, so the value must already be trimmed, as _Kopf_Lesen does. A value other
// than "0", "A" or "M" ends at the last return.
QString bereichText(const QString& b)
{
    if (b == QLatin1String("0"))
        return QStringLiteral("Artikel und Material");
    if (b == QLatin1String("A"))
        return QStringLiteral("Artikel");
    if (b == QLatin1String("M"))
        return QStringLiteral("Material");
    return QStringLiteral("<Keine Angabe>");
}

} // namespace

// The order of the tests decides: a head-only list is named as such even if it is also flagged as
// an evaluation list. Without a "J" in either flag, the list counts as one by locations, so null
// or "N" needs no case of its own.
QString TInventurKopf::Listenart() const
{
    if (NurKopfliste == QLatin1String("J"))
        return QStringLiteral("Inventurzählliste nach Zählung");
    if (Auswertungsliste == QLatin1String("J"))
        return QStringLiteral("Inventur-Auswertungsliste");
    return QStringLiteral("Inventurzählliste nach Lagerplätze");
}

// Keeps the pointer, which the methods hand to each guard and statement. A transaction passed in
// here must therefore stay valid for as long as methods are called on this object.
TInventurDaten::TInventurDaten(mv::db::Transaction* transaktion) : m_t(transaktion) {}

// Fills Kopf only when the number exists. On false, Kopf keeps whatever the caller had in it, so
// the result must be tested before the fields are used. The fields are read by position, so a
// change to the select list must be repeated in the indexes below.
bool TInventurDaten::_Kopf_Lesen(int Nummer, TInventurKopf& Kopf)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t,
                     QStringLiteral("select NUMMER, JAHR, TITEL, ERLEDIGT, FILTER_BESCHREIBUNG, AUSWERTUNGSLISTE, "
                                    "LISTE_FUER_TEILEART, NUR_KOPFLISTE, TITEL_PDA from INVENTUR_KOPF where NUMMER = "
                                    ":iNummer_Inventur_Kopf"),
                     {{QStringLiteral("iNummer_Inventur_Kopf"), Nummer}});
    q->open();
    const bool da = !q->eof();
    if (da) {
        Kopf.Nummer = q->field(0).asInteger();
        Kopf.Jahr = q->field(1).asInteger();
        Kopf.Titel = q->field(2).asString();
        Kopf.Erledigt = q->field(3).asString();
        Kopf.FilterBeschreibung = q->field(4).asString();
        Kopf.Auswertungsliste = q->field(5).asString();
        // Trimmed because the value is compared exactly later on; a padded "A " would otherwise
        // match neither "A" in _Teil_Hinzufuegen nor the cases of bereichText.
        Kopf.ListeFuerTeileart = q->field(6).asString().trimmed();
        Kopf.NurKopfliste = q->field(7).asString();
        Kopf.TitelPda = q->field(8).asString();
    }
    q->close();
    ta.festschreiben();
    return da;
}

// Returns only the text; the caller binds iNummer_Inventur_Kopf and runs it. The sort order is the
// same as in _Zeilen_Lesen, so exported rows follow the order of the lines read there. Change both
// together.
QString TInventurDaten::Export_Sql()
{
    return QStringLiteral("select il.* from INVENTUR_LISTE il where il.NUMMER_INVENTUR_KOPF = :iNummer_Inventur_Kopf "
                          "order by il.LAGERORT_BAUM_INDEX, il.NUMMER, il.SORTIERUNG");
}

// Returns the lines sorted by tree index first, which keeps the lines of one location together.
// Parts that _Teil_Hinzufuegen could not place carry index -1 and so come before lines with an
// index of 0 or more. An unknown list number gives an empty result, not an error.
QList<TInventurZeile> TInventurDaten::_Zeilen_Lesen(int KopfNr)
{
    QList<TInventurZeile> zeilen;
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // Both joins are outer joins, so a line without a known unit or booking employee still
    // appears; the reset methods write employee 0, for example. The fields below are read by
    // position: a column added in the middle shifts every index after it.
    auto q = abfrage(m_t,
                     QStringLiteral("select il.NUMMER, il.LAGERORT_NR, il.LAGERORT, il.LAGERORT_PFAD, "
                                    "il.LAGERORT_BAUM_INDEX, il.TEILEART, il.TEILENR, il.TEILE_BEZEICHNUNG, me.MENG_EINH, "
                                    "il.CHARGENNUMMER, il.BESTAND_LAGERORT, il.INV_ERFASST_MENGE, il.INV_ERFASST_DATUM, "
                                    "il.INV_ERFASST_PERSNR, il.INV_GEBUCHT_DATUM, il.INV_GEBUCHT_PERSNR, p.NACHNAME || ', "
                                    "' || p.VORNAME, il.INV_GEBUCHT_ERLEDIGT, il.INV_BUCHUNG_FEHLER_NR, "
                                    "il.LAGERBEW_NUMMER, il.BEWERTUNG_GRAD, il.FORMATPREIS, il.FORMATPREIS_GESAMT from "
                                    "INVENTUR_LISTE il left outer join "
                                    "MENGEINH me on me.NUMMER = il.MEH_NUMMER left outer join PERSONAL p on p.PERSNR = "
                                    "il.INV_GEBUCHT_PERSNR where il.NUMMER_INVENTUR_KOPF = :iNummer_Inventur_Kopf order "
                                    "by il.LAGERORT_BAUM_INDEX, il.NUMMER, il.SORTIERUNG"),
                     {{QStringLiteral("iNummer_Inventur_Kopf"), KopfNr}});
    for (q->open(); !q->eof(); q->next()) {
        TInventurZeile z;
        z.Nummer = q->field(0).asInteger();
        z.LagerortNr = q->field(1).asInteger();
        z.Lagerort = q->field(2).asString();
        z.LagerortPfad = q->field(3).asString();
        z.BaumIndex = q->field(4).asInteger();
        z.TeileArt = q->field(5).asString().trimmed();
        z.TeileNr = q->field(6).asString();
        z.Bezeichnung = q->field(7).asString();
        z.MengEinh = q->field(8).asString();
        z.ChargenNummer = q->field(9).asInteger();
        z.Bestand = q->field(10).asDouble();
        // An invalid QVariant means "not counted yet" and must stay distinct from a counted 0.
        // Reading the null straight as a double would lose that difference.
        z.Menge = q->field(11).isNull() ? QVariant() : QVariant(q->field(11).asDouble());
        z.ErfasstDatum = q->field(12).isNull() ? QDateTime() : q->field(12).asDateTime();
        z.ErfasstPersNr = q->field(13).asInteger();
        z.GebuchtDatum = q->field(14).isNull() ? QDateTime() : q->field(14).asDateTime();
        z.GebuchtPersNr = q->field(15).asInteger();
        z.GebuchtName = q->field(16).asString();
        z.GebuchtErledigt = q->field(17).asString();
        z.FehlerNr = q->field(18).asInteger();
        z.LagerbewNummer = q->field(19).asInteger();
        // A line without a grade counts as 100, the same default that _Zaehlung_Speichern writes
        // when it gets no grade.
        z.BewertungGrad = q->field(20).isNull() ? 100 : q->field(20).asDouble();
        z.Formatwert = q->field(21).asDouble();
        z.FormatwertGesamt = q->field(22).asDouble();
        zeilen << z;
    }
    q->close();
    ta.festschreiben();
    return zeilen;
}

// Stores the count of one line, or takes it back when Menge is invalid or null. False comes in two
// kinds: with a text in Meldung (line not found, list closed) and with an empty Meldung (line
// without a part number, or already booked). Callers must test the return value and not rely on a
// message being there.
bool TInventurDaten::_Zaehlung_Speichern(int ZeilenNr, const QVariant& Menge, const QDateTime& Datum, int PersNr,
                                         const QVariant& Grad, QString& Meldung)
{
    Meldung.clear();
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // Line and head are read in one go, since the head decides whether the list is closed. The
    // inner join means that a line whose head is gone is reported as not found. The coalesce calls
    // make a null flag count as "N" and a null price as 0.
    auto q = abfrage(m_t,
                     QStringLiteral("select il.TEILENR, coalesce(il.INV_GEBUCHT_ERLEDIGT, 'N'), coalesce(k.ERLEDIGT, 'N'), "
                                    "coalesce(il.FORMATPREIS, 0) from INVENTUR_LISTE il join INVENTUR_KOPF k on k.NUMMER = "
                                    "il.NUMMER_INVENTUR_KOPF where il.NUMMER = :n"),
                     {{QStringLiteral("n"), ZeilenNr}});
    q->open();
    if (q->eof()) {
        Meldung = QStringLiteral("Es wurde kein gültiger Satz gefunden.");
        return false;
    }
    const bool kopfzeile = q->field(0).asString().trimmed().isEmpty();
    const bool gebucht = q->field(1).asString() == QLatin1String("J");
    const bool erledigt = q->field(2).asString() == QLatin1String("J");
    const double formatpreis = q->field(3).asDouble();
    q->close();
    // Tested before the silent refusal below, so on a closed list the user gets the reason even
    // for a booked line.
    if (erledigt) {
        Meldung = QStringLiteral("Status: Erledigt / Geschlossen");
        return false;
    }
    if (kopfzeile || gebucht)
        return false;
    // Stays invalid when there is no count, which later writes null. A given quantity is held at 0
    // or above: -3 is stored as 0, 2.5 stays 2.5.
    QVariant menge;
    if (Menge.isValid() && !Menge.isNull())
        menge = qMax(0.0, Menge.toDouble());
    const double grad = Grad.isValid() && !Grad.isNull() ? Grad.toDouble() : 100.0;
    // Quantity and line total go into the same update so that they cannot drift apart: 2.5 counted
    // at a FORMATPREIS of 4 stores 10. The grade is stored beside it and does not reduce this
    // total. Missing values are bound as nulls that still carry their type. The employee is
    // written even when the count is taken back.
    ausfuehren(m_t,
               QStringLiteral("update INVENTUR_LISTE set INV_ERFASST_MENGE = :m, INV_ERFASST_DATUM = :d, "
                              "INV_ERFASST_PERSNR = :p, BEWERTUNG_GRAD = :g, FORMATPREIS_GESAMT = :fg where NUMMER = :n"),
               {{QStringLiteral("m"), menge.isValid() ? menge : QVariant(QMetaType::fromType<double>())},
                {QStringLiteral("d"), Datum.isValid() ? QVariant(Datum) : QVariant(QMetaType::fromType<QDateTime>())},
                {QStringLiteral("p"), PersNr},
                {QStringLiteral("g"), grad},
                {QStringLiteral("fg"), menge.isValid() ? menge.toDouble() * formatpreis : 0.0},
                {QStringLiteral("n"), ZeilenNr}});
    ta.festschreiben();
    return true;
}

// Sets the value of one material line and recalculates its total from the stored count; an
// uncounted line gets the total 0. The where clause does the checking: for an article, a line
// without a part number or an unknown line no row is hit, and the result is false.
bool TInventurDaten::_Formatwert_Setzen(int ZeilenNr, double Formatwert)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(m_t,
                             QStringLiteral("update INVENTUR_LISTE set FORMATPREIS = :f, FORMATPREIS_GESAMT = "
                                            "coalesce(INV_ERFASST_MENGE, 0) * :f where NUMMER = :n and TEILEART = 'M' and "
                                            "coalesce(trim(TEILENR), '') <> ''"),
                             {{QStringLiteral("f"), Formatwert}, {QStringLiteral("n"), ZeilenNr}});
    ta.festschreiben();
    return n > 0;
}

// Works in three steps: collect the material lines, ask the callback for each value, then write.
// The callback is called once per line, so a material found on three lines is asked for three
// times.
int TInventurDaten::_Formatwerte_Ermitteln(int KopfNr, const std::function<double(const QString&)>& Formatwert)
{
    QList<QPair<int, QString>> zeilen;
    {
        // The inner block ends the reading guard and closes the query before the callback runs.
        // The callback can thus do its own database reads without a guard or open query of this
        // method around it.
        TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
        auto q = abfrage(m_t,
                         QStringLiteral("select NUMMER, trim(TEILENR) from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF = :k "
                                        "and TEILEART = 'M' and coalesce(trim(TEILENR), '') <> '' order by NUMMER"),
                         {{QStringLiteral("k"), KopfNr}});
        for (q->open(); !q->eof(); q->next())
            zeilen.append({q->field(0).asInteger(), q->field(1).asString()});
        q->close();
        ta.festschreiben();
    }
    // the master's values first, then all lines in one step
    QList<QPair<int, double>> werte;
    // Without a callback each collected line gets 0, which overwrites values already stored; an
    // empty function is not a way to skip the update.
    for (const auto& [nummer, material] : zeilen)
        werte.append({nummer, Formatwert ? Formatwert(material) : 0.0});
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    for (const auto& [nummer, wert] : werte)
        ausfuehren(m_t,
                   QStringLiteral("update INVENTUR_LISTE set FORMATPREIS = :f, FORMATPREIS_GESAMT = "
                                  "coalesce(INV_ERFASST_MENGE, 0) * :f where NUMMER = :n"),
                   {{QStringLiteral("f"), wert}, {QStringLiteral("n"), nummer}});
    ta.festschreiben();
    // Counts the lines collected in the first step, not the rows the updates report as changed.
    return werte.size();
}

// Recalculates the totals from the stored value and count, without asking for new values. The
// coalesce on TEILEART matters: a null compared with 'A' would not be true, and such lines would
// be left out. A missing value or count makes the total 0.
int TInventurDaten::_Formatwerte_Gesamt_Setzen(int KopfNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(m_t,
                             QStringLiteral("update INVENTUR_LISTE set FORMATPREIS_GESAMT = coalesce(FORMATPREIS, 0) * "
                                            "coalesce(INV_ERFASST_MENGE, 0) where NUMMER_INVENTUR_KOPF = :k and "
                                            "coalesce(TEILEART, '') <> 'A'"),
                             {{QStringLiteral("k"), KopfNr}});
    ta.festschreiben();
    return n;
}

// Adds up the stored totals and does not multiply again, so the result is only as current as the
// last write of FORMATPREIS_GESAMT. The coalesce covers a list without material lines, where sum
// yields null.
double TInventurDaten::_Material_Summe_Formatwert_Gesamt(int KopfNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const double summe = wert(m_t,
                              QStringLiteral("select coalesce(sum(FORMATPREIS_GESAMT), 0) from INVENTUR_LISTE where "
                                             "NUMMER_INVENTUR_KOPF = :k and TEILEART = 'M'"),
                              {{QStringLiteral("k"), KopfNr}})
                             .toDouble();
    ta.festschreiben();
    return summe;
}

// Drops the first five characters and reads the rest as the line number: "ABCDE 42" gives 42. The
// five characters themselves are not compared with anything. Text that is too short or has no
// whole number after them gives -1.
int TInventurDaten::Barcode_Zeilennummer(const QString& Text)
{
    bool ok = false;
    const int n = Text.trimmed().mid(5).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Takes back only the booking marks; count, count date and counting employee stay. With
// INV_GEBUCHT_ERLEDIGT back at 'N', _Zaehlung_Speichern accepts the line again while the list is
// open. The number of the stock movement is cleared here, but the LAGERBEW row is not touched.
// Lines without a part number are left out even if their number is passed.
int TInventurDaten::_Buchungsdaten_Zuruecksetzen(const QList<int>& Zeilen)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(m_t, QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_DATUM = null, INV_GEBUCHT_PERSNR = 0, "
                                                 "INV_GEBUCHT_ERLEDIGT = 'N', LAGERBEW_NUMMER = 0, INV_BUCHUNG_FEHLER_NR = "
                                                 "null where NUMMER in (")
                                      + zahlenListe(Zeilen) + QStringLiteral(") and coalesce(trim(TEILENR), '') <> ''"));
    ta.festschreiben();
    return n;
}

// Goes further than _Buchungsdaten_Zuruecksetzen and clears the count too. The quantity becomes
// null and not 0, so the line reads as uncounted again. Grade and FORMATPREIS keep their values.
int TInventurDaten::_Inventurdaten_Zuruecksetzen(const QList<int>& Zeilen)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(
        m_t, QStringLiteral("update INVENTUR_LISTE set INV_GEBUCHT_DATUM = null, INV_GEBUCHT_PERSNR = 0, "
                            "INV_GEBUCHT_ERLEDIGT = 'N', LAGERBEW_NUMMER = 0, INV_BUCHUNG_FEHLER_NR = null, "
                            "INV_ERFASST_MENGE = null, INV_ERFASST_DATUM = null, INV_ERFASST_PERSNR = 0 where NUMMER in (")
                 + zahlenListe(Zeilen) + QStringLiteral(") and coalesce(trim(TEILENR), '') <> ''"));
    ta.festschreiben();
    return n;
}

// Closes the gaps in a count: unbooked lines with no quantity, 0 or less become a counted 0.
// Quantities of null, 0 and 5 end as 0, 0 and 5. A line that already stood at 0 also gets the new
// date and employee, and is included in the number returned. An existing grade is kept.
int TInventurDaten::_Zaehlmengen_Null_Setzen(int KopfNr, const QDateTime& Datum, int PersNr)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(m_t,
                             QStringLiteral("update INVENTUR_LISTE set INV_ERFASST_MENGE = 0, INV_ERFASST_PERSNR = :p, "
                                            "INV_ERFASST_DATUM = :d, BEWERTUNG_GRAD = coalesce(BEWERTUNG_GRAD, 100) where "
                                            "NUMMER_INVENTUR_KOPF = :k and coalesce(trim(TEILENR), '') <> '' and "
                                            "coalesce(INV_ERFASST_MENGE, 0) <= 0 and coalesce(INV_GEBUCHT_ERLEDIGT, 'N') "
                                            "<> 'J'"),
                             {{QStringLiteral("p"), PersNr}, {QStringLiteral("d"), Datum}, {QStringLiteral("k"), KopfNr}});
    ta.festschreiben();
    return n;
}

// False means that no head with this number exists. While the flag is "J", _Zaehlung_Speichern
// refuses every count for the list.
bool TInventurDaten::_Erledigt_Setzen(int KopfNr, bool Erledigt)
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    const int n = ausfuehren(m_t, QStringLiteral("update INVENTUR_KOPF set ERLEDIGT = :e where NUMMER = :k"),
                             {{QStringLiteral("e"), Erledigt ? QStringLiteral("J") : QStringLiteral("N")},
                              {QStringLiteral("k"), KopfNr}});
    ta.festschreiben();
    return n == 1;
}

// Deletes from the dependent rows up to the head, all within one transaction. The take-overs are
// released while the lines are still there, and the head goes last, so that no step leaves rows
// pointing to a missing list. The message given here names the list if a step fails.
TErgebnis<> TInventurDaten::_Liste_Loeschen(int KopfNr)
{
    return _Transaktion_Ausfuehren(m_t,
                           QStringLiteral("Beim Löschen der Inventurliste %1 ist ein Fehler aufgetreten.").arg(KopfNr), [&] {
                               const QVariantMap k{{QStringLiteral("iNummer_Inventur_Kopf"), KopfNr}};
                               ausfuehren(m_t,
                                          QStringLiteral("delete from INVENTUR_PERSONAL ivp where "
                                                         "(ivp.NUMMER_INVENTUR_KOPF = :iNummer_Inventur_Kopf)"),
                                          k);
                               // semi-finished lines taken over into the list can be taken over again
                               _HE_Uebernahmen_Loesen(m_t, KopfNr);
                               ausfuehren(m_t,
                                          QStringLiteral("delete from INVENTUR_LISTE ivl where "
                                                         "(ivl.NUMMER_INVENTUR_KOPF = :iNummer_Inventur_Kopf)"),
                                          k);
                               ausfuehren(m_t, QStringLiteral("delete from INVENTUR_KOPF where NUMMER = :iNummer_Inventur_Kopf"),
                                          k);
                           },
                           TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
}

// Adds one part as a new line and returns its number, or 0 when refused. Meldung is filled in both
// cases, on success with the location chosen, so only the return value tells them apart.
// LagerortNr serves just to find the batch; the line's place comes from the part's master
// location.
int TInventurDaten::_Teil_Hinzufuegen(int KopfNr, const QString& TeileArt, const QString& TeileNr, int LagerortNr,
                                      QString& Meldung)
{
    Meldung.clear();
    // Only "M" in either case, with or without blanks around it, means material; any other input
    // is treated as an article.
    const QString art = TeileArt.trimmed().toUpper() == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("A");
    const QString nr = TeileNr.trimmed();
    if (nr.isEmpty()) {
        Meldung = QStringLiteral("Bitte geben Sie eine Teilenummer an\r\n(Artikelnummer bzw. Materialnummer).");
        return 0;
    }
    TInventurKopf kopf;
    if (!_Kopf_Lesen(KopfNr, kopf)) {
        Meldung = QStringLiteral("Es ist derzeit keine Inventurzählliste aktiv.");
        return 0;
    }
    const QString artText = art == QLatin1String("M") ? QStringLiteral("Material") : QStringLiteral("Artikel");
    // "0" admits both part types, otherwise the type must match exactly. A head with no type
    // stored therefore refuses every part, and the text then shows "<Keine Angabe>".
    if (kopf.ListeFuerTeileart != QLatin1String("0") && kopf.ListeFuerTeileart != art) {
        Meldung = QStringLiteral("Das einzufügende Teil kann nicht erfasst werden,\r\nda die gewählte Teileart (") + artText
                  + QStringLiteral(") in der aktuellen\r\nInventurzählliste (") + bereichText(kopf.ListeFuerTeileart)
                  + QStringLiteral(") nicht zugelassen ist.\r\n\r\nDer Vorgang wird abgebrochen.");
        return 0;
    }
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    // the part as the master data hold it now
    std::unique_ptr<mv::db::Query> q;
    // Both selects return the same ten columns in the same order, so the code after them can read
    // either result. Articles have no material or format data and supply placeholders there. Their
    // name is cut to 100 characters.
    if (art == QLatin1String("A")) {
        q = abfrage(m_t,
                    QStringLiteral("select a.ARTIKELNR, cast(substring(a.ARTIKELBEZ from 1 for 100) as varchar(100)), "
                                   "a.MEHNR, coalesce(a.LAGERORTNR, 0), cast('' as varchar(100)), cast('' as varchar(30)), "
                                   "0e0, 0e0, 0e0, 0e0 from ARTIKEL a where a.ARTIKELNR = :nr"),
                    {{QStringLiteral("nr"), nr}});
    } else {
        // MATERIALNR is searched as a number, so input like "12a" is refused before the query,
        // with the same text as an unknown material.
        bool ok = false;
        const int matNr = nr.toInt(&ok);
        if (!ok) {
            Meldung = QStringLiteral("Das Material %1 ist nicht vorhanden.").arg(nr);
            return 0;
        }
        q = abfrage(m_t,
                    QStringLiteral("select m.MATERIALNR_STR, coalesce(m.MATBEZEICH, ''), m.MEHNR, coalesce(m.LAGERORTNR, 0), "
                                   "m.MATWERKST, m.MSTFORMAT, m.FORMATX, m.FORMATY, m.FORMATZ, m.FORMATPREIS from MATSTAMM "
                                   "m where m.MATERIALNR = :nr"),
                    {{QStringLiteral("nr"), matNr}});
    }
    q->open();
    if (q->eof()) {
        Meldung = art == QLatin1String("A") ? QStringLiteral("Der Artikel %1 ist nicht vorhanden.").arg(nr)
                                            : QStringLiteral("Das Material %1 ist nicht vorhanden.").arg(nr);
        return 0;
    }
    // Copied out before the query is closed. The part number is taken from the master row and not
    // from the input: for a material typed as "007" the search runs with 7, and the line gets the
    // MATERIALNR_STR found there.
    QVariantMap w{{QStringLiteral("k"), KopfNr},
                  {QStringLiteral("art"), art},
                  {QStringLiteral("nr"), q->field(0).asString()},
                  {QStringLiteral("bez"), q->field(1).asString()},
                  {QStringLiteral("meh"), q->field(2).asInteger()},
                  {QStringLiteral("werkst"), q->field(4).asString()},
                  {QStringLiteral("format"), q->field(5).asString()},
                  {QStringLiteral("x"), q->field(6).asDouble()},
                  {QStringLiteral("y"), q->field(7).asDouble()},
                  {QStringLiteral("z"), q->field(8).asDouble()},
                  {QStringLiteral("fp"), q->field(9).asDouble()}};
    const int stammlager = q->field(3).asInteger();
    q->close();
    // placed at the master location when the list holds it
    int baumIndex = -1;
    int ortNr = 0;
    QString ortName = QStringLiteral("Sonstiger Lagerort");
    // Looks in the list itself, not in the location master. If the part's master location is 12
    // and the list holds it under index 3, the new line gets index 3 and sorts in with that
    // location.
    const QVariant idx = wert(m_t,
                              QStringLiteral("select first 1 LAGERORT_BAUM_INDEX from INVENTUR_LISTE where "
                                             "NUMMER_INVENTUR_KOPF = :k and LAGERORT_NR = :o"),
                              {{QStringLiteral("k"), KopfNr}, {QStringLiteral("o"), stammlager}});
    if (idx.isValid() && !idx.isNull()) {
        baumIndex = idx.toInt();
        // Number and name are taken from a list line with this index, so the new line matches its
        // neighbours. If no line with a location number above -1 is found, the index stays and the
        // default name remains.
        auto o = abfrage(m_t,
                         QStringLiteral("select first 1 LAGERORT_NR, LAGERORT from INVENTUR_LISTE where NUMMER_INVENTUR_KOPF "
                                        "= :k and LAGERORT_BAUM_INDEX = :i and LAGERORT_NR > -1"),
                         {{QStringLiteral("k"), KopfNr}, {QStringLiteral("i"), baumIndex}});
        o->open();
        if (!o->eof()) {
            ortNr = o->field(0).asInteger();
            ortName = o->field(1).asString();
        }
        o->close();
    }
    // the batch of the latest stock row at the current line's location
    int charge = 0;
    // A negative location means there is no current line, so no batch is searched for. No stock
    // row, a null or a negative batch all give 0. The search uses the part number from the master
    // row, as LAGERBEW is compared with that spelling.
    if (LagerortNr >= 0) {
        const QVariant c = wert(m_t,
                                QStringLiteral("select first 1 CHARGENNUMMER from LAGERBEW where NUMMER > 0 and TEILEART = "
                                               ":art and TEILENR = :nr and LAGERORTNR = :o and LETZTER_BUCHUNGSSATZ = 'J' "
                                               "order by DATUM desc, NUMMER desc"),
                                {{QStringLiteral("art"), art}, {QStringLiteral("nr"), w.value(QStringLiteral("nr"))},
                                 {QStringLiteral("o"), LagerortNr}});
        charge = c.isValid() ? qMax(0, c.toInt()) : 0;
    }
    // Fetched before the insert because the number is both the key of the new line and the result
    // of this method.
    const int neu = wert(m_t, QStringLiteral("select NEXT_ID from INVENTUR_LISTE_NEXTNUMMER")).toInt();
    w.insert(QStringLiteral("n"), neu);
    w.insert(QStringLiteral("ortnr"), ortNr);
    w.insert(QStringLiteral("ort"), ortName);
    w.insert(QStringLiteral("idx"), baumIndex);
    w.insert(QStringLiteral("charge"), charge);
    // Stock and total start at 0 and no count is set, so the part still has to be counted.
    // FORMATPREIS is stored now because _Zaehlung_Speichern takes it from the line, not from the
    // master data. Every name in the values list needs its entry in w.
    ausfuehren(m_t,
               QStringLiteral("insert into INVENTUR_LISTE (NUMMER, NUMMER_INVENTUR_KOPF, LAGERORT_NR, LAGERORT, "
                              "LAGERORT_BAUM_INDEX, LAGERORT_GRUPPE, LAGERORT_LEER, LAGERORT_SELEKTIERT, TEILEART, TEILENR, "
                              "TEILE_BEZEICHNUNG, MEH_NUMMER, BESTAND_LAGERORT, MATWERKST, MSTFORMAT, FORMATX, FORMATY, "
                              "FORMATZ, FORMATPREIS, CHARGENNUMMER, FORMATPREIS_GESAMT) values (:n, :k, :ortnr, :ort, :idx, "
                              "'N', 'N', 'J', :art, :nr, :bez, :meh, 0, :werkst, :format, :x, :y, :z, :fp, :charge, 0)"),
               w);
    ta.festschreiben();
    Meldung = QStringLiteral("Das gewählte Teil wurde in die Inventurzählliste aufgenommen.\r\nLagerortzuordnung: '")
              + ortName + QStringLiteral("'");
    return neu;
}
