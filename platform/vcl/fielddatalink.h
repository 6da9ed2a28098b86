#pragma once
// One control's view of one field: the control shows the field of the
// current record, follows scrolling, writes its input into the field when
// the dataset posts (or the control is left) and puts the dataset into edit
// state when the user starts typing and the data source allows it.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QInputMethodEvent;

#include "platform/db/datasource.h"

namespace mv::db {
class Field;
}

namespace mv::vcl {

class FieldDataLink : public mv::db::DataLink {
public:
    FieldDataLink() = default;

    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    // the field of the open dataset, nullptr when closed or missing
    mv::db::Field* field() const;

    // the control's own read-only switch
    bool controlReadOnly() const { return m_readOnly; }
    void setControlReadOnly(bool on);
    // the control may change the field now or after an automatic edit:
    // active, field present and writable, dataset modifiable, not read-only
    bool canModify() const;
    // what the control shows: read-only unless it can modify and the dataset
    // is editing or the source edits automatically
    bool effectiveReadOnly() const;

    // the user begins to change the value: edit state when allowed; true
    // when the field may be written now
    bool beginEdit();
    // the control's value differs from the field
    void setModified() { m_modified = true; }
    bool modified() const { return m_modified; }
    // shows the field value again (drops the control's changes)
    void reset();
    // writes a pending change into the field (on leaving the control)
    void updateRecord();

    // the user has changed the control's value: edit state when needed and
    // the change is marked; when that is not allowed the control shows the
    // field again and false is returned
    bool userChanged();
    // composed input (input method): true when it may go into the control,
    // otherwise it is swallowed
    bool acceptsInput(QInputMethodEvent* e);
    // the control loses the focus: writes a pending change, an error is
    // shown; false when the control is being left already (a message shown
    // while leaving takes the focus again)
    bool leaveControl();

    // set by the control
    std::function<void()> onDataChange;    // show the field's value
    std::function<void()> onUpdateData;    // write the control's value into the field
    std::function<void()> onStateChange;   // read-only state and the like

    // DataLink
    void activeChanged() override;
    void dataSetChanged() override;
    void dataSetScrolled() override;
    void recordChanged(mv::db::Field* field) override;
    void editingChanged() override;
    void updateData() override;
    void layoutChanged() override;

private:
    void dataChange();
    void stateChange();

    QString m_fieldName;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_writing = false;
    bool m_leaving = false;
};

} // namespace mv::vcl
