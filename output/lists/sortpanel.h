#pragma once
// TqvcSortPanel: lets the user choose by which columns a list's query is
// sorted. The window declares the possible criteria (display text and SQL
// expression); the user moves them from the drop-down of available ones into
// the ordered list of chosen ones, sets each ascending or descending and
// reorders them; the window asks GetOrderBy when it builds its query.
//
// The clause is built from the window's own items only: a saved filter names
// chosen items by their display text, and a restored filter can activate
// items and set their direction, never put SQL text of its own into the
// clause.
//
// The panel takes part in saved filters (TqvcFilterPanel): SaveToJSON and
// LoadFromJSON write and read the chosen items.
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "components/util/imagelist.h"
#include "components/validation/qvcinterfaces.h"

class QAction;
class QComboBox;
class QListWidget;
class QMenu;
class QToolButton;

namespace mv::comp {
class TInfoPanel;
class TwowJSON;
}

enum TqvcSortDirection { sdAscending = 0, sdDescending = 1 };

class TqvcSortPanel;
class TqvcSortItemCollection;

class TqvcSortItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DisplayText READ DisplayText WRITE SetDisplayText)
    Q_PROPERTY(QString SQLText READ SQLText WRITE SetSQLText)
    Q_PROPERTY(int Direction READ DirectionValue WRITE SetDirectionValue)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
public:
    explicit TqvcSortItem(TqvcSortItemCollection* collection);

    QString DisplayText() const { return m_displayText; }
    void SetDisplayText(const QString& v);
    QString SQLText() const { return m_sqlText; }
    void SetSQLText(const QString& v) { m_sqlText = v; }
    TqvcSortDirection Direction() const { return m_direction; }
    void SetDirection(TqvcSortDirection d) { m_direction = d; }
    int DirectionValue() const { return int(m_direction); }
    void SetDirectionValue(int v) { m_direction = v == 1 ? sdDescending : sdAscending; }
    bool Active() const { return m_active; }
    // choosing or removing the criterion, as the user does it
    void SetActive(bool v);
    // the item's display name
    QString GetDisplayName() const { return m_displayText; }
    int Index() const;

private:
    TqvcSortItemCollection* m_collection;
    QString m_displayText;
    QString m_sqlText;
    TqvcSortDirection m_direction = sdAscending;
    bool m_active = false;
};

// the items of one panel; every change refills the panel's drop-down
class TqvcSortItemCollection : public QObject {
    Q_OBJECT
public:
    explicit TqvcSortItemCollection(TqvcSortPanel* panel);
    ~TqvcSortItemCollection() override;

    TqvcSortPanel* Panel() const { return m_panel; }
    int Count() const { return int(m_items.size()); }
    TqvcSortItem* Items(int i) const { return m_items.value(i); }
    const QList<TqvcSortItem*>& List() const { return m_items; }
    TqvcSortItem* Add();
    // the usual declaration in one call
    TqvcSortItem* Add(const QString& displayText, const QString& sqlText, bool active = false,
                      TqvcSortDirection direction = sdAscending);
    void Delete(int i);
    void Clear();
    void SetAllActive(bool value);
    // the first item whose property of that name equals the value
    TqvcSortItem* FindItem(const char* propertyName, const QVariant& value) const;

    // layer internals
    void Changed();

private:
    TqvcSortPanel* m_panel;
    QList<TqvcSortItem*> m_items;
};

// one command of the panel, wrapping its action
class TqvcSortPanelCommand : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
public:
    TqvcSortPanelCommand(QObject* owner, const QString& name, const QString& caption, int imageIndex);
    QAction* Action() const { return m_action; }
    QString Caption() const;
    void SetCaption(const QString& v);
    QString Hint() const;
    void SetHint(const QString& v);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int v);

private:
    QAction* m_action;
    int m_imageIndex;
};

class TqvcSortPanelCommands : public QObject {
    Q_OBJECT
public:
    explicit TqvcSortPanelCommands(TqvcSortPanel* panel);
    TqvcSortPanelCommand* Delete;
    TqvcSortPanelCommand* DeleteAll;
    TqvcSortPanelCommand* MoveUp;
    TqvcSortPanelCommand* MoveDown;
    TqvcSortPanelCommand* SortDesc;
    TqvcSortPanelCommand* SortASC;
    // in the order of the buttons and menu items
    QList<TqvcSortPanelCommand*> All() const { return {Delete, DeleteAll, MoveUp, MoveDown, SortDesc, SortASC}; }
};

