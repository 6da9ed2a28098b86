// How the section panel draws itself: a common frame, one recipe per role,
// 64-band gradients for side strips, title bands and section gradients, the
// side title written upwards, the caption in its margins, the shortened
// caption of a collapsed dynamic panel with its read-more link, help and
// fold pictures, and the border lines.
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

#include "components/infopanel/infopanel.h"
#include "components/util/imagelist.h"

namespace mv::comp {

namespace {

// a rectangle given as the class library gives it: right and bottom exclusive
QRect vr(int left, int top, int right, int bottom)
{
    // QRect takes a width and a height, and its own right() and bottom() are one less than the
    // exclusive edges. vr(0, 0, 10, 5) is 10 wide and its right() is 9, so edges elsewhere are
    // computed as left() + width() instead of being read from right().
    return QRect(left, top, right - left, bottom - top);
}

QColor qc(TColor c)
{
    return ToQColor(c);
}

int roundEven(double v)
{
    // With the default rounding mode, halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2
    // and 2.5 gives 2. Adding 0.5 and truncating would shift some band edges and colour values by
    // one.
    return int(std::nearbyint(v));
}

} // namespace

// Splits rect into 64 stripes from start to end and returns them without painting. The list has 64
// entries even for a tiny or empty rect. Some of them may then have no extent, and DrawGradient
// passes over those.
QList<TInfoPanel::GradientBand> TInfoPanel::GradientBands(TColor start, TColor end,
                                                          TGradientOrientation orientation, const QRect& rect)
{
    QList<GradientBand> bands;
    const TColor s = ColorToRGB(start), e = ColorToRGB(end);
    // The steps are negative where the end colour is darker. Dividing by 64 while i stops at 63
    // means the last band falls just short of the end colour: from 0 to 255 the step is about 3.98
    // and band 63 gets 251.
    const double stepR = (GetRValue(e) - GetRValue(s)) / 64.0;
    const double stepG = (GetGValue(e) - GetGValue(s)) / 64.0;
    const double stepB = (GetBValue(e) - GetBValue(s)) / 64.0;
    const bool vertical = orientation == TGradientOrientation::goVertical
                          || orientation == TGradientOrientation::goVerticalMirror;
    const int left = rect.left(), top = rect.top();
    const int right = rect.left() + rect.width(), bottom = rect.top() + rect.height();
    const double band = (vertical ? (bottom - top) : (right - left)) / 64.0;
    for (int i = 0; i < 64; ++i) {
        const QColor c(qBound(0, GetRValue(s) + roundEven(i * stepR), 255),
                       qBound(0, GetGValue(s) + roundEven(i * stepG), 255),
                       qBound(0, GetBValue(s) + roundEven(i * stepB), 255));
        // Each offset is rounded from the exact product, so errors do not add up. At a height of
        // 100 a band is 1.5625 high: the offsets run 0, 2, 3, 5 and the last is 98.
        const int offset = roundEven(i * band);
        // One pixel more than the whole part closes the gaps that rounding would leave between
        // bands. Neighbours may overlap, and the later band wins when they are painted in order.
        // At a height of 100 the length is 2, so the last band runs from 98 to 100; qMin cuts off
        // what would pass the edge.
        const int length = int(band) + 1;
        QRect r = vertical ? vr(left, top + offset, right, qMin(bottom, top + offset + length))
                           : vr(left + offset, top, qMin(right, left + offset + length), bottom);
        bands.append({r, c});
    }
    return bands;
}

void TInfoPanel::DrawGradient(QPainter& canvas, TColor start, TColor end, TGradientOrientation orientation,
                              const QRect& rect)
{
    // In a rect less than 64 pixels long several bands share an offset, and the last can be cut to
    // nothing. At a height of 10, band 63 starts at 10 and has no rows, so isValid drops it.
    for (const GradientBand& b : GradientBands(start, end, orientation, rect))
        if (b.rect.isValid())
            canvas.fillRect(b.rect, b.color);
}

// Returns the text whole if it fits, otherwise the longest beginning that fits together with the "
// ..." suffix. It also sets m_shortened, which recipeCollapsed reads right after the call to
// decide on the read-more link, so the two must stay in this order.
QString TInfoPanel::ShortenText(const QFontMetrics& fm, int width, const QString& text)
{
    if (fm.horizontalAdvance(text) <= width) {
        m_shortened = false;
        return text;
    }
    // Counts down from the full length, so the first candidate that fits is the longest. If there
    // is room for five characters and the suffix, "Overview" becomes "Overv ...".
    for (int n = text.length(); n >= 1; --n) {
        const QString candidate = text.left(n) + QStringLiteral(" ...");
        if (fm.horizontalAdvance(candidate) <= width) {
            m_shortened = true;
            return candidate;
        }
    }
    // Not even one character fits with the suffix. The full text goes back and counts as not
    // shortened, so no read-more link appears.
    m_shortened = false;
    return text;
}

// Gives the place of the help picture in panel coordinates. helpPicture uses just the top left
// corner of it for drawing; the size does not scale the picture.
QRect TInfoPanel::GetHelpIconRect() const
{
    const int R = width(), T = 0, B = height();
    switch (m_panelTyp) {
    case TPanelTyp::ptStaticPanel:
    case TPanelTyp::ptDynamicPanel:
        // Both states end at the same right edge. With a width of 400 and m_offsetTextRight 60,
        // the collapsed area spans 360 to 382 and the open one 350 to 382. The right text margin
        // has to be at least 42 for the area to stay within the panel.
        if (m_panelStatus == TPanelStatus::psCollapsed)
            return vr(R - m_offsetTextRight + 20, 2, R - m_offsetTextRight + 42, 22);
        return vr(R - m_offsetTextRight + 10, T + m_offsetBitmapTop, R - m_offsetTextRight + 42,
                  T + m_offsetBitmapTop + 32);
    case TPanelTyp::ptButtonPanel:
        // A 32 pixel square, ten pixels from the right edge and centred in the height.
        return vr(R - 42, B / 2 - 16, R - 10, B / 2 + 16);
    default:
        return rect();
    }
}

// The drawing steps of one paint, on one canvas.
class TInfoPanelPainter {
public:
    TInfoPanelPainter(TInfoPanel& panel, QPainter& canvas) : p(panel), c(canvas)
    {
        // A painter on an image does not start with the panel's font. drawSideStrip and
        // recipeCollapsed measure with the painter's current font, so it is set before any recipe
        // runs.
        c.setFont(p.font());
    }

