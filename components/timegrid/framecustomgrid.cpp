/*
 * Builds a frame that sets a day-column time grid under four date header rows and beside a strip
 * of navigation and zoom buttons, and keeps headers and grid in step. A navigation click hands its
 * button to moveDate, which takes the step size from the button's "Tag" property and changes only
 * the grid's date. The headers then take over that date in the handler bound to the grid's
 * OnDateChange, so the grid stays the one source of the date. Zoom clicks go through SetZoom,
 * which scales the grid's cell width and the headers' day widths by one common factor.
 */
#include "components/timegrid/framecustomgrid.h"

#include "components/timegrid/ssdatetime.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

QFrame* makePanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// Arrow pictures of the navigation buttons: `count` triangles pointing left
// or right, with a bar in front for the month step.
QIcon arrowIcon(int count, bool forward, bool bar)
{
    const int size = 20;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 110));
    // A bar takes 3 pixels, 2 drawn and 1 of gap. Two triangles with a bar are 2 * 7 + 3 = 17
    // wide, so x starts at (20 - 17) / 2 = 1.
    const int triangle = 7;
    const int total = count * triangle + (bar ? 3 : 0);
    int x = (size - total) / 2;
    auto drawTriangle = [&](int left) {
        QPainterPath path;
        if (forward) {
            path.moveTo(left, 4);
            path.lineTo(left + triangle, size / 2);
            path.lineTo(left, size - 4);
        } else {
            path.moveTo(left + triangle, 4);
            path.lineTo(left, size / 2);
            path.lineTo(left + triangle, size - 4);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    // Pointing back, the bar comes first and pushes the triangles 3 pixels right: bar at 1,
    // triangles at 4 and 11.
    if (bar && !forward) {
        p.drawRect(x, 4, 2, size - 8);
        x += 3;
    }
    for (int i = 0; i < count; ++i)
        drawTriangle(x + i * triangle);
    // Pointing forward, the bar follows the last triangle after a 1-pixel gap: triangles at 1 and
    // 8, bar at 1 + 14 + 1 = 16.
    if (bar && forward)
        p.drawRect(x + count * triangle + 1, 4, 2, size - 8);
    return QIcon(pixmap);
}

// A magnifier with "+" or "-".
QIcon zoomIcon(bool in)
{
    const int size = 20;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 110), 2));
    p.drawEllipse(QRectF(2, 2, 11, 11));
    p.drawLine(QPointF(12, 12), QPointF(18, 18));
    // The lens spans 2 to 13 in both directions, so 7.5 is its centre; this stroke is the minus,
    // and the upright one below turns it into a plus.
    p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (in)
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
    return QIcon(pixmap);
}

QToolButton* makeButton(QWidget* parent, const char* name, int tag, const QIcon& icon, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    // Kept as a dynamic property so that moveDate can read the step size from a plain QObject; the
    // zoom buttons carry 0, which moveDate ignores.
    button->setProperty("Tag", tag);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    // A click leaves the keyboard focus where it was, so a focused grid keeps receiving the arrow
    // keys.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    // A child widget does not fill itself with its palette's Window colour by default; without
    // this the parent's background would show instead.
    widget->setAutoFillBackground(true);
}

} // namespace

