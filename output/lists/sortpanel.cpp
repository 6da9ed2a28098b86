/*
 * Two views show one item collection: a drop-down holds the inactive items, a list holds m_chosen,
 * the active ones in sort order. A change of Active runs from SetActive to ItemActiveChanged,
 * which moves the item between the views and ends in changed(), where OnChanged is called. Adding
 * and renaming items run through CollectionChanged instead, which rebuilds both views without
 * calling OnChanged itself. Buttons, menu, drag and drop and the loading of saved states all end
 * in these paths. SetDirection notifies nobody; the list reads the direction from the item when it
 * paints.
 */
#include "output/lists/sortpanel.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <QStyledItemDelegate>
#include <QToolButton>

#include "components/infopanel/infopanel.h"
#include "components/json/wowjson.h"
#include "components/util/imagelist.h"
#include "output/lists/programmbilder.h"

using mv::comp::TImageList;
using mv::comp::TwowJSON;

// --- TqvcSortItem ------------------------------------------------------------

TqvcSortItem::TqvcSortItem(TqvcSortItemCollection* collection) : QObject(collection), m_collection(collection) {}

// A new text goes through Changed because both views hold copies of it. The SQL text has no such
// step, since neither view shows it.
void TqvcSortItem::SetDisplayText(const QString& v)
{
    if (m_displayText == v)
        return;
    m_displayText = v;
    m_collection->Changed();
}

// Setting the value it already has does nothing, so the panel hears of real changes only and
// OnChanged is not called twice for one choice.
void TqvcSortItem::SetActive(bool v)
{
    if (m_active == v)
        return;
    m_active = v;
    // A removed criterion forgets its direction: chosen again later, it starts ascending.
    if (!v)
        m_direction = sdAscending;
    // m_active must be set by now, as ItemActiveChanged reads Active() to decide which way the
    // item moves.
    if (TqvcSortPanel* panel = m_collection->Panel())
        panel->ItemActiveChanged(this);
}

int TqvcSortItem::Index() const
{
    // Gives -1 while the item is not in the list, for example between its construction and the
    // append in Add. The const_cast is there because the list holds non-const pointers.
    return int(m_collection->List().indexOf(const_cast<TqvcSortItem*>(this)));
}

// --- TqvcSortItemCollection --------------------------------------------------

TqvcSortItemCollection::TqvcSortItemCollection(TqvcSortPanel* panel) : QObject(panel), m_panel(panel) {}

TqvcSortItemCollection::~TqvcSortItemCollection()
{
    // The items are QObject children and are freed by the base destructor after this body; with
    // m_panel cleared, nothing here calls into the panel any more.
    m_panel = nullptr;
}

TqvcSortItem* TqvcSortItemCollection::Add()
{
    auto* item = new TqvcSortItem(this);
    m_items.append(item);
    Changed();
    return item;
}

TqvcSortItem* TqvcSortItemCollection::Add(const QString& displayText, const QString& sqlText, bool active,
                                          TqvcSortDirection direction)
{
    auto* item = new TqvcSortItem(this);
    item->SetSQLText(sqlText);
    m_items.append(item);
    // The item is already in m_items, so the refill this sets off finds it.
    item->SetDisplayText(displayText);
    // Needed for an empty display text, where SetDisplayText sees no change and returns without a
    // refill.
    Changed();
    // Activation comes after the append because CollectionChanged drops chosen items that are not
    // in the collection.
    if (active) {
        item->SetActive(true);
        item->SetDirection(direction);
    }
    return item;
}

void TqvcSortItemCollection::Delete(int i)
{
    if (i < 0 || i >= m_items.size())
        return;
    // Taken out of the list before it is deactivated: SetActive(false) rebuilds the drop-down from
    // m_items, which would otherwise offer the item again just before it is deleted.
    TqvcSortItem* item = m_items.takeAt(i);
    if (item->Active() && m_panel) {
        // leave the chosen list without firing for a vanished item
        item->SetActive(false);
    }
    delete item;
    // For an inactive item the drop-down still holds an entry with the deleted pointer; this
    // rebuild removes it.
    Changed();
}