    void paint();

private:
    TInfoPanel& p;
    QPainter& c;
    QRect inner;

    int W() const { return p.width(); }
    int H() const { return p.height(); }
    bool anySection() const
    {
        // Black in all three entries counts as no section colours set. One entry other than black
        // is enough to switch the section drawing on.
        return p.m_sectionBoxColor[0] != 0 || p.m_sectionBoxColor[1] != 0 || p.m_sectionBoxColor[2] != 0;
    }
    TGradientOrientation orientation() const { return p.m_gradientOrientation; }

    void fill(const QRect& r, TColor color) { c.fillRect(r, qc(color)); }
    void line(int x1, int y1, int x2, int y2, TColor color)
    {
        // the class library's LineTo leaves out the end point
        c.setPen(QPen(qc(color), 1));
        // A line from 0 to W therefore ends at W - 1, so callers pass exclusive ends. The pen
        // stays set afterwards; code that draws text sets its own.
        if (x1 == x2)
            c.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2);
        else
            c.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2, y2);
    }

    void frame();
    void drawSideStrip();
    void drawSideTitle(bool withStrip);
    void drawTitleBand(TGradientOrientation o, int h);
    void drawSectionGradient(TGradientOrientation o, int h);
    void side();
    void title();
    void titleInBand(int bandHeight, int centreShift);
    // one line in the title font and colour
    void titleFontText(const QRect& r, int flags, const QString& text);
    void caption();
    void leftBitmap();
    void helpPicture(bool large, const QRect& at);
    void lines(int bottomY = -1, int sideEnd = -1);
    void frameLines();
    void boxLines();

    void recipeInfo();
    void recipeCollapsed();
    void recipeTextBox();
    void recipeBorder();
    void recipeHeadline(bool button);
    void recipeTitle();
    void recipeContainer();
    void recipeSection();
    void recipeContextHelp();
};

