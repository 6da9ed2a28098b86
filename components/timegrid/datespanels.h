#pragma once
// The date header panels above the time grid: months, calendar weeks and
// days, each drawn as segments from the panel's Date on, DayWidth pixels per
// day, so that they line up with the grid's day columns.
#include <QDate>
#include <QFont>
#include <QFrame>
#include <QSet>
#include <QStringList>
#include <vector>

// One drawn segment: x from left to right (exclusive), whether a dividing
// line stands at its right edge, its text and (day panel) whether the text is
// highlighted.
struct TssDateSegment {
    int left = 0;
    int right = 0;
    bool line = false;
    QDate first;
    QString text;
    bool highlighted = false;
};

class TssCustomDatesPanel : public QFrame {
    Q_OBJECT
public:
    explicit TssCustomDatesPanel(QWidget* parent = nullptr);

    virtual QString className() const { return QStringLiteral("TssCustomDatesPanel"); }
    // Read-only version number of the panel kind.
    virtual double VersionNr() const { return 0; }

    quint16 DayWidth() const { return m_dayWidth; }
    void SetDayWidth(quint16 width);
    QDate Date() const { return m_date; }
    void SetDate(const QDate& date);
    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString& format);
    // A non-empty format makes the hint the panel's Date in that format.
    QString DateHintFormat() const { return m_dateHintFormat; }
    void SetDateHintFormat(const QString& format);

    // The segments as they are drawn at the panel's current width.
    std::vector<TssDateSegment> Segments() const;

protected:
    // Days of the segment that begins with `first` (at least 1; 0 = nothing
    // to draw).
    virtual int SegmentDays(const QDate& first) const;
    virtual QString SegmentText(const QDate& first) const;
    virtual bool SegmentHighlighted(const QDate& first) const;
    virtual QFont SegmentFont(const TssDateSegment& segment) const;
    virtual QColor SegmentColor(const TssDateSegment& segment) const;

    void paintEvent(QPaintEvent* event) override;

private:
    quint16 m_dayWidth = 20;
    QDate m_date;
    QString m_displayFormat;
    QString m_dateHintFormat;
};

// Months: the rest of the month of Date, then whole months.
class TssMonthPanel : public TssCustomDatesPanel {
    Q_OBJECT
public:
    explicit TssMonthPanel(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("TssMonthPanel"); }
    double VersionNr() const override { return 0.01; }

protected:
    int SegmentDays(const QDate& first) const override;
};

// Calendar weeks: "KW " and the ISO week number per week.
class TssCalendarWeeksPanel : public TssCustomDatesPanel {
    Q_OBJECT
public:
    explicit TssCalendarWeeksPanel(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("TssCalendarWeeksPanel"); }
    double VersionNr() const override { return 0.01; }

protected:
    int SegmentDays(const QDate& first) const override;
    QString SegmentText(const QDate& first) const override;
};

enum TWeekDay { wdSunday, wdMonday, wdTuesday, wdWednesday, wdThursday, wdFriday, wdSaturday };
using TWeekDays = QSet<TWeekDay>;

// Days: one segment per day; weekdays of HighlightWeekDays and the dates of
// HighlightDates (texts as dateToStr writes them) in HighlightFont.
class TssDayPanel : public TssCustomDatesPanel {
    Q_OBJECT
public:
    explicit TssDayPanel(QWidget* parent = nullptr);
    QString className() const override { return QStringLiteral("TssDayPanel"); }
    double VersionNr() const override { return 0.01; }

    QFont HighlightFont() const { return m_highlightFont; }
    void SetHighlightFont(const QFont& font);
    QColor HighlightFontColor() const { return m_highlightColor; }
    void SetHighlightFontColor(const QColor& color);
    TWeekDays HighlightWeekDays() const { return m_highlightWeekDays; }
    void SetHighlightWeekDays(const TWeekDays& days);
    // The highlighted dates; forms fill the list directly (no repaint).
    QStringList& GetHighlightDates() { return m_highlightDates; }
    void SetHighlightDates(const QStringList& dates) { m_highlightDates = dates; }

protected:
    int SegmentDays(const QDate& first) const override;
    bool SegmentHighlighted(const QDate& first) const override;
    QFont SegmentFont(const TssDateSegment& segment) const override;
    QColor SegmentColor(const TssDateSegment& segment) const override;

private:
    QFont m_highlightFont;
    QColor m_highlightColor = Qt::red;
    TWeekDays m_highlightWeekDays;
    QStringList m_highlightDates;
};
