#include "platform/db/dataset.h"

#include <utility>

#include "platform/db/datasource.h"
#include "platform/db/error.h"
#include "platform/db/filterexpr.h"
#include "platform/db/values.h"
#include "platform/text/format.h"

namespace mv::db {

namespace {

class ProbeGuard {
public:
    ProbeGuard(RecordValues*& slot, RecordValues* r) : m_slot(slot), m_saved(slot) { m_slot = r; }
    ~ProbeGuard() { m_slot = m_saved; }

private:
    RecordValues*& m_slot;
    RecordValues* m_saved;
};

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent) {}

DataSet::~DataSet()
{
    for (DataSource* s : std::as_const(m_sources))
        s->m_dataSet = nullptr;
}

// --- fields ----------------------------------------------------------------

Field& DataSet::fieldByName(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw Error(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(componentName(), name));
    return *f;
}

Field* DataSet::findField(const QString& name) const
{
    auto it = m_fieldIndex.constFind(name.trimmed().toUpper());
    return it == m_fieldIndex.constEnd() ? nullptr : it.value();
}

QList<Field*> DataSet::fields() const
{
    QList<Field*> out;
    out.reserve(qsizetype(m_fields.size()));
    for (const auto& f : m_fields)
        out << f.get();
    return out;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const auto& f : m_fields)
        out << f->fieldName();
    return out;
}

void DataSet::addCalculatedField(const QString& name, FieldType type, int size)
{
    if (active())
        throw Error(QStringLiteral("%1: Berechnete Felder nur bei geschlossener Datenmenge").arg(componentName()));
    m_calcDefs.push_back({name.trimmed().toUpper(), type, size});
}

void DataSet::setLayout(std::vector<FieldLayout> layouts, const QStringList& names, const QStringList& origins)
{
    int blobs = 0;
    for (FieldLayout& l : layouts) {
        l.blobIndex = l.sqlType == kSqlBlob ? blobs++ : -1;
        l.calcIndex = -1;
    }
    const size_t dataCount = layouts.size();
    bool same = m_fields.size() == dataCount + m_calcDefs.size();
    for (size_t i = 0; same && i < dataCount; ++i) {
        same = m_fields[i]->fieldName() == names[qsizetype(i)].toUpper()
            && m_fields[i]->dataType() == fieldTypeOf(layouts[i]) && !m_fields[i]->isCalculated();
    }
    m_layout = std::move(layouts);
    m_blobCount = blobs;
    if (same) {
        for (size_t i = 0; i < dataCount; ++i)
            m_fields[i]->m_layout = m_layout[i];
        return;
    }
    clearFields();
    for (size_t i = 0; i < dataCount; ++i) {
        const QString name = names[qsizetype(i)].toUpper();
        auto f = std::make_unique<Field>(this, int(i), name, fieldTypeOf(m_layout[i]), m_layout[i]);
        if (qsizetype(i) < origins.size())
            f->setOrigin(origins[qsizetype(i)]);
        if (!m_fieldIndex.contains(name))
            m_fieldIndex.insert(name, f.get());
        m_fields.push_back(std::move(f));
    }
    for (size_t c = 0; c < m_calcDefs.size(); ++c) {
        FieldLayout l;
        l.calcIndex = int(c);
        l.length = unsigned(m_calcDefs[c].size);
        auto f = std::make_unique<Field>(this, int(m_fields.size()), m_calcDefs[c].name, m_calcDefs[c].type, l,
                                         FieldKind::Calculated);
        m_fieldIndex.insert(m_calcDefs[c].name, f.get());
        m_fields.push_back(std::move(f));
    }
    for (DataSource* s : std::as_const(m_sources))
        s->notifyLayout();
}

void DataSet::setRecordSize(unsigned size)
{
    m_recordSize = size;
}

void DataSet::clearFields()
{
    m_fields.clear();
    m_fieldIndex.clear();
}

