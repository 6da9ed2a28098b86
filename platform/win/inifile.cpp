/*
 * Typed reads and writes over an IniDocument for two kinds of INI access. The IniFileBase methods
 * read through document() and write through change(), converting to and from text around them.
 * IniFile keeps a parsed copy, rereads the file when its stamp differs, and makes each change
 * under a lock as fresh read, edit and replacement of the file. MemIniFile holds its document in
 * memory and writes it out in updateFile().
 */
#include "platform/win/inifile.h"

#include "platform/text/format.h"
#include "platform/text/win1252.h"
#include "platform/win/error.h"
#include "platform/win/filelock.h"
#include "platform/win/files.h"

#include <QFile>

namespace mv::win {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// Removes one pair of equal quotes; a lone quote character or an unmatched one stays.
QString unquote(const QString& v)
{
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
        && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// Reads decimal, "$1F" and "0x1F" numbers with an optional sign in front. `out` is left alone on
// failure.
bool parseInteger(QString s, int& out)
{
    s = s.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    // toLongLong() would accept a second sign itself, and "--5" would then read as 5.
    if (s.isEmpty() || s.front() == QLatin1Char('+') || s.front() == QLatin1Char('-'))
        return false;
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -v : v;
    if (base == 16 && !negative && v <= 0xFFFFFFFFLL) {
        out = int(quint32(v));  // "$FFFFFFFF" is -1, as a 32-bit pattern
        return true;
    }
    // Decimal numbers and signed hex values must fit an int: "4294967295" and "-$FFFFFFFF" both
    // fail.
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    out = int(signedValue);
    return true;
}

} // namespace

QString IniFileBase::decode(const QByteArray& bytes, bool* utf8)
{
    // Only the byte order mark selects UTF-8; without it the bytes are read as Windows-1252. The
    // flag goes back into encode(), so a file keeps its encoding.
    if (bytes.startsWith(kUtf8Bom)) {
        *utf8 = true;
        return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
    }
    *utf8 = false;
    return text::fromWin1252(bytes);
}

QByteArray IniFileBase::encode(const QString& text, bool utf8)
{
    return utf8 ? kUtf8Bom + text.toUtf8() : text::toWin1252(text);
}

QString IniFileBase::readFile(const QString& path, bool* utf8)
{
    *utf8 = false;
    QFile file(path);
    // A missing file is no error: it reads as empty and not UTF-8, so it is later created as
    // Windows-1252.
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die INI-Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString()));
    return decode(file.readAll(), utf8);
}

QString IniFileBase::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const std::optional<QString> v = document().value(section, key);
    // The fallback stands for a missing key only; a key with nothing after "=" gives an empty
    // text.
    if (!v)
        return fallback;
    return stripsQuotes() ? unquote(*v) : *v;
}

int IniFileBase::readInteger(const QString& section, const QString& key, int fallback) const
{
    int v = 0;
    // A missing key arrives as an empty text, which does not parse, so missing and unreadable
    // values both end in the fallback.
    return parseInteger(readString(section, key, QString()), v) ? v : fallback;
}

