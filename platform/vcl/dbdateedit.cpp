/*
 * Shows a date field in a QDateEdit, which cannot be empty by itself, so kEmpty takes the place of
 * "no date" inside the widget. showField and setValue turn an invalid date into kEmpty, and value
 * turns it back before writeField stores anything. A changed date reaches the link through
 * onDateChanged, except while m_showing marks it as the code's own doing.
 */
#include "platform/vcl/dbdateedit.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>

#include "platform/db/field.h"

namespace mv::vcl {

namespace {
// the date that stands for "no date"
const QDate kEmpty(100, 1, 1);
} // namespace

DBDateEdit::DBDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    // The special text appears only at the minimum date, so the minimum has to equal kEmpty for
    // the box to look empty. The text is a space because an empty one switches this feature off.
    setMinimumDate(kEmpty);
    setSpecialValueText(QStringLiteral(" "));
    if (QCalendarWidget* cal = calendarWidget()) {
        cal->setFirstDayOfWeek(Qt::Monday);
        cal->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    }
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { updateState(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, &QDateEdit::dateChanged, this, &DBDateEdit::onDateChanged);
    // The signal is connected already, so the flag keeps this first setDate from counting as
    // input.
    m_showing = true;
    setDate(kEmpty);
    m_showing = false;
    updateState();
}

QDate DBDateEdit::value() const
{
    return date() == kEmpty ? QDate() : date();
}

// An invalid date empties the box. Nothing changes when the link refuses the edit.
void DBDateEdit::setValue(const QDate& d)
{
    if (!m_link.beginEdit())
        return;
    setDate(d.isValid() ? d : kEmpty);
    // dateChanged fires only for a different date; this marks the link modified even when the same
    // date is set again.
    m_link.setModified();
}

void DBDateEdit::showField()
{
    mv::db::Field* f = field();
    const QDate d = f && !f->isNull() ? f->asDate() : QDate();
    m_showing = true;
    setDate(d.isValid() ? d : kEmpty);
    m_showing = false;
}

void DBDateEdit::writeField()
{
    mv::db::Field* f = field();
    if (!f)
        return;
    const QDate d = value();
    if (!d.isValid()) {
        f->clear();
        return;
    }
    if (f->dataType() == mv::db::FieldType::Date) {
        f->setAsDate(d);
        return;
    }
    // Only the day is replaced: a stored time of 14:30 stays 14:30 on the new date, and a null
    // field starts at 00:00.
    const QDateTime old = f->isNull() ? QDateTime() : f->asDateTime();
    f->setAsDateTime(QDateTime(d, old.isValid() ? old.time() : QTime(0, 0)));
}

void DBDateEdit::updateState()
{
    // The base class is named because this class's own setReadOnly sets the control's switch in
    // the link instead.
    QDateEdit::setReadOnly(m_link.effectiveReadOnly());
}

void DBDateEdit::onDateChanged()
{
    if (!m_showing)
        m_link.userChanged();
}

void DBDateEdit::keyPressEvent(QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_Escape && m_link.modified()) {
        m_link.reset();
        e->accept();
        return;
    }
    // Plain Delete empties the whole date, not just the selected section.
    if (k == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        if (!m_link.beginEdit()) {
            QApplication::beep();
        } else {
            setDate(kEmpty);
            m_link.setModified();
        }
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool changes = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown
                         || k == Qt::Key_Backspace || (!t.isEmpty() && t.at(0).isPrint());
    if (changes) {
        // Edit state comes first, so a refused key leaves the date untouched.
        if (!m_link.beginEdit()) {
            QApplication::beep();
            e->accept();
            return;
        }
        // typing into an empty box starts from today
        if (date() == kEmpty) {
            // Without this, typing would edit the year 100 of kEmpty. With the day selected, typed
            // digits replace it and the arrow keys step from today.
            setDate(QDate::currentDate());
            setSelectedSection(QDateTimeEdit::DaySection);
        }
    }
    QDateEdit::keyPressEvent(e);
}

void DBDateEdit::mousePressEvent(QMouseEvent* e)
{
    if (m_link.effectiveReadOnly()) {
        e->accept();
        return;
    }
    // An empty box holds a date in the year 100, so the calendar is turned to the current month.
    if (date() == kEmpty && calendarWidget())
        calendarWidget()->setCurrentPage(QDate::currentDate().year(), QDate::currentDate().month());
    QDateEdit::mousePressEvent(e);
}

void DBDateEdit::wheelEvent(QWheelEvent* e)
{
    // An ignored event goes on to the parent, so scrolling a form leaves the date alone.
    e->ignore();
}

void DBDateEdit::focusOutEvent(QFocusEvent* e)
{
    // The base class first settles text still being typed, so leaveControl finds the finished
    // date.
    QDateEdit::focusOutEvent(e);
    m_link.leaveControl();
}

} // namespace mv::vcl
