/*
 * Builds the SQL statements and bound values for comparing deliveries with their order dates, and
 * condenses the rows into figures. A TFilter is turned into named parameters, the text of a stored
 * procedure call is put around them, and an optional group condition and sort clause follow. The
 * single list and the two sums share the parameter and group helpers, so one filter selects by the
 * same values in each view. Nothing is executed here: a caller runs the TAbfrage and can pass the
 * rows of the single list to _Statistik, whose result formats its own percentages and average.
 */
#include "shipping/auswertung/liefauswertung.h"
#include "platform/text/format.h"

#include <QTime>
#include <cmath>

namespace liefauswertung {

namespace {

// These texts serve as list entries and as keys: _Sortiereintraege offers them and the statements
// compare f.Sortierung with them. Sharing the constants keeps both sides equal.
const QString kKunde = QStringLiteral("Kunde");
const QString kKundennummer = QStringLiteral("Kundennummer");
const QString kArtikelnummer = QStringLiteral("Artikelnummer");
const QString kArtikelbezeichnung = QStringLiteral("Artikelbezeichnung");
const QString kAnzahl = QStringLiteral("Anzahl");
const QString kLieferdatum = QStringLiteral("Lieferdatum");
const QString kTage = QStringLiteral("Lieferzeitüberschreitung in Tagen");
const QString kDurchschnitt = QStringLiteral("Lieferzeitüberschreitung Durchschnitt/Tage");
const QString kNettowert = QStringLiteral("Nettowertüberschreitung Lieferscheinposition");

// The keys must match the placeholders in both statement texts. The two dates span whole days,
// from 00:00:00 on Von to 23:59:59 on Bis, so deliveries during the last day count too.
QVariantMap parameter(const TFilter& f)
{
    return {{QStringLiteral("KundenNr"), f.KundenNr.trimmed()},
            {QStringLiteral("ArtikelNr"), f.ArtikelNr.trimmed()},
            {QStringLiteral("DatumVon"), QDateTime(f.Von, QTime(0, 0, 0))},
            {QStringLiteral("DatumBis"), QDateTime(f.Bis, QTime(23, 59, 59))},
            {QStringLiteral("cTermin"), f.Kundentermin ? QStringLiteral("KUNDE_TERMIN") : QStringLiteral("INTERNER_TERMIN")},
            {QStringLiteral("cVergleichDatum"), f.Druckdatum ? QStringLiteral("DRUCKDATUM") : QStringLiteral("VERSANDDATUM")},
            {QStringLiteral("iKarenzTage"), f.Karenztage}};
}

// " where cGruppennr in (:G0, :G1, ...)" with one bound value per group
QString gruppenfilter(const TFilter& f, QVariantMap& werte)
{
    // No group chosen means no restriction; an empty "in ()" would not be valid SQL.
    if (f.Warengruppen.isEmpty())
        return QString();
    QStringList namen;
    for (int i = 0; i < f.Warengruppen.size(); ++i) {
        const QString name = QStringLiteral("G%1").arg(i);
        namen << QLatin1Char(':') + name;
        werte.insert(name, f.Warengruppen.at(i));
    }
    return QStringLiteral(" where cGruppennr in (") + namen.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// prozedur and the clauses enter the text unchanged, so they have to be fixed literals; filter
// values are only bound.
TAbfrage summe(const TFilter& f, const QString& prozedur, const QList<QPair<QString, QString>>& sortierungen)
{
    TAbfrage a;
    a.Werte = parameter(f);
    // Werte must be filled before this step, because gruppenfilter adds G0, G1 and so on to the
    // same map. The condition also has to precede any "order by".
    a.Sql = QStringLiteral("select * from ") + prozedur
            + QStringLiteral("(:KundenNr, :ArtikelNr, :DatumVon, :DatumBis, :cTermin, :cVergleichDatum, :iKarenzTage)")
            + gruppenfilter(f, a.Werte);
    // A Sortierung that matches no entry adds no clause, which leaves the row order to the
    // database.
    for (const auto& [eintrag, klausel] : sortierungen)
        if (f.Sortierung == eintrag)
            a.Sql += QLatin1Char(' ') + klausel;
    return a;
}

QString prozent(double teil, double ganzes)
{
    // Without a total the text stays empty instead of showing a division by zero. Otherwise 3 of
    // 12 gives 25 with two decimals.
    if (ganzes == 0 || !std::isfinite(teil / ganzes))
        return QString();
    return QStringLiteral("= ") + mv::text::formatFloat(QStringLiteral("0.00"), teil * 100.0 / ganzes) + QStringLiteral(" %");
}

} // namespace

// Starts from all entries and removes those the grouping has no sort clause for. An entry added
// here also needs a clause in the matching statement, or choosing it sorts nothing.
QStringList _Sortiereintraege(int Gruppierung)
{
    QStringList l{kKundennummer, kKunde, kArtikelnummer, kArtikelbezeichnung, kAnzahl, kLieferdatum, kTage,
                  kDurchschnitt, kNettowert};
    if (Gruppierung == Keine) {
        l.removeAll(kAnzahl);
        l.removeAll(kDurchschnitt);
    } else if (Gruppierung == Kunde) {
        l.removeAll(kArtikelbezeichnung);
        l.removeAll(kArtikelnummer);
        l.removeAll(kLieferdatum);
    } else if (Gruppierung == Artikel) {
        l.removeAll(kKunde);
        l.removeAll(kKundennummer);
        l.removeAll(kLieferdatum);
    }
    return l;
}

// First day of the month before Heute. addMonths shortens the day where needed, so 31 March leads
// through the end of February to 1 February; a day in January gives 1 December of the previous
// year.
QDate _Zeitraum_Beginn(const QDate& Heute)
{
    const QDate vormonat = Heute.addMonths(-1);
    return QDate(vormonat.year(), vormonat.month(), 1);
}

TAbfrage _Einzeln(const TFilter& f)
{
    TAbfrage a;
    a.Werte = parameter(f);
    // The left join keeps positions without a matching AUFPOS row; their EINZELPREIS is then null.
    a.Sql = QStringLiteral("Select L.*, A.EINZELPREIS From LIEF_AUSWERT(:KundenNr, :ArtikelNr, :DatumVon, :DatumBis, "
                           ":cTermin, :cVergleichDatum, :iKarenzTage) L ")
            + QStringLiteral("Left Outer Join AUFPOS A On (A.AUFTRAGNR = L.IAUFTRAGNR And A.AUFPOS = L.IAUFPOS And "
                             "A.PREISART = 'A')")
            + gruppenfilter(f, a.Werte);
    static const QList<QPair<QString, QString>> sortierungen{
        {kKunde, QStringLiteral("order by L.CKUNDE asc")},
        {kKundennummer, QStringLiteral("order by L.CKUNDENNR asc")},
        {kArtikelnummer, QStringLiteral("order by L.CARTIKELNR asc")},
        {kArtikelbezeichnung, QStringLiteral("order by L.MARTIKELBEZEICHNUNG asc")},
        {kTage, QStringLiteral("order by L.IDIFFTAGE desc")},
        {kNettowert, QStringLiteral("order by L.FLIEFERVERZWERT desc")},
        {kLieferdatum, QStringLiteral("order by L.DLIEFDATUM desc")}};
    for (const auto& [eintrag, klausel] : sortierungen)
        if (f.Sortierung == eintrag)
            a.Sql += QLatin1Char(' ') + klausel;
    return a;
}

TAbfrage _Summe_Kunden(const TFilter& f)
{
    return summe(f, QStringLiteral("LIEF_AUSWERT_SUM_KUNDEN"),
                 {{kKunde, QStringLiteral("order by cKunde")},
                  {kKundennummer, QStringLiteral("order by cKundennr")},
                  {kTage, QStringLiteral("order by iSumDiffTage desc")},
                  {kAnzahl, QStringLiteral("order by Anzahl desc")},
                  {kDurchschnitt, QStringLiteral("order by Durchschnitt desc")},
                  {kNettowert, QStringLiteral("order by LieferVerzWert desc")}});
}

TAbfrage _Summe_Artikel(const TFilter& f)
{
    return summe(f, QStringLiteral("LIEF_AUSWERT_SUM_ARTIKEL"),
                 {{kArtikelnummer, QStringLiteral("order by sArtikelnr")},
                  {kArtikelbezeichnung, QStringLiteral("order by MARTIKELBEZEICHNUNG")},
                  {kTage, QStringLiteral("order by iSumDiffTage desc")},
                  {kAnzahl, QStringLiteral("order by Anzahl desc")},
                  {kDurchschnitt, QStringLiteral("order by Durchschnitt desc")},
                  {kNettowert, QStringLiteral("order by LieferVerzWert desc")}});
}

QString TStatistik::VerzugProzent() const
{
    return prozent(InVerzug, Gesamt);
}

QString TStatistik::WertProzent() const
{
    return prozent(Verzugswert, Wert);
}

// Averages over all positions, not just the late ones, and shows whole days. With no rows it
// returns "0", whereas the percentages return an empty text.
QString TStatistik::Durchschnitt() const
{
    if (Gesamt == 0)
        return QStringLiteral("0");
    return mv::text::formatFloat(QStringLiteral("0"), double(Tage) / Gesamt);
}

// Expects rows with the column names of _Einzeln in upper case, since map keys are case-sensitive;
// a missing or null value counts as 0.
TStatistik _Statistik(const QList<QVariantMap>& Zeilen)
{
    TStatistik s;
    for (const QVariantMap& z : Zeilen) {
        ++s.Gesamt;
        const int tage = z.value(QStringLiteral("IDIFFTAGE")).toInt();
        if (tage > 0)
            ++s.InVerzug;
        // Negative days reduce the sum but do not count as late: 5, -2 and 0 give Gesamt 3,
        // InVerzug 1 and Tage 3, hence an average of 1.
        s.Tage += tage;
        s.Wert += z.value(QStringLiteral("FRECHWERT")).toDouble();
        s.Verzugswert += z.value(QStringLiteral("FLIEFERVERZWERT")).toDouble();
    }
    return s;
}

} // namespace liefauswertung
