/*
 * Turns the typed filter texts of the evaluation window into a select with bound values for the
 * list, and into the starting values of a new row. Both paths share one number helper: a blank
 * field is skipped, while a text that does not convert ends the function with false. In the
 * select, typed text appears only as bound values; the column names and conditions come from
 * literals here. The last two functions serve the moment of storing: one names what a row lacks,
 * the other wraps those names into the message.
 */
#include "partners/bewertung/liefbewertung.h"

#include "core/data/dataglobal.h"

namespace liefbewertung {

namespace {

// wert is written only on success, so a failed call leaves the caller's variant as it was. "5a"
// fails, and so does a number too large for int.
bool zahl(const QString& text, QVariant& wert)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (ok)
        wert = n;
    return ok;
}

bool datum(const QString& text, QVariant& wert)
{
    const QString t = text.trimmed();
    // The first format that fits wins. "yyyy" wants four digits, so "15.03.24" fails the first two
    // formats and is read by "dd.MM.yy".
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid()) {
            // Qt places a two-digit year in the 1900s: "24" arrives as 1924 and becomes 2024, "75"
            // stays 1975. A year typed as 1924 matched an earlier format and is not shifted.
            if (d.year() < 1950 && QLatin1String(format).endsWith(QLatin1String(".yy")))
                d = d.addYears(100);
            wert = d;
            return true;
        }
    }
    return false;
}

} // namespace

// sql is assigned only at the end, so on false the caller's text is unchanged, while werte has
// already been cleared and may be partly filled.
bool listeSql(const TLiefBewertFelder& f, QString& sql, QVariantMap& werte)
{
    // The outer joins keep an evaluation whose supplier or criterion has no matching row. The
    // fixed where condition lets every later one start with "and".
    QStringList s{QStringLiteral("select lb.*, l.SUCHNAME as LIEFERANTENNAME, k.KRITERIUM from LIEFBEWERT lb"),
                  QStringLiteral("  left outer join LIEFERST l on (l.LIEFNR = lb.LIEFNR)"),
                  QStringLiteral("  left outer join LIEFBEWERTKRIT k on (k.NUMMER = lb.KRITERIUMNR)"),
                  QStringLiteral("where lb.NUMMER > 0 ")};
    werte.clear();
    const std::pair<const QString*, const char*> zahlen[] = {
        {&f.LiefNr, "LIEFNR"}, {&f.BestNr, "BESTNR"}, {&f.BestPos, "BESTPOS"}, {&f.LieferschPos, "LIEFERSCHPOS"}};
    for (const auto& [text, feld] : zahlen) {
        if (text->trimmed().isEmpty())
            continue;
        QVariant w;
        if (!zahl(*text, w))
            return false;
        // arg replaces both %1, so column and parameter share the name that is also the key in
        // werte.
        s << QStringLiteral("and lb.%1 = :%1 ").arg(QLatin1String(feld));
        werte.insert(QLatin1String(feld), w);
    }
    if (!f.Kennzeichen.trimmed().isEmpty()) {
        s << QStringLiteral("and lb.KENNZEICHEN = :KENNZEICHEN ");
        werte.insert(QStringLiteral("KENNZEICHEN"), f.Kennzeichen.trimmed().left(1));
    }
    if (!f.Teilenummer.trimmed().isEmpty()) {
        QString teil = f.Teilenummer.trimmed();
        if (_dataGlobal)
            teil = _dataGlobal->_Joker_Umsetzen(teil);
        // A typed % or _ is enough for a pattern search; otherwise the data module's own condition
        // decides, if there is a data module.
        const bool like = teil.contains(QLatin1Char('%')) || teil.contains(QLatin1Char('_'))
                          || (_dataGlobal && _dataGlobal->_Filter_Bedingung(teil, true, false, true)
                                                 .startsWith(QLatin1String(" like")));
        // A pattern also matches as a beginning: "A%B" is searched as "A%B%".
        if (like && !teil.endsWith(QLatin1Char('%')))
            teil += QLatin1Char('%');
        // a part number longer than the column matches nothing (instead of failing)
        s << (like ? QStringLiteral("and lb.ARTIKELNR like cast(:TEILENUMMER as varchar(1000)) ")
                   : QStringLiteral("and lb.ARTIKELNR = cast(:TEILENUMMER as varchar(1000)) "));
        werte.insert(QStringLiteral("TEILENUMMER"), teil);
    }
    const std::pair<const QString*, const char*> daten[] = {{&f.DatumAb, ">= :DATUMAB"}, {&f.DatumBis, "<= :DATUMBIS"}};
    for (const auto& [text, bedingung] : daten) {
        if (text->trimmed().isEmpty())
            continue;
        QVariant w;
        if (!datum(*text, w))
            return false;
        s << QStringLiteral("and lb.DATUM %1 ").arg(QLatin1String(bedingung));
        // mid(4) cuts off the operator, the blank and the colon: ">= :DATUMAB" leaves the key
        // "DATUMAB".
        werte.insert(QLatin1String(bedingung).mid(4), w);
    }
    // An empty file name counts like null, and a report number of 0 like null. With "X" neither
    // condition is added.
    if (f.Bericht == QLatin1String("J"))
        s << QStringLiteral("and ((lb.DATEINAME <> '') or (lb.QS_MELDUNG_NUMMER > 0)) ");
    else if (f.Bericht == QLatin1String("N"))
        s << QStringLiteral("and (((lb.DATEINAME = '') or (lb.DATEINAME is null)) and ((lb.QS_MELDUNG_NUMMER <= 0) "
                            "or (lb.QS_MELDUNG_NUMMER is null))) ");
    s << QStringLiteral("order by lb.DATUM desc, lb.NUMMER desc");
    sql = s.join(QLatin1Char('\n'));
    return true;
}

