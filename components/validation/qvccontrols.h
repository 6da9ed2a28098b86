#pragma once
// The validating input controls: standard controls extended by a free tag
// text, filter and editability options, a label that shows the validation
// state and a validation event, and by the input-control and state-store
// operations (qvcinterfaces.h).
//
//   auto* ed = new TqvcEdit(panel);
//   ed->setObjectName("edPreis");
//   ed->EditOptions().EditType = TqvcEditType::etNumeric;
//   ed->EditOptions().Decimals = 2;
//   ed->SetLabelObject(lblPreis);
//   ed->OnValidate = [](QObject&, TqvValidateResult& r) { … r.Valid = false; r.AddText("…"); };
//
// SaveControlsToJSON / LoadControlsFromJSON keep the state of every control
// below a panel in a JSON object (filter panels).
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <vector>

#include "components/validation/qvcoptions.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"

class QCalendarWidget;
class QToolButton;

namespace mv::comp {

// --- edit ------------------------------------------------------------------------------

class TqvcEdit : public QLineEdit, public TqvcInputBase, public IqvcInputControl, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcEdit")
public:
    explicit TqvcEdit(QWidget* parent = nullptr);

    TTextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TTextAlignment a);
    bool NumbersOnly() const { return m_numbersOnly; }
    void SetNumbersOnly(bool v) { m_numbersOnly = v; }
    TqvcADVOptions& ADVOptions() { return *m_adv; }
    TqvcEditOptions& EditOptions() { return *m_editOptions; }

    // IqvcInputControl: the text without prefix and suffix
    QVariant GetValue() const override;
    void SetValue(const QVariant& value) override;
    void SetEditMode(bool mode) override;
    void SetLabelObject(QLabel* label) override { setLabel(label); }
    void Validate(TqvValidateResult* collector) override { validateWith(collector); }
    bool GetEditMode() const override { return !isReadOnly(); }
    bool GetIsEditable() const override { return m_adv->IsEditable; }

    // IqvcStoreState
    bool GetIsFilter() const override { return m_adv->IsFilter; }
    void SetIsFilter(bool v) override { m_adv->IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;

    // the key filter: false drops the typed character (which may be changed)
    bool FilterChar(QChar& c) const;
    // entering and leaving the control (prefix and suffix, number format)
    void DoEnter();
    void DoExit();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    TqvcADVOptions* m_adv;
    TqvcEditOptions* m_editOptions;
    TTextAlignment m_alignment = TTextAlignment::taLeftJustify;
    bool m_numbersOnly = false;
};

// --- memo -------------------------------------------------------------------------------

class TqvcMemo : public QPlainTextEdit, public TqvcInputBase, public IqvcInputControl, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcMemo")
public:
    explicit TqvcMemo(QWidget* parent = nullptr);
    TqvcADVOptions& ADVOptions() { return *m_adv; }

    // all lines as one text, each ended by CR LF
    QString LinesText() const;
    void SetLinesText(const QString& text);

    QVariant GetValue() const override { return LinesText(); }
    void SetValue(const QVariant& value) override { SetLinesText(QvcValueText(value)); }
    void SetEditMode(bool mode) override;
    void SetLabelObject(QLabel* label) override { setLabel(label); }
    void Validate(TqvValidateResult* collector) override { validateWith(collector); }
    bool GetEditMode() const override { return !isReadOnly(); }
    bool GetIsEditable() const override { return m_adv->IsEditable; }

    bool GetIsFilter() const override { return m_adv->IsFilter; }
    void SetIsFilter(bool v) override { m_adv->IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;

private:
    TqvcADVOptions* m_adv;
};

// --- combo box -----------------------------------------------------------------------------