void TqvcSortItemCollection::Clear()
{
    // The items live on in this copy while m_items is already empty, so each deactivation rebuilds
    // an empty drop-down. They are deleted only after the loop, because m_chosen may still point
    // to later ones while an earlier one is leaving.
    const QList<TqvcSortItem*> old = m_items;
    m_items.clear();
    for (TqvcSortItem* item : old)
        if (item->Active() && m_panel)
            item->SetActive(false);
    qDeleteAll(old);
    Changed();
}

// Each item that really changes is reported on its own, so OnChanged may run several times.
// Switching on appends in collection order behind the items already chosen.
void TqvcSortItemCollection::SetAllActive(bool value)
{
    for (TqvcSortItem* item : m_items)
        item->SetActive(value);
}

// The name must be one of the item's Q_PROPERTY names, spelled exactly. Both sides are compared as
// strings, case-sensitively, and with duplicates the first in collection order wins.
TqvcSortItem* TqvcSortItemCollection::FindItem(const char* propertyName, const QVariant& value) const
{
    for (TqvcSortItem* item : m_items)
        if (item->property(propertyName).toString() == value.toString())
            return item;
    return nullptr;
}

void TqvcSortItemCollection::Changed()
{
    if (m_panel)
        m_panel->CollectionChanged();
}

// --- commands ------------------------------------------------------------------

TqvcSortPanelCommand::TqvcSortPanelCommand(QObject* owner, const QString& name, const QString& caption,
                                           int imageIndex)
    : QObject(owner), m_action(new QAction(caption, this)), m_imageIndex(imageIndex)
{
    setObjectName(name);
    m_action->setObjectName(name);
    m_action->setToolTip(caption);
}

QString TqvcSortPanelCommand::Caption() const { return m_action->text(); }
void TqvcSortPanelCommand::SetCaption(const QString& v) { m_action->setText(v); }
QString TqvcSortPanelCommand::Hint() const { return m_action->toolTip(); }
void TqvcSortPanelCommand::SetHint(const QString& v) { m_action->setToolTip(v); }
// Just stores the number. The icons of buttons and menu follow when applyImages next runs, while
// the chosen list reads it at each paint.
void TqvcSortPanelCommand::SetImageIndex(int v) { m_imageIndex = v; }

TqvcSortPanelCommands::TqvcSortPanelCommands(TqvcSortPanel* panel) : QObject(panel)
{
    // The last argument is a position in the image list and must match the order in which
    // applyImages loads the pictures. There "IMG_NACHUNTEN" comes before "IMG_NACHOBEN", hence 3
    // for MoveUp and 2 for MoveDown.
    Delete = new TqvcSortPanelCommand(this, QStringLiteral("Delete"), QStringLiteral("Entfernen"), 0);
    DeleteAll = new TqvcSortPanelCommand(this, QStringLiteral("DeleteAll"), QStringLiteral("Alle entfernen"), 1);
    MoveUp = new TqvcSortPanelCommand(this, QStringLiteral("MoveUp"), QStringLiteral("Nach oben"), 3);
    MoveDown = new TqvcSortPanelCommand(this, QStringLiteral("MoveDown"), QStringLiteral("Nach unten"), 2);
    SortDesc = new TqvcSortPanelCommand(this, QStringLiteral("SortDesc"), QStringLiteral("Absteigend"), 4);
    SortASC = new TqvcSortPanelCommand(this, QStringLiteral("SortASC"), QStringLiteral("Aufsteigend"), 5);
}

// --- drawing of the chosen list ----------------------------------------------

