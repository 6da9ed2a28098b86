/*
 * Keeps an INI text as a flat list of classified lines, so that comments and blank lines come out
 * of toText() as they went in. parse() splits and classifies the text, then renumber() gives each
 * entry the index of the header above it, which inSection() uses for the lookups. Edits that
 * insert, replace or drop lines must end with renumber(), because they shift or reset those
 * indexes.
 */
#include "platform/win/inidocument.h"

namespace mv::win {

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

} // namespace

IniDocument::Line IniDocument::classify(const QString& text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.kind = Line::Section;
        // A header without "]" still counts: "[Daten" is the section "Daten".
        line.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        return line;
    }
    // Such lines, and those without "=" below, stay of kind Other and carry only their text.
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return line;
    // The first "=" divides: "a=b=c" is key "a" with value "b=c".
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    line.kind = Line::Entry;
    line.name = t.left(eq).trimmed();
    line.value = t.mid(eq + 1).trimmed();
    return line;
}

void IniDocument::renumber()
{
    int current = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Line& l = m_lines[i];
        if (l.kind == Line::Section)
            current = int(i);
        // Entries above the first header get -1 and so belong to no section, not even one with an
        // empty name.
        l.section = l.kind == Line::Entry ? current : -1;
    }
}

bool IniDocument::inSection(const Line& line, const QString& section) const
{
    return line.kind == Line::Entry && line.section >= 0 && same(m_lines[size_t(line.section)].name, section);
}

void IniDocument::parse(const QString& text)
{
    m_lines.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            // A final line break adds no empty line: for "a\r\n" both `i` and `start` are 3 here.
            // An empty text gives no lines.
            if (i == n && start == n)
                break;
            m_lines.push_back(classify(text.mid(start, i - start)));
            if (i < n && text[i] == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    renumber();
}

QStringList IniDocument::lines() const
{
    QStringList out;
    out.reserve(qsizetype(m_lines.size()));
    for (const Line& l : m_lines)
        out << l.text;
    return out;
}

QString IniDocument::toText() const
{
    QString out;
    for (const Line& l : m_lines)
        out += l.text + QLatin1String("\r\n");
    return out;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    // With duplicate keys the first one wins, also across two sections of the same name.
    for (const Line& l : m_lines)
        if (inSection(l, section) && same(l.name, key))
            return l.value;
    return std::nullopt;
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const Line& l : m_lines)
        if (l.kind == Line::Section
            && std::none_of(out.begin(), out.end(), [&](const QString& s) { return same(s, l.name); }))
            out << l.name;
    return out;
}

QStringList IniDocument::keys(const QString& section) const
{
    QStringList out;
    for (const Line& l : m_lines)
        if (inSection(l, section)
            && std::none_of(out.begin(), out.end(), [&](const QString& k) { return same(k, l.name); }))
            out << l.name;
    return out;
}

QStringList IniDocument::entries(const QString& section) const
{
    QStringList out;
    for (const QString& key : keys(section))
        out << key + QLatin1Char('=') + *value(section, key);
    return out;
}

bool IniDocument::hasSection(const QString& section) const
{
    return std::any_of(m_lines.begin(), m_lines.end(),
                       [&](const Line& l) { return l.kind == Line::Section && same(l.name, section); });
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    const QString k = oneLine(key).trimmed();
    const QString v = oneLine(value);
    for (Line& l : m_lines) {
        if (inSection(l, section) && same(l.name, k)) {
            // The line is rebuilt with the key as the file spells it, but blanks around "=" are
            // lost. classify() leaves the section index at -1, hence the renumber().
            l = classify(l.name + QLatin1Char('=') + v);
            renumber();
            return;
        }
    }
    // the place after the last entry of the first section of that name
    std::optional<size_t> header, after;
    // Example: for "[A]", "x=1", "", "[B]" the header is 0 and `after` ends at 2, so a new key of
    // A goes above the blank line.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (!header) {
            if (l.kind == Line::Section && same(l.name, section)) {
                header = i;
                after = i + 1;
            }
        } else if (l.kind == Line::Section) {
            break;
        } else if (l.kind == Line::Entry) {
            after = i + 1;
        }
    }
    if (!header) {
        m_lines.push_back(classify(QLatin1Char('[') + oneLine(section).trimmed() + QLatin1Char(']')));
        after = m_lines.size();
    }
    m_lines.insert(m_lines.begin() + qsizetype(*after), classify(k + QLatin1Char('=') + v));
    renumber();
}

bool IniDocument::removeKey(const QString& section, const QString& key)
{
    std::vector<Line> kept;
    // Duplicates go as well; otherwise the next one would show up as the key's value.
    for (const Line& l : m_lines)
        if (!(inSection(l, section) && same(l.name, key)))
            kept.push_back(l);
    const bool removed = kept.size() != m_lines.size();
    m_lines = std::move(kept);
    renumber();
    return removed;
}

bool IniDocument::removeSection(const QString& section)
{
    const auto before = m_lines.size();
    std::vector<Line> kept;
    // Stays set until a header of another name, so comments and blank lines of the section go with
    // it, and repeated sections of that name go too.
    bool dropping = false;
    for (Line& l : m_lines) {
        if (l.kind == Line::Section)
            dropping = same(l.name, section);
        if (!dropping)
            kept.push_back(std::move(l));
    }
    m_lines = std::move(kept);
    renumber();
    return m_lines.size() != before;
}

} // namespace mv::win