// Editable boxes are the simple and drop-down styles, the others the list styles.
class TqvcComboBox : public QComboBox, public TqvcInputBase, public IqvcInputControl, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcComboBox")
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    explicit TqvcComboBox(QWidget* parent = nullptr);
    ~TqvcComboBox() override;
    TqvcADVOptionsList& ADVOptions() { return *m_adv; }

    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i); }
    // an item with an object of its own; the box owns and frees the object
    int AddItem(const QString& text, TqvValueObject* object = nullptr);
    TqvValueObject* ItemObject(int index) const;
    void DeleteItem(int index);
    void ClearItems();

    QVariant GetValue() const override { return currentText(); }
    void SetValue(const QVariant&) override {}
    void SetEditMode(bool mode) override;
    void SetLabelObject(QLabel* label) override { setLabel(label); }
    void Validate(TqvValidateResult* collector) override { validateWith(collector); }
    bool GetEditMode() const override { return isEnabled(); }
    bool GetIsEditable() const override { return m_adv->IsEditable; }

    bool GetIsFilter() const override { return m_adv->IsFilter; }
    void SetIsFilter(bool v) override { m_adv->IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;

private:
    TqvcADVOptionsList* m_adv;
    std::vector<std::unique_ptr<TqvValueObject>> m_objects;  // by item
};

// --- check box --------------------------------------------------------------------------------

class TqvcCheckBox : public QCheckBox, public TqvcInputBase, public IqvcInputControl, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcCheckBox")
public:
    explicit TqvcCheckBox(QWidget* parent = nullptr);
    TqvcADVOptions& ADVOptions() { return *m_adv; }

    // 0 or 1
    QVariant GetValue() const override { return isChecked() ? 1 : 0; }
    void SetValue(const QVariant& value) override { setChecked(value.toInt() == 1); }
    void SetEditMode(bool mode) override { setEnabled(mode); }
    void SetLabelObject(QLabel* label) override { setLabel(label); }
    void Validate(TqvValidateResult* collector) override { validateWith(collector); }
    bool GetEditMode() const override { return isEnabled(); }
    bool GetIsEditable() const override { return m_adv->IsEditable; }

    bool GetIsFilter() const override { return m_adv->IsFilter; }
    void SetIsFilter(bool v) override { m_adv->IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;

private:
    TqvcADVOptions* m_adv;
};

// --- date picker ------------------------------------------------------------------------------------

class TqvcPlannerDatePicker;

// The pickers whose dates follow this one: From never later, To never earlier.
class TqvcDateDependence : public TqvPersistent {
    Q_OBJECT
public:
    explicit TqvcDateDependence(TqvcPlannerDatePicker* picker);
    TqvcPlannerDatePicker* SubControlFrom() const { return m_from; }
    // the picker itself is refused with a message
    void SetSubControlFrom(TqvcPlannerDatePicker* p);
    TqvcPlannerDatePicker* SubControlTo() const { return m_to; }
    void SetSubControlTo(TqvcPlannerDatePicker* p);

private:
    TqvcPlannerDatePicker* m_picker;
    QPointer<TqvcPlannerDatePicker> m_from, m_to;
};

// A date typed as "dd.mm.yyyy" in overwrite fashion (the caret steps over
// the points, one character stays selected), with a drop-down calendar
// (week numbers, Monday first, holidays of the federal state as hints).
class TqvcPlannerDatePicker : public QLineEdit, public TqvcInputBase, public IqvcInputControl, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcPlannerDatePicker")
public:
    explicit TqvcPlannerDatePicker(QWidget* parent = nullptr);
    ~TqvcPlannerDatePicker() override;
    TqvcADVOptionsDatePicker& ADVOptions() { return *m_adv; }
    TqvcDateDependence& DateDependence() { return *m_dependence; }
    bool StoreRelative = true;

    // the date; invalid when none is set
    QDate Date() const { return m_date; }
    // sets date and text, then the date dependence
    void SetDate(const QDate& d);

    QVariant GetValue() const override { return m_date; }
    void SetValue(const QVariant& value) override;
    void SetEditMode(bool mode) override { setReadOnly(!mode); }
    void SetLabelObject(QLabel* label) override { setLabel(label); }
    void Validate(TqvValidateResult* collector) override { validateWith(collector); }
    bool GetEditMode() const override { return !isReadOnly(); }
    bool GetIsEditable() const override { return m_adv->IsEditable; }

    bool GetIsFilter() const override { return m_adv->IsFilter; }
    void SetIsFilter(bool v) override { m_adv->IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;

    // the form's own hint of a day (before the holidays of the federal state)
    std::function<void(TqvcPlannerDatePicker&, const QDate&, QString& hint)> OnGetDateHint;
    std::function<void(TqvcPlannerDatePicker&)> OnEnter;
    std::function<void(TqvcPlannerDatePicker&)> OnExit;
    // the hint the drop-down calendar shows for a day
    QString DateHint(const QDate& d);
    // the drop-down calendar (made on first use)
    QCalendarWidget* Calendar();
    void ShowCalendar();

    // entering and leaving (also for tests)
    void DoEnter();
    void DoExit();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class TqvcDateDependence;
    void runDependence(const QDate& x);
    void selectAtCaret(int pos);
    void recolour();
    void updateCalendarHints();

    TqvcADVOptionsDatePicker* m_adv;
    TqvcDateDependence* m_dependence;
    QDate m_date;
    QString m_enterText;
    QToolButton* m_button = nullptr;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
    bool m_settingText = false;
};

