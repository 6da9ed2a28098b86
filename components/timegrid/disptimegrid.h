#pragma once
// The time grid: a vertical list of rows (cost centres, machines, people),
// each with one or more item lines, and to the right of the row captions one
// column per day from Date on. Time entries of a day are drawn as bars along
// a 24-hour axis in their day cell, optionally over an hour scale. The user
// selects day cells (click, Ctrl-click, Shift-click, arrow keys) and time
// entries, gets hints and drags onto them; the owning form reacts through the
// On... events.
//
// Coordinates of areas, hit-tests and events are client coordinates: inside
// the border, (0, 0) at the top left of the caption column.
#include "components/timegrid/sslinestyle.h"
#include "components/timegrid/timegridmodel.h"
#include "components/timegrid/timegridselection.h"

#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>


class QMimeData;
class QPainter;
class QScrollBar;

enum class TimeGridScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Other };
enum class TimeGridDragState { Enter, Move, Leave };

// What lies under a point: a time entry, else a time frame, else a cell.
struct TimeGridElement {
    TSTimeGridTime* Time = nullptr;
    TSTimeGridTimeFrame* Frame = nullptr;
    TSTimeGridCell* Cell = nullptr;
    bool isNone() const { return !Time && !Frame && !Cell; }
};

class TDispTimeGrid : public QFrame {
    Q_OBJECT
public:
    explicit TDispTimeGrid(QWidget* parent = nullptr);
    ~TDispTimeGrid() override;

    virtual QString className() const { return QStringLiteral("TDispTimeGrid"); }

    // --- properties
    QColor SelectionColor() const { return m_selectionColor; }
    void SetSelectionColor(const QColor& color);
    QColor SelectionTextColor() const { return m_selectionTextColor; }
    void SetSelectionTextColor(const QColor& color);
    int CellWidth() const { return m_cellWidth; }
    void SetCellWidth(int width);
    quint16 RowHeight() const { return m_rowHeight; }
    void SetRowHeight(quint16 height);
    int TextWidth() const { return m_textWidth; }
    void SetTextWidth(int width);
    QFont TimeFont() const { return m_timeFont; }
    void SetTimeFont(const QFont& font);
    QColor TimeFontColor() const { return m_timeFontColor; }
    void SetTimeFontColor(const QColor& color);
    QFont TimeScaleFont() const { return m_timeScaleFont; }
    void SetTimeScaleFont(const QFont& font);
    QColor TimeScaleFontColor() const { return m_timeScaleFontColor; }
    void SetTimeScaleFontColor(const QColor& color);
    QColor TimeColor() const { return m_timeColor; }
    void SetTimeColor(const QColor& color);
    QColor TimeSelectColor() const { return m_timeSelectColor; }
    void SetTimeSelectColor(const QColor& color) { m_timeSelectColor = color; }
    QDate Date() const { return m_date; }
    void SetDate(const QDate& value);
    bool TimeTextVisible() const { return m_timeTextVisible; }
    void SetTimeTextVisible(bool visible);
    bool TimeScaleVisible() const { return m_timeScaleVisible; }
    void SetTimeScaleVisible(bool visible);
    TssLineStyle& GridLineStyle() { return m_gridLineStyle; }
    // Background of the cells.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    // Starts a drag by itself when the left button moves while pressed.
    bool DragAutomatic() const { return m_dragAutomatic; }
    void SetDragAutomatic(bool automatic) { m_dragAutomatic = automatic; }
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    // --- model
    TSTimeGridRows& Rows() { return m_rows; }
    TDispTimeGridSelection& Selection() { return m_selection; }
    // The selected (focused) time entry, none when no bar is selected.
    TSTimeGridTime* SelectedTime() const { return m_selectedTime; }

    // Paint lock: while above 0 nothing is drawn; the outermost EndUpdate repaints.
    void BeginUpdate();
    void EndUpdate();
    int UpdateLock() const { return m_paintLock; }
    // Repaints the control (nothing while locked, hidden or being destroyed).
    void Invalidate();
    // Forgets the selected entry and empties every entry list of every item.
    void ClearTimes();
    // Whole days that fit beside the caption column.
    int VisibleDayCount() const;
    // Gives every item exactly VisibleDayCount() + 1 cells.
    void AdjustCellCount();
    int TopRow() const { return m_topRow; }
    void SetTopRow(int index);
    // Scroll-bar command: line, page, thumb (position = the thumb's row).
    void Scroll(TimeGridScrollCode code, int position = 0);
    // Width and height of the client area (inside the border, without the scroll bar).
    int ClientWidth() const;
    int ClientHeight() const;

