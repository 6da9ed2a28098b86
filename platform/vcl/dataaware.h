#pragma once
// What every data-aware control has: its data source, the name of its
// field, its own read-only switch and the link that keeps it in step.
#include <QString>

#include "platform/vcl/fielddatalink.h"

namespace mv::vcl {

class DataAware {
public:
    DataAware() = default;
    DataAware(const DataAware&) = delete;
    DataAware& operator=(const DataAware&) = delete;
    virtual ~DataAware() = default;

    mv::db::DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataSource(mv::db::DataSource* source) { m_link.setDataSource(source); }
    QString dataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    // binds in one step
    void bind(mv::db::DataSource* source, const QString& fieldName)
    {
        m_link.setFieldName(fieldName);
        m_link.setDataSource(source);
    }
    mv::db::Field* field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }
    // read-only now: by the control's own switch, or because the field or
    // the dataset cannot be changed
    bool effectiveReadOnly() const { return m_link.effectiveReadOnly(); }

protected:
    FieldDataLink m_link;
};

} // namespace mv::vcl
