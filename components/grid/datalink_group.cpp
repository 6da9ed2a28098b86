// Grouping, sorting, the filter pass and the aggregates on the row cache.
#include <QHash>
#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <optional>
#include <utility>

#include "components/grid/datalink.h"
#include "components/grid/dbgrid.h"
#include "components/util/errors.h"
#include "components/util/helpers.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/text/format.h"
#include "platform/vcl/waitcursor.h"

namespace mv::comp {

namespace {

using mv::db::FieldType;

// how a column's values are compared
enum SortKind { SortInteger = 0, SortNumber = 1, SortText = 2 };

SortKind sortKindOf(FieldType t)
{
    switch (t) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Word:
        return SortInteger;
    // money and large integers compare as numbers, not as texts
    case FieldType::Float: case FieldType::Currency: case FieldType::BCD: case FieldType::FMTBcd:
    case FieldType::Largeint: case FieldType::AutoInc:
    case FieldType::Date: case FieldType::Time: case FieldType::DateTime: case FieldType::TimeStamp:
        return SortNumber;
    default:
        return SortText;
    }
}

// Columns that take part in sums, minima, maxima, averages and ranges:
// integers, reals and money (NUMERIC/DECIMAL) columns.
bool isAggregateType(FieldType t)
{
    switch (t) {
    case FieldType::Smallint: case FieldType::Integer: case FieldType::Word: case FieldType::Float:
    case FieldType::Currency: case FieldType::BCD: case FieldType::FMTBcd: case FieldType::Largeint:
    case FieldType::AutoInc:
        return true;
    default:
        return false;
    }
}

// The folded form of one letter beyond ASCII: its compatibility
// decomposition without accents ("ä" → "a", "ﬁ" → "fi"), "ß" → "ss".
QString foldedLetter(QChar c)
{
    if (c == u'ß')
        return QStringLiteral("ss");
    QString folded;
    const QString d = QString(c).normalized(QString::NormalizationForm_KD);
    for (QChar x : d)
        if (x.category() != QChar::Mark_NonSpacing)
            folded += x;
    return folded;
}

// the folded forms of the Latin letters of the database's character set and
// their neighbours (U+0080 to U+024F), made once
const QString& foldedLatin(char16_t c)
{
    static const std::vector<QString> table = [] {
        std::vector<QString> t(0x250 - 0x80);
        for (char16_t u = 0x80; u < 0x250; ++u)
            t[u - 0x80] = foldedLetter(QChar(u));
        return t;
    }();
    return table[size_t(c - 0x80)];
}

// Text sort key: letters folded so that Ä sits beside A, ß beside ss and
// upper beside lower case; the lower-cased text decides between keys that
// fold alike (folded text, a separator below every letter, lower-cased
// text). A text of ASCII letters only folds to its lower-cased self, and its
// key is that alone: it orders against the full keys of other texts as the
// full key would.
QString textSortKey(const QString& text)
{
    const QString lower = text.toLower();
    bool ascii = true;
    for (QChar c : lower)
        if (c.unicode() >= 128) {
            ascii = false;
            break;
        }
    if (ascii)
        return lower;
    QString key;
    key.reserve(2 * lower.size() + 5);
    for (QChar c : lower) {
        const char16_t u = c.unicode();
        if (u < 128)
            key += c;
        else if (u < 0x250)
            key += foldedLatin(u);
        else
            key += foldedLetter(c);
    }
    key += QChar(1);
    key += lower;
    return key;
}

// the null date the cache gives empty number and date cells (01.01.1900)
double nullDateKey()
{
    static const double nullDate = mv::text::toDayNumber(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    return nullDate;
}

// the sort key of a number or date text, where no typed value is kept
double numberKey(const QString& text, bool isNull)
{
    if (isNull)
        return nullDateKey();
    if (IsFloatText(text)) {
        double v = 0;
        return mv::text::tryStrToFloat(text, v) ? v : 0;
    }
    if (IsDateFormatText(text)) {
        QDateTime dt;
        if (mv::text::tryStrToDateTime(text, dt))
            return mv::text::toDayNumber(dt);
        return 0;
    }
    double v = 0;
    if (mv::text::tryStrToFloat(text, v))
        return v;
    return 0;
}

// the sort key of a typed value: numbers as they are, dates and times as
// day numbers; false for a value of another kind
bool typedNumber(const QVariant& v, double& out)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        out = mv::text::toDayNumber(v.toDateTime());
        return true;
    case QMetaType::QDate:
        out = mv::text::toDayNumber(v.toDate(), QTime(0, 0));
        return true;
    case QMetaType::QTime:
        out = mv::text::toDayNumber(mv::text::zeroDay(), v.toTime());
        return true;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        out = v.toDouble();
        return true;
    default:
        return false;
    }
}