bool IniFileBase::readBool(const QString& section, const QString& key, bool fallback) const
{
    // Any number but 0 is true. A word such as "true" is no number and gives the fallback.
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

double IniFileBase::readFloat(const QString& section, const QString& key, double fallback) const
{
    double v = 0;
    return text::tryStrToFloat(readString(section, key, QString()), v) ? v : fallback;
}

void IniFileBase::writeString(const QString& section, const QString& key, const QString& value)
{
    change([&](IniDocument& doc) { doc.setValue(section, key, value); });
}

void IniFileBase::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFileBase::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFileBase::writeFloat(const QString& section, const QString& key, double value)
{
    writeString(section, key, text::floatToStr(value));
}

QStringList IniFileBase::sections() const
{
    return document().sections();
}

QStringList IniFileBase::sectionKeys(const QString& section) const
{
    return document().keys(section);
}

QStringList IniFileBase::sectionValues(const QString& section) const
{
    if (!stripsQuotes())
        return document().entries(section);
    // Goes through readString(), so the listed values lose their quotes just as single reads do.
    QStringList out;
    for (const QString& key : document().keys(section))
        out << key + QLatin1Char('=') + readString(section, key, QString());
    return out;
}

bool IniFileBase::sectionExists(const QString& section) const
{
    return document().hasSection(section);
}

bool IniFileBase::valueExists(const QString& section, const QString& key) const
{
    return document().value(section, key).has_value();
}

void IniFileBase::deleteKey(const QString& section, const QString& key)
{
    change([&](IniDocument& doc) { doc.removeKey(section, key); });
}

void IniFileBase::eraseSection(const QString& section)
{
    change([&](IniDocument& doc) { doc.removeSection(section); });
}

// ---------------------------------------------------------------- IniFile

IniFile::IniFile(const QString& path) : IniFileBase(localPath(path))
{
}

void IniFile::load() const
{
    // Taken before reading: if the file changes in between, the stored stamp is the older one and
    // the next load() reads again.
    const QByteArray stamp = fileStamp(m_fileName);
    if (m_loaded && stamp == m_stamp)
        return;
    m_doc.parse(readFile(m_fileName, &m_utf8));
    m_stamp = stamp;
    m_loaded = true;
}

const IniDocument& IniFile::document() const
{
    load();
    // Refers to the cached copy, whose content the next load() or change() may replace.
    return m_doc;
}

void IniFile::change(const std::function<void(IniDocument&)>& edit)
{
    // always from the file as it is now, so that changes of others survive;
    // under the lock, so that no other program writes between reading and
    // writing
    const FileLock lock(m_fileName, QStringLiteral("Die INI-Datei"));
    // The edit works on a local document, so the cached one stays as it was when reading or
    // writing throws.
    IniDocument doc;
    bool utf8 = false;
    doc.parse(readFile(m_fileName, &utf8));
    edit(doc);
    QString error;
    if (!writeFileAtomically(m_fileName, encode(doc.toText(), utf8), &error))
        throw Error(QStringLiteral("Die INI-Datei %1 kann nicht geschrieben werden: %2").arg(m_fileName, error));
    m_doc = std::move(doc);
    m_utf8 = utf8;
    // Taken while the lock is still held, so that the next load() recognises this content and
    // skips reading it again.
    m_stamp = fileStamp(m_fileName);
    m_loaded = true;
}

// ------------------------------------------------------------- MemIniFile

MemIniFile::MemIniFile() : IniFileBase(QString())
{
}

MemIniFile::MemIniFile(const QString& path) : IniFileBase(localPath(path))
{
    // The encoding is noted along with the content, for updateFile() to write back.
    m_doc.parse(readFile(m_fileName, &m_utf8));
}

void MemIniFile::setText(const QString& text)
{
    m_doc.parse(text);
}

void MemIniFile::setLines(const QStringList& lines)
{
    // The added break keeps a last empty line: "a" and "" joined give "a\n", which parses as one
    // line. An empty list gets none, since it would become a blank line.
    m_doc.parse(lines.join(QLatin1Char('\n')) + (lines.isEmpty() ? QString() : QStringLiteral("\n")));
}

QString MemIniFile::text() const
{
    return m_doc.toText();
}

QStringList MemIniFile::lines() const
{
    return m_doc.lines();
}

void MemIniFile::clear()
{
    m_doc.clear();
}

void MemIniFile::updateFile()
{
    // The default constructor sets no path; rename() can supply one later.
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("Die INI-Daten haben keine Datei."));
    QString error;
    if (!writeFileAtomically(m_fileName, encode(m_doc.toText(), m_utf8), &error))
        throw Error(QStringLiteral("Die INI-Datei %1 kann nicht geschrieben werden: %2").arg(m_fileName, error));
}

void MemIniFile::rename(const QString& path, bool reload)
{
    m_fileName = localPath(path);
    // Rereading discards the content in memory. Without it, content and encoding stay, and
    // updateFile() writes them to the new path.
    if (reload)
        m_doc.parse(readFile(m_fileName, &m_utf8));
}

} // namespace mv::win
