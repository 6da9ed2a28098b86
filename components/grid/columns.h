#pragma once
// The columns of the data grid: a collection with a display order of its
// own, each column naming its field, caption, width, alignment, display type
// and its tree, progress, grouping and check-box settings; the indicator and
// selector columns; the single-column sort settings.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "components/grid/gridtypes.h"
#include "components/util/gradient.h"

class QMenu;
class QPainter;
class QWidget;

namespace mv::db {
class Field;
}

namespace mv::comp {

class TImageList;
class TwowCustomDBGrid;
class TwowDBGridColumn;
class TwowDBGridColumns;

class TwowDBGridTreeInfo {
public:
    explicit TwowDBGridTreeInfo(TwowDBGridColumn* column) : m_column(column) {}
    bool Enabled() const { return m_enabled; }
    // true turns the tree off in every other column and loads all records
    void SetEnabled(bool v);
    QString FieldNameID;
    QString FieldNamePrevID;
    bool ShowLines = true;
    bool NodeSelect = false;
    bool EndNodeSelect = false;
    bool HighlightTree = false;
    bool AutoSelectParent = false;
    bool AutoSize = true;
    void Assign(const TwowDBGridTreeInfo& s);

private:
    friend class TwowDBGridColumn;
    TwowDBGridColumn* m_column;
    bool m_enabled = false;
};

class TwowDBGridProgress {
public:
    TwowDBGridProgress();
    int Minimum = 0;
    int Maximum = 0;
    TwowProgressDisplay Display = TwowProgressDisplay::wowProgressValue;
    TColor Color1 = RGBColor(255, 0, 0);
    TColor Color2 = RGBColor(255, 255, 0);
    TColor Color3 = RGBColor(0, 128, 0);
    TColor Color4 = RGBColor(0, 128, 0);
    TColor Color5 = RGBColor(0, 128, 0);
    TColor ColorX = RGBColor(0, 128, 0);
    int Value1 = 20, Value2 = 80, Value3 = 100, Value4 = -1, Value5 = -1;
    std::unique_ptr<TGradient> Gradient;
    void Assign(const TwowDBGridProgress& s);
};

class TwowDBGridGroupInfo {
public:
    explicit TwowDBGridGroupInfo(TwowDBGridColumn* column) : m_column(column) {}
    bool Groupable() const { return m_groupable; }
    // false clears the grid's GroupField when it groups by this column
    void SetGroupable(bool v);
    bool Selectable = false;
    TwowDBGridCalculate Calculate = TwowDBGridCalculate::wowCalculateNone;
    bool ShowSymbol = false;
    QString FormatString;
    void Assign(const TwowDBGridGroupInfo& s);

private:
    TwowDBGridColumn* m_column;
    bool m_groupable = false;
};

class TwowDBGridCheckBox {
public:
    QString ValueChecked = QStringLiteral("J");
    QString ValueUnchecked = QStringLiteral("N");
    void Assign(const TwowDBGridCheckBox& s)
    {
        ValueChecked = s.ValueChecked;
        ValueUnchecked = s.ValueUnchecked;
    }
};

class TwowDBGridColumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString MenuText MEMBER MenuText)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QString TagString MEMBER TagString)
public:
    explicit TwowDBGridColumn(TwowDBGridColumns* collection);
    ~TwowDBGridColumn() override;

    TwowDBGridColumns* Collection() const { return m_collection; }
    TwowCustomDBGrid* Grid() const;
    int Index() const;  // collection index

    QString Name() const { return m_name; }
    void SetName(const QString& v);
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& v);
    mv::db::FieldType FieldType = mv::db::FieldType::Unknown;
    int FieldSize = 0;
    int ColumnIndex = 0;
    QString Title() const { return m_title; }
    void SetTitle(const QString& v);
    QString GroupTitle() const { return m_groupTitle; }
    void SetGroupTitle(const QString& v);
    int Width() const { return m_width; }
    void SetWidth(int v);
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int v);
    int MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int v);
    bool AutoSizeColumn() const { return m_autoSize; }
    void SetAutoSizeColumn(bool v);
    TAlignment TitleAlignment = TAlignment::taCenter;
    TAlignment Alignment = TAlignment::taLeftJustify;
    TVAlignment VAlignment = TVAlignment::taMiddle;
    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    bool ReadOnly = true;
    bool Editable = false;
    bool InlineEdit = false;
    QPointer<QWidget> Component;
    bool Calculated = false;
    bool Enabled = true;
    TwowDBGridDisplay DisplayType() const { return m_displayType; }
    void SetDisplayType(TwowDBGridDisplay v);
    TwowDBGridCalculate FooterData = TwowDBGridCalculate::wowCalculateNone;
    TAlignment FooterAlignment = TAlignment::taLeftJustify;
    QString FooterFormatString() const { return m_footerFormat; }
    void SetFooterFormatString(const QString& v);
    QString FooterValue() const { return m_footerValue; }
    void SetFooterValue(const QString& v);
    QString FormatString() const { return m_formatString; }
    void SetFormatString(const QString& v);
    TwowDBGridGroupInfo GroupInfo{this};
    TwowDBGridTreeInfo TreeInfo{this};
    TwowDBGridProgress ProgressInfo;
    TwowDBGridCheckBox CheckBoxInfo;
    QPointer<TImageList> ImageList;
    QString ImageField;
    int TitleImageIndex = -1;
    QPointer<QMenu> TitlePopupMenu;
    QPointer<QMenu> PopupMenu;
    QString MenuText;
    QString DialogGroup;
    QString DialogText;
    int SortID = -1;
    bool Sortable = true;
    int Tag = 0;
    QString TagString;
    bool ShowRTFAsPlain = false;
    bool ShowNullValues = false;
    bool ShowFirstRowOnly = true;
    bool HintPreview = true;
    int Cursor = 0;
    int TitleCursor = 0;
    bool Underline = false;
    bool TitleUnderline = false;

    std::function<void(TwowDBGridColumn& sender, const QString& column, QString& value)> OnGetValue;
    std::function<void(TwowDBGridColumn& sender, const QString& column, const QString& value)> OnSetValue;
    std::function<void(TwowDBGridColumn& sender, QWidget* component, const QString& column, QString& value)> OnGetEdit;
    std::function<void(TwowDBGridColumn& sender, QWidget* component, const QString& column, const QString& value)>
        OnSetEdit;
    std::function<void(QObject* sender, QWidget* component, const QString& column, bool& accept)> OnValidateEdit;
    std::function<void(TwowDBGridColumn& sender, const QString& column, QString& value)> OnGetImageIndex;
    std::function<void(TwowDBGridColumn& sender, const QString& column)> OnTitleClick;
    std::function<void(TwowDBGridColumn& sender, const QString& column, int recNo)> OnCellDblClick;

    // copies the settings of another column through the writers
    void Assign(const TwowDBGridColumn& source);
    // applies this column's entry of the grid's layout document; false when
    // the document has no width for it
    bool LoadFromConfig();
    // the value in the row at the link's display position (RTF as plain text)
    QString GetCellText(bool plainRTF) const;

    // event helpers (record pointer kept where the event asks for it)
    void DoGetValue(QString& value);
    void DoGetImageIndex(QString& value);
    void DoTitleClick();
    void DoCellDblClick(int recNo);

    // drawing (columndraw.cpp)
    void DrawTitle(QPainter& canvas, const QRect& rect);
    void DrawCell(QPainter& canvas, const QString& columnName, int visiblePosition, int row, const QRect& rect);
    void DrawGroupCell(QPainter& canvas, int group, const QRect& rect);
    QString FormatValue(const QString& format, const QString& text) const;
    static QString FormatFooterValue(const QString& format, double value);

    // where the column was last drawn (left -1: not drawn)
    int DrawLeft = -1;
    int DrawWidth = 0;
    bool NotInLayout = false;

