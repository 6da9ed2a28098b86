/*
 * Builds the rows of a property grid from a tree of items and carries the user's edits back into
 * those items. The items hold the data; the rows are throwaway copies that Invalidate discards and
 * baue recreates, each with a pointer to its item. Code that changes an item therefore has to call
 * Invalidate before the grid shows the change. In the other direction, the delegate writes the
 * edited text into the row, and geaendert copies it to the item and reports it through
 * OnItemChanged. The flag m_baut separates the two directions.
 */
#include "core/diagnostics/inspector.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

const int kRolle = Qt::UserRole + 7;

// Depth-first search that ignores case: an item is compared before its sub-items, and these before
// its next sibling. With duplicate names the first hit in that order wins.
TwwInspectorItem* suchen(const TwwInspectorItems& items, const QString& name)
{
    for (const auto& i : items) {
        if (i->Name.toUpper() == name.toUpper())
            return i.get();
        if (TwwInspectorItem* t = suchen(i->Items(), name))
            return t;
    }
    return nullptr;
}

TwwInspectorItem* eintragVon(const QModelIndex& index)
{
    return static_cast<TwwInspectorItem*>(index.data(kRolle).value<void*>());
}

// a drop-down for items with a pick list, a plain edit otherwise
class InspektorEditor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& index) const override
    {
        TwwInspectorItem* item = eintragVon(index);
        // Column 1 holds the edit text, so the caption column does not get the drop-down. The box
        // is editable, which lets the user enter text that is not in the pick list.
        if (index.column() == 1 && item && !item->PickList.isEmpty()) {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            for (const QString& zeile : item->PickList)
                box->addItem(zeile.section(QLatin1Char('\t'), 0, 0));
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, o, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // Sets the text directly instead of selecting an entry, so a current text that is
            // missing from the pick list still appears.
            box->setEditText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

} // namespace

int TwwInspectorItem::Level() const
{
    int n = 0;
    for (TwwInspectorItem* p = m_parent; p; p = p->Parent())
        ++n;
    return n;
}

TwwInspectorItem* TwwInspectorItem::Add(const QString& name, const QString& caption)
{
    // The vector holds unique_ptrs, so the returned pointer stays valid when later additions make
    // the vector grow.
    m_items.push_back(std::make_unique<TwwInspectorItem>(m_inspector, this));
    m_items.back()->Name = name;
    m_items.back()->Caption = caption;
    return m_items.back().get();
}

TwwDataInspector::TwwDataInspector(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderHidden(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    setItemDelegate(new InspektorEditor(this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(this, &QTreeWidget::itemChanged, this, &TwwDataInspector::geaendert);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* z) {
        if (auto* i = static_cast<TwwInspectorItem*>(z->data(0, kRolle).value<void*>()); i && !m_baut)
            i->Expanded = true;
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* z) {
        if (auto* i = static_cast<TwwInspectorItem*>(z->data(0, kRolle).value<void*>()); i && !m_baut)
            i->Expanded = false;
    });
}

TwwDataInspector::~TwwDataInspector() = default;

TwwInspectorItem* TwwDataInspector::AddItem(const QString& name, const QString& caption, TwwInspectorItem* parent)
{
    if (parent)
        return parent->Add(name, caption);
    m_items.push_back(std::make_unique<TwwInspectorItem>(this, nullptr));
    m_items.back()->Name = name;
    m_items.back()->Caption = caption;
    return m_items.back().get();
}

TwwInspectorItem* TwwDataInspector::GetItemByName(const QString& name) const
{
    return suchen(m_items, name);
}

void TwwDataInspector::baue(QTreeWidgetItem* ziel, const TwwInspectorItems& items)
{
    for (const auto& i : items) {
        // Skipping happens before the recursion, so a hidden item hides its whole subtree,
        // whatever the sub-items' own Visible says.
        if (!i->Visible)
            continue;
        auto* zeile = ziel ? new QTreeWidgetItem(ziel) : new QTreeWidgetItem(this);
        zeile->setText(0, i->Caption);
        zeile->setText(1, i->EditText);
        zeile->setData(0, kRolle, QVariant::fromValue<void*>(i.get()));
        // Both columns need the pointer: the fold handlers read it from column 0, geaendert and
        // the delegate's drop-down check from column 1.
        zeile->setData(1, kRolle, QVariant::fromValue<void*>(i.get()));
        zeile->setFlags(zeile->flags() | Qt::ItemIsEditable);
        zeile->setSizeHint(0, QSize(-1, i->CellHeight > 0 ? i->CellHeight : DefaultRowHeight));
        baue(zeile, i->Items());
        zeile->setExpanded(i->Expanded);
    }
}

void TwwDataInspector::Invalidate()
{
    // Filling the rows also emits itemChanged. Without the flag, storing the pointer in column 1
    // would bring geaendert to overwrite a mapped Value with the edit text and to call
    // OnItemChanged.
    m_baut = true;
    clear();
    baue(nullptr, m_items);
    m_baut = false;
}

void TwwDataInspector::geaendert(QTreeWidgetItem* zeile, int spalte)
{
    if (m_baut || spalte != 1)
        return;
    auto* i = static_cast<TwwInspectorItem*>(zeile->data(1, kRolle).value<void*>());
    if (!i)
        return;
    i->EditText = zeile->text(1);
    i->Value = i->EditText;
    // a mapped pick list gives the value that belongs to the text
    if (i->PickListMapped) {
        for (const QString& z : i->PickList) {
            // With "Offen<TAB>1" in the list, the text "Offen" gives the value "1". Everything
            // after the first tab belongs to the value, the comparison respects case, and of
            // several equal texts the last one counts. A text without a match stays its own value.
            if (z.section(QLatin1Char('\t'), 0, 0) == i->EditText && z.contains(QLatin1Char('\t')))
                i->Value = z.section(QLatin1Char('\t'), 1);
        }
    }
    if (OnItemChanged)
        OnItemChanged(*this, *i);
}