// A key as an unsigned number of the same order (a descending key
// reversed): the sign bit set for positive numbers, all bits flipped for
// negative ones; -0 sorts as 0.
inline quint64 ordnungsSchluessel(double wert, bool absteigend)
{
    if (wert == 0)
        wert = 0;
    quint64 u;
    std::memcpy(&u, &wert, sizeof u);
    u = (u >> 63) != 0 ? ~u : (u | (quint64(1) << 63));
    return absteigend ? ~u : u;
}

// Sorts the rows by their keys, digit by digit from the last key's lowest
// byte to the first key's highest (each key as a number of the same order):
// a pass reads the entries (a key and its row, 12 bytes) one after the other
// and writes them in 256 runs, and a pass whose digit is the same in every
// entry is left out (text ranks and dates vary in a few bytes only). Linear
// in the rows and stable: equal rows keep the order they come in (their
// loaded order). The two halves of the working memory are kept by the caller.
void sortiereMitSchluesseln(std::vector<int>& rows, const std::vector<std::vector<double>>& numbers,
                            const std::vector<int>& direction, std::vector<TwowSortEntryKey>& eintraege,
                            std::vector<TwowSortEntryKey>& ziel)
{
    const size_t n = rows.size();
    if (n < 2)
        return;
    if (eintraege.size() < n) {
        eintraege.resize(n);
        ziel.resize(n);
    }
    TwowSortEntryKey* a = eintraege.data();
    TwowSortEntryKey* b = ziel.data();
    for (size_t i = 0; i < n; ++i)
        a[i].row = quint32(rows[i]);
    constexpr int kStellen = 8;
    std::array<size_t, 256 * kStellen> anzahl;
    for (size_t k = numbers.size(); k-- > 0;) {
        // this key of every entry, and the counts of all its digits in one reading
        const std::vector<double>& spalte = numbers[k];
        const bool absteigend = direction[k] < 0;
        anzahl.fill(0);
        for (size_t i = 0; i < n; ++i) {
            const quint64 x = ordnungsSchluessel(spalte[size_t(a[i].row)], absteigend);
            a[i].key = x;
            for (int d = 0; d < kStellen; ++d)
                ++anzahl[size_t(d) * 256 + size_t((x >> (8 * d)) & 0xff)];
        }
        for (int d = 0; d < kStellen; ++d) {
            size_t* beginn = anzahl.data() + size_t(d) * 256;
            if (std::find(beginn, beginn + 256, n) != beginn + 256)
                continue;
            size_t pos = 0;
            for (int z = 0; z < 256; ++z)
                pos += std::exchange(beginn[z], pos);
            const int shift = 8 * d;
            for (size_t i = 0; i < n; ++i)
                b[beginn[(a[i].key >> shift) & 0xff]++] = a[i];
            std::swap(a, b);
        }
    }
    for (size_t i = 0; i < n; ++i)
        rows[i] = int(a[i].row);
}

} // namespace

QString TwowDBGridDataLink::GetNodeText(int row, int column) const
{
    return GetValueByColumn(row, column);
}

void TwowDBGridDataLink::FilterPass()
{
    Order.clear();
    Order.reserve(Nodes.size());
    for (int r = 0; r < RecordCount(); ++r) {
        bool accept = true;
        if (Grid && Grid->OnCheckFilter)
            Grid->OnCheckFilter(*Grid, r, accept);
        if (accept)
            Order.push_back(r);
    }
}

bool TwowDBGridDataLink::keepsTypedValue(int column, const mv::db::Field* field) const
{
    if (!field || !Grid)
        return false;
    const TwowDBGridColumn* col = Grid->Columns().Items(column);
    return col && sortKindOf(col->FieldType) != SortText && sortKindOf(field->dataType()) != SortText;
}

void TwowDBGridDataLink::releaseSortKeys()
{
    for (std::vector<double>& v : m_keys.numbers)
        m_keyPool.push_back(std::move(v));
    m_keys = SortKeys();
}

