/*
 * Formats bookings as semicolon-separated text in two layouts, an old one and EXTF, each with a
 * header line and one line per booking; EXTF adds a line of column titles. Fields are filled by
 * position, so an index in the code is the field number minus one. Amounts in both layouts go
 * through cent, which makes zero checks, signs and digits agree. The functions keep no state and
 * write no file; a booking to be left out comes back as nullopt.
 */
#include "invoicing/fibu/datevformat.h"

#include <QStringList>
#include <cmath>

#include "core/util/runden.h"

namespace fibu {

namespace {

// an old-format field: a ";" would end the field early
QString altFeld(QString s)
{
    return s.replace(QLatin1Char(';'), QLatin1Char(','));
}

// an EXTF text in quotes, a quote inside doubled
QString inAnfuehrung(QString s)
{
    return QLatin1Char('"') + s.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + QLatin1Char('"');
}

const QString kLeerQ = QStringLiteral("\"\"");

qint64 cent(double betrag)
{
    // Rounds to two decimals first, then to a whole number. Plain truncation would lose a cent:
    // 19.99 * 100 is slightly below 1999 in a double.
    return std::llround(_Runden_Kaufmaennisch(2, betrag) * 100.0);
}

} // namespace

QString centMitVorzeichen(double betrag)
{
    // The sign is taken from the rounded cents, so an amount that rounds to zero gives "+0" and
    // not "-0". -12.5 gives "-1250".
    const qint64 c = cent(betrag);
    return (c < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(c < 0 ? -c : c);
}

// Drops the sign, which the caller has to express elsewhere; extfZeile does so with S or H. The
// cents are padded to two digits: -1234.5 gives "1234,50" and 0.05 gives "0,05".
QString betragKomma(double betrag)
{
    qint64 c = cent(betrag);
    if (c < 0)
        c = -c;
    return QString::number(c / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(c % 100, 2, 10, QLatin1Char('0'));
}

QString altKopf(const DatevKopf& k)
{
    // The fourth field is a 1 followed by the two-digit year of Von, so 2024 gives "124". Unlike
    // altZeile, join puts no semicolon after the last field.
    return QStringList{QStringLiteral("BW"), altFeld(k.BeraterNr), altFeld(k.MandantenNr),
                       QStringLiteral("1") + k.Von.toString(QStringLiteral("yy")), k.Von.toString(QStringLiteral("ddMMyy")),
                       k.Bis.toString(QStringLiteral("ddMMyy")), QStringLiteral("1")}
        .join(QLatin1Char(';'));
}

std::optional<QString> altZeile(const DatevBuchung& b)
{
    // Tests the rounded cents, so 0.004 is left out as well.
    if (cent(b.Betrag) == 0)
        return std::nullopt;
    QStringList f(19);
    f[0] = centMitVorzeichen(b.Betrag);
    f[2] = altFeld(b.Konto);
    f[3] = altFeld(b.BelegNr);
    // Day and month only; the year appears solely in the header line.
    f[5] = b.Belegdatum.toString(QStringLiteral("ddMM"));
    f[6] = altFeld(b.Gegenkonto);
    f[11] = altFeld(b.Text.left(30));
    f[12] = altFeld(b.UstId);
    f[14] = altFeld(b.Waehrung);
    QString zeile;
    // Each of the 19 fields is closed by a semicolon, the empty ones and the last included, so
    // positions stay fixed.
    for (const QString& s : f)
        zeile += s + QLatin1Char(';');
    return zeile;
}

QString extfKopf(const DatevKopf& k)
{
    // Fields not set below stay empty but keep their semicolon. The two numbers at index 10 and 11
    // are inserted unquoted and unchanged, so they must not contain a semicolon.
    QStringList f(31);
    f[0] = QStringLiteral("\"EXTF\"");
    f[1] = QStringLiteral("510");
    f[2] = QStringLiteral("21");
    f[3] = QStringLiteral("\"Buchungsstapel\"");
    f[4] = QStringLiteral("7");
    f[5] = k.Erstellt.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    f[7] = QStringLiteral("\"SV\"");
    f[8] = QStringLiteral("\"Admin\"");
    f[9] = kLeerQ;
    f[10] = k.BeraterNr;
    f[11] = k.MandantenNr;
    // First of January in the year of Von; the fixed "20" limits this to the years 2000 to 2099.
    f[12] = QStringLiteral("20") + k.Von.toString(QStringLiteral("yy")) + QStringLiteral("0101");
    f[13] = QStringLiteral("4");
    f[14] = k.Von.toString(QStringLiteral("yyyyMMdd"));
    f[15] = k.Bis.toString(QStringLiteral("yyyyMMdd"));
    f[16] = kLeerQ;
    f[17] = kLeerQ;
    f[18] = QStringLiteral("1");
    f[19] = QStringLiteral("0");
    f[20] = QStringLiteral("0");
    f[21] = QStringLiteral("\"EUR\"");
    f[23] = QStringLiteral("\"KP\"");
    return f.join(QLatin1Char(';'));
}

// Gives 116 titles: 20 + 16 + 11 + 40 + 29. extfZeile creates the same number of fields, and a
// title added or removed here shifts the columns against the values.
QString extfSpalten()
{
    QStringList n{QStringLiteral("Umsatz (ohne Soll/Haben-Kz)"),
                  QStringLiteral("Soll/Haben-Kennzeichen"),
                  QStringLiteral("WKZ Umsatz"),
                  QStringLiteral("Kurs"),
                  QStringLiteral("Basis-Umsatz"),
                  QStringLiteral("WKZ Basis-Umsatz"),
                  QStringLiteral("Konto"),
                  QStringLiteral("Gegenkonto (ohne BU-Schlüssel)"),
                  QStringLiteral("BU-Schlüssel"),
                  QStringLiteral("Belegdatum"),
                  QStringLiteral("Belegfeld 1"),
                  QStringLiteral("Belegfeld 2"),
                  QStringLiteral("Skonto"),
                  QStringLiteral("Buchungstext"),
                  QStringLiteral("Postensperre"),
                  QStringLiteral("Diverse Adressnummer"),
                  QStringLiteral("Geschäftspartnerbank"),
                  QStringLiteral("Sachverhalt"),
                  QStringLiteral("Zinssperre"),
                  QStringLiteral("Beleglink")};
    for (int i = 1; i <= 8; ++i)
        n << QStringLiteral("Beleginfo - Art %1").arg(i) << QStringLiteral("Beleginfo - Inhalt %1").arg(i);
    n << QStringLiteral("KOST1 - Kostenstelle") << QStringLiteral("KOST2 - Kostenstelle") << QStringLiteral("Kost-Menge")
      << QStringLiteral("EU-Land u. UStID") << QStringLiteral("EU-Steuersatz") << QStringLiteral("Abw. Versteuerungsart")
      << QStringLiteral("Sachverhalt L+L") << QStringLiteral("Funktionsergänzung L+L")
      << QStringLiteral("BU 49 Hauptfunktionstyp") << QStringLiteral("BU 49 Hauptfunktionsnummer")
      << QStringLiteral("BU 49 Funktionsergänzung");
    for (int i = 1; i <= 20; ++i)
        n << QStringLiteral("Zusatzinformation - Art %1").arg(i) << QStringLiteral("Zusatzinformation- Inhalt %1").arg(i);
    n << QStringLiteral("Stück") << QStringLiteral("Gewicht") << QStringLiteral("Zahlweise")
      << QStringLiteral("Forderungsart") << QStringLiteral("Veranlagungsjahr") << QStringLiteral("Zugeordnete Fälligkeit")
      << QStringLiteral("Skontotyp") << QStringLiteral("Auftragsnummer") << QStringLiteral("Buchungstyp")
      << QStringLiteral("Ust-Schlüssel (Anzahlungen)") << QStringLiteral("EU-Land (Anzahlungen)")
      << QStringLiteral("Sachverhalt L+L (Anzahlungen)") << QStringLiteral("EU-Steuersatz (Anzahlungen)")
      << QStringLiteral("Erlöskonto (Anzahlungen)") << QStringLiteral("Herkunft-Kz") << QStringLiteral("Leerfeld")
      << QStringLiteral("KOST-Datum") << QStringLiteral("Mandatsreferenz") << QStringLiteral("Skontosperre")
      << QStringLiteral("Gesellschaftername") << QStringLiteral("Beteiligtennummer")
      << QStringLiteral("Identifikationsnummer") << QStringLiteral("Zeichnernummer")
      << QStringLiteral("Postensperre bis") << QStringLiteral("Bezeichnung SoBil-Sachverhalt")
      << QStringLiteral("Kennzeichen SoBil-Buchung") << QStringLiteral("Festschreibung")
      << QStringLiteral("Leistungsdatum") << QStringLiteral("Datum Zuord.Steuerperiode");
    return n.join(QLatin1Char(';'));
}

std::optional<QString> extfZeile(const DatevBuchung& b, Belegseite seite, bool zieldatum)
{
    const qint64 c = cent(b.Betrag);
    // Only incoming invoices drop zero amounts; an outgoing one still gets a line with "0,00" and
    // "S".
    if (seite == Belegseite::Eingang && c == 0)
        return std::nullopt;
    QStringList f(116);
    // fields (1-based) written as "" when no value; the rest stays empty
    static const int leerQ[][2] = {{3, 3},   {6, 6},   {9, 9},   {16, 16}, {19, 38},   {40, 40},   {42, 42},
                                   {44, 44}, {48, 87}, {91, 91}, {95, 96}, {98, 98},   {102, 103}, {105, 105},
                                   {107, 107}, {109, 110}, {112, 112}};
    // The ranges include both ends: {19, 38} fills index 18 to 37. None of them covers a field set
    // below.
    for (const auto& r : leerQ)
        for (int i = r[0]; i <= r[1]; ++i)
            f[i - 1] = kLeerQ;
    f[0] = betragKomma(b.Betrag);
    f[1] = c < 0 ? QStringLiteral("\"H\"") : QStringLiteral("\"S\"");
    // The column titled Konto receives Gegenkonto, and the one titled Gegenkonto receives Konto.
    // Both go in without quotes, so they must be free of semicolons.
    f[6] = b.Gegenkonto;
    f[7] = b.Konto;
    f[9] = b.Belegdatum.toString(QStringLiteral("ddMM"));
    // Cutting comes before quoting, so the limit of 12 counts the real characters and cannot split
    // a doubled quote or lose the closing one. Outgoing numbers are not cut.
    f[10] = inAnfuehrung(seite == Belegseite::Eingang ? b.BelegNr.left(12) : b.BelegNr);
    // The due date needs all three conditions; otherwise the field holds two quotes, as an invalid
    // date has no text to show.
    f[11] = (seite == Belegseite::Ausgang && zieldatum && b.Zieldatum.isValid())
                ? inAnfuehrung(b.Zieldatum.toString(QStringLiteral("ddMMyy")))
                : kLeerQ;
    f[13] = inAnfuehrung(b.Text.left(30));
    return f.join(QLatin1Char(';'));
}

} // namespace fibu
