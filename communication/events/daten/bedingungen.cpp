/*
 * Decides whether a condition such as "(2 + 3) > 4" holds, in German number and date notation. The
 * text is split at its comparison operator, each side is reduced bracket by bracket to a type and
 * a value, and the two values are compared as numbers or as texts. Intermediate results go back
 * into the expression as text, so the type of a value is read from its form at each stage. Dates
 * are calculated as a count of days. Errors add a text to Meldungen and set Fehlertext; the result
 * is then false, just as for a condition that does not hold.
 */
#include "communication/events/daten/bedingungen.h"

#include <QLocale>
#include <cmath>

namespace {

// The one locale for reading and writing numbers, with a decimal comma. The group separator is
// left out on output, so that 1234567 does not come back with dots when the text is read again.
const QLocale& deutsch()
{
    static const QLocale l = [] {
        QLocale d(QLocale::German, QLocale::Germany);
        d.setNumberOptions(QLocale::OmitGroupSeparator);
        return d;
    }();
    return l;
}

// a date-time as the number of days since 30.12.1899 (time as the fraction)
double alsTage(const QDateTime& d)
{
    // Day 0 of the count: 01.01.1900 is day 2, and the same day at 12:00 is 2,5.
    static const QDate basis(1899, 12, 30);
    const QTime t = d.time();
    return double(basis.daysTo(d.date())) + double(t.msecsSinceStartOfDay()) / 86400000.0;
}

QString zahlText(double v)
{
    // Fifteen significant digits hide the rounding of binary fractions: 0,1 + 0,2 is written as
    // 0,3.
    return deutsch().toString(v, 'g', 15);
}

// The whole text has to be a number apart from blanks at the ends; "12abc" gives false.
bool zahlLesen(const QString& s, double& v)
{
    bool ok = false;
    v = deutsch().toDouble(s.trimmed(), &ok);
    return ok;
}

// positions of the arithmetic operators outside typed literals ("#…#") and
// quoted texts; a "-" that opens the text or follows another operator is a
// sign
QList<int> operatorStellen(const QString& s)
{
    // In "-3 - -2" only the position 3 is returned: the first and the last minus have no operand
    // before them and are signs.
    QList<int> stellen;
    bool literal = false, zitat = false;
    bool operandDa = false;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // A "#" inside quotes and a quote inside a literal are ordinary characters. Hyphens in a
        // date are skipped only between the marks; a bare 01-JAN-2024 counts as two operators.
        if (c == QLatin1Char('#') && !zitat) {
            literal = !literal;
            operandDa = true;
        } else if (c == QLatin1Char('"') && !literal) {
            zitat = !zitat;
            operandDa = true;
        } else if (literal || zitat) {
            continue;
        } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/')) {
            // Only the minus can be a sign; a plus without an operand before it is still counted
            // as an operator.
            if (c == QLatin1Char('-') && !operandDa)
                continue;
            stellen << i;
            operandDa = false;
        } else if (!c.isSpace()) {
            operandDa = true;
        }
    }
    return stellen;
}

} // namespace

// Wraps a date or text so that its hyphens and other operator characters are not taken for
// arithmetic. Values of the other types are returned as they are.
QString TBedingungsauswertung::wertMarkieren(int Typ, const QString& Wert)
{
    if (Typ == Typ_DatumZeit)
        return QStringLiteral("#tDateTime") + Wert + QLatin1Char('#');
    if (Typ == Typ_Text)
        return QStringLiteral("#tString") + Wert + QLatin1Char('#');
    return Wert;
}

// The order of the tests matters. Marks and quotes come first, and the date form comes before the
// number, because 01.02.2024 also starts with a digit. After that 12,5 is a decimal number, -3 a
// whole one and abc unknown.
int TBedingungsauswertung::elementTyp(const QString& Element)
{
    const QString e = Element.trimmed();
    if (e.contains(QLatin1String("#tDateTime")))
        return Typ_DatumZeit;
    if (e.contains(QLatin1String("#tString")) || e.startsWith(QLatin1Char('"')))
        return Typ_Text;
    if (e.size() >= 6 && e[2] == QLatin1Char('.') && e[5] == QLatin1Char('.'))
        return Typ_DatumZeit;
    // Looks only at the start of the text; whether all of it is a number shows later in zahlLesen.
    if ((!e.isEmpty() && e[0].isDigit()) || (e.size() > 1 && e[0] == QLatin1Char('-') && e[1].isDigit()))
        return e.contains(QLatin1Char(',')) ? Typ_Gleitkomma : Typ_Ganzzahl;
    return Typ_Unbekannt;
}

