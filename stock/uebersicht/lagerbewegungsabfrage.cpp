// The statement of the stock overview's movement pages.
#include "stock/uebersicht/lagerbewegungsabfrage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "stock/uebersicht/lagerbestandsabfrage.h"

// Turns the filters of the movement pages into one SQL statement and its bound values, and holds
// the small helpers around that. Text typed as a comparison is split into operator and number, and
// only the operator, one of six fixed forms, goes into the SQL text. The statement is gathered
// line by line, each set filter adding a condition and its value together, and a filter that can't
// be read stops the build with a message in Fehler. The default sort items serve when the filter
// brings none. The receipt and issue totals are worked out separately from a plain list of
// quantities.
bool _Vergleich_Lesen(const QString& Text, TVergleich& Vergleich)
{
    // The pattern is anchored at both ends and takes at most one separator with digits after it,
    // so "> 1.000,5" is refused, as is an operator without a number.
    static const QRegularExpression muster(QStringLiteral("^\\s*(<>|<=|>=|<|>|=)\\s*([-+]?[0-9]+(?:[.,][0-9]+)?)\\s*$"));
    const QRegularExpressionMatch m = muster.match(Text);
    if (!m.hasMatch())
        return false;
    QString zahl = m.captured(2);
    // Comma and point both count as the decimal sign, and the C locale keeps the result free of
    // the user's regional settings: "<=2,5" gives "<=" and 2.5.
    zahl.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    Vergleich.Zahl = QLocale::c().toDouble(zahl, &ok);
    Vergleich.Operator = m.captured(1);
    return ok;
}

QList<TSortEintrag> _Lagerbewegungen_Sortierung(const QString& TeileArt)
{
    // Each entry pairs a caption with its SQL columns. The date entry also names L.NUMMER, so
    // movements with the same time keep a fixed order.
    return {{TeileArt == QLatin1String("M") ? QStringLiteral("Materialnummer") : QStringLiteral("Artikelnummer"),
             QStringLiteral("L.TEILENR"), false},
            {QStringLiteral("Buchungsdatum"), QStringLiteral("L.DATUM, L.NUMMER"), true},
            {QStringLiteral("Buchungsgrund"), QStringLiteral("L.BUCHUNGSGRUND"), false},
            {QStringLiteral("Chargennummer"), QStringLiteral("L.CHARGENNUMMER"), false},
            {QStringLiteral("Lagerort"), QStringLiteral("L.LAGERORTNR"), false},
            {QStringLiteral("Menge"), QStringLiteral("L.MENGE"), false}};
}