// Works from the outer panels inwards, since each widget needs its parent to exist first. The grid
// and all four headers must be in place before headers() is walked and before the two handlers are
// called at the end.
TFrameCustomGrid::TFrameCustomGrid(QWidget* parent)
    : QFrame(parent)
{
    resize(696, 452);
    setBackground(this, QColor(0xFF, 0xFF, 0xE1));   // info background

    pnlTimeGridDateFooter = makePanel(this, "pnlTimeGridDateFooter");
    pnlTimeGridDateFooter->setFixedHeight(41);
    pnlTimeGridDateMain = makePanel(this, "pnlTimeGridDateMain");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(pnlTimeGridDateMain, 1);
    outer->addWidget(pnlTimeGridDateFooter);

    pnlTimeGridDateGrid = makePanel(pnlTimeGridDateMain, "pnlTimeGridDateGrid");
    pnlTimeGridDateRight = makePanel(pnlTimeGridDateMain, "pnlTimeGridDateRight");
    // Room for two button columns of 27 pixels each.
    pnlTimeGridDateRight->setFixedWidth(54);
    auto* main = new QHBoxLayout(pnlTimeGridDateMain);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(pnlTimeGridDateGrid, 1);
    main->addWidget(pnlTimeGridDateRight);

    // navigation: back on the left, forward on the right; month, week, day
    pnlTimeGridDateNaviationsButons = makePanel(pnlTimeGridDateRight, "pnlTimeGridDateNaviationsButons");
    // The sum of the three button rows placed by hand below: 30 + 30 + 44.
    pnlTimeGridDateNaviationsButons->setFixedHeight(104);
    pnlTimeGridDateToolbar = makePanel(pnlTimeGridDateRight, "pnlTimeGridDateToolbar");
    auto* right = new QVBoxLayout(pnlTimeGridDateRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(pnlTimeGridDateNaviationsButons);
    right->addWidget(pnlTimeGridDateToolbar, 1);

    QWidget* nav = pnlTimeGridDateNaviationsButons;
    // Both buttons of a pair share one tag (2 month, 3 week, 4 day); the direction comes from the
    // slot they are connected to.
    spMonthPrior = makeButton(nav, "spMonthPrior", 2, arrowIcon(2, false, true), QStringLiteral("Einen Monat zurück"));
    spMonthNext = makeButton(nav, "spMonthNext", 2, arrowIcon(2, true, true), QStringLiteral("Einen Monat vor"));
    spWeeksPrior = makeButton(nav, "spWeeksPrior", 3, arrowIcon(2, false, false), QStringLiteral("Eine Woche zurück"));
    spWeeksNext = makeButton(nav, "spWeeksNext", 3, arrowIcon(2, true, false), QStringLiteral("Eine Woche vor"));
    spDayPrior = makeButton(nav, "spDayPrior", 4, arrowIcon(1, false, false), QStringLiteral("Einen Tag zurück"));
    spDaysNext = makeButton(nav, "spDaysNext", 4, arrowIcon(1, true, false), QStringLiteral("Einen Tag vor"));
    spMonthPrior->setGeometry(0, 0, 27, 30);
    spMonthNext->setGeometry(27, 0, 27, 30);
    spWeeksPrior->setGeometry(0, 30, 27, 30);
    spWeeksNext->setGeometry(27, 30, 27, 30);
    spDayPrior->setGeometry(0, 60, 27, 44);
    spDaysNext->setGeometry(27, 60, 27, 44);
    // The button is captured by value because the loop variable changes with each pass, and the
    // slot needs the very button clicked to read its tag.
    for (QToolButton* back : {spMonthPrior, spWeeksPrior, spDayPrior})
        connect(back, &QToolButton::clicked, this, [this, back] { spDayPriorClick(back); });
    for (QToolButton* forward : {spMonthNext, spWeeksNext, spDaysNext})
        connect(forward, &QToolButton::clicked, this, [this, forward] { spMonthNextClick(forward); });

    spZoomIn = makeButton(pnlTimeGridDateToolbar, "spZoomIn", 0, zoomIcon(true), QStringLiteral("Vergrößern"));
    spZoomOut = makeButton(pnlTimeGridDateToolbar, "spZoomOut", 0, zoomIcon(false), QStringLiteral("Verkleinern"));
    // At least 25 pixels, more if the style asks for taller buttons. At 25 the buttons reach from
    // 4 to 29, and the same margin of 4 below gives the toolbar a minimum height of 33.
    const int zoomHoehe = std::max({25, spZoomIn->sizeHint().height(), spZoomOut->sizeHint().height()});
    spZoomIn->setGeometry(2, 4, 25, zoomHoehe);
    spZoomOut->setGeometry(27, 4, 25, zoomHoehe);
    // the toolbar is never lower than its buttons with their margin: a window
    // that makes the grid shorter takes the room from the grid, not from them
    pnlTimeGridDateToolbar->setMinimumHeight(spZoomIn->geometry().bottom() + 1 + spZoomIn->y());
    connect(spZoomIn, &QToolButton::clicked, this, [this] { spZoomInClick(spZoomIn); });
    connect(spZoomOut, &QToolButton::clicked, this, [this] { spZoomOutClick(spZoomOut); });

    // headers above the grid
    pnlTimeGridDateTop = makePanel(pnlTimeGridDateGrid, "pnlTimeGridDateTop");
    // Exactly the four header heights set below, 19 + 18 + 16 + 16; change them together.
    pnlTimeGridDateTop->setFixedHeight(69);
    setBackground(pnlTimeGridDateTop, Qt::white);
    TimeGrid = new TDispTimeGrid(pnlTimeGridDateGrid);
    TimeGrid->setObjectName(QStringLiteral("TimeGrid"));
    auto* gridColumn = new QVBoxLayout(pnlTimeGridDateGrid);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);
    gridColumn->addWidget(pnlTimeGridDateTop);
    gridColumn->addWidget(TimeGrid, 1);

    pnlTimeGridDateLeftTop = makePanel(pnlTimeGridDateTop, "pnlTimeGridDateLeftTop");
    pnlTimeGridDateRightTop = makePanel(pnlTimeGridDateTop, "pnlTimeGridDateRightTop");
    auto* top = new QHBoxLayout(pnlTimeGridDateTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // No stretch here: the width is fixed by TimeGridTextWidthChanged, and the right part takes
    // the rest.
    top->addWidget(pnlTimeGridDateLeftTop);
    top->addWidget(pnlTimeGridDateRightTop, 1);

    ssMonthPanel1 = new TssMonthPanel(pnlTimeGridDateRightTop);
    ssMonthPanel1->setObjectName(QStringLiteral("ssMonthPanel1"));
    ssMonthPanel1->setFixedHeight(19);
    ssCalendarWeeksPanel1 = new TssCalendarWeeksPanel(pnlTimeGridDateRightTop);
    ssCalendarWeeksPanel1->setObjectName(QStringLiteral("ssCalendarWeeksPanel1"));
    ssCalendarWeeksPanel1->setFixedHeight(18);
    ssDayPanel1 = new TssDayPanel(pnlTimeGridDateRightTop);
    ssDayPanel1->setObjectName(QStringLiteral("ssDayPanel1"));
    ssDayPanel1->setFixedHeight(16);
    ssDayPanel1->SetDisplayFormat(QStringLiteral("ddd"));
    ssDayPanel2 = new TssDayPanel(pnlTimeGridDateRightTop);
    ssDayPanel2->setObjectName(QStringLiteral("ssDayPanel2"));
    ssDayPanel2->setFixedHeight(16);
    ssDayPanel2->SetDisplayFormat(QStringLiteral("dd"));
    auto* headerColumn = new QVBoxLayout(pnlTimeGridDateRightTop);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    QFont highlight = font();
    highlight.setBold(true);
    // The order of headers() is also the order of the rows from top to bottom.
    for (TssCustomDatesPanel* panel : headers()) {
        setBackground(panel, Qt::white);
        // Must equal the grid's cell width set below, or the header days drift away from the grid
        // columns.
        panel->SetDayWidth(20);
        headerColumn->addWidget(panel);
    }
    for (TssDayPanel* days : {ssDayPanel1, ssDayPanel2}) {
        days->SetHighlightFont(highlight);
        days->SetHighlightFontColor(Qt::red);
    }

    TimeGrid->SetCellWidth(20);
    TimeGrid->SetTextWidth(101);
    TimeGrid->SetTimeColor(QColor(0, 255, 0));
    TimeGrid->SetColor(Qt::white);
    TimeGrid->GridLineStyle().SetStyle(Qt::SolidLine);
    TimeGrid->GridLineStyle().SetWidth(1);
    TimeGrid->GridLineStyle().SetColor(Qt::black);
    TimeGrid->OnDateChange = [this](TDispTimeGrid* grid) { TimeGridDateChange(grid); };
    TimeGrid->OnTextWidthChanged = [this](TDispTimeGrid* grid) { TimeGridTextWidthChanged(grid); };

    // The callbacks were bound only after the grid got its widths, so both handlers are run once
    // by hand to give the headers their starting date and offset.
    TimeGridDateChange(TimeGrid);
    TimeGridTextWidthChanged(TimeGrid);
}

// SetZoom walks this list twice and pairs the widths by position, so the order must be the same on
// every call.
std::vector<TssCustomDatesPanel*> TFrameCustomGrid::headers() const
{
    return {ssMonthPanel1, ssCalendarWeeksPanel1, ssDayPanel1, ssDayPanel2};
}

// The factor is absolute, not relative to the current zoom. Unzoomed widths are recovered by
// dividing by the old zoom: a width of 40 at zoom 2 gives the base 20, and factor 4 makes it 80.
// Factors of 0 or below are ignored, which also keeps m_zoom usable as a divisor.
void TFrameCustomGrid::SetZoom(int factor)
{
    if (factor == m_zoom || factor <= 0)
        return;
    const int cellBase = TimeGrid->CellWidth() / m_zoom;
    std::vector<int> dayBases;
    for (TssCustomDatesPanel* panel : headers())
        dayBases.push_back(panel->DayWidth() / m_zoom);
    // the day widths are 16-bit values: a zoom beyond them is refused
    const qint64 limit = std::numeric_limits<quint16>::max();
    // Multiplied in 64 bits so that the product cannot overflow before the comparison. With base
    // 20, factor 2048 gives 40960 and passes, while 4096 gives 81920 and exceeds 65535.
    if (qint64(cellBase) * factor > limit)
        return;
    // All widths are checked before the first one is changed, so a refused zoom leaves headers and
    // grid matching at the old factor.
    for (int base : dayBases)
        if (qint64(base) * factor > limit)
            return;
    // May change only now, as the bases above were computed with the old value.
    m_zoom = factor;
    size_t i = 0;
    // The cast loses nothing, since each product was checked against the limit above.
    for (TssCustomDatesPanel* panel : headers())
        panel->SetDayWidth(quint16(dayBases[i++] * factor));
    TimeGrid->SetCellWidth(cellBase * factor);
}

// Moves the grid by one step of the sender's size; direction is -1 for back and 1 for forward.
void TFrameCustomGrid::moveDate(QObject* sender, int direction)
{
    // A null sender or a missing property yields 0, which ends in the default branch without
    // touching the date.
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    QDate date = TimeGrid->Date();
    try {
        switch (tag) {
        case 1:
            date = direction < 0 ? SubYears(1, date) : AddYears(1, date);
            break;
        case 2:
            // If the calculation throws, date is not assigned and the catch block returns before
            // SetDate.
            date = direction < 0 ? SubMonths(1, date) : AddMonths(1, date);
            break;
        case 3:
            date = date.addDays(7 * direction);
            break;
        case 4:
            date = date.addDays(direction);
            break;
        default:
            return;
        }
    } catch (const EssDateError&) {
        // no such day in the target month: the grid stays where it is
        QApplication::beep();
        return;
    }
    // Only the grid is set here; the headers follow through TimeGridDateChange.
    TimeGrid->SetDate(date);
}

void TFrameCustomGrid::spDayPriorClick(QObject* Sender)
{
    moveDate(Sender, -1);
}

void TFrameCustomGrid::spMonthNextClick(QObject* Sender)
{
    moveDate(Sender, 1);
}

// Doubles the zoom, so a 20-pixel day goes to 40, then 80, until SetZoom refuses a width over its
// limit.
void TFrameCustomGrid::spZoomInClick(QObject*)
{
    SetZoom(m_zoom * 2);
}

// Halves in whole numbers: 4, 2, 1. From 1 the result is 0, which SetZoom ignores, so 1 is the
// lowest zoom reached this way.
void TFrameCustomGrid::spZoomOutClick(QObject*)
{
    SetZoom(m_zoom / 2);
}

// Reads the date from TimeGrid rather than from the argument, so the constructor can call it
// directly as well.
void TFrameCustomGrid::TimeGridDateChange(QObject*)
{
    for (TssCustomDatesPanel* panel : headers())
        panel->SetDate(TimeGrid->Date());
}

// A caption width of 101 with a border of 1 pixel would give 102. This has to run again whenever
// the caption width changes, or the header days no longer stand above their columns.
void TFrameCustomGrid::TimeGridTextWidthChanged(QObject*)
{
    // the headers start where the grid's first day column starts: behind the
    // caption column and the grid's left border
    pnlTimeGridDateLeftTop->setFixedWidth(TimeGrid->TextWidth() + TimeGrid->frameWidth());
}
