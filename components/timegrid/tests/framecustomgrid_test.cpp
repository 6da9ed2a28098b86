/*
 * Drives a shown TFrameCustomGrid through its child widgets and public setters and checks that the
 * time grid and its four date headers stay in step. A date or zoom change may start at a button, a
 * click handler or a setter; the tests then read the result back from both the grid and the
 * headers. Zoom multiplies a base cell width of 20 pixels, and refused input must leave the state
 * as it was. The last test works without the fixture, since it needs the frame inside a window
 * with a layout that can squeeze it.
 */
#include "components/timegrid/framecustomgrid.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so zoom, date and handlers set in one test
// don't reach the next.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<TFrameCustomGrid>();
        frame->resize(900, 400);
        // Showing the frame and handling pending events lets the layouts place the children; the
        // position checks read that geometry.
        frame->show();
        QApplication::processEvents();
    }
    std::vector<TssCustomDatesPanel*> headers() const
    {
        return {frame->ssMonthPanel1, frame->ssCalendarWeeksPanel1, frame->ssDayPanel1, frame->ssDayPanel2};
    }
    std::unique_ptr<TFrameCustomGrid> frame;
};

TEST_F(FrameTest, ComponentsAndHeadersLineUpWithTheDayColumns)
{
    EXPECT_EQ(frame->className(), QStringLiteral("TFrameCustomGrid"));
    // The lookup goes by object name through all nested children, so the spellings here have to
    // match the names the frame sets, odd ones included.
    for (const char* name : {"pnlTimeGridDateFooter", "pnlTimeGridDateMain", "pnlTimeGridDateRight",
                             "pnlTimeGridDateNaviationsButons", "pnlTimeGridDateToolbar", "pnlTimeGridDateGrid",
                             "pnlTimeGridDateTop", "pnlTimeGridDateLeftTop", "pnlTimeGridDateRightTop",
                             "ssMonthPanel1", "ssCalendarWeeksPanel1", "ssDayPanel1", "ssDayPanel2", "spMonthPrior",
                             "spMonthNext", "spWeeksPrior", "spWeeksNext", "spDayPrior", "spDaysNext", "spZoomIn",
                             "spZoomOut", "TimeGrid"})
        EXPECT_NE(frame->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(frame->Zoom(), 1);
    EXPECT_EQ(frame->pnlTimeGridDateFooter->height(), 41);
    EXPECT_EQ(frame->pnlTimeGridDateRight->width(), 54);
    EXPECT_EQ(frame->pnlTimeGridDateTop->height(), 69);
    EXPECT_EQ(frame->ssMonthPanel1->DisplayFormat(), QStringLiteral("mmmm (yy)"));
    EXPECT_EQ(frame->ssDayPanel1->DisplayFormat(), QStringLiteral("ddd"));
    EXPECT_EQ(frame->ssDayPanel2->DisplayFormat(), QStringLiteral("dd"));
    // The tag picks the unit of a step: 2 is a month, 3 a week, 4 a day. The click handlers read
    // it from their sender.
    EXPECT_EQ(frame->spMonthPrior->property("Tag").toInt(), 2);
    EXPECT_EQ(frame->spWeeksNext->property("Tag").toInt(), 3);
    EXPECT_EQ(frame->spDaysNext->property("Tag").toInt(), 4);

    TDispTimeGrid* grid = frame->TimeGrid;
    EXPECT_EQ(grid->CellWidth(), 20);
    EXPECT_EQ(grid->TextWidth(), 101);
    // Left edge of the first day column in frame coordinates: the grid's content edge plus the
    // caption width. Being a lambda, it is worked out anew at each call, so the check after
    // SetTextWidth uses 160 rather than 101.
    auto firstDayX = [&] { return grid->mapTo(frame.get(), QPoint(grid->contentsRect().left() + grid->TextWidth(), 0)).x(); };
    for (TssCustomDatesPanel* panel : headers()) {
        EXPECT_EQ(panel->mapTo(frame.get(), QPoint(0, 0)).x(), firstDayX()) << panel->objectName().toStdString();
        EXPECT_EQ(panel->DayWidth(), 20);
        EXPECT_EQ(panel->Date(), grid->Date());
    }
    // a new caption width moves the headers with the day columns
    grid->SetTextWidth(160);
    QApplication::processEvents();
    EXPECT_EQ(frame->ssDayPanel2->mapTo(frame.get(), QPoint(0, 0)).x(), firstDayX());
}

TEST_F(FrameTest, ButtonsMoveTheDateByTheirStep)
{
    TDispTimeGrid* grid = frame->TimeGrid;
    grid->SetDate(QDate(2024, 5, 15));
    // The steps build on each other, so their order matters: each expected date starts from the
    // one before. The second click on spMonthPrior ends at 15 April 2024, where the tag checks
    // below begin.
    struct Step {
        QToolButton* button;
        QDate expected;
    } steps[] = {
        {frame->spWeeksNext, QDate(2024, 5, 22)},  {frame->spWeeksPrior, QDate(2024, 5, 15)},
        {frame->spDaysNext, QDate(2024, 5, 16)},   {frame->spDayPrior, QDate(2024, 5, 15)},
        {frame->spMonthNext, QDate(2024, 6, 15)},  {frame->spMonthPrior, QDate(2024, 5, 15)},
        {frame->spMonthPrior, QDate(2024, 4, 15)},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(grid->Date(), step.expected) << step.button->objectName().toStdString();
        EXPECT_EQ(frame->ssDayPanel2->Date(), step.expected);
        EXPECT_EQ(frame->ssMonthPanel1->Date(), step.expected);
    }
    // tag 1: a year; other tags: nothing
    QObject yearStep;
    // A plain QObject serves as sender because the handler needs just its Tag. The handler gives
    // the direction and the tag the unit, so even spDayPriorClick goes back a whole year with tag
    // 1.
    yearStep.setProperty("Tag", 1);
    frame->spMonthNextClick(&yearStep);
    EXPECT_EQ(grid->Date(), QDate(2025, 4, 15));
    frame->spDayPriorClick(&yearStep);
    EXPECT_EQ(grid->Date(), QDate(2024, 4, 15));
    QObject noStep;
    noStep.setProperty("Tag", 7);
    frame->spMonthNextClick(&noStep);
    EXPECT_EQ(grid->Date(), QDate(2024, 4, 15));
}

TEST_F(FrameTest, MonthStepToAMissingDayKeepsTheDate)
{
    TDispTimeGrid* grid = frame->TimeGrid;
    grid->SetDate(QDate(2024, 5, 31));
    int changes = 0;
    // Assigning OnDateChange replaces the handler it held, so the lambda passes the call on to
    // TimeGridDateChange. Without that the header check at the end of this test would fail.
    grid->OnDateChange = [&](TDispTimeGrid* g) {
        ++changes;
        frame->TimeGridDateChange(g);
    };
    QTest::mouseClick(frame->spMonthNext, Qt::LeftButton);   // no 31 June
    EXPECT_EQ(grid->Date(), QDate(2024, 5, 31));
    QTest::mouseClick(frame->spMonthPrior, Qt::LeftButton);   // no 31 April
    EXPECT_EQ(grid->Date(), QDate(2024, 5, 31));
    // A refused step must not notify either; an unchanged date alone would not show that.
    EXPECT_EQ(changes, 0);
    QTest::mouseClick(frame->spWeeksNext, Qt::LeftButton);
    EXPECT_EQ(grid->Date(), QDate(2024, 6, 7));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(frame->ssCalendarWeeksPanel1->Date(), QDate(2024, 6, 7));
}

TEST_F(FrameTest, ZoomScalesCellAndDayWidths)
{
    // Collects the grid's cell width and the four header day widths, so one comparison with five
    // equal values shows that none lags behind.
    auto widths = [&] {
        std::vector<int> w{frame->TimeGrid->CellWidth()};
        for (TssCustomDatesPanel* panel : headers())
            w.push_back(panel->DayWidth());
        return w;
    };
    QTest::mouseClick(frame->spZoomIn, Qt::LeftButton);
    EXPECT_EQ(widths(), std::vector<int>(5, 40));
    QTest::mouseClick(frame->spZoomIn, Qt::LeftButton);
    EXPECT_EQ(widths(), std::vector<int>(5, 80));
    EXPECT_EQ(frame->Zoom(), 4);
    QTest::mouseClick(frame->spZoomOut, Qt::LeftButton);
    EXPECT_EQ(widths(), std::vector<int>(5, 40));
    frame->SetZoom(8);   // as the control station opens
    EXPECT_EQ(widths(), std::vector<int>(5, 160));
    frame->SetZoom(1);
    // Zooming out halves the factor in whole numbers, so 1 would become 0, which is refused.
    QTest::mouseClick(frame->spZoomOut, Qt::LeftButton);   // factor 0: nothing
    EXPECT_EQ(frame->Zoom(), 1);
    EXPECT_EQ(widths(), std::vector<int>(5, 20));
    // One check covers both refusals: had -2 been taken, the factor would no longer be 1 after
    // 4096 is turned down.
    frame->SetZoom(-2);
    frame->SetZoom(4096);   // 81920 pixels per day: beyond 16 bits, refused
    EXPECT_EQ(frame->Zoom(), 1);
    // 2048 * 20 = 40960 still fits an unsigned 16-bit width, though not a signed one.
    frame->SetZoom(2048);
    EXPECT_EQ(widths(), std::vector<int>(5, 40960));
    // the grid's cells follow the zoom
    TSTimeGridRow* row = frame->TimeGrid->Rows().Add(nullptr, QStringLiteral("100 / Laser"));
    frame->SetZoom(2);
    // A row has its first item without AddItem, and that item holds one cell more than the visible
    // day count.
    EXPECT_EQ(row->GetItem(0)->CellCount(), frame->TimeGrid->VisibleDayCount() + 1);
}

} // namespace

