#pragma once
// TqvAppGuardComponentList: every component of one form that can receive a
// right, as the object inspector of the rights window lists it: the form,
// its controls (those of an embedded form under that form, which owns them),
// its menus with their items, the form's stand-alone actions and, through
// an event, the columns of its grids. Each entry has a name, class, owner,
// parent, the dotted path "owner.name", a running number, a display text and
// whether rights may be set; the entries form a tree by parent.
//
//   TqvAppGuardComponentList liste;
//   liste.OnDoAddControl = [](QObject* k) { return klasseErlaubt(k); };
//   liste.OnGetGridSpalten = [&](TqvAppGuardComponentList& l, QObject* grid) {
//       l.AddGridColumn(grid, "MENGE", QString(), false, "Menge", 60);
//   };
//   liste.Build(form, form, false);
//   auto* e = liste.FindByPath("FTest.btnOk");
//
// Owner and parent in this program: a component is owned by the form that
// lists it (mv::vcl::componentsOf), so the controls of an embedded form
// belong to that form, not to the window around it; its parent is the
// nearest named control around it (the form when there is none). The form
// itself is owned by the application, whose name is empty: its path is
// ".FTest".
//
// The list decides nothing about rights; it only asks its events. Lookups by
// path and number, and the placing of an entry whose parent is recorded after
// it, take constant time, so a build grows linearly with the form.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidgetItem;

// one entry of the list
class TqvAppGuardComponentItem {
public:
    QString Name;
    QString ParentName;
    QString ClassName;
    QString OwnerName;
    QString OwnerClassName;
    bool Changeable = true;
    QString ParentPath;
    QString Path;
    QString Number;
    QString DisplayText;
    // entries below this one (not owned)
    QList<TqvAppGuardComponentItem*> Children;
    // the node of the inspector's tree that shows the entry (set there)
    QTreeWidgetItem* TreeNode = nullptr;
    // the component itself (the grid for a grid column)
    QPointer<QObject> Component;
    // the entry above (nullptr for a root)
    TqvAppGuardComponentItem* Parent = nullptr;
};

class TqvAppGuardComponentList : public QObject {
    Q_OBJECT
public:
    explicit TqvAppGuardComponentList(QObject* owner = nullptr);
    ~TqvAppGuardComponentList() override;

    // always "Version 1.0"; setting it switches ZeigeGeschuetzteKomponenten off
    QString About() const { return QStringLiteral("Version 1.0"); }
    void SetAbout(const QString&) { ZeigeGeschuetzteKomponenten = false; }
    // list also the controls that OnDoAddControl refuses
    bool ZeigeGeschuetzteKomponenten = false;

    // raised once for every recorded control (and the form), right after
    // its record: the owner adds grid columns with AddGridColumn
    std::function<void(TqvAppGuardComponentList& Sender, QObject* Grid)> OnGetGridSpalten;
    // false marks the control as not changeable
    std::function<bool(QObject* Control)> OnDoAddControl;
    // raised for every owned control before it is recorded
    std::function<void(QObject* Control)> OnSetVisible;

    // Clears the list and records the form, its controls, menus and
    // actions; false (and nothing recorded) when a form is missing. Both
    // forms are the same in every use; the flag is not used.
    bool Build(QObject* Form, QObject* Form2, bool Flag);
    void Clear();

    // records one grid column (from OnGetGridSpalten): its name is
    // "<TS> " grid "." field, its path the grid's owner "." field
    void AddGridColumn(QObject* Grid, const QString& FieldName, const QString& Group, bool ReadOnly,
                       const QString& Title, int Width);

    // the first entry with exactly this path, or nullptr
    TqvAppGuardComponentItem* FindByPath(const QString& Path) const;
    // the entry of this number, or nullptr
    TqvAppGuardComponentItem* FindByNumber(int Number) const;

    const std::vector<std::unique_ptr<TqvAppGuardComponentItem>>& Items() const { return m_items; }
    const QList<TqvAppGuardComponentItem*>& Roots() const { return m_roots; }
    int Count() const { return int(m_items.size()); }

    // texts of a component: the first non-empty of Caption, Text and Title
    static QString DisplayTextOf(const QObject* Component);
    // Caption, line break, Title, Text, line break (each when the component
    // has it), trimmed
    static QString HintTextOf(const QObject* Component);
    // the form that owns a component (for a form: the form around it, or
    // nullptr for a window of its own)
    static QObject* OwnerOf(const QObject* Component);
    // the component's parent as the list records it: the nearest named
    // control around it below its owner, else the owner (nullptr for a form
    // of its own)
    static QObject* ParentOf(const QObject* Component);

private:
    struct Line;
    void record(Line line);
    Line lineFor(QObject* component, bool changeable);
    void scanControls(QObject* owner);
    void scanMenus(QObject* owner);
    void recordMenu(QObject* menu, QObject* owner);
    void recordItems(QObject* menuWidget, QObject* parentItem, const QString& parentPath, bool topLevel);
    void scanActions(QObject* owner);
    void arrange();

    int m_number = 0;
    std::vector<Line> m_lines;
    std::vector<std::unique_ptr<TqvAppGuardComponentItem>> m_items;
    QList<TqvAppGuardComponentItem*> m_roots;
    QHash<QString, TqvAppGuardComponentItem*> m_byPath;
    QHash<QString, TqvAppGuardComponentItem*> m_byNumber;
    QHash<const QObject*, bool> m_recordedActions;
};