namespace {

// Paints each line from the panel's chosen item of the same row, not from the text in the list
// widget. A turned direction therefore needs just a repaint, no refill.
class ChosenDelegate : public QStyledItemDelegate {
public:
    explicit ChosenDelegate(TqvcSortPanel* panel) : QStyledItemDelegate(panel), m_panel(panel) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->save();
        p->fillRect(option.rect, selected ? option.palette.highlight() : QBrush(Qt::white));
        p->setPen(selected ? option.palette.highlightedText().color() : QColor(Qt::black));
        const QList<TqvcSortItem*> chosen = m_panel->ChosenItems();
        // A row without a chosen item gets its background and nothing else.
        if (index.row() < chosen.size()) {
            TqvcSortItem* item = chosen.at(index.row());
            const TqvcSortPanelCommand* cmd =
                item->Direction() == sdDescending ? m_panel->Commands()->SortDesc : m_panel->Commands()->SortASC;
            // The picture is the one of the command that sets this direction, centred for a height
            // of 16: in a row 20 high it starts 2 below the top.
            if (TImageList* images = m_panel->ImagesInUse())
                images->Draw(*p, option.rect.left(), option.rect.top() + (option.rect.height() - 16) / 2,
                             cmd->ImageIndex());
            p->drawText(option.rect.adjusted(15 + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                        item->DisplayText());
        }
        p->restore();
    }

private:
    TqvcSortPanel* m_panel;
};

} // namespace

// --- TqvcSortPanel -------------------------------------------------------------

TqvcSortPanel::TqvcSortPanel(QWidget* parent) : QWidget(parent)
{
    resize(200, 210);
    // Commands and collection come before the controls, because the buttons, the menu and
    // UpdateCommands below use them.
    m_commands = new TqvcSortPanelCommands(this);
    m_items = new TqvcSortItemCollection(this);

    m_ip = new mv::comp::TInfoPanel(this);
    m_ip->ApplyPanelTypDefaults(mv::comp::TPanelTyp::ptTitlePanel);
    m_ip->SetTitle(m_title);
    m_ip->setGeometry(rect());

    m_available = new QComboBox(m_ip);
    m_available->setEditable(false);
    m_available->setGeometry(5, 26, 170, 21);
    m_available->setProperty("IsFilter", false);
    // activated is sent for a choice by the user, not for setCurrentIndex in code, so resetting
    // the box to -1 picks nothing.
    connect(m_available, qOverload<int>(&QComboBox::activated), this, [this](int i) { PickAvailable(i); });
    m_available->installEventFilter(this);
    m_available->setAcceptDrops(true);

    m_list = new QListWidget(m_ip);
    m_list->setGeometry(5, 50, 170, 150);
    m_list->setProperty("IsFilter", false);
    m_list->setItemDelegate(new ChosenDelegate(this));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    m_list->setDragDropMode(QAbstractItemView::DragDrop);
    // An item view receives its mouse and drop events on the viewport, so the filter has to sit
    // there and not on the list itself.
    m_list->viewport()->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // m_menu is created further down; the lambda reads it when the signal comes, not here.
    connect(m_list, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_list->viewport()->mapToGlobal(p)); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { UpdateCommands(); });

    m_menu = new QMenu(this);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { UpdateCommands(); });

    int top = 50;
    const QList<TqvcSortPanelCommand*> cmds = m_commands->All();
    for (int i = 0; i < cmds.size(); ++i) {
        TqvcSortPanelCommand* cmd = cmds[i];
        // Index 4 in All() is the first direction command, which is set apart by a separator in
        // the menu and 10 pixels between the buttons. layoutControls relies on the same order and
        // indexes.
        if (i == 4) {
            m_menu->addSeparator();
            top += 10;
        }
        m_menu->addAction(cmd->Action());
        auto* b = new QToolButton(m_ip);
        // Button and menu entry share one QAction, so enabling, text and icon are set once for
        // both.
        b->setDefaultAction(cmd->Action());
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        b->setGeometry(180, top, 20, 22);
        m_buttons.append(b);
        top += 25;
    }
    connect(m_commands->MoveUp->Action(), &QAction::triggered, this, [this] { ExecuteMoveUp(); });
    connect(m_commands->MoveDown->Action(), &QAction::triggered, this, [this] { ExecuteMoveDown(); });
    connect(m_commands->DeleteAll->Action(), &QAction::triggered, this, [this] { ExecuteDeleteAll(); });
    connect(m_commands->Delete->Action(), &QAction::triggered, this, [this] { ExecuteDelete(); });
    connect(m_commands->SortDesc->Action(), &QAction::triggered, this, [this] { ExecuteSortDesc(); });
    connect(m_commands->SortASC->Action(), &QAction::triggered, this, [this] { ExecuteSortASC(); });

    connect(this, &QObject::objectNameChanged, this, [this] { nameInnerControls(); });
    applyImages();
    UpdateCommands();
    layoutControls();
}