class TqvcSortPanel : public QWidget, public mv::comp::IqvcStoreState, public mv::comp::IqvcValue {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcSortPanel")
    Q_PROPERTY(bool IsFilter READ IsFilter WRITE SetIsFilter)
    Q_PROPERTY(bool TitleVisible READ TitleVisible WRITE SetTitleVisible)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(QString XVersion READ XVersion WRITE SetXVersion)
public:
    explicit TqvcSortPanel(QWidget* parent = nullptr);
    ~TqvcSortPanel() override;
    virtual QString className() const { return QStringLiteral("TqvcSortPanel"); }

    // --- properties --------------------------------------------------------
    TqvcSortPanelCommands* Commands() const { return m_commands; }
    bool IsFilter() const { return m_isFilter; }
    void SetIsFilter(bool v) override { m_isFilter = v; }
    TqvcSortItemCollection* Items() const { return m_items; }
    mv::comp::TImageList* Images() const { return m_images; }
    // nullptr: the panel's own image list
    void SetImages(mv::comp::TImageList* images);
    // the image list in use
    mv::comp::TImageList* ImagesInUse() const;
    bool TitleVisible() const { return m_titleVisible; }
    void SetTitleVisible(bool v);
    QString Title() const { return m_title; }
    void SetTitle(const QString& v);
    QString XVersion() const { return QStringLiteral("1.5"); }
    void SetXVersion(const QString&) {}
    std::function<void(TqvcSortPanel&)> OnChanged;

    // --- the clause --------------------------------------------------------
    // "Order By A, B desc , C" for the chosen items; empty when none is chosen
    QString GetOrderBy() const;
    // the chosen items in list order
    QList<TqvcSortItem*> ChosenItems() const { return m_chosen; }

    // --- saved filters (control-state interface) ---------------------------
    bool GetIsFilter() const override { return m_isFilter; }
    void SaveToJSON(mv::comp::TwowJSON& json, const QString& path, int mode, const QString& name);
    void LoadFromJSON(mv::comp::TwowJSON& json, const QString& path, int mode, const QString& name);
    void SaveState(mv::comp::TwowJSON& json, const QString& path, int flags, const QString& name) override
    {
        SaveToJSON(json, path, flags, name);
    }
    void LoadState(mv::comp::TwowJSON& json, const QString& path, int flags, const QString& name) override
    {
        LoadFromJSON(json, path, flags, name);
    }
    // --- value interface of the grid's record edit dialog ----------------
    // one line per chosen item: "+" or "-" and SQLText, each ended by CR
    QVariant GetValue() const override;
    void SetValue(const QVariant& value) override;

    // --- commands (as the buttons and the menu run them) -------------------
    void UpdateCommands();
    void ExecuteMoveUp();
    void ExecuteMoveDown();
    void ExecuteDeleteAll();
    void ExecuteDelete();
    void ExecuteSortDesc();
    void ExecuteSortASC();
    // moves the chosen line `from` to the place of line `to` (drag and drop)
    void MoveChosen(int from, int to);
    // picks the entry of the available drop-down (as the user does)
    void PickAvailable(int comboIndex);

    // --- inner controls (named by the panel's name and a suffix) -----------
    mv::comp::TInfoPanel* InfoPanel() const { return m_ip; }
    QComboBox* AvailableBox() const { return m_available; }
    QListWidget* ChosenList() const { return m_list; }
    QMenu* PopupMenu() const { return m_menu; }
    QList<QToolButton*> Buttons() const { return m_buttons; }
    // the selected chosen line, -1 when none
    int SelectedIndex() const;
    void SetSelectedIndex(int i);

    // layer internals: an item's Active changed
    void ItemActiveChanged(TqvcSortItem* item);
    void CollectionChanged();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void refillAvailable();
    void refillChosen();
    void layoutControls();
    void applyImages();
    void changed();
    void nameInnerControls();

    TqvcSortPanelCommands* m_commands;
    TqvcSortItemCollection* m_items;
    QPointer<mv::comp::TImageList> m_images;
    mv::comp::TImageList* m_ownImages = nullptr;
    mv::comp::TInfoPanel* m_ip = nullptr;
    QComboBox* m_available = nullptr;
    QListWidget* m_list = nullptr;
    QMenu* m_menu = nullptr;
    QList<QToolButton*> m_buttons;
    QList<TqvcSortItem*> m_chosen;
    bool m_isFilter = true;
    bool m_titleVisible = true;
    QString m_title = QStringLiteral("Sortierung");
    bool m_filling = false;
    int m_dragRow = -1;
};