// Has to run before every recipe, because they place things by inner. The fill covers the whole
// panel, border included, and is also the first thing to set the pixels of the buffer in
// paintEvent, which starts out undefined.
void TInfoPanelPainter::frame()
{
    // no bevels: the border in the panel colour, then the inner rectangle
    // in the same colour
    inner = p.rect().adjusted(p.m_borderWidth, p.m_borderWidth, -p.m_borderWidth, -p.m_borderWidth);
    fill(p.rect(), p.Color());
}

// The strip fades from the side title colour into the panel colour, so it merges with the
// background. Its width follows the painter's current font: the side title font when called from
// drawSideTitle, the panel font when called from recipeCollapsed.
void TInfoPanelPainter::drawSideStrip()
{
    if (!p.m_gradient)
        return;
    const int textHeight = QFontMetrics(c.font()).height();
    const int w = textHeight + 2 * p.m_sideTitleOffsetLeft;
    // The vertical strip covers the upper two thirds in whole pixels, 66 rows of 100. The other
    // orientations take the horizontal form: with a text height of 16, an offset of 4 and a
    // gradient width of 100 it is 124 wide.
    if (orientation() == TGradientOrientation::goVertical) {
        TInfoPanel::DrawGradient(c, p.m_sideTitleColor, p.Color(), TGradientOrientation::goVertical,
                                 vr(0, 0, W(), H() / 3 * 2));
    } else {
        TInfoPanel::DrawGradient(c, p.m_sideTitleColor, p.Color(), TGradientOrientation::goHorizontal,
                                 vr(0, 0, w + p.m_gradientWidth, H()));
    }
}

void TInfoPanelPainter::drawSideTitle(bool withStrip)
{
    const QFont saved = c.font();
    // The font is rebuilt from the family and the attributes copied below; nothing else of
    // m_sideTitleFont is carried over. pointSize() is -1 for a font set in pixels, hence the
    // fallback to pixelSize(), and qMax keeps the size at 1 or more as setPixelSize requires.
    QFont f(p.m_sideTitleFont.family());
    // the point size taken as a cell height in pixels
    f.setPixelSize(qMax(1, p.m_sideTitleFont.pointSize() > 0 ? p.m_sideTitleFont.pointSize()
                                                             : p.m_sideTitleFont.pixelSize()));
    f.setBold(p.m_sideTitleFont.bold());
    f.setItalic(p.m_sideTitleFont.italic());
    f.setUnderline(p.m_sideTitleFont.underline());
    f.setStrikeOut(p.m_sideTitleFont.strikeOut());
    // Must come before drawSideStrip, which takes its width from the font now in the painter.
    c.setFont(f);
    if (withStrip)
        drawSideStrip();
    if (!p.m_sideTitle.isEmpty()) {
        const QFontMetrics fm(f);
        const int x = p.m_sideTitleOffsetLeft;
        // The text runs upwards from here, so it starts half its length below the middle. With a
        // height of 200 and a text 80 long it starts at 140 and ends at 60.
        const int y = H() / 2 + fm.horizontalAdvance(p.m_sideTitle) / 2;
        c.save();
        c.translate(x, y);
        // After this turn the painter's x axis points up the panel and its y axis points right.
        // Drawing at y = ascent therefore puts the letter tops at x and the baseline to the right
        // of them.
        c.rotate(-90);
        c.setPen(qc(p.m_sideTitleFontColor));
        c.drawText(QPoint(0, fm.ascent()), p.m_sideTitle);
        c.restore();
    }
    c.setFont(saved);
}