TqvcSortPanel::~TqvcSortPanel()
{
    // The window may already be partly gone when the panel dies, so its callback is dropped first.
    OnChanged = nullptr;
    // Deleted here, while the panel's members still exist, instead of by the QWidget destructor
    // later. The null pointer then tells CollectionChanged and refillAvailable that there are no
    // items left.
    delete m_items;
    m_items = nullptr;
}

void TqvcSortPanel::nameInnerControls()
{
    m_ip->setObjectName(objectName() + QStringLiteral("_IP1"));
}

// --- images --------------------------------------------------------------------

void TqvcSortPanel::SetImages(TImageList* images)
{
    // Without this the old list, when freed later, would reset a panel that has long used another
    // one. It also keeps a list that is set twice from being connected twice.
    if (m_images)
        disconnect(m_images, &QObject::destroyed, this, nullptr);
    m_images = images;
    // The panel does not own a list set from outside. Its own one is deleted here and built again
    // by applyImages once no outside list is set.
    if (images) {
        delete m_ownImages;
        m_ownImages = nullptr;
        // a freed image list: back to the panel's own
        connect(images, &QObject::destroyed, this, [this] { SetImages(nullptr); });
    }
    applyImages();
}

TImageList* TqvcSortPanel::ImagesInUse() const
{
    return m_images ? m_images.data() : m_ownImages;
}

void TqvcSortPanel::applyImages()
{
    // The own list is built on first need. The order of the names fixes the image numbers 0 to 5
    // that the commands carry.
    if (!m_images && !m_ownImages) {
        m_ownImages = new TImageList(this, 16, 16);
        for (const char* name : {"IMG_ENTFERNEN", "IMG_ALLEENTFERNEN", "IMG_NACHUNTEN", "IMG_NACHOBEN", "IMG_Desc",
                                 "IMG_ASC"})
            m_ownImages->Add(Programmbild(QString::fromLatin1(name)));
    }
    TImageList* images = ImagesInUse();
    // A number past the end of a shorter list gives an empty icon.
    for (TqvcSortPanelCommand* cmd : m_commands->All())
        cmd->Action()->setIcon(images && cmd->ImageIndex() < images->Count()
                                   ? QIcon(images->GetBitmap(cmd->ImageIndex()))
                                   : QIcon());
    m_list->viewport()->update();
}

// --- title and layout ------------------------------------------------------------

void TqvcSortPanel::SetTitle(const QString& v)
{
    m_title = v;
    m_ip->SetTitle(v);
}

void TqvcSortPanel::SetTitleVisible(bool v)
{
    if (m_titleVisible == v)
        return;
    m_titleVisible = v;
    // Colour and title are put back after the new panel type's defaults, so the switch changes the
    // frame but not what the window had set.
    const mv::comp::TColor colour = m_ip->Color();
    m_ip->ApplyPanelTypDefaults(v ? mv::comp::TPanelTyp::ptTitlePanel : mv::comp::TPanelTyp::ptFramePanel);
    m_ip->SetTitle(m_title);
    m_ip->SetColor(colour);
    layoutControls();
}

void TqvcSortPanel::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutControls();
}