// Reads a date with or without its mark and gives an invalid QDateTime if the text is none, so
// callers have to ask isValid().
QDateTime TBedingungsauswertung::datumZeitWert(const QString& Element)
{
    QString rest = Element.trimmed();
    if (rest.isEmpty())
        return {};
    const int marke = int(rest.indexOf(QLatin1String("#tDateTime")));
    // 10 is the length of "#tDateTime"; once it is gone, the next "#" is the closing one.
    if (marke >= 0)
        rest.remove(marke, 10);
    const int raute = int(rest.indexOf(QLatin1Char('#')));
    if (raute >= 0)
        rest.remove(raute, 1);
    rest = rest.trimmed();
    // Rewrites the hyphen form into the dotted one, so only one form is parsed below: "05-mar-2024
    // 14:30:00" becomes "05.3.2024 14:30:00".
    if (rest.contains(QLatin1Char('-'))) {
        // day-month-year, the month as a number or its English short name
        static const QStringList monate{QStringLiteral("JAN"), QStringLiteral("FEB"), QStringLiteral("MAR"),
                                        QStringLiteral("APR"), QStringLiteral("MAY"), QStringLiteral("JUN"),
                                        QStringLiteral("JUL"), QStringLiteral("AUG"), QStringLiteral("SEP"),
                                        QStringLiteral("OCT"), QStringLiteral("NOV"), QStringLiteral("DEC")};
        const int s1 = int(rest.indexOf(QLatin1Char('-')));
        const int s2 = int(rest.indexOf(QLatin1Char('-'), s1 + 1));
        if (s2 < 0)
            return {};
        const QString tag = rest.left(s1);
        QString monat = rest.mid(s1 + 1, s2 - s1 - 1).trimmed();
        const int name = int(monate.indexOf(monat.toUpper()));
        if (name >= 0)
            monat = QString::number(name + 1);
        // Takes four characters as the year; the time starts after the one separator that follows
        // them.
        const QString jahr = rest.mid(s2 + 1, 4);
        const QString zeit = rest.mid(s2 + 6);
        rest = tag + QLatin1Char('.') + monat + QLatin1Char('.') + jahr
               + (zeit.contains(QLatin1Char(':')) ? QLatin1Char(' ') + zeit.trimmed() : QString());
    }
    const QStringList teile = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.isEmpty())
        return {};
    const QStringList d = teile[0].split(QLatin1Char('.'));
    if (d.size() != 3)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false;
    const int tag = d[0].toInt(&ok1), monat = d[1].toInt(&ok2);
    int jahr = d[2].toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return {};
    // Years of one or two digits are completed: 49 becomes 2049, 50 becomes 1950.
    if (d[2].size() <= 2)
        jahr += jahr < 50 ? 2000 : 1900;
    const QDate datum(jahr, monat, tag);
    // Sorts out days that the calendar does not have, such as 31.02.
    if (!datum.isValid())
        return {};
    // Without a time the date counts from midnight; the seconds may be missing.
    QTime zeit(0, 0);
    if (teile.size() > 1) {
        zeit = QTime::fromString(teile[1], QStringLiteral("H:mm:ss"));
        if (!zeit.isValid())
            zeit = QTime::fromString(teile[1], QStringLiteral("H:mm"));
        if (!zeit.isValid())
            return {};
    }
    return QDateTime(datum, zeit);
}

QString TBedingungsauswertung::textWert(const QString& Element)
{
    QString s = Element;
    const int marke = int(s.indexOf(QLatin1String("#tString")));
    // 8 is the length of "#tString". Quotes stay in the text here and are taken off only for the
    // comparison.
    if (marke >= 0)
        s.remove(marke, 8);
    const int raute = int(s.indexOf(QLatin1Char('#')));
    if (raute >= 0)
        s.remove(raute, 1);
    return s;
}

