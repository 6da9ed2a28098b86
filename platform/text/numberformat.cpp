/*
 * Turns a number into text after a pattern such as "#,##0.00;(0.00)". formatFloat cuts the pattern
 * at its semicolons, parses the section that fits the value into a Section and hands both to
 * formatSection, which builds the text. The digits come from roundDigits, which rounds decimal
 * text instead of calculating in binary, and the same rounding tells beforehand whether a value
 * would show as zero. Separators are read from formatSettings() at each call.
 */
#include "platform/text/format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace mv::text {

namespace {

// Splits at semicolons outside quotes. The quotes stay in the pieces because parseSection needs
// them to tell literal text from pattern characters. There is at least one entry in the result, so
// formatFloat can read parts[0] without a check.
QStringList splitSections(const QString& pattern)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

struct Section {
    QString prefix, suffix;
    // Count of '0' before the point. Shorter integer parts are filled up with zeros; at 0 a lone
    // "0" before the separator is dropped.
    int minInt = 0;
    // Places up to the last '0' after the point stay; further ones, up to maxDec, are cut while
    // they are trailing zeros.
    int minDec = 0;
    int maxDec = 0;
    bool thousands = false;
    bool exponent = false;
    bool expPlus = false;
    int expDigits = 0;
    QChar expChar = QLatin1Char('E');
};

// Moves through three stages without going back: prefix, digit part, suffix. "#,##0.00 €" gives
// minInt 1, minDec 2, maxDec 2, thousands set and the suffix " €".
Section parseSection(const QString& s)
{
    Section sec;
    bool inDigits = false, afterDigits = false, decimal = false;
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (afterDigits ? sec.suffix : (inDigits ? sec.suffix : sec.prefix)) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            if (inDigits)
                afterDigits = true;
            continue;
        }
        if (!afterDigits && (c == QLatin1Char('0') || c == QLatin1Char('#'))) {
            inDigits = true;
            if (decimal) {
                ++sec.maxDec;
                // A '0' also fixes the '#' places before it: "0.#0" gives minDec 2.
                if (c == QLatin1Char('0'))
                    sec.minDec = sec.maxDec;
            } else if (c == QLatin1Char('0')) {
                ++sec.minInt;
            }
            continue;
        }
        if (!afterDigits && c == QLatin1Char('.') ) {
            if (!decimal) {
                decimal = true;
                inDigits = true;
            }
            continue;
        }
        if (!afterDigits && c == QLatin1Char(',')) {
            sec.thousands = true;
            continue;
        }
        // Without a sign behind it, an E is ordinary text and ends the digit part.
        if (inDigits && !afterDigits && (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < s.size()
            && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-'))) {
            sec.exponent = true;
            sec.expChar = c;
            sec.expPlus = s[i + 1] == QLatin1Char('+');
            i += 2;
            while (i < s.size() && s[i] == QLatin1Char('0')) {
                ++sec.expDigits;
                ++i;
            }
            // The loop's own ++i follows, so step back to the last character used up.
            --i;
            afterDigits = true;
            continue;
        }
        if (inDigits)
            afterDigits = true;
        (afterDigits ? sec.suffix : sec.prefix) += c;
    }
    return sec;
}

// Counts from the right: with 7 digits a separator goes before index 1 and index 4, giving
// 1.234.567.
QString groupThousands(const QString& digits, QChar sep)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

// digits of |value| rounded half away from zero to `decimals` places
void roundDigits(double value, int decimals, QString& intPart, QString& fracPart)
{
    const double a = std::fabs(value);
    // the decimal value meant is the shortest text that reads back as this
    // double: 2.675 (stored as 2.67499999…) is "2.675" and rounds up, a true
    // 2.67499 stays below the half. Every finite double fits the buffer in
    // fixed notation (at most 309 digits before and 327 after the point).
    char buf[400];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed);
    const QString s = r.ec == std::errc() ? QString::fromLatin1(buf, r.ptr - buf) : QStringLiteral("0");
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    if (fp.size() < decimals)
        fp += QString(decimals - fp.size(), QLatin1Char('0'));
    // Integer digits and kept decimals form one string, so a carry runs across the point: 9.995 at
    // 2 places gives "999", then "000", then "1000".
    QString keep = ip + fp.left(decimals);
    // the first digit dropped decides: from 5 on away from zero
    const bool up = fp.size() > decimals && fp[decimals].digitValue() >= 5;
    if (up) {
        int i = int(keep.size()) - 1;
        while (i >= 0) {
            if (keep[i] == QLatin1Char('9')) {
                keep[i] = QLatin1Char('0');
                --i;
            } else {
                keep[i] = QChar(keep[i].unicode() + 1);
                break;
            }
        }
        if (i < 0)
            keep.prepend(QLatin1Char('1'));
    }
    // Cut from the right, since a carry may have made the integer part longer: "1000" becomes "10"
    // and "00".
    intPart = keep.left(keep.size() - decimals);
    fracPart = keep.right(decimals);
    while (intPart.size() > 1 && intPart[0] == QLatin1Char('0'))
        intPart.remove(0, 1);
}

