/*
 * Holds a tree of named, typed entries and turns it into JSON text and back. Objects and arrays
 * are both nested TJSONObject instances owned by their entry, and slash-separated paths are
 * resolved by walk, which SetValue and SetArray let create missing levels. Strings sit in the
 * entries in escaped form: SetValue escapes them, the parsers keep the raw text between the
 * quotes, the writer copies it out and GetValue unescapes it. Parse empties the tree first, then
 * picks ParseJSON, which works on views of one string, or ParseOldFormat, which consumes its
 * string from the front.
 */
#include "components/json/jsonobject.h"

#include "components/util/errors.h"
#include "platform/vcl/messages.h"
#include "platform/text/format.h"

namespace mv::comp {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// type codes of the variant kinds, as the refusal message shows them
int typeCode(const QVariant& v)
{
    // Tested before the switch, because an invalid variant would otherwise fall into the default
    // and be shown as 13.
    if (!v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Nullptr: return 1;
    case QMetaType::Short: return 2;
    case QMetaType::Int: return 3;
    case QMetaType::Float: return 4;
    case QMetaType::Double: return 5;
    case QMetaType::QDate: case QMetaType::QDateTime: return 7;
    case QMetaType::Bool: return 11;
    case QMetaType::QVariantList: case QMetaType::QStringList: return 0x200C;
    case QMetaType::Char: case QMetaType::SChar: return 16;
    case QMetaType::UChar: return 17;
    case QMetaType::UShort: return 18;
    case QMetaType::UInt: return 19;
    case QMetaType::LongLong: return 20;
    case QMetaType::ULongLong: return 21;
    case QMetaType::QString: case QMetaType::QByteArray: return 256;
    default: return 13;
    }
}

// Decides which kinds SetValue stores as jkNumber. Other integer kinds, such as UInt or Short, are
// not accepted and end in the refusal message with their type code.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::Float: case QMetaType::Double: case QMetaType::UChar:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant& v)
{
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

// Widens a plain date to midnight of that day, so that SetValue stores QDateTime values only.
// dateText relies on midnight to leave the time out again.
QVariant dateValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v;
}

// Narrows the accepted kinds to Int, LongLong and Double before storing, so numberText has to tell
// only integers from reals.
QVariant numberValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Float: return double(v.toFloat());
    case QMetaType::UChar: return int(v.toUInt());
    default: return v;
    }
}

bool isBlankOrControl(QChar c) { return c.unicode() <= 32; }

// Cuts blanks and control characters from both ends without copying. The result points into the
// caller's string, which must outlive it.
QStringView trimmed(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isBlankOrControl(s[a]))
        ++a;
    while (b > a && isBlankOrControl(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// 0-based position of the wanted character at bracket depth 0 outside a
// string, or the length + 1 when there is none
qsizetype findDelimiter(QChar wanted, QStringView text)
{
    int depth = 0;
    bool inString = false;
    // Brackets inside a string do not count towards the depth. For the text "a}": 1} with its
    // quotes, the first brace lies in the string and the second one is returned when '}' is
    // wanted.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            // A quote after a backslash belongs to the string and does not end it.
            if (c == u'"' && (i == 0 || text[i - 1] != u'\\'))
                inString = false;
            continue;
        }
        // Compared before the depth is changed, so a wanted closing bracket is found at depth 0
        // rather than lowering the depth to -1.
        if (c == wanted && depth == 0)
            return i;
        if (c == u'"')
            inString = true;
        else if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
    }
    // Lies past the end on purpose: callers must clamp it with std::min before cutting the text.
    return text.size() + 1;
}

QString numberText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    default: {
        // The formatted real may carry a decimal comma. JSON needs a point, and a comma would also
        // be taken for the separator between entries when the text is read back.
        QString s = mv::text::floatToStr(v.toDouble());
        const qsizetype comma = s.indexOf(u',');
        if (comma >= 0)
            s[comma] = u'.';
        return s;
    }
    }
}

QString dateText(const QVariant& v)
{
    const QDateTime dt = v.toDateTime();
    // A time of exactly midnight counts as no time: 24 December at 00:00:00 is written as 24.12.
    // plus the year, at 00:00:01 with the full time.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QDateTime readDateTime(const QString& text)
{
    QDateTime dt;
    if (!mv::text::tryStrToDateTime(text, dt))
        throw ConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(text));
    return dt;
}

