#pragma once
// TwwDataInspector: the property grid in which evaluation and list forms
// collect their filter criteria: named items, nested and expandable, each
// with a caption, an edit text, a value and optionally a pick list (shown
// as a drop-down while the item is edited). Items are found by name without
// regard to case. The grid shows the items' captions and edit texts; what
// the user types becomes the item's edit text and value.
//
//   auto* insp = new TwwDataInspector(panel);
//   auto* zr = insp->AddItem("ZEITRAUM", "Zeitraum");
//   zr->PickList = {"AZR_T_-0\tHeute", "AZR_W_-0\tDiese Woche"};
//   insp->AddItem("VON", "von", zr);
//   insp->Invalidate();
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <vector>

class TwwDataInspector;

class TwwInspectorItem {
public:
    TwwInspectorItem(TwwDataInspector* inspector, TwwInspectorItem* parent) : m_inspector(inspector), m_parent(parent) {}

    QString Name;
    QString Caption;
    QString EditText;
    QString Value;
    QStringList PickList;
    // the pick list maps shown texts to values ("text<TAB>value")
    bool PickListMapped = false;
    bool Expanded = false;
    bool Visible = true;
    // 0: the inspector's default row height
    int CellHeight = 0;

    TwwInspectorItem* Parent() const { return m_parent; }
    TwwDataInspector* Inspector() const { return m_inspector; }
    // 0 for an item of the inspector itself
    int Level() const;
    const std::vector<std::unique_ptr<TwwInspectorItem>>& Items() const { return m_items; }
    bool HasItems() const { return !m_items.empty(); }
    TwwInspectorItem* Add(const QString& name, const QString& caption);

private:
    TwwDataInspector* m_inspector;
    TwwInspectorItem* m_parent;
    std::vector<std::unique_ptr<TwwInspectorItem>> m_items;
};

// the items of an inspector or of an item
using TwwInspectorItems = std::vector<std::unique_ptr<TwwInspectorItem>>;

class TwwDataInspector : public QTreeWidget {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TwwDataInspector")
public:
    explicit TwwDataInspector(QWidget* parent = nullptr);
    ~TwwDataInspector() override;

    int DefaultRowHeight = 18;
    TwwInspectorItems& Items() { return m_items; }
    // a new item of the inspector, or of `parent`
    TwwInspectorItem* AddItem(const QString& name, const QString& caption, TwwInspectorItem* parent = nullptr);
    // the item of that name at any depth, nullptr when there is none
    TwwInspectorItem* GetItemByName(const QString& name) const;
    // shows the items as they are now
    void Invalidate();

    // an item's edit text changed by the user
    std::function<void(TwwDataInspector&, TwwInspectorItem&)> OnItemChanged;

private:
    void baue(QTreeWidgetItem* ziel, const TwwInspectorItems& items);
    void geaendert(QTreeWidgetItem* zeile, int spalte);
    TwwInspectorItems m_items;
    bool m_baut = false;
};
