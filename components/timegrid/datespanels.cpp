/*
 * Draws a strip of date segments and leaves it to each kind of panel how long a segment is and
 * what it says. paintEvent asks Segments for the layout at the present width. Segments walks to
 * the right from m_date, takes the length from SegmentDays and the content from SegmentText and
 * SegmentHighlighted, then steps on by that many days. The finished segments pass through
 * SegmentFont and SegmentColor, which is how the day panel's highlighting reaches the painter. No
 * layout is stored, so a setter that changes the look just keeps its value and calls update.
 */
#include "components/timegrid/datespanels.h"

#include "components/timegrid/ssdatetime.h"
#include "platform/text/format.h"

#include <QPainter>

// ---------------------------------------------------------------- base

TssCustomDatesPanel::TssCustomDatesPanel(QWidget* parent)
    : QFrame(parent)
    , m_date(QDate::currentDate())
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    resize(200, 30);
}

void TssCustomDatesPanel::SetDayWidth(quint16 width)
{
    if (m_dayWidth == width)
        return;
    m_dayWidth = width;
    update();
}

void TssCustomDatesPanel::SetDate(const QDate& date)
{
    // An invalid date is dropped and the old one stays, so the panel keeps a date it can draw
    // from.
    if (m_date == date || !date.isValid())
        return;
    m_date = date;
    update();
}

void TssCustomDatesPanel::SetDisplayFormat(const QString& format)
{
    if (m_displayFormat == format)
        return;
    m_displayFormat = format;
    update();
}

void TssCustomDatesPanel::SetDateHintFormat(const QString& format)
{
    m_dateHintFormat = format;
    setToolTip(format.isEmpty() ? QString()
                                : mv::text::formatDateTime(format, QDateTime(m_date, QTime(0, 0))));
}

// With 0 the base class ends the walk in Segments at once and draws only its frame; a panel kind
// has to override this.
int TssCustomDatesPanel::SegmentDays(const QDate&) const
{
    return 0;
}

QString TssCustomDatesPanel::SegmentText(const QDate& first) const
{
    return mv::text::formatDateTime(m_displayFormat, QDateTime(first, QTime(0, 0)));
}

bool TssCustomDatesPanel::SegmentHighlighted(const QDate&) const
{
    return false;
}

QFont TssCustomDatesPanel::SegmentFont(const TssDateSegment&) const
{
    return font();
}

QColor TssCustomDatesPanel::SegmentColor(const TssDateSegment&) const
{
    return palette().color(QPalette::WindowText);
}

// Example: a week panel 200 wide with 20 pixels per day has its limit at 197. From a Wednesday on,
// the first segment takes 5 days, 0 to 100, with a line; the next would end at 240, so it is cut
// to 197, gets no line and ends the walk.
std::vector<TssDateSegment> TssCustomDatesPanel::Segments() const
{
    std::vector<TssDateSegment> segments;
    if (m_dayWidth == 0 || !m_date.isValid())
        return segments;
    const int limit = width() - 3;
    QDate day = m_date;
    int left = 0;
    while (day.isValid()) {
        const int days = SegmentDays(day);
        if (days <= 0)
            break;
        TssDateSegment segment;
        segment.left = left;
        segment.first = day;
        // Reckoned in 64 bits, because many days times a large day width could overflow an int;
        // the value is narrowed only once it is known to lie below limit.
        const qint64 right = qint64(left) + qint64(days) * m_dayWidth;
        segment.line = right < limit;
        segment.right = segment.line ? int(right) : limit;
        segment.text = SegmentText(day);
        segment.highlighted = SegmentHighlighted(day);
        segments.push_back(segment);
        if (!segment.line)
            break;
        left = int(right);
        day = day.addDays(days);
    }
    return segments;
}

void TssCustomDatesPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const std::vector<TssDateSegment> segments = Segments();
    if (segments.empty())
        return;
    QPainter p(this);
    for (const TssDateSegment& segment : segments) {
        if (segment.line) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawLine(segment.right, 1, segment.right, height() - 1);
        }
        const QRect textRect(segment.left, 0, segment.right - 1 - segment.left, height());
        // A very narrow panel or day leaves no room between the lines; the text is skipped, the
        // line above is already drawn.
        if (textRect.width() <= 0)
            continue;
        // Clip, font and pen hold for this one segment; restore takes the clip off again before
        // the next dividing line is drawn.
        p.save();
        p.setClipRect(textRect);
        p.setFont(SegmentFont(segment));
        p.setPen(SegmentColor(segment));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, segment.text);
        p.restore();
    }
}

// ---------------------------------------------------------------- months

TssMonthPanel::TssMonthPanel(QWidget* parent)
    : TssCustomDatesPanel(parent)
{
    SetDisplayFormat(QStringLiteral("mmmm (yy)"));
}

int TssMonthPanel::SegmentDays(const QDate& first) const
{
    // daysTo leaves out the first day, hence the 1: from 20 May to 31 May it gives 11, and the
    // segment has 12 days.
    return int(first.daysTo(LastDayOfMonth(first))) + 1;
}

// ---------------------------------------------------------------- calendar weeks

TssCalendarWeeksPanel::TssCalendarWeeksPanel(QWidget* parent)
    : TssCustomDatesPanel(parent)
{
}

int TssCalendarWeeksPanel::SegmentDays(const QDate& first) const
{
    // the days up to Sunday, where the week number changes
    return 8 - first.dayOfWeek();
}

QString TssCalendarWeeksPanel::SegmentText(const QDate& first) const
{
    return QStringLiteral("KW ") + QString::number(CalendarWeek(first));
}

// ---------------------------------------------------------------- days

TssDayPanel::TssDayPanel(QWidget* parent)
    : TssCustomDatesPanel(parent)
{
    SetDisplayFormat(QStringLiteral("dd"));
    m_highlightFont = font();
}

void TssDayPanel::SetHighlightFont(const QFont& font)
{
    m_highlightFont = font;
    update();
}

void TssDayPanel::SetHighlightFontColor(const QColor& color)
{
    if (m_highlightColor == color)
        return;
    m_highlightColor = color;
    update();
}

void TssDayPanel::SetHighlightWeekDays(const TWeekDays& days)
{
    if (m_highlightWeekDays == days)
        return;
    m_highlightWeekDays = days;
    update();
}

int TssDayPanel::SegmentDays(const QDate&) const
{
    return 1;
}

bool TssDayPanel::SegmentHighlighted(const QDate& first) const
{
    // Qt counts Monday as 1 up to Sunday as 7; the remainder turns 7 into 0, which is wdSunday,
    // and leaves the other days as they are.
    const auto weekDay = TWeekDay(first.dayOfWeek() % 7);   // Sunday first
    return m_highlightWeekDays.contains(weekDay) || m_highlightDates.contains(mv::text::dateToStr(first));
}

QFont TssDayPanel::SegmentFont(const TssDateSegment& segment) const
{
    return segment.highlighted ? m_highlightFont : font();
}

QColor TssDayPanel::SegmentColor(const TssDateSegment& segment) const
{
    return segment.highlighted ? m_highlightColor : palette().color(QPalette::WindowText);
}
