#pragma once
// A buffered dataset: records fetched from a source (a query, or kept in
// memory), a current record, navigation, editing with post and cancel,
// cached updates, a client-side filter, bookmarks, calculated fields and the
// events business code hooks into. Controls follow it through data sources.
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/fieldowner.h"
#include "platform/db/record.h"
#include "platform/db/types.h"

namespace mv::db {

class DataSource;
class FilterExpression;

class DataSet : public QObject, public FieldOwner {
    Q_OBJECT
public:
    using Event = std::function<void(DataSet&)>;
    using Bookmark = quint64;  // 0 = none

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // --- state -----------------------------------------------------------
    DataSetState state() const { return m_state; }
    bool active() const { return m_state != DataSetState::Inactive; }
    void open();
    void close();
    void setActive(bool on) { on ? open() : close(); }
    bool isEditing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }

    // --- fields ----------------------------------------------------------
    int fieldCount() const { return int(m_fields.size()); }
    Field& field(int i) const { return *m_fields[size_t(i)]; }
    // case-insensitive; raises Error "Feld 'X' nicht gefunden" when missing
    Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name) const;
    QList<Field*> fields() const;
    QStringList fieldNames() const;
    // declares a calculated field (before opening); its values are set by
    // the onCalcFields handler
    void addCalculatedField(const QString& name, FieldType type, int size = 0);

    // --- navigation ------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty();
    // number of records (filtered view); fetches all records of a query
    int recordCount();
    // 1-based number of the current record; 0 when there is none
    int recNo() const;
    void setRecNo(int recNo);
    void fetchAll();

    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark b) const;
    void gotoBookmark(Bookmark b);

    // key fields separated by ";", one value per field
    bool locate(const QString& keyFields, const QVariantList& values, int options = 0);
    bool locate(const QString& keyField, const QVariant& value, int options = 0)
    {
        return locate(keyField, QVariantList{value}, options);
    }
    // value of resultField in the first record matching, without moving
    QVariant lookup(const QString& keyFields, const QVariantList& values, const QString& resultField);

    // --- filter ----------------------------------------------------------
    bool filtered() const { return m_filtered; }
    void setFiltered(bool on);
    // expression such as "STATUS='J' and MENGE > 0"
    QString filter() const { return m_filterText; }
    void setFilter(const QString& text);
    std::function<void(DataSet&, bool& accept)> onFilterRecord;

    // --- editing ---------------------------------------------------------
    virtual bool canModify() const;
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // true when a field was changed since edit/insert began
    bool modified() const { return m_modified; }
    // The change of a record just posted (written, not cached) whose
    // transaction was then rolled back: the record holds again what it held
    // before, back in edit with the values posted, so that its next post
    // writes them over what is stored. False (nothing done) when the last
    // step of the dataset was no such post of the current record.
    bool reopenPostedChange();
    // checks browse state and posts when editing (the usual "save" step)
    void checkBrowseMode();

    // --- cached updates --------------------------------------------------
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    bool updatesPending() const;
    // writes the cached changes (insert, modify, delete) in record order and
    // marks them done
    void applyUpdates();
    // writes the cached changes without marking them done (the caller commits
    // its transaction, then calls commitUpdates)
    void writeUpdates();
    // forgets the cached changes and restores the records
    void cancelUpdates();
    // marks applied changes as done
    void commitUpdates();
    UpdateStatus updateStatus() const;

    // --- refresh ---------------------------------------------------------
    // reopens and returns to the same record number when possible
    virtual void refresh();

    // --- controls --------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    QList<DataSource*> dataSources() const { return m_sources; }

    // --- events ----------------------------------------------------------
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event beforeRefresh, afterRefresh;
    Event onNewRecord, onCalcFields;

    // --- layer internals (fields, controls, subclasses) ------------------
    const RecordValues* activeValues() const override;
    RecordValues* editValues() override;
    bool inCalcFields() const { return m_state == DataSetState::CalcFields; }
    void fieldChanged(Field& f) override;
    QString ownerName() const override { return componentName(); }
    DataSet* asDataSet() override { return this; }
    void attachDataSource(DataSource* s);
    void detachDataSource(DataSource* s);
    // reads the record at a 0-based position of the view without moving
    // (for grids); nullptr when out of range
    const RecordValues* valuesAt(int index);
    // the value of a field before the current edit (or cached change)
    QVariant oldValueOf(const Field& f) const;
    virtual QString componentName() const { return objectName(); }
    // loads blob contents for the current values; subclasses read by blob id
    QByteArray readBlob(const Field& f, const RecordValues& r) const override;

