#pragma once
// TwowDBGrid: the list control of the business forms. It shows the rows of a
// dataset (or rows added by code) from its own row cache, with a title band,
// indicator and selector columns, a tree column, group header rows, a footer
// band with totals, fixed columns, row shading, colours per row and cell,
// sorting by the user, stored column layouts and CSV / clipboard export.
// Bulk changes stand between BeginUpdate and EndUpdate.
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPointer>
#include <functional>
#include <memory>

#include "components/grid/columns.h"
#include "components/grid/datalink.h"
#include "components/grid/dbcontrol.h"
#include "components/grid/gridconfig.h"
#include "components/util/gradient.h"

class QMenu;
class QScrollBar;

namespace mv::db { class DataSource; class DataSet; }

namespace mv::comp {

class TImageList;
class TwowJSON;

// looks of the row edit dialog (the dialog itself belongs to the form framework)
class TwowDBGridEditDialogInfo {
public:
    QString DialogTitle;
    QString DialogCaption;
    TColor HeaderColor1 = clSilver;
    TColor HeaderColor2 = clGray;
    TColor FooterColor1 = clSilver;
    TColor FooterColor2 = clGray;
    TColor Color = clBtnFace;
    void Assign(const TwowDBGridEditDialogInfo& s) { *this = s; }
};

class TwowCustomDBGrid : public TwowDBControl {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowCustomDBGrid")
    Q_PROPERTY(int FixedColumns READ FixedColumns WRITE SetFixedColumns)
    Q_PROPERTY(int RowHeight READ RowHeight WRITE SetRowHeight)
    Q_PROPERTY(int TitleHeight READ TitleHeight WRITE SetTitleHeight)
    Q_PROPERTY(int FooterHeight MEMBER FooterHeight)
    Q_PROPERTY(QString GroupField READ GroupField WRITE SetGroupField)
    Q_PROPERTY(QString KeyField MEMBER KeyField)
    Q_PROPERTY(int MaxRecords READ MaxRecords WRITE SetMaxRecords)
    Q_PROPERTY(bool DataCache READ DataCache WRITE SetDataCache)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(int TitleColor READ TitleColor WRITE SetTitleColor)
    Q_PROPERTY(int BackColor1 MEMBER BackColor1)
    Q_PROPERTY(int BackColor2 MEMBER BackColor2)
    Q_PROPERTY(int Index READ Index WRITE SetIndex)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(QString _Version READ Version)

public:
    explicit TwowCustomDBGrid(QWidget* owner = nullptr);
    ~TwowCustomDBGrid() override;
    QString className() const override { return QStringLiteral("TwowCustomDBGrid"); }
    QString Version() const { return QStringLiteral("3.11"); }

    // --- pieces ------------------------------------------------------------------
    TwowDBGridColumns& Columns() { return *m_columns; }
    const TwowDBGridColumns& Columns() const { return *m_columns; }
    TwowDBGridDataLink& DataLink() { return *m_link; }
    const TwowDBGridDataLink& DataLink() const { return *m_link; }
    TwowDBGridConfig& Configuration() { return *m_config; }
    TwowDBGridSysColumn ColumnIndicator{this};
    TwowDBGridSysColumn ColumnSelector{this};
    TwowDBGridSort Sort{this};
    TwowDBGridEditDialogInfo EditDialogInfo;
    TGradient& TitleGradient() { return *m_titleGradient; }
    TwowBitmapCache& BitmapCache() { return *m_bitmaps; }

