#pragma once
// The cells of one column of the row cache, one per row, kept compactly: a
// value of four bytes (eight in a column that holds larger ones) and a byte
// of flags per cell. A number, date or time
// read from its field keeps its packed value (its text is made when asked
// for); any other text is an entry of the column's list of texts, equal
// texts of a load sharing one entry. The colours of the few cells that have
// any are kept beside.
#include <map>
#include <vector>

#include "components/grid/gridtypes.h"
#include "components/grid/textsharing.h"
#include "platform/db/packedvalue.h"

namespace mv::db { class Field; struct RecordValues; }

namespace mv::comp {

class TwowColumnCells {
public:
    size_t size() const { return m_low.size(); }
    // cells added are empty (not null)
    void resize(size_t rows);
    void erase(size_t first, size_t count);
    void clear();

    bool isNull(size_t row) const { return m_flags[row] & Null; }
    // the cell's text (empty when null)
    QString text(size_t row) const;
    // the typed value a loaded number, date or time keeps for the sort
    // (dates and times as day numbers)
    bool number(size_t row, double& out) const;
    // a text set by code: not null, no typed value
    void setText(size_t row, const QString& text);
    void setNull(size_t row);
    // the cell from its field; `typed`: it keeps its typed value
    void load(size_t row, const mv::db::Field& field, const mv::db::RecordValues& values, bool typed);

    // the cell's colours (nullptr: none set)
    const TwowCellStyle* style(size_t row) const;
    TwowCellStyle& styleToChange(size_t row) { return m_styles[row]; }
    // the cell's check box no longer drawn (its colours stay)
    void forgetCheckRect(size_t row);

    // entries of the list of texts (for tests of its upkeep)
    size_t textEntries() const { return m_texts.size(); }
    // the entry of the cell's text in that list (equal texts of a load
    // share one); false for a cell whose text is kept otherwise
    bool textEntry(size_t row, size_t& entry) const
    {
        if ((m_flags[row] & (Null | Text)) != Text)
            return false;
        entry = size_t(m_low[row]);
        return true;
    }

private:
    enum Flag : quint8 { Null = 1, Packed = 2, Text = 4, Typed = 8 };
    // a new entry of the list of texts
    quint64 addText(const QString& text);
    quint64 value(size_t row) const { return m_high.empty() ? m_low[row] : m_low[row] | quint64(m_high[row]) << 32; }
    void setValue(size_t row, quint64 v);
    void dropText(size_t row);
    // the list of texts rebuilt from the cells that use it, once most of
    // its entries are no longer used
    void compactTexts();

    // packed value, or the entry of the text: its low half, and its high
    // half once a value needs one
    std::vector<quint32> m_low;
    std::vector<quint32> m_high;
    std::vector<quint8> m_flags;
    std::vector<QString> m_texts;
    size_t m_unused = 0;  // entries no cell uses any more (about)
    mv::db::PackedType m_type;
    TwowTextSharing m_sharing;
    std::map<size_t, TwowCellStyle> m_styles;
};

} // namespace mv::comp
