// The date picker: "dd.mm.yyyy" typed in overwrite fashion, a drop-down
// calendar, dependent pickers (from / to) and its state as a relative or
// absolute date.
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "components/json/wowjson.h"
#include "components/validation/qvccontrols.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace mv::comp {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// The text check comes before the conversion, so a half-typed or malformed text yields an invalid
// QDate. Callers test isValid() and take no date from such a text.
QDate parseDate(const QString& text)
{
    if (!IsDateText(text))
        return QDate();
    return QDate::fromString(text, kDateFormat);
}

} // namespace

// --- dependence --------------------------------------------------------------------------

TqvcDateDependence::TqvcDateDependence(TqvcPlannerDatePicker* picker) : TqvPersistent(picker), m_picker(picker) {}

// A null pointer is accepted and clears the link. A picker naming itself is refused with a
// message, and the previous link stays in place.
void TqvcDateDependence::SetSubControlFrom(TqvcPlannerDatePicker* p)
{
    if (p && p == m_picker) {
        mv::vcl::showMessage(QStringLiteral("Die Komponente darf nicht auf sich selbst verweisen"));
        return;
    }
    m_from = p;
}

void TqvcDateDependence::SetSubControlTo(TqvcPlannerDatePicker* p)
{
    if (p && p == m_picker) {
        mv::vcl::showMessage(QStringLiteral("Die Komponente darf nicht auf sich selbst verweisen"));
        return;
    }
    m_to = p;
}

// --- picker ---------------------------------------------------------------------------------

TqvcPlannerDatePicker::TqvcPlannerDatePicker(QWidget* parent)
    : QLineEdit(parent), TqvcInputBase(this), m_adv(new TqvcADVOptionsDatePicker(this)),
      m_dependence(new TqvcDateDependence(this))
{
    setMaxLength(10);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("qt_datepicker_button"));
    m_button->setText(QStringLiteral("\u25BE"));
    m_button->setCursor(Qt::ArrowCursor);
    // Without a focus policy a click on the button leaves the focus in the field, so the click
    // itself does not run DoExit.
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, &TqvcPlannerDatePicker::ShowCalendar);
    // The right margin equals the button width used in resizeEvent; change both together or the
    // text runs under the button.
    setTextMargins(0, 0, 18, 0);
    connect(this, &QLineEdit::textChanged, this, [this] { Validate(nullptr); });
}

TqvcPlannerDatePicker::~TqvcPlannerDatePicker()
{
    // The popup is created without a parent, so Qt does not delete it along with this widget. The
    // calendar and the today button are its children and go with it.
    delete m_popup;
}

void TqvcPlannerDatePicker::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    const int w = 18;
    m_button->setGeometry(width() - w - 1, 1, w, height() - 2);
}

// Keeps from <= x <= to by moving the linked pickers, never this one. With x = 10.05.2024 a from
// of 15.05.2024 is pulled back to the 10th, and a to of 01.05.2024 is moved up to it. Linked
// pickers without a date stay empty. SetDate on a linked picker runs its own dependence in turn;
// two pickers pointing at each other come to rest because equal dates fail both strict
// comparisons.
void TqvcPlannerDatePicker::runDependence(const QDate& x)
{
    if (!x.isValid())
        return;
    TqvcPlannerDatePicker* from = m_dependence->SubControlFrom();
    TqvcPlannerDatePicker* to = m_dependence->SubControlTo();
    if (from && from->Date().isValid() && from->Date() > x)
        from->SetDate(x);
    if (to && to->Date().isValid() && to->Date() < x)
        to->SetDate(x);
}

// An invalid date empties the field. The date is stored before setText because textChanged runs
// Validate at once, and the linked pickers are adjusted last, when this one is complete.
void TqvcPlannerDatePicker::SetDate(const QDate& d)
{
    m_date = d;
    m_settingText = true;
    setText(d.isValid() ? d.toString(kDateFormat) : QString());
    m_settingText = false;
    recolour();
    runDependence(d);
}

// Dates and date-times are taken directly, the latter without their time. Null, blank and
// unreadable values all end in an empty field.
void TqvcPlannerDatePicker::SetValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        SetDate(value.toDate());
    else if (value.isNull() || value.toString().trimmed().isEmpty())
        SetDate(QDate());
    else {
        QDateTime dt;
        SetDate(mv::text::tryStrToDateTime(value.toString(), dt) ? dt.date() : QDate());
    }
}

void TqvcPlannerDatePicker::recolour()
{
    QPalette pal = palette();
    // An empty field counts as correct and stays black; red marks text that is present but is no
    // date.
    pal.setColor(QPalette::Text, text().isEmpty() || IsDateText(text()) ? QColor(Qt::black) : QColor(Qt::red));
    setPalette(pal);
}

// Selects the single character at pos, stepping over a dot, so the field shows which digit is
// overwritten next. In "24.12.2024" position 2 is a dot and becomes 3; position 10, behind the
// last digit, becomes 9.
void TqvcPlannerDatePicker::selectAtCaret(int pos)
{
    const QString t = text();
    if (t.isEmpty()) {
        setCursorPosition(0);
        return;
    }
    if (pos < t.length() && t[pos] == QLatin1Char('.'))
        ++pos;
    pos = qBound(0, pos, qMin(9, t.length() - 1));
    setSelection(pos, 1);
}