namespace {

// the part of the widget a user sees inside the ancestors up to `bis`
QRect sichtbar(const QWidget* w, const QWidget* bis)
{
    QRect r = w->rect();
    // Each round first moves the rectangle into the parent's coordinates, then clips it there; the
    // other order would clip against the wrong origin. A 25-pixel button at y 30 in a parent 40
    // high keeps rows 30 to 39, so 10 pixels. Nothing visible gives an empty rectangle.
    for (const QWidget* p = w; p != bis && p->parentWidget(); p = p->parentWidget()) {
        r.translate(p->pos());
        r &= p->parentWidget()->rect();
    }
    return r;
}

// A window that makes the grid as short as it can keeps every navigation
// and zoom button whole: the component's minimum holds its toolbar and its
// footer, the window needs no height of its own for them
TEST(FrameMinimum, AGridShrunkToItsMinimumKeepsItsButtonsWhole)
{
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* frame = new TFrameCustomGrid(&fenster);
    spalte->addWidget(frame, 1);
    fenster.resize(900, 10);
    fenster.show();
    QApplication::processEvents();
    // Guards the checks below: in a frame taller than its minimum the buttons would be whole
    // anyway and prove nothing.
    ASSERT_LE(frame->height(), frame->minimumSizeHint().height() + 1) << "the window did not shrink the grid";
    for (QToolButton* knopf : {frame->spMonthPrior, frame->spMonthNext, frame->spWeeksPrior, frame->spWeeksNext,
                               frame->spDayPrior, frame->spDaysNext, frame->spZoomIn, frame->spZoomOut}) {
        SCOPED_TRACE(knopf->objectName().toStdString());
        const QRect r = sichtbar(knopf, frame);
        EXPECT_EQ(r.size(), knopf->size());
        // A button squeezed by its layout is still fully visible at its reduced size, so its
        // height is also held against the size hint.
        EXPECT_GE(r.height(), knopf->sizeHint().height());
    }
    // the footer below the buttons stays whole too
    EXPECT_EQ(sichtbar(frame->pnlTimeGridDateFooter, frame).height(), frame->pnlTimeGridDateFooter->height());
    EXPECT_GE(frame->pnlTimeGridDateFooter->height(), frame->pnlTimeGridDateFooter->minimumHeight());
}

} // namespace
