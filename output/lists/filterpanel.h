#pragma once
// TqvcFilterPanel: keeps the settings of a list window's filter controls
// under a name and loads them again. Each listed filter item names the root
// control of a group of filter controls; saving asks every control below it
// that offers the state-store interface to write its state into a JSON
// document, loading asks them to restore it. The document is one row of
// table configuration with kind 2, owned by a user or common (user 0); each
// user may mark one own filter per window and subkind as the standard.
//
//   auto* fp = new TqvcFilterPanel(pnlFilter);
//   fp->setObjectName("FilterPanel");
//   fp->FilterPanels().Add(pnlFilterControls);       // JSONPath "/"
//   fp->SetDatabase(mainDatabase);
//   ... when the window is shown:
//   fp->SetUserNummer(Aktuelle_Benutzernummer);
//   fp->LoadStandardFilter();
//
// Every database operation runs on a connection of its own
// (TqvcFilterVerbindung); every value reaches SQL as a bound parameter.
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>

#include "components/util/imagelist.h"
#include "output/lists/filterverbindung.h"
#include "platform/db/database.h"

class QAction;
class QLineEdit;
class QMenu;
class QToolButton;

namespace mv::comp {
class TInfoPanel;
class TwowJSON;
}

class TqvcFilterPanel;

class TqvcFilterItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString JSONPath READ JSONPath WRITE SetJSONPath)
public:
    explicit TqvcFilterItem(QObject* collection);
    QWidget* Component() const { return m_component; }
    void SetComponent(QWidget* w) { m_component = w; }
    QString JSONPath() const { return m_path; }
    // "" becomes "/", a path without a leading "/" gets one
    void SetJSONPath(const QString& path);

private:
    QPointer<QWidget> m_component;
    QString m_path = QStringLiteral("/");
};

class TqvcFilterItems : public QObject {
    Q_OBJECT
public:
    explicit TqvcFilterItems(TqvcFilterPanel* panel);
    TqvcFilterItem* Add();
    TqvcFilterItem* Add(QWidget* component, const QString& path = QStringLiteral("/"));
    int Count() const { return int(m_items.size()); }
    TqvcFilterItem* Items(int i) const { return m_items.value(i); }
    void Clear();

private:
    QList<TqvcFilterItem*> m_items;
};

class TqvcFilterPanel : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcFilterPanel")
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int SubKind READ SubKind WRITE SetSubKind)
    Q_PROPERTY(bool LoadStandard READ LoadStandard WRITE SetLoadStandard)
    Q_PROPERTY(bool SaveStandard READ SaveStandard WRITE SetSaveStandard)
    Q_PROPERTY(QString XVersion READ XVersion WRITE SetXVersion)
public:
    explicit TqvcFilterPanel(QWidget* parent = nullptr);
    ~TqvcFilterPanel() override;
    virtual QString className() const { return QStringLiteral("TqvcFilterPanel"); }

    // --- published -----------------------------------------------------------
    // also sets the name field's width
    void SetWidth(int w);
    mv::db::Database* Database() const { return m_database; }
    void SetDatabase(mv::db::Database* db) { m_database = db; }
    QString Title() const { return m_title; }
    void SetTitle(const QString& v);
    TqvcFilterItems& FilterPanels() { return *m_items; }
    mv::comp::TImageList* ImageList() const { return m_imageList; }
    void SetImageList(mv::comp::TImageList* images);
    int SubKind() const { return m_subKind; }
    void SetSubKind(int v) { m_subKind = v; }
    bool LoadStandard() const { return m_loadStandard; }
    void SetLoadStandard(bool v) { m_loadStandard = v; }
    bool SaveStandard() const { return m_saveStandard; }
    void SetSaveStandard(bool v) { m_saveStandard = v; }
    QString XVersion() const { return QStringLiteral("1.0.2"); }
    void SetXVersion(const QString&) {}

    using FilterEvent = std::function<void(TqvcFilterPanel& sender, mv::comp::TwowJSON& json)>;
    FilterEvent OnBeforeSetFilter, OnAfterSetFilter, OnBeforeGetFilter, OnAfterGetFilter;
    std::function<void(TqvcFilterPanel& sender)> OnClearFilter;

    // --- public ----------------------------------------------------------------
    int UserNummer() const { return m_userNummer; }
    // a new value reloads the menus and, with LoadStandard, the standard filter
    void SetUserNummer(int nummer);
    // the configuration row loaded or overwritten last, 0 = none
    int FilterNummer() const { return m_filterNummer; }
    // the class name of the window that owns the panel (column form)
    QString FormName() const;

    // after the window is loaded: applies the look and loads the standard
    // filter when a user is set and LoadStandard is on
    void Loaded();

    void LoadStandardFilter();
    void LoadFilterByNumber(int nummer);
    // the first row of the window for the user (own before common) that
    // meets the condition; the condition is program text, its values go in
    // `parameter` as bound parameters
    void LoadFilterWhere(const QString& bedingung, const QVariantMap& parameter = {});
    // false when the text cannot be read (the JSON reader has shown its
    // notice): the controls keep what they show
    bool SetFilter(const QString& json);
    QString GetFilter();
    void ClearFilter();
    void SaveFilter();
    void DeleteFilter();
    void CopyFilterName();
    void LoadFilterMenu();

    // --- inner controls -----------------------------------------------------------
    mv::comp::TInfoPanel* InfoPanel() const { return m_ip; }
    QLineEdit* NameField() const { return m_name; }
    QToolButton* SelectButton() const { return m_btnSelect; }
    QToolButton* SaveButton() const { return m_btnSave; }
    QMenu* DropDownMenu() const { return m_dropDown; }
    QMenu* ContextMenu() const { return m_context; }
    QMenu* LoadSubMenu() const { return m_loadMenu; }
    QAction* CopyAction() const { return m_actCopy; }
    QAction* DeleteAction() const { return m_actDelete; }
    // the saved filters as the menus list them
    const QList<TqvcFilterZeile>& MenuRows() const { return m_menuRows; }

    // layer internals: the picture of a saved-filter item
    QIcon FilterIcon(const TqvcFilterZeile& zeile) const;
    // a menu caption for a name (an "&" shows as itself)
    static QString MenuCaption(const QString& bezeichnung);

    // room for the name, the picker and "Filter speichern" beside it
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildMenus();
    void fillFilterMenus();
    void layoutInner();
    void nameInnerControls();
    void applyImages();

    TqvcFilterItems* m_items;
    QPointer<mv::db::Database> m_database;
    QPointer<mv::comp::TImageList> m_imageList;
    QString m_title = QStringLiteral("Filter Einstellungen");
    int m_subKind = 0;
    bool m_loadStandard = false;
    bool m_saveStandard = true;
    int m_userNummer = 0;
    int m_filterNummer = 0;
    bool m_loaded = false;

    mv::comp::TInfoPanel* m_ip;
    QLineEdit* m_name;
    QToolButton* m_btnSelect;
    QToolButton* m_btnSave;
    QMenu* m_dropDown;
    QMenu* m_context;
    QMenu* m_loadMenu;
    QAction* m_actCopy;
    QAction* m_actDelete;
    QList<TqvcFilterZeile> m_menuRows;
};
