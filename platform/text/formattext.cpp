// formatText: the class library's Format over our own number texts.
#include "platform/text/format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace mv::text {

// m_what is built from m_message, not from the parameter, which has been moved from by then. This
// relies on m_message being declared before m_what in the class.
FormatError::FormatError(QString message)
    : m_message(std::move(message)), m_what(m_message.toStdString())
{
}

namespace {

// One parsed specifier. -1 in width or precision means "not given", which lets each type apply its
// own default; a precision of 0 is a real value.
struct Specifier {
    bool leftJustify = false;
    int width = -1;
    int precision = -1;
    QChar type;
    QString text;  // the specifier as written, for error messages
};

// Being marked as never returning, this may end functions such as convert that have no value left
// to return.
[[noreturn]] void invalid(const Specifier& sp)
{
    throw FormatError(QStringLiteral("Format '%1' ung\u00fcltig oder nicht kompatibel mit Argument").arg(sp.text));
}

[[noreturn]] void missing(const Specifier& sp)
{
    throw FormatError(QStringLiteral("Kein Argument f\u00fcr Format '%1'").arg(sp.text));
}

bool isFloatType(QChar t)
{
    return t == QLatin1Char('f') || t == QLatin1Char('n') || t == QLatin1Char('m') || t == QLatin1Char('e')
        || t == QLatin1Char('g');
}

double floatArg(const FormatArg& a, const Specifier& sp)
{
    switch (a.kind()) {
    case FormatArg::Kind::Double:
        return a.toDouble();
    case FormatArg::Kind::Int32:
    case FormatArg::Kind::Int64:
        return double(a.toInt());
    case FormatArg::Kind::UInt64:
        // The argument class keeps unsigned 64-bit values as signed bits; without the cast back,
        // values from 2^63 on would turn negative.
        return double(quint64(a.toInt()));
    default:
        invalid(sp);
    }
}

QString specialFloat(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

// Fixed notation through formatFloat, so that both round alike.
QString fixed(double v, int decimals, bool grouping)
{
    // Two decimals with grouping give the pattern "#,##0.00", which shows 1234.5 as "1.234,50"
    // under the default settings.
    QString pattern = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatFloat(pattern, v);
}

// Formats the amount without its sign and then fills it into a template that places sign, symbol
// and blanks.
QString money(double v, int decimals)
{
    const FormatSettings& fs = formatSettings();
    const QString amount = fixed(std::fabs(v), decimals, true);
    // A negative value counts as negative only if a digit other than 0 survives the rounding:
    // -0.001 with two decimals shows as "0,00 €", without a minus.
    const bool negative = v < 0 && std::any_of(amount.begin(), amount.end(), [](QChar c) {
        return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    });
    // '$' stands for the symbol, '1' for the amount
    static const char* const positive[] = {"$1", "1$", "$ 1", "1 $"};
    static const char* const negativeForms[] = {
        "($1)", "-$1", "$-1", "$1-", "(1$)", "-1$", "1-$", "1$-",
        "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
    // Clamping keeps a setting outside the documented range from reading past the tables.
    const char* form = negative ? negativeForms[std::clamp(fs.negCurrFormat, 0, 15)]
                                : positive[std::clamp(fs.currencyFormat, 0, 3)];
    QString out;
    for (const char* c = form; *c; ++c) {
        if (*c == '$')
            out += fs.currencyString;
        else if (*c == '1')
            out += amount;
        else
            out += QLatin1Char(*c);
    }
    return out;
}

// Significant digits of |v| rounded to `digits`, and the decimal exponent
// of the first one.
void significant(double v, int digits, QString& mantissa, int& exponent)
{
    char buf[64];
    // One digit stands before the point, hence digits - 1 decimals. The library carries the
    // rounding into the exponent: 9.99 to two digits prints as 1.0e+01, giving mantissa "10" and
    // exponent 1.
    std::snprintf(buf, sizeof buf, "%.*e", std::max(0, digits - 1), std::fabs(v));
    const QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    mantissa = s.left(e);
    mantissa.remove(QLatin1Char('.'));
    exponent = s.mid(e + 1).toInt();
}

// Precision counts all significant digits, not decimals: 1234.5 with precision 3 gives
// "1,23E+003". The exponent has a sign and at least three digits.
QString scientific(double v, int precision)
{
    const int digits = std::clamp(precision < 0 ? 15 : precision, 1, 18);
    QString mant;
    int exp = 0;
    significant(v, digits, mant, exp);
    if (v == 0)
        exp = 0;
    QString out;
    if (v < 0)
        out += QLatin1Char('-');
    out += mant.left(1);
    if (mant.size() > 1)
        out += formatSettings().decimalSeparator + mant.mid(1);
    out += QLatin1String(exp < 0 ? "E-" : "E+");
    out += QString::number(std::abs(exp)).rightJustified(3, QLatin1Char('0'));
    return out;
}

// Takes the rounded digits from significant, drops trailing zeros and then chooses between fixed
// and scientific form by the exponent.
QString general(double v, int precision)
{
    const int digits = std::clamp(precision < 0 ? 15 : precision, 1, 18);
    if (v == 0)
        return QStringLiteral("0");
    QString mant;
    int exp = 0;
    significant(v, digits, mant, exp);
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0')))
        mant.chop(1);
    const QChar sep = formatSettings().decimalSeparator;
    QString out = v < 0 ? QStringLiteral("-") : QString();
    // From exp = digits on, fixed notation would need more places than there are significant
    // digits: 1234567 with precision 3 becomes "1,23E006". Unlike in scientific, a positive
    // exponent has no plus sign.
    if (exp >= digits || std::fabs(v) < 0.00001) {
        out += mant.left(1);
        if (mant.size() > 1)
            out += sep + mant.mid(1);
        out += QLatin1Char('E');
        if (exp < 0)
            out += QLatin1Char('-');
        out += QString::number(std::abs(exp)).rightJustified(3, QLatin1Char('0'));
        return out;
    }
    // The three fixed cases, by where the decimal point falls: 0.00123 has digits "123" and
    // exponent -3, so two zeros go in between; 1200 has "12" and exponent 3 and is filled up to
    // "1200"; 12.5 has "125" and exponent 1 and is split into "12,5".
    if (exp < 0) {
        out += QLatin1Char('0') + QString(sep) + QString(-exp - 1, QLatin1Char('0')) + mant;
    } else if (mant.size() <= exp + 1) {
        out += mant + QString(exp + 1 - mant.size(), QLatin1Char('0'));
    } else {
        out += mant.left(exp + 1) + sep + mant.mid(exp + 1);
    }
    return out;
}

QString integerText(const FormatArg& a, const Specifier& sp)
{
    const QChar t = sp.type;
    if (a.kind() != FormatArg::Kind::Int32 && a.kind() != FormatArg::Kind::Int64
        && a.kind() != FormatArg::Kind::UInt64)
        invalid(sp);
    QString digits;
    bool negative = false;
    if (t == QLatin1Char('d')) {
        if (a.kind() == FormatArg::Kind::UInt64) {
            digits = QString::number(quint64(a.toInt()));
        } else {
            negative = a.toInt() < 0;
            // Negating as an unsigned number also works for the smallest 64-bit value, whose
            // positive counterpart does not fit a signed one.
            digits = QString::number(negative ? -quint64(a.toInt()) : quint64(a.toInt()));
        }
    } else {
        // u and x show negative values as their two's complement
        quint64 u = quint64(a.toInt());
        // The argument was widened to 64 bits with its sign. The mask brings a 32-bit -1 back to
        // "FFFFFFFF"; a 64-bit -1 keeps all sixteen digits.
        if (a.kind() == FormatArg::Kind::Int32)
            u &= 0xFFFFFFFFull;
        digits = t == QLatin1Char('u') ? QString::number(u) : QString::number(u, 16).toUpper();
    }
    // Zeros are added before the sign, which therefore does not count towards the precision:
    // "%.3d" of -5 gives "-005".
    if (sp.precision > digits.size())
        digits = digits.rightJustified(sp.precision, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

// Picks the formatter by type letter and checks that the kind of argument suits it. The type has
// to be in lower case already, which formatText sees to.
QString convert(const FormatArg& a, const Specifier& sp)
{
    const QChar t = sp.type;
    if (t == QLatin1Char('d') || t == QLatin1Char('u') || t == QLatin1Char('x'))
        return integerText(a, sp);
    if (isFloatType(t)) {
        const double v = floatArg(a, sp);
        // Handled before any number formatter runs, because formatFloat would return an empty text
        // for these values.
        if (!std::isfinite(v))
            return specialFloat(v);
        // Caps the decimals at 18 but lets -1 through as "not given". scientific and general get
        // the raw precision, since they clamp it themselves.
        const int prec = std::min(sp.precision, 18);
        if (t == QLatin1Char('f'))
            return fixed(v, prec < 0 ? 2 : prec, false);
        if (t == QLatin1Char('n'))
            return fixed(v, prec < 0 ? 2 : prec, true);
        if (t == QLatin1Char('m'))
            return money(v, prec < 0 ? std::clamp(formatSettings().currencyDecimals, 0, 18) : prec);
        if (t == QLatin1Char('e'))
            return scientific(v, sp.precision);
        return general(v, sp.precision);
    }
    if (t == QLatin1Char('s')) {
        if (a.kind() != FormatArg::Kind::String)
            invalid(sp);
        return sp.precision >= 0 ? a.toString().left(sp.precision) : a.toString();
    }
    if (t == QLatin1Char('p')) {
        if (a.kind() != FormatArg::Kind::Pointer)
            invalid(sp);
        // Padded to the full pointer size, so 16 digits in a 64-bit process.
        return QString::number(quint64(a.toInt()), 16).toUpper().rightJustified(int(sizeof(void*) * 2),
                                                                                 QLatin1Char('0'));
    }
    invalid(sp);
}

} // namespace

// Copies literal text and handles each specifier in a fixed order: index, minus, width, precision,
// type, then the argument itself. `next` runs through the arguments across the whole pattern, and
// an index moves it for the following specifiers too: after "%1:s" a plain "%s" takes argument 2.
// Arguments left over at the end raise no error.
QString formatText(const QString& pattern, const QList<FormatArg>& args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype next = 0;  // index of the next argument
    const qsizetype n = pattern.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < n && pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        Specifier sp;
        // Star values and the formatted value come from the same sequence, so "%*.*f" with 8, 2
        // and 5.99 takes width, precision and value in that order.
        auto takeArg = [&]() -> const FormatArg& {
            if (next >= args.size())
                missing(sp);
            return args[next++];
        };
        // Must run before anything that may throw, as the error message quotes sp.text. It covers
        // the pattern from the percent sign to the current position and stops at the pattern's
        // end.
        auto specText = [&]() {
            sp.text = pattern.mid(start, std::min(i + 1, n) - start);
        };
        // a number: digits or "*"; -1 when none
        auto number = [&]() -> int {
            if (i < n && pattern[i] == QLatin1Char('*')) {
                ++i;
                specText();
                const FormatArg& a = takeArg();
                if (a.kind() != FormatArg::Kind::Int32 && a.kind() != FormatArg::Kind::Int64)
                    invalid(sp);
                return int(std::clamp<qint64>(a.toInt(), -1, 100000));
            }
            int value = -1;
            while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 128) {
                value = std::max(value, 0);
                // The cap keeps long digit strings from overflowing the int and limits how much
                // padding a pattern can ask for.
                value = std::min(value * 10 + pattern[i].digitValue(), 100000);
                ++i;
            }
            return value;
        };
        int first = -1;
        if (i < n && pattern[i] == QLatin1Char('-')) {
            sp.leftJustify = true;
            ++i;
        } else {
            // Whether this number is an index or the width is known only at the next character:
            // "%2:5d" against "%5d". After a leading "-" it can only be the width, so that branch
            // does not look for an index.
            first = number();
            if (i < n && pattern[i] == QLatin1Char(':')) {
                // argument index
                ++i;
                if (first < 0) {
                    specText();
                    invalid(sp);
                }
                // Not checked here: an index beyond the list is reported as a missing argument by
                // takeArg. Resetting first makes the width be read anew, so "%1:-8.2f" yields
                // index 1, left-justified, width 8, precision 2.
                next = first;
                first = -1;
                if (i < n && pattern[i] == QLatin1Char('-')) {
                    sp.leftJustify = true;
                    ++i;
                }
            }
        }
        sp.width = first >= 0 ? first : number();
        if (i < n && pattern[i] == QLatin1Char('.')) {
            ++i;
            // A point without digits means precision 0, not the default.
            sp.precision = std::max(0, number());
        }
        specText();
        // The pattern ended inside a specifier, as with a lone "%" or "%5" at the end.
        if (i >= n)
            invalid(sp);
        sp.type = pattern[i].toLower();
        ++i;
        QString text = convert(takeArg(), sp);
        // The width only pads; a longer text is kept whole.
        if (sp.width > text.size())
            text = sp.leftJustify ? text.leftJustified(sp.width) : text.rightJustified(sp.width);
        out += text;
    }
    return out;
}

} // namespace mv::text
