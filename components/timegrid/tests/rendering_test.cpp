// Renders a filled time grid frame offscreen, as a planner sees it, and
// keeps the pictures in the test work folder.
#include "components/timegrid/framecustomgrid.h"

#include "platform/text/format.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

QString pictureFolder()
{
    QString folder = qEnvironmentVariable("MV_TEST_WORKDIR");
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    return folder;
}

const QColor kFirm(0, 255, 0);          // firm capacity
const QColor kLate(255, 160, 0);        // late shift
const QColor kMaintenance(255, 0, 255); // maintenance

// A cost-centre calendar: six work centres, one with two shifts, one with a
// sub-centre, weekdays filled, weekends and holidays free.
void fill(TFrameCustomGrid& frame, const QDate& first)
{
    TDispTimeGrid* grid = frame.TimeGrid;
    grid->BeginUpdate();
    grid->ClearTimes();
    grid->Rows().Clear();
    grid->SetDate(first);
    const QStringList holidays{QStringLiteral("01.05.2024"), QStringLiteral("09.05.2024"),
                               QStringLiteral("20.05.2024"), QStringLiteral("30.05.2024")};
    for (TssDayPanel* days : {frame.ssDayPanel1, frame.ssDayPanel2}) {
        days->SetHighlightWeekDays({wdSaturday, wdSunday});
        days->SetHighlightDates(holidays);
    }
    struct Centre {
        int number;
        const char* name;
        int shifts;
        bool child;
    } centres[] = {
        {100, "Laser", 1, false},     {110, "Abkanten", 2, false}, {111, "Abkanten klein", 1, true},
        {200, "Schweißen", 1, false}, {300, "Montage", 1, false},  {400, "Lackiererei", 1, false},
        {500, "Versand", 1, false},
    };
    TSTimeGridRow* parent = nullptr;
    for (const Centre& c : centres) {
        const QString caption = QStringLiteral("%1 / %2").arg(c.number).arg(QString::fromUtf8(c.name));
        TSTimeGridRow* row = grid->Rows().Add(c.child ? parent : nullptr, caption);
        if (!c.child)
            parent = row;
        row->SetUserData(c.number);
        row->SetColor(c.shifts > 1 ? QColor(236, 241, 244) : QColor(Qt::white));
        for (int s = 1; s < c.shifts; ++s)
            row->AddItem();
        for (int d = 0; d < 60; ++d) {
            const QDate day = first.addDays(d);
            if (day.dayOfWeek() >= 6 || holidays.contains(mv::text::dateToStr(day)))
                continue;
            for (int s = 0; s < row->ItemCount(); ++s) {
                TsTimeGridTimes* times = row->GetItem(s)->TimesOfDate(day);
                const int start = s == 0 ? 6 : 14;
                const int length = c.number == 500 ? 6 : 8;
                TSTimeGridTime* time = times->Add(QDateTime(day, QTime(start, 0)), QDateTime(day, QTime(start + length, 0)));
                time->SetColor(s == 0 ? kFirm : kLate);
                if (c.number == 200 && day.dayOfWeek() == 3)
                    time->SetColor(kMaintenance);
            }
        }
    }
    grid->EndUpdate();
}

QImage render(TFrameCustomGrid& frame, const QString& name)
{
    QApplication::processEvents();
    const QImage image = frame.grab().toImage();
    const QString path = pictureFolder() + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    std::cout << "picture: " << path.toStdString() << std::endl;
    return image;
}

QColor pixelAt(const QImage& image, TFrameCustomGrid& frame, QWidget* widget, const QPoint& pos)
{
    return image.pixelColor(widget->mapTo(&frame, pos));
}