void TwowDBGridDataLink::prepareSortKeys()
{
    releaseSortKeys();
    if (!Grid)
        return;
    const auto& list = Grid->SortList();
    const int rows = RecordCount();
    // without the cache the rows are the dataset's records
    mv::db::DataSet* ds = Grid->DataCache() ? nullptr : DataSetOf();
    for (const TwowSortEntry& e : list) {
        const TwowDBGridColumn* col = Grid->Columns().Items(e.Column);
        const FieldType type = col ? col->FieldType : FieldType::Unknown;
        const SortKind kind = sortKindOf(type);
        // a text column's key is the rank of its text among the column's
        // different texts (equal keys, equal ranks), so that every key is a
        // number; equal texts (a few hundred names over many rows) get
        // their key once
        m_keys.kind.push_back(kind == SortText ? SortNumber : kind);
        m_keys.direction.push_back(e.Direction == 2 ? -1 : 1);
        std::vector<double> zahlen;
        if (!m_keyPool.empty()) {
            zahlen = std::move(m_keyPool.back());
            m_keyPool.pop_back();
        }
        zahlen.assign(size_t(rows), 0.0);
        m_keys.numbers.push_back(std::move(zahlen));
        mv::db::Field* field = ds && kind != SortText ? fieldOfColumn(e.Column) : nullptr;
        if (field && !keepsTypedValue(e.Column, field))
            field = nullptr;
        QHash<QString, int> idOfText;
        std::vector<QString> keyOfId;
        std::vector<int> idOfRow(kind == SortText ? size_t(rows) : 0, 0);
        // a text the cache keeps in the column's list of texts is known by
        // its entry there, without hashing it
        std::vector<int> idOfEntry;
        if (kind == SortText && Grid->DataCache() && e.Column >= 0 && size_t(e.Column) < Cells.size())
            idOfEntry.assign(Cells[size_t(e.Column)].textEntries(), -1);
        // texts outside the list are hashed; those of the list are known by their entry
        if (kind == SortText && idOfEntry.empty())
            idOfText.reserve(qsizetype(std::min<size_t>(Order.size(), 65536)));
        else if (kind == SortText)
            keyOfId.reserve(std::min(idOfEntry.size(), Order.size()));
        for (int entry : Order) {
            if (entry < 0 || entry >= rows)
                continue;
            const TwowColumnCells* f = col ? cells(entry, e.Column) : nullptr;
            if (kind != SortText) {
                // the typed value where it is kept (or the record is at hand)
                double& key = m_keys.numbers.back()[size_t(entry)];
                if (f && Grid->DataCache() && f->number(size_t(entry), key))
                    continue;
                if (field) {
                    const mv::db::RecordValues* values = ds->valuesAt(Nodes[size_t(entry)].RecNo - 1);
                    if (values && !field->isNullIn(*values) && typedNumber(field->valueIn(*values), key))
                        continue;
                }
            }
            size_t textEntry = 0;
            const bool inList = kind == SortText && f && !idOfEntry.empty() && f->textEntry(size_t(entry), textEntry)
                                && textEntry < idOfEntry.size();
            if (inList && idOfEntry[textEntry] >= 0) {
                idOfRow[size_t(entry)] = idOfEntry[textEntry];
                continue;
            }
            const bool isNull = !Grid->DataCache() ? false : (!f || f->isNull(size_t(entry)));
            const QString text = GetValueByColumn(entry, e.Column);
            switch (kind) {
            case SortInteger: {
                bool ok = false;
                const qint64 v = IsIntegerText(text) ? text.toLongLong(&ok) : 0;
                m_keys.numbers.back()[size_t(entry)] = ok ? double(v) : 0;
                break;
            }
            case SortNumber:
                m_keys.numbers.back()[size_t(entry)] = numberKey(text, isNull && text.isEmpty());
                break;
            case SortText: {
                // a text met before has its key: an entry of the column's
                // list of texts (equal texts of a load share one) by that
                // entry, another text by the text itself; equal texts under
                // different keys get the same rank below
                int id;
                const auto known = inList ? idOfText.cend() : idOfText.constFind(text);
                if (known != idOfText.cend()) {
                    id = *known;
                } else {
                    id = int(keyOfId.size());
                    if (!inList)
                        idOfText.insert(text, id);
                    keyOfId.push_back(
                        textSortKey(col && col->ShowRTFAsPlain && IsRTFText(text) ? RTFToPlainText(text) : text));
                }
                if (inList)
                    idOfEntry[textEntry] = id;
                idOfRow[size_t(entry)] = id;
                break;
            }
            }
        }
        if (kind != SortText)
            continue;
        std::vector<int> byKey(keyOfId.size());
        std::iota(byKey.begin(), byKey.end(), 0);
        std::sort(byKey.begin(), byKey.end(),
                  [&](int a, int b) { return keyOfId[size_t(a)].compare(keyOfId[size_t(b)]) < 0; });
        std::vector<double> rank(keyOfId.size(), 0);
        for (size_t i = 1; i < byKey.size(); ++i)
            rank[size_t(byKey[i])] =
                rank[size_t(byKey[i - 1])] + (keyOfId[size_t(byKey[i])] != keyOfId[size_t(byKey[i - 1])] ? 1 : 0);
        std::vector<double>& numbers = m_keys.numbers.back();
        for (int entry : Order)
            if (entry >= 0 && entry < rows)
                numbers[size_t(entry)] = rank[size_t(idOfRow[size_t(entry)])];
    }
}