// Paints the top h rows over the full width. Callers pass H() for the whole panel or the title
// height for a band.
void TInfoPanelPainter::drawSectionGradient(TGradientOrientation o, int h)
{
    const QRect r = vr(0, 0, W(), h);
    // Without a gradient the plain colour depends on the kind: the panel colour for a headline,
    // the third section colour for a section box, the first for the rest. The fill stops one row
    // short of h, so that row keeps what was painted before.
    if (!p.m_gradient) {
        TColor color = p.m_sectionBoxColor[0];
        if (p.m_panelTyp == TPanelTyp::ptHeadLinePanel)
            color = p.Color();
        else if (p.m_panelTyp == TPanelTyp::ptSectionBoxPanel)
            color = p.m_sectionBoxColor[2];
        fill(vr(0, 0, W(), h - 1), color);
        return;
    }
    const TColor c2 = p.m_sectionBoxColor[1], c3 = p.m_sectionBoxColor[2];
    if (!p.m_gradientMirrow) {
        TInfoPanel::DrawGradient(c, c2, c3, o, r);
        return;
    }
    if (o == TGradientOrientation::goVertical) {
        // The mirrored form runs from the third colour to the second and back again. The first
        // half takes the odd pixel: a height of 25 splits at 13, giving rows 0 to 12 and 13 to 24,
        // without a gap.
        const int split = h - h / 2;
        TInfoPanel::DrawGradient(c, c3, c2, o, vr(0, 0, W(), split));
        TInfoPanel::DrawGradient(c, c2, c3, o, vr(0, split, W(), h));
    } else {
        const int split = W() - W() / 2;
        TInfoPanel::DrawGradient(c, c3, c2, o, vr(0, 0, split, h));
        TInfoPanel::DrawGradient(c, c2, c3, o, vr(split, 0, W(), h));
    }
}

void TInfoPanelPainter::drawTitleBand(TGradientOrientation o, int h)
{
    // The case below this is reached from the title and section recipes; recipeHeadline returns
    // before it gets here when no section colour is set.
    if (anySection()) {
        drawSectionGradient(o, h);
        return;
    }
    // all three section colours black
    if (p.m_gradient)
        TInfoPanel::DrawGradient(c, p.m_sectionBoxColor[1], p.m_sectionBoxColor[2], o, vr(0, 1, W(), h));
    else
        fill(vr(0, 1, W(), h - 1), clBlack);
}

void TInfoPanelPainter::side()
{
    // A mirrored section gradient covers the whole panel, and a side strip on top would paint over
    // part of it. The title is then drawn without its strip.
    if (anySection() && p.m_gradientMirrow) {
        drawSectionGradient(orientation(), H());
        drawSideTitle(false);
    } else {
        drawSideTitle(true);
    }
}

void TInfoPanelPainter::titleFontText(const QRect& r, int flags, const QString& text)
{
    // Saving and restoring keeps the panel font in the painter for whatever is drawn after the
    // title.
    c.save();
    c.setFont(p.m_titleFont);
    c.setPen(qc(p.m_titleFontColor));
    c.drawText(r, flags | Qt::TextSingleLine, text);
    c.restore();
}

void TInfoPanelPainter::title()
{
    if (p.m_title.isEmpty())
        return;
    const int th = QFontMetrics(p.m_titleFont).height();
    titleFontText(QRect(p.m_offsetTextLeft, p.m_offsetTitleTop, qMax(0, W() - p.m_offsetTextLeft), th),
                  Qt::AlignLeft | Qt::AlignTop, p.m_title);
}

// Places the title by the layout setting; layouts other than centre and bottom use the top offset.
// centreShift moves a centred title up and has no effect on the others. In a band of 25 with a
// text height of 16, centre gives 4, or 3 with a shift of 1, and bottom with an offset of 2 gives
// 7.
void TInfoPanelPainter::titleInBand(int bandHeight, int centreShift)
{
    if (p.m_title.isEmpty())
        return;
    const int th = QFontMetrics(p.m_titleFont).height();
    int y = p.m_offsetTitleTop;
    if (p.m_layout == TTextLayout::tlCenter)
        y = bandHeight / 2 - th / 2 - centreShift;
    else if (p.m_layout == TTextLayout::tlBottom)
        y = bandHeight - p.m_offsetTitleBottom - th;
    titleFontText(QRect(p.m_offsetTextLeft, y, qMax(0, W() - p.m_offsetTextLeft), th), Qt::AlignLeft | Qt::AlignTop,
                  p.m_title);
}