private:
    friend class TwowDBGridColumns;
    friend class TwowDBGridTreeInfo;
    friend class TwowDBGridDataLink;
    void relayout(bool titlesOnly = false);
    void repaint();
    void drawText(QPainter& canvas, QString text, const QRect& rect, int row);
    // the column's field in the grid's dataset; nullptr for rows from a data cache
    mv::db::Field* datasetField() const;
    // draws the list image `index` at the side the alignment gives; the rest of
    // `rect` is left for the text
    QRect drawListImage(QPainter& canvas, const QRect& rect, int index);
    void drawProgress(QPainter& canvas, const QString& text, const QRect& rect);
    void drawImage(QPainter& canvas, const QString& text, const QRect& rect);
    void drawCheckBox(QPainter& canvas, const QString& text, const QRect& rect, int row);
    void drawTree(QPainter& canvas, const QString& text, const QRect& rect, int row, const QColor& entryBrush);

    TwowDBGridColumns* m_collection;
    QString m_name;
    QString m_fieldName;
    QString m_title;
    QString m_groupTitle;
    int m_width = 100;
    int m_minWidth = 0;
    int m_maxWidth = 9999;
    bool m_autoSize = false;
    bool m_visible = true;
    TwowDBGridDisplay m_displayType = TwowDBGridDisplay::wowColumnText;
    QString m_footerFormat;
    QString m_footerValue;
    QString m_formatString;
};

