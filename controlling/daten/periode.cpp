/*
 * Builds an SQL condition on a date column, and a matching heading, from the period items chosen
 * by the user. _Periodenbedingung reads the period type first and then takes one of three
 * branches: an automatic period, years and months, or two explicit dates. Each branch returns
 * either a complete TPeriode or a rejection with a message to show. The values are written into
 * the condition as literals and Spalte is inserted unchanged, so it must be a column expression
 * valid in the caller's query.
 */
#include "controlling/daten/periode.h"

#include "core/diagnostics/auswertung.h"
#include "platform/text/format.h"

namespace {

// A name missing from the items gives a default entry, not an error. The trimming matters to
// gewaehlt, which compares exactly: " - " must arrive as "-".
QString code(const TPeriodenItems& items, const char* name)
{
    return items.value(QLatin1String(name)).Code.trimmed();
}

QString text(const TPeriodenItems& items, const char* name)
{
    return items.value(QLatin1String(name)).Text;
}

bool gewaehlt(const QString& c)
{
    return !c.isEmpty() && c != QLatin1String("-") && c != QLatin1String("-1");
}

// For headings only, where 05.03.2024 00:00:00 becomes 05.03.24; the condition keeps the full
// moment.
QString kurz(const QString& moment)
{
    QString t;
    _Datum_Text_Formatieren(QStringLiteral("dd.mm.yy"), moment, t);
    return t;
}

// Both ends are included. The three-argument arg replaces all markers in one pass, so a percent
// sign in a value is not taken for another marker.
QString zwischen(const QString& spalte, const QString& von, const QString& bis)
{
    return QStringLiteral("( (%1 >= '%2') and (%1 <= '%3') )").arg(spalte, von, bis);
}

} // namespace

QString _Auswahl_Fehlt_Text(const QString& Name)
{
    return QStringLiteral("Geben Sie einen Wert für  \"") + Name
           + QStringLiteral("\"  an oder wählen Sie einen Wert aus der Liste aus.");
}