RecordValues DataSet::newRecordValues() const
{
    RecordValues r(m_recordSize, m_blobCount, int(m_calcDefs.size()));
    setAllNull(r.buf.get());
    return r;
}

void DataSet::setAllNull(char* buf) const
{
    for (const FieldLayout& l : m_layout)
        values::setNull(l, buf, true);
}

// --- open / close -----------------------------------------------------------

void DataSet::open()
{
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    clearRecords();
    m_sourceDone = false;
    try {
        internalOpen();
        if (!m_filterText.trimmed().isEmpty())
            m_filterExpr = std::make_unique<FilterExpression>(m_filterText, *this);
        m_state = DataSetState::Browse;
        ensureIndex(0);
    } catch (...) {
        m_state = DataSetState::Inactive;
        try {
            internalClose();
        } catch (...) {
        }
        clearRecords();
        throw;
    }
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit stateChanged();
    notifyActive();
    if (afterOpen)
        afterOpen(*this);
    if (afterScroll && !m_view.empty())
        afterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    if (beforeClose)
        beforeClose(*this);
    m_edit.reset();
    m_editOld.reset();
    m_posted.reset();
    try {
        internalClose();
    } catch (...) {
    }
    clearRecords();
    m_state = DataSetState::Inactive;
    emit stateChanged();
    notifyActive();
    if (afterClose)
        afterClose(*this);
}

void DataSet::clearRecords()
{
    m_all.clear();
    m_view.clear();
    m_store.clear();
    m_cur = -1;
    m_eof = m_bof = true;
    m_edit.reset();
    m_editOld.reset();
    m_posted.reset();
    m_insertPos = -1;
    m_modified = false;
}

// --- fetching ----------------------------------------------------------------

bool DataSet::fetchOne()
{
    if (m_sourceDone)
        return false;
    RecordPtr rec = m_store.make(m_recordSize, m_blobCount, int(m_calcDefs.size()));
    setAllNull(rec->cur.buf.get());
    if (!internalFetch(rec->cur)) {
        m_sourceDone = true;
        return false;
    }
    rec->id = m_nextId++;
    calculate(rec->cur);
    Record* raw = rec.get();
    m_all.push_back(std::move(rec));
    if (passesFilter(raw->cur))
        m_view.push_back(raw);
    return true;
}

bool DataSet::ensureIndex(int index)
{
    while (index >= int(m_view.size()) && fetchOne()) {
    }
    return index >= 0 && index < int(m_view.size());
}

void DataSet::fetchAll()
{
    while (fetchOne()) {
    }
}

void DataSet::appendLoaded(RecordValues values)
{
    RecordPtr rec(new Record);
    rec->cur = std::move(values);
    rec->id = m_nextId++;
    calculate(rec->cur);
    Record* raw = rec.get();
    m_all.push_back(std::move(rec));
    if (passesFilter(raw->cur))
        m_view.push_back(raw);
}

const RecordValues* DataSet::valuesAt(int index)
{
    if (!ensureIndex(index))
        return nullptr;
    return &m_view[size_t(index)]->cur;
}

// --- current record ------------------------------------------------------------

const RecordValues* DataSet::activeValues() const
{
    if (m_probe)
        return m_probe;
    if (m_edit && (m_state == DataSetState::Edit || m_state == DataSetState::Insert))
        return m_edit.get();
    if (m_cur >= 0 && m_cur < int(m_view.size()))
        return &m_view[size_t(m_cur)]->cur;
    return nullptr;
}

RecordValues* DataSet::editValues()
{
    if (m_state == DataSetState::CalcFields)
        return m_probe;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_edit.get();
    return nullptr;
}

QVariant DataSet::oldValueOf(const Field& f) const
{
    if (m_state == DataSetState::Edit && m_editOld)
        return f.valueIn(*m_editOld);
    if (m_state == DataSetState::Insert)
        return QVariant();
    if (m_cur >= 0 && m_cur < int(m_view.size())) {
        const Record* rec = m_view[size_t(m_cur)];
        return f.valueIn(rec->orig ? *rec->orig : rec->cur);
    }
    return QVariant();
}