int TwowDBGridDataLink::CompareSortRows(int a, int b)
{
    const bool prepared = !m_keys.kind.empty() || (Grid && Grid->SortList().empty());
    if (!prepared)
        prepareSortKeys();
    const int ra = RecNoOfIndex(a), rb = RecNoOfIndex(b);
    int result = 0;
    if (ra >= 0 && rb >= 0) {
        for (size_t k = 0; k < m_keys.kind.size() && result == 0; ++k) {
            const double x = m_keys.numbers[k][size_t(ra)], y = m_keys.numbers[k][size_t(rb)];
            result = (x < y ? -1 : (x > y ? 1 : 0)) * m_keys.direction[k];
        }
    }
    if (!prepared)
        releaseSortKeys();
    return result;
}

void TwowDBGridDataLink::ApplySort(const QString& sortText, bool apply)
{
    if (!Grid || TreeColumn >= 0 || Grid->Columns().TreeColumnPosition() >= 0 || sortText.isEmpty())
        return;
    mv::db::DataSet* ds = DataSetOf();
    if (!Grid->DataCache() && (!ds || !ds->active()))
        return;
    if (!apply) {
        Order.resize(Nodes.size());
        for (int r = 0; r < RecordCount(); ++r)
            Order[size_t(r)] = r;
        Grid->RefreshView(false, true);
        return;
    }
    std::optional<mv::vcl::WaitCursor> wait(std::in_place);
    if (sortText != QLatin1String("++"))
        Grid->BuildSortList(sortText);
    if (!Grid->SortList().empty()) {
        // group header lines are no rows to sort
        Order.erase(std::remove_if(Order.begin(), Order.end(), [](int e) { return e < 0; }), Order.end());
        // the rows taken in their loaded order first (the result does not
        // depend on it): the keys are then read one after the other
        std::vector<char> shown(Nodes.size(), 0);
        for (int r : Order)
            if (r < int(shown.size()))
                shown[size_t(r)] = 1;
        Order.clear();
        for (size_t r = 0; r < shown.size(); ++r)
            if (shown[r])
                Order.push_back(int(r));
        prepareSortKeys();
        // linear in the rows; equal rows keep their loaded order
        sortiereMitSchluesseln(Order, m_keys.numbers, m_keys.direction, m_sortScratch, m_sortScratch2);
        releaseSortKeys();
    } else {
        FilterPass();
    }
    wait.reset();
    Grid->RefreshView(false, true);
    Grid->SyncFollower();
}

void TwowDBGridDataLink::BuildGroups()
{
    if (!Grid || Nodes.empty() || Grid->Columns().TreeColumnPosition() >= 0)
        return;
    Order.resize(Nodes.size());
    for (int r = 0; r < RecordCount(); ++r)
        Order[size_t(r)] = r;
    const QString groupField = Grid->GroupField();
    if (groupField.isEmpty())
        return;
    Groups.clear();
    // the sort list starts with the group column; entries the user added
    // behind it keep sorting within the groups
    const auto& list = Grid->SortList();
    const int groupColumn = ColumnIndexOfName(groupField);
    if (list.empty() || !list.front().Fixed || list.front().Column != groupColumn)
        Grid->BuildSortList(QStringLiteral("++"));
    ApplySort(QStringLiteral("++"), true);
    if (groupColumn < 0)
        return;
    std::vector<int> rows = Order;
    std::vector<int> grouped;
    grouped.reserve(rows.size() + 16);
    Groups.assign(1, TwowDBGridGroup());
    int groupStart = 0;
    QString current = rows.empty() ? QString() : GetNodeText(rows.front(), groupColumn);
    auto closeGroup = [&]() {
        TwowDBGridGroup g;
        g.First = groupStart;
        g.Last = int(grouped.size()) - 1;
        g.Text = current;
        g.HeaderIndex = int(grouped.size());
        g.Values.resize(ColumnNames.size());
        if (Groups.size() == Groups.capacity())
            Groups.reserve(Groups.size() + 200);
        Groups.push_back(g);
        grouped.push_back(-int(Groups.size() - 1));
        groupStart = int(grouped.size());
    };
    for (int r : rows) {
        const QString text = GetNodeText(r, groupColumn);
        if (text != current) {
            closeGroup();
            current = text;
        }
        grouped.push_back(r);
    }
    if (!rows.empty())
        closeGroup();
    Order = std::move(grouped);
    Groups.shrink_to_fit();
    for (int g = 1; g < int(Groups.size()); ++g) {
        for (int c = 0; c < int(ColumnNames.size()); ++c) {
            const TwowDBGridColumn* col = Grid->Columns().Items(c);
            if (!col || col->GroupInfo.Calculate == TwowDBGridCalculate::wowCalculateNone)
                continue;
            TwowDBGridGroupValue& v = Groups[size_t(g)].Values[size_t(c)];
            if (col->GroupInfo.Calculate == TwowDBGridCalculate::wowCalculateGroupID) {
                v.Text = Groups[size_t(g)].Text;
            } else {
                QString text;
                double value = 0;
                CalculateAggregate(col->GroupInfo.Calculate, g, text, value, c);
                v.Value = value;
                v.Text.clear();
            }
        }
    }
}