TErgebnis<TPeriode> _Periodenbedingung(const TPeriodenItems& Items, const QString& Spalte, const QDateTime& Jetzt)
{
    const QString format = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    TPeriode p;
    const QString typ = code(Items, "ZR_TYPEN");
    if (!gewaehlt(typ))
        return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QStringLiteral("Zeitraum")));
    if (typ == QLatin1String("ZRT_AUTO")) {
        p.Ueberschrift = QStringLiteral("im Auto-Zeitraum: ") + text(Items, "ZR_AUTO");
        const QString autoCode = code(Items, "ZR_AUTO");
        if (!gewaehlt(autoCode))
            return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QStringLiteral("Zeitraum-Auto")));
        // A span that is missing or not a number counts as 0 and does not reject the period.
        bool ok = false;
        int spanne = code(Items, "ZR_AUTO_ZS").toInt(&ok);
        if (!ok)
            spanne = 0;
        const int c = _Auswertungszeitraum_Code(autoCode);
        if (c == 0)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Auto-Zeitraum ist ungültig."));
        // The limits come back as text in the given format, ready for the condition. Jetzt is
        // passed on as the reference time; the clock is not read here.
        QString von, bis;
        if (!_Auswertungszeitraum(c, spanne, von, format, bis, Jetzt))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Der Auto-Zeitraum ist ungültig."));
        p.Ueberschrift += QStringLiteral(" (von ") + kurz(von) + QStringLiteral(" bis ") + kurz(bis) + QStringLiteral(") ");
        p.Bedingung = zwischen(Spalte, von, bis);
        return p;
    }
    if (typ == QLatin1String("ZRT_JAHR") || typ == QLatin1String("ZRT_MONAT")) {
        p.Ueberschrift = QStringLiteral("im Jahreszeitraum: ");
        const QString jahr = code(Items, "ZR_JAHR"), jahrVon = code(Items, "ZR_JAHR_VON"),
                      jahrBis = code(Items, "ZR_JAHR_BIS");
        const QString monat = code(Items, "ZR_MONAT"), monVon = code(Items, "ZR_MON_VON"),
                      monBis = code(Items, "ZR_MON_BIS");
        // A range counts only when both ends are chosen; with one end it is treated as not given.
        // Year and month are judged separately, and either is enough. Requiring at least one keeps
        // the condition from ending up empty.
        const bool mitJahr = gewaehlt(jahr) || (gewaehlt(jahrVon) && gewaehlt(jahrBis));
        const bool mitMonat = gewaehlt(monat) || (gewaehlt(monVon) && gewaehlt(monBis));
        if (!mitJahr && !mitMonat)
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Zeitangaben für Jahr und / oder Monat sind nicht korrekt."));
        // Year and month become separate conditions joined by "and", not one continuous span:
        // years 2022 to 2023 with months 3 to 5 select March to May of both years.
        QStringList teile;
        if (mitJahr) {
            // A single year takes precedence over a year range when both are filled in; the month
            // part below works the same way.
            if (gewaehlt(jahr)) {
                bool ok = false;
                // The number is written back instead of the entered text, so only digits and a
                // possible sign can reach the condition.
                const int j = jahr.toInt(&ok);
                if (!ok)
                    return TErgebnis<>::Abgelehnt(QStringLiteral("Die Jahresangaben sind ungültig."));
                p.Ueberschrift += QString::number(j) + QLatin1Char(' ');
                teile << QStringLiteral("EXTRACT(YEAR FROM %1) = '%2'").arg(Spalte).arg(j);
            } else {
                bool ok1 = false, ok2 = false;
                const int v = jahrVon.toInt(&ok1), b = jahrBis.toInt(&ok2);
                if (!ok1 || !ok2)
                    return TErgebnis<>::Abgelehnt(QStringLiteral("Die Jahresangaben sind ungültig."));
                p.Ueberschrift += QStringLiteral("von %1 bis %2 ").arg(v).arg(b);
                // The first arg fills both %1 markers with the column; the next two then fill the
                // lower and upper limit.
                teile << QStringLiteral("( (EXTRACT(YEAR FROM %1) >= '%2') and (EXTRACT(YEAR FROM %1) <= '%3') )")
                             .arg(Spalte)
                             .arg(v)
                             .arg(b);
            }
        }
        if (mitMonat) {
            if (gewaehlt(monat)) {
                // A result of 0 marks a code that gives no month. The condition uses the number,
                // while the heading shows the item's text.
                const int m = _Monat_Aus_Code(monat);
                if (m == 0)
                    return TErgebnis<>::Abgelehnt(QStringLiteral(
                        "Die Angaben in  \"Zeitraum-Monat / Zeitraum-Monat-Von / Zeitraum-Monat-Bis\"  sind ungültig."));
                p.Ueberschrift += QStringLiteral("im Monat ") + text(Items, "ZR_MONAT");
                teile << QStringLiteral("EXTRACT(MONTH FROM %1) = '%2'").arg(Spalte).arg(m);
            } else {
                const int v = _Monat_Aus_Code(monVon), b = _Monat_Aus_Code(monBis);
                if (v < 1 || b < 1)
                    return TErgebnis<>::Abgelehnt(QStringLiteral(
                        "Die Angaben in  \"Zeitraum-Monat / Zeitraum-Monat-Von / Zeitraum-Monat-Bis\"  sind ungültig."));
                p.Ueberschrift += QStringLiteral(" (") + text(Items, "ZR_MON_VON") + QStringLiteral(" - ")
                                  + text(Items, "ZR_MON_BIS") + QStringLiteral(") ");
                teile << QStringLiteral("( (EXTRACT(MONTH FROM %1) >= '%2') and (EXTRACT(MONTH FROM %1) <= '%3') )")
                             .arg(Spalte)
                             .arg(v)
                             .arg(b);
            }
        }
        p.Bedingung = teile.join(QStringLiteral(" and "));
        return p;
    }
    if (typ == QLatin1String("ZRT_DATUM")) {
        // No gewaehlt test is needed here: a value that does not parse as a date is rejected,
        // whichever end it belongs to.
        QDateTime von, bis;
        if (!mv::text::tryStrToDateTime(code(Items, "ZR_DAT_VON"), von)
            || !mv::text::tryStrToDateTime(code(Items, "ZR_DAT_BIS"), bis))
            return TErgebnis<>::Abgelehnt(QStringLiteral("Die Datumwerte sind ungültig."));
        // Has to happen before the limits are formatted, since v and b carry the time into the
        // condition. As the upper limit is included, the time set on bis decides how much of the
        // last day is covered.
        _Uhrzeit_Tagesgrenze(von, 0);
        _Uhrzeit_Tagesgrenze(bis, 1);
        const QString v = mv::text::formatDateTime(format, von), b = mv::text::formatDateTime(format, bis);
        p.Ueberschrift = QStringLiteral("von ") + kurz(v) + QStringLiteral(" bis ") + kurz(b) + QLatin1Char(' ');
        p.Bedingung = zwischen(Spalte, v, b);
        return p;
    }
    // Reached when a type is chosen but is none of the known ones; it gets the same message as no
    // choice at all.
    return TErgebnis<>::Abgelehnt(_Auswahl_Fehlt_Text(QStringLiteral("Zeitraum")));
}