// Numbers of the JSON format: a "." makes a real; otherwise a 32-bit
// integer. Exponents and integers beyond 32 bits, which the writer
// produces for large reals, are read as reals.
QVariant readJsonNumber(const QString& text)
{
    if (text.contains(u'.') || text.contains(u'e') || text.contains(u'E')) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
        return d;
    }
    bool ok = false;
    const int i = text.toInt(&ok);
    if (ok)
        return i;
    const double d = text.toDouble(&ok);
    if (ok && !text.isEmpty())
        return d;
    throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
}

// reals of the older format: decimal comma
double readCommaReal(const QString& text)
{
    QString t = text.trimmed();
    // "1,5" becomes "1.5" and reads as 1.5. A thousands point is not accepted: "1.234,5" turns
    // into "1.234.5" and throws.
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    return d;
}

// Strict 32-bit reader for the older format and its arrays. Unlike readJsonNumber it has no
// fallback to a real, so an empty or too large number throws.
int readInteger(const QString& text)
{
    bool ok = false;
    const int i = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return i;
}

// Looks only at the points in positions 2 and 5, as in 24.12.; the digits are left to
// readDateTime, which throws when they form no date. The size test comes first to keep both index
// accesses in range.
bool isDateShaped(const QString& v)
{
    return v.size() >= 6 && v[2] == u'.' && v[5] == u'.';
}

// Removes spaces only; tabs and other control characters stay, unlike in trimmed.
void dropLeadingBlanks(QString& s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    s.remove(0, i);
}

} // namespace

// --- names and values ------------------------------------------------------

QString TJSONObject::UpperName(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// Compares without building folded copies, since every lookup runs it over the entries one by one.
// Letters outside a to z must match exactly.
bool TJSONObject::SameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z') x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z') y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// A JSON null is a valid variant holding nullptr, which keeps it apart from the invalid variant
// that GetValue returns for a missing path.
QVariant TJSONObject::NullValue()
{
    return QVariant::fromValue(nullptr);
}

bool TJSONObject::IsNullValue(const QVariant& v)
{
    return v.typeId() == QMetaType::Nullptr;
}

TJSONObject::TJSONObject(TJSONObject* parent) : Parent(parent) {}

// Entries own their sub-objects through unique_ptr, so destroying an object frees everything below
// it. Pointers obtained from GetObject or AddObject die with the tree.
TJSONObject::~TJSONObject() = default;

void TJSONObject::Clear()
{
    Entries.clear();
}

// --- escaping --------------------------------------------------------------

