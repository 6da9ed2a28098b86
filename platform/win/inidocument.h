#pragma once
// The lines of an INI text and what they mean: section headers, "key=value"
// entries, everything else (comments, blank lines) kept untouched, so that a
// changed file keeps the administrator's comments and order. Section and key
// names compare without regard to case; a section that appears twice is read
// as one. Used by IniFile and MemIniFile.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mv::win {

class IniDocument {
public:
    // Lines end with CR LF, LF or CR.
    void parse(const QString& text);
    // The lines joined with CR LF, with a final CR LF when not empty.
    QString toText() const;
    QStringList lines() const;
    void clear() { m_lines.clear(); }

    // The value as written (blanks around it removed), none when the section
    // or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Section names in file order, each once, in the spelling of its first
    // header.
    QStringList sections() const;
    // Key names of a section in file order, each once.
    QStringList keys(const QString& section) const;
    // "key=value" lines of a section (values as in value()).
    QStringList entries(const QString& section) const;
    bool hasSection(const QString& section) const;

    // Replaces the value of an existing key (keeping its spelling) or adds the
    // key at the end of its section, adding the section at the end of the
    // text when it is missing. Line breaks in names and values become blanks.
    void setValue(const QString& section, const QString& key, const QString& value);
    // False when there was nothing to remove.
    bool removeKey(const QString& section, const QString& key);
    bool removeSection(const QString& section);

private:
    struct Line {
        enum Kind { Other, Section, Entry } kind = Other;
        QString text;   // the line as written
        QString name;   // section name or key
        QString value;  // entry value, trimmed
        int section = -1;  // index of the section header an entry belongs to
    };
    static Line classify(const QString& text);
    void renumber();
    bool inSection(const Line& line, const QString& section) const;

    std::vector<Line> m_lines;
};

} // namespace mv::win
