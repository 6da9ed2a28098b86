/*
 * Holds the values of named SQL parameters and converts them between types, and turns SQL text
 * with named parameters into text with "?" marks. parseSqlParams yields the names in order, and a
 * query hands the distinct ones to Params::setNames, which builds the list that values are then
 * set in. Names are stored in upper case, and the lookups depend on that. Every change to a list's
 * set of names draws a new stamp from one counter shared by all lists.
 */
#include "platform/db/params.h"

#include <atomic>
#include <cmath>

#include "platform/db/error.h"
#include "platform/text/format.h"

namespace mv::db {

// Doubles, dates and times go through the program's own text functions; the other types take
// QVariant's conversion, where a null value gives an empty text.
QString Param::asString() const
{
    switch (m_value.typeId()) {
    case QMetaType::Double: return mv::text::floatToStr(m_value.toDouble());
    case QMetaType::QDateTime: return mv::text::dateTimeToStr(m_value.toDateTime());
    case QMetaType::QDate: return mv::text::dateToStr(m_value.toDate());
    case QMetaType::QTime: return mv::text::timeToStr(m_value.toTime());
    default: return m_value.toString();
    }
}

int Param::asInteger() const
{
    return int(asInt64());
}

// Text is parsed with 0 as the starting value, and a double is rounded to the nearest whole
// number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 Param::asInt64() const
{
    if (m_value.typeId() == QMetaType::QString) {
        qint64 v = 0;
        mv::text::tryStrToInt64(m_value.toString(), v);
        return v;
    }
    if (m_value.typeId() == QMetaType::Double)
        return qint64(std::llround(m_value.toDouble()));
    return m_value.toLongLong();
}

double Param::asDouble() const
{
    if (m_value.typeId() == QMetaType::QString)
        return mv::text::strToFloatDef(m_value.toString(), 0);
    return m_value.toDouble();
}

// A date alone becomes midnight of that day, a time alone is put on zeroDay. Numbers and null give
// an invalid QDateTime.
QDateTime Param::asDateTime() const
{
    switch (m_value.typeId()) {
    case QMetaType::QDateTime: return m_value.toDateTime();
    case QMetaType::QDate: return QDateTime(m_value.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(mv::text::zeroDay(), m_value.toTime());
    case QMetaType::QString: {
        QDateTime dt;
        mv::text::tryStrToDateTime(m_value.toString(), dt);
        return dt;
    }
    default: return QDateTime();
    }
}

// Only the name asked for is trimmed and upper-cased here. The stored names are compared as they
// are, so whatever adds a Param must store its name in upper case, as setNames and add do.
Param* Params::find(const QString& name)
{
    const QString key = name.trimmed().toUpper();
    for (auto& p : m_items)
        if (p->name() == key)
            return p.get();
    return nullptr;
}

const Param* Params::find(const QString& name) const
{
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(const QString& name)
{
    Param* p = find(name);
    if (!p)
        throw Error(QStringLiteral("Parameter '%1' nicht gefunden").arg(name));
    return *p;
}

const Param& Params::byName(const QString& name) const
{
    return const_cast<Params*>(this)->byName(name);
}

// Counting starts at 1, so 0 is never a valid stamp. The counter is atomic because lists in
// different threads share it.
quint64 Params::nextStamp()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

// Parameters that stay are moved, not copied, so pointers to them remain valid; those left behind
// in m_items are destroyed. The stamp changes even when the names are the same as before.
void Params::setNames(const QStringList& names)
{
    std::vector<std::unique_ptr<Param>> next;
    for (const QString& n : names) {
        const QString key = n.toUpper();
        std::unique_ptr<Param> p;
        // An entry already moved out is null, hence the test of old before its name is read.
        for (auto& old : m_items)
            if (old && old->name() == key)
                p = std::move(old);
        if (!p)
            p = std::make_unique<Param>(key);
        next.push_back(std::move(p));
    }
    m_items = std::move(next);
    m_stamp = nextStamp();
}

QStringList Params::names() const
{
    QStringList out;
    for (const auto& p : m_items)
        out << p->name();
    return out;
}

// An existing parameter is returned with its value and leaves the stamp alone. References stay
// valid when the vector grows, as each Param has its own allocation.
Param& Params::add(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    m_items.push_back(std::make_unique<Param>(name.trimmed().toUpper()));
    m_stamp = nextStamp();
    return *m_items.back();
}

void Params::removeAll()
{
    m_items.clear();
    m_stamp = nextStamp();
}

void Params::clearValues()
{
    for (auto& p : m_items)
        p->clear();
}

// One pass that copies the text piece by piece. "a = :x or b = ':y' or c = :X" becomes "a = ? or b
// = ':y' or c = ?", with positions X, X and names X.
ParsedSql parseSqlParams(const QString& sql)
{
    ParsedSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // literals and quoted identifiers
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote belongs to the literal, so 'it''s' is skipped as one piece.
                    // An unclosed literal runs to the end of the text.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n) {
            qsizetype j = i + 1;
            QString name;
            if (sql[j] == QLatin1Char('"')) {
                const qsizetype end = sql.indexOf(QLatin1Char('"'), j + 1);
                if (end > j) {
                    name = sql.mid(j + 1, end - j - 1).toUpper();
                    j = end + 1;
                }
            } else {
                while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                    ++j;
                name = sql.mid(i + 1, j - i - 1).toUpper();
            }
            // A colon without a name after it falls through and is copied as an ordinary
            // character.
            if (!name.isEmpty()) {
                out.sql += QLatin1Char('?');
                out.positions << name;
                if (!out.names.contains(name))
                    out.names << name;
                i = j;
                continue;
            }
        }
        out.sql += c;
        ++i;
    }
    return out;
}

} // namespace mv::db
