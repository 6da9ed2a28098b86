// The grid side of sorting: the multi-column sort list and the user's sort
// cycle; group header calculations; CSV and clipboard export.
#include <QApplication>
#include <QClipboard>
#include <QFile>

#include "components/grid/dbgrid.h"
#include "components/util/helpers.h"
#include "platform/vcl/messages.h"
#include "platform/text/win1252.h"

namespace mv::comp {

void TwowCustomDBGrid::SortBy(const QString& sortText, bool apply)
{
    // A grid with a tree is left in its present order.
    if (HasTree())
        return;
    m_link->ApplySort(sortText, apply);
    // The order of steps matters: the footer and the shading bands are worked out after the sort,
    // and the bands follow the new row order.
    if (apply && HasOption(FooterVisible))
        m_link->CalculateFooter();
    if (HasOption(RowShading))
        ApplyRowShading();
}

// The list has up to three parts: the group field first, then the user's columns, then the key
// field to settle ties. Group and key are marked Fixed, which keeps them out of the user's sort
// text. With group G and key ID, "-name;city" gives G up, NAME down, CITY up and ID up, if the
// default direction is not down.
void TwowCustomDBGrid::BuildSortList(const QString& sortTextIn)
{
    // "++" stands for no user columns and leaves just the fixed entries. Other text is put in
    // upper case before the names are looked up.
    QString text = sortTextIn == QLatin1String("++") ? QString() : sortTextIn.toUpper().trimmed();
    text.replace(u';', u',');
    text.replace(u'\r', u',');
    if (!text.isEmpty())
        ++m_updateCount;
    // This leaves room for each column once plus the group and key entries. Repeated names are not
    // filtered out, but the limit stops them from growing the list without end.
    const size_t capacity = size_t(m_columns->Count()) + 2;
    std::vector<TwowSortEntry> list;
    if (!m_groupField.isEmpty()) {
        const int c = m_columns->IndexOfName(m_groupField);
        if (c >= 0)
            list.push_back({c, 1, true});
    }
    if (!text.isEmpty()) {
        for (const QString& itemIn : text.split(u',')) {
            QString item = itemIn;
            // The grid's default direction applies only to items without a sign; a leading + or -
            // overrides it.
            int direction = Sort.Direction() == TwowSortDirection::wowSortDown ? 2 : 1;
            if (item.startsWith(u'+') || item.startsWith(u'-')) {
                direction = item.startsWith(u'-') ? 2 : 1;
                item.remove(0, 1);
            }
            const int c = m_columns->IndexOfName(item);
            if (c < 0 || list.size() >= capacity)
                continue;
            list.push_back({c, direction, false});
        }
    }
    if (!KeyField.isEmpty()) {
        const int c = m_columns->IndexOfName(KeyField);
        if (c >= 0 && list.size() < capacity)
            list.push_back({c, 1, true});
    }
    m_sortList = std::move(list);
    // The condition must match the one that raised the count above, so text may not change in
    // between.
    if (!text.isEmpty())
        --m_updateCount;
}

QString TwowCustomDBGrid::SortListText() const
{
    QStringList parts;
    for (const TwowSortEntry& e : m_sortList) {
        // Fixed entries are left out because BuildSortList adds them again by itself. The result,
        // such as "-NAME,+CITY", is in the form it accepts.
        if (e.Fixed)
            continue;
        const TwowDBGridColumn* c = m_columns->Items(e.Column);
        if (c)
            parts << (e.Direction == 2 ? QStringLiteral("-") : QStringLiteral("+")) + c->Name();
    }
    return parts.join(u',');
}

int TwowCustomDBGrid::SortDirectionOf(const QString& name)
{
    // An empty list is built first, so asking for a direction can change m_sortList. The result is
    // 0 for unsorted, 1 for up and 2 for down; a column present only as a fixed entry gives 0.
    if (m_sortList.empty())
        BuildSortList(QString());
    for (const TwowSortEntry& e : m_sortList)
        if (!e.Fixed && m_columns->Items(e.Column) && m_columns->Items(e.Column)->Name() == name)
            return e.Direction;
    return 0;
}

void TwowCustomDBGrid::SetSortColumn(const QString& name, int direction)
{
    BeginUpdate(false);
    // Building from the name already adds the column with the default direction, along with the
    // fixed entries. The loop below then sets the direction asked for.
    if (m_sortList.empty())
        BuildSortList(name);
    bool found = false;
    for (TwowSortEntry& e : m_sortList)
        if (!e.Fixed && m_columns->Items(e.Column) && m_columns->Items(e.Column)->Name() == name) {
            e.Direction = direction;
            found = true;
        }
    if (!found) {
        const int c = m_columns->IndexOfName(name);
        if (c >= 0) {
            const TwowSortEntry entry{c, direction, false};
            // The key entry has to stay last to settle ties, so a new column goes in before it:
            // NAME, ID becomes NAME, CITY, ID.
            if (!KeyField.isEmpty() && !m_sortList.empty() && m_sortList.back().Fixed)
                m_sortList.insert(m_sortList.end() - 1, entry);
            else
                m_sortList.push_back(entry);
        }
    }
    EndUpdate();
}

void TwowCustomDBGrid::RemoveSortColumn(const QString& name)
{
    BeginUpdate(false);
    // Starting from an empty list, this creates the fixed entries; the named column is added with
    // them and taken out again below.
    if (m_sortList.empty())
        BuildSortList(name);
    for (auto it = m_sortList.begin(); it != m_sortList.end(); ++it)
        if (m_columns->Items(it->Column) && m_columns->Items(it->Column)->Name() == name) {
            m_sortList.erase(it);
            // The erase makes the iterator invalid, so the loop has to end here.
            break;
        }
    EndUpdate();
}

void TwowCustomDBGrid::ClearSortList()
{
    BeginUpdate(false);
    // The fixed entries go too; SortDirectionOf, SetSortColumn and RemoveSortColumn rebuild them
    // when they find the list empty.
    m_sortList.clear();
    EndUpdate();
}

void TwowCustomDBGrid::TitleSortClick(const QString& name, bool add)
{
    BeginUpdate(false);
    // Repeated clicks take a column from unsorted to up, to down and out of the list. The
    // direction is read before the list may be cleared, as the step to take depends on it.
    const int d = SortDirectionOf(name);
    // A plain click on an unsorted column starts a new list. A click on a column that is already
    // sorted keeps the others, even without add.
    if (!add && d == 0) {
        m_sortList.clear();
        BuildSortList(QString());
    }
    if (d == 0)
        SetSortColumn(name, 1);
    else if (d == 1)
        SetSortColumn(name, 2);
    else
        RemoveSortColumn(name);
    // an emptied user list returns the rows to their loaded order
    bool user = false;
    for (const TwowSortEntry& e : m_sortList)
        user = user || !e.Fixed;
    // With a group field the rows have to stay in group order, so the loaded order returns only
    // without one. Each position then maps to the record of the same number.
    if (!user && m_groupField.isEmpty()) {
        m_link->Order.resize(m_link->Nodes.size());
        for (int r = 0; r < m_link->RecordCount(); ++r)
            m_link->Order[size_t(r)] = r;
        // With a key field its fixed entry stays in the list.
        if (KeyField.isEmpty())
            m_sortList.clear();
    }
    EndUpdate();
}

void TwowCustomDBGrid::RecalcGroupColumn(TwowDBGridCalculate calculation, int column)
{
    auto& groups = m_link->Groups;
    // Entry 0 is not recalculated.
    for (int g = 1; g < int(groups.size()); ++g) {
        if (column < 0 || column >= int(groups[size_t(g)].Values.size()))
            continue;
        TwowDBGridGroupValue& v = groups[size_t(g)].Values[size_t(column)];
        // A group ID is just the header's own text with value 0; the other calculations take text
        // and number from CalculateAggregate.
        if (calculation == TwowDBGridCalculate::wowCalculateGroupID) {
            v.Text = groups[size_t(g)].Text;
            v.Value = 0;
        } else {
            QString text;
            double value = 0;
            m_link->CalculateAggregate(calculation, g, text, value, column);
            v.Value = value;
            v.Text = text;
        }
    }
}

// --- export ----------------------------------------------------------------------------------

QString TwowCustomDBGrid::ExportText(QChar separator, QChar quote, bool visibleOnly, bool header) const
{
    std::vector<TwowDBGridColumn*> columns;
    // Columns are exported in display order, so the output follows the arrangement on screen.
    for (int idx : m_columns->DisplayOrder) {
        TwowDBGridColumn* c = m_columns->Items(idx);
        if (c && (!visibleOnly || c->Visible()))
            columns.push_back(c);
    }
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    auto quoted = [quote](const QString& text) {
        // a quote character inside the text is doubled
        QString t = text;
        // With a double quote as the quote character, a"b becomes "a""b".
        if (!quote.isNull())
            t.replace(quote, QString(quote) + quote);
        return QString(quote) + t + quote;
    };
    if (header) {
        bool anyGroup = false;
        for (const TwowDBGridColumn* c : columns)
            anyGroup = anyGroup || !c->GroupTitle().isEmpty();
        if (anyGroup) {
            QStringList fields;
            QString previous;
            bool first = true;
            for (const TwowDBGridColumn* c : columns) {
                // A group title is written only where it changes: A, A, B becomes A, empty, B,
                // which keeps the fields in line with the titles below.
                fields << (first || c->GroupTitle() != previous ? c->GroupTitle() : QString());
                previous = c->GroupTitle();
                first = false;
            }
            out += fields.join(separator) + crlf;
        }
        QStringList titles;
        for (const TwowDBGridColumn* c : columns) {
            // A column without a title falls back to its menu text and then its name, so it still
            // has a heading.
            QString t = !c->Title().isEmpty() ? c->Title() : (!c->MenuText.isEmpty() ? c->MenuText : c->Name());
            t.replace(u'~', u' ');
            titles << t;
        }
        out += titles.join(separator) + crlf;
    }
    // The loop runs over display positions, not record numbers, so the rows come out in the
    // current sort order.
    for (int p = 0; p < Count(); ++p) {
        const int row = m_link->RecNoOfIndex(p);
        if (row < 0)
            continue;
        QStringList fields;
        for (const TwowDBGridColumn* c : columns) {
            QString text = m_link->GetValueByColumn(row, c->Index());
            // RTF is turned into plain text first, because that text may contain line breaks of
            // its own. After that a CR LF pair becomes one space, which keeps each record on one
            // line, and the column's format is applied last.
            if (IsRTFText(text))
                text = RTFToPlainText(text);
            text.replace(u'\r', u' ');
            text.remove(u'\n');
            if (!c->FormatString().isEmpty())
                text = c->FormatValue(c->FormatString(), text);
            const mv::db::FieldType t = c->FieldType;
            // Quoting goes by field type and not by content: text, dates and memos are quoted even
            // when empty, and other types are written bare.
            if (t == mv::db::FieldType::String || t == mv::db::FieldType::DateTime || t == mv::db::FieldType::Memo)
                fields << quoted(text);
            else
                fields << text;
        }
        out += fields.join(separator) + crlf;
    }
    return out;
}

bool TwowCustomDBGrid::ExportToCSV(const QString& fileName, QChar separator, bool visibleOnly, bool header,
                                   QChar quote)
{
    QFile file(fileName);
    // An existing file is emptied on opening. If it cannot be opened, the user gets a message and
    // the caller gets false.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        mv::vcl::messageDlgCaption(QStringLiteral("CSV-Export"),
                          QStringLiteral("Die Datei ") + fileName
                              + QStringLiteral(" ist aktuell in Verwendung - der Export wir abgebrochen"),
                          mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // The file is written in Windows-1252, whereas the clipboard export hands over the same text
    // without this conversion.
    file.write(mv::text::toWin1252(ExportText(separator, quote, visibleOnly, header)));
    file.close();
    return true;
}

bool TwowCustomDBGrid::ExportToClipboard(QChar separator, QChar quote, bool visibleOnly, bool header)
{
    if (QClipboard* cb = QGuiApplication::clipboard())
        cb->setText(ExportText(separator, quote, visibleOnly, header));
    return true;
}

} // namespace mv::comp
