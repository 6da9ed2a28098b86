#pragma once
// The frame every time grid lives in: month, calendar-week and day headers
// above the grid that follow its Date and zoom, buttons that move the shown
// period by a month, a week or a day, two zoom buttons, and a footer panel
// for the embedding form's own controls. Forms embed it and may call its
// handlers from their own.
#include "components/timegrid/datespanels.h"
#include "components/timegrid/disptimegrid.h"

#include <QFrame>
#include <QToolButton>

class TFrameCustomGrid : public QFrame {
    Q_OBJECT
public:
    explicit TFrameCustomGrid(QWidget* parent = nullptr);

    virtual QString className() const { return QStringLiteral("TFrameCustomGrid"); }

    int Zoom() const { return m_zoom; }
    // Cell width of the grid and day width of the headers become their base
    // width times the factor; nothing for the same factor, 0 or less, or a
    // width beyond 16 bits.
    void SetZoom(int factor);

    // Back buttons (tag 1 year, 2 month, 3 week, 4 day) and forward buttons;
    // the step is the sender's "Tag" property. A date that does not exist
    // (31 May + 1 month) leaves the grid's Date as it is.
    void spDayPriorClick(QObject* Sender);
    void spMonthNextClick(QObject* Sender);
    void spZoomInClick(QObject* Sender);
    void spZoomOutClick(QObject* Sender);
    // The grid's OnDateChange: the headers take the grid's Date.
    void TimeGridDateChange(QObject* Sender);
    // The grid's OnTextWidthChanged: the left top panel spans the caption column.
    void TimeGridTextWidthChanged(QObject* Sender);

    QFrame* pnlTimeGridDateFooter;
    QFrame* pnlTimeGridDateMain;
    QFrame* pnlTimeGridDateRight;
    QFrame* pnlTimeGridDateNaviationsButons;
    QFrame* pnlTimeGridDateToolbar;
    QFrame* pnlTimeGridDateGrid;
    QFrame* pnlTimeGridDateTop;
    QFrame* pnlTimeGridDateLeftTop;
    QFrame* pnlTimeGridDateRightTop;
    TssMonthPanel* ssMonthPanel1;
    TssCalendarWeeksPanel* ssCalendarWeeksPanel1;
    TssDayPanel* ssDayPanel1;
    TssDayPanel* ssDayPanel2;
    QToolButton* spMonthPrior;
    QToolButton* spMonthNext;
    QToolButton* spWeeksPrior;
    QToolButton* spWeeksNext;
    QToolButton* spDayPrior;
    QToolButton* spDaysNext;
    QToolButton* spZoomIn;
    QToolButton* spZoomOut;
    TDispTimeGrid* TimeGrid;

private:
    void moveDate(QObject* sender, int direction);
    std::vector<TssCustomDatesPanel*> headers() const;

    int m_zoom = 1;
};
