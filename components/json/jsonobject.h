#pragma once
// The tree of a JSON document as the components keep it: objects holding an
// ordered list of entries, each a name with a value of one of seven kinds.
// Texts are held in escaped form (see Escape) and unescaped when read
// through GetValue. Paths are "/"-separated names, compared without regard
// to the letter case of a to z; a segment may carry ":n" for the n-th object
// of that name.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace mv::comp {

enum TJSONKind : quint8 {
    jkText = 0, jkNumber = 1, jkBoolean = 2, jkObject = 3, jkDateTime = 4, jkArray = 5, jkNull = 6
};

class TJSONObject;

struct TJSONEntry {
    QString Name;
    quint8 Kind = jkText;
    QVariant Value;                        // kinds 0, 1, 2, 4
    std::unique_ptr<TJSONObject> Object;   // kinds 3 and 5 (an array holds unnamed entries)
};

class TJSONObject {
public:
    explicit TJSONObject(TJSONObject* parent = nullptr);
    ~TJSONObject();
    TJSONObject(const TJSONObject&) = delete;
    TJSONObject& operator=(const TJSONObject&) = delete;

    TJSONObject* Parent = nullptr;
    QString Name;
    std::vector<TJSONEntry> Entries;

    void Clear();
    int Count() const { return int(Entries.size()); }

    // reads the JSON format (json set and a quoted first name) or the older
    // list format; the object is cleared first. False when the text could not
    // be read (a bad value, a missing delimiter, nesting deeper than
    // MaxDepth): the message "JSON-Struktur fehlerhaft" has been shown and the
    // object cleared (older format: the level that failed).
    bool Parse(const QString& text, bool json);
    // the deepest nesting of objects and arrays the readers take
    static constexpr int MaxDepth = 200;
    // the leading text followed by the object as indented JSON text
    QString WriteToString(const QString& leading, int depth, bool useCRLF = true, bool useTabs = false,
                          bool structur = true, bool realJSON = true) const;

    void SetValue(const QString& path, const QString& name, const QVariant& value);
    void SetArray(const QString& path, const QString& name, const QVariantList& constants);
    // the object belongs to the tree from now on
    void PutObject(const QString& path, const QString& name, TJSONObject* object);
    TJSONObject* AddObject(const QString& path, const QString& name, bool reuse);

    // a missing path gives an empty (invalid) value, a missing name the default
    QVariant GetValue(const QString& path, const QString& name, const QVariant& def) const;
    bool ValueExists(const QString& path, const QString& name) const;
    int GetKind(const QString& path, const QString& name) const;
    TJSONObject* GetObject(const QString& path);

    static QString Escape(const QString& text);
    static QString Unescape(const QString& text);

    // names compared with only a to z folded
    static bool SameName(const QString& a, const QString& b);
    static QString UpperName(const QString& s);

    // the value of a null entry as GetValue gives it
    static QVariant NullValue();
    static bool IsNullValue(const QVariant& v);

private:
    enum class Walk { Read, Create };
    TJSONObject* walk(const QString& path, Walk mode);
    const TJSONObject* find(const QString& path) const;
    TJSONEntry* firstEntry(const QString& name);
    TJSONEntry& entryFor(const QString& name);
    void ParseJSON(QStringView text, bool names, int depth);
    bool ParseOldFormat(QString& input, int depth);
    QString valueText(const TJSONEntry& e, int depth, bool useCRLF, bool useTabs, bool structur,
                      bool realJSON) const;
};

} // namespace mv::comp