void DataSet::fieldChanged(Field& f)
{
    if (m_state == DataSetState::CalcFields)
        return;
    m_modified = true;
    if (m_edit && !f.isCalculated())
        calculate(*m_edit);
    notifyRecord(&f);
}

void DataSet::calculate(RecordValues& r)
{
    if (m_calcDefs.empty() || !onCalcFields)
        return;
    for (QVariant& v : r.calc)
        v = QVariant();
    const DataSetState saved = m_state;
    ProbeGuard guard(m_probe, &r);
    m_state = DataSetState::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        m_state = saved;
        throw;
    }
    m_state = saved;
}

bool DataSet::passesFilter(const RecordValues& r)
{
    if (!m_filtered)
        return true;
    if (m_filterExpr && !m_filterExpr->matches(r))
        return false;
    if (onFilterRecord) {
        bool accept = true;
        ProbeGuard guard(m_probe, const_cast<RecordValues*>(&r));
        onFilterRecord(*this, accept);
        return accept;
    }
    return true;
}

// --- navigation -----------------------------------------------------------------

void DataSet::checkActive() const
{
    if (!active())
        throw Error(QStringLiteral("%1: Operation bei geschlossener Datenmenge nicht möglich").arg(componentName()));
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (isEditing()) {
        notifyUpdateData();
        if (m_modified)
            post();
        else
            cancel();
    }
}

void DataSet::setCurrent(int index, bool fireScroll)
{
    m_cur = index;
    if (fireScroll)
        notifyScroll();
}

