// Memo, combo box, check box, list box, radio button, the data-aware pickers
// and the walk that keeps the states of a whole panel.
#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <cmath>

#include "components/json/wowjson.h"
#include "components/validation/qvccontrols.h"
#include "platform/text/format.h"

namespace mv::comp {

namespace {

bool keeps(bool isFilter, int flags)
{
    return isFilter && StoreStateFlagsSet(flags);
}

// Goes by the stored type, not by the content: a bool or the text "3" is no number here. The load
// methods rely on this to tell a row or day count from an item text or a written date.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

// --- memo ----------------------------------------------------------------------------------

TqvcMemo::TqvcMemo(QWidget* parent) : QPlainTextEdit(parent), TqvcInputBase(this), m_adv(new TqvcADVOptions(this))
{
    // Without a collector a failure goes no further than the colour of the label, so each
    // keystroke can be checked without gathering messages.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Validate(nullptr); });
}

QString TqvcMemo::LinesText() const
{
    // Each line gets its own CR LF, the last one too: "a\nb" becomes "a\r\nb\r\n". An empty memo
    // gives an empty string and not a lone line break, which lets SaveState recognise it as empty.
    const QString plain = toPlainText();
    if (plain.isEmpty())
        return QString();
    QString out;
    for (const QString& line : plain.split(QLatin1Char('\n')))
        out += line + QStringLiteral("\r\n");
    return out;
}

void TqvcMemo::SetLinesText(const QString& text)
{
    QString t = text;
    // CR LF has to be replaced before the single CR, or one break would turn into two. One closing
    // break is then cut, which undoes LinesText: "a\r\nb\r\n" becomes "a\nb\n" and then "a\nb".
    // Further blank lines at the end stay.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    setPlainText(t);
}

void TqvcMemo::SetEditMode(bool mode)
{
    // With IsEditable off the read-only state stays as it was, whichever mode is asked for.
    if (m_adv->IsEditable)
        setReadOnly(!mode);
}

void TqvcMemo::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(m_adv->IsFilter, flags))
        return;
    const QString text = LinesText();
    if (!text.isEmpty())
        json.SetValue(path, name, text);
}

void TqvcMemo::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(m_adv->IsFilter, flags))
        return;
    // A missing entry empties the memo. This is the counterpart of SaveState, which writes no
    // entry for an empty one.
    SetLinesText(json.ValueExists(path, name) ? QvcValueText(json.GetValue(path, name)) : QString());
}

// --- combo box ------------------------------------------------------------------------------

TqvcComboBox::TqvcComboBox(QWidget* parent)
    : QComboBox(parent), TqvcInputBase(this), m_adv(new TqvcADVOptionsList(this))
{
    // one object slot per item, whoever adds or removes the item
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Slots are put in at the row numbers of the new items, so the objects behind them move
        // along with their items: rows 1 to 2 inserted into [a, b] give [a, null, null, b]. The
        // minimum keeps the position within the vector when it holds fewer slots than the model
        // has rows.
        for (int i = first; i <= last; ++i)
            m_objects.insert(m_objects.begin() + qMin<int>(i, int(m_objects.size())), nullptr);
    });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                // Going from the last row to the first keeps the remaining indexes right, since
                // erasing a slot shifts those behind it.
                for (int i = last; i >= first; --i)
                    if (i < int(m_objects.size()))
                        m_objects.erase(m_objects.begin() + i);
            });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] {
        // After a reset the old rows mean nothing any more, so their objects are dropped and each
        // item starts with an empty slot.
        m_objects.clear();
        m_objects.resize(size_t(count()));
    });
    connect(this, &QComboBox::currentTextChanged, this, [this] { Validate(nullptr); });
}

// Members are destroyed before the base class, so a signal sent by the model while QComboBox is
// torn down would reach lambdas whose m_objects no longer exists.
TqvcComboBox::~TqvcComboBox()
{
    // the model goes with the base class; the objects go first
    disconnect(model(), nullptr, this, nullptr);
}

int TqvcComboBox::AddItem(const QString& text, TqvValueObject* object)
{
    // The rowsInserted handler runs inside this call and creates the slot, which is why m_objects
    // can be indexed right after it.
    addItem(text);
    const int index = count() - 1;
    if (object) {
        // The slot owns the object from here on; without a QObject parent nobody else deletes it a
        // second time.
        object->setParent(nullptr);
        m_objects[size_t(index)].reset(object);
    }
    return index;
}

TqvValueObject* TqvcComboBox::ItemObject(int index) const
{
    // Gives null for an index out of range, -1 for "no selection" included, as well as for an item
    // added without an object.
    if (index < 0 || index >= int(m_objects.size()))
        return nullptr;
    return m_objects[size_t(index)].get();
}

void TqvcComboBox::DeleteItem(int index)
{
    if (index >= 0 && index < count())
        removeItem(index);
}

void TqvcComboBox::ClearItems()
{
    clear();
    // Removing the rows already empties the slots through the model's signals; this makes sure
    // none is left over.
    m_objects.clear();
}

