/*
 * Stores the cells of one grid column compactly, with a flag byte and a 32-bit number per row. The
 * flags tell whether that number is a packed value or an index into a shared list of texts, or
 * whether the cell is null or empty. Upper halves of values and cell styles take space only once
 * they are needed. Replacing or erasing cells leaves unused texts behind, which are counted and
 * cleared out in bulk. Flags, numbers and text list must therefore change together, and the old
 * flag has to be read before it is overwritten.
 */
#include "components/grid/gridcells.h"

#include "platform/db/field.h"

namespace mv::comp {

namespace {
// the list of texts is rebuilt when this many entries are unused and they
// are more than those in use
constexpr size_t kUnusedBeforeCompacting = 4096;
} // namespace

void TwowColumnCells::resize(size_t rows)
{
    if (rows < size()) {
        // Shrinking goes through erase so that dropped texts are counted and styles of removed
        // rows disappear.
        erase(rows, size() - rows);
        return;
    }
    m_low.resize(rows, 0);
    if (!m_high.empty())
        m_high.resize(rows, 0);
    // A flag of 0 means empty text, so new rows are empty and not null.
    m_flags.resize(rows, 0);
}

void TwowColumnCells::erase(size_t first, size_t count)
{
    if (first >= size() || count == 0)
        return;
    count = std::min(count, size() - first);
    // This has to run before the flags are erased, as they alone tell which rows held a text.
    for (size_t r = first; r < first + count; ++r)
        if (m_flags[r] & Text)
            ++m_unused;
    m_low.erase(m_low.begin() + qsizetype(first), m_low.begin() + qsizetype(first + count));
    if (!m_high.empty())
        m_high.erase(m_high.begin() + qsizetype(first), m_high.begin() + qsizetype(first + count));
    m_flags.erase(m_flags.begin() + qsizetype(first), m_flags.begin() + qsizetype(first + count));
    if (!m_styles.empty()) {
        // Styles are keyed by row number and have to move with their rows: after erase(2, 3) the
        // style of row 7 belongs to row 4, and that of row 3 is gone.
        std::map<size_t, TwowCellStyle> moved;
        for (auto& [row, style] : m_styles) {
            if (row < first)
                moved.emplace(row, style);
            else if (row >= first + count)
                moved.emplace(row - count, style);
        }
        m_styles.swap(moved);
    }
    if (size() == 0) {
        // Without rows the packing type is dropped too, so the next load can choose a new one.
        clear();
        return;
    }
    // Both limits must be met: 5000 unused of 9000 texts are cleared out, 5000 of 12000 are not.
    if (m_unused >= kUnusedBeforeCompacting && m_unused * 2 > m_texts.size())
        compactTexts();
}

void TwowColumnCells::clear()
{
    *this = TwowColumnCells();
}

QString TwowColumnCells::text(size_t row) const
{
    const quint8 f = m_flags[row];
    if (f & Null)
        return QString();
    if (f & Text)
        return m_texts[size_t(m_low[row])];
    if (f & Packed)
        return m_type.text(value(row));
    return QString();
}

bool TwowColumnCells::number(size_t row, double& out) const
{
    const quint8 f = m_flags[row];
    // Only values loaded as typed count as numbers; other packed values can be read just through
    // text().
    if ((f & (Packed | Typed)) != (Packed | Typed) || (f & Null))
        return false;
    out = m_type.number(value(row));
    return true;
}

void TwowColumnCells::setValue(size_t row, quint64 v)
{
    m_low[row] = quint32(v);
    const quint32 high = quint32(v >> 32);
    // The upper halves get a list only when the first value needs one. From then on zeros are
    // written as well, so that no old upper half remains.
    if (high && m_high.empty())
        m_high.resize(size(), 0);
    if (!m_high.empty())
        m_high[row] = high;
}

quint64 TwowColumnCells::addText(const QString& text)
{
    m_texts.push_back(text);
    return m_texts.size() - 1;
}

void TwowColumnCells::dropText(size_t row)
{
    if (m_flags[row] & Text)
        ++m_unused;
}

void TwowColumnCells::setText(size_t row, const QString& text)
{
    // The old text is counted before the flag changes, and clearing out waits until the row is
    // complete, because compactTexts relies on flags and indexes that match.
    dropText(row);
    if (text.isEmpty()) {
        m_flags[row] = 0;
        setValue(row, 0);
    } else {
        m_flags[row] = Text;
        setValue(row, addText(text));
    }
    if (m_unused >= kUnusedBeforeCompacting && m_unused * 2 > m_texts.size())
        compactTexts();
}

void TwowColumnCells::setNull(size_t row)
{
    dropText(row);
    m_flags[row] = Null;
    setValue(row, 0);
}

void TwowColumnCells::load(size_t row, const mv::db::Field& field, const mv::db::RecordValues& values, bool typed)
{
    dropText(row);
    setValue(row, 0);
    if (field.isNullIn(values)) {
        m_flags[row] = Null;
        return;
    }
    // a column takes the packing of the first field it packs a value of;
    // a value of another field's type is kept as its text
    const mv::db::PackedType type = mv::db::packedTypeOf(field);
    if (type.packs() && !m_type.packs())
        m_type = type;
    quint64 packed = 0;
    if (type.packs() && type == m_type && mv::db::packValue(field, type, values, packed)) {
        setValue(row, packed);
        m_flags[row] = typed ? Packed | Typed : Packed;
        return;
    }
    const QString text = field.stringIn(values);
    if (text.isEmpty()) {
        m_flags[row] = 0;
        return;
    }
    // The index passed is the one addText would give this text, so a later equal text can point to
    // the same entry.
    const qint64 met = m_sharing.entryOf(text, quint32(m_texts.size()));
    setValue(row, met >= 0 ? quint64(met) : addText(text));
    m_flags[row] = Text;
}

const TwowCellStyle* TwowColumnCells::style(size_t row) const
{
    if (m_styles.empty())
        return nullptr;
    const auto it = m_styles.find(row);
    return it == m_styles.end() ? nullptr : &it->second;
}

void TwowColumnCells::forgetCheckRect(size_t row)
{
    const auto it = m_styles.find(row);
    if (it == m_styles.end())
        return;
    // Entries with a colour stay; one that held just the rectangle is removed, which keeps the map
    // small.
    if (it->second.ColorSet || it->second.SelColorSet)
        it->second.CheckRect = QRect();
    else
        m_styles.erase(it);
}

void TwowColumnCells::compactTexts()
{
    std::vector<QString> kept;
    std::vector<qint64> entry(m_texts.size(), -1);
    for (size_t r = 0; r < size(); ++r) {
        if (!(m_flags[r] & Text))
            continue;
        qint64& e = entry[size_t(m_low[r])];
        // The first row using a text moves it, and later rows with the same old index take the new
        // one, so the emptied string is not read again. Rows using entries 2, 0, 2 end up with 0,
        // 1, 0.
        if (e < 0) {
            e = qint64(kept.size());
            kept.push_back(std::move(m_texts[size_t(m_low[r])]));
        }
        m_low[r] = quint32(e);
    }
    m_texts = std::move(kept);
    m_unused = 0;
    // the entries remembered for sharing have moved
    m_sharing = TwowTextSharing();
}

} // namespace mv::comp