void DataSet::first()
{
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    const bool any = ensureIndex(0);
    setCurrent(any ? 0 : -1);
    m_bof = true;
    m_eof = !any;
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::last()
{
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    fetchAll();
    setCurrent(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
    if (afterScroll)
        afterScroll(*this);
}

int DataSet::moveBy(int distance)
{
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    int moved = 0;
    if (distance > 0 && !m_eof) {
        while (moved < distance) {
            if (!ensureIndex(m_cur + 1)) {
                m_eof = true;
                break;
            }
            ++m_cur;
            ++moved;
        }
        if (moved)
            m_bof = false;
    } else if (distance < 0 && !m_bof) {
        while (moved > distance) {
            if (m_cur <= 0) {
                m_bof = true;
                break;
            }
            --m_cur;
            --moved;
        }
        if (moved)
            m_eof = false;
    }
    if (moved)
        notifyScroll();
    if (afterScroll)
        afterScroll(*this);
    return moved;
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

bool DataSet::isEmpty()
{
    if (m_state == DataSetState::Insert)
        return false;
    return !active() || !ensureIndex(0);
}

int DataSet::recordCount()
{
    if (!active())
        return 0;
    fetchAll();
    return int(m_view.size());
}

int DataSet::recNo() const
{
    if (m_state == DataSetState::Insert)
        return m_insertPos + 1;
    return m_cur + 1;
}

void DataSet::setRecNo(int recNo)
{
    checkBrowseMode();
    if (recNo < 1)
        recNo = 1;
    if (recNo - 1 == m_cur)
        return;
    if (!ensureIndex(recNo - 1)) {
        last();
        return;
    }
    if (beforeScroll)
        beforeScroll(*this);
    m_bof = m_eof = false;
    setCurrent(recNo - 1);
    if (afterScroll)
        afterScroll(*this);
}

DataSet::Bookmark DataSet::bookmark() const
{
    if (m_cur < 0 || m_cur >= int(m_view.size()))
        return 0;
    return m_view[size_t(m_cur)]->id;
}

bool DataSet::bookmarkValid(Bookmark b) const
{
    if (!b)
        return false;
    for (const Record* r : m_view)
        if (r->id == b)
            return true;
    return false;
}

void DataSet::gotoBookmark(Bookmark b)
{
    checkBrowseMode();
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (m_view[i]->id == b) {
            if (beforeScroll)
                beforeScroll(*this);
            m_bof = m_eof = false;
            setCurrent(int(i));
            if (afterScroll)
                afterScroll(*this);
            return;
        }
    }
    throw Error(QStringLiteral("%1: Datensatz nicht gefunden").arg(componentName()));
}

bool DataSet::recordMatches(const RecordValues& r, const QList<Field*>& keys, const QVariantList& values,
                            int options) const
{
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Field* f = keys[i];
        const QVariant& want = values[i];
        const bool null = f->isNullIn(r);
        if (want.isNull() || !want.isValid()) {
            if (!null)
                return false;
            continue;
        }
        if (null)
            return false;
        const FieldType t = f->dataType();
        if (t == FieldType::String || t == FieldType::FixedChar || t == FieldType::Memo
            || (want.typeId() == QMetaType::QString && !isNumericType(t) && !isDateTimeType(t))) {
            const QString have = f->stringIn(r);
            const QString w = want.toString();
            const Qt::CaseSensitivity cs = (options & int(LocateOption::CaseInsensitive)) ? Qt::CaseInsensitive
                                                                                           : Qt::CaseSensitive;
            if (options & int(LocateOption::PartialKey)) {
                if (!have.startsWith(w, cs))
                    return false;
            } else if (have.compare(w, cs) != 0) {
                return false;
            }
            continue;
        }
        if (isDateTimeType(t)) {
            QDateTime w;
            if (want.typeId() == QMetaType::QString) {
                if (!mv::text::tryStrToDateTime(want.toString(), w))
                    return false;
            } else if (want.typeId() == QMetaType::QDate) {
                w = QDateTime(want.toDate(), QTime(0, 0));
            } else if (want.typeId() == QMetaType::QDateTime) {
                w = want.toDateTime();
            } else {
                w = mv::text::fromDayNumber(want.toDouble());
            }
            QVariant have = f->valueIn(r);
            QDateTime h = have.typeId() == QMetaType::QDate ? QDateTime(have.toDate(), QTime(0, 0))
                        : have.typeId() == QMetaType::QTime ? QDateTime(mv::text::zeroDay(), have.toTime())
                                                            : have.toDateTime();
            if (h != w)
                return false;
            continue;
        }
        double w;
        if (want.typeId() == QMetaType::QString) {
            if (!mv::text::tryStrToFloat(want.toString(), w))
                return false;
        } else {
            w = want.toDouble();
        }
        if (f->valueIn(r).toDouble() != w)
            return false;
    }
    return true;
}

bool DataSet::locate(const QString& keyFields, const QVariantList& values, int options)
{
    checkBrowseMode();
    QList<Field*> keys;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys << &fieldByName(name);
    if (keys.size() != values.size())
        throw Error(QStringLiteral("%1.Locate: Anzahl der Felder und Werte verschieden").arg(componentName()));
    for (int i = 0; ensureIndex(i); ++i) {
        if (recordMatches(m_view[size_t(i)]->cur, keys, values, options)) {
            if (beforeScroll)
                beforeScroll(*this);
            m_bof = m_eof = false;
            setCurrent(i);
            if (afterScroll)
                afterScroll(*this);
            return true;
        }
    }
    return false;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariantList& values, const QString& resultField)
{
    checkActive();
    QList<Field*> keys;
    for (const QString& name : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys << &fieldByName(name);
    const Field& result = fieldByName(resultField);
    for (int i = 0; ensureIndex(i); ++i) {
        const RecordValues& r = m_view[size_t(i)]->cur;
        if (recordMatches(r, keys, values, 0))
            return result.valueIn(r);
    }
    return QVariant();
}

// --- filter -------------------------------------------------------------------

void DataSet::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (active())
        rebuildView();
}

void DataSet::setFilter(const QString& text)
{
    m_filterText = text;
    m_filterExpr.reset();
    if (active()) {
        if (!text.trimmed().isEmpty())
            m_filterExpr = std::make_unique<FilterExpression>(text, *this);
        if (m_filtered)
            rebuildView();
    }
}

void DataSet::rebuildView()
{
    checkBrowseMode();
    m_view.clear();
    for (const auto& rec : m_all)
        if (rec->status != UpdateStatus::Deleted && passesFilter(rec->cur))
            m_view.push_back(rec.get());
    ensureIndex(0);
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    notifyDataSetChanged();
    if (afterScroll)
        afterScroll(*this);
}

// --- editing ---------------------------------------------------------------------

bool DataSet::canModify() const
{
    return true;
}

void DataSet::checkCanModify() const
{
    if (!canModify())
        throw Error(QStringLiteral("%1: Datenmenge kann nicht geändert werden").arg(componentName()));
}

void DataSet::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (!ensureIndex(0)) {
        insert();
        return;
    }
    checkCanModify();
    if (beforeEdit)
        beforeEdit(*this);
    const Record* rec = m_view[size_t(m_cur)];
    m_editOld = std::make_unique<RecordValues>(rec->cur.clone());
    m_edit = std::make_unique<RecordValues>(rec->cur.clone());
    m_posted.reset();
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::startInsert(bool atEnd)
{
    checkBrowseMode();
    checkCanModify();
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    if (atEnd)
        fetchAll();
    m_insertPos = atEnd ? int(m_view.size()) : std::max(m_cur, 0);
    m_edit = std::make_unique<RecordValues>(newRecordValues());
    m_editOld.reset();
    m_posted.reset();
    setState(DataSetState::Insert);
    m_eof = m_bof = false;
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            m_edit.reset();
            m_insertPos = -1;
            setState(DataSetState::Browse);
            throw;
        }
    }
    m_modified = false;
    notifyDataSetChanged();
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::append()
{
    startInsert(true);
}