// Works from the panel's size and m_titleVisible alone, so it can be run at any time after
// construction. Hiding the title moves drop-down, list and buttons up by 20. The qMax calls keep
// the sizes from going negative in a very small panel.
void TqvcSortPanel::layoutControls()
{
    m_ip->setGeometry(rect());
    const int w = width();
    const int h = height();
    const int comboTop = m_titleVisible ? 26 : 6;
    const int listTop = m_titleVisible ? 50 : 30;
    const int listHeight = qMax(0, h - (m_titleVisible ? 55 : 35));
    const int boxWidth = qMax(0, w - 35);
    m_available->setGeometry(5, comboTop, boxWidth, m_available->height());
    m_list->setGeometry(5, listTop, boxWidth, listHeight);
    const int listBottom = listTop + listHeight;
    int top = listTop;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i == 4)
            top += 10;
        m_buttons[i]->move(w - 25, top);
        top += 25;
    }
    // the direction buttons while SortASC ends above the list's bottom, the
    // move buttons while MoveDown does
    const auto ends = [&](int i) { return m_buttons[i]->y() + m_buttons[i]->height(); };
    const bool directions = ends(5) < listBottom;
    const bool moves = ends(3) < listBottom;
    m_buttons[4]->setVisible(directions);
    m_buttons[5]->setVisible(directions);
    m_buttons[2]->setVisible(moves);
    m_buttons[3]->setVisible(moves);
}

void TqvcSortPanel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_available->setFocus();
    QWidget::mousePressEvent(e);
}

// --- lists -----------------------------------------------------------------------

void TqvcSortPanel::CollectionChanged()
{
    // chosen items that left the collection leave the chosen list
    for (int i = int(m_chosen.size()) - 1; i >= 0; --i)
        if (!m_items || !m_items->List().contains(m_chosen[i]))
            m_chosen.removeAt(i);
    // The chosen list is refilled as well, since a changed display text may belong to an active
    // item.
    refillAvailable();
    refillChosen();
}

void TqvcSortPanel::refillAvailable()
{
    if (!m_items)
        return;
    m_filling = true;
    m_available->clear();
    for (TqvcSortItem* item : m_items->List())
        if (!item->Active())
            m_available->addItem(item->DisplayText(), QVariant::fromValue<QObject*>(item));
    // A combo box selects the first entry added to an empty box by itself; -1 leaves it without a
    // choice.
    m_available->setCurrentIndex(-1);
    m_filling = false;
}

// Keeps the selected row number, not the item. With A, B, C chosen and B removed, C is selected
// next; removing C as the last line leaves nothing selected.
void TqvcSortPanel::refillChosen()
{
    const int selected = SelectedIndex();
    m_list->clear();
    for (TqvcSortItem* item : m_chosen)
        m_list->addItem(item->DisplayText());
    if (selected >= 0 && selected < m_list->count())
        m_list->setCurrentRow(selected);
    UpdateCommands();
}

void TqvcSortPanel::ItemActiveChanged(TqvcSortItem* item)
{
    if (item->Active()) {
        // Entries are matched by item pointer, so two items with the same display text are not
        // mixed up.
        for (int i = 0; i < m_available->count(); ++i)
            if (m_available->itemData(i).value<QObject*>() == item) {
                m_available->removeItem(i);
                break;
            }
        if (!m_chosen.contains(item))
            m_chosen.append(item);
    } else {
        bool there = false;
        for (int i = 0; i < m_available->count(); ++i)
            there = there || m_available->itemData(i).value<QObject*>() == item;
        if (!there) {
            // keep the collection order in the drop-down
            refillAvailable();
        }
        m_chosen.removeAll(item);
    }
    // Adding and removing entries can move the current index, so it is reset after both branches.
    m_available->setCurrentIndex(-1);
    refillChosen();
    changed();
}

void TqvcSortPanel::PickAvailable(int comboIndex)
{
    // Ignores calls during a refill and indexes outside the box, such as the -1 of an empty
    // choice.
    if (m_filling || comboIndex < 0 || comboIndex >= m_available->count())
        return;
    auto* item = qobject_cast<TqvcSortItem*>(m_available->itemData(comboIndex).value<QObject*>());
    if (item)
        item->SetActive(true);
    m_available->setCurrentIndex(-1);
}