void TwowDBGridDataLink::CalculateAggregate(TwowDBGridCalculate kind, int group, QString& text, double& value,
                                            int column)
{
    text.clear();
    value = 0;
    if (group < 0)
        group = -group;
    int first = 0, last = int(Order.size()) - 1;
    if (group > 0) {
        if (group >= int(Groups.size()))
            return;
        first = Groups[size_t(group)].First;
        last = Groups[size_t(group)].Last;
    }
    if (kind == TwowDBGridCalculate::wowCalculateGroupID) {
        if (group > 0 && first <= last && first >= 0 && first < int(Order.size())) {
            const TwowDBGridColumn* gc = Grid ? Grid->Columns().ColumnByName(Grid->GroupField()) : nullptr;
            const int gci = gc ? gc->Index() : column;
            const int row = RecNoOfIndex(first);
            text = row >= 0 ? GetNodeText(row, gci) : QString();
        }
        return;
    }
    if (kind == TwowDBGridCalculate::wowCalculateNone || kind == TwowDBGridCalculate::wowCalculateOwner)
        return;
    const TwowDBGridColumn* col = Grid ? Grid->Columns().Items(column) : nullptr;
    const FieldType type = col ? col->FieldType : FieldType::Unknown;
    const bool numeric = isAggregateType(type);
    double sum = 0, minV = 9999999999999.0, maxV = -9999999999999.0;
    int count = 0;
    for (int i = std::max(first, 0); i <= last && i < int(Order.size()); ++i) {
        const int row = Order[size_t(i)];
        if (row < 0)
            continue;
        ++count;
        if (!numeric || kind == TwowDBGridCalculate::wowCalculateCnt)
            continue;
        // the typed value kept with the cell spares reading its text again
        const TwowColumnCells* typed = Grid && Grid->DataCache() ? cells(row, column) : nullptr;
        double v = 0;
        if (!typed || !typed->number(size_t(row), v)) {
            QString t = GetValueByColumn(row, column);
            if (t.isEmpty())
                t = QStringLiteral("0");
            if (!mv::text::tryStrToFloat(t, v))
                throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(t));
        }
        sum += v;
        minV = std::min(minV, v);
        maxV = std::max(maxV, v);
    }
    switch (kind) {
    case TwowDBGridCalculate::wowCalculateSum: value = numeric ? sum : 0; break;
    case TwowDBGridCalculate::wowCalculateMin: value = numeric ? minV : 9999999999999.0; break;
    case TwowDBGridCalculate::wowCalculateMax: value = numeric ? maxV : -9999999999999.0; break;
    case TwowDBGridCalculate::wowCalculateAVG: value = numeric && count > 0 ? sum / count : 0; break;
    case TwowDBGridCalculate::wowCalculateVar: value = numeric ? maxV - minV : -19999999999998.0; break;
    case TwowDBGridCalculate::wowCalculateCnt: value = count; break;
    default: break;
    }
}

void TwowDBGridDataLink::CalculateFooter()
{
    if (!Grid)
        return;
    TwowDBGridColumns& cols = Grid->Columns();
    for (int c = 0; c < cols.Count(); ++c) {
        TwowDBGridColumn* col = cols.Items(c);
        if (col->FooterData == TwowDBGridCalculate::wowCalculateNone)
            continue;
        if (Nodes.empty()) {
            col->m_footerValue = QStringLiteral("0");
            continue;
        }
        QString text;
        double value = 0;
        CalculateAggregate(col->FooterData, 0, text, value, c);
        col->m_footerValue = mv::text::floatToStr(value);
    }
    if (Grid->OnAfterCalculateFooter)
        Grid->OnAfterCalculateFooter(*Grid);
}

} // namespace mv::comp