void TqvcPlannerDatePicker::keyPressEvent(QKeyEvent* e)
{
    // With one character selected the cursor sits behind it, so the start of the selection is the
    // position that counts.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const QString t = text();
    switch (e->key()) {
    // Backspace erases nothing here; like Left it moves the selection back and jumps over a dot.
    // From position 3 in "24.12.2024" it passes the dot at 2 and lands on 1.
    case Qt::Key_Backspace:
    case Qt::Key_Left: {
        int pos = caret - 1;
        if (pos >= 0 && pos < t.length() && t[pos] == QLatin1Char('.'))
            --pos;
        pos = qMax(0, pos);
        if (!t.isEmpty())
            setSelection(pos, 1);
        e->accept();
        return;
    }
    case Qt::Key_Right: {
        int pos = caret + 1;
        if (pos < t.length() && t[pos] == QLatin1Char('.'))
            ++pos;
        pos = qMin(pos, 9);
        if (!t.isEmpty())
            setSelection(qMin(pos, t.length() - 1), 1);
        e->accept();
        return;
    }
    case Qt::Key_Delete:
        if (isReadOnly())
            break;
        // Clearing the date along with the text matters: DoExit brings the old text back as long
        // as m_date is valid.
        m_date = QDate();
        setText(QString());
        setCursorPosition(0);
        e->accept();
        return;
    default:
        break;
    }
    const QString typed = e->text();
    // Printable characters end here, and those that are not digits are swallowed. Control keys and
    // Ctrl or Alt combinations go on to QLineEdit.
    if (typed.size() == 1 && typed[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        e->accept();
        if (isReadOnly() || !typed[0].isDigit())
            return;
        int pos = caret;
        QString now = text();
        // An empty field is first filled with today's date, and the digit then overwrites its
        // first place: on 24.12.2024 typing 0 gives "04.12.2024".
        if (now.isEmpty()) {
            now = QDate::currentDate().toString(kDateFormat);
            pos = 0;
        }
        if (pos < now.length() && now[pos] == QLatin1Char('.'))
            ++pos;
        if (pos > 9)
            return;
        now[pos] = typed[0];
        setText(now);
        const QDate d = parseDate(now);
        // An impossible intermediate text leaves the last valid date standing. Typing 3 at the
        // start of "24.02.2024" shows "34.02.2024" while m_date remains the 24th.
        if (d.isValid())
            m_date = d;
        int next = pos + 1;
        if (next < now.length() && now[next] == QLatin1Char('.'))
            ++next;
        setCursorPosition(qMin(next, 10));
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// Runs after the key press has changed text and cursor: it colours the result, takes over a valid
// date and selects the next digit to be overwritten.
void TqvcPlannerDatePicker::keyReleaseEvent(QKeyEvent* e)
{
    recolour();
    const QDate d = parseDate(text());
    if (d.isValid())
        m_date = d;
    selectAtCaret(hasSelectedText() ? selectionStart() : cursorPosition());
    e->accept();
}

void TqvcPlannerDatePicker::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    // The base class has placed the cursor by now; a range dragged with the mouse shrinks to one
    // character.
    selectAtCaret(qMin(cursorPosition(), 9));
}

void TqvcPlannerDatePicker::DoEnter()
{
    // Kept for DoExit, which restores it if the field is left with text that is no date.
    m_enterText = text();
    selectAtCaret(cursorPosition());
    if (OnEnter)
        OnEnter(*this);
}

void TqvcPlannerDatePicker::DoExit()
{
    if (m_date.isValid() && !IsDateText(text())) {
        setText(m_enterText);
        QPalette pal = palette();
        pal.setColor(QPalette::Text, Qt::black);
        setPalette(pal);
    }
    if (OnExit)
        OnExit(*this);
    // Typed digits change m_date without going through SetDate, so this is where they reach the
    // linked pickers. It follows OnExit and therefore uses a date which that handler may have set.
    runDependence(m_date);
}

void TqvcPlannerDatePicker::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    DoEnter();
}

void TqvcPlannerDatePicker::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Opening the calendar takes the focus away too, but the user has not left the picker yet, so
    // the exit steps are held back.
    if (m_popup && m_popup->isVisible())
        return;
    DoExit();
}

// --- the drop-down calendar -------------------------------------------------------------------

QString TqvcPlannerDatePicker::DateHint(const QDate& d)
{
    QString hint;
    if (OnGetDateHint)
        OnGetDateHint(*this, d, hint);
    // The hint from the event has priority; the holiday name for the configured Bundesland is
    // looked up when the event gives none.
    if (hint.isEmpty()) {
        QString name;
        if (IsHolidayName(m_adv->Bundesland, name, d))
            hint = name;
    }
    return hint;
}