void TqvcComboBox::SetEditMode(bool mode)
{
    if (m_adv->IsEditable)
        setEnabled(mode);
}

void TqvcComboBox::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(m_adv->IsFilter, flags))
        return;
    // An editable combo keeps its typed text, which need not be one of the items. A list-style
    // combo keeps the text of the selected item rather than its row, so the entry still fits after
    // the items have been reordered.
    if (isEditable()) {
        if (!currentText().isEmpty())
            json.SetValue(path, name, currentText());
    } else if (currentIndex() >= 0) {
        json.SetValue(path, name, itemText(currentIndex()));
    }
}

void TqvcComboBox::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(m_adv->IsFilter, flags))
        return;
    // No entry means nothing was selected or typed when saving, so the old selection and text are
    // cleared instead of kept.
    if (!json.ValueExists(path, name)) {
        setCurrentIndex(-1);
        if (isEditable())
            setEditText(QString());
        return;
    }
    const QString value = QvcValueText(json.GetValue(path, name));
    if (isEditable()) {
        setEditText(value);
    } else if (value == QLatin1String("[none]")) {
        // "[none]" stands for no selection and is tested before the search, so an item with that
        // very text could not be selected by loading.
        setCurrentIndex(-1);
    } else {
        // findText returns -1 for an unknown text, which clears the selection.
        setCurrentIndex(findText(value, Qt::MatchExactly));
    }
}

// --- check box ---------------------------------------------------------------------------------

TqvcCheckBox::TqvcCheckBox(QWidget* parent) : QCheckBox(parent), TqvcInputBase(this), m_adv(new TqvcADVOptions(this))
{
    connect(this, &QCheckBox::stateChanged, this, [this] { Validate(nullptr); });
}

void TqvcCheckBox::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(m_adv->IsFilter, flags))
        return;
    // The grey state has to be asked for first, because isChecked() is true for it as well. It is
    // written as the number 2, the other two states as a bool.
    if (checkState() == Qt::PartiallyChecked)
        json.SetValue(path, name, 2);
    else
        json.SetValue(path, name, isChecked());
}

void TqvcCheckBox::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(m_adv->IsFilter, flags))
        return;
    if (!json.ValueExists(path, name)) {
        setCheckState(Qt::Unchecked);
        return;
    }
    const QVariant v = json.GetValue(path, name);
    if (v.typeId() == QMetaType::Bool) {
        setChecked(v.toBool());
        return;
    }
    // Numbers follow the values of Qt::CheckState with 1 and 2 swapped: 1 is checked and 2 is
    // grey. Anything else, such as a text that isn't a number, unchecks the box.
    switch (v.toInt()) {
    case 1: setCheckState(Qt::Checked); break;
    case 2:
        setTristate(true);
        setCheckState(Qt::PartiallyChecked);
        break;
    default: setCheckState(Qt::Unchecked); break;
    }
}

// --- list box ------------------------------------------------------------------------------------

TqvcListBox::TqvcListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TqvcListBox::SetMultiSelect(bool v)
{
    setSelectionMode(v ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TqvcListBox::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(IsFilter, flags))
        return;
    // Rows 0 and 2 selected out of x, y, z give [0, 2] with soIndex and ["x", "z"] with soValue.
    // An empty selection writes no entry, and loading takes that as "clear".
    if (MultiSelect()) {
        QVariantList list;
        for (int i = 0; i < count(); ++i) {
            if (!item(i)->isSelected())
                continue;
            if (StoreOption == TStoreOption::soIndex)
                list.append(i);
            else
                list.append(item(i)->text());
        }
        if (!list.isEmpty())
            json.SetValue(path, name, list);
        return;
    }
    // With soIndex the row is written even when it is -1, while soValue needs a current item to
    // take the text from.
    if (StoreOption == TStoreOption::soIndex)
        json.SetValue(path, name, currentRow());
    else if (currentRow() >= 0)
        json.SetValue(path, name, item(currentRow())->text());
}

void TqvcListBox::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(IsFilter, flags))
        return;
    const bool exists = json.ValueExists(path, name);
    const QVariant v = exists ? json.GetValue(path, name) : QVariant();
    if (MultiSelect()) {
        // Selecting items below only adds to the selection, so the old one has to go first.
        clearSelection();
        if (!exists)
            return;
        if (v.typeId() == QMetaType::QVariantList) {
            for (const QVariant& el : v.toList()) {
                // The type of each element decides, not StoreOption, so a list saved with either
                // option can be loaded. Rows beyond the current count are skipped, and of several
                // items with the same text the first is taken.
                if (isNumber(el)) {
                    const int i = el.toInt();
                    if (i >= 0 && i < count())
                        item(i)->setSelected(true);
                } else {
                    const QList<QListWidgetItem*> found = findItems(el.toString(), Qt::MatchExactly);
                    if (!found.isEmpty())
                        found.first()->setSelected(true);
                }
            }
        } else {
            setCurrentRow(v.toInt());
        }
        return;
    }
    if (!exists) {
        setCurrentRow(-1);
        return;
    }
    if (isNumber(v)) {
        setCurrentRow(v.toInt());
    } else {
        // a stored item text (soValue) selects that item
        const QList<QListWidgetItem*> found = findItems(v.toString(), Qt::MatchExactly);
        // A text that matches no item clears the selection.
        setCurrentRow(found.isEmpty() ? -1 : row(found.first()));
    }
}

