/*
 * Holds a table of texts by column, where a row is just an index that means the same record in
 * every column's list. Writes convert variants to text and find their row by key or append one.
 * Reads by key turn the key into a row through the column named by IndexFieldName, then take the
 * value from the wanted column. Failed lookups give null, -1 or an empty string. Code that adds or
 * removes a row must do so in all columns, or values slide to other records.
 */
#include "components/treelist/qvvirtualtreedata.h"

#include "platform/text/format.h"
#include "platform/vcl/messages.h"

namespace mv::comp {

namespace {
// Floating-point numbers and dates go through the platform's text functions, so 2.5 is stored as
// "2,5". Other types use toString, which gives an empty string for an invalid variant.
QString valueText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return mv::text::floatToStr(v.toDouble());
    case QMetaType::QDate:
        return mv::text::dateToStr(v.toDate());
    case QMetaType::QDateTime:
        return mv::text::dateTimeToStr(v.toDateTime());
    default:
        return v.toString();
    }
}
} // namespace

QString TColumnFieldItem::DisplayName() const
{
    return QStringLiteral("Item %1 - %2").arg(ColumnIndex).arg(FieldName);
}

TColumnFieldItem& TColumnFields::AddColumn(const QString& fieldName, int columnIndex)
{
    auto item = std::make_unique<TColumnFieldItem>();
    item->FieldName = fieldName;
    item->ColumnIndex = columnIndex;
    // the columns stay row-aligned
    const int rows = m_items.empty() ? 0 : int(m_items.front()->FieldData.size());
    for (int i = 0; i < rows; ++i)
        item->FieldData.append(QString());
    m_items.push_back(std::move(item));
    // The reference survives further AddColumn calls, because the vector moves the pointers and
    // not the items. Clear and Assign end its life.
    return *m_items.back();
}

int TColumnFields::AddNewRecord()
{
    if (m_items.empty())
        return -1;
    for (auto& item : m_items)
        item->FieldData.append(QString());
    // The last column can speak for all of them because the lists are equally long.
    return int(m_items.back()->FieldData.size()) - 1;
}