// werte is not cleared here, so entries the caller put in remain unless overwritten. DATUM and
// MELDUNG are set before any check and are therefore present on false as well.
bool neueWerte(const TLiefBewertFelder& f, QVariantMap& werte, const QDate& heute)
{
    werte.insert(QStringLiteral("DATUM"), heute);
    werte.insert(QStringLiteral("MELDUNG"), QStringLiteral("J"));
    const std::pair<const QString*, const char*> zahlen[] = {
        {&f.LiefNr, "LIEFNR"}, {&f.BestNr, "BESTNR"}, {&f.BestPos, "BESTPOS"}, {&f.LieferschPos, "LIEFERSCHPOS"}};
    for (const auto& [text, feld] : zahlen) {
        if (text->trimmed().isEmpty())
            continue;
        QVariant w;
        if (!zahl(*text, w))
            return false;
        werte.insert(QLatin1String(feld), w);
    }
    if (!f.Kennzeichen.trimmed().isEmpty())
        werte.insert(QStringLiteral("KENNZEICHEN"), f.Kennzeichen.trimmed().left(1));
    if (!f.Teilenummer.trimmed().isEmpty())
        werte.insert(QStringLiteral("ARTIKELNR"), f.Teilenummer.trimmed());
    return true;
}

// A supplier text that is no number converts to 0 and counts as missing. Each name ends in two
// blanks, which separate them when both are reported.
QString fehlendeAngaben(const QVariant& liefNr, const QVariant& kriteriumNr)
{
    QString fehlend;
    if (!liefNr.isValid() || liefNr.isNull() || liefNr.toInt() == 0)
        fehlend += QStringLiteral("Lieferant  ");
    if (!kriteriumNr.isValid() || kriteriumNr.isNull())
        fehlend += QStringLiteral("Kriterium  ");
    return fehlend;
}

QString mindestangabenText(const QString& fehlend)
{
    return QStringLiteral("Folgende Mindestangaben fehlen:\r\n") + fehlend;
}

} // namespace liefbewertung