void DataSet::post()
{
    if (!isEditing())
        return;
    notifyUpdateData();
    if (beforePost)
        beforePost(*this);
    for (const auto& f : m_fields) {
        if (f->required() && !f->isCalculated() && f->isNullIn(*m_edit))
            throw Error(QStringLiteral("Feld '%1' muss einen Wert haben").arg(f->displayLabel()));
    }
    std::unique_ptr<PostedChange> posted;
    if (m_state == DataSetState::Insert) {
        if (!m_cachedUpdates) {
            internalInsert(*m_edit);
            internalRefreshRecord(*m_edit);
        }
        RecordPtr rec(new Record);
        rec->cur = std::move(*m_edit);
        rec->id = m_nextId++;
        rec->status = m_cachedUpdates ? UpdateStatus::Inserted : UpdateStatus::Unmodified;
        calculate(rec->cur);
        Record* raw = rec.get();
        // place it before the record now at the insert position
        auto allPos = m_all.end();
        if (m_insertPos < int(m_view.size())) {
            const Record* before = m_view[size_t(m_insertPos)];
            allPos = std::find_if(m_all.begin(), m_all.end(), [before](const auto& p) { return p.get() == before; });
        } else if (!m_sourceDone) {
            fetchAll();
            allPos = m_all.end();
        }
        m_all.insert(allPos, std::move(rec));
        const int pos = std::min(m_insertPos, int(m_view.size()));
        m_view.insert(m_view.begin() + pos, raw);
        m_cur = pos;
    } else {
        Record* rec = m_view[size_t(m_cur)];
        if (m_cachedUpdates) {
            if (rec->status == UpdateStatus::Unmodified) {
                rec->orig = std::move(m_editOld);
                rec->status = UpdateStatus::Modified;
            }
        } else {
            internalModify(*m_edit, *m_editOld);
            internalRefreshRecord(*m_edit);
            posted = std::make_unique<PostedChange>(PostedChange{rec->id, m_editOld->clone(), m_edit->clone()});
        }
        rec->cur = std::move(*m_edit);
        calculate(rec->cur);
    }
    m_edit.reset();
    m_editOld.reset();
    m_posted = std::move(posted);
    m_insertPos = -1;
    m_modified = false;
    m_eof = m_bof = false;
    touched();
    setState(DataSetState::Browse);
    notifyDataSetChanged();
    if (afterPost)
        afterPost(*this);
}