void TInfoPanelPainter::caption()
{
    if (p.m_caption.isEmpty())
        return;
    c.save();
    c.setBrush(Qt::NoBrush);
    c.setFont(p.font());
    c.setPen(qc(p.m_fontColor));
    int align = Qt::AlignLeft;
    if (p.m_alignment == TTextAlignment::taRightJustify)
        align = Qt::AlignRight;
    else if (p.m_alignment == TTextAlignment::taCenter)
        align = Qt::AlignHCenter;
    const int il = inner.left(), it = inner.top();
    const int ir = inner.left() + inner.width(), ib = inner.top() + inner.height();
    // Wrapped text keeps all four margins inside the border, with one more pixel at top and
    // bottom.
    if (p.m_wordWrap) {
        const QRect r = vr(il + p.m_offsetTextLeft, it + p.m_offsetTextTop + 1, ir - p.m_offsetTextRight,
                           ib - p.m_offsetTextBottom - 1);
        c.drawText(r, align | Qt::AlignTop | Qt::TextWordWrap, p.m_caption);
    } else {
        // A single line is centred between the inner edges and uses just the left margin. With
        // inner from 2 to 98 and a text height of 16 it starts at 42. An ampersand marks an
        // underlined letter here, while in wrapped text it is drawn as it stands.
        const int h = QFontMetrics(p.font()).height();
        const int top = (it + ib - h) / 2;
        const QRect r = vr(il + p.m_offsetTextLeft, top, ir, top + h);
        c.drawText(r, align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic,
                   p.m_caption);
    }
    c.restore();
}

void TInfoPanelPainter::leftBitmap()
{
    if (p.m_leftBitmapVisible && !p.m_leftBitmap.isNull())
        c.drawPixmap(p.m_leftBitmapLeft, p.m_leftBitmapTop, p.m_leftBitmap);
}

// Takes the first picture available. Large: the image list entry if the index is not negative,
// then the panel's own picture, then the shared resource. Small: the panel's own, then the
// resource, with no image list. If none exists, nothing is drawn.
void TInfoPanelPainter::helpPicture(bool large, const QRect& at)
{
    if (!p.m_showStandardImage)
        return;
    const TInfoPanelRes& res = TInfoPanelRes::instance();
    if (large) {
        if (p.m_imageList && p.m_imageListIndex >= 0)
            p.m_imageList->Draw(c, at.left(), at.top(), p.m_imageListIndex);
        else if (!p.m_standardImage.isNull())
            c.drawPixmap(at.topLeft(), p.m_standardImage);
        else if (!res.HelpLarge().isNull())
            c.drawPixmap(at.topLeft(), res.HelpLarge());
    } else {
        if (!p.m_standardImageSmall.isNull())
            c.drawPixmap(at.topLeft(), p.m_standardImageSmall);
        else if (!res.HelpSmall().isNull())
            c.drawPixmap(at.topLeft(), res.HelpSmall());
    }
}

// Negative arguments stand for the panel's own edges. bottomY is the row of the bottom line
// itself, while sideEnd is exclusive, like the ends given to line().
void TInfoPanelPainter::lines(int bottomY, int sideEnd)
{
    const TColor lc = p.m_lineColor;
    const int bottom = bottomY >= 0 ? bottomY : H() - 1;
    const int end = sideEnd >= 0 ? sideEnd : H();
    if (p.m_lineTop)
        line(0, 0, W(), 0, lc);
    if (p.m_lineBottom)
        line(0, bottom, W(), bottom, lc);
    if (p.m_lineLeft)
        line(0, 0, 0, end, lc);
    if (p.m_lineRight)
        line(W() - 1, 0, W() - 1, end, lc);
}

void TInfoPanelPainter::frameLines()
{
    // The border line side counts only when all four lines are on and form one rectangle. With
    // fewer, the single lines sit on the outer edge of the panel.
    if (p.m_lineTop && p.m_lineBottom && p.m_lineLeft && p.m_lineRight) {
        QRect r = p.rect();
        if (p.m_borderLineSide == TBorderLineSide::bls_Inner)
            r = r.adjusted(p.m_borderWidth, p.m_borderWidth, -p.m_borderWidth, -p.m_borderWidth);
        else if (p.m_borderLineSide == TBorderLineSide::bls_Middle)
            r = r.adjusted(p.m_borderWidth / 2, p.m_borderWidth / 2, -(p.m_borderWidth / 2), -(p.m_borderWidth / 2));
        c.save();
        c.setPen(QPen(qc(p.m_lineColor), 1));
        c.setBrush(Qt::NoBrush);
        // drawRect with a one pixel pen covers one pixel more than the given width and height. A
        // panel 200 wide is drawn with 199, so the right line lands on column 199 and not outside.
        c.drawRect(r.adjusted(0, 0, -1, -1));
        c.restore();
    } else {
        lines();
    }
}