namespace {

// Blanks around the number are ignored. Empty text, decimals and values beyond the int range give
// false, so callers test for empty text first.
bool ganzzahl(const QString& text, int& zahl)
{
    bool ok = false;
    zahl = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

bool _Lagerbewegungen_Sql(const TLagerbewegungsFilter& f, QString& Sql, QVariantMap& Werte, QString& Fehler)
{
    // Values of an earlier statement must not stay in the map. After a false return Sql is
    // unchanged, while Werte may already hold the values of the filters handled before the failing
    // one.
    Werte.clear();
    Fehler.clear();
    const bool material = f.TeileArt == QLatin1String("M");
    QStringList s = {QStringLiteral("select"), QStringLiteral("  L.NUMMER,"), QStringLiteral("  L.TEILENR,"),
                     QStringLiteral("  L.MENGE,"), QStringLiteral("  L.DATUM,"), QStringLiteral("  B.BEZEICHNUNG,")};
    // Group and name stand in the sixth and seventh column for both part types, and the
    // consignment flag of materials comes last, so the other columns keep the same positions.
    if (material)
        s << QStringLiteral("  M.GRUPPE,") << QStringLiteral("  M.MATBEZEICH,");
    else
        s << QStringLiteral("  A.GRUPPENNR,") << QStringLiteral("  A.ARTIKELBEZ,");
    s << QStringLiteral("  L.BELEGNR,") << QStringLiteral("  L.BELEGPOS,") << QStringLiteral("  L.BEMERKUNG,")
      << QStringLiteral("  L.BENUTZER,") << QStringLiteral("  L.BESTAND_LAGERORT,") << QStringLiteral("  L.CHARGENNUMMER,")
      << QStringLiteral("  L.BUCHUNGSGRUND,");
    if (material)
        s << QStringLiteral("  O.LAGERORT,") << QStringLiteral("  M.KONSIGNATIONSLAGER");
    else
        s << QStringLiteral("  O.LAGERORT");
    // Outer joins keep a movement in the list even when its reason, part or location has no
    // matching row.
    s << QStringLiteral("from LAGERBEW L")
      << QStringLiteral("  left outer join LAGERBUCHUNGSGRUND B on (B.NUMMER = L.BUCHUNGSGRUND)");
    // a material number is compared as text with the movement's part number
    s << (material ? QStringLiteral("  left outer join MATSTAMM M on (cast(M.MATERIALNR as varchar(40)) = L.TEILENR)")
                   : QStringLiteral("  left outer join ARTIKEL A on (A.ARTIKELNR = L.TEILENR)"));
    // The condition on L.NUMMER opens the where clause, which lets every later filter simply begin
    // with "and".
    s << QStringLiteral("  left outer join LAGERORT O on (O.NUMMER = L.LAGERORTNR)") << QStringLiteral("where")
      << QStringLiteral("  (L.NUMMER > 0)") << QStringLiteral("  and (L.TEILEART = :cTeileArt)");
    Werte.insert(QStringLiteral("cTeileArt"), material ? QStringLiteral("M") : QStringLiteral("A"));
    const QString nr = f.TeileNr.trimmed();
    if (!nr.isEmpty()) {
        QString wert = nr;
        wert.replace(QLatin1Char('*'), QLatin1Char('%'));
        // The similarity search adds the trailing wildcard itself: "12*4" becomes like '12%4%'.
        if (f.TeileNrAehnlich) {
            s << QStringLiteral("  and (L.TEILENR like :cTeileNr)");
            wert += QLatin1Char('%');
        } else
            s << QStringLiteral("  and (L.TEILENR = :cTeileNr)");
        Werte.insert(QStringLiteral("cTeileNr"), wert);
    }
    const QString bez = f.Bezeichnung.trimmed();
    if (!bez.isEmpty()) {
        QString wert = bez;
        wert.replace(QLatin1Char('*'), QLatin1Char('%'));
        const QString feld = material ? QStringLiteral("M.MATBEZEICH") : QStringLiteral("A.ARTIKELBEZ");
        // A wildcard in the text decides the operator: "Rohr*" is searched as like 'Rohr%', "Rohr"
        // must match exactly.
        s << (wert.contains(QLatin1Char('%')) ? QStringLiteral("  and (") + feld + QStringLiteral(" like :cBezeichnung)")
                                              : QStringLiteral("  and (") + feld + QStringLiteral(" = :cBezeichnung)"));
        Werte.insert(QStringLiteral("cBezeichnung"), wert);
    }
    if (f.Von.isValid()) {
        s << QStringLiteral("  and (L.DATUM >= :dVon)");
        Werte.insert(QStringLiteral("dVon"), f.Von);
    }
    if (f.Bis.isValid()) {
        // the whole to-day, up to (not including) the next day's 00:00
        s << QStringLiteral("  and (L.DATUM < :dBis)");
        // With a to-day of 31 March the bound value is 1 April 00:00, so a movement at 23:59:59 on
        // the 31st is still found, whatever time of day Bis carries.
        Werte.insert(QStringLiteral("dBis"), QDateTime(f.Bis.date().addDays(1), QTime(0, 0)));
    }
    // Reason 0 is a value to filter by; only negative numbers leave the condition out.
    if (f.Buchungsgrund >= 0) {
        s << QStringLiteral("  and (L.BUCHUNGSGRUND = :iBuchungsgrund)");
        Werte.insert(QStringLiteral("iBuchungsgrund"), f.Buchungsgrund);
    }
    // An empty list must skip the condition, since "in ()" is not valid SQL. Locations and groups
    // use different placeholder prefixes so that their values don't overwrite each other in the
    // map.
    if (!f.Lagerorte.isEmpty())
        s << QStringLiteral("  and (L.LAGERORTNR in (") + _Zahlen_Platzhalter(QStringLiteral("iOrt"), f.Lagerorte, Werte)
                 + QStringLiteral("))");
    if (!f.Gruppen.isEmpty())
        s << (material ? QStringLiteral("  and (M.GRUPPE in (") : QStringLiteral("  and (A.GRUPPENNR in ("))
                 + _Zahlen_Platzhalter(QStringLiteral("iGruppe"), f.Gruppen, Werte) + QStringLiteral("))");
    if (!f.Menge.trimmed().isEmpty()) {
        TVergleich v;
        if (!_Vergleich_Lesen(f.Menge, v)) {
            Fehler = QStringLiteral("Bitte geben Sie für die Menge einen Vergleich wie \"> 0\" an.");
            return false;
        }
        // The operator can't be bound, so it is written into the text; it can only be one of those
        // the pattern accepts. The number is bound.
        s << QStringLiteral("  and (L.MENGE ") + v.Operator + QStringLiteral(" :dMenge)");
        Werte.insert(QStringLiteral("dMenge"), v.Zahl);
    }
    int zahl = 0;
    // Order number and position are independent filters; either can be set without the other.
    const bool auftrag = !f.AuftragNr.trimmed().isEmpty(), position = !f.AuftragPos.trimmed().isEmpty();
    if (auftrag) {
        if (!ganzzahl(f.AuftragNr, zahl)) {
            Fehler = QStringLiteral("Bitte geben Sie eine gültige Auftragsnummer an.");
            return false;
        }
        s << QStringLiteral("  and (L.BELEGNR = :iBelegNr)");
        Werte.insert(QStringLiteral("iBelegNr"), zahl);
    }
    if (position) {
        if (!ganzzahl(f.AuftragPos, zahl)) {
            Fehler = QStringLiteral("Bitte geben Sie eine gültige Auftragsposition an.");
            return false;
        }
        s << QStringLiteral("  and (L.BELEGPOS = :iBelegPos)");
        Werte.insert(QStringLiteral("iBelegPos"), zahl);
    }
    // For articles, a search by order or position is narrowed to one kind of document. Materials
    // get no such condition.
    if ((auftrag || position) && !material)
        s << QStringLiteral("  and (L.BELEGART = 'K')");
    if (!f.ChargenNr.trimmed().isEmpty()) {
        if (!ganzzahl(f.ChargenNr, zahl)) {
            Fehler = QStringLiteral("Bitte geben Sie eine gültige Chargennummer an.");
            return false;
        }
        s << QStringLiteral("  and (L.CHARGENNUMMER = :iChargenNr)");
        Werte.insert(QStringLiteral("iChargenNr"), zahl);
    }
    if (material && f.Konsignationslager)
        s << QStringLiteral("  and (M.KONSIGNATIONSLAGER = 'J')");
    s << _Sortierung_SQL(f.Sortierung.isEmpty() ? _Lagerbewegungen_Sortierung(f.TeileArt) : f.Sortierung, f.Absteigend,
                         QStringLiteral("L.DATUM desc, L.NUMMER desc"));
    Sql = s.join(QLatin1Char('\n'));
    return true;
}

TZugangAbgang _Summen_Zugang_Abgang(const QList<double>& Mengen)
{
    // Issues are summed with their negative sign and turned round once at the end: 5, -2, 0, -3
    // gives 5 received and 5 issued.
    TZugangAbgang s;
    for (double m : Mengen) {
        if (m > 0)
            s.Zugaenge += m;
        else
            s.Abgaenge += m;
    }
    s.Abgaenge = -s.Abgaenge;
    return s;
}
