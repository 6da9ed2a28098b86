#pragma once
// Equal texts of one column share one copy while the cache is filled: a
// column of a few hundred names over a million rows then holds a few hundred
// strings. A column whose texts are mostly different (keys, amounts, time
// stamps) stops looking after a sample, so it costs no more than that.
#include <QHash>
#include <QString>

namespace mv::comp {

class TwowTextSharing {
public:
    // rows looked at before a column of mostly different texts gives up
    static constexpr qsizetype kSample = 16384;
    // at most this many different texts are remembered per column
    static constexpr qsizetype kMaxTexts = 65536;

    // replaces `text` by an equal one met before, or remembers it
    void share(QString& text)
    {
        if (const QString* met = find(text, 0))
            text = *met;
    }
    // the entry of an equal text met before (-1: none; the text is then
    // remembered with `entry`), for texts kept in a list
    qint64 entryOf(const QString& text, quint32 entry)
    {
        if (m_off || text.isEmpty())
            return -1;
        const auto it = m_texts.constFind(text);
        if (it != m_texts.cend()) {
            ++m_seen;
            return *it;
        }
        remember(text, entry);
        return -1;
    }
    bool active() const { return !m_off; }

private:
    const QString* find(const QString& text, quint32 entry)
    {
        if (m_off || text.isEmpty())
            return nullptr;
        const auto it = m_texts.constFind(text);
        if (it != m_texts.cend()) {
            ++m_seen;
            return &it.key();
        }
        remember(text, entry);
        return nullptr;
    }
    void remember(const QString& text, quint32 entry)
    {
        ++m_seen;
        m_texts.insert(text, entry);
        if (m_texts.size() > kMaxTexts || (m_seen >= kSample && m_texts.size() * 2 > m_seen)) {
            m_off = true;
            m_texts = QHash<QString, quint32>();
        }
    }

    QHash<QString, quint32> m_texts;
    qsizetype m_seen = 0;
    bool m_off = false;
};

} // namespace mv::comp
