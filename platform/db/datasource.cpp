/*
 * Relays what happens in a dataset to the controls that show it. A notify method on the source
 * passes the call to the links in its list and then, for most events, to the source's own handler.
 * Links and source hold raw pointers to each other, so linking and unlinking keep both sides in
 * step, and both destructors break the tie. While the source is disabled, the record, scroll,
 * state and update calls stop here; activation and layout calls still pass.
 */
#include "platform/db/datasource.h"

#include "platform/db/dataset.h"

namespace mv::db {

DataLink::~DataLink()
{
    if (m_source)
        m_source->removeLink(this);
}

void DataLink::setDataSource(DataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    if (m_source)
        m_source->addLink(this);
    // Runs last, so an override already sees the new source, or none after unlinking.
    activeChanged();
}

DataSet* DataLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

bool DataLink::active() const
{
    DataSet* ds = dataSet();
    // A non-null ds implies a source, so m_source needs no check of its own.
    return ds && ds->active() && m_source->enabled();
}

bool DataLink::editing() const
{
    DataSet* ds = dataSet();
    return ds && ds->isEditing();
}

bool DataLink::edit()
{
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || !m_source->enabled())
        return false;
    // Tested before autoEdit: that flag only governs whether a link may start an edit, not whether
    // it may join one.
    if (ds->isEditing())
        return true;
    if (!m_source->autoEdit() || !ds->canModify())
        return false;
    ds->edit();
    return ds->isEditing();
}

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->detachDataSource(this);
    const QList<DataLink*> links = m_links;
    // Links can outlive the source; without this their destructor would call removeLink() on a
    // dead object.
    for (DataLink* l : links)
        l->m_source = nullptr;
}

void DataSource::setDataSet(DataSet* ds)
{
    if (m_dataSet == ds)
        return;
    if (m_dataSet)
        m_dataSet->detachDataSource(this);
    m_dataSet = ds;
    if (m_dataSet)
        m_dataSet->attachDataSource(this);
    notifyActive();
}

void DataSource::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    // Enabling counts as activation because DataLink::active() also depends on this flag.
    notifyActive();
}

DataSetState DataSource::state() const
{
    return m_dataSet && m_enabled ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::addLink(DataLink* l)
{
    if (!m_links.contains(l))
        m_links << l;
}

void DataSource::removeLink(DataLink* l)
{
    m_links.removeAll(l);
}

void DataSource::notifyActive()
{
    // Walks a copy, so an override that links or unlinks a control does not alter the list under
    // the loop.
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->activeChanged();
    if (onStateChange)
        onStateChange(*this);
}

void DataSource::notifyDataSetChanged()
{
    if (!m_enabled)
        return;
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->dataSetChanged();
    if (onDataChange)
        onDataChange(*this, nullptr);
}

void DataSource::notifyScrolled()
{
    if (!m_enabled)
        return;
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->dataSetScrolled();
    if (onDataChange)
        onDataChange(*this, nullptr);
}

void DataSource::notifyRecord(Field* f)
{
    if (!m_enabled)
        return;
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->recordChanged(f);
    if (onDataChange)
        onDataChange(*this, f);
}

void DataSource::notifyState()
{
    if (!m_enabled)
        return;
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->editingChanged();
    if (onStateChange)
        onStateChange(*this);
}

void DataSource::notifyUpdateData()
{
    if (!m_enabled)
        return;
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->updateData();
    if (onUpdateData)
        onUpdateData(*this);
}

void DataSource::notifyLayout()
{
    const QList<DataLink*> links = m_links;
    for (DataLink* l : links)
        l->layoutChanged();
}

} // namespace mv::db
