#include "components/util/helpers.h"

#include <QFontMetrics>
#include <QMetaProperty>
#include <QObject>
#include <QPainter>
#include <cmath>

#include "components/util/errors.h"

namespace mv::comp {

QVariant IfThenVariant(bool flag, const QVariant& a, const QVariant& b)
{
    return flag ? a : b;
}

QStringList SplitToArray(const QString& text, QChar separator)
{
    QStringList parts;
    if (text.isEmpty())
        return parts;
    // one part more than separators; a trailing separator leaves the last one empty
    return text.split(separator, Qt::KeepEmptyParts);
}

int SplitToArray(const QString& text, QChar separator, QStringList& parts)
{
    parts = SplitToArray(text, separator);
    return int(parts.size());
}

QString ReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    QString out = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype pos = out.indexOf(search, from);
        if (pos < 0)
            break;
        out.replace(pos, search.size(), replacement);
        from = pos + replacement.size();
    }
    return out;
}

bool IsFloatText(const QString& text)
{
    if (text.isEmpty())
        return false;
    QStringView t(text);
    if (t.startsWith(u'-'))
        t = t.mid(1);
    int separators = 0;
    for (QChar c : t) {
        if (c == u',' || c == u'.') {
            if (++separators > 1)
                return false;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

bool IsIntegerText(const QString& text)
{
    if (text.isEmpty())
        return false;
    QStringView t(text);
    if (t.startsWith(u'-'))
        t = t.mid(1);
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool IsDateFormatText(const QString& text)
{
    if (text.size() < 6 || text[2] != u'.' || text[5] != u'.')
        return false;
    QString rest = text;
    rest.remove(5, 1);
    rest.remove(2, 1);
    if (rest.size() < 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (rest[i] < u'0' || rest[i] > u'9')
            return false;
    return true;
}

namespace {
int digitsToInt(const QString& text, int from, int count)
{
    const QString part = text.mid(from, count);
    bool ok = false;
    const int v = part.toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(part));
    return v;
}
} // namespace

bool IsDateText(const QString& text)
{
    if (!IsDateFormatText(text))
        return false;
    const int day = digitsToInt(text, 0, 2);
    const int month = digitsToInt(text, 3, 2);
    const int year = digitsToInt(text, 6, 4);
    if (month > 12)
        return false;
    switch (month) {
    case 0:
        return true;
    case 2: {
        const bool leap = (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
        return leap ? day < 30 : day < 29;
    }
    case 4: case 6: case 9: case 11:
        return day <= 30;
    default:
        return day < 32;
    }
}

int CountChar(const QString& text, QChar ch)
{
    return int(text.count(ch));
}

TColor AdjustColorBrightness(TColor color, int percent)
{
    const TColor rgb = ColorToRGB(color);
    int ch[3] = {GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)};
    for (int& c : ch) {
        double v;
        if (percent <= 0)
            v = double(c) / 100.0 * double(percent + 100);
        else
            v = double(256 - c) / 100.0 * double(percent) + double(c);
        c = std::clamp(int(std::trunc(v)), 0, 255);
    }
    return RGBColor(ch[0], ch[1], ch[2]);
}

int ColorLuminance(TColor color)
{
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return int(std::trunc(0.2126 * r + 0.7152 * g + 0.0722 * b + 1e-9));
}

void DrawMultiLineText(QPainter& canvas, const QRect& rect, const QString& text, int vAlignment,
                       int hAlignment)
{
    if (text.isEmpty())
        return;
    canvas.save();
    canvas.setClipRect(rect, Qt::IntersectClip);
    const QFontMetrics fm(canvas.font());
    const int h = fm.height();
    const QStringList lines = text.split(u'~');
    // a trailing "~" ends the last line and adds none
    int count = int(lines.size());
    if (text.endsWith(u'~'))
        --count;
    int y;
    switch (vAlignment) {
    case 0: y = rect.top() + 5; break;
    case 1: y = rect.top() + (rect.bottom() + 1 - rect.top()) / 2 - (count * h) / 2; break;
    case 2: y = rect.bottom() + 1 - count * h - 5; break;
    default: y = 0; break;
    }
    const int right = rect.right() + 1;
    for (int i = 0; i < count; ++i) {
        const QString& line = lines[i];
        const int w = fm.horizontalAdvance(line);
        int x;
        switch (hAlignment) {
        case 0: x = rect.left() + 5; break;
        case 1: x = right - w - 5; break;
        case 2: x = rect.left() + (right - rect.left()) / 2 - w / 2; break;
        default: x = 0; break;
        }
        canvas.drawText(x, y + fm.ascent(), line);
        y += h;
    }
    canvas.restore();
}

QObject* FindCollectionItem(const QList<QObject*>& collection, const char* propertyName,
                            const QVariant& value)
{
    const QString wanted = value.toString();
    for (QObject* item : collection) {
        if (!item)
            continue;
        const QVariant v = item->property(propertyName);
        if (!v.isValid())
            continue;
        if (v.canConvert<QString>() ? v.toString() == wanted : v == value)
            return item;
    }
    return nullptr;
}

} // namespace mv::comp