bool DataSet::reopenPostedChange()
{
    const std::unique_ptr<PostedChange> p = std::move(m_posted);
    if (!p || isEditing() || m_cur < 0 || m_cur >= int(m_view.size()) || m_view[size_t(m_cur)]->id != p->id)
        return false;
    Record* rec = m_view[size_t(m_cur)];
    rec->cur = p->before.clone();
    calculate(rec->cur);
    m_editOld = std::make_unique<RecordValues>(p->before.clone());
    m_edit = std::make_unique<RecordValues>(p->posted.clone());
    m_modified = true;
    setState(DataSetState::Edit);
    notifyDataSetChanged();
    return true;
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool wasInsert = m_state == DataSetState::Insert;
    m_edit.reset();
    m_editOld.reset();
    m_posted.reset();
    m_insertPos = -1;
    m_modified = false;
    setState(DataSetState::Browse);
    if (!wasInsert && m_cur >= 0 && m_cur < int(m_view.size()) && internalCancel(m_view[size_t(m_cur)]->cur))
        calculate(m_view[size_t(m_cur)]->cur);
    if (wasInsert) {
        if (m_cur >= int(m_view.size()))
            m_cur = int(m_view.size()) - 1;
        m_eof = m_view.empty();
        m_bof = m_view.empty() || m_cur <= 0;
    }
    notifyDataSetChanged();
    if (afterCancel)
        afterCancel(*this);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (!ensureIndex(0))
        throw Error(QStringLiteral("%1: Operation bei leerer Datenmenge nicht möglich").arg(componentName()));
    checkBrowseMode();
    checkCanModify();
    if (beforeDelete)
        beforeDelete(*this);
    Record* rec = m_view[size_t(m_cur)];
    const bool dropRecord = !m_cachedUpdates || rec->status == UpdateStatus::Inserted;
    if (!m_cachedUpdates)
        internalDelete(rec->cur);
    m_view.erase(m_view.begin() + m_cur);
    if (dropRecord) {
        m_all.erase(std::find_if(m_all.begin(), m_all.end(), [rec](const auto& p) { return p.get() == rec; }));
    } else {
        if (!rec->orig)
            rec->orig = std::make_unique<RecordValues>(rec->cur.clone());
        rec->status = UpdateStatus::Deleted;
    }
    if (!ensureIndex(m_cur))
        m_cur = int(m_view.size()) - 1;
    m_eof = m_view.empty();
    m_bof = m_view.empty();
    touched();
    notifyDataSetChanged();
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

// --- cached updates ------------------------------------------------------------------

void DataSet::setCachedUpdates(bool on)
{
    if (m_cachedUpdates == on)
        return;
    if (!on && updatesPending())
        throw Error(QStringLiteral("%1: Es gibt noch nicht gespeicherte Änderungen").arg(componentName()));
    m_cachedUpdates = on;
}

bool DataSet::updatesPending() const
{
    for (const auto& rec : m_all)
        if (rec->status != UpdateStatus::Unmodified)
            return true;
    return false;
}

UpdateStatus DataSet::updateStatus() const
{
    if (m_state == DataSetState::Insert)
        return UpdateStatus::Inserted;
    if (m_cur < 0 || m_cur >= int(m_view.size()))
        return UpdateStatus::Unmodified;
    return m_view[size_t(m_cur)]->status;
}

void DataSet::writeCachedChange(Record& rec)
{
    switch (rec.status) {
    case UpdateStatus::Inserted:
        internalInsert(rec.cur);
        break;
    case UpdateStatus::Modified:
        internalModify(rec.cur, rec.orig ? *rec.orig : rec.cur);
        break;
    case UpdateStatus::Deleted:
        internalDelete(rec.orig ? *rec.orig : rec.cur);
        break;
    case UpdateStatus::Unmodified:
        break;
    }
}

void DataSet::writeUpdates()
{
    checkActive();
    checkBrowseMode();
    for (const auto& rec : m_all)
        writeCachedChange(*rec);
    touched();
}

void DataSet::applyUpdates()
{
    writeUpdates();
    commitUpdates();
}

void DataSet::commitUpdates()
{
    m_all.erase(std::remove_if(m_all.begin(), m_all.end(),
                               [](const auto& r) { return r->status == UpdateStatus::Deleted; }),
                m_all.end());
    for (const auto& rec : m_all) {
        rec->status = UpdateStatus::Unmodified;
        rec->orig.reset();
    }
}

void DataSet::cancelUpdates()
{
    if (!active())
        return;
    cancel();
    m_all.erase(std::remove_if(m_all.begin(), m_all.end(),
                               [](const auto& r) { return r->status == UpdateStatus::Inserted; }),
                m_all.end());
    for (const auto& rec : m_all) {
        if (rec->orig)
            rec->cur = std::move(*rec->orig);
        rec->orig.reset();
        rec->status = UpdateStatus::Unmodified;
    }
    const int keep = m_cur;
    m_view.clear();
    for (const auto& rec : m_all)
        if (passesFilter(rec->cur))
            m_view.push_back(rec.get());
    m_cur = std::min(std::max(keep, m_view.empty() ? -1 : 0), int(m_view.size()) - 1);
    m_eof = m_bof = m_view.empty();
    notifyDataSetChanged();
}

// --- refresh --------------------------------------------------------------------------

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    if (beforeRefresh)
        beforeRefresh(*this);
    const int keep = m_cur;
    internalClose();
    clearRecords();
    m_sourceDone = false;
    try {
        internalOpen();
    } catch (...) {
        clearRecords();
        m_state = DataSetState::Inactive;
        emit stateChanged();
        notifyActive();
        throw;
    }
    ensureIndex(std::max(keep, 0));
    m_cur = m_view.empty() ? -1 : std::min(std::max(keep, 0), int(m_view.size()) - 1);
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    notifyDataSetChanged();
    if (afterRefresh)
        afterRefresh(*this);
}