// The digits are those of the absolute value; a minus appears only through withSign.
QString formatSection(const Section& sec, double value, bool withSign)
{
    const FormatSettings& fs = formatSettings();
    QString body;
    if (sec.exponent) {
        int exp = 0;
        double a = std::fabs(value);
        const int intDigits = std::max(1, sec.minInt);
        // Zero has no logarithm and keeps the exponent 0. Otherwise the value is scaled to
        // intDigits integer digits: 12345 with one digit becomes 1.2345 and exponent 4.
        if (a != 0) {
            exp = int(std::floor(std::log10(a))) - (intDigits - 1);
            // in two steps where 10^exp alone leaves the range of double
            if (exp < -300)
                a = a * 1e300 / std::pow(10.0, exp + 300);
            else
                a /= std::pow(10.0, exp);
        }
        QString ip, fp;
        roundDigits(a, sec.maxDec, ip, fp);
        // 9.996 at 2 places comes back as 10.00; it is divided by ten and rounded again to 1.00,
        // with the exponent one higher.
        if (ip.size() > intDigits) {  // rounding carried into a new digit
            ++exp;
            a /= 10;
            roundDigits(a, sec.maxDec, ip, fp);
        }
        while (fp.size() > sec.minDec && fp.endsWith(QLatin1Char('0')))
            fp.chop(1);
        body = ip;
        if (!fp.isEmpty())
            body += fs.decimalSeparator + fp;
        // expDigits is a minimum: 4 becomes "04" at two digits, while 308 keeps all three.
        QString e = QString::number(std::abs(exp)).rightJustified(std::max(1, sec.expDigits), QLatin1Char('0'));
        body += sec.expChar;
        if (exp < 0)
            body += QLatin1Char('-');
        else if (sec.expPlus)
            body += QLatin1Char('+');
        body += e;
    } else {
        QString ip, fp;
        roundDigits(value, sec.maxDec, ip, fp);
        while (fp.size() > sec.minDec && fp.endsWith(QLatin1Char('0')))
            fp.chop(1);
        if (ip == QLatin1String("0") && sec.minInt == 0)
            ip.clear();
        // Fill up before grouping, so that the added zeros are grouped too: 7 under "0,000" gives
        // 0.007.
        while (ip.size() < sec.minInt)
            ip.prepend(QLatin1Char('0'));
        if (sec.thousands)
            ip = groupThousands(ip, fs.thousandSeparator);
        body = ip;
        if (!fp.isEmpty())
            body += fs.decimalSeparator + fp;
    }
    QString out = sec.prefix + body + sec.suffix;
    // The minus goes before the prefix, not between prefix and digits.
    if (withSign)
        out.prepend(QLatin1Char('-'));
    return out;
}

// Lets formatFloat choose the zero case by what would be shown, so that -0.001 under "0.00" gets
// no minus.
bool roundsToZero(const Section& sec, double value)
{
    // an exponent shows every value but 0 with its first digits
    if (sec.exponent)
        return value == 0;
    QString ip, fp;
    roundDigits(value, sec.maxDec, ip, fp);
    for (QChar c : ip + fp)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

// Sections are for positive, negative and zero values, in this order; a missing or empty one falls
// back to the first. An empty pattern is handled before the test for finite values, so NaN still
// gets a text there.
QString formatFloat(const QString& pattern, double value)
{
    if (pattern.isEmpty())
        return floatToStr(value);
    // The exponent branch converts a logarithm to int, which is undefined for infinity.
    if (!std::isfinite(value))
        return QString();
    const QStringList parts = splitSections(pattern);
    const Section pos = parseSection(parts[0]);
    // The first section's places decide for negative values as well, even if the second section
    // would show more decimals.
    if (value == 0 || roundsToZero(pos, value)) {
        if (parts.size() >= 3 && !parts[2].isEmpty())
            return formatSection(parseSection(parts[2]), 0, false);
        return formatSection(pos, 0, false);
    }
    if (value < 0) {
        // The negative section brings its own marks and gets no minus: -5 under "(0.00)" gives
        // (5,00).
        if (parts.size() >= 2 && !parts[1].isEmpty())
            return formatSection(parseSection(parts[1]), value, false);
        return formatSection(pos, value, true);
    }
    return formatSection(pos, value, false);
}

} // namespace mv::text