signals:
    void stateChanged();

protected:
    // --- for subclasses --------------------------------------------------
    // prepares the source, creates the data fields (createField) and sets
    // the layout; the dataset then fetches on demand
    virtual void internalOpen() = 0;
    virtual void internalClose() {}
    // fetches one more record into `r`; false at the end of the source
    virtual bool internalFetch(RecordValues& r) { return false; }
    // writes a change to the database (not called for cached changes until
    // applyUpdates); `old` holds the values before the change
    virtual void internalInsert(const RecordValues& values) {}
    virtual void internalModify(const RecordValues& values, const RecordValues& old) {}
    virtual void internalDelete(const RecordValues& old) {}
    // re-reads a record after it was written (refresh statement)
    virtual bool internalRefreshRecord(RecordValues& values) { return false; }
    // the edit of the current record was cancelled; `current` holds the
    // values it shows again; true when they were read anew
    virtual bool internalCancel(RecordValues& current)
    {
        Q_UNUSED(current)
        return false;
    }
    // an action of the dataset ran (idle timers)
    virtual void touched() {}

    // builds the field list from a layout; called by internalOpen
    void setLayout(std::vector<FieldLayout> layouts, const QStringList& names,
                   const QStringList& origins = {});
    const std::vector<FieldLayout>& layout() const { return m_layout; }
    unsigned recordSize() const { return m_recordSize; }
    RecordValues newRecordValues() const;
    // every data field of the buffer NULL
    void setAllNull(char* buf) const;
    // drops all records, keeps fields (for reopen by subclasses)
    void clearRecords();
    bool sourceExhausted() const { return m_sourceDone; }
    // the records in view order
    int viewCount() const { return int(m_view.size()); }
    void notifyDataSetChanged();
    void setRecordSize(unsigned size);
    // adds a record that was loaded by the subclass (memory tables)
    void appendLoaded(RecordValues values);
    void checkActive() const;
    void checkCanModify() const;

private:
    friend class Field;
    friend class DataSource;
    bool fetchOne();
    bool ensureIndex(int index);  // fetches until view[index] exists
    bool passesFilter(const RecordValues& r);
    void rebuildView();
    void setCurrent(int index, bool fireScroll = true);
    void calculate(RecordValues& r);
    void setState(DataSetState s);
    void notifyScroll();
    void notifyActive();
    void notifyRecord(Field* f);
    void notifyUpdateData();
    void clearFields();
    bool recordMatches(const RecordValues& r, const QList<Field*>& keys, const QVariantList& values,
                       int options) const;
    void writeCachedChange(Record& rec);
    void startInsert(bool atEnd);

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<FieldLayout> m_layout;
    unsigned m_recordSize = 0;
    int m_blobCount = 0;
    struct CalcDef { QString name; FieldType type; int size; };
    std::vector<CalcDef> m_calcDefs;
    QHash<QString, Field*> m_fieldIndex;

    RecordStore m_store;                          // the fetched records (before m_all: outlives them)
    std::vector<RecordPtr> m_all;                 // view order, hidden records included
    std::vector<Record*> m_view;                  // visible records
    int m_cur = -1;                               // index into m_view
    bool m_eof = true;
    bool m_bof = true;
    bool m_sourceDone = true;
    quint64 m_nextId = 1;

    DataSetState m_state = DataSetState::Inactive;
    RecordValues* m_probe = nullptr;  // record read by calc / filter handlers
    std::unique_ptr<RecordValues> m_edit;      // values being edited / inserted
    std::unique_ptr<RecordValues> m_editOld;   // values before the edit
    // the record's values before and after its last post (not cached),
    // until the next step of the dataset
    struct PostedChange {
        quint64 id = 0;
        RecordValues before, posted;
    };
    std::unique_ptr<PostedChange> m_posted;
    int m_insertPos = -1;
    bool m_modified = false;
    bool m_cachedUpdates = false;
    bool m_filtered = false;
    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filterExpr;
    int m_disableCount = 0;
    bool m_pendingActiveChange = false;
    QList<DataSource*> m_sources;
    int m_tag = 0;
};

} // namespace mv::db
