#pragma once
// The rows of the time grid and what hangs below them: item lines, day cells,
// the time-entry lists per day and their entries, and the time frames. The
// grid owns the row list; every level owns the levels below it.
#include "components/timegrid/timegridgeometry.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class TDispTimeGrid;
class TSTimeGridRows;
class TSTimeGridRow;
class TSTimeGridItem;
class TsTimeGridTimes;
class TSTimeGridTimeFrames;

// One day cell of an item line; cell i stands for the day Date + i.
class TSTimeGridCell {
public:
    TSTimeGridCell(TSTimeGridItem* item, TDispTimeGrid* grid);

    TSTimeGridItem* Item() const { return m_item; }
    TDispTimeGrid* Grid() const { return m_grid; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color) { m_color = color; }
    QString Text() const { return m_text; }
    void SetText(const QString& text);
    TimeGridRect Area() const { return m_area; }

    int Index() const;        // position in the item line
    QDate GetDate() const;    // the grid's Date + Index()
    int RowIndex() const;     // index of the cell's row in the row list
    bool GetSelected() const;
    // Adds the cell to the selection (through its checks) or removes it.
    void SetSelected(bool selected);

private:
    friend class TDispTimeGrid;
    TSTimeGridItem* m_item;
    TDispTimeGrid* m_grid;
    QColor m_color;
    QString m_text;
    TimeGridRect m_area;
};

// One time entry: a bar from start to end in the cell of its list's day.
class TSTimeGridTime {
public:
    TSTimeGridTime(TsTimeGridTimes* owner, const QDateTime& start, const QDateTime& end, const QColor& color);

    TsTimeGridTimes* Owner() const { return m_owner; }
    QDateTime Start() const { return m_start; }
    QDateTime End() const { return m_end; }
    // kind 1 sets the start, kind 2 the end, other kinds nothing.
    void SetBound(int kind, const QDateTime& value);
    // The same as SetBound (the name the control station uses).
    void SetTime(int kind, const QDateTime& value) { SetBound(kind, value); }
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    int UserData() const { return m_userData; }
    void SetUserData(int value) { m_userData = value; }
    int UserData2() const { return m_userData2; }
    void SetUserData2(int value) { m_userData2 = value; }
    TimeGridRect Area() const { return m_area; }   // the drawn bar
    bool Selected() const { return m_selected; }
    void SetSelected(bool selected);

    TSTimeGridCell* GetCell() const;   // the cell of the list's day, or none
    // From the left edge of the start day's cell to the right edge of the end
    // day's cell over the item line (clipped to the shown days).
    TimeGridRect SpanRect() const;

private:
    friend class TDispTimeGrid;
    friend class TsTimeGridTimes;
    void repaint();

    TsTimeGridTimes* m_owner;
    QDateTime m_start;
    QDateTime m_end;
    QColor m_color;
    int m_userData = 0;
    int m_userData2 = 0;
    TimeGridRect m_area;
    bool m_selected = false;
};

// The time entries of one item line on one day.
class TsTimeGridTimes {
public:
    TsTimeGridTimes(TSTimeGridItem* item, const QDate& day);
    ~TsTimeGridTimes();

    // A new entry in the grid's TimeColor.
    TSTimeGridTime* Add(const QDateTime& start, const QDateTime& end);
    int Count() const { return int(m_times.size()); }
    TSTimeGridTime* GetTime(int index) const;
    void Clear();
    QDate Date() const { return m_day; }
    TSTimeGridItem* Item() const { return m_item; }
    TDispTimeGrid* Grid() const;

private:
    TSTimeGridItem* m_item;
    QDate m_day;
    std::vector<std::unique_ptr<TSTimeGridTime>> m_times;
};

// A coloured period behind the cells of an item line.
class TSTimeGridTimeFrame {
public:
    TSTimeGridTimeFrame(TSTimeGridTimeFrames* owner, const QDateTime& start, const QDateTime& end,
                        const QColor& color);
    TSTimeGridTimeFrames* Owner() const { return m_owner; }
    QDateTime Start() const { return m_start; }
    QDateTime End() const { return m_end; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color) { m_color = color; }
    bool Covers(const QDateTime& value) const { return m_start <= value && value <= m_end; }
    // Over the cells of the shown days from its start to its end.
    TimeGridRect SpanRect() const;

private:
    TSTimeGridTimeFrames* m_owner;
    QDateTime m_start;
    QDateTime m_end;
    QColor m_color;
};

class TSTimeGridTimeFrames {
public:
    explicit TSTimeGridTimeFrames(TSTimeGridItem* item);
    ~TSTimeGridTimeFrames();

    TSTimeGridTimeFrame* Add(const QDateTime& start, const QDateTime& end, const QColor& color);
    int Count() const { return int(m_frames.size()); }
    TSTimeGridTimeFrame* GetFrame(int index) const;
    void Clear();
    // The first frame with start <= date <= end, or none.
    TSTimeGridTimeFrame* FrameAt(const QDateTime& date) const;
    TSTimeGridItem* Item() const { return m_item; }
    TDispTimeGrid* Grid() const;

private:
    TSTimeGridItem* m_item;
    std::vector<std::unique_ptr<TSTimeGridTimeFrame>> m_frames;
};