QByteArray DataSet::readBlob(const Field&, const RecordValues&) const
{
    return QByteArray();
}

// --- notifications ---------------------------------------------------------------------

void DataSet::setState(DataSetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged();
    if (m_disableCount > 0)
        return;
    for (DataSource* src : std::as_const(m_sources))
        src->notifyState();
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    if (m_pendingActiveChange) {
        m_pendingActiveChange = false;
        for (DataSource* s : std::as_const(m_sources))
            s->notifyActive();
    }
    for (DataSource* s : std::as_const(m_sources)) {
        s->notifyState();
        s->notifyDataSetChanged();
    }
}

void DataSet::notifyActive()
{
    if (m_disableCount > 0) {
        m_pendingActiveChange = true;
        return;
    }
    for (DataSource* s : std::as_const(m_sources))
        s->notifyActive();
}

void DataSet::notifyDataSetChanged()
{
    if (m_disableCount > 0)
        return;
    for (DataSource* s : std::as_const(m_sources))
        s->notifyDataSetChanged();
}

void DataSet::notifyScroll()
{
    if (m_disableCount > 0)
        return;
    for (DataSource* s : std::as_const(m_sources))
        s->notifyScrolled();
}

void DataSet::notifyRecord(Field* f)
{
    if (m_disableCount > 0)
        return;
    for (DataSource* s : std::as_const(m_sources))
        s->notifyRecord(f);
}

void DataSet::notifyUpdateData()
{
    for (DataSource* s : std::as_const(m_sources))
        s->notifyUpdateData();
}

void DataSet::attachDataSource(DataSource* s)
{
    if (!m_sources.contains(s))
        m_sources << s;
}

void DataSet::detachDataSource(DataSource* s)
{
    m_sources.removeAll(s);
}

} // namespace mv::db