// --- radio button -------------------------------------------------------------------------------------

void TqvcRadioButton::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    // An unchecked button writes nothing; LoadState reads the missing entry as false.
    if (keeps(IsFilter, flags) && isChecked())
        json.SetValue(path, name, true);
}

void TqvcRadioButton::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(IsFilter, flags))
        return;
    const bool checked = json.ValueExists(path, name) && json.GetValue(path, name).toBool();
    // an exclusive button would refuse to uncheck itself
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(checked);
    setAutoExclusive(exclusive);
}

// --- InfoPower-style pickers ------------------------------------------------------------------------

TqvcwwDBDateTimePicker::TqvcwwDBDateTimePicker(QWidget* parent) : mv::vcl::DBDateEdit(parent)
{
    // The calendar is null when the edit has no calendar popup.
    if (QCalendarWidget* cal = calendarWidget())
        cal->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
}

QDateTime TqvcwwDBDateTimePicker::DateTime() const
{
    // The edit holds just the date; the time of day is kept beside it in m_time and joined again
    // here.
    const QDate d = value();
    return d.isValid() ? QDateTime(d, m_time) : QDateTime();
}

void TqvcwwDBDateTimePicker::SetDateTime(const QDateTime& v)
{
    // The time is set before the date, so that code run by setValue and asking for DateTime() gets
    // the new pair.
    m_time = v.isValid() ? v.time() : QTime(0, 0);
    setValue(v.isValid() ? v.date() : QDate());
}

void TqvcwwDBDateTimePicker::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(IsFilter, flags))
        return;
    const QDate d = value();
    if (!d.isValid())
        return;
    // The relative form counts days from today: a date three days ago is stored as -3 and, loaded
    // a week later, again means three days before that day. The absolute form keeps date and time.
    if (StoreRelative)
        json.SetValue(path, name, int(QDate::currentDate().daysTo(d)));
    else
        json.SetValue(path, name, DateTime());
}

void TqvcwwDBDateTimePicker::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(IsFilter, flags))
        return;
    if (!json.ValueExists(path, name)) {
        SetDateTime(QDateTime());
        return;
    }
    const QVariant v = json.GetValue(path, name);
    if (isNumber(v)) {
        // floor rounds towards the earlier day, so -2.5 leads to three days ago, where a plain
        // cast to int would give two. The time of day becomes midnight.
        SetDateTime(QDateTime(QDate::currentDate().addDays(qint64(std::floor(v.toDouble()))), QTime(0, 0)));
    } else if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        SetDateTime(v.toDateTime());
    } else {
        QDateTime dt;
        const QString text = v.toString().trimmed();
        // A text that can't be read as a date empties the picker, just like a missing entry.
        SetDateTime(!text.isEmpty() && mv::text::tryStrToDateTime(text, dt) ? dt : QDateTime());
    }
}

void TqvcwwDBComboBox::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    // This combo stores its row, not its text, so the entry depends on the order of the items.
    if (keeps(IsFilter, flags) && currentIndex() >= 0)
        json.SetValue(path, name, currentIndex());
}

void TqvcwwDBComboBox::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!keeps(IsFilter, flags))
        return;
    setCurrentIndex(json.ValueExists(path, name) ? json.GetValue(path, name).toInt() : -1);
}

// --- whole panels ----------------------------------------------------------------------------------------

namespace {
template <class Op>
void walk(QWidget* control, Op&& op)
{
    if (!control)
        return;
    // The root takes part as well, and a control that keeps its state is still searched for
    // further controls inside it.
    if (IqvcStoreState* s = QvcStoreStateOf(control))
        op(*s, control->objectName());
    for (QObject* child : control->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs keep their own state and labels have none to keep. The
        // root isn't tested, so a top-level panel can be passed in.
        if (!w || w->isWindow() || qobject_cast<QLabel*>(w))
            continue;
        walk(w, op);
    }
}
} // namespace

void SaveControlsToJSON(TwowJSON& json, QWidget* control, int flags, const QString& path)
{
    // Nested controls are stored flat under the same path, told apart only by object name, so two
    // controls of one name would share an entry.
    walk(control, [&](IqvcStoreState& s, const QString& name) { s.SaveState(json, path, flags, name); });
}

void LoadControlsFromJSON(TwowJSON& json, QWidget* control, int flags, const QString& path)
{
    walk(control, [&](IqvcStoreState& s, const QString& name) { s.LoadState(json, path, flags, name); });
}

} // namespace mv::comp