class TwowDBGridColumns : public QObject {
    Q_OBJECT
public:
    explicit TwowDBGridColumns(TwowCustomDBGrid* grid);
    ~TwowDBGridColumns() override;

    TwowCustomDBGrid* Grid() const { return m_grid; }
    int Count() const { return int(m_items.size()); }
    TwowDBGridColumn* Items(int index) const;
    TwowDBGridColumn* operator[](int index) const { return Items(index); }
    QList<QObject*> ItemObjects() const;

    // display order: collection indices, one per shown position
    std::vector<int> DisplayOrder;
    int DisplayCount() const { return int(DisplayOrder.size()); }
    TwowDBGridColumn* ColumnAtPosition(int position) const;

    TwowDBGridColumn* Add();
    void Clear();
    // another collection of the same kind copies nothing (the columns of a
    // grid are copied by the grid's Assign)
    void Assign(const TwowDBGridColumns& source) { Q_UNUSED(source); }
    void Delete(int index);
    // names the unnamed, appends columns missing from the display order, repaints
    void Update();
    TwowDBGridColumn* ColumnByName(const QString& name) const;
    int IndexOfName(const QString& name) const;
    int VisiblePositionOf(const TwowDBGridColumn* column) const;
    TwowDBGridColumn* ColumnAtX(int x) const;
    int TreeColumnPosition() const;
    void OrderBySortID();
    void HideEditors();
    int RangeWidth(int from, int to) const;
    int UsedWidth() const;

    // drawing (columndraw.cpp)
    // the visible columns at visible positions firstPos..lastPos (-1: to the
    // end), from the band's left edge on; system columns first when asked
    void DrawTitles(QPainter& canvas, const QRect& band, bool withSystemColumns, int firstPos, int lastPos);
    void DrawRows(QPainter& canvas, const QRect& area, bool withSystemColumns, int firstPos, int lastPos);
    void DrawFooter(QPainter& canvas, const QRect& band);
    // the free width an auto-size column takes on
    int FreeWidth() const;

private:
    friend class TwowDBGridColumn;
    void drawSystemTitles(QPainter& canvas, int& x, const QRect& band);
    // calls `draw` with each visible column at positions firstPos..lastPos
    // (-1: to the end), its left edge and drawn width, from `x` on until a
    // column ends right of `right`; the index of that column, else -1
    int drawColumns(int firstPos, int lastPos, int x, int right, int freeWidth,
                    const std::function<void(TwowDBGridColumn& c, int pos, int x, int w)>& draw);

    TwowCustomDBGrid* m_grid;
    std::vector<std::unique_ptr<TwowDBGridColumn>> m_items;
};

class TwowDBGridSysColumn {
public:
    explicit TwowDBGridSysColumn(TwowCustomDBGrid* grid) : m_grid(grid) {}
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    QString Title() const { return m_title; }
    void SetTitle(const QString& v);
    TAlignment TitleAlignment = TAlignment::taCenter;
    TAlignment Alignment = TAlignment::taCenter;
    int Width() const { return m_width; }
    void SetWidth(int v);
    TColor Color = clWhite;
    bool Multiselect = false;
    bool UserSelectable = true;
    void Assign(const TwowDBGridSysColumn& s);

private:
    TwowCustomDBGrid* m_grid;
    bool m_enabled = false;
    QString m_title;
    int m_width = 50;
};

class TwowDBGridSort {
public:
    explicit TwowDBGridSort(TwowCustomDBGrid* grid) : m_grid(grid) {}
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    // the multi-column sort list as text ("+NAME,-DATUM")
    QString Column() const;
    void SetColumn(const QString& v);
    TwowSortDirection Direction() const { return m_direction; }
    void SetDirection(TwowSortDirection v);
    bool UserSortEnabled = false;
    void Assign(const TwowDBGridSort& s);

private:
    TwowCustomDBGrid* m_grid;
    bool m_enabled = false;
    QString m_column;
    TwowSortDirection m_direction = TwowSortDirection::wowSortUp;
};

} // namespace mv::comp