QString TJSONObject::Escape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QLatin1String("\\\\");
        else if (u == 13)
            out += QLatin1String("\\n");
        else if (u == u'"')
            out += QLatin1String("\\g");
        else if (u == 9)
            out += QLatin1String("\\t");
        else if (u < 32)
            out += QStringLiteral("\\u%1").arg(int(u), 3, 10, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// Reads the escapes that Escape writes. A "%" followed by two hexadecimal
// digits is kept as it stands: stored texts come back unchanged.
QString TJSONObject::Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // A backslash at the very end, or before a letter without a meaning here, falls through to
        // the plain copy below and stays in the text.
        if (c == u'\\' && i + 1 < n) {
            const QChar d = text[i + 1];
            if (d == u'\\') { out += u'\\'; i += 2; continue; }
            if (d == u'g') { out += u'"'; i += 2; continue; }
            if (d == u'n') { out += QChar(13); i += 2; continue; }
            if (d == u't') { out += QChar(9); i += 2; continue; }
            // The last of the three digits stands at i + 4, so that index must lie inside the
            // text. The step of 5 covers the backslash, the u and the digits.
            if (d == u'u' && i + 4 < n) {
                bool ok = false;
                const int code = text.mid(i + 2, 3).toInt(&ok);
                // The digit tests are needed besides ok, because toInt also accepts a sign or
                // leading blanks, as in "+12".
                if (ok && text[i + 2].isDigit() && text[i + 3].isDigit() && text[i + 4].isDigit()) {
                    out += QChar(char16_t(code));
                    i += 5;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// --- paths -----------------------------------------------------------------

TJSONObject* TJSONObject::walk(const QString& path, Walk mode)
{
    // The whole path is folded, so levels that walk creates get upper-case names, while entry
    // names passed to SetValue keep their spelling.
    QString rest = UpperName(path);
    if (rest.startsWith(u'/'))
        rest.remove(0, 1);
    TJSONObject* obj = this;
    while (!rest.isEmpty()) {
        const qsizetype slash = rest.indexOf(u'/');
        QString segment = slash < 0 ? rest : rest.left(slash);
        rest = slash < 0 ? QString() : rest.mid(slash + 1);
        // A segment may pick one of several objects with the same name: "A/B:2" means the second B
        // inside A. Without a number the first one is meant.
        int occurrence = 1;
        const qsizetype colon = segment.indexOf(u':');
        if (colon >= 0) {
            bool ok = false;
            occurrence = segment.mid(colon + 1).toInt(&ok);
            if (!ok)
                throw ConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(segment.mid(colon + 1)));
            segment = segment.left(colon);
        }
        TJSONObject* next = nullptr;
        int seen = 0;
        for (TJSONEntry& e : obj->Entries) {
            // Only objects are counted, so a value or array of the same name does not shift the
            // numbering. A number below 1 matches nothing.
            if (e.Kind == jkObject && e.Object && SameName(e.Name, segment) && ++seen == occurrence) {
                next = e.Object.get();
                break;
            }
        }
        if (!next) {
            // Read must leave the tree untouched, since find calls it through a const_cast on a
            // const object.
            if (mode == Walk::Read)
                return nullptr;
            TJSONEntry e;
            e.Name = segment;
            e.Kind = jkObject;
            e.Object = std::make_unique<TJSONObject>(obj);
            e.Object->Name = segment;
            // Taken before the entry is moved into the list. The object lives on the heap, so the
            // pointer stays valid when the vector moves its entries.
            next = e.Object.get();
            obj->Entries.push_back(std::move(e));
        }
        obj = next;
    }
    return obj;
}

const TJSONObject* TJSONObject::find(const QString& path) const
{
    return const_cast<TJSONObject*>(this)->walk(path, Walk::Read);
}

// Matches entries of every kind, objects and arrays included. The pointer goes stale as soon as an
// entry is appended to the same list.
TJSONEntry* TJSONObject::firstEntry(const QString& name)
{
    for (TJSONEntry& e : Entries)
        if (SameName(e.Name, name))
            return &e;
    return nullptr;
}

// Finds or appends, so setting a name twice overwrites the first entry instead of adding another.
// The reference is valid only until the next append to this object's Entries.
TJSONEntry& TJSONObject::entryFor(const QString& name)
{
    if (TJSONEntry* e = firstEntry(name))
        return *e;
    TJSONEntry e;
    e.Name = name;
    Entries.push_back(std::move(e));
    return Entries.back();
}

// --- storing -----------------------------------------------------------------

void TJSONObject::SetValue(const QString& path, const QString& name, const QVariant& value)
{
    TJSONObject* obj = walk(path, Walk::Create);
    TJSONEntry& e = obj->entryFor(name);
    const int type = value.typeId();
    // An array is built completely in its own object and attached at the end; the assignment to
    // e.Object then frees whatever object or array the entry held before.
    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        const QVariantList list = value.toList();
        auto arr = std::make_unique<TJSONObject>(obj);
        // Uses the entry's own spelling, which for an existing entry may differ in case from the
        // name passed in.
        arr->Name = e.Name;
        for (const QVariant& el : list) {
            TJSONEntry item;
            if (isNumber(el)) {
                item.Kind = jkNumber;
                item.Value = numberValue(el);
            } else if (isDate(el)) {
                item.Kind = jkDateTime;
                item.Value = dateValue(el);
            } else if (isText(el)) {
                item.Kind = jkText;
                item.Value = Escape(el.toString());
            } else if (el.typeId() == QMetaType::Bool) {
                item.Kind = jkBoolean;
                item.Value = el.toBool();
            } else {
                // A refused element still takes its place as an empty text, so the elements after
                // it keep their positions. For 1, an invalid variant and 3 the array has three
                // entries.
                item.Kind = jkText;
                item.Value = QString();
                mv::vcl::showMessage(QString::number(typeCode(el)));
            }
            arr->Entries.push_back(std::move(item));
        }
        e.Object = std::move(arr);
        e.Kind = jkArray;
        e.Value = QVariant();
        return;
    }
    if (isText(value)) {
        // An entry that held an object or array may be overwritten by a plain value; the old
        // subtree is freed here so that Kind and Object agree.
        e.Object.reset();
        e.Kind = jkText;
        e.Value = Escape(value.toString());
    } else if (isNumber(value)) {
        e.Object.reset();
        e.Kind = jkNumber;
        e.Value = numberValue(value);
    } else if (isDate(value)) {
        e.Object.reset();
        e.Kind = jkDateTime;
        e.Value = dateValue(value);
    } else if (type == QMetaType::Bool) {
        e.Object.reset();
        e.Kind = jkBoolean;
        e.Value = value.toBool();
    } else {
        e.Value = value;
        mv::vcl::showMessage(QStringLiteral("JSON: Unzulässiger Datentyp: ") + QString::number(typeCode(value)));
    }
}

// Works like the list branch of SetValue but accepts a different set: single characters are taken,
// while dates and unlisted kinds become empty texts without a message.
void TJSONObject::SetArray(const QString& path, const QString& name, const QVariantList& constants)
{
    TJSONObject* obj = walk(path, Walk::Create);
    TJSONEntry& e = obj->entryFor(name);
    auto arr = std::make_unique<TJSONObject>(obj);
    arr->Name = e.Name;
    for (const QVariant& c : constants) {
        TJSONEntry item;
        switch (c.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Float:
            item.Kind = jkNumber;
            item.Value = numberValue(c);
            break;
        case QMetaType::Bool:
            item.Kind = jkBoolean;
            item.Value = c.toBool();
            break;
        case QMetaType::QChar:
            item.Kind = jkText;
            item.Value = QString(c.toChar());
            break;
        case QMetaType::QString: case QMetaType::QByteArray:
            item.Kind = jkText;
            item.Value = Escape(c.toString());
            break;
        default:
            item.Kind = jkText;
            item.Value = QString();
            break;
        }
        arr->Entries.push_back(std::move(item));
    }
    e.Object = std::move(arr);
    e.Kind = jkArray;
    e.Value = QVariant();
}

void TJSONObject::PutObject(const QString& path, const QString& name, TJSONObject* object)
{
    // Takes ownership at once, so the object is freed even if a later step throws. The caller must
    // pass a heap object that nothing else owns and must not delete it afterwards.
    std::unique_ptr<TJSONObject> owned(object);
    // Plain names only (a ":" belongs to the name); where a segment names
    // several objects, the first one receives it.
    TJSONObject* obj = this;
    QString p = UpperName(path);
    if (p.startsWith(u'/'))
        p.remove(0, 1);
    // Empty parts are skipped, so a doubled slash has no effect here, whereas walk treats it as a
    // level with an empty name.
    for (const QString& seg : p.split(u'/', Qt::SkipEmptyParts)) {
        TJSONObject* next = nullptr;
        for (TJSONEntry& e : obj->Entries)
            if (e.Kind == jkObject && e.Object && SameName(e.Name, seg)) {
                next = e.Object.get();
                break;
            }
        if (!next) {
            TJSONEntry e;
            e.Name = seg;
            e.Kind = jkObject;
            e.Object = std::make_unique<TJSONObject>(obj);
            e.Object->Name = seg;
            next = e.Object.get();
            obj->Entries.push_back(std::move(e));
        }
        obj = next;
    }
    TJSONEntry& e = obj->entryFor(name);
    // A null object is stored as an empty one, so the entry always has an Object to go with
    // jkObject.
    if (!owned)
        owned = std::make_unique<TJSONObject>();
    // The object may come from elsewhere, so its link to the parent and its name are set to fit
    // the new place. An object already stored under this name is destroyed by the assignment
    // below.
    owned->Parent = obj;
    owned->Name = e.Name;
    e.Kind = jkObject;
    e.Value = QVariant();
    e.Object = std::move(owned);
}

// Never creates the path: a missing level gives nullptr, where SetValue would build it. Without
// reuse a further object of the same name is appended, and a second B can then be reached as
// "B:2". The tree keeps ownership of the result.
TJSONObject* TJSONObject::AddObject(const QString& path, const QString& name, bool reuse)
{
    TJSONObject* obj = walk(path, Walk::Read);
    if (!obj)
        return nullptr;
    if (reuse) {
        for (TJSONEntry& e : obj->Entries)
            if (e.Kind == jkObject && e.Object && SameName(e.Name, name))
                return e.Object.get();
    }
    TJSONEntry e;
    e.Name = name;
    e.Kind = jkObject;
    e.Object = std::make_unique<TJSONObject>(obj);
    e.Object->Name = name;
    TJSONObject* result = e.Object.get();
    obj->Entries.push_back(std::move(e));
    return result;
}

// --- reading values ----------------------------------------------------------

QVariant TJSONObject::GetValue(const QString& path, const QString& name, const QVariant& def) const
{
    const TJSONObject* obj = find(path);
    // A missing path gives an invalid variant; def is returned only when the path exists but the
    // name does not.
    if (!obj)
        return QVariant();
    for (const TJSONEntry& e : obj->Entries) {
        // Objects are passed over, so a value that shares its name with an object is still found.
        // Among several values the first one counts.
        if (!SameName(e.Name, name) || e.Kind == jkObject)
            continue;
        if (e.Kind == jkArray) {
            QVariantList list;
            // Only text elements are stored escaped; the others are handed over as they are. An
            // empty array gives an empty list, not def.
            if (e.Object)
                for (const TJSONEntry& el : e.Object->Entries)
                    list.push_back(el.Kind == jkText ? QVariant(Unescape(el.Value.toString())) : el.Value);
            return list;
        }
        if (e.Kind == jkText)
            return Unescape(e.Value.toString());
        return e.Value;
    }
    return def;
}

bool TJSONObject::ValueExists(const QString& path, const QString& name) const
{
    const TJSONObject* obj = find(path);
    if (!obj)
        return false;
    for (const TJSONEntry& e : obj->Entries)
        if (SameName(e.Name, name))
            return true;
    return false;
}

// Returns 0 when the path or the name is missing. With repeated names the last entry decides,
// since the loop does not stop at a match.
int TJSONObject::GetKind(const QString& path, const QString& name) const
{
    const TJSONObject* obj = find(path);
    if (!obj)
        return 0;
    int kind = 0;
    for (const TJSONEntry& e : obj->Entries)
        if (SameName(e.Name, name))
            kind = e.Kind;
    return kind;
}

TJSONObject* TJSONObject::GetObject(const QString& path)
{
    QString p = path;
    if (p.startsWith(u'/'))
        p.remove(0, 1);
    if (p.isEmpty())
        return this;
    const qsizetype slash = p.lastIndexOf(u'/');
    // Only the part before the last slash goes through walk, so ":2" works there, while in the
    // last segment a colon is part of the name. "/A/B" walks to A and looks for B in it.
    TJSONObject* obj = slash < 0 ? this : walk(p.left(slash), Walk::Read);
    if (!obj)
        return nullptr;
    const QString last = slash < 0 ? p : p.mid(slash + 1);
    TJSONObject* found = nullptr;
    // Arrays are accepted besides objects, so a caller can reach the elements through the array's
    // own object.
    for (TJSONEntry& e : obj->Entries)
        if ((e.Kind == jkObject || e.Kind == jkArray) && e.Object && SameName(e.Name, last))
            found = e.Object.get();
    // When the last segment matches nothing, the enclosing object is returned. A result other than
    // nullptr therefore does not prove that the last name exists.
    return found ? found : obj;
}

// --- writing -----------------------------------------------------------------

QString TJSONObject::valueText(const TJSONEntry& e, int depth, bool useCRLF, bool useTabs, bool structur,
                               bool realJSON) const
{
    switch (e.Kind) {
    case jkText:
        // The value is already escaped and must not be escaped again, or each backslash would
        // double with every save and load.
        return u'"' + e.Value.toString() + u'"';
    case jkNumber:
        return numberText(e.Value);
    case jkBoolean:
        return e.Value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case jkObject:
        // One level deeper than the object being written, which drives the indentation. Elements
        // of an array get the array's own depth, so objects inside it are indented like its
        // siblings.
        return e.Object ? e.Object->WriteToString(QString(), depth + 1, useCRLF, useTabs, structur, realJSON)
                        : QStringLiteral("{\r\n}");
    case jkDateTime:
        // Written in quotes, so ParseJSON reads it back as text; only an unquoted date becomes
        // jkDateTime.
        return u'"' + dateText(e.Value) + u'"';
    case jkNull:
        return QStringLiteral("null");
    case jkArray: {
        QString s = QStringLiteral("[");
        if (e.Object) {
            bool first = true;
            for (const TJSONEntry& el : e.Object->Entries) {
                if (!first)
                    s += QLatin1String(", ");
                first = false;
                if (el.Kind == jkArray || el.Kind == jkNull)
                    continue;
                s += valueText(el, depth, useCRLF, useTabs, structur, realJSON);
            }
        }
        return s + u']';
    }
    default:
        return QString();
    }
}

QString TJSONObject::WriteToString(const QString& leading, int depth, bool useCRLF, bool useTabs, bool structur,
                                   bool realJSON) const
{
    // Two blanks per level, at most 50: depth 0 gives 2 and depth 1 gives 4, and from depth 24 on
    // the indent no longer grows. The closing brace stands two blanks further left, so depth must
    // not be negative.
    const int width = std::min(2 * (depth + 1), 50);
    const QString indent(width, u' ');
    QString s = leading;
    s += u'{';
    s += kCRLF;
    for (size_t i = 0; i < Entries.size(); ++i) {
        const TJSONEntry& e = Entries[i];
        s += indent;
        s += u'"';
        s += e.Name;
        s += QLatin1String("\": ");
        s += valueText(e, depth, useCRLF, useTabs, structur, realJSON);
        // The comma goes between entries only, as JSON allows none after the last.
        if (i + 1 < Entries.size())
            s += u',';
        s += kCRLF;
    }
    s += QString(width - 2, u' ');
    s += u'}';
    return s;
}

// --- reading text ------------------------------------------------------------

bool TJSONObject::Parse(const QString& text, bool json)
{
    Clear();
    QString t = text;
    // Both formats are read as a single line. Line breaks belonging to a text survive because
    // Escape has replaced them.
    t.remove(u'\r');
    t.remove(u'\n');
    if (json) {
        // Drops the blanks after the opening character, so the test below can recognise JSON by a
        // quote at index 1. Anything else, such as {a:1;} or the empty {}, goes to ParseOldFormat.
        while (t.size() > 1 && t[1] == u' ')
            t.remove(1, 1);
        if (t.size() > 1 && t[1] == u'"') {
            // a stored text that cannot be read leaves an empty tree, as the
            // older format does, rather than an error for the window that
            // loads it
            try {
                ParseJSON(t, true, 0);
                return true;
            } catch (const std::exception&) {
                mv::vcl::showMessage(QStringLiteral("JSON-Struktur fehlerhaft"));
                Clear();
                return false;
            }
        }
    }
    return ParseOldFormat(t, 0);
}

namespace {
ConvertError tooDeep()
{
    return ConvertError(QStringLiteral("JSON-Struktur tiefer als %1 Ebenen").arg(TJSONObject::MaxDepth));
}
} // namespace

void TJSONObject::ParseJSON(QStringView text, bool names, int depth)
{
    // The root is depth 0 and nested objects and arrays both count as a level. The limit bounds
    // the recursion; the exception passes through all levels up to Parse, which clears the tree.
    if (depth > MaxDepth)
        throw tooDeep();
    Entries.reserve(Entries.size() + 100);
    QStringView s = text;
    while (!s.isEmpty()) {
        s = trimmed(s);
        if (names && s.startsWith(u'{')) {
            // Takes off the opening brace and the last character, which is expected to be the
            // matching brace. Nested objects arrive without their opening brace and skip this
            // step.
            s = s.mid(1, s.size() - 2);
            s = trimmed(s);
        }
        // A nested object is passed with its closing brace, which ends the loop here.
        if (s.isEmpty() || s.startsWith(u'}'))
            break;
        TJSONEntry e;
        if (names) {
            const qsizetype colon = s.indexOf(u':');
            QStringView name = trimmed(colon < 0 ? s : s.left(colon));
            if (name.startsWith(u'"'))
                name = name.mid(1, name.size() - 2);
            e.Name = name.toString();
            // Without a colon nothing is left as the value; the empty text then reaches
            // readJsonNumber, which throws.
            s = colon < 0 ? QStringView() : s.mid(colon + 1);
        }
        s = trimmed(s);
        if (s.startsWith(u'{')) {
            s = s.mid(1);
            // The clamp covers a missing brace by taking the rest of the text. In {"b":1}, 2 the
            // part handed on is "b":1} with the brace, and reading goes on at the comma.
            const qsizetype end = std::min(findDelimiter(u'}', s), s.size() - 1);
            const QStringView taken = s.left(end + 1);
            s = s.mid(end + 1);
            e.Kind = jkObject;
            e.Object = std::make_unique<TJSONObject>(this);
            e.Object->Name = e.Name;
            // The entry is moved into the list before its content is read; the pointer keeps
            // reaching the heap object afterwards.
            TJSONObject* sub = e.Object.get();
            Entries.push_back(std::move(e));
            sub->ParseJSON(taken, true, depth + 1);
        } else if (s.startsWith(u'[')) {
            s = s.mid(1);
            const qsizetype end = std::min(findDelimiter(u']', s), s.size());
            // Unlike an object, an array is handed on without its closing bracket, and its
            // elements are read without names.
            const QStringView taken = s.left(end);
            s = s.mid(std::min(end + 1, s.size()));
            e.Kind = jkArray;
            e.Object = std::make_unique<TJSONObject>(this);
            e.Object->Name = e.Name;
            TJSONObject* sub = e.Object.get();
            Entries.push_back(std::move(e));
            sub->ParseJSON(taken, false, depth + 1);
        } else {
            // A plain value ends at the next comma, at the closing brace or at the end of the
            // text, whichever comes first. Commas inside a quoted text are skipped by
            // findDelimiter.
            const qsizetype end = std::min({findDelimiter(u',', s), findDelimiter(u'}', s), s.size()});
            const QString value = trimmed(s.left(end)).toString();
            s = s.mid(end);
            const QString upper = value.toUpper();
            if (value.startsWith(u'"')) {
                e.Kind = jkText;
                // Only the quotes come off; the escapes stay in, as the entry is meant to hold
                // escaped text.
                e.Value = value.mid(1, value.size() - 2);
            } else if (upper == QLatin1String("NULL")) {
                e.Kind = jkNull;
                e.Value = NullValue();
            } else if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                e.Kind = jkBoolean;
                e.Value = upper == QLatin1String("TRUE");
            } else if (isDateShaped(value)) {
                e.Kind = jkDateTime;
                e.Value = readDateTime(value);
            } else {
                e.Kind = jkNumber;
                e.Value = readJsonNumber(value);
            }
            Entries.push_back(std::move(e));
        }
        if (s.startsWith(u','))
            s = s.mid(1);
        if (Entries.size() == Entries.capacity())
            Entries.reserve(Entries.size() + 100);
    }
    Entries.shrink_to_fit();
}

bool TJSONObject::ParseOldFormat(QString& in, int depth)
{
    if (depth > MaxDepth) {
        // nothing behind this point can be read at the right level
        in.clear();
        // Thrown ahead of the try block, so the enclosing level catches it, empties itself and
        // returns false. Since the text is already empty, the loops further out end as well.
        throw tooDeep();
    }
    bool ok = true;
    dropLeadingBlanks(in);
    // One pass shortens a run of blanks before a brace by one, so the replacement is repeated
    // until none is left.
    while (in.contains(QLatin1String(" }")))
        in.replace(QLatin1String(" }"), QLatin1String("}"));
    if (in.startsWith(u'{'))
        in.remove(0, 1);
    try {
        while (!in.isEmpty()) {
            dropLeadingBlanks(in);
            if (in.isEmpty())
                break;
            // The end of this object: only its brace is consumed, and the caller continues with
            // the text behind it.
            if (in.startsWith(u'}')) {
                in.remove(0, 1);
                return ok;
            }
            // A comma may stand before an entry, for example after the closing brace of a nested
            // object, which is not followed by a semicolon.
            if (in.startsWith(u',')) {
                in.remove(0, 1);
                dropLeadingBlanks(in);
            }
            const qsizetype colon = in.indexOf(u':');
            if (colon < 0)
                throw ConvertError(QStringLiteral("':' fehlt"));
            QString name = in.left(colon);
            if (name.startsWith(u'"'))
                name = name.mid(1, name.size() - 2);
            in.remove(0, colon + 1);
            dropLeadingBlanks(in);
            // The entry is appended before its value is read. If the value cannot be read, the
            // catch below clears the list, so no half-read entry remains.
            Entries.emplace_back();
            const size_t idx = Entries.size() - 1;
            Entries[idx].Name = name;
            if (in.startsWith(u'{')) {
                Entries[idx].Kind = jkObject;
                Entries[idx].Object = std::make_unique<TJSONObject>(this);
                Entries[idx].Object->Name = name;
                // A sub-object that fails empties itself and reports false. This level keeps its
                // entries, reads on from where the sub-object stopped and passes the failure up
                // through ok.
                if (!Entries[idx].Object->ParseOldFormat(in, depth + 1))
                    ok = false;
            } else if (in.startsWith(u'"')) {
                in.remove(0, 1);
                const qsizetype end = in.indexOf(QLatin1String("\";"));
                if (end < 0)
                    throw ConvertError(QStringLiteral("'\";' fehlt"));
                Entries[idx].Kind = jkText;
                Entries[idx].Value = in.left(end);
                in.remove(0, end + 2);
            } else if (in.startsWith(u'[')) {
                const qsizetype end = in.indexOf(QLatin1String("];"));
                if (end < 0)
                    throw ConvertError(QStringLiteral("'];' fehlt"));
                QString v = in.left(end + 1);
                in.remove(0, end + 2);
                // Removes both brackets: from [1; 2,5; "x"]; the text 1; 2,5; "x" is left, which
                // gives the elements 1, 2.5 and x.
                v = v.mid(1, v.size() - 2);
                auto arr = std::make_unique<TJSONObject>(this);
                arr->Name = name;
                // Splitting an empty text would still yield one empty piece, which readInteger
                // refuses, so an empty array has to be caught here.
                if (!v.trimmed().isEmpty()) {
                    for (QString piece : v.split(u';')) {
                        dropLeadingBlanks(piece);
                        TJSONEntry el;
                        if (piece == QLatin1String("true") || piece == QLatin1String("false")) {
                            el.Kind = jkBoolean;
                            el.Value = piece == QLatin1String("true");
                        } else if (piece.startsWith(u'"')) {
                            el.Kind = jkText;
                            el.Value = piece.mid(1, piece.size() - 2);
                        } else if (piece.contains(u',')) {
                            el.Kind = jkNumber;
                            el.Value = readCommaReal(piece);
                        } else if (piece.contains(u'.') || piece.startsWith(u'{')) {
                            el.Kind = jkText;
                            el.Value = QString();
                        } else {
                            el.Kind = jkNumber;
                            el.Value = readInteger(piece);
                        }
                        arr->Entries.push_back(std::move(el));
                    }
                }
                Entries[idx].Kind = jkArray;
                Entries[idx].Object = std::move(arr);
            } else {
                const qsizetype end = in.indexOf(u';');
                if (end < 0)
                    throw ConvertError(QStringLiteral("';' fehlt"));
                const QString v = in.left(end);
                in.remove(0, end + 1);
                TJSONEntry& e = Entries[idx];
                if (v == QLatin1String("true") || v == QLatin1String("false")) {
                    e.Kind = jkBoolean;
                    e.Value = v == QLatin1String("true");
                } else if (v.contains(u',')) {
                    e.Kind = jkNumber;
                    e.Value = readCommaReal(v);
                } else if (isDateShaped(v)) {
                    e.Kind = jkDateTime;
                    e.Value = readDateTime(v);
                } else if (v.contains(u'.')) {
                    e.Kind = jkText;
                    e.Value = QString();
                } else {
                    e.Kind = jkNumber;
                    e.Value = readInteger(v);
                }
            }
        }
    } catch (const std::exception&) {
        mv::vcl::showMessage(QStringLiteral("JSON-Struktur fehlerhaft"));
        // Clears this object only; the objects around it learn of the failure through the return
        // value.
        Clear();
        return false;
    }
    return ok;
}

} // namespace mv::comp