void TInfoPanelPainter::boxLines()
{
    // Keeps the container border free below the lines. With a height of 200 and a border of 5 the
    // bottom line is on row 194 and the sides end before 195, so the corners meet.
    lines(H() - p.m_containerBorder - 1, H() - p.m_containerBorder);
}

// --- recipes ----------------------------------------------------------------------------------

void TInfoPanelPainter::recipeInfo()
{
    // The background parts come first, since they would paint over the texts, and the lines last,
    // so that no picture or strip covers them.
    side();
    title();
    caption();
    leftBitmap();
    helpPicture(true, p.GetHelpIconRect());
    lines();
}

void TInfoPanelPainter::recipeCollapsed()
{
    if (anySection() && p.m_gradientMirrow)
        drawSectionGradient(orientation(), H());
    else
        drawSideStrip();
    const QFontMetrics fm(c.font());
    const int il = inner.left(), ir = inner.left() + inner.width();
    const int left = il + p.m_offsetTextLeft;
    // With an inner width of 400, a left margin of 20 and a right margin of 60, 290 pixels remain
    // for the text. The link then starts 10 pixels after that space, wherever the shortened text
    // happens to end.
    const int available = ir - p.m_offsetTextLeft - il - p.m_offsetTextRight - 30;
    const QString text = p.ShortenText(fm, available, p.m_caption);
    const QRect textRect(left, 5, qMax(0, available), fm.height());
    c.setPen(qc(p.m_fontColor));
    // The rectangle grows to the text width because ShortenText may return a text wider than the
    // space, when not even one character fits.
    c.drawText(QRect(left, 5, qMax(available, fm.horizontalAdvance(text)), fm.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, text);
    if (p.m_shortened) {
        const QString more = p.TranslateText(QStringLiteral("lesen"));
        const QRect r(textRect.left() + available + 10, textRect.top(), fm.horizontalAdvance(more),
                      textRect.height());
        c.save();
        QFont f = c.font();
        f.setUnderline(true);
        c.setFont(f);
        c.setPen(QColor(58, 86, 107));
        c.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, more);
        c.restore();
        // Stored in panel coordinates. The other branch clears it, so no old link area is left
        // once the caption fits again.
        p.m_readMoreRect = r;
    } else {
        p.m_readMoreRect = QRect();
    }
    if (p.m_leftBitmapVisible && !p.m_leftBitmapCollapsed.isNull())
        c.drawPixmap(p.m_leftBitmapCollapsedLeft, p.m_leftBitmapCollapsedTop, p.m_leftBitmapCollapsed);
    helpPicture(false, p.GetHelpIconRect());
    lines();
}

void TInfoPanelPainter::recipeTextBox()
{
    drawSideTitle(true);
    title();
    caption();
    lines();
}

void TInfoPanelPainter::recipeBorder()
{
    drawSideTitle(true);
    title();
    caption();
    leftBitmap();
    helpPicture(true, p.GetHelpIconRect());
    frameLines();
}

void TInfoPanelPainter::recipeHeadline(bool button)
{
    // Without section colours the panel shows just the background from frame(), with no title,
    // picture or lines.
    if (!anySection())
        return;
    fill(vr(1, 1, W() - 1, H()), p.Color());
    drawTitleBand(orientation(), H());
    titleInBand(H(), 0);
    if (button)
        helpPicture(true, p.GetHelpIconRect());
    lines();
}

