#include "components/util/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace mv::comp {

namespace {
QColor systemColor(int index)
{
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5: return pal.color(QPalette::Active, QPalette::Base);
    case 8: return pal.color(QPalette::Active, QPalette::Text);
    case 13: return pal.color(QPalette::Active, QPalette::Highlight);
    case 14: return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Active, QPalette::Button);
    default: return pal.color(QPalette::Active, QPalette::Window);
    }
}
} // namespace

QColor ToQColor(TColor c)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    if (IsSystemColor(c))
        return systemColor(c & 0xFF);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TColor FromQColor(const QColor& c)
{
    return RGBColor(c.red(), c.green(), c.blue());
}

TColor ColorToRGB(TColor c)
{
    if (IsSystemColor(c))
        return FromQColor(ToQColor(c));
    return c & 0xFFFFFF;
}

TFontStyles FontStylesOf(const QFont& f)
{
    TFontStyles s = 0;
    if (f.bold()) s |= fsBold;
    if (f.italic()) s |= fsItalic;
    if (f.underline()) s |= fsUnderline;
    if (f.strikeOut()) s |= fsStrikeOut;
    return s;
}

void ApplyFontStyles(QFont& f, TFontStyles s)
{
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
}

} // namespace mv::comp