void TqvcPlannerDatePicker::updateCalendarHints()
{
    if (!m_calendar)
        return;
    // A null date clears the formats of all dates, so no marks of the previously shown month
    // remain.
    m_calendar->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1);
    // The range reaches past both ends of the month because the grid also shows neighbouring days.
    // For May 2024 it runs from 24 April to 15 June.
    for (QDate d = first.addDays(-7); d <= first.addMonths(1).addDays(14); d = d.addDays(1)) {
        QTextCharFormat f;
        // Text in the Base colour vanishes against the background. DateHint is not asked for these
        // days.
        if (d.month() != first.month()) {
            // no days of the neighbouring months
            f.setForeground(m_calendar->palette().color(QPalette::Base));
        } else {
            const QString hint = DateHint(d);
            if (!hint.isEmpty()) {
                f.setToolTip(d.toString(kDateFormat) + QLatin1Char('\r') + hint);
                f.setBackground(QColor(255, 180, 179));
            }
        }
        m_calendar->setDateTextFormat(d, f);
    }
}

// Builds popup and calendar on the first call and returns the same calendar afterwards. m_popup is
// set here as well, so ShowCalendar must call this before using it.
QCalendarWidget* TqvcPlannerDatePicker::Calendar()
{
    if (m_calendar)
        return m_calendar;
    m_popup = new QWidget(nullptr, Qt::Popup);
    m_popup->setObjectName(QStringLiteral("qt_datepicker_popup"));
    auto* lay = new QVBoxLayout(m_popup);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(1);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setGridVisible(true);
    QTextCharFormat today;
    today.setFontUnderline(true);
    today.setUnderlineColor(Qt::red);
    m_calendar->setDateTextFormat(QDate::currentDate(), today);
    // The navigation buttons are found by Qt's internal object names, hence the null checks.
    if (auto* b = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        b->setToolTip(QStringLiteral("N\u00E4chster Monat"));
    if (auto* b = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        b->setToolTip(QStringLiteral("Vorheriger Monat"));
    if (auto* b = m_calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
        b->setToolTip(QStringLiteral("N\u00E4chstes Jahr / Voriges Jahr"));
    lay->addWidget(m_calendar);
    auto* todayButton = new QPushButton(
        QStringLiteral("Heute ist der ") + QDate::currentDate().toString(kDateFormat), m_popup);
    todayButton->setFlat(true);
    lay->addWidget(todayButton);
    connect(todayButton, &QPushButton::clicked, this, [this] {
        SetDate(QDate::currentDate());
        m_popup->hide();
    });
    // The hint formats cover one month, so they must be rebuilt whenever the user turns the page.
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, [this] { updateCalendarHints(); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        SetDate(d);
        m_popup->hide();
    });
    return m_calendar;
}

void TqvcPlannerDatePicker::ShowCalendar()
{
    if (isReadOnly())
        return;
    QCalendarWidget* cal = Calendar();
    const QDate shown = m_date.isValid() ? m_date : QDate::currentDate();
    cal->setSelectedDate(shown);
    cal->setCurrentPage(shown.year(), shown.month());
    // Needed although page changes are connected: Qt sends currentPageChanged only if the page
    // really changes, and reopening on the same month would keep old hints.
    updateCalendarHints();
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
}

// --- state -----------------------------------------------------------------------------------------

void TqvcPlannerDatePicker::SaveState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    // An empty field writes nothing, and LoadState reads a missing value as empty.
    if (!m_adv->IsFilter || !StoreStateFlagsSet(flags) || text().isEmpty())
        return;
    const QDate d = m_date.isValid() ? m_date : parseDate(text());
    // The relative form stores the distance in days from today. A date of 13.05.2024 saved on
    // 10.05.2024 becomes 3, and loading it on 20.05.2024 gives 23.05.2024.
    if (StoreRelative && d.isValid())
        json.SetValue(path, name, int(QDate::currentDate().daysTo(d)));
    else if (d.isValid())
        json.SetValue(path, name, d.toString(kDateFormat));
    else
        json.SetValue(path, name, text());
}

void TqvcPlannerDatePicker::LoadState(TwowJSON& json, const QString& path, int flags, const QString& name)
{
    if (!m_adv->IsFilter || !StoreStateFlagsSet(flags))
        return;
    if (!json.ValueExists(path, name)) {
        SetDate(QDate());
        return;
    }
    const QVariant v = json.GetValue(path, name);
    // The type of the stored value tells the two forms apart: a number is a day offset from today,
    // anything else an absolute date or plain text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Fractions are rounded down, also below zero: 2.7 gives 2 days, -1.5 gives -2.
        SetDate(QDate::currentDate().addDays(qint64(std::floor(v.toDouble()))));
        return;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        SetDate(v.toDate());
        return;
    default: {
        const QString stored = v.toString();
        QDateTime dt;
        const QDate d = mv::text::tryStrToDateTime(stored, dt) ? dt.date() : QDate();
        SetDate(d);
        // SetDate has written its own format or emptied the field. The stored text is put back if
        // it differs, so an unreadable entry reappears as it was saved.
        if (text() != stored) {
            m_settingText = true;
            setText(stored);
            m_settingText = false;
            recolour();
        }
        return;
    }
    }
}

} // namespace mv::comp