void TInfoPanelPainter::recipeTitle()
{
    // The title band takes the rows 0 to band - 1; row band itself carries the dividing line drawn
    // at the end.
    const int band = p.m_heightTitlePanel;
    fill(vr(1, 1, W() - 1, band), p.m_sectionBoxColor[0]);
    const int size = p.m_inplaceBarSize;
    const int it = inner.top(), ib = inner.top() + inner.height(), ir = inner.left() + inner.width();
    // A bar needs a side, a colour and a positive size. Its dividing line further down does not
    // check the colour, so it can be drawn without a bar.
    if (p.m_inplaceBarOrientation != TInplaceBarOrientation::ibo_None && p.m_inplaceBarColor != clNone && size > 0) {
        switch (p.m_inplaceBarOrientation) {
        case TInplaceBarOrientation::ibo_Left: fill(vr(0, it + band, size, ib), p.m_inplaceBarColor); break;
        case TInplaceBarOrientation::ibo_Right: fill(vr(ir - size, it + band, ir, ib), p.m_inplaceBarColor); break;
        case TInplaceBarOrientation::ibo_Top: fill(vr(0, it + band, ir, it + band + size), p.m_inplaceBarColor); break;
        case TInplaceBarOrientation::ibo_Bottom: fill(vr(0, ib - size, ir, ib), p.m_inplaceBarColor); break;
        case TInplaceBarOrientation::ibo_None: break;
        }
    }
    drawTitleBand(orientation(), band);
    titleInBand(band, 0);
    lines();
    // The dividing line lies just beyond the bar. A left bar of size 4 fills the columns 0 to 3
    // and the line is on column 4. It is drawn after the bars and the band, so neither can cover
    // it.
    if (p.m_inplaceBarShowLine) {
        switch (p.m_inplaceBarOrientation) {
        case TInplaceBarOrientation::ibo_Left: line(size, band, size, H(), p.m_lineColor); break;
        case TInplaceBarOrientation::ibo_Right: line(W() - size - 1, band, W() - size - 1, H(), p.m_lineColor); break;
        case TInplaceBarOrientation::ibo_Top: line(0, band + size, W(), band + size, p.m_lineColor); break;
        case TInplaceBarOrientation::ibo_Bottom: line(0, H() - size - 1, W(), H() - size - 1, p.m_lineColor); break;
        case TInplaceBarOrientation::ibo_None: break;
        }
    }
    line(0, band, W(), band, p.m_lineColor);
}

void TInfoPanelPainter::recipeContainer()
{
    // Only a movable box shows the fold picture here. An open box gets its lines and an empty
    // m_foldRect, which removes the area left from the folded state.
    const bool folded = p.m_moveBox && p.m_panelStatus == TPanelStatus::psCollapsed;
    if (folded) {
        drawSideTitle(true);
        const TInfoPanelRes& res = TInfoPanelRes::instance();
        const bool right = p.m_align == TAlign::alRight;
        // A right-aligned box takes the close picture and the others the open one. The panel's own
        // picture goes before the shared one.
        QPixmap pic = right ? p.m_boxImageClose : p.m_boxImageOpen;
        if (pic.isNull())
            pic = right ? res.BoxClose() : res.BoxOpen();
        c.drawPixmap(5, 3, pic);
        p.m_foldRect = QRect(5, 3, pic.width(), pic.height());
    } else {
        p.m_foldRect = QRect();
    }
    boxLines();
    // Cuts a row in the panel colour at title height. It leaves out the first and last column, so
    // the side lines stay whole.
    line(1, p.m_heightTitlePanel, W() - 1, p.m_heightTitlePanel, p.Color());
}

