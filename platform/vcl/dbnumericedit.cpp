/*
 * Turns a field's number into edit text and back. fieldText builds the shown text, filterChar
 * limits what can be typed, and writeText parses the text and stores the result or throws.
 * effectiveDecimals decides both the digits shown and whether a comma may be typed.
 */
#include "platform/vcl/dbnumericedit.h"

#include <cmath>
#include <limits>

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/text/format.h"

namespace mv::vcl {

DBNumericEdit::DBNumericEdit(QWidget* parent) : DBEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void DBNumericEdit::setDecimals(int d)
{
    m_decimals = d;
    showField();
}

int DBNumericEdit::effectiveDecimals() const
{
    // Zero is a real setting; only a negative value falls through to the field.
    if (m_decimals >= 0)
        return m_decimals;
    mv::db::Field* f = field();
    if (!f)
        return 2;
    if (mv::db::isIntegerType(f->dataType()))
        return 0;
    if (f->scale() > 0)
        return f->scale();
    return 2;
}

QString DBNumericEdit::fieldText(bool editing) const
{
    mv::db::Field* f = field();
    if (!f || f->isNull())
        return QString();
    if (!editing && !f->displayFormat().isEmpty())
        return f->displayText();
    const int d = effectiveDecimals();
    // Two decimals give the pattern "0.00" while editing and "#,##0.00" otherwise.
    QString pattern = editing ? QStringLiteral("0") : QStringLiteral("#,##0");
    if (d > 0)
        pattern += QLatin1Char('.') + QString(d, QLatin1Char('0'));
    return mv::text::formatFloat(pattern, f->asDouble());
}

double DBNumericEdit::number() const
{
    // Thousands points go before parsing, so "1.234,50" is read as "1234,50".
    QString t = text().trimmed();
    t.remove(QLatin1Char('.'));
    double v = 0;
    if (t.isEmpty() || !mv::text::tryStrToFloat(t, v))
        return std::numeric_limits<double>::quiet_NaN();
    return v;
}

void DBNumericEdit::writeText(const QString& raw)
{
    mv::db::Field* f = field();
    if (!f)
        return;
    QString t = raw.trimmed();
    if (t.isEmpty()) {
        f->clear();
        return;
    }
    // thousands points of a shown number
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    double v = 0;
    // Throwing here leaves the field's old value in place.
    if (!mv::text::tryStrToFloat(t, v))
        throw mv::db::Error(QStringLiteral("'%1' ist kein gültiger Zahlenwert").arg(raw.trimmed()));
    // Halves round away from zero: 2,5 is stored as 3 and -2,5 as -3.
    if (mv::db::isIntegerType(f->dataType()))
        f->setAsInt64(qint64(std::llround(v)));
    else
        f->setAsDouble(v);
}

bool DBNumericEdit::filterChar(QChar& c)
{
    if (c.isDigit())
        return true;
    const QString t = text();
    const QString selected = selectedText();
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
        if (effectiveDecimals() == 0)
            return false;
        // A second comma passes only when the selection it replaces holds the first.
        if (t.contains(QLatin1Char(',')) && !selected.contains(QLatin1Char(',')))
            return false;
        c = QLatin1Char(',');
        return true;
    }
    if (c == QLatin1Char('-')) {
        // Typing over a selection inserts at its start, wherever the cursor stands.
        const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
        return pos == 0 && (!t.contains(QLatin1Char('-')) || selected.contains(QLatin1Char('-')));
    }
    return false;
}

} // namespace mv::vcl
