/*
 * Draws a German month sheet as a widget and turns mouse presses into a chosen date, a set of
 * selected days or a change of month. Painting and hit testing both start from computeLayout, so
 * the day cells drawn and the day cells clicked agree. Date and selection are read from the first
 * calendar of a chain, while each calendar holds its own month and year. The walk to the first
 * calendar follows m_prev and the walk over the chain follows m_next, so linked calendars need
 * both directions set. Selection methods do not repaint; PressAt and LoadState call repaintChain
 * after using them.
 */
#include "components/calendar/wowcalendar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QToolTip>

#include "components/json/wowjson.h"
#include "components/util/errors.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace mv::comp {

namespace {

// Takes edges instead of a size, with right and bottom exclusive: vr(0, 20, 25, 40) covers x 0 to
// 24 and y 20 to 39, so neighbouring cells can share an edge value without overlapping.
QRect vr(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

QString dayText(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// a text written at its top-left corner, as the class library's TextOut does
void textOut(QPainter& p, int x, int y, const QString& text)
{
    // Measures with the painter's current font, so the font has to be set before the call. The 2
    // extra pixels leave room beyond the measured advance.
    const QFontMetrics fm(p.font());
    p.drawText(QRect(x, y, fm.horizontalAdvance(text) + 2, fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
}

// Brings any month number into 1..12 and carries the difference into the year. Month 13 of 2023
// becomes 1 of 2024; month 0 gives back = 1 and so December of the year before; month -12 gives
// back = 2 and December two years before.
void normalize(int& month, int& year)
{
    if (month > 12) {
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    } else if (month < 1) {
        const int back = (12 - month) / 12;
        year -= back;
        month += 12 * back;
    }
}

} // namespace

TwowCalendar::TwowCalendar(QWidget* parent) : QWidget(parent)
{
    const QDate today = QDate::currentDate();
    m_date = today;
    m_month = today.month();
    m_year = today.year();
    TitleFont = font();
    TitleFont.setBold(true);
    WeekDayFont = font();
    WeekDayFont.setBold(true);
    // Without tracking, move events arrive only while a button is held, and the holiday hint and
    // OnMouseOverDate would not follow a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(200, 160);
}

TwowCalendar::~TwowCalendar()
{
    // The menu is also a child of this widget. Deleting it here takes it out of the child list, so
    // the base destructor does not delete it a second time.
    delete m_popup;
}

QString TwowCalendar::MonthName(int month)
{
    static const char* const names[] = {"Januar", "Februar", "M\u00E4rz", "April", "Mai", "Juni", "Juli",
                                        "August", "September", "Oktober", "November", "Dezember"};
    // A month outside 1..12 gives an empty string instead of reading past the table.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

// --- chain ------------------------------------------------------------------------------------

bool TwowCalendar::prevCycle() const
{
    // Remembers each calendar passed, because the links may run into a loop that does not contain
    // this calendar; comparing with this alone would then never end.
    QSet<const TwowCalendar*> seen;
    for (const TwowCalendar* c = m_prev; c; c = c->m_prev) {
        if (c == this || seen.contains(c))
            return true;
        seen.insert(c);
    }
    return false;
}

// Follows m_prev to its end. In a cycle it stops before the first repeat, so the result depends on
// the start: with A and B each other's predecessor, A gets B and B gets A. That is why SetDate
// tests prevCycle first.
TwowCalendar* TwowCalendar::FirstCalendar() const
{
    const TwowCalendar* c = this;
    QSet<const TwowCalendar*> seen{c};
    while (c->m_prev && !seen.contains(c->m_prev)) {
        c = c->m_prev;
        seen.insert(c);
    }
    return const_cast<TwowCalendar*>(c);
}

int TwowCalendar::ChainPosition() const
{
    // Counts the m_prev steps; the set ends the count in a cycle, where it would otherwise run
    // forever.
    int pos = 0;
    QSet<const TwowCalendar*> seen{this};
    for (const TwowCalendar* c = m_prev; c && !seen.contains(c); c = c->m_prev) {
        seen.insert(c);
        ++pos;
    }
    return pos;
}

QList<TwowCalendar*> TwowCalendar::chain() const
{
    QList<TwowCalendar*> list;
    // The contains test ends the walk when m_next leads back to a calendar already listed, so
    // callers can loop over the result without a check of their own.
    for (TwowCalendar* c = FirstCalendar(); c && !list.contains(c); c = c->m_next)
        list.append(c);
    return list;
}

void TwowCalendar::repaintChain()
{
    for (TwowCalendar* c : chain())
        c->update();
}

// --- date and month ----------------------------------------------------------------------------------

QDate TwowCalendar::Date() const
{
    return FirstCalendar()->m_date;
}

void TwowCalendar::setDateHere(const QDate& d)
{
    m_date = d;
    update();
}

// Stores the date in each calendar that chain() reaches. The month shown and the selection stay as
// they are; ShowDate is the call that also turns the sheet. An invalid date is stored too and then
// no day is circled.
void TwowCalendar::SetDate(const QDate& d)
{
    if (prevCycle()) {
        mv::vcl::showMessage(QStringLiteral("Zirkulare Verkettung von wowCalender-Komponenten"));
        return;
    }
    for (TwowCalendar* c : chain())
        c->setDateHere(d);
}

// Changes this calendar alone and expects a month already in 1..12. SetMonth, SetYear and ShowDate
// come here only when there is no link on either side; otherwise they go through MoveChain.
void TwowCalendar::show(int month, int year)
{
    m_month = month;
    m_year = year;
    computeLayout();
    update();
}

void TwowCalendar::MoveChain(int month, int year, int)
{
    // The month asked for is meant for this calendar, so the first one starts earlier by this
    // one's position. The third calendar (position 2) asked for January 2024 gives 1 - 2 = -1,
    // normalized to November 2023; the chain then shows November, December and January.
    int m = month - ChainPosition();
    int y = year;
    normalize(m, y);
    for (TwowCalendar* c : chain()) {
        c->show(m, y);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
}

void TwowCalendar::SetMonth(int month)
{
    int m = month, y = m_year;
    // Normalizing comes before the comparison, so that 0 or 13 is compared, and shown, as a real
    // month of the neighbouring year.
    normalize(m, y);
    if (m == m_month && y == m_year)
        return;
    if (m_prev || m_next)
        MoveChain(m, y);
    else
        show(m, y);
}

void TwowCalendar::SetYear(int y)
{
    // A year before 1900 is ignored without a message, as is the year already shown.
    if (y == m_year || y < 1900)
        return;
    if (m_prev || m_next)
        MoveChain(m_month, y);
    else
        show(m_month, y);
}

void TwowCalendar::ShowDate(const QDate& d)
{
    if (!d.isValid())
        return;
    // The chain is moved only if the date lies outside the month shown here; otherwise the sheets
    // stay put and only the circle moves.
    if (d.month() != m_month || d.year() != m_year) {
        if (m_prev || m_next)
            MoveChain(d.month(), d.year());
        else
            show(d.month(), d.year());
    }
    SetDate(d);
}

void TwowCalendar::Loaded()
{
    // Acts only on the head of a chain. The followers take their months from this one, so whatever
    // month they held before is overwritten.
    if (m_next && !m_prev)
        MoveChain(m_month, m_year);
}

// --- selection --------------------------------------------------------------------------------------------

void TwowCalendar::ClearSelection()
{
    FirstCalendar()->m_selected.clear();
}

int TwowCalendar::SelectedCount() const
{
    return int(FirstCalendar()->m_selected.size());
}

int TwowCalendar::IndexOfSelected(const QDate& d) const
{
    return int(FirstCalendar()->m_selected.indexOf(d));
}

QList<QDate> TwowCalendar::Selected() const
{
    return FirstCalendar()->m_selected;
}

// The filters are those of the calendar that is called, but the day goes into the first calendar's
// list. Days that are refused or already present are dropped silently, so callers can pass whole
// ranges.
void TwowCalendar::AddSelected(const QDate& d)
{
    // The validity test has to come before WeekDayBit: an invalid date has day of week 0, which
    // would make the shift count negative.
    if (!MultiSelect || !d.isValid())
        return;
    const bool weekday = (SelectedWeekdays & WeekDayBit(d.dayOfWeek())) != 0;
    if (!weekday)
        return;
    if (!SelectHoliday && IsHolidayDate(d))
        return;
    QList<QDate>& sel = FirstCalendar()->m_selected;
    if (!sel.contains(d))
        sel.append(d);
}

void TwowCalendar::RemoveSelected(const QDate& d)
{
    FirstCalendar()->m_selected.removeAll(d);
}

// --- holidays ---------------------------------------------------------------------------------------------

void TwowCalendar::SetBundesland(TBundesland b)
{
    m_bundesland = b;
    update();
}

bool TwowCalendar::DoGetHoliday(const QDate& d, QString& name)
{
    // Without a handler the day is no holiday and name is left as the caller passed it.
    bool holiday = false;
    if (OnGetHoliday)
        OnGetHoliday(*this, d, holiday, name);
    return holiday;
}

bool TwowCalendar::IsHolidayDate(const QDate& d, QString* name)
{
    QString n;
    // The federal state is asked first, and the handler only when the state knows no holiday. So a
    // handler can add holidays but cannot remove or rename a public one.
    bool holiday = IsHolidayName(m_bundesland, n, d);
    if (!holiday) {
        // Clears the text so that the handler starts with an empty name and nothing from the first
        // lookup reaches the caller.
        n.clear();
        holiday = DoGetHoliday(d, n);
    }
    if (name)
        *name = n;
    return holiday;
}

// --- look ---------------------------------------------------------------------------------------------------

void TwowCalendar::SetShaddowWeekdays(TWeekDays v)
{
    m_shadowWeekdays = v;
    update();
}

// member is meant to be one of this calendar's own public colour fields. Assigning such a field
// directly works too, but does not repaint.
void TwowCalendar::SetColour(TColor& member, TColor value)
{
    if (member == value)
        return;
    member = value;
    update();
}

// The argument is ignored; the call itself triggers the copy, and without a predecessor nothing
// happens. Date, selection, month, links, ControlKeys, IsFilter and OnGetHoliday are not copied.
// The fields are written directly so that one update at the end is enough.
void TwowCalendar::SetCopyPropertiesFromPrevCalendar(bool)
{
    TwowCalendar* p = m_prev;
    if (!p)
        return;
    m_bundesland = p->m_bundesland;
    Color = p->Color;
    setCursor(p->cursor());
    DayShadeColor = p->DayShadeColor;
    HolidayColor = p->HolidayColor;
    setFont(p->font());
    FontColor = p->FontColor;
    MultiSelect = p->MultiSelect;
    SelectedColor = p->SelectedColor;
    SelectedWeekdays = p->SelectedWeekdays;
    SelectHoliday = p->SelectHoliday;
    m_shadowWeekdays = p->m_shadowWeekdays;
    SundayFontColor = p->SundayFontColor;
    TitleColor = p->TitleColor;
    TitleFont = p->TitleFont;
    TitleFontColor = p->TitleFontColor;
    WeekColor = p->WeekColor;
    WeekDayColor = p->WeekDayColor;
    WeekDayFont = p->WeekDayFont;
    WeekDayFontColor = p->WeekDayFontColor;
    ShowHolidayAsHint = p->ShowHolidayAsHint;
    OnCalcCellColor = p->OnCalcCellColor;
    OnClick = p->OnClick;
    OnDblClick = p->OnDblClick;
    OnEnter = p->OnEnter;
    OnExit = p->OnExit;
    OnMouseDown = p->OnMouseDown;
    OnMouseOverDate = p->OnMouseOverDate;
    OnMouseUp = p->OnMouseUp;
    update();
}

// --- layout -------------------------------------------------------------------------------------------------

void TwowCalendar::computeLayout()
{
    Layout& L = m_layout;
    // Starts from an empty layout, so with an invalid month both counts stay 0 and the loops over
    // days and weeks do nothing.
    L = Layout();
    L.r = height() / 8;
    L.k = width() / 8;
    const QDate first(m_year, m_month, 1);
    if (!first.isValid())
        return;
    const int r = L.r, k = L.k;
    int row = 2;
    auto addWeekRow = [&](const QDate& anyDay) {
        if (L.weekRows >= 7)
            return;
        // Steps back to the Monday of the week: for a Thursday, day 4, this adds 1 - 4 = -3 days.
        // In the first row that Monday may belong to the month before.
        const QDate monday = anyDay.addDays(1 - anyDay.dayOfWeek());
        L.weekRects[L.weekRows] = vr(0, r * row, k, r * (row + 1));
        L.weekMonday[L.weekRows] = monday;
        // ISO weeks begin on Monday, so the Monday's number holds for the whole row. For January
        // 2021, which began on a Friday, the first row starts on 28 December 2020 and shows week
        // 53.
        L.weekNumber[L.weekRows] = monday.weekNumber();
        ++L.weekRows;
    };
    addWeekRow(first);
    L.dayCount = first.daysInMonth();
    for (int d = 1; d <= L.dayCount; ++d) {
        const QDate date = first.addDays(d - 1);
        const int col = date.dayOfWeek();
        // The right edge is one pixel short of the next column, which leaves a thin gap; a press
        // on that gap hits no day.
        L.dayRects[d - 1] = vr(k * col, r * row, k * (col + 1) - 1, r * (row + 1));
        // After a Sunday the next row begins and its week is recorded at once. This also happens
        // after the last day, so a month ending on a Sunday, such as June 2024, lists the
        // following week as well.
        if (col == 7) {
            ++row;
            addWeekRow(date.addDays(1));
        }
    }
}

QDate TwowCalendar::DayAt(const QPoint& p)
{
    // Computed afresh since size or month may have changed since the last paint; the same holds
    // for the other geometry queries.
    computeLayout();
    for (int d = 0; d < m_layout.dayCount; ++d)
        if (m_layout.dayRects[d].contains(p))
            return QDate(m_year, m_month, d + 1);
    return QDate();
}

QDate TwowCalendar::WeekRowAt(const QPoint& p)
{
    computeLayout();
    for (int w = 0; w < m_layout.weekRows; ++w)
        if (m_layout.weekRects[w].contains(p))
            return m_layout.weekMonday[w];
    return QDate();
}

QList<int> TwowCalendar::WeekNumbers()
{
    computeLayout();
    QList<int> list;
    for (int w = 0; w < m_layout.weekRows; ++w)
        list.append(m_layout.weekNumber[w]);
    return list;
}

QRect TwowCalendar::DayRect(int day)
{
    computeLayout();
    return day >= 1 && day <= m_layout.dayCount ? m_layout.dayRects[day - 1] : QRect();
}

// --- painting -----------------------------------------------------------------------------------------------

void TwowCalendar::paintEvent(QPaintEvent*)
{
    computeLayout();
    QPainter p(this);
    const int W = width(), H = height();
    const int r = m_layout.r, k = m_layout.k;
    // frame and areas
    p.fillRect(rect(), ToQColor(Color));
    p.setPen(QColor(Qt::black));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.fillRect(vr(0, 0, W, 2 * r), ToQColor(TitleColor));
    p.fillRect(vr(0, r, W, 2 * r), ToQColor(WeekDayColor));
    p.fillRect(vr(0, r, k, H), ToQColor(WeekColor));

    // text size: from 4 points up while "XX" and "X" fit the cells, then one less
    QFont base(font().family());
    // Tries sizes upward and stops at the first that does not fit, so the size used is one below
    // it: if 12 fails, 11 is taken. If 4 already fails, the text gets 3 points.
    int size = 4;
    for (; size < 200; ++size) {
        base.setPointSize(size);
        const QFontMetrics fm(base);
        if (!(fm.horizontalAdvance(QStringLiteral("XX")) < k - 2 && fm.height() < r - 2))
            break;
    }
    base.setPointSize(qMax(1, size - 1));
    // Takes only bold, italic and underline from the given font. Family and size come from base,
    // so the size set in TitleFont or WeekDayFont has no effect here.
    auto styled = [&](const QFont& style) {
        QFont f = base;
        f.setBold(style.bold());
        f.setItalic(style.italic());
        f.setUnderline(style.underline());
        return f;
    };
    const QFontMetrics fm(base);
    const int wXX = fm.horizontalAdvance(QStringLiteral("XX"));
    const int hXX = fm.height();
    const int wX = fm.horizontalAdvance(QStringLiteral("X"));

    // title
    p.setFont(styled(TitleFont));
    p.setPen(ToQColor(TitleFontColor));
    textOut(p, 5, 2, QStringLiteral("<"));
    // W / 8 * 8 rounds the width down to whole cells, so a width of 205 places the arrow against
    // 200.
    textOut(p, W / 8 * 8 - QFontMetrics(p.font()).horizontalAdvance(QStringLiteral(">")) - 4, 2,
            QStringLiteral(">"));
    const QString title = MonthName(m_month) + QLatin1Char(' ') + QString::number(m_year);
    textOut(p, (W - QFontMetrics(p.font()).horizontalAdvance(title)) / 2, (r - hXX) / 2, title);

    // weekday header
    p.setFont(styled(WeekDayFont));
    p.setPen(ToQColor(WeekDayFontColor));
    const int headerY = r + (r - hXX) / 2;
    textOut(p, (k - wXX) / 2 - 2, headerY, QStringLiteral("KW"));
    static const char* const days[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (int col = 1; col <= 7; ++col) {
        if (col == 7)
            p.setPen(ToQColor(SundayFontColor));
        textOut(p, col * k + (k - wXX) / 2, headerY, QString::fromLatin1(days[col - 1]));
    }

    // shaded weekday columns
    for (int col = 1; col <= 7; ++col)
        if (m_shadowWeekdays & WeekDayBit(col))
            p.fillRect(vr(col * k, 2 * r, (col + 1) * k, H - 1), ToQColor(DayShadeColor));

    // days
    p.setFont(base);
    // One selected day is not filled, since a plain click both chooses and selects the day and the
    // circle already marks it.
    const bool showSelection = MultiSelect && SelectedCount() > 1;
    const QDate chosen = Date();
    for (int d = 1; d <= m_layout.dayCount; ++d) {
        const QDate date(m_year, m_month, d);
        const QRect cell = m_layout.dayRects[d - 1];
        const int col = date.dayOfWeek();
        QColor textColor = ToQColor(col == 7 ? SundayFontColor : FontColor);
        // cellColor follows the background through the steps below, where selection overrides
        // holiday and holiday overrides shading. The circle is filled with it, so its inside
        // matches the cell.
        QColor cellColor = ToQColor((m_shadowWeekdays & WeekDayBit(col)) ? DayShadeColor : Color);
        if (IsHolidayDate(date)) {
            cellColor = ToQColor(HolidayColor);
            p.fillRect(cell, cellColor);
        }
        if (showSelection && IndexOfSelected(date) >= 0) {
            cellColor = ToQColor(SelectedColor);
            p.fillRect(cell, cellColor);
            textColor = ToQColor(clHighlightText);
        }
        if (date == chosen) {
            // save and restore keep the red pen, the brush and the antialiasing from affecting the
            // rest of the sheet.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Qt::red, 2));
            p.setBrush(cellColor);
            p.drawEllipse(cell.adjusted(1, 1, -1, -1));
            p.restore();
        }
        QBrush brush(Qt::NoBrush);
        QPen pen(textColor);
        QFont f = base;
        QColor fontColor = textColor;
        if (OnCalcCellColor) {
            // Called after the circle is drawn, so a brush set by the handler covers it. The
            // number is written last and stays visible on top.
            OnCalcCellColor(*this, date, brush, pen, f, fontColor);
            if (brush.style() != Qt::NoBrush)
                p.fillRect(cell, brush);
        }
        p.setFont(f);
        p.setPen(fontColor);
        const QString text = QString::number(d);
        // Numbers are aligned on a common right edge one digit width past the middle, so the units
        // of 5 and 15 stand below each other. With cell.left() 25, a width of 24 and wX 7, that
        // edge is 25 + 12 + 7 = 44.
        const int right = cell.left() + cell.width() / 2 + wX;
        textOut(p, right - QFontMetrics(f).horizontalAdvance(text), cell.top() + (r - hXX) / 2, text);
    }

    // week numbers
    p.setFont(base);
    p.setPen(Qt::black);
    for (int w = 0; w < m_layout.weekRows; ++w) {
        const QRect cell = m_layout.weekRects[w];
        const QString text = QString::number(m_layout.weekNumber[w]);
        const int right = cell.left() + cell.width() / 2 + wX;
        textOut(p, right - fm.horizontalAdvance(text), cell.top() + (r - hXX) / 2, text);
    }
}

// --- mouse -------------------------------------------------------------------------------------------------------

void TwowCalendar::PressAt(const QPoint& pt, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    computeLayout();
    const int W = width(), H = height();
    if (button == Qt::RightButton) {
        if (pt.y() < 2 * m_layout.r) {
            // The menu is built even for a hidden widget but opened only for a visible one,
            // because popup needs a place on the screen.
            QMenu* menu = BuildPopup();
            if (isVisible())
                menu->popup(mapToGlobal(pt));
        }
        return;
    }
    if (button != Qt::LeftButton && button != Qt::MiddleButton)
        return;
    if (vr(0, 0, W / 8, H / 8).contains(pt)) {
        SetMonth(m_month - 1);
        return;
    }
    // The right area runs to W instead of 8 * (W / 8), so the pixels left over by the division
    // still react.
    if (vr(7 * (W / 8), 0, W, H / 8).contains(pt)) {
        SetMonth(m_month + 1);
        return;
    }
    const QDate day = DayAt(pt);
    if (day.isValid()) {
        // Read before SetDate replaces it, as it is the start of a Shift range. With the 10th
        // chosen, Shift and a press on the 14th add the 10th to the 14th; the 14th is then the
        // start for the next range.
        const QDate from = Date();
        if ((modifiers & Qt::ShiftModifier) && (ControlKeys & ShiftKey)) {
            if (from.isValid()) {
                // Ordering the two ends lets a range run backwards too. Earlier selected days are
                // kept, and AddSelected leaves out weekdays or holidays that are not allowed.
                const QDate a = qMin(from, day), b = qMax(from, day);
                for (QDate d = a; d <= b; d = d.addDays(1))
                    AddSelected(d);
            }
            SetDate(day);
        } else if ((modifiers & Qt::ControlModifier) && (ControlKeys & ControlKey)) {
            if (IndexOfSelected(day) >= 0)
                RemoveSelected(day);
            else
                AddSelected(day);
            SetDate(day);
        } else {
            ClearSelection();
            SetDate(day);
            AddSelected(day);
        }
        // The selection belongs to the whole chain, so a day selected or cleared here may have to
        // be redrawn in another calendar.
        repaintChain();
        return;
    }
    const QDate monday = WeekRowAt(pt);
    if (monday.isValid()) {
        // A press on a week number replaces the selection by that week, including days that lie in
        // the neighbouring month. Without MultiSelect only the Monday is chosen, because
        // AddSelected then adds nothing.
        ClearSelection();
        SetDate(monday);
        for (int i = 0; i < 7; ++i)
            AddSelected(monday.addDays(i));
        repaintChain();
    }
}

// The same menu object is emptied and refilled on each call, so the check marks match the month
// and year shown. It stays owned by the calendar; callers must not delete it.
QMenu* TwowCalendar::BuildPopup()
{
    if (!m_popup)
        m_popup = new QMenu(this);
    m_popup->clear();
    QMenu* past = m_popup->addMenu(QStringLiteral("vergangene Jahre..."));
    for (int y = m_year; y >= m_year - 10; --y) {
        QAction* a = past->addAction(QString::number(y));
        a->setCheckable(true);
        a->setChecked(y == m_year);
        // y is captured by value because the loop variable is gone when the action is triggered.
        connect(a, &QAction::triggered, this, [this, y] { SetYear(y); });
    }
    QMenu* next = m_popup->addMenu(QStringLiteral("folgende Jahre..."));
    for (int y = m_year; y <= m_year + 10; ++y) {
        QAction* a = next->addAction(QString::number(y));
        a->setCheckable(true);
        a->setChecked(y == m_year);
        connect(a, &QAction::triggered, this, [this, y] { SetYear(y); });
    }
    m_popup->addSeparator();
    for (int m = 1; m <= 12; ++m) {
        QAction* a = m_popup->addAction(MonthName(m));
        a->setCheckable(true);
        a->setChecked(m == m_month);
        connect(a, &QAction::triggered, this, [this, m] { SetMonth(m); });
    }
    return m_popup;
}

QString TwowCalendar::HintAt(const QPoint& pt)
{
    if (!ShowHolidayAsHint)
        return QString();
    const QDate day = DayAt(pt);
    if (!day.isValid())
        return QString();
    QString name;
    // A day that is no holiday gives no hint at all, not even its date.
    if (IsHolidayDate(day, &name))
        return dayText(day) + QLatin1Char('\r') + name;
    return QString();
}

void TwowCalendar::mousePressEvent(QMouseEvent* e)
{
    // The handler runs before the press takes effect, so Date() still gives the old date there.
    // OnClick follows on release and sees the new one.
    if (OnMouseDown)
        OnMouseDown(*this, e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    PressAt(e->position().toPoint(), e->button(), e->modifiers());
}

void TwowCalendar::mouseReleaseEvent(QMouseEvent* e)
{
    if (OnMouseUp)
        OnMouseUp(*this, e->button(), e->modifiers(), int(e->position().x()), int(e->position().y()));
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        OnClick(*this);
}

void TwowCalendar::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (OnDblClick)
        OnDblClick(*this);
    // The base class passes a double click on to mousePressEvent, so the second press counts as
    // well: a double click on an arrow moves two months.
    QWidget::mouseDoubleClickEvent(e);
}

void TwowCalendar::mouseMoveEvent(QMouseEvent* e)
{
    // With hints switched off, OnMouseOverDate is not called either.
    if (!ShowHolidayAsHint)
        return;
    const QPoint pt = e->position().toPoint();
    const QDate day = DayAt(pt);
    if (day.isValid() && OnMouseOverDate)
        OnMouseOverDate(*this, day);
    const QString hint = HintAt(pt);
    // An empty hint also clears the stored tooltip; otherwise the name of the last holiday could
    // still appear over an ordinary day.
    setToolTip(hint);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(e->globalPosition().toPoint(), hint, this);
}

void TwowCalendar::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (OnEnter)
        OnEnter(*this);
}

void TwowCalendar::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (OnExit)
        OnExit(*this);
}

void TwowCalendar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        update();
}

// --- state ---------------------------------------------------------------------------------------------------------

void TwowCalendar::SaveState(TwowJSON& json, const QString& path, int, const QString& name)
{
    // Only the first calendar stores anything, since it holds the date and selection of the chain.
    // This check also makes it correct to use m_selected directly below.
    if (!IsFilter || m_prev)
        return;
    if (!MultiSelect) {
        json.SetValue(path, name, dayText(Date()));
        return;
    }
    // One selected day is written as a plain text, none or several as a list; LoadState accepts
    // both forms.
    if (m_selected.size() == 1) {
        json.SetValue(path, name, dayText(m_selected.first()));
        return;
    }
    QStringList days;
    for (const QDate& d : m_selected)
        days.append(dayText(d));
    json.SetValue(path, name, QVariant(days));
}

void TwowCalendar::LoadState(TwowJSON& json, const QString& path, int, const QString& name)
{
    if (!IsFilter || m_prev)
        return;
    auto toDate = [](const QVariant& v) {
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return v.toDate();
        QDateTime dt;
        const QString text = v.toString();
        // Only a text needs parsing. The exception leaves LoadState before it has changed the date
        // or the selection.
        if (!mv::text::tryStrToDateTime(text, dt))
            throw ConvertError(QStringLiteral("'") + text + QStringLiteral("' ist kein g\u00FCltiges Datum"));
        return dt.date();
    };
    // The default is an empty text, which the last condition below treats as nothing stored, so a
    // missing entry keeps the current state.
    const QVariant v = json.GetValueDef(path, name, QString());
    if (v.typeId() == QMetaType::QVariantList) {
        // Collected in a local list first, so a bad entry in the middle does not leave half a
        // selection. An empty list clears the selection but keeps the date; otherwise the first
        // day also becomes the chosen date.
        QList<QDate> days;
        for (const QVariant& el : v.toList())
            days.append(toDate(el));
        m_selected = days;
        if (!days.isEmpty())
            SetDate(days.first());
    } else if (!(v.typeId() == QMetaType::QString && v.toString().isEmpty()) && v.isValid()) {
        const QDate d = toDate(v);
        SetDate(d);
        if (MultiSelect)
            m_selected = {d};
    }
    repaintChain();
}

} // namespace mv::comp
