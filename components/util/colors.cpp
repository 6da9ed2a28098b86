#include "components/util/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace mv::comp {

namespace {
QColor systemColor(int index)
{
    // the class library's system colours (the Windows colour indexes) on the
    // application's palette
    const QPalette pal = QGuiApplication::palette();
    auto c = [&pal](QPalette::ColorRole r) { return pal.color(QPalette::Active, r); };
    switch (index) {
    case 4: case 30: return c(QPalette::Window);           // menu, menu bar
    case 5: return c(QPalette::Base);                       // window
    case 6: case 21: return c(QPalette::Shadow);            // window frame, 3D dark shadow
    case 7: case 8: case 9: return c(QPalette::WindowText); // menu text, window text, caption text
    case 12: return c(QPalette::Dark);                      // application workspace
    case 13: case 29: return c(QPalette::Highlight);        // highlight, menu highlight
    case 14: return c(QPalette::HighlightedText);
    case 15: return c(QPalette::Button);                    // button face
    case 16: return c(QPalette::Dark);                      // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return c(QPalette::ButtonText);
    case 20: return c(QPalette::Light);                     // button highlight
    case 22: return c(QPalette::Midlight);                  // 3D light
    case 23: return c(QPalette::ToolTipText);               // info text
    case 24: return c(QPalette::ToolTipBase);               // info background
    case 26: return c(QPalette::Link);                      // hot light
    default: return c(QPalette::Window);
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