// In Qt a row can be current without being selected. Commands act on a visible selection, so both
// are required.
int TqvcSortPanel::SelectedIndex() const
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_list->count() || !m_list->item(row)->isSelected())
        return -1;
    return row;
}

void TqvcSortPanel::SetSelectedIndex(int i)
{
    if (i < 0 || i >= m_list->count()) {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    } else {
        m_list->setCurrentRow(i);
        m_list->item(i)->setSelected(true);
    }
    // Called directly because currentRowChanged stays silent when the row number is the same as
    // before.
    UpdateCommands();
}

void TqvcSortPanel::changed()
{
    // The command states are brought up to date first, so OnChanged finds them matching the new
    // choice.
    UpdateCommands();
    if (OnChanged)
        OnChanged(*this);
}

// --- clause --------------------------------------------------------------------------

QString TqvcSortPanel::GetOrderBy() const
{
    QString result;
    for (const TqvcSortItem* item : m_chosen) {
        // The SQL text goes into the clause unchanged, so each item must be declared with a
        // complete expression.
        result += QStringLiteral(", ") + item->SQLText();
        if (item->Direction() == sdDescending)
            result += QStringLiteral(" desc ");
    }
    if (!result.isEmpty()) {
        // Every entry was added with ", " in front. For A, B descending and C the text is ", A, B
        // desc , C"; the first comma becomes a blank, trimmed() takes the outer blanks off, and
        // "Order By A, B desc , C" results.
        result[0] = u' ';
        result = QStringLiteral("Order By ") + result.trimmed();
    }
    return result;
}

// --- commands ------------------------------------------------------------------------

void TqvcSortPanel::UpdateCommands()
{
    const int sel = SelectedIndex();
    const int n = int(m_chosen.size());
    // The list widget and m_chosen are changed in separate steps, so the row is checked against
    // m_chosen too. Without an item, everything but DeleteAll is disabled.
    const TqvcSortItem* item = sel >= 0 && sel < n ? m_chosen[sel] : nullptr;
    m_commands->MoveUp->Action()->setEnabled(item && sel > 0);
    m_commands->MoveDown->Action()->setEnabled(item && sel < n - 1);
    m_commands->DeleteAll->Action()->setEnabled(n > 0);
    m_commands->Delete->Action()->setEnabled(item != nullptr);
    // At most one direction command is enabled, the one that would change the selected item.
    m_commands->SortDesc->Action()->setEnabled(item && item->Direction() == sdAscending);
    m_commands->SortASC->Action()->setEnabled(item && item->Direction() == sdDescending);
}