// Knows "%" at the start, at the end or at both: %AI% is contained, %ER ends, MA% starts. A "%"
// alone matches nothing, and neither does one in the middle as in A%B. Case counts here, so the
// caller passes both texts in capitals.
bool TBedingungsauswertung::wildcardGleich(const QString& Muster, const QString& Text)
{
    QString rest;
    if (Muster.size() >= 2 && Muster.startsWith(QLatin1Char('%')) && Muster.endsWith(QLatin1Char('%'))) {
        rest = Muster.mid(1, Muster.size() - 2);
        return !rest.isEmpty() && Text.contains(rest);
    }
    if (Muster.startsWith(QLatin1Char('%'))) {
        rest = Muster.mid(1);
        return !rest.isEmpty() && Text.endsWith(rest);
    }
    if (Muster.indexOf(QLatin1Char('%')) == Muster.size() - 1) {
        rest = Muster.left(Muster.size() - 1);
        return !rest.isEmpty() && Text.startsWith(rest);
    }
    return false;
}

int TBedingungsauswertung::rechenOperatoren(const QString& Text)
{
    return int(operatorStellen(Text).size());
}

// Meldungen collects over several calls, while Fehlertext keeps only the latest error.
void TBedingungsauswertung::warnung(const QString& Ereignis, const QString& Zeile, const QString& Fehler)
{
    Meldungen << QStringLiteral("Ereignissteuerung für Ereignis ") + Ereignis
                     + QStringLiteral(":\r\nDie Bedingung ist fehlerhaft!\r\n") + Zeile;
    Fehlertext = Fehler;
}