TEST(TimeGridRendering, CostCentreCalendarOverview)
{
    TFrameCustomGrid frame;
    frame.resize(1000, 380);
    frame.show();
    const QDate first(2024, 4, 29);   // a Monday, 1 May in view
    fill(frame, first);
    TDispTimeGrid* grid = frame.TimeGrid;
    // the planner marks two weeks of the laser and the press brake
    TSTimeGridRow* laser = grid->Rows().GetRow(0);
    TSTimeGridRow* press = grid->Rows().GetRow(1);
    grid->ClickCell(laser->GetItem(0)->CellOfDate(first.addDays(14)), Qt::NoModifier);
    grid->ClickCell(press->GetItem(1)->CellOfDate(first.addDays(18)), Qt::ShiftModifier);
    EXPECT_EQ(grid->Selection().Count(), 5 * 3);

    const QImage image = render(frame, QStringLiteral("timegrid_overview.png"));
    grid->UpdateLayout();
    const QPoint origin = grid->contentsRect().topLeft();
    // a Monday's firm block of the laser is green; the Saturday cell is white
    const TSTimeGridTime* block = laser->GetItem(0)->FindTimes(first)->GetTime(0);
    const TimeGridRect bar = block->Area();
    EXPECT_EQ(pixelAt(image, frame, grid, origin + QPoint((bar.left + bar.right) / 2, bar.top + 3)), kFirm);
    const TimeGridRect saturday = laser->GetItem(0)->CellOfDate(first.addDays(5))->Area();
    EXPECT_EQ(pixelAt(image, frame, grid, origin + QPoint(saturday.left + 3, saturday.top + 3)), QColor(Qt::white));
    // 1 May is free; the marked block is drawn in the selection colour
    EXPECT_EQ(laser->GetItem(0)->FindTimes(first.addDays(2)), nullptr);
    const TimeGridRect marked = press->GetItem(0)->CellOfDate(first.addDays(16))->Area();
    EXPECT_EQ(pixelAt(image, frame, grid, origin + QPoint(marked.left + 2, marked.top + 2)), grid->SelectionColor());
    // the month header divides April from May after the first two days
    const std::vector<TssDateSegment> months = frame.ssMonthPanel1->Segments();
    ASSERT_GE(months.size(), 2u);
    EXPECT_EQ(months[0].right, 40);
    EXPECT_EQ(months[0].text, QStringLiteral("April (24)"));
    EXPECT_EQ(months[1].text, QStringLiteral("Mai (24)"));
    EXPECT_EQ(frame.ssCalendarWeeksPanel1->Segments()[0].text, QStringLiteral("KW 18"));
    // weekends and holidays are highlighted in the day header
    const std::vector<TssDateSegment> days = frame.ssDayPanel2->Segments();
    EXPECT_FALSE(days[0].highlighted);
    EXPECT_TRUE(days[2].highlighted);   // 1 May
    EXPECT_TRUE(days[5].highlighted);   // Saturday
}

TEST(TimeGridRendering, ZoomedDayWithHourScale)
{
    TFrameCustomGrid frame;
    frame.resize(1000, 380);
    frame.show();
    const QDate first(2024, 5, 13);
    fill(frame, first);
    TDispTimeGrid* grid = frame.TimeGrid;
    frame.SetZoom(8);
    grid->SetTimeScaleVisible(true);
    grid->SetTimeTextVisible(true);
    grid->SetTimeSelectColor(QColor(0, 0, 255));
    TSTimeGridTime* block = grid->Rows().GetRow(1)->GetItem(1)->FindTimes(first.addDays(1))->GetTime(0);
    block->SetSelected(true);
    const QImage image = render(frame, QStringLiteral("timegrid_zoomed.png"));
    grid->UpdateLayout();
    EXPECT_EQ(grid->CellWidth(), 160);
    EXPECT_EQ(frame.ssDayPanel2->DayWidth(), 160);
    // 14:00 to 22:00 in a 160-pixel cell: 93 .. 147 pixels from its left edge
    const TimeGridRect cell = block->GetCell()->Area();
    EXPECT_EQ(block->Area().left, cell.left + 93);
    EXPECT_EQ(block->Area().right, cell.left + 148);
    EXPECT_EQ(block->Area().bottom, cell.top + cell.height() / 2 - 1);
    const QPoint origin = grid->contentsRect().topLeft();
    EXPECT_EQ(pixelAt(image, frame, grid, origin + QPoint(block->Area().left + 1, block->Area().top + 1)),
              QColor(0, 0, 255));
    // a tick of the hour scale stands at 12 o'clock
    EXPECT_EQ(pixelAt(image, frame, grid, origin + QPoint(cell.left + 80, cell.bottom - 2)), QColor(Qt::black));
}

} // namespace