void TqvcSortPanel::MoveChosen(int from, int to)
{
    const int n = int(m_chosen.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // The lines between close up: moving 0 to 2 turns A, B, C into B, C, A.
    m_chosen.move(from, to);
    refillChosen();
    // refillChosen keeps the old row number, so the selection has to be taken along to the moved
    // line.
    SetSelectedIndex(to);
    changed();
}

void TqvcSortPanel::ExecuteMoveUp()
{
    const int sel = SelectedIndex();
    if (sel > 0)
        MoveChosen(sel, sel - 1);
}

void TqvcSortPanel::ExecuteMoveDown()
{
    const int sel = SelectedIndex();
    if (sel >= 0 && sel < m_chosen.size() - 1)
        MoveChosen(sel, sel + 1);
}

void TqvcSortPanel::ExecuteDeleteAll()
{
    // A copy, because each SetActive(false) removes its item from m_chosen during the loop. The
    // items stay in the collection and return to the drop-down.
    const QList<TqvcSortItem*> chosen = m_chosen;
    for (TqvcSortItem* item : chosen)
        item->SetActive(false);
}

void TqvcSortPanel::ExecuteDelete()
{
    const int sel = SelectedIndex();
    if (sel >= 0 && sel < m_chosen.size())
        m_chosen[sel]->SetActive(false);
}

void TqvcSortPanel::ExecuteSortDesc()
{
    const int sel = SelectedIndex();
    if (sel < 0 || sel >= m_chosen.size() || m_chosen[sel]->Direction() != sdAscending)
        return;
    // Setting the direction tells nobody, hence the repaint and the report that follow.
    m_chosen[sel]->SetDirection(sdDescending);
    m_list->viewport()->update();
    changed();
}

void TqvcSortPanel::ExecuteSortASC()
{
    const int sel = SelectedIndex();
    if (sel < 0 || sel >= m_chosen.size() || m_chosen[sel]->Direction() != sdDescending)
        return;
    m_chosen[sel]->SetDirection(sdAscending);
    m_list->viewport()->update();
    changed();
}

// --- drag and drop -----------------------------------------------------------------------

bool TqvcSortPanel::eventFilter(QObject* watched, QEvent* e)
{
    // The filter is installed on the drop-down while the constructor has yet to create the list,
    // so events can arrive before both exist.
    if (!m_list || !m_available)
        return QWidget::eventFilter(watched, e);
    if (watched == m_list->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(e);
            QListWidgetItem* it = m_list->itemAt(me->position().toPoint());
            // Remembers where a drag may start; the event still goes on to the list, which selects
            // the line. A press on empty space gives -1, which MoveChosen refuses.
            m_dragRow = it ? m_list->row(it) : -1;
        } else if (e->type() == QEvent::Drop) {
            auto* de = static_cast<QDropEvent*>(e);
            QListWidgetItem* it = m_list->itemAt(de->position().toPoint());
            // A drop below the last line means the last place.
            const int to = it ? m_list->row(it) : int(m_chosen.size()) - 1;
            const int from = m_dragRow;
            m_dragRow = -1;
            // After a drag that ends as a move, the list view removes the dragged row itself.
            // Reporting IgnoreAction and returning true leaves the reordering to MoveChosen alone.
            de->setDropAction(Qt::IgnoreAction);
            de->accept();
            MoveChosen(from, to);
            return true;
        }
    } else if (watched == m_available) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            // Drag enter and drag move events derive from QDropEvent, so one cast serves for both.
            auto* de = static_cast<QDropEvent*>(e);
            if (de->source() == m_list && SelectedIndex() >= 0) {
                de->acceptProposedAction();
                return true;
            }
        } else if (e->type() == QEvent::Drop) {
            auto* de = static_cast<QDropEvent*>(e);
            if (de->source() == m_list) {
                de->setDropAction(Qt::IgnoreAction);
                de->accept();
                // Dragging a line onto the drop-down takes the selected criterion out of the
                // choice. The list is already rebuilt by this, so the view must not remove a row
                // as well, hence IgnoreAction above.
                ExecuteDelete();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, e);
}

// --- saved filters -------------------------------------------------------------------------

namespace {

// The root already ends in a slash: "/" and "X" give "/X", while "/A" and "X" give "/A/X".
QString objectPath(const QString& path, const QString& name)
{
    return path == QStringLiteral("/") ? QStringLiteral("/") + name : path + QStringLiteral("/") + name;
}

// True if either of the two lowest bits is set: 1, 2, 3 and 5 pass, 4 does not.
bool filterMode(int mode)
{
    return (mode & 1) != 0 || (mode & 2) != 0;
}

} // namespace

void TqvcSortPanel::SaveToJSON(TwowJSON& json, const QString& path, int mode, const QString& name)
{
    if (!m_isFilter || !filterMode(mode))
        return;
    json.AddObject(path, name);
    const QString own = objectPath(path, name);
    // The keys are numbered from 0 without gaps, in sort order, because loading stops at the first
    // missing number. Each holds the display text and the direction, 0 or 1.
    for (int i = 0; i < m_chosen.size(); ++i)
        json.SetValue(own, QStringLiteral("Aktiv") + QString::number(i),
                      QVariantList{m_chosen[i]->DisplayText(), int(m_chosen[i]->Direction())});
}