    // --- hit-testing (client coordinates; the layout of the last paint)
    TSTimeGridRow* RowAt(int x, int y);
    TSTimeGridItem* ItemAt(int x, int y);
    TSTimeGridCell* CellAt(int x, int y);
    TSTimeGridTime* TimeAt(int x, int y);
    TSTimeGridTimeFrame* TimeFrameAt(int x, int y);
    TimeGridElement ElementAt(int x, int y);
    // Lays out the rows (areas of rows, items, cells and bars) as painting does.
    void UpdateLayout();

    // The selection reaction to a click on a cell with the given keys held.
    void ClickCell(TSTimeGridCell* cell, Qt::KeyboardModifiers modifiers);
    // Hint of the element at the point; the current hint text and its area.
    virtual void ShowHintAt(int x, int y);
    QString Hint() const { return m_hint; }
    TimeGridRect HintArea() const { return m_hintArea; }
    // The drag object a drag started at the point carries (the start events
    // may supply it); never null.
    QMimeData* CreateDragObject(int x, int y);

    // Repaints one cell of a day (nothing when the day is not shown).
    void RepaintCell(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date);

    // --- events
    std::function<void(TDispTimeGrid*, const QDate&, TSTimeGridRow*, TSTimeGridItem*, bool& ACan)> OnBeforeSelectCell;
    std::function<void(TDispTimeGrid*, const QDate&, TSTimeGridRow*, TSTimeGridItem*)> OnSelectCell;
    std::function<void(TDispTimeGrid*, TSTimeGridTime*, bool& ACan)> OnBeforeSelectTime;
    std::function<void(TDispTimeGrid*, TSTimeGridTime*)> OnSelectTime;
    std::function<void(TDispTimeGrid*, TSTimeGridTime*)> OnTimeDblClick;
    std::function<void(TDispTimeGrid*, TSTimeGridRow*)> OnRowDblClick;
    std::function<void(TDispTimeGrid*)> OnBeforeDateChange;
    std::function<void(TDispTimeGrid*)> OnDateChange;
    std::function<void(TDispTimeGrid*)> OnTextWidthChanged;
    std::function<void(TDispTimeGrid*, TSTimeGridCell*, QString& AHint)> OnHintCell;
    std::function<void(TDispTimeGrid*, TSTimeGridTime*, QString& AHint)> OnHintTime;
    std::function<void(TDispTimeGrid*, TSTimeGridTimeFrame*, QString& AHint)> OnHintTimeFrame;
    std::function<void(TDispTimeGrid*, TSTimeGridCell*, QMimeData*& DragObject)> OnStartDragCell;
    std::function<void(TDispTimeGrid*, TSTimeGridTime*, QMimeData*& DragObject)> OnStartDragTime;
    std::function<void(TDispTimeGrid*, TSTimeGridTimeFrame*, QMimeData*& DragObject)> OnStartDragTimeFrame;
    std::function<void(TDispTimeGrid*, QObject* Source, TSTimeGridCell*, int X, int Y, TimeGridDragState State, bool& Accept)> OnDragOverCell;
    std::function<void(TDispTimeGrid*, QObject* Source, TSTimeGridTime*, int X, int Y, TimeGridDragState State, bool& Accept)> OnDragOverTime;
    std::function<void(TDispTimeGrid*, QObject* Source, TSTimeGridTimeFrame*, int X, int Y, TimeGridDragState State, bool& Accept)> OnDragOverTimeFrame;
    std::function<void(TDispTimeGrid*, QObject* Source, TSTimeGridCell*, int X, int Y)> OnDragDropCell;
    std::function<void(TDispTimeGrid*, QObject* Source, TSTimeGridTime*, int X, int Y)> OnDragDropTime;
    std::function<void(TDispTimeGrid*, QObject* Source, TSTimeGridTimeFrame*, int X, int Y)> OnDragDropTimeFrame;
    // No operation of the grid raises these two; forms may bind them.
    std::function<void(TDispTimeGrid*, TSTimeGridItem*)> OnSelectItem;
    std::function<void(TDispTimeGrid*, TSTimeGridRow*)> OnSelectRow;
    // The control's general events.
    std::function<void(TDispTimeGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseDown;
    std::function<void(TDispTimeGrid*, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)> OnMouseUp;
    std::function<void(TDispTimeGrid*, Qt::KeyboardModifiers, int X, int Y)> OnMouseMove;
    // Before the popup menu opens; Handled = true keeps it closed.
    std::function<void(TDispTimeGrid*, const QPoint& MousePos, bool& Handled)> OnContextPopup;
    // Drag over and drop where no element lies (no handler: not accepted).
    std::function<void(TDispTimeGrid*, QObject* Source, int X, int Y, TimeGridDragState State, bool& Accept)> OnDragOver;
    std::function<void(TDispTimeGrid*, QObject* Source, int X, int Y)> OnDragDrop;
    std::function<void(TDispTimeGrid*, QMimeData*& DragObject)> OnStartDrag;

protected:
    // Draws one cell with its bars, text and hour scale.
    virtual void PaintCell(QPainter& painter, TSTimeGridCell* cell);
    virtual bool DoBeforeSelectCell(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date);
    virtual void DoSelectCell(TSTimeGridRow* row, TSTimeGridItem* item, const QDate& date);
    virtual void DoRowDblClick(TSTimeGridRow* row);
    virtual void ToggleRowExpanded(TSTimeGridRow* row);
    virtual void DoTextWidthChanged();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class TSTimeGridRows;
    friend class TSTimeGridRow;
    friend class TSTimeGridItem;
    friend class TSTimeGridCell;
    friend class TSTimeGridTime;
    friend class TsTimeGridTimes;
    friend class TDispTimeGridSelection;

    bool canDraw() const;
    QPoint clientOrigin() const;
    QPoint toClient(const QPoint& widgetPos) const;
    void updateClientRect(const TimeGridRect& area);
    void updateScrollBar();
    void onScrollAction(int action);
    void onHintTimer();
    void paintRow(QPainter& painter, TSTimeGridRow* row, const QRect& clip);
    void paintTime(QPainter& painter, TSTimeGridTime* time, const TimeGridRect& cellArea, bool selected);
    void paintTimeScale(QPainter& painter, const TimeGridRect& cellArea, bool selected);
    void layoutCell(TSTimeGridCell* cell, const TimeGridRect& area);
    void initItemCells(TSTimeGridItem* item);
    void rowsFreed();
    void timeFreed(TSTimeGridTime* time);
    void setSelectedTime(TSTimeGridTime* time, bool selected);
    bool handleDragOver(const QPoint& pos, QObject* source, TimeGridDragState state);
    void startDrag();

    TSTimeGridRows m_rows;
    TDispTimeGridSelection m_selection;
    TssLineStyle m_gridLineStyle;
    QScrollBar* m_vScroll = nullptr;
    QTimer m_hintTimer;

    QColor m_selectionColor;
    QColor m_selectionTextColor;
    int m_cellWidth = 20;
    quint16 m_rowHeight = 30;
    int m_textWidth = 101;
    QFont m_timeFont;
    QColor m_timeFontColor = Qt::white;
    QFont m_timeScaleFont;
    QColor m_timeScaleFontColor = Qt::black;
    QColor m_timeColor = QColor(0, 255, 0);   // lime
    QColor m_timeSelectColor;
    QColor m_color = Qt::white;
    QDate m_date;
    bool m_timeTextVisible = false;
    bool m_timeScaleVisible = false;
    bool m_dragAutomatic = false;
    QPointer<QMenu> m_popupMenu;

    std::vector<TimeGridTick> m_ticks;   // hour scale of the current CellWidth

    int m_paintLock = 0;
    int m_topRow = 0;
    bool m_destroying = false;
    bool m_layoutValid = false;
    TSTimeGridTime* m_selectedTime = nullptr;
    QString m_hint;
    TimeGridRect m_hintArea;
    QPoint m_pressPos;
    bool m_pressed = false;
};