// --- controls with state only ---------------------------------------------------------------------

class TqvcListBox : public QListWidget, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcListBox")
public:
    explicit TqvcListBox(QWidget* parent = nullptr);
    bool IsFilter = true;
    TStoreOption StoreOption = TStoreOption::soIndex;
    QString TagString;
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::MultiSelection
                                      || selectionMode() == QAbstractItemView::ExtendedSelection; }
    void SetMultiSelect(bool v);

    bool GetIsFilter() const override { return IsFilter; }
    void SetIsFilter(bool v) override { IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
};

class TqvcRadioButton : public QRadioButton, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcRadioButton")
public:
    explicit TqvcRadioButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
    bool IsFilter = true;
    QString TagString;

    bool GetIsFilter() const override { return IsFilter; }
    void SetIsFilter(bool v) override { IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
};

class TqvcwwDBDateTimePicker : public mv::vcl::DBDateEdit, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcwwDBDateTimePicker")
public:
    explicit TqvcwwDBDateTimePicker(QWidget* parent = nullptr);
    bool IsFilter = true;
    bool StoreRelative = true;
    QString TagString;

    bool GetIsFilter() const override { return IsFilter; }
    void SetIsFilter(bool v) override { IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    // the shown date-time (invalid when empty); a time of day other than
    // midnight is kept
    QDateTime DateTime() const;
    void SetDateTime(const QDateTime& v);

private:
    QTime m_time;
};

class TqvcwwDBComboBox : public mv::vcl::DBComboBox, public IqvcStoreState {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcwwDBComboBox")
public:
    explicit TqvcwwDBComboBox(QWidget* parent = nullptr) : mv::vcl::DBComboBox(parent) {}
    bool IsFilter = true;
    QString TagString;

    bool GetIsFilter() const override { return IsFilter; }
    void SetIsFilter(bool v) override { IsFilter = v; }
    void SaveState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
    void LoadState(TwowJSON& json, const QString& path, int flags, const QString& name) override;
};

class TqvcLabel : public QLabel {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcLabel")
public:
    explicit TqvcLabel(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit TqvcLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}
    QString TagString;
};

class TqvcAdvGlowButton : public QPushButton {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TqvcAdvGlowButton")
public:
    explicit TqvcAdvGlowButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    explicit TqvcAdvGlowButton(const QString& text, QWidget* parent = nullptr) : QPushButton(text, parent) {}
    QString TagString;
};

// --- states of a whole panel --------------------------------------------------------------------------

// The control itself when it keeps a state, then its windowed children in
// their order, depth first (labels are skipped). Each control's value is
// named by its component name.
void SaveControlsToJSON(TwowJSON& json, QWidget* control, int flags, const QString& path);
void LoadControlsFromJSON(TwowJSON& json, QWidget* control, int flags, const QString& path);

} // namespace mv::comp