void TqvcSortPanel::LoadFromJSON(TwowJSON& json, const QString& path, int mode, const QString& name)
{
    if (!m_isFilter || !filterMode(mode))
        return;
    // Done before the look into the document, so a document without an entry for this panel leaves
    // nothing chosen.
    m_items->SetAllActive(false);
    if (!json.ValueExists(path, name))
        return;
    const QString own = objectPath(path, name);
    if (json.ValueExists(own, QStringLiteral("Items0"))) {
        // a document that carries its own item list: display texts and
        // directions are taken over, the SQL text stays the window's own one
        // of the same display text (a stored text never reaches the clause)
        QList<std::pair<QString, QString>> known;
        // Texts are copied out first, because Clear below deletes the item objects. Pointers to
        // items taken before such a load are not valid after it.
        for (TqvcSortItem* item : m_items->List())
            known.append({item->DisplayText(), item->SQLText()});
        QList<std::pair<QString, int>> stored;
        for (int i = 0;; ++i) {
            const QString key = QStringLiteral("Items") + QString::number(i);
            if (!json.ValueExists(own, key))
                break;
            const QVariantList v = json.GetValue(own, key).toList();
            // value() gives an empty variant for a missing position, so a short entry counts as
            // ascending.
            stored.append({v.value(0).toString(), v.value(2).toInt()});
        }
        // the stored order first, then the window's other items
        m_items->Clear();
        QStringList added;
        for (const auto& [display, direction] : stored) {
            // A lambda in C++17 cannot capture a structured binding, so it gets a plain reference
            // to the text.
            const QString& name = display;
            auto it = std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == name; });
            // Names the window does not know and repeated names are skipped. With A, B, C declared
            // and C, X, A stored, the collection becomes C, A and then B from the loop below.
            if (it == known.end() || added.contains(display))
                continue;
            TqvcSortItem* item = m_items->Add(display, it->second);
            item->SetDirectionValue(direction);
            added.append(display);
        }
        for (const auto& [display, sql] : known)
            if (!added.contains(display))
                m_items->Add(display, sql);
        refillAvailable();
    }
    for (int i = 0;; ++i) {
        const QString key = QStringLiteral("Aktiv") + QString::number(i);
        if (!json.ValueExists(own, key))
            break;
        const QVariantList v = json.GetValue(own, key).toList();
        TqvcSortItem* item = m_items->FindItem("DisplayText", v.value(0).toString());
        // An unknown name or one listed twice is passed over, and the entries after it are still
        // read.
        if (!item || item->Active())
            continue;
        // The direction is set before the activation, so OnChanged already sees the final one;
        // SetActive(true) leaves it as it is.
        item->SetDirectionValue(v.value(1).toInt());
        item->SetActive(true);
    }
}

// Example: A ascending and B descending give "+A\r-B\r". SetValue splits at line breaks, so an SQL
// text has to be free of them to be found again.
QVariant TqvcSortPanel::GetValue() const
{
    QString text;
    for (const TqvcSortItem* item : m_chosen)
        text += (item->Direction() == sdDescending ? QStringLiteral("-") : QStringLiteral("+")) + item->SQLText()
                + QStringLiteral("\r");
    return text;
}

void TqvcSortPanel::SetValue(const QVariant& value)
{
    // "\r\n" stands first in the pattern so that the pair counts as one break. The closing break
    // yields an empty last line, which is skipped.
    const QStringList lines = value.toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        const QChar sign = line.at(0);
        // The text after the sign is used to look up a declared item; a line without a match is
        // ignored. Items the value does not mention keep their state.
        TqvcSortItem* item = m_items->FindItem("SQLText", line.mid(1));
        if (!item)
            continue;
        item->SetActive(true);
        item->SetDirection(sign == u'-' ? sdDescending : sdAscending);
    }
    // An item that was already active changes its direction without any notice, so list and
    // commands are refreshed here.
    m_list->viewport()->update();
    UpdateCommands();
}
