/*
 * Ties a Qt check box to a dataset field through the link's callbacks. Data and state changes both
 * redraw the box from the field, and the update callback writes the box back. A click goes through
 * nextCheckState, which asks for edit state first, then changes the box, marks the link modified
 * and has the record updated.
 */
#include "platform/vcl/dbcheckbox.h"

#include <QApplication>

#include "platform/db/field.h"
#include "platform/vcl/screen.h"

namespace mv::vcl {

namespace {

// With the alternatives "J;Y", the value " y" matches the second one. Empty parts are kept by the
// split, so "J;" also accepts an empty value.
bool matchesOne(const QString& value, const QString& alternatives)
{
    const QString v = value.trimmed();
    for (const QString& a : alternatives.split(QLatin1Char(';'))) {
        if (v.compare(a.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Returns the first part as it stands, spaces included; "J;Y" gives "J".
QString firstOf(const QString& alternatives)
{
    return alternatives.section(QLatin1Char(';'), 0, 0);
}

} // namespace

DBCheckBox::DBCheckBox(QWidget* parent) : DBCheckBox(QString(), parent) {}

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onStateChange = [this] { showField(); };
    m_link.onUpdateData = [this] { writeField(); };
}

void DBCheckBox::setValueChecked(const QString& v)
{
    m_checked = v;
    showField();
}

void DBCheckBox::setValueUnchecked(const QString& v)
{
    m_unchecked = v;
    showField();
}

void DBCheckBox::setAllowGrayed(bool on)
{
    m_allowGrayed = on;
    setTristate(on);
    // Redrawn because a null or unknown value changes from grey to clear, or back, with this
    // switch.
    showField();
}

// The checked list is tried first, so a value found in both lists counts as ticked. Null skips
// both lists, even one that accepts an empty text.
Qt::CheckState DBCheckBox::stateOfValue(const QString& value, bool isNull) const
{
    if (!isNull) {
        if (matchesOne(value, m_checked))
            return Qt::Checked;
        if (matchesOne(value, m_unchecked))
            return Qt::Unchecked;
    }
    return m_allowGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

void DBCheckBox::showField()
{
    mv::db::Field* f = field();
    Qt::CheckState s = m_allowGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    if (f) {
        if (f->dataType() == mv::db::FieldType::Boolean)
            s = f->isNull() ? s : (f->asBoolean() ? Qt::Checked : Qt::Unchecked);
        else
            s = stateOfValue(f->asString(), f->isNull());
    }
    setCheckState(s);
}

void DBCheckBox::writeField()
{
    mv::db::Field* f = field();
    if (!f)
        return;
    const Qt::CheckState s = checkState();
    // Grey stands for no value, so the field is cleared instead of getting a text.
    if (s == Qt::PartiallyChecked) {
        f->clear();
        return;
    }
    if (f->dataType() == mv::db::FieldType::Boolean)
        f->setAsBoolean(s == Qt::Checked);
    else
        f->setAsString(firstOf(s == Qt::Checked ? m_checked : m_unchecked));
}

void DBCheckBox::nextCheckState()
{
    // Edit state comes before the change, so a refusal leaves the box as it was.
    if (!m_link.beginEdit()) {
        QApplication::beep();
        return;
    }
    // The base class cycles clear, grey, ticked; without grey the step is a plain switch between
    // two states.
    if (m_allowGrayed) {
        QCheckBox::nextCheckState();
    } else {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    m_link.setModified();
    guarded([this] { m_link.updateRecord(); });
}

} // namespace mv::vcl
