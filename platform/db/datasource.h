#pragma once
// Connects controls to a dataset. A data link is one control's (or grid's)
// view of the dataset behind a data source; the dataset tells every link of
// opening, scrolling, field changes, state changes and asks the links to
// write pending input before posting.
#include <QObject>
#include <functional>

#include "platform/db/types.h"

namespace mv::db {

class DataSet;
class DataSource;
class Field;

class DataLink {
public:
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;
    virtual ~DataLink();

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    DataSet* dataSet() const;
    bool active() const;
    bool editing() const;
    // puts the dataset into edit state when the source allows it; false when not
    bool edit();

    // the dataset opened or closed
    virtual void activeChanged() {}
    // the records changed as a whole (refresh, insert, delete, post, cancel)
    virtual void dataSetChanged() {}
    // the current record moved
    virtual void dataSetScrolled() {}
    // a field of the current record changed (nullptr: the whole record)
    virtual void recordChanged(Field* field) {}
    // edit or insert state began or ended
    virtual void editingChanged() {}
    // the dataset is about to post: write pending input into the fields
    virtual void updateData() {}
    // fields were added or removed
    virtual void layoutChanged() {}

private:
    friend class DataSource;
    DataSource* m_source = nullptr;
};

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* ds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // controls may put the dataset into edit state when the user types
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    DataSetState state() const;

    // events
    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;
    std::function<void(DataSource&)> onUpdateData;

    // layer internals: called by the dataset
    void notifyActive();
    void notifyDataSetChanged();
    void notifyScrolled();
    void notifyRecord(Field* f);
    void notifyState();
    void notifyUpdateData();
    void notifyLayout();
    void addLink(DataLink* l);
    void removeLink(DataLink* l);
    QList<DataLink*> links() const { return m_links; }

private:
    friend class DataSet;
    DataSet* m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    QList<DataLink*> m_links;
};

} // namespace mv::db