// One item line of a row: its day cells, its time entries by day, its frames.
class TSTimeGridItem {
public:
    TSTimeGridItem(TSTimeGridRow* row, TDispTimeGrid* grid);
    ~TSTimeGridItem();

    TSTimeGridRow* Row() const { return m_row; }
    TDispTimeGrid* Grid() const { return m_grid; }
    TimeGridRect Area() const { return m_area; }

    // The entry list of a day, created on first use.
    TsTimeGridTimes* TimesOfDate(const QDate& day);
    // The entry list of a day when it exists (no creation).
    TsTimeGridTimes* FindTimes(const QDate& day) const;
    // The cell of a shown day, none outside the shown days.
    TSTimeGridCell* CellOfDate(const QDate& date) const;
    TSTimeGridCell* GetCell(int index) const;
    int CellCount() const { return int(m_cells.size()); }
    TSTimeGridCell* AddCell();
    void DeleteCell(int index);
    // Empties every entry list of the item (the lists stay).
    void ClearTimes();
    int Index() const;   // position in the row
    TSTimeGridTimeFrames& TimeFrames() { return m_frames; }
    const TSTimeGridTimeFrames& TimeFrames() const { return m_frames; }
    // The decimal day number that keys an entry list ("39538").
    static QString TimesKey(const QDate& day);

private:
    friend class TDispTimeGrid;
    friend class TSTimeGridCell;
    TSTimeGridRow* m_row;
    TDispTimeGrid* m_grid;
    std::vector<std::unique_ptr<TSTimeGridCell>> m_cells;
    std::map<QDate, std::unique_ptr<TsTimeGridTimes>> m_times;
    TSTimeGridTimeFrames m_frames;
    TimeGridRect m_area;
};

// One row: a caption at the left and one or more item lines.
class TSTimeGridRow {
public:
    TSTimeGridRow(TSTimeGridRows* owner, TSTimeGridRow* parent);
    ~TSTimeGridRow();

    TSTimeGridRows* Owner() const { return m_owner; }
    TDispTimeGrid* Grid() const { return m_grid; }

    // Appends an item line with its cells; the row grows by the grid's RowHeight.
    TSTimeGridItem* AddItem();
    int ItemCount() const { return int(m_items.size()); }
    TSTimeGridItem* GetItem(int index) const;

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    QFont Font() const { return m_font; }
    void SetFont(const QFont& font);
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor& color);
    int Height() const { return m_height; }
    void SetHeight(int height);
    // 0: drawn in the row colour; 1: drawn in the grid's selection colours.
    quint8 State() const { return m_state; }
    void SetState(quint8 state);
    int UserData() const { return m_userData; }
    void SetUserData(int value) { m_userData = value; }
    int UserData2() const { return m_userData2; }
    void SetUserData2(int value) { m_userData2 = value; }
    TimeGridRect CaptionArea() const { return m_captionArea; }
    TimeGridRect CellsArea() const { return m_cellsArea; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    TSTimeGridRow* Parent() const { return m_parent; }
    int ChildCount() const { return m_childCount; }
    bool HasChildren() const { return m_childCount > 0; }
    bool Expanded() const { return m_expanded; }
    // Shows or hides the child rows.
    void SetExpanded(bool expanded);
    int CaptionHeight() const { return m_captionHeight; }
    QString Caption() const;
    int Index() const;

private:
    friend class TDispTimeGrid;
    friend class TSTimeGridRows;
    friend class TSTimeGridItem;
    void applyVisibility(bool paint);
    void repaint();

    TSTimeGridRows* m_owner;
    TDispTimeGrid* m_grid;
    std::vector<std::unique_ptr<TSTimeGridItem>> m_items;
    QColor m_color;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    int m_height = 0;
    quint8 m_state = 0;
    int m_userData = 0;
    int m_userData2 = -1;
    TimeGridRect m_captionArea;
    TimeGridRect m_cellsArea;
    bool m_visible = true;
    bool m_shown = true;   // the own flag, without the parents' state
    TSTimeGridRow* m_parent;
    int m_childCount = 0;
    bool m_expanded = true;
    int m_captionHeight = 0;
};

// The rows in display order, with their captions.
class TSTimeGridRows {
public:
    explicit TSTimeGridRows(TDispTimeGrid* grid);
    ~TSTimeGridRows();
    TSTimeGridRows(const TSTimeGridRows&) = delete;
    TSTimeGridRows& operator=(const TSTimeGridRows&) = delete;

    // A new row below parent (or a top-level row for none) with the caption.
    TSTimeGridRow* Add(TSTimeGridRow* parent, const QString& caption);
    // Frees all rows; the top row and the scroll range stay.
    void Clear();
    TSTimeGridRow* GetRow(int index) const;   // none outside 0 .. Count() - 1
    int Count() const { return int(m_rows.size()); }
    QString Strings(int index) const { return m_captions.value(index); }
    int IndexOf(const TSTimeGridRow* row) const;
    TDispTimeGrid* Grid() const { return m_grid; }

private:
    TDispTimeGrid* m_grid;
    QStringList m_captions;
    std::vector<std::unique_ptr<TSTimeGridRow>> m_rows;
};