void TInfoPanelPainter::recipeSection()
{
    const int band = p.m_heightTitlePanel;
    // Stops above the container border, which keeps the panel colour.
    fill(vr(1, 1, W() - 1, H() - p.m_containerBorder - 1), p.m_sectionBoxColor[0]);
    drawTitleBand(orientation(), band);
    titleInBand(band, 1);
    if (p.m_topSection) {
        TInfoPanel* box = p.parentPanel();
        // The fold picture follows the alignment of the surrounding box, not of this section. A
        // left-aligned box gives the close picture; any other, or no box at all, gives the open
        // one.
        const bool left = box && box->Align() == TAlign::alLeft;
        const TInfoPanelRes& res = TInfoPanelRes::instance();
        QPixmap pic = left ? (box->BoxImageClose().isNull() ? res.BoxClose() : box->BoxImageClose())
                           : (box && !box->BoxImageOpen().isNull() ? box->BoxImageOpen() : res.BoxOpen());
        // Three pixels from the right edge and centred in the band. With a width of 200, a 16
        // pixel picture and a band of 25 this is the point 181, 4.
        const QPoint at(W() - pic.width() - 3, band / 2 - pic.height() / 2);
        c.drawPixmap(at, pic);
        p.m_foldRect = QRect(at, pic.size());
    } else {
        p.m_foldRect = QRect();
    }
    if (!p.m_caption.isEmpty()) {
        if (p.m_wordWrap) {
            caption();
        } else {
            // An unwrapped caption here uses the title font and colour instead of going through
            // caption(), in a strip 12 pixels high centred within the border. With inner from 2 to
            // 98 the strip starts at 44.
            const int top = inner.top() + (inner.height() - 12) / 2;
            titleFontText(QRect(inner.left() + p.m_offsetTextLeft, top, inner.width() - p.m_offsetTextLeft, 12),
                          Qt::AlignLeft | Qt::AlignVCenter, p.m_caption);
        }
    }
    boxLines();
    line(1, band, W() - 1, band, p.m_lineColor);
}

void TInfoPanelPainter::recipeContextHelp()
{
    // Uses just the panel's own small picture. Unlike helpPicture, it neither looks at
    // m_showStandardImage nor falls back to the shared resource.
    const QPixmap& pic = p.m_standardImageSmall;
    if (!pic.isNull())
        c.drawPixmap(inner.left() + inner.width() / 2 - pic.width() / 2,
                     inner.top() + inner.height() / 2 - pic.height() / 2, pic);
    lines();
}

void TInfoPanelPainter::paint()
{
    // Comes before the switch because it sets inner and the background for all recipes. A kind
    // that has no case would show this background alone.
    frame();
    switch (p.m_panelTyp) {
    case TPanelTyp::ptUnKnown:
        // a panel whose window gave it no kind shows its texts as a plain
        // panel (the designer's hint to choose a kind is no text for users)
        recipeInfo();
        break;
    case TPanelTyp::ptDynamicPanel:
        if (p.m_panelStatus == TPanelStatus::psCollapsed)
            recipeCollapsed();
        else
            recipeInfo();
        break;
    case TPanelTyp::ptStaticPanel:
    case TPanelTyp::ptSubPanel:
    case TPanelTyp::ptWindowFooterPanel:
        recipeInfo();
        break;
    case TPanelTyp::ptTextBoxPanel:
        recipeTextBox();
        break;
    case TPanelTyp::ptBorderPanel:
    case TPanelTyp::ptSplitterPanel:
    case TPanelTyp::ptFramePanel:
        recipeBorder();
        break;
    case TPanelTyp::ptHeadLinePanel:
        recipeHeadline(false);
        break;
    case TPanelTyp::ptButtonPanel:
        recipeHeadline(true);
        break;
    case TPanelTyp::ptTitlePanel:
        recipeTitle();
        break;
    case TPanelTyp::ptContainerBoxPanel:
        recipeContainer();
        break;
    case TPanelTyp::ptSectionBoxPanel:
        recipeSection();
        break;
    case TPanelTyp::ptContextHelpPanel:
        recipeContextHelp();
        break;
    }
}

void TInfoPanel::paintEvent(QPaintEvent*)
{
    // Runs before a painter is opened on the panel, as it does in RenderToImage.
    FirstPaint();
    if (m_buffered) {
        QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
        {
            // The inner block ends this painter before the buffer is read, so all drawing has
            // reached the image when it is copied to the screen in one step.
            QPainter canvas(&buffer);
            TInfoPanelPainter(*this, canvas).paint();
        }
        QPainter screen(this);
        screen.drawImage(0, 0, buffer);
    } else {
        QPainter canvas(this);
        TInfoPanelPainter(*this, canvas).paint();
    }
}

// Draws the panel through the same recipes as paintEvent, but into an image. It has the same side
// effects: the fold area, the read-more area and m_shortened are updated by the recipes that set
// them.
QImage TInfoPanel::RenderToImage()
{
    FirstPaint();
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    TInfoPanelPainter(*this, canvas).paint();
    return image;
}

} // namespace mv::comp
