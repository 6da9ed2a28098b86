/*
 * Carries one field's value between a control and its dataset. Dataset events end in dataChange
 * and stateChange, which run the control's callbacks; user input enters through userChanged, and
 * updateData later has the control write it. m_modified marks input not yet written, and m_writing
 * keeps notices raised during that write from redrawing the control.
 */
#include "platform/vcl/fielddatalink.h"

#include <QInputMethodEvent>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/vcl/screen.h"

namespace mv::vcl {

void FieldDataLink::setFieldName(const QString& name)
{
    if (m_fieldName == name)
        return;
    m_fieldName = name;
    // State goes first, so the read-only state is current when the value is shown.
    stateChange();
    dataChange();
}

mv::db::Field* FieldDataLink::field() const
{
    if (!active() || m_fieldName.isEmpty())
        return nullptr;
    return dataSet()->findField(m_fieldName);
}

void FieldDataLink::setControlReadOnly(bool on)
{
    if (m_readOnly == on)
        return;
    m_readOnly = on;
    stateChange();
}

bool FieldDataLink::canModify() const
{
    if (m_readOnly)
        return false;
    // without a data source the control is a plain input control
    if (!dataSource())
        return true;
    mv::db::Field* f = field();
    if (!f || f->readOnly() || f->isCalculated())
        return false;
    return dataSet()->canModify();
}

bool FieldDataLink::effectiveReadOnly() const
{
    if (!dataSource())
        return m_readOnly;
    if (!canModify())
        return true;
    // Outside edit state the control stays open to typing if the source edits automatically, as
    // userChanged then requests the edit.
    return !editing() && !dataSource()->autoEdit();
}

bool FieldDataLink::beginEdit()
{
    if (!dataSource())
        return !m_readOnly;
    if (!canModify())
        return false;
    if (editing())
        return true;
    return edit();
}

void FieldDataLink::reset()
{
    dataChange();
}

void FieldDataLink::updateRecord()
{
    if (!m_modified)
        return;
    updateData();
}

bool FieldDataLink::userChanged()
{
    if (!editing() && !beginEdit()) {
        if (onDataChange)
            onDataChange();
        return false;
    }
    m_modified = true;
    return true;
}

bool FieldDataLink::acceptsInput(QInputMethodEvent* e)
{
    // Only committed text needs edit state; a composition still in progress passes.
    if (!e->commitString().isEmpty() && !beginEdit()) {
        e->accept();
        return false;
    }
    return true;
}

bool FieldDataLink::leaveControl()
{
    if (m_leaving)
        return false;
    m_leaving = true;
    guarded([this] { updateRecord(); });
    m_leaving = false;
    return true;
}

void FieldDataLink::dataChange()
{
    if (m_writing)
        return;
    // Showing the field again drops unwritten input, also on scrolling.
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

void FieldDataLink::stateChange()
{
    if (onStateChange)
        onStateChange();
}

void FieldDataLink::activeChanged()
{
    stateChange();
    dataChange();
}

void FieldDataLink::dataSetChanged()
{
    stateChange();
    dataChange();
}

void FieldDataLink::dataSetScrolled()
{
    dataChange();
}

void FieldDataLink::recordChanged(mv::db::Field* f)
{
    // A null field stands for the whole record.
    if (!f || f == field())
        dataChange();
}

void FieldDataLink::editingChanged()
{
    stateChange();
}

void FieldDataLink::updateData()
{
    if (!m_modified || m_writing)
        return;
    mv::db::Field* f = field();
    if (!f || !editing()) {
        return;
    }
    m_writing = true;
    // Clears the flag even when onUpdateData throws; left set, it would block every later refresh
    // and write. m_modified then stays true, so the next updateRecord tries again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_writing};
    if (onUpdateData)
        onUpdateData();
    m_modified = false;
}

void FieldDataLink::layoutChanged()
{
    stateChange();
    dataChange();
}

} // namespace mv::vcl
