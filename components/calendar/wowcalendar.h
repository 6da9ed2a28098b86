#pragma once
// TwowCalendar: the program's month sheet. A German month with a week-number
// column (ISO weeks), the public holidays of a federal state shaded and named
// in a hint, a red circle around the chosen date, shaded weekend columns, a
// popup menu for jumping to another year or month, and optional selection of
// several days. Calendars linked by PrevCalendar / NextCalendar show
// consecutive months and share one date and one selection (kept by the
// first calendar of the chain).
//
// It offers the value part of the input-control operations (its date) and
// the state store (its date or selected days in a JSON object).
#include <QDate>
#include <QFont>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "components/util/colors.h"
#include "components/util/helpers.h"
#include "components/validation/qvcinterfaces.h"

namespace mv::comp {

// weekdays as a set: bit (day of week − 1), Monday = 1 … Sunday = 7
using TWeekDays = quint8;
constexpr TWeekDays WeekDayBit(int dayOfWeek) { return TWeekDays(1u << (dayOfWeek - 1)); }
constexpr TWeekDays AllWeekDays = 0x7F;
constexpr TWeekDays Weekend = WeekDayBit(6) | WeekDayBit(7);

// which modifier keys extend a multiple selection
enum TCalendarKey : quint8 { ControlKey = 1, ShiftKey = 2 };
using TKeys = quint8;

class TwowCalendar : public QWidget, public IqvcValue, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowCalendar")
public:
    explicit TwowCalendar(QWidget* parent = nullptr);
    ~TwowCalendar() override;

    // --- chain -------------------------------------------------------------------
    TwowCalendar* NextCalendar() const { return m_next; }
    void SetNextCalendar(TwowCalendar* c) { m_next = c; }
    TwowCalendar* PrevCalendar() const { return m_prev; }
    void SetPrevCalendar(TwowCalendar* c) { m_prev = c; }
    // the first calendar of the chain (this one without a PrevCalendar)
    TwowCalendar* FirstCalendar() const;
    // position in the chain, 0 for the first
    int ChainPosition() const;

    // --- date and month -------------------------------------------------------------
    // the chosen date of the chain (the first calendar's)
    QDate Date() const;
    // every calendar of the chain takes it; a cycle of PrevCalendar links shows
    // "Zirkulare Verkettung von wowCalender-Komponenten" and changes nothing
    void SetDate(const QDate& d);
    int Month() const { return m_month; }
    // beyond 1..12 the year moves; the chain moves along
    void SetMonth(int m);
    int Year() const { return m_year; }
    // 1900 or later
    void SetYear(int y);
    // shows the date's month (moving the chain), then sets the date
    void ShowDate(const QDate& d);
    // from the first calendar, which shows month − its position, each
    // following calendar the next month
    void MoveChain(int month, int year, int offset = 0);
    // what a form resource does after reading a first calendar of a chain:
    // the following calendars show the following months
    void Loaded();

    // --- selection (with MultiSelect, kept by the first calendar) -------------------
    bool MultiSelect = false;
    bool SelectHoliday = true;
    TWeekDays SelectedWeekdays = AllWeekDays;
    void ClearSelection();
    int SelectedCount() const;
    int IndexOfSelected(const QDate& d) const;
    void AddSelected(const QDate& d);
    void RemoveSelected(const QDate& d);
    QList<QDate> Selected() const;

    // --- holidays -----------------------------------------------------------------------
    TBundesland Bundesland() const { return m_bundesland; }
    void SetBundesland(TBundesland b);
    // by the federal state or the owner's OnGetHoliday
    bool IsHolidayDate(const QDate& d, QString* name = nullptr);
    bool DoGetHoliday(const QDate& d, QString& name);

    // --- look ------------------------------------------------------------------------------
    TWeekDays ShaddowWeekdays() const { return m_shadowWeekdays; }
    void SetShaddowWeekdays(TWeekDays v);
    TColor TitleColor = clBtnFace;
    TColor WeekDayColor = clBtnFace;
    TColor WeekColor = clBtnFace;
    TColor Color = clWhite;
    TColor DayShadeColor = RGBColor(240, 240, 240);
    TColor HolidayColor = RGBColor(255, 180, 179);
    TColor SelectedColor = clHighlight;
    TColor SundayFontColor = clRed;
    // writes a colour and repaints when it changed
    void SetColour(TColor& member, TColor value);
    QFont Font() const { return font(); }
    TColor FontColor = clBlack;
    QFont TitleFont;
    TColor TitleFontColor = clBlack;
    QFont WeekDayFont;
    TColor WeekDayFontColor = clBlack;
    bool ShowHolidayAsHint = true;
    TKeys ControlKeys = ControlKey | ShiftKey;
    bool IsFilter = true;
    // reads false; any write copies the look and handlers of PrevCalendar
    bool CopyPropertiesFromPrevCalendar() const { return false; }
    void SetCopyPropertiesFromPrevCalendar(bool);

    // --- events -------------------------------------------------------------------------------
    std::function<void(TwowCalendar&)> OnClick, OnDblClick, OnEnter, OnExit;
    std::function<void(TwowCalendar&, Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)> OnMouseDown, OnMouseUp;
    std::function<void(TwowCalendar&, const QDate&)> OnMouseOverDate;
    // the owner may colour a day cell (brush starts clear)
    std::function<void(TwowCalendar&, const QDate&, QBrush&, QPen&, QFont&, QColor& fontColor)> OnCalcCellColor;
    std::function<void(TwowCalendar&, const QDate&, bool& isHoliday, QString& name)> OnGetHoliday;

    // --- IqvcValue / IqvcStoreState ------------------------------------------------------------
    QVariant GetValue() const override { return Date(); }
    void SetValue(const QVariant& v) override { SetDate(v.toDate()); }
    bool GetIsFilter() const override { return IsFilter; }
    void SetIsFilter(bool v) override { IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    // a text that is no date raises ConvertError; a missing value changes nothing
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;

    // --- geometry (for tests and the mouse) ------------------------------------------------------
    // the day at a point, invalid outside the days
    QDate DayAt(const QPoint& p);
    // the week row at a point: its Monday, invalid outside
    QDate WeekRowAt(const QPoint& p);
    // the week numbers of the rows drawn, top to bottom
    QList<int> WeekNumbers();
    QRect DayRect(int day);
    // a press as the mouse gives it
    void PressAt(const QPoint& p, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // the popup menu of the title rows, rebuilt for the shown year and month
    QMenu* BuildPopup();
    // the hint shown over a point (empty: none)
    QString HintAt(const QPoint& p);

    static QString MonthName(int month);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    QSize sizeHint() const override { return QSize(200, 160); }

private:
    struct Layout {
        int r = 0, k = 0;
        QRect dayRects[31];
        int dayCount = 0;
        QRect weekRects[7];
        QDate weekMonday[7];
        int weekNumber[7] = {};
        int weekRows = 0;
    };
    void computeLayout();
    void show(int month, int year);
    void repaintChain();
    void setDateHere(const QDate& d);
    QList<TwowCalendar*> chain() const;
    bool prevCycle() const;

    TBundesland m_bundesland = TBundesland::Bayern;
    QDate m_date;
    int m_month = 1;
    int m_year = 1900;
    QPointer<TwowCalendar> m_next, m_prev;
    QList<QDate> m_selected;  // first calendar only
    TWeekDays m_shadowWeekdays = Weekend;
    Layout m_layout;
    QMenu* m_popup = nullptr;
};

} // namespace mv::comp