// Outer blanks and letter case are ignored on both sides, so " menge " finds "Menge". With equal
// names the first column wins.
TColumnFieldItem* TColumnFields::ColumnByFieldName(const QString& name) const
{
    const QString wanted = name.trimmed();
    for (const auto& item : m_items)
        if (item->FieldName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

TColumnFieldItem* TColumnFields::ColumnByIndexFieldName() const
{
    // Without this test a blank setting could match a column whose own name is blank.
    if (IndexFieldName.trimmed().isEmpty())
        return nullptr;
    return ColumnByFieldName(IndexFieldName);
}

TColumnFieldItem* TColumnFields::ColumnByColumnIndex(int index) const
{
    for (const auto& item : m_items)
        if (item->ColumnIndex == index)
            return item.get();
    return nullptr;
}

// The pointer leads to the column's live list: writing a value through it changes the store, and
// adding or removing entries there would break the row alignment.
QStringList* TColumnFields::ListByFieldName(const QString& name) const
{
    TColumnFieldItem* c = ColumnByFieldName(name);
    return c ? &c->FieldData : nullptr;
}

QStringList* TColumnFields::ListByIndexFieldName() const
{
    TColumnFieldItem* c = ColumnByIndexFieldName();
    return c ? &c->FieldData : nullptr;
}

QStringList* TColumnFields::ListByColumnIndex(int index) const
{
    TColumnFieldItem* c = ColumnByColumnIndex(index);
    return c ? &c->FieldData : nullptr;
}

void TColumnFields::SetValue(int row, const QString& fieldName, const QString& value)
{
    QStringList* list = ListByFieldName(fieldName);
    if (list && row >= 0 && row < list->size())
        (*list)[row] = value;
}

// The key is compared without regard to case but, unlike field names, is not trimmed. With
// duplicate keys the first row is found and hides the later ones.
int TColumnFields::rowOfKey(const QString& key) const
{
    const QStringList* keys = ListByIndexFieldName();
    if (!keys)
        return -1;
    for (int i = 0; i < keys->size(); ++i)
        if (keys->at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TColumnFields::SetValues(const QString& key, const QString& fieldNames, const QVariant& values)
{
    int row = -1;
    if (!key.trimmed().isEmpty()) {
        if (!ColumnByIndexFieldName())
            return;
        row = rowOfKey(key);
    } else {
        // The row is appended before the names are looked at, so it stays, with empty texts, even
        // when no name matches a column.
        row = AddNewRecord();
    }
    if (row < 0)
        return;
    const QStringList names = fieldNames.split(QLatin1Char(';'));
    const bool isArray = values.typeId() == QMetaType::QVariantList || values.typeId() == QMetaType::QStringList;
    const QVariantList array = isArray ? values.toList() : QVariantList();
    for (int i = 0; i < names.size(); ++i) {
        QVariant v;
        // Names and elements pair up by position: "Termin;Menge" with {"01.02.2024", 5} writes
        // "01.02.2024" and "5". Missing elements, or a plain value given for several names, write
        // empty texts. A single name takes the plain value or the first element of an array.
        if (names.size() > 1)
            v = i < array.size() ? array[i] : QVariant();
        else
            v = isArray ? (array.isEmpty() ? QVariant() : array[0]) : values;
        if (ColumnByFieldName(names[i]))
            SetValue(row, names[i], valueText(v));
    }
}

QString TColumnFields::GetValue(int row, const QString& fieldName) const
{
    const QStringList* list = ListByFieldName(fieldName);
    return list && row >= 0 && row < list->size() ? list->at(row) : QString();
}

QString TColumnFields::GetValueByColumnIndex(int columnIndex, const QString& key) const
{
    const int row = rowOfKey(key);
    const QStringList* list = ListByColumnIndex(columnIndex);
    // An unknown key arrives here as row -1 and fails the range test, which gives the empty
    // string.
    return list && row >= 0 && row < list->size() ? list->at(row) : QString();
}

QString TColumnFields::GetValueByColumnName(const QString& fieldName, const QString& key) const
{
    const int row = rowOfKey(key);
    const QStringList* list = ListByFieldName(fieldName);
    if (!list || row < 0)
        return QString();
    if (row >= list->size()) {
        // a column that lost its alignment
        mv::vcl::showMessage(QStringLiteral("Listenindex \u00FCberschreitet das Maximum (%1)").arg(row));
        return QString();
    }
    return list->at(row);
}

QString TColumnFields::GetListAsText(const QString& fieldName) const
{
    const QStringList* list = ListByFieldName(fieldName);
    if (!list)
        return QString();
    QString text;
    // The line break follows the last value too, so an empty last row still shows up in the text.
    for (const QString& v : *list)
        text += v + QStringLiteral("\r\n");
    return text;
}

QStringList TColumnFields::GetList(const QString& fieldName) const
{
    const QStringList* list = ListByFieldName(fieldName);
    return list ? *list : QStringList();
}

int TColumnFields::GetPos(const QString& fieldName, const QString& value) const
{
    const QStringList* list = ListByFieldName(fieldName);
    if (!list)
        return -1;
    for (int i = 0; i < list->size(); ++i)
        if (list->at(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The row leaves every column, which keeps the lists aligned. Later rows move up by one, so row
// numbers held by a caller no longer fit.
void TColumnFields::DeleteRecord(int row)
{
    for (auto& item : m_items)
        if (row >= 0 && row < item->FieldData.size())
            item->FieldData.removeAt(row);
}

void TColumnFields::SetColumnIndex(const QString& fieldName, int columnIndex)
{
    if (TColumnFieldItem* c = ColumnByFieldName(fieldName))
        c->ColumnIndex = columnIndex;
}

void TColumnFields::ClearValues()
{
    // Only the values go; the columns keep their names and column indexes.
    for (auto& item : m_items)
        item->FieldData.clear();
}

void TColumnFields::Assign(const TColumnFields& source)
{
    // Otherwise the clear below would empty the source as well.
    if (&source == this)
        return;
    m_items.clear();
    for (const auto& item : source.m_items)
        m_items.push_back(std::make_unique<TColumnFieldItem>(*item));
    IndexFieldName = source.IndexFieldName;
}

// The name leads to a column index and that index to the value, so column indexes have to differ:
// with a shared one, the first column that has it answers.
QString TqvVirtualTreeData::GetFieldValue(const QString& key, const QString& fieldName) const
{
    const TColumnFieldItem* c = m_fields.ColumnByFieldName(fieldName);
    return c ? m_fields.GetValueByColumnIndex(c->ColumnIndex, key) : QString();
}

QString TItemRecord::GetValue(const QString& fieldName) const
{
    // m_store turns null when the store is destroyed, so a record that outlives it gives empty
    // texts.
    return m_store ? m_store->GetFieldValue(Key, fieldName) : QString();
}

} // namespace mv::comp