    // --- properties ----------------------------------------------------------------
    TColor BackColor1 = clWhite;
    TColor BackColor2 = RGBColor(240, 240, 240);
    bool DataCache() const { return m_dataCache; }
    void SetDataCache(bool v);
    mv::db::DataSource* DataSource() const;
    void SetDataSource(mv::db::DataSource* source);
    QString Dummfug;
    int FixedColumns() const { return m_fixedColumns; }
    void SetFixedColumns(int v);
    QFont Font() const { return m_font; }
    void SetFont(const QFont& f);
    // the colour of the cell text
    TColor FontColor = clWindowText;
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont& f);
    int FooterHeight = 23;
    QString GroupField() const { return m_groupField; }
    void SetGroupField(const QString& v);
    QString KeyField;
    QPointer<TImageList> ImageList;
    bool LineLeft = false, LineRight = false, LineTop = false, LineBottom = false;
    bool Markable = false;
    bool MultiMarkable = false;
    int MaxRecords() const { return m_maxRecords; }
    void SetMaxRecords(int v);
    bool MultiSelect = false;
    TwowDBGridOptions Options() const { return m_options; }
    void SetOptions(TwowDBGridOptions v);
    bool HasOption(TwowDBGridOption o) const { return (m_options & o) != 0; }
    bool ReadOnly = true;
    int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int v);
    QPointer<mv::db::DataSource> SecondDataSource;
    TwowCustomDBGrid* Synchronize() const { return m_synchronize; }
    void SetSynchronize(TwowCustomDBGrid* grid);
    TwowSyncRoles SynchronizeRole = TwowSyncRoles::wowSyncMaster;
    TColor TitleColor() const { return m_titleColor; }
    void SetTitleColor(TColor c);
    int TitleHeight() const { return m_titleHeight; }
    void SetTitleHeight(int v);
    QPen TitleLine;
    unsigned UpdateTimeout = 1000;
    bool Filtered = false;
    bool IsFilter = false;
    int Count() const { return m_link->DisplayCount(); }
    bool EOF_() const { return m_eof; }
    bool BOF() const { return m_bof; }
    int Index() const { return m_index; }
    void SetIndex(int v);
    TColor SplitColor = clBlack;
    bool VScrollBarVisible() const { return m_vVisible; }
    void SetVScrollBarVisible(bool v);
    bool HScrollBarVisible() const { return m_hVisible; }
    void SetHScrollBarVisible(bool v);
    QPointer<QMenu> PopupMenu;

    // --- events --------------------------------------------------------------------
    using Notify = std::function<void(TwowCustomDBGrid& sender)>;
    std::function<void(TwowCustomDBGrid&, const QString& column)> OnTitleClick;
    std::function<void(TwowCustomDBGrid&, const QString& column)> OnTitleDblClick;
    std::function<void(TwowCustomDBGrid&, const QString& column)> OnDataDblClick;
    std::function<void(TwowCustomDBGrid&, int nr, const QString& name, const QString& config)> OnSaveConfig;
    std::function<void(TwowCustomDBGrid&, int nr, QString& name, QString& config)> OnLoadConfig;
    std::function<void(TwowCustomDBGrid&, const QString& column, int value, int& min, int& max, QString& text,
                       TColor& color)> OnProgress;
    std::function<void(TwowDBGridColumn& sender, QPainter& canvas, const QString& column, const QRect& rect,
                       const QString& value)> OnDrawCell;
    std::function<void(TwowCustomDBGrid&, TwowDBGridColumn& column, QBrush& brush, QPen& pen, QFont& font,
                       bool& autoContrast)> OnCalcCellColors;
    Notify OnBeforePaint, OnAfterPaint;
    std::function<void(TwowCustomDBGrid&, int recNo, bool value, bool& accept)> OnSelectChange;
    std::function<void(TwowCustomDBGrid&, int recNo, bool value)> OnSelect;
    std::function<void(TwowCustomDBGrid&, int recNo, bool value, bool& accept)> OnMarkupChange;
    Notify OnChange;
    std::function<void(TwowCustomDBGrid&, int column)> OnResizeColumn;
    Notify OnFontChanged;
    Notify OnAddData;
    // declared for forms that keep a comparison of their own; the cache's
    // sort compares by field type
    std::function<void(TwowCustomDBGrid&, const QString& column, int a, int b, int& result)> OnCompare;
    std::function<void(TwowCustomDBGrid&, TwowDBGridColumn& column, QString& value, TwowDBGridDisplay& type)>
        OnGetDisplayType;
    Notify OnAfterCalculateFooter;
    std::function<void(TwowCustomDBGrid&, const QString& column, QString& value)> OnGetValue;
    std::function<void(TwowCustomDBGrid&, const QString& column, const QString& value)> OnSetValue;
    std::function<void(TwowCustomDBGrid&, int recNo, bool& accept)> OnCheckFilter;
    std::function<void(TwowCustomDBGrid&, const QString& key)> OnStartWriting;
    Notify OnEndWriting;
    std::function<void(TwowCustomDBGrid&, const QString& key)> OnEditDialog;
    std::function<void(TwowCustomDBGrid&, TwowDBGridColumn& column)> OnWriteData;
    std::function<void(TwowCustomDBGrid&, int recNo, TExpand newState, bool& allow)> OnExpandButtonClick;
    // class library events, in the order against the grid's own handling of
    // the input part: key down, mouse up and move, double click and enter
    // before it; key up, click and exit after it; mouse down only for presses
    // the grid does not handle
    Notify OnClick, OnDblClick, OnEnter, OnExit;
    std::function<void(TwowCustomDBGrid&, QMouseEvent&)> OnMouseDown, OnMouseUp, OnMouseMove;
    std::function<void(TwowCustomDBGrid&, QKeyEvent&)> OnKeyDown, OnKeyUp;

    // The row edit dialog and the in-place editor are built by the form
    // framework on top of the grid; it installs them here.
    static std::function<void(TwowCustomDBGrid&, TwowDBGridColumn* clicked)>& EditDialogHandler();
    static std::function<bool(TwowCustomDBGrid&, TwowDBGridColumn& column, QChar typed)>& InlineEditHandler();
    // the column layout dialog ("Dialog aufrufen" of the title menu)
    static std::function<void(TwowCustomDBGrid&)>& LayoutDialogHandler();

    // copies the settings, columns and handlers of another grid
    void Assign(const TwowCustomDBGrid& source);

    // --- update cycle ----------------------------------------------------------------
    void BeginUpdate(bool takeOver = false);
    void EndUpdate();
    // the end of an update left by an error: lowers the count without
    // rebuilding and asks for a repaint, so that the grid paints again
    void AbortUpdate() noexcept;
    int UpdateCount() const { return m_updateCount; }
    bool Busy() const { return m_busy > 0 || m_creating || m_destroying; }
    void RefreshView(bool titles, bool data, bool wait = false);
    void Clear();
    void Reload();
    // after the form has set the grid up: cell cursor, highlight, editors,
    // column list, layouts through OnLoadConfig
    void Loaded();

    // --- navigation --------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();

    // --- typed access -------------------------------------------------------------------
    QString GetAsString(const QString& column) const;
    int GetAsInteger(const QString& column) const;
    double GetAsFloat(const QString& column) const;
    QDateTime GetAsDateTime(const QString& column) const;
    QString GetAsStringByIndex(int position, const QString& column) const;
    int GetAsIntegerByIndex(int position, const QString& column) const;
    double GetAsFloatByIndex(int position, const QString& column) const;
    QDateTime GetAsDateTimeByIndex(int position, const QString& column) const;
    bool IsNull(const QString& column) const;
    bool IsNullByIndex(int position, const QString& column) const;
    void SetAsString(const QString& column, const QString& value);
    void SetAsStringByIndex(int position, const QString& column, const QString& value);
    void SetAsIntegerByIndex(int position, const QString& column, int value);

    // --- selection ----------------------------------------------------------------------
    void SetSelected(bool value, bool repaint = true);
    void SetSelectedByIndex(int position, bool value, bool repaint = true);
    bool GetSelected() const;
    int SelectedCount() const { return m_link->SelectedCount(); }
    void SetMarked(bool value);
    void SelectAll();
    void SelectNone();
    bool FindFirstSelected();
    bool FindNextSelected();
    bool Locate(const QString& names, const QVariant& values);

    // --- tree ----------------------------------------------------------------------------
    void FullExpand();
    void FullCollapse();
    void Collapse();
    int GetLevel() const;
    int GetLevelByIndex(int position) const;
    bool HasTree() const;

    // --- sorting, grouping, filter, footer (dbgrid_sort.cpp) ------------------------------
    void SortBy(const QString& sortText, bool apply = true);
    void BuildSortList(const QString& sortText);
    int SortDirectionOf(const QString& name);
    void SetSortColumn(const QString& name, int direction);
    void RemoveSortColumn(const QString& name);
    void ClearSortList();
    void TitleSortClick(const QString& name, bool add);
    void RecalcGroupColumn(TwowDBGridCalculate calculation, int column);
    const std::vector<TwowSortEntry>& SortList() const { return m_sortList; }
    // the sort list as text: "+NAME,-DATUM" (fixed entries left out)
    QString SortListText() const;

    // --- export ----------------------------------------------------------------------------
    bool ExportToCSV(const QString& fileName, QChar separator = u';', bool visibleOnly = true, bool header = true,
                     QChar quote = u'"');
    bool ExportToClipboard(QChar separator = u';', QChar quote = u'"', bool visibleOnly = true, bool header = true);
    // the exported lines, each ended by CR LF
    QString ExportText(QChar separator, QChar quote, bool visibleOnly, bool header) const;

    // --- layouts ----------------------------------------------------------------------------
    void LoadConfig(int n) { m_config->LoadConfig(n); }
    void SaveConfig(int n, const QString& name) { m_config->SaveConfig(n, name); }
    QString WriteLayout() { return m_config->WriteLayout(); }
    void ApplyLayout(const QString& text) { m_config->ApplyLayout(text); }
    void SaveStateToJSON(TwowJSON& json, const QString& path, const QString& name);
    void LoadStateFromJSON(TwowJSON& json, const QString& path, const QString& name);
    // shows a JSON tree as rows (the message 2024 does this)
    void ShowJSON(TwowJSON& json, bool rootRow);

    // --- painting and layout (dbgrid_paint.cpp) ----------------------------------------------
    // H: the title band height
    int TitleBandHeight() const;
    // R: whole rows that fit
    int RowsThatFit() const;
    int TopPosition() const { return m_top; }
    void SetTopPosition(int top);
    // first scrolled column, counted from 1 (the horizontal bar's position)
    int HorzPosition() const;
    int FixedWidth() const;
    void UpdateScrollBars();
    void ApplyRowShading();
    void ScrollIntoView(int position);
    int CellCursorColumn() const { return m_cellColumn; }
    void SetCellCursorColumn(int position) { m_cellColumn = position; }
    QRect GetCellRect(int position, int columnPosition) const;
    QScrollBar* VerticalBar() const { return m_vBar; }
    QScrollBar* HorizontalBar() const { return m_hBar; }
    // the follower is handed the row count, top and highlighted position
    void SyncFollower();
    void TakeOverFrom(TwowCustomDBGrid& leader, bool force);
    // the drawing state of a paint pass (used by the columns)
    bool Focused() const;
    int LastVisibleColumn = -1;

    // --- input (dbgrid_input.cpp) -----------------------------------------------------------
    void ToggleRowSelection();
    void UpdateCursor();
    // toggles a check-box cell of the highlighted row (editing allowed)
    bool ToggleCheckBox(TwowDBGridColumn& column);
    virtual void ShowEditDialog(TwowDBGridColumn* clicked);
    virtual void StartInlineEdit(TwowDBGridColumn& column, QChar typed = QChar());
    QMenu* BuiltInMenu() const { return m_menu; }

    // layer internals
    void ColumnsChanged(bool relayout);
    int m_busy = 0;  // inside a drawing event

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class TwowDBGridDataLink;
    friend class TwowDBGridColumn;
    friend class TwowDBGridColumns;
    friend class TwowDBGridConfig;
    friend class TwowDBGridSort;
    friend class TwowDBGridTreeInfo;
    friend class TwowDBGridGroupInfo;
    void PaintGrid(QPainter& p, bool titles, bool rows, bool wait);
    void keepHighlightVisible();
    QRect dataRect() const;
    int paintedFirst = -1, paintedLast = -1;
    void hScrolled(int value);
    void vScrolled(int value);
    void vAction(int action);
    void refreshCore();
    void reportChange();
    void selectionFollowsCursor();
    int columnUnderX(int x) const;
    TwowDBGridColumn* columnAt(const QPoint& pos) const;
    int rowAtPoint(const QPoint& pos, int* hit) const;
    void LeftMouseDown(QMouseEvent& e);
    bool RightMouseDown(QMouseEvent& e);
    void ClickAt(const QPoint& pos);
    void DblClickAt(const QPoint& pos);
    void endSizing();
    void toggleNode(int row, bool ask);
    void moveHighlight(int position, bool scroll);
    void showMenu(QMenu* menu, const QPoint& pos);
    void buildTitleMenu(TwowDBGridColumn* column);
    void buildTreeMenu();
    void buildGroupMenu(TwowDBGridColumn* column);
    void buildSelectionMenu(int row);
    void exportCsvDialog();
    void fontDialog();
    double readFloat(const QString& text) const;
    // the first selected row from display position `position` on becomes the highlighted one
    bool selectedFrom(int position);

    std::unique_ptr<TwowDBGridColumns> m_columns;
    std::unique_ptr<TwowDBGridDataLink> m_link;
    std::unique_ptr<TwowDBGridConfig> m_config;
    std::unique_ptr<TwowBitmapCache> m_bitmaps;
    TGradient* m_titleGradient;
    QScrollBar* m_hBar;
    QScrollBar* m_vBar;
    QMenu* m_menu;

    bool m_dataCache = true;
    int m_fixedColumns = 0;
    QFont m_font;
    QFont m_titleFont;
    QString m_groupField;
    int m_maxRecords = -1;
    TwowDBGridOptions m_options = DefaultGridOptions;
    int m_rowHeight = 23;
    QPointer<TwowCustomDBGrid> m_synchronize;
    TColor m_titleColor = 16744448;
    int m_titleHeight = 40;
    bool m_vVisible = true;
    bool m_hVisible = true;

    int m_updateCount = 0;
    bool m_creating = false;
    bool m_destroying = false;
    bool m_waiting = false;
    bool m_eof = false;
    bool m_bof = false;
    int m_index = 0;
    int m_cellColumn = 0;
    int m_top = 0;
    int m_lastReported = -1;
    int m_lastSelectionSync = -1;
    int m_lastHorz = 1;
    std::vector<TwowSortEntry> m_sortList;

    // input state
    int m_armedColumn = -1;
    bool m_sizing = false;
    bool m_widthChanged = false;
    QString m_rightClickColumn;
    QPoint m_lastMouse;
    bool m_clickPending = false;
};

// One update of a grid for a scope: BeginUpdate at once, EndUpdate by
// Ende(); a scope left without Ende() (an exception on the way, e.g. a
// fetch that failed) still ends the update (AbortUpdate), so a failed fill
// never keeps the grid from painting.
class TwowDBGridUpdate {
public:
    TwowDBGridUpdate(TwowCustomDBGrid* grid, bool takeOver) : m_grid(grid) { m_grid->BeginUpdate(takeOver); }
    ~TwowDBGridUpdate()
    {
        if (!m_beendet)
            m_grid->AbortUpdate();
    }
    TwowDBGridUpdate(const TwowDBGridUpdate&) = delete;
    TwowDBGridUpdate& operator=(const TwowDBGridUpdate&) = delete;
    void Ende()
    {
        m_beendet = true;
        m_grid->EndUpdate();
    }

private:
    TwowCustomDBGrid* m_grid;
    bool m_beendet = false;
};

class TwowDBGrid : public TwowCustomDBGrid {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwowDBGrid")
public:
    explicit TwowDBGrid(QWidget* owner = nullptr) : TwowCustomDBGrid(owner) {}
    QString className() const override { return QStringLiteral("TwowDBGrid"); }
};

} // namespace mv::comp