bool TBedingungsauswertung::erfuellt(const QString& Ereignis, const QString& Bedingung)
{
    QString text = Bedingung;
    // A line end of "\r\n" turns into one blank, so an operator at the start of a line still has
    // its blank before it.
    text.remove(QLatin1Char('\n')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The blanks belong to the operators: they keep " < " from being found in " <> " or " <= ".
    // The search follows this list and not the position in the text.
    static const QStringList operatoren{QStringLiteral(" > "),  QStringLiteral(" < "),  QStringLiteral(" <> "),
                                        QStringLiteral(" <= "), QStringLiteral(" >= "), QStringLiteral(" = "),
                                        QStringLiteral(" >< ")};
    QString op;
    int stelle = -1;
    for (const QString& o : operatoren) {
        stelle = int(text.indexOf(o));
        if (stelle >= 0) {
            op = o.trimmed();
            break;
        }
    }
    if (stelle < 0) {
        warnung(Ereignis, QStringLiteral("Die Bedingung hat keinen Vergleichsoperator."),
                QStringLiteral("Fehler: kein Vergleichsoperator"));
        return false;
    }
    // The 2 stands for the blanks that were trimmed from the operator: in "12 <= 15" the operator
    // is found at 2, and the right side starts at 2 + 2 + 2 = 6.
    QString links = text.left(stelle), rechts = text.mid(stelle + op.size() + 2);
    if (links.trimmed().isEmpty()) {
        warnung(Ereignis, QStringLiteral("Die linke Seite des Vergleiches fehlt."),
                QStringLiteral("Fehler: linke Seite des Vergleiches fehlt"));
        return false;
    }
    if (rechts.trimmed().isEmpty()) {
        warnung(Ereignis, QStringLiteral("Die rechte Seite des Vergleiches fehlt."),
                QStringLiteral("Fehler: rechte Seite des Vergleiches fehlt"));
        return false;
    }
    int typL = 0, typR = 0;
    QString wertL, wertR;
    // If the left side fails, the right one is not calculated, so only the first error is told.
    if (!ausdruckRechnen(links, typL, wertL) || !ausdruckRechnen(rechts, typR, wertR))
        return false;
    wertL = wertL.trimmed();
    wertR = wertR.trimmed();
    // A date has become a count of days by now, so it can be compared with a number as well as
    // with another date.
    auto numerisch = [](int t) { return t == Typ_DatumZeit || t == Typ_Ganzzahl || t == Typ_Gleitkomma; };
    if (numerisch(typL) && numerisch(typR)) {
        double l = 0, r = 0;
        if (!zahlLesen(wertL, l) || !zahlLesen(wertR, r)) {
            Meldungen << QStringLiteral("Fehler in dataEreig._Bedingung_Vergleich_erfuellt: ") + Bedingung;
            Fehlertext = QStringLiteral("Fehler: beim Vergleich nach Klammerauflösung");
            return false;
        }
        if (op == QLatin1String(">"))
            return l > r;
        if (op == QLatin1String("<"))
            return l < r;
        if (op == QLatin1String("<="))
            return l <= r;
        if (op == QLatin1String(">="))
            return l >= r;
        if (op == QLatin1String("<>"))
            return l != r;
        // Exact comparison works for results such as (0,1 + 0,2) = 0,3, because they went through
        // the rounding to fifteen digits.
        if (op == QLatin1String("="))
            return l == r;
        return false;
    }
    if (typL == Typ_Text && typR == Typ_Text) {
        if (op != QLatin1String("=") && op != QLatin1String("<>")) {
            warnung(Ereignis, QStringLiteral("Vergleichsoperator nicht anwendbar!"),
                    QStringLiteral("Fehler: Vergleichsoperator nicht anwendbar!"));
            return false;
        }
        // Capitals on both sides make the comparison ignore case; one quote is removed at each
        // end.
        auto entzitieren = [](QString s) {
            s = s.toUpper();
            if (s.startsWith(QLatin1Char('"')))
                s.remove(0, 1);
            if (s.endsWith(QLatin1Char('"')))
                s.chop(1);
            return s;
        };
        wertL = entzitieren(wertL);
        wertR = entzitieren(wertR);
        // Only the right side can be a pattern: "Maier" = "mai%" holds, but a "%" on the left is
        // compared as a plain character.
        const bool gleich = wertR.contains(QLatin1Char('%')) ? wildcardGleich(wertR, wertL) : wertL == wertR;
        return op == QLatin1String("<>") ? !gleich : gleich;
    }
    // Also reached when a side has an unknown type, as with a bare word without quotes.
    warnung(Ereignis, QStringLiteral("Die beiden Seiten des Vergleiches haben verschiedene Ergebnistypen."),
            QStringLiteral("Fehler: verschiedene Ergebnistypen"));
    return false;
}

// Works on its own copy of the expression and puts the result of the innermost bracket in its
// place until none is left: "((2 + 3) * 4)" becomes "(5 * 4)" and then "20". The outermost
// operation needs brackets too: "(2 + 3) * 4" ends as "5 * 4", which is no number for the
// comparison.
bool TBedingungsauswertung::ausdruckRechnen(QString Ausdruck, int& Typ, QString& Wert)
{
    for (;;) {
        Ausdruck = Ausdruck.trimmed();
        // the innermost bracket: the first ")" and the last "(" before it,
        // so groups side by side reduce one after the other
        const int zu = int(Ausdruck.indexOf(QLatin1Char(')')));
        const int auf = zu >= 0 ? int(Ausdruck.lastIndexOf(QLatin1Char('('), zu)) : int(Ausdruck.lastIndexOf(QLatin1Char('(')));
        if (auf < 0 && zu < 0)
            break;
        if (zu < 0 || auf < 0) {
            Meldungen << (zu < 0 ? QStringLiteral("Fehler: Es fehlt eine schließende Klammer!\r\n")
                                 : QStringLiteral("Fehler: Es fehlt eine öffnende Klammer!\r\n"))
                             + Ausdruck;
            Fehlertext = QStringLiteral("Fehler: beim Ermitteln der innersten Klammer");
            return false;
        }
        const QString innen = Ausdruck.mid(auf + 1, zu - auf - 1);
        const int n = rechenOperatoren(innen);
        // There is no precedence of operators, so a bracket may hold one operation at most; 2 + 3
        // * 4 is refused.
        if (n > 1) {
            Meldungen << QStringLiteral("Es wurden zu wenig Klammern gesetzt:\r\n") + innen
                             + QStringLiteral("\r\nJede Rechenoperation muß eingeklammert werden!");
            Fehlertext = QStringLiteral("Fehler: beim Rechnen: ") + Ausdruck;
            return false;
        }
        QString ergebnis = innen.trimmed();  // a bracket without operator just goes
        if (n == 1 && !rechenErgebnis(innen, Typ, ergebnis))
            return false;
        Ausdruck.replace(auf, zu - auf + 1, ergebnis);
    }
    // The type is read again from the reduced text and replaces the one from rechenErgebnis: (7 /
    // 2) was marked as a whole number there, but "3,5" makes it a decimal one.
    Typ = elementTyp(Ausdruck);
    if (Typ == Typ_DatumZeit) {
        const QDateTime d = datumZeitWert(Ausdruck);
        if (!d.isValid()) {
            Meldungen << QStringLiteral("Fehler in _Bedingung_Get_DateTimeWert beim Umrechnen von Datum: ") + Ausdruck;
            Fehlertext = QStringLiteral("Fehler: beim Umrechnen von Datum/Zeit:") + Ausdruck;
            return false;
        }
        // The type stays date-time, but the value is now the count of days as text.
        Wert = zahlText(alsTage(d));
    } else if (Typ == Typ_Text) {
        Wert = textWert(Ausdruck);
    } else {
        Wert = Ausdruck;
    }
    return true;
}

// Calculates the single operation inside a bracket. The text has to contain an operator, since the
// first position is taken without asking; ausdruckRechnen calls it only when it has counted one.
bool TBedingungsauswertung::rechenErgebnis(const QString& Innen, int& Typ, QString& Wert)
{
    const QList<int> stellen = operatorStellen(Innen);
    const int s = stellen.first();
    const QString links = Innen.left(s).trimmed(), rechts = Innen.mid(s + 1).trimmed();
    const QChar op = Innen[s];
    const int typL = elementTyp(links), typR = elementTyp(rechts);
    auto fehler = [&] {
        Meldungen << QStringLiteral("Fehler in _dataEreig._Bedingung_Get_RechErgebnis: ") + Innen;
        Fehlertext = QStringLiteral("Fehler: beim Rechnen:") + Innen;
        return false;
    };
    // Plus is the only operation for two texts. Any other falls through to the numbers, where a
    // text is refused.
    if (typL == Typ_Text && typR == Typ_Text && op == QLatin1Char('+')) {
        Wert = textWert(links) + textWert(rechts);
        Typ = Typ_Text;
        return true;
    }
    // Dates enter the calculation as days, so (05.01.2024 - 01.01.2024) gives 4, and (31.12.2023 +
    // 1) gives 45292, the number of 01.01.2024.
    auto zahl = [&](const QString& e, int t, double& v) {
        if (t == Typ_DatumZeit) {
            const QDateTime d = datumZeitWert(e);
            v = d.isValid() ? alsTage(d) : 0;
            return d.isValid();
        }
        if (t == Typ_Ganzzahl || t == Typ_Gleitkomma)
            return zahlLesen(e, v);
        return false;
    };
    double l = 0, r = 0;
    if (!zahl(links, typL, l) || !zahl(rechts, typR, r))
        return fehler();
    double e = 0;
    if (op == QLatin1Char('+'))
        e = l + r;
    else if (op == QLatin1Char('-'))
        e = l - r;
    else if (op == QLatin1Char('*'))
        e = l * r;
    else if (r == 0) {
        // A division by zero counts as 0 and not as an error, so the condition is evaluated
        // further with that value.
        Wert = QStringLiteral("0");
        Typ = (Typ == Typ_Gleitkomma || typL == Typ_Gleitkomma || typR == Typ_Gleitkomma) ? Typ_Gleitkomma : Typ_Ganzzahl;
        return true;
    } else {
        e = l / r;
    }
    // Catches results beyond the range of a double before they go back into the expression as
    // text.
    if (!std::isfinite(e))
        return fehler();
    Wert = zahlText(e);
    // Typ is also read here: once an earlier bracket of the same side was decimal, the result
    // stays decimal.
    Typ = (Typ == Typ_Gleitkomma || typL == Typ_Gleitkomma || typR == Typ_Gleitkomma) ? Typ_Gleitkomma : Typ_Ganzzahl;
    return true;
}
